/*
 * Lets the user type a new password, hidden on screen, and keeps it in m_strNewPassword for the
 * caller. The value counts only when the dialog was accepted, since a refused entry also stays in
 * the member.
 */
#include "core/CDlgInitPwd.h"
#include "core/CPloverApp.h"

#include "platform/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }
} // namespace

CDlgInitPwd::CDlgInitPwd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("비밀번호 초기화"));
    CPloverApp::PaintDialogBackground(this);
    setFixedSize(Dlu(0, 0, 116, 78).size());

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QString::number(IDC_NEW_PASSWORD));
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setGeometry(Dlu(7, 5, 101, 14));

    // Advice only: onOk takes a password from 4 characters on.
    auto* warning = new QLabel(QStringLiteral("* 경고 : 6자리 이하는 유출 가능성이 매우 높습니다!"), this);
    warning->setWordWrap(true);
    warning->setGeometry(Dlu(11, 22, 95, 19));

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(Dlu(7, 48, 50, 23));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setGeometry(Dlu(58, 48, 50, 23));
    connect(ok, &QPushButton::clicked, this, &CDlgInitPwd::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Empties the edit and overwrites the member's characters with zeros. A copy the caller took
// earlier keeps its text, because fill() detaches shared string data.
CDlgInitPwd::~CDlgInitPwd()
{
    m_edit->clear();
    m_strNewPassword.fill(QChar(0));
}

void CDlgInitPwd::readControls()
{
    m_strNewPassword = m_edit->text();
}

void CDlgInitPwd::writeControls()
{
    m_edit->setText(m_strNewPassword);
}

void CDlgInitPwd::onOk()
{
    readControls();
    // Trimmed before the length is checked, so three letters between blanks count as 3 and are
    // refused. The edit itself keeps what was typed.
    m_strNewPassword = m_strNewPassword.trimmed();
    if (m_strNewPassword.size() < kMinLength || m_strNewPassword.size() > kMaxLength) {
        AfxMessageBox(QStringLiteral("4자리 이상 입력하세요!"), MB_OK);
        return;
    }
    accept();
}
