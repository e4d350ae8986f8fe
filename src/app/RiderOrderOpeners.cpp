/*
 * Connects the order board and the past-order list to the rider dialogs by filling in their
 * callbacks. A request there reaches a lambda here, which opens the matching dialog with the
 * rider's data. The lambdas keep app by reference and the frame and board as plain pointers, so
 * they may be called only while these exist. Without a board, only the past-order callback is set.
 */
#include "app/RiderOrderOpeners.h"

#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "mainframe/CDlgKindRider.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CDlgOrderPushReq.h"
#include "orders/board/CViewHome.h"
#include "orders/past/CDlgOldOrderList.h"
#include "riders/CDlgRiderCoin.h"
#include "riders/CDlgRiderOutsideReg.h"
#include "riders/CDlgStopAdd.h"
#include "web/CDlgRiderPos.h"

#include <memory>

namespace {

// The board's sharing dialogs with the bad outside rider's registration.
class CBoardShareDialogs : public COrderPushDialogs {
public:
    CBoardShareDialogs(CPloverApp& app, QWidget* parent) : COrderPushDialogs(app, parent), m_app(app), m_pParent(parent)
    {
    }
    // Goes with the override below: the answer is true because RegisterBadRider really opens a
    // registration.
    bool CanRegisterBadRider() const override { return true; }
    void RegisterBadRider(const QString& company, const QString& name, const QString& phone) override
    {
        CDlgRiderOutsideReg::Open(m_app, m_pParent, company, name, phone);
    }

private:
    CPloverApp& m_app;
    QWidget* m_pParent;
};

} // namespace

void SetRiderOrderOpeners(CPloverApp& app, CMainFrame* frame, CViewHome* board)
{
    if (board) {
        board->m_openers.riderStop = [&app, frame](const CViewHome::RiderStopPreset& preset) {
            // The preset fields are filled in before OnInitDialog, so that it finds the rider
            // already set.
            CDlgStopAdd dlg(app, frame);
            dlg.m_nCompany = preset.nCompanyID;
            dlg.m_nRiderKey = preset.nRiderID;
            dlg.m_nRiderNo = preset.nRiderNo;
            dlg.m_strRiderName = preset.strRiderName;
            dlg.OnInitDialog();
            app.RunModal(dlg);
        };
        // 32807: the deposit dialog of the order's rider.
        board->m_openers.riderCharge = [&app, frame](int riderID) { CDlgRiderCoin::Open(app, frame, riderID); };
        // 32921: the board's rider position window.
        board->m_openers.riderPosition = [&app, board](int riderID, int orderID) {
            CDlgRiderPos::Open(app, board, riderID, orderID);
        };
        // 204/205: the board has made the 10-day check.
        board->m_openers.kindRider = [&app, board](int riderID, bool kind) {
            // Open's pointer is turned into yes or no: null is reported to the board as false.
            return CDlgKindRider::Open(app, board, riderID, kind ? CDlgKindRider::ModeKind : CDlgKindRider::ModeUnkind,
                                       0)
                   != nullptr;
        };
        board->SetShareDialogs(std::make_unique<CBoardShareDialogs>(app, frame));
    }
    // A static member, shared by all past-order lists, so it is set outside the test for a board.
    CDlgOldOrderList::s_fnRiderStop = [&app](QWidget* parent, const CObjOrder& order) {
        CDlgStopAdd::Open(app, parent, order.m_nRef62, order.m_nRiderID);
    };
}
