/*
 * Owns the main ODBC connection and runs the program's database calls on it. Run and RunReturn
 * check the connection and the call, execute it, and on failure let AnswerFailure show, log or
 * return the records. Repair goes through Reconnect, which frees the old handles, connects,
 * resumes the operator's session when there is a token, and stores the outcome in m_bConnected.
 * Each dropped connection raises m_nConnGeneration, and m_bLastCallFailed tells a real 0 from a
 * failed call. The rest sets up shared display values, finds an Excel driver and colours dialogs.
 */
#include "core/CPloverApp.h"

#include "core/AppIcons.h"
#include "core/CDbStmt.h"
#include "core/ServerRefusals.h"
#include "platform/CNamedLock.h"
#include "platform/ColorRef.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QPalette>
#include <QStringList>
#include <QVarLengthArray>
#include <QWidget>
#include <odbcinst.h>
#include <sqlext.h>

#include <exception>
#include <vector>

namespace {
// Not owned: the constructor sets it, and the destructor clears it only if it still points to the
// object being destroyed.
CPloverApp* g_pApp = nullptr;

constexpr SQLINTEGER kBulkCopyAttr = 1219;
constexpr SQLINTEGER kBulkCopyOn = 1;

// Borrows the string's own buffer, so the QString must stay alive and unchanged while the pointer
// is in use; ConnectDatabase keeps its connection string in a local for this.
const SQLWCHAR* W(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }
} // namespace

CPloverApp::CPloverApp()
{
    g_pApp = this;
    m_dbConfig = CDbConfig::FromSettings();
    // Colours in COLORREF order, with red in the lowest byte: 0xFCE5D1 is red 0xD1, green 0xE5,
    // blue 0xFC.
    static const quint32 kRecordColors[10] = {0xFFFFFF, 0xFCE5D1, 0xAEF2FF, 0xC7E2D9, 0xD6D4FF,
                                              0xFFC9E0, 0xDBE8BB, 0xB4DFF5, 0xFFFFFF, 0xFFFFFF};
    for (int i = 0; i < 10; ++i)
        m_clrRecord[size_t(i)] = ColorFromColorref(kRecordColors[i]);
    // The table covers entries 0 to 9 only; the eleventh is set apart, to black here and to hidden
    // in m_bShowList below.
    m_clrRecord[10] = ColorFromColorref(0);
    m_bShowList.fill(true);
    m_bShowList[10] = false;
    m_bCarFilter.fill(true);
    m_clrBack = ColorFromColorref(0xFEF7ED);
    m_brushBack = QBrush(m_clrBack);
    AppIcons::Fill(m_imageList);
}

// Closes the connection without ending the server session; a logout needs EndSession before this,
// while the connection still stands.
CPloverApp::~CPloverApp()
{
    DisconnectDatabase();
    if (g_pApp == this)
        g_pApp = nullptr;
}

CPloverApp* CPloverApp::Instance() { return g_pApp; }

// Expects both handles to be null, which Reconnect ensures. After a failure the handles made so
// far stay in the members, and DisconnectDatabase frees them.
bool CPloverApp::ConnectDatabase()
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_hEnv))) {
        m_hEnv = SQL_NULL_HENV;
        return false;
    }
    // ODBC wants the version set before a connection handle is allocated from the environment.
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(m_hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
        return false;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_hEnv, &m_hDbc))) {
        m_hDbc = SQL_NULL_HDBC;
        return false;
    }
    // The login timeout only has an effect when set before connecting; the number itself travels
    // in the pointer argument.
    SQLSetConnectAttr(m_hDbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(CDbConfig::LoginTimeout())), 0);
    // Bulk copy on the main connection (our bulk-copy stand-in needs nothing more).
    SQLSetConnectAttr(m_hDbc, kBulkCopyAttr, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(kBulkCopyOn)),
                      SQL_IS_INTEGER);
    const QString cs = m_dbConfig.ConnectionString();
    const SQLRETURN rc = SQLDriverConnectW(m_hDbc, nullptr, const_cast<SQLWCHAR*>(W(cs)), SQL_NTS, nullptr, 0,
                                           nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
        return false;
    // Before the login there is no session to bind.
    const bool bound = m_dbConfig.sessionToken.isEmpty() || ResumeSession() != CDbConfig::SESSION_FAILED;
    // A refused token still counts as connected, since the operator can log in again on this
    // connection. Only SESSION_FAILED gives false and leaves the notice open.
    if (bound)
        ClearNotice(OutageNotice()); // the server answers again
    return bound;
}

int CPloverApp::ResumeSession()
{
    if (m_dbConfig.sessionToken.isEmpty())
        return CDbConfig::SESSION_REFUSED;
    QStringList diagnostics;
    const int result = m_dbConfig.ResumeSession(m_hDbc, &diagnostics);
    if (result == CDbConfig::SESSION_FAILED) {
        qWarning("the session could not be resumed on the new connection: %s",
                 qPrintable(diagnostics.join(QLatin1Char(' '))));
    } else if (result == CDbConfig::SESSION_REFUSED) {
        qWarning("the server no longer takes the session token; log in again");
        // Dropping the token keeps later reconnects from offering it again. After SESSION_FAILED
        // it is kept, so the next connection tries once more.
        m_dbConfig.sessionToken.clear();
    }
    return result;
}

// Calls the statement directly and not through Run, so a failure here starts no reconnect. The
// token is dropped whether or not the server was told.
void CPloverApp::EndSession()
{
    if (!m_dbConfig.sessionToken.isEmpty() && m_bConnected && m_hDbc != SQL_NULL_HDBC) {
        CDbStmt st(*this);
        st.Run(CDbCall("ca_SessionEnd ()"));
        st.Close();
    }
    m_dbConfig.sessionToken.clear();
}

// The order matters: ODBC frees a connection handle only after it is disconnected, and the
// environment only after its connections are freed. A repeated call finds null handles and does
// nothing more.
void CPloverApp::DisconnectDatabase()
{
    m_bConnected = false;
    if (m_hDbc != SQL_NULL_HDBC) {
        SQLDisconnect(m_hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hDbc);
        m_hDbc = SQL_NULL_HDBC;
        ++m_nConnGeneration; // statements of the old connection are gone
    }
    if (m_hEnv != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_hEnv);
        m_hEnv = SQL_NULL_HENV;
    }
}

// Makes one attempt. Diagnostic records must be read before this call, because it frees the
// handles they hang on.
void CPloverApp::Reconnect()
{
    DisconnectDatabase();
    m_bConnected = ConnectDatabase();
}

QStringList CPloverApp::Diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, int maxRecords)
{
    QStringList out;
    SQLINTEGER count = 0;
    // Record 0 is the header, which holds the number of records; the records themselves start at
    // 1.
    SQLGetDiagField(handleType, handle, 0, SQL_DIAG_NUMBER, &count, 0, nullptr);
    for (SQLSMALLINT rec = 1; rec <= count && rec <= maxRecords; ++rec) {
        SQLWCHAR state[6] = {0};
        SQLWCHAR msg[1024] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, rec, state, &native, msg,
                                          SQLSMALLINT(sizeof(msg) / sizeof(msg[0])), &len)))
            break;
        // IsConnectionFailure parses the "SQLSTATE:" start of this text, so the two must change
        // together. The message goes in last, so that a percent sign in it is not taken for a
        // placeholder.
        const QString text = QStringLiteral("SQLSTATE:%1, NativeError:%2, 진단정보:%3")
                                 .arg(QString::fromUtf16(reinterpret_cast<const char16_t*>(state)))
                                 .arg(native)
                                 .arg(QString::fromUtf16(reinterpret_cast<const char16_t*>(msg)));
        out << text;
    }
    return out;
}

void CPloverApp::ShowDiagnosticBoxes(const QStringList& diagnostics, int maxBoxes)
{
    // A refusal of the server is told in the operator's words (once, however
    // many records repeat it); any other failure shows its record.
    QString shown;
    // maxBoxes limits the records looked at, not the boxes shown: with records A, A, B and a limit
    // of 2, only A appears.
    for (int i = 0; i < diagnostics.size() && i < maxBoxes; ++i) {
        const QString text = DiagnosticBoxText(diagnostics[i]);
        if (text == shown)
            continue;
        shown = text;
        ShowMessageBox(text, QStringLiteral("진단 정보"), MB_OK);
    }
}

bool CPloverApp::IsConnectionFailure(const QStringList& diagnostics)
{
    // Class 08 (connection exception) and the server's ends of a session:
    // 57P01 terminated by an administrator, 57P02 crash, 57P03 cannot connect now.
    static const QLatin1String kPrefix("SQLSTATE:");
    for (const QString& d : diagnostics) {
        if (!d.startsWith(kPrefix))
            continue;
        // Takes the five characters after the prefix, so "SQLSTATE:08S01, ..." gives "08S01". The
        // "57P0" test accepts any last character.
        const QStringView state = QStringView(d).mid(kPrefix.size(), 5);
        if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P0")))
            return true;
    }
    return false;
}

bool CPloverApp::ConnectionDead() const
{
    if (m_hDbc == SQL_NULL_HDBC)
        return true;
    SQLUINTEGER dead = SQL_CD_FALSE;
    // If the driver cannot answer, the connection counts as alive, so an ordinary failure is not
    // reported as an outage.
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(m_hDbc, SQL_ATTR_CONNECTION_DEAD, &dead, SQL_IS_UINTEGER, nullptr)))
        return false;
    return dead == SQL_CD_TRUE;
}

QString CPloverApp::ConnectionLostText(bool reconnected)
{
    return reconnected ? QStringLiteral("서버와의 연결이 끊어져 다시 연결했습니다.\n다시 시도해 주세요.")
                       : QStringLiteral("서버에 접속할수 없습니다.\n잠시 후 다시 시도해 주세요.");
}

// True means the failure has been dealt with and the operator told, even when the new connection
// failed; m_bConnected tells which.
bool CPloverApp::RepairLostConnection(const QStringList& diagnostics)
{
    if (!IsConnectionFailure(diagnostics) && !ConnectionDead())
        return false;
    Reconnect();
    if (m_bConnected)
        ShowMessageBox(ConnectionLostText(true), QString(), MB_OK | MB_ICONWARNING);
    else // once, however many calls meet the outage, until the server is back
        ShowNotice(OutageNotice(), ConnectionLostText(false), QString(), MB_OK | MB_ICONWARNING);
    return true;
}

void CPloverApp::AnswerFailure(const QStringList& diagnostics, OnFailure onFailure)
{
    switch (onFailure) {
    case OnFailure::Return:
        return;
    case OnFailure::Show:
        // A lost connection is told in one plain sentence, not the driver's records.
        if (RepairLostConnection(diagnostics))
            return;
        ShowDiagnosticBoxes(diagnostics, 3);
        break;
    case OnFailure::Log:
        for (const QString& d : diagnostics)
            qWarning("call failed: %s", qPrintable(d));
        break;
    }
    // Also reached for an ordinary failed procedure, so other statements open on the main
    // connection are lost too. The lost-connection path returned earlier because it has already
    // reconnected.
    Reconnect();
}

short CPloverApp::Run(CDbStmt& stmt, const CDbCall& call, OnFailure onFailure, QStringList* diagnostics)
{
    // Assumes failure until a call succeeds, so every early return and exception leaves the mark
    // set.
    m_bLastCallFailed = true;
    const bool repair = onFailure != OnFailure::Return;
    try {
        if (!m_bConnected) {
            // The reconnect serves later calls; this one is not sent again and still returns
            // SQL_ERROR.
            if (repair)
                Reconnect();
            return SQL_ERROR;
        }
        if (!call.IsValid()) {
            qWarning("bad call %s: %s", qPrintable(call.Format()), qPrintable(call.Error()));
            return SQL_ERROR;
        }
        if (!stmt.Prepare()) {
            if (repair)
                Reconnect();
            return SQL_ERROR;
        }
        QStringList records;
        const SQLRETURN rc = stmt.Run(call, &records);
        if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
            m_bLastCallFailed = false;
            return rc;
        }
        // Filled only when the statement itself failed; on the other exits the caller's list keeps
        // its old content.
        if (diagnostics)
            *diagnostics = records;
        AnswerFailure(records, onFailure);
        return rc;
    } catch (const std::exception&) {
        if (repair)
            Reconnect();
        return SQL_ERROR;
    }
}

int CPloverApp::RunReturn(const CDbCall& call, OnFailure onFailure, QStringList* diagnostics)
{
    m_bLastCallFailed = true;
    const bool repair = onFailure != OnFailure::Return;
    try {
        if (!m_bConnected) {
            if (repair)
                Reconnect();
            return 0;
        }
        if (!call.IsValid()) {
            qWarning("bad call %s: %s", qPrintable(call.Format()), qPrintable(call.Error()));
            return 0;
        }
        CDbStmt st(*this);
        if (!st.Prepare()) {
            if (repair)
                Reconnect();
            return 0;
        }
        QStringList records;
        const SQLRETURN rc = st.Run(call, &records);
        // SQL_NO_DATA is accepted here, unlike in Run, because a procedure may change no rows and
        // still have a return value.
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA) {
            // Lets go of the statement first, because AnswerFailure may free the connection it was
            // made on.
            st.Release();
            if (diagnostics)
                *diagnostics = records;
            AnswerFailure(records, onFailure);
            return 0;
        }
        int value = 0;
        m_bLastCallFailed = !st.TakeValue(call, rc, value);
        return value;
    } catch (const std::exception&) {
        if (repair)
            Reconnect();
        return -1;
    }
}

int CPloverApp::ReadReturnValue()
{
    if (!m_bConnected || m_hDbc == SQL_NULL_HDBC)
        return 0;
    int value = 0;
    CDbStmt st(*this);
    // Sets the failure mark but never clears it, so a failure of the call before stays visible.
    if (!st.ReadSetting(value))
        m_bLastCallFailed = true;
    return value;
}

bool CPloverApp::FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Walks names separated by NUL up to an empty name or size. The first name with "*.xlsx" wins at
// once; otherwise the last one with "Excel" is returned, or a null string if there is none.
QString CPloverApp::PickExcelDriver(const char* list, size_t size)
{
    QString remembered;
    size_t pos = 0;
    while (pos < size && list[pos] != '\0') {
        size_t end = pos;
        while (end < size && list[end] != '\0')
            ++end;
        const QString name = QString::fromUtf8(list + pos, qsizetype(end - pos));
        if (name.contains(QLatin1String("*.xlsx")))
            return name;
        if (name.contains(QLatin1String("Excel")))
            remembered = name;
        pos = end + 1;
    }
    return remembered;
}

QString CPloverApp::FindExcelDriver()
{
    char buf[2000] = {0};
    WORD out = 0;
    if (!SQLGetInstalledDrivers(buf, sizeof(buf), &out))
        return QString();
    return PickExcelDriver(buf, qMin<size_t>(out, sizeof(buf)));
}

void CPloverApp::PaintDialogBackground(QWidget* dialog)
{
    if (!dialog)
        return;
    const CPloverApp* app = Instance();
    // Without an application object the same colour as in the constructor is used; the two values
    // must stay equal.
    const QBrush brush = app ? app->m_brushBack : QBrush(ColorFromColorref(0xFEF7ED));
    QPalette pal = dialog->palette();
    pal.setBrush(QPalette::Window, brush);
    pal.setBrush(QPalette::Base, brush);
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}
