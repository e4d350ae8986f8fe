/*
 * Builds one row of the refund grid: six cells in the order of the dialog's columns, and beside
 * them the raw values that CDlgRebate reads back for the day check and the resend.
 */
#include "office/CRecordSendMoneyResult.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordSendMoneyResult::CRecordSendMoneyResult(const QDateTime& requested, const QString& requestNo,
                                               const QString& unused, const QString& amount, const QString& bank,
                                               const QString& account, const QString& holder, const QString& result,
                                               const QString& resultCode)
    : m_strRequestNo(requestNo), m_strUnused(unused), m_strAmount(amount), m_strAccount(account),
      m_strHolder(holder), m_strResultCode(resultCode), m_dtRequest(requested)
{
    // The cell leaves out the year; the whole time stays in m_dtRequest.
    AddItem(new CReportRecordItemText(requested.toString(QStringLiteral("MM/dd HH:mm"))));
    AddItem(new CReportRecordItemText(bank));
    AddItem(new CReportRecordItemText(account));
    AddItem(new CReportRecordItemText(holder));
    // The cell gets a number, while m_strAmount keeps the text as received for the telegram.
    AddItem(new CMessageRecordItemCNumber(ParseMoney(amount)));
    AddItem(new CReportRecordItemText(result));
}

void CRecordSendMoneyResult::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
