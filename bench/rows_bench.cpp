// Rows that screens build in bulk: the base-district tree of 5 000 district
// codes (goal: under 30 ms), and the rider status grid of 2 000 riders
// holding 10 orders each, built (goal: under 20 ms) and refreshed all
// (goal: under 10 ms).
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "controls/CRecordDongGroup.h"
#include "controls/CRecordPaneRiderInfo.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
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
    // The size of the code gives the level: up to 99 a province, up to 9999 a city, above that a
    // dong.
    int code;
    QString name;
};
std::vector<District> DistrictCodes()
{
    // The loops give 17 provinces, 289 cities (codes 100 to 388) and 4 624 dongs, 4 930 in all;
    // the last loop adds 70 more dongs to reach 5 000. Each parent comes before its children,
    // which the tree building relies on.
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
        // The latest province and city seen, under which the following rows are hung. The first
        // code must be a province, as a city or dong before it would find a null parent.
        CRecordDongGroup* province = nullptr;
        CRecordDongGroup* city = nullptr;
        for (const District& d : codes) {
            auto* row = new CRecordDongGroup(d.code, d.name, 0);
            if (d.code <= 99) {
                model->AddRecord(row);
                province = row;
                // Forgets the previous province's city, so that a dong listed directly under the
                // new province goes to the province and not to a city of the old one.
                city = nullptr;
            } else if (d.code <= 9999) {
                province->AddChild(row);
                city = row;
            } else {
                (city ? city : province)->AddChild(row);
            }
        }
        model->Populate();
        // Uses the result, so the compiler cannot drop the work being measured.
        benchmark::DoNotOptimize(model->GetRowCount());
        state.PauseTiming(); // the rows are freed outside the measure
        model.reset();
        state.ResumeTiming();
    }
    state.counters["codes"] = double(codes.size());
}

constexpr int kRiders = 2000;
constexpr int kOrders = 10;

// Status riders, each followed with ten orders of every state 3 to 6.
struct Riders {
    // The order of the members matters: doc is built from app, and sources from both, and they are
    // destroyed in reverse.
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc = std::make_unique<CPloverDoc>(app);
    CDocCellSources sources{app, *doc};

    Riders()
    {
        const QDateTime start(QDate(2026, 12, 14), QTime(7, 0));
        int orderID = 0;
        for (int r = 1; r <= kRiders; ++r) {
            auto rider = std::make_unique<CObjRider>();
            rider->m_nRiderID = r;
            rider->m_nRiderNo = r;
            rider->m_strName = QStringLiteral("기사%1").arg(r);
            // Every third rider is off duty, so the rows are not all alike.
            rider->m_nOnDuty = r % 3 != 0;
            // Integer arithmetic: 10 * 3 / 4 gives 7.
            rider->m_nOrderCount = kOrders * 3 / 4;
            rider->m_dtTime2 = start;
            rider->m_strRegPlace = QStringLiteral("역삼동");
            rider->m_strOrderText = QStringLiteral("역삼동->서초동");
            // Pads the number to four digits, so rider 7 ends in 0007 and all numbers have the
            // same length.
            rider->m_strPdaPhone = QStringLiteral("0101234%1").arg(r, 4, 10, QLatin1Char('0'));
            doc->m_mapPaneRider[r] = std::move(rider);
            // A second object for the same rider number. The orders hang on this one, while the
            // grid rows are made from the one in m_mapPaneRider.
            auto& active = doc->m_mapActiveRider[r];
            active = std::make_unique<CObjRider>();
            active->m_nRiderID = r;
            for (int i = 0; i < kOrders; ++i) {
                auto o = std::make_unique<CObjSmplOrder>();
                o->m_nOrderID = ++orderID;
                o->m_nRiderID = r;
                // Ten orders run 3, 4, 5, 6, 3, 4, 5, 6, 3, 4, so each of the four states occurs
                // at least twice.
                o->m_nState = 3 + i % 4;
                // Minutes after 07:00 that vary by rider and order: rider 100 with i = 2 gives 3 +
                // 14 = 17, a pickup at 07:17 and completion at 07:47.
                o->m_dtPickup = start.addSecs(60 * (r % 97 + 7 * i));
                o->m_dtComplete = o->m_dtPickup.addSecs(1800);
                // The list gets a plain pointer while the document's map owns the order. This must
                // precede the move below, which leaves o empty.
                active->m_listOrder.append(o.get());
                doc->m_mapSimpleOrder[orderID] = std::move(o);
            }
        }
        // Makes these sources the current ones once the document is filled. The destructor resets
        // the pointer so it does not outlive the object.
        CCellSources::SetCurrent(&sources);
    }
    ~Riders() { CCellSources::SetCurrent(nullptr); }

    std::unique_ptr<CReportModel> Grid() const
    {
        auto model = std::make_unique<CReportModel>();
        for (int c = 0; c < 8; ++c)
            model->AddColumn(new CReportColumn(c, QStringLiteral("c%1").arg(c)));
        // at() throws for a missing rider instead of adding an empty entry, as operator[] would.
        for (int r = 1; r <= kRiders; ++r)
            model->AddRecord(new CRecordPaneRiderInfo(doc->m_mapPaneRider.at(r).get()));
        model->Populate();
        return model;
    }
};

Riders& Data()
{
    // Built on the first call and shared by both status benchmarks, so the 20 000 orders are made
    // once.
    static Riders riders;
    return riders;
}

void BM_BuildStatusRows(benchmark::State& state)
{
    // Makes the data before the loop; otherwise the first pass would time its construction too.
    Data();
    for (auto _ : state) {
        auto grid = Data().Grid();
        benchmark::DoNotOptimize(grid->GetRowCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRiders;
}

void BM_RefreshStatusRows(benchmark::State& state)
{
    // One grid serves all passes, so only Refresh is timed. The cast below holds because Grid adds
    // no other kind of record.
    auto grid = Data().Grid();
    for (auto _ : state)
        for (int i = 0; i < grid->GetRecordCount(); ++i)
            static_cast<CRecordPaneRiderInfo*>(grid->GetRecord(i))->Refresh();
    state.counters["rows"] = grid->GetRecordCount();
}

BENCHMARK(BM_BaseDistrictTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildStatusRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshStatusRows)->Unit(benchmark::kMillisecond);

} // namespace
int main(int argc, char** argv)
{
    // Comes first, before any of the local date-times above are made.
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
