#pragma once
// The single document: every in-memory cache of the running client. Maps own
// their objects; the arrays of companies only point into their maps and are
// emptied with them. Used on the UI thread; the three recursive locks guard
// what the board, the rider screens and the loaders share.
#include "document/CRegionFiles.h"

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
class CMainFrame;
struct CallerInfo;

template <class T>
using COwnMap = std::unordered_map<int, std::unique_ptr<T>>;

// One fee item of "ca_InitCost".
struct COST {
    int nID = 0;
    QString strName;
    int nAmount = 0;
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
    // --- end of company and group caches ---

    // --- fare and reference caches ---
    // --- end of fare and reference caches ---

    // --- rider caches and short orders ---
    // --- end of rider caches and short orders ---

    // --- order cache ---
    // The window that shows the document: state panes, dispatch windows, board.
    CMainFrame* m_pMainFrame = nullptr;
    // Ids of the orders the last incremental load read (emptied first).
    QVector<int> m_arrChangedOrder;

    // Replaces the cache with the day's orders; the send-log id that came with
    // them, 0 when the connection is down or the call failed.
    int LoadAllOrders();
    // Reads the orders changed since CPloverApp::m_dtLastRefresh and merges them.
    void LoadChangedOrders(bool flag);
    // Re-reads one order into the cache; true when it was added by this call.
    bool ReloadOrder(quint32 orderID);
    // Brings rider lists, masking and the state pane in line with a cached
    // order that has just been re-read, then tells the main window.
    void MergeOrder(CObjOrder* order);
    // Moves the order's entry in its rider's list (states 3 to 6 keep one) and
    // tells the dispatch windows.
    void UpdateRiderOrderList(const CObjOrder& order);
    // --- end of order cache ---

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
    CPloverApp& m_app;
};
