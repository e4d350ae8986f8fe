#pragma once
// A memo about the customer in the order form: when ("%m월%d일 %H시%M분"),
// who wrote it and the text; keeps the memo's id.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordEachCustomerMemo : public CRecordStriped {
public:
    CRecordEachCustomerMemo() = default;
    CRecordEachCustomerMemo(int memoID, const QString& writer, const QString& memo, const QDateTime& written);

    int m_nMemoID = 0;
};
