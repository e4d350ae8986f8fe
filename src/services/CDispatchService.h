#pragma once
// Dispatch: giving an order to a rider, taking it back, completing. The one
// place that names the dispatch procedures, whose server files sit in
// server/functions/dispatch (the dispatch dialog's rider search and its
// terminal and SMS dispatch) and server/functions/orders (the state changes
// of a dispatched or waiting order from the board and the order window).
#include "services/CService.h"

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// A rider of the dispatch dialog's search.
struct tagRiderDistanceRow {
    int nRiderID = 0;
    int nCompanyID = 0;
    int nRiderNo = 0;
    QString strName;
    QString strPhone;
    bool bConnected = false;
    int nOrderCount = 0; // current orders
    int nX = 0;
    int nY = 0;
    bool bOnDuty = false;
    int nHandset = 0;
};

// A change of an order's state as the operator saw the order: back to
// waiting (0), received (2) or inquiry (8), or on to progress (4), pickup
// (5) or completion (6) with its rider.
struct tagStateChange {
    int nOrderID = 0;
    int nSeenState = 0;
    int nNewState = 0;
    int nSeenRider = 0;
    int nRider = 0;             // the rider the order keeps (0 for a move back)
    bool bNoCommission = false;
    bool bRiderAnswers = false; // the rider is answerable for the move (a penalty is recorded)
};

// The dispatch of one order to a rider.
struct tagRiderDispatch {
    int nOrderID = 0;
    int nSeenState = 0;
    int nTargetState = 3; // 1 a reservation, 3 dispatched, 4-6 further on
    int nCurrentRider = 0;
    int nRider = 0;
    bool bNoCommission = false;
    QDateTime dtReserve;  // terminal dispatch: the reservation time
    int nReleaseMin = 0;  // terminal dispatch: minutes before the reservation is released
    QString strCallback;  // the callback number
};

class CDispatchService : public CService {
public:
    using CService::CService;

    // The server's answer to a move from a state the order has left.
    static constexpr int kStale = -10000;

    // The dialog's rider search: a number or part of a name, the riders of
    // the sharing companies too, the radius index (0-3: 500 m to 3 km, 4 all)
    // around the order's start, on-duty riders only. Nearest first.
    CResult<std::vector<tagRiderDistanceRow>> FindRiders(const QString& search, bool otherRiders, int radius,
                                                         bool onDuty, int x, int y);

    // Terminal dispatch (the rider's PDA) and SMS dispatch (the message parts
    // to the rider's phone). Ok with the server's result; a refusal fails
    // with the server's reason as its message; no answer row (or a failed
    // call, its boxes shown) fails with kNoRow (kCallFailed) and no message.
    CResult<int> DispatchByTerminal(const tagRiderDispatch& d);
    CResult<int> DispatchBySms(const tagRiderDispatch& d, const QStringList& parts);

    // A state change of the board or the order window. Ok with the server's
    // result; kStale with the message the operator reads; kNoRow when the
    // server would not make the change, kCallFailed after a failed call.
    CResult<int> ChangeState(const tagStateChange& c);

    // --- dispatch groups (the groups of the logged-in company's call centre) ---
    struct tagBaechaGroup {
        int nGroupID = 0;
        QString strName;
    };
    // The groups, in the server's order.
    CResult<std::vector<tagBaechaGroup>> BaechaGroups();
    // Add, delete and rename: Ok when the server made the change; a refusal
    // or a failed call (its boxes shown) fails with the message to show. A
    // delete names the group by `name` in its messages.
    CResult<> AddBaechaGroup(const QString& name);
    CResult<QString> DeleteBaechaGroup(int groupID, const QString& name);
    CResult<> RenameBaechaGroup(int groupID, const QString& name);
    // --- end of dispatch groups ---

private:
    CResult<int> Dispatched(const CDbCall& call);

public:
    // --- dispatch SMS templates (server/functions/dispatch/ca_BachaSms*) ---
    using SmsTemplates = std::array<QString, 4>;
    // The company's four templates, read whole (up to 1023 characters each);
    // kNoRow when the company has none, kCallFailed after a failed call
    // (its boxes shown).
    CResult<SmsTemplates> LoadSmsTemplates(int company);
    // Stores template `index` (0-3) of the company whole. Ok with 1; a text
    // over kSmsTemplateMax characters fails with kSmsTemplateTooLong and a
    // message, nothing stored; kCallFailed after a failed call (a company of
    // another head office is refused there).
    static constexpr int kSmsTemplateMax = 1023;
    static constexpr int kSmsTemplateTooLong = -1;
    CResult<int> SaveSmsTemplate(int company, const QString& text, int index);

    // --- signatures (server/functions/dispatch/ca_GetSign2) ---
    struct tagSignatures {
        int nSignInfo = 0; // column 1 of the last row read (kept, not shown)
        QByteArray start;  // the start (pickup) signature's strokes
        QByteArray dest;   // the destination signature's strokes
    };
    // The signatures the rider collected for the order, read on a statement
    // of its own, each cut at maxBytes; of several rows of one kind the last
    // one counts, rows after the first maxRows are left out. A failed call
    // is logged, nothing shown: kCallFailed with both signatures empty.
    CResult<tagSignatures> LoadSignatures(int orderID, int kind, int riderID, int maxBytes, int maxRows);
    // --- dispatch groups of a given company (CDispatchServiceRiderBoard.cpp) ---
    // "ca_GetBaechaGroup" for `company` (a rider's company, not the
    // logged-in one), in the server's order.
    CResult<std::vector<tagBaechaGroup>> BaechaGroupsOf(int company);
    // --- end of dispatch groups of a given company ---
public:
    // --- rider control map (server/functions/area, ca_state0_6_207) ---
    // A name and its id of the area boxes.
    struct tagAreaItem {
        QString strName;
        int nID = 0;
    };
    // Provinces, the districts of a province, the dongs of a district.
    CResult<std::vector<tagAreaItem>> AreaProvinces();
    CResult<std::vector<tagAreaItem>> AreaDistricts(int provinceID);
    CResult<std::vector<tagAreaItem>> AreaDongs(int districtID);
    // The dong's map point; kNoRow when it has none.
    CResult<QPoint> AreaDongPoint(int dongID);
    // Dispatch of a waiting order from the map (target state 3). Ok with true
    // when the server answered with a row, false when it ran without one; a
    // refusal fails with the server's text as its message; kCallFailed after
    // a failed call (its boxes shown).
    CResult<bool> DispatchFromMap(const tagRiderDispatch& d);
    // --- end of rider control map ---
};
