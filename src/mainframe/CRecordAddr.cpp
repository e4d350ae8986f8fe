/*
 * Builds a contacts row by appending name, dashed phone and memo, so the order of the calls fixes
 * the columns.
 */
#include "mainframe/CRecordAddr.h"

#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

CRecordAddr::CRecordAddr(int id, int kind, const QString& name, const QString& phone, const QString& memo)
    : m_nID(id), m_nKind(kind)
{
    AddItem(new CReportRecordItemText(name));
    AddItem(new CReportRecordItemText(FormatPhone(phone)));
    AddItem(new CReportRecordItemText(memo));
}
