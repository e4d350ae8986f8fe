/*
 * Shows settlements on two grids: the left one lists business clients or individual customers, the
 * right one the orders of the chosen entry with their totals. Frame commands enter through
 * OnPageCommand, and BindRibbon connects the ribbon edits, radios and boxes that act by signal.
 * OnSearch then branches on the page kind. The period, the credit and cash flags and the client
 * whose departments are loaded are kept in members shared by these paths. OnInitialUpdate has to
 * run after construction, because it creates the columns and allows the layout to be saved.
 */
#include "customers/CTabCustomerReport.h"

#include "controls/CRecordFindBizName.h"
#include "controls/ReportColumnFit.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CRecordReportCuGroupCntDtail1.h"
#include "customers/CRecordReportCustomerCost.h"
#include "customers/CRecordReportCustomerSimple.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>

namespace {
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
constexpr int kTab = CMainFrame::TabCustomer;
const QString kCue = QStringLiteral("검색어");

// Override cursors form a stack in Qt, so the destructor takes back exactly what the constructor
// pushed, on whichever path the scope is left.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The position in the list becomes the column's index. Inserting or moving a definition therefore
// shifts the columns after it, and the indexes in ExcelTextFlags have to follow.
void AddColumns(CReportControl* grid, const std::vector<CTabCustomerReport::ColumnDef>& defs)
{
    for (size_t i = 0; i < defs.size(); ++i) {
        auto* column =
            new CReportColumn(int(i), QString::fromUtf8(defs[i].caption), defs[i].width, true, -1, true, true);
        column->SetAlignment(defs[i].alignment);
        grid->AddColumn(column);
    }
}
} // namespace

// An unknown page id gives an empty list, which leaves the grid without columns; OnInitialUpdate
// checks for that before it sorts by column 0.
std::vector<CTabCustomerReport::ColumnDef> CTabCustomerReport::ListColumns(int pageId)
{
    switch (pageId) {
    case PageBiz: return {{"거래처", 70, L}, {"담당자", 55, L}, {"전화", 55, R}, {"구분", 55, R}};
    case PageCustomer: return {{"고객명", 95, L}, {"전화번호", 110, L}, {"결제", 40, R}};
    default: return {};
    }
}

std::vector<CTabCustomerReport::ColumnDef> CTabCustomerReport::ReportColumns(int pageId)
{
    switch (pageId) {
    case PageBiz:
        return {{"번호", 35, L},     {"주문일자", 65, L}, {"고객명", 75, L},   {"부서", 75, L},
                {"담당자", 75, L},   {"출발고객", 60, L}, {"출발부서", 60, L}, {"출발담당", 60, L},
                {"출발지", 75, L},   {"도착지", 90, L},   {"도착고객", 60, L}, {"도착부서", 60, L},
                {"도착담당", 60, L}, {"탁송료", 75, R},   {"금액", 75, R},     {"적용요금", 90, R},
                {"결제", 90, C},     {"차종", 35, C},     {"기타", 75, R},     {"적요", 100, L},
                {"접수시간", 80, L}, {"기사명", 50, L},   {"기사번호", 50, C}, {"소속회사", 75, L},
                {"단말기", 80, L},   {"차량번호", 75, L}, {"거래처명", 80, L}};
    case PageCustomer:
        return {{"번호", 35, L},   {"주문일자", 110, L}, {"출발지", 100, L}, {"도착지", 100, L}, {"차종", 100, C},
                {"기사명", 120, L}, {"금액", 80, R},     {"탁송료", 80, R},  {"결제", 40, R},   {"적요", 400, L}};
    default: return {};
    }
}

// The entry names are the keys of layouts already stored, so changing one makes users start from
// the default layout. An empty name makes LoadLayout and SaveLayout do nothing.
QString CTabCustomerReport::LayoutEntry(int pageId)
{
    switch (pageId) {
    case PageBiz: return QStringLiteral("111");
    case PageCustomer: return QStringLiteral("222");
    default: return QString();
    }
}

// Marks every column as text except the row number in column 0, then clears the flag for the money
// columns of the business-client page.
std::array<unsigned char, 100> CTabCustomerReport::ExcelTextFlags(int pageId)
{
    std::array<unsigned char, 100> flags{};
    flags.fill(1);
    flags[0] = 0;
    // Counted from 0, these are the columns "탁송료", "금액" and "적용요금" of ReportColumns; adjust the
    // three indexes when that list changes.
    if (pageId == PageBiz)
        flags[13] = flags[14] = flags[15] = 0;
    return flags;
}

// Builds yyyymmdd as a number: 31 December 2024 gives 20240000 + 1200 + 31 = 20241231. An invalid
// date gives 0.
int CTabCustomerReport::DayNumber(const QDate& day)
{
    return day.year() * 10000 + day.month() * 100 + day.day();
}

// Adds up the charge, not the amount, by pay kind. A kind outside 0 to 5 enters only the overall
// figures: charges 1000, 2000 and 3000 of kinds 1, 4 and 7 give cash 1000, collected 2000, count 3
// and total 6000, so the three groups need not add up to the total.
CTabCustomerReport::BizTotals
CTabCustomerReport::SumBizSettlement(const std::vector<CCustomerService::tagBizSettlementRow>& rows)
{
    BizTotals t;
    for (const auto& r : rows) {
        switch (r.nPayKind) {
        case 0:
        case 1: ++t.cashCount, t.cashSum += r.nCharge; break;
        case 2:
        case 3:
        case 5: ++t.creditCount, t.creditSum += r.nCharge; break;
        case 4: ++t.collectCount, t.collectSum += r.nCharge; break;
        default: break;
        }
        ++t.count;
        t.amount += r.nCharge;
    }
    return t;
}

// The order of the eight texts is fixed, because FillSettlement places them by index: count and
// sum for credit, cash, collected and overall.
QStringList CTabCustomerReport::BizTotalsTexts(const BizTotals& t)
{
    const auto won = [](qint64 sum) { return FormatMoney64(sum); };
    return {QStringLiteral("신용:%1건").arg(t.creditCount),  QStringLiteral("신용:%1원").arg(won(t.creditSum)),
            QStringLiteral("현금:%1건").arg(t.cashCount),    QStringLiteral("현금:%1원").arg(won(t.cashSum)),
            QStringLiteral("수금:%1건").arg(t.collectCount), QStringLiteral("수금:%1원").arg(won(t.collectSum)),
            QStringLiteral("총건수:%1건").arg(t.count),      QStringLiteral("총금액:%1원").arg(won(t.amount))};
}

// Unlike SumBizSettlement, this leaves no kind out: 0, 1 and 6 are cash and everything else is
// credit. That is why the total count can be taken as the sum of the two groups.
CTabCustomerReport::CoinTotals
CTabCustomerReport::SumCustomerCoins(const std::vector<CCustomerService::tagCustomerCoinRow>& rows)
{
    CoinTotals t;
    for (const auto& r : rows) {
        if (r.nPayKind == 0 || r.nPayKind == 1 || r.nPayKind == 6)
            ++t.cashCount, t.cashSum += r.nAmount;
        else
            ++t.creditCount, t.creditSum += r.nAmount;
        t.sum += r.nAmount;
    }
    t.count = t.cashCount + t.creditCount;
    return t;
}

// The two ranges meet without a gap, so with both flags on every kind shows, and with both off
// none does. Kind 1 needs the cash flag, kind 2 the credit flag.
bool CTabCustomerReport::PayFilterShows(int payKind, bool credit, bool cash)
{
    return (credit && payKind > 1) || (cash && payKind < 2);
}

CTabCustomerReport::CTabCustomerReport(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame), m_nPageId(pageId)
{
    setObjectName(QString::number(pageId));
    setProperty("pageId", pageId);
    m_wndList = new CReportControl(this);
    m_wndList->setObjectName(QString::number(IDC_LIST));
    m_wndReport = new CReportControl(this);
    m_wndReport->setObjectName(QString::number(IDC_REPORT));
    connect(m_wndList, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnNMDblclkList(record); });
    connect(m_wndList, &CReportControl::selectionChanged, this, [this] { OnListSelectionChanged(); });
    // Looks the ribbon controls up once, at construction. A control that does not exist yet is
    // skipped and not connected later, so the ribbon has to be built before the page.
    BindRibbon();
}

// Without the flag, a page destroyed before its set-up would save grids without columns over the
// stored layout. The grids are child widgets and still exist here, since QWidget deletes its
// children after this body.
CTabCustomerReport::~CTabCustomerReport()
{
    if (m_bSetUp)
        SaveLayout();
}

// Meant to run once: AddColumns appends, so a second call would double the columns. The icons are
// collected first because both models are handed a pointer to that list.
void CTabCustomerReport::OnInitialUpdate()
{
    m_icons.clear();
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    for (CReportControl* grid : {m_wndList, m_wndReport}) {
        grid->GetModel()->SetImageList(&m_icons);
        SetUpReportGrid(grid, m_app);
        grid->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    }
    AddColumns(m_wndList, ListColumns(m_nPageId));
    CReportModel* list = m_wndList->GetModel();
    if (list->GetColumnCount() > 0)
        list->SetSortColumn(list->GetColumn(0), true);
    m_wndList->Populate();
    AddColumns(m_wndReport, ReportColumns(m_nPageId));
    m_wndReport->ShowGroupBox(true);
    m_wndReport->Populate();
    // The client list is filled at once, for the operator's own company and without a pay filter.
    // The customer page starts empty until a search.
    if (m_nPageId == PageBiz)
        LoadBizList(m_app.m_nCompanyCode, 0);
    // The stored layout applies to existing columns, so it comes after AddColumns. The flag is set
    // last, so only a finished set-up gets saved.
    LoadLayout();
    m_bSetUp = true;
}

void CTabCustomerReport::LoadLayout()
{
    const QString entry = LayoutEntry(m_nPageId);
    if (!entry.isEmpty())
        LoadGridLayout(m_wndReport, LayoutSection(), entry);
}

void CTabCustomerReport::SaveLayout()
{
    const QString entry = LayoutEntry(m_nPageId);
    if (!entry.isEmpty())
        SaveGridLayout(m_wndReport, LayoutSection(), entry);
}

// A page without a frame is never active, so it ignores the ribbon's signals.
bool CTabCustomerReport::IsActive() const
{
    return m_pFrame && m_pFrame->ActivePage() == this;
}

// Returns null when frame, ribbon or control is missing. Callers pass the result straight to
// qobject_cast, which accepts null.
QWidget* CTabCustomerReport::Ribbon(int id) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    return ribbon ? ribbon->Control(kTab, id) : nullptr;
}

QComboBox* CTabCustomerReport::RibbonCombo(int id) const
{
    return qobject_cast<QComboBox*>(Ribbon(id));
}

// Uses the data of the chosen item, not its position. Without the box or a choice in it, the
// operator's own company applies.
int CTabCustomerReport::RibbonCompany() const
{
    QComboBox* combo = RibbonCombo(ID_COMPANY);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : m_app.m_nCompanyCode;
}

// Every report load calls this first, so the period is the one shown at that moment. A missing
// picker leaves the earlier date in place.
void CTabCustomerReport::ReadPeriod()
{
    if (auto* from = qobject_cast<QDateTimeEdit*>(Ribbon(ID_DATE_FROM)))
        m_dtFrom = from->date();
    if (auto* to = qobject_cast<QDateTimeEdit*>(Ribbon(ID_DATE_TO)))
        m_dtTo = to->date();
}

void CTabCustomerReport::BindRibbon()
{
    // Both pages listen to the same ribbon controls; the page in front acts.
    auto whenActive = [this](auto fn) {
        // The variadic lambda swallows the signal's arguments, such as the index of activated or
        // the flag of clicked. It copies fn because the outer call has returned by the time the
        // signal arrives.
        return [this, fn](auto&&...) {
            if (IsActive())
                fn();
        };
    };
    if (auto* edit = qobject_cast<QLineEdit*>(Ribbon(ID_LIST_FILTER)))
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (IsActive())
                OnListFilterChanged(text);
        });
    if (auto* edit = qobject_cast<QLineEdit*>(Ribbon(ID_REPORT_FILTER)))
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (IsActive())
                OnReportFilterChanged(text);
        });
    if (auto* edit = qobject_cast<QLineEdit*>(Ribbon(ID_CUSTOMER_TEXT))) {
        connect(edit, &QLineEdit::returnPressed, this, whenActive([this] { OnPageCommand(ID_CUSTOMER_TEXT); }));
        // The name and phone radios of the individual search group.
        QWidget* group = edit;
        // Climbs until the parent contains the radio named "1058", which makes that parent the box
        // to search. If no ancestor has it, the climb ends at a widget without a parent and no
        // radio is connected.
        while (group->parentWidget() && !group->parentWidget()->findChild<QRadioButton*>(QStringLiteral("1058")))
            group = group->parentWidget();
        if (QWidget* box = group->parentWidget())
            for (int id : {int(ID_MODE_NAME), int(ID_MODE_PHONE)})
                if (auto* radio = box->findChild<QRadioButton*>(QString::number(id)))
                    connect(radio, &QRadioButton::clicked, this, whenActive([this, id] { OnSearchMode(id); }));
    }
    if (QComboBox* combo = RibbonCombo(ID_PAY_KIND))
        connect(combo, &QComboBox::activated, this, whenActive([this] { OnPageCommand(ID_PAY_KIND); }));
    // activated is emitted for a user's choice and not for setCurrentIndex, so the reset in
    // LoadDepartments does not start a search of its own.
    if (QComboBox* combo = RibbonCombo(ID_DEPARTMENT))
        connect(combo, &QComboBox::activated, this, whenActive([this] { OnPageCommand(ID_DEPARTMENT); }));
    // The frame runs the check boxes' commands (1031, 1034) on the page in front.
}

// The members hold the state and the boxes only mirror it. Both pages use the same two boxes, each
// with its own flags.
void CTabCustomerReport::SyncChecks()
{
    if (auto* check = qobject_cast<QCheckBox*>(Ribbon(ID_CREDIT)))
        check->setChecked(m_bCredit);
    if (auto* check = qobject_cast<QCheckBox*>(Ribbon(ID_CASH)))
        check->setChecked(m_bCash);
}

// The other page may have left its own flags in the shared boxes, so they are set again each time
// this page appears.
void CTabCustomerReport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SyncChecks();
}

// The list keeps 250 pixels, followed by a gap of 5. A page 1000 wide gives the report 745; below
// 255 the width is held at 0 instead of turning negative.
void CTabCustomerReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_wndList->setGeometry(0, 0, 250, height());
    m_wndReport->setGeometry(255, 0, std::max(0, width() - 255), height());
}

// --- page 1310 ---

void CTabCustomerReport::LoadBizList(int company, int payFilter)
{
    m_wndList->GetModel()->RemoveAllRecords();
    const auto rows = CCustomerService(m_app).SettlementBizList(company, payFilter);
    if (rows)
        for (const tagBizNameRow& r : *rows)
            m_wndList->AddRecord(new CRecordFindBizName(r.nBizID, r.strName, r.strManager, r.strTel, r.nPayKind));
    m_wndList->Populate();
}

// Only the first selected record counts. No selection, or a record of another type, gives 0, which
// callers treat as no client.
int CTabCustomerReport::SelectedBizId() const
{
    const auto selected = m_wndList->GetSelectedRecords();
    auto* biz = dynamic_cast<CRecordFindBizName*>(selected.empty() ? nullptr : selected.front());
    return biz ? biz->m_nBizID : 0;
}

// The fallback is the same text LoadDepartments adds as the first item, so a missing or empty box
// asks for the same as that item does.
QString CTabCustomerReport::DepartmentText() const
{
    QComboBox* combo = RibbonCombo(ID_DEPARTMENT);
    return combo && combo->currentIndex() >= 0 ? combo->currentText() : QStringLiteral("전체");
}

void CTabCustomerReport::LoadDepartments()
{
    const int bizId = SelectedBizId();
    if (bizId == 0)
        return;
    QComboBox* combo = RibbonCombo(ID_DEPARTMENT);
    const auto names = CCustomerService(m_app).BizDepartmentNames(bizId);
    if (names && combo) {
        combo->clear();
        combo->addItem(QStringLiteral("전체"), 0);
        int data = 0;
        for (const QString& name : *names)
            combo->addItem(name, ++data);
    }
    // Records whose departments are loaded only after the query succeeded. After a failure the old
    // id stays, so the next selection change or search tries again.
    if (names)
        m_nDeptBizId = bizId;
    // Also runs when the query failed: the box then still lists the former client's departments,
    // and going back to the first item keeps one of those from being sent for the new client.
    if (combo && combo->count() > 0)
        combo->setCurrentIndex(0);
}

void CTabCustomerReport::OnListSelectionChanged()
{
    // The departments follow the chosen client, so that "조 회" never sends
    // one client's department with another client.
    if (m_nPageId != PageBiz)
        return;
    const int bizId = SelectedBizId();
    // Comparing the ids avoids a new query when the same client is selected again, and so keeps
    // the department the user had chosen.
    if (bizId != 0 && bizId != m_nDeptBizId)
        LoadDepartments();
}

void CTabCustomerReport::FillSettlement(const std::vector<CCustomerService::tagBizSettlementRow>& rows)
{
    int no = 0;
    for (const auto& r : rows)
        m_wndReport->AddRecord(new CRecordReportCuGroupCntDtail1(
            ++no, r.nKey, r.dtOrder, r.strCustomer, r.strDept, r.nPayKind, r.nAmount, r.nCharge, r.strStart,
            r.strDest, r.strRiderName, r.strRemark, r.strStartManager, r.strStartPhone, r.strDestManager,
            r.strDestPhone, r.nCarKind, r.strManager, r.strStartCustomer, r.strDestCustomer, r.strStartDept,
            r.strDestDept, r.nCustomerID, r.nTimeBand, r.nRoundTrip, r.nRiderNo, r.strRiderCompany, r.dtReceive,
            r.nConsignFee, r.strRiderPhone, r.strCarNo, r.strBizName));
    // The totals reuse the order record, with the eight texts in the slots from start place to
    // destination phone. Its number repeats the last row's, so it equals the number of orders. An
    // empty but successful answer still gets this record, with zeros.
    const QStringList t = BizTotalsTexts(SumBizSettlement(rows));
    m_wndReport->AddRecord(new CRecordReportCuGroupCntDtail1(
        no, 0, QDateTime(), QString(), QString(), 0, 0, 0, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], 0,
        QString(), QString(), QString(), QString(), QString(), 0, 0, 0, 0, QString(), QDateTime(), 0, QString(),
        QString(), QString()));
}

void CTabCustomerReport::LoadBizSettlement(int bizId, const QString& dept)
{
    // Must come before the query, whose dates are taken from the members this fills.
    ReadPeriod();
    CReportModel* model = m_wndReport->GetModel();
    model->RemoveAllRecords();
    // The service applies the cash and credit flags itself, so changing one on this page takes a
    // new query. Cash is passed before credit.
    const auto rows = CCustomerService(m_app).BizSettlement(bizId, DayNumber(m_dtFrom), DayNumber(m_dtTo), dept,
                                                            m_bCash, m_bCredit);
    // A failed query leaves the report empty, without even the totals, which sets it apart from a
    // period with no orders.
    if (rows)
        FillSettlement(*rows);
    m_wndReport->Populate();
    m_wndReport->ExpandAll();
    FitColumnsToContent(m_wndReport);
}

// Covers the whole company, so neither the selected client nor the department box plays a part.
// The steps otherwise match LoadBizSettlement and should change together with it.
void CTabCustomerReport::LoadCompanySettlement(int company)
{
    ReadPeriod();
    WaitCursor wait;
    CReportModel* model = m_wndReport->GetModel();
    model->RemoveAllRecords();
    const auto rows = CCustomerService(m_app).CompanySettlement(company, DayNumber(m_dtFrom), DayNumber(m_dtTo),
                                                                m_bCash, m_bCredit);
    if (rows)
        FillSettlement(*rows);
    m_wndReport->Populate();
    m_wndReport->ExpandAll();
    FitColumnsToContent(m_wndReport);
}

void CTabCustomerReport::OnAllBizSettlement()
{
    if (m_nPageId == PageBiz)
        LoadCompanySettlement(RibbonCompany());
}

void CTabCustomerReport::OnPayKindChanged()
{
    if (m_nPageId != PageBiz)
        return;
    QComboBox* pay = RibbonCombo(ID_PAY_KIND);
    // The service gets ten times the item's data: data 2 is sent as 20, and no choice as 0.
    const int filter = pay && pay->currentIndex() >= 0 ? pay->currentData().toInt() * 10 : 0;
    LoadBizList(RibbonCompany(), filter);
}

// Goes through OnPayKindChanged so that the list for the new company keeps the pay filter already
// chosen.
void CTabCustomerReport::OnCompanyChanged()
{
    if (m_nPageId == PageBiz)
        OnPayKindChanged();
}

void CTabCustomerReport::OnDepartmentChanged()
{
    OnSearch();
}

// --- page 1311 ---

void CTabCustomerReport::OnSearchMode(int id)
{
    // The mode is the distance from ID_MODE_NAME, so a name search is 0. OnUpdatePageCommand adds
    // it back to find the checked radio, which makes the spacing of the two ids matter.
    m_nSearchMode = id - ID_MODE_NAME;
}

void CTabCustomerReport::SearchCustomers()
{
    m_wndList->GetModel()->RemoveAllRecords();
    auto* edit = qobject_cast<QLineEdit*>(Ribbon(ID_CUSTOMER_TEXT));
    QComboBox* pay = RibbonCombo(ID_CUSTOMER_PAY);
    // The pay box is read by position here, not by item data as in OnPayKindChanged. A missing box
    // or no choice gives 0.
    const auto rows = CCustomerService(m_app).SimpleFindCustomers(
        RibbonCompany(), m_nSearchMode, pay ? std::max(0, pay->currentIndex()) : 0, edit ? edit->text() : QString());
    if (rows)
        for (const auto& r : *rows)
            m_wndList->AddRecord(new CRecordReportCustomerSimple(r.nCustomerID, r.strName, r.strTel, r.nCredit));
    m_wndList->Populate();
}

void CTabCustomerReport::LoadCustomerCoin()
{
    ReadPeriod();
    const auto selected = m_wndList->GetSelectedRecords();
    auto* customer = dynamic_cast<CRecordReportCustomerSimple*>(selected.empty() ? nullptr : selected.front());
    // Leaves before the report is emptied, so a query without a chosen customer keeps the rows on
    // screen.
    if (!customer)
        return;
    m_wndReport->GetModel()->RemoveAllRecords();
    const auto rows = CCustomerService(m_app).CustomerCoins(customer->m_nCustomerID, DayNumber(m_dtFrom),
                                                            DayNumber(m_dtTo));
    if (rows) {
        int no = 0;
        for (const auto& r : *rows)
            m_wndReport->AddRecord(new CRecordReportCustomerCost(++no, r.dtOrder, r.strStart, r.strDest, r.nRiderID,
                                                                 r.nCarKind, r.nAmount, r.nConsignFee, r.strRemark,
                                                                 r.nPayKind));
        // The totals come from the fetched rows, not from the visible ones, so hiding rows later
        // does not change them.
        const CoinTotals t = SumCustomerCoins(*rows);
        m_wndReport->AddRecord(
            new CRecordReportCustomerCost(t.cashCount, t.creditCount, t.count, t.cashSum, t.creditSum, t.sum));
    }
    m_wndReport->Populate();
    FitColumnsToContent(m_wndReport);
}

void CTabCustomerReport::ApplyPayFilter()
{
    // The totals row keeps the sums of the whole list and stays shown.
    CReportModel* model = m_wndReport->GetModel();
    // Walks the model's records, hidden ones included, so a row filtered out earlier can come back
    // without a new query.
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordReportCustomerCost*>(model->GetRecord(i)); row && !row->m_bTotal)
            row->SetVisible(PayFilterShows(row->m_nPayKind, m_bCredit, m_bCash));
    m_wndReport->Populate();
}

// --- both pages ---

void CTabCustomerReport::OnSearch()
{
    if (m_nPageId == PageCustomer) {
        LoadCustomerCoin();
        return;
    }
    if (m_nPageId != PageBiz)
        return;
    const int bizId = SelectedBizId();
    // Without a chosen client nothing is queried and the report stays as it was.
    if (bizId == 0)
        return;
    // Catches up when the departments of this client could not be loaded on selection. It has to
    // come before DepartmentText, which would otherwise read the former client's department.
    if (bizId != m_nDeptBizId)
        LoadDepartments();
    LoadBizSettlement(bizId, DepartmentText());
}

// Flips the member first, then sets the box from it. The customer page only hides or shows the
// loaded rows, while the client page queries again because the service does the filtering there.
void CTabCustomerReport::OnPayFlag()
{
    m_bCredit = !m_bCredit;
    SyncChecks();
    if (m_nPageId == PageCustomer)
        ApplyPayFilter();
    else
        OnSearch();
}

// Independent of the credit flag: both can be on or off together.
void CTabCustomerReport::OnCashFlag()
{
    m_bCash = !m_bCash;
    SyncChecks();
    if (m_nPageId == PageCustomer)
        ApplyPayFilter();
    else
        OnSearch();
}

void CTabCustomerReport::OnNMDblclkList(CReportRecord* record)
{
    if (!record)
        return;
    if (m_nPageId == PageBiz) {
        // Reloading the departments puts the box back on its first item, so a double-click starts
        // from the client's full settlement, while ID_QUERY keeps the chosen department. The
        // record itself is only tested for null; the client is read from the selection.
        LoadDepartments();
        OnSearch();
    } else if (m_nPageId == PageCustomer) {
        LoadCustomerCoin();
    }
}

void CTabCustomerReport::OnListFilterChanged(const QString& text)
{
    // The cue counts as a text change too and would hide nearly every row if used as a filter. An
    // emptied box does go on and clears the filter.
    if (text == kCue)
        return;
    m_wndList->SetFilterText(text);
    m_wndList->Populate();
}

void CTabCustomerReport::OnReportFilterChanged(const QString& text)
{
    if (text == kCue)
        return;
    m_wndReport->SetFilterText(text);
    m_wndReport->Populate();
}

int CTabCustomerReport::OnExcel()
{
    // The right is checked here as well, since OnUpdatePageCommand only greys the command. Without
    // it the result is 0 and no export starts.
    if (!m_app.m_bRightExcel)
        return 0;
    return ExportGridToExcel(m_app, m_wndReport, ExcelTextFlags(m_nPageId));
}

bool CTabCustomerReport::OnPageCommand(int id)
{
    switch (id) {
    case ID_QUERY: OnSearch(); return true;
    case ID_ALL_BIZ: OnAllBizSettlement(); return true;
    case ID_CREDIT: OnPayFlag(); return true;
    case ID_CASH: OnCashFlag(); return true;
    case ID_EXCEL: OnExcel(); return true;
    case ID_PAY_KIND: OnPayKindChanged(); return true;
    case ID_COMPANY: OnCompanyChanged(); return true;
    case ID_DEPARTMENT: OnDepartmentChanged(); return true;
    // These controls need no action of their own: the pay box is read by the next customer search,
    // and the two filters work through textChanged. Returning true marks the ids as handled.
    case ID_CUSTOMER_PAY:
    case ID_REPORT_FILTER:
    case ID_LIST_FILTER: return true;
    case ID_MODE_NAME:
    case ID_MODE_PHONE: OnSearchMode(id); return true;
    case ID_SEARCH:
    case ID_CUSTOMER_TEXT: SearchCustomers(); return true;
    default: return false;
    }
}

// Answers for the same ids as OnPageCommand; a command added to one needs its case in the other.
// The check marks come from the members, so they follow this page's state.
bool CTabCustomerReport::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_CREDIT:
    case ID_CASH:
        ui.enabled = true;
        ui.checkable = true;
        ui.checked = id == ID_CREDIT ? m_bCredit : m_bCash;
        return true;
    case ID_MODE_NAME:
    case ID_MODE_PHONE:
        ui.enabled = true;
        ui.checkable = true;
        // Reverses OnSearchMode: mode 0 checks the name radio, and mode 1 the id one above it.
        ui.checked = id == ID_MODE_NAME + m_nSearchMode;
        return true;
    case ID_EXCEL: ui.enabled = m_app.m_bRightExcel; return true;
    case ID_QUERY: case ID_ALL_BIZ: case ID_PAY_KIND: case ID_COMPANY: case ID_DEPARTMENT: case ID_CUSTOMER_PAY:
    case ID_REPORT_FILTER: case ID_LIST_FILTER: case ID_SEARCH: case ID_CUSTOMER_TEXT:
        ui.enabled = true;
        return true;
    default: return false;
    }
}
