#pragma once
// The rider status board's rows as data: the riders of the pane's cache in
// three bands (waiting, busy, off duty), each rider described by its latest
// current order or, without one, by its latest completed order. The rebuild
// and the first fill also bring the riders' location, route and times up to
// date. No widget: the pane turns the bands into rows.
#include "document/CPloverDoc.h"

#include <QDateTime>
#include <QIcon>
#include <QString>
#include <QVector>

#include <functional>
#include <mutex>
#include <vector>

class CObjRider;

struct tagRiderInfo {
    int nState = 2;       // state of the order that describes the rider
    int bCompleted = 0;   // the describing order is a completed one
    CObjRider* pRider = nullptr;
    int nTimeKey = 0;     // hhmmss of the describing time; -10101 when invalid
    QDateTime dtKey;      // the describing time itself: the bands sort by it
};

class CRiderBoardBands {
public:
    static constexpr int kInvalidKey = -10101;
    // hour x 10000 + minute x 100 + second; kInvalidKey for an invalid time.
    static int TimeKey(const QDateTime& time);
    // Both valid and a after b (a comparison with an invalid time is false).
    static bool Later(const QDateTime& a, const QDateTime& b);

    // The periodic rebuild. 1, or -1 when a short order of a list carries a
    // negative id (the caller reloads the short orders and rebuilds again).
    int Rebuild(const COwnMap<CObjRider>& paneRiders, const COwnMap<CObjRider>& activeRiders,
                std::recursive_mutex& lock);
    // The first fill after the riders were (re)loaded: area names of the own
    // centre's riders, the registered place where it is newer; no id check.
    // It counts the current orders as the rebuild does.
    void FillFirst(const COwnMap<CObjRider>& paneRiders, const COwnMap<CObjRider>& activeRiders,
                   std::recursive_mutex& lock, int ownCenter, const std::function<QString(int, int)>& dongName);

    // Waiting band, busy band, off-duty band, in that order.
    std::vector<tagRiderInfo> Rows() const;

    std::vector<tagRiderInfo> m_arrWait;
    std::vector<tagRiderInfo> m_arrBusy;
    std::vector<tagRiderInfo> m_arrOff;
    int m_nAllCount = 0;
    // The pop-up board's rules for the rebuild rather than the pane's (the
    // shown time of a rider without orders, orders in other states).
    bool m_bBoardRules = false;

    // Empties the bands (before the riders they point at are reloaded).
    void Clear();

private:
    void Place(const tagRiderInfo& info);
    void SortBands();
};

// The board's filter: mode 0 every rider, 1 on duty, 2 terminal connected;
// vehicle selection 0 every vehicle, else the vehicle kind + 1.
bool RiderBoardRowVisible(const CObjRider& rider, int mode, int vehicleSel);

class CPloverApp;
class CReportControl;

// The three numbers of the counter line: rows that the vehicle selection
// shows under mode 0, 1 and 2.
struct tagRiderCounts {
    int nAll = 0;
    int nOnDuty = 0;
    int nConnected = 0;
};
// Shows the grid's rows of the mode and the vehicle selection, hides the
// rest, and counts the rows of every mode; the grid is repopulated.
tagRiderCounts RiderBoardFilter(CReportControl& grid, int mode, int vehicleSel);

// The grid's row of the rider (of the document's status riders) after the
// rider's orders or state changed (state: the changed order's, or 0 to work
// the route out from the rider's list). A rider without a row gets one when
// its company is the logged-in one or shares its head office or its centre.
void RiderBoardUpdateRider(CPloverApp& app, CPloverDoc& doc, CReportControl& grid, CObjRider* rider, int state);

// The grid's image list: 0-5 the rider's tracking icons, 7 and 8 the check
// column.
QVector<QIcon> RiderBoardIcons();
// The eight columns of the rows (CRecordPaneRiderInfo::Cell order), the
// phone hidden; the grid is populated.
void RiderBoardAddColumns(CReportControl& grid);
