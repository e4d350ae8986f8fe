/*
 * Keeps one grid record per order of the document's cache that involves the own company group, and
 * keeps the shown count and fare sum in step with them. OnInitialUpdate loads the document and the
 * saved layout, then makes the first fill; after that, change notices arrive through
 * FollowDocument and OnOrderNotice and touch one row at a time. Records hold plain pointers to
 * orders the document owns, so a row has to go before its order does. When the grid cannot place a
 * single row it is rebuilt by Populate, and m_nRebuildCount tells the totals that they must be
 * counted from scratch. Commands pass IsCommandEnabled first, and settings go to the profile.
 */
#include "orders/board/CViewHome.h"

#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/ExportReportToExcel.h"
#include "controls/ReportColumnFit.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/handover/IOutsideDispatchDriver.h"
#include "platform/ColorRef.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <climits>

namespace {

const QString kSection = QStringLiteral("ViewHome");

// Start values of one column. autoSize decides whether the column stretches while automatic width
// is on; shown only sets the first visibility, which a saved layout may replace.
struct ColumnDef {
    const char* caption;
    int width;
    bool autoSize;
    int alignment;
    bool shown;
};
constexpr int L = CReportColumn::AlignLeft;
constexpr int C = CReportColumn::AlignCenter;
constexpr int R = CReportColumn::AlignRight;

// The position in this table is the column's item index, which clicks report and the constants of
// CRecordHome use. Moving an entry therefore means moving the matching constant too. Index 3 is
// "번호", for example, and the table must keep kColumnCount entries.
const ColumnDef kColumns[CViewHome::kColumnCount] = {
    {"체크", 18, false, L, true},        {"급송", 18, false, L, true},       {"NO", 35, true, R, false},
    {"번호", 45, true, R, false},        {"접수회사", 72, true, L, true},    {"상태", 110, true, C, true},
    {"날짜", 52, true, C, true},         {"접수", 52, true, C, true},        {"주문 고객", 80, true, L, true},
    {"주문부서", 80, true, L, true},     {"주문담당자", 80, true, L, true},  {"전화번호", 80, true, L, true},
    {"출발지부서", 80, true, L, true},   {"출발지담당자", 80, true, L, true}, {"출발동", 80, true, L, true},
    {"도착동", 80, true, L, true},       {"지불", 40, true, C, true},        {"카드결과", 40, true, C, true},
    {"고객요금", 52, true, R, true},     {"요금합계", 52, true, R, true},    {"운송방법", 80, true, C, true},
    {"차종", 50, true, C, true},         {"기사", 100, true, L, true},       {"기사소속사", 80, true, L, true},
    {"공유", 60, true, C, true},         {"접수자", 100, true, L, true},     {"배차", 52, true, C, true},
    {"진행", 52, true, C, true},         {"픽업", 52, true, C, true},        {"완료", 52, true, C, true},
    {"경로", 40, true, C, false},        {"탁송요금", 52, true, R, false},   {"추가요금", 52, true, R, false},
    {"할인요금", 52, true, R, false},    {"도착지부서", 80, true, L, false}, {"도착지담당자", 80, true, L, false},
    {"적요", 160, true, L, false},       {"출발지고객", 80, true, L, false}, {"도착지고객", 80, true, L, false},
    {"할증", 52, true, R, false},        {"예약", 52, true, C, false},       {"등록", 52, true, C, false},
    {"외부기사명", 100, true, L, true},  {"외부기사 폰", 80, true, L, true}, {"외부차량번호", 70, true, C, true},
    {"이용횟수", 55, true, R, true},
};

// COLORREF values hold blue in the high byte and red in the low one: 0xFCE5D1 is red D1, green E5,
// blue FC. They apply when the profile has no colour for the index.
constexpr COLORREF kDefaultRecordColors[11] = {0xFFFFFF, 0xFCE5D1, 0xAEF2FF, 0xC7E2D9, 0xD6D4FF, 0xFFC9E0,
                                               0xDBE8BB, 0xB4DFF5, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

QString ColorEntry(int i)
{
    return QStringLiteral("RecordColor[%1]").arg(i);
}

// Row height: the larger of the height asked for and the text height + 4.
int SetReportRowHeight(CReportControl* grid, int height)
{
    // The text must fit whatever is asked for: with a font 14 pixels high, a request of 0 or 10
    // gives 18, and a request of 30 gives 30. The effective height is returned, so the caller can
    // keep it apart from the requested one.
    const int h = std::max(height, grid->fontMetrics().height() + 4);
    grid->GetView()->setUniformRowHeights(true);
    grid->GetView()->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(h));
    return h;
}

} // namespace

CViewHome::CViewHome(CMainFrame* frame, QWidget* parent) : QWidget(parent), m_pFrame(frame)
{
    setObjectName(QStringLiteral("CViewHome"));
    setWindowTitle(QStringLiteral("접수화면")); // the name of its tab, for what it saves (Excel)
    m_pGrid = new CReportControl(this);
    // The numeric control id doubles as the object name, so the grid can be found by that id.
    m_pGrid->setObjectName(QString::number(kGridId));
    // The operator lays the board's columns out (kept with the layout), and
    // the board fills again at every change: its columns keep their widths.
    m_pGrid->SetFitColumnsToContent(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pGrid);
    if (frame)
        frame->SetViewHome(this, this, this);
    CreateColumns();
    connect(m_pGrid, &CReportControl::headerRClicked, this, &CViewHome::OnHeaderRClicked);
    // A click may come without a column; it is then passed on as item index -1, so the row
    // handlers need no null check for it.
    connect(m_pGrid, &CReportControl::rowClicked, this, [this](CReportRecord* rec, CReportColumn* col) {
        OnRowClick(rec, col ? col->GetItemIndex() : -1);
    });
    connect(m_pGrid, &CReportControl::rowDblClicked, this, [this](CReportRecord* rec, CReportColumn* col) {
        OnRowDoubleClick(rec, col ? col->GetItemIndex() : -1);
    });
    connect(m_pGrid, &CReportControl::rowRClicked, this,
            [this](CReportRecord* rec, CReportColumn*, const QPoint& pos) { OnRowRightClick(rec, pos); });
    RegisterBoardCommands();
    RegisterOtherBoardCommands();
}

CViewHome::~CViewHome()
{
    // Repeats the shutdown for a board that is deleted without OnDestroy having been called; the
    // m_bDestroyed flag makes a second call do nothing.
    OnDestroy();
}

// The frame's application comes first, the global instance serves a board without a frame. The
// result may be null, and callers check for that.
CPloverDoc* CViewHome::GetDocument() const
{
    CPloverApp* app = m_pFrame ? &m_pFrame->App() : CPloverApp::Instance();
    return app ? app->m_pDoc : nullptr;
}

void CViewHome::CreateColumns()
{
    CReportModel* model = m_pGrid->GetModel();
    m_pGrid->GetView()->setUniformRowHeights(true);
    m_pGrid->GetView()->setRootIsDecorated(false);
    m_pGrid->GetView()->header()->setStretchLastSection(false);
    // The shared column-header menu is opened by the board itself.
    m_pGrid->SetHeaderMenuEnabled(false);
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDef& d = kColumns[i];
        // A phone number is shown whole, not cut to "010-5555-…".
        const bool phone = i == CRecordHome::kPhone || i == CRecordHome::kOutRiderPhone;
        auto* col = new CReportColumn(i, QString::fromUtf8(d.caption),
                                      phone ? PhoneColumnWidth(m_pGrid, d.width) : d.width, d.autoSize);
        col->SetAlignment(d.alignment);
        if (i == 0)
            col->SetIconID(54);
        else if (i == 1)
            col->SetIconID(44);
        model->AddColumn(col);
        if (i == 0)
            col->SetAllowDrag(false);
        if (!d.shown)
            col->SetVisible(false);
    }
}

void CViewHome::OnInitialUpdate()
{
    // A second call would read the document again and overwrite the default layout with the one
    // the user has changed, so only the first call goes through.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    CPloverDoc* doc = GetDocument();
    if (doc)
        doc->LoadAll(); // the board goes on with whatever was loaded
    CReportModel* model = m_pGrid->GetModel();
    // These widths replace the table's for the first six columns: "접수회사" goes from 72 to 45 and
    // "상태" from 110 to 60. Being set before the default layout is taken, they belong to what a
    // column reset restores.
    const int widths[6] = {18, 18, 35, 45, 45, 60};
    for (int i = 0; i < 6; ++i)
        model->GetColumn(i)->SetWidth(widths[i]);
    model->SetSortColumn(model->GetColumn(CRecordHome::kNumber), false);
    CPloverApp* app = CPloverApp::Instance();
    m_nRowHeight = SetReportRowHeight(m_pGrid, app ? app->m_nColHeight : 0);
    Populate();
    // The default layout has to be taken between the first Populate and LoadLayout. Taken later,
    // it would hold the user's saved layout, and resetting the columns would restore nothing.
    m_fileDefaultLayout = model->SaveState();
    LoadLayout();
    StartTimer(kTimerBlink, 9000, false);
    StartTimer(kTimerCallMoney, 100000, false);
    // The first fill runs at once: the send-log reader starts from the id it stores.
    OnTimer(kTimerFirstFill);
}

void CViewHome::StartTimer(int timerID, int interval_ms, bool once)
{
    m_timers.Start(timerID, interval_ms, once);
}

QTimer* CViewHome::Timer(int timerID) const
{
    return m_timers.Timer(timerID);
}

void CViewHome::LoadLayout()
{
    const QByteArray state = CProfile::GetProfileBinary(kSection, QStringLiteral("State"));
    // Without a saved layout the colours are left alone too, so the application keeps the row
    // colours it already has.
    if (state.isEmpty())
        return;
    m_pGrid->GetModel()->LoadState(state); // a damaged value keeps what could be read
    CPloverApp* app = CPloverApp::Instance();
    if (!app)
        return;
    // Reads all eleven entries although SaveLayout writes only 0 to 8; an entry absent from the
    // profile falls back to the default of the same index.
    for (int i = 0; i < 11; ++i)
        app->m_clrRecord[size_t(i)] = ColorFromColorref(
            COLORREF(CProfile::GetProfileInt(kSection, ColorEntry(i), int(kDefaultRecordColors[i]), 0, 0xFFFFFF)));
    app->m_clrRecord[8] = ColorFromColorref(0xFFFFFF); // inquiries are always white
    m_pGrid->RedrawControl();
}

// With writeDefault the stored start layout goes to the profile in place of the grid's present
// one. The row colours written are the current ones in both cases, so a column reset does not lose
// them.
void CViewHome::SaveLayout(bool writeDefault)
{
    CProfile::WriteProfileBinary(kSection, QStringLiteral("State"),
                                 writeDefault ? m_fileDefaultLayout : m_pGrid->GetModel()->SaveState());
    CPloverApp* app = CPloverApp::Instance();
    if (!app)
        return;
    for (int i = 0; i <= 8; ++i)
        CProfile::WriteProfileInt(kSection, ColorEntry(i), int(ColorToColorref(app->m_clrRecord[size_t(i)])));
}

void CViewHome::OnDestroy()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    // The subscription's callback holds this board, so it is dropped before anything else; no
    // notice can then reach a board that is shutting down.
    m_subOrders.Reset();
    if (QTimer* t = Timer(kTimerBlink))
        t->stop();
    // A board that never ran OnInitialUpdate still has the bare start columns; saving those would
    // overwrite the user's layout.
    if (m_bInitialised)
        SaveLayout(false);
}

void CViewHome::OnTimer(int timerID)
{
    CPloverDoc* doc = GetDocument();
    switch (timerID) {
    case kTimerFirstFill: {
        if (QTimer* t = Timer(kTimerFirstFill))
            t->stop();
        // The rows go before the load because their records point at orders the load may replace.
        ClearRows();
        if (!doc)
            break;
        // A reload notice during LoadAllOrders or LoadSimpleOrders reaches ReloadAllRows, which
        // fills the board and raises m_nReloadNotices. An unchanged counter means that nobody has
        // filled it yet, so the fill below is not done twice.
        const int notices = m_nReloadNotices;
        const int logID = doc->LoadAllOrders();
        // A failed load keeps the id the send log continues from.
        if (logID > 0)
            doc->App().m_nLastSendLogID = logID;
        doc->LoadSimpleOrders();
        if (m_nReloadNotices == notices && doc->App().m_bConnected)
            FillRows();
        break;
    }
    case kTimerBlink: {
        // Only received orders get a new icon, worked out from their receive time. This changes
        // the icon alone, so a redraw is enough and neither sorting nor totals are touched.
        for (CRecordHome* rec : std::as_const(m_hashRows)) {
            if (rec->m_pOrder && rec->m_pOrder->m_nState == CMessageRecordItemState::kStateReceived)
                rec->m_pStateItem->UpdateIcon(rec->m_pOrder->m_nState, rec->m_pOrder->m_dtReceive);
        }
        m_pGrid->RedrawControl();
        break;
    }
    case kTimerCallMoney:
        if (doc)
            doc->RefreshCallMoney();
        break;
    default:
        break;
    }
}

// ---- commands ------------------------------------------------------------------

bool CViewHome::IsCommandEnabled(int id) const
{
    switch (id) {
    // Commands whose window the application hands in: enabled once it is set.
    case ID_CALL_LIST:
        return bool(m_openers.callList);
    case ID_SHARED_DISPATCH:
    case ID_SHARE_STATUS:
        return true;
    case ID_EDIT_ORDER:
        return m_pFrame && m_pFrame->OrderWindows();
    case 179: case 180: case 181: case 32914: case 32915: case 32918:
        return IsShareCommandBuilt(id);
    case 32930:
        return IsStateCommandBuilt(id);
    default:
        if (id >= ID_STATE_MENU_FIRST && id <= ID_STATE_MENU_LAST)
            return IsShareCommandBuilt(id);
        if (id >= 1143 && id <= 1151)
            return IsStateCommandBuilt(id);
        return true;
    }
}

bool CViewHome::IsCommandChecked(int id) const
{
    const CPloverApp* app = CPloverApp::Instance();
    switch (id) {
    case ID_AUTO_WIDTH: return app && app->m_nAutoWidth != 0;
    case ID_DISPATCH_SOUND: return app && app->m_nSound != 0;
    case ID_WEB_SOUND: return app && app->m_nSound1 != 0;
    case ID_SHARED_DISPATCH: return m_bSharedDispatchShown;
    case ID_CALL_LIST: return m_openers.callListShown && m_openers.callListShown();
    case ID_SHARED_IN: return m_bShowSharedIn;
    case ID_SUPPORT_ORDERS: return app && app->m_bShowSupportOrders;
    // Checked only when all nine state filters are on, the same nine switches that ids 1345 to
    // 1353 show one by one.
    case ID_SELECT_ALL_STATES:
        return app && std::all_of(app->m_bShowList.begin(), app->m_bShowList.begin() + 9, [](bool b) { return b; });
    default:
        // The id's distance from the first of its range is the array index: 1347 reads
        // m_bShowList[2], and 535 reads m_bCarFilter[2].
        if (app && id >= ID_STATE_FILTER_FIRST && id <= ID_STATE_FILTER_LAST)
            return app->m_bShowList[size_t(id - ID_STATE_FILTER_FIRST)];
        if (app && id >= ID_VEHICLE_FIRST && id <= ID_VEHICLE_LAST)
            return app->m_bCarFilter[size_t(id - ID_VEHICLE_FIRST)];
        return false;
    }
}

void CViewHome::OnCommand(int id)
{
    if (!IsCommandEnabled(id))
        return;
    CPloverApp* app = CPloverApp::Instance();
    const QString setting = QString::fromLatin1(SettingSection);
    switch (id) {
    case ID_RESET_COLUMNS:
        // Goes through the profile: the default layout is written over the saved one and then
        // loaded like any other. The colours make the same round trip and come back as they were,
        // apart from state 8, which LoadLayout sets to white.
        SaveLayout(true);
        LoadLayout();
        Populate();
        break;
    case ID_AUTO_WIDTH:
        if (!app)
            break;
        app->m_nAutoWidth = app->m_nAutoWidth ? 0 : 1;
        for (int i = 0; i < m_pGrid->GetModel()->GetColumnCount(); ++i) {
            CReportColumn* col = m_pGrid->GetModel()->GetColumn(i);
            // The header counts visible columns only, so the item index cannot be used as its
            // section number. A hidden column has no section and gives a negative index.
            const int section = m_pGrid->GetModel()->GetVisibleColumnIndex(col);
            if (section >= 0)
                m_pGrid->GetView()->header()->setSectionResizeMode(
                    section, app->m_nAutoWidth && col->IsAutoSize() ? QHeaderView::Stretch : QHeaderView::Interactive);
        }
        m_pGrid->RedrawControl();
        CProfile::WriteProfileInt(setting, QStringLiteral("AUTOWIDTH"), app->m_nAutoWidth);
        break;
    case ID_DISPATCH_SOUND:
        if (!app)
            break;
        app->m_nSound = app->m_nSound ? 0 : 1;
        CProfile::WriteProfileInt(setting, QStringLiteral("SOUND"), app->m_nSound);
        break;
    case ID_WEB_SOUND:
        if (!app)
            break;
        app->m_nSound1 = app->m_nSound1 ? 0 : 1;
        CProfile::WriteProfileInt(setting, QStringLiteral("SOUND1"), app->m_nSound1);
        break;
    case ID_EXCEL: {
        if (!app || !app->m_bRightExcel)
            break;
        std::array<unsigned char, 100> textFlags;
        textFlags.fill(1);
        for (int i : {2, 3, 17, 18, 30, 31, 32})
            textFlags[size_t(i)] = 0;
        ExportReportToExcel(m_pGrid, textFlags, 1);
        break;
    }
    case ID_SHARED_DISPATCH:
        OnSharedDispatch();
        break;
    case ID_CALL_LIST:
        // Called without a test because IsCommandEnabled has already refused the command while no
        // opener is set.
        m_openers.callList();
        break;
    case ID_SHARE_STATUS:
        OnShareStatus();
        break;
    case ID_SHARED_IN:
        OnToggleSharedIn();
        break;
    case ID_SUPPORT_ORDERS:
        OnToggleSupportOrders();
        break;
    case ID_SELECT_ALL_STATES:
        OnSelectAllStates();
        break;
    case ID_COMBO_VEHICLE:
    case ID_COMBO_PAYMENT:
        OnQuickSearchChanged(id);
        break;
    default:
        if (id >= ID_STATE_COLOR_FIRST && id <= ID_STATE_COLOR_LAST)
            m_pGrid->RedrawControl(); // the picker wrote the colour itself
        else if (id >= ID_STATE_FILTER_FIRST && id <= ID_STATE_FILTER_LAST)
            OnToggleStateFilter(id);
        else if (id >= ID_VEHICLE_FIRST && id <= ID_VEHICLE_LAST)
            OnToggleVehicleFilter(id);
        break;
    }
}

bool CViewHome::OnRowHeightExecuted(const QString& text)
{
    const int height = ParseMoney(text);
    // Zero or a negative number leaves the height as it is. The requested value is stored, not the
    // effective one: with text 14 pixels high, a request of 10 shows rows of 18 but saves 10, so a
    // smaller font could later use it.
    if (height > 0) {
        m_nRowHeight = SetReportRowHeight(m_pGrid, height);
        if (CPloverApp* app = CPloverApp::Instance())
            app->m_nColHeight = height;
        CProfile::WriteProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("COLHEIGHT"), height);
    }
    return true;
}

bool CViewHome::OnColorGalleryExecuted(int tag, const QColor& colour)
{
    CPloverApp* app = CPloverApp::Instance();
    // The picker's tag carries the state: tag 119 is state 2. A tag outside the colour array or an
    // invalid colour changes nothing but still counts as handled. The new colour reaches the
    // profile only at the next SaveLayout.
    const int state = tag - ID_STATE_COLOR_FIRST;
    if (!app || !colour.isValid() || state < 0 || state >= int(app->m_clrRecord.size()))
        return true;
    app->m_clrRecord[size_t(state)] = colour;
    m_pGrid->RedrawControl();
    return true;
}

void CViewHome::OnHeaderRClicked(CReportColumn* pColumn, const QPoint& globalPos)
{
    if (!pColumn)
        return;
    CReportHeaderMenu menu(m_pGrid, pColumn);
    const int id = menu.Track(globalPos);
    if (id != 0)
        menu.Execute(id);
}

// ---- rows ------------------------------------------------------------------------

const QVector<CViewHome::Row>& CViewHome::Rows() const
{
    // The list is a copy made on demand, in the model's record order, which is why FindRow can
    // return the record's index. It also copies the refresh counter, so refreshing a record must
    // set m_bRowsDirty just as adding or removing one does.
    if (m_bRowsDirty) {
        CReportModel* model = m_pGrid->GetModel();
        m_arrRows.clear();
        m_arrRows.reserve(model->GetRecordCount());
        for (int i = 0; i < model->GetRecordCount(); ++i) {
            auto* rec = static_cast<CRecordHome*>(model->GetRecord(i));
            m_arrRows.append(Row{rec->m_pOrder, rec->m_nOrderID, rec->m_nRefreshCount});
        }
        m_bRowsDirty = false;
    }
    return m_arrRows;
}

CRecordHome* CViewHome::FindRecord(int orderID) const
{
    return m_hashRows.value(orderID, nullptr);
}

int CViewHome::FindRow(int orderID) const
{
    const CRecordHome* rec = FindRecord(orderID);
    return rec ? rec->GetIndex() : -1;
}

void CViewHome::AddRow(CObjOrder* order)
{
    // A second row for the same order would leave the first one in the grid with no entry in
    // m_hashRows, out of reach of later changes.
    if (!order || m_hashRows.contains(order->m_nOrderID))
        return;
    auto* rec = new CRecordHome(order, false, GetDocument());
    // The filter is applied before the record enters the model, so that InsertRecordRow already
    // knows whether the row is to be shown.
    FilterRecord(rec, CurrentFilter(m_strStartFilter, m_strDestFilter, m_nRiderFilter));
    m_pGrid->GetModel()->AddRecord(rec);
    m_hashRows.insert(order->m_nOrderID, rec);
    m_bRowsDirty = true;
    // When the model cannot insert the single row, the grid is rebuilt. Populate raises
    // m_nRebuildCount, from which CountRow sees that it must count everything again.
    if (!m_pGrid->GetModel()->InsertRecordRow(rec))
        Populate();
}

void CViewHome::RemoveRow(int orderID)
{
    CRecordHome* rec = m_hashRows.take(orderID);
    if (!rec)
        return;
    m_bRowsDirty = true;
    // The selection is compared and cleared while the record still exists; after RemoveRecordRow
    // the pointer must not be used.
    if (m_pSelOrder && rec->m_pOrder == m_pSelOrder)
        m_pSelOrder = nullptr;
    if (!m_pGrid->GetModel()->RemoveRecordRow(rec))
        Populate();
}

void CViewHome::ClearRows()
{
    // The hash is emptied together with the model's records, otherwise it would keep pointers to
    // records that are gone.
    m_hashRows.clear();
    m_bRowsDirty = true;
    m_pSelOrder = nullptr;
    m_pGrid->GetModel()->RemoveAllRecords();
}

void CViewHome::Populate()
{
    ++m_nRebuildCount;
    m_pGrid->Populate();
}

// Every order of the document that belongs on the board, in one rebuild.
void CViewHome::FillRows()
{
    ClearRows();
    if (CPloverDoc* doc = GetDocument()) {
        CReportModel* model = m_pGrid->GetModel();
        for (auto& [id, order] : doc->m_mapOrder) {
            if (!order || !InvolvesOwnGroup(*order))
                continue;
            auto* rec = new CRecordHome(order.get(), false, doc);
            model->AddRecord(rec);
            m_hashRows.insert(id, rec);
        }
    }
    Populate();
    CountShownRows();
}

void CViewHome::ReloadAllRows()
{
    ++m_nReloadNotices;
    FillRows();
}

bool CViewHome::InvolvesOwnGroup(const CObjOrder& o) const
{
    const CPloverDoc* doc = GetDocument();
    if (!doc)
        return false;
    // Company 0 means no company and never counts as own, even if the map had such a key.
    auto own = [doc](int companyID) { return companyID != 0 && doc->m_mapOurCompany.count(companyID) > 0; };
    if (own(o.m_nCompanyID))
        return true;
    if (o.m_nRiderID > 0) {
        // The rider's company from the rider cache; the order's own column
        // when the rider is not cached.
        int riderCompany = o.m_nRiderCompanyID;
        // A cached rider's company overrides the one on the order. If the order says company 50
        // but rider 7 is cached with company 12, and 12 is an own company, the order belongs on
        // the board.
        auto it = doc->m_mapRider.find(o.m_nRiderID);
        if (it != doc->m_mapRider.end() && it->second)
            riderCompany = it->second->m_nCompanyID;
        if (own(riderCompany))
            return true;
    }
    return (o.m_nShareKind == 3 || o.m_nShareKind == 4) && own(o.m_nPassCompanyID);
}

void CViewHome::CountShownRows()
{
    CReportModel* model = m_pGrid->GetModel();
    // Every flag is cleared first, hidden rows included; a flag left over from an earlier count
    // would make UncountRow subtract a fare that is not in the new sum.
    for (CRecordHome* rec : std::as_const(m_hashRows))
        rec->m_bCounted = false;
    int count = 0;
    qint64 sum = 0;
    for (int i = 0; i < model->GetRowCount(); ++i) {
        const CReportRow* row = model->GetRow(i);
        // Only real, unpinned record rows count, so group rows add nothing and a pinned row is not
        // added to the totals.
        if (row->kind != CReportRow::Record || row->bPinned)
            continue;
        auto* rec = static_cast<CRecordHome*>(row->pRecord);
        ++count;
        rec->m_bCounted = true;
        rec->m_nCountedFare = rec->m_pOrder ? rec->m_pOrder->m_nTotalFare : 0;
        sum += rec->m_nCountedFare;
    }
    m_nShownCount = count;
    m_llShownSum = sum;
    PublishTotals();
}

void CViewHome::UncountRow(CRecordHome* rec)
{
    if (!rec || !rec->m_bCounted)
        return;
    rec->m_bCounted = false;
    --m_nShownCount;
    // Subtracts the fare that was added, not the order's present one, since the document may
    // already have changed the order. With 12 rows and a sum of 240000, a fare going from 10000 to
    // 12000 first gives 11 and 230000, then 12 and 242000 after CountRow.
    m_llShownSum -= rec->m_nCountedFare;
}

void CViewHome::CountRow(CRecordHome* rec, int rebuildsBefore)
{
    CReportModel* model = m_pGrid->GetModel();
    // The caller passes the rebuild counter from before its change. A different value now, nested
    // rows or grouping rule out adjusting by one row, so everything is counted.
    if (m_nRebuildCount != rebuildsBefore || model->HasNestedRows() || model->GetGroupColumnCount() > 0) {
        CountShownRows();
        return;
    }
    if (rec && !rec->m_bCounted) {
        const CReportRow* row = model->FindRow(rec);
        if (row && row->kind == CReportRow::Record && !row->bPinned) {
            rec->m_bCounted = true;
            rec->m_nCountedFare = rec->m_pOrder ? rec->m_pOrder->m_nTotalFare : 0;
            ++m_nShownCount;
            m_llShownSum += rec->m_nCountedFare;
        }
    }
    PublishTotals();
}

void CViewHome::PublishTotals()
{
    // The exact sum stays in 64 bits and only the displayed copy is limited: 3000000000 is shown
    // as 2147483647, while later subtractions still start from the true value.
    m_nShownSum = int(std::clamp<qint64>(m_llShownSum, INT_MIN, INT_MAX));
    if (m_pFrame) {
        m_pFrame->SetSearchCountPane(m_nShownCount);
        m_pFrame->SetSearchSumPane(m_nShownSum);
    }
}

void CViewHome::OnOrderRemoved(int orderID)
{
    CRecordHome* rec = FindRecord(orderID);
    if (!rec)
        return;
    const int rebuilds = m_nRebuildCount;
    // The fare is taken out first because it is kept in the record, which RemoveRow takes away.
    // The null record given to CountRow then just publishes the totals, or counts again after a
    // rebuild.
    UncountRow(rec);
    RemoveRow(orderID);
    CountRow(nullptr, rebuilds);
}

void CViewHome::FollowDocument(CPloverDoc* doc)
{
    // The old subscription ends before a new one begins, so changing documents never leaves the
    // board listening to two; a null document leaves it with none.
    m_subOrders.Reset();
    if (doc)
        m_subOrders = doc->Changes().OnOrder([this](const COrderChange& c) { OnOrderNotice(c); });
}

void CViewHome::OnOrderNotice(const COrderChange& change)
{
    // The order of the tests matters when a notice carries several flags: a reload replaces all
    // rows and so covers the rest, and a removed order must not be looked up as a changed one.
    if (change.Has(OrdersReloaded))
        ReloadAllRows();
    else if (change.Has(OrderRemoved))
        OnOrderRemoved(change.nOrderID);
    else
        ApplyOrderChange(change.Has(OrderAdded), quint32(change.nOrderID));
}

void CViewHome::ApplyOrderChange(bool isNew, quint32 orderID)
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    CObjOrder* o = doc->FindOrder(int(orderID));
    if (!o)
        return;

    // The document brought the rider lists in line before it published the
    // change. A rider the document does not know yet is loaded once, for its company.
    if (o->m_nRiderID > 0 && !doc->m_mapRider.count(o->m_nRiderID))
        CCellSources::Current().LoadRider(o->m_nRiderID);

    const bool foreign = !InvolvesOwnGroup(*o);
    CRecordHome* rec = FindRecord(o->m_nOrderID);
    const int rebuilds = m_nRebuildCount;
    if (rec && foreign) {
        // The order has left the own group: row and cached order go.
        UncountRow(rec);
        RemoveRow(o->m_nOrderID);
        // RemoveRow clears the selection only if the record pointed at this very object. This
        // covers a selection already on the object that replaced it.
        if (m_pSelOrder == o)
            m_pSelOrder = nullptr;
        CountRow(nullptr, rebuilds);
        // Comes last because the order is owned by the document's cache: row and selection have
        // let go of it by now, and it is not used after this call.
        doc->RemoveOrder(o->m_nOrderID);
        return;
    }
    if (rec) {
        UncountRow(rec);
        rec->m_pOrder = o; // the same object unless the document replaced it
        rec->RefreshCells();
        FilterRecord(rec, CurrentFilter(m_strStartFilter, m_strDestFilter, m_nRiderFilter));
        m_bRowsDirty = true;
        // The changed cells may move the row in the sort order or change its visibility; if the
        // model cannot do that for one row, the whole grid is rebuilt.
        if (!m_pGrid->GetModel()->UpdateRecordRow(rec))
            Populate();
        if (m_pSelOrder == o) {
            UpdateMessageBar(o);
            UpdateCommandStates();
        }
    } else if (!foreign) {
        AddRow(o);
        rec = FindRecord(o->m_nOrderID);
    } else {
        return;
    }
    CountRow(rec, rebuilds);
}

void CViewHome::ReloadOrderRow(quint32 orderID, int, const QString&)
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    // The document merges the order and its notice reaches ApplyOrderChange.
    doc->ReloadOrder(orderID);
}

void CViewHome::ReloadAllOrders(bool sortByNumber)
{
    CPloverDoc* doc = GetDocument();
    ClearRows();
    if (doc) {
        const int notices = m_nReloadNotices;
        const int logID = doc->LoadAllOrders();
        if (logID > 0)
            doc->App().m_nLastSendLogID = logID;
        doc->LoadSimpleOrders();
        if (m_nReloadNotices == notices)
            FillRows();
    }
    if (sortByNumber) {
        m_pGrid->GetModel()->SetSortColumn(m_pGrid->GetModel()->GetColumn(CRecordHome::kNumber), false);
        Populate();
    }
    // Applied after the fill and the optional sort, so that the final count sees only the rows
    // that pass the filter.
    ReapplyFilter(true);
    CountShownRows();
}

void CViewHome::RefreshAllRows(bool flag)
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    CPloverApp& app = doc->App();
    for (int s = 0; s <= 8; ++s)
        app.m_nStateCount[size_t(s)] = 0;
    // Each changed order comes back through ApplyOrderChange, row by row.
    doc->LoadChangedOrders(flag);
    const CBoardFilter filter = CurrentFilter(m_strStartFilter, m_strDestFilter, m_nRiderFilter);
    bool shownChanged = false;
    for (CRecordHome* rec : std::as_const(m_hashRows)) {
        CObjOrder* o = doc->FindOrder(rec->m_nOrderID);
        if (!o)
            continue;
        rec->m_pOrder = o;
        rec->RefreshCells();
        // The |= keeps calling FilterRecord for every row; a short-circuiting || would stop
        // updating visibility after the first change.
        shownChanged |= FilterRecord(rec, filter);
        const auto it = doc->m_mapOurCompany.find(o->m_nCompanyID);
        // Counts orders of the login company and its direct children, hidden rows included. With
        // login 100, a company whose parent is 100 counts, while one whose parent is 120 does not.
        // The range test keeps the state inside the counters reset above.
        if (it != doc->m_mapOurCompany.end() && it->second
            && (o->m_nCompanyID == app.m_nCompanyCode || it->second->m_nParentCode == app.m_nCompanyCode)
            && o->m_nState >= 0 && o->m_nState <= 8)
            ++app.m_nStateCount[size_t(o->m_nState)];
    }
    m_bRowsDirty = true;
    if (shownChanged) {
        Populate();
        CountShownRows();
    } else {
        m_pGrid->RedrawControl();
    }
    if (m_pFrame)
        for (int s = 0; s <= 9; ++s)
            m_pFrame->SetStateCountPane(s);
}
