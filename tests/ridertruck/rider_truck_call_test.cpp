// An incoming call from a rider's phone through the caller-ID server double
// opens his truck-driver record when the office runs in "QUICK_MODE".
#include "mainframe/CallFixture.h"

#include "CtiServer.h"
#include "riders/CDlgRiderInfoTruck.h"
#include "riders/RiderCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
// An upper limit, not a delay: the waiting macros return as soon as their condition holds.
constexpr int kWait_ms = 5000;
}

class TruckCall : public CallFixture {
protected:
    void SetUp() override
    {
        CallFixture::SetUp();
        // A failed assertion in the base set-up only leaves that function, so this one has to stop
        // by itself.
        if (HasFatalFailure())
            return;
        Sql(QStringLiteral("UPDATE companies SET number_list = number_list || ',7001' WHERE company_id = 1001"));
        ASSERT_TRUE(doc->LoadOurCompanies());
        ASSERT_TRUE(doc->LoadAllCompanies());
        ASSERT_TRUE(server.Listen()) << server.Error().toStdString();
        App().m_nUseKey = 1;
        // The port is known only once the server listens.
        App().m_strServerIP = QStringLiteral("127.0.0.1:%1").arg(server.Port());
        App().m_strServerIP2.clear();
        App().m_bRightRiderAdmin = false; // any operator
        RegisterRiderCommands(App(), frame.get());
        ASSERT_TRUE(frame->m_fnRiderInfoTruck);
        ASSERT_TRUE(frame->ConnectCti());
        // The connection is completed in the event loop, so no call is sent before the frame
        // reports it.
        QTRY_VERIFY_WITH_TIMEOUT(frame->m_bCtiConnected, kWait_ms);
    }
    void TearDown() override
    {
        App().m_nQuickMode = 0;
        CallFixture::TearDown();
    }

    CtiServer server;
};

TEST_F(TruckCall, ARiderCallInQuickModeOpensHisTruckRecord)
{
    const QString phone = RiderPhone();
    ASSERT_FALSE(phone.isEmpty());
    // Several riders may share a phone number; the test expects the one with the lowest key.
    const int riderID = Scalar(QStringLiteral("SELECT min(rider_id) FROM riders WHERE mobile = '%1'").arg(phone)).toInt();
    const QString name = Scalar(QStringLiteral("SELECT name FROM riders WHERE rider_id = %1").arg(riderID));
    QVector<int> riderWindows;
    frame->m_fnCreateRiderCall = [&](QWidget*, int, int rider, const QString&) -> QWidget* {
        riderWindows.append(rider);
        return nullptr;
    };

    // Whatever modal dialog opens is read and closed.
    struct Seen {
        int rider = 0;
        QString name;
    };
    QVector<Seen> seen;
    // A modal dialog holds up the code that opened it but still runs timers, so the dialog is read
    // and closed from this one, which must be started before the call is sent.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* dlg = qobject_cast<CDlgRiderInfoTruck*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seen.append({dlg->m_nRiderID, dlg->Edit(CDlgRiderInfoTruck::IDC_NAME)->text()});
        dlg->reject();
    });
    poll.start();

    App().m_nQuickMode = 1;
    server.SendCall(12, 7001, phone.toLatin1());
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1, kWait_ms);
    EXPECT_EQ(seen[0].rider, riderID);
    EXPECT_EQ(seen[0].name, name);
    EXPECT_TRUE(riderWindows.isEmpty());
    EXPECT_TRUE(windows.calls.isEmpty());

    // Without "QUICK_MODE" the rider's call window opens instead.
    App().m_nQuickMode = 0;
    server.SendCall(12, 7001, phone.toLatin1());
    QTRY_COMPARE_WITH_TIMEOUT(riderWindows.size(), 1, kWait_ms);
    EXPECT_EQ(riderWindows[0], riderID);
    // Still one: the second call has opened no truck record.
    EXPECT_EQ(seen.size(), 1);
}
