/*
 * Makes the call list hidden, hands it to the main frame and, if there is a board, ties the two
 * together with callbacks in both directions.
 */
#include "messaging/MessagingCommands.h"

#include "mainframe/CMainFrame.h"
#include "messaging/CDlgCallList.h"
#include "orders/board/CViewHome.h"

#include <QPointer>

CDlgCallList* CreateCallList(CPloverApp& app, CMainFrame* frame, COrderWindowPool* pool, CViewHome* board)
{
    auto* list = new CDlgCallList(app, pool, frame);
    list->setWindowFlag(Qt::Window);
    list->hide();
    frame->m_pCallList = list;
    if (board) {
        // QPointer turns null once its widget is destroyed, so a callback that outlives the other
        // side does nothing.
        const QPointer<CDlgCallList> guard(list);
        const QPointer<CViewHome> view(board);
        board->SetCallListOpener(
            [guard] {
                if (guard)
                    guard->setVisible(!guard->isVisible());
            },
            [guard] { return guard && guard->isVisible(); });
        list->m_fnShownChanged = [view](bool) {
            if (view)
                view->OnCallListShown();
        };
    }
    return list;
}
