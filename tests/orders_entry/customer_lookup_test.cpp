/*
 * Checks, against a seeded database, how the order form finds a customer, copies the hit into the
 * orderer, start or destination block, and then applies that customer's payment kind, unpaid
 * balance and department spending limit. The fixture logs in, loads a document, inserts one
 * customer with known values and opens the order dialog for the head company. Tests then set
 * fields or members, call the dialog's handlers directly, and compare the controls, the members,
 * the database rows and the message boxes caught by the sink. State carries over from step to step
 * inside a test, so the order of its statements matters.
 */
#include "controls/CAutoCustomer.h"
#include "core/CObjCustomer.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgFindCustomer.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/CDlgPlaceInfo.h"
#include "orders/entry/CRecordPlaceInfo.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The head company is the one the fixture logs in with. The branch shares its office in the wider
// lookup, while customers of the foreign company must stay out of it.
constexpr int kHead = 1000;
constexpr int kBranch = 1001;
constexpr int kForeign = 2000;
// The department test expects an empty grid at first, so this id must have no departments in the
// seeded data.
constexpr int kBiz = 77;

// Over the demo office's 20 000 customers.
class CustomerLookup : public SeededDbTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp leaves only that function, so the check after it is
        // what stops this one from going on without a database.
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Company and user have to be in place before InitMember, and the document is loaded only
        // once that has succeeded.
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_nBasicCoID = -1;
        app.m_nServer = 1;
        doc = std::make_unique<CPloverDoc>(app);
        // The application gets a plain pointer, while the fixture keeps ownership. TearDown
        // therefore has to clear it before the document is destroyed.
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        doc->LoadAllOrders();
        // one customer of our own, with a number the demo customers do not hold
        mine = Scalar(QStringLiteral(
                          "INSERT INTO customers (company_id, name, tel, tel2, dept, manager, base_dong, address,"
                          " memo, order_memo, biz_name, col24, pay_kind, price_type, place_no1, pos_x, pos_y,"
                          " mileage, done_count, fare_adjust) VALUES (%1, '찾기상회', '070-0000-1234', '02-777-0001',"
                          " '총무팀', '김과장', '역삼동', '역삼동 1-1 2층', '적요 메모', '고객 메모', '찾기그룹', %2, 2, 3,"
                          " 12, 310000, 546000, 700, 9, -3000) RETURNING customer_id")
                          .arg(kHead).arg(kBiz))
                   .toInt();
        // A later failure here would be hard to trace, since nearly every test uses this id as its
        // expected value.
        ASSERT_GT(mine, 0);
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->show();
        // Sets the dialog's m_nCompanyId, which the customer searches then carry as their first
        // argument.
        dlg->SetReceiveCompany(kHead, false);
    }
    void TearDown() override
    {
        // The dialog goes first, while the application and its document pointer are still valid;
        // then the pointer is cleared, and only then is the document freed.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    void TypePhone(const QString& text)
    {
        dlg->Ctl<QLineEdit>(761)->setText(text);
    }
    QString Text(int id) const
    {
        // Lets a test read single-line and multi-line fields alike: an id that is no line edit
        // falls through to the plain text edit. The id must belong to one of these two kinds.
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            return e->text();
        return dlg->Ctl<QPlainTextEdit>(id)->toPlainText();
    }
    // How many customers of the company hold the digits in one of their numbers.
    int CountByDigits(const QString& digits) const
    {
        // The three numbers are joined with spaces and the pattern keeps those spaces, so digits
        // can't match across the end of one number and the start of the next. '070-0000-1234'
        // becomes '07000001234', which holds '00001234'. QString::arg replaces only %1 and %2; the
        // doubled percent signs stay and act in LIKE like single ones. Pass digits only, since a
        // dash would never match.
        return Scalar(QStringLiteral("SELECT count(*) FROM customers WHERE company_id = %1 AND"
                                     " regexp_replace(tel || ' ' || manager_tel || ' ' || tel2, '[^0-9 ]', '', 'g')"
                                     " LIKE '%%%2%%'")
                          .arg(kHead).arg(digits))
            .toInt();
    }

    // Holds every message box raised since the last clear(). Tests that compare texts() without
    // clearing first also rely on SetUp raising none.
    RecordingMessageSink sink;
    // Declared before the dialog, so that even without TearDown the members would be destroyed in
    // the right order, dialog first.
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
    int mine = 0;
};

TEST_F(CustomerLookup, PhoneFieldTextChoosesTheSearch)
{
    // Taken from a seeded row, so the search is sure to have at least one hit whatever numbers the
    // seed produced.
    const QString fourDigits = Scalar(QStringLiteral("SELECT right(regexp_replace(tel, '[^0-9]', '', 'g'), 4)"
                                                     " FROM customers WHERE company_id = %1 ORDER BY customer_id"
                                                     " LIMIT 1").arg(kHead));
    const QString dashed = Scalar(QStringLiteral("SELECT tel FROM customers WHERE company_id = %1 AND tel LIKE '%-%'"
                                                 " ORDER BY customer_id LIMIT 1").arg(kHead));
    struct Case {
        QString text;
        // Otherwise the second argument expected in the ca_CustomerSelect6 call.
        int kind;         // 0: refused
        QString sent;     // the text the search is given
    };
    // The table pins the choice by shape: '016' is refused but '0161' goes out as kind 2, a dashed
    // number as kind 7. A leading slash gives kind 11 and sends only the part up to the next
    // slash, so '/총무팀/김' sends '총무팀'. A slash further in gives kind 9 and sends the text whole.
    const Case cases[] = {
        {QStringLiteral("016"), 0, {}},
        {QStringLiteral("7"), 0, {}},
        {QStringLiteral("0161"), 2, QStringLiteral("0161")},
        {fourDigits, 2, fourDigits},
        {dashed, 7, dashed},
        {QStringLiteral("/총무팀/김"), 11, QStringLiteral("총무팀")},
        {QStringLiteral("/경리팀"), 11, QStringLiteral("경리팀")},
        {QStringLiteral("김/총무팀"), 9, QStringLiteral("김/총무팀")},
    };
    for (const Case& c : cases) {
        sink.clear();
        TypePhone(c.text);
        const bool searched = dlg->SearchCustomerByPhone();
        EXPECT_EQ(searched, c.kind != 0) << qPrintable(c.text);
        if (c.kind == 0) {
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("금지어입니다.")}) << qPrintable(c.text);
            continue;
        }
        // Has to be fatal, because the next statement dereferences the popup.
        ASSERT_TRUE(dlg->CustomerPopup());
        EXPECT_EQ(dlg->CustomerPopup()->LastCallText(),
                  QStringLiteral("ca_CustomerSelect6 (%1,%2,'%3')").arg(kHead).arg(c.kind).arg(c.sent))
            << qPrintable(c.text);
    }
    // the digit search lists every customer whose numbers hold the digits
    TypePhone(fourDigits);
    dlg->SearchCustomerByPhone();
    EXPECT_EQ(dlg->CustomerPopup()->GetItemCount(), CountByDigits(fourDigits));
    // More than one hit is needed for the visibility check that follows: a single hit is picked at
    // once and the popup is hidden.
    EXPECT_GT(dlg->CustomerPopup()->GetItemCount(), 1);
    EXPECT_TRUE(dlg->CustomerPopup()->isVisible());
    // the name search: department and contact after the slash
    dlg->Ctl<QLineEdit>(776)->setText(QStringLiteral("찾기/총무"));
    dlg->SearchCustomerByName();
    // Kind 9 is also what the phone field chose for '김/총무팀', so both fields end in the same search
    // for this form of text.
    EXPECT_EQ(dlg->CustomerPopup()->LastCallText(),
              QStringLiteral("ca_CustomerSelect6 (%1,9,'찾기/총무')").arg(kHead));
}

TEST_F(CustomerLookup, APickFillsTheBlockTheSearchNamed)
{
    // Exactly one match is the precondition of this test. With two, the popup would wait for a
    // choice and nothing would be filled.
    ASSERT_EQ(CountByDigits(QStringLiteral("00001234")), 1);
    // a short number is replaced by the customer's; the orderer block is filled
    TypePhone(QStringLiteral("00001234"));
    ASSERT_TRUE(dlg->SearchCustomerByPhone());
    EXPECT_EQ(dlg->m_nCustomerId, mine);
    EXPECT_EQ(Text(761), QStringLiteral("070-0000-1234"));
    EXPECT_EQ(Text(776), QStringLiteral("찾기상회"));
    EXPECT_EQ(Text(775), QStringLiteral("070-0000-1234"));
    EXPECT_EQ(Text(798), QStringLiteral("총무팀"));
    EXPECT_EQ(Text(770), QStringLiteral("김과장"));
    EXPECT_EQ(Text(880), QStringLiteral("적요 메모"));
    EXPECT_EQ(Text(824), QStringLiteral("고객 메모"));
    EXPECT_EQ(dlg->m_nBizId, kBiz);
    EXPECT_EQ(dlg->m_strCust0, QStringLiteral("찾기그룹"));
    // The inserted place_no1 of 12 arrives as text. The insert gave no second place number, so the
    // second code is empty.
    EXPECT_EQ(dlg->m_strCustDongCode1, QStringLiteral("12"));
    EXPECT_EQ(dlg->m_strCustDongCode2, QString());
    EXPECT_EQ(dlg->m_nCustX, 310000);
    EXPECT_EQ(dlg->m_nMileage, 700);
    EXPECT_EQ(dlg->m_nUseCount, 9);
    EXPECT_EQ(dlg->m_nFareType, 3);
    EXPECT_EQ(dlg->m_nPayKind, 2);   // customer kind 2 (전자) is 신용 with credit kind 1
    EXPECT_EQ(dlg->m_nCreditKind, 1);
    EXPECT_TRUE(Text(920).isEmpty()) << "the start block stays";
    EXPECT_FALSE(dlg->CustomerPopup()->isVisible());

    // a full number stays as typed
    dlg->ResetForm();
    // The form was just reset, so the receiving company is set again before the next search
    // depends on it.
    dlg->SetReceiveCompany(kHead, false);
    TypePhone(QStringLiteral("07000001234"));
    dlg->SearchCustomerByPhone();
    EXPECT_EQ(dlg->m_nCustomerId, mine);
    EXPECT_EQ(Text(761), QStringLiteral("07000001234"));

    // the start block, then the destination block: the distance follows
    dlg->m_nPlaceTarget = 1;
    // Kind 4 looks a customer up by id and returns the number of hits. m_nPlaceTarget, set just
    // before, decides where a hit lands: 0 is the orderer, 1 the start, 2 the destination. The
    // test names the target again before each search instead of relying on it to last.
    ASSERT_EQ(dlg->CustomerPopup()->Search(4, kHead, QString::number(mine), QString()), 1);
    EXPECT_EQ(Text(920), QStringLiteral("찾기상회"));
    EXPECT_EQ(Text(927), QStringLiteral("역삼동"));
    EXPECT_EQ(Text(931), QStringLiteral("070-0000-1234"));
    EXPECT_EQ(Text(2017), QStringLiteral("02-777-0001"));
    EXPECT_EQ(Text(925), QStringLiteral("역삼동 1-1 2층"));
    EXPECT_EQ(dlg->m_nStartCustomerId, mine);
    EXPECT_EQ(dlg->m_nStartBizId, kBiz);
    EXPECT_EQ(dlg->m_strStartCode1, QStringLiteral("12"));
    EXPECT_EQ(dlg->m_nStartX, 310000);
    // The destination name stays empty, which shows that target 1 filled the start block alone.
    EXPECT_TRUE(Text(817).isEmpty());
    // The destination gets coordinates by hand, and the start is then picked again so that the
    // distance is worked out with both ends known. From (310000, 546000) to (313000, 550000) is
    // 3000 by 4000, a straight line of 5000, shown as 5.
    dlg->m_nDestX = 313000;
    dlg->m_nDestY = 550000;
    dlg->m_nPlaceTarget = 1;
    dlg->CustomerPopup()->Search(4, kHead, QString::number(mine), QString());
    EXPECT_EQ(Text(2083), QStringLiteral("5")); // 3 km east, 4 km north

    // nothing found leaves the start block as it was
    dlg->m_nPlaceTarget = 1;
    EXPECT_EQ(dlg->CustomerPopup()->Search(4, kHead, QStringLiteral("999999999"), QString()), 0);
    EXPECT_EQ(Text(920), QStringLiteral("찾기상회"));

    dlg->m_nPlaceTarget = 2;
    dlg->CustomerPopup()->Search(4, kHead, QString::number(mine), QString());
    EXPECT_EQ(Text(817), QStringLiteral("찾기상회"));
    EXPECT_EQ(dlg->m_nDestCustomerId, mine);
    EXPECT_EQ(dlg->m_nDestX, 310000);
}

TEST_F(CustomerLookup, PaymentKindFollowsTheCustomers)
{
    struct Case { int customerKind, payKind, creditKind; };
    // Customer kinds 1 to 3 all become pay kind 2, with credit kind one lower than the customer
    // kind: 3 gives 2 and 2. Kinds 0, 4 and 5 set only the pay kind, and the credit kind keeps its
    // 9.
    const Case cases[] = {{0, 0, 9}, {1, 2, 0}, {2, 2, 1}, {3, 2, 2}, {4, 3, 9}, {5, 5, 9}};
    for (const Case& c : cases) {
        Sql(QStringLiteral("UPDATE customers SET pay_kind = %1 WHERE customer_id = %2").arg(c.customerKind).arg(mine));
        // Neither 12 as pay kind nor 9 as credit kind is a value the reload assigns in these
        // cases, so a leftover from the previous round can't pass for a result.
        dlg->m_nPayKind = 12;
        dlg->m_nCreditKind = 9; // kinds other than 1-3 leave it
        dlg->m_nPlaceTarget = 0;
        dlg->m_nCustomerId = mine;
        // Works from m_nCustomerId and reads the row anew, which is why the UPDATE above takes
        // effect without a search.
        dlg->ReloadCustomerById();
        EXPECT_EQ(dlg->m_nPayKind, c.payKind) << c.customerKind;
        EXPECT_EQ(dlg->m_nCreditKind, c.creditKind) << c.customerKind;
    }
}

TEST_F(CustomerLookup, UnpaidBalanceIsAnnounced)
{
    // Of these four orders only the first two count: 10,000 in state 6 and 5,000 in state 2, both
    // with pay kind 12. The third drops out for its state 7, the fourth for its pay kind 2.
    Sql(QStringLiteral("INSERT INTO tbOrder (company_id, customer_id, pay_kind, state, customer_charge) VALUES"
                       " (%1, %2, 12, 6, 10000), (%1, %2, 12, 2, 5000), (%1, %2, 12, 7, 3000), (%1, %2, 2, 6, 7000)")
            .arg(kHead).arg(mine));
    // Orders in tbOrderOld count as well, which brings the sum to 10,000 + 5,000 + 2,500 = 17,500.
    Sql(QStringLiteral("INSERT INTO tbOrderOld (order_id, company_id, customer_id, pay_kind, state, customer_charge)"
                       " VALUES (990001, %1, %2, 12, 6, 2500)").arg(kHead).arg(mine));
    TypePhone(QStringLiteral("07000001234"));
    dlg->SearchCustomerByPhone();
    // The pick itself raises the announcement; the test has not called ShowUnpaidBalance yet.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("미수금액 17,500원 있습니다.")});
    EXPECT_EQ(dlg->ShowUnpaidBalance(mine), 17500);

    // none owed: nothing shown; another head office's customer owes nothing here
    sink.clear();
    const int other = Scalar(QStringLiteral("SELECT min(customer_id) FROM customers WHERE company_id = %1")
                                 .arg(kForeign)).toInt();
    // This order has the pay kind and state that count for the fixture's customer, so the zero
    // expected below must come from the customer belonging to another office.
    Sql(QStringLiteral("INSERT INTO tbOrder (company_id, customer_id, pay_kind, state, customer_charge) VALUES"
                       " (%1, %2, 12, 6, 10000)").arg(kForeign).arg(other));
    EXPECT_EQ(dlg->ShowUnpaidBalance(mine + 100000), 0);
    EXPECT_EQ(dlg->ShowUnpaidBalance(other), 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(CustomerLookup, WiderLookupListsTheOfficesCustomersAndTheirPickIsTheOrderer)
{
    // the branch holds the number only in a name; another office's customer has it as its phone
    Sql(QStringLiteral("INSERT INTO customers (company_id, name, tel) VALUES (%1, '07000001234 지사', '02-000-0000'),"
                       " (%2, '남의 고객', '070-0000-1234')").arg(kBranch).arg(kForeign));
    // The fixture starts with 1. This is changed before the company is set and the search is run.
    App().m_nServer = 3;
    dlg->SetReceiveCompany(kBranch, false);
    ASSERT_EQ(dlg->m_nCompanyId, kBranch);
    // Answers the question the lookup asks before it opens the wider list; without consent there
    // would be no rows to check.
    sink.answers = {IDOK};
    TypePhone(QStringLiteral("07000001234"));
    ASSERT_TRUE(dlg->SearchCustomerByPhone());
    // The branch's own search finds nothing, because its customer has the digits only in the name.
    // That empty result leads on to the wider lookup.
    EXPECT_EQ(dlg->CustomerPopup()->GetItemCount(), 0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("검색된 정보가 있습니다. \n\n불러오시겠습니까?")});
    CDlgFindCustomer* find = dlg->FindCustomerPopup();
    ASSERT_TRUE(find);
    EXPECT_TRUE(find->isVisible());
    ASSERT_EQ(find->GetItemCount(), 2) << "the office's two customers, not the other office's";
    EXPECT_EQ(find->windowTitle(), QStringLiteral(" 2건 검색되었습니다"));
    QStringList companies;
    for (int row = 0; row < 2; ++row)
        companies << find->CellText(row, CDlgFindCustomer::kCompany) + QLatin1Char('/') +
                         find->CellText(row, CDlgFindCustomer::kName);
    // Sorting makes the comparison independent of the order in which the rows come back. The
    // branch comes first because the space in its name sorts before the next syllable of the head
    // company's name.
    companies.sort();
    EXPECT_EQ(companies, (QStringList{QStringLiteral("한빛퀵 강남지사/07000001234 지사"),
                                      QStringLiteral("한빛퀵서비스/찾기상회")}))
        << "each row names its own customer's company";

    // Enter picks the selected row: its company receives, the customer orders
    int row = 0;
    // The row order isn't fixed, so the wanted row is found by customer id. An index into
    // m_arrCustomer is also what m_nSelected expects.
    while (find->m_arrCustomer[size_t(row)]->m_nCustomerID != mine)
        ++row;
    find->m_nSelected = row;
    find->OnOK();
    // The receiving company moves from the branch to the head, since the picked customer belongs
    // there.
    EXPECT_EQ(dlg->m_nCompanyId, kHead);
    EXPECT_EQ(Text(782), QStringLiteral("한빛퀵서비스"));
    EXPECT_EQ(dlg->m_nCustomerId, mine);
    EXPECT_EQ(Text(776), QStringLiteral("찾기상회"));
    EXPECT_FALSE(find->isVisible());

    // a second search replaces the rows; Enter on an empty list only hides
    EXPECT_EQ(find->Search(kHead, QStringLiteral("없는고객이름")), 0);
    EXPECT_EQ(find->GetItemCount(), 0);
    // An empty result leaves the title of the previous search standing, so the title can't be used
    // to tell whether there are rows.
    EXPECT_EQ(find->windowTitle(), QStringLiteral(" 2건 검색되었습니다"));
    find->show();
    // Cleared so that a pick made by mistake from the empty list would show up as a changed id.
    dlg->m_nCustomerId = 0;
    find->OnOK();
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(dlg->m_nCustomerId, 0);
}

TEST_F(CustomerLookup, AReceivedCallsCustomerIsLoadedById)
{
    const int other = Scalar(QStringLiteral("SELECT min(customer_id) FROM customers WHERE company_id = %1")
                                 .arg(kForeign)).toInt();
    TypePhone(QStringLiteral("07000001234"));
    dlg->SearchCustomerByPhone(); // makes the popup
    dlg->ResetForm();
    dlg->SetReceiveCompany(kHead, false);
    dlg->m_nPlaceTarget = 0;
    // The number of the incoming call. It differs from the customer's stored number, so the check
    // on field 761 can tell which of the two was kept.
    dlg->m_strPhone = QStringLiteral("0215881000");
    // With -2 as the first argument, the second is a customer id to load rather than a hit in the
    // popup's list.
    dlg->OnCustomerPicked(-2, mine);
    EXPECT_EQ(dlg->m_nCustomerId, mine);
    EXPECT_EQ(Text(776), QStringLiteral("찾기상회"));
    EXPECT_EQ(dlg->m_nFareType, 3);
    EXPECT_EQ(Text(761), QStringLiteral("0215881000")) << "the call's number stays";
    ASSERT_TRUE(dlg->LoadCallListCustomer(mine));
    EXPECT_EQ(dlg->LoadCallListCustomer(mine)->m_strManager, QStringLiteral("김과장"));
    // another office's customer is not read: the pick is an empty one
    EXPECT_FALSE(dlg->LoadCallListCustomer(other));
    // Here a customer that can't be read empties the orderer block. LoadOrdererByCustomerId
    // behaves differently and keeps the old orderer when its id returns nothing.
    dlg->OnCustomerPicked(-2, other);
    EXPECT_EQ(dlg->m_nCustomerId, 0);
    EXPECT_TRUE(Text(776).isEmpty());
}

TEST_F(CustomerLookup, OrdererByIdTakesTheFareAdjustment)
{
    dlg->LoadOrdererByCustomerId(mine);
    EXPECT_EQ(dlg->m_nCustomerId, mine);
    EXPECT_EQ(Text(776), QStringLiteral("찾기상회"));
    EXPECT_EQ(Text(775), QStringLiteral("070-0000-1234"));
    // The stored adjustment is -3000. The sign decides the field, 907 for a negative and 722 for a
    // positive amount, and the field itself shows the amount without a sign.
    EXPECT_EQ(Text(907), QStringLiteral("3,000")); // a discount
    Sql(QStringLiteral("UPDATE customers SET fare_adjust = 5000 WHERE customer_id = %1").arg(mine));
    dlg->LoadOrdererByCustomerId(mine);
    EXPECT_EQ(Text(722), QStringLiteral("5,000")); // a surcharge

    // an id the server does not return leaves the orderer as it was
    dlg->LoadOrdererByCustomerId(mine + 100000);
    EXPECT_EQ(dlg->m_nCustomerId, mine);
    EXPECT_EQ(Text(776), QStringLiteral("찾기상회"));
}

TEST_F(CustomerLookup, ImportantPlacesAreSavedAndTakenBack)
{
    // Queries the database again at each call, so the same lambda shows the count before and after
    // a save.
    auto places = [&] {
        return Scalar(QStringLiteral("SELECT count(*) FROM customer_important_places WHERE customer_id = %1").arg(mine))
            .toInt();
    };
    dlg->Ctl<QLineEdit>(920)->setText(QStringLiteral("출발 상호"));
    dlg->Ctl<QLineEdit>(927)->setText(QStringLiteral("역삼동"));
    // The customer is checked before anything else: the start block is already filled, and the
    // click is still refused for the missing id.
    dlg->m_nCustomerId = 0;
    dlg->OnBnClickedStartPlaces();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객정보가 올바르지 않습니다..")});

    dlg->m_nCustomerId = mine;
    sink.clear();
    // Only the start fields were filled, so the destination button has neither name nor dong to
    // save and stops before asking.
    dlg->OnBnClickedDestPlaces();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("도착지의 고객명이나 동정보가 올바르지 않습니다.")});
    sink.clear();
    sink.answers = {IDCANCEL};
    dlg->OnBnClickedStartPlaces();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("출발지 정보를 주요 거래처에 저장하시겠습니까?")});
    EXPECT_EQ(places(), 0);
    // The single queued cancel was used up by the previous click. This one is answered with the
    // sink's default, which counts as consent, and the row is written.
    dlg->OnBnClickedStartPlaces();
    EXPECT_EQ(places(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name || '/' || dong FROM customer_important_places WHERE customer_id = %1")
                         .arg(mine)),
              QStringLiteral("출발 상호/역삼동"));

    CDlgOrderNew::tagImportantPlace p;
    p.strName = QStringLiteral("주요 도착");
    p.strDong = QStringLiteral("서초동");
    p.strPhone = QStringLiteral("0211112222");
    p.strCode1 = QStringLiteral("7");
    p.nX = 320000;
    // Set beforehand to show that taking over a place leaves the block's existing business id
    // alone.
    dlg->m_nDestBizId = 5;
    // False selects the destination block; the start name is checked at the end to have stayed as
    // it was.
    dlg->SetPlaceFromImportantCustomer(p, false);
    EXPECT_EQ(Text(817), QStringLiteral("주요 도착"));
    EXPECT_EQ(Text(826), QStringLiteral("서초동"));
    EXPECT_EQ(Text(932), QStringLiteral("0211112222"));
    EXPECT_EQ(dlg->m_strDestCode1, QStringLiteral("7"));
    EXPECT_EQ(dlg->m_nDestX, 320000);
    EXPECT_EQ(dlg->m_nDestBizId, 5) << "ids stay";
    EXPECT_EQ(Text(920), QStringLiteral("출발 상호"));
}

TEST_F(CustomerLookup, DepartmentLimitsFeedTheSpendingLimitCheck)
{
    CDlgPlaceInfo d(App());
    // These members must be set before OnInitDialog reads them. The department name is never typed
    // before the first save, so the saved '총무팀' comes from here.
    d.m_nCompanyID = kHead;
    d.m_nBizID = kBiz;
    d.m_strDeptName = QStringLiteral("총무팀");
    d.OnInitDialog();
    EXPECT_EQ(d.SaveButton()->text(), QStringLiteral("등록"));
    ASSERT_EQ(d.RefDays()->count(), 31);
    EXPECT_EQ(d.RefDays()->currentText(), QStringLiteral("1일"));
    EXPECT_EQ(d.Grid()->GetModel()->GetRecordCount(), 0);

    // weekly and back
    d.findChild<QRadioButton*>(QStringLiteral("1109"))->click();
    // Switching between monthly and weekly rebuilds the list, 31 days against 7 weekdays, and
    // selects its first entry again.
    ASSERT_EQ(d.RefDays()->count(), 7);
    EXPECT_EQ(d.RefDays()->currentText(), QStringLiteral("일요일"));
    d.findChild<QRadioButton*>(QStringLiteral("1108"))->click();
    ASSERT_EQ(d.RefDays()->count(), 31);
    EXPECT_EQ(d.RefDays()->currentText(), QStringLiteral("1일"));

    d.findChild<QLineEdit*>(QStringLiteral("2222"))->setText(QStringLiteral("50,000"));
    d.OnSave();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("등록되었습니다.")});
    ASSERT_EQ(d.Grid()->GetModel()->GetRecordCount(), 1);
    // The cast is unchecked and relies on this grid holding CRecordPlaceInfo records only.
    auto* row = static_cast<CRecordPlaceInfo*>(d.Grid()->GetModel()->GetRecord(0));
    EXPECT_EQ(row->m_strName, QStringLiteral("총무팀"));
    // The comma typed in '50,000' is dropped on saving; the later change to '30000' shows that
    // plain digits work too.
    EXPECT_EQ(row->m_nLimitAmount, 50000);
    EXPECT_EQ(row->m_nRefDay, 1);
    EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("875"))->text().isEmpty()) << "the form is emptied";

    // refusals: an empty name is not sent; a name taken leaves the list empty until the next load
    sink.clear();
    // The successful save has just emptied the name field, so pressing save again is enough to
    // reach this refusal.
    d.OnSave();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("부서명을 입력하세요!")});
    sink.clear();
    d.findChild<QLineEdit*>(QStringLiteral("875"))->setText(QStringLiteral("총무팀"));
    d.RefDays()->setCurrentIndex(0);
    d.OnSave();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이미 등록된 부서명입니다.")});
    EXPECT_EQ(d.Grid()->GetModel()->GetRecordCount(), 0);
    d.LoadDepartments();
    ASSERT_EQ(d.Grid()->GetModel()->GetRecordCount(), 1);

    // a click takes the row for a change
    d.OnRowClicked(d.Grid()->GetModel()->GetRecord(0));
    // The clicked row puts the form into change mode, and the same OnSave now updates that
    // department instead of adding one.
    EXPECT_EQ(d.SaveButton()->text(), QStringLiteral("수정"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("875"))->text(), QStringLiteral("총무팀"));
    d.findChild<QLineEdit*>(QStringLiteral("2222"))->setText(QStringLiteral("30000"));
    sink.clear();
    d.OnSave();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("수정되었습니다.")});
    const int dept = Scalar(QStringLiteral("SELECT dept_id FROM biz_departments WHERE biz_id = %1").arg(kBiz)).toInt();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT limit_amount FROM biz_departments WHERE dept_id = %1").arg(dept)).toInt(),
              30000);

    // the customer of the department has used 25,000 this month: 8,000 more passes the limit
    Sql(QStringLiteral("UPDATE customers SET dept_id = %1 WHERE customer_id = %2").arg(dept).arg(mine));
    Sql(QStringLiteral("INSERT INTO tbOrder (company_id, customer_id, pay_kind, state, customer_charge) VALUES"
                       " (%1, %2, 2, 6, 25000)").arg(kHead).arg(mine));
    // CheckSpendingLimit works from the dialog's members, so the order is described by setting
    // them directly, without a search or typed fields.
    dlg->m_nCustomerId = mine;
    dlg->m_nPayKind = 2;
    dlg->m_strFareCustomer = QStringLiteral("8,000");
    sink.clear();
    // Passing the limit is a question, not a flat refusal. The queued no is what makes the check
    // return false.
    sink.answers = {IDNO};
    EXPECT_FALSE(dlg->CheckSpendingLimit());
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts().first().contains(QStringLiteral("제한금액 30,000원"))) << qPrintable(sink.texts().first());
    // 25,000 + 5,000 is exactly 30,000 and passes without a question, so the limit itself may
    // still be used up; 25,000 + 8,000 = 33,000 went over it.
    dlg->m_strFareCustomer = QStringLiteral("5,000");
    sink.clear();
    EXPECT_TRUE(dlg->CheckSpendingLimit());
    EXPECT_TRUE(sink.boxes.isEmpty());

    // a delete without a department fails; with one it frees the customer of its limit
    d.ResetForm();
    sink.clear();
    d.OnDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제 실패 했습니다.")});
    // Selecting the row supplies the department that the delete just before was lacking.
    d.OnRowClicked(d.Grid()->GetModel()->GetRecord(0));
    sink.clear();
    d.OnDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제되었습니다.")});
    EXPECT_EQ(d.Grid()->GetModel()->GetRecordCount(), 0);
    // Far above the former limit of 30,000 even without the earlier orders, so passing shows that
    // the limit went away with the department.
    dlg->m_strFareCustomer = QStringLiteral("80,000");
    EXPECT_TRUE(dlg->CheckSpendingLimit());
}

} // namespace
