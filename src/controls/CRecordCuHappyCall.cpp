/*
 * Builds a row of ten cells: two new settings, six texts and the two current settings.
 */
#include "controls/CRecordCuHappyCall.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "platform/CReportRecordItemText.h"

CRecordCuHappyCall::CRecordCuHappyCall(int customerID, const QString& bizName, const QString& name,
                                       const QString& department, const QString& contact, const QString& phone,
                                       const QString& baseDong, int noDispatchCall, int noCompleteCall)
    : m_nCustomerID(customerID)
{
    // The constructor doesn't set these members, so both new settings start at 0 whatever the
    // customer's current ones are.
    AddItem(new CMessageRecordItemBOOL(m_bNoDispatchCall, 0, 2));
    AddItem(new CMessageRecordItemBOOL(m_bNoCompleteCall, 0, 2));
    for (const QString* text : {&bizName, &name, &department, &contact, &phone, &baseDong})
        AddItem(new CReportRecordItemText(*text));
    // The current settings come straight from the arguments and aren't kept as members.
    AddItem(new CMessageRecordItemBOOL(noDispatchCall, 2, 2));
    AddItem(new CMessageRecordItemBOOL(noCompleteCall, 2, 2));
}
