#include "dispatch/DispatchCommands.h"

#include "core/CPloverApp.h"
#include "dispatch/CDlgBaechaGroup.h"
#include "dispatch/CDlgSetBaecha.h"
#include "dispatch/CDlgSetSMSBaecha.h"
#include "document/CPloverDoc.h"
#include "platform/CCommandTable.h"

void RegisterDispatchCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame)
{
    commands->Add(148, QStringLiteral("배차 그룹"), [&app, frame] {
        CDlgBaechaGroup dlg(app, frame);
        app.RunModal(dlg);
        // The next order window lists the groups as they are now.
        if (CPloverDoc* doc = app.Document())
            doc->ReloadBaechaGroups();
    });
    commands->Add(32890, QStringLiteral("기본 배차그룹 설정"), [&app, frame] {
        CDlgSetBaecha dlg(app, frame);
        app.RunModal(dlg);
    });
    commands->Add(32891, QStringLiteral("SMS 우선 배차 설정"), [&app, frame] {
        CDlgSetSMSBaecha dlg(app, frame);
        app.RunModal(dlg);
    });
}
