/*
 * Asks the server to approve this PC and, on the SMS path, sends in the number typed by the
 * operator. The window opens with the approval row cut off; an accepted SMS request brings it
 * back, starts the countdown and enables the confirm button. The identifier and password must be
 * set before a request is made. Afterwards the caller has to look at m_bQuitRequested, because a
 * refused number also ends in accept().
 */
#include "core/CDlgAuth.h"

#include "core/CDbCall.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/MessageBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {
// Dialog units to pixels, 3/2 across and 13/8 down, cut to whole pixels: (45, 7, 73, 14) becomes x
// 67, y 11, width 109, height 22.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

const QColor kFace(237, 248, 254);

QLabel* Label(QWidget* parent, int id, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::number(id));
    l->setGeometry(r);
    l->setAutoFillBackground(false); // text drawn on the dialog's face
    return l;
}

QLineEdit* Edit(QWidget* parent, int id, const QRect& r, bool digits)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setGeometry(r);
    if (digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QPushButton* Button(QWidget* parent, int id, const QString& text, const QRect& r)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setGeometry(r);
    // Buttons in a QDialog are auto-default, and one with the focus would take the default role
    // from the SMS button.
    b->setAutoDefault(false);
    return b;
}
} // namespace

CDlgAuth::CDlgAuth(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("인증요청"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFace);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(Dlu(0, 0, 187, 94).size());
    // The full size is 280 x 152. The minimum height must stay under the 82 that OnInitDialog
    // shrinks the window to, or that resize would stop short.
    setMinimumSize(Dlu(0, 0, 187, 94).width(), 40);

    Label(this, 1159, QStringLiteral("이       름"), Dlu(7, 9, 36, 8));
    m_editName = Edit(this, IDC_NAME, Dlu(45, 7, 73, 14), false);
    m_editName->setMaxLength(39);
    m_btnGeneral = Button(this, IDC_REQUEST_GENERAL, QStringLiteral("일반 인증요청"), Dlu(125, 7, 55, 13));
    Label(this, 1160, QStringLiteral("전화번호"), Dlu(7, 27, 36, 8));
    m_editPhone = Edit(this, IDC_PHONE, Dlu(45, 25, 73, 14), true);
    m_editPhone->setMaxLength(20);
    m_btnSms = Button(this, IDC_REQUEST_SMS, QStringLiteral("SMS 인증요청"), Dlu(125, 25, 55, 13));
    m_btnSms->setDefault(true);
    Label(this, 1162, QStringLiteral("승인번호"), Dlu(7, 58, 36, 8));
    m_editNumber = Edit(this, IDC_APPROVAL_NO, Dlu(45, 55, 73, 14), true);
    // Nine digits at most, so toInt() cannot overflow: 999999999 is below 2147483647.
    m_editNumber->setMaxLength(9);
    m_btnConfirm = Button(this, IDC_CONFIRM, QStringLiteral("확인"), Dlu(125, 55, 55, 14));
    m_btnConfirm->setEnabled(false);
    m_labelRemain = Label(this, IDC_REMAIN, QStringLiteral("남은 시간"), Dlu(7, 79, 133, 8));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QString::number(TIMER_COUNTDOWN));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &CDlgAuth::OnTimer);
    connect(m_btnGeneral, &QPushButton::clicked, this, &CDlgAuth::OnRequestGeneral);
    connect(m_btnSms, &QPushButton::clicked, this, &CDlgAuth::OnRequestSms);
    connect(m_btnConfirm, &QPushButton::clicked, this, &CDlgAuth::OnConfirm);
}

// Runs once, at the first show; a second pass would take another 70 pixels off. m_rcWindow keeps
// the geometry from before the shrink. From 152 the height falls to 82, which hides the approval
// row starting at y 89.
void CDlgAuth::OnInitDialog()
{
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    writeControls();
    m_rcWindow = geometry();
    // Compact: the approval row and the remaining time lie below the window.
    resize(width(), height() - kCollapse);
}

void CDlgAuth::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgAuth::readControls()
{
    m_strName = m_editName->text();
    m_strPhone = m_editPhone->text();
    // An empty field gives 0.
    m_nApprovalNo = m_editNumber->text().toInt();
}

void CDlgAuth::writeControls()
{
    m_editName->setText(m_strName);
    m_editPhone->setText(m_strPhone);
    m_editNumber->setText(QString::number(m_nApprovalNo));
}

void CDlgAuth::Quit()
{
    // Set before reject(), so the caller finds it when exec() returns.
    m_bQuitRequested = true;
    m_timer->stop();
    reject();
}

// The phone number may be empty here and is only trimmed. Answer 0 ends the run, 3 closes the
// dialog without the quit flag, and any other leaves it open without a message.
void CDlgAuth::OnRequestGeneral()
{
    readControls();
    m_strName = m_strName.trimmed();
    m_strPhone = m_strPhone.trimmed();
    if (m_strName.isEmpty()) {
        AfxMessageBox(QStringLiteral("이름을 입력해 주세요"), MB_ICONWARNING);
        return;
    }
    const int result = m_app.ExecReturn(CDbCall("ca_AuthReq ('%s','%s','%s','%s','%s','%s',%d)", m_strID,
                                                m_strPassword, m_app.m_strInstallID, m_app.m_strComputerName,
                                                m_strName, m_strPhone, 0));
    if (result == 0) {
        AfxMessageBox(QStringLiteral("아이디나 비밀번호를 확인하세요."), MB_ICONWARNING);
        Quit();
    } else if (result == 3) {
        AfxMessageBox(QStringLiteral("일반인증 요청하였습니다."), MB_ICONWARNING);
        reject();
    }
}

// Needs a phone number, unlike the general request, and passes 1 instead of 0 as the last
// argument. Answers 0 and 1 end the run, 2 opens the number entry, others change nothing.
void CDlgAuth::OnRequestSms()
{
    readControls();
    m_strName = m_strName.trimmed();
    m_strPhone = m_strPhone.trimmed();
    if (m_strName.isEmpty()) {
        AfxMessageBox(QStringLiteral("이름을 입력해 주세요"), MB_ICONWARNING);
        return;
    }
    if (m_strPhone.isEmpty()) {
        AfxMessageBox(QStringLiteral("전화번호를 입력해 주세요"), MB_ICONWARNING);
        return;
    }
    const int result = m_app.ExecReturn(CDbCall("ca_AuthReq ('%s','%s','%s','%s','%s','%s',%d)", m_strID,
                                                m_strPassword, m_app.m_strInstallID, m_app.m_strComputerName,
                                                m_strName, StripPhone(m_strPhone), 1));
    if (result == 0) {
        AfxMessageBox(QStringLiteral("아이디나 비밀번호를 확인하세요."), MB_ICONWARNING);
        Quit();
    } else if (result == 1) {
        AfxMessageBox(QStringLiteral("등록된 관리자 전화번호가 없습니다."), MB_ICONWARNING);
        Quit();
    } else if (result == 2) {
        AfxMessageBox(QStringLiteral("관리자에게 문자인증 요청을 하였습니다."), MB_ICONWARNING);
        // Grows only from the compact height, 82 to 152. On a repeated request the window is
        // already above 120 and keeps its size, while the countdown starts over.
        if (height() <= kCompactHeight)
            resize(width(), height() + kCollapse);
        m_nRemainSec = kNumberSeconds;
        m_timer->start();
        m_btnConfirm->setEnabled(true);
        m_editNumber->setFocus();
    }
}

void CDlgAuth::OnTimer()
{
    // Shown before counting down: the first tick still reads 3 : 0, and the 181st reads 0 : 0 and
    // rejects the dialog, with the quit flag unset.
    m_labelRemain->setText(QString::asprintf("남은 시간 %2d : %2d", m_nRemainSec / 60, m_nRemainSec % 60));
    if (m_nRemainSec == 0) {
        m_timer->stop();
        reject();
    }
    --m_nRemainSec;
}

void CDlgAuth::OnConfirm()
{
    readControls();
    // Stopped before the call and its message, so that a late tick cannot reject the dialog ahead
    // of accept().
    m_timer->stop();
    const int result = m_app.ExecReturn(CDbCall("ca_AuthInput ('%s','%s','%s','%s',%d)", m_strID, m_strPassword,
                                                m_app.m_strInstallID, m_app.m_strComputerName, m_nApprovalNo));
    if (result != 0) {
        AfxMessageBox(QStringLiteral("인증되었습니다."), MB_ICONWARNING);
    } else {
        AfxMessageBox(QStringLiteral("인증 실패했습니다."), MB_ICONWARNING);
        m_bQuitRequested = true;
    }
    accept();
}

void CDlgAuth::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Enter is not handed on to QDialog, which would click the default SMS button whatever field
    // has the focus.
    QWidget* focus = focusWidget();
    if (focus == m_editName)
        m_editPhone->setFocus();
    else if (focus == m_editPhone)
        OnRequestSms();
    else if (focus == m_editNumber)
        OnConfirm();
    else
        focusNextChild();
}
