/*
 * Answers dialogs in code by filling their members, pushing those to the controls and calling the
 * handler directly, and points the profile at a test folder.
 */
#include "support/DemoOperator.h"

#include "app/CDlgLogIn.h"
#include "core/CDlgServer.h"
#include "platform/CProfile.h"

#include <QDir>

int AnswerAsDemoOperator(QDialog& dlg)
{
    if (auto* server = qobject_cast<CDlgServer*>(&dlg)) {
        server->m_nServer = 3;
        server->writeControls();
        server->onOk();
        return server->result();
    }
    if (auto* login = qobject_cast<CDlgLogIn*>(&dlg)) {
        login->m_strID = QStringLiteral("demo");
        login->m_strPassword = QStringLiteral("demo1234");
        login->writeControls();
        login->OnLogin();
        return login->result();
    }
    return -1;
}

int AnswerAsOperator(QDialog& dlg, const QString& loginId, const QString& password)
{
    auto* login = qobject_cast<CDlgLogIn*>(&dlg);
    // Anything but a login falls through, so the server choice still gets region 3 and an unknown
    // window still gives -1.
    if (!login)
        return AnswerAsDemoOperator(dlg);
    login->m_pause = [](int) {};
    login->m_strID = loginId;
    login->m_strPassword = password;
    login->writeControls();
    login->OnLogin();
    return login->result();
}

void UseDemoProfile(const QString& folder)
{
    // The override comes first so that both writes land in the folder's profile.ini.
    CProfile::SetFileOverride(QDir(folder).filePath(QStringLiteral("profile.ini")));
    CProfile::WriteProfileInt("SETTING", "SERVER", 3);
    CProfile::WriteProfileInt("SETTING", "AutoRefresh", 0);
}
