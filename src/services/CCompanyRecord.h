/*
 * Plain data for moving a company between the database and its editor, without logic of its own.
 * tagCompanyRecord mirrors the columns of the load, and tagCompanySave wraps such a record by
 * value together with the login and server values that a save adds.
 */
#pragma once
// A company's record as "ca_CompanyInfo6" reads it and "ca_CompanySave12"
// stores it, and the values only a save carries.
#include <QString>

// Pairs a bank's code with its name; the record below holds the same two things apart, in columns
// 9 and 45.
struct tagBankRow {
    int nBankCode = 0;
    QString strName;
};

// The 55 columns, in order.
struct tagCompanyRecord {
    int nCompanyCode = 0;             // 1
    QString strName;                  // 2
    QString strRepresentative;        // 3
    QString strTel;                   // 4 main number
    QString strMobile;                // 5
    QString strFax;                   // 6
    QString strCancelTel;             // 7
    QString strBizDescription;        // 8
    QString strBankName;              // 9
    QString strAccountNo;             // 10
    QString strKeyPhone;              // 11
    int nCompanyFee = 0;              // 12
    int nWaitIntakeFirst = 0;         // 13
    // Mode 2 is the one that needs the block start and end of columns 19 and 20.
    int nBlockMode = 0;               // 14: 0 허용, 1 전체차단, 2 시간대차단
    // Fields that belong together are scattered because they follow the column order: distances 2
    // and 3 are columns 39 and 40. Regrouping them would break the numbering.
    int nDistance1 = 0;               // 15 km
    int nDefaultCar = 0;              // 16
    int nOwnDistanceLimit = 0;        // 17
    QString strBizRegNo;              // 18
    // Being text, the time keeps its leading zero: half past nine in the morning is "0930".
    QString strBlockStart;            // 19 HHMM
    QString strBlockEnd;              // 20 HHMM
    int nHappyCall = 0;               // 21
    int nShareMode = 0;               // 22 (16-bit): 0, 1, 2 or 4
    QString strTaxName;               // 23
    QString strTaxRepresentative;     // 24
    QString strTaxMobile;             // 25 (40-byte buffer)
    QString strTaxAddress;            // 26 (1024-byte buffer)
    QString strTaxBizType;            // 27
    QString strTaxBizItem;            // 28
    QString strTaxEmail;              // 29
    int nCenter1 = 0;                 // 30
    int nParentCode = 0;              // 31
    int nGroupShare = 0;              // 32
    int nAutoShare = 0;               // 33
    int nOwnToGroup = 0;              // 34 minutes
    int nGroupToCoa = 0;              // 35
    int nCoaToAll = 0;                // 36
    int nReleaseTime1 = 0;            // 37
    int nAutoRelease = 0;             // 38
    int nDistance2 = 0;               // 39
    int nDistance3 = 0;               // 40
    int nReleaseTime2 = 0;            // 41
    int nReleaseTime3 = 0;            // 42
    QString strMapKey1;               // 43
    QString strMapKey2;               // 44
    int nBankCode = 0;                // 45
    QString strAccountHolder;         // 46
    int nGrade2Delay = 0;             // 47 seconds
    int nGrade3Delay = 0;             // 48
    // Bit 4 accompanies the others: choosing 1 and 8 gives 1 + 8 + 4 = 13, choosing none gives 0.
    int nProgramBits = 0;             // 49: 1, 2, 8, and 4 when any of them
    int nAllToProgram = 0;            // 50 minutes
    QString strMemo;                  // 51 (256-byte buffer)
    // Unlike the other amounts this one starts at 100000, so a new record carries that floor until
    // something sets it.
    int nCompanyWithdrawFloor = 100000; // 52
    int nRiderWithdrawFloor = 0;      // 53
    int nRiderDailyLimit = 0;         // 54
    int nCenter2 = 0;                 // 55
};

// What a save sends besides the record.
struct tagCompanySave {
    tagCompanyRecord rec;             // nCompanyCode 0 adds
    // From here on the numbers are positions in the save, not columns of the load: 13 is the login
    // company here but nWaitIntakeFirst in the record.
    int nLoginCompany = 0;            // 13
    int nServer = 0;                  // 14
    // Left unset, the company is saved as a head office (본사).
    int nCompanyKind = 0;             // 32: 0 본사, 1 지사
    int nAdmin = 0;                   // 34
    QString strLoginID;               // 35
    QString strPassword;              // 36
};
