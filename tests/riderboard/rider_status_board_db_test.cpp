// The pop-up rider status board against the server: the riders it loads and
// the duty change of a double click on a cloned database.
#include "controls/CCellSources.h"
#include "controls/CDocCellSources.h"
#include "controls/CRecordPaneRiderInfo.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgRiderState.h"
#include "mainframe/CDlgSetRiderState.h"
#include "platform/CProfile.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

// Head office 700 with branch 701; 800 is another head office.
class RiderStatusBoardDb : public DbTest {
public:
    // Runs once for the suite. The companies are inserted here, while riders and their status are
    // put back before each test in SetUp. Without an application object it returns before any SQL
    // is sent.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
)SQL"));
        s_operator = LogInToCompany(700);
    }

protected:
    // The order matters: the application's company fields, the document and the cell sources must
    // be in place before OnInitDialog loads the riders. The first-build handler is then called by
    // hand, so each test starts with rows and does not wait for the timer.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in the temporary directory, so a run neither reads nor changes the
        // real profile.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        App().m_nCompanyCode = 700;
        App().m_nUserID = s_operator;
        App().m_nRiderStateType = 1;
        // The application object outlives a single test, so the company is replaced whole before
        // its fields are set; nothing from an earlier test remains.
        App().m_company = CObjCompany();
        App().m_company.m_nCompanyID = 700;
        App().m_company.m_nParentCode = 700;
        App().m_company.m_nCenterCode = 70;
        // The insert skips riders that are still there and brings back one that a test deleted,
        // such as 72 in the refused change. The delete then removes riders left over from
        // elsewhere.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile) VALUES
    (71, 700, 11, '김하나', '01011110001'), (72, 701, 12, '이두리', '01011110002'),
    (81, 800, 13, '정다섯', '01011110005')
ON CONFLICT (rider_id) DO NOTHING;
DELETE FROM riders WHERE rider_id NOT IN (71, 72, 81);
)SQL"));
        Sql("DELETE FROM tbOrder; UPDATE rider_status SET on_duty = false, reg_place = '', "
            "duty_start = '2026-03-02 08:00', duty_end = '2026-03-02 06:00';");
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        sources = std::make_unique<CDocCellSources>(App(), *doc);
        CCellSources::SetCurrent(sources.get());
        board = std::make_unique<CDlgRiderState>(App());
        board->OnInitDialog(); // loads the riders
        board->OnTimer(CDlgRiderState::TimerFirstBuild);
    }
    // Takes things down in the reverse order of SetUp. The board goes first because its rows look
    // up riders in the document, and the two global pointers are cleared before the objects behind
    // them are freed.
    void TearDown() override
    {
        board.reset();
        CCellSources::SetCurrent(nullptr);
        sources.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }
    // Joins both columns into one text, so a single comparison covers them: on duty at 서초동 reads
    // "true/서초동", off duty without a place reads "false/".
    QString Status(int rider)
    {
        return Scalar(QStringLiteral("SELECT on_duty || '/' || reg_place FROM rider_status WHERE rider_id = %1").arg(rider));
    }
    // Walks the cell numbers from CellRegPlace to CellTime inclusive, so the expected lists rely
    // on those constants staying in this order.
    static QStringList Cells(const CRecordPaneRiderInfo* row)
    {
        QStringList out;
        for (int c = CRecordPaneRiderInfo::CellRegPlace; c <= CRecordPaneRiderInfo::CellTime; ++c)
            out << row->GetItem(c)->GetCaption(nullptr);
        return out;
    }

    static int s_operator;
    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
    std::unique_ptr<CDlgRiderState> board;
};
int RiderStatusBoardDb::s_operator = 0;

TEST_F(RiderStatusBoardDb, ADoubleClickWritesTheDutyAndUpdatesTheRow)
{
    ASSERT_EQ(doc->m_mapPaneRider.size(), 2u); // not the other head office's rider
    CRecordPaneRiderInfo* row = board->FindRow(71);
    ASSERT_NE(row, nullptr);
    // This pointer is read again after the double click, so the test also requires that the rider
    // is updated in place and not replaced.
    CObjRider* rider = row->FindRider();
    ASSERT_NE(rider, nullptr);
    ASSERT_EQ(rider->m_nOnDuty, 0);
    // SetUp left the registered place empty, so the text the dialog opens with has to come from
    // this field.
    rider->m_strDong = QStringLiteral("역삼동");
    RecordingMessageSink sink;
    QString preset;
    bool rebuildWhileOpen = true;
    // Stands in for the modal dialog. It notes the preset before overwriting it, and returning
    // true counts as confirming. The flag starts as true, so the check below fails if this
    // function is never called.
    board->m_fnRunStateDialog = [&](CDlgSetRiderState& dlg) {
        preset = dlg.m_strLocation;
        rebuildWhileOpen = board->IsTimerActive(CDlgRiderState::TimerRebuild);
        dlg.m_nState = 1;
        dlg.m_strLocation = QStringLiteral("서초동");
        return true;
    };
    // One second of slack allows for times kept in whole seconds: a start at 10:00:05.7 becomes
    // 10:00:04.7, which a stored 10:00:05 still passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    board->OnRowDblClicked(row);
    EXPECT_EQ(preset, QStringLiteral("역삼동"));
    EXPECT_FALSE(rebuildWhileOpen);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
    // The rebuild timer was stopped while the dialog was open; it must be running towards the next
    // rebuild again.
    EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerRebuild), 3000);
    EXPECT_EQ(Status(71), QStringLiteral("true/서초동"));
    EXPECT_EQ(rider->m_nOnDuty, 1);
    EXPECT_EQ(rider->m_strRegPlace, QStringLiteral("서초동"));
    EXPECT_GE(rider->m_dtTime2, before);
    EXPECT_GE(rider->m_dtTime3, before);
    EXPECT_EQ(row->m_bCompleted, 1);
    EXPECT_EQ(Cells(row), (QStringList{"서초동", "서초동", "-", "대기", rider->m_dtTime2.toString(QStringLiteral("HH:mm"))}));

    // Off duty without a place.
    board->m_fnRunStateDialog = [](CDlgSetRiderState& dlg) {
        dlg.m_nState = 0;
        dlg.m_strLocation.clear();
        return true;
    };
    board->OnRowDblClicked(row);
    EXPECT_EQ(Status(71), QStringLiteral("false/"));
    // Off duty, the place cell reads 퇴근 and the time cell a dash, though the registered place is
    // empty.
    EXPECT_EQ(Cells(row), (QStringList{"", "퇴근", "-", "대기", "-"}));

    // The next rebuild reads the rider as the server left it.
    board->show();
    board->OnTimer(CDlgRiderState::TimerRebuild);
    ASSERT_NE(board->FindRow(71), nullptr);
    EXPECT_EQ(board->FindRow(71)->FindRider()->m_nOnDuty, 0);
    board->hide();
}

TEST_F(RiderStatusBoardDb, ARefusedChangeShowsTheMessageAndLeavesTheRow)
{
    // The row was built in SetUp and stays on the board, so the double click asks the server to
    // change a rider that no longer exists there.
    Sql("DELETE FROM riders WHERE rider_id = 72");
    CRecordPaneRiderInfo* row = board->FindRow(72);
    ASSERT_NE(row, nullptr);
    const QStringList cells = Cells(row);
    RecordingMessageSink sink;
    board->m_fnRunStateDialog = [](CDlgSetRiderState& dlg) {
        dlg.m_nState = 1;
        dlg.m_strLocation = QStringLiteral("서초동");
        return true;
    };
    board->OnRowDblClicked(row);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("상태 변경에 실패했습니다. 다시시도 하세요!")});
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes.front().caption.isEmpty());
    const CObjRider* rider = row->FindRider();
    ASSERT_NE(rider, nullptr);
    // The rider in memory must still be off duty: the new values may be copied to it only after
    // the server accepted them.
    EXPECT_EQ(rider->m_nOnDuty, 0);
    EXPECT_TRUE(rider->m_strRegPlace.isEmpty());
    EXPECT_EQ(Cells(row), cells);
    EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerRebuild), 3000);
}

TEST_F(RiderStatusBoardDb, CancelChangesNothing)
{
    CRecordPaneRiderInfo* row = board->FindRow(71);
    ASSERT_NE(row, nullptr);
    // Read as text, so any write to the row that moves this time shows up, even one that stores
    // the same values.
    const QString changed = Scalar("SELECT changed_at::text FROM rider_status WHERE rider_id = 71");
    const QStringList cells = Cells(row);
    RecordingMessageSink sink;
    // The fields are changed but false is returned, so the edited values must be dropped instead
    // of written.
    board->m_fnRunStateDialog = [](CDlgSetRiderState& dlg) {
        dlg.m_nState = 1;
        dlg.m_strLocation = QStringLiteral("바뀐곳");
        return false;
    };
    board->OnRowDblClicked(row);
    EXPECT_EQ(Scalar("SELECT changed_at::text FROM rider_status WHERE rider_id = 71"), changed);
    EXPECT_EQ(Cells(row), cells);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(board->TimerInterval(CDlgRiderState::TimerRebuild), 3000);
}

TEST_F(RiderStatusBoardDb, APlaceWithQuotesIsStoredAsTyped)
{
    CRecordPaneRiderInfo* row = board->FindRow(72);
    ASSERT_NE(row, nullptr);
    board->m_fnRunStateDialog = [](CDlgSetRiderState& dlg) {
        dlg.m_nState = 1;
        // The quote, bracket and dashes would alter a statement put together from text; getting
        // the same characters back shows that they travel as a value.
        dlg.m_strLocation = QStringLiteral("O'Neil');--");
        return true;
    };
    board->OnRowDblClicked(row);
    EXPECT_EQ(Status(72), QStringLiteral("true/O'Neil');--"));
}

} // namespace
