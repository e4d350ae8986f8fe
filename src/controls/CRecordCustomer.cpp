/*
 * Lays a customer out as a row of twenty cells and rewrites the editable ones after a change. The
 * constructor fills the row from a CObjCustomer, and Update then writes new values into the same
 * cells by position. Both go through PayKindText and LoginText, so those two cells read alike on
 * either path.
 */
#include "controls/CRecordCustomer.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemID.h"
#include "core/CObjCustomer.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

namespace {
const QString kDateFormat = QStringLiteral("%Y/%m/%d");

// If the cell holds something other than a text item, the cast gives null and nothing is written.
void SetText(CReportRecord* row, int cell, const QString& text)
{
    if (auto* item = dynamic_cast<CReportRecordItemText*>(row->GetItem(cell)))
        item->SetValue(text);
}
} // namespace

CRecordCustomer::CRecordCustomer(const CObjCustomer& c) : m_nCustomerID(c.m_nCustomerID), m_nBizID(c.m_nCol24)
{
    // The order of these calls sets the positions that Update addresses through the Cell
    // constants, so a cell added or moved here has to be matched there.
    AddItem(new CMessageRecordItemID(c.m_nCustomerID, c.m_nPosX, c.m_nPosY));
    AddItem(new CReportRecordItemText(c.m_strBizName));
    AddItem(new CReportRecordItemText(c.m_strDept));
    AddItem(new CReportRecordItemText(c.m_strName));
    AddItem(new CReportRecordItemText(FormatPhone(c.m_strTel)));
    AddItem(new CReportRecordItemText(c.m_strManager));
    AddItem(new CReportRecordItemText(PayKindText(c.m_nPayKind)));
    AddItem(new CMessageRecordItemBOOL(c.m_nCorporate, 0, 0));
    AddItem(new CReportRecordItemText(c.m_strBaseDong));
    AddItem(new CReportRecordItemText(c.m_strAddress));
    AddItem(new CMessageRecordItemCNumber(c.m_nDoneCount));
    AddItem(new CMessageRecordItemCNumber(c.m_nMileage));
    // These two flags say that a call is not wanted, so a set flag gives 1. Update's arguments run
    // the other way, and there 0 becomes 1.
    AddItem(new CMessageRecordItemBOOL(c.m_bNoBaechaHappyCall ? 1 : 0, 0, 0));
    AddItem(new CMessageRecordItemBOOL(c.m_bNoDoneHappyCall ? 1 : 0, 0, 0));
    AddItem(new CMessageRecordItemDate(c.m_dtFirstUse, kDateFormat));
    AddItem(new CMessageRecordItemDate(c.m_dtLastUse, kDateFormat));
    AddItem(new CReportRecordItemText(c.m_strMemo));
    AddItem(new CReportRecordItemText(FormatPhone(c.m_strMobile)));
    AddItem(new CReportRecordItemText(LoginText(c.m_strWebID)));
    AddItem(new CReportRecordItemText(c.m_strSalesman));
}

void CRecordCustomer::Update(const QString& bizName, const QString& department, const QString& name,
                             const QString& tel, const QString& manager, int payKind, const QString& dong,
                             const QString& address, int dispatchHappyCall, int doneHappyCall, const QString& memo,
                             const QString& mobile, const QString& loginID, const QString& /*loginPW*/,
                             int customerID, int bizID)
{
    // A row without its full set of cells is left wholly as it is, ids included.
    if (GetItemCount() < CellCount)
        return;
    m_nCustomerID = customerID;
    m_nBizID = bizID;
    // The completed count, mileage, dates and salesman have no argument here, so their cells keep
    // what the constructor gave them.
    SetText(this, CellBiz, bizName);
    SetText(this, CellDept, department);
    SetText(this, CellName, name);
    SetText(this, CellTel, tel);
    SetText(this, CellManager, manager);
    SetText(this, CellPay, PayKindText(payKind));
    SetText(this, CellDong, dong);
    SetText(this, CellAddress, address);
    SetText(this, CellMemo, memo);
    SetText(this, CellMobile, mobile);
    // Image base 2: a flag of 0 shows the red check, any other the pale green circle.
    if (auto* item = dynamic_cast<CMessageRecordItemBOOL*>(GetItem(CellDispatchHappyCall)))
        item->SetValue(dispatchHappyCall == 0 ? 1 : 0, 2, 0);
    if (auto* item = dynamic_cast<CMessageRecordItemBOOL*>(GetItem(CellDoneHappyCall)))
        item->SetValue(doneHappyCall == 0 ? 1 : 0, 2, 0);
    SetText(this, CellLogin, LoginText(loginID));
}

QString CRecordCustomer::PayKindText(int payKind)
{
    // The pay kind is used directly as the table index.
    return CustomerPayKindNames[payKind];
}

QString CRecordCustomer::LoginText(const QString& loginID)
{
    // The slash is added in every case: "abc" gives "abc/", and an empty id gives "/" alone.
    return loginID + QLatin1Char('/');
}
