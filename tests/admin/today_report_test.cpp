// Today's statistics: the server's counts per company and state, and the
// total row the dialog adds up.
#include "admin/CDlgTodayReport.h"
#include "admin/CRecordTodayReport.h"
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <map>

namespace {

using Counts = std::array<qint64, CRecordTodayReport::kCounts>;

// company → the counts of its row, state 0 to 8 and the sum (the total row
// under 0).
std::map<int, Counts> Rows(const CDlgTodayReport& dlg)
{
    // Keyed by company, so tests do not depend on the order of the rows; if a company came twice,
    // its last row would win.
    std::map<int, Counts> out;
    const CReportModel* model = dlg.Grid()->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        const auto* row = dynamic_cast<const CRecordTodayReport*>(model->GetRecord(i));
        // Records of another type are skipped, so the size of the map counts statistics rows only.
        if (!row)
            continue;
        Counts counts{};
        for (int c = 0; c < CRecordTodayReport::kCounts; ++c)
            counts[size_t(c)] = row->GetCount(c);
        out[row->GetCompany()] = counts;
    }
    return out;
}

class TodayReport : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // SetUp runs before each test, so the company insert tolerates rows that are already
        // there. The orders sit on the edges of the day: those at exactly midnight count as
        // today's, the one a second earlier does not.
        Sql(QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES
  (8600, 8600, '통계본사'), (8601, 8600, '통계지사'), (8700, 8700, '남의본사') ON CONFLICT DO NOTHING;
-- 8600: states 0..9 once each plus three more received; 8601: four received,
-- one completed; yesterday's and the other office's orders do not count.
INSERT INTO tbOrder (company_id, state, dt_register)
SELECT 8600, s, localtimestamp(0) - interval '1 minute' FROM generate_series(0, 9) s;
INSERT INTO tbOrder (company_id, state, dt_register)
SELECT 8600, 2, date_trunc('day', localtimestamp(0)) FROM generate_series(1, 3);
INSERT INTO tbOrder (company_id, state, dt_register)
SELECT 8601, 2, date_trunc('day', localtimestamp(0)) + interval '1 second' FROM generate_series(1, 4);
INSERT INTO tbOrder (company_id, state, dt_register) VALUES (8601, 6, localtimestamp(0));
INSERT INTO tbOrder (company_id, state, dt_register) VALUES (8601, 2, date_trunc('day', localtimestamp(0)) - interval '1 second');
INSERT INTO tbOrder (company_id, state, dt_register) VALUES (8700, 2, localtimestamp(0));
)SQL"));
        ASSERT_NE(LogInToCompany(8600), 0);
        App().m_nCompanyCode = 8600;
    }
    RecordingMessageSink sink;
};

TEST_F(TodayReport, CountsPerCompanyAndStateWithTheTotalRow)
{
    CDlgTodayReport dlg(App());
    dlg.OnInitDialog();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    const auto rows = Rows(dlg);
    // Companies 8600 and 8601 and the total row; 8700 belongs to another head office and must not
    // appear.
    ASSERT_EQ(rows.size(), 3u);
    // 대기 예약 접수 배차 진행 픽업 완료 취소 문의 합계 (재접, state 9, is no state of the day's counters)
    EXPECT_EQ(rows.at(8600), (Counts{1, 1, 4, 1, 1, 1, 1, 1, 1, 12}));
    // Index 2 holds the four received orders, index 6 the completed one and index 9 their sum, 5.
    EXPECT_EQ(rows.at(8601), (Counts{0, 0, 4, 0, 0, 0, 1, 0, 0, 5}));
    // Column by column the sum of the two rows above: received 4 + 4 = 8, completed 1 + 1 = 2, sum
    // 12 + 5 = 17.
    EXPECT_EQ(rows.at(0), (Counts{1, 1, 8, 1, 1, 1, 2, 1, 1, 17}));
    QStringList captions;
    for (int c = 0; c < dlg.Grid()->GetModel()->GetColumnCount(); ++c)
        captions << dlg.Grid()->GetModel()->GetColumn(c)->GetCaption();
    EXPECT_EQ(captions.join(QLatin1Char(' ')), QStringLiteral("회사명 대기 예약 접수 배차 진행 픽업 완료 취소 문의 합계"));
    // Without buttons, Enter closes it.
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
}

TEST_F(TodayReport, AnotherHeadOfficesCompanyIsRefused)
{
    CDlgTodayReport dlg(App());
    dlg.OnInitDialog();
    sink.clear();
    // OnInitDialog() has already filled the grid for 8600; without emptying it, those rows would
    // be mistaken for the result of the refused load.
    dlg.Grid()->GetModel()->RemoveAllRecords();
    dlg.LoadTodayReport(8700);
    EXPECT_FALSE(sink.boxes.isEmpty()); // the executor's diagnostics
    const auto rows = Rows(dlg);
    // Even a refused load adds the total row, with zeros.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(0), (Counts{}));
}

TEST_F(TodayReport, TheTotalRowAddsUpBeyondThirtyTwoBits)
{
    // Replaces the server function with one that returns two fixed rows whatever the company. Each
    // value fits a 32-bit integer, but the received counts add up to 4,000,000,000, above the
    // limit of 2,147,483,647, so the dialog has to add in 64 bits.
    Sql(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION ca_TodayReport(p_company integer)
RETURNS TABLE (company_id integer, waiting integer, reserved integer, received integer, dispatched integer,
               running integer, pickup integer, completed integer, cancelled integer, asked integer,
               total integer)
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT c, 0, 0, 2000000000, 0, 0, 0, 1234, 0, 0, 2000001234 FROM (VALUES (8600), (8601)) v(c)
$$;
)SQL"));
    CDlgTodayReport dlg(App());
    dlg.OnInitDialog();
    const auto rows = Rows(dlg);
    EXPECT_EQ(rows.at(0)[2], 4000000000LL);
    EXPECT_EQ(rows.at(0)[9], 4000002468LL);
    // The total row is the last record of the grid.
    const auto* total = dynamic_cast<const CRecordTodayReport*>(
        dlg.Grid()->GetModel()->GetRecord(dlg.Grid()->GetModel()->GetRecordCount() - 1));
    ASSERT_NE(total, nullptr);
    // Item 0 is the name, so a count sits one item further on than its index: item 3 shows count 2
    // and item 7 shows count 6, 1234 + 1234.
    EXPECT_EQ(total->GetItem(3)->GetCaption(nullptr), "4,000,000,000");
    EXPECT_EQ(total->GetItem(7)->GetCaption(nullptr), "2,468");
    EXPECT_EQ(total->GetItem(0)->GetCaption(nullptr), "합 계");
}

TEST_F(TodayReport, NoRowsLeaveTheTotalRowWithZeros)
{
    App().m_nCompanyCode = 8700;
    ASSERT_NE(LogInToCompany(8700), 0);
    // SetUp gave 8700 one order for today; once it is gone the company gets no row of its own, and
    // only the total is left.
    Sql(QStringLiteral("DELETE FROM tbOrder WHERE company_id = 8700"));
    CDlgTodayReport dlg(App());
    dlg.OnInitDialog();
    const auto rows = Rows(dlg);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(0), (Counts{}));
}

// Runs on the seeded data instead of the rows that TodayReport inserts.
class TodayReportSeeded : public SeededDbTest {};

TEST_F(TodayReportSeeded, CountsEqualTheSeededOrdersByState)
{
    ASSERT_NE(LogInToCompany(1000), 0);
    App().m_nCompanyCode = 1000;
    CDlgTodayReport dlg(App());
    dlg.OnInitDialog();
    const auto rows = Rows(dlg);
    // At least one company besides the total row; otherwise the loop below would compare nothing.
    ASSERT_GT(rows.size(), 1u);
    Counts sum{};
    for (const auto& [company, counts] : rows) {
        if (company == 0)
            continue;
        for (int s = 0; s <= 8; ++s) {
            // Counts the same orders directly in the table, from midnight up to but not including
            // the next midnight.
            const QString want = Scalar(QStringLiteral(
                "SELECT count(*) FROM tbOrder WHERE company_id = %1 AND state = %2 "
                "AND dt_register >= current_date AND dt_register < current_date + 1")
                                            .arg(company).arg(s));
            EXPECT_EQ(counts[size_t(s)], want.toLongLong()) << company << " state " << s;
        }
        // Index 9, the row's own sum, is added up as well, so the total row can be compared whole.
        for (size_t i = 0; i < sum.size(); ++i)
            sum[i] += counts[i];
    }
    EXPECT_EQ(rows.at(0), sum);
    // Counts over the whole head office, which also catches a company that has orders today but no
    // row in the grid; the loop above would miss it.
    EXPECT_EQ(sum[9], Scalar(QStringLiteral("SELECT count(*) FROM tbOrder o JOIN companies c USING (company_id) "
                                            "WHERE c.parent_code = 1000 AND o.state BETWEEN 0 AND 8 "
                                            "AND o.dt_register >= current_date AND o.dt_register < current_date + 1"))
                          .toLongLong());
    // Without orders today the comparisons would hold with zeros and prove nothing.
    EXPECT_GT(sum[9], 0);
}

} // namespace
