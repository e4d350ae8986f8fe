// The salesman section under the operators' rights, on the demo office's
// database. A salesman's settlement shows money only to an operator with the
// settlement right or the right to see amounts; registering, changing and
// deleting salesmen takes the settlement right. The window offers nothing
// more, and the server refuses and withholds the same when asked directly.
#include "SalesmenFixture.h"
#include "controls/CRecordBusiness.h"
#include "customers/CDlgSalesman.h"
#include "customers/CDlgSalesmanAdd.h"
#include "customers/CTabBusinessForm.h"
#include "customers/SalesmanCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "support/RibbonClicks.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace salesmen;

class SalesmanRights : public SalesmenDb {
protected:
    void SetUp() override
    {
        SalesmenDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // the seeded clerk's rights, whatever an earlier case gave him
        Sql(QStringLiteral("UPDATE operators SET right_settlement = false, right_show_amount = false "
                           "WHERE login_id = 'hb_call1'"));
        // A salesman of the head office with customers who completed orders
        // in the last month.
        kim = NewSalesman(QStringLiteral("김영업"), 10, 0);
        Sql(QStringLiteral(
                "UPDATE customers SET salesman_id = %1, salesman_name = '김영업' WHERE customer_id IN ("
                "SELECT o.customer_id FROM (SELECT customer_id, state, dt_register FROM tbOrderOld UNION ALL "
                "SELECT customer_id, state, dt_register FROM tbOrder) o "
                "JOIN customers c ON c.customer_id = o.customer_id JOIN companies co ON co.company_id = c.company_id "
                "WHERE co.parent_code = %2 AND o.state = 6 AND o.dt_register >= current_date - 30 "
                "GROUP BY o.customer_id ORDER BY count(*) DESC, o.customer_id LIMIT 5)")
                .arg(kim)
                .arg(kHead));
        // What the demo operator, who holds every right, reads of him.
        const CResult<std::vector<tagSalesData>> all = CSalesmanService(App()).SalesData(kim, First(), Last());
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), 1u);
        full = all.Value()[0];
        ASSERT_GT(full.nCashCalls, 0);
        ASSERT_GT(full.nAmount, 0);
        ASSERT_GT(full.nCashCommission + full.nCreditCommission, 0) << "some orders carry a commission";
    }
    void TearDown() override
    {
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        SalesmenDb::TearDown();
    }

    static int First()
    {
        const QDate d = QDate::currentDate().addDays(-30);
        return d.year() * 10000 + d.month() * 100 + d.day();
    }
    static int Last()
    {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    }

    // Logs the operator in; the client takes its company and rights from the
    // operator's record, as the login does.
    static void LogInOperator(const QString& login)
    {
        CPloverApp& app = App();
        const QString where = QStringLiteral(" FROM operators WHERE login_id = '%1'").arg(login);
        app.m_nUserID = Scalar(QStringLiteral("SELECT user_id") + where).toInt();
        app.m_nCompanyCode = Scalar(QStringLiteral("SELECT company_id") + where).toInt();
        app.m_bRightSettlement = Scalar(QStringLiteral("SELECT right_settlement::int") + where) == QLatin1String("1");
        app.m_bRightShowAmount = Scalar(QStringLiteral("SELECT right_show_amount::int") + where) == QLatin1String("1");
        LogInAs(app.m_nUserID);
    }

    // A main frame with the salesman section, shown, its ribbon tab clicked:
    // the settlement page.
    CTabBusinessForm* OpenSection()
    {
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        RegisterSalesmanCommands(App(), frame.get());
        frame->resize(1200, 800);
        frame->show();
        QApplication::processEvents();
        if (!ClickRibbonTab(frame->RibbonBar(), CMainFrame::TabBusiness))
            return nullptr;
        QApplication::processEvents();
        frame->UpdateCommandUI();
        return qobject_cast<CTabBusinessForm*>(frame->ActivePage());
    }
    QToolButton* RibbonButton(int id) const
    {
        return frame->RibbonBar()->ControlAs<QToolButton>(CMainFrame::TabBusiness, id);
    }
    static QStringList Captions(CReportControl* grid)
    {
        QStringList out;
        CReportModel* m = grid->GetModel();
        for (int i = 0; i < m->GetColumnCount(); ++i)
            out << m->GetColumn(i)->GetCaption();
        return out;
    }
    // Double clicks the salesman's row in the page's list.
    static bool DoubleClickSalesman(CTabBusinessForm* page, int salesmanId)
    {
        CReportControl* grid = page->SalesmanGrid();
        CReportModel* m = grid->GetModel();
        for (int i = 0; i < m->GetRowCount(); ++i) {
            auto* r = m->GetRow(i) ? dynamic_cast<CRecordBusiness*>(m->GetRow(i)->GetRecord()) : nullptr;
            if (!r || r->m_nSalesmanID != salesmanId)
                continue;
            const QPoint at = grid->GetView()->visualRect(m->index(i, 0)).center();
            QTest::mouseClick(grid->GetView()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->GetView()->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            return true;
        }
        return false;
    }
    // What the data grid's one row shows, column by column.
    static QStringList Shown(CTabBusinessForm* page)
    {
        QStringList out;
        CReportModel* m = page->DataGrid()->GetModel();
        if (m->GetRecordCount() != 1)
            return out;
        for (int i = 0; i < m->GetColumnCount(); ++i)
            out << m->GetRecord(0)->GetItem(m->GetColumn(i)->GetItemIndex())->GetCaption(nullptr);
        return out;
    }
    static QString Num(qint64 v) { return QLocale(QLocale::English).toString(v); }

    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    int kim = 0;
    tagSalesData full;
};

// The section as each operator of the demo meets it: the settlement's
// columns, and the two salesman commands of the ribbon.
TEST_F(SalesmanRights, TheSectionOffersMoneyAndSalesmenByRight)
{
    const QStringList calls = {"현금콜", "신용콜", "합계콜"};
    const QStringList all = {"현금콜",   "신용콜",     "합계콜",     "현금금액", "신용금액",
                             "합계금액", "현금수수료", "신용수수료", "총수수료", "영업비"};
    struct Case {
        const char* login;
        QStringList columns;
        bool keeps;
    };
    const Case cases[] = {
        {"hb_call1", calls, false},  // neither 정산 nor 금액표시
        {"nuri_mapo", calls, false}, // the same, of the other head office
        {"hb_gangnam", all, true},   // both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        LogInOperator(QString::fromUtf8(c.login));
        CTabBusinessForm* page = OpenSection();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_nPageID, CTabBusinessForm::PageSettlement);
        EXPECT_EQ(Captions(page->DataGrid()), c.columns);
        for (int id : {CTabBusinessForm::ID_NEW_SALESMAN, CTabBusinessForm::ID_SALESMEN}) {
            QToolButton* button = RibbonButton(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->isEnabled(), c.keeps) << id;
        }
        // A click on "영업자 등록" opens the record dialog only for who may keep salesmen.
        QStringList opened;
        page->m_fnRunDialog = [&opened](QDialog& d) {
            opened << d.objectName();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(RibbonButton(CTabBusinessForm::ID_NEW_SALESMAN), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(opened, c.keeps ? QStringList{"1425"} : QStringList{});
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
}

// The clerk without 정산 and 금액표시 loads the salesman's settlement: the
// calls, and no money anywhere in the row, although the row's record is
// built as for anyone.
TEST_F(SalesmanRights, TheClerkSeesTheCallsAndNoMoney)
{
    LogInOperator(QStringLiteral("hb_call1"));
    ASSERT_FALSE(App().m_bRightSettlement);
    ASSERT_FALSE(App().m_bRightShowAmount);
    CTabBusinessForm* page = OpenSection();
    ASSERT_NE(page, nullptr);
    page->RibbonDate(700)->setDate(QDate::currentDate().addDays(-30));
    page->RibbonDate(701)->setDate(QDate::currentDate());
    ASSERT_TRUE(DoubleClickSalesman(page, kim));
    EXPECT_EQ(Shown(page), (QStringList{Num(full.nCashCalls), Num(full.nCreditCalls), Num(full.nCalls)}));
    // the column-header menu has no money column to show either
    CReportModel* m = page->DataGrid()->GetModel();
    for (int i = 0; i < m->GetColumnCount(); ++i)
        EXPECT_LT(m->GetColumn(i)->GetItemIndex(), 3);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

// Picking a salesman for a customer stays open to the clerk; keeping the
// salesmen does not: the list's three buttons are off, a double click only
// picks the row, and the record dialog stores nothing.
TEST_F(SalesmanRights, TheClerkPicksButNeitherAddsNorChangesNorDeletes)
{
    LogInOperator(QStringLiteral("hb_call1"));
    CDlgSalesman list(App());
    list.m_nCustomerID = a;
    QStringList opened;
    list.m_fnRunDialog = [&opened](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    };
    list.OnInitDialog();
    for (int id : {CDlgSalesman::IDC_ADD, CDlgSalesman::IDC_EDIT, CDlgSalesman::IDC_DELETE}) {
        auto* button = list.findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->isEnabled()) << id;
    }
    CReportModel* m = list.Grid()->GetModel();
    ASSERT_EQ(m->GetRecordCount(), 1);
    list.OnRowDblClick(m->GetRecord(0));
    EXPECT_EQ(list.m_nSalesmanID, kim);
    EXPECT_EQ(list.m_strName, QStringLiteral("김영업"));
    EXPECT_TRUE(opened.isEmpty());

    CDlgSalesmanAdd add(App());
    add.OnInitDialog();
    add.Edit(CDlgSalesmanAdd::IDC_NAME)->setText(QStringLiteral("몰래영업"));
    add.Edit(CDlgSalesmanAdd::IDC_LOGIN_ID)->setText(QStringLiteral("sneak"));
    add.Edit(CDlgSalesmanAdd::IDC_PASSWORD)->setText(QStringLiteral("pw"));
    add.Edit(CDlgSalesmanAdd::IDC_FEE)->setText(QStringLiteral("5"));
    add.SaveButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("회사정산 권한이 없습니다.")});
    EXPECT_NE(add.result(), int(QDialog::Accepted));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM salesmen WHERE name = '몰래영업'")), QStringLiteral("0"));
}

// The server, asked directly by an operator of each set of rights: the
// settlement's money only with 정산 or 금액표시; a salesman registered,
// changed or deleted only with 정산.
TEST_F(SalesmanRights, TheServerWithholdsMoneyAndRefusesChangesByRight)
{
    const int spare = NewSalesman(QStringLiteral("박영업"));
    struct Case {
        const char* name;
        bool settlement, showAmount;
        bool money, keeps;
    };
    const Case cases[] = {
        {"neither", false, false, false, false},
        {"금액표시", false, true, true, false},
        {"정산", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("UPDATE operators SET right_settlement = %1, right_show_amount = %2 "
                           "WHERE login_id = 'hb_call1'")
                .arg(c.settlement ? "true" : "false", c.showAmount ? "true" : "false"));
        LogInOperator(QStringLiteral("hb_call1"));
        sink.clear();
        CSalesmanService service(App());

        const CResult<std::vector<tagSalesData>> data = service.SalesData(kim, First(), Last());
        ASSERT_TRUE(data);
        ASSERT_EQ(data->size(), 1u);
        const tagSalesData& d = data.Value()[0];
        EXPECT_EQ(std::vector<int>({d.nCashCalls, d.nCreditCalls, d.nCalls}),
                  std::vector<int>({full.nCashCalls, full.nCreditCalls, full.nCalls}));
        const auto money = [](const tagSalesData& s) {
            return std::vector<int>({s.nCashAmount, s.nCreditAmount, s.nAmount, s.nCashCommission,
                                     s.nCreditCommission});
        };
        EXPECT_EQ(money(d), c.money ? money(full) : std::vector<int>(5, 0));

        tagSalesmanSave s;
        s.strName = QStringLiteral("%1영업").arg(QString::fromUtf8(c.name));
        s.strLoginID = QStringLiteral("new%1").arg(int(c.settlement) * 2 + int(c.showAmount));
        s.strPassword = QStringLiteral("pw");
        s.nFee = 3;
        const CResult<int> added = service.SaveSalesman(kHead, s, App().m_nUserID);
        EXPECT_EQ(bool(added), c.keeps);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM salesmen WHERE name = '%1'").arg(s.strName)),
                  c.keeps ? QStringLiteral("1") : QStringLiteral("0"));

        s.nSalesmanID = kim;
        s.strName = QStringLiteral("김영업%1").arg(QString::fromUtf8(c.name));
        const CResult<int> changed = service.SaveSalesman(kHead, s, App().m_nUserID);
        EXPECT_EQ(bool(changed), c.keeps);
        const QString kimNow = Scalar(QStringLiteral("SELECT name FROM salesmen WHERE salesman_id = %1").arg(kim));
        EXPECT_EQ(kimNow == s.strName, c.keeps) << qPrintable(kimNow);
        if (!c.keeps) {
            EXPECT_EQ(added.Message(), QStringLiteral("영업사원을 등록하지 못했습니다.\n\n회사정산 권한이 없습니다."));
            EXPECT_EQ(changed.Message(), QStringLiteral("영업사원을 수정하지 못했습니다.\n\n회사정산 권한이 없습니다."));
            const CResult<int> deleted = service.DeleteSalesman(spare);
            EXPECT_FALSE(deleted);
            EXPECT_EQ(deleted.Message(), QStringLiteral("삭제작업이 실패했습니다.\n\n회사정산 권한이 없습니다."));
            EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM salesmen WHERE salesman_id = %1").arg(spare)),
                      QStringLiteral("1"));
        }
    }
    // 정산 deletes.
    EXPECT_TRUE(CSalesmanService(App()).DeleteSalesman(spare));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM salesmen WHERE salesman_id = %1").arg(spare)),
              QStringLiteral("0"));
    // the refusals were the service's answers: no box
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
}

} // namespace
