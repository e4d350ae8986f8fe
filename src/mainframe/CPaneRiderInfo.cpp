/*
 * Keeps a grid of riders in step with the document's rider maps and lets the user filter them and
 * change their duty state. Rows pass from those maps through m_bands into new grid records, after
 * which ApplyFilter hides the unwanted ones and renews a counter. OnInitialUpdate arms the first
 * fill, and that tick arms the periodic rebuild, which user actions stop or postpone because a
 * rebuild replaces the records and the ticks they hold. Changes to a single rider take a shorter
 * way, from OnRiderTrack to FormatRiderRoute, without a rebuild. FollowDocument has to be called
 * for those notices to arrive.
 */
#include "mainframe/CPaneRiderInfo.h"

#include "controls/CRecordPaneRiderInfo.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgSetRiderState.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CStatusBarEx.h"
#include "platform/MessageBox.h"
#include "services/CRiderService.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kStateSection = QStringLiteral("PaneRInfo");

} // namespace

CPaneRiderInfo::CPaneRiderInfo(CPloverApp& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    m_icons = RiderBoardIcons();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("32855"));
    struct Button {
        int id;
        const char* text;
    };
    // An id of 0 stands for a separator. The other ids become both the action's object name and
    // its key in m_actions.
    const Button buttons[] = {{CmdAll, "전체"},      {CmdOnDuty, "출근"},  {CmdConnected, "접속"}, {0, nullptr},
                              {CmdSetOn, "출근처리"}, {CmdSetOff, "퇴근처리"}, {0, nullptr},       {CmdRefresh, "새로고침"}};
    for (const Button& b : buttons) {
        if (!b.id) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* a = m_wndToolBar->addAction(QString::fromUtf8(b.text));
        a->setObjectName(QString::number(b.id));
        m_actions.insert(b.id, a);
    }
    // A click toggles a checkable action by itself, and the three are not an exclusive group.
    // UpdateCommands therefore sets the ticks from m_nFilterMode after each choice, which also
    // keeps the current filter ticked when it is clicked again.
    for (int id : {int(CmdAll), int(CmdOnDuty), int(CmdConnected)})
        m_actions[id]->setCheckable(true);
    connect(m_actions[CmdAll], &QAction::triggered, this, [this] { OnFilterMode(0); });
    connect(m_actions[CmdOnDuty], &QAction::triggered, this, [this] { OnFilterMode(1); });
    connect(m_actions[CmdConnected], &QAction::triggered, this, [this] { OnFilterMode(2); });
    connect(m_actions[CmdSetOn], &QAction::triggered, this, [this] { OnSetDuty(true); });
    connect(m_actions[CmdSetOff], &QAction::triggered, this, [this] { OnSetDuty(false); });
    connect(m_actions[CmdRefresh], &QAction::triggered, this, [this] { OnRefresh(); });

    m_comboVehicle = new QComboBox(m_wndToolBar);
    m_comboVehicle->setObjectName(QString::number(IDC_VEHICLE));
    m_comboVehicle->addItems({QStringLiteral("전체"), QStringLiteral("오토바이"), QStringLiteral("다마스"),
                              QStringLiteral("라보"), QStringLiteral("밴"), QStringLiteral("지하철"),
                              QStringLiteral("트럭")});
    m_comboVehicle->setCurrentIndex(0);
    m_comboVehicle->setFixedWidth(70);
    m_wndToolBar->addWidget(m_comboVehicle);
    // Connected after the items are in and the index is set. Filling the combo changes its index,
    // and the handler would reach ApplyFilter while m_wndReport is still null.
    connect(m_comboVehicle, &QComboBox::currentIndexChanged, this, [this] { OnVehicleChanged(); });
    m_wndToolBar->addWidget(new QLabel(QStringLiteral(" 검색어 "), m_wndToolBar));
    m_editSearch = new QLineEdit(m_wndToolBar);
    m_editSearch->setObjectName(QString::number(IDC_SEARCH));
    m_editSearch->setFixedWidth(90);
    m_wndToolBar->addWidget(m_editSearch);
    connect(m_editSearch, &QLineEdit::textChanged, this, &CPaneRiderInfo::OnSearchChanged);
    column->addWidget(m_wndToolBar);

    m_wndReport = new CReportControl(this);
    m_wndReport->setObjectName(QString::number(IDC_GRID));
    m_wndReport->GetModel()->SetImageList(&m_icons);
    m_wndReport->SetHeaderMenuEnabled(true);
    column->addWidget(m_wndReport, 1);
    connect(m_wndReport, &CReportControl::rowClicked, this, &CPaneRiderInfo::OnRowClicked);
    connect(m_wndReport, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnRowDblClicked(record); });

    m_wndStatus = new CStatusBarEx(this);
    m_wndStatus->setFixedHeight(23);
    column->addWidget(m_wndStatus);

    // The default runs the dialog modally; replacing the function lets OnRowDblClicked go on
    // without a window.
    m_fnRunStateDialog = [](CDlgSetRiderState& dlg) { return dlg.exec() == QDialog::Accepted; };
    UpdateCommands();
}

CPaneRiderInfo::~CPaneRiderInfo()
{
    // Stopped first, so no tick reaches OnTimer while the pane is being taken down.
    m_timers.StopAll();
    // Only a grid that was set up has a layout to keep.
    if (m_wndReport->GetModel()->GetColumnCount() > 0)
        m_wndReport->GetModel()->SaveStateToProfile(kStateSection, QStringLiteral("State"));
}

CPloverDoc* CPaneRiderInfo::Doc() const { return m_app.m_pDoc; }

void CPaneRiderInfo::FollowDocument(CPloverDoc* doc)
{
    // The old subscription ends before m_pFollowed changes, so a notice from one document is not
    // looked up in the rider map of another.
    m_subTrack.Reset();
    m_pFollowed = doc;
    if (doc)
        m_subTrack = doc->Changes().OnRiderTrack([this](const CRiderTrackChange& c) { OnRiderTrack(c); });
}

void CPaneRiderInfo::OnRiderTrack(const CRiderTrackChange& change)
{
    // With the pop-up board chosen (another display setting) the pop-up
    // follows the riders itself; the docked board only with its own.
    if (change.kind != CRiderTrackChange::Display || !m_pFollowed || m_app.m_nRiderStateType != 0)
        return;
    // A rider outside the pane map, or present with an empty pointer, is ignored. A new order is
    // formatted with state 0 in place of the state in the notice.
    const auto it = m_pFollowed->m_mapPaneRider.find(change.nRiderID);
    if (it != m_pFollowed->m_mapPaneRider.end() && it->second)
        FormatRiderRoute(it->second.get(), change.bNewOrder ? 0 : change.nState);
}

void CPaneRiderInfo::OnInitialUpdate()
{
    // The order gives the pane indexes 0 to 2 that UpdateCountPanes relies on; until these panes
    // exist, that method returns without doing anything.
    m_wndStatus->SetPanes({
        {PaneAll, QStringLiteral("전체"), QStringLiteral("전체:0"), QStringLiteral("현재 전체 기사수"), 0},
        {PaneOnDuty, QStringLiteral("출근"), QStringLiteral("출근:0"), QStringLiteral("현재 출근중인 기사수"), 0},
        {PaneConnected, QStringLiteral("접속"), QStringLiteral("접속:0"), QStringLiteral("현재 접속중인 기사수"), 0},
    });
    for (int i = 0; i < 3; ++i)
        m_wndStatus->SetPaneValue(i, QStringLiteral("0"));

    // The destructor takes a column count above zero as proof that this step ran, and saves the
    // layout only then.
    RiderBoardAddColumns(*m_wndReport);
    m_wndReport->Populate();
    if (CPloverDoc* doc = Doc())
        doc->LoadPaneRiders();
    SetTimer(TimerFirstFill, 5000);
}

// Appends without clearing or repainting. Callers call Populate once after the whole batch.
void CPaneRiderInfo::AddRows(const std::vector<tagRiderInfo>& rows)
{
    for (const tagRiderInfo& info : rows)
        m_wndReport->AddRecord(new CRecordPaneRiderInfo(info.nState, info.bCompleted, info.pRider));
}

int CPaneRiderInfo::RebuildRows()
{
    // The grid is emptied and the count zeroed before anything can go wrong, so an early return
    // shows no stale riders. A missing document returns 1, because a second attempt would not
    // help; only a failed band rebuild returns -1.
    m_wndReport->GetModel()->RemoveAllRecords();
    m_nAllCount = 0;
    CPloverDoc* doc = Doc();
    if (!doc) {
        m_wndReport->Populate();
        return 1;
    }
    if (m_bands.Rebuild(doc->m_mapPaneRider, doc->m_mapActiveRider, doc->m_csSimpleOrder) < 0) {
        ReloadRiderOrders();
        m_wndReport->Populate();
        return -1;
    }
    m_nAllCount = m_bands.m_nAllCount;
    AddRows(m_bands.Rows());
    m_wndReport->Populate();
    return 1;
}

void CPaneRiderInfo::RebuildRowsTwice()
{
    // One retry at most. If the reloaded orders do not help either, the grid stays empty until a
    // later rebuild, and the pane does not loop here.
    if (RebuildRows() < 0)
        RebuildRows();
}

void CPaneRiderInfo::FillRows()
{
    CPloverDoc* doc = Doc();
    if (!doc)
        return;
    // Unlike Rebuild, this call also takes the centre code and a function that finds a district
    // name from a pair of numbers.
    m_bands.FillFirst(doc->m_mapPaneRider, doc->m_mapActiveRider, doc->m_csSimpleOrder,
                      m_app.m_company.m_nCenterCode, [this](int x, int y) { return m_app.GetDongName(x, y); });
    m_nAllCount = m_bands.m_nAllCount;
    AddRows(m_bands.Rows());
    // The first fill counts the riders on duty and connected too: the
    // counter line is right before a filter is first chosen.
    m_nOnDutyCount = m_nConnectCount = 0;
    // Each rider is tested against modes 1 and 2 separately, so one row may add to both counters,
    // one or neither. The chosen vehicle narrows these two; the total comes from m_bands, which is
    // not given the vehicle.
    const int vehicle = m_comboVehicle->currentIndex();
    for (const tagRiderInfo& row : m_bands.Rows()) {
        if (!row.pRider)
            continue;
        m_nOnDutyCount += RiderBoardRowVisible(*row.pRider, 1, vehicle) ? 1 : 0;
        m_nConnectCount += RiderBoardRowVisible(*row.pRider, 2, vehicle) ? 1 : 0;
    }
    m_wndReport->Populate();
    UpdateCountPanes();
}

void CPaneRiderInfo::ReloadRiderOrders()
{
    if (CPloverDoc* doc = Doc())
        doc->LoadSimpleOrders();
}

void CPaneRiderInfo::ApplyFilter()
{
    int* counters[] = {&m_nAllCount, &m_nOnDutyCount, &m_nConnectCount};
    // Only the counter of the current mode is counted anew; the other two keep their last values.
    // The bound keeps the index inside the array: -1 would pick the first counter and 5 the last.
    int& count = *counters[qBound(0, m_nFilterMode, 2)];
    count = 0;
    const int vehicle = m_comboVehicle->currentIndex();
    CReportModel* model = m_wndReport->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* row = static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i));
        const CObjRider* rider = row->FindRider();
        // A row whose rider can no longer be found is hidden and left out of the count, but its
        // record stays until the next rebuild.
        const bool visible = rider && RiderBoardRowVisible(*rider, m_nFilterMode, vehicle);
        row->SetVisible(visible);
        if (visible)
            ++count;
    }
    UpdateCountPanes();
    m_wndReport->Populate();
}

void CPaneRiderInfo::UpdateCountPanes()
{
    if (m_wndStatus->GetPaneCount() < 3)
        return;
    const struct {
        int count;
        const char* text;
    } panes[] = {{m_nAllCount, "전체:%1"}, {m_nOnDutyCount, "출근:%1"}, {m_nConnectCount, "접속:%1"}};
    for (int i = 0; i < 3; ++i) {
        m_wndStatus->SetPaneValue(i, FormatMoney(panes[i].count));
        m_wndStatus->SetPaneText(i, QString::fromUtf8(panes[i].text).arg(panes[i].count));
    }
}

// Searches hidden rows too and returns null when no row has the key. The result should not be kept
// across a rebuild, which removes all records.
CRecordPaneRiderInfo* CPaneRiderInfo::FindRow(int riderID) const
{
    CReportModel* model = m_wndReport->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* row = static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i));
        if (row->m_nRiderKey == riderID)
            return row;
    }
    return nullptr;
}

// Counts ticks in hidden rows as well, matching OnSetDuty, which acts on a ticked row whether or
// not it is visible.
int CPaneRiderInfo::CheckedCount() const
{
    int n = 0;
    CReportModel* model = m_wndReport->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        n += static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i))->m_bChecked ? 1 : 0;
    return n;
}

void CPaneRiderInfo::FormatRiderRoute(CObjRider* rider, int state)
{
    if (CPloverDoc* doc = Doc())
        RiderBoardUpdateRider(m_app, *doc, *m_wndReport, rider, state);
}

void CPaneRiderInfo::OnFilterMode(int mode)
{
    // Stopped so that the rebuild done here is followed by a full ten seconds before the next one.
    KillTimer(TimerRebuild);
    m_nFilterMode = mode;
    RebuildRowsTwice();
    ApplyFilter();
    SetTimer(TimerRebuild, 10000);
    UpdateCommands();
}

// The vehicle only decides which existing rows show, so no rebuild is needed.
void CPaneRiderInfo::OnVehicleChanged() { ApplyFilter(); }

void CPaneRiderInfo::OnSearchChanged(const QString& text)
{
    // The text filter belongs to the grid and is separate from the visibility set by ApplyFilter,
    // so typing does not alter the counters.
    m_wndReport->SetFilterText(text);
    m_wndReport->Populate();
}

void CPaneRiderInfo::OnSetDuty(bool onDuty)
{
    // Each ticked row is its own request to the service. Failures are gathered here, so the loop
    // carries on with the other riders and one message covers them all.
    bool failed = false;
    CReportModel* model = m_wndReport->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* row = static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i));
        CObjRider* rider = row->m_bChecked ? row->FindRider() : nullptr;
        if (!rider)
            continue;
        // A refused change leaves the row as it was, still checked.
        if (!CRiderService(m_app).SetDuty(row->m_nRiderKey, onDuty)) {
            failed = true;
            continue;
        }
        row->m_bChecked = false;
        // The cached rider is changed along with the server so the row is right at once. Going on
        // duty stamps both times with the same moment; going off duty leaves them alone.
        rider->m_nOnDuty = onDuty ? 1 : 0;
        if (onDuty) {
            rider->m_dtTime2 = QDateTime::currentDateTime();
            rider->m_dtTime1 = rider->m_dtTime2;
        }
        row->Refresh();
    }
    m_wndReport->RedrawControl();
    // Returning before the rebuild is what keeps the refused rows ticked for another try, since
    // new records would replace them. The timer stopped by the ticking is not restarted here for
    // the same reason.
    if (failed) {
        AfxMessageBox(CRiderService::StateFailedText(), MB_ICONWARNING);
        return;
    }
    RebuildRowsTwice();
    ApplyFilter();
    SetTimer(TimerRebuild, 10000);
}

void CPaneRiderInfo::OnRefresh()
{
    if (!m_bRefreshAllowed)
        return;
    // Closed before the loading starts and opened again by TimerRefreshGate after 600000 ms, which
    // is ten minutes.
    m_bRefreshAllowed = false;
    UpdateCommands();
    if (CPloverDoc* doc = Doc())
        doc->LoadPaneRiders();
    ReloadRiderOrders();
    // Comes after both loads so that the bands are filled from fresh data. FillRows only appends
    // to the rows already there; the rebuild that follows clears the grid and adds each row once.
    FillRows();
    RebuildRowsTwice();
    ApplyFilter();
    SetTimer(TimerRefreshGate, 600000);
}

bool CPaneRiderInfo::IsCommandChecked(int id) const
{
    return (id == CmdAll && m_nFilterMode == 0) || (id == CmdOnDuty && m_nFilterMode == 1)
        || (id == CmdConnected && m_nFilterMode == 2);
}

bool CPaneRiderInfo::IsCommandEnabled(int id) const { return id != CmdRefresh || m_bRefreshAllowed; }

void CPaneRiderInfo::UpdateCommands()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        it.value()->setEnabled(IsCommandEnabled(it.key()));
        if (it.value()->isCheckable())
            it.value()->setChecked(IsCommandChecked(it.key()));
    }
}

void CPaneRiderInfo::OnRowClicked(CReportRecord* record, CReportColumn* column)
{
    if (!record || !column || column->GetItemIndex() != ColCheck)
        return;
    auto* row = static_cast<CRecordPaneRiderInfo*>(record);
    // A rebuild would discard the record together with its tick, so it is held off while anything
    // is ticked. Tick two rows and untick one: the count is 1 and the timer stays stopped. Untick
    // the other: the count is 0 and a rebuild follows in two seconds.
    KillTimer(TimerRebuild);
    row->m_bChecked = !row->m_bChecked;
    row->Refresh();
    m_wndReport->RedrawControl();
    if (CheckedCount() == 0)
        SetTimer(TimerRebuild, 2000);
}

void CPaneRiderInfo::OnRowDblClicked(CReportRecord* record)
{
    if (!record)
        return;
    auto* row = static_cast<CRecordPaneRiderInfo*>(record);
    CObjRider* rider = row->FindRider();
    if (!rider)
        return;
    // The dialog runs its own event loop, in which a rebuild tick could remove the record that row
    // points to and that is used again afterwards.
    KillTimer(TimerRebuild);
    // The state stays at the dialog's 출근; only the place is preset.
    CDlgSetRiderState dlg(this);
    dlg.m_strLocation = rider->m_strDong;
    dlg.writeControls();
    if (m_fnRunStateDialog(dlg)) {
        const QString text = dlg.m_strLocation;
        const CResult<int> set = CRiderService(m_app).SetState(row->m_nRiderKey, dlg.m_nState, text);
        // The dialog ran the event loop: the rider is looked up again.
        rider = row->FindRider();
        // If the service accepted the change but the rider has left the cache meanwhile, nothing
        // is updated and no message appears.
        if (set && rider) {
            // Read before m_nOnDuty is overwritten below. Only a step from off to on duty restarts
            // the times: a rider with 0 who gets state 1 is stamped, while one already on duty
            // keeps the earlier times.
            const bool wasOn = rider->m_nOnDuty != 0;
            const QDateTime now = QDateTime::currentDateTime();
            rider->m_strDong = text;
            rider->m_strRegPlace = text;
            row->m_bCompleted = dlg.m_nState > 0 ? 1 : 0;
            rider->m_nOnDuty = dlg.m_nState > 0 ? 1 : 0;
            if (rider->m_nOnDuty && !wasOn) {
                row->m_dtLast = now;
                rider->m_dtTime2 = now;
                rider->m_dtTime1 = now;
            }
            // This time goes with the place, so it moves only when a place was given, whatever the
            // duty state.
            if (!text.isEmpty())
                rider->m_dtTime3 = now;
            row->Refresh();
            m_wndReport->RedrawControl();
        } else if (!set) {
            AfxMessageBox(set.Message());
        }
    }
    // Also reached after a cancel or a refusal, because the timer was stopped before the dialog
    // opened.
    SetTimer(TimerRebuild, 3000);
}

void CPaneRiderInfo::SetTimer(int id, int interval_ms)
{
    m_timers.Start(id, interval_ms);
}

void CPaneRiderInfo::KillTimer(int id)
{
    m_timers.Stop(id);
}

bool CPaneRiderInfo::IsTimerActive(int id) const
{
    return m_timers.IsActive(id);
}

int CPaneRiderInfo::TimerInterval(int id) const
{
    return m_timers.Interval(id);
}

void CPaneRiderInfo::OnTimer(int id)
{
    switch (id) {
    case TimerFirstFill:
        FillRows();
        // The first fill happens once; from here the rebuild timer takes over.
        KillTimer(TimerFirstFill);
        SetTimer(TimerRebuild, 3000);
        break;
    case TimerRebuild:
        // A hidden board skips the work but still arms the next tick below, so it catches up after
        // being shown again.
        if (isVisible()) {
            RebuildRowsTwice();
            ApplyFilter();
        }
        // Sets the regular ten seconds, whichever shorter wait of two or three seconds led to this
        // tick.
        SetTimer(TimerRebuild, 10000);
        break;
    case TimerRefreshGate:
        KillTimer(TimerRefreshGate);
        m_bRefreshAllowed = true;
        UpdateCommands();
        break;
    default:
        // An id without a handler is stopped, so it does not keep firing to no purpose.
        KillTimer(id);
        break;
    }
}
