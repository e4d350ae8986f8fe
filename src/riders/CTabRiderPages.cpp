// The period pages of the rider list: the settlement per rider, the kind
// and unkind registrations, and the insured riders.
#include "riders/CTabRider.h"

#include "controls/DocLookup.h"
#include "controls/ReportColumnFit.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"
#include "riders/CRecordBohumRider.h"
#include "riders/CRecordKindRider.h"
#include "riders/CRecordRiderAccurate.h"
#include "services/CRiderService.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>


namespace {
using C = CReportColumn;
// One-letter names keep the table rows short. The centred alignment is M here because C already
// names the column class.
constexpr int L = C::AlignLeft;
constexpr int M = C::AlignCenter;
constexpr int R = C::AlignRight;

// The caption is a UTF-8 literal that becomes a QString only in Columns, so the tables below hold
// plain constants and no Qt objects.
struct Def {
    const char* caption;
    int width;
    int alignment;
    bool hidden;
};

// The resident number is the only column in the three tables marked hidden, yet LoadSettlement
// still hands its value to the rider's record. Four columns identify the rider; the other 18 hold
// counts and amounts.
const Def kSettlement[] = {
    {"소속사", 60, R, false},   {"사번", 40, R, false},     {"이름", 80, M, false},     {"주민번호", 80, M, true},
    {"자사건수", 50, R, false}, {"타사건수", 50, R, false}, {"합건수", 50, R, false},   {"자사현금", 70, R, false},
    {"타사현금", 70, R, false}, {"현금합계", 70, R, false}, {"자사신용", 70, R, false}, {"타사신용", 70, R, false},
    {"신용합계", 70, R, false}, {"자사합계", 70, R, false}, {"타사합계", 70, R, false}, {"총계", 70, R, false},
    {"자탁현금", 70, R, false}, {"타탁현금", 70, R, false}, {"자탁신용", 70, R, false}, {"타탁신용", 70, R, false},
    {"탁송합계", 70, R, false}, {"총합계", 70, R, false},
};

// Shared by the kind and the unkind page, so a change here shows on both.
const Def kKind[] = {
    {"등록일", 120, M, false},   {"기사소속사", 120, L, false}, {"기사명", 120, L, false},
    {"등록회사", 120, L, false}, {"등록자", 120, L, false},     {"등록(취소)사유", 550, L, false},
    {"상태", 150, M, false},
};

const Def kInsured[] = {
    {"회사코드", 70, M, false},  {"회사명", 110, L, false},  {"콜센타코드", 70, L, false},
    {"콜센타명", 110, L, false}, {"기사명", 100, L, false},  {"보험사", 110, L, false},
    {"차량번호", 100, M, false}, {"차량종류", 80, L, false},
};

// N is deduced from the table, so a row can be added or removed without keeping a count in step.
template <size_t N> QVector<CTabRider::ColumnDef> Columns(const Def (&defs)[N])
{
    QVector<CTabRider::ColumnDef> out;
    for (const Def& d : defs)
        out.append({QString::fromUtf8(d.caption), d.width, d.alignment, d.hidden});
    return out;
}

// Qt stacks override cursors, so each set needs exactly one restore. The destructor does it
// however the loading method is left.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// A missing document and an unknown code both give an empty name, so a row is still listed when
// its company cannot be looked up.
QString CompanyName(const CPloverDoc* doc, int code)
{
    const CObjCompany* company = doc ? FindInMap(doc->m_mapAllCompany, code) : nullptr;
    return company ? company->m_strName : QString();
}
} // namespace

// An id outside the four period pages gives an empty set.
QVector<CTabRider::ColumnDef> CTabRider::PageColumnSet(int pageId)
{
    switch (pageId) {
    case PageSettlement: return Columns(kSettlement);
    case PageKind:
    case PageUnkind: return Columns(kKind);
    case PageInsured: return Columns(kInsured);
    default: return {};
    }
}

// The result tells whether the current page is a period page, not whether its query succeeded: a
// failed load still returns true.
bool CTabRider::LoadPeriodPage()
{
    switch (m_nPageId) {
    case PageSettlement: LoadSettlement(); return true;
    case PageKind: LoadKindRiders(1); return true;
    case PageUnkind: LoadKindRiders(0); return true;
    case PageInsured: LoadInsuredRiders(); return true;
    default: return false;
    }
}

// Returns 0 when the combo is missing or has no current entry; the callers pass that 0 on to the
// service as it is.
int CTabRider::PeriodCompany() const
{
    QComboBox* combo = RibbonCombo(ID_PERIOD_COMPANY);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// Both dates start as today, so a missing ribbon or picker still gives a usable day. The two are
// read independently and not put in order.
void CTabRider::ReadPeriod(QDate& from, QDate& to) const
{
    from = to = QDate::currentDate();
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    if (!ribbon)
        return;
    if (auto* edit = ribbon->ControlAs<QDateTimeEdit>(CMainFrame::TabRider, RibbonIds::DateFrom))
        from = edit->date();
    if (auto* edit = ribbon->ControlAs<QDateTimeEdit>(CMainFrame::TabRider, RibbonIds::DateTo))
        to = edit->date();
}

void CTabRider::LoadSettlement()
{
    WaitCursor wait;
    CReportModel* model = m_pGrid->GetModel();
    // The old rows go and the emptied list is redrawn before the query, so a slow or failed query
    // does not leave another period's figures on view.
    model->RemoveAllRecords();
    m_pGrid->RedrawControl();

    QDate from, to;
    ReadPeriod(from, to);
    // The logged-in company comes first here and the chosen one last, while KindRiders and
    // InsuredRiders take the chosen one first.
    const auto rows = CRiderService(m_app).RiderSettlement(m_app.m_nCompanyCode, from, to, PeriodCompany());
    if (rows) {
        // Summed in 64 bits: a large office's month overflows 32.
        CRecordRiderAccurate::Figures sums{};
        for (const CRiderService::tagRiderSettlementRow& r : rows.Value()) {
            CRecordRiderAccurate::Figures figures{};
            // Each figure goes to the rider's own row and to the same position in the sums: first
            // figures of 3 and 5 give sums[0] = 8.
            for (size_t i = 0; i < figures.size(); ++i) {
                figures[i] = r.figures[i];
                sums[i] += r.figures[i];
            }
            model->AddRecord(new CRecordRiderAccurate(r.nRiderID, r.nRiderNo, r.strName, r.strResidentNo, figures,
                                                      r.strCompany, r.nLeft));
        }
        // The total is marked by its special rider ID and added after the riders. An empty result
        // still gets a total of zeros; a failed query gets none.
        model->AddRecord(new CRecordRiderAccurate(CRecordRiderAccurate::kTotalRiderID, 0, QString(), QString(), sums,
                                                  QString(), 0));
    }
    m_pGrid->Populate();
    m_pGrid->ExpandAll();
    FitColumnsToContent(m_pGrid);
}

// The kind argument is 1 for kind and 0 for unkind registrations. It is handed to the query, so
// the rows are not filtered again here.
void CTabRider::LoadKindRiders(int kind)
{
    WaitCursor wait;
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    m_pGrid->RedrawControl();

    QDate from, to;
    ReadPeriod(from, to);
    const auto rows = CRiderService(m_app).KindRiders(PeriodCompany(), m_app.m_nCompanyCode, from, to, kind);
    if (rows)
        for (const CRiderService::tagKindRiderRow& r : rows.Value())
            model->AddRecord(new CRecordKindRider(r.nRegID, r.dtRegistered, r.nRiderID, r.nRegCompany, r.strOperator,
                                                  r.strReason, r.nState));
    m_pGrid->Populate();
}

// Repeats the query for whichever of the two registration pages is current and does nothing on the
// others.
void CTabRider::ReloadKindRiders()
{
    if (m_nPageId == PageKind)
        LoadKindRiders(1);
    else if (m_nPageId == PageUnkind)
        LoadKindRiders(0);
}

// This list takes the company but no dates, which is why CViewRider hides the date pickers for its
// page.
void CTabRider::LoadInsuredRiders()
{
    WaitCursor wait;
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    m_pGrid->RedrawControl();

    const auto rows = CRiderService(m_app).InsuredRiders(PeriodCompany(), m_app.m_nCompanyCode);
    if (rows) {
        const CPloverDoc* doc = m_app.Document();
        int motorbikes = 0;
        int vehicles = 0;
        for (const CRiderService::tagInsuredRiderRow& r : rows.Value()) {
            // Company and call centre names come from the same map, since both codes are company
            // codes there.
            model->AddRecord(new CRecordBohumRider(r.nRiderID, r.nCompany, CompanyName(doc, r.nCompany), r.nCenter,
                                                   CompanyName(doc, r.nCenter), r.strCarNo, r.nCarKind, r.nInsurer));
            // A car kind that passes neither test is listed but counted in neither number, so the
            // two counts can add up to less than the rows.
            if (CRecordBohumRider::IsMotorbike(r.nCarKind))
                ++motorbikes;
            else if (CRecordBohumRider::IsVehicle(r.nCarKind))
                ++vehicles;
        }
        // The two-argument constructor makes the closing row with the counts, added even when no
        // rider is insured.
        model->AddRecord(new CRecordBohumRider(motorbikes, vehicles));
    }
    m_pGrid->Populate();
}

// Cancelling is offered only for a registration made by an own company. Another record type, a
// null record or a missing document gives no items, and so no menu.
QVector<CTabRider::RowMenuItem> CTabRider::KindMenuItems(const CReportRecord* record) const
{
    const auto* row = dynamic_cast<const CRecordKindRider*>(record);
    const CPloverDoc* doc = m_app.Document();
    if (!row || !doc || !doc->IsOwnCompany(row->m_nRegCompany))
        return {};
    // The last value of the item tells whether a callback is set to carry out the cancellation.
    if (m_nPageId == PageKind)
        return {{ID_CANCEL_KIND, QStringLiteral("친절기사 등록 취소"), bool(m_fnKindRider)}};
    if (m_nPageId == PageUnkind)
        return {{ID_CANCEL_UNKIND, QStringLiteral("불친절기사 등록 취소"), bool(m_fnKindRider)}};
    return {};
}

void CTabRider::OnKindRowRClick(CReportRecord* record, const QPoint& globalPos)
{
    // A non-empty result also proves the record's type, which the static_cast below relies on.
    const QVector<RowMenuItem> items = KindMenuItems(record);
    if (items.isEmpty())
        return;
    // The menu and the question run the event loop: the row's values are kept first.
    const auto* row = static_cast<const CRecordKindRider*>(record);
    const int riderID = row->m_nRiderID;
    const int regID = row->m_nRegID;
    // -1 means that nothing was picked, and the question is then not asked.
    const int chosen = PickRowMenu(this, items, globalPos, m_fnPickRowMenu);
    if (chosen == -1)
        return;
    const bool kind = chosen == ID_CANCEL_KIND;
    const QString question = kind ? QStringLiteral("친절기사 등록 취소를 하시면 리스트에 나타나지 않습니다.\n\n취소하시겠습니까?")
                                  : QStringLiteral("불친절기사 등록 취소를 하시면 리스트에 나타나지 않습니다.\n\n취소하시겠습니까?");
    // The second button, No, is the default, so pressing Enter straight away keeps the
    // registration.
    if (ShowMessageBox(question, QString(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The callback gets 3 to cancel a kind and 2 to cancel an unkind registration, not the 1 and 0
    // that LoadKindRiders uses.
    if (m_fnKindRider)
        m_fnKindRider(riderID, kind ? 3 : 2, regID);
}
