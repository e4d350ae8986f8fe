#include "mainframe/CDlgSetPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QLineEdit* Edit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}
int ComboValue(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentIndex(); }
void SetComboValue(QComboBox* c, int v) { c->setCurrentIndex(v >= 0 && v < c->count() ? v : 0); }
} // namespace

CDlgSetPort::CDlgSetPort(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("키폰설정"));
    setObjectName(QString::number(IDD));
    auto* column = new QVBoxLayout(this);

    auto* cti = new QGroupBox(QStringLiteral("CTI 서버"), this);
    auto* ctiForm = new QFormLayout(cti);
    m_checkUseKey = new QCheckBox(QStringLiteral("CTI 서버 사용"), cti);
    ctiForm->addRow(m_checkUseKey);
    m_editServerIP = Edit(cti, 79);
    ctiForm->addRow(QStringLiteral("서버 주소"), m_editServerIP);
    m_editServerIP2 = Edit(cti, 79);
    ctiForm->addRow(QStringLiteral("예비 서버 주소"), m_editServerIP2);
    m_editKeyID0 = Edit(cti, 255);
    ctiForm->addRow(QStringLiteral("내선번호"), m_editKeyID0);
    m_editCancelNum = Edit(cti, 255);
    ctiForm->addRow(QStringLiteral("제외번호"), m_editCancelNum);
    m_checkCidCheck = new QCheckBox(QStringLiteral("접속 확인"), cti);
    ctiForm->addRow(m_checkCidCheck);
    m_comboPopupType = new QComboBox(cti);
    m_comboPopupType->addItems({QStringLiteral("접수창"), QStringLiteral("알림창")});
    ctiForm->addRow(QStringLiteral("팝업 방식"), m_comboPopupType);
    column->addWidget(cti);

    auto* phone = new QGroupBox(QStringLiteral("인터넷 전화"), this);
    auto* phoneForm = new QFormLayout(phone);
    m_checkUseUplusKey = new QCheckBox(QStringLiteral("인터넷 전화 사용"), phone);
    phoneForm->addRow(m_checkUseUplusKey);
    m_editUplusID = Edit(phone, 79);
    phoneForm->addRow(QStringLiteral("아이디"), m_editUplusID);
    m_editUplusPwd = Edit(phone, 79);
    m_editUplusPwd->setEchoMode(QLineEdit::Password);
    phoneForm->addRow(QStringLiteral("비밀번호"), m_editUplusPwd);
    m_checkUseUplusCid = new QCheckBox(QStringLiteral("인터넷 전화 발신번호 사용"), phone);
    phoneForm->addRow(m_checkUseUplusCid);
    m_comboUplusCidType = new QComboBox(phone);
    m_comboUplusCidType->addItems({QStringLiteral("0"), QStringLiteral("1")});
    phoneForm->addRow(QStringLiteral("발신번호 방식"), m_comboUplusCidType);
    m_checkUseWebCid = new QCheckBox(QStringLiteral("웹 발신번호 사용"), phone);
    phoneForm->addRow(m_checkUseWebCid);
    column->addWidget(phone);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSetPort::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    writeControls();
}

void CDlgSetPort::readControls()
{
    m_nUseKey = m_checkUseKey->isChecked() ? 1 : 0;
    m_strServerIP = m_editServerIP->text().trimmed();
    m_strServerIP2 = m_editServerIP2->text().trimmed();
    m_strKeyID0 = m_editKeyID0->text().trimmed();
    m_strCancelNum = m_editCancelNum->text().trimmed();
    m_nCidCheck = m_checkCidCheck->isChecked() ? 1 : 0;
    m_strUplusID = m_editUplusID->text().trimmed();
    m_strUplusPwd = m_editUplusPwd->text();
    m_nPopupType = ComboValue(m_comboPopupType);
    m_nUseUplusKey = m_checkUseUplusKey->isChecked() ? 1 : 0;
    m_nUplusCidType = ComboValue(m_comboUplusCidType);
    m_nUseUplusCid = m_checkUseUplusCid->isChecked() ? 1 : 0;
    m_nUseWebCid = m_checkUseWebCid->isChecked() ? 1 : 0;
}

void CDlgSetPort::writeControls()
{
    m_checkUseKey->setChecked(m_nUseKey != 0);
    m_editServerIP->setText(m_strServerIP);
    m_editServerIP2->setText(m_strServerIP2);
    m_editKeyID0->setText(m_strKeyID0);
    m_editCancelNum->setText(m_strCancelNum);
    m_checkCidCheck->setChecked(m_nCidCheck != 0);
    m_editUplusID->setText(m_strUplusID);
    m_editUplusPwd->setText(m_strUplusPwd);
    SetComboValue(m_comboPopupType, m_nPopupType);
    m_checkUseUplusKey->setChecked(m_nUseUplusKey != 0);
    SetComboValue(m_comboUplusCidType, m_nUplusCidType);
    m_checkUseUplusCid->setChecked(m_nUseUplusCid != 0);
    m_checkUseWebCid->setChecked(m_nUseWebCid != 0);
}

void CDlgSetPort::onOk()
{
    readControls();
    accept();
}
