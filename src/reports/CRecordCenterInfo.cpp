/*
 * Shows a company's centre settings in eleven cells and keeps the whole source struct beside them.
 * After a save, Update changes struct and cells together so that the two do not drift apart.
 */
#include "reports/CRecordCenterInfo.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

namespace {
// Positions set by the order of the AddItem calls below: four text cells (0 to 3), five amounts (4
// to 8), then the key phone at 9. Inserting a column before them means changing these numbers.
enum { CellFee = 4, CellKeyPhone = 9 };
}

CRecordCenterInfo::CRecordCenterInfo(const COfficeService::tagCenterInfo& info) : m_info(info)
{
    AddItem(new CReportRecordItemText(QString::number(info.nCompanyCode)));
    AddItem(new CReportRecordItemText(info.strName));
    AddItem(new CReportRecordItemText(info.strRepresentative));
    AddItem(new CReportRecordItemText(FormatPhone(info.strTel)));
    for (int fee : {info.nQuickCashFee, info.nQuickCreditFee, info.nTruckCashFee, info.nTruckCreditFee,
                    info.nRunningCost})
        AddItem(new CMessageRecordItemCNumber(fee));
    AddItem(new CReportRecordItemText(info.strKeyPhone));
    AddItem(new CReportRecordItemText(info.strMemo));
}

void CRecordCenterInfo::Update(const COfficeService::tagCenterInfo& info)
{
    // Only the saved fields are taken over; code, name, representative, phone and memo keep their
    // old values in struct and cells.
    m_info.nQuickCashFee = info.nQuickCashFee;
    m_info.nQuickCreditFee = info.nQuickCreditFee;
    m_info.nTruckCashFee = info.nTruckCashFee;
    m_info.nTruckCreditFee = info.nTruckCreditFee;
    m_info.nRunningCost = info.nRunningCost;
    m_info.strKeyPhone = info.strKeyPhone;
    // Same order as in the constructor, since fees[i] goes to cell 4 + i; the running cost, i = 4,
    // lands in cell 8.
    const int fees[] = {info.nQuickCashFee, info.nQuickCreditFee, info.nTruckCashFee, info.nTruckCreditFee,
                        info.nRunningCost};
    for (int i = 0; i < 5; ++i)
        if (auto* cell = dynamic_cast<CMessageRecordItemCNumber*>(GetItem(CellFee + i)))
            cell->SetValue(fees[i]);
    if (auto* cell = dynamic_cast<CReportRecordItemText*>(GetItem(CellKeyPhone)))
        cell->SetValue(info.strKeyPhone);
}

void CRecordCenterInfo::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::Standard(pDrawArgs, pItemMetrics);
}
