#include "admin/AdminCommands.h"

#include "admin/CDlgCancelMsg.h"
#include "core/CPloverApp.h"
#include "platform/CCommandTable.h"

void RegisterAdminCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame)
{
    commands->Add(532, QStringLiteral("취소 사유"), [&app, frame] {
        CDlgCancelMsg dlg(app, frame);
        dlg.onInitDialog();
        app.RunModal(dlg);
    });
}
