// The rider record dialog against the demo database: a demo rider with all
// his lists, an unknown key, a rider of the other head office, the virtual
// account's right and the one meaning of the insured flag.
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "riders/CDlgRiderCoin.h"
#include "riders/CDlgRiderInfo.h"
#include "riders/CRecordRiderDetail.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace {

using D = CDlgRiderInfo;

// Opens the rider record dialog on seeded riders and compares its controls with values read
// straight from the tables by SQL. SetUp logs in the demo operator and loads the document's lists,
// which the dialog is then given; Open sets the keys and runs OnInitDialog, so a test gets a
// loaded dialog that is not shown. Expected values come from queries and not from constants, so
// the tests depend on which kinds of rider the seed holds, not on their keys. Refusals are seen
// through the recorded message boxes and the fields left empty.
class RiderInfoDb : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; going on would use a
        // database that may not be ready.
        if (HasFatalFailure())
            return;
        LogInAsLogin(QStringLiteral("demo"));
        m_doc = std::make_unique<CPloverDoc>(App());
        m_doc->LoadTons();
        m_doc->LoadCarTypes();
        m_doc->LoadCarTypes2();
        m_doc->LoadAllCompanies();
    }

    // Logs in on the database side and sets the application's own fields to match. The company
    // code is 1000 whatever the login, so it suits operators of that office. The function returns
    // void because ASSERT_GT needs that.
    static void LogInAsLogin(const QString& login)
    {
        // A login that is not found gives text that toInt turns into 0, which the next line
        // catches.
        const int user = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = '%1'").arg(login)).toInt();
        ASSERT_GT(user, 0);
        LogInAs(user);
        App().m_nUserID = user;
        App().m_nCompanyCode = 1000;
        App().m_bConnected = true;
    }

    // The keys must be set before OnInitDialog, since that is where the record is loaded. The
    // dialog gets a plain pointer to m_doc, so it must not outlive the fixture; the tests keep it
    // in a local variable.
    std::unique_ptr<D> Open(int riderID)
    {
        auto dlg = std::make_unique<D>(App(), m_doc.get());
        dlg->m_nRiderID = riderID;
        dlg->m_nCompanyCode = 1000;
        dlg->OnInitDialog();
        return dlg;
    }

    // Text that is not a number becomes 0, so a query without a match gives 0 and the tests check
    // for a key above 0.
    static int Int(const QString& sql) { return Scalar(sql).toInt(); }
    // Gives null when the control is missing or is not a line edit, so a wrong id crashes at the
    // first use.
    static QLineEdit* Edit(D& d, int id) { return qobject_cast<QLineEdit*>(d.Control(id)); }
    static QComboBox* Combo(D& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }

    std::unique_ptr<CPloverDoc> m_doc;
};

TEST_F(RiderInfoDb, DemoRiderLoadsWithEveryList)
{
    // The conditions make the later checks mean something: with an account the button must offer
    // deletion, and with both groups set the combos must leave their first entry.
    const int rider = Int(QStringLiteral(
        "SELECT min(rider_id) FROM riders WHERE company_id = 1000 AND virtual_account <> '' AND baecha_group_id > 0"
        " AND rider_group_id > 0"));
    ASSERT_GT(rider, 0);
    const QString where = QStringLiteral(" FROM riders WHERE rider_id = %1").arg(rider);
    // Reads one column of this rider as text, past the dialog and its service, so both sides of a
    // comparison come by different ways.
    auto col = [&](const char* c) { return Scalar(QStringLiteral("SELECT %1").arg(QString::fromUtf8(c)) + where); };

    RecordingMessageSink sink;
    auto dlg = Open(rider);
    D& d = *dlg;
    // A box here would mean that part of the loading failed, and the field checks below would only
    // repeat that.
    ASSERT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();

    // Fields where the form puts them.
    EXPECT_EQ(Edit(d, D::IDC_RIDER_ID)->text(), QString::number(rider));
    EXPECT_EQ(Edit(d, D::IDC_NAME)->text(), col("name"));
    EXPECT_EQ(Edit(d, D::IDC_RIDER_NO)->text(), col("rider_no"));
    EXPECT_EQ(Edit(d, D::IDC_PDA)->text(), col("pda_phone"));
    EXPECT_EQ(Edit(d, D::IDC_MOBILE)->text(), col("mobile"));
    EXPECT_EQ(Edit(d, D::IDC_ACCOUNT_NO)->text(), col("account_no"));
    EXPECT_EQ(Edit(d, D::IDC_ACCOUNT_HOLDER)->text(), col("account_holder"));
    EXPECT_EQ(Edit(d, D::IDC_CAR_NO)->text(), col("car_no"));
    // Amounts are shown with thousands separators, so the stored number goes through the same
    // formatter before the comparison.
    EXPECT_EQ(Edit(d, D::IDC_PAYMENT)->text(), FormatMoney(col("pay_amount").toInt()));
    EXPECT_EQ(Edit(d, D::IDC_BASE_CHARGE)->text(), FormatMoney(col("base_charge").toInt()));
    EXPECT_EQ(Edit(d, D::IDC_BALANCE)->text(), FormatMoney(col("balance").toInt()));
    EXPECT_EQ(Edit(d, D::IDC_OWN_CASH)->text(), FormatMoney(col("own_cash_rate").toInt()));
    EXPECT_EQ(Edit(d, D::IDC_OTHER_CASH)->text(), FormatMoney(col("other_cash_rate").toInt()));
    EXPECT_EQ(Edit(d, D::IDC_COMPANY)->text(), Scalar(QStringLiteral("SELECT name FROM companies WHERE company_id = 1000")));
    EXPECT_EQ(d.m_nCompanyCode, 1000);
    // Vehicle type, payment kind and withdrawal day are stored as list positions, so the index
    // itself is compared. The bank and the two groups are stored as keys and compared through the
    // item data.
    EXPECT_EQ(Combo(d, D::IDC_CAR_TYPE)->currentIndex(), col("car_type").toInt());
    EXPECT_EQ(Combo(d, D::IDC_PAY_TYPE)->currentIndex(), col("pay_kind").toInt());
    // Weekly payment lists the seven weekdays, the other kinds the 31 days of a month.
    EXPECT_EQ(Combo(d, D::IDC_WITHDRAW_DAY)->count(), col("pay_kind").toInt() == D::kPayWeekly ? 7 : 31);
    EXPECT_EQ(Combo(d, D::IDC_WITHDRAW_DAY)->currentIndex(), col("withdraw_day").toInt());
    EXPECT_EQ(Combo(d, D::IDC_BANK)->currentData().toInt(), col("bank_code").toInt());
    EXPECT_EQ(Combo(d, D::IDC_BAECHA_GROUP)->currentData().toInt(), col("baecha_group_id").toInt());
    EXPECT_EQ(Combo(d, D::IDC_RIDER_GROUP)->currentData().toInt(), col("rider_group_id").toInt());
    EXPECT_EQ(Edit(d, D::IDC_VIRTUAL_NO)->text(), col("virtual_account"));
    EXPECT_EQ(qobject_cast<QPushButton*>(d.Control(D::IDC_VIRTUAL_ACCOUNT))->text(), "가상계좌 삭제");
    // The rider already has an account, so the button is set to remove one and not to create one.
    EXPECT_FALSE(d.m_bCreateVirtualAccount);
    EXPECT_TRUE(d.ButtonAllowed(D::IDC_INVOICE));

    // Every list filled from its source.
    EXPECT_EQ(Combo(d, D::IDC_BANK)->count(), 1 + Int(QStringLiteral("SELECT count(*) FROM banks")));
    // No entry is added in front here, unlike the bank and group lists, whose counts are one above
    // their tables.
    EXPECT_EQ(Combo(d, D::IDC_VIRTUAL_BANK)->count(), Int(QStringLiteral("SELECT count(*) FROM virtual_account_banks")));
    // Dispatch groups belong to a centre and are found through the company's center_code.
    EXPECT_EQ(Combo(d, D::IDC_BAECHA_GROUP)->count(),
              1 + Int(QStringLiteral("SELECT count(*) FROM baecha_groups b JOIN companies c ON c.center_code = b.center_code"
                                     " WHERE c.company_id = 1000")));
    // Rider groups belong to single companies; those of each company under head office 1000 are
    // offered, branches included.
    EXPECT_EQ(Combo(d, D::IDC_RIDER_GROUP)->count(),
              1 + Int(QStringLiteral("SELECT count(*) FROM rider_groups g JOIN companies c ON c.company_id = g.company_id"
                                     " WHERE c.parent_code = 1000")));
    EXPECT_EQ(Combo(d, D::IDC_TON)->count(), m_doc->m_arrTon.size());
    // Shows that the seed really holds groups, as the counts above would also agree with empty
    // tables.
    EXPECT_GT(Combo(d, D::IDC_BAECHA_GROUP)->count(), 1);
    EXPECT_GT(Combo(d, D::IDC_RIDER_GROUP)->count(), 1);
}

// A deposit through the record's 기사충전 button: the record's 충전금
// follows at once, what the operator typed into the form stays.
TEST_F(RiderInfoDb, TheBalanceFollowsADepositMadeWhileTheRecordIsOpen)
{
    const int rider = Int(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 1000"));
    ASSERT_GT(rider, 0);
    // The right is set in the operator's row and in the application's copy, so the server and the
    // dialog see the same.
    Sql(QStringLiteral("UPDATE operators SET right_rider_charge = true WHERE user_id = %1").arg(App().m_nUserID));
    App().m_bRightRiderCharge = true;
    App().m_pDoc = m_doc.get();
    // Resets the pointer on each way out, a failed ASSERT included, before the fixture frees
    // m_doc. It is declared before the dialog and so runs after the dialog is gone.
    struct DocBack {
        ~DocBack() { App().m_pDoc = nullptr; }
    } back;
    RecordingMessageSink sink;
    auto dlg = Open(rider);
    const int before = Int(QStringLiteral("SELECT balance FROM riders WHERE rider_id = %1").arg(rider));
    ASSERT_EQ(Edit(*dlg, D::IDC_BALANCE)->text(), FormatMoney(before));
    // An edit that is not saved. Reloading the whole record after the deposit would overwrite it,
    // which the last check would show.
    Edit(*dlg, D::IDC_NAME)->setText(QStringLiteral("고친이름"));

    QString shown;
    // Must be queued before the click below: the deposit dialog runs its own event loop and the
    // click returns only when it closes. The timer fires inside that loop and works the dialog
    // from there.
    QTimer::singleShot(0, [&] {
        auto* coin = qobject_cast<CDlgRiderCoin*>(QApplication::activeModalWidget());
        if (!coin)
            return;
        qobject_cast<QLineEdit*>(coin->findChild<QWidget*>(QString::number(CDlgRiderCoin::IDC_AMOUNT)))
            ->setText(QStringLiteral("12000"));
        // Answers are used in the order of the boxes: yes to the question, then OK to the notice
        // of completion.
        sink.answers = {IDYES, IDOK}; // "입금 하시겠습니까?", "입금 완료"
        // The confirm button is found by its caption with the spaces taken out, or by object name
        // "1". The return keeps the reject below for the case where no button matched, so that the
        // modal loop ends and the test does not hang.
        for (QPushButton* b : coin->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char(' ')) == QStringLiteral("확인") || b->objectName() == QStringLiteral("1"))
                return b->click();
        coin->reject();
    });
    qobject_cast<QPushButton*>(dlg->Control(D::IDC_CHARGE))->click();
    // The deposit has to be in the table first; otherwise the check of the screen would fail for a
    // different reason.
    ASSERT_EQ(Int(QStringLiteral("SELECT balance FROM riders WHERE rider_id = %1").arg(rider)), before + 12000)
        << sink.texts().join('|').toStdString();
    EXPECT_EQ(Edit(*dlg, D::IDC_BALANCE)->text(), FormatMoney(before + 12000));
    EXPECT_EQ(Edit(*dlg, D::IDC_NAME)->text(), QStringLiteral("고친이름"));
}

// A date the rider never had (no payment yet) shows nothing, not the zero
// date 1899-12-30.
TEST_F(RiderInfoDb, DatesNeverSetShowNothing)
{
    const int rider = Int(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 1000"));
    auto dlg = Open(rider);
    auto* paid = qobject_cast<QDateTimeEdit*>(dlg->Control(D::IDC_LAST_PAYMENT_DAY));
    ASSERT_NE(paid, nullptr);
    // Trimmed, so a field that displays blanks counts as empty.
    EXPECT_EQ(paid->text().trimmed(), QString());
    EXPECT_FALSE(paid->text().contains(QStringLiteral("1899")));
    // read back, it is still the zero date the server keeps as none
    dlg->readControls();
    // 1899-12-30 is day 0 of the OLE date type. Reading the form must give exactly this back, or
    // saving an untouched record would store a payment date the rider never had.
    EXPECT_EQ(dlg->m_rider.m_dtInsurancePaid.date(), QDate(1899, 12, 30));
    // a date that is set shows
    auto* join = qobject_cast<QDateTimeEdit*>(dlg->Control(D::IDC_JOIN));
    EXPECT_FALSE(join->text().trimmed().isEmpty());
}

// An unknown key is not an error: the load finds no row and shows no box. A refused rider, tested
// next, does give one.
TEST_F(RiderInfoDb, UnknownKeyKeepsTheInitialValues)
{
    RecordingMessageSink sink;
    auto dlg = Open(99999999);
    D& d = *dlg;
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(Edit(d, D::IDC_NAME)->text(), "");
    EXPECT_EQ(Edit(d, D::IDC_COMPANY)->text(), "");
    // Open passed 1000, so the 0 shows that the load replaced the company code even without a row.
    EXPECT_EQ(d.m_nCompanyCode, 0);
    // With no company there is no centre to list groups for, and only the leading entry remains.
    EXPECT_EQ(Combo(d, D::IDC_BAECHA_GROUP)->count(), 1);
    // Still an existing rider's dialog: the virtual account offered, the
    // tax-invoice button allowed.
    EXPECT_FALSE(d.IsNewRider());
    // isHidden tells whether a control was hidden on purpose. isVisible would be false throughout,
    // because the dialog is never shown.
    EXPECT_FALSE(d.Control(D::IDC_VIRTUAL_NO)->isHidden());
    EXPECT_TRUE(d.Control(D::IDC_USE_VIRTUAL)->isHidden());
    EXPECT_EQ(qobject_cast<QPushButton*>(d.Control(D::IDC_VIRTUAL_ACCOUNT))->text(), "가상계좌 추가");
    EXPECT_TRUE(d.ButtonAllowed(D::IDC_INVOICE));
}

TEST_F(RiderInfoDb, RiderOfAnotherHeadOfficeIsRefused)
{
    // A rider with an account is chosen so that the empty account field below shows the refusal
    // and not just a lack of data.
    const int other = Int(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 2000 AND virtual_account <> ''"));
    ASSERT_GT(other, 0);
    // Read directly from the table, where the office does not matter, to have the real name for
    // the comparison.
    const QString name = Scalar(QStringLiteral("SELECT name FROM riders WHERE rider_id = %1").arg(other));
    {
        RecordingMessageSink sink;
        auto dlg = Open(other);
        EXPECT_FALSE(sink.boxes.isEmpty());
        EXPECT_EQ(Edit(*dlg, D::IDC_NAME)->text(), "");
        EXPECT_NE(Edit(*dlg, D::IDC_NAME)->text(), name);
        EXPECT_EQ(Edit(*dlg, D::IDC_VIRTUAL_NO)->text(), "");
        EXPECT_EQ(dlg->m_nCompanyCode, 0);
    }
    RecordingMessageSink sink;
    // The service gives the same refusal without the dialog. The result can still be read after a
    // failed call and holds an empty account number.
    const CResult<CRiderService::tagRiderAccount> account = CRiderService(App()).RiderAccount(other);
    EXPECT_TRUE(account.CallFailed());
    EXPECT_EQ(account->strAccountNo, "");
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(RiderInfoDb, VirtualAccountNeedsTheRiderAdministrationRight)
{
    const int rider = Int(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 1000 AND virtual_account <> ''"));
    ASSERT_GT(rider, 0);
    CRiderService riders(App());
    const CResult<CRiderService::tagRiderAccount> own = riders.RiderAccount(rider);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->strAccountNo, Scalar(QStringLiteral("SELECT virtual_account FROM riders WHERE rider_id = %1").arg(rider)));
    EXPECT_EQ(own->nBankCode, Int(QStringLiteral("SELECT virtual_bank_code FROM riders WHERE rider_id = %1").arg(rider)));
    EXPECT_FALSE(own->strBankName.isEmpty());
    // A rider without an account is told apart from a failed call: the code is kNoRow, which a
    // caller can treat as "none yet".
    EXPECT_EQ(riders.RiderAccount(Int(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 1000"
                                                     " AND virtual_account = ''")))
                  .Code(),
              CResultCode::kNoRow);

    // An operator of the office without the right: refused; the bank list,
    // a reference list, still reads.
    LogInAsLogin(QStringLiteral("hb_call1"));
    RecordingMessageSink sink;
    // The service object was made before the change of login; the refusal shows that the operator
    // of the moment counts.
    EXPECT_TRUE(riders.RiderAccount(rider).CallFailed());
    EXPECT_FALSE(sink.boxes.isEmpty());
    // Drops the refusal's box so that the last check is about the bank list alone.
    sink.clear();
    const CResult<std::vector<tagBankRow>> banks = riders.VirtualAccountBanks();
    ASSERT_TRUE(banks);
    EXPECT_EQ(int(banks->size()), Int(QStringLiteral("SELECT count(*) FROM virtual_account_banks")));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// The server keeps "insured" as yes/no; the dialog shows yes as "예" and
// reads it back unchanged, so the list's "보험" (yes for a set flag) agrees.
TEST_F(RiderInfoDb, InsuredFlagHasOneMeaning)
{
    const int a = Int(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 1000"));
    // The next rider after the first, so the two keys differ and one can get the flag while the
    // other does not.
    const int b = Int(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 1000 AND rider_id > %1").arg(a));
    // One statement sets both cases. With keys 5 and 8 it sets insurance = (rider_id = 5) for
    // riders 5 and 8: true for 5, false for 8.
    Sql(QStringLiteral("UPDATE riders SET insurance = (rider_id = %1) WHERE rider_id IN (%1, %2)").arg(a).arg(b));
    for (int rider : {a, b}) {
        SCOPED_TRACE(rider);
        // The cast to int gives "1" or "0"; toInt would make 0 of the text of a boolean whatever
        // its value.
        const bool stored =
            Scalar(QStringLiteral("SELECT insurance::int FROM riders WHERE rider_id = %1").arg(rider)).toInt() != 0;
        auto dlg = Open(rider);
        EXPECT_EQ(qobject_cast<QRadioButton*>(dlg->Control(D::IDC_INSURED_YES))->isChecked(), stored);
        EXPECT_EQ(qobject_cast<QRadioButton*>(dlg->Control(D::IDC_INSURED_NO))->isChecked(), !stored);
        // Reading the radio buttons back has to undo the conversion made for showing them. If only
        // one direction were turned round, each save would flip the flag.
        dlg->readControls();
        EXPECT_EQ(dlg->m_rider.m_bInsurance != 0, stored);
        // The rider list's "보험" cell reads the same flag.
        int listed = -1;
        // The callback runs for the riders found and picks out the one under test. If it never
        // appears, listed stays -1 and matches neither expected value.
        const CResult<int> read = CRiderService(App()).SearchRiders(1000, 2, [&](const CObjRiderDetail& d) {
            if (d.m_nRiderID == rider) {
                const CRecordRiderDetail row(&d);
                // The cell is fetched by its position, 34, so a change in the order of the
                // record's items has to be followed here.
                listed = dynamic_cast<CMessageRecordItemBOOL*>(row.GetItem(34))->GetValue();
            }
        });
        ASSERT_TRUE(read.Ok());
        EXPECT_EQ(listed, stored ? 1 : 0);
    }
}

} // namespace
