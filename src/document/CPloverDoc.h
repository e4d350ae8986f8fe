#pragma once
// The single document: every in-memory cache of the running client. Maps own
// their objects; the arrays of companies only point into their maps and are
// emptied with them. Used on the UI thread; the three recursive locks guard
// what the board, the rider screens and the loaders share.
#include "core/CObjSmplOrder.h"
#include "core/CRegionFiles.h"
#include "document/CChangeHub.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

class CPloverApp;
class CObjGroup;
class CObjRiderGroup;
class CObjCompany;
class CObjRider;
class CObjOrder;
class CObjChild;
class CObjCostByDay;
class CObjCostByTime;
class CObjCostByWay;
class CObjRiderOrder;
class CObjBaechaGroup;
class CObjUserData;
struct CallerInfo;
struct SENDLOG;

template <class T>
using COwnMap = std::unordered_map<int, std::unique_ptr<T>>;

// One fee-table row of "ca_InitCost": the fee, the row's second value (marked
// when over 100) and the company.
struct COST {
    int nCost = 0;
    int nReceipts = 0;
    int nCoID = 0;
};

class CPloverDoc {
public:
    explicit CPloverDoc(CPloverApp& app);
    virtual ~CPloverDoc();
    CPloverDoc(const CPloverDoc&) = delete;
    CPloverDoc& operator=(const CPloverDoc&) = delete;

    CPloverApp& App() const { return m_app; }

    // --- lifecycle ---
    bool OnNewDocument();
    void DeleteContents() { ClearAll(); }
    bool LoadAll();
    void ClearAll();
    void ClearOrders();
    void ClearOurCompanies();
    void ClearCoaCompanies();
    void ClearOurCompanies2();
    void ClearAllCompanies();
    void ClearGroups();
    void ClearPaneRiders();
    void ClearRiders();
    void ClearActiveRiders();
    void ClearChildren();
    void ClearUserData();
    void ClearCostByDay();
    void ClearCostByTime();
    void ClearCostByWay();
    void ClearRiderOrders();
    void ClearSido();
    void ClearRiderGroups();
    // --- end of lifecycle ---

    // --- containers ---
    COwnMap<CObjGroup> m_mapGroup;
    COwnMap<CObjRiderGroup> m_mapRiderGroup;
    COwnMap<CObjCompany> m_mapOurCompany;
    COwnMap<CObjCompany> m_mapCoaCompany;
    COwnMap<CObjCompany> m_mapOurCompany2;
    COwnMap<CObjCompany> m_mapAllCompany;
    COwnMap<CObjRider> m_mapPaneRider;
    COwnMap<CObjRider> m_mapRider;
    COwnMap<CObjRider> m_mapActiveRider;
    COwnMap<CObjOrder> m_mapOrder;
    COwnMap<CObjChild> m_mapChild;
    COwnMap<CObjCostByDay> m_mapCostByDay;
    COwnMap<CObjCostByTime> m_mapCostByTime;
    COwnMap<CObjCostByWay> m_mapCostByWay;
    COwnMap<CObjRiderOrder> m_mapRiderOrder;
    COwnMap<CObjBaechaGroup> m_mapBaechaGroup;
    QHash<QString, int> m_mapBadOutsideRider;
    QVector<quint32> m_arrNewPriceCompany;
    QStringList m_arrSido;
    QStringList m_arrLocate;
    QVector<COST> m_arrCost;
    std::vector<std::unique_ptr<CObjUserData>> m_arrUserData;
    QVector<int> m_arrCutOffCompany;
    QVector<CObjCompany*> m_arrOurCompany2; // into m_mapOurCompany2, row order
    QVector<CObjCompany*> m_arrOurCompany;  // into m_mapOurCompany, row order
    QStringList m_arrCarType;
    QStringList m_arrCarType2;
    QStringList m_arrTon;
    QStringList m_arrVolume;
    QStringList m_arrWeight;
    // --- end of containers ---

    // --- region files ---
    std::array<qint8, 100> m_regionKey{};
    CRegionFiles m_regionFiles;
    static QString RegionKeyProcedure();
    bool OpenRegionData();
    void CloseRegionData();
    QString GetDongName(int x, int y);
    // --- end of region files ---

    // --- locks ---
    std::recursive_mutex m_csClear;
    std::recursive_mutex m_csSimpleOrder;
    std::recursive_mutex m_csConnection;
    // --- end of locks ---

    // --- company and group caches ---
    // Each loader: false when the call failed (rows fetched so far are kept).
    bool LoadCutOffCompanies();
    bool LoadGroups();
    bool LoadRiderGroups();
    bool LoadAllCompanies();
    bool LoadBaechaGroups();
    // The dispatch groups read again after the operator changed them.
    bool ReloadBaechaGroups();
    bool LoadOurCompanies();
    bool LoadCoaCompanies();
    bool LoadOurCompany2(); // also after the operator changes the company list
    void LoadNewPriceCompanies();
    bool IsOwnCompany(int companyID) const;
    int IsCompanyAllowed(int companyID) const;
    bool IsNewPriceCompany(int companyID) const;
    // --- end of company and group caches ---

    // --- fare and reference caches ---
    // The surcharge maps are emptied and refilled (also after the fare dialogs
    // saved); a failed call leaves them empty. Always true.
    bool LoadCostTables();
    bool LoadCostByDay();
    bool LoadCostByTime();
    bool LoadCostByWay();
    void LoadCosts();
    bool LoadChildren();
    bool LoadUserData();
    bool LoadBadOutsideRiders();
    bool LoadSido();
    bool LoadLocate();
    void LoadCarTypes();
    void LoadCarTypes2();
    void LoadTons();
    void LoadVolumes();
    void LoadWeights();
    // Fills the application's nine cancel-reason texts; on failure shows the
    // statement's diagnostics (at most 11) and does not reconnect.
    void LoadCancelReasons();
    // --- end of fare and reference caches ---

    // --- rider caches and short orders ---
    // Short forms of the orders riders hold, by order id. Entries are updated
    // in place and leave only with ClearSimpleOrders; the lists of the
    // followed riders (m_mapActiveRider) point into it. Guarded by m_csSimpleOrder.
    COwnMap<CObjSmplOrder> m_mapSimpleOrder;

    // Riders of the logged-in company into m_mapRider, with the empty rider
    // under id 0. A rider loaded again is updated in place, so a pointer taken
    // from the map stays valid. False when the call failed.
    bool LoadRiders();
    // One rider into m_mapRider (in place when cached); an unknown id or a
    // failed call changes nothing.
    void LoadRider(int riderID);
    // The rider status pane's riders; riders already there are refreshed in place.
    bool LoadPaneRiders();
    // A rider met on a short order, into m_mapActiveRider unless already there.
    // A rider the server did not give is asked for again after a minute.
    bool LoadActiveRiderInfo(int riderID);
    // The followed riders changed since CPloverApp::m_dtRiderRefresh, or all of
    // them with bFull; moves the refresh point. False when the call failed.
    bool LoadDetectRiders(bool bFull);
    // The day's short orders: rebuilds the followed riders' order lists and
    // current-order counts. With the connection down it only reconnects.
    void LoadSimpleOrders();
    // One followed rider's orders, other companies' included, onto its list.
    void LoadOutsideRiderOrders(int riderID);
    // Empties m_mapSimpleOrder and every rider's list that points into it.
    void ClearSimpleOrders();
    // The refresh point as the detection call sends it ("%Y-%m-%d %H:%M:%S";
    // 1899-12-30 00:00:00 before the first load).
    static QString RiderRefreshText(const QDateTime& when);
    // --- end of rider caches and short orders ---

    // --- order cache ---
    // The one owner of the day's orders and the riders' order lists: only
    // these functions add, change or remove them, and after each change one
    // notice goes out through Changes(). UI thread only.
    CChangeHub& Changes() { return m_changes; }
    // One row of the send log (the reader hands them over on the UI thread):
    // an order row re-reads the order once and publishes its notice; a
    // dispatch request re-reads the order, then publishes the request; a
    // withdrawal publishes it, then clears the order's request marks; a
    // notice, a changed refresh interval and a web caller-ID call become
    // their notices. Other types change nothing.
    void ApplySendLog(const SENDLOG& row);
    // Ids of the orders the last incremental load read (emptied first).
    QVector<int> m_arrChangedOrder;

    // Replaces the cache with the day's orders; the send-log id that came with
    // them, 0 when the connection is down or the call failed.
    int LoadAllOrders();
    // Reads the orders changed since CPloverApp::m_dtLastRefresh and merges them.
    void LoadChangedOrders(bool flag);
    // Re-reads one order into the cache on the main connection; true when it
    // was added by this call.
    bool ReloadOrder(quint32 orderID);
    // Single-order reads sent to the server so far.
    int OrderReadCount() const { return m_nOrderReads; }
    // Brings rider lists, masking and the state pane in line with a cached
    // order that has just been re-read, then publishes the change.
    void MergeOrder(CObjOrder* order);
    // Moves the order's entry in its rider's list (states 3 to 6 keep one).
    void UpdateRiderOrderList(const CObjOrder& order);
    // Takes the order's entry off its rider's list, if it has one there.
    void TakeOffRiderList(const CObjOrder& order);
    // A withdrawn dispatch request: the order's share kind and rider company
    // go back to 0 without a re-read.
    void ClearDispatchRequest(int orderID);
    // Drops a cached order (once the notice being delivered has reached everyone).
    void RemoveOrder(int orderID);
    // The cached order, or null.
    CObjOrder* FindOrder(int orderID) const;
    // --- end of order cache ---

    // --- rider tracking ---
    // After an order changed (every merge runs it before the order's
    // notice): its short order, the followed riders' lists, counts and the
    // pane riders' route, place and time follow its rider and state; a
    // rider not followed yet is read. An order that went from one rider to
    // another leaves the first one's list. The windows' steps follow as
    // CRiderTrackChange notices. Holds m_csSimpleOrder while it changes them.
    void UpdateRiderTracking(const CObjOrder& order);
    // --- end of rider tracking ---

    // --- lookups ---
    // The company's call-money balance into the charge pane (amount right only).
    void RefreshCallMoney();
    CallerInfo GetWebCti(int webCtiID);
    // The rider whose phone this is; 0 or less for none.
    int FindRiderByPhone(const QString& phone);
    // The database that holds the call-money ledger ("DATABASE"/"CallMoneyDatabase").
    QString CallMoneyDatabase() const;
    // --- end of lookups ---

private:
    // Rider-list changes of one store operation go out once per list, after it.
    class RiderBatch;
    void TouchRider(int riderID);
    void PublishMerge(const CObjOrder& order, unsigned flags, int oldState, int oldRider);
    void MergeChanged(CObjOrder* order, unsigned flags, int oldState, int oldRider);
    // The short form of an order the incremental load added.
    void StoreShortForm(const CObjOrder& order);

    CPloverApp& m_app;
    CChangeHub m_changes;
    int m_nRiderBatchDepth = 0;
    int m_nOrderReads = 0;
    bool m_bClosing = false; // in the destructor: nothing is published
    QVector<int> m_arrTouchedRiders;
    // Riders LoadActiveRiderInfo asked for and did not get (unknown, or of a
    // centre not shown), with when (steady clock, ms): not asked again for a
    // minute, however many of their orders change. Guarded by m_csSimpleOrder.
    std::unordered_map<int, qint64> m_mapUnknownRider;
};
