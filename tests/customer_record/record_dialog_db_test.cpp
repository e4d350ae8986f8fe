// The customer record dialog against the real database: a new customer, a
// loaded one shown and saved back, 등록 on a loaded record, the mileage
// kinds, the tax-invoice data, the address searches and the refusals.
#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindWord.h"
#include "controls/CFieldLimits.h"
#include "core/CObjUserData.h"
#include "core/CPloverApp.h"
#include "customers/CDlgCustomerInfo2.h"
#include "document/CPloverDoc.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <variant>

namespace {

// The fixture logs in to kHead. Customers of kBranch can be opened and saved from there, while
// those of kForeignOffice are neither shown nor saved. The ids are not inserted here, so they must
// match the companies that SeededDbTest provides.
constexpr int kHead = 1000;
constexpr int kBranch = 1001;
constexpr int kForeignOffice = 2000;

using Dlg = CDlgCustomerInfo2;

// Opens the dialog without exec(): a test creates it through Open, types into its controls and
// calls its handlers directly, then compares the controls, the members and the stored row. Message
// boxes go to sink, which records their texts and replies from sink.answers. With no answer queued
// its reply lets a question pass, so only a refusal has to be queued.
class RecordDialog : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the queries below would run on a database that was never prepared.
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        // The operator is looked up by login name, so no test depends on the number the seed gave
        // him. Comparisons with registered_by use this same m_nUserID.
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        userName = Scalar(QStringLiteral("SELECT name FROM operators WHERE user_id = %1").arg(app.m_nUserID));
        LogInAs(app.m_nUserID);
        // The phone tests expect just the rows they add themselves, so whatever the seed put there
        // has to go.
        Sql("DELETE FROM customer_phones");
    }

    // A customer of the branch with every field of the dialog set.
    static int FullCustomer()
    {
        // The doubled quote is SQL's escape: the stored name is 가나'상회, which makes each load and
        // save carry a quote. %2 becomes 0x04 | 0x320 = 804, the mileage kinds of two groups.
        // RETURNING lets the insert be read like a query, so the new id comes back as its single
        // value.
        return Scalar(QStringLiteral(
                          "INSERT INTO customers (company_id, name, tel, base_dong, address, pos_x, pos_y, col21, "
                          "customer_no, tel_plain, fax, mobile, email, memo, order_memo, pay_kind, mileage_pay_kinds, "
                          "mileage_base, mileage_amount, mileage_unit, discount_base, discount, discount_unit, "
                          "car_kind, sido, gugun, dong_code, no_baecha_happycall, no_done_happycall, registered, "
                          "registered_by, tax_reg_no, tax_company, tax_biz_type, tax_biz_item, tax_owner, tax_email, "
                          "tax_mobile, tax_address) VALUES (%1, '가나''상회', '0212345678', '역삼동', "
                          "'서울 강남구 역삼동 123', 310001, 546002, '{서울 강남구 역삼동 123}정문', 4711, '0311234567', "
                          "'0212340000', '01012345678', 'kim@example.com', '메모', '적요', 1, %2, 10000, 5, 1, 20000, "
                          "1000, 0, 3, '서울', '강남구', 1168064000, false, true, '2024-03-05 10:20', %3, "
                          "'123-45-67890', '가나물산(주)', '도소매', '잡화', '김대표', 'tax@example.com', "
                          "'01099998888', '서울 강남구 테헤란로 1') RETURNING customer_id")
                          .arg(kBranch)
                          .arg(0x04 | 0x320)
                          .arg(App().m_nUserID))
            .toInt();
    }
    static QString Row(int id, const char* columns)
    {
        // concat_ws leaves out NULL columns together with their separator, so a NULL shortens the
        // result instead of showing as an empty part. Booleans read as t or f, for example "1001|새
        // '고객'|1234|t|t|...".
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM customers WHERE customer_id = %2")
                          .arg(QString::fromUtf8(columns))
                          .arg(id));
    }
    // Both ids have to be set before OnInitDialog, which fills the controls from them. Id 0 opens
    // an empty record for the preset company; with a real id the company of the loaded record wins
    // over the preset.
    std::unique_ptr<Dlg> Open(int id, int company = 0)
    {
        auto d = std::make_unique<Dlg>(App());
        d->m_nCustomerID = id;
        d->m_nCompanyID = company;
        d->OnInitDialog();
        return d;
    }
    static QString Text(const Dlg& d, int id) { return d.Ctl<QLineEdit>(id)->text(); }
    static bool Ticked(const Dlg& d, int id) { return d.Ctl<QAbstractButton>(id)->isChecked(); }
    // A new customer's must-haves, typed into the controls.
    static void Type(Dlg& d, const char* name)
    {
        d.Ctl<QLineEdit>(Dlg::IDC_NAME)->setText(QString::fromUtf8(name));
        // ALongNameIsNamedAtTheSaveNeverCut finds its stored row by this number, so a change here
        // must be made in that query too.
        d.Ctl<QLineEdit>(Dlg::IDC_MAIN_TEL)->setText(QStringLiteral("0255501234"));
        d.Ctl<QLineEdit>(Dlg::IDC_DONG)->setText(QStringLiteral("역삼동"));
    }

    // Lives as long as the fixture object, so its texts add up over a test. A test that compares
    // the whole list after several actions has to call clear() in between.
    RecordingMessageSink sink;
    QString userName;
};

// Takes one dialog through a registration that is first refused by the checks, then cancelled at
// the question, then stored. The same object has to survive the two failures with its typed
// values, because nothing is entered again before the last try.
TEST_F(RecordDialog, NewCustomerShowsTodayAndRegistersWithIdZero)
{
    auto d = Open(0, kBranch);
    const QDate today = QDate::currentDate();
    // The date parts carry no leading zeros: 5 March reads 3월 5일, not 03월 05일.
    EXPECT_EQ(Text(*d, Dlg::IDC_REG_DATE),
              QStringLiteral("%1년 %2월 %3일").arg(today.year()).arg(today.month()).arg(today.day()));
    // 수정 needs a stored record to write to, so it stays disabled while the id is 0 and is enabled
    // once the saved customer is opened again.
    EXPECT_FALSE(d->Control(Dlg::IDC_UPDATE)->isEnabled());
    EXPECT_TRUE(d->Control(Dlg::IDC_REGISTER)->isEnabled());
    // The company's happy-call default: no SMS.
    EXPECT_TRUE(Ticked(*d, Dlg::IDC_HAPPY_NONE));
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_HAPPY_DISPATCH));
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_HAPPY_COMPLETE));
    // 마일리지적용 starts clear with its three controls disabled.
    EXPECT_FALSE(d->Control(Dlg::IDC_MILEAGE_BASE)->isEnabled());
    // click() emits clicked as a user's press does; setChecked would change the box without that
    // signal.
    d->Ctl<QAbstractButton>(Dlg::IDC_MILEAGE_APPLY)->click();
    EXPECT_TRUE(d->Control(Dlg::IDC_MILEAGE_BASE)->isEnabled());
    EXPECT_TRUE(d->Control(Dlg::IDC_MILEAGE_UNIT)->isEnabled());

    // The checks first, then the question: Cancel saves nothing.
    EXPECT_FALSE(d->RegisterCustomer());
    // Name and number are both empty here, yet a single text appears: the checks stop at the first
    // one that fails and the question is never reached.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("대표번호가 입력되지 않았습니다!!")});
    Type(*d, "새 '고객'");
    // Typed as text and compared with customer_no in the stored row below.
    d->Ctl<QLineEdit>(Dlg::IDC_CUSTOMER_NO)->setText(QStringLiteral("1234"));
    sink.clear();
    // Queued after clear() and used up by the one question of the next call. The registration
    // after it queues nothing and goes through.
    sink.answers = {IDCANCEL};
    EXPECT_FALSE(d->RegisterCustomer());
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객이 새롭게 등록 됩니다. 고객을 추가 하시겠습니까?")});
    // Rejected is also the value a new QDialog starts with, so this shows that the cancelled
    // registration has not accepted the dialog.
    EXPECT_EQ(d->result(), QDialog::Rejected);

    sink.clear();
    ASSERT_TRUE(d->RegisterCustomer()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Registering leaves m_bSaved false, only 수정 sets it; the new record is reported through
    // m_nCustomerID instead.
    EXPECT_FALSE(d->m_bSaved);
    const int id = d->m_nCustomerID;
    ASSERT_GT(id, 0);
    // The two t values come from the ticked "none" box: the columns say which message is not
    // wanted, so no SMS at all is stored as true in both.
    EXPECT_EQ(Row(id, "company_id, name, customer_no, no_baecha_happycall, no_done_happycall, registered_by"),
              QStringLiteral("%1|새 '고객'|1234|t|t|%2").arg(kBranch).arg(App().m_nUserID));
    // The registrant is shown when the record is opened again.
    auto again = Open(id);
    EXPECT_EQ(Text(*again, Dlg::IDC_REG_USER), userName);
    EXPECT_TRUE(again->Control(Dlg::IDC_UPDATE)->isEnabled());
}

// A name longer than its column stays whole in the field (typed or pasted)
// and is named at the save, which stores nothing; cut back, it saves.
TEST_F(RecordDialog, ALongNameIsNamedAtTheSaveNeverCut)
{
    auto d = Open(0, kBranch);
    // Sets the number and the 동 but leaves the name empty, so the name is the only field left that
    // can stop the save.
    Type(*d, "");
    auto* name = d->Ctl<QLineEdit>(Dlg::IDC_NAME);
    // 45 characters against a limit of 39. A QLineEdit with a maximum length would cut the text in
    // setText, so a size of 45 afterwards shows that the field sets no such limit below it.
    name->setText(QString(45, QChar(u'가')));
    EXPECT_EQ(name->text().size(), 45);
    // string_agg over no rows gives NULL, which compares equal to an empty QString. Two stored
    // rows would come back joined by '|', so the same query shows both that nothing was stored
    // and, later, that exactly one row was.
    const QString stored = QStringLiteral("SELECT string_agg(name, '|') FROM customers WHERE tel = '0255501234'");
    EXPECT_FALSE(d->RegisterCustomer());
    EXPECT_EQ(sink.texts(), QStringList{CFieldLimits::TooLongText(QStringLiteral("고객/상호"), 39, 45)});
    EXPECT_EQ(Scalar(stored), QString());
    EXPECT_EQ(name->text().size(), 45);

    // Exactly at the limit: 39 characters have to pass and be stored whole.
    name->setText(QString(39, QChar(u'가')));
    sink.clear();
    sink.answers = {IDOK};
    ASSERT_TRUE(d->RegisterCustomer()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(Scalar(stored), QString(39, QChar(u'가')));
}

// A new record takes the happy-call default of its company from the
// document's company list.
TEST_F(RecordDialog, NewCustomerTakesItsCompanysHappyCallDefault)
{
    // Has to come before LoadAllCompanies, since the document keeps the companies as they were
    // when it read them.
    Sql(QStringLiteral("UPDATE companies SET happy_call_sms = 1 WHERE company_id = %1").arg(kBranch));
    CPloverDoc doc(App());
    App().m_pDoc = &doc;
    // The document is a local object, so the application's pointer must be cleared on each way
    // out, including a failed ASSERT. Locals are destroyed in reverse order: the dialog goes first
    // with the document still attached, then this clears the pointer, then the document is freed.
    struct Reset {
        ~Reset() { App().m_pDoc = nullptr; }
    } reset;
    ASSERT_TRUE(doc.LoadAllCompanies());
    auto d = Open(0, kBranch);
    // A company value of 1 ticks the dispatch message alone. Without a document, as in the first
    // test, the new record shows "none".
    EXPECT_TRUE(Ticked(*d, Dlg::IDC_HAPPY_DISPATCH));
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_HAPPY_COMPLETE));
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_HAPPY_ALL));
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_HAPPY_NONE));
}

// Follows one record from the table into the controls, from the controls into the argument list of
// the save, and through 수정 back into the table. Loading and saving number the fields differently,
// so each direction is checked for itself.
TEST_F(RecordDialog, LoadedRecordShowsEveryFieldAndSavesTaxCompanyAsArgument46)
{
    const int id = FullCustomer();
    // %1 and %2 stand in both rows; each arg() call replaces all places of its marker.
    Sql(QStringLiteral("INSERT INTO customer_phones (customer_id, company_id, tel) VALUES (%1, %2, '01011110001'), "
                       "(%1, %2, '01011110002')")
            .arg(id)
            .arg(kBranch));
    auto d = Open(id, kHead); // the record's company replaces the preset
    EXPECT_EQ(d->m_nCompanyID, kBranch);
    // Covers the single-line fields only. The tax address and the directions are QPlainTextEdit
    // controls, which Text() does not read, so they are checked separately below.
    const QPair<int, const char*> shown[] = {
        {Dlg::IDC_NAME, "가나'상회"},           {Dlg::IDC_MAIN_TEL, "0212345678"},
        {Dlg::IDC_CUSTOMER_NO, "4711"},         {Dlg::IDC_REG_DATE, "2024년 3월 5일"},
        {Dlg::IDC_TEL, "0311234567"},           {Dlg::IDC_FAX, "0212340000"},
        {Dlg::IDC_MOBILE, "01012345678"},       {Dlg::IDC_EMAIL, "kim@example.com"},
        {Dlg::IDC_ADDRESS, "서울 강남구 역삼동 123"}, {Dlg::IDC_DONG, "역삼동"},
        {Dlg::IDC_TAX_REG_NO, "123-45-67890"},  {Dlg::IDC_TAX_COMPANY, "가나물산(주)"},
        {Dlg::IDC_TAX_BIZ_TYPE, "도소매"},       {Dlg::IDC_TAX_BIZ_ITEM, "잡화"},
        {Dlg::IDC_TAX_OWNER, "김대표"},          {Dlg::IDC_TAX_EMAIL, "tax@example.com"},
        {Dlg::IDC_TAX_MOBILE, "01099998888"},   {Dlg::IDC_MILEAGE_BASE, "10000"},
        {Dlg::IDC_DISCOUNT, "1000"},
    };
    // The control id is streamed out because one expectation serves the whole table; without it a
    // failure would not tell which field was wrong.
    for (const auto& [control, text] : shown)
        EXPECT_EQ(Text(*d, control), QString::fromUtf8(text)) << control;
    EXPECT_EQ(Text(*d, Dlg::IDC_REG_USER), userName);
    EXPECT_EQ(d->Ctl<QPlainTextEdit>(Dlg::IDC_TAX_ADDRESS)->toPlainText(), QStringLiteral("서울 강남구 테헤란로 1"));
    EXPECT_EQ(d->Ctl<QPlainTextEdit>(Dlg::IDC_MAP_TEXT)->toPlainText(), QStringLiteral("{서울 강남구 역삼동 123}정문"));
    EXPECT_TRUE(Ticked(*d, Dlg::IDC_PAY_CREDIT));
    // The columns hold the opposite of the boxes: no_baecha_happycall is false, so the dispatch
    // box is ticked; no_done_happycall is true, so the completion box is clear.
    EXPECT_TRUE(Ticked(*d, Dlg::IDC_HAPPY_DISPATCH));
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_HAPPY_COMPLETE));
    EXPECT_EQ(d->Ctl<QComboBox>(Dlg::IDC_CAR_TYPE)->currentIndex(), 3);
    // 0x04 | 0x320: 신용 and 카드.
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_KIND_CASH));
    EXPECT_TRUE(Ticked(*d, Dlg::IDC_KIND_CREDIT));
    EXPECT_FALSE(Ticked(*d, Dlg::IDC_KIND_TRANSFER));
    EXPECT_TRUE(Ticked(*d, Dlg::IDC_KIND_CARD));
    ASSERT_EQ(d->Phones()->count(), 2);
    // The number inserted second stands first in the list.
    EXPECT_EQ(d->Phones()->item(0)->text(), QStringLiteral("01011110002"));
    EXPECT_EQ(d->PositionBitmap(), Dlg::IDB_POSITION);

    // The save's arguments: 회사명 of column 50 goes out as argument 46,
    // 업태 and 종목 as 44 and 45, the province and district last.
    d->readControls();
    const CDbCall call = CCustomerService::SaveCustomerInfo11Call(d->SaveArgs11(App().m_nUserID), false);
    ASSERT_EQ(call.Args().size(), 52u);
    // n counts from 1 as the arguments are numbered, so arg(46) reads Args()[45]. std::get throws
    // when the argument is not a string, so a wrong type fails here as well as a wrong position.
    auto arg = [&](int n) { return std::get<QString>(call.Args()[n - 1]); };
    EXPECT_EQ(arg(43), QStringLiteral("123-45-67890"));
    EXPECT_EQ(arg(44), QStringLiteral("도소매"));
    EXPECT_EQ(arg(45), QStringLiteral("잡화"));
    EXPECT_EQ(arg(46), QStringLiteral("가나물산(주)"));
    EXPECT_EQ(arg(51), QStringLiteral("서울"));
    EXPECT_EQ(arg(52), QStringLiteral("강남구"));
    // The first argument is the customer's id. With the flag false the loaded id goes out; with
    // true it is 0, which is how 등록 on a loaded record adds a new one.
    EXPECT_EQ(std::get<int>(call.Args()[0]), id);
    EXPECT_EQ(std::get<int>(CCustomerService::SaveCustomerInfo11Call(d->SaveArgs11(0), true).Args()[0]), 0);

    // 수정: asked, no duplicate-address check, stored, m_bSaved set.
    d->Ctl<QLineEdit>(Dlg::IDC_TAX_COMPANY)->setText(QStringLiteral("다라'물산"));
    // Only two fields change. The number, the mileage kinds and the car kind checked further down
    // must come back as they were loaded, since the save sends the whole record.
    d->Ctl<QLineEdit>(Dlg::IDC_TAX_BIZ_TYPE)->setText(QStringLiteral("서비스"));
    sink.clear();
    ASSERT_TRUE(d->UpdateCustomer()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("수정하시겠습니까?")});
    EXPECT_TRUE(d->m_bSaved);
    EXPECT_EQ(d->m_nCustomerID, id);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Changed and untouched columns in one row; the mileage kinds stay 0x04 | 0x320 = 804.
    EXPECT_EQ(Row(id, "tax_company, tax_biz_type, tax_biz_item, customer_no, mileage_pay_kinds, car_kind"),
              QStringLiteral("다라'물산|서비스|잡화|4711|%1|3").arg(0x04 | 0x320));
    // The registrant stays the one who registered it.
    EXPECT_EQ(Row(id, "registered_by"), QString::number(App().m_nUserID));
}

// 등록 does not touch the record that was loaded. It stores the controls as a further customer and
// moves m_nCustomerID to the new row, so the old id has to be kept beforehand to compare the two.
TEST_F(RecordDialog, RegisterOnALoadedRecordAddsAFurtherCustomer)
{
    const int id = FullCustomer();
    auto d = Open(id);
    ASSERT_TRUE(d->RegisterCustomer()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객이 새롭게 등록 됩니다. 고객을 추가 하시겠습니까?")});
    const int second = d->m_nCustomerID;
    EXPECT_GT(second, id);
    EXPECT_FALSE(d->m_bSaved); // so the order window takes the new id
    const char* same = "company_id, name, tel, address, pos_x, pos_y, tax_company, tax_address, mileage_pay_kinds";
    // Compares two stored rows rather than constants, so a value lost on the way through the
    // controls shows whatever FullCustomer inserts. The position columns have no edit field and
    // must be carried along by the dialog.
    EXPECT_EQ(Row(second, same), Row(id, same));
}

// The four boxes stand for groups of bits: 0x43 현금, 0x04 신용, 0x08 계좌 box IDC_KIND_TRANSFER and
// 0x320 카드. Loading ticks a box when a bit of its group is set; saving joins the full groups of
// the ticked boxes. A partial group therefore grows on a save without any edit.
TEST_F(RecordDialog, MileageKindsSaveTheUnionOfTheTickedGroups)
{
    struct Case {
        int stored;
        bool cash, credit, transfer, card;
        int saved;
    };
    // The third row traces as 0x08 | 0x01 = 9: bit 0x01 lies in 0x43 and ticks 현금, bit 0x08 ticks
    // the transfer box, and the save writes 0x43 | 0x08 = 75. In the second, 0x100 lies in 0x320,
    // so 256 becomes 800.
    const Case cases[] = {
        {0x02, true, false, false, false, 0x43}, // one bit of 현금 ticks it; saved whole
        {0x100, false, false, false, true, 0x320},
        {0x08 | 0x01, true, false, true, false, 0x43 | 0x08},
        {0, false, false, false, false, 0},
    };
    const int id = FullCustomer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The same customer serves each case, so the value saved by the previous round is
        // overwritten before a new dialog loads it.
        Sql(QStringLiteral("UPDATE customers SET mileage_pay_kinds = %1 WHERE customer_id = %2").arg(c.stored).arg(id));
        auto d = Open(id);
        EXPECT_EQ(Ticked(*d, Dlg::IDC_KIND_CASH), c.cash);
        EXPECT_EQ(Ticked(*d, Dlg::IDC_KIND_CREDIT), c.credit);
        EXPECT_EQ(Ticked(*d, Dlg::IDC_KIND_TRANSFER), c.transfer);
        EXPECT_EQ(Ticked(*d, Dlg::IDC_KIND_CARD), c.card);
        ASSERT_TRUE(d->UpdateCustomer()) << sink.texts().join('\n').toStdString();
        EXPECT_EQ(Row(id, "mileage_pay_kinds").toInt(), c.saved);
    }
}

TEST_F(RecordDialog, TaxAddressKeepsItsFullWidth)
{
    const int id = FullCustomer();
    QString address;
    // Pieces 0 to 9 have 18 characters and 10 to 15 have 19, together 294, so the cut at 300 falls
    // after "서울 강남구" of the next piece and leaves no trailing space. The running numbers would
    // reveal a lost or repeated stretch, and the quotes go through the save as well.
    for (int i = 0; address.size() < 300; ++i)
        address += QStringLiteral("서울 강남구 '테헤란로' %1길; ").arg(i);
    address.truncate(300);
    auto d = Open(id);
    d->Ctl<QPlainTextEdit>(Dlg::IDC_TAX_ADDRESS)->setPlainText(address);
    ASSERT_TRUE(d->UpdateCustomer()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(Row(id, "tax_address"), address);
    auto again = Open(id);
    // The member and the control are checked apart, as either of them could shorten the text on
    // loading.
    EXPECT_EQ(again->m_strTaxAddress, address);
    EXPECT_EQ(again->Ctl<QPlainTextEdit>(Dlg::IDC_TAX_ADDRESS)->toPlainText(), address);
}

TEST_F(RecordDialog, AFailedSaveKeepsTheDialogOpen)
{
    // A company of another head office: refused by the server.
    auto d = Open(0, kForeignOffice);
    Type(*d, "누리 고객");
    // Counted over the whole table, so a row stored under an unexpected name or company would be
    // noticed too.
    const int before = Scalar("SELECT count(*) FROM customers").toInt();
    EXPECT_FALSE(d->RegisterCustomer());
    // Only the last text is compared, because the question whether to add the customer comes
    // before the failure message.
    EXPECT_EQ(sink.texts().last(), QStringLiteral("고객정보를 저장하지 못했습니다."));
    EXPECT_NE(d->result(), QDialog::Accepted);
    // The id must stay 0 so that a further try from the open dialog is still a registration.
    EXPECT_EQ(d->m_nCustomerID, 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM customers").toInt(), before);

    // 수정 of a customer that is gone: nothing saved, still open, id kept.
    const int id = FullCustomer();
    auto gone = Open(id);
    // Deleted after Open, so the dialog holds a complete record and an id that was valid when
    // loaded, and the save is the first step to find it missing.
    Sql(QStringLiteral("DELETE FROM customers WHERE customer_id = %1").arg(id));
    sink.clear();
    EXPECT_FALSE(gone->UpdateCustomer());
    // The extra parentheses are needed: the macro would take the comma inside the braces as the
    // start of another argument.
    EXPECT_EQ(sink.texts(),
              (QStringList{QStringLiteral("수정하시겠습니까?"), QStringLiteral("고객정보를 저장하지 못했습니다.")}));
    EXPECT_NE(gone->result(), QDialog::Accepted);
    EXPECT_FALSE(gone->m_bSaved);
    EXPECT_EQ(gone->m_nCustomerID, id);
}

// The three buttons share OnAddressSearch and differ in the search mode and in the text they put
// in braces before the directions. m_pfnAddressSearch takes the place of the search window, so the
// test sees the request and supplies the chosen address.
TEST_F(RecordDialog, AddressSearchesWriteTheirPrefixes)
{
    struct Case {
        int button;
        int mode;
        const char* directions;
    };
    // The part in braces is replaced by the new address while 정문, written after it, stays. Mode 1
    // adds the sub-address in parentheses; modes 0 and 2 leave it out.
    const Case cases[] = {
        {Dlg::IDC_OLD_ADDR, 0, "{서울 강남구 삼성동 1}정문"},
        {Dlg::IDC_NEW_ADDR, 1, "{서울 강남구 삼성동 1(코엑스)}정문"},
        {Dlg::IDC_PLACE_SEARCH, 2, "{서울 강남구 삼성동 1}정문"}, // without the place name
    };
    const int id = FullCustomer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto d = Open(id);
        CAddressSearch asked;
        // The request is copied first because the same object carries the answer back and its
        // fields are overwritten right after. Returning true reports that an address was chosen.
        d->m_pfnAddressSearch = [&](CAddressSearch& a) {
            asked = a;
            a.strAddress = QStringLiteral("서울 강남구 삼성동 1");
            a.strSubAddress = QStringLiteral("코엑스");
            a.strDong = QStringLiteral("삼성동");
            a.strProvince = QStringLiteral("서울");
            a.strDistrict = QStringLiteral("강남구");
            a.nX = 311111;
            a.nY = 547777;
            return true;
        };
        d->OnAddressSearch(c.button);
        EXPECT_EQ(asked.nSearchMode, c.mode);
        // The search starts from the text in the 동 field, not from the full address.
        EXPECT_EQ(asked.strSearch, QStringLiteral("역삼동"));
        EXPECT_EQ(asked.nX, 310001); // the known position goes along
        EXPECT_EQ(asked.nY, 546002);
        EXPECT_TRUE(sink.boxes.isEmpty());
        EXPECT_EQ(d->Ctl<QPlainTextEdit>(Dlg::IDC_MAP_TEXT)->toPlainText(), QString::fromUtf8(c.directions));
        EXPECT_EQ(Text(*d, Dlg::IDC_ADDRESS), QStringLiteral("서울 강남구 삼성동 1"));
        EXPECT_EQ(Text(*d, Dlg::IDC_DONG), QStringLiteral("삼성동"));
        EXPECT_EQ(d->m_nPosX, 311111);
    }
}

// The answer holds a complete address but the position 0, 0. Taking over only its texts would
// leave the new address paired with the old position, so the whole answer has to be dropped.
TEST_F(RecordDialog, AResultWithoutPositionChangesNothing)
{
    const int id = FullCustomer();
    auto d = Open(id);
    d->m_pfnAddressSearch = [](CAddressSearch& a) {
        a.strAddress = QStringLiteral("어딘가 1");
        a.strDong = QStringLiteral("어딘동");
        a.strProvince = QStringLiteral("경기");
        a.strDistrict = QStringLiteral("수원시");
        a.nX = 0;
        a.nY = 0;
        return true;
    };
    d->OnAddressSearch(Dlg::IDC_NEW_ADDR);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("출발지 위치정보가 잘못되었습니다."));
    EXPECT_EQ(d->m_nPosX, 310001);
    EXPECT_EQ(d->m_strSido, QStringLiteral("서울"));
    EXPECT_EQ(d->PositionBitmap(), Dlg::IDB_POSITION);
    EXPECT_EQ(d->Ctl<QPlainTextEdit>(Dlg::IDC_MAP_TEXT)->toPlainText(), QStringLiteral("{서울 강남구 역삼동 123}정문"));
    // Saved, the record still pairs its position with its own address.
    ASSERT_TRUE(d->UpdateCustomer());
    // The stored row shows that neither the address, the 동, the province nor the district of the
    // refused answer stayed behind in a member.
    EXPECT_EQ(Row(id, "address, base_dong, pos_x, pos_y, sido, gugun"),
              QStringLiteral("서울 강남구 역삼동 123|역삼동|310001|546002|서울|강남구"));
}

TEST_F(RecordDialog, PhonesAddedStayWhenClosedWithClose)
{
    const int id = FullCustomer();
    auto d = Open(id);
    // Typed with hyphens but stored as digits only, as the last check shows.
    d->Ctl<QLineEdit>(Dlg::IDC_NEW_TEL)->setText(QStringLiteral("010-3333-4444"));
    d->OnAddPhone();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    // Closing rejects the dialog and saves no record, yet the number stays: OnAddPhone has already
    // written it, independently of 등록 and 수정.
    d->Ctl<QAbstractButton>(Dlg::IDC_CLOSE)->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(tel, ',') FROM customer_phones WHERE customer_id = %1").arg(id)),
              QStringLiteral("01033334444"));
}

TEST_F(RecordDialog, AnotherOfficesCustomerIsNotShown)
{
    // The insert goes straight to the table, past the checks of the save that would refuse this
    // company.
    const int foreign = Scalar(QStringLiteral("INSERT INTO customers (company_id, name, tax_company) VALUES (%1, "
                                              "'누리고객', '누리(주)') RETURNING customer_id")
                                   .arg(kForeignOffice))
                            .toInt();
    auto d = Open(foreign);
    // The name and the tax company are both checked, so that neither the basic nor the tax-invoice
    // data of the foreign record appears.
    EXPECT_EQ(d->m_strName, QString());
    EXPECT_EQ(d->m_strTaxCompany, QString());
}

// Enter in a QDialog normally presses the default button, which could save or close. Here it has
// to search the document's place list instead: a single hit fills the address fields, several are
// only listed.
TEST_F(RecordDialog, EnterInTheBaseDongPicksFromTheAutocompleteAndNeverCloses)
{
    CPloverDoc doc(App());
    // One entry of the list that the autocomplete searches. After a pick m_nValue2 becomes the 동
    // code and m_nCol5 and m_nCol6 the position; the document takes ownership of the entry.
    auto place = [&](const char* gu, const char* dong, int code, int x, int y) {
        auto d = std::make_unique<CObjUserData>();
        d->m_strSido = QStringLiteral("서울");
        d->m_strSigungu = QString::fromUtf8(gu);
        d->m_strDong = QString::fromUtf8(dong);
        d->m_strPlaceName = QString::fromUtf8(dong);
        d->m_nValue2 = code;
        d->m_nCol5 = x;
        d->m_nCol6 = y;
        doc.m_arrUserData.push_back(std::move(d));
    };
    // Chosen so that 논현 matches one entry and 방배 two, the two outcomes tested below.
    place("강남구", "논현1동", 1168053100, 312000, 547000);
    place("서초구", "방배1동", 1165062000, 305000, 541000);
    place("서초구", "방배2동", 1165063000, 305500, 541500);
    App().m_pDoc = &doc;
    const int id = FullCustomer();
    // Gives the loaded record a lot number, so that the pick below has something old to clear; a
    // lot of 역삼동 means nothing in 논현1동.
    Sql(QStringLiteral("UPDATE customers SET place_no1 = 12, place_no2 = 3 WHERE customer_id = %1").arg(id));
    auto d = Open(id);
    // Shown because the later isVisible checks say something only about a dialog that was visible
    // before the key was pressed.
    d->show();
    ASSERT_EQ(d->m_strLotMain, QStringLiteral("12"));
    // Directions without a part in braces: the pick then puts the 동 in front, giving "논현1동 정문".
    d->Ctl<QPlainTextEdit>(Dlg::IDC_MAP_TEXT)->setPlainText(QStringLiteral("정문"));

    // One hit is taken at once, through the popup's tag of this dialog.
    auto* dong = d->Ctl<QLineEdit>(Dlg::IDC_DONG);
    dong->setText(QStringLiteral("논현"));
    QTest::keyClick(dong, Qt::Key_Return);
    ASSERT_NE(d->FindWord(), nullptr);
    EXPECT_EQ(d->FindWord()->m_strKind, QStringLiteral("고객등록2"));
    EXPECT_EQ(d->m_strLotDong, QStringLiteral("논현1동"));
    EXPECT_EQ(Text(*d, Dlg::IDC_ADDRESS), QStringLiteral("서울 강남구 논현1동"));
    EXPECT_EQ(d->Ctl<QPlainTextEdit>(Dlg::IDC_MAP_TEXT)->toPlainText(), QStringLiteral("논현1동 정문"));
    EXPECT_EQ(d->m_nDongCode, 1168053100);
    EXPECT_EQ(d->m_nPosX, 312000);
    EXPECT_EQ(d->m_strLotMain, QString());
    EXPECT_TRUE(d->isVisible());
    EXPECT_NE(d->result(), QDialog::Accepted);

    // Several hits: the list is shown and nothing is taken yet.
    dong->setText(QStringLiteral("방배"));
    QTest::keyClick(dong, Qt::Key_Return);
    EXPECT_EQ(d->FindWord()->GetItemCount(), 2);
    // Still the position of the previous pick: with two hits the typed text alone must not move
    // the record.
    EXPECT_EQ(d->m_nPosX, 312000);
    EXPECT_EQ(Text(*d, Dlg::IDC_ADDRESS), QStringLiteral("서울 강남구 논현1동"));
    // Enter anywhere else closes nothing either.
    QTest::keyClick(d->Ctl<QLineEdit>(Dlg::IDC_NAME), Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(sink.boxes.size(), 0);
    // The dialog is destroyed while the document is still attached, and the pointer is cleared
    // before the local document goes out of scope.
    d.reset();
    App().m_pDoc = nullptr;
}

} // namespace
