#pragma once
// Fares: the fare lookup and the fare tables (server/functions/fare).
#include "services/CService.h"

#include <QDateTime>
#include <QString>
#include <vector>

class CFareService : public CService {
public:
    using CService::CService;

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
};
