#pragma once
// A salesman: company, name, phone with dashes and memo; keeps what the
// salesman screens read back. The password is never kept: the server keeps
// only its hash and sends the column empty, and whatever arrives here is
// dropped, so that no screen shows or copies one.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordBusiness : public CRecordStriped {
public:
    enum { FeePercent = 0, FeePerOrder = 1 };

    CRecordBusiness() = default;
    CRecordBusiness(int salesmanID, int companyID, const QString& name, const QString& tel, const QString& memo,
                    int fee, int feeKind, const QString& loginID, const QString& password);

    int m_nSalesmanID = 0;
    int m_nFee = 0;
    int m_nFeeKind = 0; // FeePercent ("%") or FeePerOrder ("원")
    QString m_strName;
    QString m_strTel;
    QString m_strMemo;
    QString m_strLoginID;
    QString m_strPassword; // always empty
};
