// The customer page's row menu over the real database: the items by page,
// the SMS pane, renaming and merging selected customers, the app
// authentication SMS, the order window for a statistics phone, the Excel
// flags and the command states.
#include "controls/CRecordCustomer.h"
#include "core/CObjCustomer.h"
#include "customers/CDlgChangeName.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CTabCustomer.h"
#include "customers/ICustomerStatRow.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneSms.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItemText.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>

namespace {

// The SQL texts below spell this id out as 1096, so both have to change together.
constexpr int kCompany = 1096;

// Fixture for the row menu: four customers of company 1096 in the database and a search page whose
// menu and dialogs are played by hooks instead of being shown. A test searches, selects rows, and
// right-clicks one with the command to choose. It then compares three places that must agree: the
// grid's cells, the boxes in the sink, and the database.
class CustomerRowActions : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // Orders go before the customers they point to; their id range also covers the further
        // customers some tests add. The rows are chosen for the tests: 960001 and 960002 share a
        // phone, only 960001 has a mobile filled in, 960003 has a landline, and 960004 has a
        // mobile number in tel.
        Sql(QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, name, tel) VALUES (1096, 1000, 1000, '행동지사', '02-555-1096')
    ON CONFLICT (company_id) DO NOTHING;
DELETE FROM tbOrder WHERE customer_id BETWEEN 960000 AND 960999;
DELETE FROM customers WHERE company_id = 1096;
INSERT INTO customers (customer_id, company_id, name, tel, mobile, done_count, mileage) VALUES
 (960001, 1096, '가고객', '010-1111-0001', '010-1111-0001', 5, 100),
 (960002, 1096, '나고객', '010-1111-0001', '', 2, 50),
 (960003, 1096, '다고객', '02-333-0003', '', 1, 0),
 (960004, 1096, '라고객', '011-222-3333', '', 0, 0);
)SQL"));
        App().m_nCompanyCode = 1000;
        user = LogInToCompany(1000);
        App().m_nUserID = user;
        App().m_strLoginName = QStringLiteral("tester");
        // The SMS test expects this number as the callback.
        App().m_company.m_strTel = QStringLiteral("0215881000");
        // The server checks the operator's row and the program has its own flag in App(), so both
        // are set. One test later takes away only the server's.
        Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(user));
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        App().m_bRightCustomerAdmin = true;
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        // Two entries: index 0 is the company of the seeded customers, index 1 the head office
        // that the SMS test switches to.
        company = frame->RibbonBar()->ControlAs<QComboBox>(CMainFrame::TabCustomer, 614);
        ASSERT_NE(company, nullptr);
        company->clear();
        company->addItem(QStringLiteral("행동지사"), kCompany);
        company->addItem(QStringLiteral("한빛퀵서비스"), 1000);
        company->setCurrentIndex(0);
        page = MakePage(CTabCustomer::PageSearch);
        // Stands in for the popup menu: keeps the offered items for the test and returns the
        // command chosen beforehand.
        page->m_fnPickRowMenu = [this](const QVector<CTabCustomer::RowMenuItem>& items, const QPoint&) {
            shownMenu = items;
            return pick;
        };
        // Plays each dialog by its type and returns its result code. A dialog it doesn't know
        // counts as cancelled, so an unexpected one changes nothing.
        page->m_fnRunDialog = [this](QDialog& dlg) {
            if (auto* name = dynamic_cast<CDlgChangeName*>(&dlg)) {
                // The name is filled in even when nameAnswer is Rejected, so a cancelled rename
                // shows that the page goes by the result and not by the text.
                name->m_strName = newName;
                return nameAnswer;
            }
            if (auto* record = dynamic_cast<CDlgCustomerInfo2*>(&dlg)) {
                // Read before driveRecord types anything, so it is the name the dialog came with.
                loadedName = record->m_strName;
                if (!driveRecord)
                    return int(QDialog::Rejected);
                driveRecord(*record);
                // The buttons clicked by driveRecord set the dialog's result, so the page learns
                // whether the record was really accepted.
                return record->result();
            }
            return int(QDialog::Rejected);
        };
        sink.answers.clear();
    }
    void TearDown() override
    {
        // Page before frame, and App()'s pointer cleared before the document: each goes before
        // what it points to.
        page.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        SeededDbTest::TearDown();
    }
    // The caller owns the page, which keeps to the fixture's frame and so must be gone before
    // TearDown destroys that frame.
    std::unique_ptr<CTabCustomer> MakePage(int pageId)
    {
        auto p = std::make_unique<CTabCustomer>(App(), frame.get(), pageId);
        p->OnInitialUpdate();
        return p;
    }
    // Each seeded name contains this text, so all four rows appear. A customer renamed to
    // something without it drops out of the next search. The sink is cleared at the end so that
    // tests count only their own boxes.
    void Search()
    {
        frame->RibbonBar()->ControlAs<QLineEdit>(CMainFrame::TabCustomer, CTabCustomer::ID_SEARCH_EDIT)
            ->setText(QStringLiteral("고객"));
        page->OnPageCommand(CTabCustomer::ID_SEARCH_EDIT);
        sink.clear();
    }
    // Returns null when the customer has no record in the grid. A hidden row still has one, which
    // is how the merge tests tell hidden from removed.
    CRecordCustomer* Row(int customerId) const
    {
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordCustomer*>(model->GetRecord(i)); r && r->m_nCustomerID == customerId)
                return r;
        return nullptr;
    }
    // Replaces the selection with these customers, added in the order given. A missing row ends
    // only this helper with a failure; the calling test goes on.
    void Select(std::initializer_list<int> ids)
    {
        CReportControl* grid = page->GetReportCtrl();
        grid->ClearSelection();
        for (int id : ids) {
            CRecordCustomer* r = Row(id);
            ASSERT_NE(r, nullptr) << id;
            // Without the Rows flag only the one cell of the index would be selected.
            grid->GetView()->selectionModel()->select(grid->GetModel()->IndexOfRecord(r),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // A right click on the customer's row choosing `command`.
    void RightClick(int customerId, int command)
    {
        // Set before the click because the menu hook reads it during the call. The helper leaves
        // the selection alone, so the clicked row and the selected rows can differ.
        pick = command;
        page->OnRowRClick(Row(customerId), nullptr, QPoint());
    }
    // The marker text keeps a missing row apart from a cell that is merely blank.
    QString Cell(int customerId, int cell) const
    {
        CRecordCustomer* r = Row(customerId);
        return r ? r->GetItem(cell)->GetCaption(nullptr) : QStringLiteral("(no row)");
    }
    // Keeps the pane's order and its repeated numbers, since the SMS test checks both.
    QStringList Recipients() const
    {
        QStringList out;
        QListWidget* list = frame->PaneSms()->RecipientList();
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Lists the whole company by id, so a rename that reached a wrong customer shows up as well as
    // one that was missed.
    QString Names() const
    {
        return Scalar(QStringLiteral("SELECT string_agg(customer_id || '=' || name, ',' ORDER BY customer_id) "
                                     "FROM customers WHERE company_id = 1096"));
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTabCustomer> page;
    // Belongs to the ribbon and is valid only while the frame lives.
    QComboBox* company = nullptr;
    int user = 0;
    // The command the next menu returns; -1 chooses nothing.
    int pick = -1;
    // The items of the last menu opened. Empty it first to show that a click opened none.
    QVector<CTabCustomer::RowMenuItem> shownMenu;
    QString newName;
    // The result code the name dialog closes with.
    int nameAnswer = QDialog::Accepted;
    QString loadedName;
    // What the operator does in the record dialog a double click opens
    // (unset: closes it with 닫기).
    std::function<void(CDlgCustomerInfo2&)> driveRecord;
};

// Compares two lists, the captions offered and those enabled. On the search page nine items are
// offered and seven enabled; 그룹명변경 and 그룹코드변경 are there but disabled.
TEST_F(CustomerRowActions, TheMenuOffersCustomerCommandsOnTheSearchPageOnly)
{
    Search();
    Select({960001});
    // With -1 the menu opens and no command runs, so only its items are recorded.
    RightClick(960001, -1);
    QStringList captions, enabled;
    for (const auto& item : shownMenu) {
        captions << item.caption;
        if (item.enabled)
            enabled << item.caption;
    }
    EXPECT_EQ(captions, (QStringList{"문자로이동", "고객명 변경", "그룹명변경", "그룹코드변경", "고객합치기",
                                     "고객앱 인증문자 전송", "마일리지 적용", "영업사원 등록", "영업사원 등록 해제"}));
    EXPECT_EQ(enabled, (QStringList{"문자로이동", "고객명 변경", "고객합치기", "고객앱 인증문자 전송", "마일리지 적용",
                                    "영업사원 등록", "영업사원 등록 해제"}));

    // Other pages hold no customer numbers where these commands read them.
    for (int pageId : {int(CTabCustomer::PageBiz), int(CTabCustomer::PageMemo), int(CTabCustomer::PageCounts),
                       int(CTabCustomer::PageHourCounts), int(CTabCustomer::PageWeekdayCounts)}) {
        SCOPED_TRACE(pageId);
        auto other = MakePage(pageId);
        for (const auto& item : other->RowMenuItems())
            // the business clients' own mileage is theirs
            EXPECT_EQ(item.enabled, pageId == CTabCustomer::PageBiz && item.id == CTabCustomer::ID_ROW_MILEAGE)
                << qPrintable(item.caption);
        // The business page offers seven items with only the mileage enabled; the other four pages
        // offer six, all disabled.
        EXPECT_EQ(other->RowMenuItems().size(), pageId == CTabCustomer::PageBiz ? 7 : 6);
    }

    // A click beside the rows or on a group row opens nothing.
    shownMenu.clear();
    // A null record is what the page gets for both kinds of click.
    page->OnRowRClick(nullptr, nullptr, QPoint());
    EXPECT_TRUE(shownMenu.isEmpty());
}

TEST_F(CustomerRowActions, SmsTakesMobileNumbersWithoutDashesForOneCompany)
{
    Search();
    // One customer with a mobile, one with only a landline, and one whose 011 number stands in tel
    // while the mobile field is blank: that number is taken too.
    Select({960001, 960003, 960004});
    RightClick(960001, CTabCustomer::ID_ROW_SMS);
    // 02 landline skipped; dashes gone; the company's phone as the callback.
    EXPECT_EQ(Recipients(), (QStringList{"01011110001", "0112223333"}));
    CPaneSms* pane = frame->PaneSms();
    EXPECT_EQ(pane->m_strCallback, QStringLiteral("0215881000"));
    // The pane remembers the company of its numbers, here the one chosen in the ribbon, and
    // compares it on the next transfer.
    EXPECT_EQ(pane->m_nCompanyCode, kCompany);
    EXPECT_EQ(pane->m_nSendCount, 2);
    EXPECT_TRUE(page->m_bSmsPaneShown);
    EXPECT_TRUE(sink.boxes.isEmpty());

    // The same row a second time: the number twice.
    Select({960001});
    RightClick(960001, CTabCustomer::ID_ROW_SMS);
    EXPECT_EQ(Recipients(), (QStringList{"01011110001", "0112223333", "01011110001"}));

    // Another company in the ribbon: refused, nothing added, the pane's company kept.
    company->setCurrentIndex(1);
    RightClick(960001, CTabCustomer::ID_ROW_SMS);
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("다른 회사 고객과 함께 전송할 수 없습니다!!\n\n기존번호를 삭제 후 이용하세요!!")});
    EXPECT_EQ(Recipients().size(), 3);
    EXPECT_EQ(pane->m_nCompanyCode, kCompany);

    // Once the old numbers are deleted the other company's customers go in.
    pane->ClearRecipients();
    sink.clear();
    RightClick(960001, CTabCustomer::ID_ROW_SMS);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Recipients(), QStringList{"01011110001"});
    EXPECT_EQ(pane->m_nCompanyCode, 1000);
}

// The selected ids reach the server through a table of the operator's own, and the rename works on
// what that table holds. The steps run on one table in turn, which shows that it is refilled for
// each rename.
TEST_F(CustomerRowActions, RenameTouchesTheSelectedCustomersOnly)
{
    Search();
    Select({960001, 960003});
    newName = QStringLiteral("새이름");
    // The clicked row is 960003, yet 960001 changes as well: the selection decides who is renamed.
    RightClick(960003, CTabCustomer::ID_ROW_RENAME);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(Names(), QStringLiteral("960001=새이름,960002=나고객,960003=새이름,960004=라고객"));
    // No search ran in between, so the rename itself has updated the cells.
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellName), QStringLiteral("새이름"));
    EXPECT_EQ(Cell(960002, CRecordCustomer::CellName), QStringLiteral("나고객"));

    // Cancel: nothing asked of the server.
    nameAnswer = QDialog::Rejected;
    newName = QStringLiteral("취소이름");
    RightClick(960003, CTabCustomer::ID_ROW_RENAME);
    EXPECT_FALSE(Names().contains(QStringLiteral("취소이름")));

    // No row selected: the table is made and emptied, nobody renamed; the
    // table left from the first rename does not rename its customers again.
    nameAnswer = QDialog::Accepted;
    newName = QStringLiteral("빈선택");
    page->GetReportCtrl()->ClearSelection();
    // Called directly, since there is no selected row to right-click.
    page->RenameCustomers();
    EXPECT_FALSE(Names().contains(QStringLiteral("빈선택")));
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellName), QStringLiteral("새이름"));

    // A name the server refuses changes no cell.
    newName = QStringLiteral("   ");
    Select({960002});
    RightClick(960002, CTabCustomer::ID_ROW_RENAME);
    // The sink wasn't cleared since the search, so a single box also means that the cancelled and
    // the empty rename stayed silent.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("에러"));
    EXPECT_EQ(Cell(960002, CRecordCustomer::CellName), QStringLiteral("나고객"));
    EXPECT_EQ(Names(), QStringLiteral("960001=새이름,960002=나고객,960003=새이름,960004=라고객"));
}

// Two connections with different operators fill their tables before either renames. With one table
// per company instead of per operator, the second fill would disturb the first.
TEST_F(CustomerRowActions, TwoOperatorsOfOneCompanyRenameTheirOwnSelections)
{
    // A second PC of the same company, its own operator, the same second.
    Sql(QStringLiteral("INSERT INTO operators (company_id, login_id, name, right_customer_admin) "
                       "VALUES (1096, 'second96', '둘째', true)"));
    const int second = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = 'second96'")).toInt();
    QString err;
    CPloverApp other;
    other.m_dbConfig = App().m_dbConfig;
    // The database settings are copied, but the session token is the second operator's own, so the
    // server sees a different user. It has to be in place before ConnectDatabase.
    other.m_dbConfig.sessionToken = TestDatabase::IssueSessionToken(DbName(), second, &err);
    ASSERT_FALSE(other.m_dbConfig.sessionToken.isEmpty()) << qPrintable(err);
    other.m_bConnected = other.ConnectDatabase();
    ASSERT_TRUE(other.m_bConnected);
    other.m_nCompanyCode = 1000;
    other.m_nUserID = second;

    CCustomerService mine(App()), theirs(other);
    // The two names differ only by the operator's id; the company code is the same.
    const QString myTable = CCustomerService::SelectionTableName(1000, user);
    const QString theirTable = CCustomerService::SelectionTableName(1000, second);
    // Returns how many customers went into the table. Both tables are filled before the first
    // rename, so the two selections exist side by side.
    ASSERT_EQ(mine.BuildSelectionTable(myTable, {960001, 960002}), 2);
    ASSERT_EQ(theirs.BuildSelectionTable(theirTable, {960004}), 1);
    ASSERT_TRUE(mine.RenameCustomers(QStringLiteral("내선택"), myTable));
    const CResult<int> renamed = theirs.RenameCustomers(QStringLiteral("남의선택"), theirTable);
    ASSERT_TRUE(renamed);
    // Only 960004 was in this operator's table, so one customer is counted.
    EXPECT_EQ(renamed.Value(), 1);
    EXPECT_EQ(Names(), QStringLiteral("960001=내선택,960002=내선택,960003=다고객,960004=남의선택"));

    // Nobody fills or names another operator's table.
    EXPECT_LT(theirs.BuildSelectionTable(myTable, {960003}), 0);
    EXPECT_FALSE(theirs.RenameCustomers(QStringLiteral("엉뚱"), myTable));
    EXPECT_FALSE(Names().contains(QStringLiteral("엉뚱")));
}

TEST_F(CustomerRowActions, RenameNeedsTheCustomerRightAndItsHeadOffice)
{
    // The right taken away after the search: the server refuses, the rename
    // stops with a message.
    Search();
    // Only the database changes. The flag in App() is still true, so the page sends the command
    // and the server has to refuse it.
    Sql(QStringLiteral("UPDATE operators SET right_customer_admin = false WHERE user_id = %1").arg(user));
    Select({960001});
    newName = QStringLiteral("권한없음");
    RightClick(960001, CTabCustomer::ID_ROW_RENAME);
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellName), QStringLiteral("가고객"));
    EXPECT_FALSE(Names().contains(QStringLiteral("권한없음")));

    // A customer of another head office in the table: nothing renamed.
    Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(user));
    // Takes the lowest customer id under any other head office. The seeded data must hold one,
    // which the assertion below checks.
    const QString foreign = Scalar(QStringLiteral(
        "SELECT min(c.customer_id) FROM customers c JOIN companies co ON co.company_id = c.company_id "
        "WHERE co.parent_code <> 1000"));
    ASSERT_FALSE(foreign.isEmpty());
    CCustomerService service(App());
    const QString table = CCustomerService::SelectionTableName(1000, user);
    // The table accepts both ids; the head office is checked only at the rename.
    ASSERT_EQ(service.BuildSelectionTable(table, {960001, foreign.toInt()}), 2);
    const CResult<int> r = service.RenameCustomers(QStringLiteral("남의본사"), table);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Code(), -4);
    // 960001 belongs to this head office and keeps its name too: one foreign customer stops the
    // rename for the whole table.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE name = '남의본사'")), QStringLiteral("0"));
}

// The right-clicked customer is kept and the other selected ones are merged into it: their orders,
// mileage and done counts move over, their records go, and their rows are hidden.
TEST_F(CustomerRowActions, MergeMovesOrdersMileageAndCountsToTheRightClickedRow)
{
    // One order for 960001 and two for 960002, so the kept customer should end with three. The
    // memo already belongs to the kept customer and must survive.
    Sql(QStringLiteral(R"SQL(
INSERT INTO tbOrder (company_id, customer_id) VALUES (1096, 960001), (1096, 960002), (1096, 960002);
INSERT INTO customer_memos (customer_id, writer, content) VALUES (960002, '작성', '메모');
)SQL"));
    Search();
    // The kept row is the last of the selection; 960001 shares its phone, 960003 does not.
    Select({960001, 960002, 960003});
    // One answer is enough: 960001 has the kept customer's phone, so only 960003 raises the
    // question.
    sink.answers = {IDYES};
    RightClick(960002, CTabCustomer::ID_ROW_MERGE);
    ASSERT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("전화번호가 다릅니다. 계속 하시겠습니까?"));
    EXPECT_EQ(sink.boxes[0].type & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONQUESTION));

    // Both merged customers are gone; 960004 wasn't selected and stays.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(customer_id::text, ',' ORDER BY customer_id) FROM customers "
                                    "WHERE company_id = 1096")),
              QStringLiteral("960002,960004"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM tbOrder WHERE customer_id = 960002")), QStringLiteral("3"));
    // Mileage 100 + 50 + 0 = 150 and done 5 + 2 + 1 = 8. The done counts are added up, not counted
    // again from the three orders.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mileage || '/' || done_count FROM customers WHERE customer_id = 960002")),
              QStringLiteral("150/8"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customer_memos WHERE customer_id = 960002")),
              QStringLiteral("1"));
    // The merged landline stays as a further number of the kept customer.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(tel, ',') FROM customer_phones WHERE customer_id = 960002")),
              QStringLiteral("02-333-0003"));
    // The ledger's total has to match the mileage in the customer's own row.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT total FROM mileage_ledger WHERE owner_kind = 0 AND owner_id = 960002")),
              QStringLiteral("150"));

    // The merged rows hide, the kept one shows the server's count.
    EXPECT_FALSE(Row(960001)->IsVisible());
    EXPECT_FALSE(Row(960003)->IsVisible());
    EXPECT_TRUE(Row(960002)->IsVisible());
    EXPECT_EQ(Cell(960002, CRecordCustomer::CellDone), QStringLiteral("8"));
}

// Walks the limits from both sides: no other customer, 31 others, a refused question, then exactly
// 30. After each refusal nothing may have been merged.
TEST_F(CustomerRowActions, MergeLimitsAndQuestionsChangeNothingWhenRefused)
{
    // 35 customers sharing one phone.
    Sql(QStringLiteral("INSERT INTO customers (customer_id, company_id, name, tel, done_count) "
                       "SELECT 960100 + g, 1096, '묶음고객' || g, '010-9999-0000', 1 FROM generate_series(0, 34) g"));
    Search();
    // Selects `count` customers with consecutive ids starting at `from`. They must all be in the
    // grid, because the record found is used without a check.
    auto selectRange = [&](int from, int count) {
        std::vector<int> ids;
        CReportControl* grid = page->GetReportCtrl();
        grid->ClearSelection();
        for (int i = 0; i < count; ++i)
            grid->GetView()->selectionModel()->select(grid->GetModel()->IndexOfRecord(Row(from + i)),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // Asks the database on each call, so it can be compared before and after a merge.
    auto left = [&] {
        return Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE company_id = 1096")).toInt();
    };
    const int before = left();

    // Only the kept row.
    Select({960100});
    // The only selected row is the one to keep, which leaves nothing to merge.
    RightClick(960100, CTabCustomer::ID_ROW_MERGE);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("최소 2개이상 선택하셔야 가능합니다.")});

    // 31 others.
    sink.clear();
    // 32 selected less the kept one makes 31, one over the limit.
    selectRange(960100, 32);
    RightClick(960100, CTabCustomer::ID_ROW_MERGE);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("최대 30개만 처리 가능합니다.")});
    EXPECT_EQ(left(), before);

    // Two differing phones: No at the second question stops it all.
    sink.clear();
    Select({960001, 960003, 960004});
    // Each of the two other phones brings its own question. 960003 was answered with Yes and still
    // isn't merged, so the questions all come before the merge begins.
    sink.answers = {IDYES, IDNO};
    RightClick(960001, CTabCustomer::ID_ROW_MERGE);
    EXPECT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(left(), before);
    EXPECT_TRUE(Row(960003)->IsVisible());
    EXPECT_TRUE(Row(960004)->IsVisible());

    // 30 others go in one call, the kept one in the middle of the selection.
    sink.clear();
    // 31 selected less the kept one makes 30, the most allowed. The kept 960115 stands between the
    // others, so its place in the selection doesn't matter.
    selectRange(960100, 31);
    RightClick(960115, CTabCustomer::ID_ROW_MERGE);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(left(), before - 30);
    // Thirty merged customers with one order each and the kept one's own make 31.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT done_count FROM customers WHERE customer_id = 960115")),
              QStringLiteral("31"));
    EXPECT_EQ(Cell(960115, CRecordCustomer::CellDone), QStringLiteral("31"));
    // The ids go to the server as one text, joined by commas without blanks.
    EXPECT_EQ(CCustomerService::MergeListText({12, 34, 56}), QStringLiteral("12,34,56"));
}

// The page may hide rows only after the server has merged. First a merge from the menu fails, then
// the service is called directly with arguments the page would not send.
TEST_F(CustomerRowActions, AFailedMergeHidesNoRow)
{
    Search();
    Select({960001, 960002});
    // 960002 is gone meanwhile: the server refuses, every row stays.
    Sql(QStringLiteral("DELETE FROM customers WHERE customer_id = 960002"));
    RightClick(960001, CTabCustomer::ID_ROW_MERGE);
    // The two share a phone, so no question comes first and the one box is the error.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("에러"));
    EXPECT_TRUE(Row(960002)->IsVisible());
    // The 2 of the lost customer must not be added, neither in the cell nor in the database.
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellDone), QStringLiteral("5"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT done_count FROM customers WHERE customer_id = 960001")),
              QStringLiteral("5"));

    // The server's own checks: ids of the list and the kept one.
    CCustomerService service(App());
    struct Case {
        int keep;
        QString list;
        int code;
    };
    // Code -3 refuses the list itself: one naming the kept customer, an empty one, or one with
    // other characters than ids and commas. Code -1 means a customer wasn't found, whether in the
    // list or as the one to keep.
    for (const Case& c : {Case{960001, QStringLiteral("960001"), -3}, Case{960001, QStringLiteral(""), -3},
                          Case{960001, QStringLiteral("1,2;DROP"), -3}, Case{960001, QStringLiteral("99999999"), -1},
                          Case{969999, QStringLiteral("960003"), -1}}) {
        SCOPED_TRACE(c.list.toStdString());
        const CResult<int> r = service.MergeCustomers(c.keep, c.list);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Code(), c.code);
    }
    // Three of the four seeded customers: the missing one was deleted by the test itself, none by
    // the five refused calls.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE company_id = 1096")), QStringLiteral("3"));
}

TEST_F(CustomerRowActions, AuthSmsNeedsAMobileAndCallMoney)
{
    // Starts company 1096 with no call money and no messages, at a price of 20 for each SMS.
    Sql(QStringLiteral(R"SQL(
DELETE FROM tbCallMoney WHERE company_id = 1096;
DELETE FROM tbSmsOutbox WHERE company_id = 1096;
INSERT INTO tbSmsPrice (company_id, price) VALUES (1096, 20) ON CONFLICT (company_id) DO UPDATE SET price = 20;
)SQL"));
    Search();
    auto outbox = [] { return Scalar(QStringLiteral("SELECT count(*) FROM tbSmsOutbox WHERE company_id = 1096")); };
    struct Case {
        int customer;
        const char* text;
        const char* caption;
    };
    // No mobile; then no call money.
    for (const Case& c : {Case{960002, "등록된 휴대폰 번호가 없습니다.", "에러"}, Case{960001, "충전금이 부족합니다.", "에러"}}) {
        SCOPED_TRACE(c.customer);
        sink.clear();
        Select({c.customer});
        RightClick(c.customer, CTabCustomer::ID_ROW_AUTH_SMS);
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(sink.boxes[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(outbox(), QStringLiteral("0"));
    }

    Sql(QStringLiteral("INSERT INTO tbCallMoney (company_id, amount) VALUES (1096, 100)"));
    sink.clear();
    Select({960001, 960003});
    RightClick(960003, CTabCustomer::ID_ROW_AUTH_SMS); // the first selected row only
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("인증문자를 전송하였습니다.")});
    // One row with 960001's number, dashes removed, and the sending operator. The clicked 960003
    // has no mobile and plays no part.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT phone || '/' || user_id FROM tbSmsOutbox WHERE company_id = 1096")),
              QStringLiteral("01011110001/%1").arg(user));
    // 100 paid in less one SMS at 20 leaves 80. The sum holds whether the charge is a row of its
    // own or a change to the first.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sum(amount) FROM tbCallMoney WHERE company_id = 1096")),
              QStringLiteral("80"));
}

// Every cell of the customer's row as shown.
QStringList RowCaptions(const CRecordCustomer* row)
{
    QStringList cells;
    // The icon index goes in beside the caption because the happy-call columns show images, and a
    // change there would be missed in the text alone. A null row gives an empty list.
    for (int i = 0; row && i < row->GetItemCount(); ++i)
        cells << row->GetItem(i)->GetCaption(nullptr) + QLatin1Char('/')
                     + QString::number(row->GetItem(i)->GetIconIndex());
    return cells;
}

// Tries the control as a single-line edit and then as a multi-line one, so tests needn't know
// which kind an id is. If it is neither, nothing is typed.
void TypeInto(CDlgCustomerInfo2& d, int id, const QString& text)
{
    if (auto* line = d.Ctl<QLineEdit>(id))
        line->setText(text);
    else if (auto* box = d.Ctl<QPlainTextEdit>(id))
        box->setPlainText(text);
}

// Compares the whole row before the dialog, after the save and after a new search. A save has to
// bring the row to exactly what the search would load, or the list would change by itself at the
// next search.
TEST_F(CustomerRowActions, ASavedCustomerRowShowsWhatANewSearchShows)
{
    // The two memos get different texts and the two happy-call settings opposite values, so a
    // mix-up between either pair shows.
    Sql(QStringLiteral("UPDATE customers SET base_dong = '역삼동', memo = '메모 원문', order_memo = '적요 원문', "
                       "no_baecha_happycall = false, no_done_happycall = true, address = '서울 강남구 역삼동 1' "
                       "WHERE company_id = 1096"));
    Search();
    CReportModel* model = page->GetReportCtrl()->GetModel();
    const QStringList before = RowCaptions(Row(960001));

    // Closed with 닫기: the row stays.
    page->OnRowDblClick(Row(960001), model->FindColumn(CRecordCustomer::CellTel));
    EXPECT_EQ(loadedName, QStringLiteral("가고객")); // the dialog loaded the row's customer
    EXPECT_EQ(RowCaptions(Row(960001)), before);

    // 수정 after typing a name, a mobile, both memos and unticking the
    // completion happy call.
    driveRecord = [](CDlgCustomerInfo2& d) {
        // The new name still contains 고객, so the search further down finds this row again.
        TypeInto(d, CDlgCustomerInfo2::IDC_NAME, QStringLiteral("고친고객"));
        TypeInto(d, CDlgCustomerInfo2::IDC_MOBILE, QStringLiteral("01077778888"));
        TypeInto(d, CDlgCustomerInfo2::IDC_SUMMARY, QStringLiteral("새 적요"));
        TypeInto(d, CDlgCustomerInfo2::IDC_MEMO, QStringLiteral("새 메모"));
        d.Ctl<QAbstractButton>(CDlgCustomerInfo2::IDC_HAPPY_DISPATCH)->click();
        d.Ctl<QAbstractButton>(CDlgCustomerInfo2::IDC_UPDATE)->click();
    };
    page->OnRowDblClick(Row(960001), model->FindColumn(CRecordCustomer::CellName));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("수정하시겠습니까?")});
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellName), QStringLiteral("고친고객"));
    // Typed without dashes, shown with them: 01077778888 becomes 010-7777-8888.
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellMobile), QStringLiteral("010-7777-8888"));
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellMemo), QStringLiteral("새 메모")); // not the 적요
    EXPECT_EQ(Cell(960002, CRecordCustomer::CellName), QStringLiteral("나고객"));
    // Taken before the next search replaces the rows, so it holds what the save alone made of this
    // one.
    const QStringList shown = RowCaptions(Row(960001));
    EXPECT_NE(shown, before);
    // The row, the happy-call images included, is what a new search shows.
    Search();
    EXPECT_EQ(RowCaptions(Row(960001)), shown);

    // 등록 in the record of 960002 makes a further customer; 960002's row
    // keeps its own name and phone.
    sink.clear();
    // Both captions and icons of the row are kept, since registering must leave all of it as it
    // was.
    const QStringList second = RowCaptions(Row(960002));
    driveRecord = [](CDlgCustomerInfo2& d) {
        TypeInto(d, CDlgCustomerInfo2::IDC_NAME, QStringLiteral("새고객"));
        TypeInto(d, CDlgCustomerInfo2::IDC_MAIN_TEL, QStringLiteral("0299990000"));
        d.Ctl<QAbstractButton>(CDlgCustomerInfo2::IDC_REGISTER)->click();
    };
    page->OnRowDblClick(Row(960002), model->FindColumn(CRecordCustomer::CellName));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객이 새롭게 등록 됩니다. 고객을 추가 하시겠습니까?")});
    // The dialog was opened on 960002 but saved someone else, so the page must not copy the typed
    // values into the clicked row.
    EXPECT_EQ(RowCaptions(Row(960002)), second);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE company_id = 1096 AND name = '새고객' "
                                    "AND tel = '0299990000'")),
              QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name || '/' || tel FROM customers WHERE customer_id = 960002")),
              QStringLiteral("나고객/010-1111-0001"));

    // A click stores the row's index for the delete.
    page->OnRowClick(Row(960003), nullptr);
    ASSERT_GE(page->m_nClickedRowIndex, 0);
    // The stored index counts the grid's rows, so it is resolved through GetRow; the record's own
    // position in the model is another matter.
    EXPECT_EQ(model->GetRow(page->m_nClickedRowIndex)->GetRecord(), Row(960003));
}

// Another window saves or deletes a customer while the list is shown: the
// list follows the one notice, without a search.
TEST_F(CustomerRowActions, TheListFollowsACustomerSavedOrDeletedInAnotherWindow)
{
    Sql(QStringLiteral("UPDATE customers SET base_dong = '역삼동' WHERE company_id = 1096"));
    Search();
    // Taken before the save, so the check below proves exactly one notice and not merely that one
    // came.
    const int notices = doc->Changes().DeliveryCount<CCustomerChange>();
    {
        CDlgCustomerInfo2 other(App());
        // The id must be set before OnInitDialog, which loads the customer's record by it. This
        // dialog isn't opened by the page, so the page can learn of the save only from the notice.
        other.m_nCustomerID = 960003;
        other.OnInitDialog();
        TypeInto(other, CDlgCustomerInfo2::IDC_NAME, QStringLiteral("다른창이름"));
        TypeInto(other, CDlgCustomerInfo2::IDC_MEMO, QStringLiteral("다른창 메모"));
        other.Ctl<QAbstractButton>(CDlgCustomerInfo2::IDC_UPDATE)->click();
        EXPECT_EQ(other.result(), int(QDialog::Accepted)) << sink.texts().join('|').toStdString();
    }
    EXPECT_EQ(doc->Changes().DeliveryCount<CCustomerChange>(), notices + 1);
    EXPECT_EQ(Cell(960003, CRecordCustomer::CellName), QStringLiteral("다른창이름"));
    EXPECT_EQ(Cell(960003, CRecordCustomer::CellMemo), QStringLiteral("다른창 메모"));
    EXPECT_EQ(Cell(960001, CRecordCustomer::CellName), QStringLiteral("가고객"));

    // Deleted on a second search page: the first page drops the row too.
    auto second = MakePage(CTabCustomer::PageSearch);
    // The helpers work on `page`, so the second page takes its place for the search and the
    // delete, and the first is swapped back for the checks.
    std::swap(page, second);
    Search();
    Select({960004});
    page->OnPageCommand(CTabCustomer::ID_CUSTOMER_DELETE);
    std::swap(page, second);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE customer_id = 960004")),
              QStringLiteral("0"));
    // The record is gone from the first page's grid, unlike merged rows, which are only hidden.
    // That page never ran the delete itself.
    EXPECT_EQ(Row(960004), nullptr);
    EXPECT_NE(Row(960003), nullptr);
}

// A statistics row: a phone in a cell and the company of the customer.
class StatRow : public CReportRecord, public ICustomerStatRow {
public:
    // Fills the cells with x0, x1 and so on, except the phone's, so a page that read a wrong
    // column would pass on a text that is clearly no phone.
    StatRow(int cells, int phoneCell, const QString& phone, int companyId) : m_nCompany(companyId)
    {
        for (int i = 0; i < cells; ++i)
            AddItem(new CReportRecordItemText(i == phoneCell ? phone : QStringLiteral("x%1").arg(i)));
    }
    int StatCompanyId() const override { return m_nCompany; }
    int m_nCompany;
};

// Double-clicks the phone cell on each of the three statistics pages, then repeats it with the
// pool full. Only the phone's column may open a window.
TEST_F(CustomerRowActions, AStatisticsPhoneOpensAnOrderWindowUntilThePoolIsFull)
{
    COrderWindowPool pool(App(), frame.get());
    // The frame keeps only a pointer to this local pool, so it has to be cleared before the test
    // ends.
    frame->SetOrderWindows(&pool);
    struct Case {
        int pageId;
        int cells;
        int phoneCell;
    };
    // The phone's column differs by page: 8 of 11 on the counts page, 2 on the hour and weekday
    // pages.
    for (const Case& c : {Case{CTabCustomer::PageCounts, 11, 8}, Case{CTabCustomer::PageHourCounts, 28, 2},
                          Case{CTabCustomer::PageWeekdayCounts, 20, 2}}) {
        SCOPED_TRACE(c.pageId);
        auto stats = MakePage(c.pageId);
        auto* row = new StatRow(c.cells, c.phoneCell, QStringLiteral("010-4444-5555"), kCompany);
        stats->GetReportCtrl()->AddRecord(row);
        stats->GetReportCtrl()->Populate();
        // Windows are numbered in the order they are made, so this count is also the index of the
        // next one.
        const int before = pool.Created();
        CReportModel* model = stats->GetReportCtrl()->GetModel();
        // Another cell: nothing.
        stats->OnRowDblClick(row, model->FindColumn(c.phoneCell == 8 ? 7 : 3));
        EXPECT_EQ(pool.Created(), before);
        stats->OnRowDblClick(row, model->FindColumn(c.phoneCell));
        ASSERT_EQ(pool.Created(), before + 1);
        CDlgOrderNew* w = pool.Window(before);
        EXPECT_TRUE(w->m_bInUse);
        // The company comes from the row's StatCompanyId, not from the ribbon.
        EXPECT_EQ(w->m_nCompanyId, kCompany);
        // The phone arrives in the order window without its dashes.
        EXPECT_EQ(qobject_cast<QLineEdit*>(w->Control(761))->text(), QStringLiteral("01044445555"));
    }
    // Fill the pool; the next one is refused.
    while (pool.Created() < COrderWindowPool::kMaxWindows)
        ASSERT_TRUE(pool.OpenNewOrder());
    // The three windows opened above count towards the limit too, so the loop only adds what is
    // missing.
    auto stats = MakePage(CTabCustomer::PageCounts);
    auto* row = new StatRow(11, 8, QStringLiteral("010-4444-5555"), kCompany);
    stats->GetReportCtrl()->AddRecord(row);
    stats->GetReportCtrl()->Populate();
    sink.clear();
    stats->OnRowDblClick(row, stats->GetReportCtrl()->GetModel()->FindColumn(8));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("최대창수 초과 입니다.창을 닫아 주세요.")});
    EXPECT_EQ(pool.Created(), COrderWindowPool::kMaxWindows);
    // The page goes first, then the windows are hidden, and the frame lets go of the pool before
    // the pool itself is destroyed.
    stats.reset();
    for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i)
        pool.Window(i)->hide();
    frame->SetOrderWindows(nullptr);
}

// Covers the export in two parts: which columns are written as text on each page, and how the
// Excel right governs the commands and the export itself.
TEST_F(CustomerRowActions, ExcelFlagsAndCommandStatesFollowThePageAndTheRight)
{
    const auto search = CTabCustomer::ExcelTextFlags(CTabCustomer::PageSearch);
    std::vector<int> numbers;
    // A flag of 0 marks a column exported as a number, so this collects the number columns of the
    // search page.
    for (size_t i = 0; i < search.size(); ++i)
        if (!search[i])
            numbers.push_back(int(i));
    EXPECT_EQ(numbers, (std::vector<int>{0, 10, 11, 12, 13}));
    EXPECT_EQ(CTabCustomer::ExcelTextFlags(CTabCustomer::PageMemo)[5], 0);
    EXPECT_EQ(CTabCustomer::ExcelTextFlags(CTabCustomer::PageCounts)[10], 0);
    EXPECT_EQ(CTabCustomer::ExcelTextFlags(CTabCustomer::PageCounts)[11], 0);
    const auto biz = CTabCustomer::ExcelTextFlags(CTabCustomer::PageBiz);
    // The business page has no number column: its flags are all 1.
    EXPECT_TRUE(std::all_of(biz.begin(), biz.end(), [](unsigned char f) { return f == 1; }));

    for (bool right : {false, true}) {
        App().m_bRightExcel = right;
        for (int id : {int(CTabCustomer::ID_EXCEL), int(CTabCustomer::ID_PRINT), int(CTabCustomer::ID_PRINT_PREVIEW)}) {
            CPageCmdUI ui;
            // True means that the page answers for this command. The state is then read from ui,
            // and has to follow the right both when it is off and when it is on.
            ASSERT_TRUE(page->OnUpdatePageCommand(id, ui)) << id;
            EXPECT_EQ(ui.enabled, right) << id;
        }
    }
    App().m_bRightExcel = false;
    // Without the right the export writes nothing and logs nothing.
    const QString logged = Scalar(QStringLiteral("SELECT count(*) FROM customer_export_log"));
    // Sent straight to the page, past the disabled button, so the command itself has to check the
    // right again.
    page->OnPageCommand(CTabCustomer::ID_EXCEL);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customer_export_log")), logged);
}

} // namespace
