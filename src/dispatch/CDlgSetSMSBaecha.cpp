/*
 * Edits one on/off setting of the operator: the first show copies it from the application object
 * into the check box, and OK copies it back and writes it to the profile. Closing the dialog
 * leaves both as they were.
 */
#include "dispatch/CDlgSetSMSBaecha.h"

#include "core/CPloverApp.h"
#include "platform/CProfile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

CDlgSetSMSBaecha::CDlgSetSMSBaecha(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("SMS 배차 우선 설정"));
    setSizeGripEnabled(true);
    CPloverApp::PaintDialogBackground(this);

    m_chkSms = new QCheckBox(QStringLiteral("SMS 배차 우선"), this);
    m_chkSms->setObjectName(QString::number(IDC_CHECK_SMS));
    // Enter closes nothing: no button is the default.
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QString::number(IDC_OK));
    ok->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_chkSms, 0, 0, 1, 2);
    layout->addWidget(ok, 1, 0);
    layout->addWidget(close, 1, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The check box is filled once, on the first show; showing the same dialog again keeps its current
// state.
void CDlgSetSMSBaecha::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetSMSBaecha::OnInitDialog()
{
    m_bInitialised = true;
    // Any value other than 0 counts as on, though OK stores only 0 or 1.
    m_chkSms->setChecked(m_app.m_nSetSMSBaecha != 0);
}

void CDlgSetSMSBaecha::OnBnClickedOk()
{
    m_app.m_nSetSMSBaecha = m_chkSms->isChecked() ? 1 : 0;
    // Written under the login name, so each operator has a separate setting.
    CProfile::WriteProfileInt(QStringLiteral("SetSMSBaecha"), m_app.m_strLoginName, m_app.m_nSetSMSBaecha);
    accept();
}
