// What a new order of the demo office starts with, as its operator meets it
// with 신규접수: the receiving company's defaults (dispatch distance,
// 거리제한 자동해제, 자동공유, vehicle), the default save button the company's
// "대기 접수 우선" chooses, and the company's sharing, under which an order
// dispatched to an own rider stays editable.
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Works the order window the way an operator does: the new-order command of the main frame opens a
// window from the pool, buttons and edits are reached by control id, and the results are read from
// the controls and the database. LogIn must come first, as it builds document, frame and pool,
// which NewOrder relies on; TearDown takes them apart in reverse. Commit hands a widget finished
// text as an input method would, which suits Hangul, while digits are typed as keys.
void Commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

// Fixture over the seeded demo data. Document, frame and pool stay null until LogIn, so TearDown
// has to cope with a test that failed before it.
class OrderDefaults : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    }
    void TearDown() override
    {
        // The frame was given a raw pointer to the pool, so it is detached before the pool goes.
        // The frame follows, and the document goes last, after the application's pointer to it is
        // cleared.
        if (frame)
            frame->SetOrderWindows(nullptr);
        pool.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        // The seeded companies are shared with other tests, so the defaults a test may have set on
        // either are put back to zero.
        Sql(QStringLiteral("UPDATE companies SET distance1_km = 0, default_car = 0, auto_release = 0, auto_share = 0,"
                           " wait_intake_first = 0 WHERE company_id IN (1000, 1001)"));
        CProfile::SetFileOverride(QString());
    }
    // The demo operator logged in, with the main frame and its order windows.
    void LogIn()
    {
        CPloverApp& app = App();
        app.m_nUserID = Scalar(QStringLiteral("SELECT user_id FROM operators WHERE login_id = 'demo'")).toInt();
        ASSERT_GT(app.m_nUserID, 0);
        app.m_nCompanyCode = 1000;
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_nBasicCoID = -1;
        app.m_strUserName = QStringLiteral("demo");
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        doc->LoadAllOrders();
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(doc.get());
        pool = std::make_unique<COrderWindowPool>(app, frame.get());
        // Connects the pool to the frame, so that the new-order command has windows to show.
        frame->SetOrderWindows(pool.get());
    }
    // 신규접수: the window it shows.
    CDlgOrderNew* NewOrder()
    {
        QAction* action = frame->Commands()->Find(CMainFrame::CmdNewOrder);
        // A missing or disabled command gives null instead of a window, so callers assert on the
        // result.
        if (!action || !action->isEnabled())
            return nullptr;
        action->trigger();
        // The pool may hold windows that are created but hidden, so the visible one is looked for.
        // The first match wins, which means no other order window should be open when this is
        // called.
        for (int i = 0; i < pool->Created(); ++i)
            if (CDlgOrderNew* w = pool->Window(i); w && w->isVisible()) {
                // Answers at once that no dong was found, so typing an address does not depend on
                // a real lookup.
                w->m_pfnFindDong = [](QString&, int&, int&, int&) { return false; };
                return w;
            }
        return nullptr;
    }
    static bool Pressed(CDlgOrderNew* w, int id) { return w->Ctl<QPushButton>(id)->isChecked(); }
    static bool Ticked(CDlgOrderNew* w, int id) { return w->Ctl<QCheckBox>(id)->isChecked(); }
    static QString Text(CDlgOrderNew* w, int id) { return w->Ctl<QLineEdit>(id)->text(); }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<COrderWindowPool> pool;
};

TEST_F(OrderDefaults, TheReceivingCompanyBringsItsDefaults)
{
    // as the company record keeps them
    Sql(QStringLiteral("UPDATE companies SET distance1_km = 5, default_car = 2, auto_release = 1, auto_share = 1,"
                       " wait_intake_first = 1 WHERE company_id = 1000;"
                       "UPDATE companies SET distance1_km = 9, default_car = 3, auto_release = 0, auto_share = 0"
                       " WHERE company_id = 1001"));
    // Comes after the update, so what it loads already holds the new defaults. The two companies
    // differ in distance, vehicle and both ticks, so a value left over from the first would show
    // after the switch.
    LogIn();
    CDlgOrderNew* w = NewOrder();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_nCompanyId, 1000);
    EXPECT_EQ(Text(w, 2084), QStringLiteral("5"));
    EXPECT_TRUE(Ticked(w, 585)); // 거리제한 자동해제
    EXPECT_TRUE(Ticked(w, 593)); // 자동공유
    // default_car 2 presses button 472; company 1001 has 3, which presses 379 further down.
    EXPECT_TRUE(Pressed(w, 472)); // 라보
    EXPECT_FALSE(Pressed(w, 455));
    // "대기 접수 우선": 대기 is the default save button
    EXPECT_TRUE(w->Ctl<QPushButton>(2079)->isDefault());
    EXPECT_FALSE(w->Ctl<QPushButton>(462)->isDefault());

    // the company chosen with the company button brings its own
    w->m_fnRunMenu = [](QMenu& menu, const QPoint&) -> QAction* {
        // Stands in for the popup menu, which would wait for a click. Each entry carries its
        // company id as data, and null would mean that nothing was chosen.
        for (QAction* a : menu.actions())
            if (a->data().toInt() == 1001)
                return a;
        return nullptr;
    };
    QTest::mouseClick(w->Ctl<QPushButton>(400), Qt::LeftButton);
    EXPECT_EQ(w->m_nCompanyId, 1001);
    EXPECT_EQ(Text(w, 2084), QStringLiteral("9"));
    EXPECT_FALSE(Ticked(w, 585));
    EXPECT_FALSE(Ticked(w, 593));
    EXPECT_TRUE(Pressed(w, 379)); // 밴
    EXPECT_FALSE(Pressed(w, 472));
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(u'/').toStdString();

    // a copy keeps the vehicle the operator chose
    QTest::mouseClick(w->Ctl<QPushButton>(420), Qt::LeftButton); // 다마
    // Button 420 is neither company's default, so a copy that applied the defaults again would
    // show 379 pressed instead.
    ASSERT_TRUE(Pressed(w, 420));
    CDlgOrderNew* copy = w->OnBnClickedCopyOrder();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_nCompanyId, 1001);
    EXPECT_TRUE(Pressed(copy, 420));
    EXPECT_EQ(Text(copy, 2084), QStringLiteral("9"));
    copy->reject();
    w->reject();
}

TEST_F(OrderDefaults, ANewOrderIsNotSharedSoItsDispatchedOrderStaysEditable)
{
    LogIn();
    CDlgOrderNew* w = NewOrder();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_nShareKind, 0);
    EXPECT_FALSE(Pressed(w, 451)); // 공유
    // With wait_intake_first at 0 the default button is 462, the opposite of the previous test.
    EXPECT_TRUE(w->Ctl<QPushButton>(462)->isDefault());
    QTest::keyClicks(w->Control(761), QStringLiteral("01055556666"));
    Commit(w->Control(776), QStringLiteral("홍길동"));
    Commit(w->Control(927), QStringLiteral("역삼동"));
    Commit(w->Control(826), QStringLiteral("서초동"));
    QTest::keyClicks(w->Control(733), QStringLiteral("15000"));
    // The highest id is read before and after the click. If the save is refused both are equal,
    // and the assertion prints the boxes that say why.
    const int before = Scalar(QStringLiteral("SELECT max(order_id) FROM tbOrder")).toInt();
    QTest::mouseClick(w->Ctl<QPushButton>(462), Qt::LeftButton);
    const int id = Scalar(QStringLiteral("SELECT max(order_id) FROM tbOrder")).toInt();
    ASSERT_GT(id, before) << sink.texts().join(u'/').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT share_kind FROM tbOrder WHERE order_id = %1").arg(id)), QStringLiteral("0"));

    // dispatched to a rider of the company, then edited
    const int rider = Scalar(QStringLiteral("SELECT min(rider_id) FROM riders WHERE company_id = 1000")).toInt();
    // With no rider the empty result converts to 0, which would otherwise be written into the
    // order as its rider.
    ASSERT_GT(rider, 0);
    Sql(QStringLiteral("UPDATE tbOrder SET state = 3, rider_id = %1, rider_company_id = 1000 WHERE order_id = %2")
            .arg(rider)
            .arg(id));
    // The dispatch was written straight to the database, so the document has to load the rider and
    // reread the order; otherwise the window could open on the state from before.
    doc->LoadRider(rider);
    doc->ReloadOrder(quint32(id));
    // From here on a box can only come from opening or saving the dispatched order, and an
    // editable one raises none.
    sink.clear();
    ASSERT_TRUE(pool->OpenOrder(id));
    CDlgOrderNew* edit = pool->Showing(id);
    ASSERT_TRUE(edit);
    Commit(edit->Control(880), QStringLiteral("2층으로"));
    // Button 394 saves the edit and closes the window, so the hidden window and the stored remark
    // are checked together.
    QTest::mouseClick(edit->Ctl<QPushButton>(394), Qt::LeftButton);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(u'/').toStdString();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT remark FROM tbOrder WHERE order_id = %1").arg(id))
                    .contains(QStringLiteral("2층으로")));
}

} // namespace
