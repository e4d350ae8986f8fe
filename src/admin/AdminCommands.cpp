/*
 * Binds command numbers to the office's settings windows. Each handler builds its dialog on the
 * stack, initialises it and runs it modally through the application, so nothing of the dialog
 * outlives the command. The company list goes through OnUserCoID, which also brings the document
 * and the combos up to date.
 */
#include "admin/AdminCommands.h"

#include "admin/CDlgCancelMsg.h"
#include "admin/CDlgDemandRequest.h"
#include "admin/CDlgSetCostType.h"
#include "admin/CDlgTodayReport.h"
#include "admin/CDlgUserCoID.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CCommandTable.h"

void RegisterAdminCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame,
                           std::function<void()> refillCompanyCombos)
{
    // The handlers keep a reference to the app and the bare frame pointer, so both must outlive
    // the command table.
    commands->Add(532, QStringLiteral("취소 사유"), [&app, frame] {
        CDlgCancelMsg dlg(app, frame);
        dlg.onInitDialog();
        app.RunModal(dlg);
    });
    commands->Add(32906, QStringLiteral("회사목록 설정"),
                  [&app, frame, refill = std::move(refillCompanyCombos)] { OnUserCoID(app, frame, refill); });
    commands->Add(1176, QStringLiteral("금일 통계"), [&app, frame] {
        CDlgTodayReport dlg(app, frame);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
    commands->Add(131, QStringLiteral("기사수수료 설정"), [&app, frame] {
        CDlgSetCostType dlg(app, frame);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
    commands->Add(2097, QStringLiteral("요청 사항"), [&app, frame] {
        CDlgDemandRequest dlg(app, frame);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
}

bool OnUserCoID(CPloverApp& app, QWidget* parent, const std::function<void()>& refillCompanyCombos)
{
    CDlgUserCoID dlg(app, parent);
    // Set before OnInitDialog so that the dialog starts from the current scope.
    dlg.m_nScope = app.m_bAllCompanies ? 1 : 0;
    dlg.m_nUserID = app.m_nUserID;
    dlg.OnInitDialog();
    if (app.RunModal(dlg) != QDialog::Accepted)
        return false;
    // The scope and the document's companies are renewed before the refill callback runs.
    app.m_bAllCompanies = dlg.m_nScope != 0;
    if (app.m_pDoc)
        app.m_pDoc->LoadOurCompany2();
    // Calling an empty std::function throws, and the registration's default argument is empty.
    if (refillCompanyCombos)
        refillCompanyCombos();
    return true;
}
