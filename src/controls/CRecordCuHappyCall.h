#pragma once
// A customer of the bulk happy-call settings: the two new settings (no
// call on dispatch, no call on completion; icons 0 and 1) that the dialog
// changes, the customer's texts and its two current settings (icons 2 and
// 3); keeps the id and the two new settings.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordCuHappyCall : public CRecordStriped {
public:
    CRecordCuHappyCall() = default;
    CRecordCuHappyCall(int customerID, const QString& bizName, const QString& name, const QString& department,
                       const QString& contact, const QString& phone, const QString& baseDong, int noDispatchCall,
                       int noCompleteCall);

    int m_nCustomerID = 0;
    int m_bNoDispatchCall = 0;
    int m_bNoCompleteCall = 0;
};
