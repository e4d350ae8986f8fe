// What an incoming call does, on the demo office: the call log, the received
// call list, the company, and which window opens.
#include "CallFixture.h"

#include "core/CDbCall.h"
#include "core/CObjCompany.h"
#include "document/SendLogRow.h"
#include "mainframe/CDlgSetPort.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"

#include "platform/CCommandTable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QSettings>

using IncomingCall = CallFixture;

// The lookup compares whole numbers by their digits alone: separators are dropped on both sides,
// leading zeros count, and a partial match is no match. It returns 0 when no company has the line.
TEST_F(IncomingCall, FindsTheCompanyByTheDigitsOfTheLine)
{
    // Company 1001 lists "025552000,025552002"; a long number is added.
    CObjCompany* c1001 = nullptr;
    // Finds the loaded object, since the number is added in memory only and the database stays as
    // it is.
    for (CObjCompany* c : doc->m_arrOurCompany)
        if (c && c->m_nCompanyID == 1001)
            c1001 = c;
    ASSERT_NE(c1001, nullptr);
    // Has dashes, and a space after the comma. Its digits are 0507123456789, which the line
    // "050712345678 9" also gives once its space is dropped.
    c1001->m_strNumberList += QStringLiteral(", 0507-1234-5678-9");
    struct Case {
        const char* line;
        int company;
    };
    // A line without digits, empty or "abc", must give 0 and not match some blank entry.
    for (Case c : {Case{"025552002", 1001}, Case{"02-555-2002", 1001}, Case{"0215881000", 1000},
                   Case{"25552002", 0},             // the leading zero counts
                   Case{"025552003", 0},            // one digit off
                   Case{"05071234567", 0},          // a part of the long number
                   Case{"050712345678 9", 1001},    // too long for an integer
                   Case{"", 0}, Case{"abc", 0}}) {
        EXPECT_EQ(frame->FindCompanyByLine(QString::fromLatin1(c.line)), c.company) << c.line;
    }
}

// Follows one call through the three places it must reach: the call log, the received-call list
// and the order window.
TEST_F(IncomingCall, LogsTheCallAndOpensAnOrderWindow)
{
    struct Case {
        const char* name;
        int basic;
        const char* line;
        const char* caller;
        int company; // logged for; 0: nothing logged or opened
    };
    // A basic company of -1 means none is set, so the called line decides, and a line nobody owns
    // falls back to the login's company 1000. A basic company overrides even a known line:
    // 0215881000 belongs to 1000, yet the call is logged for 1001. Four digits are enough for a
    // caller number; with three the call is dropped.
    const Case cases[] = {
        {"line of a branch", -1, "025552002", "01098761234", 1001},
        {"unknown line", -1, "7001", "01098761234", 1000},
        {"basic company wins", 1001, "0215881000", "01098761234", 1001},
        {"four digits", -1, "7001", "1234", 1000},
        {"three digits", -1, "7001", "123", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log, windows and list are emptied for each case, so the counts below belong to this call
        // alone.
        Sql(QStringLiteral("DELETE FROM tbCallList"));
        windows.calls.clear();
        list.rows.clear();
        App().m_nBasicCoID = c.basic;
        frame->OnIncomingCall(QString::fromLatin1(c.line), QString::fromLatin1(c.caller), QStringLiteral("12"), -1);
        if (c.company == 0) {
            EXPECT_EQ(Count(QStringLiteral("true")), 0);
            EXPECT_TRUE(windows.calls.isEmpty());
            EXPECT_TRUE(list.rows.isEmpty());
            continue;
        }
        const int id = Scalar(QStringLiteral("SELECT max(call_id) FROM tbCallList")).toInt();
        ASSERT_GT(id, 0);
        // concat_ws leaves out NULL arguments together with their separator, so a column left NULL
        // would shift the text and fail the comparison.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', company_id, user_id, operator_name, phone, line, extension)"
                                        " FROM tbCallList WHERE call_id = %1").arg(id)),
                  QStringLiteral("%1|%2|김접수|%3|%4|12").arg(c.company).arg(userID).arg(c.caller, c.line));
        ASSERT_EQ(windows.calls.size(), 1);
        EXPECT_EQ(windows.calls[0].company, 1000); // the window's receiving company is the login's
        EXPECT_EQ(windows.calls[0].record, id);
        EXPECT_EQ(windows.calls[0].line, QString::fromLatin1(c.line));
        EXPECT_EQ(windows.calls[0].caller, QString::fromLatin1(c.caller));
        ASSERT_EQ(list.rows.size(), 1);
        // A list row is text split by "|": the time comes first, and caller, line and extension
        // come last, after an empty field.
        EXPECT_TRUE(list.rows[0].endsWith(QStringLiteral("||%1|%2|12").arg(c.caller, c.line))) << list.rows[0].toStdString();
        // The time in the list row must equal the stored one character for character.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT call_time FROM tbCallList WHERE call_id = %1").arg(id)),
                  list.rows[0].section(QLatin1Char('|'), 0, 0));
    }
    // None of the cases may raise a message box, not even the dropped call.
    EXPECT_TRUE(boxes.boxes.isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

// Shows which part of the work is left to the client in each mode, by counting log rows, list
// rows, list reloads and windows after a single call.
TEST_F(IncomingCall, FollowsTheRecordOnlyModeAndTheCallKinds)
{
    struct Case {
        const char* name;
        int useUplusCid, justSave, kind;
        int logged;      // rows in the call log afterwards
        bool taken;      // the row has the operator
        int rows, loads; // of the received-call list
        bool window;
    };
    // With useUplusCid at 0 the client logs the call itself, and record-only mode merely leaves
    // out the window. With 1 the kind decides: 0 only reloads the list, 1 puts the operator on the
    // call's row and opens a window, and another kind opens a window without logging. Record-only
    // mode stops kind 1 altogether.
    const Case cases[] = {
        {"record only", 0, 1, -1, 1, true, 1, 1, false},
        {"kind 0 reloads the list", 1, 0, 0, 0, false, 0, 1, false},
        {"kind 1 takes the call", 1, 0, 1, 1, true, 0, 0, true},
        {"kind 1, record only", 1, 1, 1, 0, false, 0, 0, false},
        {"other kind opens unlogged", 1, 0, -1, 0, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql(QStringLiteral("DELETE FROM tbCallList"));
        windows.calls.clear();
        list.rows.clear();
        list.loads = 0;
        App().m_nUseUplusCid = c.useUplusCid;
        App().m_nJustSave = c.justSave;
        frame->OnIncomingCall(QStringLiteral("025552002"), QStringLiteral("01055556666"), QStringLiteral("3"), c.kind);
        EXPECT_EQ(Count(QStringLiteral("phone = '01055556666' AND company_id = 1001")), c.logged);
        // Only a row that carries this user's id counts as taken; the log has at most one row
        // here.
        EXPECT_EQ(Count(QStringLiteral("user_id = %1").arg(userID)), c.taken ? 1 : 0);
        EXPECT_EQ(list.rows.size(), c.rows);
        EXPECT_EQ(list.loads, c.loads);
        ASSERT_EQ(windows.calls.size(), c.window ? 1 : 0);
        if (c.window) {
            EXPECT_EQ(windows.calls[0].record, 0); // only the client's own log hands a record on
        }
    }
}

// The counterpart of taking an unlogged call: a row with the same company, caller and line already
// exists, and has no operator yet.
TEST_F(IncomingCall, TakingALoggedCallKeepsItsRow)
{
    App().m_nUseUplusCid = 1;
    Sql(QStringLiteral("INSERT INTO tbCallList (company_id, phone, line, call_time) "
                       "VALUES (1001, '01055556666', '025552002', '12-14 09:00:00')"));
    frame->OnIncomingCall(QStringLiteral("025552002"), QStringLiteral("01055556666"), QStringLiteral("3"), 1);
    // Still one row, now with operator and extension but with its old time, which shows that it
    // was updated in place and not replaced.
    EXPECT_EQ(Count(QStringLiteral("true")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', user_id, operator_name, extension, call_time) FROM tbCallList")),
              QStringLiteral("%1|김접수|3|12-14 09:00:00").arg(userID));
}

// Tries the refusal twice: by calling the procedures directly, then through a whole incoming call.
TEST_F(IncomingCall, ACompanyOfAnotherHeadOfficeIsRefused)
{
    for (const char* proc : {"ca_CallListSave3 (%d,'%s','%s','%s','%s','%s')",
                             "ca_CallListUserUpdate(%d,'%s','%s','%s','%s')"}) {
        // The number of arguments must match the placeholders. The Save3 call has five strings
        // after the company, the time among them; the other has four and no time.
        const CDbCall call = QString::fromLatin1(proc).contains(QLatin1String("Save3"))
                                 ? CDbCall(proc, 2000, QStringLiteral("김접수"), QStringLiteral("01055556666"),
                                           QStringLiteral("12-14 09:00:00"), QStringLiteral("7001"), QStringLiteral("3"))
                                 : CDbCall(proc, 2000, QStringLiteral("김접수"), QStringLiteral("01055556666"),
                                           QStringLiteral("7001"), QStringLiteral("3"));
        // The refusal is an error, not just an update that touched no row: the result is 0 and the
        // failure flag is set as well.
        EXPECT_EQ(App().ExecReturn(call), 0) << proc;
        EXPECT_TRUE(App().LastCallFailed()) << proc;
    }
    // As the basic company wins over the line, this sends the whole call to the foreign company
    // 2000.
    App().m_nBasicCoID = 2000;
    frame->OnIncomingCall(QStringLiteral("7001"), QStringLiteral("01055556666"), QStringLiteral("3"), -1);
    EXPECT_EQ(Count(QStringLiteral("true")), 0);
    // The window opens without a call record.
    ASSERT_EQ(windows.calls.size(), 1);
    EXPECT_EQ(windows.calls[0].record, 0);
}

// The customer picked for a call goes on the call's record; a call of
// another head office is left as it is.
TEST_F(IncomingCall, TheCallTakesItsCustomerOnlyInItsOwnHeadOffice)
{
    Sql(QStringLiteral("DELETE FROM tbCallList"));
    // RETURNING hands back the new id, so the two rows can be told apart although their phone
    // numbers are equal.
    const int own = Scalar(QStringLiteral("INSERT INTO tbCallList (company_id, phone) VALUES (1001, '0233334444')"
                                          " RETURNING call_id")).toInt();
    const int other = Scalar(QStringLiteral("INSERT INTO tbCallList (company_id, phone) VALUES (2000, '0233334444')"
                                            " RETURNING call_id")).toInt();
    const char* save = "ca_CallListSave3_3 (%d,'%s','%s','%s','%s',%d)";
    // A name past its column is refused, not cut: nothing changes.
    App().ExecReturn(CDbCall(save, own, QStringLiteral("한빛상사"), QStringLiteral("총무팀"),
                             QStringLiteral("김담당"), QString(40, QChar(u'긴')), 301));
    EXPECT_TRUE(App().LastCallFailed());
    // The refused call must not have written the other fields either; the customer id still has
    // its initial 0.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT customer_id FROM tbCallList WHERE call_id = %1").arg(own)),
              QStringLiteral("0"));
    const QString name(39, QChar(u'긴'));
    // One character shorter, at 39, the name fits. The result is the number of rows changed: 1 for
    // the own call, 0 for the foreign one.
    EXPECT_EQ(App().ExecReturn(CDbCall(save, own, QStringLiteral("한빛상사"), QStringLiteral("총무팀"),
                                       QStringLiteral("김담당"), name, 301)), 1);
    EXPECT_EQ(App().ExecReturn(CDbCall(save, other, QStringLiteral("한빛상사"), QStringLiteral("총무팀"),
                                       QStringLiteral("김담당"), name, 301)), 0);
    // The flag describes the latest call. A foreign record is passed over without an error, unlike
    // the name that was too long.
    EXPECT_FALSE(App().LastCallFailed());
    const char* row = "SELECT concat_ws('|', customer_id, length(customer_name), biz_name, dept_name, manager)"
                      " FROM tbCallList WHERE call_id = %1";
    // length() counts characters, not bytes, so the Korean name gives 39. In the untouched row the
    // three text columns are empty strings and not NULL, or their separators would be missing.
    EXPECT_EQ(Scalar(QString::fromLatin1(row).arg(own)), QStringLiteral("301|39|한빛상사|총무팀|김담당"));
    EXPECT_EQ(Scalar(QString::fromLatin1(row).arg(other)), QStringLiteral("0|0|||"));
}

// Rider calls have a fixed pool of window slots of their own. The callbacks stand in for the real
// windows and record which slot and rider they were given.
TEST_F(IncomingCall, ARiderCallOpensTheRiderWindowNeverAnOrderWindow)
{
    const QString phone = RiderPhone();
    ASSERT_FALSE(phone.isEmpty());
    const int riderID = doc->FindRiderByPhone(phone);
    // Must be a real rider, because this lookup is what separates a rider's call from a
    // customer's.
    ASSERT_GT(riderID, 0);
    QVector<int> opened, slotList, trucks;
    frame->m_fnCreateRiderCall = [&](QWidget* parent, int slot, int rider, const QString& caller) {
        EXPECT_EQ(caller, phone);
        slotList.append(slot);
        opened.append(rider);
        auto* w = new QWidget(parent, Qt::Window);
        // Makes close() delete the widget, which in turn empties the frame's guarded pointer and
        // so frees the slot.
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    frame->m_fnRiderInfoTruck = [&](int rider) { trucks.append(rider); };

    // One call more than there are slots. All come from the same rider, so repeated calls do not
    // share a window.
    for (int i = 0; i < CMainFrame::kRiderCallPoolSize + 1; ++i)
        frame->OnIncomingCall(QStringLiteral("7001"), phone, QStringLiteral("3"), -1);
    EXPECT_EQ(opened, QVector<int>(CMainFrame::kRiderCallPoolSize, riderID)); // the eleventh opens nothing
    // Slots are filled from the lowest free one upwards.
    EXPECT_EQ(slotList, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("true")), CMainFrame::kRiderCallPoolSize + 1); // every call is logged

    // A closed window frees its slot.
    frame->m_arrRiderCall[3]->close();
    // close() only posts the deletion. No event loop runs here, so it has to be delivered by hand
    // before the slot reads as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->m_arrRiderCall[3].isNull());
    frame->OnIncomingCall(QStringLiteral("7001"), phone, QStringLiteral("3"), -1);
    EXPECT_EQ(opened.size(), CMainFrame::kRiderCallPoolSize + 1);
    // Slot 3 is the only free one, so the new window must land there.
    EXPECT_EQ(slotList.last(), 3);
    EXPECT_FALSE(frame->m_arrRiderCall[3].isNull());

    // In this mode the rider goes to the truck callback and no window is made. All ten slots are
    // taken at this point, so this route does not depend on a free one.
    App().m_nQuickMode = 1;
    frame->OnIncomingCall(QStringLiteral("7001"), phone, QStringLiteral("3"), -1);
    EXPECT_EQ(trucks, QVector<int>{riderID});
    EXPECT_EQ(opened.size(), CMainFrame::kRiderCallPoolSize + 1);
    EXPECT_TRUE(windows.calls.isEmpty());
}

// Uses the real window pool in place of the recording one, and makes one call more than it can
// hold.
TEST_F(IncomingCall, TheSixteenthCallFindsNoOrderWindowAndSaysNothing)
{
    COrderWindowPool pool(App(), frame.get());
    frame->SetOrderWindows(&pool);
    // Each caller differs: 01077771000, 01077771001 and so on, so every window can be matched to
    // its call.
    for (int i = 0; i < COrderWindowPool::kMaxWindows + 1; ++i)
        frame->OnIncomingCall(QStringLiteral("025552002"), QStringLiteral("0107777%1").arg(1000 + i),
                              QStringLiteral("3"), -1);
    EXPECT_EQ(pool.Created(), COrderWindowPool::kMaxWindows);
    for (int i = 0; i < COrderWindowPool::kMaxWindows; ++i) {
        // Calls take windows in order, so window i must show caller number 1000 + i.
        CDlgOrderNew* w = pool.Window(i);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->m_bInUse);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->m_strPhone, QStringLiteral("0107777%1").arg(1000 + i));
        EXPECT_EQ(w->m_nCompanyId, 1001); // the called line's company
        // the caller is no customer: the search's empty pick went on the call's record
        EXPECT_EQ(w->m_nCallListId, 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT customer_id FROM tbCallList WHERE phone = '%1'").arg(w->m_strPhone)),
                  QStringLiteral("0"));
    }
    // The call that found no window is in the log all the same, as logging does not depend on the
    // pool.
    EXPECT_EQ(Count(QStringLiteral("true")), COrderWindowPool::kMaxWindows + 1);
    // The text that tells the user to close a window must not appear for a call, which nobody at
    // the screen asked for.
    EXPECT_FALSE(boxes.texts().contains(QStringLiteral("최대창수 초과 입니다.창을 닫아 주세요.")));
    // The pool is a local and dies before the frame, so the frame must let go of it here.
    frame->SetOrderWindows(&windows);
}

// Runs the path from a change notice to an order window: the document looks up the announced row
// and passes it on as an incoming call.
TEST_F(IncomingCall, AWebCallerIdRowComesInAsACall)
{
    Sql(QStringLiteral("INSERT INTO tbWebCti (cti_id, company_id, phone, line, extension, call_state) "
                       "VALUES (9001, 1001, '01044443333', '025552002', '21', '200')"));
    // The notice carries only the row's id, 9001. Caller, line and extension have to come from the
    // table.
    doc->ApplySendLog(SENDLOG{0, 0, 9001, SENDLOG::TypeWebCid});
    ASSERT_EQ(windows.calls.size(), 1);
    EXPECT_EQ(windows.calls[0].caller, QStringLiteral("01044443333"));
    EXPECT_EQ(windows.calls[0].line, QStringLiteral("025552002"));
    // The call is logged like one from a telephone line, with the company and extension of the
    // row.
    EXPECT_EQ(Count(QStringLiteral("company_id = 1001 AND extension = '21'")), 1);
}

// Takes the settings all the way round: application to dialog, dialog back to application, and
// from there to the profile file, with the password going to the secret store instead.
TEST_F(IncomingCall, CommSettingsAreWrittenInOrderWithThePasswordKeptSecret)
{
    const QStringList order{"USEKEY", "USEUPLUSKEY", "SERVERIP", "SERVERIP2", "KEYID0", "CANCELNUM", "CidCheck",
                            "U_PLUSCID_TYPE", "UPLUSID", "UPLUSPWD", "POPUPTYPE", "USE_UPLUS_CID", "USE_WEB_CID"};
    QStringList keys;
    for (const CMainFrame::CommSetting& e : CMainFrame::CommSettingEntries(App()))
        keys << e.key;
    // List comparison is by position, so a key that is added, dropped or moved fails here. The
    // password is among the entries although it must not reach the profile file.
    EXPECT_EQ(keys, order);

    bool presetSeen = false;
    // Replaces the dialog's modal run. Returning true stands for OK and false for Cancel.
    frame->m_fnRunSetPort = [&](CDlgSetPort& dlg) {
        // The dialog must already hold the application's values when it is shown. The result is
        // kept in a variable so that a callback that never ran also fails the test.
        presetSeen = dlg.m_strKeyID0 == QStringLiteral("101") && dlg.m_nUseKey == 0;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("키폰설정"));
        EXPECT_EQ(dlg.PasswordEdit()->echoMode(), QLineEdit::Password);
        dlg.m_nUseKey = 1;
        dlg.m_strServerIP = QStringLiteral("127.0.0.1:1"); // nobody listens there
        dlg.m_strServerIP2 = QStringLiteral("10.0.0.2");
        dlg.m_strKeyID0 = QStringLiteral("201,202");
        dlg.m_strCancelNum = QStringLiteral("0000");
        dlg.m_nCidCheck = 1;
        dlg.m_strUplusID = QStringLiteral("phone-id");
        // The apostrophe checks that a quote character survives each step of saving and reading
        // back.
        dlg.m_strUplusPwd = QStringLiteral("s3cret'pw");
        dlg.m_nPopupType = 1;
        dlg.m_nUplusCidType = 1;
        dlg.m_nUseUplusCid = 1;
        dlg.m_nUseWebCid = 1;
        // Sends the values through the widgets and back, so a field not tied to its control would
        // lose its new value here.
        dlg.writeControls();
        dlg.readControls(); // what the controls hold is what comes back
        return true;
    };
    // Pretends a connection exists, so that the check below can see it being dropped once the
    // settings are accepted.
    frame->m_bCtiConnected = true;
    frame->Commands()->Execute(CMainFrame::CmdCommSettings);
    EXPECT_TRUE(presetSeen);
    EXPECT_FALSE(frame->m_bCtiConnected);
    EXPECT_TRUE(frame->m_bSocketCreated); // a new connection is under way
    EXPECT_EQ(App().m_strKeyID0, QStringLiteral("201,202"));
    EXPECT_EQ(App().m_strUplusPwd, QStringLiteral("s3cret'pw"));

    // Writes pending values to disk first, because the checks below read the file through a
    // separate QSettings object.
    CProfile::Sync();
    QSettings ini(CProfile::FileName(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("SETTING"));
    EXPECT_EQ(ini.value("USEKEY").toInt(), 1);
    EXPECT_EQ(ini.value("SERVERIP").toString(), QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(ini.value("SERVERIP2").toString(), QStringLiteral("10.0.0.2"));
    EXPECT_EQ(ini.value("KEYID0").toString(), QStringLiteral("201,202"));
    EXPECT_EQ(ini.value("CANCELNUM").toString(), QStringLiteral("0000"));
    EXPECT_EQ(ini.value("CidCheck").toInt(), 1);
    EXPECT_EQ(ini.value("U_PLUSCID_TYPE").toInt(), 1);
    EXPECT_EQ(ini.value("UPLUSID").toString(), QStringLiteral("phone-id"));
    EXPECT_EQ(ini.value("POPUPTYPE").toInt(), 1);
    EXPECT_EQ(ini.value("USE_UPLUS_CID").toInt(), 1);
    EXPECT_EQ(ini.value("USE_WEB_CID").toInt(), 1);
    EXPECT_FALSE(ini.contains("UPLUSPWD"));
    // Searches the raw bytes too, which would reveal the password under any other key. Only the
    // part before the apostrophe is sought, so escaping of that character cannot hide it.
    QFile raw(CProfile::FileName());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("s3cret"));
    // The password is not lost: the secret store returns it whole under the same section and key.
    EXPECT_EQ(CSecretStore::Read(QStringLiteral("SETTING"), QStringLiteral("UPLUSPWD")), QStringLiteral("s3cret'pw"));

    // Cancel changes nothing.
    frame->m_fnRunSetPort = [](CDlgSetPort& dlg) {
        // Changes only the dialog's copy; since the callback returns false, the application must
        // keep "201,202".
        dlg.m_strKeyID0 = QStringLiteral("999");
        return false;
    };
    frame->OnCommSettings();
    EXPECT_EQ(App().m_strKeyID0, QStringLiteral("201,202"));
}
