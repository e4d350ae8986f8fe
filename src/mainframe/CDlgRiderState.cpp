/*
 * Keeps a grid of riders in step with the document by rebuilding it on timers. OnInitDialog loads
 * the riders and starts the first timer; FirstBuild then fills the bands, and later rounds go
 * through RefreshBuildTwice. A build puts all band rows into the grid, after which ApplyFilter has
 * to run to apply the duty and vehicle choice and to bring the counter line up to date. Between
 * rebuilds, OnRiderTrack and the duty dialog change single rows. Riders belong to the document, so
 * rows and bands must be emptied before a reload.
 */
#include "mainframe/CDlgRiderState.h"

#include "controls/CRecordPaneRiderInfo.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgSetRiderState.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CRiderService.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <mutex>

namespace {

// Dialog units of the window's font to pixels.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

} // namespace

CDlgRiderState::CDlgRiderState(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("기사 현황"));
    setModal(false);
    resize(Dlu(0, 0, 313, 335).size());
    m_bands.m_bBoardRules = true;

    auto* label = new QLabel(QStringLiteral("검색"), this);
    label->setGeometry(Dlu(7, 8, 16, 8));
    m_editSearch = new QLineEdit(this);
    m_editSearch->setObjectName(QString::number(IDC_SEARCH));
    m_editSearch->setGeometry(Dlu(28, 5, 49, 13));
    connect(m_editSearch, &QLineEdit::textChanged, this, &CDlgRiderState::OnSearchChanged);

    m_comboVehicle = new QComboBox(this);
    m_comboVehicle->setObjectName(QString::number(IDC_VEHICLE));
    m_comboVehicle->setGeometry(Dlu(81, 5, 48, 13));
    connect(m_comboVehicle, &QComboBox::currentIndexChanged, this, &CDlgRiderState::OnVehicleChanged);

    struct Btn {
        int id;
        const char* caption;
        int x;
    };
    const Btn buttons[] = {{IDC_ALL, "전체", 132},     {IDC_ON_DUTY, "출근", 160},  {IDC_CONNECTED, "접속", 188},
                           {IDC_SHOW_ON, "출근", 219}, {IDC_SHOW_OFF, "퇴근", 247}, {IDC_REFRESH, "갱신", 279}};
    for (const Btn& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::number(b.id));
        // Dlu divides integers and drops the fraction: for the first button x 132 becomes 198
        // pixels, and 5, 27 and 14 become 8, 40 and 22.
        button->setGeometry(Dlu(b.x, 5, 27, 14));
        button->setAutoDefault(false);
        m_buttons.insert(b.id, button);
    }
    for (int id : {int(IDC_ALL), int(IDC_ON_DUTY), int(IDC_CONNECTED), int(IDC_SHOW_ON), int(IDC_SHOW_OFF)})
        m_buttons[id]->setCheckable(true);
    connect(m_buttons[IDC_ALL], &QPushButton::clicked, this, [this] { OnFilter(0); });
    connect(m_buttons[IDC_ON_DUTY], &QPushButton::clicked, this, [this] { OnFilter(1); });
    connect(m_buttons[IDC_CONNECTED], &QPushButton::clicked, this, [this] { OnFilter(2); });
    // Shown pressed, with no action.
    for (int id : {int(IDC_SHOW_ON), int(IDC_SHOW_OFF)})
        connect(m_buttons[id], &QPushButton::clicked, m_buttons[id], [b = m_buttons[id]] { b->setChecked(true); });
    connect(m_buttons[IDC_REFRESH], &QPushButton::clicked, this, [this] { OnRefresh(); });

    m_wndReport = new CReportControl(this);
    m_wndReport->setObjectName(QString::number(IDC_GRID));
    m_icons = RiderBoardIcons();
    // The model receives the address of m_icons, so the list has to be a member and not a local.
    m_wndReport->GetModel()->SetImageList(&m_icons);
    connect(m_wndReport, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnRowDblClicked(record); });

    m_staticCount = new QLabel(QStringLiteral("전체 : 0  출근: 0  접속: 0"), this);
    m_staticCount->setObjectName(QString::number(IDC_COUNT));
    m_staticCount->resize(Dlu(0, 0, 145, 8).size());

    m_fnRunStateDialog = [](CDlgSetRiderState& dlg) { return dlg.exec() == QDialog::Accepted; };
    // Both loaders ask for the document when they run, not now, so it may be set later or be null.
    m_fnLoadPaneRiders = [this] {
        if (CPloverDoc* doc = Doc())
            doc->LoadPaneRiders();
    };
    m_fnLoadShortOrders = [this] {
        if (CPloverDoc* doc = Doc())
            doc->LoadSimpleOrders();
    };
    // Layout moves the grid and the counter label, so it can run only after both are created.
    Layout();
}

CDlgRiderState::~CDlgRiderState()
{
    // The timer callback calls OnTimer on this object, so the timers are stopped before its
    // members go.
    m_timers.StopAll();
}

CPloverDoc* CDlgRiderState::Doc() const { return m_app.m_pDoc; }

void CDlgRiderState::OnInitDialog()
{
    for (int id : {int(IDC_ALL), int(IDC_SHOW_ON), int(IDC_SHOW_OFF)})
        m_buttons[id]->setChecked(true);
    m_comboVehicle->clear();
    // The position in this list is what ApplyFilter passes on as the vehicle, so the order
    // matters. Adding items to an empty box also moves its index from -1 to 0, which already
    // triggers OnVehicleChanged.
    m_comboVehicle->addItems({QStringLiteral("전체"), QStringLiteral("오토바이"), QStringLiteral("다마스"),
                              QStringLiteral("라보"), QStringLiteral("밴"), QStringLiteral("지하철"),
                              QStringLiteral("트럭")});
    m_comboVehicle->setCurrentIndex(0);
    // A second call must not add the columns again.
    if (m_wndReport->GetModel()->GetColumnCount() == 0)
        RiderBoardAddColumns(*m_wndReport);
    // Enter: swallowed in the search box, the next control elsewhere.
    installEventFilter(this);
    // The search is recursive, so controls nested inside other controls get the filter too.
    // Installing it twice on one object does no harm, as Qt keeps a single entry.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    m_fnLoadPaneRiders();
    // Only this timer is started here; the regular rebuild timer is first set when this one fires.
    SetTimer(TimerFirstBuild, 5000);
}

void CDlgRiderState::FollowDocument(CPloverDoc* doc)
{
    // The old subscription ends before m_pFollowed changes, so a notice of the former document is
    // not looked up in the new one.
    m_subTrack.Reset();
    m_pFollowed = doc;
    if (doc)
        m_subTrack = doc->Changes().OnRiderTrack([this](const CRiderTrackChange& c) { OnRiderTrack(c); });
}

void CDlgRiderState::OnRiderTrack(const CRiderTrackChange& change)
{
    if (change.kind != CRiderTrackChange::Display || !m_pFollowed || m_app.m_nRiderStateType == 0)
        return;
    // The notice carries only an id; a rider that is not among the status riders is ignored.
    const auto it = m_pFollowed->m_mapPaneRider.find(change.nRiderID);
    if (it != m_pFollowed->m_mapPaneRider.end() && it->second)
        UpdateRider(it->second.get(), change.nState);
}

// Only adds rows. The caller removes the old ones first and calls Populate afterwards.
void CDlgRiderState::AddRows(const std::vector<tagRiderInfo>& rows)
{
    for (const tagRiderInfo& info : rows)
        m_wndReport->AddRecord(new CRecordPaneRiderInfo(info.nState, info.bCompleted, info.pRider));
}

void CDlgRiderState::FirstBuild()
{
    // Rows of an earlier build or of single-rider updates go first: one row
    // per rider.
    m_wndReport->GetModel()->RemoveAllRecords();
    CPloverDoc* doc = Doc();
    if (!doc) {
        m_bands.Clear();
        m_wndReport->Populate();
        return;
    }
    // Unlike Rebuild, the first fill is also given the center code and a lookup from coordinates
    // to a district name.
    m_bands.FillFirst(doc->m_mapPaneRider, doc->m_mapActiveRider, doc->m_csSimpleOrder,
                      m_app.m_company.m_nCenterCode, [this](int x, int y) { return m_app.GetDongName(x, y); });
    m_nCountAll = m_bands.m_nAllCount;
    AddRows(m_bands.Rows());
    m_wndReport->Populate();
    // Only the total is new here; the on-duty and connected numbers stay as they were until
    // ApplyFilter counts them.
    WriteCountLine();
}

// Leaves the counter line untouched, and m_nCountAll is 0 on the early returns, so callers follow
// up with ApplyFilter. A missing document also returns 1, because trying again would not help.
int CDlgRiderState::RefreshBuild()
{
    m_wndReport->GetModel()->RemoveAllRecords();
    m_nCountAll = 0;
    CPloverDoc* doc = Doc();
    if (!doc) {
        m_bands.Clear();
        m_wndReport->Populate();
        return 1;
    }
    if (m_bands.Rebuild(doc->m_mapPaneRider, doc->m_mapActiveRider, doc->m_csSimpleOrder) < 0) {
        // The bands are dropped before the order lists are emptied and reloaded. The grid stays
        // empty until the caller builds again.
        m_bands.Clear();
        ReloadShortOrders();
        m_wndReport->Populate();
        return -1;
    }
    m_nCountAll = m_bands.m_nAllCount;
    AddRows(m_bands.Rows());
    m_wndReport->Populate();
    return 1;
}

void CDlgRiderState::RefreshBuildTwice()
{
    // One retry at most: if the reloaded lists fail as well, the grid stays empty until a later
    // build, and the loop cannot go on forever.
    if (RefreshBuild() < 0)
        RefreshBuild();
}

void CDlgRiderState::ReloadShortOrders()
{
    if (CPloverDoc* doc = Doc()) {
        // The guard ends with this block, so the lists are emptied under the lock but the loader
        // below runs without this guard.
        std::lock_guard<std::recursive_mutex> guard(doc->m_csSimpleOrder);
        for (auto& [id, rider] : doc->m_mapActiveRider)
            if (rider)
                rider->m_listOrder.clear();
    }
    m_fnLoadShortOrders();
}

void CDlgRiderState::ApplyFilter()
{
    // All three numbers are taken from the filter's result and replace whatever the build had set.
    const tagRiderCounts counts = RiderBoardFilter(*m_wndReport, m_nFilter, m_comboVehicle->currentIndex());
    m_nCountAll = counts.nAll;
    m_nCountOnDuty = counts.nOnDuty;
    m_nCountConnected = counts.nConnected;
    WriteCountLine();
}

void CDlgRiderState::WriteCountLine()
{
    m_staticCount->setText(
        QString::asprintf("전체 : %2d  출근: %2d  접속: %2d", m_nCountAll, m_nCountOnDuty, m_nCountConnected));
}

void CDlgRiderState::ShowFilterButtons()
{
    // A checkable button toggles itself when clicked, so pressing the active filter again would
    // release it. Setting all three from m_nFilter leaves exactly the chosen one down.
    m_buttons[IDC_ALL]->setChecked(m_nFilter == 0);
    m_buttons[IDC_ON_DUTY]->setChecked(m_nFilter == 1);
    m_buttons[IDC_CONNECTED]->setChecked(m_nFilter == 2);
}

void CDlgRiderState::UpdateRider(CObjRider* rider, int state)
{
    if (CPloverDoc* doc = Doc())
        RiderBoardUpdateRider(m_app, *doc, *m_wndReport, rider, state);
}

CRecordPaneRiderInfo* CDlgRiderState::FindRow(int riderID) const
{
    CReportModel* model = m_wndReport->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        // The cast is unchecked: this grid must hold no other kind of record.
        auto* row = static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i));
        if (row->m_nRiderKey == riderID)
            return row;
    }
    return nullptr;
}

void CDlgRiderState::OnFilter(int filter)
{
    // Stopped and set again at the end, so the next automatic rebuild comes a full 10 seconds
    // after the click.
    KillTimer(TimerRebuild);
    m_nFilter = filter;
    RefreshBuildTwice();
    ApplyFilter();
    ShowFilterButtons();
    SetTimer(TimerRebuild, 10000);
}

void CDlgRiderState::OnVehicleChanged() { ApplyFilter(); }

void CDlgRiderState::OnSearchChanged(const QString& text)
{
    // The text search works inside the grid on top of the duty and vehicle filter, and the counter
    // line is not rewritten.
    m_wndReport->SetFilterText(text);
    m_wndReport->Populate();
}

void CDlgRiderState::OnRefresh()
{
    if (!m_bCanRefresh)
        return;
    // Closed before the work starts, so a further call during the reload returns at once.
    // TimerRefreshGate opens it again.
    m_bCanRefresh = 0;
    // No row and no band entry may outlive the riders the reload frees.
    m_wndReport->GetModel()->RemoveAllRecords();
    m_wndReport->Populate();
    m_bands.Clear();
    m_fnLoadPaneRiders();
    ReloadShortOrders();
    FirstBuild();
    // FirstBuild has no retry for damaged order lists; this second pass has one, and ApplyFilter
    // then counts its rows.
    RefreshBuildTwice();
    ApplyFilter();
    m_buttons[IDC_REFRESH]->setEnabled(false);
    SetTimer(TimerRefreshGate, 30000);
}

void CDlgRiderState::OnRowDblClicked(CReportRecord* record)
{
    if (!record)
        return;
    auto* row = static_cast<CRecordPaneRiderInfo*>(record);
    // The id is copied now because the row may be gone by the time the duty dialog closes.
    const int riderID = row->m_nRiderKey;
    CObjRider* rider = row->FindRider();
    if (!rider)
        return;
    // No automatic rebuild should replace the rows while the dialog is open. The returns above
    // come before this, so they leave the timer running; from here on both OK and cancel reach the
    // restart at the end.
    KillTimer(TimerRebuild);
    CDlgSetRiderState dlg(this);
    dlg.m_strLocation = rider->m_strDong;
    // Carries the location set above into the dialog's edit controls.
    dlg.writeControls();
    if (m_fnRunStateDialog(dlg)) {
        const QString text = dlg.m_strLocation;
        const CResult<int> r = CRiderService(m_app).SetState(riderID, dlg.m_nState, text);
        // The dialog ran the event loop: the row and the rider are looked up again.
        row = FindRow(riderID);
        rider = row ? row->FindRider() : nullptr;
        if (r && row && rider) {
            // Shows the new duty at once instead of at the next rebuild. If the row or rider
            // vanished meanwhile, the server's change stands and nothing is drawn here.
            row->ApplyDuty(*rider, dlg.m_nState, text, QDateTime::currentDateTime());
            m_wndReport->RedrawControl();
        } else if (!r) {
            AfxMessageBox(r.Message());
        }
    }
    SetTimer(TimerRebuild, 3000);
}

void CDlgRiderState::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void CDlgRiderState::Layout()
{
    const QSize client = size();
    // At the initial 469 by 544 pixels the grid is 471 wide and 484 high, ending at 521, with the
    // counter line at 526. Below a height of 60 the grid height is held at 0 instead of going
    // negative.
    m_wndReport->setGeometry(0, 37, client.width() + 2, qMax(client.height() - 60, 0));
    m_staticCount->move(3, client.height() - 18);
}

bool CDlgRiderState::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched != m_editSearch)
                focusNextChild();
            // Consumed in both cases, so Enter never reaches the dialog, where it could press a
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgRiderState::SetTimer(int id, int interval_ms)
{
    m_timers.Start(id, interval_ms);
}

void CDlgRiderState::KillTimer(int id)
{
    m_timers.Stop(id);
}

bool CDlgRiderState::IsTimerActive(int id) const
{
    return m_timers.IsActive(id);
}

int CDlgRiderState::TimerInterval(int id) const
{
    return m_timers.Interval(id);
}

void CDlgRiderState::OnTimer(int id)
{
    switch (id) {
    case TimerFirstBuild:
        KillTimer(TimerFirstBuild);
        FirstBuild();
        ApplyFilter();
        // The first regular rebuild follows after 3 seconds; the TimerRebuild case then moves to
        // 10.
        SetTimer(TimerRebuild, 3000);
        break;
    case TimerRebuild:
        // A hidden window skips the work but still sets the timer below, so rebuilding resumes by
        // itself once it is shown.
        if (isVisible()) {
            RefreshBuildTwice();
            ApplyFilter();
        }
        SetTimer(TimerRebuild, 10000);
        break;
    case TimerRefreshGate:
        KillTimer(TimerRefreshGate);
        m_bCanRefresh = 1;
        m_buttons[IDC_REFRESH]->setEnabled(true);
        break;
    default:
        // An id with no case here is stopped, so it does not keep firing.
        KillTimer(id);
        break;
    }
}
