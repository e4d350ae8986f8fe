// 카드결제 of the order window: the merchant check, the save of a new order
// that keeps the window open, the transaction id of a payment to cancel and
// the card payment dialog.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"

#include <QPushButton>

namespace {

bool CardPayKind(int payKind) { return payKind == 5 || payKind == 8 || payKind == 9; }

constexpr int kPaid = 100;

} // namespace

void CDlgOrderNew::WireCardPayment()
{
    auto* button = Ctl<QPushButton>(2221);
    connect(button, &QPushButton::clicked, this, [this, button] {
        button->setChecked(false); // a command, not an option
        OnBnClickedCardPayment();
    });
    // The dialog lives in the web layer; its opener is set at start-up.
    if (CCardPaymentOpener::open)
        SetCardPaymentDialog([this](const CCardPaymentRequest& r) {
            if (CCardPaymentOpener::open)
                CCardPaymentOpener::open(this, r);
        });
}

void CDlgOrderNew::SetCardPaymentDialog(std::function<void(const CCardPaymentRequest&)> open)
{
    m_pfnCardPayment = std::move(open);
    Control(2221)->setEnabled(bool(m_pfnCardPayment));
}

QString CDlgOrderNew::CardPaymentTID()
{
    return COrderService(m_app).CardPaymentTID(m_nOrderId);
}

void CDlgOrderNew::OnBnClickedCardPayment()
{
    if (m_app.m_strCardMerchantID.isEmpty()) {
        AfxMessageBox(QStringLiteral("카드 가맹점으로 등록되어 있지 않습니다. 가맹점 등록 후 사용하세요"));
        return;
    }
    if (!m_pfnCardPayment)
        return;
    if (m_nOrderId == 0)
        SaveBeforeCardPayment();
    if (m_nOrderId <= 0)
        return; // the save has shown its own message

    if (const CPloverDoc* doc = m_app.Document()) {
        auto it = doc->m_mapOrder.find(m_nOrderId);
        if (it != doc->m_mapOrder.end() && it->second)
            m_nCardResult = it->second->m_nCardResult;
    }
    QString tid = QStringLiteral("0");
    if (CardPayKind(m_nPayKind) && m_nCardResult == kPaid) {
        SetCaption(2221, QStringLiteral("카드결제취소"));
        tid = CardPaymentTID();
    }
    DoDataExchange(true);

    CCardPaymentRequest r;
    if (m_nCardResult == kPaid)
        r.nCommand = CCardPaymentRequest::kCancel;
    r.strTID = tid;
    r.nOrderID = m_nOrderId;
    r.nUserID = m_nCustomerId;
    r.strUserName = m_strCustName;
    r.strUserPhone = m_strCustTel;
    r.nAmount = ParseMoney(m_strFareCustomer);
    m_pfnCardPayment(r);
}

int CDlgOrderNew::SaveBeforeCardPayment()
{
    DoDataExchange(true);
    if (m_bReceiptTime) {
        AfxMessageBox(QStringLiteral("접수시간이 선택되어있을 경우는 접수하실수 없습니다."));
        return 0;
    }
    if (RefuseTooLong() || RefuseUnfoundPlace() || RefuseFareSense(true) || RefuseFareTotal(false))
        return 0;
    if (m_nPayKind == 10 && m_nMileage < ParseMoney(m_strFareTotal)
        && AfxMessageBox(QStringLiteral("적립금이 합계금액보다 적은 금액입니다. 요금 타입이 맞습니까?"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return 0;
    m_nCompanyId = ChosenCompanyId();
    if (RefuseMissing(true))
        return 0;
    if (m_nCustomerId <= 0)
        COrderService(m_app).SaveCustomer(*this, COrderNewRequest::Action::CardSave);
    RunStartPositionStep();
    OfferFareTableSave(); // whatever it answers, the save goes on
    if (m_bReserve) {
        if (RefuseReservePast())
            return 0;
        m_nState = 1;
    } else {
        m_nState = m_app.m_nTakeMode != 0 ? 0 : 2; // "대기 접수 우선"
    }
    if (SaveNewOrder(COrderNewRequest::Action::CardSave, false))
        return m_nOrderId;
    // A refusal code is no order id: the next save must not take it for a
    // stored order and send an edit request for it.
    const int outcome = m_nOrderId;
    m_nOrderId = 0;
    return outcome;
}
