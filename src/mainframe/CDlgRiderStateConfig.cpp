/*
 * Lets the user choose between two display types with a pair of radio buttons. The opener sets
 * m_nType, calls writeControls so the buttons show it, and reads m_nType back once the dialog is
 * accepted. Accepting only copies the buttons into m_nType; saving is a separate step, done by
 * passing the value to Store.
 */
#include "mainframe/CDlgRiderStateConfig.h"

#include "core/CPloverApp.h"
#include "platform/CProfile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgRiderStateConfig::CDlgRiderStateConfig(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("팝업 설정"));
    setObjectName(QString::number(IDD));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_radioDocked = new QRadioButton(QStringLiteral("도킹"), this);
    m_radioDocked->setObjectName(QString::number(IDC_DOCKED));
    m_radioPopup = new QRadioButton(QStringLiteral("팝업"), this);
    m_radioPopup->setObjectName(QString::number(IDC_POPUP));
    row->addWidget(m_radioDocked);
    row->addWidget(m_radioPopup);
    column->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* apply = buttons->addButton(QStringLiteral("적용"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgRiderStateConfig::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    writeControls();
}

// Gives 1 for the popup button and 0 otherwise. A preset of 5 is shown as popup by writeControls
// and so comes back as 1.
void CDlgRiderStateConfig::readControls() { m_nType = m_radioPopup->isChecked() ? 1 : 0; }

void CDlgRiderStateConfig::writeControls()
{
    m_radioPopup->setChecked(m_nType != 0);
    m_radioDocked->setChecked(m_nType == 0);
}

void CDlgRiderStateConfig::onOk()
{
    readControls();
    accept();
}

void CDlgRiderStateConfig::Store(CPloverApp& app, int type)
{
    app.m_nRiderStateType = type;
    CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("RIDER_STATE_TYPE"), type);
}
