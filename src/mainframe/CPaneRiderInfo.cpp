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

QIcon DotIcon(const QColor& fill)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(150));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pm);
}

QIcon CheckIcon(bool checked)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (checked) {
        p.setPen(QPen(QColor(0, 120, 0), 2));
        p.drawLine(QPointF(4.5, 8), QPointF(7, 11));
        p.drawLine(QPointF(7, 11), QPointF(12, 4.5));
    }
    return QIcon(pm);
}

} // namespace

CPaneRiderInfo::CPaneRiderInfo(CPloverApp& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    // 0-5 the rider's tracking icons, 7 and 8 the check column.
    m_icons = {DotIcon(QColor(150, 150, 150)), DotIcon(QColor(40, 160, 40)), DotIcon(QColor(190, 190, 190)),
               DotIcon(QColor(120, 200, 120)), DotIcon(QColor(30, 90, 220)), DotIcon(QColor(130, 160, 230)),
               QIcon(), CheckIcon(false), CheckIcon(true)};

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("32855"));
    struct Button {
        int id;
        const char* text;
    };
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

    m_fnRunStateDialog = [](CDlgSetRiderState& dlg) { return dlg.exec() == QDialog::Accepted; };
    UpdateCommands();
}

CPaneRiderInfo::~CPaneRiderInfo()
{
    for (QTimer* t : std::as_const(m_timers))
        t->stop();
    // Only a grid that was set up has a layout to keep.
    if (m_wndReport->GetModel()->GetColumnCount() > 0)
        m_wndReport->GetModel()->SaveStateToProfile(kStateSection, QStringLiteral("State"));
}

CPloverDoc* CPaneRiderInfo::Doc() const { return m_app.m_pDoc; }

void CPaneRiderInfo::FollowDocument(CPloverDoc* doc)
{
    m_subTrack.Reset();
    m_pFollowed = doc;
    if (doc)
        m_subTrack = doc->Changes().OnRiderTrack([this](const CRiderTrackChange& c) { OnRiderTrack(c); });
}

void CPaneRiderInfo::OnRiderTrack(const CRiderTrackChange& change)
{
    // The rider status window (another display setting) is not built; the
    // docked board shows the riders.
    if (change.kind != CRiderTrackChange::Display || !m_pFollowed || m_app.m_nRiderStateType != 0)
        return;
    const auto it = m_pFollowed->m_mapPaneRider.find(change.nRiderID);
    if (it != m_pFollowed->m_mapPaneRider.end() && it->second)
        FormatRiderRoute(it->second.get(), change.bNewOrder ? 0 : change.nState);
}

void CPaneRiderInfo::OnInitialUpdate()
{
    m_wndStatus->SetPanes({
        {PaneAll, QStringLiteral("전체"), QStringLiteral("전체:0"), QStringLiteral("현재 전체 기사수"), 0},
        {PaneOnDuty, QStringLiteral("출근"), QStringLiteral("출근:0"), QStringLiteral("현재 출근중인 기사수"), 0},
        {PaneConnected, QStringLiteral("접속"), QStringLiteral("접속:0"), QStringLiteral("현재 접속중인 기사수"), 0},
    });
    for (int i = 0; i < 3; ++i)
        m_wndStatus->SetPaneValue(i, QStringLiteral("0"));

    struct Col {
        const char* caption;
        int width;
    };
    const Col cols[] = {{"체크", 18}, {"기사명", 90}, {"등록위치", 65}, {"현재위치", 65},
                        {"진행상태", 120}, {"상태", 35}, {"시간", 37}, {"전화", 93}};
    for (int i = 0; i < 8; ++i) {
        auto* c = new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width, i != ColCheck,
                                    i == ColCheck ? 8 : -1, true, i != ColPhone);
        if (i == ColTime)
            c->SetAlignment(CReportColumn::AlignCenter);
        m_wndReport->AddColumn(c);
    }
    m_wndReport->Populate();
    if (CPloverDoc* doc = Doc())
        doc->LoadPaneRiders();
    SetTimer(TimerFirstFill, 5000);
}

void CPaneRiderInfo::AddRows(const std::vector<tagRiderInfo>& rows)
{
    for (const tagRiderInfo& info : rows)
        m_wndReport->AddRecord(new CRecordPaneRiderInfo(info.nState, info.bCompleted, info.pRider));
}

int CPaneRiderInfo::RebuildRows()
{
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
    if (RebuildRows() < 0)
        RebuildRows();
}

void CPaneRiderInfo::FillRows()
{
    CPloverDoc* doc = Doc();
    if (!doc)
        return;
    m_bands.FillFirst(doc->m_mapPaneRider, doc->m_mapActiveRider, doc->m_csSimpleOrder,
                      m_app.m_company.m_nCenterCode, [this](int x, int y) { return m_app.GetDongName(x, y); });
    m_nAllCount = m_bands.m_nAllCount;
    AddRows(m_bands.Rows());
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
    int& count = *counters[qBound(0, m_nFilterMode, 2)];
    count = 0;
    const int vehicle = m_comboVehicle->currentIndex();
    CReportModel* model = m_wndReport->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* row = static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i));
        const CObjRider* rider = row->FindRider();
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
    CPloverDoc* doc = Doc();
    if (!rider || !doc)
        return;
    using B = CRiderBoardBands;
    std::lock_guard<std::recursive_mutex> guard(doc->m_csSimpleOrder);
    CRecordPaneRiderInfo* row = FindRow(rider->m_nRiderID);
    if (!row) {
        const auto company = doc->m_mapAllCompany.find(rider->m_nCompanyID);
        if (company == doc->m_mapAllCompany.end() || !company->second)
            return;
        const CObjCompany& c = *company->second;
        const CObjCompany& own = m_app.m_company;
        if (c.m_nCompanyID == m_app.m_nCompanyCode || c.m_nParentCode == own.m_nParentCode
            || c.m_nCenterCode == own.m_nCenterCode) {
            m_wndReport->AddRecord(new CRecordPaneRiderInfo(rider));
            m_wndReport->Populate();
        }
        return;
    }
    row->m_nOrderState = state;
    if (B::Later(rider->m_dtTime1, row->m_dtLast)) {
        row->m_dtLast = rider->m_dtTime1;
        rider->m_dtOrderTime = rider->m_dtTime1;
    }
    rider->m_nOrderState = state;
    if (state > 2) {
        const QDateTime now = QDateTime::currentDateTime();
        row->m_dtLast = now;
        rider->m_dtTime1 = now;
        row->m_bCompleted = 0;
    }
    if (state == 0 || state == 1 || state == 2 || state == 6 || state == 7) {
        const auto active = doc->m_mapActiveRider.find(rider->m_nRiderID);
        if (active == doc->m_mapActiveRider.end() || !active->second)
            return;
        QDateTime D = rider->m_dtTime2;
        if (B::Later(rider->m_dtTime3, rider->m_dtTime2)) {
            D = rider->m_dtTime3;
            if (B::Later(rider->m_dtDayBefore, rider->m_dtTime3))
                D = rider->m_dtDayBefore;
        }
        const CObjSmplOrder* chosen = nullptr;
        for (const CObjSmplOrder* o : active->second->m_listOrder) {
            if (!o)
                continue;
            const QString route = QStringLiteral("%1->%2").arg(o->m_strStartPlace, o->m_strDestPlace);
            if (o->m_nState >= 3 && o->m_nState <= 5) {
                if (chosen && !B::Later(o->m_dtPickup, chosen->m_dtPickup))
                    continue;
                chosen = o;
                row->m_bCompleted = 0;
                rider->m_nOrderState = o->m_nState;
                row->m_nOrderState = o->m_nState;
                if (B::Later(o->m_dtPickup, D)) {
                    D = o->m_dtPickup;
                    rider->m_dtTime1 = o->m_dtPickup;
                    row->m_dtLast = o->m_dtPickup;
                }
                rider->m_strOrderText = route;
            } else if (o->m_nState == 6 && B::Later(o->m_dtComplete, o->m_dtPickup) && B::Later(o->m_dtComplete, D)) {
                rider->m_strDong = o->m_strDestPlace;
                rider->m_strOrderText = route;
                rider->m_nOrderState = 6;
                rider->m_dtOrderTime = o->m_dtComplete;
            }
        }
    } else {
        row->m_bCompleted = 1;
    }
    row->Refresh();
    m_wndReport->RedrawControl();
}

void CPaneRiderInfo::OnFilterMode(int mode)
{
    KillTimer(TimerRebuild);
    m_nFilterMode = mode;
    RebuildRowsTwice();
    ApplyFilter();
    SetTimer(TimerRebuild, 10000);
    UpdateCommands();
}

void CPaneRiderInfo::OnVehicleChanged() { ApplyFilter(); }

void CPaneRiderInfo::OnSearchChanged(const QString& text)
{
    m_wndReport->SetFilterText(text);
    m_wndReport->Populate();
}

void CPaneRiderInfo::OnSetDuty(bool onDuty)
{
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
        rider->m_nOnDuty = onDuty ? 1 : 0;
        if (onDuty) {
            rider->m_dtTime2 = QDateTime::currentDateTime();
            rider->m_dtTime1 = rider->m_dtTime2;
        }
        row->Refresh();
    }
    m_wndReport->RedrawControl();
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
    m_bRefreshAllowed = false;
    UpdateCommands();
    if (CPloverDoc* doc = Doc())
        doc->LoadPaneRiders();
    ReloadRiderOrders();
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
        if (set && rider) {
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
            if (!text.isEmpty())
                rider->m_dtTime3 = now;
            row->Refresh();
            m_wndReport->RedrawControl();
        } else if (!set) {
            AfxMessageBox(set.Message());
        }
    }
    SetTimer(TimerRebuild, 3000);
}

void CPaneRiderInfo::SetTimer(int id, int interval_ms)
{
    QTimer* timer = m_timers.value(id);
    if (!timer) {
        timer = new QTimer(this);
        timer->setObjectName(QString::number(id));
        connect(timer, &QTimer::timeout, this, [this, id] { OnTimer(id); });
        m_timers.insert(id, timer);
    }
    timer->start(qMax(interval_ms, 0));
}

void CPaneRiderInfo::KillTimer(int id)
{
    if (QTimer* timer = m_timers.value(id))
        timer->stop();
}

bool CPaneRiderInfo::IsTimerActive(int id) const
{
    const QTimer* timer = m_timers.value(id);
    return timer && timer->isActive();
}

int CPaneRiderInfo::TimerInterval(int id) const
{
    const QTimer* timer = m_timers.value(id);
    return timer ? timer->interval() : -1;
}

void CPaneRiderInfo::OnTimer(int id)
{
    switch (id) {
    case TimerFirstFill:
        FillRows();
        KillTimer(TimerFirstFill);
        SetTimer(TimerRebuild, 3000);
        break;
    case TimerRebuild:
        if (isVisible()) {
            RebuildRowsTwice();
            ApplyFilter();
        }
        SetTimer(TimerRebuild, 10000);
        break;
    case TimerRefreshGate:
        KillTimer(TimerRefreshGate);
        m_bRefreshAllowed = true;
        UpdateCommands();
        break;
    default:
        KillTimer(id);
        break;
    }
}
