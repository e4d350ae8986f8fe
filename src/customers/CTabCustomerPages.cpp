/*
 * Fills the business-client, count and memo pages of CTabCustomer from CCustomerService. A ribbon
 * command enters through OnPagesCommand, which accepts it only on the page kinds it belongs to and
 * passes it to a search, a delete or OnLoad. The loaders read company, period and search word from
 * the ribbon when they run, empty the shared grid, add one record per row and call Populate last.
 * The three count pages end with a record of totals. After an edit is accepted, the client list is
 * queried again instead of being patched.
 */
#include "customers/CTabCustomer.h"

#include "core/CPloverApp.h"
#include "controls/CMessageRecordItemCode.h"
#include "controls/ReportColumnFit.h"
#include "core/TextHelpers.h"
#include "customers/CDlgCustomerManager.h"
#include "customers/CRecordBizName.h"
#include "customers/CRecordCustomerMemo.h"
#include "customers/CRecordReportCustomer.h"
#include "customers/CRecordReportCustomerTime.h"
#include "customers/CRecordReportCustomerWeek.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CRibbonHost.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QRegularExpression>
#include <QLineEdit>

namespace {
// Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair to a
// scope covers early returns, and copying is deleted because a copy would restore a second time.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A record without an item at that index gives an empty text, so callers can read a cell without
// checking for it first.
QString CellCaption(const CReportRecord* record, int cell)
{
    const CReportRecordItem* item = record->GetItem(cell);
    return item ? item->GetCaption(nullptr) : QString();
}

// The value of a coded or a number cell.
int CellNumber(const CReportRecord* record, int cell)
{
    // dynamic_cast of a null item gives null, so a missing cell falls through both tests to 0, as
    // does a cell of some other item type.
    const CReportRecordItem* item = record->GetItem(cell);
    if (const auto* code = dynamic_cast<const CMessageRecordItemCode*>(item))
        return code->GetCode();
    if (const auto* number = dynamic_cast<const CReportRecordItemNumber*>(item))
        return int(number->GetValue());
    return 0;
}

// Zero stands for no lot number and becomes an empty text: 12 gives "12", 0 gives a blank field.
QString LotText(int lot)
{
    return lot != 0 ? QString::number(lot) : QString();
}
} // namespace

// Packs the date into decimal digits: 5 March 2024 gives 20240000 + 300 + 5 = 20240305. Numbers
// built this way sort in date order. An invalid QDate has year, month and day 0 and so gives 0.
int CTabCustomer::DayNumber(const QDate& day)
{
    return day.year() * 10000 + day.month() * 100 + day.day();
}

// A missing frame, ribbon or edit reads as empty text, so a caller cannot tell it from a box left
// blank.
QString CTabCustomer::RibbonText(int id) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    auto* edit = ribbon ? ribbon->ControlAs<QLineEdit>(CMainFrame::TabCustomer, id) : nullptr;
    return edit ? edit->text() : QString();
}

// Without a picker the period starts today at 00:00. Together with the fallback of RibbonTo this
// covers the whole current day.
QDateTime CTabCustomer::RibbonFrom() const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    auto* picker = ribbon ? ribbon->ControlAs<QDateTimeEdit>(CMainFrame::TabCustomer, RibbonIds::DateFrom) : nullptr;
    return picker ? picker->dateTime() : QDateTime(QDate::currentDate(), QTime(0, 0));
}

QDateTime CTabCustomer::RibbonTo() const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    auto* picker = ribbon ? ribbon->ControlAs<QDateTimeEdit>(CMainFrame::TabCustomer, RibbonIds::DateTo) : nullptr;
    return picker ? picker->dateTime() : QDateTime(QDate::currentDate(), QTime(23, 59, 59));
}

// The result tells whether the command belongs to this page, not whether the work succeeded: a
// failed query or a cancelled delete still returns true.
bool CTabCustomer::OnPagesCommand(int id)
{
    switch (id) {
    case ID_BIZ_SEARCH:
        if (m_nPageId != PageBiz)
            return false;
        OnBizSearch();
        return true;
    // The value 114 is also ID_ROW_RENAME, so the page test decides which meaning applies.
    // Returning false leaves the id to the other handler on the customer pages.
    case ID_BIZ_DELETE:
        // Business-client ids are on the business-client page only.
        if (m_nPageId != PageBiz)
            return false;
        OnDeleteBizClients();
        return true;
    case ID_LOAD:
        if (m_nPageId != PageMemo && m_nPageId != PageCounts && m_nPageId != PageHourCounts
            && m_nPageId != PageWeekdayCounts)
            return false;
        OnLoad();
        return true;
    default: return false;
    }
}

// The page kinds tested here must stay the same as in OnPagesCommand. Otherwise a command would
// look enabled on a page that turns it down, or greyed on one that takes it.
bool CTabCustomer::OnUpdatePagesCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case ID_BIZ_SEARCH:
    case ID_BIZ_DELETE: ui.enabled = m_nPageId == PageBiz; return true;
    case ID_LOAD:
        ui.enabled = m_nPageId == PageMemo || m_nPageId == PageCounts || m_nPageId == PageHourCounts
                     || m_nPageId == PageWeekdayCounts;
        return true;
    default: return false;
    }
}

void CTabCustomer::OnBizSearch()
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    auto* kind = ribbon ? ribbon->ControlAs<QComboBox>(CMainFrame::TabCustomer, ID_BIZ_KIND) : nullptr;
    // currentIndex is -1 when nothing is chosen, and the clamp turns that into 0. The kind sent is
    // the position in the box, so reordering its items changes what is asked for.
    LoadBizClients(RibbonText(ID_BIZ_NAME), kind ? std::max(kind->currentIndex(), 0) : 0);
    if (auto* name = ribbon ? ribbon->ControlAs<QLineEdit>(CMainFrame::TabCustomer, ID_BIZ_NAME) : nullptr)
        name->setFocus();
}

void CTabCustomer::LoadBizClients(const QString& name, int kind)
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    // Draws the emptied grid before the query starts, so the old clients are not left on screen
    // while the server answers.
    m_pGrid->RedrawControl();
    {
        // The inner scope ends before Populate, which restores the cursor first. If the query
        // fails, no record is added and the list stays empty.
        WaitCursor wait;
        const auto rows = CCustomerService(m_app).BizClientList(RibbonCompany(), name, kind);
        if (rows)
            for (const CCustomerService::tagBizListRow& r : rows.Value())
                m_pGrid->AddRecord(new CRecordBizName(r));
    }
    m_pGrid->Populate();
}

void CTabCustomer::OnDeleteBizClients()
{
    if (m_nPageId != PageBiz)
        return;
    // MB_DEFBUTTON2 puts the default on Cancel, so pressing Enter straight away deletes nothing.
    // Any answer but OK leaves before the first server call.
    if (AfxMessageBox(QStringLiteral("현재 거래처에 소속된 고객은 미지정으로 바뀝니다.\n\n거래처를 삭제 하시겠습니까?"),
                      MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    CCustomerService service(m_app);
    int refused = 0;
    // Clients are deleted one call at a time, so part of a selection can succeed. With three
    // chosen and one refused, two rows disappear and the message reports 1. A record of another
    // type is skipped and counted neither way.
    for (CReportRecord* record : m_pGrid->GetSelectedRecords()) {
        auto* row = dynamic_cast<CRecordBizName*>(record);
        if (!row)
            continue;
        // Only a client the server deleted leaves the list.
        if (service.DeleteBizClient(row->m_nBizID))
            row->SetVisible(false);
        else
            ++refused;
    }
    // Deleted rows are hidden, not removed, so no record goes away while the selection is being
    // walked. They leave the model when the next load empties it.
    m_pGrid->Populate();
    if (refused > 0)
        AfxMessageBox(QStringLiteral("거래처 %1곳은 삭제하지 못했습니다.\n다시 조회하여 확인하세요.").arg(refused),
                      MB_ICONWARNING);
}

// Presets the editor from the row alone, without asking the server again: what the grid shows
// comes from the cells, the remaining settings from the row's own members.
void CTabCustomer::EditBizClient(CRecordBizName* row)
{
    if (!row)
        return;
    CDlgCustomerManager dlg(m_app, this);
    dlg.m_nBizID = row->m_nBizID;
    dlg.m_nCompanyID = RibbonCompany();
    dlg.m_strName = CellCaption(row, CRecordBizName::CellName);
    dlg.m_strOwner = CellCaption(row, CRecordBizName::CellOwner);
    dlg.m_strManager = CellCaption(row, CRecordBizName::CellManager);
    dlg.m_strTel = StripPhone(CellCaption(row, CRecordBizName::CellTel));
    dlg.m_strFax = StripPhone(CellCaption(row, CRecordBizName::CellFax));
    // For a coded cell CellNumber returns the code behind the caption, so the dialog receives a
    // number and not the displayed words.
    dlg.m_nDiscountKind = CellNumber(row, CRecordBizName::CellDiscountKind);
    dlg.m_nDiscount = CellNumber(row, CRecordBizName::CellDiscount);
    dlg.m_nTradeKind = CellNumber(row, CRecordBizName::CellPayKind);
    dlg.m_strDong = CellCaption(row, CRecordBizName::CellDong);
    // Both fields start from the same cell, so the lot's dong equals the address's dong until the
    // user changes it.
    dlg.m_strLotDong = dlg.m_strDong;
    dlg.m_nMileage = CellNumber(row, CRecordBizName::CellMileage);
    dlg.m_strAddress = CellCaption(row, CRecordBizName::CellAddress);
    dlg.m_strMapText = CellCaption(row, CRecordBizName::CellAddressDetail);
    dlg.m_strMemo = CellCaption(row, CRecordBizName::CellMemo);
    dlg.m_strSummary = CellCaption(row, CRecordBizName::CellSummary);
    dlg.m_strRegDate = CellCaption(row, CRecordBizName::CellRegDate);
    dlg.m_strRegUser = CellCaption(row, CRecordBizName::CellRegUser);
    dlg.m_nCouponMode = CellNumber(row, CRecordBizName::CellCouponKind);
    dlg.m_nQuickCouponBase = CellNumber(row, CRecordBizName::CellQuickCoupon);
    dlg.m_nQuickCouponValue = CellNumber(row, CRecordBizName::CellQuickCouponAmount);
    dlg.m_nQuickDCUnit = CellNumber(row, CRecordBizName::CellQuickDCKind);
    dlg.m_nQuickDC = CellNumber(row, CRecordBizName::CellQuickDC);
    dlg.m_nCargoCouponBase = CellNumber(row, CRecordBizName::CellCargoCoupon);
    dlg.m_nCargoCouponValue = CellNumber(row, CRecordBizName::CellCargoCouponAmount);
    dlg.m_nCargoDCUnit = CellNumber(row, CRecordBizName::CellCargoDCKind);
    dlg.m_nCargoDC = CellNumber(row, CRecordBizName::CellCargoDC);
    dlg.m_nTaxMode = CellNumber(row, CRecordBizName::CellTaxKind);
    dlg.m_bDistanceFare = row->m_bDistanceFare != 0;
    dlg.m_nDiscountBase = row->m_nDiscountBase;
    dlg.m_nMileageBase = row->m_nMileageBase;
    dlg.m_nMileageAmount = row->m_nMileageAmount;
    dlg.m_nMileagePayKinds = row->m_nMileagePayKinds;
    dlg.m_nMileageUnit = row->m_nMileageUnit;
    dlg.m_strLotMain = LotText(row->m_nLotMain);
    dlg.m_strLotSub = LotText(row->m_nLotSub);
    dlg.m_nLimitAmount = row->m_nLimitAmount;
    dlg.m_nLimitDay = row->m_nLimitDay;
    dlg.m_nLimitMode = row->m_nLimitMode;
    // Runs after the last preset and before the dialog is shown. A new field has to be filled
    // above this call to be there when the dialog initialises.
    dlg.OnInitDialog();
    // Nothing is written back to the row, which is why the list is loaded again. The row must not
    // be used after OnBizSearch, since that removes the grid's records.
    if (RunDialog(dlg) != QDialog::Accepted)
        return;
    // The list as the ribbon asks for it now.
    OnBizSearch();
}

// The wait cursor spans both the query and the column fitting. The memo page is left out of the
// fitting and keeps its column widths.
void CTabCustomer::OnLoad()
{
    WaitCursor wait;
    switch (m_nPageId) {
    case PageMemo: LoadCustomerMemos(); break;
    case PageCounts: LoadCustomerCounts(); break;
    case PageHourCounts: LoadHourCounts(); break;
    case PageWeekdayCounts: LoadWeekdayCounts(); break;
    default: break;
    }
    if (m_nPageId != PageMemo)
        FitColumnsToContent(m_pGrid);
}

// This page needs a search word and sends it to the service, whereas the weekday and hour pages
// filter the returned rows themselves. The word is checked before the grid is emptied, so a
// refused load keeps the previous rows.
void CTabCustomer::LoadCustomerCounts()
{
    const QString word = StatWord();
    if (word.isEmpty()) {
        ShowMessageBox(QStringLiteral("고객명을 입력하여 주십시오."), QString(), MB_OK);
        return;
    }
    const int first = DayNumber(RibbonFrom().date());
    const int last = DayNumber(RibbonTo().date());
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    const auto rows = CCustomerService(m_app).CustomerCounts(RibbonCompany(), m_app.m_nCompanyCode, first, last, word);
    qint64 count = 0, amount = 0;
    if (rows) {
        int no = 0;
        for (const CCustomerService::tagCustomerCountRow& r : rows.Value()) {
            m_pGrid->AddRecord(new CRecordReportCustomer(++no, r.nCompanyID, r.strName, r.strManager, r.strDong,
                                                         r.strAddress, r.strTel, r.strDept, r.nCount, r.nAmount,
                                                         r.strGroup));
            count += r.nCount;
            amount += r.nAmount;
        }
    }
    // The totals record is added even when the query failed or found nothing, and then shows
    // zeros. Customer rows count from 1, so number -1 with company 0 sets it apart.
    m_pGrid->AddRecord(
        new CRecordReportCustomer(-1, 0, QString(), QString(), QString(), QString(), QString(), QString(), count,
                                  amount, QString()));
    m_pGrid->Populate();
}

// The search word of the period group ("검색어" its cue): the customers
// whose name holds it, or whose phone holds its digits. Empty: every one.
QString CTabCustomer::StatWord() const
{
    QString word = RibbonText(ID_STAT_WORD).trimmed();
    // The box can hold its cue as real text, which must not be searched for. A customer called
    // exactly that cannot be looked up by this word.
    if (word == QStringLiteral("검색어"))
        word.clear();
    return word;
}

// The name is compared with the whole word, the phone with its digits only. "010-12" becomes
// "01012" and is found in "010-1234-5678", which is compared as "01012345678".
bool CTabCustomer::MatchesStatWord(const QString& word, const QString& name, const QString& tel)
{
    if (word.isEmpty() || name.contains(word, Qt::CaseInsensitive))
        return true;
    QString digits = word;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // A word without digits must stop here: every string contains the empty string, so each
    // customer would match by phone.
    if (digits.isEmpty())
        return false;
    QString telDigits = tel;
    telDigits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return telDigits.contains(digits);
}

void CTabCustomer::LoadWeekdayCounts()
{
    const int first = DayNumber(RibbonFrom().date());
    const int last = DayNumber(RibbonTo().date());
    const QString word = StatWord();
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto rows = CCustomerService(m_app).WeekdayCounts(RibbonCompany(), first, last);
    std::vector<qint64> sums(CRecordReportCustomerWeek::kDays, 0);
    if (rows)
        for (const CCustomerService::tagBandCountRow& r : rows.Value()) {
            // Rows that don't match are skipped before the addition, so the totals cover just the
            // customers listed.
            if (!MatchesStatWord(word, r.strName, r.strTel))
                continue;
            std::vector<qint64> counts(r.counts.begin(), r.counts.end());
            // Both sizes bound the loop: a row with fewer counts adds what it has, and surplus
            // counts are left out of the sums.
            for (size_t i = 0; i < sums.size() && i < counts.size(); ++i)
                sums[i] += counts[i];
            m_pGrid->AddRecord(new CRecordReportCustomerWeek(r.nCompanyID, r.strName, r.strTel, r.nKind, r.nGroup,
                                                             counts));
        }
    m_pGrid->AddRecord(new CRecordReportCustomerWeek(0, QString(), QString(), -1, -1, sums));
    m_pGrid->Populate();
}

void CTabCustomer::LoadHourCounts()
{
    const int first = DayNumber(RibbonFrom().date());
    const int last = DayNumber(RibbonTo().date());
    const QString word = StatWord();
    m_pGrid->GetModel()->RemoveAllRecords();
    // The operator's own company, whatever the company box shows.
    const auto rows = CCustomerService(m_app).HourCounts(m_app.m_nCompanyCode, first, last);
    std::vector<qint64> sums(CRecordReportCustomerTime::kBands, 0);
    if (rows)
        for (const CCustomerService::tagBandCountRow& r : rows.Value()) {
            if (!MatchesStatWord(word, r.strName, r.strTel))
                continue;
            std::vector<qint64> counts(r.counts.begin(), r.counts.end());
            for (size_t i = 0; i < sums.size() && i < counts.size(); ++i)
                sums[i] += counts[i];
            // Name and phone come before the company number here, while CRecordReportCustomerWeek
            // takes the company first. Keep this in mind when copying between the two loaders.
            m_pGrid->AddRecord(new CRecordReportCustomerTime(r.strName, r.strTel, r.nCompanyID, r.nKind, r.nGroup,
                                                             counts));
        }
    // Kind and group -1 and an empty name mark the totals. Like the weekday page, this record
    // appears with zeros after a failed query.
    m_pGrid->AddRecord(new CRecordReportCustomerTime(QString(), QString(), 0, -1, -1, sums));
    m_pGrid->Populate();
}

void CTabCustomer::LoadCustomerMemos()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    // The pickers show dates alone (both are made at the same moment): the
    // period runs from the start of the first day to the end of the last.
    const QDateTime from(RibbonFrom().date(), QTime(0, 0));
    const QDateTime to(RibbonTo().date(), QTime(23, 59, 59));
    const auto rows = CCustomerService(m_app).CustomerMemoList(RibbonCompany(), from, to);
    if (rows)
        for (const CCustomerService::tagMemoListRow& r : rows.Value())
            m_pGrid->AddRecord(new CRecordCustomerMemo(r.strName, FormatPhone(r.strTel), r.strWriter, r.strMemo,
                                                       r.dtWritten, r.bRead ? 1 : 0));
    m_pGrid->Populate();
}
