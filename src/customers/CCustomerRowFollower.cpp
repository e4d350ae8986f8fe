/*
 * Takes a customer notice from the hub to the grid: the notice is filtered, the loaded rows with
 * that customer's id are collected, and these are either removed or refilled from a single fresh
 * read of the stored record. No list of rows is kept between notices, so each one that passes the
 * filter scans the grid's model as it stands. Follow has to run before the hub delivers anything
 * here.
 */
#include "customers/CCustomerRowFollower.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemID.h"
#include "controls/CRecordCustomer.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItemText.h"
#include "services/CCustomerService.h"

#include <vector>

namespace {
// A cell that is missing or of another item type fails the cast and keeps what it has; SetFlag and
// SetNumber work the same way.
void SetText(CRecordCustomer& row, int cell, const QString& text)
{
    if (auto* item = dynamic_cast<CReportRecordItemText*>(row.GetItem(cell)))
        item->SetValue(text);
}

void SetFlag(CRecordCustomer& row, int cell, bool on)
{
    // The search's images: 0 the pale pink circle, 1 the green check.
    if (auto* item = dynamic_cast<CMessageRecordItemBOOL*>(row.GetItem(cell)))
        item->SetValue(on ? 1 : 0, 0, 0);
}

void SetNumber(CRecordCustomer& row, int cell, int value)
{
    if (auto* item = dynamic_cast<CMessageRecordItemCNumber*>(row.GetItem(cell)))
        item->SetValue(value);
}
} // namespace

CCustomerRowFollower::CCustomerRowFollower(CPloverApp& app, CReportControl* grid) : m_app(app), m_pGrid(grid) {}

void CCustomerRowFollower::Follow()
{
    if (CPloverDoc* doc = m_app.Document())
        m_sub = doc->Changes().On<CCustomerChange>([this](const CCustomerChange& c) { OnCustomerChange(c); });
}

void CCustomerRowFollower::OnCustomerChange(const CCustomerChange& change)
{
    // Only content changes and removals touch a row; a notice with other flags alone, or with an
    // id of zero or less, ends before the scan.
    if (!m_pGrid || change.nCustomerID <= 0 || !(change.Has(CustomerContent) || change.Has(CustomerRemoved)))
        return;
    CReportModel* model = m_pGrid->GetModel();
    // Gathered first, because removing records while counting up by index would shift the later
    // ones and skip some. The same customer may fill several rows.
    std::vector<CRecordCustomer*> rows;
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordCustomer*>(model->GetRecord(i)); row && row->m_nCustomerID == change.nCustomerID)
            rows.push_back(row);
    if (rows.empty())
        return;
    // Tested before the read: a notice carrying both flags drops the rows without asking the
    // service.
    if (change.Has(CustomerRemoved)) {
        for (CRecordCustomer* row : rows)
            model->RemoveRecord(row);
        m_pGrid->Populate();
        return;
    }
    const CResult<tagCustomerInfo> info = CCustomerService(m_app).CustomerInfo(change.nCustomerID);
    if (!info)
        return; // the row keeps what it showed; a new search shows the rest
    for (CRecordCustomer* row : rows)
        Refresh(*row, info.Value());
    m_pGrid->Populate();
}

void CCustomerRowFollower::Refresh(CRecordCustomer& row, const tagCustomerInfo& c)
{
    // Cells are addressed by fixed index below, so a row with fewer than CellCount cells is left
    // wholly unchanged.
    if (row.GetItemCount() < CRecordCustomer::CellCount)
        return;
    row.m_nBizID = c.nBizID;
    // The id cell carries the customer's position.
    row.SetItem(CRecordCustomer::CellID, new CMessageRecordItemID(row.m_nCustomerID, c.nPosX, c.nPosY));
    SetText(row, CRecordCustomer::CellBiz, c.strBizName);
    SetText(row, CRecordCustomer::CellDept, c.strDept);
    SetText(row, CRecordCustomer::CellName, c.strName);
    SetText(row, CRecordCustomer::CellTel, FormatPhone(c.strMainTel));
    SetText(row, CRecordCustomer::CellManager, c.strManager);
    SetText(row, CRecordCustomer::CellPay, CRecordCustomer::PayKindText(c.nPayKind));
    SetText(row, CRecordCustomer::CellDong, c.strLotDong);
    SetText(row, CRecordCustomer::CellAddress, c.strAddress);
    SetNumber(row, CRecordCustomer::CellDone, c.nUseCount);
    SetNumber(row, CRecordCustomer::CellMileage, c.nMileage);
    SetFlag(row, CRecordCustomer::CellDispatchHappyCall, c.bNoDispatchSms);
    SetFlag(row, CRecordCustomer::CellDoneHappyCall, c.bNoDoneSms);
    SetText(row, CRecordCustomer::CellMemo, c.strMemo);
    SetText(row, CRecordCustomer::CellMobile, FormatPhone(c.strMobile));
    SetText(row, CRecordCustomer::CellLogin, CRecordCustomer::LoginText(c.strWebID));
    SetText(row, CRecordCustomer::CellSalesman, c.strSalesman);
}
