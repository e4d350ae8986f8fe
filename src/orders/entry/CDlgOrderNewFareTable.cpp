// Storing the order's basic fare in the company's fare tables: the fare
// between the two dongs (404), the business client's fare (411), and the
// offer after 접수. The server checks the operator's right to change them.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"

namespace {

const char* const kAskOverwrite = "저장된 값이 있습니다.\n\n수정하시겠습니까?\n ";

bool Succeeded(short rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

} // namespace

void CDlgOrderNew::StoreNewSchemeFare(const CDbCall& check, const CDbCall& store)
{
    int code = 0;
    QString text;
    {
        CDbStmt st(m_app);
        st.BindInt(&code).BindText(&text, 1024);
        if (!Succeeded(m_app.Exec(st, check))) {
            ShowMessageBox(QStringLiteral("요금조회중 에러발생"), QStringLiteral("에러"));
            return;
        }
        const bool row = st.Fetch();
        st.Close();
        if (row) {
            if (code == 0)
                return;
            if (code < 0) {
                ShowMessageBox(text, QStringLiteral("경고"), MB_OKCANCEL);
                return;
            }
            if (code == 2 && ShowMessageBox(text, QStringLiteral("질문"), MB_YESNO) != IDYES)
                return;
        }
    }
    QString answer;
    CDbStmt st(m_app);
    st.BindText(&answer, 1024);
    if (!Succeeded(m_app.Exec(st, store))) {
        ShowMessageBox(QStringLiteral("요금저장중 에러발생"), QStringLiteral("에러"));
        return;
    }
    const bool row = st.Fetch();
    st.Close();
    if (row)
        ShowMessageBox(answer, QString());
}

void CDlgOrderNew::OnBnClickedBasicFare()
{
    DoDataExchange(true);
    const int fare = ParseMoney(m_strFareBasic);
    const CPloverDoc* doc = m_app.Document();
    if (doc && doc->IsNewPriceCompany(m_nCompanyId)) {
        StoreNewSchemeFare(CDbCall("ca_GetPriceBasic (%d, %d, %d, %d, %d, %d)", m_nCompanyId, m_nFareType,
                                   m_nCarKind, m_nStartDongId, m_nDestDongId, fare),
                           CDbCall("ca_SetPriceBasic (%d, %d, %d, %d, %d, %d)", m_nCompanyId, m_nFareType,
                                   m_nCarKind, m_nStartDongId, m_nDestDongId, fare));
        return;
    }
    const bool costItems = m_nCompanyId == 640 || m_nCompanyId == 967;
    const int check = costItems ? m_app.ExecReturn(CDbCall("ca_GetCostTableInfoEX (%d,'%s','%s',%d,%d,%d)",
                                                           m_nCompanyId, m_strStartDong, m_strDestDong, m_nCarKind,
                                                           fare, m_nFareType))
                                : m_app.ExecReturn(CDbCall("ca_GetCostTableInfo4 (%d,'%s','%s',%d,%d)", m_nCompanyId,
                                                           m_strStartDong, m_strDestDong, m_nCarKind, fare));
    if (check > 0 && AfxMessageBox(QString::fromUtf8(kAskOverwrite), MB_YESNO | MB_ICONQUESTION) != IDYES)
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
    CDbCall store;
    if (costItems) {
        store = CDbCall("ca_SetCostTableInfoEx(%d,%d,%d,%d,'%s','%s','%s','%s','%s','%s',%d,%d,%d)", m_nCompanyId,
                        m_nCarKind, fare, check, m_strStartAddr1, m_strStartAddr2, m_strStartDong, m_strDestAddr1,
                        m_strDestAddr2, m_strDestDong, m_nStartDongId, m_nDestDongId, m_nFareType);
        if (m_nStartDongId <= 0)
            AfxMessageBox(QStringLiteral("출발동 코드정보가 없습니다."));
        if (m_nDestDongId <= 0)
            AfxMessageBox(QStringLiteral("도착동 코드정보가 없습니다."));
    } else {
        store = CDbCall("ca_SetCostTableInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s')", m_nCompanyId, 0, 0, 0, 0,
                        m_nCarKind, fare, check, m_strStartDong, m_strDestDong);
    }
    if (m_app.ExecReturn(store) == 0)
        AfxMessageBox(QStringLiteral("저장에 실패하였습니다."), MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("%1와(과) %2의 요금이 등록되었습니다.").arg(m_strStartDong, m_strDestDong),
                      MB_ICONINFORMATION);
}

void CDlgOrderNew::OnBnClickedBizFare()
{
    DoDataExchange(true);
    const int fare = ParseMoney(m_strFareBasic);
    const CPloverDoc* doc = m_app.Document();
    if (doc && doc->IsNewPriceCompany(m_nCompanyId)) {
        StoreNewSchemeFare(CDbCall("ca_GetPriceBiz (%d, %d, %d, %d, %d, %d)", m_nCompanyId, m_nBizId, m_nCarKind,
                                   m_nStartDongId, m_nDestDongId, fare),
                           CDbCall("ca_SetPriceBiz (%d, %d, %d, %d, %d, %d)", m_nCompanyId, m_nBizId, m_nCarKind,
                                   m_nStartDongId, m_nDestDongId, fare));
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
    const int check = m_app.ExecReturn(CDbCall("ca_GetCostCustomerInfo1 (%d,'%s','%s', %d, %d, %d)", m_nCompanyId,
                                               m_strStartDong, m_strDestDong, m_nCarKind, m_nBizId, fare));
    if (check > 0 && AfxMessageBox(QStringLiteral("저장된 값이 있습니다.\n\n수정하시겠습니까?"),
                                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (check == 0)
        return;
    const int stored = m_app.ExecReturn(CDbCall("ca_SetCostCustomerInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s',%d)",
                                                m_nCompanyId, 0, m_nStartDongId, 0, m_nDestDongId, m_nCarKind, fare,
                                                check < 0 ? -1 : check, m_strStartDong, m_strDestDong, m_nBizId));
    if (stored > 0)
        AfxMessageBox(QStringLiteral("%1와(과) %2의 거래처 요금이 등록되었습니다.").arg(m_strStartDong, m_strDestDong),
                      MB_ICONINFORMATION);
    else
        AfxMessageBox(QStringLiteral("거래처 요금에 등록하지 못하였습니다."));
}

int CDlgOrderNew::OfferFareTableSave()
{
    const CPloverDoc* doc = m_app.Document();
    if (m_nCompanyId == 640 || m_nCompanyId == 967 || (doc && doc->IsNewPriceCompany(m_nCompanyId)))
        return 0;
    const int fare = ParseMoney(m_strFareBasic);
    const int check = m_app.ExecReturn(CDbCall("ca_GetCostTableInfo4 (%d,'%s','%s',%d,%d)", m_nCompanyId,
                                               m_strStartDong, m_strDestDong, m_nCarKind, fare));
    if (check == 0)
        return 0;
    if (check > 0 && AfxMessageBox(QString::fromUtf8(kAskOverwrite), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return -1;
    return m_app.ExecReturn(CDbCall("ca_SetCostTableInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s')", m_nCompanyId, 0, 0, 0,
                                    0, m_nCarKind, fare, check, m_strStartDong, m_strDestDong));
}
