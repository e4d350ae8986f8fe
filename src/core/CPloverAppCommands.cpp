// The application's own commands and the region choice.
#include "core/CAboutDlg.h"
#include "core/CDlgServer.h"
#include "core/CPloverApp.h"
#include "platform/MessageBox.h"

#include <QDialog>

int CPloverApp::RunServerChoice(int& region)
{
    CDlgServer dlg;
    const int rc = RunModal(dlg) == QDialog::Accepted ? IDOK : IDCANCEL;
    // The region is handed back on cancel too, so look at the returned IDOK or IDCANCEL before
    // using it.
    region = dlg.m_nServer;
    return rc;
}

QString CPloverApp::MainTitle() const
{
    // The version is held in hundredths: 105 is shown as "1.05".
    return QStringLiteral("%1 - Ver %2").arg(m_company.m_strCoaliName, QString::asprintf("%0.2f", m_nVersion / 100.0));
}

void CPloverApp::OnAppAbout()
{
    CAboutDlg dlg(m_nVersion);
    RunModal(dlg);
}
