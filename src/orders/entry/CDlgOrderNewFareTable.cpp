// Storing the order's basic fare in the company's fare tables: the fare
// between the two dongs (404), the business client's fare (411), and the
// offer after 접수. The server checks the operator's right to change them.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"

namespace {

const char* const kAskOverwrite = "저장된 값이 있습니다.\n\n수정하시겠습니까?\n ";

// A question whose 예 changes the office's shared fares: Enter answers 아니오.
bool AgreesToChange(const QString& question, const QString& caption = QString())
{
    return ShowMessageBox(question, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

} // namespace

// Built from the members alone, so the form has to be exchanged before the call; the button
// handlers do that at their top.
CFareService::tagOrderFare CDlgOrderNew::OrderFare() const
{
    CFareService::tagOrderFare f;
    f.nCompanyId = m_nCompanyId;
    f.nFareType = m_nFareType;
    f.nCarKind = m_nCarKind;
    f.nBizId = m_nBizId;
    f.nStartDongId = m_nStartDongId;
    f.nDestDongId = m_nDestDongId;
    f.nFare = ParseMoney(m_strFareBasic);
    f.strStartDong = m_strStartDong;
    f.strDestDong = m_strDestDong;
    f.strStartAddr1 = m_strStartAddr1;
    f.strStartAddr2 = m_strStartAddr2;
    f.strDestAddr1 = m_strDestAddr1;
    f.strDestAddr2 = m_strDestAddr2;
    return f;
}

// Checks the fare with the server, then stores it for companies on the new price scheme; biz
// selects the client's fare over the general one. A code of 0 ends without a message and a
// negative one shows the server's text and stops. Code 2 asks before overwriting, while other
// positive codes store at once.
void CDlgOrderNew::StoreNewSchemeFare(bool biz)
{
    CFareService fares(m_app);
    const CFareService::tagOrderFare f = OrderFare();
    const CResult<CFareService::tagFareCheck> check = fares.CheckSchemeFare(f, biz);
    if (check.CallFailed()) {
        ShowMessageBox(check.Message(), QStringLiteral("에러"));
        return;
    }
    if (check) {
        if (check->nCode == 0)
            return;
        if (check->nCode < 0) {
            ShowMessageBox(check->strText, QStringLiteral("경고"), MB_OKCANCEL);
            return;
        }
        if (check->nCode == 2 && !AgreesToChange(check->strText, QStringLiteral("질문")))
            return;
    }
    // Uses the same f that was checked, so what is stored is what the operator was asked about.
    const CResult<QString> stored = fares.StoreSchemeFare(f, biz);
    if (stored.CallFailed()) {
        ShowMessageBox(stored.Message(), QStringLiteral("에러"));
        return;
    }
    if (stored)
        ShowMessageBox(stored.Value(), QString());
}

// New scheme companies branch off to StoreNewSchemeFare. For the rest the server's check steers
// the flow: above 0 a value exists and the operator must agree to replace it, 0 ends without
// storing, and below 0 goes on without a question. The check value is handed on to StoreTableFare.
void CDlgOrderNew::OnBnClickedBasicFare()
{
    DoDataExchange(true);
    const CPloverDoc* doc = m_app.Document();
    if (doc && doc->IsNewPriceCompany(m_nCompanyId)) {
        StoreNewSchemeFare(false);
        return;
    }
    const bool costItems = m_nCompanyId == 640 || m_nCompanyId == 967;
    CFareService fares(m_app);
    const CFareService::tagOrderFare f = OrderFare();
    const int check = fares.CheckTableFare(f, costItems);
    if (check > 0 && !AgreesToChange(QString::fromUtf8(kAskOverwrite)))
        return;
    if (m_strStartDong.isEmpty()) {
        AfxMessageBox(QStringLiteral("출발지 정보가 없습니다."), MB_ICONWARNING);
        return;
    }
    if (m_strDestDong.isEmpty()) {
        AfxMessageBox(QStringLiteral("도착지 정보가 없습니다."), MB_ICONWARNING);
        return;
    }
    if (check == 0)
        return;
    if (costItems) {
        if (m_nStartDongId <= 0)
            AfxMessageBox(QStringLiteral("출발동 코드정보가 없습니다."));
        if (m_nDestDongId <= 0)
            AfxMessageBox(QStringLiteral("도착동 코드정보가 없습니다."));
    }
    const CResult<int> stored = fares.StoreTableFare(f, costItems, check);
    if (!stored)
        AfxMessageBox(stored.Message(), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("%1와(과) %2의 요금이 등록되었습니다.").arg(m_strStartDong, m_strDestDong),
                      MB_ICONINFORMATION);
}

// Works like the basic fare button, but for the order's business client, so a client id of 0 is
// refused. Here the client and both dongs are tested before the server is asked for the old
// scheme's check.
void CDlgOrderNew::OnBnClickedBizFare()
{
    DoDataExchange(true);
    const CPloverDoc* doc = m_app.Document();
    if (doc && doc->IsNewPriceCompany(m_nCompanyId)) {
        StoreNewSchemeFare(true);
        return;
    }
    if (m_nBizId == 0) {
        AfxMessageBox(QStringLiteral("거래처 정보가 없습니다."));
        return;
    }
    if (m_strStartDong.isEmpty()) {
        AfxMessageBox(QStringLiteral("출발지 정보가 없습니다."), MB_ICONWARNING);
        return;
    }
    if (m_strDestDong.isEmpty()) {
        AfxMessageBox(QStringLiteral("도착지 정보가 없습니다."), MB_ICONWARNING);
        return;
    }
    CFareService fares(m_app);
    const CFareService::tagOrderFare f = OrderFare();
    const int check = fares.CheckBizFare(f);
    // Agreement is needed only where a value is already stored; 0 then ends the handler without a
    // message, as for the basic fare.
    if (check > 0 && !AgreesToChange(QStringLiteral("저장된 값이 있습니다.\n\n수정하시겠습니까?")))
        return;
    if (check == 0)
        return;
    const CResult<int> stored = fares.StoreBizFare(f, check);
    if (stored)
        AfxMessageBox(QStringLiteral("%1와(과) %2의 거래처 요금이 등록되었습니다.").arg(m_strStartDong, m_strDestDong),
                      MB_ICONINFORMATION);
    else
        AfxMessageBox(stored.Message());
}

// Returns 0 when there was nothing to offer, -1 when the operator declined, and otherwise the
// value StoreTableFare gave. The two fixed companies and those on the new scheme are left out. It
// makes no exchange, so it works with the fare and dongs the members hold at the call.
int CDlgOrderNew::OfferFareTableSave()
{
    const CPloverDoc* doc = m_app.Document();
    if (m_nCompanyId == 640 || m_nCompanyId == 967 || (doc && doc->IsNewPriceCompany(m_nCompanyId)))
        return 0;
    CFareService fares(m_app);
    const CFareService::tagOrderFare f = OrderFare();
    if (f.nFare <= 0)
        return 0; // no fare is no fare for the table
    // Asked after the fare test, so an order without a positive fare causes no server call.
    const int check = fares.CheckTableFare(f, false);
    // The order's fare changes the office's fare table only over a stored
    // amount and only when the operator agrees to a question that says so;
    // a section the table does not price yet is registered with 404 alone.
    if (check <= 0)
        return 0;
    // All four texts go in through one arg call, which fills the places in a single pass; a
    // percent sign followed by a digit in a dong name is therefore not taken for a placeholder.
    const QString question = QString::fromUtf8(kAskOverwrite)
                             + QStringLiteral("\n요금표의 %1 → %2 %3 요금을 %4원으로 바꿉니다.")
                                   .arg(m_strStartDong, m_strDestDong, GetCarTypeName(m_nCarKind), FormatMoney(f.nFare));
    if (!AgreesToChange(question))
        return -1;
    return fares.StoreTableFare(f, false, check).Value();
}
