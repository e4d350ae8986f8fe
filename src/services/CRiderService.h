#pragma once
// Riders: finding them, their duty and state (server/functions/rider).
#include "services/CCompanyRecord.h"
#include "services/CService.h"
#include "services/RiderReportRows.h"

#include <QString>
#include <QDate>
#include <QDateTime>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class CObjRider;
class CObjRiderDetail;

// A rider found by name, number or phone (ca_RiderAutoFind).
struct tagRiderFindRow {
    int nRiderID = 0;
    QString strCompany;
    QString strName;
    QString strNumber;
    bool bLeft = false; // no longer working
};

// A rider's name and number (ca_FindRiderInfo).
struct tagRiderName {
    QString strName;
    int nNumber = 0;
};

// One day of a rider's call counts (ca_FindCallCount2).
struct tagRiderCallCountRow {
    int nDay = 0; // yyyymmdd
    QString strText;
    int nValue = 0;
    int nCount = 0;
    int nFee = 0;
    int nAmount = 0;
};

// One line of a rider's deposit ledger (ca_FindCoinList2).
struct tagRiderCoinRow {
    QDateTime dtWhen;
    int nKind = 0;
    int nAmount = 0;
    int nBalance = 0;
    QString strMemo;
    QString strCompany;
    QString strStart;
    QString strDest;
    int nDay = 0;
};

struct tagRiderCoinLedger {
    std::vector<tagRiderCoinRow> rows;
    int nBalance = 0; // the rider's balance the call left
};

// Which kinds of ledger lines to list (1 lists them).
struct tagRiderCoinKinds {
    int nOut = 1;
    int nIn = 1;
    int nOrder = 1;
    int nReorder = 1;
    int nDaily = 1;
};

class CRiderService : public CService {
public:
    using CService::CService;

    // board
    // A number to send a rider a text (kind 0: the mobile, else the PDA
    // number), digits only; empty when the rider has none.
    CResult<QString> PhoneNumber(int riderID, int kind);
    // Whether the company may mark the rider kind (or unkind) again: refused
    // with the count and the message when it did within ten days.
    CResult<int> CheckKindMark(int riderID, bool kind);

    // Riders matching `text` (mode: what it is matched against), or rider
    // number `riderNo`.
    CResult<std::vector<tagRiderFindRow>> FindRiders(int companyId, int mode, const QString& text, int riderNo);
    // The rider's name and number; kNoRow without the rider.
    CResult<tagRiderName> RiderInfo(int riderKey);
    // Call counts per day of the days from .. to (yyyymmdd).
    CResult<std::vector<tagRiderCallCountRow>> CallCounts(int fromDay, int toDay, int riderKey);

    // The ledger from .. to ("yyyy-MM-dd HH:mm"). A failed call shows the
    // statement's records (up to eleven) and keeps the connection.
    CResult<tagRiderCoinLedger> CoinLedger(const QString& from, const QString& to, int riderKey,
                                           const tagRiderCoinKinds& kinds);
    // A deposit to the rider: Ok with 1 (kDepositBooked), or a refusal
    // with its code and text (DepositRefusal). A failed call is logged and
    // says nothing.
    CResult<int> Deposit(int riderKey, int kind, int amount, int companyCode, const QString& userName,
                         const QString& memo);
    // The text of a deposit refusal code; empty for the others.
    static QString DepositRefusal(int code);

    // On or off duty from the rider list (the server's timestamps follow).
    // Fails with kStateFailed unless the value is positive.
    CResult<int> SetDuty(int riderKey, bool onDuty);
    // The state and place of the state dialog; fails with kStateFailed
    // unless the value is 1.
    CResult<int> SetState(int riderKey, int state, const QString& place);
    static QString StateFailedText();

    // order window (CRiderServiceEntry.cpp)
    // "ca_FindRiderInfo": the rider's company, name and number (the last
    // row when several came); kNoRow without one.
    struct tagRiderInfo {
        QString strCompany, strName;
        int nNumber = 0;
    };
    CResult<tagRiderInfo> FindRiderInfo(int riderId);

    // rider card (CRiderServiceCard.cpp)
    // "ca_RiderInfo" (map grid position) and "ca_OtherRiderInfo" by order
    // id (position as millionths of a degree); the last row when several
    // came, kNoRow without one.
    struct tagRiderCard {
        QString strCompany, strName;
        int nRiderNo = 0;
        QString strPda, strMobile;
        int nBalance = 0;
        QDateTime dtRegistered;
        QString strCompanyTel, strCarKind;
        int nPosX = 0, nPosY = 0;
    };
    CResult<tagRiderCard> RiderCard(int riderId);
    CResult<tagRiderCard> OtherRiderCard(int orderId);

    // bulk rider settings and bulk charge (CRiderServiceBulkRider.cpp)
    // The values of the bulk settings form: the arguments of
    // "ca_ApplyAllRider3" after the field index and the rider, in order.
    // Units: 0 "%", 1 "원".
    struct tagRiderBulkSettings {
        int nBaechaGroup = 0, nCarType = 0, nViewRange = 0;
        int nOwnDelayMin = 0, nOwnDelayCount = 0, nShareDelayMin = 0, nShareDelayCount = 0;
        int bLimit = 0, bSmsRefuse = 0, nPayKind = 0, nWithdrawDay = 0;
        int nPayAmount = 0, nDayDeduct = 0, nExtraDeduct = 0;
        int nOwnCash = 0, nOtherCash = 0, nOwnTruckCash = 0, nOtherTruckCash = 0;
        int nOwnCashUnit = 0, nOtherCashUnit = 0, nOwnTruckCashUnit = 0, nOtherTruckCashUnit = 0;
        int nOwnCredit = 0, nOtherCredit = 0, nOwnTruckCredit = 0, nOtherTruckCredit = 0;
        int nOwnCreditUnit = 0, nOtherCreditUnit = 0, nOwnTruckCreditUnit = 0, nOtherTruckCreditUnit = 0;
        int nBaseCharge = 0, nOwnLimit = 0, nShareLimit = 0;
        int nOwnSubwayCash = 0, nOtherSubwayCash = 0, nOwnSubwayCredit = 0, nOtherSubwayCredit = 0;
        int nOwnSubwayCashUnit = 0, nOtherSubwayCashUnit = 0, nOwnSubwayCreditUnit = 0, nOtherSubwayCreditUnit = 0;
        QString strLoginName;
        int bInstantWithdraw = 0;
    };
    // The call that applies setting `field` (0-27) to one rider.
    static CDbCall ApplyAllRiderCall(int field, int riderKey, const tagRiderBulkSettings& s);
    // Applies it: Ok with 1, or a refusal with its text; a failed call is
    // logged and fails with kCallFailed and a general text.
    CResult<int> ApplyAllRider(int field, int riderKey, const tagRiderBulkSettings& s);
    static QString ApplyRefusal(int code);
    // The rider's charge balance ("ca_RiderInfo"); a failed call is logged.
    CResult<int> RiderBalance(int riderKey);
    // --- dispatch board and rider phone-in (CRiderServiceRiderBoard.cpp) ---
    // "ca_RiderBaechaObj2": the working riders of the logged-in head office,
    // each a new rider, in the server's order (sort 0 by number, 1 most
    // orders held first, 2 largest amount first). A failed call (its boxes
    // shown) fails with kCallFailed and no riders.
    CResult<std::vector<std::unique_ptr<CObjRider>>> BaechaRiders(int sort);
    // "ca_GetRiderGroup": the rider groups of the logged-in company's head
    // office, in the server's order.
    struct tagRiderGroup {
        int nGroupID = 0;
        QString strName;
    };
    CResult<std::vector<tagRiderGroup>> RiderGroups();
    // "ca_RiderObj5" into `detail` for its m_nRiderID; false on a failed
    // call or without a row, the fields as they were.
    bool LoadRiderDetail(CObjRiderDetail& detail);
    // --- end of dispatch board and rider phone-in ---
    // --- rider record (CRiderServiceRecord.cpp) ---
    // "ca_GetBankList": the banks that issue virtual accounts, in the
    // server's order. A failed call (its boxes shown) gives no rows.
    CResult<std::vector<tagBankRow>> VirtualAccountBanks();
    // "ca_GetRidersAccount": the rider's virtual account, from the last row;
    // kNoRow when he has none, kCallFailed after a failed call (its boxes
    // shown; a rider of another head office is refused there).
    struct tagRiderAccount {
        QString strAccountNo;
        int nBankCode = 0;
        QString strBankName;
    };
    CResult<tagRiderAccount> RiderAccount(int riderKey);
    // --- end of rider record ---

    // --- rider list of the riders section (CRiderServiceRiderList.cpp) ---
    // "ca_RiderSearchType9": the riders of `company` (0: every company of
    // the head office) of scope `searchType` (0 working, 1 left, 2 all), in
    // the server's order. Each row is read into one CObjRiderDetail (the
    // same object every time) and handed to onRow. The value is the number
    // of rows; a failed call (its boxes shown) fails with kCallFailed.
    CResult<int> SearchRiders(int company, int searchType,
                              const std::function<void(const CObjRiderDetail&)>& onRow);
    // --- end of rider list ---

    // --- per-rider order report (CRiderServiceOrderReport.cpp) ---
    // "ca_RiderLoad1": the riders of `company` (0: every company of the
    // head office); `login` is the logged-in company. A failed call (its
    // boxes shown) fails with kCallFailed.
    CResult<std::vector<tagRiderLoadRow>> LoadRiderList(int company, int login);
    // "ca_ReportRiderDetail2_1": the rider's completed orders of the whole
    // days from .. to (yyyymmdd, sent as given), by order time.
    CResult<std::vector<tagRiderOrderRow>> RiderOrders(int riderID, int fromDay, int toDay);
    // --- end of per-rider order report ---
    // --- blocks, rider groups and bad outside riders (CRiderServiceBlocks.cpp) ---
    // "ca_SearchRiderFind": the riders a company may block (the logged-in
    // company's head office), in the server's order. A failed call (its
    // boxes shown) fails with kCallFailed and no rows.
    struct tagSemiRider {
        int nRiderID = 0;
        int nCompany = 0;
        int nRiderNo = 0;
        QString strName;
        QString strPhone;
    };
    CResult<std::vector<tagSemiRider>> BlockableRiders();
    // " ca_StopRiderAdd": `company` (0: the logged-in one) blocks the rider.
    // Ok with 1; a refusal carries the code and its text (-1 blocked
    // already, -2 refused); a failed call (its boxes shown) a general text.
    CResult<int> BlockRider(int company, int riderKey, const QString& reason);
    // "ca_StopRiderSearch": kind 0 the riders the logged-in company blocked,
    // 1 its riders blocked by other companies.
    struct tagRiderStop {
        int nBlockID = 0;
        int nCompany = 0;
        int nRiderID = 0;
        QString strReason;
        QDateTime dtBlocked;
    };
    CResult<std::vector<tagRiderStop>> RiderBlocks(int kind);
    // "ca_StopRiderDel": Ok with 1; otherwise the code (a failed call's
    // boxes shown).
    CResult<int> UnblockRider(int blockID);
    // "ca_RiderGroupGet": the groups of the logged-in company's head office.
    CResult<std::vector<tagRiderGroup>> RiderGroupList();
    // "ca_RiderGroupAdd": Ok with the new group's id (above 0).
    CResult<int> AddRiderGroup(const QString& name);
    // "ca_RiderGroupEdit": Ok with a value above 0.
    CResult<int> RenameRiderGroup(int groupID, const QString& name);
    // "ca_RiderGroupDel": Ok with 1 (the group's riders go back to group 0).
    CResult<int> DeleteRiderGroup(int groupID);
    // "ca_SelectBadOutsideRider": the logged-in company's bad outside riders.
    struct tagBadOutsideRider {
        int nID = 0;
        QString strCompany, strName, strPhone, strMemo, strOperator;
        QDateTime dtRegistered;
    };
    CResult<std::vector<tagBadOutsideRider>> BadOutsideRiders();
    // Whether a phone, dashes removed, is a mobile number: at least 10
    // characters beginning "01".
    static QString PhoneWithoutDashes(const QString& phone);
    static bool IsBadRiderPhone(const QString& phoneWithoutDashes);
    // "ca_AddBadOutsideRider" for the logged-in company and operator: Ok
    // with the entry id; a refusal carries the code and its text (-2 the
    // entry exists, else "등록 실패.").
    CResult<int> AddBadOutsideRider(const QString& company, const QString& name, const QString& phone,
                                    const QString& memo);
    // "ca_DelBadOutsideRider": Ok with a value above 0.
    CResult<int> DeleteBadOutsideRider(int id);
    // --- end of blocks, rider groups and bad outside riders ---
    // --- rider record save, virtual account and history (CRiderServiceRecordSave.cpp) ---
    // "ca_GetRiderTest5": whether the rider's numbers are another rider's
    // (code 2: terminal or resident number, 1: rider number in the company,
    // else free), with the server's message. A failed call (its boxes shown)
    // fails with kCallFailed, a call without its row with kNoRow.
    struct tagRiderDuplicate {
        int nCode = 0;
        QString strMessage;
    };
    CResult<tagRiderDuplicate> CheckRiderDuplicate(int company, int riderNo, const QString& pdaPhone,
                                                   const QString& residentNo, int riderKey);
    // What the save sends beside the record: the virtual-account bank (-1
    // for a new rider), "가상계좌 사용" and the operator's name.
    struct tagRiderSaveExtras {
        int nVirtualBank = -1;
        bool bUseVirtualAccount = false;
        QString strUserName;
    };
    // "ca_SetRiderInfo6" with its 90 arguments from the record (its key,
    // company and fields as the form left them).
    static CDbCall SaveRiderCall(const CObjRiderDetail& r, const tagRiderSaveExtras& x);
    // Runs it: the rider key (> 0), or a refusal with its text. A failed
    // call has shown its boxes and fails with kCallFailed and a text too.
    CResult<int> SaveRider(const CObjRiderDetail& r, const tagRiderSaveExtras& x);
    static QString SaveRefusal(int code);
    // "ca_GetAccount": a virtual account of `bank` for the rider, from the
    // last row; empty when none was given (no row, an empty number or a
    // failed call, its boxes shown).
    QString CreateVirtualAccount(int bank, int riderKey);
    // "ca_AccountDel": true when the rider's account was released.
    bool DeleteVirtualAccount(int riderKey);
    // "ca_GetRiderHistory": the saves of the rider's record over the days
    // from .. to, in the server's order. A failed call (its boxes shown)
    // fails with kCallFailed and no rows.
    struct tagRiderLogRow {
        QString strOperator;
        QDateTime dtSaved;
        QString strRiderName;
        int nRiderNo = 0;
        int nEditFlag = 0;
        QString strContent;
    };
    static CDbCall RiderHistoryCall(int riderKey, const QDate& from, const QDate& to);
    CResult<std::vector<tagRiderLogRow>> RiderHistory(int riderKey, const QDate& from, const QDate& to);
    // --- end of rider record save ---
    // --- rider list commands (CRiderServiceListCommands.cpp) ---
    // "ca_RiderDel": the rider marked deleted and departed, the operator
    // logged. Ok with 1; a refusal carries the code and its text (-1 no
    // right, -2 no such rider, -3 another head office's rider); a failed
    // call (its boxes shown) fails with kCallFailed and a general text.
    CResult<int> DeleteRider(int riderKey, const QString& loginName);
    static QString DeleteFailedText();
    // "ca_RiderSumMisu": the working riders of `company` (0: every company
    // of the head office) and their total balance, from the last row. A
    // failed call (its boxes shown) fails with kCallFailed, no row kNoRow.
    struct tagRiderBalanceSum {
        int nRiders = 0;
        int nBalance = 0;
    };
    CResult<tagRiderBalanceSum> RiderBalanceSum(int company);
    // --- end of rider list commands ---

    // --- deposit and tax-invoice dialogs (CRiderServiceCoin.cpp) ---
    // The codes of "ca_RiderInCoin" (the deposit dialog, the deposit pane
    // and the bulk charge): only kDepositBooked books.
    enum : int {
        kDepositBooked = 1,
        kDepositNoRight = -1,
        kDepositShort = -2,        // the balance does not cover a negative amount
        kDepositOtherCompany = -3, // a negative amount for another company's rider
        kDepositNoRider = -4,
        kDepositBadAmount = -5,    // 0, or a balance past the integer range
        kDepositBadKind = -6,
    };
    // The text of a call that failed (its records logged).
    static QString DepositFailedText();
    // "ca_GetRiderCoin1": the rider's balance. A failed call (logged) fails
    // with kCallFailed, so that it is not read as a zero balance.
    CResult<int> RiderCoin(int riderKey);
    // "ca_GetRiderGrade": 1 to 3 for the rider's "1등급" to "3등급", 0 for
    // an unknown rider or one of another head office; a failed call (logged)
    // fails.
    CResult<int> RiderGrade(int riderKey);
    // "ca_FindRiderInfo" with the balance (the last row counts); kNoRow
    // without a row; a failed call shows its boxes.
    struct tagRiderCoinInfo {
        QString strName;
        int nRiderNo = 0;
        int nBalance = 0;
    };
    CResult<tagRiderCoinInfo> RiderCoinInfo(int riderKey);
    // A rider's tax-invoice data; the consent flag is read, never written.
    struct tagRiderInvoice {
        QString strBizNo, strBizName, strOwner, strBizType, strBizItem, strEmail, strBizAddr;
        int nConsent = 0; // 1 given
    };
    // "ca_GetRiderInvoiceInfo": kNoRow for a rider without data; a failed
    // call shows its boxes.
    CResult<tagRiderInvoice> RiderInvoice(int riderKey);
    // "ca_SetRiderInvoiceInfo": Ok with the server's non-zero value; 0 and a
    // failed call (its boxes shown) fail with the save's error text.
    CResult<int> SaveRiderInvoice(int riderKey, const tagRiderInvoice& v);
    static QString InvoiceSaveFailedText();
    // --- end of deposit and tax-invoice dialogs ---
    // --- truck-driver record (CRiderServiceTruck.cpp) ---
    // One truck driver as "ca_RiderInfoTruck" gives him and
    // "ca_SetRiderInfo_truck" takes him. The password is never read back:
    // strPassword is what was typed, empty to keep the stored one.
    struct tagRiderTruck {
        int nRiderID = 0;
        int nCompanyID = 0;
        short nRiderNo = 0;
        QString strName, strResidentNo, strMobile, strTel, strLicenseNo, strQualificationNo;
        QString strAddress, strMemo, strBizNo, strLoginID, strPassword;
        QString strCarNo, strCarName, strTonnage, strChassisNo, strGarage, strMainOffice, strTrainingYear;
        QDateTime dtJoin, dtLeave, dtLicense, dtQualification, dtModelYear, dtRegistration, dtTraining, dtPermit;
        int nEmployedPos = 0; // 0 취업, 1 미취업
        int nHired = 0, nTrainingJoined = 0, nProxyReport = 0, nRetired = 0; // 0 or 1
        int nCarClass = 0; // position in "차종"
        int nCarBody = 0;  // position in the body-type list
    };
    // "ca_RiderInfoTruck": kNoRow for an unknown key; a failed call shows
    // its boxes.
    CResult<tagRiderTruck> RiderTruck(int riderKey);
    // "ca_SetRiderInfo_truck" with its 35 arguments: key, company, fields.
    static CDbCall SaveRiderTruckCall(const tagRiderTruck& t);
    // Runs it: the rider key (> 0), or a failure with its text (the
    // server's refusal, or a failed call after its boxes).
    CResult<int> SaveRiderTruck(const tagRiderTruck& t);
    static QString TruckSaveRefusal(int code);
    // --- end of truck-driver record ---

    // --- settlement, kind and insured rider pages (CRiderServicePages.cpp) ---
    // "ca_ReportRidersAccurate4": per rider of `company` (0: every company
    // of the head office) the order counts and amounts of the days from ..
    // to (the end day whole; sent as given), `login` the logged-in company.
    // A failed call (its boxes shown) fails with kCallFailed and no rows.
    struct tagRiderSettlementRow {
        int nRiderID = 0;
        int nRiderNo = 0;
        QString strName;
        // Own, other and total counts, then the fifteen amounts, in column order.
        std::array<int, 18> figures{};
        QString strCompany;
        int nLeft = 0; // 1: the rider has left
        QString strResidentNo;
    };
    static CDbCall SettlementCall(int login, const QDate& from, const QDate& to, int company);
    CResult<std::vector<tagRiderSettlementRow>> RiderSettlement(int login, const QDate& from, const QDate& to,
                                                                int company);
    // "ca_GetKindRider": the kind (kind 1) or unkind (0) registrations of the
    // days from .. to about the riders of `company` (0: all), newest first.
    struct tagKindRiderRow {
        int nRegID = 0;
        QDateTime dtRegistered;
        int nRiderID = 0;
        int nRegCompany = 0;
        QString strOperator;
        QString strReason; // of the registration, or of its cancellation
        int nState = 0;    // 0 in use, -1 cancelled
        int nExtra = 0;    // the registering operator's id, not shown
    };
    static CDbCall KindRidersCall(int company, int login, const QDate& from, const QDate& to, int kind);
    CResult<std::vector<tagKindRiderRow>> KindRiders(int company, int login, const QDate& from, const QDate& to,
                                                     int kind);
    // "ca_GetRiderBohumSearch": the insured working riders of `company` (0: all).
    struct tagInsuredRiderRow {
        int nRiderID = 0;
        int nCompany = 0;
        int nCenter = 0;
        QString strText; // the policy number, not shown
        QString strCarNo;
        int nCarKind = 0;
        int nInsurer = 0;
    };
    CResult<std::vector<tagInsuredRiderRow>> InsuredRiders(int company, int login);
    // --- end of settlement, kind and insured rider pages ---
};

