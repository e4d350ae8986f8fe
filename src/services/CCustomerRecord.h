#pragma once
// A customer's full record as "ca_CustomerInfo9" reads it (49 columns) and
// the 44 arguments "ca_SetCustomerInfo10" stores it with.
#include <QDateTime>
#include <QString>

// The 49 columns, in order.
struct tagCustomerInfo {
    QString strName;            // 1
    QString strMainTel;         // 2
    int nBizID = 0;             // 3
    QString strBizName;         // 4
    QString strDept;            // 5
    QString strManager;         // 6
    QString strLotDong;         // 7 base dong
    int nLotMain = 0;           // 8
    int nLotSub = 0;            // 9
    QString strMapText;         // 10 directions
    QString strSummary;         // 11 remarks
    int nPayKind = 0;           // 12
    bool bNoDispatchSms = false; // 13 stored inverted: no happy-call SMS on dispatch
    bool bNoDoneSms = false;    // 14 ... on completion
    QString strWebID;           // 15
    QString strWebPwd;          // 16 always empty: the password is kept as a hash
    int nRights = 0;            // 17
    QString strAddress;         // 18
    QString strUnused;          // 19
    int nPosX = 0;              // 20
    int nPosY = 0;              // 21
    QString strTel2;            // 22
    int nCompanyID = 0;         // 23
    int nCustomerNo = 0;        // 24
    QString strTel;             // 25
    QString strFax;             // 26
    QString strMemo;            // 27
    QString strMobile;          // 28
    QDateTime dtRegDate;        // 29
    int nUseCount = 0;          // 30
    QString strEmail;           // 31
    int nDistanceFare = 0;      // 32
    int nPriceType = -1;        // 33
    int nSalesmanID = 0;        // 34
    QString strSalesman;        // 35
    int nDongCode = 0;          // 36
    int nDiscountBase = 0;      // 37
    int nDiscount = 0;          // 38
    int nDiscountUnit = 0;      // 39 0 원, 1 %
    int nCarType = -1;          // 40 -1 none
    int nMileageBase = 0;       // 41
    int nMileageAmount = 0;     // 42
    int nMileageUnit = 0;       // 43 0 원, 1 %
    int nBizMileage = 0;        // 44
    int nMileage = 0;           // 45 balance
    int nMileagePayKinds = 0;   // 46
    int nDeptID = 0;            // 47
    QString strSido;            // 48
    QString strGugun;           // 49
};

// The 44 arguments of a save, in order.
struct tagCustomerSave {
    int nCustomerID = 0;        // 1 (0 inserts)
    int nCompanyID = 0;         // 2
    QString strName;            // 3
    int nCustomerNo = 0;        // 4
    QString strMainTel;         // 5
    QString strTel2;            // 6
    int nBizID = 0;             // 7
    QString strDept;            // 8
    QString strManager;         // 9
    QString strAddress;         // 10
    QString strLotDong;         // 11
    int nLotMain = 0;           // 12
    int nLotSub = 0;            // 13
    QString strMapText;         // 14
    QString strSummary;         // 15
    int nPayKind = 0;           // 16
    int nNoDispatchSms = 0;     // 17 1: no SMS on dispatch
    int nNoDoneSms = 0;         // 18 1: no SMS on completion
    QString strWebID;           // 19
    QString strWebPwd;          // 20 empty keeps the stored password
    int nRights = 0;            // 21
    int nPosX = 0;              // 22
    int nPosY = 0;              // 23
    QString strTel;             // 24
    QString strFax;             // 25
    QString strMemo;            // 26
    QString strMobile;          // 27
    QString strEmail;           // 28
    int nDistanceFare = 0;      // 29
    int nPriceType = -1;        // 30
    int nDongCode = 0;          // 31
    int nDiscountBase = 0;      // 32
    int nDiscount = 0;          // 33
    int nDiscountUnit = 0;      // 34
    int nCarType = -1;          // 35
    int nMileageBase = 0;       // 36
    int nMileageAmount = 0;     // 37
    int nMileageUnit = 0;       // 38
    int nBizMileage = 0;        // 39
    int nMileagePayKinds = 0;   // 40
    int nUserID = 0;            // 41
    int nDeptID = 0;            // 42
    QString strSido;            // 43
    QString strGugun;           // 44
};

// The customer record dialog's load ("ca_CustomerInfo8", 58 columns):
// columns 1-47 as above, then these; the province and district of the base
// come last (57, 58).
struct tagCustomerInfo8 : tagCustomerInfo {
    QString strRegUser;         // 48
    QString strTaxRegNo;        // 49 사업자번호
    QString strTaxCompany;      // 50 회사명
    QString strTaxBizType;      // 51 업태
    QString strTaxBizItem;      // 52 종목
    QString strTaxOwner;        // 53 대표자
    QString strTaxEmail;        // 54
    QString strTaxMobile;       // 55
    QString strTaxAddress;      // 56 whole, however long
};

// The customer record dialog's save ("ca_SetCustomerInfo11", 52 arguments):
// arguments 1-42 as above, then the tax-invoice data in this order, then
// the province and district of the base (51, 52).
struct tagCustomerSave11 : tagCustomerSave {
    QString strTaxRegNo;        // 43
    QString strTaxBizType;      // 44
    QString strTaxBizItem;      // 45
    QString strTaxCompany;      // 46
    QString strTaxOwner;        // 47
    QString strTaxEmail;        // 48
    QString strTaxMobile;       // 49
    QString strTaxAddress;      // 50
};
