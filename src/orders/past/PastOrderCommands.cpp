/*
 * Registers two commands whose handlers open the past-order windows. The search window is modeless
 * and reused between runs, while the history lookup is built anew on the stack for each run.
 */
#include "orders/past/PastOrderCommands.h"

#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "orders/past/CDlgOList.h"
#include "orders/past/CDlgOldOrderList.h"
#include "platform/CCommandTable.h"

#include <QPointer>

void RegisterPastOrderCommands(CPloverApp& app, CMainFrame* frame, COrderWindowPool* orderWindows)
{
    // The handler's copies share this one pointer. QPointer turns null when the dialog is
    // destroyed, so the next run builds a new one.
    auto window = std::make_shared<QPointer<CDlgOldOrderList>>();
    frame->Commands()->Add(219, QStringLiteral("지난오더 조회"), [&app, frame, orderWindows, window] {
        if (!*window) {
            auto* dlg = new CDlgOldOrderList(app, frame);
            dlg->setWindowFlag(Qt::Window);
            // Without a window pool the two callbacks stay unset. They are assigned before
            // OnInitDialog runs.
            if (orderWindows) {
                dlg->m_fnTakeOrderWindow = [orderWindows] { return orderWindows->Take(); };
                dlg->m_fnBringOrderToFront = [orderWindows](int id) { return orderWindows->BringToFront(id); };
            }
            dlg->OnInitDialog();
            *window = dlg;
        }
        (*window)->show();
        (*window)->raise();
    });
    frame->Commands()->Add(976, QStringLiteral("과거내역 조회"), [&app, frame] {
        CDlgOList dlg(app, frame);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
}
