#pragma once
// The pool of order windows: at most 15; a closed window is hidden and
// handed out again.
#include "mainframe/IOrderWindows.h"

#include <QPointer>
#include <array>

class CDlgOrderNew;
class CPloverApp;
class QWidget;

class COrderWindowPool : public IOrderWindows {
public:
    static constexpr int kMaxWindows = 15;

    COrderWindowPool(CPloverApp& app, QWidget* parent);
    ~COrderWindowPool() override;

    // A free window, marked in use; null when all are taken (with a message
    // unless quiet).
    CDlgOrderNew* Take(bool quiet = false);
    bool OpenNewOrder() override;
    bool OpenPastOrderEntry() override;
    bool OpenOrder(int orderID) override;
    bool OpenIncomingCall(int companyCode, int callRecordID, const QString& line, const QString& caller) override;
    bool OpenOrderForCustomer(int companyCode, const QString& phone) override;
    int Created() const;
    CDlgOrderNew* Window(int index) const { return m_windows[size_t(index)]; }
    // The slot of a window of this pool, -1 for another window.
    int IndexOf(const CDlgOrderNew* w) const;
    // The window that shows the stored order now, or null.
    CDlgOrderNew* Showing(int orderID) const;
    // That window brought to the front; false when none shows the order.
    bool BringToFront(int orderID);

private:
    bool OpenNew(bool pastEntry);
    CPloverApp& m_app;
    QWidget* m_parent;
    std::array<QPointer<CDlgOrderNew>, kMaxWindows> m_windows;
};
