/*
 * Lists a company's surcharge rules in three grids, by trip kind, by time and by weekday, and
 * adds, edits and deletes them through the fare service. m_nTable is the shared state: it picks
 * the visible grid, the query, the editor and the delete call, so it has to be set before the grid
 * is shown or loaded. Editors run modally through RunEditor, which reloads the grid when they are
 * accepted. Deletes hide the rows in place and reload the document's matching table.
 */
#include "fares/CDlgExtraCost.h"

#include "controls/CRecordCostByDay.h"
#include "controls/CRecordCostByTime.h"
#include "controls/CRecordCostByWay.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "fares/CDlgCostByTime.h"
#include "fares/CDlgCostByWay.h"
#include "fares/CDlgCostbyDay.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CFareService.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace {
// One grid column; its position in the array becomes the column's index, so reordering entries
// also changes the index each caption gets.
struct ColumnDef {
    const char* caption;
    int width;
    int align;
    bool visible;
};
// L means centred here, not left.
constexpr int L = CReportColumn::AlignCenter;
constexpr int R = CReportColumn::AlignRight;
const ColumnDef kWayColumns[] = {{"왕복할증", 60, R, true}, {"%/원", 35, L, true}, {"경유할증", 60, R, true},
                                 {"%/원", 35, L, true},     {"급송할증", 60, R, true}, {"%/원", 35, L, true}};
// The hidden NID column belongs to the rules that are deleted one by one by their id; the
// trip-kind grid has no such column.
const ColumnDef kTimeColumns[] = {{"NID", 60, L, false},     {"구분", 35, L, true},   {"시작시간", 60, L, true},
                                  {"종료시간", 60, L, true}, {"할증액", 60, R, true}, {"%/원", 35, L, true}};
const ColumnDef kDayColumns[] = {{"NID", 60, L, false}, {"요일", 60, L, true}, {"할증액", 60, R, true},
                                 {"%/원", 35, L, true}};
} // namespace

CDlgExtraCost::CDlgExtraCost(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("요금 할증 설정"));
    setSizeGripEnabled(true);
    resize(420, 400);

    auto button = [this](const char* caption, int id) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        // Without this, Enter in the dialog could press one of these buttons, as QDialog makes its
        // push buttons auto-default.
        b->setAutoDefault(false);
        return b;
    };
    const char* const radioCaptions[3] = {"왕복/경유 설정", "시간별 설정", "요일별 설정"};
    const int radioIds[3] = {kWayRadioId, kTimeRadioId, kDayRadioId};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_pRadio[i] = new QRadioButton(QString::fromUtf8(radioCaptions[i]), this);
        m_pRadio[i]->setObjectName(QString::number(radioIds[i]));
        group->addButton(m_pRadio[i], i);
        // clicked is emitted for the user's action but not for setChecked, so WriteControls can
        // check a radio without starting OnTable again. The index i is the table number used
        // throughout.
        connect(m_pRadio[i], &QRadioButton::clicked, this, [this, i] { OnTable(i); });
    }
    m_pSearch = button("조회", kSearchId);
    m_pAdd = button("추가", kAddId);
    m_pDelete = button("삭제", kDeleteId);
    m_pClose = button("닫기", kCloseId);

    const int gridIds[3] = {kWayGridId, kTimeGridId, kDayGridId};
    // The counts are written by hand and bound the loop below, so a column added to an array needs
    // its count raised here too.
    const std::pair<const ColumnDef*, int> columns[3] = {{kWayColumns, 6}, {kTimeColumns, 6}, {kDayColumns, 4}};
    for (int t = 0; t < 3; ++t) {
        m_pGrid[t] = new CReportControl(this);
        m_pGrid[t]->setObjectName(QString::number(gridIds[t]));
        m_pGrid[t]->SetMultipleSelection(true);
        for (int c = 0; c < columns[t].second; ++c) {
            const ColumnDef& d = columns[t].first[c];
            auto* col = new CReportColumn(c, QString::fromUtf8(d.caption), d.width, false, -1, true, d.visible);
            col->SetAlignment(d.align);
            m_pGrid[t]->AddColumn(col);
        }
        connect(m_pGrid[t], &CReportControl::rowDblClicked, this,
                [this](CReportRecord* record, CReportColumn*) { OnEdit(record); });
    }
    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    // The children have no layout manager, so they are placed once here and again on each resize.
    PlaceGrids();
}

CDlgExtraCost::~CDlgExtraCost() = default;

void CDlgExtraCost::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceGrids();
}

// The radios and the buttons above the grids, "닫기" below them; the three
// grids share one rectangle: the full width, from 60 pixels below the top,
// the height less 100 pixels.
void CDlgExtraCost::PlaceGrids()
{
    const QRect client = contentsRect();
    int x = 5;
    for (QRadioButton* r : m_pRadio) {
        const int w = r->sizeHint().width();
        r->setGeometry(x, 5, w, 22);
        x += w + 8;
    }
    x = 5;
    for (QPushButton* b : {m_pSearch, m_pAdd, m_pDelete}) {
        b->setGeometry(x, 32, 70, 24);
        x += 75;
    }
    // The 100 pixels are 60 above the grids and 40 below for the close button; max keeps the
    // height from going negative in a very low window. With a 420 by 400 client area at the origin
    // the grids are 300 high and end at 359, which puts the button at y 367.
    const QRect grids(client.left(), client.top() + 60, client.width(), std::max(0, client.height() - 100));
    for (CReportControl* g : m_pGrid)
        g->setGeometry(grids);
    m_pClose->setGeometry(client.right() - 80, grids.bottom() + 8, 75, 26);
}

void CDlgExtraCost::ReadControls()
{
    // With no radio checked, m_nTable keeps its value.
    for (int t = 0; t < 3; ++t)
        if (m_pRadio[t]->isChecked())
            m_nTable = t;
}

void CDlgExtraCost::WriteControls()
{
    if (m_nTable >= 0 && m_nTable < 3)
        m_pRadio[m_nTable]->setChecked(true);
}

void CDlgExtraCost::OnInitDialog()
{
    // The dialog opens on the trip-kind table whatever m_nTable held before; the three calls after
    // it depend on this value.
    m_nTable = kWays;
    WriteControls();
    ShowCurrentGrid();
    LoadGrid();
}

void CDlgExtraCost::ShowCurrentGrid()
{
    for (int t = 0; t < 3; ++t)
        m_pGrid[t]->setVisible(t == m_nTable);
}

void CDlgExtraCost::OnTable(int table)
{
    // Set directly from the clicked radio's index, then the newly shown grid is fetched afresh, so
    // switching tables also picks up changes made elsewhere.
    m_nTable = table;
    WriteControls();
    ShowCurrentGrid();
    LoadGrid();
}

void CDlgExtraCost::OnSearch()
{
    // The radios are read again first, so the search follows what the form shows.
    ReadControls();
    ShowCurrentGrid();
    LoadGrid();
}

int CDlgExtraCost::LoadGrid()
{
    CReportControl* grid = CurrentGrid();
    // Emptied before the query, so a reload replaces the rows instead of adding them twice. Any
    // record pointer taken from this grid earlier must not be used after this.
    grid->GetModel()->RemoveAllRecords();
    const int company = m_app.m_nCompanyCode;
    CFareService fares(m_app);
    int rows = 0;
    switch (m_nTable) {
    case kWays: {
        const auto ways = fares.CostByWay(company);
        for (const CFareService::tagCostByWay& r : ways.Value()) {
            // The argument order differs from the columns: both amounts come first, then their two
            // units, then the express amount with its unit.
            grid->AddRecord(new CRecordCostByWay(r.nRoundTrip, r.nVia, r.nRoundTripUnit, r.nViaUnit, r.nExpress,
                                                 r.nExpressUnit));
            ++rows;
        }
        break;
    }
    case kTimes: {
        const auto times = fares.CostByTime(company);
        for (const CFareService::tagCostByTime& r : times.Value()) {
            grid->AddRecord(new CRecordCostByTime(r.nID, r.nStart, r.nEnd, r.nAmount, r.nUnit, r.nKind));
            ++rows;
        }
        break;
    }
    // Any table number other than kWays and kTimes is handled as the weekday table, here as in
    // OnAdd and ReloadDocumentTable.
    default: {
        const auto days = fares.CostByDay(company);
        for (const CFareService::tagCostByDay& r : days.Value()) {
            grid->AddRecord(new CRecordCostByDay(r.nID, r.nWeekDay, r.nAmount, r.nUnit));
            ++rows;
        }
        break;
    }
    }
    grid->Populate();
    return rows;
}

// Callers fill the editor's members before this call, because OnInitDialog and the modal run both
// happen inside it. m_fnRunEditor, when set, replaces the application's modal loop and its return
// value is treated the same way. Any result but Accepted leaves the grid as it was.
void CDlgExtraCost::RunEditor(CDlgSurchargeEditor& dlg)
{
    dlg.m_pOwner = this;
    dlg.OnInitDialog();
    const int result = m_fnRunEditor ? m_fnRunEditor(dlg) : m_app.RunModal(dlg);
    if (result == QDialog::Accepted)
        LoadGrid();
}

namespace {

// The trip-kind editor shows the company's rule as it stands: amounts and units.
void Preset(CDlgCostByWay& dlg, const CRecordCostByWay& row)
{
    dlg.m_strAmount[0] = FormatMoney(row.m_nWayCost);
    dlg.m_strAmount[1] = FormatMoney(row.m_nViaCost);
    dlg.m_strAmount[2] = FormatMoney(row.m_nExpressCost);
    // The unit combo takes an index, so any non-zero percent field becomes 1 and zero stays 0.
    // Slots 0, 1 and 2 are round trip, via and express, matching the amounts above.
    dlg.m_nUnit[0] = row.m_nWayPercent != 0 ? 1 : 0;
    dlg.m_nUnit[1] = row.m_nViaPercent != 0 ? 1 : 0;
    dlg.m_nUnit[2] = row.m_nExpressPercent != 0 ? 1 : 0;
}

} // namespace

void CDlgExtraCost::OnAdd()
{
    switch (m_nTable) {
    case kWays: {
        // A company has one trip-kind rule: adding changes it, so the editor
        // starts from the rule the company has, not from blanks in won.
        CDlgCostByWay dlg(m_app, this);
        // Fetched again so that the preset comes from the stored rule and not from rows loaded
        // earlier. If the company has no rule, the loop finds no record and the editor keeps its
        // initial values.
        LoadGrid();
        CReportModel* model = CurrentGrid()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (const auto* row = dynamic_cast<const CRecordCostByWay*>(model->GetRecord(i))) {
                Preset(dlg, *row);
                break;
            }
        RunEditor(dlg);
        break;
    }
    case kTimes: {
        CDlgCostByTime dlg(m_app, this);
        RunEditor(dlg);
        break;
    }
    default: {
        CDlgCostbyDay dlg(m_app, this);
        RunEditor(dlg);
        break;
    }
    }
}

void CDlgExtraCost::OnEdit(CReportRecord* record)
{
    // A row opens an editor only if its type and the current table agree. dynamic_cast gives null
    // for a null or foreign record, so such a double-click falls through all three tests and does
    // nothing.
    if (auto* row = dynamic_cast<CRecordCostByWay*>(record); row && m_nTable == kWays) {
        CDlgCostByWay dlg(m_app, this);
        Preset(dlg, *row);
        RunEditor(dlg);
    } else if (auto* row = dynamic_cast<CRecordCostByTime*>(record); row && m_nTable == kTimes) {
        CDlgCostByTime dlg(m_app, this);
        dlg.m_nStart = row->m_nStart;
        dlg.m_nEnd = row->m_nEnd;
        dlg.m_nUnit = row->m_nPercent != 0 ? 1 : 0;
        dlg.m_nKind = row->m_nBand;
        dlg.m_strAmount = FormatMoney(row->m_nCost);
        RunEditor(dlg);
    } else if (auto* row = dynamic_cast<CRecordCostByDay*>(record); row && m_nTable == kDays) {
        CDlgCostbyDay dlg(m_app, this);
        // The stored weekday serves directly as the combo index: 1 opens on 일요일, 7 on 토요일.
        dlg.m_nWeekDay = row->m_nWeekday;
        dlg.m_nUnit = row->m_nPercent != 0 ? 1 : 0;
        dlg.m_strAmount = FormatMoney(row->m_nCost);
        RunEditor(dlg);
    }
}

void CDlgExtraCost::OnDelete()
{
    CReportControl* grid = CurrentGrid();
    const std::vector<CReportRecord*> selected = grid->GetSelectedRecords();
    if (selected.empty()) {
        ShowMessageBox(QStringLiteral("삭제할 레코드를 선택해 주세요"), QString(), MB_ICONWARNING);
        return;
    }
    // Cancel is the default button, so a hasty Enter does not delete.
    if (ShowMessageBox(QStringLiteral("삭제 하시겠습니까?"), QString(), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    CFareService fares(m_app);
    // Keeps the first failure's message; the loop goes on with the other rows and the user gets
    // one box at the end instead of one per row.
    QString refusal;
    bool deleted = false;
    for (CReportRecord* record : selected) {
        CResult<bool> r;
        if (m_nTable == kWays) {
            // The trip-kind rule is deleted by company code and not by a row id, as a company has
            // one such rule.
            r = fares.DelCostByWay(m_app.m_nCompanyCode);
        } else if (auto* time = dynamic_cast<CRecordCostByTime*>(record); time && m_nTable == kTimes) {
            r = fares.DelCostByTime(time->m_nID);
        } else if (auto* day = dynamic_cast<CRecordCostByDay*>(record); day && m_nTable == kDays) {
            r = fares.DelCostByDay(day->m_nID);
        } else {
            continue;
        }
        if (r && r.Value()) {
            // Hidden rather than removed, so the pointers in selected stay valid during the loop;
            // the next LoadGrid clears the hidden records.
            record->SetVisible(false);
            deleted = true;
        } else if (!r && refusal.isEmpty()) {
            refusal = r.Message();
        }
    }
    grid->Populate();
    // One reload covers the whole selection, and it also runs when some rows failed but at least
    // one was deleted.
    if (deleted)
        ReloadDocumentTable();
    if (!refusal.isEmpty())
        ShowMessageBox(refusal, QString(), MB_ICONWARNING);
}

void CDlgExtraCost::ReloadDocumentTable()
{
    // Without a document there is no table to refresh, and the delete itself stands.
    CPloverDoc* doc = m_app.Document();
    if (!doc)
        return;
    if (m_nTable == kWays)
        doc->LoadCostByWay();
    else if (m_nTable == kTimes)
        doc->LoadCostByTime();
    else
        doc->LoadCostByDay();
}
