#pragma once
// The office: companies, operators, members, reference tables, its phone
// lines (server/functions/company, operator, member, reference, telephony).
#include "core/CObjUser.h"
#include "core/COrderFields.h"
#include "services/CCompanyRecord.h"
#include "services/CService.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

// A center of the office's group (ca_SearchCenter).
struct tagCenterRow {
    int nCenterID = 0;
    QString strName;
    QString strRepresentative;
    QString strTel;
    QString strFax;
};

class COfficeService : public CService {
public:
    using CService::CService;

    // --- operators ---
    // One operator of the head office ("ca_UserInfo1"); kNoRow with its
    // message for an unknown one.
    CResult<CObjUser> LoadOperator(int userID);
    // Adds (id 0) or changes the operator ("ca_UserSave") as the logged-in
    // operator: the operator's id, or a failure with its message (the login
    // id taken: CObjUser::kLoginTaken; a refusal or failed call: kCallFailed,
    // logged).
    CResult<int> SaveOperator(const CObjUser& user);
    // The same with the operator's level (0 or less: an administrator) and
    // its 퇴사 flag as the operator pane sets them.
    CResult<int> SaveOperator(const CObjUser& user, int level);
    // An operator of the head office as the operator pane offers it.
    struct tagOperatorRow {
        int nUserID = 0;
        int nCompanyID = 0;
        QString strCompany;
        QString strName;
        QString strLoginID;
        bool bRetired = false;
        int nLevel = 0;
    };
    // The operators the logged-in administrator may change, itself included
    // ("ca_UserList"); the server refuses anyone but an administrator. A
    // failure carries the operator's words (logged).
    CResult<std::vector<tagOperatorRow>> OperatorList();

    // The company's charge balance; 0 when it cannot be read (logged).
    CResult<int> ChargeBalance(int company);
    CResult<std::vector<tagCenterRow>> FindCenters(int company, int companyNo);

    // The operator's own password change: 1 done; the refusals, each with
    // its text; a failed call with kCallFailed and its own text. The texts
    // go without the blanks around them.
    static constexpr int kPasswordChanged = 1;
    static constexpr int kPasswordUnfit = -2;
    static constexpr int kPasswordLocked = -3;
    CResult<int> ChangePassword(int userID, const QString& oldPwd, const QString& newPwd);
    // A manager sets another operator's password; the text is for 1 only.
    CResult<int> InitPassword(int userID, const QString& newPwd, int byUserID);

    // An incoming call written to the call list: the record's id (0 when it
    // could not be written). A call the phone service logged gets its taker.
    CResult<int> SaveIncomingCall(int company, const QString& userName, const QString& caller, const QString& time,
                                  const QString& line, const QString& agent);
    CResult<int> SetIncomingCallTaker(int company, const QString& userName, const QString& caller,
                                      const QString& line, const QString& agent);

    // --- cancel reasons (COfficeServiceCancel.cpp) ---
    // A reason's longest text: the client and the server keep 39 characters.
    static constexpr int kCancelReasonLength = 39;
    static CDbCall SaveCancelReasonsCall(int company, const std::array<QString, 9>& reasons);
    // Stores the company's nine reasons ("ca_SaveCancel"): a failure carries
    // the operator's words (a text too long, or the call failed, logged); the
    // stored texts are then as they were.
    CResult<> SaveCancelReasons(int company, const std::array<QString, 9>& reasons);
    // --- end of cancel reasons ---
    // --- company record ---
    // The banks of the account field ("ca_InitBank").
    CResult<std::vector<tagBankRow>> InitBank();
    // One company's record ("ca_CompanyInfo6 (%d,%d)"); kNoRow without a row.
    CResult<tagCompanyRecord> LoadCompanyInfo(int company);
    // Whether a login id is free ("ca_CheckUserID ('%s')").
    CResult<bool> CheckUserID(const QString& loginID);
    // The password a new company login takes when none is typed.
    CResult<QString> CompanyDefaultPassword();
    // The save call with its 59 arguments: only the four phone fields lose
    // their separators; the mobile number also loses its dashes.
    static CDbCall CompanySaveCall(const tagCompanySave& save);
    // Saves ("ca_CompanySave12"): the new company's code when adding, 1 for
    // a saved company; a refusal with the reason the server gave.
    static constexpr int kCompanyNotSaved = 0;
    static constexpr int kCompanyLoginTaken = -1;
    static constexpr int kCompanyOtherOffice = -2;
    static constexpr int kCompanyAddRefused = -3;
    CResult<int> SaveCompany(const tagCompanySave& save);
    // --- call money and centre settings (COfficeServiceCallMoney.cpp) ---
    // A company of the group with its call money ("ca_GetComGroupCallMoney2").
    struct tagGroupCallMoneyRow {
        int nCompanyID = 0;
        QString strName;
        int nBalance = 0;
        int nRefundRequest = 0; // not 0: a refund request is pending
        int nRefundable = 0;
    };
    CResult<std::vector<tagGroupCallMoneyRow>> GroupCallMoney(int company);
    // Whether the session's company approves refunds (a server setting).
    CResult<bool> IsRebateApprover();
    // Cancels (kRebateCancel) or approves (kRebateApprove) a company's
    // pending refund ("ca_SetRebateState"); a refusal carries its words.
    static constexpr int kRebateApprove = 0;
    static constexpr int kRebateCancel = 2;
    CResult<int> SetRebateState(int company, int state, int center);
    // The balance the withdrawal form shows ("ca_GetCallMoney"); 0 when it
    // cannot be read.
    CResult<int> CenterCallMoney(int company);
    // A withdrawal request ("ca_CallMoneyReq"): kShortCallMoney when it is
    // above the balance.
    static constexpr int kShortCallMoney = -100;
    CResult<int> CallMoneyRequest(int company, int amount, const QString& name, const QString& contact);
    // Moves call money to another company ("ca_ChangeCallMoney"): 1, or a
    // failure with its words (kShortCallMoney: the sender's balance is short;
    // a failed call, shown nowhere, carries its reason, a refusal of the
    // server in the operator's words).
    CResult<int> TransferCallMoney(int sender, int receiver, int amount, const QString& memo);
    // A branch's name and balance ("ca_GetCompanyCost"); kNoRow without one.
    struct tagCompanyCost {
        QString strName;
        int nBalance = 0;
    };
    CResult<tagCompanyCost> CompanyCost(int company);
    // Charges virtual call money to a branch ("ca_SetCallMoneyV"): the
    // result (1 or more), or a failure with "오류로 인하여 충전이 되지 않았습니다.".
    CResult<int> ChargeVirtualCallMoney(int company, int user, int amount, int center, const QString& memo);
    // A call centre's settings as the centre form shows and saves them.
    struct tagCenterInfo {
        int nCompanyCode = 0;
        QString strName;
        QString strRepresentative;
        QString strTel;
        int nQuickCashFee = 0;
        int nQuickCreditFee = 0;
        int nTruckCashFee = 0;
        int nTruckCreditFee = 0;
        int nRunningCost = 0;
        QString strKeyPhone;
        QString strMemo;
    };
    // Only an operator of a head office saves ("수정 권한이 없습니다!!"
    // before any call, kNoRight); then "ca_SetCenterInfo1": its result, or a
    // refusal with its words.
    static constexpr int kNoRight = -2;
    static bool MaySaveCenterInfo(const CPloverApp& app);
    CResult<int> SaveCenterInfo(const tagCenterInfo& info);
    // The centre page's rows: every company of the office with its centre
    // settings ("ca_GetCenterInfo (%d)").
    CResult<std::vector<tagCenterInfo>> CenterInfoList(int company);
    // A row of the company page ("ca_CompanyInfo3 (%d,%d)").
    struct tagCompanyListRow {
        int nCompanyCode = 0;
        QString strName;
        QString strRepresentative;
        QString strTel;
        QString strMobile;
        QString strKind; // 본사 or 지사
        int nBalance = 0;
        QString strMemo;
    };
    CResult<std::vector<tagCompanyListRow>> CompanyList(int company);
    // --- end of call money and centre settings ---
    // --- charge-money ledgers (COfficeServiceLedger.cpp) ---
    // A ledger period: 00:00:00 of the first day to 07:00:00 of the day
    // after the last (the night after the last day belongs to it).
    static QString LedgerFrom(const QDate& first);
    static QString LedgerTo(const QDate& last);
    // A company's movement ("ca_BankBase1"): amount above 0 a deposit, 0 or
    // below a withdrawal; texts 1 to 3 are not shown.
    struct tagCompanyLedgerRow {
        QDateTime dtWhen;
        int nKind = 0;
        QString strDescription;
        int nAmount = 0;
        int nBalance = 0;
        int nOrderCompany = 0;
        int nReceiveCompany = 0;
        int nRiderID = 0;
        QString strOrigin;
        QString strDest;
        int nOrderDay = 0; // yyyymmdd
        QString strText1, strText2, strText3;
    };
    static CDbCall CompanyLedgerCall(int company, const QDate& first, const QDate& last,
                                     const std::array<bool, 8>& filters);
    CResult<std::vector<tagCompanyLedgerRow>> CompanyLedger(int company, const QDate& first, const QDate& last,
                                                            const std::array<bool, 8>& filters);
    // A rider's deposit movement ("ca_ReportRiderCoin2"), oldest first.
    struct tagRiderLedgerRow {
        int nRiderID = 0;
        int nRiderNo = 0;
        QString strName;
        int nKind = 0;
        int nAmount = 0;
        QDateTime dtWhen;
        QString strDescription;
        int nBalance = 0;
        QString strOperator;
        QString strOrderCompany;
        QString strOrigin;
        QString strDest;
        int nOrderDay = 0;
    };
    static CDbCall RiderLedgerCall(int company, const QDate& first, const QDate& last,
                                   const std::array<bool, 8>& filters, const QString& search);
    CResult<std::vector<tagRiderLedgerRow>> RiderLedger(int company, const QDate& first, const QDate& last,
                                                        const std::array<bool, 8>& filters, const QString& search);
    // A branch's movement ("ca_ReportBankBranch1"); kind is the position of
    // the kind list (0 every kind).
    struct tagBranchLedgerRow {
        QDateTime dtWhen;
        QString strDescription;
        int nKind = 0;
        int nIncome = 0;
        int nExpense = 0;
        int nBalance = 0;
        QString strRemark;
        int nOrderDay = 0;
        QString strOrderCompany;
        QString strReceiveCompany;
        QString strRider;
    };
    static CDbCall BranchLedgerCall(int company, int branch, int kind, const QDate& first, const QDate& last);
    CResult<std::vector<tagBranchLedgerRow>> BranchLedger(int company, int branch, int kind, const QDate& first,
                                                          const QDate& last);
    // A branch's balance now ("ca_ReportBankBranchHead"); 0 when it cannot be read.
    CResult<int> BranchBalance(int branch);
    // The head office's companies with their balances ("ca_BankCom").
    struct tagBankCompanyRow {
        int nCompanyID = 0;
        int nBalance = 0;
        QString strTel;
    };
    CResult<std::vector<tagBankCompanyRow>> BankCompanies(int company);
    // --- end of charge-money ledgers ---
    // --- settlements and call-centre figures (COfficeServiceSettlement.cpp) ---
    // A day as the settlement procedures take it: yyyymmdd.
    static int DayNumber(const QDate& day);
    // One company's settlement for a period ("ca_ReportCompany7").
    struct tagCompanySettlementRow {
        int nCompanyID = 0;
        int nCashCalls = 0;
        int nCreditCalls = 0;
        int nRiderFee = 0;
        int nCancelCalls = 0;
        int nSharePlacedFee = 0;
        int nShareReceivedFee = 0;
        QString strBank;
        QString strAccount;
        int nCashSales = 0;
        int nCreditSales = 0;
        int nTotalSales = 0;
        int nCashRate = 0;
        int nCreditRate = 0;
    };
    // One day of one company ("ca_ReportDay6"): the day and its 28 figures.
    struct tagDailySettlementRow {
        int nDay = 0; // yyyymmdd
        std::array<int, 28> figures{};
    };
    // One day of orders handed to and received from partners ("ca_ReportGroup3").
    struct tagExternalSettlementRow {
        int nDay = 0; // yyyymmdd
        std::array<int, 8> figures{};
    };
    // A company's call-centre figures ("ca_FindReportCenter"; by day with
    // nDay set, "ca_FindReportCenterDay").
    struct tagCenterReportRow {
        int nDay = 0; // yyyymmdd
        int nCompanyID = 0;
        int nCashCount = 0;
        int nCashAmount = 0;
        int nCreditCount = 0;
        int nCreditAmount = 0;
        int nCashRate = 0;
        int nCancelCount = 0;
        int nCreditRate = 0;
    };
    // chosen 0: every company of the head office (refused by the daily and
    // the external settlement, here before any call and on the server).
    static CDbCall CompanySettlementCall(int chosen, int company, const QDate& first, const QDate& last);
    static CDbCall DailySettlementCall(int chosen, int company, const QDate& first, const QDate& last);
    static CDbCall ExternalSettlementCall(int chosen, const QDate& first, const QDate& last);
    static CDbCall CenterReportCall(int company, int chosen, const QDate& first, const QDate& last);
    static CDbCall CenterReportByDayCall(int company, int chosen, const QDate& first, const QDate& last);
    CResult<std::vector<tagCompanySettlementRow>> CompanySettlement(int chosen, int company, const QDate& first,
                                                                    const QDate& last);
    CResult<std::vector<tagDailySettlementRow>> DailySettlement(int chosen, int company, const QDate& first,
                                                                const QDate& last);
    CResult<std::vector<tagExternalSettlementRow>> ExternalSettlement(int chosen, const QDate& first,
                                                                      const QDate& last);
    CResult<std::vector<tagCenterReportRow>> CenterReport(int company, int chosen, const QDate& first,
                                                          const QDate& last);
    CResult<std::vector<tagCenterReportRow>> CenterReportByDay(int company, int chosen, const QDate& first,
                                                               const QDate& last);
    // --- end of settlements and call-centre figures ---
    // --- company lists, today's statistics, requests (COfficeServiceOperatorLists.cpp) ---
    // A company of the head office and whether the operator's list holds it
    // ("ca_GetUserCoID (%d)").
    struct tagUserCompanyRow {
        int nCompanyID = 0;
        QString strName;
        bool bListed = false;
    };
    CResult<std::vector<tagUserCompanyRow>> UserCompanies(int userID);
    // The scope (0 every company, 1 only the listed ones) and the whole list
    // in one call, so that it is stored whole or not at all; a failure
    // carries the operator's words and leaves the stored list as it was.
    static CDbCall SaveUserCompaniesCall(int userID, int scope, const std::vector<int>& companies);
    CResult<> SaveUserCompanies(int userID, int scope, const std::vector<int>& companies);
    // Today's orders of a company by state ("ca_TodayReport (%d)").
    // A company's orders of today per state, in the order of the states
    // (대기 0 ... 문의 8), and their sum.
    struct tagTodayReportRow {
        int nCompanyID = 0;
        int nWaiting = 0, nReserved = 0, nReceived = 0, nDispatched = 0, nRunning = 0;
        int nPickup = 0, nCompleted = 0, nCancelled = 0, nAsked = 0, nTotal = 0;
        std::array<int, 10> Counts() const
        {
            return {nWaiting, nReserved,  nReceived,  nDispatched, nRunning,
                    nPickup,  nCompleted, nCancelled, nAsked,      nTotal};
        }
    };
    CResult<std::vector<tagTodayReportRow>> TodayReport(int company);
    // A request to the software operator (nParentID 0) or an answer.
    struct tagDemandRow {
        int nID = 0;
        QString strTitle;
        QString strBody;
        QString strWriter;
        int nCompanyID = 0;
        QString strStatus;
        short nAnswer = 0; // 0 a request
        int nParentID = 0;
        QDateTime dtWritten;
    };
    // The longest title, request text, answer and status the server keeps.
    static constexpr int kDemandTitleLength = 49;
    static constexpr int kDemandBodyLength = 249;
    static constexpr int kDemandStatusLength = 49;
    // Companies whose operators answer and delete requests (the server
    // checks again).
    static bool IsDemandAnswerer(int companyCode);
    // The requests and answers written from `from` up to `to`
    // ("ca_DemandGet (%d, '%s', '%s')").
    static CDbCall DemandsCall(int userID, const QDateTime& from, const QDateTime& to);
    CResult<std::vector<tagDemandRow>> Demands(int userID, const QDateTime& from, const QDateTime& to);
    // A new request ("ca_DemandAdd (%d,'%s','%s')"); kCallFailed when it was
    // not stored.
    CResult<> AddDemand(int userID, const QString& title, const QString& body);
    // An answer ("ca_DemandReply (%d,%d,'%s','%s')"): the answer's id, or a
    // failure with its words.
    CResult<int> ReplyDemand(int userID, int requestID, const QString& answer, const QString& status);
    // Deletes a request or answer ("ca_DemandDel (%d,%d)"): the server's
    // result, below 1 when it was not deleted.
    CResult<int> DeleteDemand(int userID, int id);
    // --- end of company lists, today's statistics, requests ---
    // --- company fare settings and fare types (COfficeServiceFees.cpp) ---
    // A company's fees and their dates ("ca_GetComPrice").
    struct tagComPrice {
        int nQuickRiderFee = 0;
        int nSubwayRiderFee = 0;
        int nCompanyFee = 0;
        int nMinRiders = 0;
        int nAssociationFee = 0;
        int nMutualAidFee = 0;
        QDateTime dtProgramFeeStart;
        QDateTime dtAssociationFeeStart;
        QDateTime dtMutualAidFeeStart;
        int nDailyFee = 0;
        QDateTime dtDailyFeeStart;
    };
    // The stored values; kNoRow for a company without any.
    CResult<tagComPrice> LoadComPrice(int company);
    // "ca_SetComPrice" with its thirteen arguments (the server records the
    // session's operator whatever `userID` says); a failure has been shown.
    static CDbCall SaveComPriceCall(int company, const tagComPrice& price, int userID);
    CResult<> SaveComPrice(int company, const tagComPrice& price, int userID);
    // The four fare-type amounts A to D ("ca_GetCostType"): the last row
    // wins; kNoRow when the company has none stored.
    CResult<std::array<int, 4>> LoadCostTypes(int company);
    CResult<> SaveCostTypes(int company, const std::array<int, 4>& amounts);
    // --- end of company fare settings and fare types ---

    // --- shared-order logs, past orders, SMS report, card approvals (COfficeServiceShareReports.cpp) ---
    // A shared order a company of the office placed ("ca_GetSendShare1").
    struct tagSendShareRow {
        int nRiderID = 0;
        int nState = 0;
        QString strCustomer;
        QString strStart;
        QString strDest;
        int nOrderID = 0;
        QDateTime dtBaecha;
        QDateTime dtPickup;
        QDateTime dtComplete;
        int nPayKind = 0;
        int nRoundTrip = 0;
        int nCarKind = 0;
        int nFare = 0;
        int nCarSubA = 0;
        int nCarSubB = 0;
        QDateTime dtOrder;
    };
    // Another office's shared order an office's rider carried ("ca_GetReceiveShare1").
    struct tagReceiveShareRow {
        int nRiderID = 0;
        int nState = 0;
        QString strStart;
        QString strDest;
        int nOrderID = 0;
        QDateTime dtBaecha;
        QDateTime dtPickup;
        QDateTime dtComplete;
        int nPayKind = 0;
        int nRoundTrip = 0;
        int nCarKind = 0;
        int nFare = 0;
        int nShareCompanyID = 0;
        int nCarSubA = 0;
        int nCarSubB = 0;
        QDateTime dtRegister;
    };
    // A change of a shared order ("ca_GetShareLog").
    struct tagShareLogRow {
        int nOrderID = 0;
        int nCompanyID = 0;
        QString strChanger;
        QString strText;
        QString strCustomer;
        QString strStart;
        QString strDest;
        QDateTime dtChanged;
        QDateTime dtReceipt;
    };
    // A message of the SMS outbox ("ca_GetSmsSendList").
    struct tagSmsResultRow {
        QDateTime dtSend;
        QString strSender;
        QString strReceiver;
        QString strCarrier;
        QString strMessage;
        QString strResult;
        QDateTime dtReceived;
    };
    // A card payment of an order ("ca_FindCardReport"); the time is the server's text.
    struct tagCardResultRow {
        int nPaymentID = 0;
        int nOrderID = 0;
        int nAmount = 0;
        QString strCustomer;
        QString strResult;
        QString strApproval;
        QString strTime;
    };
    // A period's first and last day as the texts of the lists: 00:00 of the
    // first, 23:59 of the last.
    static QString PeriodFrom(const QDate& first);
    static QString PeriodTo(const QDate& last);
    // chosen 0: every company of the head office.
    static CDbCall SendShareCall(const QDate& first, const QDate& last, int chosen, int company);
    static CDbCall ReceiveShareCall(const QDate& first, const QDate& last, int chosen, int company);
    static CDbCall ShareLogCall(const QDate& first, const QDate& last, int company);
    static CDbCall OldOrderListCall(const QDate& first, const QDate& last, int chosen, int company);
    static CDbCall SmsResultCall(int company, int chosen, const QDate& first, const QDate& last);
    static CDbCall CardReportCall(int company, int center);
    CResult<std::vector<tagSendShareRow>> SendShares(const QDate& first, const QDate& last, int chosen, int company);
    CResult<std::vector<tagReceiveShareRow>> ReceiveShares(const QDate& first, const QDate& last, int chosen,
                                                           int company);
    CResult<std::vector<tagShareLogRow>> ShareLog(const QDate& first, const QDate& last, int company);
    // The 28 columns of an order of the past-order lists, bound by position
    // into one order ("ca_GetOldOrder4"; the salesman's list reads the same).
    static const CRowColumns<COrderFields>& OldOrderListColumns();
    // Reads the list into `order`, which every row overwrites; onRow runs
    // after each row. The value is the number of rows.
    CResult<int> OldOrderList(const QDate& first, const QDate& last, int chosen, int company, COrderFields& order,
                              const std::function<void()>& onRow);
    CResult<std::vector<tagSmsResultRow>> SmsResults(int company, int chosen, const QDate& first, const QDate& last);
    CResult<std::vector<tagCardResultRow>> CardReport(int company, int center);
    // --- end of shared-order logs, past orders, SMS report, card approvals ---

    // --- refunds, deposits and the bank relay's results (COfficeServiceRebate.cpp) ---
    // A period of the refund and deposit lists: "%Y-%m-%d 00:00" to "%Y-%m-%d 23:59".
    static QString ListFrom(const QDate& first);
    static QString ListTo(const QDate& last);
    // An instant withdrawal or refund request ("ca_SendMoneyList"), or a
    // deposit ("ca_VirtualMoneyList"): text is the result or the memo; the
    // company and whether a refund request is still pending close the row.
    struct tagSendMoneyRow {
        int nID = 0;
        QString strCompany;
        QString strRider;
        QString strRiderNo;
        int nAmount = 0;
        QString strText;
        QDateTime dtWhen;
        int nCompanyID = 0;
        int nPending = 0;
    };
    // chosen 0: every company of the list; target 0 riders, 1 companies.
    static CDbCall SendMoneyListCall(int company, int chosen, int target, const QDate& first, const QDate& last);
    static CDbCall VirtualMoneyListCall(int company, int chosen, int target, const QDate& first, const QDate& last);
    CResult<std::vector<tagSendMoneyRow>> SendMoneyList(int company, int chosen, int target, const QDate& first,
                                                        const QDate& last);
    CResult<std::vector<tagSendMoneyRow>> VirtualMoneyList(int company, int chosen, int target, const QDate& first,
                                                           const QDate& last);
    // The companies of the refund list's combo ("ca_GetRebateCompany").
    struct tagRebateCompanyRow {
        int nCompanyID = 0;
        QString strName;
    };
    CResult<std::vector<tagRebateCompanyRow>> RebateCompanies(int company);
    // A company's bank account ("ca_GetBankInfoCom"); kNoRow without one.
    struct tagBankInfo {
        int nBankCode = 0;
        QString strBank;
        QString strAccount;
        QString strHolder;
    };
    CResult<tagBankInfo> BankInfo(int company);
    // A refund request ("ca_SendMoneyIn1 (1, %d, %d)"): the server's result
    // (1 or more); a refusal carries the server's message; a failed call or
    // no row its own words.
    CResult<int> RequestRebate(int company, int amount);
    // A company's refund requests, newest first ("ca_GetSendMoneyList").
    struct tagRebateRequestRow {
        QDateTime dtRequest;
        QString strRequestNo;
        QString strState;
        QString strAmount;
        QString strBank;
        QString strAccount;
        QString strHolder;
        QString strResult;
        QString strResultCode;
    };
    CResult<std::vector<tagRebateRequestRow>> RebateRequests(int company);
    // Stores the bank relay's result code of a request ("ca_SendMoneyUp"):
    // the server's message, or a refusal with its words.
    CResult<QString> SaveRelayResult(int requestNo, const QString& resultCode);
    // --- end of refunds, deposits and the bank relay's results ---
};
