// Incoming calls: the caller-ID connection and its messages, the handling of
// a call from any road, the comm settings and the rider phone-in windows.
#include "mainframe/CMainFrame.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CCtiClient.h"
#include "mainframe/CDlgCtiCon.h"
#include "mainframe/CDlgSetPort.h"
#include "mainframe/ICallList.h"
#include "mainframe/IOrderWindows.h"
#include "platform/CProfile.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/COfficeService.h"

#include <QDateTime>
#include <QTimer>

namespace {

// Turns caller-ID data into call records and windows, and keeps the connection that delivers it
// alive. ConnectCti sets up the socket and hands the connecting to the connection window;
// OnCtiReceive then takes each item read, treating an acknowledgement as proof of connection and
// passing a call record to OnIncomingCall. That method picks the company, logs the call or its
// taker, and opens a rider or an order window. When the connection closes, a timer leads back to
// ConnectCti through OnCallTimer. Accepted comm settings are copied to the application, written to
// the profile and followed by a reconnect if a key setting is on.
const QString kSetting = QStringLiteral("SETTING");

// Keeps ASCII digits only, so "02-123 45" becomes "0212345"; text without digits gives an empty
// string.
QString Digits(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            d.append(c);
    return d;
}

} // namespace

// Returns the ID of the first company whose comma-separated number list holds the line, or 0 when
// there is no match, no document or no digit in the line. With line "0212", the list "212,02-12"
// matches on its second item, since "212" lacks the leading zero.
int CMainFrame::FindCompanyByLine(const QString& line) const
{
    // Compared as digit strings: a leading zero counts, and numbers too long
    // for an integer are compared whole.
    const QString wanted = Digits(line);
    const CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.m_pDoc;
    if (wanted.isEmpty() || !doc)
        return 0;
    for (const CObjCompany* c : doc->m_arrOurCompany) {
        if (!c)
            continue;
        for (const QString& item : c->m_strNumberList.split(QLatin1Char(',')))
            if (Digits(item) == wanted)
                return c->m_nCompanyID;
    }
    return 0;
}

// With m_nUseUplusCid at 0 the call is saved here; otherwise kind decides what is left to do. A
// caller shorter than four characters is dropped before anything is logged.
void CMainFrame::OnIncomingCall(const QString& line, const QString& caller, const QString& agent, int kind)
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd HH:mm:ss"));
    if (caller.size() < 4)
        return;
    // A positive basic company ID wins, then the company owning the called line, then the current
    // company code.
    int company = m_app.m_nBasicCoID;
    if (company <= 0)
        company = FindCompanyByLine(line);
    if (company == 0)
        company = m_app.m_nCompanyCode;

    int callID = 0;
    if (m_app.m_nUseUplusCid == 0) {
        // A failed save gives the window no record (0).
        callID = COfficeService(m_app).SaveIncomingCall(company, m_app.m_strUserName, caller, time, line, agent).Value();
        if (m_pCallList)
            m_pCallList->AddCallRow(time, QString(), caller, line, agent);
        // In save-only mode the call ends here: it is logged and the list reloaded, but no window
        // opens.
        if (m_app.m_nJustSave == 1) {
            if (m_pCallList)
                m_pCallList->LoadCallList();
            return;
        }
    } else if (kind == 0) {
        // The phone service logged the ringing call itself.
        if (m_pCallList)
            m_pCallList->LoadCallList();
        return;
    } else if (kind == 1) {
        if (m_app.m_nJustSave == 1)
            return;
        // Only the user who took the call is recorded here, so callID stays 0 for the order
        // window.
        COfficeService(m_app).SetIncomingCallTaker(company, m_app.m_strUserName, caller, line, agent);
    }

    CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.m_pDoc;
    // A caller known as a rider never reaches the order windows, even if no rider window could be
    // opened.
    const int riderID = doc ? doc->FindRiderByPhone(caller) : 0;
    if (riderID > 0) {
        if (m_app.m_nQuickMode == 0)
            OpenRiderCall(riderID, line, caller);
        else if (m_fnRiderInfoTruck)
            m_fnRiderInfoTruck(riderID);
        return;
    }
    // Every order window in use: this road opens nothing and says nothing.
    if (m_pOrderWindows)
        m_pOrderWindows->OpenIncomingCall(m_app.m_nCompanyCode, callID, line, caller);
}

// Uses the lowest free slot of the pool. If the factory returns null, the slot stays free for a
// later call.
void CMainFrame::OpenRiderCall(int riderID, const QString& line, const QString& caller)
{
    Q_UNUSED(line);
    if (!m_fnCreateRiderCall)
        return;
    for (int slot = 0; slot < kRiderCallPoolSize; ++slot) {
        if (m_arrRiderCall[size_t(slot)])
            continue;
        QWidget* w = m_fnCreateRiderCall(this, slot, riderID, caller);
        if (!w)
            return;
        m_arrRiderCall[size_t(slot)] = w;
        w->show();
        return;
    }
    // All ten in use: nothing opens.
}

// --- the caller-ID connection ---

CDlgCtiCon* CMainFrame::CtiWindow() const
{
    return m_pDlgCtiCon.data();
}

// Returns false only when key use is on without an extension number, which OnCallTimer takes as a
// reason to try again. True does not mean connected: m_bCtiConnected is set only when OnCtiReceive
// sees an acknowledgement.
bool CMainFrame::ConnectCti()
{
    if (m_bSocketCreated && m_pCti)
        m_pCti->Close();
    if (m_app.m_strKeyID0.isEmpty() && m_app.m_nUseKey) {
        AfxMessageBox(QStringLiteral("내선번호를 등록해 주세요."), MB_ICONWARNING);
        return false;
    }
    // The client is made once and reused by later reconnects, so its signals are wired once and
    // each slot runs once per signal.
    if (!m_pCti) {
        m_pCti = new CCtiClient(this);
        connect(m_pCti, &CCtiClient::received, this, &CMainFrame::OnCtiReceive);
        connect(m_pCti, &CCtiClient::closed, this, &CMainFrame::OnCtiClose);
        connect(m_pCti, &CCtiClient::connectFinished, this, [this](bool connected) {
            m_bCtiConnectResult = connected;
            if (m_pDlgCtiCon)
                m_pDlgCtiCon->OnCidConnectEnded(connected);
        });
    }
    m_bSocketCreated = m_pCti->Create();
    if (!m_bSocketCreated)
        AfxMessageBox(QStringLiteral("소켓생성 실패"));
    // The connection window is skipped only when both roads are switched on and already up.
    if (m_app.m_nUseKey && m_bCtiConnected && m_app.m_nUseUplusKey && m_bUplusLoggedIn)
        return true;
    if (!m_pDlgCtiCon)
        m_pDlgCtiCon = new CDlgCtiCon(*this);
    m_pDlgCtiCon->show();
    PostWindowMessage(m_pDlgCtiCon, UM_CTI_CONNECT);
    return true;
}

qintptr CMainFrame::OnCtiState(quintptr, qintptr)
{
    if (m_app.m_nUseKey)
        SetTimer(kTimerCtiWatch, kCtiWatch_ms);
    if (m_app.m_nUseUplusKey)
        SetTimer(kTimerPhoneWatch, kCtiWatch_ms);
    return 0;
}

void CMainFrame::OnCtiReceive()
{
    if (!m_pCti)
        return;
    // Set before every read, so a changed setting applies to the next data that arrives.
    m_pCti->SetReadKind(m_app.m_nUseUplusCid != 0);
    for (const CCtiStream::Item& item : m_pCti->Read()) {
        // An acknowledgement ends the waiting: the watch timer stops, the connection window hides
        // and a title replaced by OnCtiClose comes back.
        if (item.bAck) {
            m_bCtiConnected = true;
            KillTimer(kTimerCtiWatch);
            if (m_pDlgCtiCon)
                m_pDlgCtiCon->hide();
            if (!m_strTitleBeforeClose.isNull()) {
                setWindowTitle(m_strTitleBeforeClose);
                m_strTitleBeforeClose = QString();
            }
            continue;
        }
        const CCtiRecord& r = item.record;
        OnIncomingCall(QString::number(r.nExtension), r.strCaller, QString::number(r.nAgent), r.nKind);
    }
}

void CMainFrame::OnCtiClose()
{
    if (m_pCti)
        m_pCti->Close();
    m_bSocketCreated = false;
    m_bCtiConnectResult = false;
    // Not acknowledged any more: the next connection waits for its own.
    m_bCtiConnected = false;
    // The title is kept only on the first close. A second close before an acknowledgement would
    // otherwise store the disconnect text as the title to restore.
    if (m_strTitleBeforeClose.isNull())
        m_strTitleBeforeClose = windowTitle();
    setWindowTitle(QStringLiteral("CTI 서버와 접속이 해제 되었습니다."));
    SetTimer(TimerConnectCti, kConnectRetry_ms);
}

// Returns true for the timers handled here, even if there was nothing to do, and false for any
// other id.
bool CMainFrame::OnCallTimer(int id)
{
    switch (id) {
    case TimerConnectCti:
        // Stopped before ConnectCti, which can wait in a message box, so each retry runs once; it
        // is armed again only if ConnectCti returns false.
        KillTimer(id);
        if ((m_app.m_nUseKey || m_app.m_nUseUplusKey) && !ConnectCti())
            SetTimer(id, kConnectRetry_ms);
        return true;
    case kTimerCtiWatch:
        if (!m_app.m_nUseKey)
            return true;
        // With the check on, the timer keeps running and reconnects on each tick until an
        // acknowledgement arrives. With it off, the first tick stops the watch and hides the
        // window.
        if (m_app.m_nCidCheck && !m_bCtiConnected) {
            m_bCtiConnectResult = false;
            ConnectCti();
            return true;
        }
        KillTimer(id);
        if (m_pDlgCtiCon)
            m_pDlgCtiCon->hide();
        return true;
    case kTimerPhoneWatch:
        if (!m_app.m_nUseUplusKey)
            return true;
        KillTimer(kTimerCtiWatch);
        if (m_bUplusLoggedIn && m_pDlgCtiCon)
            m_pDlgCtiCon->hide();
        return true;
    default:
        return false;
    }
}

// --- comm settings ---

QVector<CMainFrame::CommSetting> CMainFrame::CommSettingEntries(const CPloverApp& app)
{
    return {
        {QStringLiteral("USEKEY"), app.m_nUseKey},
        {QStringLiteral("USEUPLUSKEY"), app.m_nUseUplusKey},
        {QStringLiteral("SERVERIP"), app.m_strServerIP},
        {QStringLiteral("SERVERIP2"), app.m_strServerIP2},
        {QStringLiteral("KEYID0"), app.m_strKeyID0},
        {QStringLiteral("CANCELNUM"), app.m_strCancelNum},
        {QStringLiteral("CidCheck"), app.m_nCidCheck},
        {QStringLiteral("U_PLUSCID_TYPE"), app.m_nUplusCidType},
        {QStringLiteral("UPLUSID"), app.m_strUplusID},
        {QStringLiteral("UPLUSPWD"), QString(), true},
        {QStringLiteral("POPUPTYPE"), app.m_nPopupType},
        {QStringLiteral("USE_UPLUS_CID"), app.m_nUseUplusCid},
        {QStringLiteral("USE_WEB_CID"), app.m_nUseWebCid},
    };
}

void CMainFrame::OnCommSettings()
{
    // A watch tick while the dialog is open could otherwise start a reconnect with the old
    // settings.
    KillTimer(kTimerCtiWatch);
    CDlgSetPort dlg(this);
    dlg.m_nUseKey = m_app.m_nUseKey ? 1 : 0;
    dlg.m_strServerIP = m_app.m_strServerIP;
    dlg.m_strServerIP2 = m_app.m_strServerIP2;
    dlg.m_strKeyID0 = m_app.m_strKeyID0;
    dlg.m_strCancelNum = m_app.m_strCancelNum;
    dlg.m_nCidCheck = m_app.m_nCidCheck;
    dlg.m_strUplusID = m_app.m_strUplusID;
    dlg.m_strUplusPwd = m_app.m_strUplusPwd;
    dlg.m_nPopupType = m_app.m_nPopupType;
    dlg.m_nUseUplusKey = m_app.m_nUseUplusKey;
    dlg.m_nUplusCidType = m_app.m_nUplusCidType;
    dlg.m_nUseUplusCid = m_app.m_nUseUplusCid;
    dlg.m_nUseWebCid = m_app.m_nUseWebCid;
    dlg.writeControls();
    // If m_fnRunSetPort is set, its result replaces that of the modal dialog.
    const bool ok = m_fnRunSetPort ? m_fnRunSetPort(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return;

    // Copied only after acceptance, so cancelling leaves the application's settings as they were.
    m_app.m_nUseKey = dlg.m_nUseKey;
    m_app.m_strServerIP = dlg.m_strServerIP;
    m_app.m_strServerIP2 = dlg.m_strServerIP2;
    m_app.m_strKeyID0 = dlg.m_strKeyID0;
    m_app.m_strCancelNum = dlg.m_strCancelNum;
    m_app.m_nCidCheck = dlg.m_nCidCheck;
    m_app.m_strUplusID = dlg.m_strUplusID;
    m_app.m_nPopupType = dlg.m_nPopupType;
    m_app.m_nUseUplusKey = dlg.m_nUseUplusKey;
    m_app.m_nUplusCidType = dlg.m_nUplusCidType;
    m_app.m_nUseUplusCid = dlg.m_nUseUplusCid;
    m_app.m_nUseWebCid = dlg.m_nUseWebCid;

    for (const CommSetting& e : CommSettingEntries(m_app)) {
        if (e.secret) {
            // The password goes through its own save routine, straight from the dialog. A failure
            // warns the user, and the remaining settings are still written.
            if (!m_app.SaveUplusPwd(dlg.m_strUplusPwd))
                AfxMessageBox(QStringLiteral("인터넷 전화 비밀번호를 저장하지 못했습니다."), MB_ICONWARNING);
        } else if (e.value.typeId() == QMetaType::Int) {
            CProfile::WriteProfileInt(kSetting, e.key, e.value.toInt());
        } else {
            CProfile::WriteProfileString(kSetting, e.key, e.value.toString());
        }
    }
    CProfile::Sync();

    // Cleared first because ConnectCti returns early while both roads count as up, and the new
    // settings would then get no connection attempt.
    m_bCtiConnected = false;
    if (m_app.m_nUseKey || m_app.m_nUseUplusKey)
        ConnectCti();
}
