// Mileage against the real database: the ledger procedures through the
// customer service, the mileage dialog offscreen, and the order board's
// command that opens it.
#include "controls/CDocCellSources.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "customers/CDlgMileage.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CSecretStore.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A customer and a business client with the same id, both of head office
// 1000, and a customer of head office 2000.
constexpr int kOwner = 880001;
// The seed gives this customer a balance of 50, which the refusal test reads back as the second
// half of "1000,50".
constexpr int kForeign = 880002;
// Opening balances are written straight into the owner rows with no ledger entry behind them, so a
// first credit of 500 shows a total of 1500 over a single ledger row. The two owners differ in
// balance, so that a mix-up between them shows.
constexpr int kOwnBalance = 1000;
constexpr int kBizBalance = 300;

// Each test starts from an empty ledger and freshly inserted owners, so tests may count ledger
// rows over the whole table and expect exact balances.
class Mileage : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself before it touches the database.
        if (HasFatalFailure())
            return;
        // The deletes come first because the ids are fixed: rows left by an earlier test would
        // otherwise clash with the inserts. %1 serves both the customer and the business client,
        // which is what gives them the same id.
        Sql(QStringLiteral(
                "DELETE FROM mileage_ledger; DELETE FROM customers WHERE customer_id IN (%1, %2);"
                "DELETE FROM biz_clients WHERE biz_id = %1;"
                "INSERT INTO customers (customer_id, company_id, name, tel, dept, mileage) VALUES "
                "(%1, 1001, '가나상회', '0212345678', '총무부', %3), (%2, 2000, '누리고객', '0311112222', '', 50);"
                "INSERT INTO biz_clients (biz_id, company_id, name, manager, tel, mileage) VALUES "
                "(%1, 1000, '가나물산', '김담당', '0298765432', %4)")
                .arg(kOwner).arg(kForeign).arg(kOwnBalance).arg(kBizBalance));
        App().m_nCompanyCode = 1000;
        // The tests read this id back and pass it as the acting operator; the refusal case uses
        // the id plus one.
        App().m_nUserID = LogInToCompany(1000);
    }
    // Ledger rows at given times (kind 0 earned by an order, 1 credit).
    static void Entry(int biz, int amount, int total, int kind, const char* when, const char* memo = "")
    {
        // Inserts past the service, so the time can be chosen and the owner's balance does not
        // move; the total is whatever the caller states. The memo goes between quotes as it is, so
        // it must not contain an apostrophe.
        Sql(QStringLiteral("INSERT INTO mileage_ledger (owner_kind, owner_id, amount, total, kind, memo, company_id, "
                           "user_id, created) VALUES (%1, %2, %3, %4, %5, '%6', 1000, 0, '%7')")
                .arg(biz).arg(kOwner).arg(amount).arg(total).arg(kind).arg(QString::fromUtf8(memo))
                .arg(QString::fromUtf8(when)));
    }
    // One string per row, such as "200/300/0" for amount, total and kind, lets a single list
    // comparison check values, count and order together.
    static QStringList Amounts(const std::vector<CCustomerService::tagMileageEntry>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            out << QStringLiteral("%1/%2/%3").arg(r.nAmount).arg(r.nTotal).arg(r.nKind);
        return out;
    }
    static QString Ledger(int biz, int id)
    {
        // COALESCE turns an owner without rows into an empty text. A null memo would make that
        // row's whole concatenation null and string_agg would skip it, so a missing memo has to be
        // stored as empty text to appear here.
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(amount || '/' || total || '/' || kind || '/' || memo "
                                     "|| '/' || company_id || '/' || user_id, ' ' ORDER BY entry_id), '') "
                                     "FROM mileage_ledger WHERE owner_kind = %1 AND owner_id = %2")
                          .arg(biz).arg(id));
    }
    // Checks on texts() compare the whole list, so a test clears the sink before a step whose
    // messages it wants to see alone.
    RecordingMessageSink sink;
};

// The second call builds on the first: 1000 + 500 = 1500, then 1500 - 2000 = -500. The returned
// value, the customer's row and the ledger total must agree, and a balance below zero is accepted.
TEST_F(Mileage, CreditMovesTheBalanceAndTheRunningTotalTogether)
{
    CCustomerService service(App());
    const int user = App().m_nUserID;
    // The quotes in the memo must reach the ledger unchanged. Company 1001 is the customer's own
    // company, below head office 1000.
    const CResult<int> first = service.SetMileage(kOwner, 500, 1001, user, QStringLiteral("이벤트 '적립'"), 0);
    ASSERT_TRUE(first) << first.Message().toStdString();
    EXPECT_EQ(first.Value(), 1500);
    const CResult<int> second = service.SetMileage(kOwner, -2000, 1001, user, QString(), 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Value(), -500); // a debit is sent and booked unchanged
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mileage FROM customers WHERE customer_id = %1").arg(kOwner)),
              QStringLiteral("-500"));
    // A debit is booked with kind 1 just like a credit; only the sign of the amount tells them
    // apart. The single arg fills the operator id in both rows.
    EXPECT_EQ(Ledger(0, kOwner), QStringLiteral("500/1500/1/이벤트 '적립'/1001/%1 -2000/-500/1//1001/%1").arg(user));

    const auto owner = service.MileageOwner(kOwner, 0);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->nBalance, -500);
    EXPECT_EQ(owner->strName, QStringLiteral("가나상회"));
    EXPECT_EQ(owner->strDept, QStringLiteral("총무부"));
    EXPECT_EQ(owner->strPhone, QStringLiteral("0212345678"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

TEST_F(Mileage, RefusedCreditsChangeNothing)
{
    CCustomerService service(App());
    const int user = App().m_nUserID;
    struct Case {
        const char* name;
        int id, amount, company, user, biz;
    };
    // Each case changes one argument of an otherwise acceptable call (kOwner, 100, 1000, user, 0),
    // so a refusal can be traced to that argument.
    const Case cases[] = {
        {"another head office's customer", kForeign, 100, 1000, user, 0},
        {"a company of another head office", kOwner, 100, 2000, user, 0},
        {"another operator", kOwner, 100, 1000, user + 1, 0},
        {"an unknown customer", 870000, 100, 1000, user, 0},
        {"an amount of 0", kOwner, 0, 1000, user, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CResult<int> r = service.SetMileage(c.id, c.amount, c.company, c.user, QString(), c.biz);
        EXPECT_FALSE(r);
        // The message is the same whatever the reason for the refusal.
        EXPECT_EQ(r.Message(), QStringLiteral("적립금을 입금하지 못했습니다."));
    }
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(mileage::text, ',' ORDER BY customer_id) FROM customers "
                                    "WHERE customer_id IN (%1, %2)").arg(kOwner).arg(kForeign)),
              QStringLiteral("1000,50"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM mileage_ledger"), QStringLiteral("0"));

    // Reads of another head office's customer are refused too, and said so.
    sink.clear();
    EXPECT_FALSE(service.MileageOwner(kForeign, 0));
    EXPECT_FALSE(sink.boxes.isEmpty());
    // Cleared between the two reads, so that the second one has to report its own refusal.
    sink.clear();
    EXPECT_FALSE(service.SearchMileage(kForeign, 0, QDate(2026, 1, 1), QDate(2026, 12, 31), 0));
    EXPECT_FALSE(sink.boxes.isEmpty());
    sink.clear();
    // An unknown id reads as no row.
    EXPECT_EQ(service.MileageOwner(870000, 0).Code(), CResultCode::kNoRow);
}

TEST_F(Mileage, SearchByPeriodAndKind)
{
    // The four entries sit on both sides of the midnights around March 10. The period is half
    // open: 00:00:00 of the first day is in, 23:59:59 of the last day is in, and 00:00:00 of the
    // day after is out.
    Entry(0, 100, 100, 0, "2026-03-09 23:59:59", "전날");
    Entry(0, 200, 300, 0, "2026-03-10 00:00:00", "오더");
    Entry(0, 400, 700, 1, "2026-03-10 23:59:59", "입금");
    Entry(0, 800, 1500, 0, "2026-03-11 00:00:00", "다음날");
    CCustomerService service(App());
    struct Case {
        const char* name;
        // The search kind is not the ledger kind: 0 lists both, 1 lists orders (ledger kind 0) and
        // 2 lists credits (ledger kind 1).
        int kind;
        QDate first, last;
        QStringList rows;
    };
    const QDate d10(2026, 3, 10);
    const Case cases[] = {
        {"one day lists that whole day", 0, d10, d10, {"200/300/0", "400/700/1"}},
        {"orders only", 1, d10, d10, {"200/300/0"}},
        {"credits only", 2, d10, d10, {"400/700/1"}},
        {"three days, oldest first", 0, d10.addDays(-1), d10.addDays(1),
         {"100/100/0", "200/300/0", "400/700/1", "800/1500/0"}},
        {"orders of three days", 1, d10.addDays(-1), d10.addDays(1), {"100/100/0", "200/300/0", "800/1500/0"}},
        {"a day without entries", 0, d10.addDays(5), d10.addDays(5), {}},
        {"a period turned round", 0, d10.addDays(1), d10.addDays(-1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = service.SearchMileage(kOwner, c.kind, c.first, c.last, 0);
        ASSERT_TRUE(rows);
        EXPECT_EQ(Amounts(rows.Value()), c.rows);
    }
    // This is the call of the last case in the table, the period turned round, so a case added
    // after it changes the expected text. The last day is sent as the following midnight: March 9
    // becomes '2026-03-10 00:00'.
    EXPECT_EQ(service.LastCallText(), QStringLiteral("ca_SearchMileage (%1, 0, '2026-03-11 00:00', '2026-03-10 00:00', 0)")
                                          .arg(kOwner));
    const auto day = service.SearchMileage(kOwner, 0, d10, d10, 0);
    ASSERT_EQ(day->size(), 2u);
    EXPECT_EQ(day->at(1).strMemo, QStringLiteral("입금"));
    EXPECT_EQ(day->at(1).dtWhen, QDateTime(d10, QTime(23, 59, 59)));
}

TEST_F(Mileage, CustomerAndBusinessClientWithTheSameIdKeepSeparateLedgers)
{
    CCustomerService service(App());
    const int user = App().m_nUserID;
    ASSERT_EQ(service.SetMileage(kOwner, 70, 1000, user, QStringLiteral("고객"), 0).Value(), kOwnBalance + 70);
    // The final argument picks the owner table: 0 for the customer, 1 for the business client.
    // Without it the shared id would be ambiguous.
    ASSERT_EQ(service.SetMileage(kOwner, 5, 1000, user, QStringLiteral("거래처"), 1).Value(), kBizBalance + 5);
    for (int biz : {0, 1}) {
        SCOPED_TRACE(biz);
        // The period is wide because the service takes no booking time from the caller.
        const auto rows = service.SearchMileage(kOwner, 0, QDate(2000, 1, 1), QDate(2100, 1, 1), biz);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ(rows->at(0).strMemo, biz ? QStringLiteral("거래처") : QStringLiteral("고객"));
    }
    const auto client = service.MileageOwner(kOwner, 1);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->nBalance, kBizBalance + 5);
    EXPECT_EQ(client->strName, QStringLiteral("가나물산"));
    // For a business client the department field carries the contact's name.
    EXPECT_EQ(client->strDept, QStringLiteral("김담당"));
    // Read after both credits: the customer gained 70 and none of the client's 5.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mileage FROM customers WHERE customer_id = %1").arg(kOwner)),
              QString::number(kOwnBalance + 70));
}

// ---- the dialog ---------------------------------------------------------------

class MileageDialog : public Mileage {
protected:
    // The owner has to be set before OnInitDialog, which loads the details and the list for it.
    // The dialog is never executed, so no modal loop runs.
    void Open(int id, int biz)
    {
        dlg = std::make_unique<CDlgMileage>(App());
        dlg->m_nCustomerID = id;
        dlg->m_nBiz = biz;
        dlg->OnInitDialog();
    }
    // Controls are found by their numeric id as object name. An id that is not a line edit gives a
    // null pointer here, so pass only ids of edit fields.
    QString Text(int id) const { return dlg->findChild<QLineEdit*>(QString::number(id))->text(); }
    void Type(int id, const QString& text) { dlg->findChild<QLineEdit*>(QString::number(id))->setText(text); }
    int Rows() const { return dlg->Grid()->GetModel()->GetRecordCount(); }
    // As a member of the derived class it is destroyed before the sink in the base.
    std::unique_ptr<CDlgMileage> dlg;
};

TEST_F(MileageDialog, OpensWithTheDetailsAndTheLastSevenDays)
{
    Entry(0, 10, 1000, 0, "2020-01-01 10:00:00", "오래된 적립");
    // The period is the client's days.
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    // The byte array is a named variable because Entry takes a raw pointer, which must stay valid
    // during the call.
    Entry(0, 20, 1000, 0, now.constData(), "오늘");
    Open(kOwner, 0);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("적립하기"));
    EXPECT_EQ(Text(CDlgMileage::IDC_NAME), QStringLiteral("가나상회"));
    // Only the display is formatted: the stored 0212345678 gets its separators here, and the
    // balance 1000 its comma below.
    EXPECT_EQ(Text(CDlgMileage::IDC_PHONE), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(Text(CDlgMileage::IDC_DEPT), QStringLiteral("총무부"));
    EXPECT_EQ(Text(CDlgMileage::IDC_BALANCE), QStringLiteral("1,000"));
    EXPECT_EQ(dlg->findChild<QLabel*>(QString::number(CDlgMileage::IDC_DEPT_LABEL))->text(), QStringLiteral("부서"));
    EXPECT_EQ(dlg->m_dtTo, QDate::currentDate());
    // Both end days are searched, so today's entry falls inside the period.
    EXPECT_EQ(dlg->m_dtFrom, QDate::currentDate().addDays(-7));
    EXPECT_EQ(Rows(), 1); // today's entry, not the old one
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();

    // A business client: its contact under "담당자".
    Open(kOwner, 1);
    EXPECT_EQ(Text(CDlgMileage::IDC_NAME), QStringLiteral("가나물산"));
    EXPECT_EQ(Text(CDlgMileage::IDC_BALANCE), QString::number(kBizBalance));
    EXPECT_EQ(dlg->findChild<QLabel*>(QString::number(CDlgMileage::IDC_DEPT_LABEL))->text(), QStringLiteral("담당자"));
    // The two entries above belong to the customer with the same id and must not appear for the
    // client.
    EXPECT_EQ(Rows(), 0);

    // An unknown id: empty texts, balance 0, and it still opens.
    Open(0, 0);
    EXPECT_EQ(Text(CDlgMileage::IDC_NAME), QString());
    EXPECT_EQ(dlg->m_nMileage, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(MileageDialog, CreditShowsTheNewBalanceAndAFailedOneKeepsTheLast)
{
    Open(kOwner, 0);
    // Changing these members does not by itself move the date controls, hence the writeControls
    // call.
    dlg->m_dtFrom = QDate(2000, 1, 1);
    dlg->m_dtTo = QDate(2100, 1, 1); // whatever day the server keeps
    dlg->writeControls();

    // 0 is refused before any call.
    Type(CDlgMileage::IDC_AMOUNT, QStringLiteral("0"));
    // Clicking the button also checks that it is connected to the credit; the later steps call
    // OnCredit directly.
    dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("금액을 입력하세요")});
    EXPECT_EQ(Scalar("SELECT count(*) FROM mileage_ledger"), QStringLiteral("0"));

    sink.clear();
    Type(CDlgMileage::IDC_AMOUNT, QStringLiteral("500"));
    Type(CDlgMileage::IDC_MEMO, QStringLiteral("보너스"));
    dlg->OnCredit();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(dlg->m_nMileage, 1500);
    EXPECT_EQ(Text(CDlgMileage::IDC_BALANCE), QStringLiteral("1,500"));
    EXPECT_EQ(Text(CDlgMileage::IDC_AMOUNT), QStringLiteral("0"));
    EXPECT_EQ(Text(CDlgMileage::IDC_MEMO), QString());
    // The list is reloaded after the credit. An ASSERT is needed because record 0 is read next.
    ASSERT_EQ(Rows(), 1);
    CReportRecord* row = dlg->Grid()->GetModel()->GetRecord(0);
    EXPECT_EQ(row->GetItem(1)->GetCaption(nullptr), QStringLiteral("500"));
    EXPECT_EQ(row->GetItem(2)->GetCaption(nullptr), QStringLiteral("1,500"));
    EXPECT_EQ(row->GetItem(3)->GetCaption(nullptr), QStringLiteral("입금"));
    EXPECT_EQ(row->GetItem(4)->GetCaption(nullptr), QStringLiteral("보너스"));

    // The customer is gone: the credit fails, the balance stays 1500 on
    // screen and for the opener, and the amount stays for another try.
    Sql(QStringLiteral("DELETE FROM customers WHERE customer_id = %1").arg(kOwner));
    Type(CDlgMileage::IDC_AMOUNT, QStringLiteral("300"));
    dlg->OnCredit();
    // The sink still holds nothing from the successful credit, as checked above, so this one text
    // comes from the failure.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("적립금을 입금하지 못했습니다.")});
    EXPECT_EQ(dlg->m_nMileage, 1500);
    EXPECT_EQ(Text(CDlgMileage::IDC_BALANCE), QStringLiteral("1,500"));
    EXPECT_EQ(Text(CDlgMileage::IDC_AMOUNT), QStringLiteral("300"));
    EXPECT_EQ(Rows(), 1);
}

// ---- the order board's command 32898 -------------------------------------------

class BoardMileage : public Mileage {
protected:
    void SetUp() override
    {
        Mileage::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // The profile and the secret store are redirected before the frame and the view are built,
        // so these already work with the temporary directory.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbOrderConsign; DELETE FROM tbOrder");
        CPloverApp& app = App();
        app.m_company = CObjCompany();
        app.m_company.m_nParentCode = 1000;
        app.m_company.m_nCenterCode = 10;
        app.m_company.m_nGroupCode = 1;
        frame = std::make_unique<CMainFrame>(app);
        view = new CViewHome(frame.get());
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        frame->SetDocument(doc.get());
        for (int id : {1000, 1001}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = 1000;
            c->m_nCenterCode = 10;
            // The copy for the first map must be made before the move below, which leaves c empty.
            doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
            doc->m_mapOurCompany[id] = std::move(c);
        }
        sources = std::make_unique<CDocCellSources>(app, *doc);
        CCellSources::SetCurrent(sources.get());
    }
    void TearDown() override
    {
        // The shared pointers are cleared before their objects go. The frame is destroyed while
        // the document and sources still exist, and the sources go before the document they were
        // built on. The overrides are static and would otherwise carry over into later tests.
        CCellSources::SetCurrent(nullptr);
        App().m_pDoc = nullptr;
        frame.reset();
        sources.reset();
        doc.reset();
        CProfile::SetFileOverride(QString());
        CSecretStore::SetBackend(CSecretStore::Backend::Auto);
        Mileage::TearDown();
    }
    static int NewOrder(int customer)
    {
        return Scalar(QStringLiteral("INSERT INTO tbOrder (company_id, state, customer_id, start_place, dest_place, "
                                     "customer_name, dt_receive) VALUES (1000, 2, %1, '역삼동', '서교동', '가나상회', "
                                     "localtimestamp(0)) RETURNING order_id")
                          .arg(customer))
            .toInt();
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDocCellSources> sources;
};

TEST_F(BoardMileage, CommandOpensTheDialogForTheSelectedOrdersCustomer)
{
    // A second order of a different customer makes the selection matter: opening the dialog for
    // the wrong row would show another id.
    const int other = NewOrder(kForeign + 1000);
    const int order = NewOrder(kOwner);
    // The timer handler is called directly to fill the board without waiting for the timer.
    view->OnTimer(CViewHome::kTimerFirstFill);
    sink.clear();
    QStringList opened;
    // The hook receives the finished dialog in place of a modal run, notes its values while it
    // exists and returns Rejected. The name and balance noted here show that the customer was
    // loaded before the hook was called.
    view->m_pfnRunMileage = [&](QDialog& d) {
        auto* dlg = dynamic_cast<CDlgMileage*>(&d);
        EXPECT_TRUE(dlg);
        if (dlg)
            opened << QStringLiteral("%1 %2 %3 %4").arg(dlg->m_nCustomerID).arg(dlg->m_nBiz).arg(dlg->m_strName)
                          .arg(dlg->m_nMileage);
        return int(QDialog::Rejected);
    };
    // Without a selected order nothing opens.
    view->ChangeOrderState(32898);
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(view->FindRecord(order));
    ASSERT_TRUE(view->FindRecord(other));
    view->OnRowClick(view->FindRecord(order), CRecordHome::kCustomer);
    ASSERT_TRUE(view->m_pSelOrder);
    EXPECT_TRUE(view->IsStateCommandBuilt(32898));
    view->ChangeOrderState(32898);
    // Exactly one entry means the command without a selection opened nothing and this one opened
    // the dialog once, for the customer ledger (0).
    EXPECT_EQ(opened, QStringList{QStringLiteral("%1 0 가나상회 %2").arg(kOwner).arg(kOwnBalance)});
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

} // namespace
