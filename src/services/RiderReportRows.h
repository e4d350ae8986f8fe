#pragma once
// Rows of the per-rider order report (ca_RiderLoad1, ca_ReportRiderDetail2_1).
#include <QDateTime>
#include <QString>

// A rider of the report's rider list.
struct tagRiderLoadRow {
    int nRiderID = 0;
    int nCompany = 0;
    QString strName;
    int nRiderNo = 0;
    QString strPda;
};

// One completed order a rider carried, in the result's column order.
struct tagRiderOrderRow {
    int nOrderID = 0;
    QDateTime dtOrder;
    QString strCustomer;
    QString strGroup;
    int nPayKind = 0;
    int nAmount = 0;
    int nCharge = 0; // the applied fare
    QString strStart;
    QString strDest;
    QString strRiderName;
    QString strRemark;
    QString strStartCustomer;
    QString strStartPhone;
    QString strDestCustomer;
    QString strDestPhone;
    int nCarKind = 0;
    int nCompany = 0;
    int nFee = 0;
    QString strShare;
    QString strShareCompany;
};
