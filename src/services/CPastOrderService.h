#pragma once
// Archived orders (server/functions/past).
#include "core/CObjOrder.h"
#include "services/CService.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class CPastOrderService : public CService {
public:
    using CService::CService;

    // What the past-order search asks for.
    struct tagSearch {
        QDate dtStart, dtEnd;
        int nCompanyCode = 0;
        int nKeywordKind = 0;
        QString strKeyword;
        int nKeywordNumber = -1; // the keyword as a number, -1 when it is none
        QString strStartArea, strDestArea;
        std::array<int, 6> nCar{};
        std::array<int, 6> nPay{};
        std::array<int, 9> nState{}; // 접수 종료 예약 취소 진행 배차 대기 픽업 문의 (the window's order)
        int nShare = 3;
        int nCompanyFilter = 0;
    };
    // "ca_GetOldOrder6": the state flags go in the call's order.
    static CDbCall SearchCall(const tagSearch& s);
    // Runs the search; each row, read into one order object, goes to onRow.
    // The value is the number of rows.
    CResult<int> Search(const tagSearch& s, const std::function<void(const CObjOrder&)>& onRow);

    // "ca_GetDayOrders": one day's orders (day yyyymmdd) of a company.
    CResult<int> DayOrders(int companyId, int day, int condition, int key, const QString& text,
                           const std::function<void(const CObjOrder&)>& onRow);

    // One line of an order's history on a day.
    struct tagDayLogRow {
        QDateTime dtWhen;
        int nLogId = 0;
        int nState = 0;
        int nLoadRider = 0;
        int nRiderId = 0;
        QString strOperator;
        QString strDescription;
    };
    // "ca_OListDetail": the history of one order of the day.
    CResult<std::vector<tagDayLogRow>> DayOrderLog(int orderId, int day);

private:
    CResult<int> FetchOrders(const CDbCall& call, const std::function<void(const CObjOrder&)>& onRow);
};
