/*
 * Carries one end of the order, start or destination, into the customer record dialog and back.
 * OpenCustomerRecord reads the form, fills the dialog from that end's members, runs it and, after
 * Accepted, copies the values into the same members and redraws the form. The order holds payment
 * as a pay kind plus a credit kind while the record has a single number, so CustomerPayKind
 * translates on the way in and OrderPayKind on the way out. Both ends share that one payment, so
 * the record of either end can change it.
 */
#include "orders/entry/CDlgOrderNew.h"

#include "core/CPloverApp.h"
#include "customers/CDlgCustomerInfo2.h"

#include <QAbstractButton>

namespace {

// The order's payment kinds that the customer record knows.
constexpr int kOrderPrepaid = 0, kOrderCollect = 1, kOrderCredit = 2, kOrderTransfer = 3, kOrderCard = 5;

} // namespace

void CDlgOrderNew::WireCustomerRecord()
{
    connect(Ctl<QAbstractButton>(528), &QAbstractButton::clicked, this, [this] { OnBnClickedStartCustomer(); });
    connect(Ctl<QAbstractButton>(530), &QAbstractButton::clicked, this, [this] { OnBnClickedDestCustomer(); });
}

// Folds the order's pair into one number from 0 to 5. Credit kinds 0, 1 and 2 become 1, 2 and 3,
// so order kind 2 with credit kind 1 gives 2. A credit kind outside that range, or an order kind
// not listed, gives 0.
int CDlgOrderNew::CustomerPayKind(int orderPayKind, int creditKind)
{
    switch (orderPayKind) {
    case kOrderPrepaid:
    case kOrderCollect: return 0;
    case kOrderCredit: return creditKind >= 0 && creditKind <= 2 ? 1 + creditKind : 0;
    case kOrderTransfer: return 4;
    case kOrderCard: return 5;
    default: return 0;
    }
}

// Splits the record's number again: 3 gives credit with credit kind 2. The credit kind is cleared
// first, so that a change to transfer or card leaves no old one behind. Numbers outside 1 to 5
// give prepaid.
void CDlgOrderNew::OrderPayKind(int customerPayKind, int& orderPayKind, int& creditKind)
{
    creditKind = 0;
    switch (customerPayKind) {
    case 1:
    case 2:
    case 3:
        orderPayKind = kOrderCredit;
        creditKind = customerPayKind - 1;
        break;
    case 4: orderPayKind = kOrderTransfer; break;
    case 5: orderPayKind = kOrderCard; break;
    default: orderPayKind = kOrderPrepaid; break;
    }
}

void CDlgOrderNew::OpenCustomerRecord(bool start)
{
    DoDataExchange(true);
    CDlgCustomerInfo2 dlg(m_app, this);
    dlg.m_nCompanyID = m_nCompanyId;
    dlg.m_nCustomerID = start ? m_nStartCustomerId : m_nDestCustomerId;
    dlg.m_nBizID = start ? m_nStartBizId : m_nDestBizId;
    dlg.m_strName = start ? m_strStartName : m_strDestName;
    dlg.m_strMainTel = start ? m_strStartTel : m_strDestTel;
    dlg.m_strLotDong = start ? m_strStartDong : m_strDestDong;
    dlg.m_strDept = start ? m_strStartDept : m_strDestDept;
    dlg.m_strManager = start ? m_strStartContact : m_strDestContact;
    dlg.m_strMapText = start ? m_strStartMap : m_strDestMap;
    dlg.m_strTel2 = start ? m_strStartTel2 : m_strDestTel2;
    dlg.m_strLotMain = start ? m_strStartCode1 : m_strDestCode1;
    dlg.m_strLotSub = start ? m_strStartCode2 : m_strDestCode2;
    dlg.m_nDongCode = start ? m_nStartDongId : m_nDestDongId;
    dlg.m_nPayKind = CustomerPayKind(m_nPayKind, m_nCreditKind);
    dlg.m_nPosX = start ? m_nStartX : m_nDestX;
    dlg.m_nPosY = start ? m_nStartY : m_nDestY;
    // Called by hand once the members above are filled, because the initialisation has to find
    // this end's values in place.
    dlg.OnInitDialog();
    const int answer = m_pfnRunCustomerRecord ? m_pfnRunCustomerRecord(dlg) : m_app.RunModal(dlg);
    // Any other answer leaves the order's members as the exchange at the top read them.
    if (answer != QDialog::Accepted)
        return;

    // 등록 made a new customer: the block takes it; 수정 keeps the block's.
    if (!dlg.m_bSaved)
        (start ? m_nStartCustomerId : m_nDestCustomerId) = dlg.m_nCustomerID;
    (start ? m_strStartName : m_strDestName) = dlg.m_strName;
    (start ? m_strStartTel : m_strDestTel) = dlg.m_strMainTel;
    (start ? m_strStartDong : m_strDestDong) = dlg.m_strLotDong;
    (start ? m_strStartDept : m_strDestDept) = dlg.m_strDept;
    (start ? m_strStartContact : m_strDestContact) = dlg.m_strManager;
    (start ? m_strStartMap : m_strDestMap) = dlg.m_strMapText;
    (start ? m_strStartTel2 : m_strDestTel2) = dlg.m_strTel2;
    (start ? m_strStartCode1 : m_strDestCode1) = dlg.m_strLotMain;
    (start ? m_strStartCode2 : m_strDestCode2) = dlg.m_strLotSub;
    (start ? m_nStartDongId : m_nDestDongId) = dlg.m_nDongCode;
    (start ? m_nStartX : m_nDestX) = dlg.m_nPosX;
    (start ? m_nStartY : m_nDestY) = dlg.m_nPosY;
    (start ? m_strStartUnfound : m_strDestUnfound).clear(); // the record's place is the block's now
    OrderPayKind(dlg.m_nPayKind, m_nPayKind, m_nCreditKind);
    ShowPayPressed();
    ResetCreditCaption();
    // Comes last, since the controls would otherwise still hold the old texts and the next
    // DoDataExchange(true) would read those back over the record's values.
    DoDataExchange(false);
}
