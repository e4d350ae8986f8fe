// The business-client, department, call-centre and customer-group lookups
// against the real database: their server functions on their tables and the
// dialogs handing the pick to their openers.
#include "controls/CDlgFindBiz.h"
#include "controls/CDlgFindCenter.h"
#include "controls/CDlgFindPlace.h"
#include "controls/CDlgGroupFind.h"
#include "controls/CLookupOpeners.h"
#include "controls/CRecordFindBizName.h"
#include "controls/CRecordFindCenter.h"
#include "controls/CRecordFindPlaceName.h"
#include "controls/IBizPickTarget.h"
#include "controls/IDeptPickTarget.h"
#include "controls/IGroupFindOwner.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <tuple>
#include <vector>

namespace {

// Head office 500 with its branch 501, and 600 of another head office.
const char kData[] = R"SQL(
INSERT INTO companies (company_id, parent_code, company_no, name) VALUES
  (500, 500, 3, '가온퀵'), (501, 500, 4, '가온퀵 지사'), (600, 600, 1, '다른퀵')
  ON CONFLICT (company_id) DO NOTHING;
INSERT INTO biz_clients (biz_id, company_id, name, manager, tel, pay_kind) VALUES
  (11, 500, '미래전자', '이과장', '02-555-3100', 1),
  (12, 500, '미래인쇄', '최대리', '02-555-3200', 3),
  (13, 500, '대한상사', '', '', 0),
  (14, 500, '50%할인마트', '', '', 5),
  (15, 501, '미래물산', '', '', 2),
  (16, 600, '미래무역', '', '', 4);
INSERT INTO biz_departments (dept_id, company_id, biz_id, name) VALUES
  (21, 500, 11, '총무팀'), (22, 500, 11, '영업부'), (23, 500, 11, '영업지원팀'),
  (24, 500, 12, '영업부'), (25, 501, 11, '총무팀');
INSERT INTO call_centres (center_id, name, representative, tel, fax) VALUES
  (10, '한빛콜센터', '김한빛', '02-1588-1010', '02-555-1010'),
  (20, '누리콜센터', '박누리', '02-1661-2020', '');
INSERT INTO customer_groups (group_id, company_id, name) VALUES
  (31, 500, '법인'), (32, 500, 'VIP'), (33, 500, '단골'), (34, 500, '단골 법인'), (35, 600, '법인');
)SQL";

struct BizTarget : IBizPickTarget {
    void OnBizPicked(int id, const QString& name) override { picks.push_back({id, name}); }
    std::vector<std::pair<int, QString>> picks;
};
struct DeptTarget : IDeptPickTarget {
    void OnDeptPicked(int id, const QString& name) override { picks.push_back({id, name}); }
    std::vector<std::pair<int, QString>> picks;
};
struct GroupOwner : IGroupFindOwner {
    void OnGroupSelected(int id, const QString& name) override { picks.push_back({id, name}); }
    std::vector<std::pair<int, QString>> picks;
};

// Reads one column from the records of the model, in model order, so comparing the result with a
// list also checks the sorting.
QStringList Captions(CReportControl* grid, int item)
{
    QStringList out;
    CReportModel* m = grid->GetModel();
    for (int i = 0; i < m->GetRecordCount(); ++i)
        out << m->GetRecord(i)->GetItem(item)->GetCaption(nullptr);
    return out;
}

QStringList ListTexts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

class Lookups : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The rows go in once for the whole suite, and only if the base class has an application
        // to work with. The tests share them, so a test that adds a row has to take it out again.
        if (s_app)
            Sql(QString::fromUtf8(kData));
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the lines below would go on to use App().
        if (HasFatalFailure())
            return;
        // The session has to agree with the login: company 500 with its number 3, as inserted
        // above, and a user logged in to that same company.
        App().m_nCompanyCode = 500;
        App().m_company.m_nCompanyNo = 3;
        App().m_nUserID = LogInToCompany(500);
        // The openers are static and outlive a test. They are cleared before and after, because
        // the lambdas set below capture locals of their test by reference and because a set opener
        // enables the register buttons.
        CLookupOpeners::placeInfo = nullptr;
        CLookupOpeners::customerManager = nullptr;
    }
    void TearDown() override
    {
        CLookupOpeners::placeInfo = nullptr;
        CLookupOpeners::customerManager = nullptr;
    }
    RecordingMessageSink boxes;
};

TEST_F(Lookups, BizSearchFindsTheCompanysClientsByAnyPartOfTheName)
{
    struct Case {
        int company;
        const char* text;
        QStringList names;
    };
    // Rows come sorted by name, so 미래인쇄 (12) stands before 미래전자 (11). Searching 미래 for company 500
    // leaves out 미래물산 of branch 501 and 미래무역 of company 600. An empty text lists the company's
    // four clients.
    const Case cases[] = {
        {500, "미래", {"미래인쇄", "미래전자"}},
        {500, "전자", {"미래전자"}},
        {500, "", {"50%할인마트", "대한상사", "미래인쇄", "미래전자"}},
        {500, "%", {"50%할인마트"}}, // a wildcard of the text is a plain character
        {500, "없는이름", {}},
        {501, "미래", {"미래물산"}}, // a branch of the head office has its own clients
    };
    for (const Case& c : cases) {
        BizTarget target;
        CDlgFindBiz dlg(App(), &target);
        dlg.m_nCompanyID = c.company;
        dlg.SearchEdit()->setText(QString::fromUtf8(c.text));
        dlg.Search();
        EXPECT_EQ(Captions(dlg.Grid(), 0), c.names) << c.company << " " << c.text;
    }
    // A search that finds nothing is a normal result and raises no message box.
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Lookups, BizSearchPresetFillsAtOnceAndADoubleClickHandsThePickToTheOpener)
{
    BizTarget target;
    CDlgFindBiz dlg(App(), &target);
    dlg.m_nCompanyID = 500;
    // The company and the preset text must be set before OnInitDialog, which searches straight
    // away when there is a preset.
    dlg.m_strSearch = QStringLiteral("미래인쇄");
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 1);
    // The cast holds because this dialog fills its grid with records of this type.
    auto* row = static_cast<CRecordFindBizName*>(dlg.Grid()->GetModel()->GetRecord(0));
    EXPECT_EQ(row->m_nBizID, 12);
    EXPECT_EQ(row->GetItem(1)->GetCaption(nullptr), "최대리");
    EXPECT_EQ(row->GetItem(2)->GetCaption(nullptr), "02-555-3200");
    // Client 12 is stored with pay_kind 3, which the grid shows as this word.
    EXPECT_EQ(row->GetItem(3)->GetCaption(nullptr), "장부");

    // The signal is emitted by hand with the record, so no mouse position is needed; the pick has
    // reached the target by the time the emit returns.
    emit dlg.Grid()->rowDblClicked(row, nullptr);
    ASSERT_EQ(target.picks.size(), 1u);
    EXPECT_EQ(target.picks[0], std::make_pair(12, QStringLiteral("미래인쇄")));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(Lookups, BizSearchWithoutPresetWaitsAndEnterOnTheGridNeedsASelectedRow)
{
    BizTarget target;
    CDlgFindBiz dlg(App(), &target);
    dlg.m_nCompanyID = 500;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 0);

    dlg.SearchEdit()->setText(QStringLiteral("미래"));
    dlg.Search();
    ASSERT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 2);
    // Takes away any selection the search may have left, so that Enter meets a filled grid with no
    // row chosen.
    dlg.Grid()->ClearSelection();
    QTest::keyClick(dlg.Grid()->GetView(), Qt::Key_Return);
    EXPECT_TRUE(target.picks.empty());
    // result() is 0 until a dialog is finished, and QDialog::Rejected is 0 too, so this says that
    // nothing was accepted.
    EXPECT_EQ(dlg.result(), 0);

    // Record 1 is the second by name, 미래전자, hence the id 11 below.
    dlg.Grid()->SetFocusedRecord(dlg.Grid()->GetModel()->GetRecord(1));
    QTest::keyClick(dlg.Grid()->GetView(), Qt::Key_Return);
    ASSERT_EQ(target.picks.size(), 1u);
    EXPECT_EQ(target.picks[0], std::make_pair(11, QStringLiteral("미래전자")));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// The user of head office 500 may look into its branch 501, as the cases above show, but not into
// 600, which is its own head office. Each of the three lookups must report the refusal and stay
// empty.
TEST_F(Lookups, LookupsOfAnotherHeadOfficesCompanyAreRefusedAndLeaveTheListEmpty)
{
    BizTarget target;
    CDlgFindBiz biz(App(), &target);
    biz.m_nCompanyID = 600;
    biz.SearchEdit()->setText(QStringLiteral("미래"));
    biz.Search();
    EXPECT_EQ(biz.Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_FALSE(boxes.boxes.isEmpty());

    // Emptied before each lookup, so the next check sees only the message of its own dialog.
    boxes.clear();
    DeptTarget dept;
    CDlgFindPlace place(App(), &dept);
    place.m_nCompanyID = 600;
    place.m_nBizID = 16;
    place.OnInitDialog();
    EXPECT_EQ(place.Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_FALSE(boxes.boxes.isEmpty());

    boxes.clear();
    GroupOwner owner;
    CDlgGroupFind groups(App(), &owner);
    // Company 600 does have a group 법인 (35), so the empty list comes from the refusal and not from
    // a lack of matches.
    groups.Search(QStringLiteral("법인"), 600);
    EXPECT_EQ(groups.List()->count(), 0);
    EXPECT_FALSE(boxes.boxes.isEmpty());
}

TEST_F(Lookups, RegisterButtonWaitsForTheBusinessClientDialog)
{
    {
        CDlgFindBiz dlg(App(), nullptr);
        EXPECT_FALSE(dlg.AddButton()->isEnabled());
    }
    std::vector<std::tuple<int, int, int>> opened;
    // Set before the dialog is built: the button is already expected to be enabled right after
    // construction, with no other call made to refresh it.
    CLookupOpeners::customerManager = [&](QWidget*, int biz, int company, int customer) {
        opened.push_back({biz, company, customer});
    };
    CDlgFindBiz dlg(App(), nullptr);
    dlg.m_nCompanyID = 500;
    dlg.m_nBizID = 12;
    dlg.m_nCustomerID = 34;
    ASSERT_TRUE(dlg.AddButton()->isEnabled());
    dlg.AddButton()->click();
    // The order is client, company, customer; the departments opener further down takes the
    // company first.
    EXPECT_EQ(opened, (std::vector<std::tuple<int, int, int>>{{12, 500, 34}}));
}

TEST_F(Lookups, DeptSearchListsTheClientsDepartmentsAndPicksOne)
{
    struct Case {
        int company, biz;
        const char* text;
        QStringList names;
    };
    // Company and client both have to match. 영업부 exists for clients 11 and 12 and each finds its
    // own, while company 501 with client 11 gives only department 25, not 총무팀 of company 500.
    const Case cases[] = {
        {500, 11, "", {"영업부", "영업지원팀", "총무팀"}},
        {500, 11, "영업", {"영업부", "영업지원팀"}},
        {500, 12, "", {"영업부"}},
        {501, 11, "", {"총무팀"}},
        {500, 13, "", {}},
    };
    for (const Case& c : cases) {
        DeptTarget target;
        CDlgFindPlace dlg(App(), &target);
        dlg.m_nCompanyID = c.company;
        dlg.m_nBizID = c.biz;
        dlg.m_strSearch = QString::fromUtf8(c.text);
        // Unlike the client lookup, this one searches at once even with an empty text and then
        // lists all departments of the client.
        dlg.OnInitDialog();
        EXPECT_EQ(Captions(dlg.Grid(), 0), c.names) << c.company << "/" << c.biz << " " << c.text;
    }

    DeptTarget target;
    CDlgFindPlace dlg(App(), &target);
    dlg.m_nCompanyID = 500;
    dlg.m_nBizID = 11;
    dlg.m_strSearch = QStringLiteral("총무");
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 1);
    emit dlg.Grid()->rowDblClicked(dlg.Grid()->GetModel()->GetRecord(0), nullptr);
    // The pick is kept in the dialog as well as handed to the target.
    EXPECT_EQ(dlg.m_nDeptID, 21);
    ASSERT_EQ(target.picks.size(), 1u);
    EXPECT_EQ(target.picks[0], std::make_pair(21, QStringLiteral("총무팀")));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(Lookups, DeptSearchClosedWithCloseOrEnterPicksNothing)
{
    DeptTarget target;
    CDlgFindPlace dlg(App(), &target);
    dlg.m_nCompanyID = 500;
    dlg.m_nBizID = 11;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 3);
    // A row is chosen on purpose: in this dialog Enter picks nothing even then, whether pressed in
    // the search field or on the grid, whereas the client and centre lookups accept the row.
    dlg.Grid()->SetFocusedRecord(dlg.Grid()->GetModel()->GetRecord(0));
    QTest::keyClick(dlg.SearchEdit(), Qt::Key_Return);
    QTest::keyClick(dlg.Grid()->GetView(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(target.picks.empty());

    dlg.CloseButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.m_nDeptID, 0);
    EXPECT_TRUE(target.picks.empty());
}

TEST_F(Lookups, DeptAddRunsTheDepartmentsDialogAndSearchesAgain)
{
    {
        CDlgFindPlace dlg(App(), nullptr);
        EXPECT_FALSE(dlg.AddButton()->isEnabled());
    }
    struct Opened {
        int company, biz;
        QString name;
    };
    std::vector<Opened> opened;
    // The departments dialog stores what the operator adds.
    CLookupOpeners::placeInfo = [&](QWidget*, int company, int biz, const QString& name) {
        opened.push_back({company, biz, name});
        // Stores the searched name with 팀 added, so 기획 becomes 기획팀, which the repeated search for
        // 기획 can find.
        Sql(QStringLiteral("INSERT INTO biz_departments (company_id, biz_id, name) VALUES (%1, %2, '%3팀')")
                .arg(company).arg(biz).arg(name));
    };
    CDlgFindPlace dlg(App(), nullptr);
    dlg.m_nCompanyID = 500;
    dlg.m_nBizID = 12;
    dlg.m_strSearch = QStringLiteral("기획");
    dlg.OnInitDialog();
    // Nothing matches beforehand, so the row seen after the click must come from the opener's
    // insert.
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 0);
    ASSERT_TRUE(dlg.AddButton()->isEnabled());
    // The click runs the opener and the second search before it returns, so the grid can be
    // checked directly afterwards.
    dlg.AddButton()->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].company, 500);
    EXPECT_EQ(opened[0].biz, 12);
    EXPECT_EQ(opened[0].name, "기획");
    EXPECT_EQ(Captions(dlg.Grid(), 0), QStringList{"기획팀"});
    // Client 12 is expected elsewhere to have 영업부 alone, so the added department must not stay in
    // the shared data.
    Sql("DELETE FROM biz_departments WHERE name = '기획팀'");
}

TEST_F(Lookups, CentreSearchListsEveryCentreAndKeepsThePick)
{
    CDlgFindCenter dlg(App());
    dlg.OnInitDialog();
    // Sorted by name, centre 20 comes before centre 10. The other columns must follow the same
    // order, and a centre stored without a fax number shows an empty caption.
    EXPECT_EQ(Captions(dlg.Grid(), 0), (QStringList{"누리콜센터", "한빛콜센터"}));
    EXPECT_EQ(Captions(dlg.Grid(), 1), (QStringList{"박누리", "김한빛"}));
    EXPECT_EQ(Captions(dlg.Grid(), 3), (QStringList{"", "02-555-1010"}));

    // Enter without a selected row does nothing.
    dlg.Grid()->ClearSelection();
    QTest::keyClick(dlg.Grid()->GetView(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(dlg.m_nCenterID, 0);

    dlg.Grid()->SetFocusedRecord(dlg.Grid()->GetModel()->GetRecord(1));
    QTest::keyClick(dlg.Grid()->GetView(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // This dialog has no target to call; the opener reads the id and the name from its members
    // after it closes.
    EXPECT_EQ(dlg.m_nCenterID, 10);
    EXPECT_EQ(dlg.m_strCenterName, "한빛콜센터");
}

TEST_F(Lookups, GroupListIsSortedEachEntryKeepsItsIdAndADoubleClickTellsTheOwner)
{
    GroupOwner owner;
    CDlgGroupFind dlg(App(), &owner);
    dlg.Search(QString(), 500);
    EXPECT_EQ(ListTexts(dlg.List()), (QStringList{"VIP", "단골", "단골 법인", "법인"}));
    // The ids must follow the sorted texts, not the order of insertion: 31 was stored first but 법인
    // sorts last, so it sits at row 3.
    EXPECT_EQ(dlg.GroupID(0), 32);
    EXPECT_EQ(dlg.GroupID(1), 33);
    EXPECT_EQ(dlg.GroupID(2), 34);
    EXPECT_EQ(dlg.GroupID(3), 31);
    EXPECT_EQ(dlg.List()->currentRow(), 0);
    // Search makes the first row current, and that alone must not count as a pick.
    EXPECT_TRUE(owner.picks.empty());

    dlg.Search(QStringLiteral("법인"), 500);
    EXPECT_EQ(ListTexts(dlg.List()), (QStringList{"단골 법인", "법인"}));
    // The new search replaced the old list, so row 1 is now 법인 with id 31, where before it was 단골
    // with id 33.
    emit dlg.List()->itemDoubleClicked(dlg.List()->item(1));
    ASSERT_EQ(owner.picks.size(), 1u);
    EXPECT_EQ(owner.picks[0], std::make_pair(31, QStringLiteral("법인")));
}

TEST_F(Lookups, GroupTextWithoutMatchesTellsTheOwnerNoGroup)
{
    GroupOwner owner;
    CDlgGroupFind dlg(App(), &owner);
    // Fills the list first, so the next search has entries to remove. This successful search tells
    // the owner nothing, which is why just one call is expected at the end.
    dlg.Search(QStringLiteral("단골"), 500);
    ASSERT_EQ(dlg.List()->count(), 2);
    dlg.Search(QStringLiteral("없는그룹"), 500);
    EXPECT_EQ(dlg.List()->count(), 0);
    ASSERT_EQ(owner.picks.size(), 1u);
    // Id 0 with an empty name stands for no group.
    EXPECT_EQ(owner.picks[0], std::make_pair(0, QString()));
}

TEST_F(Lookups, GroupListHidesOnEnterAndEscape)
{
    GroupOwner owner;
    CDlgGroupFind dlg(App(), &owner);
    // The same dialog is shown again for the second key, so hiding must leave it usable.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        dlg.Search(QStringLiteral("VIP"), 500);
        QTest::keyClick(dlg.List(), Qt::Key(key));
        EXPECT_FALSE(dlg.isVisible()) << key;
    }
    // Enter hides the list just as Escape does and hands over nothing, though the search had found
    // VIP; a pick takes a double click.
    EXPECT_TRUE(owner.picks.empty());
}

} // namespace
