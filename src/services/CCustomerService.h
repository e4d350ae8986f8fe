#pragma once
// Customers and business clients (server/functions/customer, contacts).
#include "core/CObjCustomer.h"
#include "services/CCustomerRecord.h"
#include "services/CService.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// A customer of the quick search by day (ca_CustomerAutoFind).
struct tagCustomerFindRow {
    int nCustomerID = 0;
    QString strName;
    QString strPhone;
    QString strAddress;
    bool bBusiness = false;
    int nDoneCount = 0;
};

// A business client by name (ca_BizNameFind).
struct tagBizNameRow {
    int nBizID = 0;
    QString strName;
    QString strManager;
    QString strTel;
    int nPayKind = 0;
};

// A department of a business client (ca_GetPlace3).
struct tagPlaceRow {
    int nDeptID = 0;
    QString strName;
};

// A customer group (ca_GetCustomerGroupName1).
struct tagCustomerGroupRow {
    QString strName;
    int nGroupID = 0;
};

// An entry of the office's address book (ca_AddrList).
struct tagAddressRow {
    int nID = 0;
    QString strName;
    QString strPhone;
    QString strMemo;
    int nKind = 1;
};

class CCustomerService : public CService {
public:
    using CService::CService;

    // The autocomplete search; with a refining text the narrower one.
    // LastCallText() is the call that ran.
    CResult<std::vector<CObjCustomer>> SearchCustomers(int company, int kind, const QString& text,
                                                       const QString& refine);
    // The quick search of the day (yyyymmdd).
    CResult<std::vector<tagCustomerFindRow>> FindCustomers(int day, int company, int kind, const QString& text);
    CResult<std::vector<tagBizNameRow>> FindBizNames(int company, const QString& text);
    CResult<std::vector<tagPlaceRow>> FindPlaces(int company, int bizID, const QString& text);
    CResult<std::vector<tagCustomerGroupRow>> FindGroups(int company, const QString& text);

    // The address book: the entries of one kind; an entry saved (id 0 adds
    // one), the procedure's value; an entry deleted, with the text to show
    // either way.
    CResult<std::vector<tagAddressRow>> Addresses(int kind, int company);
    CResult<int> SaveAddress(int id, int kind, int company, int group, const QString& name, const QString& phone,
                             const QString& memo);
    CResult<int> DeleteAddress(int id);

    // order window (CCustomerServiceEntry.cpp)
    // "ca_GetFindCustomer": the customers a phone or name finds, each with
    // its company.
    struct tagFoundCustomer {
        CObjCustomer customer{};
        int nCompanyId = 0;
    };
    CResult<std::vector<tagFoundCustomer>> FindCustomers(int companyId, const QString& text);
    // "ca_GetFindCustomerTest": how many customers the phone finds (0 after
    // a failure, nothing shown).
    int CountFoundCustomers(int companyCode, const QString& phone);
    // "ca_CustomerSelectForCallList": one customer as the call list opens
    // it, with its price type; kNoRow without one.
    CResult<CObjCustomer> CallListCustomer(int customerId);
    // "ca_CallListSave3_3": the call's record takes the customer picked.
    void SaveCallListPick(int callListId, const CObjCustomer& picked);
    // "ca_GetMisuPrice": the customer's unpaid amount (0 after a failure).
    int UnpaidAmount(int customerId);
    // "ca_SCustomerCuTelEx1": the orderer of a customer; kNoRow without one.
    struct tagOrderer {
        QString strName, strContact, strDept, strTel, strDong, strAddress;
        int nX = 0, nY = 0, nAmount = 0;
    };
    CResult<tagOrderer> Orderer(int customerId);
    // "ca_SetCuInportance": a place saved among the customer's main places.
    struct tagImportantPlace {
        int nCustomerId = 0, nBizId = 0;
        QString strName, strContact, strDept, strDong, strTel, strMap;
        int nX = 0, nY = 0;
        QString strCode1, strCode2, strTel2;
    };
    // The new place's id; the value is not needed by every caller.
    CResult<int> SaveImportantPlace(const tagImportantPlace& p);
    // The departments of a business client ("ca_BizDeptFind", "ca_BizDeptSave",
    // "ca_BizDeptDel").
    struct tagBizDept {
        int nId = 0;
        QString strName;
        int nLimit = 0, nDay = 0, nMode = 0, nExtra = 0;
    };
    CResult<std::vector<tagBizDept>> BizDepts(int companyId, int bizId);
    // The server's code and message; kNoRow fails with "저장하지 못했습니다.".
    struct tagSaveAnswer {
        int nResult = -1;
        QString strMessage;
    };
    CResult<tagSaveAnswer> SaveBizDept(int deptId, int companyId, int bizId, const QString& name, int limit,
                                       int refDay, int mode, int userId);
    // Ok with a value of 1 and more; else "삭제 실패 했습니다.".
    CResult<int> DeleteBizDept(int deptId, int companyId, int bizId, int userId);

    // mileage (CCustomerServiceMileage.cpp)
    // The owner of a mileage account: a customer (biz 0) or a business
    // client (biz 1).
    struct tagMileageOwner {
        int nBalance = 0;
        QString strPhone;
        QString strDept; // a business client's contact
        QString strName;
    };
    // "ca_GetCustomerData": kNoRow for an unknown id.
    CResult<tagMileageOwner> MileageOwner(int id, int biz);
    // An entry of the ledger; kind 0 earned by an order, else a credit.
    struct tagMileageEntry {
        int nAmount = 0;
        int nTotal = 0;
        int nKind = 0;
        QString strMemo;
        QDateTime dtWhen;
    };
    // "ca_SearchMileage": the entries from the first day to the last one,
    // both whole; kind 0 all, 1 orders, 2 credits.
    CResult<std::vector<tagMileageEntry>> SearchMileage(int id, int kind, const QDate& first, const QDate& last,
                                                        int biz);
    // "ca_SetMileage": the new balance, or a failure with the text to show.
    CResult<int> SetMileage(int id, int amount, int company, int userId, const QString& memo, int biz);

    // customer record (CCustomerServiceRecord.cpp)
    // "ca_CustomerInfo9": the record; kNoRow for an unknown customer.
    CResult<tagCustomerInfo> CustomerInfo(int customerId);
    // "ca_CustomerInfo_CallMemo": the further phone numbers, oldest first.
    CResult<std::vector<QString>> CustomerPhones(int customerId);
    // "ca_SetCustomerInfo10" (44 arguments): the customer's id; a failure
    // (nothing saved) with the text to show.
    CResult<int> SaveCustomerInfo(const tagCustomerSave& save);
    static CDbCall SaveCustomerInfoCall(const tagCustomerSave& save);
    // "ca_CustomerAddCuTel": the entry's id; -1 fails with "이미 등록된
    // 전화번호입니다.", anything else below 1 with a text of its own.
    CResult<int> AddCustomerPhone(int customerId, const QString& phone, int companyId);
    // "ca_CustomerDelCuTel": ok when the number was there; else "전화번호를 확인하세요".
    CResult<> DeleteCustomerPhone(int customerId, const QString& phone, int companyId);
    // "ca_CuCheckLogID": true when the login id is taken; a failed call fails.
    CResult<bool> IsWebIDTaken(const QString& webId);
    // "ca_SetSalesman": the procedure's value (1 done); 0 after a failure.
    int SetSalesman(int customerId, int salesmanId, int userId);
    // "ca_MileageCustomerToBiz": the amount moved, -1 without a business
    // client, 0 or less when nothing moved (also after a failure).
    int MoveMileageToBiz(int customerId, int userId);

    // customer page searches and delete (CCustomerServiceList.cpp)
    // Each search binds its rows into one customer object in turn (the full
    // or the short row; a short row leaves the completion happy-call flag
    // off) and calls onRow with it; the value is the number of rows. A failed
    // call has been shown and fails.
    using CustomerRowFn = std::function<void(const CObjCustomer&)>;
    // "ca_CustomerFind4": class 0 all, 1 individual, 2 shop; field 0
    // business client, 1 name, 2 last phone digits; the text as typed.
    static CDbCall FindCustomerListCall(int company, int customerClass, int field, int groupKind,
                                        const QString& text);
    CResult<int> FindCustomerList(int company, int customerClass, int field, int groupKind, const QString& text,
                                  const CustomerRowFn& onRow);
    // "ca_CustomerDupSearch1": customers sharing a main phone, one after the other.
    CResult<int> DuplicateCustomers(int company, const CustomerRowFn& onRow);
    // "ca_CustomerNoAddFind": customers without an address.
    CResult<int> CustomersWithoutAddress(int company, const CustomerRowFn& onRow);
    // "ca_CustomerFindEx1b": by registration, last use, use or use count.
    struct tagCustomerKindSearch {
        int nCompany = 0;
        int nClass = 0; // 0 all, 1 individual, 2 shop
        int nKind = 0;  // 0 registered, 1 last used, 2 used, 3 use count, 4 not used since
        int nGroupKind = 0;
        int nCountFrom = 0;
        int nCountTo = 0;
        QString strFrom; // "yyyy-MM-dd HH:mm:ss", empty for kind 3
        QString strTo;
        bool operator==(const tagCustomerKindSearch&) const = default;
    };
    static CDbCall CustomersByKindCall(const tagCustomerKindSearch& search);
    CResult<int> CustomersByKind(const tagCustomerKindSearch& search, const CustomerRowFn& onRow);
    // "ca_CustomerDel": ok when the server deleted the customer (1); else
    // failed, its code the server's value (0 after a failed call).
    CResult<int> DeleteCustomer(int customerId);

    // memos and important places (CCustomerServiceMemos.cpp)
    // A memo about a customer ("ca_EachCustomerMemoGet"), newest first.
    struct tagCustomerMemo {
        int nMemoID = 0;
        QString strWriter;
        QString strMemo;
        QDateTime dtWritten;
    };
    CResult<std::vector<tagCustomerMemo>> CustomerMemos(int customerId);
    // "ca_CustomerMemoAdd", "ca_EachCustomerMemoUpdate", "ca_EachCustomerMemoDel":
    // ok with the memo's id or 1; a refusal fails with a text, a failed
    // call (already shown) without one.
    CResult<int> AddCustomerMemo(int customerId, const QString& loginName, const QString& text);
    CResult<int> UpdateCustomerMemo(int memoId, const QString& text);
    CResult<int> DeleteCustomerMemo(int memoId);
    // An important place as "ca_GetCuInportance" lists it; nRegistered is
    // the customer it was registered as (0: none).
    struct tagImportantPlaceRow {
        int nPlaceID = 0;
        QString strName, strContact, strDept, strTel, strDong, strMap;
        int nX = 0, nY = 0;
        QString strCode1, strCode2, strTel2;
        int nRegistered = 0;
    };
    // filter 0 the customer's own, 1 its department's, 2 its business client's.
    CResult<std::vector<tagImportantPlaceRow>> ImportantPlaces(int customerId, int filter);
    // "ca_InportanceCustomerReg": ok with the new customer's id; 0 and less
    // (already registered, unknown) fail without a text.
    CResult<int> RegisterPlaceAsCustomer(int placeId);
    // "ca_EditCuInportance" (the place's two further texts are not sent and
    // stay) and "ca_DeleteCuInportance": ok with 1; a refusal fails with a
    // text, a failed call (already shown) without one.
    CResult<int> EditImportantPlace(int placeId, const tagImportantPlace& p);
    CResult<int> DeleteImportantPlace(int placeId);

    // customer record dialog (CCustomerServiceRecordDialog.cpp)
    // "ca_CustomerInfo8": the record with its registrant and tax-invoice
    // data; kNoRow for an unknown customer.
    CResult<tagCustomerInfo8> CustomerInfo8(int customerId);
    // "ca_SetCustomerInfo11" (52 arguments): 수정 (bRegister false) or 등록
    // (true, which sends argument 1 as 0); the customer's id, or a failure
    // (nothing saved) with the text to show.
    CResult<int> SaveCustomerInfo11(const tagCustomerSave11& save, bool bRegister);
    static CDbCall SaveCustomerInfo11Call(const tagCustomerSave11& save, bool bRegister);

    // business clients and their members (CCustomerServiceBizClient.cpp)
    // A business client's whole record ("ca_BizInfoLoad"), as its editor
    // saves it ("ca_BizAdd1"). Units: discount kind 0 금액 1 비율, mileage
    // unit 0 % 1 원, DC units 0 원 1 %; limit mode 0 monthly 1 weekly.
    struct tagBizClient {
        int nBizID = 0, nCompanyID = 0;
        QString strName, strOwner, strManager, strTel, strFax;
        int nDiscountKind = 0, nDiscount = 0, nDiscountBase = 0, nTradeKind = 0;
        QString strDong;
        int nDistanceFare = 0;
        QString strRegDate, strRegUser;
        int nMileage = 0, nMileageBase = 0, nMileageAmount = 0, nMileageUnit = 0, nMileagePayKinds = 0;
        int nLimitAmount = 0, nLimitMode = 0, nLimitDay = 1;
        QString strAddress;
        int nLotMain = 0, nLotSub = 0, nPosX = 0, nPosY = 0, nDongCode = 0;
        QString strMapText, strMemo, strSummary;
        int nTaxMode = 0, nCouponMode = 0, nQuickCouponBase = 0, nQuickCouponValue = 0, nQuickDC = 0,
            nQuickDCUnit = 0, nCargoCouponBase = 0, nCargoCouponValue = 0, nCargoDC = 0, nCargoDCUnit = 0;
    };
    // kNoRow when the client is not one of the company's.
    CResult<tagBizClient> BizClient(int companyId, int bizId);
    // The 41-argument save; the phone and fax are sent as they stand (the
    // editor strips them). Ok with the client's id; -1 fails with "동일한
    // 거래처명이 존재합니다.", any other value with "거래처를 저장하지 못했습니다.".
    static CDbCall SaveBizClientCall(const tagBizClient& c, const QString& userName);
    CResult<int> SaveBizClient(const tagBizClient& c, const QString& userName);
    // A member customer of a client ("ca_BizCustomerLoad").
    struct tagBizMember {
        int nCustomerID = 0;
        QString strName, strTel, strDept, strPosition, strDeal, strMemo;
    };
    CResult<std::vector<tagBizMember>> BizMembers(int companyId, int bizId);
    // "ca_BizCustomerExclude": ok when the server answered 1.
    CResult<int> ExcludeBizMember(int customerId);
    // The client's fields the flags mark, copied onto one customer
    // ("ca_SetCustomerManager"): ok when the server answered 1.
    struct tagMemberChange {
        int nCustomerID = 0;
        bool bDiscountKind = false, bDiscountBase = false, bTradeKind = false, bAddress = false, bMapText = false,
             bMemo = false, bSummary = false;
        int nDiscountKind = 0, nDiscount = 0, nDiscountBase = 0, nTradeKind = 0, nDongCode = 0, nPosX = 0,
            nPosY = 0, nLotMain = 0, nLotSub = 0;
        QString strLotDong, strAddress, strMapText, strMemo, strSummary;
        int nUserID = 0;
    };
    static CDbCall SetCustomerManagerCall(const tagMemberChange& m);
    CResult<int> SetCustomerManager(const tagMemberChange& m);
    // A customer the client's member search finds ("ca_GetCustomerInfo2").
    struct tagBizCandidate {
        int nCustomerID = 0;
        QString strName, strTel, strBizName, strBaseDong, strAddress, strDept;
    };
    CResult<std::vector<tagBizCandidate>> FindBizCandidates(const QString& text, int companyId, int bizId);
    // "ca_ChangeCustomerGroup": ok when the customer was moved (1).
    CResult<int> MoveCustomerToBiz(int bizId, int customerId);
    // incoming-number dialog (CCustomerServiceCuTel.cpp)
    // A customer as "ca_CustomerCuTel1" lists it.
    struct tagCuTelRow {
        int nCustomerID = 0;
        short nKind = 0; // read, not used
        QString strName, strTel, strDong, strMap, strDept, strManager;
    };
    // The customers of the company whose name, department, contact or
    // numbers hold the text; a failed call has been shown and fails.
    CResult<std::vector<tagCuTelRow>> CuTelCustomers(int companyId, const QString& text);
    // "ca_CustomerNewCuTel": a new customer of the company under the number;
    // ok with its id, else a failure with the text to show.
    CResult<int> NewCuTelCustomer(const QString& tel, int companyId);
    // customer page row actions (CCustomerServiceRowActions.cpp)
    // The customer page's selection table of an operator: a temporary table
    // of this connection, "tmp_cu_<company>_<operator>".
    static QString SelectionTableName(int companyCode, int userId);
    // "ca_CreateCuTempTable" then the bulk copy of the ids: the rows copied;
    // 0 without ids; -1 (start failed), -2 (bind failed), -4 (a row failed),
    // -5 (the server did not make the table), 0 when the copy did not finish.
    int BuildSelectionTable(const QString& table, const std::vector<int>& customerIds);
    // "ca_ChangeCuCName": ok with the customers renamed; a refusal fails with
    // the text to show, a failed call (already shown) without one.
    CResult<int> RenameCustomers(const QString& name, const QString& table);
    // "ca_customerDup": the merged ids joined by "," without spaces.
    static QString MergeListText(const std::vector<int>& customerIds);
    // Ok with the kept customer's completed count; a refusal fails with the
    // text to show, a failed call (already shown) without one.
    CResult<int> MergeCustomers(int keptCustomerId, const QString& listText);
    // "ca_SendSmsCuAuth": 1 queued, -1 no call money, -2 no mobile, others
    // refused; 0 after a failed call.
    int SendCustomerAuthSms(int customerId, const QString& loginName);

    // customer section lists (CCustomerServicePages.cpp)
    // One row of "ca_BizLoad", its 44 columns in order.
    struct tagBizListRow {
        int nBizID = 0;
        QString strName, strOwner, strManager, strTel, strFax, strBizNo;
        int nDiscountKind = 0, nDiscount = 0;
        QString strItem, strDong;
        int nMileage = 0;
        QString strType, strAddress, strAddressDetail, strMemo, strSummary, strRegDate, strRegUser;
        int nQuickCoupon = 0, nQuickCouponAmount = 0, nQuickDC = 0, nCargoCoupon = 0, nCargoCouponAmount = 0,
            nCargoDC = 0, nTaxKind = 0;
        bool bCouponKind = false;
        int nPayKind = 0;
        bool bQuickDCPercent = false, bCargoDCPercent = false, bDistanceFare = false;
        int nDiscountBase = 0, nMileageBase = 0, nMileageAmount = 0, nMileagePayKinds = 0, nMileageUnit = 0,
            nOption1 = 0, nOption2 = 0, nOption3 = 0, nLotMain = 0, nLotSub = 0, nLimitAmount = 0, nLimitDay = 0,
            nLimitMode = 0;
    };
    // The company's clients whose name holds the text; kind 0 전체, 1 현금,
    // 2 신용, 3 월결제, 4 카드. A failed call has been shown and fails.
    CResult<std::vector<tagBizListRow>> BizClientList(int company, const QString& name, int kind);
    // "ca_GroupDel": ok when the server deleted the client (1); else failed,
    // its code the server's value (0 after a failed call, already shown).
    CResult<int> DeleteBizClient(int bizId);
    // One customer of "ca_GetReportCustomer2".
    struct tagCustomerCountRow {
        int nKey = 0, nCompanyID = 0;
        QString strName, strGroup, strManager, strDong, strAddress, strTel, strDept;
        int nCount = 0, nAmount = 0;
    };
    // Days are yyyymmdd, both whole.
    CResult<std::vector<tagCustomerCountRow>> CustomerCounts(int company, int ownCompany, int firstDay, int lastDay,
                                                             const QString& word);
    // One customer of "ca_ReportCustomerDW1" (7 counts, Sunday first) or
    // "ca_ReportCustomerTime2" (11 hour bands: before 09, 09 … 17, 18 on).
    struct tagBandCountRow {
        QString strName, strTel;
        int nCompanyID = 0, nKind = 0, nGroup = 0;
        std::vector<int> counts;
    };
    CResult<std::vector<tagBandCountRow>> WeekdayCounts(int company, int firstDay, int lastDay);
    CResult<std::vector<tagBandCountRow>> HourCounts(int company, int firstDay, int lastDay);
    // One memo of "ca_CustomerMemoGet1", its text whole.
    struct tagMemoListRow {
        QString strName, strTel, strWriter, strMemo;
        QDateTime dtWritten;
        bool bRead = false;
    };
    static CDbCall CustomerMemoListCall(int company, const QDateTime& from, const QDateTime& to);
    CResult<std::vector<tagMemoListRow>> CustomerMemoList(int company, const QDateTime& from, const QDateTime& to);

    // e-tax-invoice data and bulk happy-call flags (CCustomerServiceTaxHappyCall.cpp)
    // A business client's e-tax-invoice data.
    struct tagBizTaxInfo {
        static constexpr int kTextLength = 39;
        QString strBizNo, strClientName, strCeoName, strBizType, strBizItem, strDeptName, strContactName,
            strMobile, strEmail, strAddress;
        bool bSendMail = false;
        bool bSmsOnIssue = false;
        bool bSmsOnIssue2 = false;
    };
    // "ca_BizTaxLoad (%d)": the stored data, kNoRow without any; the last row wins.
    CResult<tagBizTaxInfo> LoadBizTaxInfo(int bizId);
    // "ca_SetBizTaxInfo": the ten texts and the three flags; a failure
    // carries the text to show (a failed call has been shown and has none).
    CResult<> SaveBizTaxInfo(int bizId, const tagBizTaxInfo& info);
    // A customer of the bulk happy-call search, with its two "no happy
    // call" flags (at dispatch, at completion).
    struct tagCuHappyCallRow {
        int nCustomerID = 0;
        QString strBizName, strName, strDept, strManager, strTel, strBaseDong;
        int nNoDispatch = 0;
        int nNoComplete = 0;
    };
    // Search kinds of "ca_GetCuHappyCall".
    enum { kHappySearchBiz = 0, kHappySearchName = 1, kHappySearchPhone = 2 };
    static CDbCall CuHappyCallSearchCall(int companyId, int kind, const QString& text);
    CResult<std::vector<tagCuHappyCallRow>> SearchCuHappyCall(int companyId, int kind, const QString& text);
    // "ca_SetCuHappyCall (%d,%d,%d)" for one customer; a failed call is
    // logged, for the caller to report once for many.
    CResult<> SetCuHappyCall(int customerId, int noDispatch, int noComplete);

    // customer settlement reports (CCustomerServiceSettlement.cpp)
    // "ca_BizNameFind" with the payment filter of the settlement page: 0
    // all, 10 현금, 20 신용, 30 월결제, 40 카드.
    CResult<std::vector<tagBizNameRow>> SettlementBizList(int company, int payFilter);
    // "ca_GetFindPlace": the department names of a business client.
    CResult<std::vector<QString>> BizDepartmentNames(int bizId);
    // An order of the credit-account settlement report, in the result's
    // column order (the unshown columns 14, 16 and 23 included).
    struct tagBizSettlementRow {
        int nKey = 0;
        QDateTime dtOrder;
        QString strCustomer, strDept, strManager;
        int nPayKind = 0, nAmount = 0, nCharge = 0;
        QString strStart, strDest, strRiderName, strRemark, strStartManager, strStartPhone, strDestManager,
            strDestPhone;
        int nCarKind = 0;
        QString strStartCustomer, strDestCustomer, strStartDept, strDestDept;
        int nRoundTrip = 0, nCustomerID = 0, nTimeBand = 0, nRiderNo = 0;
        QString strRiderCompany;
        QDateTime dtReceive;
        int nConsignFee = 0;
        QString strRiderPhone, strCarNo, strBizName;
    };
    // Days as yyyymmdd, both whole. "ca_ReportCustomerGroupDtail6": one
    // client, its department by name ("전체" all); "…Dtail7": every client
    // of a company. A failed call has been shown and fails.
    static CDbCall BizSettlementCall(int bizId, int fromDay, int toDay, const QString& dept, bool cash, bool credit);
    static CDbCall CompanySettlementCall(int company, int fromDay, int toDay, bool cash, bool credit);
    CResult<std::vector<tagBizSettlementRow>> BizSettlement(int bizId, int fromDay, int toDay, const QString& dept,
                                                            bool cash, bool credit);
    CResult<std::vector<tagBizSettlementRow>> CompanySettlement(int company, int fromDay, int toDay, bool cash,
                                                                bool credit);
    // A customer of the individual settlement search ("ca_CustomerSimpleFind").
    struct tagSimpleCustomerRow {
        int nCustomerID = 0;
        QString strName, strTel;
        int nCredit = 0;
    };
    // mode 0 name or business name, 1 last phone digits; pay 0 전체, 1 현금, 2 신용.
    static CDbCall SimpleFindCall(int company, int mode, int pay, const QString& text);
    CResult<std::vector<tagSimpleCustomerRow>> SimpleFindCustomers(int company, int mode, int pay,
                                                                   const QString& text);
    // An order of a customer ("ca_GetCustomerCoinFind").
    struct tagCustomerCoinRow {
        QDateTime dtOrder;
        QString strStart, strDest;
        int nRiderID = 0, nCarKind = 0, nAmount = 0, nConsignFee = 0;
        QString strRemark;
        int nPayKind = 0;
    };
    CResult<std::vector<tagCustomerCoinRow>> CustomerCoins(int customerId, int fromDay, int toDay);

    // the 33-column customer row for other services (CCustomerServiceList.cpp)
    // Runs the call and binds the first 33 columns of the search row into
    // one customer in its binding mode, as the searches do; onRow after each
    // row; the value is the number of rows. A failed call has been shown and
    // fails.
    static CResult<int> FetchCustomerRows(CServiceDb& db, const CDbCall& call, const CustomerRowFn& onRow);
};
