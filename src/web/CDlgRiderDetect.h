#pragma once
// "기사 관제": the riders on the road on a map that follows their reported
// positions, the orders waiting for a rider, and dispatch from the map. The
// frame creates it hidden at start-up and shows or hides it with command
// 244; closing it hides it. Every 8 seconds the document's tracked riders
// are read again (also while hidden) and, while shown, rows and markers are
// updated in place: new riders get a marker, known ones are moved, riders
// that left are hidden. A redraw (a fresh page, an outside provider)
// rebuilds rows and markers.
//
// The map is driven only through script texts (CMapScript); tests replace
// the view with a recorder through the MapHooks given at construction.
#include "platform/CTimerSet.h"
#include "document/CChangeHub.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QVector>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CMainFrame;
class CObjCompany;
class CObjOrder;
class CObjRider;
class CPloverApp;
class CPloverDoc;
class CRecordDetectOrder;
class CRecordDetectRiderInfo;
class CReportControl;
class CReportRecord;
class CViewHMap;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgRiderDetect : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1250, IDC_ZOOM_FIRST = 1073, IDC_MAP_BASIC = 1113, IDC_MAP_NAVER = 1114, IDC_MAP_DAUM = 1115,
        IDC_COUNTDOWN = 1172, IDC_REFRESH = 474, IDC_SEARCH = 917, IDC_FIND = 440, IDC_PROVINCE = 610,
        IDC_DISTRICT = 638, IDC_DONG = 630, IDC_VEHICLE = 667, IDC_SCOPE_ALL = 1040, IDC_SCOPE_GROUP = 1042,
        IDC_SCOPE_BRANCH = 1041, IDC_RIDER_COUNT = 2010, IDC_COMPANY = 615, IDC_RIDERS = 990, IDC_RIDER_ORDERS = 993,
        IDC_RADIUS_FIRST = 1064, IDC_RIDER_NO = 903, IDC_DISPATCH = 376, IDC_WAITING = 463, IDC_ORDERS = 991,
        TimerCountDown = 100,
    };

    // The map as the window drives it; unset hooks use the window's own view.
    struct MapHooks {
        std::function<void(const QString& script)> exec;
        std::function<void(int kind)> openPage;
    };

    CDlgRiderDetect(CPloverApp& app, CPloverDoc& doc, CMainFrame* frame, QWidget* parent = nullptr,
                    MapHooks hooks = {});
    ~CDlgRiderDetect() override;

    // Grids, boxes, view, timer 100; no rider is loaded here.
    void OnInitDialog();

    // The rider filters the window applies to the document's tracked riders.
    struct Filter {
        int nCompanyID = 0; // 0: every company
        int nScope = 2;     // 0 전체, 1 그룹기사, 2 지점기사
        int nVehicle = 0;   // box index: 0 every kind, else kind + 1
        QString strSearch;
    };
    // Whether the rider is listed under the filter; `own` is the logged-in
    // company (id `companyCode`), `companies` every company known.
    static bool PassesFilter(const CObjRider& rider, const Filter& filter, const CObjCompany& own, int companyCode,
                             const std::unordered_map<int, std::unique_ptr<CObjCompany>>& companies);

    // The reload: the document's riders, then (while shown) rows and markers.
    void LoadRiders(bool redraw);
    // The frame has just shown the window: the riders the document holds
    // (kept current by the reloads while hidden) are listed at once.
    void OnShownByFrame();
    // A marker for the rider; false when it has no position.
    bool AddRiderMarker(const CObjRider& rider);
    // Only while the map provider is 0.
    void MoveRiderMarker(const CObjRider& rider, bool show);

    // The rider's orders of grid 993, their count and total.
    void FillRiderOrders();
    int CountRiderOrders(int riderID);
    void UpdateRiderRow(int riderID);
    // "갱신": toggles the refresh flag and the button's pressed state.
    void OnBnClickedRefresh();
    // Follows the document's rider-tracking notices: a control-map step
    // recounts the rider and updates its row.
    void OnRiderTrack(const CRiderTrackChange& change);

    // The waiting orders (button "접수목록").
    void LoadReceivedOrders();
    void OnOrderClicked(CReportRecord* record);
    void OnOrderDblClicked(CReportRecord* record);
    void OnRiderClicked(CReportRecord* record);
    // Button "배차".
    void DispatchOrder();
    // Right-click menu "문자전송" of a rider row.
    void SendSmsToRider(int riderID);

    // Area boxes.
    void FillProvinces();
    void OnProvinceChanged();
    void OnDistrictChanged();
    void OnDongChanged();
    // Radios.
    void OnRadius(int index);
    void OnZoom(int index);
    void OnScope(int scope);
    void OnMapType(int type);
    // The page has loaded (UM_MAP_LOADED).
    void OnMapLoaded();

    // Timer 100.
    void OnTimer(int id);
    CTimerSet& Timers() { return m_timers; }

    // The scope and company box, vehicle box and search edit into the members.
    void readControls();
    void writeControls();

    // Controls.
    CReportControl* RiderGrid() const { return m_gridRider; }
    CReportControl* OrderGrid() const { return m_gridOrder; }
    CReportControl* RiderOrderGrid() const { return m_gridRiderOrder; }
    QComboBox* Combo(int id) const;
    QLabel* CountDownLabel() const { return m_staticCountDown; }
    QLabel* RiderCountLabel() const { return m_staticRiders; }
    QPushButton* Button(int id) const;
    QLineEdit* SearchEdit() const { return m_editSearch; }
    CViewHMap* MapView() const { return m_pMap; }
    CRecordDetectRiderInfo* FindRiderRow(int riderID) const;
    CRecordDetectOrder* SelectedOrder() const { return m_pSelOrder; }

    // The document's rider load; tests replace it.
    std::function<void()> m_fnLoadDetectRiders;
    // The order's re-read when the server answered the dispatch without a row.
    std::function<void(int orderID)> m_fnReloadOrder;

    std::vector<std::unique_ptr<CObjRider>> m_arrRider;
    std::vector<int> m_arrOrder; // ids of the waiting orders listed
    int m_nRiderScope = 2;
    int m_nRadius = 0;
    QPoint m_ptDong;
    QPoint m_ptOrder; // pickup point of the last double-clicked order
    int m_nCountDown = 7;
    int m_nSelRiderID = 0;
    int m_nSelRiderNo = 0;
    bool m_bRefresh = true;
    int m_nMapLevel = 2;
    QString m_strSearch;
    int m_nMapType = 0;
    int m_nCompanyID = 0; // item data of the company box
    int m_nVehicle = 0;   // index of the vehicle box

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Rows and markers of the document's riders under the filters; nothing
    // while hidden.
    void ListRiders(bool redraw);
    void ExecScript(const QString& script);
    void AddRow(CObjRider* rider, bool marker);
    void RemoveEntry(size_t index, bool hide);
    void RepopulateRiders();
    void RebuildIndex();
    CObjRider* ActiveRider(int riderID) const;
    CObjRider* PaneRider(int riderID) const;
    // Count and total of the rider's held orders (states 3-6, completed ones
    // counted in the total only); rows for grid 993 when `rows` is set.
    void CountOrders(const CObjRider& rider, int& count, int& total, std::vector<CReportRecord*>* rows) const;
    void TellBoard(CObjRider* paneRider);
    void DrawCircle();
    void FillAreaBox(QComboBox* box, const std::vector<std::pair<QString, int>>& items);
    void FillCompanyBox();
    void Layout();

    CPloverApp& m_app;
    CPloverDoc& m_doc;
    CMainFrame* m_pFrame = nullptr;
    MapHooks m_hooks;
    CViewHMap* m_pMap = nullptr;
    CSubscription m_subTrack;
    CReportControl* m_gridRider = nullptr;
    CReportControl* m_gridOrder = nullptr;
    CReportControl* m_gridRiderOrder = nullptr;
    CRecordDetectOrder* m_pSelOrder = nullptr;
    QHash<int, CRecordDetectRiderInfo*> m_mapRow; // rider id -> row of grid 990
    QHash<int, size_t> m_mapIndex;                // rider id -> entry of m_arrRider
    QHash<int, QComboBox*> m_combos;
    QHash<int, QPushButton*> m_buttons;
    QButtonGroup* m_groupScope = nullptr;
    QButtonGroup* m_groupRadius = nullptr;
    QButtonGroup* m_groupZoom = nullptr;
    QButtonGroup* m_groupMap = nullptr;
    QLabel* m_staticCountDown = nullptr;
    QLabel* m_staticRiders = nullptr;
    QLineEdit* m_editSearch = nullptr;
    QLineEdit* m_editRiderNo = nullptr;
    QVector<QIcon> m_icons;
    bool m_bWaitCursor = false;
    CTimerSet m_timers{this, [this](int id) { OnTimer(id); }};
};
