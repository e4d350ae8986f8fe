// Surcharge rules on the server and in the document: bands past midnight in
// the order window's marking and in the server's fare, the tests, sets and
// deletes with their refusals, and the document's cached tables after a
// save or a delete.
#include "surcharges/SurchargeFixture.h"

#include "controls/CRecordCostByTime.h"
#include "fares/CDlgCostByTime.h"
#include "fares/CDlgCostByWay.h"
#include "fares/CDlgCostbyDay.h"
#include "fares/CDlgExtraCost.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "services/CFareService.h"

#include <QDateTimeEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace fare;

namespace {

struct Band { int start, end; };
const Band kBands[] = {{22, 6}, {6, 0}, {9, 18}};
const int kHours[] = {0, 5, 6, 9, 21, 22};
// kCovers[band][hour index]
const bool kCovers[3][6] = {
    {true, true, false, false, false, true},   // 22-6: 22:00-05:59
    {false, false, true, true, true, true},    // 6-0: 06:00-23:59
    {false, false, false, true, false, false}, // 9-18
};

TEST(SurchargeBands, BandsPastMidnightCoverTheNightHours)
{
    for (int b = 0; b < 3; ++b)
        for (int h = 0; h < 6; ++h) {
            CObjCostByTime band;
            band.m_nStartHour = kBands[b].start;
            band.m_nEndHour = kBands[b].end;
            EXPECT_EQ(band.Covers(kHours[h]), kCovers[b][h]) << kBands[b].start << "-" << kBands[b].end << " at "
                                                             << kHours[h];
        }
    CObjCostByTime whole; // 0 to 0: the whole day
    CObjCostByTime none;  // 6 to 6: no hour, as before
    none.m_nStartHour = none.m_nEndHour = 6;
    for (int h = 0; h < 24; ++h) {
        EXPECT_TRUE(whole.Covers(h)) << h;
        EXPECT_FALSE(none.Covers(h)) << h;
    }
}

class SurchargeServer : public SurchargeTest {};

// The server's rule is the order window's, hour for hour.
TEST_F(SurchargeServer, ServerBandsEqualTheOrderWindowsBands)
{
    for (int start = 0; start < 24; start += 3)
        for (int end : {0, 1, 6, 9, 18, 22, 23, start}) {
            const QString server = Scalar(QStringLiteral("SELECT string_agg(CASE WHEN corv_fare_band_covers(%1, %2, h) "
                                                         "THEN '1' ELSE '0' END, '' ORDER BY h) FROM "
                                                         "generate_series(0, 23) h")
                                              .arg(start).arg(end));
            CObjCostByTime band;
            band.m_nStartHour = start;
            band.m_nEndHour = end;
            QString client;
            for (int h = 0; h < 24; ++h)
                client += band.Covers(h) ? QLatin1Char('1') : QLatin1Char('0');
            EXPECT_EQ(server, client) << start << "-" << end;
        }
}

class SurchargeMarking : public SurchargeTest {
protected:
    void SetUp() override
    {
        SurchargeTest::SetUp();
        if (HasFatalFailure())
            return;
        App().m_nQuickMode = 0;
        dlg = std::make_unique<CDlgOrderNew>(App());
        dlg->m_nCompanyId = kHead;
        dlg->m_nCustomerId = kPlainCustomer;
        dlg->m_strStartDong = QStringLiteral("역삼동");
        dlg->m_strDestDong = QStringLiteral("서교동");
        dlg->DoDataExchange(false);
    }
    void TearDown() override
    {
        dlg.reset();
        SurchargeTest::TearDown();
    }
    std::unique_ptr<CDlgOrderNew> dlg;
};

// The last matching band in id order gives the kind (kind + 1); a weekday
// rule then turns a marked order into 할증 (4) and an unmarked one into
// 휴일 (5).
TEST_F(SurchargeMarking, LastMatchingBandThenTheWeekday)
{
    Sql(QStringLiteral("DELETE FROM cost_by_time WHERE company_id = %1;"
                       "INSERT INTO cost_by_time (cost_id, company_id, start_hour, end_hour, amount, percent, kind) "
                       "VALUES (70001, %1, 22, 6, 4000, false, 1), (70002, %1, 0, 6, 20, true, 2), "
                       "(70003, %1, 6, 22, 500, false, 0)")
            .arg(kHead));
    doc->LoadCostByTime();
    ASSERT_EQ(doc->m_mapCostByTime.size(), 3u);
    const QDate wed(2026, 12, 16), sun(2026, 12, 13);
    struct Case { QDate day; int hour; int kind; };
    const Case cases[] = {
        {wed, 23, 2}, // 22-6 alone
        {wed, 3, 3},  // 22-6 and 0-6: the later one
        {wed, 5, 3},
        {wed, 6, 1},  // 6-22
        {wed, 21, 1},
        {wed, 22, 2},
        {sun, 23, 4}, // a band, then Sunday's rule
        {sun, 3, 4},
    };
    for (const Case& c : cases) {
        dlg->m_nSurchargeKind = 0;
        dlg->DoDataExchange(false);
        dlg->UpdateSurchargeKindAt(QDateTime(c.day, QTime(c.hour, 0)));
        EXPECT_EQ(dlg->m_nSurchargeKind, c.kind) << c.day.toString().toStdString() << " " << c.hour;
    }
    // Sunday without any band: 휴일.
    Sql(QStringLiteral("DELETE FROM cost_by_time WHERE company_id = %1").arg(kHead));
    doc->LoadCostByTime();
    dlg->m_nSurchargeKind = 0;
    dlg->DoDataExchange(false);
    dlg->UpdateSurchargeKindAt(QDateTime(sun, QTime(12, 0)));
    EXPECT_EQ(dlg->m_nSurchargeKind, 5);
}

class SurchargeSave : public SurchargeTest {};

// A new band is added without a question; the same key again asks, and OK
// overwrites it in place. The document's cache follows each save, and the
// server's fare applies the band past midnight.
TEST_F(SurchargeSave, TimeBandAddedThenOverwrittenAndPriced)
{
    const QString before = ServerTimes();
    {
        CDlgCostByTime dlg(App());
        dlg.m_nStart = 22;
        dlg.m_nEnd = 6;
        dlg.m_nKind = 1;
        dlg.m_strAmount = QStringLiteral("4,000");
        dlg.OnInitDialog();
        dlg.OnSave();
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ServerTimes(), before + QStringLiteral(",22-6:4000:0:1"));
    EXPECT_EQ(DocTimes(), ServerTimes());
    const int id = TimeId(22, 6, 1);
    ASSERT_GT(id, 0);

    {
        CDlgCostByTime dlg(App());
        dlg.m_nStart = 22;
        dlg.m_nEnd = 6;
        dlg.m_nKind = 1;
        dlg.m_nUnit = 1;
        dlg.m_strAmount = QStringLiteral("15");
        dlg.OnInitDialog();
        dlg.OnSave();
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, QStringLiteral("저장된 요금이 있습니다\n\n저장하시겠습니까?"));
        EXPECT_EQ(sink.boxes[0].type & 0xF, unsigned(MB_OKCANCEL));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ServerTimes(), before + QStringLiteral(",22-6:15:1:1"));
    EXPECT_EQ(TimeId(22, 6, 1), id); // the same rule, not a second one
    EXPECT_EQ(DocTimes(), ServerTimes());

    // 야간 (surcharge kind 2) at 23:00 and 03:00 of a Wednesday, not at noon;
    // kind 4 adds every band (심야 22-24 as well).
    CFareService fares(App());
    struct Price { const char* time; int kind; int extra; };
    const Price prices[] = {
        {"2026-12-16 23:0:0", 2, 9000 * 15 / 100}, {"2026-12-16 3:0:0", 2, 9000 * 15 / 100},
        {"2026-12-16 12:0:0", 2, 0},               {"2026-12-16 23:0:0", 4, 9000 * 15 / 100 + 3000},
    };
    for (const Price& p : prices) {
        CFareService::tagPriceQuery q;
        q.nCompanyId = kHead;
        q.nCustomerId = kPlainCustomer;
        q.strStart = QStringLiteral("역삼동");
        q.strDest = QStringLiteral("서교동");
        q.nDistance = 3;
        q.nSurchargeKind = p.kind;
        q.strTime = QString::fromLatin1(p.time);
        const auto r = fares.SearchPrice(q);
        ASSERT_TRUE(r) << p.time;
        EXPECT_EQ(r->nBasic, 9000) << p.time;
        EXPECT_EQ(r->nExtra, p.extra) << p.time << " kind " << p.kind;
    }
}

// The trip-kind rule: stored already, so the question comes; OK updates the
// one row. Deleted, the next save adds it without a question.
TEST_F(SurchargeSave, TripKindRuleAsksThenUpdates)
{
    {
        CDlgCostByWay dlg(App());
        dlg.m_strAmount[0] = QStringLiteral("6,000");
        dlg.m_strAmount[1] = QStringLiteral("2500");
        dlg.m_strAmount[2] = QStringLiteral("30");
        dlg.m_nUnit[2] = 1;
        dlg.OnInitDialog();
        dlg.OnSave();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장된 요금이 있습니다\n\n저장하시겠습니까?")});
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ServerWays(), QStringLiteral("6000:2500:30:0:0:1"));
    EXPECT_EQ(DocWays(), ServerWays());

    ASSERT_TRUE(CFareService(App()).DelCostByWay(kHead).Value());
    sink.clear();
    CDlgCostByWay dlg(App());
    dlg.m_strAmount[0] = QStringLiteral("7000");
    dlg.OnInitDialog();
    dlg.OnSave();
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(ServerWays(), QStringLiteral("7000:0:0:0:0:0"));
    EXPECT_EQ(DocWays(), ServerWays());
}

// A refused save keeps the editor open with a message: weekday "선택", a
// rule another office added since the test, a clerk without the right.
TEST_F(SurchargeSave, RefusedSavesKeepTheEditorOpen)
{
    const QString days = ServerDays();
    struct Case { int weekDay; int user; bool addedMeanwhile; const char* message; };
    const Case cases[] = {
        {0, kEditor, false, "요일, 시간 또는 구분이 올바르지 않습니다."},
        {3, kClerk, false, "요금표를 수정할 권한이 없습니다."},
    };
    for (const Case& c : cases) {
        LogInAs(c.user);
        sink.clear();
        CDlgCostbyDay dlg(App());
        dlg.m_nWeekDay = c.weekDay;
        dlg.m_strAmount = QStringLiteral("1,000");
        dlg.OnInitDialog();
        dlg.OnSave();
        EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)}) << c.weekDay;
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.AmountEdit()->text(), QStringLiteral("1,000"));
        EXPECT_EQ(ServerDays(), days);
    }
    LogInAs(kEditor);
    // The test found nothing, then another office stored Wednesday's rule.
    CFareService fares(App());
    CFareService::tagCostByDay wed;
    wed.nWeekDay = 4;
    wed.nAmount = 700;
    ASSERT_TRUE(fares.SetCostByDay(kHead, wed, false));
    wed.nAmount = 900;
    const CResult<> again = fares.SetCostByDay(kHead, wed, false);
    EXPECT_EQ(again.Code(), -1);
    EXPECT_FALSE(again.Message().isEmpty());
    EXPECT_EQ(ServerDays(), days + QStringLiteral(",4:700:0"));
    ASSERT_TRUE(fares.SetCostByDay(kHead, wed, true));
    EXPECT_EQ(ServerDays(), days + QStringLiteral(",4:900:0"));
}

class SurchargeDelete : public SurchargeTest {
protected:
    void TearDown() override
    {
        dlg.reset();
        SurchargeTest::TearDown();
    }
    void Open(int table)
    {
        dlg = std::make_unique<CDlgExtraCost>(App());
        dlg->OnInitDialog();
        dlg->OnTable(table);
    }
    int VisibleRows() const
    {
        int n = 0;
        CReportModel* m = dlg->CurrentGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            n += m->GetRecord(i)->IsVisible() ? 1 : 0;
        return n;
    }
    std::unique_ptr<CDlgExtraCost> dlg;
};

// All time rules selected, one of them gone from the server meanwhile: the
// others are deleted and hidden, the gone one stays; the cache follows.
TEST_F(SurchargeDelete, TimeRulesByIdHideExactlyTheDeletedRows)
{
    Open(CDlgExtraCost::kTimes);
    ASSERT_EQ(VisibleRows(), 2);
    const int early = TimeId(7, 9, 0);
    Sql(QStringLiteral("DELETE FROM cost_by_time WHERE cost_id = %1").arg(early));
    dlg->CurrentGrid()->SelectAll();
    dlg->OnDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제 하시겠습니까?")});
    EXPECT_EQ(ServerTimes(), QString());
    CReportModel* m = dlg->CurrentGrid()->GetModel();
    ASSERT_EQ(m->GetRecordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* row = static_cast<CRecordCostByTime*>(m->GetRecord(i));
        EXPECT_EQ(row->IsVisible(), row->m_nID == early) << row->m_nID;
    }
    EXPECT_EQ(DocTimes(), ServerTimes());
    EXPECT_TRUE(doc->m_mapCostByTime.empty());
}

TEST_F(SurchargeDelete, TripKindRuleByCompanyAndWeekdaysById)
{
    Open(CDlgExtraCost::kWays);
    ASSERT_EQ(VisibleRows(), 1);
    ASSERT_FALSE(doc->m_mapCostByWay.empty());
    dlg->CurrentGrid()->SelectAll();
    dlg->OnDelete();
    EXPECT_EQ(VisibleRows(), 0);
    EXPECT_EQ(ServerWays(), QString());
    EXPECT_TRUE(doc->m_mapCostByWay.empty());

    dlg->OnTable(CDlgExtraCost::kDays);
    ASSERT_EQ(VisibleRows(), 2);
    dlg->CurrentGrid()->SelectAll();
    sink.answers = {IDCANCEL};
    dlg->OnDelete();
    EXPECT_EQ(VisibleRows(), 2); // Cancel deletes nothing
    EXPECT_EQ(ServerDays(), QStringLiteral("1:2000:0,7:10:1"));
    dlg->OnDelete();
    EXPECT_EQ(VisibleRows(), 0);
    EXPECT_EQ(ServerDays(), QString());
    EXPECT_EQ(DocDays(), ServerDays());

    // Nothing selected
    sink.clear();
    dlg->CurrentGrid()->ClearSelection();
    dlg->OnDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제할 레코드를 선택해 주세요")});
}

// A clerk's delete is refused with a message and hides nothing; a rule of
// another head office is refused by id.
TEST_F(SurchargeDelete, DeletesWithoutTheRightOrOfAnotherOfficeAreRefused)
{
    LogInAs(kClerk);
    Open(CDlgExtraCost::kDays);
    dlg->CurrentGrid()->SelectAll();
    dlg->OnDelete();
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("삭제 하시겠습니까?"),
                                         QStringLiteral("요금표를 수정할 권한이 없습니다.")}));
    EXPECT_EQ(VisibleRows(), 2);
    EXPECT_EQ(ServerDays(), QStringLiteral("1:2000:0,7:10:1"));
    CFareService fares(App());
    EXPECT_EQ(fares.DelCostByWay(kHead).Code(), -2);
    EXPECT_EQ(ServerWays(), QStringLiteral("5000:3000:50:0:0:1"));

    LogInAs(kEditor);
    const int foreign = Scalar(QStringLiteral("INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, "
                                              "kind) VALUES (%1, 1, 2, 100, 0) RETURNING cost_id")
                                   .arg(kOtherHead))
                            .toInt();
    ASSERT_GT(foreign, 0);
    sink.clear();
    EXPECT_TRUE(fares.DelCostByTime(foreign).CallFailed());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM cost_by_time WHERE cost_id = %1").arg(foreign)),
              QStringLiteral("1"));
    CFareService::tagCostByTime band;
    band.nStart = 1;
    band.nEnd = 2;
    EXPECT_TRUE(fares.SetCostByTime(kOtherHead, band, true).CallFailed());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM cost_by_time WHERE company_id = %1").arg(kOtherHead)),
              QStringLiteral("1"));
}

} // namespace
