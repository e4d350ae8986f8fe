// The customer search page over the real database: the ribbon's search, the
// empty-text question, the menu and dialog searches filling the grid and the
// status count, and the delete that keeps the rows the server refused.
#include "controls/CRecordCustomer.h"
#include "core/CObjCompany.h"
#include "customers/CPopCount.h"
#include "customers/CPopDate.h"
#include "customers/CTabCustomer.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "platform/CReportRecordItem.h"
#include "platform/CStatusBarEx.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>

namespace {

// Fixture that puts three customers of company 1095 into the database and builds a document, a
// main frame and one search page over them. Tests fill the ribbon's edit with Type, send command
// ids to the page as the ribbon would, then read the grid with Shown and the status pane with
// Count. Message boxes go to the sink, which replies from its queued answers.
class CustomerPageDb : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion inside the base set-up only returns from that function, so without
        // this check the code below would run on without a usable database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings kept through CProfile go to a file in the temporary directory, so a run neither
        // reads nor leaves settings elsewhere.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The company may be there already, and its customers are removed so that the fixed ids
        // can be inserted again. The rows differ in what the searches look at: registered on 20,
        // 19 and 18 April, done counts 0, 3 and 30, and only 950002 is corporate.
        Sql(QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, name) VALUES (1095, 1000, 1000, '페이지지사')
    ON CONFLICT (company_id) DO NOTHING;
DELETE FROM customers WHERE company_id = 1095;
INSERT INTO customers (customer_id, company_id, name, tel, corporate, registered, last_use, done_count) VALUES
 (950001, 1095, '가고객', '02-111-0001', 0, '2021-04-20 08:00', '2021-04-20 08:00', 0),
 (950002, 1095, '나고객', '02-111-0002', 1, '2021-04-19 08:00', '2021-01-01', 3),
 (950003, 1095, '다고객', '02-111-0003', 0, '2021-04-18 08:00', '2021-01-01', 30);
)SQL"));
        // The operator logs in at 1000, the parent of 1095; the company searched comes from the
        // ribbon's combo instead.
        App().m_nCompanyCode = 1000;
        const int user = LogInToCompany(1000);
        // The right is set twice: in the operator's row for the server, and in App() for the
        // program itself.
        Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(user));
        doc = std::make_unique<CPloverDoc>(App());
        // App() holds a plain pointer while the fixture owns the document, so TearDown must clear
        // it before the document goes.
        App().m_pDoc = doc.get();
        App().m_bRightCustomerAdmin = true;
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        QComboBox* company = frame->RibbonBar()->ControlAs<QComboBox>(CMainFrame::TabCustomer, 614);
        ASSERT_NE(company, nullptr);
        company->clear();
        // The company id travels as the item's data. The combo is emptied first so that index 0 is
        // surely 1095.
        company->addItem(QStringLiteral("페이지지사"), 1095);
        company->setCurrentIndex(0);
        page = std::make_unique<CTabCustomer>(App(), frame.get(), CTabCustomer::PageSearch);
        page->OnInitialUpdate();
        // A fixed clock makes the date dialog's preset predictable: 20 April 06:30 here gives 19
        // April 06:30 there.
        page->m_fnNow = [] { return QDateTime(QDate(2021, 4, 20), QTime(6, 30)); };
    }
    void TearDown() override
    {
        // The page was given the frame's address, so it is destroyed before the frame; the
        // document goes last, once App() no longer points to it.
        page.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        SeededDbTest::TearDown();
    }
    void Type(const QString& text)
    {
        frame->RibbonBar()->ControlAs<QLineEdit>(CMainFrame::TabCustomer, CTabCustomer::ID_SEARCH_EDIT)->setText(text);
    }
    // Reads the records from the grid's model and sorts the ids, so that the comparisons don't
    // depend on the grid's own order.
    std::vector<int> Shown() const
    {
        std::vector<int> ids;
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordCustomer*>(model->GetRecord(i)))
                ids.push_back(r->m_nCustomerID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QString Count() const { return frame->StatusBar()->GetPaneText(CMainFrame::PaneSearchCount); }

    // Members are destroyed in reverse order, so the directory and the sink outlive the page, the
    // frame and the document even when SetUp stops early.
    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTabCustomer> page;
};

TEST_F(CustomerPageDb, SearchesFillTheGridAndTheCount)
{
    // An empty text asks first; No keeps the grid as it was.
    Type(QString());
    sink.answers = {IDNO};
    EXPECT_TRUE(page->OnPageCommand(CTabCustomer::ID_CUSTOMER_SEARCH));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("전체 고객을 검색하시겠습니까?")});
    EXPECT_TRUE(Shown().empty());
    sink.answers = {IDYES};
    page->OnPageCommand(CTabCustomer::ID_CUSTOMER_SEARCH);
    EXPECT_EQ(Shown(), (std::vector<int>{950001, 950002, 950003}));
    EXPECT_EQ(Count(), QStringLiteral("검색건수:3"));

    sink.clear();
    // Part of a name is enough: of the three names only 나고객 contains this text. The sink was
    // cleared to show that a filled edit brings no question.
    Type(QStringLiteral("나고"));
    page->OnPageCommand(CTabCustomer::ID_SEARCH_EDIT);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Shown(), (std::vector<int>{950002}));
    EXPECT_EQ(Count(), QStringLiteral("검색건수:1"));

    // The chosen kind stays in force for the count command after it. Only 950003, with 30 orders,
    // reaches 21, and it isn't corporate, so nothing is left until the kind is set back to all.
    page->OnPageCommand(CTabCustomer::ID_KIND_SHOP);
    page->OnPageCommand(159); // 21회 이상, shops only: none
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Count(), QStringLiteral("검색건수:0"));
    page->OnPageCommand(CTabCustomer::ID_KIND_ALL);
    page->OnPageCommand(159);
    EXPECT_EQ(Shown(), (std::vector<int>{950003}));
}

// A customer registered now has no first or last use until an order of his
// is placed: the list shows nothing there, then the order's day.
TEST_F(CustomerPageDb, FirstAndLastUseComeWithTheFirstOrder)
{
    tagCustomerSave save;
    save.nCompanyID = 1095;
    save.strName = QStringLiteral("새손님");
    save.strMainTel = QStringLiteral("02-111-0009");
    const CResult<int> added = CCustomerService(App()).SaveCustomerInfo(save);
    ASSERT_TRUE(added) << sink.texts().join('|').toStdString();
    // When the save gives no positive id, the new customer is looked up by name, so the test
    // doesn't depend on which of the two happens.
    const int id = added.Value() > 0 ? added.Value()
                                     : Scalar(QStringLiteral("SELECT customer_id FROM customers WHERE name = '새손님'")).toInt();
    ASSERT_GT(id, 0);
    // Searches again on every call, so the record shows the database's present state; use the
    // pointer from the latest call.
    auto row = [&]() -> CRecordCustomer* {
        Type(QStringLiteral("새손님"));
        page->OnPageCommand(CTabCustomer::ID_SEARCH_EDIT);
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordCustomer*>(model->GetRecord(i)); r && r->m_nCustomerID == id)
                return r;
        return nullptr;
    };
    CRecordCustomer* fresh = row();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetItem(CRecordCustomer::CellFirstUse)->GetCaption(nullptr), QString());
    EXPECT_EQ(fresh->GetItem(CRecordCustomer::CellLastUse)->GetCaption(nullptr), QString());

    // two orders of his, the later one placed first
    Sql(QStringLiteral("INSERT INTO tbOrder (company_id, customer_id, dt_register) VALUES "
                       "(1095, %1, '2021-04-20 10:00'), (1095, %1, '2021-04-19 09:00')")
            .arg(id));
    // The test writes only the orders, so the customer's dates must have followed from them: the
    // earlier order sets the first use and the later one the last, whatever the order of
    // insertion. A null on either side would make the whole joined text null.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT first_use || '|' || last_use FROM customers WHERE customer_id = %1").arg(id)),
              QStringLiteral("2021-04-19 09:00:00|2021-04-20 10:00:00"));
    CRecordCustomer* used = row();
    ASSERT_NE(used, nullptr);
    EXPECT_FALSE(used->GetItem(CRecordCustomer::CellFirstUse)->GetCaption(nullptr).isEmpty());
    EXPECT_NE(used->GetItem(CRecordCustomer::CellFirstUse)->GetCaption(nullptr),
              used->GetItem(CRecordCustomer::CellLastUse)->GetCaption(nullptr));
}

TEST_F(CustomerPageDb, DateAndCountDialogs)
{
    // At 06:30 the untouched dialog is on the day before: registered on 04-19.
    QString preset;
    // The hook stands in for running the dialog, so it has to call onOk itself; returning true
    // tells the page that the dialog was accepted.
    page->m_fnRunDateDialog = [&](CPopDate& dlg) {
        preset = dlg.m_dtFrom.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        dlg.onOk();
        return true;
    };
    page->OnPageCommand(CTabCustomer::ID_DATE_REGISTERED);
    EXPECT_EQ(preset, QStringLiteral("2021-04-19 06:30"));
    // 950002 was registered on 19 April at 08:00. The other two, at 08:00 on the 18th and the
    // 20th, fall outside the preset day.
    EXPECT_EQ(Shown(), (std::vector<int>{950002}));
    // Picked days are sent as shown.
    page->m_fnRunDateDialog = [](CPopDate& dlg) {
        dlg.m_dtFrom = QDateTime(QDate(2021, 4, 18), QTime(6, 30));
        // 950001 was registered on 20 April at 08:00, later than this 06:30, and is still
        // expected: the last day counts beyond the time shown.
        dlg.m_dtTo = QDateTime(QDate(2021, 4, 20), QTime(6, 30));
        // The dates are put into the controls before onOk, as they would stand after a pick by
        // hand.
        dlg.writeControls();
        dlg.onOk();
        return true;
    };
    page->OnPageCommand(CTabCustomer::ID_DATE_REGISTERED);
    EXPECT_EQ(Shown(), (std::vector<int>{950001, 950002, 950003}));
    // Cancel sends nothing and keeps the rows.
    page->m_fnRunDateDialog = [](CPopDate&) { return false; };
    page->OnPageCommand(CTabCustomer::ID_DATE_LAST_USE);
    EXPECT_EQ(Shown(), (std::vector<int>{950001, 950002, 950003}));

    // Of the done counts 0, 3 and 30 only the 3 of 950002 lies between 1 and 5.
    page->m_fnRunCountDialog = [](CPopCount& dlg) {
        dlg.m_nFrom = 1;
        dlg.m_nTo = 5;
        return true;
    };
    page->OnPageCommand(CTabCustomer::ID_COUNT_DIALOG);
    EXPECT_EQ(Shown(), (std::vector<int>{950002}));
}

TEST_F(CustomerPageDb, DeleteRemovesOnlyTheRowsTheServerDeleted)
{
    Type(QString());
    page->OnPageCommand(CTabCustomer::ID_CUSTOMER_SEARCH);
    ASSERT_EQ(Shown().size(), 3u);
    // 950002 goes meanwhile: the server refuses it (unknown), its row stays.
    Sql(QStringLiteral("DELETE FROM customers WHERE customer_id = 950002"));
    CReportControl* grid = page->GetReportCtrl();
    grid->SetMultipleSelection(true);
    grid->SelectAll();
    // No row was clicked here, so the index a click would store is set by hand.
    page->m_nClickedRowIndex = 0;
    sink.clear();
    // The first answer is for the warning before the delete, the second for the box that reports
    // the result.
    sink.answers = {IDOK, IDOK};
    page->OnPageCommand(CTabCustomer::ID_CUSTOMER_DELETE);
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("고객이 삭제되면 관련된 운행기록도 삭제됩니다!")));
    EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_OKCANCEL));
    // Three rows were sent and two deleted, so one customer is reported as refused.
    EXPECT_TRUE(sink.boxes[1].text.contains(QStringLiteral("1명")));
    EXPECT_EQ(Shown(), (std::vector<int>{950002}));
    // No customer is left in the database although the grid still shows 950002: rows leave by the
    // server's answer, not by a new search.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE company_id = 1095")), QStringLiteral("0"));
    EXPECT_EQ(Count(), QStringLiteral("검색건수:3")); // the count waits for the next search
    // Removing rows must not leave the grid without a focused record.
    EXPECT_NE(grid->GetFocusedRecord(), nullptr);

    // Cancel deletes nothing.
    sink.answers = {IDCANCEL};
    grid->SelectAll();
    page->OnPageCommand(CTabCustomer::ID_CUSTOMER_DELETE);
    EXPECT_EQ(Shown(), (std::vector<int>{950002}));
}

} // namespace
