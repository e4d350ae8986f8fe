/*
 * Lets the operator pick one of two map providers with radio buttons. The constructor takes the
 * current choice from the application and shows it; saving reads the radios back into m_nMapType,
 * copies that to the application and the profile, asks for a restart and closes with OK.
 * Cancelling leaves both stores as they were.
 */
#include "orders/board/CDlgOrderMapType.h"

#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgOrderMapType::CDlgOrderMapType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("접수창 지도 설정"));
    m_radioDefault = new QRadioButton(QStringLiteral("기본"), this);
    m_radioDefault->setObjectName(QString::number(IDC_DEFAULT));
    m_radioNaver = new QRadioButton(QStringLiteral("네이버"), this);
    m_radioNaver->setObjectName(QString::number(IDC_NAVER));
    auto* group = new QButtonGroup(this);
    group->addButton(m_radioDefault, 0);
    group->addButton(m_radioNaver, 1);
    m_btnSave = new QPushButton(QStringLiteral("저장"), this);
    m_btnSave->setObjectName(QStringLiteral("1"));
    m_btnSave->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("취소"), this);
    m_btnCancel->setObjectName(QStringLiteral("2"));

    auto* radios = new QHBoxLayout;
    radios->addWidget(m_radioDefault);
    radios->addWidget(m_radioNaver);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addLayout(buttons);

    connect(m_btnSave, &QPushButton::clicked, this, &CDlgOrderMapType::OnSave);
    connect(m_btnCancel, &QPushButton::clicked, this, &CDlgOrderMapType::OnCancelButton);
    // Any stored value other than 1 is treated as 0, and without an application the member's
    // initial 0 stands, so one radio is checked at the start in each case.
    if (const CPloverApp* app = CPloverApp::Instance())
        m_nMapType = app->m_nOrderMapType == 1 ? 1 : 0;
    writeControls();
}

void CDlgOrderMapType::readControls()
{
    m_nMapType = m_radioNaver->isChecked() ? 1 : 0;
}

// Only one button needs setting: the button group is exclusive, so checking one radio unchecks the
// other.
void CDlgOrderMapType::writeControls()
{
    (m_nMapType == 1 ? m_radioNaver : m_radioDefault)->setChecked(true);
}

void CDlgOrderMapType::OnSave()
{
    // Has to come first, since both writes below take m_nMapType and not the radios.
    readControls();
    if (CPloverApp* app = CPloverApp::Instance())
        app->m_nOrderMapType = m_nMapType;
    CProfile::WriteProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("ORDERMAPTYPE"), m_nMapType);
    ShowMessageBox(QStringLiteral("프로그램 종료 후 다시 시작하세요!"), QString(), MB_OK);
    accept();
}

void CDlgOrderMapType::OnCancelButton()
{
    reject();
}

int CDlgOrderMapType::Run(QWidget* parent)
{
    CDlgOrderMapType dlg(parent);
    return dlg.exec();
}
