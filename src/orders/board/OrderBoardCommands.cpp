#include "orders/board/OrderBoardCommands.h"

#include "mainframe/CMainFrame.h"
#include "orders/board/CDlgOrderPushReq.h"
#include "orders/board/CViewHome.h"

#include <memory>

CViewHome* RegisterOrderBoardCommands(CPloverApp& app, CMainFrame* frame)
{
    auto* board = new CViewHome(frame, frame);
    board->m_fnShowBadRiderAlert = [frame](int orderID) { frame->ShowBadRiderAlert(orderID); };
    board->OnInitialUpdate();
    // The board's hand-over asks for the target company.
    board->SetShareDialogs(std::make_unique<COrderPushDialogs>(app, frame));
    return board;
}
