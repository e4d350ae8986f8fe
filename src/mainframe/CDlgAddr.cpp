/*
 * Builds the contact form and carries its values between the widgets and the public members. The
 * constructor shows the members' defaults, so values set afterwards appear only once writeControls
 * is called again. On 확인, onOk copies the widgets back and closes the dialog only when the name is
 * not blank.
 */
#include "mainframe/CDlgAddr.h"

#include "platform/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

CDlgAddr::CDlgAddr(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("연락처"));
    setObjectName(QString::number(IDD));
    auto* form = new QFormLayout(this);
    auto* kinds = new QWidget(this);
    auto* row = new QHBoxLayout(kinds);
    row->setContentsMargins(0, 0, 0, 0);
    m_radioShared = new QRadioButton(QStringLiteral("공용"), kinds);
    m_radioCompany = new QRadioButton(QStringLiteral("회사"), kinds);
    // Shared entries are not made here: 공용 only shows an entry's kind.
    m_radioShared->setEnabled(false);
    // Both buttons have the same parent, so Qt keeps them exclusive. Disabling stops clicks but
    // not setChecked, which lets writeControls still mark a shared entry.
    row->addWidget(m_radioShared);
    row->addWidget(m_radioCompany);
    form->addRow(QStringLiteral("구분"), kinds);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QString::number(IDC_NAME));
    // The limit also cuts text set by code, so a longer preset is shown, and read back, shortened
    // to 39 characters.
    m_editName->setMaxLength(39);
    form->addRow(QStringLiteral("이름"), m_editName);
    m_editTel = new QLineEdit(this);
    m_editTel->setObjectName(QString::number(IDC_TEL));
    m_editTel->setMaxLength(39);
    form->addRow(QStringLiteral("전화번호"), m_editTel);
    m_editMemo = new QLineEdit(this);
    m_editMemo->setObjectName(QString::number(IDC_MEMO));
    m_editMemo->setMaxLength(511);
    form->addRow(QStringLiteral("메모"), m_editMemo);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgAddr::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    writeControls();
}

void CDlgAddr::readControls()
{
    m_nKind = m_radioShared->isChecked() ? 0 : 1;
    m_strName = m_editName->text();
    m_strTel = m_editTel->text();
    m_strMemo = m_editMemo->text();
}

void CDlgAddr::writeControls()
{
    // Kinds other than 0 show as 회사 and are read back as 1.
    m_radioShared->setChecked(m_nKind == 0);
    m_radioCompany->setChecked(m_nKind != 0);
    m_editName->setText(m_strName);
    m_editTel->setText(m_strTel);
    m_editMemo->setText(m_strMemo);
}

void CDlgAddr::onOk()
{
    // Read first, because the test below looks at the member and not at the widget.
    readControls();
    // The server keeps no entry without a name.
    if (m_strName.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("이름을 입력하세요."), MB_ICONWARNING);
        return;
    }
    accept();
}
