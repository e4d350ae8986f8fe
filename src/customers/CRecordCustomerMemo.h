#pragma once
// A memo of the customer memo page: customer, phone, writer, memo, when it
// was written and whether it has been read (icon 0 unread, 1 read).
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordCustomerMemo : public CRecordStriped {
public:
    enum Cell { CellName = 0, CellTel = 1, CellWriter = 2, CellMemo = 3, CellWritten = 4, CellRead = 5 };
    CRecordCustomerMemo() = default;
    CRecordCustomerMemo(const QString& name, const QString& tel, const QString& writer, const QString& memo,
                        const QDateTime& written, int read);
};
