/*
 * Fills the row of a business-client search and reads the name back from its first cell, so the
 * name cell must stay first.
 */
#include "controls/CRecordFindBizName.h"

#include "controls/CMessageRecordItemBizPayType.h"
#include "platform/CReportRecordItemText.h"

CRecordFindBizName::CRecordFindBizName(int bizID, const QString& name, const QString& manager, const QString& tel,
                                       int payKind)
    : m_nBizID(bizID)
{
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(manager));
    AddItem(new CReportRecordItemText(tel));
    AddItem(new CMessageRecordItemBizPayType(payKind));
}

// A default-built row has no cells and gives an empty name.
QString CRecordFindBizName::Name() const
{
    return GetItemCount() > 0 ? GetItem(0)->GetCaption(nullptr) : QString();
}
