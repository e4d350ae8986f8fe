// The customer panel against the real database: a record's round trip,
// the phones, the login id, the duplicate-address question, the mileage
// move, another head office's customers, and a new customer handed to the
// order window.
#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindBiz.h"
#include "controls/CDlgFindPlace.h"
#include "controls/CDlgFindWord.h"
#include "controls/CRecordCustomer.h"
#include "core/CObjCustomer.h"
#include "core/CObjUserData.h"
#include "core/CPloverApp.h"
#include "customers/CCustomerRowFollower.h"
#include "customers/CChildCustomerInfo2.h"
#include "customers/ICustomerPanelOwner.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// The tests log in at kHead. A customer of kBranch can be loaded and saved from there, while one
// of kForeignOffice is refused, so the company given to a row decides which side of the access
// rule it tests.
constexpr int kHead = 1000;
constexpr int kBranch = 1001;
constexpr int kForeignOffice = 2000;
// SetUp deletes and inserts this id again, so a test always meets the business client of kHead
// with a mileage of 40.
constexpr int kBiz = 880101;

// Keeps the panel's callbacks in order of arrival, so a test can check both that a call came and
// that no second one did. No test sets phone, so the panel gets an empty caller number from here.
struct RecordingOwner : ICustomerPanelOwner {
    QList<int> saved;
    QList<int> mileage;
    QStringList dongs, names;
    QString phone;
    void OnPanelCustomerSaved(int id) override { saved << id; }
    void OnPanelMileage(int balance) override { mileage << balance; }
    void OnPanelDongPicked(const QString& dong) override { dongs << dong; }
    void OnPanelNameEntered(const QString& name) override { names << name; }
    QString PanelCallerPhone() const override { return phone; }
};

// Fixture with one panel on the seeded database. Message boxes end up in sink and the panel's
// callbacks in owner; a test drives the panel and then compares controls, messages, callbacks and
// the stored rows.
class CustomerPanel : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the database is used.
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        // The id is looked up by login name, since later checks compare it with saved_by,
        // salesman_id and the user in the mileage ledger.
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(app.m_nUserID);
        // Phones and ledger are emptied because tests count or join those tables as a whole. The
        // business client is deleted first so that inserting its fixed id cannot collide. Its 40
        // is the start of the later sum 40 + 700 = 740.
        Sql(QStringLiteral("DELETE FROM customer_phones; DELETE FROM mileage_ledger;"
                           "DELETE FROM biz_clients WHERE biz_id = %1;"
                           "INSERT INTO biz_clients (biz_id, company_id, name, mileage) VALUES (%1, %2, '가나물산', 40)")
                .arg(kBiz)
                .arg(kHead));
        // Placed under the branch and not under kHead, so the tests that load it also show that
        // the head office's login reaches its branch's customers.
        own = NewCustomer(kBranch, "가나상회", "0212345678");
        foreign = NewCustomer(kForeignOffice, "누리고객", "0311112222");
        panel = std::make_unique<CChildCustomerInfo2>(app, &owner);
    }
    // The panel holds a pointer to owner, so it is destroyed here, while that member still exists.
    void TearDown() override { panel.reset(); }

    // Inserts a row past the service and returns its new id. The texts go into the SQL as they
    // stand, so they must not contain a single quote. The last three are put in by one arg call,
    // so a percent sign in one of them is not taken for a placeholder.
    static int NewCustomer(int company, const char* name, const char* tel, const char* address = "")
    {
        return Scalar(QStringLiteral("INSERT INTO customers (company_id, name, tel, base_dong, address) VALUES "
                                     "(%1, '%2', '%3', '역삼동', '%4') RETURNING customer_id")
                          .arg(company)
                          .arg(QString::fromUtf8(name), QString::fromUtf8(tel), QString::fromUtf8(address)))
            .toInt();
    }
    // Joins the columns into one string with bars, booleans as t or f. concat_ws leaves out a NULL
    // together with its bar, so an expected "0|" also says that the second column is an empty
    // string and not NULL.
    static QString Row(int id, const char* columns)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM customers WHERE customer_id = %2")
                          .arg(QString::fromUtf8(columns))
                          .arg(id));
    }
    // The arguments a save of the panel would send, without the id and
    // password (what a reload cannot give back).
    static QString Args(const CCustomerRecord& r)
    {
        tagCustomerSave s = r.SaveArgs(0);
        s.nCustomerID = 0;
        s.strWebPwd.clear();
        // Comparing the finished call text covers all arguments it contains in one step, so the
        // round trip needs no list of fields here.
        return CCustomerService::SaveCustomerInfoCall(s).Text();
    }
    // A fresh panel that loaded the customer.
    std::unique_ptr<CChildCustomerInfo2> Loaded(int id)
    {
        // A new panel is used so that a value left over in the saving panel cannot hide a field
        // that the load misses. It reports to the same owner, so its saves are added to the same
        // lists.
        auto p = std::make_unique<CChildCustomerInfo2>(App(), &owner);
        p->Clear();
        p->LoadCustomer(id);
        return p;
    }
    // The members of a new customer that the save accepts without a question.
    void Fill(CChildCustomerInfo2& p, const char* name, const char* address)
    {
        // The order matters. Clear comes first, then the company, then LoadCustomer(0), because a
        // new record takes defaults such as the happy-call checks from the company set at that
        // moment. The other members follow, so that the load does not overwrite them.
        p.Clear();
        p.m_nCompanyID = kHead;
        p.LoadCustomer(0);
        p.m_strName = QString::fromUtf8(name);
        p.m_strMainTel = QStringLiteral("0255501234");
        p.m_strLotDong = QStringLiteral("역삼동");
        p.m_strAddress = QString::fromUtf8(address);
        // The save takes what the controls hold, so members set directly must be written to the
        // controls before OnSave.
        p.writeControls();
    }

    // Holds the messages shown and hands out prepared answers one by one. With no answer prepared
    // a question counts as agreed to, which many saves here rely on. Clear it before a step whose
    // messages are compared.
    RecordingMessageSink sink;
    RecordingOwner owner;
    std::unique_ptr<CChildCustomerInfo2> panel;
    // Ids of the two customers from SetUp: the one the login may change and the one it may not.
    int own = 0;
    int foreign = 0;
};

TEST_F(CustomerPanel, RoundTripKeepsEveryField)
{
    struct Case {
        const char* name;
        bool dispatch, complete;
        int carType, payKind, rights;
        const char* webId;
    };
    // The rows mix quotes and backslashes in the name, three of the four happy-call pairs, no
    // vehicle (-1) against a chosen one, a login id against none, and rights 0 against rights 2
    // with a business client.
    const Case cases[] = {
        {"it's \\ 김's 상회", true, false, -1, 4, 0, "kim.round"},
        {"둘 다 발송", true, true, 3, 5, 0, ""},
        {"발송 안 함", false, false, 0, 1, 2, "lee.round"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        CChildCustomerInfo2& p = *panel;
        p.Clear();
        p.m_nCompanyID = kHead;
        p.LoadCustomer(0);
        p.m_strName = QString::fromUtf8(c.name);
        // Padded to four digits, n = 1 gives 025550001, so the cases do not share a main number.
        p.m_strMainTel = QStringLiteral("02555%1").arg(n, 4, 10, QLatin1Char('0'));
        p.m_strTel = QStringLiteral("0311234567");
        p.m_strTel2 = QStringLiteral("0319876543");
        p.m_strMobile = QStringLiteral("01012345678");
        p.m_strFax = QStringLiteral("0212340000");
        p.m_nCustomerNo = 4400 + n;
        // Rights go with a business client and a typed department goes without one. The panel
        // enables one field or the other by the same rule, so each case holds a state an operator
        // can reach.
        p.m_nBizID = c.rights ? kBiz : 0;
        p.m_strDept = c.rights ? QString() : QStringLiteral("영업'부\\");
        p.m_strManager = QStringLiteral("박 '과장'");
        // The lot differs by case (71-3, 72-3, 73-3), so no case meets the address stored by the
        // one before it and the save asks nothing.
        p.m_strAddress = QStringLiteral("테스트시 역삼동 7%1-3").arg(n);
        p.m_strLotDong = QStringLiteral("역삼동");
        p.m_strLotMain = QStringLiteral("7%1").arg(n);
        p.m_strLotSub = QStringLiteral("3");
        p.m_strSido = QStringLiteral("서울");
        p.m_strGugun = QStringLiteral("강남구");
        p.m_nPosX = 310000 + n;
        p.m_nPosY = 546000 + n;
        p.m_nDongCode = 1168064000;
        // The part in braces is the address with the place name in brackets, and free text follows
        // it. The quote and the backslash have to come back unchanged.
        p.m_strMapText = QStringLiteral("{서울 강남구 역삼동 7%1(강남'빌딩)}정문 \\ 옆").arg(n);
        // The summary holds a real line break, while the memo holds a backslash followed by the
        // letter n. Storing must neither turn the second into the first nor drop either.
        p.m_strSummary = QStringLiteral("적요 '따옴표'\n둘째 줄");
        p.m_strMemo = QStringLiteral("메모 \\n 그대로");
        p.m_nPayKind = c.payKind;
        // The table keeps the opposite of these two flags: true here is stored as f in
        // no_baecha_happycall, and likewise for complete in no_done_happycall.
        p.m_bHappyCallDispatch = c.dispatch;
        p.m_bHappyCallComplete = c.complete;
        // Works out the all and none checks from the two flags, so it must come after them and
        // before writeControls.
        p.DeriveHappyCallShortcuts();
        p.m_strWebID = QString::fromUtf8(c.webId);
        // Takes the place of a press on the check button, since OnCheckWebID sets this flag when
        // it finds the id free.
        p.m_bWebIDChecked = true;
        p.m_strWebPwd = QStringLiteral("pw'1234");
        p.m_nRights = c.rights;
        p.m_strEmail = QStringLiteral("kim@example.com");
        p.m_nCarType = c.carType;
        p.m_nMileageBase = 10000;
        p.m_nMileageAmount = 5;
        p.m_nMileageUnit = 1;
        // The two masks give 0x363 together. With several bits set, one that is lost on the way
        // would change the compared call text.
        p.m_nMileagePayKinds = 0x43 | 0x320;
        p.m_nDiscountBase = 20000;
        p.m_nDiscount = 1000;
        p.m_nDiscountUnit = 0;
        p.m_bDistanceFare = true;
        p.m_nDeptID = 0;
        p.writeControls();
        // Taken before the save, so the later comparisons are against what was entered and not
        // against anything the save wrote back into the panel.
        const QString sent = Args(p);
        sink.clear();
        ASSERT_TRUE(p.OnSave()) << sink.texts().join('\n').toStdString();
        // The record started with id 0; a successful save puts the id given by the database into
        // the panel.
        const int id = p.m_nCustomerID;
        ASSERT_GT(id, 0);
        EXPECT_EQ(owner.saved.last(), id);
        EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString(); // no question, no duplicate

        // No fare type list here: saved as -1; the vehicle as chosen.
        EXPECT_EQ(Row(id, "price_type, car_kind, no_baecha_happycall, no_done_happycall, saved_by"),
                  QStringLiteral("-1|%1|%2|%3|%4")
                      .arg(c.carType)
                      .arg(QLatin1Char(c.dispatch ? 'f' : 't'))
                      .arg(QLatin1Char(c.complete ? 'f' : 't'))
                      .arg(App().m_nUserID));
        // The password is kept as a hash and never read back.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT (web_pwd_hash = crypt('pw''1234', web_pwd_hash))::int FROM customers "
                                        "WHERE customer_id = %1")
                             .arg(id)),
                  QStringLiteral("1"));
        // Hashing the same password again with a new salt would give another text, so an unchanged
        // hash after the second save proves that the stored one was left alone.
        const QString hash = Row(id, "web_pwd_hash");

        auto second = Loaded(id);
        EXPECT_EQ(second->m_strWebPwd, QString());
        // This is the round trip itself: the reloaded record would send the same arguments that
        // were sent before it was stored.
        EXPECT_EQ(Args(*second), sent);
        EXPECT_EQ(second->m_bHappyCallDispatch, c.dispatch);
        EXPECT_EQ(second->m_bHappyCallComplete, c.complete);
        // An index of -1 is the combo box's state with nothing selected, so the first case also
        // checks that no vehicle comes back as no vehicle.
        EXPECT_EQ(second->Ctl<QComboBox>(CChildCustomerInfo2::IDC_CAR_TYPE)->currentIndex(), c.carType);
        EXPECT_EQ(second->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NAME)->text(), QString::fromUtf8(c.name));

        // Saved unchanged (an existing customer is asked first), then read again.
        sink.clear();
        // No answer is prepared, so the question counts as agreed to and the save goes through.
        ASSERT_TRUE(second->OnSave());
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장하시겠습니까?")});
        EXPECT_EQ(second->m_nCustomerID, id);
        EXPECT_EQ(Row(id, "web_pwd_hash"), hash); // no password typed: the stored one stays
        auto third = Loaded(id);
        EXPECT_EQ(Args(*third), sent);
    }
}

TEST_F(CustomerPanel, PhonesListNewestFirstAndRefuseADuplicate)
{
    // Inserted in this order, the second number is the newer one and must head the list after
    // loading.
    Sql(QStringLiteral("INSERT INTO customer_phones (customer_id, company_id, tel) VALUES "
                       "(%1, %2, '01011110001'), (%1, %2, '01011110002')")
            .arg(own)
            .arg(kBranch));
    panel->LoadCustomer(own);
    QListWidget* list = panel->Phones();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("01011110002"));

    // Types a number and presses add. The sink is emptied first, so the messages checked
    // afterwards belong to this one attempt.
    auto add = [&](const char* number) {
        sink.clear();
        panel->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NEW_TEL)->setText(QString::fromUtf8(number));
        panel->OnAddPhone();
    };
    add("010-2222-0003");
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    // Adding puts the number at the end of the shown list. The newest-first order belongs to a
    // load from the database.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("01022220003")); // stripped, at the bottom
    EXPECT_EQ(panel->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NEW_TEL)->text(), QString());

    // Taken by any customer of the company: -1.
    const int other = NewCustomer(kBranch, "다른고객", "0299998888");
    EXPECT_EQ(CCustomerService(App()).AddCustomerPhone(other, QStringLiteral("01011110001"), kBranch).Code(), -1);
    // The service's code -1 reaches the operator as the message for a number already registered.
    // The hyphens are stripped before the comparison, so this equals the stored 01011110001.
    add("010-1111-0001");
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이미 등록된 전화번호입니다.")});
    EXPECT_EQ(list->count(), 3);
    // Seven digits, one below the minimum of eight.
    add("0101111");
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("전화번호는 8자이상입니다.")});
    // The same number in another company of the office is its own.
    EXPECT_TRUE(CCustomerService(App()).AddCustomerPhone(other, QStringLiteral("01011110001"), kHead));

    // Delete: the selected row, then a row the server no longer has.
    sink.clear();
    panel->OnDeletePhone();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("전화번호를 선택해주세요")});
    // Row 0 is the newest loaded number, 01011110002. After its deletion the list holds
    // 01011110001 and 01022220003.
    list->setCurrentRow(0);
    sink.clear();
    panel->OnDeletePhone();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(list->count(), 2);
    // Removes the number behind the panel's back. The list still shows it in row 0, so the next
    // delete asks the server for a phone that is gone.
    Sql(QStringLiteral("DELETE FROM customer_phones WHERE tel = '01011110001'"));
    list->setCurrentRow(0);
    sink.clear();
    panel->OnDeletePhone();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("전화번호를 확인하세요")});
    // Read from the table and not from the list: of this customer's numbers, only the one added
    // through the panel is left.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(tel, ',' ORDER BY phone_id) FROM customer_phones "
                                    "WHERE customer_id = %1").arg(own)),
              QStringLiteral("01022220003"));

    // A new record has no phones to add to.
    panel->Clear();
    // Clear sets the customer id back to 0, and a phone needs a stored customer to belong to, so
    // the add stops with a message.
    add("01033330004");
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("선택된 고객이 없습니다")});
}

TEST_F(CustomerPanel, LoginIdTakenOrFree)
{
    // Stored in mixed case, so the lower-case check and the upper-case save below both show that
    // case does not make a login id different.
    Sql(QStringLiteral("UPDATE customers SET web_id = 'Taken.Id' WHERE customer_id = %1").arg(own));
    // Puts the id into the control only, because the check reads it from there, and returns the
    // messages of this one press.
    auto check = [&](const char* id) {
        sink.clear();
        panel->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_WEB_ID)->setText(QString::fromUtf8(id));
        panel->OnCheckWebID();
        return sink.texts().join('\n');
    };
    EXPECT_EQ(check(""), QStringLiteral("ID를 먼저 입력해주세요"));
    EXPECT_EQ(check("taken.id"), QStringLiteral("중복된 ID입니다")); // whatever the case
    EXPECT_FALSE(panel->m_bWebIDChecked);
    EXPECT_EQ(check("free.id"), QStringLiteral("사용 가능한 ID입니다"));
    EXPECT_TRUE(panel->m_bWebIDChecked);

    // Taken meanwhile: the save stores nothing and says so.
    Fill(*panel, "새 고객", "테스트시 역삼동 가");
    // Fill started a new record, so id and flag are set again. They give the state of an id that
    // was free when checked and has been taken since, here in a third spelling.
    panel->m_strWebID = QStringLiteral("TAKEN.ID");
    panel->m_bWebIDChecked = true;
    panel->m_strWebPwd = QStringLiteral("abcd");
    panel->writeControls();
    // The count before the attempt; the same count afterwards proves that no row was inserted.
    const QString count = Scalar("SELECT count(*) FROM customers");
    sink.clear();
    EXPECT_FALSE(panel->OnSave());
    // Two messages come in this order. The address ends in no lot number, so the panel asks first;
    // the question counts as agreed to, and the server then refuses the taken id.
    EXPECT_EQ(sink.texts(),
              (QStringList{QStringLiteral("저장하시겠습니까?"), QStringLiteral("고객정보를 저장하지 못했습니다.")}));
    // The id stays 0, so the panel still holds a new, unsaved customer, and the owner has been
    // told nothing.
    EXPECT_EQ(panel->m_nCustomerID, 0);
    EXPECT_TRUE(owner.saved.isEmpty());
    EXPECT_EQ(Scalar("SELECT count(*) FROM customers"), count);
}

TEST_F(CustomerPanel, DuplicateAddressAsksAlsoForALotEndingInZero)
{
    // Both are put under kHead because Fill uses that company, and the duplicate check looks
    // within one company.
    NewCustomer(kHead, "십번지", "0211110010", "테스트시 역삼동 10");
    NewCustomer(kHead, "십일번지", "0211110011", "테스트시 역삼동 11");
    struct Case {
        const char* address;
        const char* question; // empty: saved without a question
    };
    // Lots 10 and 11 are taken, so the question names the customer found there. An address ending
    // in 가 has no lot number to compare and gets the plain question. Lot 20 has a number nobody
    // uses and is saved without asking.
    const Case cases[] = {
        {"테스트시 역삼동 10", "현재의 주소가 [십번지] 고객의 주소와 동일합니다. 고객을 등록하시겠습니까?"},
        {"테스트시 역삼동 11", "현재의 주소가 [십일번지] 고객의 주소와 동일합니다. 고객을 등록하시겠습니까?"},
        {"테스트시 역삼동 가", "저장하시겠습니까?"},
        {"테스트시 역삼동 20", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Fill(*panel, "주소고객", c.address);
        sink.clear();
        // With cancel prepared, a question that is asked stops the save. The return value
        // therefore shows whether one was asked, and no further row is stored that a later case
        // could meet.
        sink.answers = {IDCANCEL};
        const bool saved = panel->OnSave();
        if (*c.question) {
            EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.question)});
            EXPECT_FALSE(saved);
            EXPECT_EQ(panel->m_nCustomerID, 0);
        } else {
            EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
            EXPECT_TRUE(saved);
        }
    }
    // Another company's customer at the same address is no duplicate.
    EXPECT_EQ(App().CheckCustomerDupAddr(kBranch, QStringLiteral("테스트시 역삼동 10")), QString());
}

TEST_F(CustomerPanel, AnotherHeadOfficesCustomerIsNeitherReadNorWritten)
{
    // A copy of the row taken before the attempts, compared once after all of them.
    const QString before = Row(foreign, "name, tel, salesman_id, mileage");
    panel->LoadCustomer(foreign);
    EXPECT_FALSE(sink.boxes.isEmpty()); // refused, and said so
    EXPECT_EQ(panel->m_strName, QString());
    EXPECT_EQ(panel->Phones()->count(), 0);

    CCustomerService service(App());
    // From here the service is called directly, without the panel, so the refusals are shown to
    // hold below the user interface. First comes a foreign customer under the own company, then a
    // new customer under the foreign one.
    tagCustomerSave s;
    s.nCustomerID = foreign;
    s.nCompanyID = kHead;
    s.strName = QStringLiteral("가로챔");
    EXPECT_FALSE(service.SaveCustomerInfo(s));
    s.nCustomerID = 0;
    s.nCompanyID = kForeignOffice;
    EXPECT_FALSE(service.SaveCustomerInfo(s));
    EXPECT_FALSE(service.AddCustomerPhone(foreign, QStringLiteral("01099990000"), kHead));
    EXPECT_FALSE(service.DeleteCustomerPhone(foreign, QStringLiteral("0311112222"), kHead));
    // These two report a refusal by number: 0 for the salesman, a value below 1 for the mileage
    // move.
    EXPECT_EQ(service.SetSalesman(foreign, 0, App().m_nUserID), 0);
    EXPECT_LT(service.MoveMileageToBiz(foreign, App().m_nUserID), 1);
    EXPECT_EQ(Row(foreign, "name, tel, salesman_id, mileage"), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE name = '가로챔'")), QStringLiteral("0"));
    // SetUp emptied the table, so counting all its rows shows that the refused add stored nothing.
    EXPECT_EQ(Scalar("SELECT count(*) FROM customer_phones"), QStringLiteral("0"));

    // Another head office's business client is not taken either.
    const int biz2 = Scalar(QStringLiteral("INSERT INTO biz_clients (company_id, name) VALUES (%1, '누리물산') "
                                           "RETURNING biz_id").arg(kForeignOffice)).toInt();
    // Starts from an empty argument set, so nothing of the refused calls above is carried into
    // this save.
    s = tagCustomerSave{};
    s.nCustomerID = own;
    s.nCompanyID = kBranch;
    s.strName = QStringLiteral("가나상회");
    s.nBizID = biz2;
    // The save itself succeeds; it is the link that is dropped. The customer ends up with business
    // client 0 and an empty name, because the client belongs to kForeignOffice.
    EXPECT_TRUE(service.SaveCustomerInfo(s));
    EXPECT_EQ(Row(own, "col24, biz_name"), QStringLiteral("0|"));
}

TEST_F(CustomerPanel, MileageMovesToTheBusinessClient)
{
    // col24 holds the id of the customer's business client, and without it the move is refused, as
    // the end of this test shows.
    Sql(QStringLiteral("UPDATE customers SET col24 = %1, biz_name = '가나물산', mileage = 700 WHERE customer_id = %2")
            .arg(kBiz)
            .arg(own));
    panel->LoadCustomer(own);
    ASSERT_EQ(panel->m_nMileage, 700);
    auto* box = panel->Ctl<QCheckBox>(CChildCustomerInfo2::IDC_BIZ_MILEAGE);

    sink.clear();
    sink.answers = {IDNO};
    // The click ticks the box before the question is answered. After No the panel has to untick it
    // again and leave the balance alone.
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(Row(own, "mileage"), QStringLiteral("700"));

    sink.clear();
    // The prepared No is used up, so the question now counts as agreed to. Two messages follow:
    // the question and the report of the amount.
    box->click();
    ASSERT_EQ(sink.texts().size(), 2);
    EXPECT_EQ(sink.texts().at(1), QStringLiteral("적립금 700 을 이동하였습니다."));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(Row(own, "mileage"), QStringLiteral("0"));
    // The client had 40 from SetUp, so 40 + 700 gives 740.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT mileage FROM biz_clients WHERE biz_id = %1").arg(kBiz)),
              QStringLiteral("740"));
    // A move writes two ledger entries in this order, as kind, amount, new balance and user. The
    // customer gives 700 and has 0 left, then the client receives 700 and has 740.
    EXPECT_EQ(Scalar("SELECT string_agg(owner_kind || '/' || amount || '/' || total || '/' || user_id, ' ' "
                     "ORDER BY entry_id) FROM mileage_ledger"),
              QStringLiteral("0/-700/0/%1 1/700/740/%1").arg(App().m_nUserID));
    // The balance is read again and handed to the order window.
    EXPECT_EQ(panel->m_nMileage, 0);
    EXPECT_EQ(panel->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_MILEAGE)->text(), QStringLiteral("0"));
    // A single entry, so the refused attempt above reported no balance to the owner.
    EXPECT_EQ(owner.mileage, QList<int>{0});

    // A customer without a business client keeps its mileage.
    const int alone = NewCustomer(kHead, "혼자", "0277770000");
    Sql(QStringLiteral("UPDATE customers SET mileage = 300 WHERE customer_id = %1").arg(alone));
    auto p = Loaded(alone);
    auto* box2 = p->Ctl<QCheckBox>(CChildCustomerInfo2::IDC_BIZ_MILEAGE);
    sink.clear();
    box2->click();
    EXPECT_EQ(sink.texts().last(), QStringLiteral("고객이 소속된 거래처가 없습니다. 거래처등록을 먼저하세요!!"));
    EXPECT_FALSE(box2->isChecked());
    EXPECT_EQ(Row(alone, "mileage"), QStringLiteral("300"));
}

TEST_F(CustomerPanel, EnterRoutingAndTheAddressSearches)
{
    CChildCustomerInfo2& p = *panel;
    p.LoadCustomer(own);
    // The old address in braces must be replaced by each search, while the text behind the closing
    // brace must stay.
    p.Ctl<QPlainTextEdit>(CChildCustomerInfo2::IDC_MAP_TEXT)->setPlainText(QStringLiteral("{옛 주소}후문"));
    QList<CAddressSearch> asked;
    // Takes the place of the search window. The request is copied before the result is filled in,
    // so asked holds what the panel sent and not what it got back. Returning true means an address
    // was chosen.
    p.m_pfnAddressSearch = [&](CAddressSearch& a) {
        asked << a;
        a.strAddress = QStringLiteral("서울 강남구 역삼동 825");
        a.strSubAddress = QStringLiteral("강남'타워");
        a.strDong = QStringLiteral("역삼1동");
        a.strProvince = QStringLiteral("서울");
        a.strDistrict = QStringLiteral("강남구");
        a.nX = 311111;
        a.nY = 544444;
        return true;
    };

    // Enter in the name field hands the name to the order window.
    p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NAME)->setText(QStringLiteral("가나상회 본점"));
    // True means the panel has used the key; false leaves it to others, as for the manager field
    // at the end.
    EXPECT_TRUE(p.OnEnterKey(p.Control(CChildCustomerInfo2::IDC_NAME)));
    EXPECT_EQ(owner.names, QStringList{QStringLiteral("가나상회 본점")});
    // Enter in the base dong with no registered place runs the 새주소 search.
    p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_DONG)->setText(QStringLiteral("없는동이름"));
    EXPECT_TRUE(p.OnEnterKey(p.Control(CChildCustomerInfo2::IDC_DONG)));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].nSearchMode, 1);
    EXPECT_EQ(asked[0].strSearch, QStringLiteral("없는동이름"));
    // The braces now hold the new address with the place name in brackets, and 후문 is kept from the
    // old text.
    EXPECT_EQ(p.m_strMapText, QStringLiteral("{서울 강남구 역삼동 825(강남'타워)}후문"));
    EXPECT_EQ(p.m_strLotDong, QStringLiteral("역삼1동"));
    EXPECT_EQ(p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_ADDRESS)->text(), QStringLiteral("서울 강남구 역삼동 825"));
    // 구주소 (also Enter on its button) has no place name; 상호 sends the known position.
    EXPECT_TRUE(p.OnEnterKey(p.Control(CChildCustomerInfo2::IDC_OLD_ADDR)));
    EXPECT_EQ(asked[1].nSearchMode, 0);
    // The stub fills in a place name again, but this kind of search does not use it, so the
    // brackets disappear.
    EXPECT_EQ(p.m_strMapText, QStringLiteral("{서울 강남구 역삼동 825}후문"));
    p.OnAddressSearch(CChildCustomerInfo2::IDC_PLACE_SEARCH);
    EXPECT_EQ(asked[2].nSearchMode, 2);
    // The request carries the x that the earlier searches left in the panel.
    EXPECT_EQ(asked[2].nX, 311111);
    // Enter in another field is not the panel's.
    EXPECT_FALSE(p.OnEnterKey(p.Control(CChildCustomerInfo2::IDC_MANAGER)));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

TEST_F(CustomerPanel, BusinessClientDepartmentAndSalesman)
{
    CChildCustomerInfo2& p = *panel;
    Sql(QStringLiteral("UPDATE customers SET salesman_id = %1, salesman_name = '영업 김' WHERE customer_id = %2")
            .arg(App().m_nUserID)
            .arg(own));
    p.LoadCustomer(own);
    // Without a business client the rights are locked and the department can be typed. Choosing a
    // client swaps the two, and clearing it swaps them back.
    EXPECT_FALSE(p.Control(CChildCustomerInfo2::IDC_RIGHTS)->isEnabled());
    EXPECT_TRUE(p.Control(CChildCustomerInfo2::IDC_DEPT)->isEnabled());
    EXPECT_EQ(p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_SALESMAN)->text(), QStringLiteral("영업 김"));
    EXPECT_TRUE(p.Control(CChildCustomerInfo2::IDC_SALESMAN_SEARCH)->isEnabled());

    sink.clear();
    // A department is looked up within a business client, so without one the panel stops with a
    // message before a popup opens.
    p.OnDeptAdd();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("거래처가 선택되지 않았습니다.")});

    // The popups answer through the panel's pick interfaces.
    int deptPick = 0;
    // Runs in place of the modal loop, so no popup waits for input. It tells the popups apart,
    // answers through the panel's callbacks as a choice would, and returns the dialog result. A
    // popup it does not know counts as cancelled.
    p.m_pfnRunModal = [&](QDialog& dlg) {
        if (dlg.objectName() == QString::number(CDlgFindBiz::IDD) || qobject_cast<CDlgFindBiz*>(&dlg)) {
            p.OnBizPicked(kBiz, QStringLiteral("가나물산"));
            return int(QDialog::Accepted);
        }
        if (auto* find = qobject_cast<CDlgFindPlace*>(&dlg)) {
            EXPECT_EQ(find->m_nBizID, kBiz);
            // deptPick is captured by reference, so the steps below choose the answer by setting
            // it. 0 stands for cancel.
            if (deptPick == 0)
                return int(QDialog::Rejected);
            find->m_nDeptID = deptPick;
            p.OnDeptPicked(deptPick, QStringLiteral("총무부"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    // An old department is typed in first, so the empty field after the choice proves that picking
    // a business client clears it.
    p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_DEPT)->setText(QStringLiteral("옛 부서"));
    p.OnBizSearch();
    EXPECT_EQ(p.m_nBizID, kBiz);
    EXPECT_EQ(p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_BIZ_NAME)->text(), QStringLiteral("가나물산"));
    EXPECT_EQ(p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_DEPT)->text(), QString());
    EXPECT_FALSE(p.Control(CChildCustomerInfo2::IDC_DEPT)->isEnabled());
    EXPECT_TRUE(p.Control(CChildCustomerInfo2::IDC_RIGHTS)->isEnabled());

    deptPick = 55;
    p.OnDeptAdd();
    EXPECT_EQ(p.m_nDeptID, 55);
    EXPECT_EQ(p.m_strDept, QStringLiteral("총무부"));
    // Cancelled: the name stays, the id does not.
    deptPick = 0;
    p.OnDeptAdd();
    EXPECT_EQ(p.m_nDeptID, 0);
    EXPECT_EQ(p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_DEPT)->text(), QStringLiteral("총무부"));
    // Clearing the business client keeps the department id.
    deptPick = 56;
    p.OnDeptAdd();
    p.OnBizClear();
    EXPECT_EQ(p.m_nBizID, 0);
    EXPECT_EQ(p.m_nDeptID, 56);
    EXPECT_EQ(p.m_strDept, QString());
    EXPECT_EQ(p.m_strBizName, QString());
    EXPECT_FALSE(p.Control(CChildCustomerInfo2::IDC_RIGHTS)->isEnabled());

    // Salesman release: No keeps it, Yes releases it on the server at once.
    sink.clear();
    // One No is prepared for the first attempt. The second has no answer waiting and so counts as
    // agreed to.
    sink.answers = {IDNO};
    p.OnSalesmanClear();
    EXPECT_EQ(Row(own, "salesman_id, salesman_name"), QStringLiteral("%1|영업 김").arg(App().m_nUserID));
    sink.clear();
    p.OnSalesmanClear();
    EXPECT_EQ(sink.texts().last(), QStringLiteral("영업사원 적용이 해제 되었습니다."));
    EXPECT_EQ(Row(own, "salesman_id, salesman_name"), QStringLiteral("0|"));
    EXPECT_EQ(p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_SALESMAN)->text(), QString());
    // The stored salesman is 0 and the field is empty, but the member holds the operator's id.
    EXPECT_EQ(p.m_nSalesmanID, App().m_nUserID);
}

TEST_F(CustomerPanel, BaseDongPickedFromTheAutocomplete)
{
    CPloverDoc doc(App());
    // Adds one registered place to the document. The code goes into m_nValue2 and the position
    // into m_nCol5 and m_nCol6, where the panel looks for the dong code and the coordinates.
    auto place = [&](const char* sido, const char* gu, const char* dong, int code, int x, int y) {
        auto d = std::make_unique<CObjUserData>();
        d->m_strSido = QString::fromUtf8(sido);
        d->m_strSigungu = QString::fromUtf8(gu);
        d->m_strDong = QString::fromUtf8(dong);
        d->m_strPlaceName = QString::fromUtf8(dong);
        d->m_nValue2 = code;
        d->m_nCol5 = x;
        d->m_nCol6 = y;
        doc.m_arrUserData.push_back(std::move(d));
    };
    // Chosen so that the text 논현 finds one place and 방배 finds two.
    place("서울", "강남구", "논현1동", 1168053100, 312000, 547000);
    place("서울", "서초구", "방배1동", 1165062000, 305000, 541000);
    place("서울", "서초구", "방배2동", 1165063000, 305500, 541500);
    // The panel reaches the places through the application's document pointer. The document is
    // local to this test, so the pointer must be taken back before the test ends.
    App().m_pDoc = &doc;
    CChildCustomerInfo2& p = *panel;
    p.LoadCustomer(own);
    // Gives the customer lot numbers, and the second load brings them into the panel; otherwise
    // their clearing below would prove nothing.
    Sql(QStringLiteral("UPDATE customers SET place_no1 = 12, place_no2 = 3 WHERE customer_id = %1").arg(own));
    p.LoadCustomer(own);
    ASSERT_EQ(p.m_strLotMain, QStringLiteral("12"));
    p.Ctl<QPlainTextEdit>(CChildCustomerInfo2::IDC_MAP_TEXT)->setPlainText(QStringLiteral("정문"));

    // One hit is taken at once.
    p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_DONG)->setText(QStringLiteral("논현"));
    EXPECT_TRUE(p.OnEnterKey(p.Control(CChildCustomerInfo2::IDC_DONG)));
    EXPECT_EQ(p.m_strLotDong, QStringLiteral("논현1동"));
    EXPECT_EQ(p.m_strAddress, QStringLiteral("서울 강남구 논현1동"));
    // The dong is put in front of the text that was there: 정문 becomes 논현1동 정문.
    EXPECT_EQ(p.m_strMapText, QStringLiteral("논현1동 정문"));
    EXPECT_EQ(p.m_nDongCode, 1168053100);
    EXPECT_EQ(p.m_nPosX, 312000);
    // The lot numbers belonged to the old dong, so taking a new one empties them.
    EXPECT_EQ(p.m_strLotMain, QString());
    EXPECT_EQ(p.m_strLotSub, QString());
    EXPECT_EQ(owner.dongs, QStringList{QStringLiteral("논현1동")});
    // Saved: the lot numbers as 0.
    ASSERT_TRUE(p.OnSave());
    EXPECT_EQ(Row(own, "place_no1, place_no2, dong_code, sido, gugun"),
              QStringLiteral("0|0|1168053100|서울|강남구"));

    // Several hits: the list is shown and nothing is taken yet.
    p.Ctl<QLineEdit>(CChildCustomerInfo2::IDC_DONG)->setText(QStringLiteral("방배"));
    p.OnEnterKey(p.Control(CChildCustomerInfo2::IDC_DONG));
    ASSERT_NE(p.FindWord(), nullptr);
    EXPECT_EQ(p.FindWord()->GetItemCount(), 2);
    EXPECT_TRUE(p.FindWord()->isVisible());
    // Still the one entry from 논현, so showing a list has not reported a dong to the owner.
    EXPECT_EQ(owner.dongs.size(), 1);
    // The document is destroyed at the end of this test, before TearDown destroys the panel, so
    // the application must not go on pointing at it.
    App().m_pDoc = nullptr;
}

// A new customer typed into the order window's panel becomes the order's
// orderer; a failed save leaves the order's customer as it was.
class CustomerPanelInOrderWindow : public CustomerPanel {
protected:
    // The order is login, members, document, window. The document is attached and loaded first, so
    // the window is built with the company list already there.
    void SetUp() override
    {
        CustomerPanel::SetUp();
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
        // Sets the company that receives the order. A new customer entered in the panel is stored
        // under it.
        dlg->SetReceiveCompany(kHead, false);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window goes first, because it works with the document, then
        // the pointer, then the document itself. The base removes its own panel last.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CustomerPanel::TearDown();
    }
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(CustomerPanelInOrderWindow, NewCustomersIdRefillsTheOrdererBlock)
{
    CChildCustomerInfo2* p = dlg->CustomerPanel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(dlg->Tab()->isTabEnabled(CDlgOrderNew::PageCustomer));
    // Control 761 is the phone field the search reads. No customer has this number, so the window
    // opens the panel's page on a new record with the number filled in and 고객 as the name.
    dlg->Ctl<QLineEdit>(761)->setText(QStringLiteral("0109876000"));
    ASSERT_TRUE(dlg->SearchCustomerByPhone());
    ASSERT_EQ(dlg->Tab()->currentIndex(), CDlgOrderNew::PageCustomer);
    EXPECT_EQ(p->m_nCompanyID, kHead);
    EXPECT_EQ(p->m_strMainTel, QStringLiteral("0109876000"));
    EXPECT_EQ(p->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NAME)->text(), QStringLiteral("고객"));

    p->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NAME)->setText(QStringLiteral("새 주문자"));
    p->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_DONG)->setText(QStringLiteral("역삼동"));
    p->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_MANAGER)->setText(QStringLiteral("홍 담당"));
    sink.clear();
    ASSERT_TRUE(p->OnSave()) << sink.texts().join('\n').toStdString();
    const int id = p->m_nCustomerID;
    ASSERT_GT(id, 0);
    // The save reports the new id to the window, which takes that customer as orderer. The id, the
    // name in control 776 and the contact all come from the stored record.
    EXPECT_EQ(dlg->m_nCustomerId, id);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("새 주문자"));
    EXPECT_EQ(dlg->m_strCustContact, QStringLiteral("홍 담당"));
    EXPECT_EQ(Row(id, "company_id, tel, base_dong"), QStringLiteral("%1|0109876000|역삼동").arg(kHead));

    // A failed save: said, and the order keeps its customer.
    p->m_nCustomerID = foreign; // as if the record had been another office's
    p->writeControls();
    sink.clear();
    // The id belongs to another head office, so the service refuses the save as it does in the
    // panel test above.
    EXPECT_FALSE(p->OnSave());
    EXPECT_EQ(sink.texts().last(), QStringLiteral("고객정보를 저장하지 못했습니다."));
    EXPECT_EQ(dlg->m_nCustomerId, id);

    // The page loads the order's customer when it is shown again.
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageCustomer);
    // Before the page was left, the panel held the foreign id. Showing it again loads the window's
    // customer, so the panel returns to the one saved first.
    EXPECT_EQ(p->m_nCustomerID, id);
    EXPECT_EQ(p->m_strName, QStringLiteral("새 주문자"));
}

TEST_F(CustomerPanelInOrderWindow, EnterInThePanelIsThePanels)
{
    CChildCustomerInfo2* p = dlg->CustomerPanel();
    ASSERT_NE(p, nullptr);
    // Sends Return with a panel control as its target straight to the window's key filter. The
    // result is true when the key was used up and must not go on to the control.
    auto enter = [&](int id) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        return dlg->PreTranslateKey(p->Control(id), &key);
    };
    sink.clear();
    // The panel's 2086 (전화2) is not the window's 2086 (문의): nothing is sent.
    EXPECT_TRUE(enter(CChildCustomerInfo2::IDC_TEL2));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    // The order id is still 0, so Enter in this field has not made the window store an order.
    EXPECT_EQ(dlg->m_nOrderId, 0);
    // The name field hands its text to the window's customer name.
    p->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NAME)->setText(QStringLiteral("엔터상회"));
    EXPECT_TRUE(enter(CChildCustomerInfo2::IDC_NAME));
    EXPECT_EQ(dlg->Ctl<QLineEdit>(776)->text(), QStringLiteral("엔터상회"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

// The operator gives a new caller an internet login: without a password the
// save is refused, with one of four characters it is stored. The surcharge
// check opens and closes its group.
TEST_F(CustomerPanelInOrderWindow, ANewLoginIdTakesAPasswordAndTheSurchargeCheckOpensItsGroup)
{
    using P = CChildCustomerInfo2;
    CChildCustomerInfo2* p = dlg->CustomerPanel();
    ASSERT_NE(p, nullptr);
    dlg->Ctl<QLineEdit>(761)->setText(QStringLiteral("0109876111"));
    ASSERT_TRUE(dlg->SearchCustomerByPhone());
    ASSERT_EQ(dlg->Tab()->currentIndex(), CDlgOrderNew::PageCustomer);
    // Handles the pending show and layout events, so that the visibility checks and the button
    // heights used for the clicks are right.
    QApplication::processEvents();
    // Uses a real mouse click after checking that the button can be seen and used. A failed ASSERT
    // here ends this lambda and not the test, but the test is still marked as failed.
    auto click = [&](int id) {
        auto* b = p->Ctl<QAbstractButton>(id);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << id;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); // a check on its box
    };

    for (int id : {P::IDC_EXTRA_KIND, P::IDC_EXTRA, P::IDC_EXTRA_UNIT})
        EXPECT_FALSE(p->Control(id)->isEnabled()) << id;
    click(P::IDC_EXTRA_CHECK);
    for (int id : {P::IDC_EXTRA_KIND, P::IDC_EXTRA, P::IDC_EXTRA_UNIT})
        EXPECT_TRUE(p->Control(id)->isEnabled()) << id;
    click(P::IDC_EXTRA_CHECK);
    for (int id : {P::IDC_EXTRA_KIND, P::IDC_EXTRA, P::IDC_EXTRA_UNIT})
        EXPECT_FALSE(p->Control(id)->isEnabled()) << id;

    p->Ctl<QLineEdit>(P::IDC_NAME)->setText(QStringLiteral("웹 고객"));
    p->Ctl<QLineEdit>(P::IDC_DONG)->setText(QStringLiteral("역삼동"));
    p->Ctl<QLineEdit>(P::IDC_WEB_ID)->setText(QStringLiteral("web.newcomer"));
    sink.clear();
    // The save needs the id to have been checked, so the operator's steps are followed: type the
    // id, then press the check button.
    click(P::IDC_WEB_CHECK);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("사용 가능한 ID입니다")});
    const QString count = Scalar("SELECT count(*) FROM customers");
    sink.clear();
    // No password has been typed for the new login id. The message is the only one, no row is
    // added and the id stays 0, so the operator can fill in the field and save again.
    click(P::IDC_SAVE);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("비밀번호는 4자 이상 입력해주세요")});
    EXPECT_EQ(Scalar("SELECT count(*) FROM customers"), count);
    EXPECT_EQ(p->m_nCustomerID, 0);

    // Four characters, the smallest length the message above allows.
    p->Ctl<QLineEdit>(P::IDC_WEB_PWD)->setText(QStringLiteral("pw12"));
    sink.clear();
    click(P::IDC_SAVE);
    const int id = p->m_nCustomerID;
    ASSERT_GT(id, 0) << sink.texts().join('\n').toStdString();
    // crypt with the stored hash as its salt returns the same hash only for the right password, so
    // the comparison cast to int gives 1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT web_id || '|' || (web_pwd_hash = crypt('pw12', web_pwd_hash))::int"
                                    " FROM customers WHERE customer_id = %1")
                         .arg(id)),
              QStringLiteral("web.newcomer|1"));
}

} // namespace

// A new caller's happy-call checks follow the receiving company's setting,
// read with the company list; a company the list lacks counts as none.
TEST_F(CustomerPanelInOrderWindow, NewCustomersHappyCallFollowsTheCompany)
{
    Sql(QStringLiteral("UPDATE companies SET happy_call_sms = 2 WHERE company_id = %1;"
                       "UPDATE companies SET happy_call_sms = 3 WHERE company_id = %2")
            .arg(kHead)
            .arg(kBranch));
    // The window's document read the companies in SetUp, before this update, so the list must be
    // loaded again for the new settings to count.
    ASSERT_TRUE(doc->LoadAllCompanies());
    CChildCustomerInfo2* p = dlg->CustomerPanel();
    ASSERT_NE(p, nullptr);
    // Setting 2 gives the completion check alone and 3 gives both. Company 987654 is not in the
    // list and gives neither. all is true when both are on, none when both are off.
    const struct {
        int company;
        bool dispatch, complete, all, none;
    } cases[] = {{kHead, false, true, false, false}, {kBranch, true, true, true, false}, {987654, false, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        p->Clear();
        p->m_nCompanyID = c.company;
        p->LoadCustomer(0);
        EXPECT_EQ(p->m_bHappyCallDispatch, c.dispatch);
        EXPECT_EQ(p->m_bHappyCallComplete, c.complete);
        EXPECT_EQ(p->m_bHappyCallAll, c.all);
        EXPECT_EQ(p->m_bHappyCallNone, c.none);
        EXPECT_EQ(p->Ctl<QCheckBox>(CChildCustomerInfo2::IDC_HAPPY_COMPLETE)->isChecked(), c.complete);
    }
}

namespace {

// A list that shows the customer (the customer search, a salesman's
// customers) follows a save in the order window's panel: one notice, and the
// row shows the stored record; a new customer changes no shown row.
TEST_F(CustomerPanel, AListShowingTheCustomerFollowsThePanelsSave)
{
    // Change notices travel through the application's document, so the panel's save, the follower
    // and the test's own subscription must all use this one.
    CPloverDoc doc(App());
    App().m_pDoc = &doc;
    CReportControl grid;
    CObjCustomer shown(true);
    shown.m_nCustomerID = own;
    shown.m_strName = QStringLiteral("가나상회");
    shown.m_strTel = QStringLiteral("0212345678");
    // The row starts with id, name and phone only. The memo and dong checked below can therefore
    // come only from the follower's update.
    grid.AddRecord(new CRecordCustomer(shown));
    grid.Populate();
    CCustomerRowFollower follower(App(), &grid);
    follower.Follow();
    QList<CCustomerChange> notices;
    CSubscription sub = doc.Changes().On<CCustomerChange>([&](const CCustomerChange& c) { notices << c; });
    // Fetched before the saves and kept, so the checks below see a change only if the follower
    // updates this same record in place.
    auto* row = static_cast<CRecordCustomer*>(grid.GetModel()->GetRecord(0));
    auto cell = [row](int i) { return row->GetItem(i)->GetCaption(nullptr); };

    auto p = Loaded(own);
    p->Ctl<QLineEdit>(CChildCustomerInfo2::IDC_NAME)->setText(QStringLiteral("가나상회 본점"));
    p->Ctl<QPlainTextEdit>(CChildCustomerInfo2::IDC_SUMMARY)->setPlainText(QStringLiteral("적요 한 줄"));
    p->Ctl<QPlainTextEdit>(CChildCustomerInfo2::IDC_MEMO)->setPlainText(QStringLiteral("메모 한 줄"));
    ASSERT_TRUE(p->OnSave()) << sink.texts().join('\n').toStdString();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].nCustomerID, own);
    EXPECT_EQ(notices[0].nCompanyID, kBranch);
    EXPECT_TRUE(notices[0].Has(CustomerContent));
    EXPECT_EQ(cell(CRecordCustomer::CellName), QStringLiteral("가나상회 본점"));
    EXPECT_EQ(cell(CRecordCustomer::CellMemo), QStringLiteral("메모 한 줄"));
    // The dong was neither shown before nor typed in the panel. It comes from the stored customer,
    // so the row is filled from the record and not just from the edited fields.
    EXPECT_EQ(cell(CRecordCustomer::CellDong), QStringLiteral("역삼동"));
    // The cell shows the number with hyphens: 0212345678 becomes 02-1234-5678.
    EXPECT_EQ(cell(CRecordCustomer::CellTel), QStringLiteral("02-1234-5678"));

    // The same panel now saves a new customer, so the notice carries a new id that no shown row
    // has.
    Fill(*p, "새 손님", "");
    ASSERT_TRUE(p->OnSave()) << sink.texts().join('\n').toStdString();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[1].Has(CustomerAdded));
    EXPECT_EQ(notices[1].nCustomerID, p->m_nCustomerID);
    EXPECT_NE(p->m_nCustomerID, own);
    // The row keeps the first save's name and its own id, although the second notice also reached
    // the follower.
    EXPECT_EQ(cell(CRecordCustomer::CellName), QStringLiteral("가나상회 본점"));
    EXPECT_EQ(row->m_nCustomerID, own);

    App().m_pDoc = nullptr;
}

} // namespace
