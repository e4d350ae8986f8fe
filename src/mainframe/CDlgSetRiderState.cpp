/*
 * Edits a rider's duty state and location text. The constructor shows the default members, so an
 * opener that presets m_nState or m_strLocation must call writeControls before running the dialog.
 * OK reads the controls back into the members and closes, and saving them is left to the opener.
 */
#include "mainframe/CDlgSetRiderState.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CDlgSetRiderState::CDlgSetRiderState(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("기사 상태 설정"));
    setObjectName(QString::number(IDD));
    auto* form = new QFormLayout(this);
    // The radio buttons share this parent, which makes them exclude each other and lets the form
    // treat them as one field.
    auto* states = new QWidget(this);
    auto* row = new QHBoxLayout(states);
    row->setContentsMargins(0, 0, 0, 0);
    m_radioOff = new QRadioButton(QStringLiteral("퇴근"), states);
    m_radioOff->setObjectName(QString::number(IDC_OFF_DUTY));
    m_radioOn = new QRadioButton(QStringLiteral("출근"), states);
    m_radioOn->setObjectName(QString::number(IDC_ON_DUTY));
    row->addWidget(m_radioOff);
    row->addWidget(m_radioOn);
    form->addRow(QStringLiteral("기사 상태"), states);
    m_editLocation = new QLineEdit(this);
    m_editLocation->setObjectName(QString::number(IDC_LOCATION));
    m_editLocation->setMaxLength(39);
    form->addRow(QStringLiteral("현재 위치"), m_editLocation);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSetRiderState::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    writeControls();
}

void CDlgSetRiderState::readControls()
{
    // With neither button checked the state counts as 1, on duty.
    m_nState = m_radioOff->isChecked() ? 0 : 1;
    m_strLocation = m_editLocation->text().trimmed();
}

void CDlgSetRiderState::writeControls()
{
    // Any value other than 0 shows as on duty and is read back as 1.
    m_radioOn->setChecked(m_nState != 0);
    m_radioOff->setChecked(m_nState == 0);
    m_editLocation->setText(m_strLocation);
}

void CDlgSetRiderState::onOk()
{
    readControls();
    accept();
}
