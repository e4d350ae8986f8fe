#pragma once
// Fares: the fare lookup and the fare tables (server/functions/fare).
#include "services/CService.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

class CFareService : public CService {
public:
    using CService::CService;

    // ---- The fare table editor and the fare entry editor ----
    // Six amounts in won, in the fare order 오토바이, 다마스, 라보, 밴, 트럭, 지하철.
    using FareAmounts = std::array<int, 6>;

    // Which procedures a fare table operation uses: a cost-item login (640,
    // 967) first, then the chosen company's new fare scheme, else the fares
    // keyed by dong names.
    enum class FareScheme { CostItem, NewPrice, Text };
    static FareScheme SchemeOf(int loginCompany, bool chosenIsNewPrice);
    static bool IsCostItemLogin(int loginCompany) { return loginCompany == 640 || loginCompany == 967; }

    // The editor's form, as a search or a save sends it.
    struct tagFareTableForm {
        int nLoginCompany = 0;  // the logged-in company
        bool bNewPrice = false; // the chosen company uses the new fare scheme
        int nCompany = 0;       // the chosen company
        int nMode = 0;          // 0 basic fare, 1 business-client fare
        int nType = 0;          // fare type id; a cost-item login: the cost item's position
        int nClient = 0;
        int nStartCode = 0, nDestCode = 0;
        QString strStart, strDest;
        QString strStartSido, strStartGugun, strDestSido, strDestGugun;
        FareScheme Scheme() const { return SchemeOf(nLoginCompany, bNewPrice); }
    };

    // One row of a search. The new fare scheme's layout fills the key,
    // company, type, codes and origin; the other the key (fare id), kind and
    // phone texts.
    struct tagSectionFare {
        int nKey = 0;
        int nCompany = 0;
        int nType = 0;
        int nStartCode = 0;
        QString strStart;
        int nDestCode = 0;
        QString strDest;
        int nAuto = 0, nDamas = 0, nLabo = 0, nVan = 0, nTruck = 0, nSubway = 0;
        int nOrigin = 0;
        QString strKind, strTel;
        bool bNewPriceLayout = false;
        FareAmounts Fares() const { return {nAuto, nDamas, nLabo, nVan, nTruck, nSubway}; }
    };

    // What the fare entry editor saves.
    struct tagFareEdit {
        int nLoginCompany = 0;
        bool bNewPrice = false; // the fare's company uses the new fare scheme
        int nMode = 0;
        int nFareId = 0;
        int nType = 0;          // fare type id, or the cost item's position
        int nCompany = 0, nClient = 0, nStartCode = 0, nDestCode = 0;
        QString strStart, strDest;
        FareAmounts fares{};
    };

    // The call texts (tests read them through Text()).
    static CDbCall SearchCall(const tagFareTableForm& form);
    static CDbCall SaveCall(const tagFareTableForm& form, const FareAmounts& fares);
    static CDbCall DeleteCall(int loginCompany, int key, int positionOrMode);
    static CDbCall EditCall(const tagFareEdit& edit);
    // The search's and the save's result layout: the new fare scheme's
    // (14 columns, a message row) or the other (11 columns, a code).
    static bool NewPriceLayout(const tagFareTableForm& form) { return form.bNewPrice; }
    // The operator's words for a save's code (-1 a fare of that section
    // exists, 0 an unknown fare type, -2 no right, -3 no start or
    // destination, -4 no amount); empty for a code that says nothing.
    static QString SaveMessage(int code);
    // The same for a change of a stored fare (1 done).
    static QString EditMessage(int code);

    // The section fares of the form.
    CResult<std::vector<tagSectionFare>> SearchSectionFares(const tagFareTableForm& form);
    // Stores a new section fare. Its id on success, with the server's
    // message for the new fare scheme; a refusal's code and message; or
    // kCallFailed (the diagnostics were shown), kNoRow (no message came).
    CResult<int> SaveSectionFare(const tagFareTableForm& form, const FareAmounts& fares);
    // Deletes one fare: true when it is gone.
    CResult<bool> DeleteSectionFare(int loginCompany, int key, int positionOrMode);
    // Changes a stored fare's amounts; a refusal with its message.
    CResult<int> EditSectionFare(const tagFareEdit& edit);

    // --- the fare lookup (CFareServiceLookup.cpp) ---
    // What "ca_GetSearchPrice" asks: the fare of a trip.
    struct tagPriceQuery {
        int nCompanyId = 0, nCustomerId = 0, nFareType = 0, nCarKind = 0;
        QString strStart, strDest; // the dongs, or their ids as texts
        int nDistance = 0, nTripKind = 0;
        QString strVia;
        int nExpress = 0, nSurchargeKind = 0;
        QString strTime; // "%d-%d-%d %d:%d:%d"
        int nTruckTon = 0;
        QString strStartAddr, strDestAddr, strTruckKind;
    };
    // What "ca_GetSearchCost5" asks: the rider's cost of the fare typed.
    struct tagCostQuery {
        int nMode = 0; // 1: the form with the 0 between the basic and the extra fare
        int nCompanyId = 0, nCustomerId = 0, nFareType = 0, nTripKind = 0;
        QString strVia;
        int nExpress = 0, nSurchargeKind = 0;
        QString strTime;
        int nBasic = 0, nExtra = 0;
    };
    // The answer row of both: basic fare, extra fare, discount flag, discount.
    struct tagFareAnswer {
        int nBasic = 0, nExtra = 0, nDiscountFlag = 0, nDiscount = 0;
    };
    static CDbCall SearchPriceCall(const tagPriceQuery& q);
    static CDbCall SearchCostCall(const tagCostQuery& q);
    // The answer row; kNoRow without one, kCallFailed after a failed call
    // (its boxes shown). A failed result holds a zero row.
    CResult<tagFareAnswer> SearchPrice(const tagPriceQuery& q);
    CResult<tagFareAnswer> SearchCost(const tagCostQuery& q);
    // "ca_GetPriceType": the company's price types; "ca_PriceCodeSet" adds one
    // (nothing shown on a failure).
    struct tagPriceType {
        int nCode = 0;
        QString strName;
        QDateTime dtRegistered;
    };
    CResult<std::vector<tagPriceType>> PriceTypes(int companyId);
    void AddPriceType(int companyId, const QString& name, const QString& memo);
    // The order window's fare stores: the order's basic fare into the
    // company's fare table or the business client's. The server checks the
    // operator's right to change them.
    struct tagOrderFare {
        int nCompanyId = 0, nFareType = 0, nCarKind = 0, nBizId = 0, nStartDongId = 0, nDestDongId = 0, nFare = 0;
        QString strStartDong, strDestDong, strStartAddr1, strStartAddr2, strDestAddr1, strDestAddr2;
    };
    // The fares of the dong-id scheme ("ca_GetPriceBasic"/"ca_GetPriceBiz"):
    // the server's code and question. A failed call fails with
    // "요금조회중 에러발생"; no row with kNoRow.
    struct tagFareCheck {
        int nCode = 0;
        QString strText;
    };
    CResult<tagFareCheck> CheckSchemeFare(const tagOrderFare& f, bool biz);
    // "ca_SetPriceBasic"/"ca_SetPriceBiz": the server's answer. A failed call
    // fails with "요금저장중 에러발생"; no row with kNoRow.
    CResult<QString> StoreSchemeFare(const tagOrderFare& f, bool biz);
    // The fares of the dong-name scheme: the check ("ca_GetCostTableInfoEX"
    // with the cost items, else "ca_GetCostTableInfo4"), 0 after a failure,
    // and the store ("ca_SetCostTableInfoEx"/"ca_SetCostTableInfo") of the
    // check's value; 0 fails with "저장에 실패하였습니다.".
    int CheckTableFare(const tagOrderFare& f, bool costItems);
    CResult<int> StoreTableFare(const tagOrderFare& f, bool costItems, int check);
    // The business client's fare of that scheme ("ca_GetCostCustomerInfo1",
    // "ca_SetCostCustomerInfo"); a store of 0 and below fails with
    // "거래처 요금에 등록하지 못하였습니다.".
    int CheckBizFare(const tagOrderFare& f);
    CResult<int> StoreBizFare(const tagOrderFare& f, int check);
    // --- end of the fare lookup ---

    // --- the commission table (CFareServiceCommission.cpp) ---
    // One row of the head office's commission table: from this fare up, the
    // commission (100 or less a percentage, above 100 won).
    struct tagCommission {
        int nCost = 0;
        int nReceipts = 0;
        bool operator==(const tagCommission&) const = default;
    };
    static CDbCall SaveCommissionsCall(int parentCode, const std::vector<tagCommission>& rows);
    // The operator's words for a refusal of the save.
    static QString CommissionMessage(int code);
    // Replaces the head office's whole table with `rows` (none: empties it)
    // in one step on the server: the number of rows stored, or a refusal's
    // code and message, or kCallFailed (its boxes shown). After any failure
    // the stored table is as it was.
    CResult<int> SaveCommissions(int parentCode, const std::vector<tagCommission>& rows);
    // --- end of the commission table ---
    // --- the surcharge rules (CFareServiceSurcharge.cpp) ---
    // A unit flag is 0 for won, anything else for percent.
    struct tagCostByWay {
        int nRoundTrip = 0, nVia = 0, nExpress = 0;
        int nRoundTripUnit = 0, nViaUnit = 0, nExpressUnit = 0;
    };
    struct tagCostByTime {
        int nID = 0, nStart = 0, nEnd = 0, nAmount = 0, nUnit = 0, nKind = 0;
    };
    struct tagCostByDay {
        int nID = 0, nWeekDay = 0, nAmount = 0, nUnit = 0;
    };
    // A company's rules ("ca_GetCostByWay", "ca_GetCostByTime",
    // "ca_GetCostByDay"); a failed call has shown its diagnostics.
    CResult<std::vector<tagCostByWay>> CostByWay(int company);
    CResult<std::vector<tagCostByTime>> CostByTime(int company);
    CResult<std::vector<tagCostByDay>> CostByDay(int company);
    // How many rules with the key are stored (the tests before a save).
    CResult<int> CostByWayCount(int company);
    CResult<int> CostByTimeCount(int company, int start, int end, int kind);
    CResult<int> CostByDayCount(int company, int weekDay);
    // Stores a rule; `existing` overwrites the stored one with its key.
    // Fails with the operator's words when the server refused it, or with
    // kCallFailed (the diagnostics were shown).
    CResult<> SetCostByWay(int company, const tagCostByWay& rule, bool existing);
    CResult<> SetCostByTime(int company, const tagCostByTime& rule, bool existing);
    CResult<> SetCostByDay(int company, const tagCostByDay& rule, bool existing);
    // Deletes the trip-kind rule of a company, or a time or weekday rule by
    // its id: true when it is gone; a refusal fails with its words.
    CResult<bool> DelCostByWay(int company);
    CResult<bool> DelCostByTime(int id);
    CResult<bool> DelCostByDay(int id);
    // The words for a set's or a delete's refusal code; empty for 1 and 0.
    static QString SurchargeMessage(int code);
    // --- end of the surcharge rules ---
    // --- the distance fares and the base districts (CFareServiceDistance.cpp) ---
    // A distance fare: up to nBaseKm the base fare, then nExtraFare for every
    // further nExtraKm; kind 0 between two provinces, 1 the basic one.
    struct tagDistanceFare {
        int nID = 0, nBaseFare = 0, nBaseKm = 0, nExtraFare = 0, nExtraKm = 0, nKind = 0;
        QString strRegion1, strRegion2;
    };
    // "ca_GetDistanceCost": the company's distance fares; a failed call has
    // shown its diagnostics.
    CResult<std::vector<tagDistanceFare>> DistanceFares(int company);
    // "ca_GetDistanceCostAdd": the id of the stored fare with the same base
    // distance, kind and regions, 0 when none; kCallFailed when the call failed.
    CResult<int> FindDistanceFare(int company, const tagDistanceFare& fare);
    // "ca_DistanceCostAdd": adds the fare (overwrite 0) or overwrites the
    // stored fare `overwrite`: the server's value, nonzero when stored.
    CResult<int> SaveDistanceFare(int company, const tagDistanceFare& fare, int overwrite, const QString& userName);
    // "ca_DistanceCostDel": -100 no such fare, below 1 a failure, else deleted.
    CResult<int> DeleteDistanceFare(int company, int id, const QString& userName);

    // One row of the region tree ("ca_DongData"): a code up to 99 is a
    // province, up to 9999 a city, above that a dong.
    struct tagDongRow {
        QString strSido, strSigungu, strDong;
        int nCode = 0, nValue5 = 0, nValue6 = 0;
    };
    // A base district or a dong registered under one ("ca_GijunGet",
    // "ca_GijunDetailGet").
    struct tagBaseDong {
        int nID = 0;
        QString strSido, strSigungu, strDong;
        int nValue5 = 0, nValue6 = 0;
    };
    struct tagPriceCompany {
        int nCompanyID = 0;
        QString strName;
    };
    // The companies whose base districts the login may set ("ca_GetPriceCom").
    CResult<std::vector<tagPriceCompany>> PriceCompanies(int loginCompany);
    CResult<std::vector<tagDongRow>> DongTree();
    CResult<std::vector<tagBaseDong>> BaseDongs(int company, int fareType);
    CResult<std::vector<tagBaseDong>> BaseDongMembers(int company, int fareType, int baseID);
    // "ca_GijunSet": registers a dong under a base dong. The server's message
    // for the operator; kNoRow when none came, kCallFailed after a failure.
    CResult<QString> RegisterBaseDong(int company, int fareType, int baseCode, int dongCode);
    // --- end of the distance fares and the base districts ---
};
