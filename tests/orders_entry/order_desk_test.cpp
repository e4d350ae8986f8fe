// The order desk of the demo office as an operator works it, on the seeded
// database: the order window opened with 신규접수 from the main window, typed
// and saved with the keys and the mouse; the questions it asks and the
// button Enter answers them with; a save that meets a server gone away; the
// riders' order lists; the faces of the region choice and the login.
#include "app/CDlgLogIn.h"
#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindWord.h"
#include "controls/CJmEdit.h"
#include "core/CDlgServer.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/CDlgRiderCall.h"
#include "dispatch/CDlgRiderFind.h"
#include "dispatch/DispatchCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <optional>

namespace {

constexpr int kHead = 1000; // 한빛퀵서비스, the demo operator's head office

// Hangul as an input method hands it over: one committed string.
void Commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

class OrderDesk : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CAddressSearchOpener::open = nullptr; // no address service at all
        CPloverApp& app = App();
        app.m_nUserID = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = 'demo'")).toInt();
        ASSERT_GT(app.m_nUserID, 0);
        app.m_nCompanyCode = kHead;
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_nServer = 1;
        app.m_strUserName = QStringLiteral("demo");
        app.m_nBasicCoID = -1;
        app.m_nTakeMode = 0;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        doc->LoadAllOrders();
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
        if (direct) {
            App().m_dbConfig = *direct;
            App().Reconnect();
        }
        CProfile::SetFileOverride(QString());
    }

    // The window 신규접수 opens, active, ready for typing.
    CDlgOrderNew* Open()
    {
        QAction* action = frame->Commands()->Find(CMainFrame::CmdNewOrder);
        if (!action || !action->isEnabled())
            return nullptr;
        action->trigger();
        CDlgOrderNew* w = Visible().value(0);
        if (!w)
            return nullptr;
        w->m_pfnFindDong = [](QString&, int&, int&, int&) { return false; };
        QApplication::setActiveWindow(w);
        return w;
    }
    QList<CDlgOrderNew*> Visible() const
    {
        QList<CDlgOrderNew*> shown;
        for (int i = 0; i < pool->Created(); ++i)
            if (CDlgOrderNew* w = pool->Window(i); w && w->isVisible())
                shown << w;
        return shown;
    }
    // What an operator types into a field: digits and signs by keys, Hangul
    // through the input method.
    static void Type(CDlgOrderNew* w, int id, const QString& text)
    {
        QWidget* field = w->Control(id);
        field->setFocus();
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(field, text);
        else
            Commit(field, text);
    }
    static QString Text(CDlgOrderNew* w, int id)
    {
        if (auto* e = w->Ctl<QLineEdit>(id))
            return e->text();
        return w->Ctl<QPlainTextEdit>(id)->toPlainText();
    }
    static void Key(CDlgOrderNew* w, int id, Qt::Key key)
    {
        QWidget* field = w->Control(id);
        field->setFocus();
        QTest::keyClick(field, key);
    }
    static void Click(CDlgOrderNew* w, int id) { QTest::mouseClick(w->Ctl<QPushButton>(id), Qt::LeftButton); }
    // A caller's order from 역삼동 to 여의도동 by 다마, without a fare yet
    // (the vehicle chosen before the places, which would price the order).
    void Fill(CDlgOrderNew* w, const QString& phone = QStringLiteral("01055556666"))
    {
        Type(w, 761, phone);
        Type(w, 776, QStringLiteral("홍길동"));
        Click(w, 420);
        Type(w, 927, QStringLiteral("역삼동"));
        Type(w, 826, QStringLiteral("여의도동"));
    }
    // A fare typed into 기본 and 할증, each field left as the operator does.
    static void Fares(CDlgOrderNew* w, const QString& basic, const QString& extra)
    {
        for (const auto& [id, text] : {std::pair{733, basic}, std::pair{722, extra}}) {
            w->Ctl<QLineEdit>(id)->clear();
            Type(w, id, text);
            Key(w, id, Qt::Key_Tab);
        }
    }
    int NewestOrder() { return Scalar(QStringLiteral("SELECT COALESCE(max(order_id), 0) FROM tbOrder")).toInt(); }
    QString Row(int id, const char* cols)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM tbOrder WHERE order_id = %2")
                          .arg(QLatin1String(cols))
                          .arg(id));
    }
    // The office's fare table: 역삼동 to 여의도동 by 다마.
    QString TableFare()
    {
        return Scalar(QStringLiteral("SELECT fare_damas FROM fare_sections WHERE company_id = %1 AND NOT by_id"
                                     " AND biz_id = 0 AND start_dong = '역삼동' AND dest_dong = '여의도동'")
                          .arg(kHead));
    }
    // The application's connection led through a relay that can drop it.
    void ThroughRelayOf(TcpRelay& relay)
    {
        ASSERT_TRUE(relay.Start());
        direct = App().m_dbConfig;
        App().m_dbConfig = ThroughRelay(*direct, relay);
        App().Reconnect();
        ASSERT_TRUE(App().m_bConnected);
    }
    const MessageBoxRequest* Box(const QString& start) const
    {
        for (const MessageBoxRequest& b : sink.boxes)
            if (b.text.startsWith(start))
                return &b;
        return nullptr;
    }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<COrderWindowPool> pool;
    std::optional<CDbConfig> direct;
};

// An operator types a fare of his own and presses Enter to save: the
// question whether to change the office's fare table takes Enter as 아니오,
// so the table keeps its fare and the order its own. The window's other
// questions whose 예 changes what the office shares do the same.
TEST_F(OrderDesk, EnterNeverAnswersAQuestionThatChangesSharedData)
{
    const QString table = TableFare();
    ASSERT_FALSE(table.isEmpty());
    const int typed = table.toInt() + 1000;

    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Fill(w);
    Key(w, 826, Qt::Key_Tab); // leaving the destination prices the order from the table
    EXPECT_EQ(Text(w, 733), FormatMoney(table.toInt()));
    w->Ctl<QLineEdit>(733)->clear();
    Type(w, 733, QString::number(typed));
    sink.clear();
    sink.answers = {RecordingMessageSink::kEnter, RecordingMessageSink::kEnter};
    Key(w, 733, Qt::Key_Return);              // on to 접수
    ASSERT_EQ(QApplication::focusWidget(), w->Control(462));
    QTest::keyClick(w->Control(462), Qt::Key_Return); // and save

    const MessageBoxRequest* ask = Box(QStringLiteral("저장된 값이 있습니다."));
    ASSERT_NE(ask, nullptr) << sink.texts().join('/').toStdString();
    EXPECT_TRUE(ask->text.contains(QStringLiteral("요금표의 역삼동 → 여의도동 다마 요금을 %1원으로 바꿉니다.")
                                       .arg(FormatMoney(typed))));
    EXPECT_EQ(ask->Buttons(), (QList<int>{IDYES, IDNO}));
    EXPECT_EQ(ask->DefaultButton(), int(IDNO));
    EXPECT_EQ(TableFare(), table);
    const int id = NewestOrder();
    EXPECT_EQ(Row(id, "replace(customer_phone, '-', ''), basic_fare, car_kind"),
              QStringLiteral("01055556666|%1|1").arg(typed));
    EXPECT_FALSE(w->isVisible());

    // 일반 요금 (404) over a stored fare: the same question, the same answer.
    w = Open();
    ASSERT_TRUE(w);
    Fill(w, QStringLiteral("01055557777"));
    Type(w, 733, QString::number(typed));
    sink.clear();
    sink.answers = {RecordingMessageSink::kEnter};
    Click(w, 404);
    ask = Box(QStringLiteral("저장된 값이 있습니다."));
    ASSERT_NE(ask, nullptr) << sink.texts().join('/').toStdString();
    EXPECT_EQ(ask->DefaultButton(), int(IDNO));
    EXPECT_EQ(TableFare(), table);

    // The save's own questions: a total over 100,000 won and one of 0 won.
    struct Case {
        const char* fare;
        const char* question;
    };
    for (const Case& c : {Case{"120000", "요금합계가 십만원이 넘습니다."}, Case{"", "요금합계가 0원입니다."}}) {
        Fares(w, QString::fromLatin1(c.fare), QString());
        const int before = NewestOrder();
        sink.clear();
        sink.answers = {RecordingMessageSink::kEnter};
        Click(w, 462);
        ask = Box(QString::fromUtf8(c.question));
        ASSERT_NE(ask, nullptr) << c.question << sink.texts().join('/').toStdString();
        EXPECT_EQ(ask->Buttons(), (QList<int>{IDYES, IDNO})) << c.question;
        EXPECT_EQ(ask->DefaultButton(), int(IDNO)) << c.question;
        EXPECT_EQ(NewestOrder(), before) << c.question;
        EXPECT_TRUE(w->isVisible()) << c.question;
    }
}

// A 0-won order asks before it is saved; 예 saves it, and its 0 won fare is
// not offered to the fare table.
TEST_F(OrderDesk, AZeroWonOrderAsksBeforeSaving)
{
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Fill(w);
    const QString table = TableFare();
    const int before = NewestOrder();
    sink.answers = {IDNO};
    Click(w, 462);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("요금합계가 0원입니다.\n\n요금이 맞습니까?")});
    EXPECT_EQ(NewestOrder(), before);
    EXPECT_EQ(QApplication::focusWidget(), w->Control(733));

    sink.clear();
    sink.answers = {IDYES};
    Click(w, 462);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("요금합계가 0원입니다.\n\n요금이 맞습니까?")});
    const int id = NewestOrder();
    ASSERT_GT(id, before);
    EXPECT_EQ(Row(id, "basic_fare, total_fare"), QStringLiteral("0|0"));
    EXPECT_EQ(TableFare(), table);
}

// A fare below 0 stays as typed (not 0) and is refused at the save; a fare
// kept after the destination changed is asked about.
TEST_F(OrderDesk, FaresThatMakeNoSenseAreToldBeforeTheSave)
{
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Fill(w);
    Fares(w, QStringLiteral("-5000"), QString());
    EXPECT_EQ(Text(w, 733), QStringLiteral("-5000"));
    const int before = NewestOrder();
    sink.clear();
    Click(w, 462);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기본 요금은 0원보다 작을 수 없습니다.")});
    EXPECT_EQ(NewestOrder(), before);
    EXPECT_EQ(QApplication::focusWidget(), w->Control(733));

    // The order priced from the table, then its destination corrected by a
    // place pick whose re-pricing question is answered 취소.
    w->Ctl<QLineEdit>(733)->clear();
    Key(w, 826, Qt::Key_Tab);
    const QString priced = Text(w, 733);
    ASSERT_EQ(priced, FormatMoney(TableFare().toInt()));
    sink.clear();
    sink.answers = {IDCANCEL};
    w->Ctl<QLineEdit>(826)->clear();
    Type(w, 826, QStringLiteral("서교동"));
    Key(w, 826, Qt::Key_Return);
    if (CDlgFindWord* popup = w->PlacePopup(); popup && popup->isVisible())
        QTest::keyClick(popup->List(), Qt::Key_Return); // its first row: the dong itself
    ASSERT_EQ(w->m_strDestDong, QStringLiteral("서교동")) << sink.texts().join('/').toStdString();
    EXPECT_EQ(Text(w, 733), priced);
    sink.clear();
    sink.answers = {RecordingMessageSink::kEnter};
    Click(w, 462);
    const MessageBoxRequest* ask = Box(QStringLiteral("출발지나 도착지가 바뀐 뒤 요금을 다시 가져오지 않았습니다."));
    ASSERT_NE(ask, nullptr) << sink.texts().join('/').toStdString();
    EXPECT_EQ(ask->DefaultButton(), int(IDNO));
    EXPECT_EQ(NewestOrder(), before);

    // A fare typed by the operator is his fare for the places shown.
    Fares(w, QStringLiteral("33000"), QString());
    sink.clear();
    sink.answers = {IDNO}; // the fare table keeps its fare
    Click(w, 462);
    EXPECT_EQ(Box(QStringLiteral("출발지나 도착지가")), nullptr) << sink.texts().join('/').toStdString();
    const int id = NewestOrder();
    ASSERT_GT(id, before);
    EXPECT_EQ(Row(id, "dest_place, basic_fare"), QStringLiteral("서교동|33000"));
}

// The server goes away between the typing and 접수, and comes back: the
// failed 접수 leaves every amount as it was, and 접수 again stores them all.
TEST_F(OrderDesk, ASaveRetriedAfterAnOutageKeepsEveryAmount)
{
    TcpRelay relay(App().m_dbConfig.port);
    ThroughRelayOf(relay);
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Fill(w);
    Fares(w, QStringLiteral("15000"), QString());
    w->Ctl<QLineEdit>(722)->clear();
    Type(w, 722, QStringLiteral("5000")); // the focus stays in 할증
    ASSERT_EQ(QApplication::focusWidget(), w->Control(722));
    const auto amounts = [&] {
        return QStringList{Text(w, 733), Text(w, 722), Text(w, 907), Text(w, 2081)}.join('|');
    };

    relay.Stop(); // the server is gone
    const int before = NewestOrder();
    sink.clear();
    Click(w, 462);
    // one failure, one box: the notice that the server cannot be reached
    EXPECT_EQ(sink.texts(), QStringList{CPloverApp::ConnectionLostText(false)});
    EXPECT_EQ(NewestOrder(), before);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(amounts(), QStringLiteral("15,000|5000|0|20,000"));

    // Back again: the first call makes the connection again, so 접수 may
    // need a second press; no press loses an amount.
    ASSERT_TRUE(relay.Start());
    for (int press = 0; press < 2 && NewestOrder() == before; ++press) {
        sink.clear();
        sink.answers = {IDNO, IDNO}; // the fare table keeps its fare
        Click(w, 462);
        if (NewestOrder() == before) {
            EXPECT_EQ(amounts(), QStringLiteral("15,000|5000|0|20,000")) << press;
        }
    }
    const int id = NewestOrder();
    ASSERT_GT(id, before) << sink.texts().join('/').toStdString();
    EXPECT_EQ(Row(id, "basic_fare, add_fare, total_fare"), QStringLiteral("15000|5000|20000"));
}

// Escape and the close box throw nothing typed away without a question,
// whose Enter keeps the window; an untouched window closes at once.
TEST_F(OrderDesk, EscapeAsksBeforeThrowingAwayATypedOrder)
{
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Type(w, 761, QStringLiteral("01055556666"));
    Type(w, 927, QStringLiteral("역삼동"));
    Type(w, 880, QStringLiteral("파손 주의"));
    sink.answers = {RecordingMessageSink::kEnter};
    Key(w, 880, Qt::Key_Escape);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("저장하지 않은 입력 내용이 있습니다.")));
    EXPECT_EQ(sink.boxes[0].DefaultButton(), int(IDNO));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Text(w, 761), QStringLiteral("010-5555-6666"));
    EXPECT_EQ(Text(w, 927), QStringLiteral("역삼동"));
    EXPECT_EQ(Text(w, 880), QStringLiteral("파손 주의"));

    sink.clear();
    sink.answers = {RecordingMessageSink::kEscape};
    w->close(); // the close box
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(w->isVisible());

    sink.clear();
    sink.answers = {IDYES};
    Key(w, 761, Qt::Key_Escape);
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->m_bInUse);

    // the same window again, nothing typed: Escape closes it without a word
    CDlgOrderNew* again = Open();
    ASSERT_EQ(again, w);
    EXPECT_TRUE(Text(w, 761).isEmpty());
    sink.clear();
    Key(w, 761, Qt::Key_Escape);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_FALSE(w->isVisible());
}

// F4 anywhere in the order window searches the destination's address (F2
// the start's), although F4 is the main window's 신규접수.
TEST_F(OrderDesk, F4InTheWindowSearchesTheDestinationAddress)
{
    frame->show();
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Type(w, 927, QStringLiteral("역삼동"));
    Type(w, 826, QStringLiteral("여의도동"));
    QStringList searched;
    w->SetAddressSearch([&](CDlgOrderNew::tagAddressSearch& s) {
        searched << s.strSearch;
        return false;
    });
    struct Case {
        int field;
        Qt::Key key;
        const char* search;
    };
    for (const Case& c : {Case{2017, Qt::Key_F4, "여의도동"}, Case{733, Qt::Key_F4, "여의도동"},
                          Case{2018, Qt::Key_F2, "역삼동"}}) {
        searched.clear();
        Key(w, c.field, c.key);
        EXPECT_EQ(searched, QStringList{QString::fromUtf8(c.search)}) << c.field;
        EXPECT_EQ(Visible().size(), 1) << c.field; // no second order window
    }
}

// The 편도 button shows its drop-down arrow, and 왕복 is reached from the
// keyboard too: Down on the focused button opens its menu.
TEST_F(OrderDesk, RoundTripIsReachedByTheArrowAndByTheKeyboard)
{
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    QStringList offered;
    w->m_fnRunMenu = [&](QMenu& menu, const QPoint&) -> QAction* {
        QAction* round = nullptr;
        for (QAction* a : menu.actions()) {
            offered << a->text();
            if (a->text() == QStringLiteral("왕복"))
                round = a;
        }
        return round;
    };
    auto* trip = w->Ctl<QPushButton>(499);
    trip->setFocus();
    QTest::keyClick(trip, Qt::Key_Down);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("편도"), QStringLiteral("왕복")}));
    EXPECT_EQ(w->m_nTripKind, 1);
    EXPECT_EQ(trip->text(), QStringLiteral("왕복"));
    EXPECT_TRUE(trip->isChecked());

    // the arrow: ink in the button's right 16 pixels, where a plain button
    // of the same size shows none
    auto ink = [](QPushButton* b) {
        const QImage image = b->grab().toImage();
        const QColor face = image.pixelColor(image.width() - 8, 2);
        int dark = 0;
        for (int x = image.width() - 14; x < image.width() - 2; ++x)
            for (int y = image.height() / 2 - 4; y <= image.height() / 2 + 4; ++y)
                if (qGray(image.pixel(x, y)) + 60 < qGray(face.rgb()))
                    ++dark;
        return dark;
    };
    auto* damas = w->Ctl<QPushButton>(420);
    damas->resize(trip->size());
    EXPECT_GT(ink(trip), ink(damas) + 10);
}

// A landmark picked into the start or the destination gives the block its
// own name, and the caller keeps his name as the customer's.
TEST_F(OrderDesk, APickedLandmarkKeepsItsOwnName)
{
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Type(w, 761, QStringLiteral("01055558888"));
    Type(w, 776, QStringLiteral("홍길동"));
    struct Case {
        int field;
        const char* typed;
        int nameField;
        const char* dong;
    };
    for (const Case& c : {Case{927, "여의도역", 920, "여의도동"}, Case{826, "서울시청", 817, "태평로1가"}}) {
        Type(w, c.field, QString::fromUtf8(c.typed));
        Key(w, c.field, Qt::Key_Return);
        EXPECT_EQ(Text(w, c.nameField), QString::fromUtf8(c.typed)) << c.typed;
        EXPECT_EQ(Text(w, c.field), QString::fromUtf8(c.dong)) << c.typed;
    }
    Fares(w, QStringLiteral("25000"), QString());
    const int before = NewestOrder();
    sink.answers = {IDNO, IDNO};
    Click(w, 462);
    const int id = NewestOrder();
    ASSERT_GT(id, before) << sink.texts().join('/').toStdString();
    EXPECT_EQ(Row(id, "start_name, start_place, dest_name, dest_place"),
              QStringLiteral("여의도역|여의도동|서울시청|태평로1가"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT c.name FROM customers c JOIN tbOrder o ON o.customer_id = c.customer_id"
                                    " WHERE o.order_id = %1")
                         .arg(id)),
              QStringLiteral("홍길동"));
}

// A caller the office does not know, his number typed: 고객명 offers the
// stand-in "고객" until the operator types a name. The order (as the board
// shows it) carries the typed name or the stand-in; the new customer record
// the typed name, or none.
TEST_F(OrderDesk, ANewCallerIsNamedAsTypedOrNotAtAll)
{
    struct Case {
        const char* phone;
        const char* name; // typed into 고객명, or none
    };
    for (const Case& c : {Case{"01077770001", nullptr}, Case{"01077770002", "김철수"}}) {
        CDlgOrderNew* w = Open();
        ASSERT_TRUE(w) << c.phone;
        sink.clear();
        Type(w, 761, QString::fromLatin1(c.phone));
        Key(w, 761, Qt::Key_Return);
        EXPECT_EQ(Text(w, 776), QStringLiteral("고객")) << c.phone << sink.texts().join('/').toStdString();
        EXPECT_EQ(Text(w, 931), QString::fromLatin1(c.phone)) << c.phone; // the number is his
        const QString name = c.name ? QString::fromUtf8(c.name) : QString();
        EXPECT_EQ(Text(w, 920), QString()) << c.phone; // a typed number names no start
        if (c.name) { // over the stand-in, as its selection has it
            w->Ctl<QLineEdit>(776)->selectAll();
            Type(w, 776, name);
        }
        Type(w, 927, QStringLiteral("역삼동"));
        Type(w, 826, QStringLiteral("여의도동"));
        Fares(w, QStringLiteral("25000"), QString());
        const int before = NewestOrder();
        sink.answers = {IDNO, IDNO};
        Click(w, 462);
        const int id = NewestOrder();
        ASSERT_GT(id, before) << c.phone << sink.texts().join('/').toStdString();
        const QString onOrder = c.name ? name : QStringLiteral("고객");
        EXPECT_EQ(Row(id, "customer_name"), onOrder) << c.phone;
        const CObjOrder* shown = doc->FindOrder(id);
        ASSERT_NE(shown, nullptr) << c.phone;
        EXPECT_EQ(shown->m_strCustomerName, onOrder) << c.phone;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', c.name, c.tel) FROM customers c JOIN tbOrder o"
                                        " ON o.customer_id = c.customer_id WHERE o.order_id = %1")
                             .arg(id)),
                  name + QStringLiteral("|") + QString::fromLatin1(c.phone))
            << c.phone;
    }
}

// A destination taken from the address search, corrected to a registered
// place: the fare is kept (취소 to the re-pricing question) and the order
// saved with 수정. The new place is stored whole: its directions, dong,
// position and dong code; nothing of the old address stays.
TEST_F(OrderDesk, ACorrectedDestinationKeepsNothingOfTheOldPlace)
{
    const QString oldGuide = QStringLiteral("{서울 중구 태평로1가 31}");
    CAddressSearchOpener::open = [](QWidget*, CAddressSearch& a) {
        a.strAddress = QStringLiteral("서울 중구 태평로1가 31");
        a.strDong = QStringLiteral("태평로1가");
        a.strProvince = QStringLiteral("서울");
        a.strDistrict = QStringLiteral("중구");
        a.nX = 309100;
        a.nY = 551200;
        return true;
    };
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Type(w, 761, QStringLiteral("01055558888"));
    Type(w, 776, QStringLiteral("홍길동"));
    Type(w, 927, QStringLiteral("강남구청"));
    Key(w, 927, Qt::Key_Return);
    ASSERT_FALSE(w->m_strStartDong.isEmpty());
    Click(w, 2210); // 주소
    ASSERT_EQ(Text(w, 823), oldGuide);
    Fares(w, QStringLiteral("25000"), QString());
    int before = NewestOrder();
    sink.answers = {IDNO, IDNO};
    Click(w, 462);
    const int id = NewestOrder();
    ASSERT_GT(id, before) << sink.texts().join('/').toStdString();
    ASSERT_EQ(Row(id, "dest_place, dest_guide, dest_x"), QStringLiteral("태평로1가|%1|309100").arg(oldGuide));

    const QStringList place =
        Scalar(QStringLiteral("SELECT concat_ws('|', sigungu, dong, col5, col6, value2) FROM user_places"
                              " WHERE company_id = %1 AND place_name = '여의도역'")
                   .arg(kHead))
            .split('|');
    ASSERT_EQ(place.size(), 5);
    ASSERT_TRUE(pool->OpenOrder(id));
    w = pool->Showing(id);
    ASSERT_TRUE(w);
    w->Ctl<QLineEdit>(826)->clear();
    Type(w, 826, QStringLiteral("여의도역"));
    sink.clear();
    sink.answers = {IDCANCEL};
    Key(w, 826, Qt::Key_Return);
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("동정보가 변경되었습니다. 요금정보를 다시 가져오시겠습니까?")});
    EXPECT_EQ(Text(w, 823), place[0]); // the old address gone from the directions at once
    sink.clear();
    sink.answers = {IDYES, IDYES, IDYES};
    Click(w, 394); // 수정
    EXPECT_FALSE(w->isVisible()) << sink.texts().join('/').toStdString();
    EXPECT_EQ(Row(id, "dest_name, dest_place, dest_guide, dest_x, dest_y, dest_dong_id, basic_fare"),
              QStringLiteral("여의도역|%1|%2|%3|%4|%5|25000").arg(place[1], place[0], place[2], place[3], place[4]));
}

// A destination no search finds ("…찾은 주소가 없습니다", and the address
// search left with Escape): nothing is priced for it, and 접수 asks before
// an order goes to a place nobody found, as it asks about 0 won; 아니오
// keeps the window.
TEST_F(OrderDesk, AnUnfoundDestinationPricesNothingAndIsAskedAbout)
{
    QStringList searched;
    CAddressSearchOpener::open = [&](QWidget*, CAddressSearch& a) {
        searched << a.strSearch;
        return false;
    };
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Type(w, 761, QStringLiteral("01055559999"));
    Type(w, 776, QStringLiteral("홍길동"));
    Type(w, 927, QStringLiteral("강남구청"));
    Key(w, 927, Qt::Key_Return);
    ASSERT_FALSE(w->m_strStartDong.isEmpty());
    Type(w, 826, QStringLiteral("도도"));
    sink.clear();
    Key(w, 826, Qt::Key_Return);
    EXPECT_EQ(searched, QStringList{QStringLiteral("도도")});
    EXPECT_EQ(ParseMoney(Text(w, 733)), 0) << qPrintable(Text(w, 733));
    EXPECT_EQ(ParseMoney(Text(w, 2081)), 0);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('/').toStdString();

    const QString unfound = QStringLiteral("도착지 \"도도\"의 주소를 찾지 못했습니다.\n\n위치 없이 그대로 저장하시겠습니까?");
    const int before = NewestOrder();
    // 기사배차 and Enter in the rider field save the order too: the same
    // question comes before any rider is looked for
    int ridersLookedFor = 0;
    w->m_pfnRunModal = [&](QDialog&) {
        ++ridersLookedFor;
        return int(QDialog::Rejected);
    };
    for (const int control : {377, 901}) {
        sink.clear();
        sink.answers = {IDNO};
        if (control == 377) {
            Click(w, control);
        } else {
            Type(w, control, QStringLiteral("99"));
            Key(w, control, Qt::Key_Return);
        }
        EXPECT_EQ(sink.texts(), QStringList{unfound}) << control;
        EXPECT_EQ(ridersLookedFor, 0) << control;
        EXPECT_EQ(NewestOrder(), before) << control;
    }
    Type(w, 901, QString());
    sink.clear();
    sink.answers = {RecordingMessageSink::kEnter};
    Click(w, 462);
    ASSERT_EQ(sink.texts(), QStringList{unfound});
    EXPECT_EQ(sink.boxes[0].DefaultButton(), int(IDNO));
    EXPECT_EQ(NewestOrder(), before);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Control(826));

    sink.clear();
    sink.answers = {IDYES, IDYES};
    Click(w, 462);
    EXPECT_EQ(sink.texts(), (QStringList{unfound, QStringLiteral("요금합계가 0원입니다.\n\n요금이 맞습니까?")}));
    const int id = NewestOrder();
    ASSERT_GT(id, before);
    EXPECT_EQ(Row(id, "dest_place, dest_guide, dest_x, dest_y, dest_dong_id, basic_fare"),
              QStringLiteral("도도||0|0|0|0"));
}

// A caller's 적립금 shows while his order is taken; the window that the next
// 신규접수 hands out shows nothing of him.
TEST_F(OrderDesk, AResetWindowShowsNothingOfTheLastCaller)
{
    const QStringList caller =
        Scalar(QStringLiteral("SELECT concat_ws('|', c.tel, c.mileage) FROM customers c WHERE c.company_id = %1"
                              " AND c.mileage > 0 AND length(c.tel) >= 10 AND NOT EXISTS (SELECT 1 FROM customers d"
                              " WHERE d.company_id = c.company_id AND d.customer_id <> c.customer_id"
                              " AND d.tel = c.tel) ORDER BY c.customer_id LIMIT 1")
                   .arg(kHead))
            .split('|');
    ASSERT_EQ(caller.size(), 2);
    for (int round = 0; round < 2; ++round) {
        CDlgOrderNew* w = Open();
        ASSERT_TRUE(w) << round;
        EXPECT_EQ(ParseMoney(Text(w, 768)), 0) << round; // nothing of an earlier caller
        EXPECT_EQ(Text(w, 776), QString()) << round;
        Type(w, 761, caller[0]);
        Key(w, 761, Qt::Key_Return);
        ASSERT_GT(w->m_nCustomerId, 0) << round << sink.texts().join('/').toStdString();
        EXPECT_EQ(Text(w, 768), caller[1]) << round;
        sink.clear();
        sink.answers = {IDYES};
        Key(w, 880, Qt::Key_Escape);
        ASSERT_FALSE(w->isVisible()) << round << sink.texts().join('/').toStdString();
    }
}

// A call comes in from a customer with orders today, and the operator double
// clicks one of them in 당일내역 to take it again: the copy is work of his,
// and Escape asks before throwing it away.
TEST_F(OrderDesk, ACopiedOrderIsNotThrownAwayWithoutAQuestion)
{
    const QStringList caller =
        Scalar(QStringLiteral("SELECT concat_ws('|', c.tel, o.start_place) FROM customers c JOIN tbOrder o"
                              " ON o.customer_id = c.customer_id WHERE c.company_id = %1 AND o.company_id = %1"
                              " AND o.dt_register >= date_trunc('day', localtimestamp) AND length(c.tel) >= 10"
                              " AND NOT EXISTS (SELECT 1 FROM customers d WHERE d.company_id = c.company_id"
                              " AND d.customer_id <> c.customer_id AND d.tel = c.tel)"
                              " ORDER BY c.customer_id LIMIT 1")
                   .arg(kHead))
            .split('|');
    ASSERT_EQ(caller.size(), 2);
    ASSERT_TRUE(pool->OpenIncomingCall(kHead, 0, QString(), caller[0]));
    CDlgOrderNew* w = Visible().value(0);
    ASSERT_TRUE(w);
    ASSERT_GT(w->m_nCustomerId, 0) << sink.texts().join('/').toStdString();
    ASSERT_EQ(Text(w, 927), QString());
    QTreeView* view = w->Ctl<CReportControl>(1010)->GetView();
    ASSERT_GT(view->model()->rowCount(), 0);
    const QModelIndex cell = view->model()->index(0, 4); // 출발고객 and the columns after copy
    view->scrollTo(cell);
    const QPoint at = view->visualRect(cell).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at); // a double click starts with a click
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_FALSE(Text(w, 927).isEmpty());

    sink.clear();
    sink.answers = {RecordingMessageSink::kEnter};
    Key(w, 880, Qt::Key_Escape);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("저장하지 않은 입력 내용이 있습니다.")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(Text(w, 927).isEmpty());
}

// The board shows a mobile number whole.
TEST_F(OrderDesk, TheBoardShowsPhoneNumbersWhole)
{
    auto* board = new CViewHome(frame.get());
    board->OnInitialUpdate();
    CReportControl* grid = board->GetReportCtrl();
    ASSERT_NE(grid, nullptr);
    const QFontMetrics metrics(grid->GetView()->font());
    const int need = metrics.horizontalAdvance(QStringLiteral("010-5555-6666"));
    for (int item : {int(CRecordHome::kPhone), int(CRecordHome::kOutRiderPhone)}) {
        const CReportColumn* column = grid->GetModel()->FindColumn(item);
        ASSERT_NE(column, nullptr);
        EXPECT_GT(column->GetWidth(), need + 6) << item;
    }
}

// The riders' order lists, the phone-in window 기사 전화 and the dispatch
// window 기사 배차: each row's 배차 is the order's dispatch time, and the
// totals row counts and adds up the rows it stands under.
TEST_F(OrderDesk, TheRiderListsDispatchTimesAndTotalsEqualTheirRows)
{
    const int rider = Scalar(QStringLiteral(
                                 "SELECT o.rider_id FROM tbOrder o JOIN riders r ON r.rider_id = o.rider_id"
                                 " WHERE r.company_id IN (1000, 1001) AND o.state BETWEEN 3 AND 6"
                                 " GROUP BY o.rider_id HAVING count(*) FILTER (WHERE o.state = 6) > 0"
                                 " AND count(*) FILTER (WHERE o.state BETWEEN 3 AND 5) >= 2"
                                 " ORDER BY o.rider_id LIMIT 1"))
                          .toInt();
    ASSERT_GT(rider, 0);
    // dispatched in the small hours, a minute apart
    Sql(QStringLiteral("UPDATE tbOrder o SET dt_baecha = date_trunc('day', localtimestamp) + time '04:11'"
                       " + (n.k - 1) * interval '1 minute'"
                       " FROM (SELECT order_id, row_number() OVER (ORDER BY order_id) AS k FROM tbOrder"
                       " WHERE rider_id = %1 AND state BETWEEN 3 AND 6) n"
                       " WHERE o.order_id = n.order_id")
            .arg(rider));
    doc->LoadSimpleOrders();
    QMap<QString, QString> expected; // dispatch time -> fare, of the orders the rider holds
    int total = 0;
    for (const QString& line : Scalar(QStringLiteral("SELECT string_agg(to_char(dt_baecha, 'HH24:MI') || '='"
                                                      " || total_fare, ',' ORDER BY order_id) FROM tbOrder"
                                                      " WHERE rider_id = %1 AND state BETWEEN 3 AND 5")
                                           .arg(rider))
                                   .split(QLatin1Char(','))) {
        expected.insert(line.section(QLatin1Char('='), 0, 0), FormatMoney(line.section(QLatin1Char('='), 1).toInt()));
        total += line.section(QLatin1Char('='), 1).toInt();
    }
    ASSERT_GE(expected.size(), 2);
    auto check = [&](CReportControl* grid, const char* window) {
        const CReportModel* model = grid->GetModel();
        QMap<QString, QString> shown;
        for (int i = 0; i < model->GetRecordCount(); ++i)
            shown.insert(model->GetRecord(i)->GetItem(1)->GetCaption(nullptr),
                         model->GetRecord(i)->GetItem(6)->GetCaption(nullptr));
        EXPECT_EQ(shown, expected) << window;
        ASSERT_EQ(model->GetFooterRecordCount(), 1) << window;
        EXPECT_EQ(model->GetFooterRecord(0)->GetItem(2)->GetCaption(nullptr),
                  QStringLiteral("%1건").arg(expected.size()))
            << window;
        EXPECT_EQ(model->GetFooterRecord(0)->GetItem(6)->GetCaption(nullptr), FormatMoney(total)) << window;
    };

    // the rider phones in
    frame->m_fnCreateRiderCall = RiderCallFactory(*doc, [this](int slot, const QWidget* w) {
        if (frame->m_arrRiderCall[size_t(slot)] == w)
            frame->m_arrRiderCall[size_t(slot)] = nullptr;
    });
    const QString mobile = Scalar(QStringLiteral("SELECT mobile FROM riders WHERE rider_id = %1").arg(rider));
    frame->OnIncomingCall(QStringLiteral("7001"), mobile, QStringLiteral("3"), -1);
    auto* call = qobject_cast<CDlgRiderCall*>(frame->m_arrRiderCall[0].data());
    ASSERT_NE(call, nullptr) << sink.texts().join('/').toStdString();
    EXPECT_EQ(call->m_nRiderID, rider);
    check(call->Grid(), "기사 전화");

    // the rider picked in the order window's dispatch window, for an order
    // of a customer on the books (picked by his number)
    const QString phone = Scalar(QStringLiteral("SELECT tel FROM customers c WHERE company_id = %1 AND tel <> ''"
                                                " AND NOT EXISTS (SELECT 1 FROM customers d WHERE d.tel = c.tel"
                                                " AND d.customer_id <> c.customer_id) ORDER BY customer_id LIMIT 1")
                                     .arg(kHead));
    ASSERT_FALSE(phone.isEmpty());
    CDlgOrderNew* w = Open();
    ASSERT_TRUE(w);
    Type(w, 761, phone);
    Key(w, 761, Qt::Key_Return);
    ASSERT_GT(w->m_nCustomerId, 0) << sink.texts().join('/').toStdString();
    Click(w, 420);
    w->Ctl<QLineEdit>(927)->clear();
    Type(w, 927, QStringLiteral("역삼동"));
    w->Ctl<QLineEdit>(826)->clear();
    Type(w, 826, QStringLiteral("여의도동"));
    Fares(w, QStringLiteral("25000"), QString());
    bool shown = false;
    w->m_pfnRunModal = [&](QDialog& d) {
        if (auto* find = dynamic_cast<CDlgRiderFind*>(&d)) {
            find->PickRider(rider);
            check(find->RiderOrderGrid(), "기사 배차");
            shown = true;
        }
        return int(QDialog::Rejected);
    };
    Click(w, 377);
    EXPECT_TRUE(shown) << sink.texts().join('/').toStdString();
}

// The faces before the main window: the region choice says what to choose,
// the login says which field is which.
TEST(DeskFaces, RegionChoiceAndLoginTellWhatGoesWhere)
{
    CDlgServer region;
    region.show();
    EXPECT_EQ(region.windowTitle(), QStringLiteral("서버설정"));
    auto* hint = region.findChild<QLabel*>(QStringLiteral("hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("접속할 지역")));
    EXPECT_TRUE(region.Radio(0)->isChecked()); // 미정 until the operator chooses

    CPloverApp app;
    CDlgLogIn login(app);
    login.show();
    QStringList labels;
    for (QWidget* field : {static_cast<QWidget*>(login.IdEdit()), static_cast<QWidget*>(login.PasswordEdit())})
        for (QLabel* l : login.findChildren<QLabel*>())
            if (l->buddy() == field && l->isVisible())
                labels << l->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("아이디(&I)"), QStringLiteral("비밀번호(&P)")}));
}

} // namespace
