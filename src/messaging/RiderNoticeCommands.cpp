/*
 * Registers a toggle command whose window is made on demand and found again among the frame's
 * direct children, so no pointer to it is stored.
 */
#include "messaging/RiderNoticeCommands.h"

#include "mainframe/CMainFrame.h"
#include "messaging/CDlgGongJI.h"
#include "platform/CCommandTable.h"

#include <memory>

void RegisterRiderNoticeCommand(CPloverApp& app, CMainFrame* frame)
{
    // The shown flag of the command; the window clears it when closed.
    auto shown = std::make_shared<bool>(false);
    frame->Commands()->Add(243, QStringLiteral("기사 공지"), [&app, frame, shown] {
        CDlgGongJI* dlg = RiderNoticeWindow(frame);
        if (!dlg) {
            dlg = new CDlgGongJI(app, frame);
            // Without this reset the flag would stay true after a close, and the next command
            // would hide the window instead of showing it.
            dlg->m_fnClosed = [shown] { *shown = false; };
        }
        *shown = !*shown;
        dlg->setVisible(*shown);
        if (*shown) {
            dlg->raise();
            dlg->activateWindow();
        }
    });
}

CDlgGongJI* RiderNoticeWindow(CMainFrame* frame)
{
    return frame ? frame->findChild<CDlgGongJI*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
