// Rows that screens build in bulk: the base-district tree of 5 000 district
// codes (goal: under 30 ms).
#include "controls/CRecordDongGroup.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace {

// 17 provinces of 17 cities each and their dongs, 5 000 codes in tree order
// as "ca_DongData" lists them.
struct District {
    int code;
    QString name;
};
std::vector<District> DistrictCodes()
{
    std::vector<District> out;
    int city = 100, dong = 10001;
    for (int p = 1; p <= 17; ++p) {
        out.push_back({p, QStringLiteral("시도%1").arg(p)});
        for (int c = 0; c < 17; ++c, ++city) {
            out.push_back({city, QStringLiteral("시군구%1").arg(city)});
            for (int d = 0; d < 16; ++d, ++dong)
                out.push_back({dong, QStringLiteral("%1동").arg(dong)});
        }
    }
    for (; out.size() < 5000; ++dong) // the rest under the last city
        out.push_back({dong, QStringLiteral("%1동").arg(dong)});
    return out;
}

void BM_BaseDistrictTree(benchmark::State& state)
{
    const std::vector<District> codes = DistrictCodes();
    for (auto _ : state) {
        auto model = std::make_unique<CReportModel>();
        model->AddColumn(new CReportColumn(0, QStringLiteral("지명"), 120));
        model->AddColumn(new CReportColumn(1, QStringLiteral("체크"), 18));
        CRecordDongGroup* province = nullptr;
        CRecordDongGroup* city = nullptr;
        for (const District& d : codes) {
            auto* row = new CRecordDongGroup(d.code, d.name, 0);
            if (d.code <= 99) {
                model->AddRecord(row);
                province = row;
                city = nullptr;
            } else if (d.code <= 9999) {
                province->AddChild(row);
                city = row;
            } else {
                (city ? city : province)->AddChild(row);
            }
        }
        model->Populate();
        benchmark::DoNotOptimize(model->GetRowCount());
        state.PauseTiming(); // the rows are freed outside the measure
        model.reset();
        state.ResumeTiming();
    }
    state.counters["codes"] = double(codes.size());
}

BENCHMARK(BM_BaseDistrictTree)->Unit(benchmark::kMillisecond);

} // namespace
int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
