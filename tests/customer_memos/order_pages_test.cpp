// The memo and important-places pages of the order window, offscreen: the
// memo panel's two states, an empty places list without a customer, a place
// moved into the order's start block (and priced), and the text search.
#include "MemoFixture.h"

#include "controls/CRecordCuInportance.h"
#include "core/TextHelpers.h"
#include "customers/CChildCMemo.h"
#include "customers/CChildCuInportance.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace memos;

namespace {

// Runs the panels inside the real order window, which makes them and gives them their customer. A
// test sets m_nCustomerId first and then shows the page, because showing it is what passes the
// customer on and loads the list.
class OrderPages : public MemoFixture {
protected:
    void SetUp() override
    {
        MemoFixture::SetUp();
        // An ASSERT in the base SetUp ends only that function, so its failure has to be looked for
        // here.
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        ASSERT_TRUE(app.InitMember());
        app.m_nBasicCoID = -1;
        app.m_nServer = 1;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(kHead, false);
    }
    void TearDown() override
    {
        // The window goes first, then the app's plain pointer to the document, then the document
        // itself. Resetting an empty pointer does nothing, so this also works when SetUp stopped
        // early.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    QTabWidget* Tabs() const { return dlg->Ctl<QTabWidget>(1175); }
    // Shows a page as the operator does, by its tab.
    void ShowPage(int page)
    {
        ASSERT_TRUE(Tabs()->isTabEnabled(page));
        // QTabWidget reports a change only when the index differs. Going by way of another page
        // makes a page that is already current load again, which the tests use after changing the
        // customer or the rows.
        Tabs()->setCurrentIndex(CDlgOrderNew::PageToday);
        Tabs()->setCurrentIndex(page);
    }
    static int Shown(CReportControl* grid) { return grid->GetModel()->GetShownRecordCount(); }
    static void Enter(QWidget* w)
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the outcome can be checked right after the call.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }

    // Declared before the window, so the document is also destroyed after it if the members are
    // left to their destructors.
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(OrderPages, MemoPanelSwitchesBetweenAddingAndChanging)
{
    dlg->m_nCustomerId = own;
    ShowPage(CDlgOrderNew::PageMemo);
    CChildCMemo* panel = dlg->MemoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Tabs()->widget(CDlgOrderNew::PageMemo), panel);
    EXPECT_EQ(Tabs()->tabText(CDlgOrderNew::PageMemo), QStringLiteral("고객메모"));
    EXPECT_EQ(panel->m_nCustomerID, own);
    auto* edit = qobject_cast<QPlainTextEdit*>(panel->Control(CChildCMemo::IDC_MEMO));
    // The three buttons together show the panel's state: only add is on while adding, only edit
    // and delete while changing a memo.
    auto enabled = [&] {
        return QList<bool>{panel->Control(CChildCMemo::IDC_ADD)->isEnabled(),
                           panel->Control(CChildCMemo::IDC_EDIT)->isEnabled(),
                           panel->Control(CChildCMemo::IDC_DELETE)->isEnabled()};
    };
    const QList<bool> adding{true, false, false}, changing{false, true, true};
    EXPECT_EQ(enabled(), adding);

    edit->setPlainText(QStringLiteral("오후 배송만"));
    qobject_cast<QPushButton*>(panel->Control(CChildCMemo::IDC_ADD))->click();
    ASSERT_EQ(panel->Grid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(edit->toPlainText(), QString());

    // double-click: the memo comes into the edit for a change
    panel->OnRowDblClicked(panel->Grid()->GetModel()->GetRecord(0));
    EXPECT_EQ(enabled(), changing);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("오후 배송만"));
    edit->setPlainText(QStringLiteral("오전 배송만"));
    qobject_cast<QPushButton*>(panel->Control(CChildCMemo::IDC_EDIT))->click();
    EXPECT_EQ(enabled(), adding);
    EXPECT_EQ(edit->toPlainText(), QString());
    // 0 means that no memo is chosen.
    EXPECT_EQ(panel->m_nMemoID, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT content FROM customer_memos WHERE customer_id = %1").arg(own)),
              QStringLiteral("오전 배송만"));

    // delete without a chosen memo is refused; with one it goes at once
    qobject_cast<QPushButton*>(panel->Control(CChildCMemo::IDC_DELETE))->setEnabled(true);
    panel->OnBnClickedDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("선택된 메모가 없습니다.")});
    panel->OnRowDblClicked(panel->Grid()->GetModel()->GetRecord(0));
    panel->OnBnClickedDelete();
    EXPECT_EQ(enabled(), adding);
    EXPECT_EQ(panel->Grid()->GetModel()->GetRecordCount(), 0);

    // a change begun and then the form reset: adding again
    Sql(QStringLiteral("INSERT INTO customer_memos (customer_id, content) VALUES (%1, '남은 메모')").arg(own));
    // The row was written past the panel, so the page is shown again to load it before the
    // double-click.
    ShowPage(CDlgOrderNew::PageMemo);
    panel->OnRowDblClicked(panel->Grid()->GetModel()->GetRecord(0));
    dlg->ResetForm();
    EXPECT_EQ(enabled(), adding);
    EXPECT_EQ(edit->toPlainText(), QString());

    // no customer: refused before the text is looked at
    sink.clear();
    dlg->m_nCustomerId = 0;
    // Showing the page again hands customer 0 to the panel that already exists, and its list
    // becomes empty.
    ShowPage(CDlgOrderNew::PageMemo);
    EXPECT_EQ(dlg->MemoPanel(), panel) << "made once";
    EXPECT_EQ(panel->Grid()->GetModel()->GetRecordCount(), 0);
    panel->OnBnClickedAdd();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객을 선택하세요")});
}

TEST_F(OrderPages, WithoutACustomerThePlacesStayEmpty)
{
    // A stored place makes the empty lists below mean something: without a customer, no filter may
    // bring it up.
    NewPlace(own, "있는 거래처");
    dlg->m_nCustomerId = 0;
    ShowPage(CDlgOrderNew::PagePlaces);
    CChildCuInportance* panel = dlg->PlacesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_nFilter, 2);
    // IDC_BIZ is clicked last and leaves filter 2, the value the end of the test expects to find
    // kept.
    for (int id : {CChildCuInportance::IDC_OWN, CChildCuInportance::IDC_DEPT, CChildCuInportance::IDC_BIZ}) {
        qobject_cast<QRadioButton*>(panel->Control(id))->click();
        EXPECT_EQ(panel->Grid()->GetModel()->GetRecordCount(), 0) << id;
    }
    // the same page with the customer shows its place
    dlg->m_nCustomerId = own;
    ShowPage(CDlgOrderNew::PagePlaces);
    EXPECT_EQ(panel->Grid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(panel->m_nFilter, 2) << "the filter chosen last stays";
}

TEST_F(OrderPages, MovingAPlaceToTheStartFillsTheBlockAndPricesTheOrder)
{
    // two dongs of the demo office with a section fare between them
    const QString from = Scalar("SELECT start_dong FROM fare_sections WHERE company_id = 1000 AND NOT by_id AND "
                                "start_dong <> dest_dong ORDER BY start_dong, dest_dong LIMIT 1");
    // Depends on the first query: it looks for a destination with a fare from the start just
    // found. Should the table have no such pair, the assertion stops the test before it can price
    // anything.
    const QString to = Scalar(QStringLiteral("SELECT dest_dong FROM fare_sections WHERE company_id = 1000 AND NOT by_id"
                                             " AND start_dong = '%1' AND dest_dong <> start_dong ORDER BY dest_dong"
                                             " LIMIT 1").arg(from));
    ASSERT_FALSE(to.isEmpty());
    const QByteArray fromUtf8 = from.toUtf8();
    // This position differs from the 310000 and 546000 that places get when none is given, so the
    // coordinate checks below cannot pass on a default.
    NewPlace(own, "출발 거래처", fromUtf8.constData(), 311000, 547000);
    dlg->m_nCustomerId = own;
    dlg->m_strCustName = QStringLiteral("메모상회");
    // A section fare needs both dongs. The destination is filled in first, so moving the place
    // completes the pair.
    dlg->Ctl<QLineEdit>(826)->setText(to); // the destination's dong
    ShowPage(CDlgOrderNew::PagePlaces);
    CChildCuInportance* panel = dlg->PlacesPanel();
    ASSERT_EQ(panel->Grid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(panel->m_strCustomerName, QStringLiteral("메모상회"));
    // With only the destination known the fare is 0, so an amount found later was caused by the
    // move.
    EXPECT_EQ(ParseMoney(dlg->m_strFareBasic), 0);

    // Answers the menu at once with the entry for the start, where a real menu would wait for the
    // operator.
    panel->m_fnRunMenu = [](QMenu&, const QPoint&) { return int(CChildCuInportance::ID_MOVE_START); };
    panel->OnRowRClicked(panel->Grid()->GetModel()->GetRecord(0), {});
    // The name and the dong are read from the window's edits, the other values from its members,
    // so both have to be filled by the move.
    EXPECT_EQ(dlg->Ctl<QLineEdit>(920)->text(), QStringLiteral("출발 거래처"));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(927)->text(), from);
    EXPECT_EQ(dlg->m_strStartContact, QStringLiteral("김담당"));
    EXPECT_EQ(dlg->m_strStartTel2, QStringLiteral("01099998888"));
    EXPECT_EQ(dlg->m_strStartCode1, QStringLiteral("T10"));
    EXPECT_EQ(dlg->m_strStartCode2, QStringLiteral("T11"));
    EXPECT_EQ(dlg->m_nStartX, 311000);
    EXPECT_EQ(dlg->m_nStartY, 547000);
    EXPECT_GT(ParseMoney(dlg->m_strFareBasic), 0) << "priced from the section fare";
    EXPECT_EQ(dlg->Ctl<QLineEdit>(826)->text(), to) << "the destination stays";
}

TEST_F(OrderPages, SearchHidesTheOtherRowsUntilAnEmptyEnter)
{
    NewPlace(own, "가나 물산");
    NewPlace(own, "다라 상사");
    NewPlace(sameDept, "가나 지점");
    dlg->m_nCustomerId = own;
    ShowPage(CDlgOrderNew::PagePlaces);
    CChildCuInportance* panel = dlg->PlacesPanel();
    CReportControl* grid = panel->Grid();
    // The panel starts with filter 2, so the place of the same department is listed beside the
    // customer's own two.
    ASSERT_EQ(Shown(grid), 3);
    auto* search = qobject_cast<QLineEdit*>(panel->Control(CChildCuInportance::IDC_SEARCH));
    search->setText(QStringLiteral("가나"));
    Enter(search);
    // 가나 물산 and 가나 지점 hold the word; 다라 상사 is hidden.
    EXPECT_EQ(Shown(grid), 2);
    EXPECT_EQ(search->text(), QString()) << "emptied after the search";
    search->setText(QStringLiteral("없는 이름"));
    Enter(search);
    EXPECT_EQ(Shown(grid), 0);
    // The search before emptied the edit, so this second Enter carries no word and brings all
    // three rows back.
    Enter(search);
    EXPECT_EQ(Shown(grid), 3);
    EXPECT_TRUE(panel->isVisible()) << "Enter does not close the panel";
}

} // namespace
