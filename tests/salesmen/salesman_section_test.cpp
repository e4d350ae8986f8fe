// The salesman section in a main frame on the real database: tab 1436 and
// its page 248 (the first of three), "조 회" with and without a chosen
// salesman, the double click, the two salesman dialogs' commands and the
// reloads they bring, and the settlement's figures checked against the
// seeded orders summed here.
#include "SalesmenFixture.h"
#include "controls/CRecordBusiness.h"
#include "customers/CDlgSalesman.h"
#include "customers/CDlgSalesmanAdd.h"
#include "customers/CTabBusinessForm.h"
#include "customers/CViewBusiness.h"
#include "customers/SalesmanCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CRibbonHost.h"
#include "services/CCustomerService.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace salesmen;

// Drives the salesman page the way a user would: commands go through the main frame's command
// table, rows are clicked on the page, and results are read back from the two grid models and the
// message boxes caught in sink. SetUp builds the profile override, the document and the frame in
// that order, because each step relies on the one before it, and TearDown takes them down in
// reverse. The tests change the database directly as well, so that a reload can be told from a
// list that was merely left standing.
class SalesmanSection : public SalesmenDb {
protected:
    void SetUp() override
    {
        SalesmenDb::SetUp();
        // A fatal assertion leaves only the function it is in, so without this check a failed base
        // setup would go on to build a frame on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Set before the document and the frame exist, so that settings they read or write land in
        // the temporary directory and not in the user's own profile.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        doc = std::make_unique<CPloverDoc>(App());
        // App holds a plain pointer while doc keeps the ownership, so TearDown has to clear it
        // before the document goes.
        App().m_pDoc = doc.get();
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        RegisterSalesmanCommands(App(), frame.get());
    }
    void TearDown() override
    {
        // The frame goes first, while the document it was built beside is still alive. GoogleTest
        // runs this even after a fatal failure in SetUp, when both pointers may still be null, and
        // reset accepts that.
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        SalesmenDb::TearDown();
    }
    CTabBusinessForm* Show()
    {
        frame->SwitchView(CMainFrame::TabBusiness);
        // The cast gives null when the active page is of another type, so each test asserts the
        // result before using it.
        return qobject_cast<CTabBusinessForm*>(frame->ActivePage());
    }
    // Searches the grid's model from the top and skips records that are not of the expected type.
    // Null means the salesman is not listed, which the tests use as a result in its own right.
    // They look the row up again for each click and don't keep the pointer across reloads.
    static CRecordBusiness* RowOf(CTabBusinessForm* page, int salesmanId)
    {
        CReportModel* m = page->SalesmanGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordBusiness*>(m->GetRecord(i)); r && r->m_nSalesmanID == salesmanId)
                return r;
        return nullptr;
    }
    // The data grid's one row as numbers.
    static std::vector<qint64> Figures(CTabBusinessForm* page)
    {
        std::vector<qint64> out;
        CReportModel* m = page->DataGrid()->GetModel();
        // Anything but exactly one row gives an empty vector, which can't equal the ten expected
        // figures, so a missing or doubled row fails the comparison.
        if (m->GetRecordCount() != 1)
            return out;
        CReportRecord* r = m->GetRecord(0);
        // The captions are display text, so the thousands separators are removed before
        // conversion: "12,300" becomes 12300.
        for (int i = 0; i < r->GetItemCount(); ++i)
            out.push_back(r->GetItem(i)->GetCaption(nullptr).remove(QLatin1Char(',')).toLongLong());
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(SalesmanSection, TabOpensTheSettlementPageWithTheCompanysSalesmen)
{
    // Created before the page is first shown, so the list loaded on opening must already contain
    // him.
    const int kim = NewSalesman(QStringLiteral("김영업"));
    EXPECT_TRUE(frame->RibbonBar()->IsTabEnabled(CMainFrame::TabBusiness));
    CTabBusinessForm* page = Show();
    ASSERT_NE(page, nullptr);
    auto* view = qobject_cast<CViewBusiness*>(frame->FindMainView(CMainFrame::TabBusiness));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PageIds(), (QList<int>{CTabBusinessForm::PageSettlement, CTabBusinessForm::PageOrders,
                                           CTabBusinessForm::PageCustomers}));
    EXPECT_EQ(view->Captions(), (QStringList{"영업기사별 정산", "영업기사별 접수내역", "영업기사별 고객"}));
    EXPECT_EQ(page->m_nPageID, CTabBusinessForm::PageSettlement);
    EXPECT_EQ(page->SalesmanGrid()->GetModel()->GetRecordCount(), 1);
    EXPECT_NE(RowOf(page, kim), nullptr);
    // Opening the tab loads the salesmen but no figures. The ten columns checked next are the ten
    // values that Figures returns for a loaded row.
    EXPECT_EQ(page->DataGrid()->GetModel()->GetRecordCount(), 0);
    EXPECT_EQ(page->DataGrid()->GetModel()->GetColumnCount(), 10);

    // "조 회" without a chosen salesman.
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_LOAD));
    // The command counts as executed even though nothing was loaded; the refusal shows only as a
    // message box. The fatal assertion protects the access to boxes[0] that follows.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("영업기사를 선택하세요"));
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("알림"));
    EXPECT_EQ(page->DataGrid()->GetModel()->GetRecordCount(), 0);

    // Selecting the tab again reloads the list and keeps the choice.
    page->OnSalesmanClick(RowOf(page, kim));
    const int park = NewSalesman(QStringLiteral("박영업"));
    // He was written straight to the database, so the page can't know him until something makes it
    // reload.
    EXPECT_EQ(RowOf(page, park), nullptr);
    ASSERT_TRUE(view->SelectPage(CTabBusinessForm::PageSettlement));
    EXPECT_NE(RowOf(page, park), nullptr);
    EXPECT_EQ(page->m_nSalesmanID, kim);
}

TEST_F(SalesmanSection, DialogCommandsReloadTheList)
{
    CTabBusinessForm* page = Show();
    ASSERT_NE(page, nullptr);
    int answer = QDialog::Rejected;
    QStringList opened;
    bool customerless = false;
    // Takes the place of running the dialog modally. The captures are by reference, so changing
    // answer between commands changes what the next dialog returns.
    page->m_fnRunDialog = [&](QDialog& d) {
        opened << d.objectName();
        if (auto* list = dynamic_cast<CDlgSalesman*>(&d))
            customerless = list->m_nCustomerID == 0 && !list->m_bManyCustomers;
        // Someone else adds a salesman meanwhile: only a reload shows it.
        NewSalesman(QStringLiteral("영업%1").arg(opened.size()));
        return answer;
    };
    // 1437 cancelled: no reload; with OK: reloaded.
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_NEW_SALESMAN));
    // The database already holds one salesman, added while the dialog was open, but the cancelled
    // dialog leaves the grid as it was.
    EXPECT_EQ(page->SalesmanGrid()->GetModel()->GetRecordCount(), 0);
    answer = QDialog::Accepted;
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_NEW_SALESMAN));
    // Each dialog run adds one salesman, so the reload shows two: the one missed after the cancel
    // and the one just added.
    EXPECT_EQ(page->SalesmanGrid()->GetModel()->GetRecordCount(), 2);
    // 286 closed with "닫기": reloaded all the same.
    answer = QDialog::Rejected;
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_SALESMEN));
    // The list dialog can delete salesmen before it is closed, so its result says nothing about
    // whether the list changed, and the reload has to come regardless.
    EXPECT_EQ(page->SalesmanGrid()->GetModel()->GetRecordCount(), 3);
    EXPECT_TRUE(customerless);
    EXPECT_EQ(opened, (QStringList{"1425", "1425", "1204"}));
}

// A salesman added through one page's dialog shows on the section's other
// two pages at once; deleted through the list dialog, he leaves them all.
TEST_F(SalesmanSection, TheOtherPagesFollowASalesmanAddedOrDeleted)
{
    CTabBusinessForm* settlement = Show();
    ASSERT_NE(settlement, nullptr);
    auto* view = qobject_cast<CViewBusiness*>(frame->FindMainView(CMainFrame::TabBusiness));
    ASSERT_NE(view, nullptr);
    // Both pages are shown once before anything changes, so their lists are already loaded.
    // Otherwise a first load after the addition could pass for an update.
    std::vector<CTabBusinessForm*> others;
    for (int id : {CTabBusinessForm::PageOrders, CTabBusinessForm::PageCustomers}) {
        ASSERT_TRUE(view->SelectPage(id));
        others.push_back(qobject_cast<CTabBusinessForm*>(view->FindPage(id)));
        ASSERT_NE(others.back(), nullptr);
    }
    // The commands are run from the settlement page, and the other two are not selected again
    // before they are checked.
    ASSERT_TRUE(view->SelectPage(CTabBusinessForm::PageSettlement));

    // Both returns have to be of type int, since a lambda without a declared return type can't mix
    // int with the QDialog enumeration; hence the casts.
    settlement->m_fnRunDialog = [](QDialog& d) {
        auto* add = dynamic_cast<CDlgSalesmanAdd*>(&d);
        if (!add)
            return int(QDialog::Rejected);
        add->Edit(CDlgSalesmanAdd::IDC_NAME)->setText(QStringLiteral("새영업"));
        add->Edit(CDlgSalesmanAdd::IDC_LOGIN_ID)->setText(QStringLiteral("newsales"));
        add->Edit(CDlgSalesmanAdd::IDC_PASSWORD)->setText(QStringLiteral("pw"));
        add->Edit(CDlgSalesmanAdd::IDC_FEE)->setText(QStringLiteral("5"));
        add->FeeKindCombo()->setCurrentIndex(0);
        // Clicking the real button runs the dialog's own save, so the result returned is the one
        // the dialog set itself.
        add->SaveButton()->click();
        return add->result();
    };
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_NEW_SALESMAN));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
    // If no such row exists the conversion gives 0, and the next assertion stops the test before
    // it looks for a salesman 0.
    const int added = Scalar("SELECT salesman_id FROM salesmen WHERE name = '새영업'").toInt();
    ASSERT_GT(added, 0);
    for (CTabBusinessForm* page : others)
        EXPECT_NE(RowOf(page, added), nullptr) << page->m_nPageID;

    settlement->m_fnRunDialog = [added](QDialog& d) {
        auto* list = dynamic_cast<CDlgSalesman*>(&d);
        if (!list)
            return int(QDialog::Rejected);
        CReportModel* m = list->Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordBusiness*>(m->GetRecord(i)); r && r->m_nSalesmanID == added)
                list->OnRowClick(r);
        // OnDelete takes no argument, so the row has to be chosen by the click in the loop above
        // before it is called.
        list->OnDelete();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_SALESMEN));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제되었습니다")});
    for (CTabBusinessForm* page : others)
        EXPECT_EQ(RowOf(page, added), nullptr) << page->m_nPageID;
}

// Seeded customers with completed orders are given to a salesman; the page's
// figures are those of their orders summed here.
TEST_F(SalesmanSection, SettlementFiguresAreThoseOfTheCustomersOrders)
{
    // Picks up to five of the head office's customers with the most state 6 orders in the last 30
    // days, ties broken by id so that the choice is repeatable. Without a match string_agg yields
    // null, which the assertion below catches as an empty string.
    const QString customers = Scalar(QStringLiteral(
        "SELECT string_agg(customer_id::text, ',') FROM (SELECT o.customer_id FROM "
        "(SELECT customer_id, state, dt_register FROM tbOrderOld UNION ALL "
        "SELECT customer_id, state, dt_register FROM tbOrder) o "
        "JOIN customers c ON c.customer_id = o.customer_id JOIN companies co ON co.company_id = c.company_id "
        "WHERE co.parent_code = %1 AND o.state = 6 AND o.dt_register >= current_date - 30 "
        "GROUP BY o.customer_id ORDER BY count(*) DESC, o.customer_id LIMIT 5) x").arg(kHead));
    ASSERT_FALSE(customers.isEmpty()) << "the seed has completed orders";
    const QDate first = QDate::currentDate().addDays(-30);
    const QDate last = QDate::currentDate();

    // The orders, live and archived, as rows "id,pay,fare,commission,state,day,archived".
    const QString rows = Scalar(QStringLiteral(
        "SELECT string_agg(concat_ws(',', order_id, pay_kind, total_fare, commission_amount, state, "
        "to_char(dt_register, 'YYYYMMDD'), arch), ';') FROM ("
        "SELECT order_id, pay_kind, total_fare, commission_amount, state, dt_register, 1 AS arch FROM tbOrderOld "
        "WHERE customer_id IN (%1) UNION ALL "
        "SELECT order_id, pay_kind, total_fare, commission_amount, state, dt_register, 0 FROM tbOrder "
        "WHERE customer_id IN (%1)) x").arg(customers));
    struct Order {
        int pay, fare, commission, state, day;
    };
    std::map<int, Order> orders; // an archived copy wins
    for (const QString& row : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = row.split(QLatin1Char(','));
        // concat_ws leaves out null values, so a null column would shift the fields after it; the
        // count of seven catches that.
        ASSERT_EQ(f.size(), 7);
        const int id = f[0].toInt();
        // The rows come in no fixed order. A live row is skipped when the id is already known, and
        // an archived row overwrites, so the archived copy stays whichever arrives first.
        if (f[6] == QLatin1String("0") && orders.count(id))
            continue;
        orders[id] = {f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()};
    }
    // Days are compared as plain integers in the form to_char gives them: 5 January 2026 is
    // 20260105, so numeric order is date order.
    const int firstDay = first.year() * 10000 + first.month() * 100 + first.day();
    const int lastDay = last.year() * 10000 + last.month() * 100 + last.day();
    // Slots 0 to 2 count cash, other and all orders, 3 to 5 sum their fares likewise, and 6 and 7
    // sum the cash and other commission. A cash order with fare 12000 and commission 2400 adds 1
    // to slots 0 and 2, 12000 to slots 3 and 5, and 2400 to slot 6.
    qint64 want[8] = {};
    for (const auto& [id, o] : orders) {
        if (o.state != 6 || o.day < firstDay || o.day > lastDay)
            continue;
        const bool cash = o.pay == 0 || o.pay == 1;
        ++want[cash ? 0 : 1];
        ++want[2];
        want[cash ? 3 : 4] += o.fare;
        want[5] += o.fare;
        want[cash ? 6 : 7] += o.commission;
    }
    // With no orders every figure would be zero and the comparison would prove nothing.
    ASSERT_GT(want[2], 0);

    struct Fee {
        int fee, kind;
        qint64 salesFee;
    };
    const qint64 commission = want[6] + want[7];
    // Kind 0 is a percentage of the commission, cut to a whole number: 10 percent of 12345 gives
    // 1234. Kind 1 is an amount per order: 10 over 7 orders gives 70.
    const Fee fees[] = {{10, 0, commission * 10 / 100}, {0, 0, 0}, {10, 1, want[2] * 10}};
    std::vector<int> ids;
    for (const Fee& f : fees)
        ids.push_back(NewSalesman(QStringLiteral("정산%1_%2").arg(f.fee).arg(f.kind), f.fee, f.kind));
    CCustomerService service(App());
    for (const QString& customer : customers.split(QLatin1Char(',')))
        ASSERT_EQ(service.SetSalesman(customer.toInt(), ids[0], App().m_nUserID), 1);

    CTabBusinessForm* page = Show();
    ASSERT_NE(page, nullptr);
    // The period must be set before the double click, because that loads at once with the dates
    // then in the ribbon.
    page->RibbonDate(700)->setDate(first);
    page->RibbonDate(701)->setDate(last);
    // A double click loads at once; the figures follow the salesman's fee.
    page->OnSalesmanDblClick(RowOf(page, ids[0]));
    std::vector<qint64> expected(want, want + 8);
    expected.push_back(commission);
    expected.push_back(fees[0].salesFee);
    EXPECT_EQ(Figures(page), expected);

    // The other fee settings over the same customers, through "조 회".
    for (size_t i = 1; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        // Hands all the customers to the next salesman, so the orders behind the figures stay the
        // same and only the fee setting differs.
        Sql(QStringLiteral("UPDATE customers SET salesman_id = %1 WHERE salesman_id = %2").arg(ids[i]).arg(ids[i - 1]));
        page->OnSalesmanClick(RowOf(page, ids[i]));
        ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_LOAD));
        // Only the last of the ten figures depends on the salesman's fee; the other nine have to
        // stay as they were.
        expected[9] = fees[i].salesFee;
        EXPECT_EQ(Figures(page), expected);
    }

    // A period without orders gives a row of zeros.
    page->RibbonDate(700)->setDate(QDate(2001, 1, 1));
    page->RibbonDate(701)->setDate(QDate(2001, 1, 31));
    ASSERT_TRUE(frame->Commands()->Execute(CTabBusinessForm::ID_LOAD));
    // Ten zeros are not the same as the empty vector Figures gives for a grid without a row, so
    // this also proves that a row was loaded.
    EXPECT_EQ(Figures(page), std::vector<qint64>(10, 0));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

} // namespace
