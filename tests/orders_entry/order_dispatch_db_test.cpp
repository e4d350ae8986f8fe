// Dispatch from the order window against the real database: each path saves
// the form and hands the order to the rider in one request, the second
// client's board learns of it, and a refusal stores nothing.
#include "controls/CDlgFindRider.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderFind.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgExternalRInfo.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

// The same ids go into the database rows and into the in-memory document that SetUp builds, so a
// change to a company or a rider has to be made in both places.
constexpr int kCompany = 10;
constexpr int kGroup = 7;
constexpr int kCustomer = 301;
constexpr int kRider = 501;   // 오토, no. 11
constexpr int kDama = 502;    // 다마, no. 12
const char* kCallback = "0212345678";

// Fixture that drives the order window against seeded tables. SetUp fills the database and a
// matching document, Answer plays the operator in the modal windows, and a test gets its order
// either from Fill (typed, not yet stored) or from Stored followed by Load (already in tbOrder).
// Results are then read straight from the tables with Row and Count, and from the document with
// FindOrder.
class OrderDispatch : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings go to an ini file inside the temporary directory instead of the user's own.
        // TearDown removes the override again, because the directory disappears together with the
        // fixture.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // Each arg() fills the lowest marker still left, so the chain runs company, group,
        // customer, the two riders, callback, wherever a marker stands in the text. Emptying
        // tbOrder lets tests count its rows and take max(order_id) as their own order. Both riders
        // start with a balance of 50000 over a base charge of 30000, on duty, so a refusal must
        // come from what a test changes. tbCallMoney stays empty, which the shared order case
        // needs.
        Sql(QStringLiteral(
            "DELETE FROM rider_messages; DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign;"
            "DELETE FROM tbOrder; DELETE FROM tbOrderOld; DELETE FROM customers; DELETE FROM biz_departments;"
            "DELETE FROM riders; DELETE FROM tbCallMoney;"
            "INSERT INTO companies (company_id, name, group_code, center_code, tel) VALUES (%1, '본사', %2, 3, '%6')"
            " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name, group_code = EXCLUDED.group_code,"
            " center_code = EXCLUDED.center_code, tel = EXCLUDED.tel, member_state = 1;"
            "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;"
            "INSERT INTO customers (customer_id, company_id, name, tel) VALUES (%3, %1, '단골', '01022223333');"
            "INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, car_type, balance, base_charge)"
            " VALUES (%4, %1, 11, '김기사', '01099998888', 0, 50000, 30000),"
            "        (%5, %1, 12, '박기사', '01077776666', 1, 50000, 30000);"
            "UPDATE rider_status SET on_duty = true;")
                .arg(kCompany).arg(kGroup).arg(kCustomer).arg(kRider).arg(kDama).arg(QLatin1String(kCallback)));
        CPloverApp& app = App();
        // The application object is reached through App() and not built here, so the login and the
        // settings are written again for each test instead of being taken as they were left.
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_company.m_nGroupCode = kGroup;
        app.m_company.m_nCenterCode = 3;
        app.m_strUserName = QStringLiteral("상담원");
        app.m_nShareDefault = 0;
        app.m_nSetSMSBaecha = 0;
        // The fixture owns the document and the application gets a bare pointer to it, which
        // TearDown has to clear.
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kCompany;
        own->m_nGroupCode = kGroup;
        own->m_nCenterCode = 3;
        own->m_strName = QStringLiteral("본사");
        // The map of all companies gets its own copy. The list and the map of our companies share
        // one object: the raw pointer must be taken before the move empties `own`, and it stays
        // good because moving a unique_ptr does not move the object.
        doc->m_mapAllCompany[kCompany] = std::make_unique<CObjCompany>(*own);
        doc->m_arrOurCompany.push_back(own.get());
        doc->m_mapOurCompany[kCompany] = std::move(own);
        // The document's riders repeat the number and vehicle type of the inserted rows: rider 11
        // with type 0 and rider 12 with type 1. The vehicle lock case depends on that difference.
        for (auto [id, no, car] : {std::tuple{kRider, 11, 0}, std::tuple{kDama, 12, 1}}) {
            auto r = std::make_unique<CObjRider>();
            r->m_nRiderID = id;
            r->m_nCompanyID = kCompany;
            r->m_nRiderNo = no;
            r->m_nCarType = car;
            doc->m_mapRider[id] = std::move(r);
        }
        doc->LoadAllOrders();
        dlg = std::make_unique<CDlgOrderNew>(app);
        // Modal windows that the order window runs through this hook end up in Answer, so a test
        // does not wait for input.
        dlg->m_pfnRunModal = [this](QDialog& d) { return Answer(d); };
    }
    void TearDown() override
    {
        // The window goes first, while the application and its document still exist. The pointer
        // is cleared before the document is freed, so the application does not keep the address of
        // a dead object.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }

    // The modal windows answer from the test: the dispatch window picks
    // `pick` by terminal (or by SMS), the rider search clicks row 0, the
    // external rider window books `pick`.
    int Answer(QDialog& d)
    {
        // The name is noted before an answer is chosen, so a window that is then cancelled still
        // counts as opened.
        opened << d.objectName();
        if (auto* find = dynamic_cast<CDlgRiderFind*>(&d)) {
            // The window is not really executed here, so its initialisation has to be called by
            // hand before its controls are read or clicked. The SMS text is taken before the
            // cancel check and is therefore known for a cancelled window too.
            find->OnInitDialog();
            smsShown = find->SmsEdit()->toPlainText();
            // A pick of 0 plays the operator who closes the window without choosing a rider.
            if (!pick)
                return QDialog::Rejected;
            find->PickRider(pick);
            find->OtherRidersCheck()->setChecked(otherRiders);
            if (bySms) {
                find->CallbackCombo()->setEditText(QLatin1String(kCallback));
                find->OnBnClickedSmsDispatch();
            } else {
                find->OnBnClickedDispatch();
            }
            // The window's own result is passed on instead of a fixed Accepted, so if a button
            // handler does not accept the choice, the order window sees that as well.
            return find->result();
        }
        if (auto* search = dynamic_cast<CDlgFindRider*>(&d)) {
            if (!pick)
                return QDialog::Rejected;
            // Row 0 has to be the rider the case expects. A search for 기사 fits the names of both
            // seeded riders, and the test counts on 501 being listed first.
            search->OnListClick(0);
            search->OnOK();
            return search->result();
        }
        if (auto* ext = dynamic_cast<CDlgExternalRInfo*>(&d)) {
            // This window is answered through its result fields, without typing or a search. The
            // branch does not look for a pick of 0, so a cancel can be played with the other two
            // windows but not with this one.
            ext->m_nRiderID = pick;
            ext->m_nRiderNo = pick == kRider ? 11 : 12;
            ext->m_strFoundName = QStringLiteral("외부기사");
            ext->m_strCompanyName = QStringLiteral("본사");
            ext->m_strRiderName = QStringLiteral("홍외부");
            ext->m_strPhone = QStringLiteral("010-5555-4444");
            ext->m_strCarNo = QStringLiteral("서울12가3456");
            return QDialog::Accepted;
        }
        // A window of another kind is declined, so a test that runs into an unexpected one takes
        // the cancel path instead of hanging.
        return QDialog::Rejected;
    }

    void Open()
    {
        // The window really has to be shown: the tests tell success from refusal by whether it is
        // still visible afterwards.
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(kCompany, false);
    }
    void Type(int id, const QString& text)
    {
        // Ctl gives null when the control is not a line edit, and the text then goes to the
        // multi-line field. The id must therefore belong to one of these two kinds.
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            e->setText(text);
        else
            dlg->Ctl<QPlainTextEdit>(id)->setPlainText(text);
    }
    // A new order typed into the window.
    void Fill()
    {
        dlg->ResetForm();
        Open();
        // Customer and coordinates are members without a typed field here. They are set and
        // exchanged before the typing, so that the typed texts are the last thing written to the
        // fields.
        dlg->m_nCustomerId = kCustomer;
        dlg->m_nStartX = 100;
        dlg->m_nStartY = 200;
        dlg->DoDataExchange(false);
        // The fields typed here are the phone (761), the name (776), the start (927), the
        // destination (826), the remark (880) and the total fare (2081). The fare of 20,000 stays
        // below the amount at which the window asks for confirmation.
        Type(761, QStringLiteral("010-2222-3333"));
        Type(776, QStringLiteral("홍길동"));
        Type(927, QStringLiteral("역삼동"));
        Type(826, QStringLiteral("서초동"));
        Type(880, QStringLiteral("조심"));
        Type(2081, QStringLiteral("20,000"));
    }
    int Stored(int state, int rider = 0)
    {
        // Inserts the order behind the document's back, as another program would. The rider's
        // company is set just when there is a rider, and the remark is left to the table's
        // default, which later checks read as empty.
        const int id = Scalar(QStringLiteral(
            "INSERT INTO tbOrder (company_id, customer_id, rider_id, rider_company_id, state, customer_phone,"
            " customer_name, start_place, dest_place, total_fare, dt_register, dt_receive)"
            " VALUES (%1, %2, %3, %4, %5, '01022223333', '홍길동', '역삼동', '서초동', 20000,"
            " localtimestamp(0), localtimestamp(0)) RETURNING order_id")
                                  .arg(kCompany).arg(kCustomer).arg(rider).arg(rider ? kCompany : 0).arg(state))
                           .toInt();
        // Rows the insert may have left in the send log are removed, so those found later come
        // from the dispatch under test.
        Sql("DELETE FROM tbSendLog");
        return id;
    }
    bool Load(int id)
    {
        dlg->ResetForm();
        Open();
        dlg->m_nOrderId = id;
        // The document does not know an order that Stored has just inserted. It must fetch the
        // order before the window fills its form.
        doc->ReloadOrder(quint32(id));
        return dlg->LoadOrder();
    }
    QString Row(int id, const char* cols)
    {
        // concat_ws skips NULL but keeps empty text, so "3|502|" for state, rider and remark says
        // that the remark is empty, while a NULL remark would give "3|502".
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM tbOrder WHERE order_id = %2")
                          .arg(QLatin1String(cols)).arg(id));
    }
    int Count(const QString& sql) { return Scalar(sql).toInt(); }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
    // By default the order goes to rider 501 by terminal. A test that changes these switches in a
    // loop has to set them again for each case.
    int pick = kRider;
    bool bySms = false;
    bool otherRiders = false;
    QString smsShown;
    QStringList opened;
};

// Runs six ways of dispatching through one set of checks: the window closes without a message box,
// and the order, its rider message, its logs, this client's document and the second client's
// document all agree. The second client gets its orders through LoadChangedOrders alone, so
// finding one there shows that the send log carried it.
TEST_F(OrderDispatch, EveryPathSavesAndDispatchesInOneStepAndASecondClientSeesIt)
{
    // a second client whose board learns of the orders from the send log
    CPloverApp other;
    other.m_dbConfig = App().m_dbConfig; // the login of the same head office
    // The second client uses the same user but a session token of its own, and it must have it
    // before it connects.
    other.m_dbConfig.sessionToken = TestDatabase::IssueSessionToken(DbName(), App().m_nUserID);
    ASSERT_TRUE(other.ConnectDatabase());
    other.m_nCompanyCode = kCompany;
    other.m_company.m_nGroupCode = kGroup;
    CPloverDoc otherDoc(other);
    other.m_pDoc = &otherDoc;

    struct Case {
        const char* name;
        bool stored;
        std::function<bool()> run;
        bool sms;
        const char* expected; // state|rider|message kind
        int messages;
    };
    // A terminal dispatch ends in state 3 and one by SMS in state 4, while stored orders start in
    // state 2. The number 11 names one rider, but 기사 fits both names, so there the answer given to
    // the rider search decides.
    const Case cases[] = {
        {"기사배차 of a new order by terminal", false, [&] { return dlg->OnBnClickedAllocateRider(); }, false,
         "3|501|pda", 1},
        {"기사배차 of a stored order by SMS", true, [&] { return dlg->OnBnClickedAllocateRider(); }, true,
         "4|501|sms", 1},
        {"외부 of a stored order", true, [&] { return dlg->OnBnClickedExternalRider(); }, false, "3|501|pda", 1},
        {"외부 of a new order", false, [&] { return dlg->OnBnClickedExternalRider(); }, false, "3|501|pda", 1},
        {"rider field of a new order", false, [&] { Type(901, "11"); return dlg->DispatchByKeyboard(); }, false,
         "3|501|pda", 1},
        {"rider field of a stored order, two riders found", true,
         [&] { Type(901, QStringLiteral("기사")); return dlg->DispatchByKeyboard(); }, false, "3|501|pda", 1},
    };
    for (const Case& c : cases) {
        int id = 0;
        if (c.stored) {
            id = Stored(2);
            ASSERT_TRUE(Load(id)) << c.name;
            // The remark is changed after loading, so finding it in the table later shows that the
            // dispatch saved the form and not just the rider.
            Type(880, QStringLiteral("새 적요"));
        } else {
            Fill();
        }
        bySms = c.sms;
        sink.clear();
        opened.clear();
        ASSERT_TRUE(c.run()) << c.name << ": " << qPrintable(sink.texts().join('|'));
        EXPECT_TRUE(sink.boxes.isEmpty()) << c.name << ": " << qPrintable(sink.texts().join('|'));
        EXPECT_FALSE(dlg->isVisible()) << c.name;
        // A new order has no id until the dispatch stores it. It is the latest row, so it has the
        // highest id.
        if (!c.stored)
            id = Scalar("SELECT max(order_id) FROM tbOrder").toInt();
        // DISTINCT folds the parts of an SMS into one word, so a message in several parts still
        // reads "4|501|sms". The LEFT JOIN keeps an order without a message, which would read
        // "3|501" and fail the comparison instead of yielding no row.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', o.state, o.rider_id, string_agg(DISTINCT m.kind, ','))"
                                        " FROM tbOrder o LEFT JOIN rider_messages m USING (order_id)"
                                        " WHERE o.order_id = %1 GROUP BY o.state, o.rider_id").arg(id)),
                  QString::fromUtf8(c.expected)) << c.name;
        // the typed form went with it
        EXPECT_EQ(Row(id, "remark"), c.stored ? QStringLiteral("새 적요") : QStringLiteral("조심")) << c.name;
        // the order's change-log row and the send-log rows committed with it
        EXPECT_GE(Count(QStringLiteral("SELECT count(*) FROM tbOrderLog WHERE order_id = %1 AND rider_id = %2")
                            .arg(id).arg(kRider)), 1) << c.name;
        EXPECT_GE(Count(QStringLiteral("SELECT count(*) FROM tbSendLog WHERE log_type = 16 AND value2 = %1").arg(id)), 1)
            << c.name;
        // This client's document must hold the dispatched order at once, without a refresh by the
        // test.
        ASSERT_TRUE(doc->FindOrder(id)) << c.name;
        EXPECT_EQ(doc->FindOrder(id)->m_nRiderID, kRider) << c.name;

        // The last refresh is set a minute back, so that log rows written during this pass lie
        // after it even when they fall in the same second.
        other.m_dtLastRefresh = QDateTime::currentDateTime().addSecs(-60);
        otherDoc.LoadChangedOrders(false);
        ASSERT_TRUE(otherDoc.FindOrder(id)) << c.name;
        EXPECT_EQ(otherDoc.FindOrder(id)->m_nRiderID, kRider) << c.name;
        EXPECT_EQ(otherDoc.FindOrder(id)->m_nState, c.sms ? 4 : 3) << c.name;
    }
    // the SMS went out in parts cut from the text the window offered
    EXPECT_EQ(Scalar("SELECT string_agg(body, '' ORDER BY part_no) FROM rider_messages WHERE kind = 'sms'"),
              smsShown);
    EXPECT_EQ(Scalar("SELECT DISTINCT callback FROM rider_messages WHERE kind = 'sms'"), QLatin1String(kCallback));
    // the external rider's texts were stored with the order
    EXPECT_EQ(Scalar("SELECT out_rider_name || '|' || out_car_no FROM tbOrder WHERE out_rider_name <> '' LIMIT 1"),
              QStringLiteral("홍외부|서울12가3456"));
    // otherDoc was declared after `other` and is destroyed before it, so the pointer is cleared
    // while both still exist.
    other.m_pDoc = nullptr;
}

// The order is changed in the table after the window has loaded it. The dispatch must then leave
// the other operator's rider in place, offer a reload and keep the form when that is declined.
TEST_F(OrderDispatch, OrderTakenMeanwhileIsRefusedAndTheBoardShowsIt)
{
    struct Case {
        const char* name;
        std::function<bool()> run;
        QString message;
    };
    const Case cases[] = {
        {"rider field", [&] { Type(901, "11"); return dlg->DispatchByKeyboard(); },
         QStringLiteral("수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요")},
        {"기사배차", [&] { return dlg->OnBnClickedAllocateRider(); },
         QStringLiteral("배차에 실패하였습니다. \n오더를 확인해주세요.")},
    };
    for (const Case& c : cases) {
        const int id = Stored(2);
        ASSERT_TRUE(Load(id)) << c.name;
        Type(880, QStringLiteral("바뀐 적요"));
        dlg->m_nCustomerId = kCustomer;
        // another operator dispatches the order to the other rider meanwhile
        Sql(QStringLiteral("UPDATE tbOrder SET state = 3, rider_id = %1 WHERE order_id = %2").arg(kDama).arg(id));
        // Counted after the other operator's update, so log rows that update may have caused are
        // not blamed on the refused dispatch.
        const int logs = Count("SELECT count(*) FROM tbOrderLog");
        sink.clear();
        // The answers are used in the order of the boxes: OK for the refusal, No for the reload. A
        // Yes would replace the form, and the checks for rider 0 and state 2 below would no longer
        // fit.
        sink.answers = {IDOK, IDNO}; // the window is offered the order as it now is, and keeps its form
        EXPECT_FALSE(c.run()) << c.name;
        EXPECT_EQ(sink.texts(),
                  QStringList({c.message, QStringLiteral("다른 곳에서 바뀐 오더를 지금 다시 불러오시겠습니까?\n\n"
                                                         "이 창에서 고친 내용은 사라집니다.")}))
            << c.name;
        EXPECT_TRUE(dlg->isVisible()) << c.name;
        // nothing was stored: the window's order has the rider it was loaded with
        EXPECT_EQ(dlg->m_nRiderId, 0) << c.name;
        EXPECT_EQ(dlg->m_nState, 2) << c.name;
        // The empty end of "3|502|" shows that the remark typed into this window did not reach the
        // table.
        EXPECT_EQ(Row(id, "state, rider_id, remark"), QStringLiteral("3|%1|").arg(kDama)) << c.name;
        EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog"), logs) << c.name;
        EXPECT_EQ(Count("SELECT count(*) FROM rider_messages"), 0) << c.name;
        ASSERT_TRUE(doc->FindOrder(id)) << c.name;
        // The document follows the table even though the form was kept, so the board shows rider
        // 502 while the window still holds rider 0.
        EXPECT_EQ(doc->FindOrder(id)->m_nRiderID, kDama) << c.name;
    }
}

TEST_F(OrderDispatch, RefusedDispatchStoresNothing)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString message;
    };
    const QString generic = QStringLiteral("배차에 실패하였습니다. \n오더를 확인해주세요.");
    // Each case spoils one condition of an order that would otherwise go out. With a balance of
    // 12000 under the base charge of 30000, both amounts have to appear in the message.
    const Case cases[] = {
        {"rider off duty", [&] { Sql(QStringLiteral("UPDATE rider_status SET on_duty = false WHERE rider_id = %1").arg(kRider)); },
         generic + QStringLiteral("\n\n출근하지 않은 기사입니다.")},
        {"rider deposit", [&] { Sql(QStringLiteral("UPDATE riders SET balance = 12000 WHERE rider_id = %1").arg(kRider)); },
         QStringLiteral("기사충전금이 부족합니다. 기사충전금:12,000원, 기본충전금: 30,000")},
        {"card at destination, rider not on android",
         [&] { dlg->Ctl<QPushButton>(389)->setText(QStringLiteral("착불카드")); dlg->Ctl<QPushButton>(389)->setChecked(true); },
         QStringLiteral("결재방법이 출발지/도착지카드 오더는 안드로이드 기사에게만 배차 가능합니다.\n확인 후 다시 시도하세요")},
        {"unknown customer", [&] { dlg->m_nCustomerId = 999; }, QStringLiteral("고객 정보가 올바르지 않습니다.")},
        {"shared without call money", [&] { dlg->m_nShareKind = 1; },
         QStringLiteral("회사 콜비가 30,000원 미만이어서 배차에 실패 했습니다.")},
    };
    for (const Case& c : cases) {
        // Undoes what an earlier case did to the riders. tbOrder needs no clearing, since a case
        // passes just when it leaves that table empty.
        Sql("UPDATE rider_status SET on_duty = true; UPDATE riders SET balance = 50000; DELETE FROM tbSendLog");
        Fill();
        // The change must come after Fill, which resets the form and would wipe out the cases that
        // alter the window.
        c.prepare();
        Type(901, "11");
        sink.clear();
        EXPECT_FALSE(dlg->DispatchByKeyboard()) << c.name;
        EXPECT_EQ(sink.texts(), QStringList{c.message}) << c.name;
        EXPECT_TRUE(dlg->isVisible()) << c.name;
        EXPECT_EQ(Count("SELECT count(*) FROM tbOrder"), 0) << c.name;
        EXPECT_EQ(Count("SELECT count(*) FROM tbOrderLog"), 0) << c.name;
        EXPECT_EQ(Count("SELECT count(*) FROM tbSendLog WHERE log_type = 16"), 0) << c.name;
    }
}

TEST_F(OrderDispatch, AllocateChecksTheFormBeforeAndAfterTheDispatchWindow)
{
    const QString ask100k = QStringLiteral("요금합계가 십만원이 넘습니다.\n\n요금이 맞습니까?");
    const QString past = QStringLiteral("과거오더로 추가하기 위해서는\n\n접수시간을 이전 날짜로 설정하여 주십시오.");
    // `texts` lists the boxes in the order they appear, and `answers` replies to them in that
    // order. A focus of 0 means that the focus is not checked.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QStringList texts;
        QString caption;     // of the last box
        bool windowOpened;
        int focus = 0;
        QList<int> answers = {};
    };
    // The first eight cases stop before the dispatch window opens. The last two need the chosen
    // rider and so fail after it: one because the rider may belong to another company, one because
    // rider 501 has vehicle type 0 while the order asks for a 다마. With 1,000,000 the question for
    // 100,000 comes first, and the refusal follows once it is answered Yes. With several fields
    // missing, the phone is reported and the check ends there.
    const Case cases[] = {
        {"shared with the program company", [&] { dlg->Ctl<QPushButton>(387)->setChecked(true); dlg->m_nPartnerShare = 1; },
         {QStringLiteral("프로그램사 공유 오더는 접수창에서 배차할 수 없습니다.")}, QStringLiteral("경고"), false},
        {"100,000 asked, No", [&] { Type(2081, "100,000"); }, {ask100k}, QString(), false, 0, {IDNO}},
        {"1,000,000 refused", [&] { Type(2081, "1,000,000"); },
         {ask100k, QStringLiteral("백만원이상은 접수할 수 없습니다.")}, QString(), false, 0, {IDYES}},
        {"all missing: the phone only", [&] { Type(761, ""); Type(782, ""); Type(927, ""); Type(826, ""); dlg->m_nCustomerId = 0; },
         {QStringLiteral("전화번호를 입력해 주세요.")}, QString(), false, 761},
        {"no destination", [&] { Type(826, ""); }, {QStringLiteral("도착동을 입력해 주세요.")}, QString(), false, 826},
        {"no customer", [&] { dlg->m_nCustomerId = 0; }, {QStringLiteral("고객을 선택해 주세요!")}, QString(), false, 761},
        {"0 won asked, No", [&] { Type(2081, "0"); },
         {QStringLiteral("합계 금액이 설정되이 있지 않습니다.\n\n계속 하시겠습니까?")}, QString(), false, 0, {IDNO}},
        {"receipt time of today", [&] { dlg->m_bReceiptTime = true; }, {past}, QString(), false},
        {"rider transfer to another company's rider",
         [&] { dlg->Ctl<QPushButton>(431)->setChecked(false); dlg->Ctl<QPushButton>(509)->setChecked(true);
               dlg->m_nTransferKind = 1; otherRiders = true; },
         {QStringLiteral("결제타입이 기사송금이면 타기사에게 배차할 수 없습니다.")}, QString(), true},
        {"vehicle lock: a 다마 order and an 오토 rider",
         [&] { dlg->Ctl<QCheckBox>(595)->setChecked(true); dlg->Ctl<QPushButton>(420)->setChecked(true); },
         {QStringLiteral("차종지정된 오더는 기사의 차종과 일치해야 배차 가능합니다.")}, QStringLiteral("배차실패"), true},
    };
    for (const Case& c : cases) {
        Sql("DELETE FROM rider_messages; DELETE FROM tbOrderLog; DELETE FROM tbOrder");
        Fill();
        // Must stand before prepare, because the rider transfer case switches it on there.
        otherRiders = false;
        c.prepare();
        sink.clear();
        sink.answers = c.answers;
        opened.clear();
        EXPECT_FALSE(dlg->OnBnClickedAllocateRider()) << c.name;
        EXPECT_EQ(sink.texts(), c.texts) << c.name;
        if (!sink.boxes.isEmpty()) {
            EXPECT_EQ(sink.boxes.back().caption, c.caption) << c.name;
        }
        if (c.focus) {
            EXPECT_EQ(dlg->focusWidget(), dlg->Control(c.focus)) << c.name;
        }
        EXPECT_EQ(!opened.isEmpty(), c.windowOpened) << c.name;
        EXPECT_TRUE(dlg->isVisible()) << c.name;
        EXPECT_EQ(Count("SELECT count(*) FROM tbOrder"), 0) << c.name;
    }
    // 99,999 asks nothing, and a cancelled dispatch window changes nothing
    Fill();
    // One won below the limit of 100,000, so no question appears and the window is reached.
    Type(2081, "99,999");
    pick = 0;
    sink.clear();
    opened.clear();
    EXPECT_FALSE(dlg->OnBnClickedAllocateRider());
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(dlg->m_bDispatchFlag);
    EXPECT_EQ(dlg->m_nRiderId, 0);
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder"), 0);
}

TEST_F(OrderDispatch, PastOrderIsRecordedWithoutTellingTheRider)
{
    Fill();
    // With this flag the date and time fields count as the receipt time. The date is then moved to
    // yesterday, since today's date is refused for such an order.
    dlg->m_bReceiptTime = true;
    const QDate yesterday = QDate::currentDate().addDays(-1);
    dlg->Ctl<QDateTimeEdit>(2063)->setDate(yesterday);
    dlg->Ctl<QDateTimeEdit>(2064)->setTime(QTime(9, 30));
    // off duty does not matter for an order of an earlier day
    Sql("UPDATE rider_status SET on_duty = false");
    Type(901, "11");
    ASSERT_TRUE(dlg->DispatchByKeyboard()) << qPrintable(sink.texts().join('|'));
    EXPECT_TRUE(sink.boxes.isEmpty());
    const int id = Scalar("SELECT max(order_id) FROM tbOrder").toInt();
    // Date and time come from two separate controls and have to meet in one column: yesterday and
    // 9:30 give "yesterday 09:30".
    EXPECT_EQ(Row(id, "state, rider_id, to_char(dt_register, 'YYYY-MM-DD HH24:MI')"),
              QStringLiteral("3|%1|%2 09:30").arg(kRider).arg(yesterday.toString(Qt::ISODate)));
    EXPECT_EQ(Count("SELECT count(*) FROM rider_messages"), 0);
    EXPECT_EQ(doc->FindOrder(id), nullptr); // not one of today's orders
}

} // namespace
