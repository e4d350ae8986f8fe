// The SMS send log (255) and the list of numbers that refused SMS (253).
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "reports/CRecordSmsDenyList.h"
#include "reports/CRecordSmsSendList.h"
#include "reports/CReportView.h"
#include "reports/SmsCheckIcons.h"
#include "services/CMessagingService.h"

#include <QDateTimeEdit>

namespace {

constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;
constexpr int C = CReportColumn::AlignCenter;

// A missing date control counts as today, so both loaders always have a period to ask for.
QDate DateOf(const QDateTimeEdit* edit) { return edit ? edit->date() : QDate::currentDate(); }

void SendListColumns(CReportView& v)
{
    v.AddColumn(QStringLiteral("ID"), 60, R);
    v.AddColumn(QStringLiteral("전송시간"), 110, C);
    v.AddColumn(QStringLiteral("회신번호"), 90, L);
    v.AddColumn(QStringLiteral("수신번호"), 90, L);
    v.AddColumn(QStringLiteral("성공 여부"), 60, L);
    v.AddColumn(QStringLiteral("내   용"), 550, L);
}

// The image list is set before the check column that draws from it. The model gets the address of
// the icon set SmsCheckIcons refers to, not of a local copy. Automatic sizing is off for the check
// column, so it keeps its width of 18.
void DenyListColumns(CReportView& v)
{
    v.GetReportCtrl()->GetModel()->SetImageList(&SmsCheckIcons());
    v.AddColumn(QStringLiteral("체크"), 18, C, false, 1);
    v.AddColumn(QStringLiteral("전화  번호"), 110, L);
    v.AddColumn(QStringLiteral("수신 거부 일시"), 130, C);
}

} // namespace

// These pages have four functions: column setup, loading, running a command and updating its
// state. The last two return false for an ID that is not theirs, which tells the caller that the
// page did not handle it. A command therefore needs its ID in both.
void CReportView::RegisterSmsPages()
{
    const auto add = [](int pageId, Page page) {
        if (!HasPage(pageId))
            RegisterPage(pageId, std::move(page));
    };
    add(255, {SendListColumns, [](CReportView& v) { v.LoadSmsSendLog(); },
              [](CReportView& v, int id) {
                  if (id != 1133)
                      return false;
                  v.OnSmsReserveCancel();
                  return true;
              },
              [](CReportView&, int id, CPageCmdUI& ui) {
                  if (id != 1133)
                      return false;
                  ui.enabled = true;
                  return true;
              }});
    add(253, {DenyListColumns, [](CReportView& v) { v.LoadSmsDenyList(); },
              [](CReportView& v, int id) {
                  if (id != 281)
                      return false;
                  v.OnDeleteSmsDeny();
                  return true;
              },
              [](CReportView&, int id, CPageCmdUI& ui) {
                  if (id != 281)
                      return false;
                  ui.enabled = true;
                  return true;
              }});
}

// The grid is emptied before the query, so a failed call leaves an empty page, without a message,
// and not the rows of an earlier period.
void CReportView::LoadSmsSendLog()
{
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtSmsFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtSmsTo : nullptr);
    ClearGrid();
    CMessagingService sms(m_app);
    const auto rows = sms.SmsSendList(m_app.m_nCompanyCode, first, last);
    if (!rows)
        return;
    for (const CMessagingService::tagSmsSentRow& r : rows.Value())
        AddRecord(new CRecordSmsSendList(r.nSmsID, r.dtSend, r.strCallback, r.strPhone, r.strResult, r.strMessage));
}

void CReportView::LoadSmsDenyList()
{
    const QDate first = DateOf(m_pFrame ? m_pFrame->m_dtSmsFrom : nullptr);
    const QDate last = DateOf(m_pFrame ? m_pFrame->m_dtSmsTo : nullptr);
    ClearGrid();
    CMessagingService sms(m_app);
    const auto rows = sms.SmsDenyList(m_app.m_nCompanyCode, first, last);
    if (!rows)
        return;
    // The record keeps the ID of the refusal because OnDeleteSmsDeny deletes by that ID and not by
    // the phone number.
    for (const CMessagingService::tagSmsDenyRow& r : rows.Value())
        AddRecord(new CRecordSmsDenyList(r.strPhone, r.dtDenied, r.nDenyID));
}

// Cancels one reservation, the first selected row, even when several are selected. The question
// comes before the selection is looked at, and its default button is No, so a stray Enter cancels
// nothing.
void CReportView::OnSmsReserveCancel()
{
    if (ShowMessageBox(QStringLiteral("발송예정시간 이전건만 취소 가능합니다!\n\n예약취소 하시겠습니까?"),
                       QStringLiteral("예약취소"), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    auto* record = selected.empty() ? nullptr : dynamic_cast<CRecordSmsSendList*>(selected.front());
    if (!record)
        return;
    // Whether the message can still be cancelled is not checked here. The service decides, and its
    // refusal is shown as the message text.
    CMessagingService sms(m_app);
    const CResult<int> r = sms.CancelSmsReservation(record->m_nSmsID);
    if (!r) {
        AfxMessageBox(r.Message());
        return;
    }
    AfxMessageBox(QStringLiteral("%1건 취소되었습니다").arg(r.Value()));
    // The reload comes last because it replaces the rows; the record must not be used after it.
    // The frame's charge balance is then refreshed as well.
    LoadReport();
    if (m_pFrame)
        m_pFrame->RefreshChargeBalance();
}

// Deletes the checked rows one by one, each with its own call, so a failure in the middle does not
// stop the rest.
void CReportView::OnDeleteSmsDeny()
{
    // The rows are gathered before the first deletion, so that removing rows cannot disturb the
    // walk over the model. Only shown rows count; a checked row that is not shown is left alone.
    std::vector<CRecordSmsDenyList*> checked;
    for (CReportRecord* record : m_pGrid->GetModel()->GetShownRecords())
        if (auto* r = dynamic_cast<CRecordSmsDenyList*>(record); r && r->m_bChecked)
            checked.push_back(r);
    CMessagingService sms(m_app);
    int failed = 0;
    for (CRecordSmsDenyList* r : checked) {
        const CResult<int> done = sms.DeleteSmsDeny(r->m_nDenyID);
        // There are three outcomes: a deleted number loses its row, a failed call is counted, and
        // a result that is neither leaves the row without counting it. With 5 checked, 3 deleted,
        // 1 failed call and 1 other refusal, two rows stay and the warning says 1.
        if (done)
            m_pGrid->GetModel()->RemoveRecordRow(r);
        else if (done.CallFailed())
            ++failed;
    }
    m_pGrid->RedrawControl();
    if (failed > 0)
        AfxMessageBox(QStringLiteral("수신거부 번호 %1건을 삭제하지 못하였습니다.").arg(failed), MB_ICONWARNING);
    // The rows were removed without a reload, so the record count has to be brought up to date
    // here.
    ShowRecordCount();
}
