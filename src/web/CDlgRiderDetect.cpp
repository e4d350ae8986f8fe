/*
 * Lists riders that pass a filter, tracks them on a map, shows the chosen rider's orders and
 * assigns waiting orders. ListRiders compares the document's active riders with copies held in
 * m_arrRider. Grid rows point at those copies, while m_mapIndex and m_mapRow find copy and row by
 * rider id, so all four must change together. Reloads come from the countdown, the filter controls
 * and the map's loaded message; single updates come from the document's rider track subscription.
 * OnInitDialog must run before use, since it makes the columns and the map view and starts the
 * timer.
 */
#include "web/CDlgRiderDetect.h"


#include "controls/CRecordDetect.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CRecordRiderFind.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgRiderState.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneRiderInfo.h"
#include "mainframe/CPaneSms.h"
#include "mainframe/CRiderBoardBands.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/ScreenFit.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/CDispatchService.h"
#include "web/CMapPageServer.h"
#include "web/CMapScript.h"
#include "web/CViewHMap.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <mutex>

namespace {

// Dialog units of the window's font to pixels.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

// The left column ends at 10 + 270 = 280 pixels, from 7 and 180 dialog units, and the zoom buttons
// end at 4 + 22 = 26 pixels from the top. The map starts just beyond both.
constexpr int kMapLeft_px = 285;
constexpr int kMapTop_px = 29;

// Gives null for an unknown id. The map keeps ownership, so the pointer lasts no longer than its
// entry.
const CObjCompany* FindCompany(const std::unordered_map<int, std::unique_ptr<CObjCompany>>& map, int id)
{
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

bool HasPosition(const CObjRider& r) { return r.m_nPosX > 0 || r.m_nPosY > 0; }

} // namespace

CDlgRiderDetect::CDlgRiderDetect(CPloverApp& app, CPloverDoc& doc, CMainFrame* frame, QWidget* parent,
                                 MapHooks hooks)
    : QDialog(parent), m_app(app), m_doc(doc), m_pFrame(frame), m_hooks(std::move(hooks))
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("기사 관제"));
    setModal(false);
    setSizeGripEnabled(true);
    resize(SizeWithinScreen(*this, Dlu(0, 0, 870, 519).size()));

    auto label = [this](const char* text, int x, int y, int w, int h) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(Dlu(x, y, w, h));
        return l;
    };

    m_groupZoom = new QButtonGroup(this);
    for (int i = 0; i < 11; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), this);
        b->setObjectName(QString::number(IDC_ZOOM_FIRST + i));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setGeometry(Dlu(7 + 20 * i, 3, 18, 14));
        // Levels 10 and 11 have no visible button but stay in the group, so writeControls can
        // still check the button for m_nMapLevel 9 or 10.
        b->setVisible(i < 9);
        m_groupZoom->addButton(b, i);
    }
    connect(m_groupZoom, &QButtonGroup::idClicked, this, &CDlgRiderDetect::OnZoom);

    label("지도선택", 191, 3, 44, 10);
    m_groupMap = new QButtonGroup(this);
    const struct {
        int id;
        const char* caption;
        int x;
    } maps[] = {{IDC_MAP_BASIC, "기본", 237}, {IDC_MAP_NAVER, "네이버", 275}, {IDC_MAP_DAUM, "다음", 320}};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(maps[i].caption), this);
        r->setObjectName(QString::number(maps[i].id));
        r->setGeometry(Dlu(maps[i].x, 4, 42, 10));
        m_groupMap->addButton(r, i);
    }
    connect(m_groupMap, &QButtonGroup::idClicked, this, &CDlgRiderDetect::OnMapType);

    m_staticCountDown = label("갱신 : 7초", 7, 19, 44, 12);
    m_staticCountDown->setObjectName(QString::number(IDC_COUNTDOWN));
    m_staticCountDown->setAlignment(Qt::AlignCenter);

    auto button = [this](int id, const char* caption, int x, int y, int w, int h) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        b->setGeometry(Dlu(x, y, w, h));
        b->setAutoDefault(false);
        m_buttons.insert(id, b);
        return b;
    };
    button(IDC_REFRESH, "갱신", 53, 19, 30, 12)->setCheckable(true);
    connect(m_buttons[IDC_REFRESH], &QPushButton::clicked, this, [this] { OnBnClickedRefresh(); });
    m_editSearch = new QLineEdit(this);
    m_editSearch->setObjectName(QString::number(IDC_SEARCH));
    m_editSearch->setGeometry(Dlu(87, 18, 49, 14));
    connect(m_editSearch, &QLineEdit::returnPressed, this, [this] { LoadRiders(false); });
    button(IDC_FIND, "기사 검색", 138, 17, 49, 15);
    connect(m_buttons[IDC_FIND], &QPushButton::clicked, this, [this] { LoadRiders(false); });

    label("동정보", 7, 35, 32, 10);
    auto combo = [this](int id, int x, int y, int w) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::number(id));
        c->setGeometry(Dlu(x, y, w, 12));
        m_combos.insert(id, c);
        return c;
    };
    combo(IDC_PROVINCE, 40, 33, 45);
    combo(IDC_DISTRICT, 87, 33, 49);
    combo(IDC_DONG, 138, 33, 49);
    // activated comes from a choice by the user, not from code that refills a box. That is why
    // OnProvinceChanged calls OnDistrictChanged itself.
    connect(m_combos[IDC_PROVINCE], &QComboBox::activated, this, [this] { OnProvinceChanged(); });
    connect(m_combos[IDC_DISTRICT], &QComboBox::activated, this, [this] { OnDistrictChanged(); });
    connect(m_combos[IDC_DONG], &QComboBox::activated, this, [this] { OnDongChanged(); });
    label("차종", 7, 49, 18, 10);
    combo(IDC_VEHICLE, 26, 47, 33);
    connect(m_combos[IDC_VEHICLE], &QComboBox::activated, this, [this] { LoadRiders(false); });

    m_groupScope = new QButtonGroup(this);
    const struct {
        int id;
        const char* caption;
        int x, y, scope;
    } scopes[] = {{IDC_SCOPE_ALL, "전체", 61, 50, 0}, {IDC_SCOPE_GROUP, "그룹기사", 96, 50, 1},
                  {IDC_SCOPE_BRANCH, "지점기사", 10, 64, 2}};
    for (const auto& s : scopes) {
        auto* r = new QRadioButton(QString::fromUtf8(s.caption), this);
        r->setObjectName(QString::number(s.id));
        r->setGeometry(Dlu(s.x, s.y, 36, 10));
        m_groupScope->addButton(r, s.scope);
    }
    connect(m_groupScope, &QButtonGroup::idClicked, this, &CDlgRiderDetect::OnScope);
    m_staticRiders = label("0 명", 144, 51, 40, 8);
    m_staticRiders->setObjectName(QString::number(IDC_RIDER_COUNT));
    m_staticRiders->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    combo(IDC_COMPANY, 62, 62, 74);
    connect(m_combos[IDC_COMPANY], &QComboBox::activated, this, [this] { LoadRiders(false); });

    m_gridRider = new CReportControl(this);
    m_gridRider->setObjectName(QString::number(IDC_RIDERS));
    m_gridRider->setGeometry(Dlu(7, 76, 180, 168));
    m_icons = RiderBoardIcons();
    m_gridRider->GetModel()->SetImageList(&m_icons);
    connect(m_gridRider, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnRiderClicked(r); });
    connect(m_gridRider, &CReportControl::rowRClicked, this,
            [this](CReportRecord* r, CReportColumn*, const QPoint& at) {
                auto* row = dynamic_cast<CRecordDetectRiderInfo*>(r);
                if (!row)
                    return;
                QMenu menu(this);
                QAction* send = menu.addAction(QStringLiteral("문자전송"));
                if (menu.exec(at) == send)
                    SendSmsToRider(row->m_nRiderID);
            });
    m_gridRiderOrder = new CReportControl(this);
    m_gridRiderOrder->setObjectName(QString::number(IDC_RIDER_ORDERS));
    m_gridRiderOrder->setGeometry(Dlu(7, 246, 180, 125));

    m_groupRadius = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QStringLiteral("%1km").arg(i + 1), this);
        r->setObjectName(QString::number(IDC_RADIUS_FIRST + i));
        r->setGeometry(Dlu(7 + 28 * i, 377, 28, 10));
        m_groupRadius->addButton(r, i);
    }
    connect(m_groupRadius, &QButtonGroup::idClicked, this, &CDlgRiderDetect::OnRadius);
    m_editRiderNo = new QLineEdit(this);
    m_editRiderNo->setObjectName(QString::number(IDC_RIDER_NO));
    m_editRiderNo->setReadOnly(true);
    m_editRiderNo->setGeometry(Dlu(90, 375, 38, 14));
    button(IDC_DISPATCH, "배차", 130, 374, 21, 16);
    connect(m_buttons[IDC_DISPATCH], &QPushButton::clicked, this, [this] { DispatchOrder(); });
    button(IDC_WAITING, "접수목록", 152, 374, 35, 16);
    connect(m_buttons[IDC_WAITING], &QPushButton::clicked, this, [this] { LoadReceivedOrders(); });

    m_gridOrder = new CReportControl(this);
    m_gridOrder->setObjectName(QString::number(IDC_ORDERS));
    connect(m_gridOrder, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnOrderClicked(r); });
    connect(m_gridOrder, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnOrderDblClicked(r); });

    // LoadRiders and DispatchOrder reach the document through these two functions. A changed order
    // is announced through the frame when there is one; without a frame the document reloads it
    // directly.
    m_fnLoadDetectRiders = [this] { m_doc.LoadDetectRiders(false); };
    m_fnReloadOrder = [this](int orderID) {
        if (m_pFrame)
            m_pFrame->NotifyOrderChanged(quint32(orderID));
        else
            m_doc.ReloadOrder(orderID);
    };
    m_subTrack = m_doc.Changes().OnRiderTrack([this](const CRiderTrackChange& c) { OnRiderTrack(c); });
}

CDlgRiderDetect::~CDlgRiderDetect()
{
    // Timer and subscription both call into this object, so they end before anything they use is
    // taken down.
    m_timers.StopAll();
    m_subTrack.Reset();
    // The rows refer to the rider copies: they go first.
    m_gridRider->GetModel()->RemoveAllRecords();
}

QComboBox* CDlgRiderDetect::Combo(int id) const { return m_combos.value(id); }
QPushButton* CDlgRiderDetect::Button(int id) const { return m_buttons.value(id); }

void CDlgRiderDetect::OnInitDialog()
{
    struct Col {
        const char* caption;
        int width;
        int align;
    };
    using RC = CReportColumn;
    const Col riders[] = {{"No", 35, RC::AlignLeft},    {"기사명", 85, RC::AlignLeft}, {"현위치", 65, RC::AlignRight},
                          {"도착지", 85, RC::AlignRight}, {"건수", 40, RC::AlignRight},  {"진행건수", 40, RC::AlignRight}};
    const Col orders[] = {{"상태", 70, RC::AlignCenter}, {"출발동", 85, RC::AlignLeft}, {"도착동", 85, RC::AlignLeft},
                          {"경과시간", 70, RC::AlignLeft}};
    const Col riderOrders[] = {{"상태", 45, RC::AlignLeft},   {"배차", 40, RC::AlignCenter}, {"픽업", 40, RC::AlignCenter},
                               {"완료", 40, RC::AlignCenter}, {"출발지", 70, RC::AlignLeft}, {"도착지", 70, RC::AlignLeft},
                               {"금액", 48, RC::AlignCenter}};
    auto addColumns = [](CReportControl* grid, const Col* cols, int n) {
        // A grid that already has columns is left alone, so a second call does not double them.
        if (grid->GetModel()->GetColumnCount() > 0)
            return;
        for (int i = 0; i < n; ++i) {
            auto* c = new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width, false);
            c->SetAlignment(cols[i].align);
            grid->AddColumn(c);
        }
    };
    addColumns(m_gridRider, riders, 6);
    addColumns(m_gridOrder, orders, 4);
    addColumns(m_gridRiderOrder, riderOrders, 7);
    m_gridRider->GetModel()->SetSortColumn(m_gridRider->GetModel()->GetColumn(1), true);
    m_gridRiderOrder->GetModel()->SetSortColumn(m_gridRiderOrder->GetModel()->GetColumn(1), false);
    m_gridRiderOrder->GetModel()->ShowFooterRecords(true);

    m_buttons[IDC_REFRESH]->setChecked(m_bRefresh);
    // With an exec hook no map view is made and m_pMap stays null; ExecScript and OnMapType use
    // the hooks first, and Layout tests the pointer.
    if (!m_hooks.exec) {
        m_pMap = new CViewHMap(m_app, this);
        m_pMap->OnInitialUpdate();
    }
    QComboBox* vehicle = m_combos[IDC_VEHICLE];
    vehicle->clear();
    for (const char* v : {"전체", "오토", "다마", "라보", "밴", "지하철", "트럭"})
        vehicle->addItem(QString::fromUtf8(v));
    vehicle->setCurrentIndex(0);
    m_timers.Start(TimerCountDown, 1000);
    // Stays disabled until LoadReceivedOrders has filled the list from which an order is picked.
    m_buttons[IDC_DISPATCH]->setEnabled(false);
    FillProvinces();
    FillCompanyBox();
    writeControls();
    Layout();
}

void CDlgRiderDetect::FillCompanyBox()
{
    QComboBox* box = m_combos[IDC_COMPANY];
    box->clear();
    box->addItem(QStringLiteral("전체회사"), 0);
    for (const CObjCompany* c : m_doc.m_arrOurCompany) {
        if (!c)
            continue;
        // The own company goes to index 1, right below the entry for all companies, wherever it
        // stands in the document; the others keep their order. The data value 0 of the first entry
        // means no company filter in PassesFilter.
        if (c->m_nCompanyID == m_app.m_nCompanyCode)
            box->insertItem(1, c->m_strName, c->m_nCompanyID);
        else
            box->addItem(c->m_strName, c->m_nCompanyID);
    }
    box->setCurrentIndex(0);
}

// Takes the filter and view settings from the controls. Groups and boxes report -1 when nothing is
// chosen, which is raised to 0. m_nMapType is not read here, since OnMapType sets it together with
// the page.
void CDlgRiderDetect::readControls()
{
    m_nRiderScope = std::max(m_groupScope->checkedId(), 0);
    m_nRadius = std::max(m_groupRadius->checkedId(), 0);
    m_nMapLevel = std::max(m_groupZoom->checkedId(), 0);
    m_strSearch = m_editSearch->text();
    m_nVehicle = std::max(m_combos[IDC_VEHICLE]->currentIndex(), 0);
    m_nCompanyID = m_combos[IDC_COMPANY]->currentData().toInt();
}

void CDlgRiderDetect::writeControls()
{
    if (QAbstractButton* b = m_groupScope->button(m_nRiderScope))
        b->setChecked(true);
    if (QAbstractButton* b = m_groupRadius->button(m_nRadius))
        b->setChecked(true);
    if (QAbstractButton* b = m_groupZoom->button(m_nMapLevel))
        b->setChecked(true);
    if (QAbstractButton* b = m_groupMap->button(m_nMapType))
        b->setChecked(true);
    // setText moves the cursor and clears selection and undo history, so equal text is left
    // untouched.
    if (m_editSearch->text() != m_strSearch)
        m_editSearch->setText(m_strSearch);
    m_editRiderNo->setText(m_nSelRiderNo > 0 ? QString::number(m_nSelRiderNo) : QString());
}

// The hook takes precedence over the view. With neither of them, as before OnInitDialog, the
// script is dropped without notice.
void CDlgRiderDetect::ExecScript(const QString& script)
{
    if (m_hooks.exec)
        m_hooks.exec(script);
    else if (m_pMap)
        m_pMap->ExecScript(script);
}

// --- riders ---

bool CDlgRiderDetect::PassesFilter(const CObjRider& r, const Filter& f, const CObjCompany& own, int companyCode,
                                   const std::unordered_map<int, std::unique_ptr<CObjCompany>>& companies)
{
    // The first test that fails rejects the rider. A value of 0 switches off the company, scope
    // and vehicle tests, and an empty text switches off the search.
    if (f.nCompanyID != 0 && f.nCompanyID != r.m_nCompanyID)
        return false;
    // A rider without a full position stays listed while connected; only one with neither is
    // dropped here.
    if ((r.m_nPosX <= 0 || r.m_nPosY <= 0) && r.m_bConnected == 0)
        return false;
    // A rider whose company is unknown is rejected even when no company filter is set, because the
    // scope tests below need the company.
    const CObjCompany* company = FindCompany(companies, r.m_nCompanyID);
    if (!company)
        return false;
    if (f.nScope == 2) {
        // A link code of 0 links nobody.
        const bool linked = own.m_nLinkCode != 0 && company->m_nLinkCode == own.m_nLinkCode;
        // One tie is enough to stay: the same parent code, the same centre, or a shared link code.
        if (company->m_nParentCode != own.m_nParentCode && r.m_nCenterCode != own.m_nCenterCode && !linked)
            return false;
    } else if (f.nScope == 1) {
        // With a share group, the rider's company must belong to the same group. Without one, this
        // scope works by exclusion: if the own company is itself the parent, it drops riders of
        // companies under that parent, otherwise riders of the own centre.
        if (own.m_nShareGroupID != 0) {
            if (company->m_nShareGroupID != own.m_nShareGroupID)
                return false;
        } else if (companyCode == own.m_nParentCode) {
            if (company->m_nParentCode == own.m_nParentCode)
                return false;
        } else if (r.m_nCenterCode == own.m_nCenterCode) {
            return false;
        }
    }
    // Entry 0 of the box means all kinds, so the box runs one ahead of m_nCarType: entry 3 matches
    // car type 2.
    if (f.nVehicle != 0 && f.nVehicle != r.m_nCarType + 1)
        return false;
    // The text may match anywhere in number and name joined by a hyphen: for rider 12 called AB,
    // both "2-A" and "AB" match "12-AB". A rider without a name is not dropped by the text.
    if (!f.strSearch.isEmpty() && !r.m_strName.isEmpty()
        && !QStringLiteral("%1-%2").arg(QString::number(r.m_nRiderNo), r.m_strName).contains(f.strSearch))
        return false;
    return true;
}

bool CDlgRiderDetect::AddRiderMarker(const CObjRider& r)
{
    // Without both coordinates nothing is drawn. Callers that add a row keep the result as its
    // m_bHasPosition, which later tells whether there is a marker to hide.
    if (r.m_nPosX == 0 || r.m_nPosY == 0)
        return false;
    const CObjCompany* company = FindCompany(m_doc.m_mapAllCompany, r.m_nCompanyID);
    MapTrackedRider m;
    m.nRiderID = r.m_nRiderID;
    m.strName = r.m_strName;
    m.nRiderNo = r.m_nRiderNo;
    m.strPhone = r.m_strPhone;
    m.strSecond = r.m_strPdaPhone;
    m.x = r.m_nPosX;
    m.y = r.m_nPosY;
    m.strCompany = company ? company->m_strName : QStringLiteral("?");
    m.nCarKind = r.m_nCarType;
    m.nOrders = r.m_nOrderCount;
    ExecScript(CMapScript::AddRiderMarker4(m));
    return true;
}

void CDlgRiderDetect::MoveRiderMarker(const CObjRider& r, bool show)
{
    // Single markers are moved or hidden on map type 0 alone. For the other types LoadRiders
    // removes all shapes and draws the markers again.
    if (m_nMapType != 0)
        return;
    ExecScript(CMapScript::MoveRiderMarker2(r.m_nRiderID, r.m_nPosX, r.m_nPosY, r.m_nCarType, r.m_nOrderCount, show));
}

// The row keeps the pointer it is given, so the rider must be a copy that outlives the row.
// Callers then move its unique_ptr into m_arrRider, which does not change the address of the
// rider.
void CDlgRiderDetect::AddRow(CObjRider* rider, bool marker)
{
    auto* row = new CRecordDetectRiderInfo(rider);
    row->m_bHasPosition = marker;
    m_gridRider->AddRecord(row);
    m_mapRow.insert(rider->m_nRiderID, row);
}

CRecordDetectRiderInfo* CDlgRiderDetect::FindRiderRow(int riderID) const { return m_mapRow.value(riderID, nullptr); }

// Needed after entries were added or removed, because positions in m_arrRider shift. It reads
// through each entry untested, so empty slots have to be closed up first.
void CDlgRiderDetect::RebuildIndex()
{
    m_mapIndex.clear();
    for (size_t i = 0; i < m_arrRider.size(); ++i)
        m_mapIndex.insert(m_arrRider[i]->m_nRiderID, i);
}

// The full reload: filter from the controls, riders into the document, then the list. On map types
// other than 0 all shapes are wiped, so a redraw is forced to bring the markers back.
void CDlgRiderDetect::LoadRiders(bool redraw)
{
    readControls();
    if (m_nMapType != 0) {
        ExecScript(CMapScript::RemoveAllShape());
        redraw = true;
    }
    if (m_fnLoadDetectRiders)
        m_fnLoadDetectRiders();
    ListRiders(redraw);
}

// Like LoadRiders, but lists what the document already holds, without asking it to load.
void CDlgRiderDetect::OnShownByFrame()
{
    readControls();
    if (m_nMapType != 0)
        ExecScript(CMapScript::RemoveAllShape());
    ListRiders(m_nMapType != 0);
}

// Brings copies, rows and markers in line with the document, or does nothing while the window is
// hidden. If the list was empty or a redraw is wanted, new copies and rows are made; otherwise
// known riders are updated in place. marks runs parallel to m_arrRider: 0 means not met in this
// pass, 1 added, 2 updated. What is still 0 among the first known entries has left.
void CDlgRiderDetect::ListRiders(bool redraw)
{
    if (!isVisible())
        return;
    const bool wasEmpty = m_arrRider.empty();

    const Filter filter{m_nCompanyID, m_nRiderScope, m_nVehicle, m_strSearch};
    const size_t known = m_arrRider.size();
    std::vector<int> marks(known, 0);
    const bool rebuild = wasEmpty || redraw;
    if (rebuild) {
        // The old rows go at once; their entries stay marked 0 and go below.
        m_gridRider->GetModel()->RemoveAllRecords();
        m_mapRow.clear();
    }
    for (const auto& [id, ptr] : m_doc.m_mapActiveRider) {
        const CObjRider* R = ptr.get();
        if (!R || !PassesFilter(*R, filter, m_app.m_company, m_app.m_nCompanyCode, m_doc.m_mapAllCompany))
            continue;
        if (rebuild) {
            auto copy = std::make_unique<CObjRider>(*R);
            const bool marker = AddRiderMarker(*copy);
            AddRow(copy.get(), marker);
            m_arrRider.push_back(std::move(copy));
            marks.push_back(1);
            continue;
        }
        const auto at = m_mapIndex.constFind(R->m_nRiderID);
        CRecordDetectRiderInfo* row = FindRiderRow(R->m_nRiderID);
        if (at == m_mapIndex.cend() || !row) {
            auto copy = std::make_unique<CObjRider>(*R);
            const bool marker = AddRiderMarker(*copy);
            AddRow(copy.get(), marker);
            m_arrRider.push_back(std::move(copy));
            marks.push_back(1);
            continue;
        }
        // A known rider: its row's rider takes the document's values; one
        // marker call shows or hides it where it is now.
        CObjRider* mine = m_arrRider[*at].get();
        // The comparisons have to come before CopyValues, which overwrites the old values they
        // need.
        const bool markerSame = mine->m_nPosX == R->m_nPosX && mine->m_nPosY == R->m_nPosY
                                && mine->m_nCarType == R->m_nCarType; // the copy keeps its own count
        const bool cellsSame = markerSame && mine->m_bConnected == R->m_bConnected
                               && mine->m_nCenterCode == R->m_nCenterCode && mine->m_strDong == R->m_strDong
                               && mine->m_strOrderText == R->m_strOrderText && mine->m_nCount1 == R->m_nCount1;
        mine->CopyValues(*R);
        if (HasPosition(*mine)) {
            // A marker already where it is and as it looks needs no call.
            if (!markerSame || !row->m_bHasPosition)
                MoveRiderMarker(*mine, true);
            row->m_bHasPosition = true;
        } else if (row->m_bHasPosition) {
            // The marker is hidden once; clearing the flag keeps later passes from sending the
            // call again.
            MoveRiderMarker(*mine, false);
            row->m_bHasPosition = false;
        } else {
            CountRiderOrders(mine->m_nRiderID);
        }
        if (!cellsSame)
            row->Refresh();
        marks[*at] = 2;
    }

    // Riders that left: rows and entries go; their markers are hidden unless
    // the map is redrawn anyway.
    bool removed = false;
    // Testing before decrementing lets an unsigned index run down to 0: with known = 3 it visits
    // 2, 1 and 0. RemoveEntry empties the slot without erasing it, so marks and m_arrRider stay
    // aligned during the loop.
    for (size_t i = known; i-- > 0;) {
        if (marks[i] != 0)
            continue;
        RemoveEntry(i, !redraw);
        removed = true;
    }
    // A pass that merely updated riders leaves the positions unchanged and needs neither
    // compaction nor a new index.
    if (removed || rebuild || known != m_arrRider.size()) {
        std::vector<std::unique_ptr<CObjRider>> kept;
        kept.reserve(m_arrRider.size());
        for (auto& r : m_arrRider)
            if (r)
                kept.push_back(std::move(r));
        m_arrRider = std::move(kept);
        RebuildIndex();
    }
    RepopulateRiders();
}

// Takes the row out before the copy is freed, as the row points at it. The slot in m_arrRider is
// left empty, and the caller has to compact the vector and rebuild the index.
void CDlgRiderDetect::RemoveEntry(size_t index, bool hide)
{
    CObjRider* rider = m_arrRider[index].get();
    if (!rider)
        return;
    // After a rebuild's RemoveAllRecords the lookup holds only new rows.
    if (CRecordDetectRiderInfo* row = m_mapRow.value(rider->m_nRiderID, nullptr); row && row->m_pRider == rider) {
        m_mapRow.remove(rider->m_nRiderID);
        m_gridRider->GetModel()->RemoveRecord(row);
    }
    if (hide)
        MoveRiderMarker(*rider, false);
    m_arrRider[index].reset();
}

void CDlgRiderDetect::RepopulateRiders()
{
    m_gridRider->Populate();
    m_staticRiders->setText(QStringLiteral("%1 명").arg(m_gridRider->GetModel()->GetRecordCount()));
}

CObjRider* CDlgRiderDetect::ActiveRider(int riderID) const
{
    const auto it = m_doc.m_mapActiveRider.find(riderID);
    return it == m_doc.m_mapActiveRider.end() ? nullptr : it->second.get();
}

// Active riders and pane riders live in separate maps of the document. An id may be in one, both
// or neither, so callers test the two results separately.
CObjRider* CDlgRiderDetect::PaneRider(int riderID) const
{
    const auto it = m_doc.m_mapPaneRider.find(riderID);
    return it == m_doc.m_mapPaneRider.end() ? nullptr : it->second.get();
}

// Counts a rider's open orders and adds up the fares. States 3 to 5 enter both; state 6 adds its
// fare but neither count nor row. Orders in states 3, 5 and 6 with fares 5000, 7000 and 4000 give
// a count of 2 and a total of 16000. If rows is given, the new records pass to the caller, who
// must put them into a grid.
void CDlgRiderDetect::CountOrders(const CObjRider& rider, int& count, int& total,
                                  std::vector<CReportRecord*>* rows) const
{
    count = 0;
    total = 0;
    // The list holds plain pointers to orders, so the document's order lock is held for the whole
    // loop.
    std::lock_guard<std::recursive_mutex> lock(m_doc.m_csSimpleOrder);
    for (const CObjSmplOrder* o : rider.m_listOrder) {
        // The id test skips an order that is still in this rider's list but now carries another
        // rider's id.
        if (!o || o->m_nRiderID != rider.m_nRiderID || o->m_nState < 3 || o->m_nState > 6)
            continue;
        total += o->m_nTotalFare;
        if (o->m_nState == 6)
            continue;
        ++count;
        if (rows)
            rows->push_back(new CRecordRiderBaecha(*o));
    }
    // Amounts of another centre are not shown.
    if (rider.m_nCenterCode != m_app.m_company.m_nCenterCode)
        total = 0;
}

void CDlgRiderDetect::TellBoard(CObjRider* paneRider)
{
    if (!paneRider || !m_pFrame)
        return;
    // m_nRiderStateType decides which display is told: the state board if non-zero, the rider pane
    // if 0. If that window does not exist, nothing is updated.
    if (m_app.m_nRiderStateType != 0) {
        if (CDlgRiderState* board = m_pFrame->RiderStateBoard())
            board->UpdateRider(paneRider, 0);
    } else if (CPaneRiderInfo* pane = m_pFrame->PaneRiderInfoWindow()) {
        pane->FormatRiderRoute(paneRider, 0);
    }
}

void CDlgRiderDetect::FillRiderOrders()
{
    CReportModel* model = m_gridRiderOrder->GetModel();
    model->RemoveAllRecords();
    int count = 0;
    int total = 0;
    // If the chosen rider is not active, the grid stays empty and the totals are 0.
    if (CObjRider* rider = ActiveRider(m_nSelRiderID)) {
        std::vector<CReportRecord*> rows;
        CountOrders(*rider, count, total, &rows);
        for (CReportRecord* r : rows)
            model->AddRecord(r);
        rider->m_nOrderCount = count;
    }
    // The footer record is made on the first call and given new totals later. The static_cast
    // relies on this grid having no footer record of another type.
    if (model->GetFooterRecordCount() == 0)
        model->AddFooterRecord(new CRecordRiderBaecha(count, total));
    else
        static_cast<CRecordRiderBaecha*>(model->GetFooterRecord(0))->SetTotal(count, total);
    m_gridRiderOrder->Populate();
    if (CObjRider* pane = PaneRider(m_nSelRiderID)) {
        pane->m_nOrderCount = count;
        TellBoard(pane);
    }
}

// Counts from the active rider's list and writes the result to both the active and the pane rider.
// A rider found only among the pane riders has no list counted here and gets 0.
int CDlgRiderDetect::CountRiderOrders(int riderID)
{
    CObjRider* active = ActiveRider(riderID);
    CObjRider* pane = PaneRider(riderID);
    if (!active && !pane)
        return 0;
    int count = 0;
    int total = 0;
    if (active) {
        CountOrders(*active, count, total, nullptr);
        active->m_nOrderCount = count;
    }
    if (pane) {
        pane->m_nOrderCount = count;
        TellBoard(pane);
    }
    return count;
}

// Refreshes one rider without a pass over the whole list. A rider that is not listed gets no row
// here; the next ListRiders decides that by the filter.
void CDlgRiderDetect::UpdateRiderRow(int riderID)
{
    CObjRider* active = ActiveRider(riderID);
    CRecordDetectRiderInfo* row = FindRiderRow(riderID);
    const auto at = m_mapIndex.constFind(riderID);
    if (active && row && at != m_mapIndex.cend()) {
        CObjRider* mine = m_arrRider[*at].get();
        mine->CopyFrom(*active);
        row->Refresh();
        if (isVisible())
            AddRiderMarker(*mine);
    }
    RepopulateRiders();
    if (riderID == m_nSelRiderID)
        FillRiderOrders();
}

void CDlgRiderDetect::OnRiderTrack(const CRiderTrackChange& change)
{
    if (change.kind != CRiderTrackChange::ControlMap || change.nRiderID <= 0)
        return;
    // The count goes into the active rider first, because UpdateRiderRow then copies from that
    // rider.
    CountRiderOrders(change.nRiderID);
    UpdateRiderRow(change.nRiderID);
}

void CDlgRiderDetect::OnRiderClicked(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordDetectRiderInfo*>(record);
    if (!row || !row->m_pRider)
        return;
    // Works on a copy, so nothing after the order load depends on the row or its rider still being
    // there.
    const CObjRider rider(*row->m_pRider);
    m_nSelRiderID = rider.m_nRiderID;
    m_nSelRiderNo = rider.m_nRiderNo;
    m_doc.LoadOutsideRiderOrders(m_nSelRiderID);
    FillRiderOrders();
    writeControls();
    if (rider.m_nPosX > 0 && rider.m_nPosY > 0)
        ExecScript(CMapScript::MoveCenter(rider.m_nPosX, rider.m_nPosY));
}

void CDlgRiderDetect::OnBnClickedRefresh()
{
    m_bRefresh = !m_bRefresh;
    m_buttons[IDC_REFRESH]->setChecked(m_bRefresh);
}

// --- waiting orders ---

void CDlgRiderDetect::LoadReceivedOrders()
{
    // m_arrOrder records which flags were drawn, so they are deleted from the map before the list
    // is cleared.
    for (const int id : m_arrOrder)
        ExecScript(CMapScript::DelCustomerFlag(id));
    m_arrOrder.clear();
    // The selected order is a pointer to a grid row and must be dropped before the rows are
    // removed.
    m_pSelOrder = nullptr;
    m_gridOrder->GetModel()->RemoveAllRecords();
    const QString imageHost = CMapPageServer::Hosts().strImageHost;
    const int code = m_app.m_nCompanyCode;
    for (const auto& [id, ptr] : m_doc.m_mapOrder) {
        const CObjOrder* o = ptr.get();
        if (!o || (o->m_nState != 0 && o->m_nState != 2))
            continue;
        const CObjCompany* company = FindCompany(m_doc.m_mapAllCompany, o->m_nCompanyID);
        // An order counts as ours if the own code is its company, its m_nRef62 or the parent of
        // its company. An unknown company rules out just the last of these.
        const bool ours = o->m_nCompanyID == code || o->m_nRef62 == code
                          || (company && company->m_nParentCode == code);
        if (!ours)
            continue;
        m_gridOrder->AddRecord(new CRecordDetectOrder(*o, 1));
        m_arrOrder.push_back(o->m_nOrderID);
        ExecScript(CMapScript::AddCustomerFlag(imageHost, o->m_nStartX, o->m_nStartY, o->m_nOrderID));
    }
    m_gridOrder->Populate();
    m_buttons[IDC_DISPATCH]->setEnabled(true);
}

void CDlgRiderDetect::OnOrderClicked(CReportRecord* record)
{
    if (auto* row = dynamic_cast<CRecordDetectOrder*>(record))
        m_pSelOrder = row;
}

void CDlgRiderDetect::OnOrderDblClicked(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordDetectOrder*>(record);
    if (!row)
        return;
    // DrawCircle works with m_nRadius, so the radio is read first.
    readControls();
    if (row->m_nStartX > 0 && row->m_nStartY > 0) {
        m_ptOrder = QPoint(row->m_nStartX, row->m_nStartY);
        ExecScript(CMapScript::MoveMarker(row->m_nStartX, row->m_nStartY));
        DrawCircle();
    }
}

void CDlgRiderDetect::DrawCircle()
{
    // Around the last double-clicked order, else the chosen dong.
    const QPoint centre = !m_ptOrder.isNull() ? m_ptOrder : m_ptDong;
    // A null point, meaning that neither an order nor a dong was chosen yet, draws nothing.
    if (centre.x() <= 0 || centre.y() <= 0)
        return;
    // The radio index 0 to 2 becomes 1000 to 3000, matching the labels 1km to 3km.
    ExecScript(CMapScript::AddCircle(centre.x(), centre.y(), (m_nRadius + 1) * 1000));
}

// Assigns the clicked order to the clicked rider after a confirmation whose default answer is No.
// The order is checked before the rider, so with both missing the user is asked for the order
// first.
void CDlgRiderDetect::DispatchOrder()
{
    // The order is looked up again: the send log may have replaced or removed it.
    const CObjOrder* order = nullptr;
    if (m_pSelOrder) {
        const auto it = m_doc.m_mapOrder.find(m_pSelOrder->m_nOrderID);
        order = it == m_doc.m_mapOrder.end() ? nullptr : it->second.get();
    }
    if (!order) {
        ShowMessageBox(QStringLiteral("오더를 선택해 주세요"), QString(), MB_ICONWARNING);
        return;
    }
    if (m_nSelRiderID <= 0) {
        ShowMessageBox(QStringLiteral("기사를 선택해 주세요"), QString(), MB_ICONWARNING);
        return;
    }
    const CObjRider* pane = PaneRider(m_nSelRiderID);
    const QString question = QStringLiteral("%1 -> %2 오더에 %3번 %4 기사를 배차하시겠습니까?")
                                 .arg(order->m_strStartDong, order->m_strDestDong,
                                      QString::number(pane ? pane->m_nRiderNo : 0), pane ? pane->m_strName : QString());
    if (ShowMessageBox(question, QStringLiteral("확인"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;

    tagRiderDispatch d;
    d.nOrderID = order->m_nOrderID;
    d.nSeenState = order->m_nState;
    d.nTargetState = 3;
    d.nCurrentRider = order->m_nRiderID;
    d.nRider = m_nSelRiderID;
    d.bNoCommission = order->m_bNoCommission;
    const int orderID = order->m_nOrderID;
    CDispatchService service(m_app);
    const CResult<bool> r = service.DispatchFromMap(d);
    // On failure a message appears if the result carries one, and the chosen rider is kept for
    // another try.
    if (!r) {
        if (!r.Message().isEmpty())
            ShowMessageBox(r.Message(), QStringLiteral("배차실패"), MB_ICONERROR);
        return;
    }
    // A call that succeeded with the value false has the order reloaded from here; with true no
    // reload is asked for.
    if (!r.Value() && m_fnReloadOrder)
        m_fnReloadOrder(orderID);
    // After a success the rider must be chosen again before the next dispatch, while the order
    // selection is left alone.
    m_nSelRiderID = 0;
    m_nSelRiderNo = 0;
    writeControls();
}

void CDlgRiderDetect::SendSmsToRider(int riderID)
{
    const auto at = m_mapIndex.constFind(riderID);
    if (at == m_mapIndex.cend() || !m_pFrame)
        return;
    const CObjRider* rider = m_arrRider[*at].get();
    // The pane is fetched after the frame was told to show it, and may still be null. This only
    // prepares a message by adding the recipient and setting the callback number; nothing is sent
    // here.
    m_pFrame->ShowSmsPane(true);
    CPaneSms* pane = m_pFrame->PaneSms();
    if (!pane)
        return;
    pane->AddRecipient(rider->m_strPhone);
    pane->m_strCallback = m_app.m_company.m_strTel;
    pane->UpdateSendCount();
    pane->writeControls();
}

// --- areas, radios ---

void CDlgRiderDetect::FillAreaBox(QComboBox* box, const std::vector<std::pair<QString, int>>& items)
{
    box->clear();
    // The data value 0 marks "no choice"; the change handlers ask the service only for ids above
    // 0.
    box->addItem(QStringLiteral("선택"), 0);
    for (const auto& [name, id] : items)
        box->addItem(name, id);
    box->setCurrentIndex(0);
}

void CDlgRiderDetect::FillProvinces()
{
    std::vector<std::pair<QString, int>> items;
    CDispatchService service(m_app);
    const auto rows = service.AreaProvinces();
    // If the request fails, the province box holds just its first entry. The two lower boxes start
    // that way in any case.
    if (rows)
        for (const auto& r : rows.Value())
            if (r.strName != QStringLiteral("충남"))
                items.emplace_back(r.strName, r.nID);
    FillAreaBox(m_combos[IDC_PROVINCE], items);
    FillAreaBox(m_combos[IDC_DISTRICT], {});
    FillAreaBox(m_combos[IDC_DONG], {});
}

void CDlgRiderDetect::OnProvinceChanged()
{
    std::vector<std::pair<QString, int>> items;
    const int province = m_combos[IDC_PROVINCE]->currentData().toInt();
    if (province > 0) {
        CDispatchService service(m_app);
        if (const auto rows = service.AreaDistricts(province))
            for (const auto& r : rows.Value())
                items.emplace_back(r.strName, r.nID);
    }
    FillAreaBox(m_combos[IDC_DISTRICT], items);
    // The refilled district box stands at its first entry with data 0, so this call resets the
    // dong box without asking the service.
    OnDistrictChanged();
}

void CDlgRiderDetect::OnDistrictChanged()
{
    std::vector<std::pair<QString, int>> items;
    const int district = m_combos[IDC_DISTRICT]->currentData().toInt();
    if (district > 0) {
        CDispatchService service(m_app);
        if (const auto rows = service.AreaDongs(district))
            for (const auto& r : rows.Value())
                items.emplace_back(r.strName, r.nID);
    }
    FillAreaBox(m_combos[IDC_DONG], items);
}

void CDlgRiderDetect::OnDongChanged()
{
    const int dong = m_combos[IDC_DONG]->currentData().toInt();
    if (dong <= 0)
        return;
    CDispatchService service(m_app);
    const CResult<QPoint> p = service.AreaDongPoint(dong);
    if (!p)
        return;
    m_ptDong = p.Value();
    // The circle follows the chosen dong from now on.
    m_ptOrder = QPoint();
    // Only the marker moves now; the circle around this dong is drawn at the next choice of a
    // radius.
    ExecScript(CMapScript::MoveMarker(m_ptDong.x(), m_ptDong.y()));
}

void CDlgRiderDetect::OnRadius(int index)
{
    readControls();
    m_nRadius = index;
    DrawCircle();
}

void CDlgRiderDetect::OnZoom(int index)
{
    readControls();
    m_nMapLevel = index;
    // The group counts from 0 and the levels from 1, so the button labelled 1 has index 0 and
    // sends level 1.
    ExecScript(CMapScript::SetLevel(index + 1));
}

void CDlgRiderDetect::OnScope(int scope)
{
    // The box is reset before LoadRiders, which reads the company from it; otherwise the earlier
    // company would still limit the new scope. Choosing a company is possible in scope 2 alone.
    m_combos[IDC_COMPANY]->setCurrentIndex(0);
    m_nRiderScope = scope;
    LoadRiders(false);
    m_combos[IDC_COMPANY]->setEnabled(scope == 2);
}

void CDlgRiderDetect::OnMapType(int type)
{
    // A click on the current type is ignored, except for type 0, whose page is opened again.
    if (type != 0 && type == m_nMapType)
        return;
    // Qt stacks override cursors. The flag allows just one until OnMapLoaded restores it, even if
    // another map type is chosen while a page is still loading.
    if (!m_bWaitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_bWaitCursor = true;
    }
    m_nMapType = type;
    if (m_hooks.openPage)
        m_hooks.openPage(type);
    else if (m_pMap)
        m_pMap->OpenMapPage(type);
    // Restarts the countdown, so a timed reload does not fall due right after the switch to the
    // new page.
    if (type != 0)
        m_nCountDown = 7;
}

void CDlgRiderDetect::OnMapLoaded()
{
    if (m_bWaitCursor) {
        QApplication::restoreOverrideCursor();
        m_bWaitCursor = false;
    }
    // The redraw builds all rows again and draws the markers on the freshly loaded page.
    LoadRiders(true);
}

// --- timer, window ---

void CDlgRiderDetect::OnTimer(int id)
{
    if (id != TimerCountDown)
        return;
    // The timer rests during the reload and is started again at the end, so a slow load cannot
    // pile up ticks.
    m_timers.Stop(id);
    // The label runs from 7 down to 0 over eight ticks and leaves the counter at -1. The next tick
    // reloads and shows 7 again, so there is one reload per eight ticks, plus the time the load
    // takes.
    if (m_nCountDown < 0) {
        m_nCountDown = 7;
        LoadRiders(false);
    }
    m_staticCountDown->setText(QStringLiteral("갱신 : %1초").arg(m_nCountDown, 2));
    --m_nCountDown;
    m_timers.Start(id, 1000);
    m_staticRiders->setText(QStringLiteral("%1 명").arg(m_gridRider->GetModel()->GetRecordCount()));
}

bool CDlgRiderDetect::event(QEvent* e)
{
    // The map reports the end of loading as a CWindowMessage event. Checking the type first makes
    // the static_cast valid; other messages go on to QDialog.
    if (e->type() == CWindowMessage::EventType()) {
        auto* m = static_cast<CWindowMessage*>(e);
        if (m->message == UM_MAP_LOADED) {
            OnMapLoaded();
            return true;
        }
    }
    return QDialog::event(e);
}

void CDlgRiderDetect::keyPressEvent(QKeyEvent* event)
{
    // Enter never closes the window.
    // (the search edit reloads on its own Enter).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void CDlgRiderDetect::closeEvent(QCloseEvent* event)
{
    if (m_pFrame)
        m_pFrame->m_bRiderDetectShown = false;
    // Ignoring the event keeps the window object with its copies, rows and map page, so the frame
    // can show it again. The frame's flag is cleared first because the window counts as not shown
    // from here on.
    event->ignore();
    hide();
}

void CDlgRiderDetect::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void CDlgRiderDetect::Layout()
{
    // A resize can arrive before OnInitDialog has made the map view, and with an exec hook there
    // is none. A window narrower than 285 pixels gives the map a width of 0, not a negative one.
    if (m_pMap)
        m_pMap->setGeometry(kMapLeft_px, kMapTop_px, std::max(width() - kMapLeft_px, 0), height());
    const QRect g = Dlu(7, 391, 180, 121);
    // The order grid takes the height left below y = 635 less 8 pixels, but at least half its
    // planned 196. A window 843 high gives 200; one 700 high would leave 57, so 98 is used.
    m_gridOrder->setGeometry(g.x(), g.y(), g.width(), std::max(height() - g.y() - 8, g.height() / 2));
}
