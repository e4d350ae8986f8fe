// 번호추가 of the order window: enabled by the opener set at start-up, the
// dialog modal under the phone field, the customer linked there loaded as the
// orderer and found again by the next incoming call; Esc changes nothing.
#include "CuTelFixture.h"
#include "customers/CDlgCuTel.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/CIncomingNumberOpener.h"
#include "orders/entry/OrderEntryCommands.h"
#include "platform/CReportControl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace cutel;

// Sets up a working order window on the branch with a number already in its phone field. Tests
// open the dialog through the window's own button by way of AddPhone, then compare the form and
// the database.
class CuTelOrderWindow : public CuTelDb {
protected:
    void SetUp() override
    {
        CuTelDb::SetUp();
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        ASSERT_TRUE(app.InitMember());
        app.m_nBasicCoID = -1;
        app.m_nServer = 1;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        // Comes before the window is built, since the window settles the button's state from the
        // opener while it is constructed.
        RegisterOrderEntryOpeners(app);
        window = std::make_unique<CDlgOrderNew>(app);
        window->m_bInUse = true;
        window->show();
        window->SetReceiveCompany(kBranch, false);
        window->Ctl<QLineEdit>(761)->setText(QStringLiteral("010-4444-5555"));
    }
    void TearDown() override
    {
        // Taken down in reverse: the window first, then the openers, then the application's raw
        // pointer to the document, and last the document. The pointer is cleared before the reset
        // so that it never refers to a destroyed document.
        window.reset();
        UnregisterOrderEntryOpeners();
        App().m_nBasicCoID = -1;
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // Clicks 번호추가 and, once the dialog runs, hands it to `drive`; the
    // dialog is closed afterwards whatever `drive` did.
    void AddPhone(const std::function<void(CDlgCuTel*)>& drive)
    {
        bool ran = false;
        // Queued before the click, because the click does not return until the modal dialog
        // closes. The dialog's own event loop fires the timer, and `drive` runs inside it.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<CDlgCuTel*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ran = true;
            drive(d);
            // A dialog left open by `drive` would keep the click below from returning and hang the
            // test.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(window->Ctl<QPushButton>(497), Qt::LeftButton);
        // Without this check a click that opened no dialog would skip `drive` unnoticed.
        EXPECT_TRUE(ran) << "the dialog ran modally";
    }
    // Four form fields and the customer id as one list, so a single comparison shows whether
    // anything of the orderer changed.
    QStringList Orderer() const
    {
        QStringList out;
        for (int id : {776, 775, 920, 931})
            out << window->Ctl<QLineEdit>(id)->text();
        return out << QString::number(window->m_nCustomerId);
    }

    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> window;
};

TEST_F(CuTelOrderWindow, ButtonFollowsTheOpener)
{
    EXPECT_TRUE(window->Ctl<QPushButton>(497)->isEnabled());
    EXPECT_EQ(window->Ctl<QPushButton>(497)->text(), QStringLiteral("번호추가"));
    UnregisterOrderEntryOpeners();
    // A second window is needed because the first was built while the opener was registered.
    // TearDown unregisters once more, so that call has to bear repeating.
    CDlgOrderNew without(App());
    EXPECT_FALSE(without.Ctl<QPushButton>(497)->isEnabled());
}

TEST_F(CuTelOrderWindow, LinkedCustomerBecomesTheOrdererAndTheNextCallFindsIt)
{
    QLineEdit* phone = window->Ctl<QLineEdit>(761);
    // The place asked for: one pixel under the phone field, aligned with its left edge, 600x300 in
    // screen coordinates.
    const QRect wanted(phone->mapToGlobal(QPoint(0, phone->height() + 1)), QSize(600, 300));
    QRect placed;
    QString shownNumber;
    int company = 0;
    AddPhone([&](CDlgCuTel* d) {
        // Read while the dialog runs; once AddPhone returns it has been closed.
        placed = d->geometry();
        shownNumber = d->TelEdit()->text();
        company = d->m_nCompanyID;
        d->SearchEdit()->setFocus();
        Commit(d->SearchEdit(), QStringLiteral("수신상회"));
        QTest::keyClick(d->SearchEdit(), Qt::Key_Return);
        QTreeView* view = d->Grid()->GetView();
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == QStringLiteral("수신상회 가")) {
                const QPoint at = view->visualRect(m->index(r, 0)).center();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            }
    });
    // screenAt gives null when the centre lies off every screen; the primary screen is taken then.
    const QRect screen = QGuiApplication::screenAt(wanted.center())
                             ? QGuiApplication::screenAt(wanted.center())->availableGeometry()
                             : QGuiApplication::primaryScreen()->availableGeometry();
    // The empty size and parent play no part here, since the wanted rectangle is not empty.
    // Comparing through PlacedRect lets the test hold on a screen too small for the plain
    // position.
    EXPECT_EQ(placed, CDlgCuTel::PlacedRect(wanted, QSize(), QRect(), screen));
    EXPECT_EQ(shownNumber, QStringLiteral("010-4444-5555"));
    EXPECT_EQ(company, kBranch);
    EXPECT_EQ(window->m_nCustomerId, a);
    EXPECT_EQ(window->Ctl<QLineEdit>(776)->text(), QStringLiteral("수신상회 가"));
    EXPECT_EQ(window->Ctl<QLineEdit>(775)->text(), QStringLiteral("02-555-0101"));
    EXPECT_EQ(PhoneOwners(QStringLiteral("010-4444-5555")), QStringLiteral("%1@%2").arg(a).arg(kBranch));

    // the next call from that number: its customer at once
    window->ResetForm();
    App().m_nBasicCoID = kBranch;
    // The caller's number comes as bare digits while the linked one is stored with hyphens. It is
    // not the customer's main number, 02-555-0101, so the match has to come from the added phone.
    window->PresetIncomingCall(QStringLiteral("070-0000-0000"), QStringLiteral("01044445555"));
    EXPECT_EQ(window->m_nCustomerId, a);
    EXPECT_EQ(window->Ctl<QLineEdit>(776)->text(), QStringLiteral("수신상회 가"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('\n')));
}

TEST_F(CuTelOrderWindow, EscLeavesTheOrderFormUnchanged)
{
    // Taken before the dialog opens; the search inside it fills the grid, yet neither the form nor
    // the tables may change.
    const QStringList before = Orderer();
    const int customers = CustomerCount();
    AddPhone([](CDlgCuTel* d) {
        Commit(d->SearchEdit(), QStringLiteral("수신상회"));
        QTest::keyClick(d->SearchEdit(), Qt::Key_Return);
        QTest::keyClick(d->SearchEdit(), Qt::Key_Escape);
    });
    EXPECT_EQ(Orderer(), before);
    EXPECT_EQ(CustomerCount(), customers);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customer_phones")), QStringLiteral("0"));
}

TEST_F(CuTelOrderWindow, NewCustomerUnderTheEditedNumberBecomesTheOrderer)
{
    int made = 0;
    AddPhone([&](CDlgCuTel* d) {
        d->TelEdit()->setText(QStringLiteral("031-777-8888"));
        d->findChild<QPushButton*>(QString::number(CDlgCuTel::IDC_NEW))->click();
        // click() runs the registration before it returns, so the new id can be read here while
        // the dialog object still exists.
        made = d->m_nCustomerID;
    });
    ASSERT_GT(made, 0);
    EXPECT_EQ(window->m_nCustomerId, made);
    EXPECT_EQ(window->Ctl<QLineEdit>(775)->text(), QStringLiteral("031-777-8888"));
    // The new customer belongs to the window's receiving company, which SetUp set to the branch.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id FROM customers WHERE customer_id = %1").arg(made)),
              QString::number(kBranch));
}

} // namespace
