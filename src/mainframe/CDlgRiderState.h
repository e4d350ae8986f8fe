#pragma once
// "기사 현황" as a window of its own: the riders of the document's status
// riders in three bands (waiting longest first, busy, off duty), filtered by
// duty, terminal and vehicle and searched by text; a double click changes a
// rider's duty. The frame creates it hidden; while shown it rebuilds every
// 10 seconds, and a manual refresh is allowed once in 30 seconds.
#include "platform/CTimerSet.h"
#include "document/CChangeHub.h"
#include "mainframe/CRiderBoardBands.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QVector>

#include <functional>

class CDlgSetRiderState;
class CObjRider;
class CPloverApp;
class CPloverDoc;
class CRecordPaneRiderInfo;
class CReportControl;
class CReportRecord;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class CDlgRiderState : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1479, IDC_SEARCH = 953, IDC_VEHICLE = 682, IDC_ALL = 247, IDC_ON_DUTY = 249, IDC_CONNECTED = 248,
        IDC_SHOW_ON = 250, IDC_SHOW_OFF = 251, IDC_REFRESH = 1462, IDC_GRID = 990, IDC_COUNT = 2010,
        TimerFirstBuild = 100, TimerRebuild = 200, TimerRefreshGate = 300,
    };

    CDlgRiderState(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgRiderState() override;

    // Columns, the riders loaded, timer 100 started; the grid stays empty
    // until it fires.
    void OnInitDialog();

    // The first build after the riders were (re)loaded: one row per rider.
    void FirstBuild();
    // 1, or -1 when a short-order list was damaged (the lists were emptied
    // and reloaded; build again).
    int RefreshBuild();
    // RefreshBuild, once more when it reported damaged lists.
    void RefreshBuildTwice();
    // Shows the rows of the filter and the vehicle box and counts all three
    // numbers of the counter line.
    void ApplyFilter();
    // One rider's orders or state changed (a rider of m_mapPaneRider).
    void UpdateRider(CObjRider* rider, int state);

    // Follows the document's rider-tracking notices (null: none): each
    // display step of a status rider updates its row while the board is
    // the pop-up form (rider-state type not 0).
    void FollowDocument(CPloverDoc* doc);
    void OnRiderTrack(const CRiderTrackChange& change);

    // Buttons and controls.
    void OnFilter(int filter);
    void OnRefresh();
    void OnVehicleChanged();
    void OnSearchChanged(const QString& text);
    void OnRowDblClicked(CReportRecord* record);

    // Timers: one QTimer per id.
    void SetTimer(int id, int interval_ms);
    void KillTimer(int id);
    bool IsTimerActive(int id) const;
    int TimerInterval(int id) const;
    void OnTimer(int id);

    CReportControl* Grid() const { return m_wndReport; }
    QLabel* CountLine() const { return m_staticCount; }
    QComboBox* VehicleCombo() const { return m_comboVehicle; }
    QLineEdit* SearchEdit() const { return m_editSearch; }
    QPushButton* Button(int id) const { return m_buttons.value(id); }
    CRecordPaneRiderInfo* FindRow(int riderID) const;

    // Runs the duty dialog; true on OK. Tests answer it.
    std::function<bool(CDlgSetRiderState&)> m_fnRunStateDialog;
    // The document's loaders of the status riders and of the short orders.
    std::function<void()> m_fnLoadPaneRiders;
    std::function<void()> m_fnLoadShortOrders;

    int m_nFilter = 0;
    int m_nCountAll = 0;
    int m_nCountOnDuty = 0;
    int m_nCountConnected = 0;
    int m_bCanRefresh = 1;
    CRiderBoardBands m_bands;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CPloverDoc* Doc() const;
    void AddRows(const std::vector<tagRiderInfo>& rows);
    // Empties every rider's list in m_mapActiveRider and reloads the short orders.
    void ReloadShortOrders();
    void WriteCountLine();
    void ShowFilterButtons();
    void Layout();

    CPloverApp& m_app;
    CPloverDoc* m_pFollowed = nullptr;
    CSubscription m_subTrack;
    QLineEdit* m_editSearch = nullptr;
    QComboBox* m_comboVehicle = nullptr;
    CReportControl* m_wndReport = nullptr;
    QLabel* m_staticCount = nullptr;
    QHash<int, QPushButton*> m_buttons;
    CTimerSet m_timers{this, [this](int id) { OnTimer(id); }};
    QVector<QIcon> m_icons;
};
