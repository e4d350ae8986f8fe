// Instant withdrawals and refund requests (177) and virtual-account
// deposits (287), with the approval of a pending refund request.
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/MessageBox.h"
#include "reports/CRecordSendMoneyList.h"
#include "reports/CReportView.h"
#include "services/COfficeService.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QMenu>

#include <climits>

namespace {

// Fills two money lists that share one column layout, one record class and one set of ribbon
// inputs. Each loader takes a snapshot of the inputs, empties the grid, and passes its query
// result to Fill, which adds the rows and a pinned sum. On page 177 a right click on a row can
// lead to an approval request, after which the list is loaded again.
constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;
constexpr int C = CReportColumn::AlignCenter;
// Stored as the data of the menu action. It must differ from 0, which stands for a menu closed
// without a choice.
constexpr int kApprove = 159;

// Both pages use the same six columns in the order of the record's items; only the captions of the
// last three differ.
void Columns(CReportView& v, const char* amount, const char* text, const char* when)
{
    v.AddColumn(QStringLiteral("회사명"), 130, C);
    v.AddColumn(QStringLiteral("기사명"), 100, C);
    v.AddColumn(QStringLiteral("사번"), 60, C);
    v.AddColumn(QString::fromUtf8(amount), 110, C);
    v.AddColumn(QString::fromUtf8(text), 110, L);
    v.AddColumn(QString::fromUtf8(when), 130, R);
}

QDate DateOf(const QDateTimeEdit* edit) { return edit ? edit->date() : QDate::currentDate(); }

struct tagListInputs {
    QDate first;
    QDate last;
    int chosen = 0;
    int target = 0;
};

tagListInputs Inputs(const CMainFrame* frame)
{
    tagListInputs in;
    in.first = DateOf(frame ? frame->m_dtBankFrom : nullptr);
    in.last = DateOf(frame ? frame->m_dtBankTo : nullptr);
    const QComboBox* company = frame ? frame->m_cmbBankBranch : nullptr;
    // The company id is the item's data, not its position. It is 0 for the entry of all companies,
    // for no selection and for a missing combo.
    in.chosen = company && company->currentIndex() >= 0 ? company->currentData().toInt() : 0;
    const QComboBox* target = frame ? frame->m_cmbBankKind2 : nullptr;
    // Only the second entry gives 1. An index of -1, 0 or 2 gives 0, as does a missing combo.
    in.target = target && target->currentIndex() == 1 ? 1 : 0;
    return in;
}

void Fill(CReportView& v, const CResult<std::vector<COfficeService::tagSendMoneyRow>>& rows)
{
    // The sum is kept in 64 bits and limited to the int range only at the end. Two rows of
    // 1,500,000,000 add up to 3,000,000,000, and the total row then gets 2,147,483,647 instead of
    // a wrapped negative number.
    qint64 sum = 0;
    if (rows)
        for (const COfficeService::tagSendMoneyRow& r : rows.Value()) {
            auto* record =
                new CRecordSendMoneyList(r.nID, r.strCompany, r.strRider, r.strRiderNo, r.nAmount, r.strText, r.dtWhen);
            record->m_nCompanyID = r.nCompanyID;
            record->m_bPending = r.nPending != 0;
            v.AddRecord(record);
            sum += r.nAmount;
        }
    // The total is added even when the query failed; it is then 0.
    v.AddTotalRecord(new CRecordSendMoneyList(int(qBound(qint64(INT_MIN), sum, qint64(INT_MAX)))));
}

} // namespace

void CReportView::RegisterRebatePages()
{
    const auto add = [](int pageId, Page page) {
        if (!HasPage(pageId))
            RegisterPage(pageId, std::move(page));
    };
    add(177, {[](CReportView& v) {
                  Columns(v, "요청금액", "결과", "요청시간");
                  connect(v.GetReportCtrl(), &CReportControl::rowRClicked, &v,
                          [&v](CReportRecord* record, CReportColumn*, const QPoint& pos) {
                              v.OnGridRightClick(record, pos);
                          });
                  // Filled as part of the set-up, so a later load finds the entry of all companies
                  // selected.
                  v.FillRebateCompanyCombo();
              },
              [](CReportView& v) { v.LoadSendMoneyList(); }});
    add(287, {[](CReportView& v) { Columns(v, "입금금액", "메모", "입금시간"); },
              [](CReportView& v) { v.LoadVirtualMoneyList(); }});
}

void CReportView::LoadSendMoneyList()
{
    const tagListInputs in = Inputs(m_pFrame);
    ClearGrid();
    Fill(*this, COfficeService(m_app).SendMoneyList(m_app.m_nCompanyCode, in.chosen, in.target, in.first, in.last));
}

void CReportView::LoadVirtualMoneyList()
{
    const tagListInputs in = Inputs(m_pFrame);
    ClearGrid();
    Fill(*this,
         COfficeService(m_app).VirtualMoneyList(m_app.m_nCompanyCode, in.chosen, in.target, in.first, in.last));
}

void CReportView::FillRebateCompanyCombo()
{
    QComboBox* combo = m_pFrame ? m_pFrame->m_cmbBankBranch : nullptr;
    if (!combo)
        return;
    // The combo belongs to the frame and is read by other pages too, so entries left from before
    // have to go first.
    combo->clear();
    combo->addItem(QStringLiteral("전체 회사"), 0);
    const auto rows = COfficeService(m_app).RebateCompanies(m_app.m_nCompanyCode);
    // If the query fails, the combo keeps its single entry for all companies and the page can
    // still load.
    if (rows)
        for (const COfficeService::tagRebateCompanyRow& r : rows.Value())
            combo->addItem(r.strName, r.nCompanyID);
    combo->setCurrentIndex(0);
}

void CReportView::OnGridRightClick(CReportRecord* record, const QPoint& globalPos)
{
    auto* row = dynamic_cast<CRecordSendMoneyList*>(record);
    if (m_nPageId != 177 || !row || row->m_nID == 0)
        return; // no row, a group row or the total row
    // Who approves refunds is the server's setting.
    if (!COfficeService(m_app).IsRebateApprover().Value())
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("환급 승인"))->setData(kApprove);
    int chosen = 0;
    // A set hook replaces the menu window. In the other branch a dismissed menu gives a null
    // action, so chosen stays 0 and the method ends below.
    if (m_fnTrackMenu) {
        chosen = m_fnTrackMenu(menu, globalPos);
    } else if (QAction* a = menu.exec(globalPos)) {
        chosen = a->data().toInt();
    }
    if (chosen != kApprove)
        return;
    // Checked after the choice, so the menu also opens on rows with nothing to approve and the
    // user is told why. A row with company id 0 names no company to send.
    if (!row->m_bPending || row->m_nCompanyID == 0) {
        AfxMessageBox(QStringLiteral("환급 요청이 있어야 승인할 수 있습니다.\n\n확인후 다시 시도하세요."));
        return;
    }
    // The approval names the company of the row, not the row's own m_nID.
    const CResult<int> r = COfficeService(m_app).SetRebateState(row->m_nCompanyID, COfficeService::kRebateApprove,
                                                                m_app.m_company.m_nCenterCode);
    if (!r && !r.Message().isEmpty())
        AfxMessageBox(r.Message(), MB_ICONWARNING);
    // Runs after a failure too, so the list shows the current state of the requests.
    LoadReport();
}
