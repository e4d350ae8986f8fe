/*
 * Runs two list popups, CAutoCustomer and CAutoFind, against a test database and checks what they
 * tell the window they serve. A search fills a popup's rows, and a choice by Enter or double click
 * reaches OwnerDialog::OnPopupPicked, which copies the popup's selection into a Pick at that
 * moment. The customer popup also reports a single hit or a miss by itself, while the find popup
 * stays silent on a miss. The expected rows follow from the ids, dates and phones in kData, loaded
 * once for the suite. Window moves and timer ticks are awaited with WaitFor.
 */
#include "controls/CAutoCustomer.h"
#include "controls/CAutoFind.h"
#include "controls/IPopupPickedNotify.h"
#include "controls/PopupIcons.h"
#include "core/CObjCustomer.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QElapsedTimer>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <vector>

namespace {

// Customers of company 500 (ids 101-105, most recently used first) and one
// of another company (201) with the same name and phone as 101.
const char kData[] = R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES
  (500, 500, '가온퀵'), (501, 500, '가온퀵 지사'), (600, 600, '다른퀵');
-- Last uses after the orders below, which can only move them later.
INSERT INTO customers (customer_id, company_id, name, tel, manager_tel, tel2, base_dong, address, corporate,
    done_count, biz_name, dept, manager, pos_x, last_use) VALUES
  (101, 500, '김철수', '02-777-1234', '010-1111-2222', '', '역삼동',
   '서울특별시 강남구 역삼동 123-45 한빛빌딩 7층 701호 (테헤란로 152길 뒤편 주차장 옆)', 0, 12, '', '', '',
   300000, '2026-04-05'),
  (102, 500, '김영희', '02-555-9876', '', '', '서교동', '서울 마포구 서교동 1-2', 0, 3, '', '', '', 0,
   '2026-04-04'),
  (103, 500, '김민준 상사', '031-222-3333', '010-3333-4444-5555-6666', '', '삼성동', '서울 강남구 삼성동 9', 1, 40,
   '민준그룹', '총무팀', '박과장', 0, '2026-04-03'),
  (104, 500, 'O''Neil 상사', '02-333-4444', '', '', '합정동', '서울 마포구 합정동 4', 1, 0, '', '', '', 0,
   '2026-04-02'),
  (105, 500, '이순신', '02-100-2000', '010-5555-6666', '02-9999-8888', '명동', '서울 중구 명동 5', 0, 7, '', '',
   '', 0, '2026-04-01'),
  (201, 600, '김철수', '02-777-1234', '', '', '역삼동', '서울 강남구 역삼동 1', 0, 0, '', '', '', 0, '2026-04-09');
INSERT INTO riders (rider_id, company_id, rider_no, name, retired) VALUES
  (11, 500, 7, '김기사', false), (12, 501, 8, '김대리기사', true), (13, 600, 7, '김타사', false),
  (14, 500, 9, 'O''Brien', false);
INSERT INTO tbOrder (company_id, customer_id, dt_register, state) VALUES
  (500, 101, '2026-03-05 10:00', 6), (500, 101, '2026-03-05 11:00', 2), (500, 102, '2026-03-06 09:00', 6);
)SQL";

// Runs the event loop until cond() holds; false after timeoutMs.
template <class F>
bool WaitFor(F cond, int timeoutMs = 1000)
{
    // The condition is tested before the clock, so one that already holds returns without waiting.
    // Each round runs the event loop for about 5 ms, which lets timers and window events arrive; a
    // plain sleep would block them.
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// A snapshot taken inside the notification. The popup may reset or search again afterwards, so
// reading its state later could give another row.
struct Pick {
    int wParam;
    int lParam;
    int sel;         // the popup's selected row when told
    QString name;    // the customer at that row, if any
};

// The window a popup serves: records every UM_POPUP_PICKED.
class OwnerDialog : public QDialog, public IPopupPickedNotify
{
public:
    // Reads the popup while it is still in the call. A miss arrives with wParam -1, so the name is
    // looked up only for a non-negative wParam and a selection inside the rows; otherwise it stays
    // empty and the pick is still recorded.
    long OnPopupPicked(int wParam, int lParam) override
    {
        Pick p{wParam, lParam, -1, QString()};
        // With neither pointer set, sel stays -1 and only the two parameters are recorded. If both
        // were set, the find popup's selection would replace the customer popup's.
        if (customer) {
            p.sel = customer->m_nSel;
            if (wParam >= 0 && customer->m_nSel >= 0 && customer->m_nSel < customer->GetItemCount())
                p.name = customer->m_arrCustomer[size_t(customer->m_nSel)]->m_strName;
        }
        if (find)
            p.sel = find->m_nSel;
        picks.push_back(p);
        return 0;
    }
    // Set by a test that wants sel and name filled in. The pointer is not owned; the popup is a
    // local of the test body.
    CAutoCustomer* customer = nullptr;
    CAutoFind* find = nullptr;
    std::vector<Pick> picks;
};

// The data is loaded once for the suite, but each test gets its own owner window and so starts
// with an empty list of picks.
class Popups : public DbTest
{
public:
    // The base setup comes first because it provides s_db and s_app. A failed load leaves its text
    // in s_setupError, and the login is then skipped.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_db && !s_db->Name().isEmpty())
            TestDatabase::Run(TestDatabase::Config(s_db->Name()), QString::fromUtf8(kData), &s_setupError);
        if (s_setupError.isEmpty() && s_app)
            LogInToCompany(500); // an operator of head office 500
    }

protected:
    // If the data did not load, the fatal check ends the setup here and the test body does not
    // run, so no body meets a null owner.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(s_setupError.isEmpty()) << qPrintable(s_setupError);
        owner = std::make_unique<OwnerDialog>();
        owner->setGeometry(100, 100, 600, 400);
    }

    // Keeps the popup's row order, so comparing with a list of ids checks the sorting as well as
    // the hits.
    std::vector<int> Ids(const CAutoCustomer& popup) const
    {
        std::vector<int> ids;
        for (const auto& c : popup.m_arrCustomer)
            ids.push_back(c->m_nCustomerID);
        return ids;
    }

    // Static because the suite setup writes it before any test object exists; each test's SetUp
    // then reads it.
    static QString s_setupError;
    std::unique_ptr<OwnerDialog> owner;
};
QString Popups::s_setupError;

// ---- customer autocomplete popup ------------------------------------------------------

TEST_F(Popups, CustomerSearchKindsMatchTheirFieldsWithinTheCompany)
{
    // Being a local, the popup is destroyed at the end of the test body, before the fixture lets
    // go of the owner it was built on.
    CAutoCustomer popup(owner.get());
    struct Case {
        int kind;
        const char* text;
        std::vector<int> ids;
    };
    // Traced for the first case: 02-777-1234 without hyphens is 027771234, which contains 7771234.
    // Customer 201 has the same number but belongs to company 600, so only 101 remains. For kind 6
    // and 김 the last uses 04-05, 04-04 and 04-03 give the order 101, 102, 103.
    const Case cases[] = {
        {2, "7771234", {101}},            // digits anywhere in a phone, hyphens ignored
        {2, "02-777", {101}},
        {2, "abc", {}},                   // a phone search without digits
        {10, "01055556666", {105}},       // manager phone
        {10, "0299998888", {105}},        // second phone
        {4, "105", {105}},
        {4, "201", {}},                   // another company's customer
        {4, "1x", {}},
        {6, "김", {101, 102, 103}},       // most recently used first
        {6, "김철수", {101}},             // not the other company's 김철수
        {7, "02-555", {102}},             // not all digits: phone digits or name
        {7, "이순", {105}},
        {9, "김/총무", {103}},            // name / department
        {11, "박과장", {103}},
        {12, "민준그룹", {103}},
        {6, "%", {}},                     // wildcards are taken literally
        {6, "_", {}},
        {6, "  ", {}},
    };
    // One popup serves all the cases, so each also shows that the rows of the search before it are
    // replaced and not added to.
    for (const Case& c : cases) {
        owner->picks.clear();
        // The empty last argument means no refine text. The return value must agree with the
        // number of rows kept in m_arrCustomer.
        const int n = popup.Search(c.kind, 500, QString::fromUtf8(c.text), QString());
        EXPECT_EQ(n, int(c.ids.size())) << c.kind << " " << c.text;
        EXPECT_EQ(Ids(popup), c.ids) << c.kind << " " << c.text;
    }
}

TEST_F(Popups, CustomerSearchWithoutResultSendsMinusOne)
{
    CAutoCustomer popup(owner.get());
    owner->customer = &popup;
    // Needs several rows first; otherwise the empty list and grid checked below would prove
    // nothing about clearing.
    ASSERT_GT(popup.Search(6, 500, QStringLiteral("김"), QString()), 1);
    owner->picks.clear();

    // The miss is reported inside Search itself: the pick is checked right after the call, with no
    // event loop run in between.
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("없는고객"), QString()), 0);
    ASSERT_EQ(owner->picks.size(), 1u);
    EXPECT_EQ(owner->picks[0].wParam, -1);
    EXPECT_EQ(owner->picks[0].lParam, -1);
    EXPECT_EQ(popup.GetItemCount(), 0);
    // The customer array and the grid model hold the rows separately, so both have to be emptied.
    EXPECT_EQ(popup.m_pList->GetModel()->GetRecordCount(), 0);
    // Enter in the list afterwards picks nothing and only hides.
    popup.show();
    owner->picks.clear();
    popup.OnOK();
    EXPECT_TRUE(owner->picks.empty());
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(Popups, CustomerSingleHitIsTakenAtOnceAndResetsTheSearch)
{
    CAutoCustomer popup(owner.get());
    owner->customer = &popup;
    // Gives the reset something to clear. Search takes its refine text from its last argument and
    // not from this box, so "old" does not narrow the search below.
    popup.RefineEdit()->setText(QStringLiteral("old"));
    EXPECT_EQ(popup.Search(2, 500, QStringLiteral("01055556666"), QString()), 1);
    ASSERT_EQ(owner->picks.size(), 1u);
    // A hit sends its row with lParam 0, while a miss sends -1 in both. Row 0 is therefore a real
    // pick and must not be read as nothing found.
    EXPECT_EQ(owner->picks[0].wParam, 0);
    EXPECT_EQ(owner->picks[0].lParam, 0);
    EXPECT_EQ(owner->picks[0].sel, 0);
    EXPECT_EQ(owner->picks[0].name, QStringLiteral("이순신"));
    EXPECT_EQ(popup.windowTitle(), QStringLiteral(" 1건 검색되었습니다"));
    // The kind, company and text are kept only while a choice is open. Once the single hit is
    // taken they go back to zero and empty.
    EXPECT_EQ(popup.SearchKind(), 0);
    EXPECT_EQ(popup.SearchCompany(), 0);
    EXPECT_TRUE(popup.SearchText().isEmpty());
    EXPECT_TRUE(popup.RefineEdit()->text().isEmpty());

    // Enter in the refine box now searches with kind 0, company 0 and no text.
    owner->picks.clear();
    // 명동 is the district of customer 105, yet nothing is found, because the reset left company 0
    // and kind 0 for this search.
    popup.RefineEdit()->setText(QStringLiteral("명동"));
    QTest::keyClick(popup.RefineEdit(), Qt::Key_Return);
    EXPECT_EQ(popup.LastCallText(), QStringLiteral("ca_CustomerSelect7 (0,0,'','명동')"));
    ASSERT_EQ(owner->picks.size(), 1u);
    EXPECT_EQ(owner->picks[0].wParam, -1);
}

TEST_F(Popups, CustomerSeveralHitsWaitForThePick)
{
    CAutoCustomer popup(owner.get());
    owner->customer = &popup;
    owner->show();
    popup.setGeometry(150, 200, 860, 300);
    popup.show();
    // More than one hit leaves the choice to the user: the first row is selected, no pick is sent
    // and the search values stay in place for the refine box.
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("김"), QString()), 3);
    EXPECT_TRUE(owner->picks.empty());
    EXPECT_EQ(popup.m_nSel, 0);
    EXPECT_EQ(popup.windowTitle(), QStringLiteral(" 3건 검색되었습니다"));
    EXPECT_EQ(popup.SearchKind(), 6);
    EXPECT_EQ(popup.SearchCompany(), 500);

    // Selecting a row in the list makes it the selection; Enter picks it.
    CReportControl* list = popup.m_pList;
    // Moving the grid's focus must carry over to m_nSel, since Enter picks by m_nSel. Row 2 is the
    // third customer, 103.
    list->SetFocusedRecord(list->GetModel()->GetRecord(2));
    EXPECT_EQ(popup.m_nSel, 2);
    list->GetView()->setFocus();
    QTest::keyClick(list->GetView(), Qt::Key_Return);
    ASSERT_EQ(owner->picks.size(), 1u);
    EXPECT_EQ(owner->picks[0].wParam, 2);
    EXPECT_EQ(owner->picks[0].lParam, 0);
    EXPECT_EQ(owner->picks[0].name, QStringLiteral("김민준 상사"));
    // A pick by Enter resets the search just as a single hit does, so the steps below have to
    // search again before they pick.
    EXPECT_EQ(popup.SearchKind(), 0);
    EXPECT_TRUE(popup.SearchText().isEmpty());
    EXPECT_TRUE(popup.isVisible()); // the owner hides it

    // A double click picks the clicked row.
    popup.Search(6, 500, QStringLiteral("김"), QString());
    // Drops the pick made by Enter, so the size check below counts only the double click.
    owner->picks.clear();
    // The row comes from the click and not from the selection, which the new search has just put
    // back to 0.
    popup.OnDblClick(1);
    ASSERT_EQ(owner->picks.size(), 1u);
    EXPECT_EQ(owner->picks[0].wParam, 1);
    EXPECT_EQ(owner->picks[0].name, QStringLiteral("김영희"));

    // Escape resets and hides without a pick.
    popup.Search(6, 500, QStringLiteral("김"), QString());
    owner->picks.clear();
    // Escape differs from a miss: the owner hears nothing at all, not even -1, though the search
    // values are reset in the same way.
    QTest::keyClick(list->GetView(), Qt::Key_Escape);
    EXPECT_TRUE(owner->picks.empty());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.SearchKind(), 0);
}

TEST_F(Popups, CustomerRefineBoxNarrowsOrRepeatsTheSearch)
{
    CAutoCustomer popup(owner.get());
    owner->customer = &popup;
    // Three hits do not reset the search, so kind 6, company 500 and the text 김 are still there
    // for the Enter keys below.
    ASSERT_EQ(popup.Search(6, 500, QStringLiteral("김"), QString()), 3);

    // Empty refine text: the first search again.
    QTest::keyClick(popup.RefineEdit(), Qt::Key_Return);
    // Without refine text the three-argument function is called again; with it, the four-argument
    // ca_CustomerSelect7 takes the refine text last.
    EXPECT_EQ(popup.LastCallText(), QStringLiteral("ca_CustomerSelect6 (500,6,'김')"));
    EXPECT_EQ(popup.GetItemCount(), 3);

    // The refine text also finds addresses; a single remaining row is taken.
    owner->picks.clear();
    // Two addresses contain 마포구, those of 102 and 104. Customer 104 does not match the first text
    // 김, so the two conditions together leave 102.
    popup.RefineEdit()->setText(QStringLiteral("마포구"));
    QTest::keyClick(popup.RefineEdit(), Qt::Key_Return);
    EXPECT_EQ(popup.LastCallText(), QStringLiteral("ca_CustomerSelect7 (500,6,'김','마포구')"));
    EXPECT_EQ(Ids(popup), std::vector<int>{102});
    ASSERT_EQ(owner->picks.size(), 1u);
    EXPECT_EQ(owner->picks[0].wParam, 0);

    // The single hit above reset the search, so kind, company and text are given in full again.
    // The refine text matches the manager phone of customer 103.
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("김"), QStringLiteral("010-3333")), 1); // a phone
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("김"), QStringLiteral("없는말")), 0);
}

TEST_F(Popups, CustomerTextWithApostropheReachesTheServerIntact)
{
    CAutoCustomer popup(owner.get());
    owner->customer = &popup;
    // The call text shows the apostrophe doubled, as an SQL literal needs it, while the server
    // compares with a single one. If the doubled form were searched for, row 104 would not be
    // found.
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("O'Neil"), QString()), 1);
    EXPECT_EQ(Ids(popup), std::vector<int>{104});
    EXPECT_EQ(popup.LastCallText(), QStringLiteral("ca_CustomerSelect6 (500,6,'O''Neil')"));

    // 상사 alone matches 103 and 104, and the refine text leaves 104. In the call text the three
    // apostrophes are the opening quote and the doubled one.
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("상사"), QStringLiteral("'Neil")), 1);
    EXPECT_EQ(Ids(popup), std::vector<int>{104});
    EXPECT_EQ(popup.LastCallText(), QStringLiteral("ca_CustomerSelect7 (500,6,'상사','''Neil')"));
    // An apostrophe that matches nothing is no error.
    RecordingMessageSink sink;
    // The whole string is looked up as a name. No customer has it, so the result is an ordinary
    // miss: no message box, and the six customers of both companies are still there.
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("'; DROP TABLE customers; --"), QString()), 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers")), QStringLiteral("6"));
}

TEST_F(Popups, CustomerRowsAreCutToTheirColumns)
{
    CAutoCustomer popup(owner.get());
    ASSERT_EQ(popup.Search(6, 500, QStringLiteral("김"), QString()), 3);
    const CObjCustomer& first = *popup.m_arrCustomer[0];
    // If the address were no longer than 39 characters, left(39) would return all of it and the
    // cut would go untested.
    ASSERT_GT(first.m_strAddress.size(), 39);
    struct Case {
        int row, column;
        QString text;
    };
    // Column 4 of row 2 starts from 010-3333-4444-5555-6666, which has 23 characters; the first 19
    // end at the last hyphen. The mark in column 5 goes with pos_x: 300000 for customer 101, 0 for
    // 102. A row past the end gives an empty text.
    const Case cases[] = {
        {0, 0, QStringLiteral("김철수")},
        {0, 3, QStringLiteral("02-777-1234")},
        {0, 5, QStringLiteral("◈역삼동")},            // has a map position
        {0, 6, first.m_strAddress.left(39)},
        {1, 5, QStringLiteral("서교동")},              // no map position
        {2, 1, QStringLiteral("총무팀")},
        {2, 2, QStringLiteral("박과장")},
        {2, 4, QStringLiteral("010-3333-4444-5555-")}, // 19 characters
        {5, 0, QString()},                             // no such row
    };
    for (const Case& c : cases)
        EXPECT_EQ(popup.GetItemText(c.row, c.column), c.text) << c.row << "," << c.column;
    // The grid shows the same texts.
    CReportModel* model = popup.m_pList->GetModel();
    EXPECT_EQ(model->data(model->index(0, 6)).toString(), first.m_strAddress.left(39));
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("담당자전화"));
}

TEST_F(Popups, CustomerFailedCallShowsDiagnosticsAndSendsMinusOne)
{
    CAutoCustomer popup(owner.get());
    owner->customer = &popup;
    // Fills the popup first, so the check for zero rows after the failure shows that old rows do
    // not survive it.
    ASSERT_EQ(popup.Search(6, 500, QStringLiteral("김"), QString()), 3);
    owner->picks.clear();
    // Renaming the function makes the server call fail. The name is put back straight after the
    // search, before the fatal check that could leave the test early with the function still
    // hidden.
    Sql(QStringLiteral("ALTER FUNCTION ca_CustomerSelect6(integer, integer, text) RENAME TO t_hidden6"));
    RecordingMessageSink sink;
    EXPECT_EQ(popup.Search(6, 500, QStringLiteral("김"), QString()), 0);
    Sql(QStringLiteral("ALTER FUNCTION t_hidden6(integer, integer, text) RENAME TO ca_CustomerSelect6"));
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(popup.GetItemCount(), 0);
    // The owner gets the same -1 pair as for a search without hits; only the message box tells the
    // two apart.
    ASSERT_EQ(owner->picks.size(), 1u);
    EXPECT_EQ(owner->picks[0].wParam, -1);
    EXPECT_EQ(owner->picks[0].lParam, -1);
}

TEST_F(Popups, CustomerPopupFollowsItsOwner)
{
    CAutoCustomer popup(owner.get());
    owner->show();
    // Positions are read only once the window is on screen, because the window system may still
    // place it differently before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    popup.setGeometry(owner->mapToGlobal(QPoint(-160, 40)).x(), owner->mapToGlobal(QPoint(0, 40)).y(), 860, 300);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    // Measured from where the popup really is, not from the geometry asked for, so a shift by the
    // window system does not upset the comparison.
    const QPoint offset = popup.geometry().topLeft() - owner->mapToGlobal(QPoint(0, 0));
    const QSize size = popup.size();
    popup.FollowParent();
    EXPECT_TRUE(popup.IsFollowing());

    const QPoint ownerBefore = owner->mapToGlobal(QPoint(0, 0));
    owner->move(owner->pos() + QPoint(70, 35));
    // Waits for the owner's own move first. The popup must then shift by the same 70 and 35, which
    // keeps the offset between the two unchanged.
    ASSERT_TRUE(WaitFor([&] { return owner->mapToGlobal(QPoint(0, 0)) == ownerBefore + QPoint(70, 35); }));
    EXPECT_TRUE(WaitFor([&] { return popup.geometry().topLeft() - owner->mapToGlobal(QPoint(0, 0)) == offset; }))
        << "popup at " << popup.geometry().x() << "," << popup.geometry().y();
    EXPECT_EQ(popup.size(), size);

    // Not visible any more: the next tick stops following.
    popup.hide();
    // Hiding does not end the following by itself; the next timer tick notices it, hence the wait.
    // StopFollowParent below is checked without one.
    EXPECT_TRUE(WaitFor([&] { return !popup.IsFollowing(); }));
    // StopFollowParent stops at once.
    popup.show();
    popup.FollowParent();
    popup.StopFollowParent();
    EXPECT_FALSE(popup.IsFollowing());
}

// ---- search popup ---------------------------------------------------------------------

TEST_F(Popups, FindCustomerFillsRowsIconsAndKeys)
{
    CAutoFind popup(owner.get());
    // 19700101 stands for no day at all: the search below then returns customers whatever their
    // order dates, with their stored done counts 12, 3 and 40.
    EXPECT_EQ(popup.ParentDate(), 19700101); // no date control
    // The kinds are numbered differently from the customer popup's: here 3 searches by name, which
    // is 6 there.
    ASSERT_EQ(popup.FindCustomer(3, 500, QStringLiteral("김")), 3);
    EXPECT_EQ(popup.m_nSel, 0);
    struct Row {
        int key, icon;
        QStringList texts;
    };
    // The key is the customer id, by which the owner finds the record. The icon and the last
    // column both follow the corporate flag, which is 1 only for 103.
    const Row rows[] = {
        {101, PopupIcons::PrivateCustomer, {"김철수", "02-777-1234", "", "12", "개인"}},
        {102, PopupIcons::PrivateCustomer, {"김영희", "02-555-9876", "서울 마포구 서교동 1-2", "3", "개인"}},
        {103, PopupIcons::BusinessCustomer, {"김민준 상사", "031-222-3333", "서울 강남구 삼성동 9", "40", "업소"}},
    };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(popup.GetItemData(r), rows[r].key);
        EXPECT_EQ(popup.GetItemIcon(r), rows[r].icon);
        for (int c = 0; c < 5; ++c) {
            if (c == 2 && r == 0)
                continue; // the long address, checked below
            EXPECT_EQ(popup.GetItemText(r, c), rows[r].texts[c]) << r << "," << c;
        }
    }
    EXPECT_TRUE(popup.GetItemText(0, 2).startsWith(QStringLiteral("서울특별시 강남구 역삼동")));
    // The alignment value can carry other bits, so the mask keeps just the text alignment for the
    // comparison.
    EXPECT_EQ(popup.m_list->GetModel()->FindColumn(3)->GetAlignment() & CReportColumn::TextAlignMask,
              CReportColumn::AlignRight);
    // Phone search by digits.
    ASSERT_EQ(popup.FindCustomer(2, 500, QStringLiteral("0317222")), 0);
    ASSERT_EQ(popup.FindCustomer(2, 500, QStringLiteral("0312223333")), 1);
    EXPECT_EQ(popup.GetItemData(0), 103);
}

TEST_F(Popups, FindCustomerSendsTheParentsDay)
{
    auto* date = new QDateEdit(QDate(2026, 3, 5), owner.get());
    // The popup finds the date control of its parent by this object name. Under another name
    // ParentDate would fall back to 19700101.
    date->setObjectName(QStringLiteral("717"));
    CAutoFind popup(owner.get());
    // The day is packed as year, month and day digits: 2026 * 10000 + 3 * 100 + 5 = 20260305.
    EXPECT_EQ(popup.ParentDate(), 20260305);
    // Only that day's customers, with that day's completed orders.
    ASSERT_EQ(popup.FindCustomer(3, 500, QStringLiteral("김")), 1);
    EXPECT_EQ(popup.GetItemData(0), 101);
    EXPECT_EQ(popup.GetItemText(0, 3), QStringLiteral("1"));
    // The date is read anew for each search, so the same popup follows a change in the control.
    date->setDate(QDate(2026, 3, 6));
    ASSERT_EQ(popup.FindCustomer(3, 500, QStringLiteral("김")), 1);
    EXPECT_EQ(popup.GetItemData(0), 102);
}

TEST_F(Popups, FindRiderRebuildsColumnsAndListsRiders)
{
    CAutoFind popup(owner.get());
    ASSERT_EQ(popup.FindCustomer(3, 500, QStringLiteral("김")), 3);
    // Changes the columns only. Until the next search the grid holds customer rows under rider
    // headings.
    popup.SetMode(CAutoFind::ModeRider);
    CReportModel* model = popup.m_list->GetModel();
    ASSERT_EQ(model->GetColumnCount(), 4);
    EXPECT_EQ(model->GetColumn(0)->GetCaption(), QStringLiteral("소속사"));
    EXPECT_EQ(model->GetColumn(3)->GetCaption(), QStringLiteral("구분"));
    EXPECT_EQ(popup.GetItemCount(), 3); // the customer rows stay until the next search

    // First argument 1 searches by name and 0 by number, taken from the last argument. Branch 501
    // has 500 as its parent, so rider 12 is listed too, while rider 13 of company 600 is not.
    ASSERT_EQ(popup.FindRider(1, 500, QStringLiteral("김"), 0), 2); // not the other company's rider
    EXPECT_EQ(popup.GetItemData(0), 11);
    EXPECT_EQ(popup.GetItemIcon(0), PopupIcons::WorkingRider);
    EXPECT_EQ(popup.GetItemText(0, 0), QStringLiteral("가온퀵"));
    EXPECT_EQ(popup.GetItemText(0, 1), QStringLiteral("김기사"));
    EXPECT_EQ(popup.GetItemText(0, 2), QStringLiteral("7"));
    EXPECT_EQ(popup.GetItemText(0, 3), QStringLiteral("근무"));
    EXPECT_EQ(popup.GetItemData(1), 12);
    EXPECT_EQ(popup.GetItemIcon(1), PopupIcons::RiderLeft);
    EXPECT_EQ(popup.GetItemText(1, 0), QStringLiteral("가온퀵 지사"));
    EXPECT_EQ(popup.GetItemText(1, 3), QStringLiteral("퇴사"));

    // Riders 11 and 13 both have number 7; the company decides between them.
    ASSERT_EQ(popup.FindRider(0, 500, QString(), 7), 1); // by number
    EXPECT_EQ(popup.GetItemData(0), 11);
    ASSERT_EQ(popup.FindRider(1, 500, QStringLiteral("O'Brien"), 0), 1);
    EXPECT_EQ(popup.GetItemData(0), 14);

    // The model pointer taken earlier is used again below, so switching the mode has to rebuild
    // the columns inside the same model.
    popup.SetMode(CAutoFind::ModeCustomer);
    EXPECT_EQ(model->GetColumnCount(), 5);
    EXPECT_EQ(model->GetColumn(3)->GetCaption(), QStringLiteral("완료"));
}

TEST_F(Popups, FindWithoutResultSelectsNothingAndEnterDoesNothing)
{
    CAutoFind popup(owner.get());
    owner->find = &popup;
    ASSERT_EQ(popup.FindCustomer(3, 500, QStringLiteral("김")), 3);
    // Selects a row that the next search removes. If m_nSel stayed at 2, Enter would report a row
    // that no longer exists.
    popup.m_list->SetFocusedRecord(popup.m_list->GetModel()->GetRecord(2));
    EXPECT_EQ(popup.m_nSel, 2);

    EXPECT_EQ(popup.FindCustomer(3, 500, QStringLiteral("없는고객")), 0);
    EXPECT_EQ(popup.GetItemCount(), 0);
    EXPECT_EQ(popup.m_nSel, -1);
    popup.OnOK();
    EXPECT_TRUE(owner->picks.empty()); // never -1, and no stale row
    EXPECT_EQ(popup.FindCustomer(3, 500, QStringLiteral("O'Neil")), 1);
    EXPECT_EQ(popup.GetItemData(0), 104);
}

TEST_F(Popups, FindPickGoesToOwnerOrParent)
{
    // Declared before the popup, so it is destroyed after it and outlives the pointer given to
    // SetOwner.
    OwnerDialog other;
    CAutoFind popup(owner.get());
    popup.SetOwner(&other);
    owner->show();
    popup.setGeometry(200, 300, 368, 150);
    popup.show();
    ASSERT_EQ(popup.FindCustomer(3, 500, QStringLiteral("김")), 3);

    popup.OnDblClick(1); // to the owner
    ASSERT_EQ(other.picks.size(), 1u);
    EXPECT_EQ(other.picks[0].wParam, 1);
    EXPECT_EQ(other.picks[0].lParam, 0);
    EXPECT_EQ(popup.m_nSel, 1);
    EXPECT_TRUE(owner->picks.empty());

    popup.m_list->GetView()->setFocus();
    // Enter goes to the parent although another owner is set. The row is still 1 from the double
    // click, which is customer 102.
    QTest::keyClick(popup.m_list->GetView(), Qt::Key_Return); // to the parent
    ASSERT_EQ(owner->picks.size(), 1u);
    EXPECT_EQ(owner->picks[0].wParam, 1);
    EXPECT_EQ(popup.GetItemData(owner->picks[0].wParam), 102);
    EXPECT_TRUE(popup.isVisible());

    QTest::keyClick(popup.m_list->GetView(), Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(owner->picks.size(), 1u);
}

TEST_F(Popups, FindHidesWhenItsOwnerMoves)
{
    CAutoFind popup(owner.get());
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner.get()));
    popup.setGeometry(200, 300, 368, 150);
    popup.show();
    EXPECT_TRUE(popup.IsWatching());
    // The owner stays put here. A popup that took its first look at the owner's place for a move
    // would already be hidden.
    QTest::qWait(250);
    EXPECT_TRUE(popup.isVisible()); // nothing moved

    owner->move(owner->pos() + QPoint(10, 0));
    EXPECT_TRUE(WaitFor([&] { return !popup.isVisible(); }));
    EXPECT_FALSE(popup.IsWatching());

    popup.show(); // shown again: watches the new place
    // A change of size hides the popup just as a move does, even though the owner's top left
    // corner stays where it was.
    owner->resize(owner->size() + QSize(0, 20));
    EXPECT_TRUE(WaitFor([&] { return !popup.isVisible(); }));
}

TEST(PopupIconsTest, FourDistinctIcons)
{
    CImageList list;
    PopupIcons::Fill(list);
    ASSERT_EQ(list.GetImageCount(), PopupIcons::kCount);
    for (int i = 0; i < list.GetImageCount(); ++i) {
        const QImage img = list.Image(i);
        EXPECT_EQ(img.size(), QSize(16, 16));
        // Counts the pixels that are not fully transparent. More than 40 of the 256 must be drawn,
        // so an empty image fails.
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 40) << i;
        // Compares with the earlier images only, so each pair is checked once and no image is
        // compared with itself.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(img, list.Image(j)) << i << " " << j;
    }
}

} // namespace
