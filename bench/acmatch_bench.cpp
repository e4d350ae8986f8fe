// The autocomplete match rule over a large candidate list, one keystroke at a time.
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAData.h"
#include "controls/CHangulMatcher.h"
#include "platform/LocalTimeZone.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <random>
#include <vector>

namespace {

// Each text is three words drawn with repeats, one random syllable and the index. The index
// follows a character that is not a digit, so no two texts are equal.
std::vector<QString> MakeCandidates(int count)
{
    static const QStringList words = {
        QStringLiteral("서울"), QStringLiteral("강남"), QStringLiteral("퀵"), QStringLiteral("물산"),
        QStringLiteral("달기"), QStringLiteral("닭갈비"), QStringLiteral("고려"), QStringLiteral("과일"),
        QStringLiteral("대한"), QStringLiteral("통운"), QStringLiteral("SEOUL"), QStringLiteral("LOGIS"),
        QStringLiteral("(주)"), QStringLiteral("상사"), QStringLiteral("그린"), QStringLiteral("건설"),
    };
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> word(0, int(words.size()) - 1);
    // The range of the precomposed Hangul syllables in Unicode, 가 to 힣.
    std::uniform_int_distribution<int> syllable(0xAC00, 0xD7A3);
    std::vector<QString> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString text;
        for (int w = 0; w < 3; ++w)
            text += words[word(rng)];
        text += QChar(char16_t(syllable(rng)));
        text += QString::number(i);
        // BM_MatchKeystroke raises its pattern to upper case too, so a typed "s" can meet the S of
        // SEOUL and LOGIS.
        out.push_back(text.toUpper());
    }
    return out;
}

void BM_MatchKeystroke(benchmark::State& state, const char* typed)
{
    const std::vector<QString> candidates = MakeCandidates(20000);
    const QString pattern = QString::fromUtf8(typed).toUpper();
    for (auto _ : state) {
        int matches = 0;
        // FindHangul's result counts as a match from 0 up, so the comparison adds 1 or 0.
        for (const QString& text : candidates)
            matches += CHangulMatcher::FindHangul(text, pattern) >= 0;
        // Keeps the compiler from dropping the loop because its count is otherwise unused.
        benchmark::DoNotOptimize(matches);
    }
    // One iteration tests all 20000 candidates, so the reported rate is candidates per second, not
    // keystrokes.
    state.SetItemsProcessed(state.iterations() * int64_t(candidates.size()));
}

// A whole keystroke in the field's list: match, sort the matches, place the list.
void BM_SearchKeystroke(benchmark::State& state, const char* typed)
{
    QDialog dlg;
    auto* edit = new CACEdit(&dlg);
    edit->Init(1, &dlg, nullptr, QString(), RGB(255, 255, 255), 12);
    std::vector<QString> texts = MakeCandidates(20000);
    for (int i = 0; i < int(texts.size()); ++i)
        edit->AddData(std::make_unique<CAData>(i, texts[i]));
    dlg.show();
    // Passed on as typed, without the upper-casing BM_MatchKeystroke does.
    const QString pattern = QString::fromUtf8(typed);
    CACListWnd* list = edit->ListWnd();
    for (auto _ : state) {
        list->FindString(-1, pattern);
        benchmark::DoNotOptimize(list->Count());
    }
    // Read after the loop: the matches of the last search, which had the same pattern as the
    // others.
    state.counters["matches"] = list->Count();
}

} // namespace

BENCHMARK_CAPTURE(BM_SearchKeystroke, initial, "ㅅ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, trailing_initial, "서울ㄱ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke, latin_most_match, "s")->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_MatchKeystroke, initial, "ㅅ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchKeystroke, syllable, "서")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchKeystroke, two, "서울")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchKeystroke, trailing_initial, "서울ㄱ")->Unit(benchmark::kMillisecond);
// The final consonant of 닭 is the pair ㄹㄱ. The word 달기 has the same two split over its syllables,
// while 닭갈비 keeps them together.
BENCHMARK_CAPTURE(BM_MatchKeystroke, split_final, "서울닭")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchKeystroke, latin, "s")->Unit(benchmark::kMillisecond);
// Spans two words: a candidate contains it only where LOGIS was drawn right after SEOUL, about 1
// in 128, or some 156 of 20000.
BENCHMARK_CAPTURE(BM_MatchKeystroke, latin_long, "seoullogis")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
