/*
 * Runs one page of the customer section around a single grid whose columns, group box and saved
 * layout depend on the page id. OnInitialUpdate has to follow construction: it builds the columns,
 * restores the layout and, on the search page, starts the row follower. Ribbon commands reach
 * OnPageCommand, which offers them to the search, page and row-action handlers before dealing with
 * the common ones itself. OnUpdatePageCommand asks in the same order for the buttons' state, and
 * both share the stored search field and customer kind.
 */
#include "customers/CTabCustomer.h"

#include "controls/ReportGridFrame.h"
#include "controls/YesNoIcons.h"
#include "core/CPloverApp.h"
#include "customers/CCalcModule.h"
#include "customers/CCustomerOpeners.h"
#include "customers/CCustomerRowFollower.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CRibbonHost.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
using C = CReportColumn;
constexpr int L = C::AlignLeft;
constexpr int M = C::AlignCenter;
constexpr int R = C::AlignRight;
// Centres the text and the icon; the two flags are separate bits joined by a bitwise or.
constexpr int I = C::AlignCenter | C::IconCenter;

struct Def {
    const char* caption;
    int width;
    int alignment;
};

// The position becomes the column's index. ColumnSet hides 8 and 9 by number, so a column inserted
// before them means changing those numbers too.
const Def kSearch[] = {
    {"ID", 40, M},        {"거래처", 60, M},       {"부서명", 80, L},       {"고객명", 80, M},
    {"전화번호", 83, R},  {"담당자", 60, L},       {"결제", 45, M},         {"회사", 45, I},
    {"기준동", 55, R},    {"주소", 100, L},        {"완료건", 50, R},       {"적립금", 60, R},
    {"배차해피콜X", 60, I}, {"완료해피콜X", 60, I}, {"최초이용", 80, R},     {"최근이용", 80, R},
    {"메모", 100, L},     {"휴대폰", 83, R},       {"인터넷ID/PW", 100, M}, {"영업", 80, M},
};
const Def kMemo[] = {
    {"고객명", 70, M}, {"고객전화번호", 130, M}, {"작성자", 70, M}, {"메모", 200, M}, {"작성날짜", 80, R}, {"읽음", 40, M},
};
const Def kCounts[] = {
    {"번호", 35, L},     {"접수회사", 80, L}, {"고객명", 80, L}, {"그룹", 80, L},     {"고객부서", 80, L}, {"담당자", 80, L},
    {"동명", 60, L},     {"주소", 140, L},    {"전화번호", 90, L}, {"건수", 50, R},   {"금액", 70, R},
};
// ColumnSet picks out 23 and 27, the two DC(형태) columns, and 31, the ID, by position; keep the
// numbers in step with this table.
const Def kBiz[] = {
    {"거래처명", 80, L},   {"대표자", 70, L},     {"담당자", 70, L},      {"전화번호", 100, L},  {"팩스번호", 100, L},
    {"사업자번호", 100, L}, {"할인구분", 50, L},   {"할인금액(%)", 50, L}, {"할인기준(원)", 50, L}, {"거래구분", 40, L},
    {"업태", 50, L},       {"종목", 50, L},       {"동명", 70, L},        {"마일리지", 40, L},   {"주소", 100, L},
    {"상세주소", 100, L},  {"메모", 100, L},      {"적요", 100, L},       {"등록일", 60, L},     {"등록자", 50, L},
    {"쿠폰형태", 60, L},   {"퀵(쿠폰)", 60, L},   {"퀵(금액)", 60, L},    {"DC(형태)", 30, L},   {"DC(원/%)", 60, L},
    {"화물(쿠폰)", 60, L}, {"화물(금액)", 60, L}, {"DC(형태)", 30, L},    {"DC(원/%)", 60, L},   {"세적용", 60, L},
    {"거리요금", 60, L},   {"ID", 60, L},
};

// Every column starts visible and with the same drag setting; ColumnSet then changes the
// exceptions by index.
QVector<CTabCustomer::ColumnDef> FromTable(const Def* defs, size_t count, bool draggable)
{
    QVector<CTabCustomer::ColumnDef> out;
    for (size_t i = 0; i < count; ++i)
        out.append({QString::fromUtf8(defs[i].caption), defs[i].width, defs[i].alignment, false, draggable});
    return out;
}

// The leading columns of the hour and weekday counts, then a count and a
// share column per band.
QVector<CTabCustomer::ColumnDef> BandCounts(const int (&lead)[3], const QStringList& counts, const QStringList& shares,
                                            int countWidth, int shareWidth)
{
    // These six come first, so band i has its count at column 6 + 2i and its share at 7 + 2i: band
    // 0 at 6 and 7, band 3 at 12 and 13.
    QVector<CTabCustomer::ColumnDef> out{{QStringLiteral("소속회사"), lead[0], L, false, false},
                                         {QStringLiteral("고객명"), lead[1], L, false, false},
                                         {QStringLiteral("전화번호"), lead[2], M, false, false},
                                         {QStringLiteral("구분"), 40, M, false, false},
                                         {QStringLiteral("그룹명"), 90, M, false, false},
                                         {QStringLiteral("총합계"), 45, M, false, false}};
    // The loop runs over counts but reads shares as well, so both lists need the same length.
    for (int i = 0; i < counts.size(); ++i) {
        out.append({counts[i], countWidth, M, false, false});
        out.append({shares[i], shareWidth, M, false, false});
    }
    return out;
}

QImage Blank()
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it has to be cleared before anything is drawn
    // on it.
    img.fill(Qt::transparent);
    return img;
}

// Three bars rising to the right.
QImage Signal(const QColor& colour)
{
    QImage img = Blank();
    QPainter p(&img);
    // Each step raises the top by 4 and adds 4 to the height, so all bars end on the same base
    // line: heights 3, 7 and 11 at x 2, 6 and 10, each reaching down to y 14.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRect(2 + i * 4, 11 - i * 4, 3, 3 + i * 4), colour);
    return img;
}
} // namespace

// Builds the definitions anew on each call and needs no page object. An unknown page id gives an
// empty set, and so a grid without columns.
QVector<CTabCustomer::ColumnDef> CTabCustomer::ColumnSet(int pageId)
{
    switch (pageId) {
    case PageSearch: {
        auto cols = FromTable(kSearch, std::size(kSearch), true);
        // 기준동 and 주소 are hidden, not left out, so the columns after them keep their indexes.
        cols[8].hidden = cols[9].hidden = true;
        return cols;
    }
    case PageMemo: return FromTable(kMemo, std::size(kMemo), true);
    case PageCounts: return FromTable(kCounts, std::size(kCounts), false);
    case PageBiz: {
        auto cols = FromTable(kBiz, std::size(kBiz), false);
        // The two DC(형태) columns and the ID stay in the set for the sake of the indexes. The first
        // two may be dragged, on a page whose other columns are fixed.
        cols[23].hidden = cols[27].hidden = cols[31].hidden = true;
        cols[23].draggable = cols[27].draggable = true;
        return cols;
    }
    case PageWeekdayCounts: {
        QStringList counts, shares;
        for (const QString& day : {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                   QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")}) {
            // Gives pairs such as 월(건수) and 월(%). Seven days make 6 + 14 = 20 columns.
            counts << day + QStringLiteral("(건수)");
            shares << day + QStringLiteral("(%)");
        }
        return BandCounts({70, 80, 120}, counts, shares, 55, 40);
    }
    case PageHourCounts: {
        QStringList counts{QStringLiteral("~09")};
        // Padded to two digits, so 9 reads 09. The nine hours with ~09 and 18~ make 11 bands, the
        // number CRecordReportCustomerTime::kBands fills, and 6 + 22 = 28 columns.
        for (int h = 9; h <= 17; ++h)
            counts << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        counts << QStringLiteral("18~");
        QStringList shares;
        for (int i = 0; i < counts.size(); ++i)
            shares << QStringLiteral("%");
        return BandCounts({65, 70, 110}, counts, shares, 40, 25);
    }
    default: return {};
    }
}

bool CTabCustomer::ShowsGroupBox(int pageId)
{
    return pageId == PageCounts || pageId == PageBiz || pageId == PageHourCounts || pageId == PageWeekdayCounts;
}

// The two entries lie under the same LayoutSection(), so they must differ. An empty entry means
// the page neither loads nor saves a layout.
QString CTabCustomer::LayoutEntry(int pageId)
{
    if (pageId == PageSearch)
        return QStringLiteral("State");
    if (pageId == PageBiz)
        return QStringLiteral("CUSTOMERBIZ");
    return QString();
}

// An icon's index follows from the order of adding: the yes/no icons, then the blue bars, then the
// red ones. Clearing first keeps the indexes the same when the strip is filled again.
void CTabCustomer::FillIconStrip(CImageList& list)
{
    list.Clear();
    AddYesNoIcons(list);
    list.Add(Signal(QColor(0, 70, 220)));
    list.Add(Signal(QColor(220, 0, 0)));
}

// Creates the grid without columns and connects its row signals; OnInitialUpdate does the rest.
CTabCustomer::CTabCustomer(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame), m_nPageId(pageId)
{
    setObjectName(QString::number(pageId));
    setProperty("pageId", pageId);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(kGridId));
    column->addWidget(m_pGrid);
    connect(m_pGrid, &CReportControl::rowClicked, this, &CTabCustomer::OnRowClick);
    connect(m_pGrid, &CReportControl::rowDblClicked, this, &CTabCustomer::OnRowDblClick);
    connect(m_pGrid, &CReportControl::rowRClicked, this, &CTabCustomer::OnRowRClick);
}

CTabCustomer::~CTabCustomer()
{
    // A page never set up has no columns, and saving it would overwrite the remembered layout.
    if (m_bSetUp)
        SaveLayout();
}

void CTabCustomer::OnInitialUpdate()
{
    SetupColumns();
    m_bSetUp = true;
    // Comes after SetupColumns because the saved layout is applied to columns that already exist.
    LoadLayout();
    // Only the search page follows customer changes, and the null test keeps a second call from
    // starting another follower.
    if (m_nPageId == PageSearch && !m_pFollower) {
        m_pFollower = std::make_unique<CCustomerRowFollower>(m_app, m_pGrid);
        m_pFollower->Follow();
    }
}

void CTabCustomer::SetupColumns()
{
    FillIconStrip(m_imageList);
    m_icons.clear();
    for (int i = 0; i < m_imageList.GetImageCount(); ++i)
        m_icons.append(m_imageList.Icon(i));
    CReportModel* model = m_pGrid->GetModel();
    // The model gets the address of the member vector, which therefore has to outlast this call;
    // the loop above has filled it by now.
    model->SetImageList(&m_icons);
    SetUpReportGrid(m_pGrid, m_app);
    m_pGrid->GetView()->setRootIsDecorated(false);
    // The row commands act on every selected row.
    m_pGrid->SetMultipleSelection(true);
    // The share columns are narrower than the header's usual least width.
    m_pGrid->GetView()->header()->setMinimumSectionSize(16);

    // The definition's position is the column's index, so hidden definitions are added as well and
    // hidden afterwards.
    const QVector<ColumnDef> defs = ColumnSet(m_nPageId);
    for (int i = 0; i < defs.size(); ++i) {
        const ColumnDef& d = defs[i];
        auto* col = new CReportColumn(i, d.caption, d.width, true, -1, true, true);
        col->SetAlignment(d.alignment);
        m_pGrid->AddColumn(col);
        col->SetAllowDrag(d.draggable);
        if (d.hidden)
            col->SetVisible(false);
    }
    if (ShowsGroupBox(m_nPageId))
        model->ShowGroupBox(true);
    m_pGrid->Populate();
    m_pGrid->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
}

void CTabCustomer::LoadLayout()
{
    const QString entry = LayoutEntry(m_nPageId);
    if (!entry.isEmpty())
        LoadGridLayout(m_pGrid, LayoutSection(), entry); // an unreadable value leaves the columns as built
}

void CTabCustomer::SaveLayout()
{
    const QString entry = LayoutEntry(m_nPageId);
    if (!entry.isEmpty())
        SaveGridLayout(m_pGrid, LayoutSection(), entry);
}

// Gives null when the page has no frame or the frame has no ribbon.
QComboBox* CTabCustomer::CompanyCombo() const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    return ribbon ? ribbon->ControlAs<QComboBox>(CMainFrame::TabCustomer, ID_COMPANY) : nullptr;
}

// 0 stands for no combo box or no entry chosen (Qt's index -1); otherwise it is the number stored
// with the chosen entry, not its position.
int CTabCustomer::RibbonCompany() const
{
    QComboBox* combo = CompanyCombo();
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

void CTabCustomer::OnCustomerAdd()
{
    if (CCustomerOpeners::customerRecord)
        CCustomerOpeners::customerRecord(this, 0, RibbonCompany());
}

// Does nothing without an installed opener. m_fnLastSearch is empty until a search has been
// stored, hence the test before the call.
void CTabCustomer::OnBulkHappyCall()
{
    if (!CCustomerOpeners::bulkHappyCall)
        return;
    CCustomerOpeners::bulkHappyCall(this);
    // The happy-call cells change only by a search: the last one runs again.
    if (m_fnLastSearch)
        m_fnLastSearch();
}

// The rows belong to the company chosen before, so they are dropped. No search starts here; the
// grid stays empty until the operator asks for one.
void CTabCustomer::OnCompanyChange()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    m_pGrid->RedrawControl();
    m_pGrid->Populate();
}

// The handlers are asked in turn and the first to return true ends the routing, so an id taken
// earlier never reaches the switch. A command whose opener is not installed returns false, as if
// the page did not know it.
bool CTabCustomer::OnPageCommand(int id)
{
    if (m_nPageId == PageSearch && OnSearchCommand(id))
        return true;
    if (OnPagesCommand(id))
        return true;
    if (OnRowActionCommand(id))
        return true;
    switch (id) {
    case ID_CUSTOMER_ADD:
        if (!CCustomerOpeners::customerRecord)
            return false;
        OnCustomerAdd();
        return true;
    case ID_BULK_HAPPYCALL:
        if (!CCustomerOpeners::bulkHappyCall)
            return false;
        OnBulkHappyCall();
        return true;
    case ID_COMPANY: OnCompanyChange(); return true;
    case ID_CALC: CCalcModule(m_app).RunCalcModule(); return true;
    case ID_SEARCH_BIZ:
    case ID_SEARCH_NAME:
    // Kept as the distance from the first id, so ID_SEARCH_BIZ gives 0. OnUpdatePageCommand adds
    // the same base again to find the checked button.
    case ID_SEARCH_PHONE: m_nSearchBy = id - ID_SEARCH_BIZ; return true;
    case ID_KIND_ALL:
    case ID_KIND_PERSON:
    // Stored in the same way, with ID_KIND_ALL as 0.
    case ID_KIND_SHOP: m_nCustomerKind = id - ID_KIND_ALL; return true;
    default: return false;
    }
}

// Keeps the order of OnPageCommand, so a button's state comes from the handler that would run it.
// Unlike there, a missing opener still returns true: the page answers for the button and shows it
// disabled.
bool CTabCustomer::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    if (m_nPageId == PageSearch && OnUpdateSearchCommand(id, ui))
        return true;
    if (OnUpdatePagesCommand(id, ui))
        return true;
    if (OnUpdateRowActionCommand(id, ui))
        return true;
    switch (id) {
    case ID_CUSTOMER_ADD: ui.enabled = bool(CCustomerOpeners::customerRecord); return true;
    case ID_BULK_HAPPYCALL: ui.enabled = bool(CCustomerOpeners::bulkHappyCall); return true;
    case ID_COMPANY:
    case ID_CALC: ui.enabled = true; return true;
    case ID_SEARCH_BIZ:
    case ID_SEARCH_NAME:
    case ID_SEARCH_PHONE:
        // Acts as a group of three where the stored offset decides which is checked: with
        // m_nSearchBy 0 it is ID_SEARCH_BIZ. Whether the button is enabled is left as the caller
        // set it.
        ui.checkable = true;
        ui.checked = id == ID_SEARCH_BIZ + m_nSearchBy;
        return true;
    case ID_KIND_ALL:
    case ID_KIND_PERSON:
    case ID_KIND_SHOP:
        ui.checkable = true;
        ui.checked = id == ID_KIND_ALL + m_nCustomerKind;
        return true;
    default: return false;
    }
}
