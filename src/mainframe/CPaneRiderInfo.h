#pragma once
// "기사 현황": the riders of the document's pane cache with their duty
// state, places, the route of the order they carry and the time of their
// latest event; filters, duty commands and a refresh at most every ten
// minutes. Timers keep it current while shown.
#include "platform/CTimerSet.h"
#include "mainframe/CRiderBoardBands.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <QIcon>
#include <QWidget>

#include <functional>

class CDlgSetRiderState;
class CObjRider;
class CPloverApp;
class CPloverDoc;
class CRecordPaneRiderInfo;
class CReportColumn;
class CReportControl;
class CReportRecord;
class CStatusBarEx;
class QAction;
class QComboBox;
class QLineEdit;
class QTimer;
class QToolBar;

class CPaneRiderInfo : public QWidget {
    Q_OBJECT
public:
    enum {
        IDD = 1309, IDC_GRID = 100, IDC_VEHICLE = 282, IDC_SEARCH = 791,
        CmdAll = 247, CmdOnDuty = 249, CmdConnected = 248, CmdSetOn = 250, CmdSetOff = 251, CmdRefresh = 1462,
        PaneAll = 8200, PaneOnDuty = 8201, PaneConnected = 8202,
        TimerFirstFill = 100, TimerRebuild = 200, TimerRefreshGate = 300,
    };
    enum Column { ColCheck, ColRider, ColRegPlace, ColPlace, ColRoute, ColBusy, ColTime, ColPhone };

    CPaneRiderInfo(CPloverApp& app, QWidget* parent = nullptr);
    ~CPaneRiderInfo() override;

    // Columns, count panes, the empty grid, the riders; timer 100 fills.
    void OnInitialUpdate();

    // 1, or -1 when it gave up (short orders reloaded; rebuild again).
    int RebuildRows();
    // RebuildRows, once more when it gave up.
    void RebuildRowsTwice();
    void FillRows();
    void ApplyFilter();
    void UpdateCountPanes();
    void ReloadRiderOrders();
    // One rider's orders or state changed.
    void FormatRiderRoute(CObjRider* rider, int state);
    // Follows the document's rider-tracking notices (null: none): each
    // display step of a pane rider formats its row, while the board is
    // the docked pane (rider-state type 0).
    void FollowDocument(CPloverDoc* doc);
    void OnRiderTrack(const CRiderTrackChange& change);

    // Commands.
    void OnFilterMode(int mode);
    void OnSetDuty(bool onDuty);
    void OnRefresh();
    void OnVehicleChanged();
    void OnSearchChanged(const QString& text);
    bool IsCommandChecked(int id) const;
    bool IsCommandEnabled(int id) const;
    QAction* Command(int id) const { return m_actions.value(id); }

    // Grid notices.
    void OnRowClicked(CReportRecord* record, CReportColumn* column);
    void OnRowDblClicked(CReportRecord* record);

    // Timers: one QTimer per id.
    void SetTimer(int id, int interval_ms);
    void KillTimer(int id);
    bool IsTimerActive(int id) const;
    int TimerInterval(int id) const;
    void OnTimer(int id);

    CReportControl* Grid() const { return m_wndReport; }
    CStatusBarEx* CountBar() const { return m_wndStatus; }
    QComboBox* VehicleCombo() const { return m_comboVehicle; }
    QLineEdit* SearchEdit() const { return m_editSearch; }
    CRecordPaneRiderInfo* FindRow(int riderID) const;
    int CheckedCount() const;

    // Runs the on/off-duty dialog; true on OK. Tests answer it.
    std::function<bool(CDlgSetRiderState&)> m_fnRunStateDialog;

    int m_nFilterMode = 0;
    int m_nAllCount = 0;
    int m_nOnDutyCount = 0;
    int m_nConnectCount = 0;
    bool m_bRefreshAllowed = true;
    CRiderBoardBands m_bands;

private:
    CPloverDoc* Doc() const;
    void AddRows(const std::vector<tagRiderInfo>& rows);
    void UpdateCommands();

    CPloverApp& m_app;
    CPloverDoc* m_pFollowed = nullptr;
    CSubscription m_subTrack;
    QToolBar* m_wndToolBar = nullptr;
    QComboBox* m_comboVehicle = nullptr;
    QLineEdit* m_editSearch = nullptr;
    CReportControl* m_wndReport = nullptr;
    CStatusBarEx* m_wndStatus = nullptr;
    QHash<int, QAction*> m_actions;
    CTimerSet m_timers{this, [this](int id) { OnTimer(id); }};
    QVector<QIcon> m_icons;
};
