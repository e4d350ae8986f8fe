/*
 * Drives one salesman page, where a list on the left decides whose data the grid on the right
 * loads. OnInitialUpdate has to run after construction, since it reads the page id, builds the
 * columns for it and fills the list. A click stores the salesman's id and fee terms; a double
 * click or the load command then goes through LoadData to the page's own loader. The loaders read
 * that stored choice, and the settlement also reads the ribbon's dates.
 */
#include "customers/CTabBusinessForm.h"

#include "controls/CRecordBusiness.h"
#include "controls/CRecordReportBusiness.h"
#include "controls/ReportColumnFit.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "customers/CCustomerRowFollower.h"
#include "customers/CDlgSalesman.h"
#include "customers/CDlgSalesmanAdd.h"
#include "customers/CSalesmanChange.h"
#include "customers/SalesmanRights.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "services/CSalesmanService.h"

#include <QDateTimeEdit>

#include <algorithm>
#include <iterator>

namespace {
struct Column {
    const char* caption;
    int width;
};
// The position in the table becomes the column's index, so the order here has to match the order
// of the record's cells.
const Column kSalesmanColumns[] = {{"소속사", 80}, {"이름", 70}, {"연락처", 100}, {"메모", 140}};
const Column kSettlementColumns[] = {{"현금콜", 60},      {"신용콜", 60},      {"합계콜", 60},     {"현금금액", 100},
                                     {"신용금액", 100},   {"합계금액", 120},   {"현금수수료", 120}, {"신용수수료", 120},
                                     {"총수수료", 120},   {"영업비", 120}};
// The settlement's first three columns are calls; the others are money.
constexpr int kSettlementCallColumns = 3;

// A count below the table's length leaves out the trailing columns, and the remaining ones keep
// their indexes.
void AddColumns(CReportControl* grid, const Column* columns, int count, int alignment)
{
    for (int i = 0; i < count; ++i) {
        auto* column = new CReportColumn(i, QString::fromUtf8(columns[i].caption), columns[i].width, true);
        column->SetAlignment(alignment);
        grid->AddColumn(column);
    }
}

// Packs a date into one decimal number that sorts like the date: 5 March 2024 gives 20240000 + 300
// + 5 = 20240305.
int DayNumber(const QDate& d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}
} // namespace

// Creates the grids and connects the clicks but adds no columns. m_nPageID stays 0 until
// OnInitialUpdate reads the pageId property set here.
CTabBusinessForm::CTabBusinessForm(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(pageId));
    setProperty("pageId", pageId);
    m_pSalesmen = new CReportControl(this);
    m_pSalesmen->setObjectName(QString::number(IDC_SALESMEN));
    m_pData = new CReportControl(this);
    m_pData->setObjectName(QString::number(IDC_DATA));
    connect(m_pSalesmen, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnSalesmanClick(r); });
    connect(m_pSalesmen, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnSalesmanDblClick(r); });
}

CTabBusinessForm::~CTabBusinessForm()
{
    // Before set-up the grid has no columns, and saving it then would replace the remembered
    // layout with an empty one.
    if (m_bSetUp)
        SaveLayout();
}

void CTabBusinessForm::OnInitialUpdate()
{
    SetUpReportGrid(m_pSalesmen, m_app);
    m_pSalesmen->SetHeaderMenuEnabled(false);
    m_pSalesmen->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    AddColumns(m_pSalesmen, kSalesmanColumns, int(std::size(kSalesmanColumns)), CReportColumn::AlignLeft);
    m_pSalesmen->Populate();

    // Has to be set before the switch and LoadLayout below, which both go by it.
    m_nPageID = property("pageId").toInt();
    // The generic report page's column-header menu acts on the data grid.
    SetUpReportGrid(m_pData, m_app);
    m_pData->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    switch (m_nPageID) {
    case PageSettlement:
        // Without the right to see them the money columns are not there at
        // all (the header menu cannot show them either).
        AddColumns(m_pData, kSettlementColumns,
                   SalesmanAmountsShown(m_app) ? int(std::size(kSettlementColumns)) : kSettlementCallColumns,
                   CReportColumn::AlignCenter);
        break;
    case PageOrders: SetUpOrderColumns(); break;
    case PageCustomers: SetUpCustomerColumns(); break;
    default: break;
    }
    m_pData->Populate();
    m_bSetUp = true;
    // A saved layout applies to existing columns, so it is read after they have been added.
    LoadLayout();
    PlaceGrids();
    // With no document there is no hub to subscribe to, and the page relies on its own dialogs to
    // refresh the list.
    if (CPloverDoc* doc = m_app.Document())
        m_subSalesmen = doc->Changes().On<CSalesmanChange>([this](const CSalesmanChange&) { LoadSalesmen(); });
    if (m_nPageID == PageCustomers && !m_pFollower) {
        m_pFollower = std::make_unique<CCustomerRowFollower>(m_app, m_pData);
        m_pFollower->Follow();
    }
    LoadSalesmen();
}

// Replaces the list's rows only; the chosen salesman's id and fee terms are members and stay as
// they were.
void CTabBusinessForm::LoadSalesmen()
{
    m_pSalesmen->GetModel()->RemoveAllRecords();
    const CResult<std::vector<tagSalesmanRow>> rows = CSalesmanService(m_app).Salesmen(m_app.m_nCompanyCode);
    for (const tagSalesmanRow& r : rows.Value())
        m_pSalesmen->AddRecord(new CRecordBusiness(r.nSalesmanID, r.nCompanyID, r.strName, r.strPhone, r.strMemo,
                                                   r.nFee, r.nFeeKind, r.strLoginID, r.strPassword));
    m_pSalesmen->Populate();
}

// Gives null when the page has no frame or the frame has no ribbon, so callers check the result.
QDateTimeEdit* CTabBusinessForm::RibbonDate(int id) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    return ribbon ? ribbon->ControlAs<QDateTimeEdit>(CMainFrame::TabBusiness, id) : nullptr;
}

QDate CTabBusinessForm::FirstDay() const
{
    const QDateTimeEdit* edit = RibbonDate(RibbonIds::DateFrom);
    return edit ? edit->date() : QDate::currentDate();
}

QDate CTabBusinessForm::LastDay() const
{
    const QDateTimeEdit* edit = RibbonDate(RibbonIds::DateTo);
    return edit ? edit->date() : QDate::currentDate();
}

// The fee and its kind come from the last clicked row, not from the service, and are handed to
// each record with the call and amount sums.
void CTabBusinessForm::LoadSettlement()
{
    const int first = DayNumber(FirstDay());
    const int last = DayNumber(LastDay());
    m_pData->GetModel()->RemoveAllRecords();
    m_pData->RedrawControl();
    const CResult<std::vector<tagSalesData>> rows = CSalesmanService(m_app).SalesData(m_nSalesmanID, first, last);
    for (const tagSalesData& d : rows.Value())
        m_pData->AddRecord(new CRecordReportBusiness(d.nCashCalls, d.nCreditCalls, d.nCalls, d.nCashAmount,
                                                     d.nCreditAmount, d.nAmount, d.nCashCommission,
                                                     d.nCreditCommission, m_nFee, m_nFeeKind));
    m_pData->Populate();
    FitColumnsToContent(m_pData);
}

void CTabBusinessForm::LoadData()
{
    switch (m_nPageID) {
    case PageSettlement: LoadSettlement(); break;
    case PageOrders: LoadOrders(); break;
    case PageCustomers: LoadCustomers(); break;
    default: break;
    }
}

// Keeps the choice without loading anything. For null or a record of another type the cast gives
// null and the earlier choice stands.
void CTabBusinessForm::OnSalesmanClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordBusiness*>(record);
    if (!row)
        return;
    m_nSalesmanID = row->m_nSalesmanID;
    m_nFee = row->m_nFee;
    m_nFeeKind = row->m_nFeeKind;
}

void CTabBusinessForm::OnSalesmanDblClick(CReportRecord* record)
{
    // Tested here too, because OnSalesmanClick reports nothing back: without it, a double click on
    // another kind of row would reload the earlier salesman's data.
    if (!dynamic_cast<CRecordBusiness*>(record))
        return;
    OnSalesmanClick(record);
    LoadData();
}

void CTabBusinessForm::OnLoad()
{
    // 0 means that no salesman has been chosen yet.
    if (m_nSalesmanID == 0) {
        ShowMessageBox(QStringLiteral("영업기사를 선택하세요"), QStringLiteral("알림"), MB_OK);
        return;
    }
    LoadData();
}

int CTabBusinessForm::RunDialog(QDialog& dlg)
{
    return m_fnRunDialog ? m_fnRunDialog(dlg) : m_app.RunModal(dlg);
}

bool CTabBusinessForm::MayKeepSalesmen() const
{
    if (SalesmenEditable(m_app))
        return true;
    AfxMessageBox(NoSalesmanRightText(), MB_ICONWARNING);
    return false;
}

void CTabBusinessForm::OnNewSalesman()
{
    if (!MayKeepSalesmen())
        return;
    CDlgSalesmanAdd dlg(m_app, this);
    dlg.OnInitDialog();
    if (RunDialog(dlg) == QDialog::Accepted)
        LoadSalesmen();
}

void CTabBusinessForm::OnSalesmen()
{
    if (!MayKeepSalesmen())
        return;
    CDlgSalesman dlg(m_app, this);
    dlg.OnInitDialog();
    RunDialog(dlg);
    // The dialog's result is not looked at, so closing it in whatever way reads the list again.
    LoadSalesmen();
}

// True means the command was taken, even if it ended in a message; false leaves it to the caller.
bool CTabBusinessForm::OnPageCommand(int id)
{
    switch (id) {
    case ID_LOAD: OnLoad(); return true;
    case ID_NEW_SALESMAN: OnNewSalesman(); return true;
    case ID_SALESMEN: OnSalesmen(); return true;
    default: return false;
    }
}

// Loading stays enabled with no salesman chosen, because OnLoad then asks for one. The salesman
// commands use the same test as MayKeepSalesmen.
bool CTabBusinessForm::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_LOAD: ui.enabled = true; return true;
    case ID_NEW_SALESMAN:
    case ID_SALESMEN: ui.enabled = SalesmenEditable(m_app); return true;
    default: return false;
    }
}

void CTabBusinessForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceGrids();
}

// The list has a fixed 400 pixels, then comes a gap of 5, and the data grid takes the rest: 595 at
// a width of 1000. Below 405 the rest would be negative, hence the limit at 0.
void CTabBusinessForm::PlaceGrids()
{
    const int h = height();
    m_pSalesmen->setGeometry(0, 0, kListWidth, h);
    m_pData->setGeometry(kDataLeft, 0, std::max(0, width() - kDataLeft), h);
}
