/*
 * Answers UM_CTI_CONNECT by starting up to two connections, each switched by its own setting. The
 * caller-ID connect runs on after the handler returns and finishes in OnCidConnectEnded, while the
 * phone control's login is carried through inside ConnectPhone. Both write their outcome to the
 * same caption, so the later one is what stays visible. Once logged in, the control's ring and
 * answer events are cut down to extension, caller and agent and passed to the main frame.
 */
#include "mainframe/CDlgCtiCon.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/CodePage.h"
#include "mainframe/CCtiClient.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CtiEventText.h"
#include "platform/CLGUBaseOpenApi.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kKeyBuffer = 1024; // the extension list's bytes, with room for a terminating zero
constexpr int kRetryBusy_ms = 100;
} // namespace

CDlgCtiCon::CDlgCtiCon(CMainFrame& frame) : QDialog(&frame), m_frame(frame)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("CTI 접속"));
    setModal(false);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("발신자표시 서버 접속중"), this));
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setDefault(true);
    auto* settings = new QPushButton(QStringLiteral("통신설정"), this);
    settings->setObjectName(QString::number(IDC_COMM_SETTINGS));
    row->addWidget(cancel);
    row->addWidget(settings);
    column->addLayout(row);
    m_ctrlPhone = new CLGUBaseOpenApi(this);
    connect(cancel, &QPushButton::clicked, this, &CDlgCtiCon::hide);
    connect(settings, &QPushButton::clicked, this, &CDlgCtiCon::OnCommSettings);
    connect(m_ctrlPhone, &CLGUBaseOpenApi::ringEvent, this, &CDlgCtiCon::OnRingEvent);
    connect(m_ctrlPhone, &CLGUBaseOpenApi::answerEvent, this, &CDlgCtiCon::OnAnswerEvent);
    connect(m_ctrlPhone, &CLGUBaseOpenApi::serverClosed, this, &CDlgCtiCon::OnServerClosed);
    connect(m_ctrlPhone, &CLGUBaseOpenApi::serverMessage, this, &CDlgCtiCon::OnServerMessage);
}

bool CDlgCtiCon::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* msg = static_cast<CWindowMessage*>(e);
        if (msg->message == UM_CTI_CONNECT) {
            // The handler's result is stored in the message itself, and returning true ends the
            // handling here.
            msg->result = OnCtiConnect(msg->wParam, msg->lParam);
            return true;
        }
    }
    return QDialog::event(e);
}

qintptr CDlgCtiCon::OnCtiConnect(quintptr, qintptr)
{
    if (m_bBusy) {
        // A login waits for the control: this request comes back after it.
        QTimer::singleShot(kRetryBusy_ms, this, [this] { PostWindowMessage(this, UM_CTI_CONNECT); });
        return 0;
    }
    CPloverApp& app = m_frame.App();
    if (app.m_nUseKey) {
        // The connect runs on; OnCidConnectEnded takes its end.
        if (CCtiClient* cti = m_frame.CtiClient()) {
            // Set before Connect, so that an end reported from within the call would be accepted
            // too. The read kind is also set first, to hold for the first bytes that arrive.
            m_bCidPending = true;
            cti->SetReadKind(app.m_nUseUplusCid != 0);
            cti->Connect(app.m_strServerIP, QString());
        }
    }
    if (app.m_nUseUplusKey)
        ConnectPhone();
    return 0;
}

void CDlgCtiCon::OnCidConnectEnded(bool connected)
{
    if (!m_bCidPending)
        return;
    // Cleared before the outcome is handled, so one connect is answered once; ends of connects not
    // started here return above.
    m_bCidPending = false;
    CPloverApp& app = m_frame.App();
    CCtiClient* cti = m_frame.CtiClient();
    if (!connected || !cti) {
        if (cti)
            ShowMessageBox(QStringLiteral("failed with error %1: %2").arg(cti->LastErrorCode()).arg(cti->LastErrorText()));
        setWindowTitle(QStringLiteral("CID 서버 접속 실패"));
        return;
    }
    setWindowTitle(QStringLiteral("서버에 접속됨"));
    m_frame.setWindowTitle(app.MainTitle()); // the office's own title stays
    // The converted bytes, never more than the buffer holds.
    const QByteArray keys = WideToAnsi(app.m_strKeyID0).left(kKeyBuffer - 1);
    if (!keys.isEmpty())
        cti->Send(keys);
    SendWindowMessage(&m_frame, UM_CTI_STATE);
    if (app.m_nCidCheck == 0)
        hide();
}

void CDlgCtiCon::SetPhoneTitle()
{
    const CPloverApp& app = m_frame.App();
    // The version is kept in hundredths: 205 is shown as 2.05.
    const double version = app.m_nVersion / 100.0;
    if (app.m_company.m_nCompanyNo == 1828)
        m_frame.setWindowTitle(QStringLiteral("%1 - Ver %2").arg(app.m_company.m_strName).arg(version, 0, 'f', 2));
    else
        m_frame.setWindowTitle(app.MainTitle());
}

void CDlgCtiCon::ConnectPhone()
{
    CPloverApp& app = m_frame.App();
    if (app.m_nUplusCidType >= 2) {
        // This centrex type needs no login of the control.
        setWindowTitle(QStringLiteral("U+ 서버에 접속됨"));
        SetPhoneTitle();
        m_frame.m_bUplusLoggedIn = true;
        hide();
        return;
    }
    // While this is set, new connect requests are put off and OnServerClosed is ignored. Every way
    // out below must clear it, or requests would be postponed without end.
    m_bBusy = true;
    m_ctrlPhone->Create();
    // A session still open is logged out first, and the frame's flag is cleared so that it does
    // not report a login while the new one is under way.
    if (m_ctrlPhone->IsLoggedIn()) {
        m_frame.m_bUplusLoggedIn = false;
        m_ctrlPhone->Logout();
    }
    m_ctrlPhone->PrepareLogin();
    const bool ok = m_ctrlPhone->Login(app.m_strUplusID, app.m_strUplusPwd, QString());
    if (!ok) {
        // Cleared before the frame is told, so a connect request made in response is not put off.
        m_bBusy = false;
        SendWindowMessage(&m_frame, UM_CTI_STATE);
        setWindowTitle(QStringLiteral("U+ 서버 접속 실패 - ID 및 패스워드를 확인하세요"));
        return;
    }
    m_ctrlPhone->SetLoginOption(20);
    m_bBusy = false;
    setWindowTitle(QStringLiteral("U+ 서버에 접속됨"));
    SetPhoneTitle();
    m_frame.m_bUplusLoggedIn = true;
    hide();
}

void CDlgCtiCon::OnRingEvent(const QString& text)
{
    // Stored before any early return, because OnAnswerEvent passes this agent on and does not read
    // one from its own text.
    m_strAgent = CtiEventValue(text, QStringLiteral("AGENT"));
    const CPloverApp& app = m_frame.App();
    if (app.m_nPopupType != 1)
        return;
    if (CtiEventValue(text, QStringLiteral("ISDIAL")) == QLatin1String("1"))
        return; // dialled out from this extension
    const QString caller = CtiEventValue(text, QStringLiteral("CALLERID"));
    const QString extension = CtiEventValue(text, QStringLiteral("INEXTEN"));
    // Callers of 8 characters or fewer are ignored. The extension is cut to its last four
    // characters and the agent to its last three: "0212345678" gives "5678".
    if (caller.size() > 8)
        m_frame.OnIncomingCall(extension.right(4), caller, m_strAgent.right(3), -1);
}

void CDlgCtiCon::OnAnswerEvent(const QString& text)
{
    // Type 1 reports a call at the ring and the other types at the answer, so a call is not
    // reported twice.
    if (m_frame.App().m_nPopupType == 1)
        return; // the ring opened the window already
    const QString caller = CtiEventValue(text, QStringLiteral("CALLER1ID"));
    const QString called = CtiEventValue(text, QStringLiteral("CALLER2ID"));
    if (caller.size() > 8)
        m_frame.OnIncomingCall(called.right(4), caller, m_strAgent.right(3), -1);
}

void CDlgCtiCon::OnServerClosed()
{
    // A close matters only when the control is in use, no login is running and the control itself
    // no longer counts as logged in. A login in progress reports its own outcome.
    if (!m_frame.App().m_nUseUplusKey || m_bBusy || m_ctrlPhone->IsLoggedIn())
        return;
    m_frame.m_bUplusLoggedIn = false;
    setWindowTitle(QStringLiteral("U+ 서버 접속 종료"));
    if (isHidden())
        show();
    // Started after the flag is cleared, so the frame's watch finds the line marked as logged out.
    m_frame.SetTimer(CMainFrame::kTimerCtiWatch, CMainFrame::kCtiWatch_ms);
}

void CDlgCtiCon::OnServerMessage(const QString&, const QString& b)
{
    ShowMessageBox(b, QStringLiteral("U+ 메시지"));
    if (isHidden())
        show();
}

void CDlgCtiCon::OnCommSettings()
{
    m_frame.OnCommSettings();
    hide();
}
