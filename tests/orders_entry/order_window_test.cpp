/*
 * Tests the order entry window by moving values between its members and its controls, and by
 * sending it keys and mouse clicks. The fixture builds a fresh window on the shared application
 * object for each test, and the tests reach controls by numeric id. DoDataExchange(false) writes
 * members to controls and DoDataExchange(true) reads them back, so a round trip wipes the members
 * in between to prove that the controls carried the values. The last test leaves the fixture's
 * window aside and opens windows through the pool, where closing a window frees its slot for the
 * next order.
 */
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

class OrderWindow : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion returns just from the function it fails in, so the base SetUp can fail
        // and still come back here. Without this check the window would be built on a failed
        // setup.
        if (HasFatalFailure())
            return;
        // Set before the window is built. The reset test expects m_nShareKind to come back as this
        // 1 after it was changed to 6.
        App().m_company.m_nOrderInitValue = 1; // the company's default share kind
        // The reset test sets this to 1 on the application object, so each test starts again from
        // 0.
        App().m_nQuickMode = 0;
        dlg = std::make_unique<CDlgOrderNew>(App());
    }
    bool Pressed(int id) const { return dlg->Ctl<QAbstractButton>(id)->isChecked(); }
    void Press(int id, bool on = true) { dlg->Ctl<QAbstractButton>(id)->setChecked(on); }
    QString Caption(int id) const { return dlg->Ctl<QAbstractButton>(id)->text(); }

    // Declared before the window, so it is destroyed after it: members go in reverse order of
    // declaration, and the sink is still there while the window is torn down.
    RecordingMessageSink sink;
    std::unique_ptr<CDlgOrderNew> dlg;
};

using Str = QString COrderFormState::*;
// Pointers to members let one loop fill, wipe and compare all these fields. The company name must
// stay first, because the reset test starts at index 1 to leave it out. A field added here joins
// both tests.
const Str kTexts[] = {
    &COrderFormState::m_strCompanyName, &COrderFormState::m_strPhone, &COrderFormState::m_strReleaseMinutes,
    &COrderFormState::m_strCustName, &COrderFormState::m_strCustTel, &COrderFormState::m_strCustDept,
    &COrderFormState::m_strCustContact, &COrderFormState::m_strCustMemo, &COrderFormState::m_strHappyCall,
    &COrderFormState::m_strStartName, &COrderFormState::m_strStartDong, &COrderFormState::m_strStartDept,
    &COrderFormState::m_strStartContact, &COrderFormState::m_strStartTel, &COrderFormState::m_strStartTel2,
    &COrderFormState::m_strStartMap, &COrderFormState::m_strDestName, &COrderFormState::m_strDestDong,
    &COrderFormState::m_strDestDept, &COrderFormState::m_strDestContact, &COrderFormState::m_strDestTel,
    &COrderFormState::m_strDestTel2, &COrderFormState::m_strDestMap, &COrderFormState::m_strRemark,
    &COrderFormState::m_strFareBasic, &COrderFormState::m_strFareExtra, &COrderFormState::m_strFareDiscount,
    &COrderFormState::m_strFareConsign, &COrderFormState::m_strFareTotal, &COrderFormState::m_strFareCustomer,
    &COrderFormState::m_strDistance, &COrderFormState::m_strCommission, &COrderFormState::m_strRiderCompany,
    &COrderFormState::m_strRider, &COrderFormState::m_strLoadDays, &COrderFormState::m_strUnloadDays,
};
using Flag = bool COrderFormState::*;
const Flag kFlags[] = {
    &COrderFormState::m_bReserve, &COrderFormState::m_bReleaseWait, &COrderFormState::m_bDiscount,
    &COrderFormState::m_bAutoReleaseLimit, &COrderFormState::m_bAutoShare, &COrderFormState::m_bFixCarKind,
    &COrderFormState::m_bCommission, &COrderFormState::m_bExpress, &COrderFormState::m_bPickupReturn,
    &COrderFormState::m_bOtherRegion, &COrderFormState::m_bNoCommission, &COrderFormState::m_bConsignment,
};
using Int = int COrderFormState::*;
// The order matters: the round trip gives the first three entries 100, 101 and 102, and the
// remaining five the value 1. A new entry placed among the first three shifts which fields get the
// large numbers.
const Int kInts[] = {&COrderFormState::m_nDispatchDistance, &COrderFormState::m_nMileage,
                     &COrderFormState::m_nUseCount, &COrderFormState::m_nLoadShare,
                     &COrderFormState::m_nLoadMethod, &COrderFormState::m_nUnloadMethod,
                     &COrderFormState::m_nLoadDay, &COrderFormState::m_nUnloadDay};

TEST_F(OrderWindow, EveryFieldGoesOutAndComesBack)
{
    int n = 0;
    // The running number makes each text different, so two fields wired to each other's control
    // show up as a mismatch. The first is 값'1 한글; the apostrophe and the Korean letters have to
    // survive as well.
    for (Str m : kTexts)
        (*dlg).*m = QStringLiteral("값'%1 한글").arg(++n);
    for (Flag m : kFlags)
        (*dlg).*m = true;
    for (size_t i = 0; i < std::size(kInts); ++i)
        (*dlg).*kInts[i] = i < 3 ? int(100 + i) : 1;
    dlg->m_nPayKind = 2;
    dlg->m_nCarKind = 3;
    dlg->m_nTripKind = 1;
    dlg->m_bCredit = false;
    dlg->m_nInvoiceKind = 2;
    dlg->DoDataExchange(false);

    // Copies just the form state part of the window, as a snapshot taken before the members are
    // wiped.
    COrderFormState expected = *dlg;
    for (Str m : kTexts)
        (*dlg).*m = QString();
    for (Flag m : kFlags)
        (*dlg).*m = false;
    for (Int m : kInts)
        (*dlg).*m = 0;
    dlg->m_nPayKind = dlg->m_nCarKind = dlg->m_nTripKind = dlg->m_nInvoiceKind = 0;
    // The opposite of the false set above. Were it left at false, the check at the end would pass
    // even if the exchange never touched it.
    dlg->m_bCredit = true;
    dlg->DoDataExchange(true);

    for (size_t i = 0; i < std::size(kTexts); ++i)
        EXPECT_EQ((*dlg).*kTexts[i], expected.*kTexts[i]) << "text " << i;
    for (size_t i = 0; i < std::size(kFlags); ++i)
        EXPECT_TRUE((*dlg).*kFlags[i]) << "flag " << i;
    for (size_t i = 0; i < std::size(kInts); ++i)
        EXPECT_EQ((*dlg).*kInts[i], expected.*kInts[i]) << "int " << i;
    EXPECT_EQ(dlg->m_nPayKind, 2);
    EXPECT_EQ(dlg->m_nCarKind, 3);
    EXPECT_EQ(dlg->m_nTripKind, 1);
    EXPECT_FALSE(dlg->m_bCredit);
    EXPECT_EQ(dlg->m_nInvoiceKind, 2);
}

TEST_F(OrderWindow, PaymentAndVehicleCodesSurviveTheButtons)
{
    // Several codes share a button: 5, 8, 9 and 11 all press 389, and 3 and 6 press 509, with the
    // caption changing. The pressed button alone therefore can't give the code back, which is why
    // both directions run for each row.
    struct Case { int pay; int button; const char* caption; };
    const Case cases[] = {{0, 431, "선불"}, {1, 393, "착불"}, {2, 465, "신용"}, {3, 509, "송금"},
                          {6, 509, "기사송금"}, {5, 389, "카드"}, {8, 389, "선불카드"}, {9, 389, "착불카드"},
                          {11, 389, "현금카드"}, {12, 432, "미수"}, {10, 2139, "적립금"}};
    for (const Case& c : cases) {
        dlg->m_nPayKind = c.pay;
        dlg->DoDataExchange(false);
        EXPECT_TRUE(Pressed(c.button)) << c.pay;
        EXPECT_EQ(Caption(c.button), QString::fromUtf8(c.caption)) << c.pay;
        // No row uses -1, so a code found here afterwards was written by the exchange. For code 10
        // the same -1 shows that nothing was written.
        dlg->m_nPayKind = -1;
        dlg->DoDataExchange(true);
        // 적립금 has no button of its own in the save direction: the value stays
        EXPECT_EQ(dlg->m_nPayKind, c.pay == 10 ? -1 : c.pay) << c.pay;
    }
    const int cars[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int car : cars) {
        dlg->m_nCarKind = car;
        dlg->DoDataExchange(false);
        dlg->m_nCarKind = -1;
        dlg->DoDataExchange(true);
        EXPECT_EQ(dlg->m_nCarKind, car);
    }
}

TEST_F(OrderWindow, ResetReturnsEveryValueToItsStart)
{
    for (Str m : kTexts)
        (*dlg).*m = QStringLiteral("x");
    // From here on each value differs from the one expected after the reset, except the customer
    // address, which the reset has to leave alone.
    dlg->m_nOrderId = 5;
    dlg->m_nCustomerId = 6;
    dlg->m_nPayKind = 3;
    dlg->m_nCarKind = 5;
    dlg->m_bExpress = true;
    dlg->m_bReserve = true;
    dlg->m_bInUse = true;
    dlg->m_bCredit = false;
    dlg->m_nShareKind = 6;
    dlg->m_nStartX = 9;
    dlg->m_fDistance = 3.5f;
    dlg->m_strConsign[2] = QStringLiteral("버스");
    dlg->m_strCustAddr1 = QStringLiteral("keep");
    dlg->m_nMileage = 950; // the last caller's
    dlg->DoDataExchange(false);
    // The side panel, the current tab and the quick mode lie outside the exchanged fields. The
    // checks below want the normal width and the first tab back even though quick mode is on.
    dlg->ShowTruckPanel(true);
    dlg->Tab()->setCurrentIndex(2);
    App().m_nQuickMode = 1;

    dlg->ResetForm();

    // QVariant lets numbers, flags and texts share one table. The got values are read when the
    // table is built, so it has to stand after ResetForm.
    struct Expect { const char* name; QVariant got; QVariant want; };
    const Expect values[] = {
        {"m_nOrderId", dlg->m_nOrderId, 0}, {"m_nCustomerId", dlg->m_nCustomerId, 0},
        {"m_nPayKind", dlg->m_nPayKind, 0}, {"m_nCarKind", dlg->m_nCarKind, 0},
        {"m_bExpress", dlg->m_bExpress, false}, {"m_bReserve", dlg->m_bReserve, false},
        {"m_bInUse", dlg->m_bInUse, false}, {"m_bCredit", dlg->m_bCredit, true},
        {"m_nShareKind", dlg->m_nShareKind, 1}, {"m_bCommission", dlg->m_bCommission, true},
        {"m_nStartX", dlg->m_nStartX, 0}, {"m_fDistance", double(dlg->m_fDistance), 0.0},
        {"m_strConsign[2]", dlg->m_strConsign[2], QString()},
        {"m_strCustAddr1", dlg->m_strCustAddr1, QStringLiteral("keep")},
        {"m_nMileage", dlg->m_nMileage, 0}, {"적립금 shown", dlg->Ctl<QLineEdit>(768)->text(), QStringLiteral("0")},
        {"tab page", dlg->Tab()->currentIndex(), 0}, {"width", dlg->width(), CDlgOrderNew::kFormWidth},
        {"455 pressed", Pressed(455), true}, {"498 caption", Caption(498), QStringLiteral("트럭")},
        {"431 pressed", Pressed(431), true}, {"384 pressed", Pressed(384), false},
    };
    for (const Expect& e : values)
        EXPECT_EQ(e.got, e.want) << e.name;
    for (size_t i = 1; i < std::size(kTexts); ++i) // all but the company name
        EXPECT_TRUE(((*dlg).*kTexts[i]).isEmpty()) << "text " << i;
    // Looks at the control itself: the start name was written out as "x" above, so clearing the
    // member alone would leave it on screen.
    EXPECT_TRUE(dlg->Ctl<QLineEdit>(920)->text().isEmpty());
    EXPECT_FALSE(dlg->Control(2065)->isEnabled());
}

TEST_F(OrderWindow, EnterKeepsTheWindowAndEscapeResetsAndHides)
{
    dlg->show();
    // (Enter in the phone and name fields searches customers; 주문부서 does not)
    dlg->Ctl<QLineEdit>(798)->setText(QStringLiteral("총무팀"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg->Control(798), &enter);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Ctl<QLineEdit>(798)->text(), QStringLiteral("총무팀"));

    // Set by hand, since no pool opened this window. Escape has to clear it, because the flag
    // marks the window as taken.
    dlg->m_bInUse = true;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to an input field and not to the window: Qt passes a key that the field ignores on to
    // its parents, the way a typed Escape gets there.
    QApplication::sendEvent(dlg->Control(776), &esc);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->m_bInUse);
    EXPECT_TRUE(dlg->Ctl<QLineEdit>(798)->text().isEmpty());
}

TEST_F(OrderWindow, PhoneFieldKeepsDigitsOrTheName)
{
    // Member and display differ for numbers: "(02)555,1234" is kept as 025551234 and shown as
    // 02-555-1234. A text without digits, such as a name, is kept and shown as typed.
    struct Case { const char* typed; const char* member; const char* shown; };
    const Case cases[] = {{"010-1234-5678", "01012345678", "010-1234-5678"},
                          {"(02)555,1234", "025551234", "02-555-1234"},
                          {"홍길동", "홍길동", "홍길동"}};
    for (const Case& c : cases) {
        dlg->Ctl<QLineEdit>(761)->setText(QString::fromUtf8(c.typed));
        // Called directly because setText does not move the focus, so no focus loss would trigger
        // it.
        dlg->OnEnKillfocusPhone();
        EXPECT_EQ(dlg->m_strPhone, QString::fromUtf8(c.member)) << c.typed;
        EXPECT_EQ(dlg->Ctl<QLineEdit>(761)->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST_F(OrderWindow, ReserveEnablesItsControlsAndTruckPanelWidens)
{
    // click() is used rather than setChecked() because it also emits clicked, as an operator's
    // click does. The second click below has to disable the controls again.
    dlg->Ctl<QAbstractButton>(576)->click();
    for (int id : {2065, 719, 2066, 2067})
        EXPECT_TRUE(dlg->Control(id)->isEnabled()) << id;
    dlg->Ctl<QAbstractButton>(576)->click();
    EXPECT_FALSE(dlg->Control(2065)->isEnabled());

    dlg->ShowTruckPanel(true);
    EXPECT_EQ(dlg->width(), CDlgOrderNew::kFormWidth + CDlgOrderNew::kTruckPanelWidth);
    dlg->ShowTruckPanel(false);
    EXPECT_EQ(dlg->width(), CDlgOrderNew::kFormWidth);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(892)->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg->Ctl<QComboBox>(2336)->count(), 13);
    EXPECT_EQ(dlg->Ctl<QComboBox>(2352)->count(), 7);
    EXPECT_EQ(dlg->Ctl<QComboBox>(2352)->itemText(6), QStringLiteral("60분"));
}

// The reservation's day and hour typed as the operator types them: a click
// on the day (the caret behind its last digit) and "01".
TEST_F(OrderWindow, AReservationTakesATypedDayAndHour)
{
    dlg->show();
    // The caret rectangle and the mouse positions below need a window that is really on screen and
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    QTest::mouseClick(dlg->Ctl<QAbstractButton>(576), Qt::LeftButton);
    struct Case {
        int id;
        int index; // the character clicked
        const char* typed;
        const char* format;
        const char* after;
    };
    const QDate today = QDate::currentDate();
    const QString day01 = QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
    // In a date such as 2031-05-17 index 9 is the last digit of the day. An empty expected text
    // stands for the first day of the current month, which depends on the day the test runs, so
    // typing 01 must change the day and keep year and month.
    for (const Case& c : {Case{2065, 9, "01", "yyyy-MM-dd", ""}, Case{719, 1, "09", "HH", "09"}}) {
        auto* field = dlg->Ctl<QDateTimeEdit>(c.id);
        ASSERT_TRUE(field->isEnabled()) << c.id;
        // The date field keeps its text in an inner line edit. Clicks and caret positions go to
        // that one, while the keys are sent to the field itself.
        auto* text = field->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        text->setCursorPosition(c.index);
        // just behind the gap before the character: the caret's rectangle is centred on it
        const QRect caret = text->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(caret.center().x() + 2, text->height() / 2));
        QTest::qWait(10);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->dateTime().toString(QString::fromLatin1(c.format)), *c.after ? QString::fromLatin1(c.after) : day01)
            << c.id;
    }
}

TEST_F(OrderWindow, PanelsOfUnbuiltWindowsAreDisabledTabs)
{
    QTabWidget* tab = dlg->Tab();
    ASSERT_EQ(tab->count(), 9);
    EXPECT_EQ(tab->tabText(6), QStringLiteral("고객정보"));
    for (int page : {CDlgOrderNew::PageMap})
        EXPECT_FALSE(tab->isTabEnabled(page)) << page;
    for (int page : {CDlgOrderNew::PageToday, CDlgOrderNew::PagePast, CDlgOrderNew::PageChanges,
                     CDlgOrderNew::PageRider, CDlgOrderNew::PageCustomer, CDlgOrderNew::PageMemo,
                     CDlgOrderNew::PagePlaces})
        EXPECT_TRUE(tab->isTabEnabled(page)) << page;
}

// On a 1024 x 768 screen the whole window shows: its height stays below the
// screen's (a title bar and a task bar taken off), no two controls of the
// form lie over each other and the tab pages keep a usable height.
TEST_F(OrderWindow, FitsA1024By768Screen)
{
    dlg->show();
    QApplication::processEvents();
    // 768 less 78 for the title bar and the task bar. The minimum size is checked first, because a
    // layout that needs more would not let the resize below reach 690.
    EXPECT_LE(dlg->minimumSizeHint().height(), 690);
    EXPECT_LE(dlg->width(), 1024);
    dlg->resize(dlg->width(), 690);
    QApplication::processEvents();
    EXPECT_LE(dlg->height(), 690);
    EXPECT_GE(dlg->Tab()->height(), 150);

    // Controls carry their id as object name, so a name that reads as a number picks them out from
    // Qt's inner widgets. The tab and what lies on it are left out: just the form around it is
    // compared.
    QVector<QWidget*> shown;
    for (QWidget* w : dlg->findChildren<QWidget*>()) {
        bool ok = false;
        w->objectName().toInt(&ok);
        if (ok && w->isVisible() && w != dlg->Tab() && !dlg->Tab()->isAncestorOf(w))
            shown << w;
    }
    // Guards the loops below, which would pass without checking anything if the search found no
    // controls.
    ASSERT_GT(shown.size(), 100);
    // dates read as the office writes them
    EXPECT_EQ(dlg->Ctl<QDateTimeEdit>(2063)->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    for (int i = 0; i < shown.size(); ++i) {
        // Widget positions are relative to their own parents, so both rectangles are mapped to the
        // window before they are compared.
        const QRect a(shown[i]->mapTo(dlg.get(), QPoint()), shown[i]->size());
        EXPECT_TRUE(dlg->rect().contains(a)) << shown[i]->objectName().toStdString();
        for (int j = i + 1; j < shown.size(); ++j) {
            // A container always covers the controls inside it, so such a pair is no overlap.
            if (shown[i]->isAncestorOf(shown[j]) || shown[j]->isAncestorOf(shown[i]))
                continue;
            const QRect b(shown[j]->mapTo(dlg.get(), QPoint()), shown[j]->size());
            EXPECT_FALSE(a.intersects(b))
                << shown[i]->objectName().toStdString() << " over " << shown[j]->objectName().toStdString();
        }
    }
}

TEST_F(OrderWindow, PoolHoldsFifteenAndReusesClosedWindows)
{
    // a new order's window reads its company's remarks: an operator is logged in
    App().m_nCompanyCode = 10;
    App().m_nUserID = LogInToCompany(10);
    // Declared before the pool so that it outlives it.
    QWidget frame;
    COrderWindowPool pool(App(), &frame);
    for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i)
        ASSERT_TRUE(pool.OpenNewOrder()) << i;
    EXPECT_EQ(pool.Created(), 15);
    EXPECT_FALSE(pool.OpenNewOrder());
    // The list must hold this one text, which also proves that the fifteen openings before it
    // raised no message.
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("최대창수 초과 입니다.창을 닫아 주세요.")});

    CDlgOrderNew* third = pool.Window(2);
    // The other fourteen windows stay open, so the next order can go nowhere but into this slot.
    // That makes third the window to watch from here on.
    third->reject();
    // a past order is entered with its own receipt time
    ASSERT_TRUE(pool.OpenPastOrderEntry());
    EXPECT_TRUE(third->isVisible());
    EXPECT_TRUE(third->m_bReceiptTime);
    EXPECT_TRUE(third->Control(2063)->isEnabled());
    third->reject();
    EXPECT_FALSE(third->m_bReceiptTime);
    // an order the document does not hold is not shown and frees the slot
    CPloverDoc doc(App());
    // The application holds a plain pointer to this local document, so it is set back to null at
    // the end, before the document goes out of scope.
    App().m_pDoc = &doc;
    sink.clear();
    // The document is still empty, so the lookup fails. The slot must come back free, or the same
    // call further down would find all fifteen windows taken.
    EXPECT_FALSE(pool.OpenOrder(100123));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("데이터를 불러오는데 실패했습니다.")});
    EXPECT_FALSE(third->isVisible());
    EXPECT_FALSE(third->m_bInUse);

    auto order = std::make_unique<CObjOrder>();
    order->m_nOrderID = 100123;
    order->m_strStartName = QStringLiteral("출발상사");
    doc.m_mapOrder[100123] = std::move(order);
    EXPECT_TRUE(pool.OpenOrder(100123));
    // Still 15: the order went into the existing third window and no new one was built.
    EXPECT_EQ(pool.Created(), 15);
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->m_nOrderId, 100123);
    EXPECT_EQ(third->Ctl<QLineEdit>(920)->text(), QStringLiteral("출발상사"));
    // the stored order is received or edited in the window
    EXPECT_TRUE(third->Control(462)->isEnabled());
    EXPECT_TRUE(third->Control(394)->isEnabled());
    third->reject();
    EXPECT_TRUE(third->Control(462)->isEnabled());
    EXPECT_FALSE(third->Control(394)->isEnabled()); // 수정 waits for the next stored order
    App().m_pDoc = nullptr;
}

} // namespace
