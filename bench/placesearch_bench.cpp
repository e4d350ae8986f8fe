// The place popup's search per keystroke over 100 000 registered places of
// one office (the demo office's place list, grown), from the typed text to a
// filled list; and the start-up load of that list.
#include "controls/CDlgFindWord.h"
#include "core/CObjUserData.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "BenchSupport.h"
#include "platform/LocalTimeZone.h"
#include "platform/WindowMessages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

namespace {
BenchDatabase g_bench;
CPloverApp* g_app = nullptr;
// The application also holds a plain pointer to this document in m_pDoc, so main clears that
// pointer before each reset.
std::unique_ptr<CPloverDoc> g_doc;

// 100 000 places: provinces, districts, dongs and names combined as a
// dispatch office's users register them.
const char kPlaces[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES
  (1000, 1000, '한빛퀵서비스'), (1001, 1000, '한빛퀵 강남지사');
INSERT INTO user_places (company_id, region, sido, sigungu, dong, place_name, col5, col6, value1, value2)
SELECT CASE WHEN i % 5 = 0 THEN 1001 ELSE 1000 END, 1,
       (ARRAY['서울','경기','인천','부산','대구'])[1 + i % 5],
       (ARRAY['강남구','서초구','중구','마포구','성남시 분당구','수원시 영통구','해운대구','연수구'])[1 + (i / 5) % 8],
       (ARRAY['역삼','서초','태평로','서교','정자','매탄','우','송도','논현','신사','합정','망원','을지로',
              '삼성','대치','청담'])[1 + (i / 40) % 16] || (1 + (i / 640) % 9)::text || '동',
       (ARRAY['빌딩','타워','상가','병원','약국','은행','학교','주민센터','오피스텔','아파트','시장','공원'])[1 + i % 12]
           || ' ' || (i % 997)::text || (ARRAY['호','번지','관','점'])[1 + i % 4],
       300000 + i % 50000, 500000 + i % 60000, i % 10, 1100000000 + i % 90000
  FROM generate_series(1, %1) AS i;
)SQL";

void Keystroke(benchmark::State& state, const char* text)
{
    // One popup serves all iterations, so its creation stays outside the measurement.
    CDlgFindWord popup(nullptr, nullptr);
    popup.m_strKind = QStringLiteral("출발지"); // no hand-over: the list alone
    popup.Create();
    const QString typed = QString::fromUtf8(text);
    int rows = 0;
    for (auto _ : state) {
        // Sent inside the timed loop, so its cost counts as part of each keystroke.
        popup.SendMessage(UM_FINDWORD_CLEAR);
        rows = popup.SearchUserData(typed, &g_doc->m_arrUserData);
    }
    state.counters["rows"] = rows;
    state.counters["places"] = double(g_doc->m_arrUserData.size());
}

void LoadPlaces(benchmark::State& state)
{
    // Loads again into the document main has already filled. A load that added to the list instead
    // of replacing it would show as a places counter above the number registered.
    for (auto _ : state)
        g_doc->LoadUserData();
    state.counters["places"] = double(g_doc->m_arrUserData.size());
}

// Each keystroke of "역삼3동", and texts that match few, many and all places.
BENCHMARK_CAPTURE(Keystroke, k1, "역")->Unit(benchmark::kMillisecond);
// By the formulas in kPlaces the dong name changes every 40 places and its number every 640. Of
// 100000 places, 6279 have a dong starting with "역삼" and 720 have exactly "역삼3동": 40 in a row from
// i = 1280, again every 5760.
BENCHMARK_CAPTURE(Keystroke, k2, "역삼")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, k3, "역삼3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, k4, "역삼3동")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, name, "약국 12")->Unit(benchmark::kMillisecond);
// Every fifth place is in "서울", so 20000 of 100000 carry this text.
BENCHMARK_CAPTURE(Keystroke, province, "서울")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, none, "없는곳")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, empty_lists_all, "")->Unit(benchmark::kMillisecond);
// Registered last, so the keystrokes run on the list that main loaded and counted.
BENCHMARK(LoadPlaces)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int places = BenchSmoke() ? 5000 : 100000;
    // The login is tried only once the database is open and filled.
    if (!g_bench.Open(QString::fromUtf8(kPlaces).arg(places)) || !g_bench.LogInToCompany(1000))
        return 1;
    g_app = g_bench.App();
    g_app->m_nServer = 1;
    g_doc = std::make_unique<CPloverDoc>(*g_app);
    // Set before the first load; the document itself stays owned by g_doc.
    g_app->m_pDoc = g_doc.get();
    // The number must match exactly: the places are split between companies 1000 and 1001, and a
    // list holding only one company's share would make the searches look faster than they are.
    if (!g_doc->LoadUserData() || g_doc->m_arrUserData.size() != size_t(places)) {
        std::fprintf(stderr, "loaded %zu places\n", g_doc->m_arrUserData.size());
        g_app->m_pDoc = nullptr;
        g_doc.reset();
        g_bench.Close();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Cleared first so that the application does not keep a pointer to a destroyed document; the
    // failure path above follows the same order.
    g_app->m_pDoc = nullptr;
    g_doc.reset();
    g_bench.Close();
    return 0;
}
