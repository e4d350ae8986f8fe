// The operator's company list: the dialog, its one-call save on the real
// database, and the company combos that follow it.
#include "admin/AdminCommands.h"
#include "admin/CDlgUserCoID.h"
#include "admin/CRecordUserCoID.h"
#include "app/CPloverMainApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/past/CDlgOldOrderList.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CRibbonHost.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Checks an operator's choice of companies from the dialog through the save on the server to the
// company combos of the board and the past-order search. The fixture creates two head offices with
// branches, logs an operator in to the first and loads the document's companies. Some tests call
// the dialog's handlers directly, others run the frame's modal opener, which refills the combos
// after a save. What was really stored is read back by SQL and not taken from the dialog.
constexpr int kHead = 8800;
constexpr int kOther = 8900;

class CompanyList : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Assertions in the base set-up return only from there, so the failure has to be asked for
        // before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The profile is directed to a file in the temporary directory, so the tests neither read
        // nor change the settings of the machine they run on.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (%1, %1, '목록본사'), "
                           "(%2, %1, '목록지사'), (%3, %1, '목록센터'), (%4, %4, '남의본사'), (%5, %4, '남의지사') "
                           "ON CONFLICT DO NOTHING")
                .arg(kHead).arg(kHead + 1).arg(kHead + 2).arg(kOther).arg(kOther + 1));
        // The server ties a list to the operator of the session, so this id must be the one used
        // both for the application and for the dialogs.
        m_nUser = LogInToCompany(kHead);
        ASSERT_NE(m_nUser, 0);
        App().m_nCompanyCode = kHead;
        App().m_nUserID = m_nUser;
        // Despite its name, the flag is false while all companies are shown and becomes true once
        // a save limits the operator to the ticked ones. Each test starts unrestricted.
        App().m_bAllCompanies = false;
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadOurCompany2());
    }
    void TearDown() override
    {
        // The application's pointer is cleared before the document is freed, so it isn't left
        // pointing at a destroyed object.
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    QString StoredList() const
    {
        // The aggregate gives NULL when there are no rows, which COALESCE turns into an empty
        // text. Sorting by id makes the result independent of the order of saving: 8802 and 8800
        // read as "8800,8802".
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(company_id::text, ',' ORDER BY company_id), '') "
                                     "FROM operator_companies WHERE user_id = %1")
                          .arg(m_nUser));
    }
    QString StoredScope() const
    {
        return Scalar(QStringLiteral("SELECT all_companies FROM operators WHERE user_id = %1").arg(m_nUser));
    }
    // Gives null for a company that isn't listed. The tests use the result without a check, so
    // they may ask only for companies the dialog shows.
    static CRecordUserCoID* RowOf(CDlgUserCoID& dlg, int company)
    {
        for (CRecordUserCoID* row : dlg.Rows())
            if (row->GetCompanyID() == company)
                return row;
        return nullptr;
    }
    static void ClickTick(CDlgUserCoID& dlg, int company)
    {
        // The handler is called directly with the column found for index 0, the tick column, so no
        // mouse position is needed.
        dlg.OnGridClick(RowOf(dlg, company), dlg.Grid()->GetModel()->FindColumn(0));
    }
    // Runs the frame's opener; `act` works the modal dialog (which is
    // cancelled when `act` leaves it open).
    bool RunOpener(const std::function<void(CDlgUserCoID&)>& act, const std::function<void()>& refill)
    {
        bool seen = false;
        // The opener blocks until its dialog ends, so the work is queued beforehand and runs
        // inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CDlgUserCoID*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            seen = true;
            act(*dlg);
            // A refused save leaves the dialog open; without this the modal loop, and the test
            // with it, would not end.
            if (dlg->isVisible())
                dlg->reject();
        });
        // True only when the dialog was saved. Whether the dialog appeared at all is checked
        // separately, since a cancelled one also gives false.
        const bool saved = OnUserCoID(App(), nullptr, refill);
        EXPECT_TRUE(seen);
        return saved;
    }
    static QList<int> ComboIds(const QComboBox* combo)
    {
        QList<int> ids;
        // The entry for all companies carries the id 0, so it stands in the list beside the real
        // ids.
        for (int i = 0; i < combo->count(); ++i)
            ids << combo->itemData(i).toInt();
        return ids;
    }
    // The same without the order after "전체회사" (the past-order search
    // lists the map's order).
    static QList<int> ComboSet(const QComboBox* combo)
    {
        QList<int> ids = ComboIds(combo);
        // The first entry is left out of the sort, so the comparison still proves that 0 comes
        // first: 0, 8802, 8800, 8801 becomes 0, 8800, 8801, 8802. An empty list is skipped because
        // there is no position after its first element.
        if (!ids.isEmpty())
            std::sort(ids.begin() + 1, ids.end());
        return ids;
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    int m_nUser = 0;
};

TEST_F(CompanyList, ListShowsTheHeadOfficesCompaniesWithTheOperatorsTicks)
{
    // The tick is written straight to the table, so the test depends on the dialog's loading and
    // not on its saving.
    Sql(QStringLiteral("INSERT INTO operator_companies VALUES (%1, %2)").arg(m_nUser).arg(kHead + 2));
    CDlgUserCoID dlg(App());
    dlg.m_nUserID = m_nUser;
    dlg.OnInitDialog();
    QList<int> ids;
    for (CRecordUserCoID* row : dlg.Rows())
        ids << row->GetCompanyID();
    EXPECT_EQ(ids, (QList<int>{kHead, kHead + 1, kHead + 2})); // no company of another head office
    EXPECT_FALSE(RowOf(dlg, kHead)->IsTicked());
    EXPECT_TRUE(RowOf(dlg, kHead + 2)->IsTicked());
    EXPECT_EQ(RowOf(dlg, kHead + 1)->GetItem(1)->GetCaption(nullptr), "목록지사");
}

TEST_F(CompanyList, ScopeTicksAndCheckAllInTheDialog)
{
    // The scope is also the index of its radio button: 0 shows all companies and locks the list, 1
    // opens the list for ticking.
    for (int scope : {0, 1}) {
        SCOPED_TRACE(scope);
        CDlgUserCoID dlg(App());
        dlg.m_nUserID = m_nUser;
        dlg.m_nScope = scope;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.Radio(scope)->isChecked(), true);
        EXPECT_EQ(dlg.CheckAllBox()->isEnabled(), scope == 1);
        EXPECT_EQ(dlg.Grid()->isEnabled(), scope == 1);
    }
    CDlgUserCoID dlg(App());
    dlg.m_nUserID = m_nUser;
    dlg.m_nScope = 1;
    dlg.OnInitDialog();
    // The name column never ticks; the tick column flips.
    dlg.OnGridClick(RowOf(dlg, kHead + 1), dlg.Grid()->GetModel()->FindColumn(1));
    EXPECT_FALSE(RowOf(dlg, kHead + 1)->IsTicked());
    ClickTick(dlg, kHead + 1);
    EXPECT_TRUE(RowOf(dlg, kHead + 1)->IsTicked());
    // The icon follows the tick: 2 when ticked, 1 when clear.
    EXPECT_EQ(RowOf(dlg, kHead + 1)->GetItem(0)->GetIconIndex(), 2);
    // 전체 선택 on ticks all, off clears all (the one ticked by hand too).
    dlg.CheckAllBox()->click();
    for (CRecordUserCoID* row : dlg.Rows())
        EXPECT_TRUE(row->IsTicked());
    dlg.CheckAllBox()->click();
    for (CRecordUserCoID* row : dlg.Rows()) {
        EXPECT_FALSE(row->IsTicked());
        EXPECT_EQ(row->GetItem(0)->GetIconIndex(), 1);
    }
    // Switching to 전체 회사 disables them again.
    dlg.Radio(0)->click();
    EXPECT_FALSE(dlg.CheckAllBox()->isEnabled());
    EXPECT_FALSE(dlg.Grid()->isEnabled());
}

TEST_F(CompanyList, SavedListNarrowsTheCombosAndAllCompaniesWidensThemAgain)
{
    CMainFrame frame(App());
    frame.SetDocument(doc.get());
    auto* past = new CDlgOldOrderList(App(), &frame);
    past->OnInitDialog();
    frame.FillCompanyCombo();
    auto* board = frame.RibbonBar()->ControlAs<QComboBox>(CMainFrame::ComboBoardCompany);
    ASSERT_NE(board, nullptr);
    QComboBox* pastCombo = nullptr;
    // The combo is recognised by the text of its first entry, so the window must have filled it
    // before this search.
    for (QComboBox* c : past->findChildren<QComboBox*>())
        if (c->itemText(0) == "전체회사")
            pastCombo = c;
    ASSERT_NE(pastCombo, nullptr);
    const QList<int> every = {0, kHead, kHead + 1, kHead + 2};
    ASSERT_EQ(ComboIds(board), every);
    // The opener calls this after a save. It starts from the frame and has to reach both the
    // ribbon's combo and the one in the past-order window.
    const auto refill = [&frame] { CPloverMainApp::RefillCompanyCombos(&frame); };

    // 회사 선택 with one branch ticked: both combos offer it alone.
    EXPECT_TRUE(RunOpener(
        [](CDlgUserCoID& dlg) {
            EXPECT_TRUE(dlg.Radio(0)->isChecked());
            dlg.Radio(1)->click();
            ClickTick(dlg, kHead + 1);
            dlg.OnSave();
        },
        refill));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    // True here means that the stored list applies, so the combos shrink to 0 and 8801.
    EXPECT_TRUE(App().m_bAllCompanies);
    EXPECT_EQ(StoredScope(), "1");
    EXPECT_EQ(StoredList(), QString::number(kHead + 1));
    EXPECT_EQ(ComboIds(board), (QList<int>{0, kHead + 1}));
    EXPECT_EQ(ComboSet(pastCombo), (QList<int>{0, kHead + 1}));

    // 전체 회사: the ticks stay stored, the combos offer every company again.
    EXPECT_TRUE(RunOpener(
        [](CDlgUserCoID& dlg) {
            // The dialog opens on what the previous save stored, both the scope and the tick,
            // which shows that it reads them back.
            EXPECT_TRUE(dlg.Radio(1)->isChecked());
            EXPECT_TRUE(RowOf(dlg, kHead + 1)->IsTicked());
            dlg.Radio(0)->click();
            dlg.OnSave();
        },
        refill));
    EXPECT_FALSE(App().m_bAllCompanies);
    EXPECT_EQ(StoredScope(), "0");
    EXPECT_EQ(StoredList(), QString::number(kHead + 1));
    EXPECT_EQ(ComboIds(board), every);
    EXPECT_EQ(ComboSet(pastCombo), every);

    // 취소 changes nothing.
    EXPECT_FALSE(RunOpener([](CDlgUserCoID& dlg) { dlg.Radio(1)->click(); dlg.OnCancel(); }, refill));
    EXPECT_FALSE(App().m_bAllCompanies);
    EXPECT_EQ(StoredScope(), "0");
    EXPECT_EQ(ComboIds(board), every);
}

TEST_F(CompanyList, AFailedSaveKeepsTheOldListAndTheDialogOpen)
{
    Sql(QStringLiteral("UPDATE operators SET all_companies = true WHERE user_id = %1; "
                       "INSERT INTO operator_companies VALUES (%1, %2)")
            .arg(m_nUser).arg(kHead + 2));
    CDlgUserCoID dlg(App());
    dlg.m_nUserID = m_nUser;
    dlg.m_nScope = 1;
    dlg.OnInitDialog();
    // The dialog is shown without a modal loop; otherwise the later check that it is still visible
    // would say nothing.
    dlg.show();
    // After these two clicks 8800 is ticked and 8802 is not, the reverse of what is stored, so
    // even a partly written list would be noticed.
    ClickTick(dlg, kHead);
    ClickTick(dlg, kHead + 2);
    // A company that is not the head office's ends the save on the server
    // after the first entries would have been written.
    dlg.Grid()->AddRecord(new CRecordUserCoID(kOther + 1, 1, QStringLiteral("남의지사")));
    dlg.Grid()->Populate();
    // The scope is changed as well, so the test covers it together with the list.
    dlg.Radio(0)->click();
    dlg.OnSave();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, "회사목록을 저장하지 못했습니다.\n잠시 후 다시 시도해 주십시오.");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    // Nothing of the save may remain: 8802 is still the whole list and the scope is still 1,
    // although 8800 came before the refused company.
    EXPECT_EQ(StoredList(), QString::number(kHead + 2));
    EXPECT_EQ(StoredScope(), "1");
}

TEST_F(CompanyList, TheServerKeepsEachOperatorsListToItself)
{
    // Another operator of the same head office.
    Sql(QStringLiteral("INSERT INTO operators (user_id, company_id, login_id, name) VALUES (88001, %1, 'other88', "
                       "'다른이'); INSERT INTO operator_companies VALUES (88001, %2)")
            .arg(kHead).arg(kHead + 1));
    RecordingMessageSink quiet;
    COfficeService office(App());
    EXPECT_FALSE(office.SaveUserCompanies(88001, 1, {kHead}));
    EXPECT_FALSE(office.UserCompanies(88001));
    // The other operator's single row is still there, so the refused save didn't clear the list
    // before giving up.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM operator_companies WHERE user_id = 88001")), "1");
    // Companies of another head office are refused, alone or in a list.
    EXPECT_FALSE(office.SaveUserCompanies(m_nUser, 1, {kOther}));
    EXPECT_EQ(StoredList(), "");
    // The Part's two calls keep their meaning, for the session's operator.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT ca_SetUserCoID(%1, %2)").arg(m_nUser).arg(kHead + 1)), "1");
    EXPECT_EQ(StoredList(), QString::number(kHead + 1));
    // The second argument is the scope to store: the call empties the list and sets the scope to
    // 1. A value such as 7 is answered with -1.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT ca_DelUserCoID(%1, 1)").arg(m_nUser)), "1");
    EXPECT_EQ(StoredList(), "");
    EXPECT_EQ(StoredScope(), "1");
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT ca_DelUserCoID(%1, 7)").arg(m_nUser)), "-1");
    // A list is stored even with scope 0, where the combos don't use it, so the ticks are there
    // when the operator goes back to a chosen list.
    EXPECT_TRUE(office.SaveUserCompanies(m_nUser, 0, {kHead + 2, kHead}));
    EXPECT_EQ(StoredList(), QStringLiteral("%1,%2").arg(kHead).arg(kHead + 2));
    EXPECT_EQ(StoredScope(), "0");
}

} // namespace
