#pragma once
// A customer of the customer search page (and of a salesman's customer
// list): twenty cells from a search row, the customer and business-client
// numbers, rewritten in place after the customer record was saved. Odd rows
// grey, "Undeliverable" in red. The login cell shows the id only: no
// password is ever shown.
#include "controls/CRecordStriped.h"

#include <QString>

class CObjCustomer;

class CRecordCustomer : public CRecordStriped {
public:
    enum Cell {
        CellID, CellBiz, CellDept, CellName, CellTel, CellManager, CellPay, CellCompany, CellDong, CellAddress,
        CellDone, CellMileage, CellDispatchHappyCall, CellDoneHappyCall, CellFirstUse, CellLastUse, CellMemo,
        CellMobile, CellLogin, CellSalesman, CellCount
    };

    CRecordCustomer() = default;
    explicit CRecordCustomer(const CObjCustomer& customer);

    // After the record dialog saved the customer. The happy-call flags are
    // the dialog's "no happy call" boxes; the password is not shown.
    void Update(const QString& bizName, const QString& department, const QString& name, const QString& tel,
                const QString& manager, int payKind, const QString& dong, const QString& address,
                int dispatchHappyCall, int doneHappyCall, const QString& memo, const QString& mobile,
                const QString& loginID, const QString& loginPW, int customerID, int bizID);

    // "현금" ... "카드" for 0-5, empty for any other code.
    static QString PayKindText(int payKind);
    // What the login cell shows: the id and a slash.
    static QString LoginText(const QString& loginID);

    int m_nCustomerID = 0;
    int m_nBizID = 0;
};
