/*
 * Runs password entry in two steps through one edit box: m_bConfirm tells OnOK whether the box
 * holds the first entry or its repeat. OnOK copies the typed text into the public strings, which
 * outlive the accepted dialog so that the opener can pass them to SendChange. A mismatch leads
 * through StartOver back to the first step, and the destructor calls Wipe.
 */
#include "mainframe/CDlgPassChange.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "platform/OkCancelRow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char* kFirstPrompt = "변경하실 비밀번호를 입력하세요.";
const char* kSecondPrompt = "한번더 입력해 주세요.";

void Overwrite(QString& s)
{
    // fill keeps the length and writes zeros over the characters; it must precede clear, after
    // which there is nothing left to write over.
    s.fill(QChar(0));
    s.clear();
}
} // namespace

CDlgPassChange::CDlgPassChange(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgPassChange"));
    setWindowTitle(QStringLiteral("비밀번호변경"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("현재 비밀번호"), this), 0, 0);
    m_pCurrent = new QLineEdit(this);
    m_pCurrent->setObjectName(QString::number(kCurrentEditId));
    m_pCurrent->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_pCurrent, 0, 1);
    m_pPrompt = new QLabel(QString::fromUtf8(kFirstPrompt), this);
    m_pPrompt->setObjectName(QString::number(kPromptId));
    grid->addWidget(m_pPrompt, 1, 0, 1, 2);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(kPasswordEditId));
    m_pEdit->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_pEdit, 2, 0, 1, 2);
    const auto [buttons, ok, cancel] = MakeOkCancelRow(this);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgPassChange::~CDlgPassChange()
{
    // The edits are child widgets, deleted later by the base class destructor, so Wipe can still
    // reach them here.
    Wipe();
}

void CDlgPassChange::OnOK()
{
    if (!m_bConfirm) {
        m_strOldPwd = m_pCurrent->text();
        m_strNewPwd = m_pEdit->text();
        // The login trims what is typed; so does the change.
        if (m_strOldPwd.trimmed().isEmpty()) {
            AfxMessageBox(QStringLiteral("현재 비밀번호를 입력하세요."));
            m_pCurrent->setFocus();
            return;
        }
        // Blanks at the ends do not count: " abc " has a trimmed length of 3 and is refused.
        if (m_strNewPwd.trimmed().length() < 4) {
            AfxMessageBox(QStringLiteral("비밀번호는 4자리이상 입력하세요."));
            return;
        }
        m_bConfirm = true;
        // Locked for the second step, so the box keeps showing the current password that was just
        // checked.
        m_pCurrent->setEnabled(false);
        m_pPrompt->setText(QString::fromUtf8(kSecondPrompt));
        m_pEdit->clear();
        m_pEdit->setFocus();
        return;
    }
    m_strNewPwd2 = m_pEdit->text();
    if (m_strNewPwd != m_strNewPwd2) {
        AfxMessageBox(QStringLiteral("입력하신 비빌번호가 일치하지 않습니다.\n\n다시 입력해주세요."));
        StartOver();
        return;
    }
    // Only the boxes are emptied before closing; the strings must stay filled for the opener.
    m_pEdit->clear();
    m_pCurrent->clear();
    accept();
}

void CDlgPassChange::StartOver()
{
    m_pPrompt->setText(QString::fromUtf8(kFirstPrompt));
    m_pEdit->clear();
    // m_strOldPwd and the current-password box are left alone, so only the new password has to be
    // typed again.
    Overwrite(m_strNewPwd);
    Overwrite(m_strNewPwd2);
    m_bConfirm = false;
    m_pCurrent->setEnabled(true);
    m_pEdit->setFocus();
}

void CDlgPassChange::Wipe()
{
    Overwrite(m_strOldPwd);
    Overwrite(m_strNewPwd);
    Overwrite(m_strNewPwd2);
    if (m_pEdit)
        m_pEdit->clear();
    if (m_pCurrent)
        m_pCurrent->clear();
}

int CDlgPassChange::SendChange(CPloverApp& app, const QString& oldPwd, const QString& newPwd)
{
    // Needs no dialog object: the operator comes from the app, the passwords from the caller.
    const CResult<int> r = COfficeService(app).ChangePassword(app.m_nUserID, oldPwd, newPwd);
    if (r)
        AfxMessageBox(r.Message());
    else
        AfxMessageBox(r.Message(), MB_ICONWARNING);
    return r.Value();
}
