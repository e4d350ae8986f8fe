/*
 * Runs the login: it reads the two fields, asks m_app.LoginAuth for a verdict and accepts only
 * after the answered row has gone to ApplyLogin. Refusals named in the row are counted, and too
 * many of them end the dialog. A PC without approval passes through the request dialog, which can
 * lead back into a new login attempt. The caller presets m_strID before showing the dialog; the
 * members are copied into the edits once, at opening, and read back at each attempt. The typed
 * password may share its buffer with the edit, so the wiping code has to mind who still holds it.
 */
#include "app/CDlgLogIn.h"

#include "controls/CJmEdit.h"
#include "core/CDlgAuth.h"
#include "core/CPloverApp.h"
#include "core/SecretText.h"
#include "platform/CProfile.h"
#include "platform/ClientLook.h"
#include "platform/MessageBox.h"
#include "platform/ProcessLauncher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {
// Dialog units of "MS Shell Dlg" 8 pt in pixels.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

// Ordered by region number: entry 0 belongs to region 1, so an insertion in the middle would shift
// the names of the regions after it.
const char* const kRegionTexts[] = {
    "서울지역", "경기지역", "인천지역", "구미지역", "울산지역", "광주지역", "대전지역",
    "전남지역", "전북지역", "경남지역", "경북지역", "충남지역", "충북지역", "울산1지역",
};
} // namespace

QString CDlgLogIn::RegionText(int region)
{
    // Region 0 and numbers above 14 give an empty text; region 14 reads index 13, the last entry.
    if (region < 1 || region > int(std::size(kRegionTexts)))
        return QString();
    return QString::fromUtf8(kRegionTexts[region - 1]);
}

CDlgLogIn::CDlgLogIn(CPloverApp& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("로그인"));
    // Integer arithmetic drops the fraction: 340 by 174 units become 510 by 282 pixels.
    setFixedSize(Dlu(0, 0, 340, 174).size());
    // Kept as a replaceable function: a caller can put in another wait or empty it, and Refused
    // tests it before the call.
    m_pause = [this](int ms) { PauseBlockingInput(ms); };

    m_editID = new CJmEdit(this);
    m_editID->setObjectName(QString::number(IDC_ID));
    m_editID->setAlignment(Qt::AlignCenter);
    m_editID->setGeometry(Dlu(112, 120, 103, 16));
    m_editID->setMaxLength(39);
    m_editID->installEventFilter(this);

    m_editPassword = new QLineEdit(this);
    m_editPassword->setObjectName(QString::number(IDC_PASSWORD));
    m_editPassword->setAlignment(Qt::AlignCenter);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setGeometry(Dlu(112, 138, 103, 16));

    // The fields say what goes into them (Alt+I, Alt+P reach them).
    const struct {
        const char* text;
        QWidget* field;
        int y;
    } labels[] = {{"아이디(&I)", m_editID, 120}, {"비밀번호(&P)", m_editPassword, 138}};
    for (const auto& l : labels) {
        auto* label = new QLabel(QString::fromUtf8(l.text), this);
        label->setObjectName(QStringLiteral("label%1").arg(l.field->objectName()));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(Dlu(62, l.y, 47, 16));
        label->setBuddy(l.field);
    }

    m_btnLogin = new QPushButton(QStringLiteral("로그인"), this);
    m_btnLogin->setObjectName(QStringLiteral("IDOK"));
    m_btnLogin->setGeometry(Dlu(229, 120, 41, 35));
    m_btnLogin->setDefault(true);
    m_btnRegion = new QPushButton(QStringLiteral("지역변경"), this);
    m_btnRegion->setObjectName(QString::number(IDC_CHANGE_REGION));
    m_btnRegion->setGeometry(Dlu(149, 5, 45, 14));
    m_btnClose = new QPushButton(QStringLiteral("X"), this);
    m_btnClose->setObjectName(QStringLiteral("IDCANCEL"));
    m_btnClose->setGeometry(Dlu(254, 5, 24, 14));

    connect(m_btnLogin, &QPushButton::clicked, this, &CDlgLogIn::OnLogin);
    connect(m_btnRegion, &QPushButton::clicked, this, &CDlgLogIn::OnChangeRegion);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(m_editID, m_editPassword);
    setTabOrder(m_editPassword, m_btnLogin);
}

CDlgLogIn::~CDlgLogIn() { ForgetTypedPassword(); }

void CDlgLogIn::ForgetTypedPassword()
{
    // The text has to be fetched before the edit is emptied; afterwards text() would return the
    // empty string and the old buffer could no longer be reached for wiping.
    QString typed = m_editPassword->text(); // the edit's own buffer, shared
    m_editPassword->setText(QString());     // also drops its undo steps
    WipeText(typed);
    // Needs its own wipe, because trimming in OnLogin can have given m_strPassword a buffer apart
    // from the edit's.
    WipeText(m_strPassword);
}

void CDlgLogIn::OnInitDialog()
{
    // Both a direct call and showEvent can come here. A second pass would run writeControls again
    // and replace what the operator has typed with the members' values.
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    setWindowIcon(QApplication::windowIcon());
    m_editID->Init(IDC_ID, this, QStringLiteral("UserID"), RGB(255, 255, 255), 12, 0);
    writeControls();
}

void CDlgLogIn::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

// The last identifier is typed over, not into: the id field selects its
// whole text when it gets the focus, and the first click into it (the one
// that gave it the focus, or the first after the dialog gave it) selects
// the whole text again instead of placing the caret in its middle.
bool CDlgLogIn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editID) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_bIdSelectOnClick = true;
            // Focus by keyboard or by code selects the text at once. After a mouse focus the
            // button press would still move the caret and drop the selection, so that case waits
            // for the release.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
                QTimer::singleShot(0, m_editID, [e = m_editID] {
                    // Runs on a later pass of the event loop, since this filter sees the event
                    // before the edit has handled it. The focus can have moved on by then, hence
                    // the test.
                    if (e->hasFocus())
                        e->selectAll();
                });
            break;
        case QEvent::MouseButtonRelease:
            if (m_bIdSelectOnClick) {
                m_bIdSelectOnClick = false;
                m_editID->selectAll();
            }
            break;
        case QEvent::KeyPress:
            // Typing ends the offer: a click after a key press is meant to place the caret in the
            // text being edited.
            m_bIdSelectOnClick = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgLogIn::readControls()
{
    m_strID = m_editID->GetText();
    // text() shares the edit's buffer. When the operator tries again with an unchanged password,
    // m_strPassword can still point to that same buffer, and wiping it would destroy the text in
    // the edit too; so the addresses are compared, not the contents.
    QString typed = m_editPassword->text();
    // What an earlier attempt read (or trimmed) and the edit no longer holds.
    if (m_strPassword.constData() != typed.constData())
        WipeText(m_strPassword);
    m_strPassword = std::move(typed);
}

void CDlgLogIn::writeControls()
{
    m_editID->SetText(m_strID);
    m_editPassword->setText(m_strPassword);
}

// Makes one login attempt; OnAuthRequest calls it again after an approval. The exits come in
// order: empty input, no server, another negative answer, no row, a refusal code in the row, an
// unapproved PC. Only the refusal codes go through Refused and count towards the limit.
void CDlgLogIn::OnLogin()
{
    readControls();
    // The trimmed identifier stays in m_strID, where DoLogin picks it up for the profile after an
    // accepted login.
    m_strID = m_strID.trimmed();
    m_strPassword = m_strPassword.trimmed(); // a new buffer only when there was space to cut
    if (m_strID.isEmpty()) {
        AfxMessageBox(QStringLiteral("아이디를 입력해 주세요"), MB_ICONWARNING);
        return;
    }
    if (m_strPassword.isEmpty()) {
        AfxMessageBox(QStringLiteral("비밀번호를 입력해 주세요"), MB_ICONWARNING);
        return;
    }

    // Rights come only from an accepted login.
    m_app.ClearRights();
    CPloverApp::tagLoginRow row;
    QStringList diagnostics;
    const int got = m_app.LoginAuth(m_strID, m_strPassword, row, &diagnostics);
    if (got == CPloverApp::LOGIN_NO_SERVER) {
        AfxMessageBox(CPloverApp::ConnectionLostText(false), MB_ICONWARNING);
        return;
    }
    if (got < 0) {
        CPloverApp::ShowDiagnosticBoxes(diagnostics, 11);
        return;
    }
    // Shows the same text as nResult 0 below, but without Refused: m_nFailCount stays as it is and
    // there is no pause.
    if (got == 0) {
        AfxMessageBox(QStringLiteral("아이디와 비밀번호가 일치하지 않습니다"), MB_ICONWARNING);
        return;
    }
    if (row.nResult == 0) {
        Refused(QStringLiteral("아이디와 비밀번호가 일치하지 않습니다"));
        return;
    }
    if (row.nResult == -1) {
        Refused(QStringLiteral("지역 설정을 바르게 해주세요."));
        return;
    }
    if (row.nResult == kLoginLocked) {
        Refused(QStringLiteral("로그인 실패가 많아 이 아이디는 잠시 잠겼습니다.\n잠시 후 다시 시도해 주세요."));
        return;
    }
    if (!row.bPcApproved) {
        const int answer = AfxMessageBox(
            QStringLiteral("이 컴퓨터에 인증되지 않은 [사용자] 입니다.\n\n관리자에게 인증 요청하시겠습니까? "),
            MB_YESNO | MB_ICONWARNING);
        if (answer == IDYES)
            OnAuthRequest();
        // OnAuthRequest may already have run OnLogin again and accepted or rejected the dialog, so
        // nothing may follow it here.
        return;
    }
    // The one path that accepts. The row is applied first, because the caller carries on with the
    // start-up as soon as the modal run ends.
    m_app.ApplyLogin(row, m_strID);
    accept();
}

void CDlgLogIn::Refused(const QString& text)
{
    ++m_nFailCount;
    AfxMessageBox(text, MB_ICONWARNING);
    // With kMaxRefusals at 3, refusals one to three leave the dialog open; the fourth makes the
    // test 4 > 3 and ends it.
    if (m_nFailCount > kMaxRefusals) {
        // The program ends with the dialog: the operator is told why.
        AfxMessageBox(QStringLiteral("로그인에 %1번 실패하여 프로그램을 종료합니다.").arg(m_nFailCount), MB_ICONSTOP);
        reject();
    }
    if (m_pause)
        m_pause(kRefusalPauseMs);
}

// Waits without freezing the window: the dialog is disabled, while events other than user input
// are still handled, so painting goes on. Each round handles events and then sleeps 20 ms to spare
// the processor.
void CDlgLogIn::PauseBlockingInput(int ms)
{
    setEnabled(false);
    QElapsedTimer elapsed;
    elapsed.start();
    // The clock is looked at only between rounds, so a wait of 3000 ms can end a little late.
    while (elapsed.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        QThread::msleep(20);
    }
    setEnabled(true);
}

// Asks for approval with the identifier and password of the last attempt, taken from the members
// and not read again from the edits. Afterwards a quit request closes the login, an approval
// starts OnLogin, which does read the edits, and otherwise the window stays open for another try.
void CDlgLogIn::OnAuthRequest()
{
    const QString id = m_strID.trimmed();
    const QString password = m_strPassword.trimmed();
    if (id.isEmpty()) {
        AfxMessageBox(QStringLiteral("아이디를 입력해 주세요"), MB_ICONWARNING);
        return;
    }
    if (password.isEmpty()) {
        AfxMessageBox(QStringLiteral("비밀번호를 입력해 주세요"), MB_ICONWARNING);
        return;
    }
    bool approved = false;
    bool quit = false;
    {
        // The inner block destroys the request dialog before reject or OnLogin runs, so its two
        // results are copied out first.
        CDlgAuth dlg(m_app, this);
        dlg.m_strID = id;
        dlg.m_strPassword = password;
        approved = m_app.RunModal(dlg) == QDialog::Accepted;
        quit = dlg.m_bQuitRequested;
        // Its copy shares this dialog's buffer, which ForgetTypedPassword wipes.
        dlg.m_strPassword.clear();
    }
    // Looked at before the approval, so a request to quit wins if both are set.
    if (quit) {
        reject(); // the run ends
        return;
    }
    if (approved)
        OnLogin();
}

// Changes the region by starting the program afresh. Region 0 is stored as "not chosen", which
// makes InitInstance ask for it. The value has to be written and synced before the new process
// starts, or that process could still read the old region; this copy then ends through reject.
void CDlgLogIn::OnChangeRegion()
{
    CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("SERVER"), 0);
    CProfile::Sync();
    StartProcess(QCoreApplication::applicationFilePath(), QStringList(), QString());
    reject();
}

void CDlgLogIn::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    const QRect r = rect();
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    face.setColorAt(1, QColor(0xED, 0xF7, 0xFE));
    p.fillRect(r, face);
    p.setPen(QColor(255, 255, 255));
    QFont title = ClientLook::Font(QStringLiteral("돋움체"));
    title.setPixelSize(28);
    title.setBold(true);
    p.setFont(title);
    // Centred in the left two thirds of the window: 340 of its 510 pixels.
    p.drawText(QRect(0, 60, r.width() * 2 / 3, 60), Qt::AlignCenter, QStringLiteral("Corvantis"));

    QFont f = ClientLook::Font(QStringLiteral("돋움체"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    // m_nVersion counts hundredths, so 105 is drawn as 1.05. Drawing at a point sets the text's
    // baseline, not its top, hence the 11 pixels of font height added to y.
    p.drawText(QPoint(350, 57 + 11), QString::asprintf("버전: %0.2f", m_app.m_nVersion / 100.0));
    p.setPen(QColor(0, 0, 0));
    p.drawText(QPoint(310, 14 + 11), RegionText(m_app.m_nServer));
}
