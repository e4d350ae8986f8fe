// The received-call list on the demo office: what the server gives for a
// day, the live rows, the toggles and the order windows a double click opens.
#include "CallListFixture.h"

#include "core/CDbCall.h"
#include "orders/entry/CDlgOrderNew.h"
#include "services/CCustomerService.h"
#include "services/CMessagingService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace {

// The text shown when the pool has no free window; one test expects exactly this box and another
// expects it to be absent.
const QString kFull = QStringLiteral("최대창수 초과 입니다.창을 닫아 주세요.");

} // namespace

using CallList = CallListFixture;

TEST_F(CallList, TheCallTextBindsTheNameAndTheDay)
{
    // The apostrophe tells the two forms apart: Text writes the value out with the quote doubled,
    // while Sql leaves question marks and keeps the value out of the statement.
    const CDbCall call =
        CMessagingService::CallListCall(1000, QStringLiteral("김'접수"), true, QDate(2026, 12, 15));
    EXPECT_EQ(call.Text(), QStringLiteral("ca_CallListLoad5 (1000,'김''접수',1, '20261215')"));
    EXPECT_EQ(call.Sql(false), QStringLiteral("{ call ca_CallListLoad5 (?,?,?, ?)}"));
    // The other side of each argument: an empty name stays as a quoted empty string, false becomes
    // 0, and a one-digit month and day are padded to 20260102.
    EXPECT_EQ(CMessagingService::CallListCall(1000, QString(), false, QDate(2026, 1, 2)).Text(),
              QStringLiteral("ca_CallListLoad5 (1000,'',0, '20260102')"));
}

TEST_F(CallList, ACallTakenAppearsLiveThenStoredWithItsCustomer)
{
    // A line of no branch: the call is the login company's. Its order window
    // finds no customer of the number and puts the call on record as it is;
    // the list is read again from the server at once.
    frame->OnIncomingCall(QStringLiteral("7001"), QStringLiteral("01055556666"), QStringLiteral("21"), -1);
    const int callID = Scalar(QStringLiteral("SELECT max(call_id) FROM tbCallList")).toInt();
    // The maximum over an empty table is null, which toInt turns into 0, so this stops the test
    // when no call was stored.
    ASSERT_GT(callID, 0);
    // The server's own time of the call, in the live rows' form.
    const QString serverTime = Scalar(QStringLiteral("SELECT to_char(created, 'MM-DD HH24:MI:SS') FROM tbCallList"
                                                     " WHERE call_id = %1").arg(callID));
    QStringList rows = Shown();
    ASSERT_EQ(rows.size(), 1);
    // The four empty cells are customer, department, contact and client, in that order; the stored
    // id follows as the key.
    EXPECT_EQ(rows[0], QStringLiteral("%1|7001|21|01055556666|||||%2").arg(serverTime).arg(callID));
    EXPECT_EQ(Row(0)->m_nCustomerID, 0);

    // The order window saves the call's customer; the next 검색 shows him.
    const int customer = Scalar(QStringLiteral(
        "INSERT INTO customers (company_id, name, tel, biz_name, dept, manager) VALUES"
        " (1000, '홍길동', '01055556666', '한빛상사', '총무부', '김담당') RETURNING customer_id")).toInt();
    // Filled by hand with the values of the row just inserted, as if the user had picked that
    // customer in the order window.
    CObjCustomer picked(true);
    picked.m_nCustomerID = customer;
    picked.m_strName = QStringLiteral("홍길동");
    picked.m_strBizName = QStringLiteral("한빛상사");
    picked.m_strDept = QStringLiteral("총무부");
    picked.m_strManager = QStringLiteral("김담당");
    CCustomerService(App()).SaveCallListPick(callID, picked);
    // Saving the pick changes the stored call; the list is loaded again here to show it. The
    // columns run name, department, contact, company name, which is not the order of the insert
    // above.
    calls->LoadCallList();
    ASSERT_EQ(Shown(), QStringList{QStringLiteral("%1|7001|21|01055556666|홍길동|총무부|김담당|한빛상사|%2")
                                       .arg(serverTime)
                                       .arg(callID)});
    EXPECT_EQ(Row(0)->m_nCustomerID, customer);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CallList, AllCallsChoosesOperatorsByTheSessionNotTheName)
{
    // An operator id different from the session's, so this call may appear only when all calls are
    // chosen.
    const int other = userID + 1000;
    PutCall(1000, userID, QStringLiteral("01011110001"), QStringLiteral("7001"));
    PutCall(1000, other, QStringLiteral("01011110002"), QStringLiteral("7001"));
    PutCall(1001, userID, QStringLiteral("01011110003"), QStringLiteral("7001")); // another company
    struct Case {
        const char* name;
        const char* userName;
        bool all;
        int rows;
    };
    // PutCall writes 남 as the operator name of every row. If the name chose the rows, the third
    // case would find both calls of the company; it finds one, because the user id decides. The
    // last case shows that an apostrophe in the name does not break the query.
    for (const Case& c : {Case{"own calls", "김접수", false, 1}, Case{"all calls", "김접수", true, 2},
                          Case{"the name of nobody chooses nothing", "남", false, 1},
                          Case{"an apostrophe in the name", "김'접수", false, 1}}) {
        SCOPED_TRACE(c.name);
        App().m_strUserName = QString::fromUtf8(c.userName);
        // A click flips the box, so it is made only when the state differs from the one wanted: on
        // before the second case and off again before the third.
        if ((calls->m_nAllCalls != 0) != c.all)
            calls->AllCallsCheck()->click();
        EXPECT_EQ(calls->AllCallsCheck()->isChecked(), c.all);
        calls->LoadCallList();
        const QStringList rows = Shown();
        EXPECT_EQ(rows.size(), c.rows) << rows.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(rows.filter(QStringLiteral("01011110003")).isEmpty());
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(CallList, AnotherDayReplacesTheLiveRowsAndSortsNewestFirst)
{
    // The day offset is taken off after the time is set, so these two land on yesterday at 09:00
    // and 23:59. The older one is inserted first, so insertion order alone cannot give the
    // expected result.
    PutCall(1000, userID, QStringLiteral("01022220001"), QStringLiteral("7001"), 1,
            0, QStringLiteral("date_trunc('day', localtimestamp(0)) + interval '9 hours'"));
    PutCall(1000, userID, QStringLiteral("01022220002"), QStringLiteral("7001"), 1,
            0, QStringLiteral("date_trunc('day', localtimestamp(0)) + interval '23 hours 59 minutes'"));
    // Two days back, and so outside the day that is loaded below.
    PutCall(1000, userID, QStringLiteral("01022220003"), QStringLiteral("7001"), 2);
    // The live time carries no year and is compared as text: "12-31" sorts above "01-01", even
    // though a call just after New Year would be the later one.
    calls->AddCallRow(QStringLiteral("12-31 23:59:59"), QString(), QStringLiteral("01099990000"),
                      QStringLiteral("7001"), QStringLiteral("3"));
    calls->AddCallRow(QStringLiteral("01-01 00:00:01"), QString(), QStringLiteral("01099990001"),
                      QStringLiteral("7001"), QStringLiteral("3"));
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_TRUE(Shown()[0].contains(QStringLiteral("01099990000"))); // the text sorts, newest first

    // The load reads the day from the picker, so the date has to be set first.
    calls->DayPicker()->setDate(QDate::currentDate().addDays(-1));
    calls->LoadCallList();
    const QStringList rows = Shown();
    ASSERT_EQ(rows.size(), 2) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("01022220002")));
    // Only the time of day is compared, as the month and day in front of it depend on when the
    // test runs. Midnight plus 23 hours 59 minutes gives 23:59:00.
    EXPECT_TRUE(rows[0].section(QLatin1Char('|'), 0, 0).endsWith(QStringLiteral(" 23:59:00")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("01022220001")));
}

TEST_F(CallList, ACompanyOfAnotherHeadOfficeIsRefused)
{
    PutCall(2000, userID, QStringLiteral("01033330001"), QStringLiteral("7001"));
    // With a live row already in the grid, the empty list below shows that a refused load also
    // clears what was there.
    calls->AddCallRow(QStringLiteral("01-01 00:00:01"), QString(), QStringLiteral("01099990001"),
                      QStringLiteral("7001"), QStringLiteral("3"));
    App().m_nCompanyCode = 2000;
    calls->LoadCallList();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(boxes.texts().isEmpty()); // the executor's diagnostics
    // Asks the service directly as well, so the refusal is seen to come from below the dialog;
    // false means a failed query, not an empty day.
    EXPECT_FALSE(CMessagingService(App()).CallList(2000, QString(), true, QDate::currentDate()));
}

TEST_F(CallList, TheFilterShowsRowsWithTheTextInSomeCell)
{
    for (const char* phone : {"01044440001", "01044440002", "01055550003"})
        calls->AddCallRow(QStringLiteral("01-01 00:00:01"), QString(), QString::fromLatin1(phone),
                          QStringLiteral("7001"), QStringLiteral("3"));
    struct Case {
        const char* text;
        int rows;
    };
    // 4444 is in two of the phones and 0003 in one, while 7001 matches all three rows through the
    // line column, so more than the phone is searched. The empty text comes after a filter that
    // hid everything, which proves that hidden rows come back.
    for (const Case& c : {Case{"4444", 2}, Case{"0003", 1}, Case{"없는글자", 0}, Case{"", 3}, Case{"7001", 3}}) {
        SCOPED_TRACE(c.text);
        // Setting the text is enough to filter; no load follows, and one would replace these live
        // rows with the server's.
        calls->FilterEdit()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(Shown().size(), c.rows);
    }
}

TEST_F(CallList, JustSaveIsWrittenAndThenACallOpensNoWindow)
{
    calls->JustSaveCheck()->click();
    EXPECT_EQ(App().m_nJustSave, 1);
    EXPECT_TRUE(calls->JustSaveCheck()->isChecked());
    // Brings the setting into the file before a separate reader opens it; without this the reader
    // could find the old value.
    CProfile::Sync();
    {
        QSettings ini(CProfile::FileName(), QSettings::IniFormat);
        EXPECT_EQ(ini.value(QStringLiteral("SETTING/JUSTSAVE")).toInt(), 1);
    }
    frame->OnIncomingCall(QStringLiteral("7001"), QStringLiteral("01066667777"), QStringLiteral("3"), -1);
    // No window is created, yet the call is still stored once, which the count by phone confirms.
    EXPECT_EQ(pool->Created(), 0);
    EXPECT_EQ(Count(QStringLiteral("phone = '01066667777'")), 1);
    // The list was loaded from the server: the stored call with its id.
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_GT(Row(0)->m_nKey, 0);

    calls->JustSaveCheck()->click();
    EXPECT_EQ(App().m_nJustSave, 0);
    CProfile::Sync();
    QSettings ini(CProfile::FileName(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("SETTING/JUSTSAVE")).toInt(), 0);
    // The same path with the setting off again: the call now takes a window, so the earlier zero
    // was due to the setting.
    frame->OnIncomingCall(QStringLiteral("025552002"), QStringLiteral("01066667778"), QStringLiteral("3"), -1);
    EXPECT_EQ(pool->Created(), 1);
}

TEST_F(CallList, DoubleClickOnAStoredCallLoadsItsCustomer)
{
    // The customer belongs to company 1001 while the call below is stored under 1000, so the
    // window's company shows which of the two it follows.
    const int customer = Scalar(QStringLiteral(
        "INSERT INTO customers (company_id, name, tel, biz_name, dept, manager) VALUES"
        " (1001, '박고객', '01077778888', '누리상사', '영업부', '이담당') RETURNING customer_id")).toInt();
    const int callID = PutCall(1000, userID, QStringLiteral("01077778888"), QStringLiteral("025552002"), 0, customer);
    // One minute older than the other call, which fixes the order: Row(0) has the customer and
    // Row(1) does not.
    const int bare = PutCall(1000, userID, QStringLiteral("01077779999"), QStringLiteral("7001"), 0, 0,
                             QStringLiteral("localtimestamp(0) - interval '1 minute'"));
    calls->LoadCallList();
    ASSERT_EQ(Shown().size(), 2);

    struct Case {
        int takeMode;
        bool receiptDefault;
    };
    // The take mode decides which button Enter presses: 0 makes 462 the default and 1 makes 2079
    // the default. Checking both buttons each time rules out two defaults or none.
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.takeMode);
        App().m_nTakeMode = c.takeMode;
        calls->OnDblClickRow(Row(0));
        // Windows are numbered from 0, so the newest one is at Created() - 1.
        CDlgOrderNew* w = pool->Window(pool->Created() - 1);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->m_bInUse);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->m_nCompanyId, 1001); // the company of the called line
        EXPECT_EQ(w->Ctl<QLineEdit>(761)->text(), QStringLiteral("01077778888"));
        EXPECT_EQ(w->m_nCustomerId, customer);
        EXPECT_EQ(w->m_strCustName, QStringLiteral("박고객"));
        EXPECT_EQ(w->m_nCallListId, callID);
        EXPECT_EQ(w->focusWidget(), w->Control(920));
        EXPECT_EQ(w->Ctl<QPushButton>(462)->isDefault(), c.receiptDefault);
        EXPECT_EQ(w->Ctl<QPushButton>(2079)->isDefault(), !c.receiptDefault);
    }
    // A stored call without a customer is prepared as a live one, and keeps its record.
    calls->OnDblClickRow(Row(1));
    CDlgOrderNew* w = pool->Window(pool->Created() - 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_strPhone, QStringLiteral("01077779999"));
    // 7001 is a line of no branch, so the window falls back to the login company.
    EXPECT_EQ(w->m_nCompanyId, 1000);
    EXPECT_TRUE(w->m_nCallListId == bare || w->m_nCallListId == 0); // 0 once the search's pick went on record
    EXPECT_FALSE(boxes.texts().contains(kFull));
}

TEST_F(CallList, DoubleClickOnALiveRowPresetsTheCall)
{
    calls->AddCallRow(QStringLiteral("01-01 00:00:01"), QString(), QStringLiteral("01088889999"),
                      QStringLiteral("025552002"), QStringLiteral("3"));
    // A null row must be ignored without taking a window from the pool.
    calls->OnDblClickRow(nullptr); // not on a row
    EXPECT_EQ(pool->Created(), 0);
    calls->OnDblClickRow(Row(0));
    ASSERT_EQ(pool->Created(), 1);
    CDlgOrderNew* w = pool->Window(0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->m_strPhone, QStringLiteral("01088889999"));
    // The company comes from the called line, 025552002, and not from the login company 1000.
    EXPECT_EQ(w->m_nCompanyId, 1001);
    // A row added live has neither a customer nor a stored call behind it, so both ids stay 0.
    EXPECT_EQ(w->m_nCustomerId, 0);
    EXPECT_EQ(w->m_nCallListId, 0);
}

TEST_F(CallList, WithFifteenWindowsInUseNothingOpens)
{
    calls->AddCallRow(QStringLiteral("01-01 00:00:01"), QString(), QStringLiteral("01088889999"),
                      QStringLiteral("025552002"), QStringLiteral("3"));
    // Take reserves a window without showing it. Nothing gives one back here, so the pool is used
    // up when the loop ends.
    for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i)
        ASSERT_NE(pool->Take(), nullptr);
    calls->OnDblClickRow(Row(0));
    // The whole list of boxes is compared, so the message must appear exactly once and with no
    // other beside it.
    EXPECT_EQ(boxes.texts(), QStringList{kFull});
    EXPECT_EQ(pool->Created(), COrderWindowPool::kMaxWindows);
    // The refused double click must not bring up a window that is already in use for another call.
    for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i)
        EXPECT_FALSE(pool->Window(i)->isVisible());
}
