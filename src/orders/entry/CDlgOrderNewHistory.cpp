// The order window's history pages (당일내역, 과거내역, 변동사항, SMS), the
// copy of a listed order, the remark list, the dispatch-group combo, the
// company menu and the copy of the form into another window of the pool.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CSplitButtonPart.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/entry/COrderWindowPool.h"
#include "orders/board/CRecordLog.h"
#include "orders/entry/CRecordNear.h"
#include "orders/entry/CRecordToday.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

#include <vector>

namespace {

// Fills the list pages of the order window, copies a listed order into the form, and copies the
// form into another window of the pool. The grid pages share one pattern: columns are added once
// under an init flag, then each fill empties the grid and populates it again. Fetched past orders
// belong to m_mapPastOrders, so their rows must leave the grid before the orders do. Clicks on
// rows look the order up by its ID and end in CopyListedOrder. The menus run through RunMenu, and
// their handlers work on the members, which DoDataExchange(true) reads from the controls and
// DoDataExchange(false) writes back.
struct ColumnDef {
    int item;
    const char* caption;
    int width;
    int align;
    bool hidden;
};

constexpr int L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight;

// 당일내역: 날짜 to 적요.
const ColumnDef kTodayColumns[] = {
    {CRecordToday::kDate, "날짜", 45, C, false},       {CRecordToday::kOrderId, "오더ID", 52, C, false},
    {CRecordToday::kCompany, "접수회사", 72, L, true}, {CRecordToday::kState, "상태", 50, L, false},
    {CRecordToday::kStartName, "출발고객", 80, L, false}, {CRecordToday::kDestName, "도착고객", 80, L, false},
    {CRecordToday::kStartPlace, "출발동", 60, L, false}, {CRecordToday::kDestPlace, "도착동", 60, L, false},
    {CRecordToday::kCar, "차종", 40, L, false},        {CRecordToday::kRider, "기사", 80, R, false},
    {CRecordToday::kFare, "금액", 55, R, false},       {CRecordToday::kCharge, "청구금액", 55, R, false},
    {CRecordToday::kReserve, "예약", 45, C, false},    {CRecordToday::kDispatch, "배차", 45, C, false},
    {CRecordToday::kPickup, "픽업", 45, C, false},     {CRecordToday::kComplete, "완료", 45, C, false},
    {CRecordToday::kReceiver, "접수자", 52, L, false}, {CRecordToday::kPayment, "지불", 60, L, false},
    {CRecordToday::kRemark, "적요", 150, L, false},
};

// FillChangeLogPage sorts by whichever column stands first, descending, so the time has to stay at
// the head of this table.
const ColumnDef kLogColumns[] = {
    {CRecordLog::kTime, "시 간", 75, L, false},       {CRecordLog::kState, "상태", 30, C, false},
    {CRecordLog::kRider, "기사", 75, R, false},       {CRecordLog::kOperator, "작업자", 50, L, false},
    {CRecordLog::kDescription, "작업내용", 200, L, false},
};

const ColumnDef kSmsColumns[] = {
    {0, "일시", 100, L, false}, {1, "결과", 70, C, false}, {2, "내용", 300, L, false}};

// The grid receives the new column and the caller gets the same pointer back only for further
// settings. Captions are UTF-8 literals, hence fromUtf8.
CReportColumn* AddColumn(CReportControl* grid, const ColumnDef& d)
{
    auto* c = grid->AddColumn(new CReportColumn(d.item, QString::fromUtf8(d.caption), d.width, false));
    c->SetAlignment(d.align);
    c->SetSortable(true);
    // A hidden column is still added to the grid, so it stays part of the column list.
    if (d.hidden)
        c->SetVisible(false);
    return c;
}

// Solid vertical lines between the cells.
void SetGridStyle(CReportControl* grid)
{
    grid->GetView()->setStyleSheet(
        QStringLiteral("QTreeView::item { border-right: 1px solid #c0c0c0; }"));
}

// Must run after the columns have been added: on a grid without columns GetColumn(0) has nothing
// to give and no sort is set.
void StartSortedDescending(CReportControl* grid)
{
    if (CReportColumn* first = grid->GetModel()->GetColumn(0))
        grid->GetModel()->SetSortColumn(first, false);
}

void Empty(CReportControl* grid)
{
    grid->GetModel()->RemoveAllRecords();
}

// Takes the keyboard focus as well as redrawing, so a caller that only wants the grid refreshed
// calls Populate itself.
void Show(CReportControl* grid)
{
    grid->setFocus();
    grid->Populate();
}

} // namespace

// Connects the history controls and runs the first fill, which also creates the columns of three
// pages. The today page gets its columns later, when FillTodayPage first runs.
void CDlgOrderNew::WireHistory()
{
    // RunMenu returns no choice while this is unset. The assignment replaces whatever was there,
    // so another menu runner has to be set after this call.
    m_fnRunMenu = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
    auto* today = Ctl<CReportControl>(1010);
    auto* past = Ctl<CReportControl>(997);
    connect(today, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn* c) { OnTodayOrderDblClicked(r, c); });
    connect(past, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn* c) { OnPastOrderClicked(r, c); });
    // Each change of tab refills the page through ShowCurrentPage, so a page shows the data as of
    // the moment it was opened.
    connect(m_tab, &QTabWidget::currentChanged, this, [this] { ShowCurrentPage(); });
    connect(Ctl<QAbstractButton>(456), &QAbstractButton::clicked, this, [this] { OnBnClickedRemarkAdd(); });
    connect(Ctl<QAbstractButton>(457), &QAbstractButton::clicked, this, [this] { OnBnClickedRemarkDelete(); });
    connect(m_cmbDispatchGroup, &QComboBox::activated, this, [this] { OnCbnSelchangeDispatchGroup(); });
    connect(Ctl<QAbstractButton>(400), &QAbstractButton::clicked, this, [this] { OnBnClickedCompanyDrop(); });
    auto* copy = Ctl<QPushButton>(464);
    // The arrow part of the button opens the copy-mode menu, while the plain click connected below
    // copies with the mode already set.
    CSplitButtonPart::Attach(copy, [this] { OnCopyDropDown(); });
    CSplitButtonPart::Attach(Ctl<QPushButton>(400)); // the company menu
    connect(copy, &QAbstractButton::clicked, this, [this] { OnBnClickedCopyOrder(); });
    for (int id : {456, 457, 400, 464})
        Control(id)->setEnabled(true);
    FillPastOrdersPage();
    FillChangeLogPage();
    FillSmsPage();
}

// Returns the chosen action, or null when the menu was dismissed. The action belongs to the menu,
// so callers read its data before the menu goes out of scope.
QAction* CDlgOrderNew::RunMenu(QMenu& menu, const QPoint& at)
{
    return m_fnRunMenu ? m_fnRunMenu(menu, at) : nullptr;
}

void CDlgOrderNew::ResetHistory()
{
    // the grids that show past orders are emptied before their orders go
    for (int id : {997, 996})
        if (auto* g = Ctl<CReportControl>(id)) {
            Empty(g);
            // Populate brings the view in line with the emptied model before the orders are
            // destroyed.
            g->Populate();
        }
    m_mapPastOrders.clear();
}

// Runs on every tab change. The past orders and the change log are read through the order service
// again each time, so switching to those tabs costs a request.
void CDlgOrderNew::ShowCurrentPage()
{
    switch (m_tab->currentIndex()) {
    case PageToday: FillTodayPage(); break;
    case PagePast:
        FillPastOrdersPage();
        Control(997)->setFocus();
        break;
    case PageChanges: FillChangeLogPage(); break;
    case PageSms:
        // Without a customer the SMS page is left as it is.
        if (m_nCustomerId > 0)
            FillSmsPage();
        break;
    case PageRider: ShowRiderPage(); break;
    case PageMap: OnMapPageShown(); break;
    case PageCustomer: ShowCustomerPage(); break;
    case PageMemo: ShowMemoPage(); break;
    case PagePlaces: ShowPlacesPage(); break;
    default: break;
    }
}

// Lists the orders held by the document, with no request to the server. Without a customer or a
// document the grid is shown empty.
void CDlgOrderNew::FillTodayPage()
{
    auto* grid = Ctl<CReportControl>(1010);
    if (!m_bTodayPageInit) {
        for (const ColumnDef& d : kTodayColumns)
            AddColumn(grid, d);
        SetGridStyle(grid);
        StartSortedDescending(grid);
        m_bTodayPageInit = true;
    }
    Empty(grid);
    const CPloverDoc* doc = m_app.Document();
    // A business client alone does not fill this page, unlike the past orders page, which accepts
    // either ID.
    if (m_nCustomerId > 0 && doc) {
        // An order matches by customer or by business client. The test for an ID above 0 keeps two
        // missing clients from matching: an order with m_nBizID 0 is not listed just because the
        // form's m_nBizId is 0 too.
        for (const auto& [id, o] : doc->m_mapOrder)
            if (o && (o->m_nCustomerID == m_nCustomerId || (o->m_nBizID > 0 && o->m_nBizID == m_nBizId)))
                grid->AddRecord(new CRecordToday(*o, doc));
    }
    Show(grid);
}

// Reads the orders of the customer or business client from the service, keeps a copy of each in
// m_mapPastOrders and lists those that match. OnPastOrderClicked later finds the clicked order in
// that map.
void CDlgOrderNew::FillPastOrdersPage()
{
    auto* grid = Ctl<CReportControl>(997);
    if (!m_bPastPageInit) {
        // The number and the state come first, and the loop then leaves the state out, so the 19
        // columns of the today table become 20 here. OnPastOrderClicked relies on these two
        // leading positions.
        AddColumn(grid, {CRecordNear::kNumber, "번호", 35, L, false});
        AddColumn(grid, {CRecordToday::kState, "상태", 50, L, false});
        for (const ColumnDef& d : kTodayColumns)
            if (d.item != CRecordToday::kState)
                AddColumn(grid, d);
        SetGridStyle(grid);
        m_bPastPageInit = true;
    }
    // The rows go before the map is written below: storing an order under an ID that is already
    // there destroys the older copy.
    Empty(grid);
    // With neither a customer nor a business client no order can match.
    if (m_nCustomerId <= 0 && m_nBizId <= 0) {
        Show(grid);
        return;
    }
    CPloverDoc* doc = m_app.Document();
    std::vector<int> riders;
    int number = 0;
    const auto orders = COrderService(m_app).CustomerOrders(m_nCompanyId, m_nCustomerId, m_nBizId);
    for (const CObjOrder& t : orders.Value()) {
        // The copy lives on the heap, so the reference o stays valid after the map has taken over
        // the pointer.
        auto order = std::make_unique<CObjOrder>(t);
        const CObjOrder& o = *order;
        m_mapPastOrders[o.m_nOrderID] = std::move(order);
        // Riders the document does not know are collected first and loaded after the loop.
        if (o.m_nRiderID > 0 && doc && !doc->m_mapRider.count(o.m_nRiderID))
            riders.push_back(o.m_nRiderID);
        const bool customer = m_nCustomerId > 0 && o.m_nCustomerID == m_nCustomerId;
        // Only listed rows use up a number. If the third of five fetched orders fails the test,
        // the other four are still numbered 1 to 4, though all five are in the map.
        if (customer || (o.m_nBizID > 0 && o.m_nBizID == m_nBizId))
            grid->AddRecord(new CRecordNear(o, doc, ++number));
    }
    // The missing riders are loaded before Show, so they are in the document when the grid is
    // populated.
    if (doc)
        for (int id : riders)
            doc->LoadRider(id);
    Show(grid);
}

// Shows the change log of the order in the window, read from the service with m_bPastOrder telling
// which kind of order it is.
void CDlgOrderNew::FillChangeLogPage()
{
    auto* grid = Ctl<CReportControl>(996);
    if (!m_bChangePageInit) {
        for (const ColumnDef& d : kLogColumns)
            AddColumn(grid, d);
        SetGridStyle(grid);
        StartSortedDescending(grid);
        m_bChangePageInit = true;
    }
    Empty(grid);
    // An order not saved yet has no log. The grid is redrawn without Show, so the focus stays
    // where it is.
    if (m_nOrderId == 0) {
        grid->Populate();
        return;
    }
    CPloverDoc* doc = m_app.Document();
    std::vector<int> riders;
    std::vector<CRecordLog*> rows;
    const auto log = COrderService(m_app).ReadChangeLog(m_nOrderId, m_bPastOrder);
    for (const COrderService::tagLogRow& r : log.Value()) {
        // A log row names two riders, which can differ, and either may be unknown to the document.
        for (int id : {r.nRiderId, r.nRiderShown})
            if (id > 0 && doc && !doc->m_mapRider.count(id))
                riders.push_back(id);
        auto* row = new CRecordLog(r.dtWhen, r.nState, r.nRiderShown, r.strOperator, r.strDescription);
        // The grid gets the same pointer. This list only serves the refresh below and must not be
        // used once the grid has been emptied.
        rows.push_back(row);
        grid->AddRecord(row);
    }
    // For a past order no riders are loaded, and its rows stay as they were built.
    if (!m_bPastOrder && doc) {
        for (int id : riders)
            doc->LoadRider(id);
        // The rows were built before the riders were loaded, so they are refreshed once the names
        // can be found. When no rider was missing there is nothing to refresh.
        if (!riders.empty())
            for (CRecordLog* row : rows)
                row->RefreshState();
    }
    Show(grid);
}

void CDlgOrderNew::FillSmsPage()
{
    auto* grid = Ctl<CReportControl>(1005);
    if (!m_bSmsPageInit) {
        for (const ColumnDef& d : kSmsColumns)
            AddColumn(grid, d);
        SetGridStyle(grid);
        StartSortedDescending(grid);
        m_bSmsPageInit = true;
    }
    Show(grid);
}

// One click copies the order into the form.
void CDlgOrderNew::OnPastOrderClicked(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordNear*>(record);
    auto* grid = Ctl<CReportControl>(997);
    // Clicks on the first two columns do nothing. As the columns are built these are 번호 (0) and 상태
    // (1), so copying starts with 날짜 at position 2.
    if (!row || !column || grid->GetModel()->GetColumnPosition(column) < 2)
        return;
    auto it = m_mapPastOrders.find(row->m_nOrderID);
    if (it != m_mapPastOrders.end() && it->second)
        CopyListedOrder(*it->second);
}

// Copies on a double click, and only from the third column on, past 날짜 and 오더ID.
void CDlgOrderNew::OnTodayOrderDblClicked(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordToday*>(record);
    auto* grid = Ctl<CReportControl>(1010);
    if (!row || !column || grid->GetModel()->GetColumnPosition(column) < 2)
        return;
    // the document may have dropped the order since the page was filled
    const CPloverDoc* doc = m_app.Document();
    if (const CObjOrder* o = doc ? doc->FindOrder(row->m_nOrderID) : nullptr)
        CopyListedOrder(*o);
}

// Takes over places, remark, memos, fares, payment and car. The window's own order ID, customer
// and receiving company are not touched, so the form remains the same order with new contents.
void CDlgOrderNew::CopyListedOrder(const CObjOrder& o)
{
    PlacesFromOrder(o);
    m_strRemark = o.m_strRemark;
    m_strCustMemo = o.m_strCustomerMemo;
    FaresFromOrder(o);
    m_strChargeMemo = o.m_strViaDetail;
    m_strVia = o.m_strViaRoute;
    m_nPayKind = o.m_nPayKind;
    m_nCreditKind = o.m_nCreditKind;
    m_nCarKind = o.m_nCarKind;
    m_nTruckTon = o.m_nTruckTon;
    DoDataExchange(false);
    // work copied in is the operator's as much as work typed
    m_bTyped = true;
}

// Saves the text of the remark field as a new entry of the remark list. Empty text and text
// already in the combo are refused, and the field is cleared after saving.
void CDlgOrderNew::OnBnClickedRemarkAdd()
{
    DoDataExchange(true);
    if (m_strRemark.isEmpty()) {
        AfxMessageBox(QStringLiteral("메모를 입력하세요"));
        return;
    }
    // The comparison is exact, so a difference in case or spacing counts as a new remark.
    for (int i = 0; i < m_cmbRemark->count(); ++i)
        if (m_cmbRemark->itemText(i) == m_strRemark) {
            AfxMessageBox(QStringLiteral("중복된 내용입니다."));
            return;
        }
    COrderService(m_app).AddRemark(m_nCompanyId, m_strRemark);
    // The list is read again rather than appended to, because the new entry needs the ID that
    // OnBnClickedRemarkDelete takes from the item data.
    FillRemarkCombo();
    m_strRemark.clear();
    DoDataExchange(false);
}

void CDlgOrderNew::OnBnClickedRemarkDelete()
{
    // Cancel is the default button, so a stray Enter deletes nothing.
    if (AfxMessageBox(QStringLiteral("삭제하시겠습니까?"), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    const int index = m_cmbRemark->currentIndex();
    const int id = index >= 0 ? m_cmbRemark->itemData(index).toInt() : -1;
    COrderService(m_app).DeleteRemark(id);
    FillRemarkCombo();
    // The refill has selected the first entry, and this call puts its text into the remark field.
    // An empty list leaves the field empty.
    OnCbnSelchangeRemark();
}

// The item data is the group ID. The leading entry carries 0, which stands for no group.
void CDlgOrderNew::OnCbnSelchangeDispatchGroup()
{
    m_nDispatchGroup = m_cmbDispatchGroup->currentData().toInt();
}

// Offers the companies of m_arrOurCompany2 with the current one checked.
void CDlgOrderNew::OnBnClickedCompanyDrop()
{
    // The typed text is read first because the write-back at the end would otherwise overwrite it
    // with older member values.
    DoDataExchange(true);
    const CPloverDoc* doc = m_app.Document();
    QMenu menu(this);
    if (doc)
        for (const CObjCompany* c : doc->m_arrOurCompany2) {
            if (!c)
                continue;
            QAction* a = menu.addAction(c->m_strName);
            a->setData(c->m_nCompanyID);
            a->setCheckable(true);
            a->setChecked(c->m_nCompanyID == m_nCompanyId);
        }
    auto* button = Control(400);
    const QPoint at = button->mapToGlobal(QPoint(-50, button->height()));
    // A dismissed menu leaves the company as it was.
    if (QAction* chosen = RunMenu(menu, at))
        ChooseCompany(chosen->data().toInt());
    ApplyFareSaveLayout();
    DoDataExchange(false);
}

// The menu is filled from one company list and the choice is looked up in another,
// m_mapOurCompany, so a listed company can still be refused. In that case nothing changes.
void CDlgOrderNew::ChooseCompany(int companyId)
{
    const CPloverDoc* doc = m_app.Document();
    const CObjCompany* c = nullptr;
    if (doc) {
        auto it = doc->m_mapOurCompany.find(companyId);
        if (it != doc->m_mapOurCompany.end())
            c = it->second.get();
    }
    if (!c) {
        // the list may offer a company this office does not receive orders for
        AfxMessageBox(QStringLiteral("접수 회사로 선택할 수 없는 회사입니다."));
        return;
    }
    // Passing false lets the company's default car replace the car kind in the form.
    TakeCompanyDefaults(*c, false);
    ShowReceiveCompany();
    ShowCustomerPage();
}

void CDlgOrderNew::OnCopyDropDown()
{
    auto* button = Ctl<QPushButton>(464);
    const QString caption = button->text();
    QMenu menu(this);
    // The item data is 2024 plus the mode: the third entry carries 2026 and gives mode 2 when the
    // offset is taken off again.
    for (int mode = 0; mode < CopyModeNames.size(); ++mode)
        menu.addAction(CopyModeNames[mode])->setData(2024 + mode);
    const QPoint at = button->mapToGlobal(QPoint(117, button->height()));
    if (QAction* chosen = RunMenu(menu, at)) {
        m_nCopyMode = chosen->data().toInt() - 2024;
        // The button shows the chosen mode while the copy runs and gets its old caption back
        // afterwards.
        button->setText(CopyModeNames[m_nCopyMode]);
    }
    OnBnClickedCopyOrder();
    button->setText(caption);
}

// Takes a window from the pool, copies this form into it, shows it and returns it. The result is
// null when there is no pool or the pool gives no window.
CDlgOrderNew* CDlgOrderNew::OnBnClickedCopyOrder()
{
    DoDataExchange(true);
    if (!m_pPool)
        return nullptr; // a window made outside the pool has none to copy into
    CDlgOrderNew* w = m_pPool->Take();
    if (!w)
        return nullptr;
    CDlgOrderNew& n = *w;
    n.m_bReceiptTime = m_bReceiptTime;
    n.m_bReserve = m_bReserve;
    n.m_nShareKind = m_nShareKind;
    n.m_bExpress = m_bExpress;
    n.m_bPickupReturn = m_bPickupReturn;
    n.m_bOtherRegion = m_bOtherRegion;
    n.m_bNoCommission = m_bNoCommission;
    n.m_bChargeCustomer = m_bChargeCustomer;
    n.m_bConsignment = m_bConsignment;
    n.m_bDiscount = m_bDiscount;
    n.m_bSurcharge = m_bSurcharge;
    n.m_bCredit = m_bCredit;
    n.m_bFixCarKind = m_bFixCarKind;
    n.m_bReleaseWait = m_bReleaseWait;
    n.m_bDispatchFlag = true;
    n.m_nPayKind = m_nPayKind;
    n.m_nCreditKind = m_nCreditKind;
    n.m_nCarKind = m_nCarKind;
    n.m_nTruckTon = m_nTruckTon;
    n.m_nTripKind = m_nTripKind;
    n.m_nSurchargeKind = m_nSurchargeKind;
    // A copy is a new order: it goes to no rider until it is dispatched.
    n.m_nCustomerId = m_nCustomerId;
    n.m_nCopyMode = m_nCopyMode;
    n.m_nCompanyId = m_nCompanyId;
    // This call loads the company's defaults and refills the combos. The car kind copied above
    // survives because of the true. The release limit, the share flag, the dispatch distance and
    // the group selection do not, so they are set after it.
    n.SetReceiveCompany(m_nCompanyId, true);
    n.m_bAutoReleaseLimit = m_bAutoReleaseLimit;
    n.m_bAutoShare = m_bAutoShare;

    n.m_nCustX = m_nCustX;
    n.m_nCustY = m_nCustY;
    n.m_nBizId = m_nBizId;
    n.m_fDistance = m_fDistance;
    n.m_strDistance = m_strDistance;
    n.m_strPhone = m_strPhone;
    n.m_strCustName = m_strCustName;
    n.m_strCustTel = m_strCustTel;
    n.m_strCustDept = m_strCustDept;
    n.m_strCustContact = m_strCustContact;
    n.m_strHappyCall = m_strHappyCall;
    n.m_strCustDong = m_strCustDong;
    n.m_strCustAddr1 = m_strCustAddr1;
    n.m_strCustAddr2 = m_strCustAddr2;
    n.m_strCustDongCode1 = m_strCustDongCode1;
    n.m_strCustDongCode2 = m_strCustDongCode2;
    n.m_strCustTel2 = m_strCustTel2;
    n.m_strCustMap = m_strCustMap;
    n.m_nCustDongId = m_nCustDongId;
    n.m_strCust0 = m_strCust0;
    n.m_strCust1 = m_strCust1;
    n.m_strCust2 = m_strCust2;
    n.m_nMileage = m_nMileage;
    n.m_nUseCount = m_nUseCount;
    n.m_nDispatchGroup = m_nDispatchGroup;
    n.m_nDispatchDistance = m_nDispatchDistance;

    // Mode 1 leaves out the start and mode 2 the destination. Any other mode copies both places.
    if (m_nCopyMode != 1)
        n.CopyPlace(*this, End::Start);
    if (m_nCopyMode != 2)
        n.CopyPlace(*this, End::Dest);

    n.m_strRemark = m_strRemark;
    n.m_strReleaseMinutes = m_strReleaseMinutes;
    n.m_strFareBasic = m_strFareBasic;
    n.m_strFareExtra = m_strFareExtra;
    n.m_strFareDiscount = m_strFareDiscount;
    n.m_strFareConsign = m_strFareConsign;
    n.m_strFareTotal = m_strFareTotal;
    n.m_strFareCustomer = m_strFareCustomer;
    n.m_strChargeMemo = m_strChargeMemo;
    n.m_strVia = m_strVia;
    n.m_strCustMemo = m_strCustMemo;
    // The group is matched by ID, not by position. If the new window does not list it, the leading
    // entry with 0 is selected.
    const int group = n.m_cmbDispatchGroup->findData(m_cmbDispatchGroup->currentData());
    n.m_cmbDispatchGroup->setCurrentIndex(group >= 0 ? group : 0);

    for (int id : {2065, 719, 2066, 2067})
        n.Control(id)->setEnabled(m_bReserve);
    if (m_bReserve) {
        n.m_dtpReserveDate->setDateTime(m_dtpReserveDate->dateTime());
        n.m_dtpReserveTime->setDateTime(m_dtpReserveTime->dateTime());
    }
    // Repeats the control states that OnBnClickedReceiptTime sets when the receipt time is
    // switched on. The two must stay alike.
    if (m_bReceiptTime) {
        n.SetPressed(527, true);
        n.Control(576)->setEnabled(false);
        for (int id : {2063, 2064})
            n.Control(id)->setEnabled(true);
        for (int id : {462, 2079})
            n.Control(id)->setEnabled(false);
    }

    n.DoDataExchange(false);
    n.m_bTyped = true; // the copy is work that closing the new window would lose
    const int slot = m_pPool->IndexOf(w);
    // The first window of the pool has no predecessor to line up with and keeps its place.
    if (slot > 0)
        if (CDlgOrderNew* previous = m_pPool->Window(slot - 1)) {
            const QRect r = previous->geometry();
            // The new window is offset from the one before it: one at (100, 100) sized 800 by 600
            // gives (120, 115) and 805 by 626.
            n.setGeometry(r.x() + 20, r.y() + 15, r.width() + 5, r.height() + 26);
        }
    n.m_tab->setCurrentIndex(PageToday);
    n.show();
    n.Control(761)->setFocus();
    return w;
}
