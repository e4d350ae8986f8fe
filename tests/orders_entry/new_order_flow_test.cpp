// The order window as an operator meets it on the real database: a new order
// from the main frame's commands, typed and received; a copy of a dispatched
// order; a customer picked for a call; and the same rider offered to an
// order by the board's dispatch window and by the order window.
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAutoCustomer.h"
#include "controls/CFieldLimits.h"
#include "customers/CChildCustomerInfo2.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderFind.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

constexpr int kHead = 10;
constexpr int kBranch = 11;
constexpr int kCustomer = 301;
constexpr int kRider = 501; // deposit above his base deposit
constexpr int kShort = 502; // deposit below it
const QString kShortText = QStringLiteral("기사충전금이 부족합니다. 기사충전금:20,000원, 기본충전금: 50,000");

// Hangul as an input method hands it over: one committed string.
void Commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

// Clicks the first row of the grid that shows `text` in one of its cells.
bool ClickRow(CReportControl* grid, const QString& text)
{
    QTreeView* view = grid->GetView();
    const QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (!m->data(i).toString().contains(text))
                continue;
            view->scrollTo(i);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
            return true;
        }
    return false;
}

QPushButton* Button(QWidget* parent, const QString& caption)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// The board's rows as the dispatch window reads them: one selected order.
class OneSelectedOrder : public CDlgRiderFind::ISourceGrid {
public:
    const CObjOrder* order = nullptr;
    QVector<const CObjOrder*> CheckedOrders() const override { return {}; }
    const CObjOrder* SelectedOrder() const override { return order; }
};

class NewOrderFlow : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        Sql(QStringLiteral(
            "DELETE FROM rider_messages; DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrderConsign;"
            "DELETE FROM tbOrder; DELETE FROM tbOrderOld; DELETE FROM customers; DELETE FROM riders;"
            "DELETE FROM tbCallMoney; DELETE FROM tbCallList;"
            "INSERT INTO companies (company_id, name, group_code, center_code, parent_code, order_init_value)"
            " VALUES (%1, '한빛본사', 7, 3, %1, 0), (%2, '한빛지사', 7, 3, %1, 0)"
            " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name, group_code = 7, center_code = 3,"
            " parent_code = %1, order_init_value = 0, member_state = 1, deleted = false;"
            "INSERT INTO customers (customer_id, company_id, name, tel, base_dong, car_kind, pos_x, pos_y)"
            " VALUES (%3, %1, '단골상사', '0233334444', '역삼동', 3, 300500, 545500);"
            "INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, car_type, balance, base_charge)"
            " VALUES (%4, %1, 11, '김넉넉', '01099998888', 0, 80000, 50000),"
            "        (%5, %1, 12, '박모자', '01077776666', 0, 20000, 50000);"
            "UPDATE rider_status SET on_duty = true;")
                .arg(kHead).arg(kBranch).arg(kCustomer).arg(kRider).arg(kShort));
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = LogInToCompany(kHead);
        app.m_nShareDefault = 15; // the program-share value: not the share kind of a new order
        app.m_nBasicCoID = -1;
        app.m_nQuickMode = 0;
        ASSERT_TRUE(app.InitMember());
        app.m_strUserName = QStringLiteral("상담원");
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        doc->LoadAllOrders(); // as the board's first fill: the orders read from here on are the office's
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(doc.get());
        pool = std::make_unique<COrderWindowPool>(app, frame.get());
        frame->SetOrderWindows(pool.get());
    }
    void TearDown() override
    {
        if (frame)
            frame->SetOrderWindows(nullptr);
        pool.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }

    // The window of a command, ready for typing: the district search that
    // the save may offer is dismissed.
    CDlgOrderNew* Run(int command)
    {
        QAction* action = frame->Commands()->Find(command);
        if (!action || !action->isEnabled())
            return nullptr;
        action->trigger();
        for (int i = 0; i < pool->Created(); ++i)
            if (CDlgOrderNew* w = pool->Window(i); w && w->isVisible()) {
                w->m_pfnFindDong = [](QString&, int&, int&, int&) { return false; };
                return w;
            }
        return nullptr;
    }
    void Click(CDlgOrderNew* w, int id) { QTest::mouseClick(w->Ctl<QPushButton>(id), Qt::LeftButton); }
    static QString Text(CDlgOrderNew* w, int id)
    {
        if (auto* e = w->Ctl<QLineEdit>(id))
            return e->text();
        return w->Ctl<QPlainTextEdit>(id)->toPlainText();
    }
    QString Row(int id, const char* cols)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM tbOrder WHERE order_id = %2")
                          .arg(QLatin1String(cols))
                          .arg(id));
    }
    int NewestOrder() { return Scalar(QStringLiteral("SELECT COALESCE(max(order_id), 0) FROM tbOrder")).toInt(); }
    int Stored(int state, int rider)
    {
        const int id = Scalar(QStringLiteral(
            "INSERT INTO tbOrder (company_id, customer_id, rider_id, rider_no, rider_company_id, state,"
            " customer_phone, customer_name, start_name, start_place, dest_place, start_x, start_y, dest_x,"
            " dest_y, basic_fare, total_fare, dt_register, dt_receive)"
            " VALUES (%1, %2, %3, %4, %5, %6, '0233334444', '단골상사', '단골상사', '역삼동', '서초동', 300500,"
            " 545500, 301500, 546500, 12000, 12000, localtimestamp(0), localtimestamp(0)) RETURNING order_id")
                                  .arg(kHead).arg(kCustomer).arg(rider).arg(rider ? 11 : 0)
                                  .arg(rider ? kHead : 0).arg(state))
                           .toInt();
        doc->ReloadOrder(quint32(id));
        return id;
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<COrderWindowPool> pool;
};

// 신규접수, F4 and 지난오더 등록 open a window for the operator's default
// company, else his own; its receipt-time button works and the phone field
// waits for the caller's number.
TEST_F(NewOrderFlow, CommandsOpenAWindowForTheReceivingCompany)
{
    // The pool's first window showed a stored order and waited an hour since.
    const int earlier = Stored(2, 0);
    ASSERT_TRUE(pool->OpenOrder(earlier));
    CDlgOrderNew* used = pool->Window(0);
    EXPECT_EQ(used->windowTitle(), QStringLiteral("오더 %1").arg(earlier));
    used->reject();
    for (int id : {2063, 2064})
        used->Ctl<QDateTimeEdit>(id)->setDateTime(QDateTime::currentDateTime().addSecs(-3600));

    struct Case {
        const char* name;
        int basicCompany;
        int command;
        QString company;
        bool receiptTime;
    };
    const Case cases[] = {
        {"신규접수", -1, CMainFrame::CmdNewOrder, QStringLiteral("한빛본사"), false},
        {"default company", kBranch, CMainFrame::CmdNewOrder, QStringLiteral("한빛지사"), false},
        {"지난오더 등록", -1, 1397, QStringLiteral("한빛본사"), true},
    };
    for (const Case& c : cases) {
        App().m_nBasicCoID = c.basicCompany;
        CDlgOrderNew* w = Run(c.command);
        ASSERT_TRUE(w) << c.name;
        EXPECT_EQ(w->CompanyEdit()->text(), c.company) << c.name;
        EXPECT_EQ(w->m_nCompanyId, c.basicCompany == -1 ? kHead : c.basicCompany) << c.name;
        EXPECT_TRUE(w->Control(527)->isEnabled()) << c.name;
        EXPECT_EQ(w->m_bReceiptTime, c.receiptTime) << c.name;
        EXPECT_EQ(w->Tab()->currentIndex(), 0) << c.name;
        EXPECT_EQ(w->focusWidget(), w->Control(761)) << c.name;
        EXPECT_EQ(w, used) << c.name;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("오더 접수")) << c.name;
        const QDateTime receipt(w->Ctl<QDateTimeEdit>(2063)->date(), w->Ctl<QDateTimeEdit>(2064)->time());
        EXPECT_LE(qAbs(receipt.secsTo(QDateTime::currentDateTime())), 60) << c.name;
        w->reject();
    }

    // F4 from anywhere in the main window does what 신규접수 does.
    App().m_nBasicCoID = -1;
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_F4);
    CDlgOrderNew* w = pool->Window(0);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->CompanyEdit()->text(), QStringLiteral("한빛본사"));
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('/')).toStdString();
}

// A caller's order typed into a window of 신규접수 and received with 접수:
// stored for the preset company with the company's share kind, and the
// window goes back to the pool. The next use of the window starts clean.
TEST_F(NewOrderFlow, TypedNewOrderIsReceived)
{
    CDlgOrderNew* w = Run(CMainFrame::CmdNewOrder);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Ctl<QPushButton>(451)->isChecked()); // the company shares nothing by default
    QTest::keyClicks(w->Control(761), QStringLiteral("01055556666"));
    Commit(w->Control(776), QStringLiteral("홍길동"));
    Commit(w->Control(927), QStringLiteral("역삼동"));
    Commit(w->Control(826), QStringLiteral("서초동"));
    Commit(w->Control(880), QStringLiteral("파손 주의"));
    QTest::keyClicks(w->Control(733), QStringLiteral("15000"));
    Click(w, 462);

    const int id = NewestOrder();
    ASSERT_GT(id, 0) << sink.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(Row(id, "company_id, state, share_kind, rider_id, customer_phone, customer_name, start_place,"
                      " dest_place, remark, basic_fare"),
              QStringLiteral("10|2|0|0|01055556666|홍길동|역삼동|서초동|파손 주의|15000"));
    EXPECT_GT(Row(id, "customer_id").toInt(), 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->m_bInUse);
    ASSERT_TRUE(doc->FindOrder(id));

    // The window comes back for the next call without the last one's order.
    CDlgOrderNew* again = Run(CMainFrame::CmdNewOrder);
    ASSERT_EQ(again, w);
    EXPECT_TRUE(w->Ctl<QLineEdit>(761)->text().isEmpty());
    EXPECT_EQ(w->CompanyEdit()->text(), QStringLiteral("한빛본사"));
    w->reject();

    // A company that shares by default starts its new orders shared so.
    Sql(QStringLiteral("UPDATE companies SET order_init_value = 2 WHERE company_id = %1").arg(kHead));
    ASSERT_TRUE(App().InitMember());
    w->ResetForm();
    EXPECT_EQ(w->m_nShareKind, 2);
    EXPECT_TRUE(w->Ctl<QPushButton>(451)->isChecked());
}

// A fare typed into an order and received with 접수 changes the office's
// fare table only when the operator says yes to the question that names the
// section and the new amount; a section without a stored amount is not
// registered by the order at all.
TEST_F(NewOrderFlow, TypedFareChangesTheFareTableOnlyWhenAskedAndAgreed)
{
    // the operator may change the fare table
    Sql(QStringLiteral("UPDATE operators SET right_fare_table = true WHERE user_id = %1").arg(App().m_nUserID));
    Sql(QStringLiteral("DELETE FROM fare_sections WHERE company_id = %1;"
                       "INSERT INTO fare_sections (company_id, by_id, start_dong, dest_dong, fare_auto)"
                       " VALUES (%1, false, '역삼동', '서초동', 15000)")
            .arg(kHead));
    const QString section = QStringLiteral("SELECT string_agg(concat_ws('>', start_dong, dest_dong, fare_auto), ',' "
                                           "ORDER BY fare_id) FROM fare_sections WHERE company_id = %1")
                                .arg(kHead);
    struct Case {
        const char* name;
        const char* dest;
        int answer; // to the fare-table question, 0 when none may come
        const char* table;
    };
    const Case cases[] = {
        {"declined", "서초동", IDNO, "역삼동>서초동>15000"},
        {"agreed", "서초동", IDYES, "역삼동>서초동>12"},
        {"no stored amount", "논현동", 0, "역삼동>서초동>12"},
    };
    const QString asked = QStringLiteral("저장된 값이 있습니다.\n\n수정하시겠습니까?\n \n"
                                         "요금표의 역삼동 → 서초동 오토 요금을 12원으로 바꿉니다.");
    for (const Case& c : cases) {
        CDlgOrderNew* w = Run(CMainFrame::CmdNewOrder);
        ASSERT_TRUE(w) << c.name;
        QTest::keyClicks(w->Control(761), QStringLiteral("01055556666"));
        Commit(w->Control(776), QStringLiteral("홍길동"));
        Commit(w->Control(927), QStringLiteral("역삼동"));
        Commit(w->Control(826), QString::fromUtf8(c.dest));
        QTest::keyClicks(w->Control(733), QStringLiteral("12"));
        sink.clear();
        sink.answers.clear();
        if (c.answer)
            sink.answers = {c.answer};
        const int before = NewestOrder();
        Click(w, 462);

        const int id = NewestOrder();
        ASSERT_GT(id, before) << c.name << sink.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(Row(id, "dest_place, basic_fare"), QStringLiteral("%1|12").arg(QString::fromUtf8(c.dest))) << c.name;
        EXPECT_EQ(sink.texts().contains(asked), c.answer != 0) << c.name << sink.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(Scalar(section), QString::fromUtf8(c.table)) << c.name;
    }
}

// Fare fields take digits. A text field takes all the operator types: a text
// longer than its column is named at the save, which stores nothing and
// leaves the excess selected; cut back with Delete, it saves whole. The
// customer panel's fields do the same at the panel's save.
TEST_F(NewOrderFlow, LongTextsAreNamedAtTheSaveNeverCut)
{
    CDlgOrderNew* w = Run(CMainFrame::CmdNewOrder);
    ASSERT_TRUE(w);
    struct Case {
        int id;
        const char* typed;
        bool hangul;
        const char* kept;
    };
    const Case cases[] = {
        {733, "abc", false, ""},      {733, "12a3", false, "123"}, {722, "요금", true, ""},
        {907, "5,000", false, "5,000"}, {935, "x9", false, "9"},   {2084, "3km", false, "3"},
    };
    for (const Case& c : cases) {
        auto* e = w->Ctl<QLineEdit>(c.id);
        e->clear();
        if (c.hangul)
            Commit(e, QString::fromUtf8(c.typed));
        else
            QTest::keyClicks(e, QString::fromUtf8(c.typed));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.kept)) << c.id << " " << c.typed;
    }
    w->Ctl<QLineEdit>(733)->clear();
    w->Ctl<QLineEdit>(722)->clear();
    w->Ctl<QLineEdit>(907)->clear();
    w->Ctl<QLineEdit>(935)->clear();

    struct Long {
        int id;
        const char* label;
        int maxLength;
        int typed;
    };
    const Long orderTexts[] = {{776, "고객명", 39, 45}, {920, "출발 상호", 39, 60}, {880, "적요", 2047, 2600}};
    QTest::keyClicks(w->Control(761), QStringLiteral("01055556666"));
    for (const Long& l : orderTexts) {
        Commit(w->Control(l.id), QString(l.typed, QChar(u'가')));
        EXPECT_EQ(Text(w, l.id).size(), l.typed) << l.label; // nothing cut while typing
    }
    Commit(w->Control(927), QStringLiteral("역삼동"));
    Commit(w->Control(826), QStringLiteral("서초동"));
    const int before = NewestOrder();
    for (const Long& l : orderTexts) {
        sink.clear();
        Click(w, 462);
        EXPECT_EQ(sink.texts(), QStringList{CFieldLimits::TooLongText(QString::fromUtf8(l.label), l.maxLength,
                                                                       l.typed)})
            << l.label;
        EXPECT_EQ(NewestOrder(), before) << l.label;
        ASSERT_EQ(w->focusWidget(), w->Control(l.id)) << l.label;
        QTest::keyClick(w->Control(l.id), Qt::Key_Delete); // the selected excess
        EXPECT_EQ(Text(w, l.id), QString(l.maxLength, QChar(u'가'))) << l.label;
    }
    sink.clear();
    Click(w, 462);
    const int id = NewestOrder();
    ASSERT_GT(id, before) << sink.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(Row(id, "length(customer_name), length(start_name), length(remark)"), QStringLiteral("39|39|2047"));

    // the customer's record on the 고객정보 page
    CDlgOrderNew* next = Run(CMainFrame::CmdNewOrder);
    ASSERT_TRUE(next);
    next->Tab()->setCurrentIndex(CDlgOrderNew::PageCustomer);
    CChildCustomerInfo2* panel = next->CustomerPanel();
    ASSERT_TRUE(panel);
    const Long recordTexts[] = {{CChildCustomerInfo2::IDC_NAME, "고객/상호", 39, 60},
                                {CChildCustomerInfo2::IDC_MANAGER, "담당자", 39, 45},
                                {CChildCustomerInfo2::IDC_MAP_TEXT, "약도", 511, 600},
                                {CChildCustomerInfo2::IDC_MEMO, "메모", 2047, 2600}};
    QTest::keyClicks(panel->Control(CChildCustomerInfo2::IDC_MAIN_TEL), QStringLiteral("0277778888"));
    Commit(panel->Control(CChildCustomerInfo2::IDC_DONG), QStringLiteral("역삼동"));
    for (const Long& l : recordTexts) {
        QWidget* field = panel->Control(l.id);
        ASSERT_TRUE(field) << l.label;
        Commit(field, QString(l.typed, QChar(u'적')));
        const QString shown = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field)->text()
                                                              : qobject_cast<QPlainTextEdit*>(field)->toPlainText();
        EXPECT_EQ(shown.size(), l.typed) << l.label;
    }
    const QString stored = QStringLiteral("SELECT concat_ws('|', length(name), length(manager), length(memo))"
                                          " FROM customers WHERE tel = '0277778888'");
    for (const Long& l : recordTexts) {
        sink.clear();
        EXPECT_FALSE(panel->OnSave()) << l.label;
        EXPECT_EQ(sink.texts(), QStringList{CFieldLimits::TooLongText(QString::fromUtf8(l.label), l.maxLength,
                                                                       l.typed)})
            << l.label;
        EXPECT_EQ(Scalar(stored), QString()) << l.label;
        ASSERT_EQ(next->focusWidget(), panel->Control(l.id)) << l.label;
        QTest::keyClick(panel->Control(l.id), Qt::Key_Delete);
    }
    sink.clear();
    sink.answers = {IDOK};
    EXPECT_TRUE(panel->OnSave()) << sink.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(Scalar(stored), QStringLiteral("39|39|2047"));
}

// 복사 of a dispatched order: the copy is a new order and goes to nobody.
TEST_F(NewOrderFlow, CopyOfADispatchedOrderSavesWithoutTheRider)
{
    const int dispatched = Stored(3, kRider);
    ASSERT_TRUE(pool->OpenOrder(dispatched));
    CDlgOrderNew* original = pool->Window(0);
    ASSERT_EQ(original->m_nRiderId, kRider);
    Click(original, 464);
    CDlgOrderNew* copy = pool->Window(1);
    ASSERT_TRUE(copy && copy->isVisible());
    EXPECT_EQ(copy->m_nOrderId, 0);
    EXPECT_EQ(copy->m_nRiderId, 0);
    EXPECT_TRUE(copy->Ctl<QLineEdit>(901)->text().isEmpty());
    EXPECT_EQ(copy->Ctl<QLineEdit>(927)->text(), QStringLiteral("역삼동"));
    copy->m_pfnFindDong = [](QString&, int&, int&, int&) { return false; };
    sink.clear();
    Click(copy, 462);
    const int id = NewestOrder();
    ASSERT_NE(id, dispatched) << sink.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(Row(id, "state, rider_id, customer_id, start_place, dest_place"),
              QStringLiteral("2|0|%1|역삼동|서초동").arg(kCustomer));
    EXPECT_EQ(Row(dispatched, "state, rider_id"), QStringLiteral("3|%1").arg(kRider));
    EXPECT_FALSE(copy->isVisible());
}

// A window opened for an incoming call: the one customer of the number is
// picked at once, with his vehicle kind, and the call is recorded against him.
// A start picked by its business name asks before the fare is looked up again.
TEST_F(NewOrderFlow, PickedCustomerTakesTheCallAndHisVehicle)
{
    const int call = Scalar(QStringLiteral("INSERT INTO tbCallList (company_id, phone, call_time)"
                                           " VALUES (%1, '0233334444', '03-02 09:00:00') RETURNING call_id")
                                .arg(kHead))
                         .toInt();
    ASSERT_TRUE(pool->OpenIncomingCall(kHead, call, QStringLiteral("0215880010"), QStringLiteral("0233334444")));
    CDlgOrderNew* w = pool->Window(0);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->m_nCustomerId, kCustomer);
    EXPECT_EQ(w->m_nCarKind, 3);
    EXPECT_TRUE(w->Ctl<QPushButton>(379)->isChecked()); // 밴
    EXPECT_EQ(w->m_nCallListId, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', customer_id, customer_name) FROM tbCallList"
                                    " WHERE call_id = %1").arg(call)),
              QStringLiteral("%1|단골상사").arg(kCustomer));

    // the start by the customer's name, with a fare already in the form
    QTest::keyClicks(w->Control(733), QStringLiteral("9000"));
    sink.clear();
    sink.answers << IDCANCEL;
    auto* start = w->Ctl<QLineEdit>(920);
    start->clear();
    Commit(start, QStringLiteral("단골"));
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(w->m_nStartCustomerId, kCustomer);
    ASSERT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(sink.boxes.first().text, QStringLiteral("동정보가 변경되었습니다. 요금정보를 다시 가져오시겠습니까?"));
    EXPECT_EQ(sink.boxes.first().caption, QStringLiteral("주의"));
    EXPECT_EQ(w->Ctl<QLineEdit>(733)->text(), QStringLiteral("9000")); // declined: the fare stays
}

// The same rider for the same order, offered once by the board's dispatch
// window and once from the order window: both go through, or both are
// refused with the same words. The order window's dispatch window lists
// the order it was opened for.
TEST_F(NewOrderFlow, BothDispatchRoutesAnswerAlikeForARider)
{
    struct Case {
        int rider;
        const char* name;
        bool dispatched;
    };
    const Case cases[] = {{kRider, "김넉넉", true}, {kShort, "박모자", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the board: the selected order, the rider clicked, PDA 배차
        const int fromBoard = Stored(2, 0);
        OneSelectedOrder source;
        source.order = doc->FindOrder(fromBoard);
        ASSERT_TRUE(source.order);
        sink.clear();
        {
            CDlgRiderFind find(*doc);
            find.m_pSourceGrid = &source;
            find.show();
            QApplication::processEvents();
            ASSERT_TRUE(ClickRow(find.RiderGrid(), QString::fromUtf8(c.name)));
            QTest::mouseClick(Button(&find, QStringLiteral("PDA 배차")), Qt::LeftButton);
        }
        const QStringList boardSays = sink.texts();
        const QString boardRow = Row(fromBoard, "state, rider_id");

        // the order window: 기사배차, the same rider clicked, PDA 배차
        const int fromWindow = Stored(2, 0);
        ASSERT_TRUE(pool->OpenOrder(fromWindow));
        CDlgOrderNew* w = pool->Window(0);
        QVector<int> listed;
        w->m_pfnRunModal = [&](QDialog& d) {
            auto* find = dynamic_cast<CDlgRiderFind*>(&d);
            if (!find)
                return int(QDialog::Rejected);
            find->show(); // its grids laid out, as the modal run shows it
            QApplication::processEvents();
            for (const CObjOrder& o : find->Orders())
                listed << o.m_nOrderID;
            if (!ClickRow(find->RiderGrid(), QString::fromUtf8(c.name)))
                return int(QDialog::Rejected);
            QTest::mouseClick(Button(find, QStringLiteral("PDA 배차")), Qt::LeftButton);
            return find->result();
        };
        sink.clear();
        Click(w, 377);
        const QStringList windowSays = sink.texts();
        EXPECT_EQ(listed, QVector<int>{fromWindow});

        if (c.dispatched) {
            EXPECT_TRUE(boardSays.isEmpty()) << boardSays.join(QLatin1Char('/')).toStdString();
            EXPECT_TRUE(windowSays.isEmpty()) << windowSays.join(QLatin1Char('/')).toStdString();
            EXPECT_EQ(boardRow, QStringLiteral("3|%1").arg(c.rider));
            EXPECT_EQ(Row(fromWindow, "state, rider_id"), QStringLiteral("3|%1").arg(c.rider));
            EXPECT_FALSE(w->isVisible());
        } else {
            EXPECT_EQ(boardSays, QStringList{kShortText});
            EXPECT_EQ(windowSays, QStringList{kShortText});
            EXPECT_EQ(boardRow, QStringLiteral("2|0"));
            EXPECT_EQ(Row(fromWindow, "state, rider_id"), QStringLiteral("2|0"));
            // the window's order is still without a rider: 접수 asks no rider question
            EXPECT_EQ(w->m_nRiderId, 0);
            w->reject();
        }
    }
}

} // namespace
