/*
 * Shows a list of companies beside the ledger of one of them. The list is loaded once by
 * OnInitialUpdate; a click only remembers the company in m_nCompany, while a double click or the
 * query command also loads its ledger. The period comes from the frame's date controls and the
 * kinds from m_bKindFilter. Switching a kind changes only the flag, so the ledger on screen stays
 * as it was until the next load. Ribbon commands arrive through OnPageCommand, and
 * OnUpdatePageCommand reports the same flags back as check marks.
 */
#include "reports/CTabBankReport.h"

#include "controls/ReportColumnFit.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "reports/BankLedgerRows.h"
#include "reports/CRecordBankCom.h"
#include "reports/CRecordBankReport.h"
#include "services/COfficeService.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTreeView>

namespace {

struct ColumnSpec {
    const char* caption;
    int width;
    int alignment;
};

constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;

const ColumnSpec kCompanyColumns[] = {{"회사명", 90, L}, {"대표전화", 80, L}, {"충전금", 60, R}};
const ColumnSpec kLedgerColumns[] = {
    {"거래일시", 120, R}, {"거래구분", 80, L}, {"거래내용", 350, L}, {"발주사", 80, R},
    {"수주사", 80, R},   {"기사명", 80, R},   {"출발지", 80, R},    {"도착지", 80, R},
    {"입금액", 80, R},   {"출금액", 80, R},   {"거래후잔액", 100, R}, {"접수일", 120, R}};

// The position in the table becomes the index of the column, so a caption inserted in the middle
// shifts the index of those after it.
template <size_t N>
void AddColumns(CReportControl* grid, const ColumnSpec (&columns)[N])
{
    int i = 0;
    for (const ColumnSpec& c : columns) {
        auto* column = new CReportColumn(i++, QString::fromUtf8(c.caption), c.width, true, -1, true, true);
        column->SetAlignment(c.alignment);
        grid->AddColumn(column);
    }
}

// A missing date control counts as today.
QDate DateOf(const QDateTimeEdit* edit) { return edit ? edit->date() : QDate::currentDate(); }

// Restores the cursor on every way out of the scope. Qt keeps override cursors on a stack, so each
// one set needs exactly one restore.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Only creates the grids and connects them. Columns, icons and data wait for OnInitialUpdate,
// which reads the page ID back from the property set here.
CTabBankReport::CTabBankReport(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(pageId));
    setProperty("pageId", pageId);
    m_wndCompanies = new CReportControl(this);
    m_wndCompanies->setObjectName(QStringLiteral("990"));
    m_wndLedger = new CReportControl(this);
    m_wndLedger->setObjectName(QStringLiteral("991"));
    connect(m_wndCompanies, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnCompanyClick(r); });
    connect(m_wndCompanies, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnCompanyDblClk(r); });
}

void CTabBankReport::OnInitialUpdate()
{
    // Any other page ID leaves both grids without columns and rows.
    if (property("pageId").toInt() != 256)
        return;
    // Both models get the address of this member, so the icons are filled in first and the vector
    // has to stay in place while the grids use it.
    m_icons.clear();
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    for (CReportControl* grid : {m_wndCompanies, m_wndLedger}) {
        grid->GetModel()->SetImageList(&m_icons);
        SetUpReportGrid(grid, m_app);
        grid->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    }
    AddColumns(m_wndCompanies, kCompanyColumns);
    CReportModel* companies = m_wndCompanies->GetModel();
    // Needs the columns to be there already, as it fetches the first one from the model.
    companies->SetSortColumn(companies->GetColumn(0), true);
    // The total of the ledger is a header record, so header records have to be switched on for it
    // to show.
    m_wndLedger->GetModel()->ShowHeaderRecords(true);
    AddColumns(m_wndLedger, kLedgerColumns);
    m_wndCompanies->Populate();
    m_wndLedger->Populate();
    LoadCompanies();
}

// A failed query leaves the list empty. m_nCompany is not reset, so the query command still works
// for the company picked before.
void CTabBankReport::LoadCompanies()
{
    m_wndCompanies->GetModel()->RemoveAllRecords();
    COfficeService office(m_app);
    const auto rows = office.BankCompanies(m_app.m_nCompanyCode);
    if (rows)
        for (const auto& r : rows.Value())
            m_wndCompanies->AddRecord(new CRecordBankCom(r.nCompanyID, r.strTel, r.nBalance));
    m_wndCompanies->Populate();
}

// Replaces the rows and the total together. The company is passed on as given; it is 0 when the
// query command runs before any company was picked.
void CTabBankReport::LoadLedger(int company)
{
    WaitCursor wait;
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtBankFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtBankTo : nullptr);
    CReportModel* model = m_wndLedger->GetModel();
    model->RemoveAllRecords();
    // Header records are kept apart from the rows. Without this call the totals of earlier loads
    // would stay and pile up.
    model->RemoveAllHeaderRecords();
    COfficeService office(m_app);
    const auto rows = office.CompanyLedger(company, first, last, m_bKindFilter);
    // A failed query is treated as a ledger without rows, so a total record is still built and the
    // code below needs no case of its own.
    auto built = BankLedgerRows::Company(rows ? rows.Value() : std::vector<COfficeService::tagCompanyLedgerRow>());
    for (auto& row : built.rows)
        m_wndLedger->AddRecord(row.release());
    model->AddHeaderRecord(built.total.release());
    m_wndLedger->Populate();
    // Comes after Populate, since the widths are fitted to the content.
    FitColumnsToContent(m_wndLedger);
    if (m_pFrame)
        m_pFrame->SetSearchCountPane(model->GetRecordCount());
}

void CTabBankReport::OnCompanyClick(CReportRecord* record)
{
    // The cast gives null for a null record and for any other record type, and the earlier choice
    // then stays.
    if (auto* company = dynamic_cast<CRecordBankCom*>(record))
        m_nCompany = company->GetCompanyID();
}

void CTabBankReport::OnCompanyDblClk(CReportRecord* record)
{
    auto* company = dynamic_cast<CRecordBankCom*>(record);
    if (!company)
        return;
    m_nCompany = company->GetCompanyID();
    LoadLedger(m_nCompany);
}

void CTabBankReport::OnQuery() { LoadLedger(m_nCompany); }

// IDs 343 to 348 stand for flags 0 to 5, so 345 switches flag 2. The array has two more flags
// without an ID of their own here; in this class only OnSelectAllKinds changes them.
void CTabBankReport::OnKindFilter(int id)
{
    if (id >= 343 && id <= 348)
        m_bKindFilter[size_t(id - 343)] = !m_bKindFilter[size_t(id - 343)];
}

// Looks at all eight flags, including the two that have no command of their own.
bool CTabBankReport::AllKinds() const
{
    for (bool f : m_bKindFilter)
        if (!f)
            return false;
    return true;
}

// One flag off is enough to make this switch everything on; only when all are on does it clear
// them. After 345 was switched off, the first call sets all eight flags and the second clears all
// eight.
void CTabBankReport::OnSelectAllKinds()
{
    const bool to = !AllKinds();
    m_bKindFilter.fill(to);
}

void CTabBankReport::OnExcel()
{
    // Checked here as well as in OnUpdatePageCommand, so the command does nothing without the
    // right however it arrives. m_nLastExport then keeps its previous value.
    if (!m_app.m_bRightExcel)
        return;
    const std::array<unsigned char, 100> numbers{};
    m_nLastExport = ExportGridToExcel(m_app, m_wndLedger, std::span<const unsigned char>(numbers));
}

bool CTabBankReport::OnPageCommand(int id)
{
    switch (id) {
    case 974: OnQuery(); return true;
    case 349: OnSelectAllKinds(); return true;
    case 32773: OnExcel(); return true;
    default:
        // The same range is tested here, in OnKindFilter and in the update method; a new kind ID
        // has to be added in all three.
        if (id >= 343 && id <= 348) {
            OnKindFilter(id);
            return true;
        }
        return false;
    }
}

bool CTabBankReport::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case 974: ui.enabled = true; return true;
    case 349:
        ui.enabled = true;
        ui.checkable = true;
        ui.checked = AllKinds();
        return true;
    case 32773:
        ui.enabled = m_app.m_bRightExcel;
        // Updating the export command also makes the frame's group of kind filters visible.
        // Dropping this case would therefore affect more than the Excel button.
        if (m_pFrame && m_pFrame->m_grpBankKinds)
            m_pFrame->m_grpBankKinds->setVisible(true);
        return true;
    default:
        if (id >= 343 && id <= 348) {
            ui.enabled = true;
            ui.checkable = true;
            ui.checked = m_bKindFilter[size_t(id - 343)];
            return true;
        }
        return false;
    }
}

// The company list keeps a width of 250 and the ledger starts at 255, leaving a gap of 5. A page
// 1000 wide gives the ledger 745; below 255 its width is held at 0 instead of turning negative.
void CTabBankReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_wndCompanies->setGeometry(0, 0, 250, height());
    m_wndLedger->setGeometry(255, 0, qMax(0, width() - 255), height());
}
