/*
 * Hosts one report page, chosen by its ID, in a grid. Pages register callbacks for layout,
 * loading, commands and command state in a shared table, and the view looks them up by ID when it
 * needs them. Create builds the widget and runs OnInitialUpdate, which must come before other use
 * because it sets the page ID and the columns. After that LoadReport fills the grid, while
 * OnPageCommand and OnUpdatePageCommand handle the common commands and pass the rest to the page.
 * Search box, date fields and combos belong to the main frame, which may be null.
 */
#include "reports/CReportView.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/ExportReportToExcel.h"
#include "controls/ReportColumnFit.h"
#include "controls/ReportGridFrame.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportGridPainter.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRow.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

#include <span>

namespace {
QHash<int, CReportView::Page>& Pages()
{
    // A function-local static is built at first use, so a page can register during static
    // initialisation without depending on its order.
    static QHash<int, CReportView::Page> pages;
    return pages;
}

constexpr int kBankPages[] = {101, 102, 222, 105, 150, 177, 287, CReportView::PageCompanyInfo,
                               CReportView::PageCenterInfo};
constexpr int kReportPages[] = {226, 224, 232, 233, 110, 111, 135, 161};
constexpr int kSmsPages[] = {255, 253};

template <size_t N> bool In(const int (&ids)[N], int id)
{
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

bool IsLedger(int pageId) { return pageId == 101 || pageId == 105; }

// Qt stacks override cursors, so each set needs one restore; the destructor gives it on every way
// out of the scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

const QString kLayoutSection = QStringLiteral("ReportView");
} // namespace

// Registering an ID again replaces the earlier page. Views already open use the new callbacks from
// then on, since they look the page up at each use.
void CReportView::RegisterPage(int pageId, Page page) { Pages().insert(pageId, std::move(page)); }

void CReportView::UnregisterPage(int pageId) { Pages().remove(pageId); }

bool CReportView::HasPage(int pageId) { return Pages().contains(pageId); }

// Returns null for an unregistered ID, so callers must test the result.
CReportView* CReportView::Create(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
{
    if (!HasPage(pageId))
        return nullptr;
    auto* view = new CReportView(app, frame, pageId, parent);
    view->OnInitialUpdate();
    return view;
}

CReportView::CReportView(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(pageId));
    // The ID travels as a property until OnInitialUpdate copies it into m_nPageId; the constructor
    // does not set that member.
    setProperty("pageId", pageId);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QStringLiteral("100"));
    column->addWidget(m_pGrid);
    connect(m_pGrid, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn* c) { OnGridClick(r, c); });
    // The search box is shared by the views, so only the active page may react to it. With this as
    // context, Qt drops the connection when the view is destroyed.
    if (m_pFrame && m_pFrame->m_edtBankSearch)
        connect(m_pFrame->m_edtBankSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (IsActivePage())
                OnSearchTextChanged(text);
        });
}

CReportView::~CReportView()
{
    // A view that never finished its set-up must not overwrite the stored layout. The grid is a
    // child widget and still exists here, because QWidget deletes its children after this body.
    if (m_bSetUp)
        SaveLayout(m_nPageId);
}

// Gives the index of the column a page is sorted by on loading, or -1 for no preset.
int CReportView::SortPreset(int pageId)
{
    switch (pageId) {
    case 101: case 150: case 233: case 161: return 0;
    case 110: case 111: case 135: return 1;
    case 105: return 3;
    default: return -1;
    }
}

bool CReportView::HasHeaderRows(int pageId)
{
    static const int ids[] = {101, 102, 105, 150, 177, 222, 224, 226, 232, 287};
    return In(ids, pageId);
}

// Names the entry under which a page's grid layout is stored. An empty name means the layout is
// neither loaded nor saved, which holds for pages other than 224 and 233.
QString CReportView::LayoutEntry(int pageId)
{
    if (pageId == 224)
        return QStringLiteral("REPORT_DAY");
    if (pageId == 233)
        return QStringLiteral("REPORT_LIST");
    return QString();
}

// Builds one flag per column for the export: 1 for text, 0 for number. Columns 0 to 22 start as
// text and each page then clears its number columns; a page not listed gives nullopt and cannot be
// exported. When a page gains or moves a column, its ranges here must follow.
std::optional<std::array<unsigned char, 100>> CReportView::ExcelTextFlags(int pageId)
{
    std::array<unsigned char, 100> flags{};
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = i <= 22 ? 1 : 0;
    // Both ends are included: numbers(8, 10) clears columns 8, 9 and 10.
    auto numbers = [&flags](int from, int to) {
        for (int i = from; i <= to; ++i)
            flags[size_t(i)] = 0;
    };
    switch (pageId) {
    case 101: numbers(8, 10); break;
    case 102: numbers(1, 8); break; // 9 and 10 are rate texts ("%d원", "%d%%")
    case 222: numbers(2, 9); break; // as 102, one column to the right
    case 105: numbers(0, 1); numbers(6, 8); break;
    case 110: numbers(0, 0); numbers(9, 9); break;
    case 111: numbers(0, 0); numbers(8, 8); break;
    case 150: numbers(3, 5); break;
    case 177: case 287: numbers(3, 3); break;
    case 224: numbers(1, 10); break;
    case 226: numbers(1, 11); break;
    case 232: numbers(1, 8); break;
    // Columns 23 to 25 are 0 already; the call changes 20 to 22.
    case 233: numbers(20, 25); break;
    case 255: numbers(0, 0); break;
    case 135: case 161: case 253: break;
    default: return std::nullopt;
    }
    return flags;
}

// Maps a page to the main frame's tab by searching the three lists; an ID in none of them gives 0.
int CReportView::SectionOf(int pageId)
{
    if (In(kBankPages, pageId))
        return CMainFrame::TabBank;
    if (In(kReportPages, pageId))
        return CMainFrame::TabReport;
    if (In(kSmsPages, pageId))
        return CMainFrame::TabSms;
    return 0;
}

void CReportView::OnInitialUpdate()
{
    m_nPageId = property("pageId").toInt();
    SetUpReportGrid(m_pGrid, m_app);
    // A copy, so the callback stays valid even if the table changes while it runs.
    const Page page = Pages().value(m_nPageId);
    if (page.layout)
        page.layout(*this);
    if (HasHeaderRows(m_nPageId))
        m_pGrid->GetModel()->ShowHeaderRecords(true);
    if (m_nPageId == 150)
        FillBranchCombo();
    m_pGrid->Populate();
    m_bSetUp = true;
    // The stored layout applies to existing columns, so it must come after the page's layout
    // callback has added them.
    LoadLayout(m_nPageId);
    FitColumnsToContent(m_pGrid);
}

CReportColumn* CReportView::AddColumn(const QString& caption, int width, int alignment, bool autoSize, int icon)
{
    // Item indexes are handed out in call order and tie a column to the record cell of that index.
    // A page must therefore add its columns in the order in which its records add their cells.
    auto* column = new CReportColumn(m_nNextItem++, caption, width, autoSize, icon, true, true);
    column->SetAlignment(alignment);
    m_pGrid->AddColumn(column);
    column->SetAllowDrag(false);
    return column;
}

void CReportView::ClearGrid()
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    model->RemoveAllHeaderRecords();
    m_pGrid->RedrawControl();
}

// Totals are header records, apart from the body rows: the record count and the check marks do not
// include them. They need a page listed in HasHeaderRows to be shown.
void CReportView::AddTotalRecord(CReportRecord* record) { m_pGrid->GetModel()->AddHeaderRecord(record); }

void CReportView::AddRecord(CReportRecord* record) { m_pGrid->AddRecord(record); }

void CReportView::Populate() { m_pGrid->Populate(); }

bool CReportView::IsActivePage() const { return m_pFrame && m_pFrame->ActivePage() == this; }

// Reloads the page: checks the dates, sets the sort column, runs the page's loader, then refreshes
// the grid and the count. It does not clear the grid, so a loader that replaces rows has to call
// ClearGrid itself.
void CReportView::LoadReport()
{
    WaitCursor wait;
    if ((m_nPageId == 110 || m_nPageId == 111 || m_nPageId == 233) && m_pFrame && m_pFrame->m_dtReportFrom &&
        m_pFrame->m_dtReportTo) {
        const QDateTime now = QDateTime::currentDateTime();
        // One date in the future is enough for the message. It is only a notice: loading goes on
        // afterwards.
        if (m_pFrame->m_dtReportFrom->dateTime() > now || m_pFrame->m_dtReportTo->dateTime() > now)
            AfxMessageBox(QStringLiteral("선택하신 날짜가 오늘 이후의 날짜입니다\n\n예전 날짜를 선택해 주세요."));
    }
    CReportModel* model = m_pGrid->GetModel();
    const int sort = SortPreset(m_nPageId);
    // The upper bound guards against a layout with fewer columns than the preset expects.
    if (sort >= 0 && sort < model->GetColumnCount())
        model->SetSortColumn(model->GetColumn(sort), false);
    const Page page = Pages().value(m_nPageId);
    if (page.loader) {
        page.loader(*this);
        m_pGrid->Populate();
        FitColumnsToContent(m_pGrid);
    }
    ShowRecordCount();
}

void CReportView::ShowRecordCount()
{
    if (m_pFrame)
        m_pFrame->SetSearchCountPane(m_pGrid->GetModel()->GetRecordCount());
}

void CReportView::LoadLayout(int pageId)
{
    const QString entry = LayoutEntry(pageId);
    if (entry.isEmpty())
        return;
    // A value that cannot be read leaves the layout as built.
    LoadGridLayout(m_pGrid, kLayoutSection, entry);
}

void CReportView::SaveLayout(int pageId)
{
    const QString entry = LayoutEntry(pageId);
    if (!entry.isEmpty())
        SaveGridLayout(m_pGrid, kLayoutSection, entry);
}

// Refills the frame's branch combo from the document's own companies, with the company ID as item
// data. Clearing first prevents duplicates when another view of this page is created; without a
// document the combo stays empty.
void CReportView::FillBranchCombo()
{
    QComboBox* combo = m_pFrame ? m_pFrame->m_cmbBankBranch2 : nullptr;
    if (!combo)
        return;
    combo->clear();
    if (CPloverDoc* doc = m_app.Document())
        for (const CObjCompany* c : doc->m_arrOurCompany)
            combo->addItem(c->m_strName, c->m_nCompanyID);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void CReportView::OnExportExcel()
{
    if (!m_app.m_bRightExcel)
        return;
    const auto flags = ExcelTextFlags(m_nPageId);
    if (!flags)
        return;
    // The span only views the array inside flags, which therefore has to live until the export
    // returns.
    m_nLastExport = ExportGridToExcel(m_app, m_pGrid, std::span<const unsigned char>(*flags));
    // Only page 233 writes a log entry, after the export so that its result can go in. Company 0
    // is logged when the combo is missing or has no selection.
    if (m_nPageId == 233) {
        QComboBox* company = m_pFrame ? m_pFrame->m_cmbReportCompany : nullptr;
        const int companyID = company && company->currentIndex() >= 0 ? company->currentData().toInt() : 0;
        m_app.WriteCuFindLog(companyID, m_app.m_strUserName, 2, m_nLastExport);
    }
}

void CReportView::OnPrintPreview()
{
    if (!m_app.m_bRightExcel)
        return;
    // A preview function that has been set replaces the standard preview entirely, but still needs
    // the Excel right tested above.
    if (m_fnPreview) {
        m_fnPreview(*this);
        return;
    }
    PreviewGrid(m_app, m_pGrid, this);
}

void CReportView::OnPrint()
{
    if (!m_app.m_bRightExcel)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        CReportGridPainter::Print(*m_pGrid->GetModel(), &printer);
}

void CReportView::OnGridClick(CReportRecord* record, CReportColumn* column)
{
    // GetItemIndex gives the cell a column belongs to, not its place on screen; cell 0 holds the
    // check mark.
    if (m_nPageId != 253 || !record || !column || column->GetItemIndex() != 0)
        return;
    auto* checked = dynamic_cast<ICheckedRecord*>(record);
    if (!checked)
        return;
    const bool now = !checked->IsChecked();
    checked->SetChecked(now);
    // SetChecked need only store the flag as far as the interface goes, so the cell is set here as
    // well; for a record that updates its own cell this repeats the same value.
    if (auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(record->GetItem(0)))
        cell->SetValue(now ? 1 : 0, 1, 2);
    m_pGrid->RedrawControl();
}

// Toggles the marks of the rows in the grid. If one or more is checked, they are all cleared,
// otherwise all are set: with 1 of 5 checked the first call leaves 0 and the next checks 5.
void CReportView::OnSelectAllRows()
{
    if (m_nPageId != 253)
        return;
    CReportModel* model = m_pGrid->GetModel();
    // The rows are collected first because the new state depends on all of them, so none may
    // change before the scan is done.
    std::vector<ICheckedRecord*> shown;
    for (int i = 0; i < model->GetRowCount(); ++i) {
        const CReportRow* row = model->GetRow(i);
        if (!row || row->IsGroupRow() || row->IsPreviewRow() || row->bPinned)
            continue;
        if (auto* r = dynamic_cast<ICheckedRecord*>(row->GetRecord()))
            shown.push_back(r);
    }
    bool anyChecked = false;
    for (const ICheckedRecord* r : shown)
        anyChecked = anyChecked || r->IsChecked();
    for (ICheckedRecord* r : shown) {
        r->SetChecked(!anyChecked);
        // ICheckedRecord knows nothing of cells, so a cross-cast leads back to the record. It
        // cannot fail here, since the pointers were obtained from CReportRecord objects.
        if (auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(dynamic_cast<CReportRecord*>(r)->GetItem(0)))
            cell->SetValue(anyChecked ? 0 : 1, 1, 2);
    }
    m_pGrid->RedrawControl();
    m_pGrid->Populate();
}

void CReportView::OnSearchTextChanged(const QString& text)
{
    m_pGrid->SetFilterText(text);
    m_pGrid->Populate();
}

// Returns true if the command was handled. The common IDs are served here first; what is left goes
// to the page's own command callback, and without one the result is false.
bool CReportView::OnPageCommand(int id)
{
    switch (id) {
    case 974: LoadReport(); return true;
    case 32773: OnExportExcel(); return true;
    case 57609: OnPrintPreview(); return true;
    case 57607: OnPrint(); return true;
    case 349:
        if (!IsLedger(m_nPageId))
            return false;
        {
            // If every flag is on, the boxes go off; if just one is off, they all go on.
            bool all = true;
            for (bool f : m_bLedgerFilter)
                all = all && f;
            // Page 101 has no boxes for 6 and 7: they stay on.
            const int last = m_nPageId == 105 ? 7 : 5;
            for (int i = 0; i <= last; ++i)
                m_bLedgerFilter[size_t(i)] = !all;
        }
        return true;
    case 541: OnSelectAllRows(); return m_nPageId == 253;
    default:
        if (id >= 343 && id <= 348 && IsLedger(m_nPageId)) {
            // The IDs 343 to 348 stand for flags 0 to 5, so 345 flips flag 2. Only the flag
            // changes here; the rows are not reloaded.
            m_bLedgerFilter[size_t(id - 343)] = !m_bLedgerFilter[size_t(id - 343)];
            return true;
        }
        if (const Page page = Pages().value(m_nPageId); page.command)
            return page.command(*this, id);
        return false;
    }
}

// Sets the enabled and checked state for the commands of OnPageCommand; the two must be kept in
// step when an ID is added.
bool CReportView::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case 974: ui.enabled = true; return true;
    case 32773:
        ui.enabled = m_app.m_bRightExcel;
        // Updating the export command also shows or hides the ledger filter group, so the group
        // follows the page whose commands are being updated.
        if (m_pFrame && m_pFrame->m_grpBankKinds)
            m_pFrame->m_grpBankKinds->setVisible(IsLedger(m_nPageId));
        return true;
    case 57609:
    case 57607: ui.enabled = m_app.m_bRightExcel; return true;
    case 349: {
        bool all = true;
        for (bool f : m_bLedgerFilter)
            all = all && f;
        ui.enabled = IsLedger(m_nPageId);
        ui.checkable = true;
        // The box for all kinds is checked only while every flag is on, so switching one kind off
        // clears it at the next update.
        ui.checked = IsLedger(m_nPageId) && all;
        return true;
    }
    case 541: ui.enabled = m_nPageId == 253; return true;
    default:
        if (id >= 343 && id <= 348) {
            ui.enabled = IsLedger(m_nPageId);
            ui.checkable = true;
            ui.checked = m_bLedgerFilter[size_t(id - 343)];
            return true;
        }
        if (const Page page = Pages().value(m_nPageId); page.update)
            return page.update(*this, id, ui);
        return false;
    }
}
