// The small rows of rider tracking, the call lists, the department search
// and the important places: their cells, what they keep, their colours.
#include "controls/CCellSources.h"
#include "controls/CRecordCuInportance.h"
#include "controls/CRecordDetect.h"
#include "controls/CRecordFindPlaceName.h"
#include "controls/CRecordReportCTI.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItem.h"

#include <gtest/gtest.h>

namespace {

// Builds small report rows from orders, riders, calls and places and compares their captions, kept
// values, icons and colours with fixed expectations. Two helpers do the reading: one collects the
// captions of a row from left to right, the other asks a row for its drawing metrics at a given
// index. Most rows need nothing but their arguments. The rider row also asks the installed cell
// sources for the user's own centre, so its test installs a stub and removes it again.
QStringList Captions(const CReportRecord& r)
{
    QStringList out;
    for (int i = 0; i < r.GetItemCount(); ++i)
        out << r.GetItem(i)->GetCaption(nullptr);
    return out;
}

// The text goes into the metrics before the call because the row may choose its colour by it. The
// index decides the banding; no column is set, so these checks cover rules for the whole row.
CReportItemMetrics Metrics(CReportRecord& r, int rowIndex, const QString& text = QString())
{
    CReportDrawArgs args;
    args.pRecord = &r;
    args.nRowIndex = rowIndex;
    CReportItemMetrics m;
    m.strText = text;
    r.GetItemMetrics(&args, &m);
    return m;
}

// Fixes the own centre at 10, so a rider with code 20 belongs to another centre.
class Centre : public CCellSources {
public:
    int GetCenterCode() const override { return 10; }
};

TEST(DetectOrder, ElapsedTimeCountsHoursAndMinutes)
{
    // The current time is passed in, which keeps these cases independent of the clock.
    const QDateTime now(QDate(2026, 3, 2), QTime(12, 0));
    struct { int state; int minutesBack; const char* text; } cases[] = {
        {4, 0, "00:00"}, {4, 75, "01:15"}, {3, 59, "00:59"}, {6, 75, "-"},
        // A day and an hour is 25 hours, not the hour part "01:00".
        {5, 25 * 60, "25:00"},
    };
    // The start is set back by the given minutes, so 75 gives "01:15". State 6 shows "-" whatever
    // the time.
    for (const auto& c : cases)
        EXPECT_EQ(CRecordDetectOrder::ElapsedText(c.state, now.addSecs(-60 * c.minutesBack), now),
                  QString::fromUtf8(c.text)) << c.minutesBack;
    // An order without a start time shows zero elapsed time, not "-".
    EXPECT_EQ(CRecordDetectOrder::ElapsedText(4, QDateTime(), now), QStringLiteral("00:00"));
}

TEST(DetectOrder, OrderAndShortOrderRows)
{
    // The row constructors take no current time, so the orders are dated relative to the real
    // clock. Seconds are dropped from the result, which leaves slack of most of a minute before an
    // expected text would change.
    const QDateTime now = QDateTime::currentDateTime();
    CObjOrder o;
    o.m_nOrderID = 55;
    o.m_nState = 4;
    o.m_nStartX = 300100;
    o.m_nStartY = 550200;
    o.m_strStartPlace = QStringLiteral("역삼동");
    o.m_strDestPlace = QStringLiteral("서초동");
    // Three hours and 600 seconds ago, which reads "03:10".
    o.m_dtRegister = now.addSecs(-3 * 3600 - 600);
    o.m_dtRun = now.addSecs(-20 * 60 - 5);
    // The second argument picks the start of the count: 0 takes m_dtRun, 1 takes m_dtRegister.
    const CRecordDetectOrder byRun(o, 0), byRegister(o, 1);
    EXPECT_EQ(Captions(byRun).mid(1), (QStringList{"역삼동", "서초동", "00:20"}));
    EXPECT_EQ(byRegister.GetItem(3)->GetCaption(nullptr), QStringLiteral("03:10"));
    EXPECT_EQ(byRun.m_nOrderID, 55);
    EXPECT_EQ(byRun.m_nStartX, 300100);
    EXPECT_EQ(byRun.m_nStartY, 550200);
    // The row keeps the address of the order and no copy, so the order has to outlive any use of
    // this pointer.
    EXPECT_EQ(byRun.m_pOrder, &o);

    // The short order takes its start position from the full one, which is why 300100 is expected
    // again below.
    CObjSmplOrder s(o);
    s.m_nState = 6;
    const CRecordDetectOrder shortRow(s, 0);
    EXPECT_EQ(shortRow.GetItem(3)->GetCaption(nullptr), QStringLiteral("-"));
    // A short order is no CObjOrder, so the row has no pointer to offer and callers must expect
    // null.
    EXPECT_EQ(shortRow.m_pOrder, nullptr);
    EXPECT_EQ(shortRow.m_nStartX, 300100);
}

TEST(DetectRiderInfo, IconFollowsCentrePositionAndTerminalOnRefresh)
{
    Centre centre;
    // The stub is a local object, so the pointer has to be reset before the test returns.
    CCellSources::SetCurrent(&centre);
    CObjRider r;
    r.m_nRiderID = 9;
    r.m_nCenterCode = 20;
    r.m_bConnected = 1;
    r.m_strDong = QStringLiteral("역삼동");
    r.m_strOrderText = QStringLiteral("역삼>서초");
    r.m_nCount1 = 7;
    r.m_nOrderCount = 2;
    CRecordDetectRiderInfo row(&r);
    EXPECT_EQ(row.GetItem(1)->GetIconIndex(), 3) << "other centre, connected, no position";
    EXPECT_FALSE(row.m_bHasPosition);
    EXPECT_EQ(Captions(row).mid(2), (QStringList{"역삼동", "역삼>서초", "7", "2"}));

    // Without a position, being connected adds 1 and another centre adds 2, giving 0 to 3 (3 was
    // checked above). With a position the icons are 4 and 5.
    struct { int centre, x, connected, icon; } cases[] = {
        {20, 300000, 1, 5}, {20, 0, 0, 2}, {10, 300000, 0, 4}, {10, 0, 1, 1}, {10, 0, 0, 0},
    };
    for (const auto& c : cases) {
        r.m_nCenterCode = c.centre;
        r.m_nPosX = c.x;
        r.m_bConnected = c.connected;
        // Changed after the row was built, so the 3 in the last cell proves that the refresh reads
        // the count again.
        r.m_nOrderCount = 3;
        row.Refresh();
        EXPECT_EQ(row.GetItem(1)->GetIconIndex(), c.icon) << c.centre << " " << c.x << " " << c.connected;
        EXPECT_EQ(row.GetItem(5)->GetCaption(nullptr), QStringLiteral("3"));
    }
    EXPECT_FALSE(Metrics(row, 0).clrBackground.isValid());
    EXPECT_EQ(Metrics(row, 3).clrBackground, QColor(245, 245, 245));
    CCellSources::SetCurrent(nullptr);

    r.m_nPosX = 0;
    // One coordinate other than zero is enough: x is 0 and y is 5, and the rider still has a
    // position.
    r.m_nPosY = 5;
    EXPECT_TRUE(CRecordDetectRiderInfo(&r).m_bHasPosition);
}

TEST(CallRow, CellsInColumnOrderAndTheKey)
{
    // The arguments are not in column order. The name comes second but lands in the fifth cell,
    // and the extension comes last but lands in the third.
    const CRecordReportCTI full(QStringLiteral("12:01"), QStringLiteral("홍길동"), QStringLiteral("0212345678"),
                                QStringLiteral("라인1"), QStringLiteral("거래처A"), QStringLiteral("총무부"),
                                QStringLiteral("김담당"), 77, QStringLiteral("101"));
    EXPECT_EQ(Captions(full), (QStringList{"12:01", "라인1", "101", "0212345678", "홍길동", "총무부", "김담당",
                                           "거래처A"}));
    EXPECT_EQ(full.m_nKey, 77);
    // A live call of the call-log view: no extension, department, person or client.
    const CRecordReportCTI live(QStringLiteral("12:02"), QStringLiteral("고객"), QStringLiteral("01011112222"),
                                QStringLiteral("라인2"), {}, {}, {}, 0, {});
    EXPECT_EQ(Captions(live), (QStringList{"12:02", "라인2", "", "01011112222", "고객", "", "", ""}));
    EXPECT_EQ(live.m_nKey, 0);
    // A default row still has its eight cells, all empty, so code that reads cells by index works
    // on it.
    EXPECT_EQ(Captions(CRecordReportCTI()), QStringList(8, QString()));
}

TEST(SmallRows, OddRowsBandedAndUndeliverableRed)
{
    CRecordReportCTI call;
    // The percent sign in the name must survive, so the name may not be run through a format.
    CRecordFindPlaceName dept(3, QStringLiteral("100% 영업부"));
    EXPECT_EQ(dept.GetItem(0)->GetCaption(nullptr), QStringLiteral("100% 영업부"));
    // The casts give the list one element type; two different pointer types would not deduce.
    for (CReportRecord* r : {static_cast<CReportRecord*>(&call), static_cast<CReportRecord*>(&dept)}) {
        EXPECT_FALSE(Metrics(*r, 0).clrBackground.isValid());
        EXPECT_EQ(Metrics(*r, 1).clrBackground, QColor(245, 245, 245));
        EXPECT_FALSE(Metrics(*r, 2).clrBackground.isValid());
        // Index 2 has no band, so the red here comes from the text alone. The text merely starts
        // with the word, so an exact match is not required.
        EXPECT_EQ(Metrics(*r, 2, QStringLiteral("Undeliverable mail")).clrForeground, QColor(255, 0, 0));
        EXPECT_FALSE(Metrics(*r, 2, QStringLiteral("배달")).clrForeground.isValid());
    }
}

TEST(ImportantPlace, SevenTextsAndTheKeptValues)
{
    // Long directions must be kept whole; the length check below would show any cut.
    const QString directions(4096, QChar(u'길'));
    // The last argument decides IsRegistered: 0 means not registered, 9001 means registered.
    const CRecordCuInportance row(41, {"상호", "담당", "부서", "0211112222", "0233334444", "역삼동", directions},
                                  300100, 550200, QStringLiteral("추가1"), QStringLiteral("추가2"), 0);
    ASSERT_EQ(row.GetItemCount(), 7);
    EXPECT_EQ(Captions(row).mid(0, 6), (QStringList{"상호", "담당", "부서", "0211112222", "0233334444", "역삼동"}));
    EXPECT_EQ(row.GetItem(6)->GetCaption(nullptr).size(), 4096);
    EXPECT_EQ(row.m_nPlaceID, 41);
    EXPECT_EQ(row.m_nPosX, 300100);
    EXPECT_EQ(row.m_nPosY, 550200);
    EXPECT_EQ(row.m_strText1, QStringLiteral("추가1"));
    EXPECT_EQ(row.m_strText2, QStringLiteral("추가2"));
    EXPECT_FALSE(row.IsRegistered());
    EXPECT_TRUE(CRecordCuInportance(42, {"상호"}, 0, 0, {}, {}, 9001).IsRegistered());
    // One text is given, yet there are seven cells, so missing texts do not shorten the row.
    EXPECT_EQ(Captions(CRecordCuInportance(42, {"상호"}, 0, 0, {}, {}, 9001)).size(), 7);
}

} // namespace
