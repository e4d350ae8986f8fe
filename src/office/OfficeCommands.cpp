/*
 * Registers two office commands that open modal dialogs, and offers the company choice as a
 * function.
 */
#include "office/OfficeCommands.h"

#include "core/CPloverApp.h"
#include "office/CDlgBasicCompany.h"
#include "office/CDlgCallMoneyTransfer.h"
#include "office/CDlgRebate.h"
#include "platform/CCommandTable.h"

void RegisterOfficeCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame)
{
    // The handler runs after this function has returned, so app, captured by reference, must
    // outlive the command table.
    commands->Add(144, QStringLiteral("충전금 이전"), [&app, frame] {
        CDlgCallMoneyTransfer dlg(app, frame);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
    commands->Add(151, QStringLiteral("환급 요청"),
                  [&app, frame] { CDlgRebate::Open(app, frame, app.m_nCompanyCode, 0); });
}

bool ChooseBasicCompany(CPloverApp& app, int& companyID, const std::function<int(CDlgBasicCompany&)>& run,
                        QWidget* parent)
{
    CDlgBasicCompany dlg(app, parent);
    dlg.m_nCompanyID = companyID;
    dlg.OnInitDialog();
    const int result = run ? run(dlg) : app.RunModal(dlg);
    if (result != QDialog::Accepted)
        return false;
    // Written only on acceptance; after a cancel the caller's companyID is unchanged.
    companyID = dlg.m_nCompanyID;
    return true;
}
