/*
 * Creates the order board for a frame and hands it callbacks for the windows it opens, so the
 * board reaches them without building them itself.
 */
#include "orders/board/OrderBoardCommands.h"

#include "mainframe/CMainFrame.h"
#include "dispatch/CDlgSimpleGongji.h"
#include "document/CPloverDoc.h"
#include "orders/board/CDlgOrderPushReq.h"
#include "orders/board/CViewHome.h"

#include <memory>

CViewHome* RegisterOrderBoardCommands(CPloverApp& app, CMainFrame* frame)
{
    auto* board = new CViewHome(frame, frame);
    // Set ahead of OnInitialUpdate, so the alert is already in place during the board's first
    // update.
    board->m_fnShowBadRiderAlert = [frame](int orderID) { frame->ShowBadRiderAlert(orderID); };
    board->OnInitialUpdate();
    SetBoardOpeners(app, board);
    // The board's hand-over asks for the target company.
    board->SetShareDialogs(std::make_unique<COrderPushDialogs>(app, frame));
    return board;
}

void SetBoardOpeners(CPloverApp& app, CViewHome* board)
{
    // 32908 and the double click on a handed-over order: the rider notice
    board->m_openers.riderNotice = [&app, board](int orderID) {
        const CPloverDoc* doc = board->GetDocument();
        if (!doc)
            return;
        // find leaves the map unchanged for an unknown id, where operator[] would insert an empty
        // entry.
        auto it = doc->m_mapOrder.find(orderID);
        if (it != doc->m_mapOrder.end() && it->second)
            CDlgSimpleGongji::Open(app, *it->second, board);
    };
}
