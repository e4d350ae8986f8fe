/*
 * Hands out order windows from a fixed set of slots and opens them for a new order, a stored
 * order, an incoming call or a given customer. An opener that needs a window gets it from Take,
 * already prepared and marked in use, then fills in its company, order or caller and shows it. The
 * in-use flag and the visibility decide together whether a window is free. The slots are
 * QPointers, so a window destroyed by Qt leaves an empty slot that Take can fill again.
 */
#include "orders/entry/COrderWindowPool.h"

#include "core/CPloverApp.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/MessageBox.h"

#include <QTabWidget>

COrderWindowPool::COrderWindowPool(CPloverApp& app, QWidget* parent) : m_app(app), m_parent(parent) {}

COrderWindowPool::~COrderWindowPool()
{
    // A window that has a parent is deleted by Qt along with that parent; only parentless ones are
    // deleted here.
    for (auto& w : m_windows)
        if (w && !w->parent())
            delete w.data();
}

int COrderWindowPool::Created() const
{
    int n = 0;
    for (const auto& w : m_windows)
        n += w ? 1 : 0;
    return n;
}

int COrderWindowPool::IndexOf(const CDlgOrderNew* w) const
{
    // Without the test of w, a null argument would match the first empty slot.
    for (size_t i = 0; i < m_windows.size(); ++i)
        if (w && m_windows[i] == w)
            return int(i);
    return -1;
}

CDlgOrderNew* COrderWindowPool::Showing(int orderID) const
{
    if (orderID <= 0)
        return nullptr;
    for (const auto& w : m_windows)
        if (w && w->m_bInUse && w->isVisible() && w->m_nOrderId == orderID)
            return w;
    return nullptr;
}

bool COrderWindowPool::BringToFront(int orderID)
{
    CDlgOrderNew* w = Showing(orderID);
    if (!w)
        return false;
    w->showNormal();
    w->raise();
    w->activateWindow();
    return true;
}

CDlgOrderNew* COrderWindowPool::Take(bool quiet)
{
    // Hidden windows are reused before a new one is made, so a slot is filled only when no
    // existing window is free.
    for (auto& w : m_windows)
        if (w && !w->m_bInUse && !w->isVisible()) {
            w->PrepareForUse();
            w->m_bInUse = true;
            return w;
        }
    for (auto& w : m_windows)
        if (!w) {
            w = new CDlgOrderNew(m_app, m_parent);
            w->setWindowFlag(Qt::Window);
            w->m_pPool = this;
            w->PrepareForUse();
            w->m_bInUse = true;
            return w;
        }
    if (!quiet)
        AfxMessageBox(QStringLiteral("최대창수 초과 입니다.창을 닫아 주세요."));
    return nullptr;
}

bool COrderWindowPool::OpenNewOrder() { return OpenNew(false); }

bool COrderWindowPool::OpenPastOrderEntry() { return OpenNew(true); }

bool COrderWindowPool::OpenNew(bool pastEntry)
{
    CDlgOrderNew* w = Take();
    if (!w)
        return false;
    // The operator's default company, else his own, receives the order.
    w->m_nCompanyId = m_app.m_nBasicCoID != -1 ? m_app.m_nBasicCoID : m_app.m_nCompanyCode;
    w->SetReceiveCompany(w->m_nCompanyId, false);
    w->Control(527)->setEnabled(true);
    w->m_bDispatchFlag = true;
    w->Tab()->setCurrentIndex(0);
    if (pastEntry)
        w->OnBnClickedReceiptTime();
    w->show();
    w->raise();
    w->activateWindow();
    if (QWidget* phone = w->Control(761))
        phone->setFocus();
    return true;
}

bool COrderWindowPool::OpenOrder(int orderID)
{
    // an order opens once: its window comes to the front
    if (BringToFront(orderID))
        return true;
    CDlgOrderNew* w = Take();
    if (!w)
        return false;
    // LoadOrder takes no argument, so the id goes into the window first. When loading fails, the
    // form is reset and the flag dropped while the window is still hidden, which lets Take hand it
    // out again.
    w->m_nOrderId = orderID;
    w->m_bDispatchFlag = true;
    if (!w->LoadOrder()) {
        w->ResetForm();
        w->m_bInUse = false;
        return false;
    }
    w->show();
    w->raise();
    w->activateWindow();
    if (QWidget* phone = w->Control(761))
        phone->setFocus();
    return true;
}

bool COrderWindowPool::OpenIncomingCall(int companyCode, int callRecordID, const QString& line,
                                        const QString& caller)
{
    // Quiet: with all windows taken, a call returns false and no message box interrupts the
    // operator.
    CDlgOrderNew* w = Take(true);
    if (!w)
        return false;
    w->m_nCompanyId = companyCode;
    if (callRecordID != 0)
        w->m_nCallListId = callRecordID;
    w->Tab()->setCurrentIndex(0);
    w->show();
    w->raise();
    w->PresetIncomingCall(line, caller);
    return true;
}

bool COrderWindowPool::OpenOrderForCustomer(int companyCode, const QString& phone)
{
    CDlgOrderNew* w = Take();
    if (!w)
        return false;
    w->m_nCompanyId = companyCode;
    w->m_bDispatchFlag = true;
    w->PresetCustomer(companyCode, phone);
    w->Tab()->setCurrentIndex(0);
    w->show();
    w->raise();
    w->activateWindow();
    if (QWidget* field = w->Control(761))
        field->setFocus();
    return true;
}
