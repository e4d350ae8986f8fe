// 번호추가 of the order window: the caller's number linked to a customer, or
// a new customer under it, through the incoming-number dialog; the customer
// chosen becomes the orderer.
#include "orders/entry/CDlgOrderNew.h"

#include "orders/entry/CIncomingNumberOpener.h"

#include <QPushButton>

void CDlgOrderNew::WireAddPhone()
{
    auto* button = Ctl<QPushButton>(497);
    connect(button, &QPushButton::clicked, this, [this] { OnBnClickedAddPhone(); });
    button->setEnabled(bool(CIncomingNumberOpener::open));
}

void CDlgOrderNew::OnBnClickedAddPhone()
{
    if (!CIncomingNumberOpener::open)
        return;
    DoDataExchange(true);
    // under the phone field, one pixel below it, 600 by 300
    const QWidget* phone = Control(761);
    const QRect at(phone->mapToGlobal(QPoint(0, phone->height() + 1)), QSize(600, 300));
    const int customerId = CIncomingNumberOpener::open(this, at, m_nCompanyId, m_strPhone);
    if (customerId > 0)
        LoadOrdererByCustomerId(customerId);
}
