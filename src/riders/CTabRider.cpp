/*
 * Builds a rider grid page and keeps it filled: the columns come first, then the stored layout,
 * and on the rider search page the rows are read at once. Ribbon commands enter through
 * OnPageCommand, which searches, filters and opens riders and hands the rest to OnListCommand. The
 * search type, the ribbon's company and the filter text are the state these steps share. Changes
 * made elsewhere arrive through a subscription and refresh a listed row. OnInitialUpdate has to
 * follow construction, because the constructor leaves the grid without columns.
 */
#include "riders/CTabRider.h"
#include "mainframe/CDlgKindRider.h"
#include "platform/MessageBox.h"

#include "controls/ReportGridFrame.h"
#include "controls/YesNoIcons.h"
#include "core/CObjCompany.h"
#include "core/CObjRiderDetail.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "riders/CRecordRiderDetail.h"
#include "riders/CDlgRiderInfo.h"
#include "riders/CDlgRiderInfoTruck.h"
#include "riders/CRiderOpeners.h"
#include "services/CRiderService.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
using C = CReportColumn;
constexpr int L = C::AlignLeft;
constexpr int M = C::AlignCenter;
constexpr int R = C::AlignRight;
constexpr int I = C::AlignCenter | C::IconCenter;
constexpr int kTab = CMainFrame::TabRider;

// The fields of ColumnDef with the caption as a narrow UTF-8 string, which ColumnSet converts.
struct Def {
    const char* caption;
    int width;
    int alignment;
    bool hidden;
};

// The position in this table becomes the column's item index. The cell numbers and the Excel flags
// of the commands count in the same order (이름 is 3, 잔액 is 8), so a column put in or moved here
// shifts them too.
const Def kSearch[] = {
    {"No", 40, M, true},          {"ID", 40, M, true},          {"소속사", 80, M, false},
    {"이름", 83, L, false},        {"사번", 83, R, false},        {"단말기", 80, R, false},
    {"휴대폰", 80, R, false},      {"전화", 80, R, true},         {"잔액", 60, R, false},
    {"기사그룹", 80, M, false},    {"차종", 60, R, false},        {"오더보임", 100, R, false},
    {"납입상태", 60, R, false},    {"추가차감", 60, R, false},    {"전일잔액", 60, R, true},
    {"일차감액", 60, R, false},    {"서버", 40, I, true},         {"일비", 40, I, true},
    {"제한", 40, I, false},        {"출발지", 60, L, true},       {"Post", 60, L, true},
    {"주소1", 80, L, false},       {"주소2", 70, L, true},        {"주민번호", 50, L, false},
    {"입사일", 70, M, false},      {"퇴사", 40, I, false},        {"퇴사일", 70, M, false},
    {"선불제", 40, I, true},       {"SMS배차", 40, I, true},      {"면허번호", 80, L, true},
    {"PDA차단", 40, I, false},     {"공유차단", 40, I, false},    {"메모", 120, L, false},
    {"가상계좌", 60, L, false},    {"보험", 40, I, true},         {"종류", 40, M, true},
    {"증권번호", 120, L, true},    {"가입일", 80, M, true},       {"만기일", 80, M, true},
    {"최근보험납부일", 80, M, true}, {"최근보험납부금액", 80, R, true}, {"보험메모", 120, L, true},
    {"차량번호", 80, L, true},     {"자사현금요율", 65, R, false}, {"자사신용요율", 65, R, false},
    {"타사현금요율", 65, R, false}, {"타사신용요율", 65, R, false}, {"자사트럭현금요율", 85, R, false},
    {"자사트럭신용요율", 85, R, false}, {"타사트럭현금요율", 85, R, false}, {"타사트럭신용요율", 85, R, false},
    {"자사지하철현금요율", 85, R, false}, {"자사지하철신용요율", 85, R, false},
    {"타사지하철현금요율", 85, R, false}, {"타사지하철신용요율", 85, R, false},
};

// Qt stacks override cursors, so each set needs its own restore; the destructor does it on
// whatever path leaves the scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

QVector<CTabRider::ColumnDef> CTabRider::ColumnSet(int pageId)
{
    QVector<ColumnDef> out;
    if (pageId != PageSearch)
        return PageColumnSet(pageId);
    for (const Def& d : kSearch)
        out.append({QString::fromUtf8(d.caption), d.width, d.alignment, d.hidden});
    return out;
}

CTabRider::CTabRider(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame), m_nPageId(pageId)
{
    // The page and its grid carry their numeric ids as object names, so they can be looked up by
    // id.
    setObjectName(QString::number(pageId));
    setProperty("pageId", pageId);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(kGridId));
    column->addWidget(m_pGrid);
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnRowDblClicked(record); });
    connect(m_pGrid, &CReportControl::rowClicked, this, &CTabRider::OnRowClick);
    connect(m_pGrid, &CReportControl::rowRClicked, this, &CTabRider::OnRowRClick);
    // Only the kind and unkind pages get this opener; on the others it stays empty. Open gives
    // null when there is no rider to show, and the user is told so. Otherwise the dialog is given
    // a callback that loads this page's list again.
    if (pageId == PageKind || pageId == PageUnkind)
        m_fnKindRider = [this](int riderId, int mode, int registrationId) {
            CDlgKindRider* dlg = CDlgKindRider::Open(m_app, this, riderId, mode, registrationId);
            if (!dlg) {
                AfxMessageBox(CDlgKindRider::NoRiderText());
                return;
            }
            dlg->SetReloadTarget(this, [this] { ReloadKindRiders(); });
        };
}

CTabRider::~CTabRider()
{
    // A page destroyed before its set-up has no columns, and saving it would replace the stored
    // layout with an empty one.
    if (m_bSetUp)
        SaveLayout();
}

void CTabRider::OnInitialUpdate()
{
    // Order matters: the stored layout is applied to columns that must already exist, and rows are
    // loaded last. The period pages stay empty here until their query command is given.
    SetupColumns();
    m_bSetUp = true;
    LoadLayout();
    if (m_nPageId == PageSearch) {
        if (CPloverDoc* doc = m_app.Document())
            m_subRiders = doc->Changes().On<CRiderChange>([this](const CRiderChange& c) { OnRiderChange(c); });
        LoadRiders();
    }
}

void CTabRider::SetupColumns()
{
    // Both lists are emptied first, so the icons are not doubled if this runs again. The model is
    // handed the address of m_icons, which is why the icons live in a member and not in a local.
    m_imageList.Clear();
    AddYesNoIcons(m_imageList);
    m_icons.clear();
    for (int i = 0; i < m_imageList.GetImageCount(); ++i)
        m_icons.append(m_imageList.Icon(i));
    CReportModel* model = m_pGrid->GetModel();
    model->SetImageList(&m_icons);
    SetUpReportGrid(m_pGrid, m_app);
    m_pGrid->GetView()->setRootIsDecorated(false);

    const QVector<ColumnDef> defs = ColumnSet(m_nPageId);
    for (int i = 0; i < defs.size(); ++i) {
        const ColumnDef& d = defs[i];
        auto* col = new CReportColumn(i, d.caption, d.width, true, -1, true, true);
        col->SetAlignment(d.alignment);
        // The column joins the grid before it is hidden, so a hidden column still holds its index
        // and the later ones do not move up.
        m_pGrid->AddColumn(col);
        if (d.hidden)
            col->SetVisible(false);
    }
    if (ShowsGroupBox(m_nPageId))
        model->ShowGroupBox(true);
    m_pGrid->Populate();
    m_pGrid->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    FillCompanyCombos();
}

void CTabRider::FillCompanyCombos()
{
    const CPloverDoc* doc = m_app.Document();
    for (int id : {int(ID_COMPANY), int(ID_PERIOD_COMPANY)}) {
        QComboBox* combo = RibbonCombo(id);
        if (!combo)
            continue;
        // The own company goes in at index 1 whenever it turns up, the others are appended. With
        // companies 5, 7 and 9 and 7 logged in, the entries become 0, 7, 5, 9. Without a document
        // only the 0 entry remains.
        combo->clear();
        combo->addItem(QStringLiteral("전체회사"), 0);
        if (doc) {
            for (const CObjCompany* c : doc->m_arrOurCompany) {
                if (!c)
                    continue;
                if (c->m_nCompanyID == m_app.m_nCompanyCode)
                    combo->insertItem(1, c->m_strName, c->m_nCompanyID);
                else
                    combo->addItem(c->m_strName, c->m_nCompanyID);
            }
        }
        combo->setCurrentIndex(0);
    }
}

void CTabRider::LoadLayout()
{
    // Section and entry are the same for every page id, so only the rider search may read and
    // write them; another page would overwrite its columns.
    if (m_nPageId == PageSearch)
        LoadGridLayout(m_pGrid, LayoutSection(), LayoutEntry()); // an unreadable value leaves the columns as built
}

void CTabRider::SaveLayout()
{
    if (m_nPageId == PageSearch)
        SaveGridLayout(m_pGrid, LayoutSection(), LayoutEntry());
}

QComboBox* CTabRider::RibbonCombo(int id) const
{
    // Null without a frame, without a ribbon, or when the tab has no combo box of that id; callers
    // test for it.
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    return ribbon ? ribbon->ControlAs<QComboBox>(kTab, id) : nullptr;
}

int CTabRider::RibbonCompany() const
{
    QComboBox* combo = RibbonCombo(ID_COMPANY);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

void CTabRider::LoadRiders()
{
    // The old rows go and the empty grid is redrawn before the server is asked, so no outdated
    // riders stay on screen during the call.
    WaitCursor wait;
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    m_pGrid->RedrawControl();

    int riders = 0;
    int handsets = 0;
    // Balances are summed in 64 bits, because many int balances together can pass the int range.
    qint64 balance = 0;
    CRiderService service(m_app);
    // The callback adds one row per rider and counts along. Three riders with balances 10000,
    // -2000 and 5000, one of them without a PDA phone, give a totals row of 3 riders, 2 handsets
    // and 13000. A failed search gets no totals row, and the pane shows 0.
    const CResult<int> rows = service.SearchRiders(RibbonCompany(), m_nSearchType, [&](const CObjRiderDetail& d) {
        model->AddRecord(new CRecordRiderDetail(&d));
        ++riders;
        if (!d.m_strPdaPhone.isEmpty())
            ++handsets;
        balance += d.m_nBalance;
    });
    if (rows)
        model->AddRecord(new CRecordRiderDetail(riders, handsets, balance));
    m_pGrid->Populate();
    // The pane counts the riders; the totals row is not one.
    if (m_pFrame)
        m_pFrame->SetSearchCountPane(rows ? riders : 0);
}

bool CTabRider::UpdateRiderRecord(const CObjRiderDetail& rider)
{
    if (m_nPageId != PageSearch || rider.m_nRiderID <= 0)
        return false;
    CReportModel* model = m_pGrid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* row = dynamic_cast<CRecordRiderDetail*>(model->GetRecord(i));
        // The totals row has the same class as the rider rows, so it is ruled out before the ids
        // are compared.
        if (row && !row->IsTotal() && row->m_nRiderID == rider.m_nRiderID) {
            row->Refresh(&rider);
            m_pGrid->RedrawControl();
            return true;
        }
    }
    // A new row needs Populate to appear, while a refreshed one above only needs redrawing.
    model->AddRecord(new CRecordRiderDetail(&rider));
    m_pGrid->Populate();
    return true;
}

void CTabRider::OnRiderChange(const CRiderChange& change)
{
    if (change.nRiderID <= 0 || !change.Has(RiderContent))
        return;
    // The list is scanned before the server is asked, so a change to a rider who is not listed
    // costs no call. A failed read leaves the row as it was.
    CReportModel* model = m_pGrid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* row = dynamic_cast<CRecordRiderDetail*>(model->GetRecord(i));
        if (!row || row->IsTotal() || row->m_nRiderID != change.nRiderID)
            continue;
        CObjRiderDetail rider;
        rider.m_nRiderID = change.nRiderID;
        if (CRiderService(m_app).LoadRiderDetail(rider))
            UpdateRiderRecord(rider);
        return;
    }
}

bool CTabRider::UpdateActiveRiderList(CMainFrame* frame, const CObjRiderDetail& rider)
{
    // The cast gives null for a missing page or one of another class, and the call then returns
    // false.
    auto* page = frame ? qobject_cast<CTabRider*>(frame->ActivePage()) : nullptr;
    return page && page->UpdateRiderRecord(rider);
}

void CTabRider::ApplyFilter()
{
    // Both edits end up here with the same m_strFilter, so the one used last decides. The new text
    // is set first and Populate then rebuilds the rows with it.
    m_pGrid->SetFilterText(m_strFilter);
    m_pGrid->Populate();
}

void CTabRider::OnSearchEditChange(QLineEdit* edit)
{
    // The edit is remembered for the Enter command, which carries no widget. Typed text waits for
    // Enter, but emptying the edit lifts the filter at once. The QPointer turns null if the ribbon
    // destroys the edit.
    m_pSearchEdit = edit;
    if (edit && edit->text().isEmpty()) {
        m_strFilter.clear();
        ApplyFilter();
    }
}

void CTabRider::OnSearchEditEnter()
{
    if (!m_pSearchEdit)
        return;
    m_strFilter = m_pSearchEdit->text();
    ApplyFilter();
    m_pSearchEdit->setFocus();
}

void CTabRider::OnFilterEditChange(const QString& text)
{
    m_strFilter = text;
    ApplyFilter();
}

void CTabRider::OnRowDblClicked(CReportRecord* record)
{
    // The cast drops rows of other classes as well as a null record.
    auto* row = dynamic_cast<CRecordRiderDetail*>(record);
    if (m_nPageId == PageSearch && row && !row->IsTotal())
        OpenRiderRecord(row->m_nRiderID);
}

bool CTabRider::CanOpenRiderRecord() const
{
    return true;
}

bool CTabRider::OpenRiderRecord(int riderID)
{
    // Truck mode: the truck-driver record, with no presets.
    if (m_app.m_nQuickRiderInfoMode != 0) {
        if (CRiderOpeners::riderTruck)
            CRiderOpeners::riderTruck(this, riderID);
        else
            CDlgRiderInfoTruck::Open(m_app, this, riderID);
        return true;
    }
    // With "전체회사" chosen the ribbon gives 0, and the logged-in company is used, so a new rider
    // still gets a company.
    const int company = RibbonCompany() != 0 ? RibbonCompany() : m_app.m_nCompanyCode;
    if (CRiderOpeners::riderRecord) {
        CRiderOpeners::riderRecord(this, riderID, company);
        return true;
    }
    // Rider, company and frame are assigned before OnInitDialog, and the dialog runs only after
    // that. Each route returns true, so the command counts as handled whatever the user did in the
    // dialog.
    CDlgRiderInfo dlg(m_app, m_app.Document(), this);
    dlg.m_nRiderID = riderID;
    dlg.m_nCompanyCode = company;
    dlg.m_pFrame = m_pFrame;
    dlg.OnInitDialog();
    m_app.RunModal(dlg);
    return true;
}

bool CTabRider::OnPageCommand(int id)
{
    switch (id) {
    case ID_SEARCH_WORKING:
    case ID_SEARCH_LEFT:
    case ID_SEARCH_ALL:
        if (m_nPageId != PageSearch)
            return false;
        // The three ids follow one another, so the difference is the search type: 171 gives 0, 172
        // gives 1 and 173 gives 2. Renumbering them breaks this and the check marks of
        // OnUpdateListCommand.
        m_nSearchType = id - ID_SEARCH_WORKING;
        LoadRiders();
        return true;
    case ID_COMPANY:
        // Only the rider search reloads on a new company; elsewhere the command is just taken as
        // handled.
        if (m_nPageId == PageSearch)
            LoadRiders();
        return true;
    case ID_QUERY:
        if (m_nPageId != PageSearch)
            return LoadPeriodPage();
        LoadRiders();
        return true;
    case ID_SEARCH_EDIT: OnSearchEditEnter(); return true;
    // Nothing is left to do on Enter, as OnFilterEditChange has already filtered at each change.
    case ID_FILTER_EDIT: return true;
    case ID_RIDER_ADD: return OpenRiderRecord(0);
    default: return OnListCommand(id);
    }
}

bool CTabRider::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_SEARCH_EDIT:
    case ID_FILTER_EDIT:
    case ID_COMPANY: ui.enabled = true; return true;
    case ID_RIDER_ADD: ui.enabled = CanOpenRiderRecord(); return true;
    default: return OnUpdateListCommand(id, ui);
    }
}
