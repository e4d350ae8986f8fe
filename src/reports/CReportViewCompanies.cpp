// The company page ("회사정보": the company record on a double click, 129 a
// new company, 252 the branch charge) and the centre page ("센타설정": the
// centre form on a double click) of the bank section.
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/MessageBox.h"
#include "reports/CRecordCenterInfo.h"
#include "reports/CRecordCompanyInfo.h"
#include "reports/CReportOpeners.h"
#include "reports/CReportView.h"
#include "services/COfficeService.h"

namespace {

// Builds the company list and the centre list and ties their rows to the dialogs that edit them.
// The dialogs are reached through the CReportOpeners hooks, which may be unset, so the handlers
// test a hook before calling it. Changes made through the company dialogs are shown by loading the
// whole list again, while a centre edit is saved here and written back into its own row. The
// layout lambdas also connect the grid's double click, so a layout run twice on one view would
// open the dialog twice.
constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;
constexpr int C = CReportColumn::AlignCenter;

} // namespace

void CReportView::RegisterCompanyPages()
{
    // A page already registered under this id is left as it is.
    if (!HasPage(PageCompanyInfo))
        RegisterPage(PageCompanyInfo,
                     {[](CReportView& v) {
                          v.AddColumn(QStringLiteral("회사코드"), 70, C);
                          v.AddColumn(QStringLiteral("회사명"), 130, L);
                          v.AddColumn(QStringLiteral("대표자"), 80, C);
                          v.AddColumn(QStringLiteral("대표번호"), 110, C);
                          v.AddColumn(QStringLiteral("휴대폰"), 110, C);
                          v.AddColumn(QStringLiteral("구분"), 50, C);
                          v.AddColumn(QStringLiteral("충전금"), 90, R);
                          v.AddColumn(QStringLiteral("메모"), 200, L);
                          // The view is the context object of the connection, so Qt drops the
                          // connection when the view is destroyed and the captured reference is
                          // not used after that.
                          connect(v.GetReportCtrl(), &CReportControl::rowDblClicked, &v,
                                  [&v](CReportRecord* record, CReportColumn*) { v.OnCompanyDblClick(record); });
                      },
                      [](CReportView& v) { v.LoadCompanyList(); },
                      [](CReportView& v, int id) {
                          // The handlers test their opener themselves, so a command that arrives
                          // while the opener is unset does nothing, yet still counts as handled
                          // here.
                          if (id == kCmdNewCompany)
                              v.OnNewCompany();
                          else if (id == kCmdChargeBranch)
                              v.OnChargeBranch();
                          else
                              return false;
                          return true;
                      },
                      [](CReportView& v, int id, CPageCmdUI& ui) {
                          // The server adds companies for a call centre's own company only.
                          if (id == kCmdNewCompany)
                              ui.enabled = bool(CReportOpeners::companyInfo)
                                           && v.App().m_nCompanyCode == v.App().m_company.m_nCenterCode;
                          else if (id == kCmdChargeBranch)
                              ui.enabled = bool(CReportOpeners::comCoin);
                          else
                              return false;
                          return true;
                      }});
    // This page gives no command or update function, so both stay empty in its Page entry.
    if (!HasPage(PageCenterInfo))
        RegisterPage(PageCenterInfo, {[](CReportView& v) {
                                          v.AddColumn(QStringLiteral("회사코드"), 70, C);
                                          v.AddColumn(QStringLiteral("회사명"), 130, L);
                                          v.AddColumn(QStringLiteral("대표자"), 80, C);
                                          v.AddColumn(QStringLiteral("전화번호"), 110, C);
                                          v.AddColumn(QStringLiteral("퀵현금수수료"), 90, R);
                                          v.AddColumn(QStringLiteral("퀵신용수수료"), 90, R);
                                          v.AddColumn(QStringLiteral("트럭현금수수료"), 95, R);
                                          v.AddColumn(QStringLiteral("트럭신용수수료"), 95, R);
                                          v.AddColumn(QStringLiteral("센터운영비"), 90, R);
                                          v.AddColumn(QStringLiteral("키폰라인"), 90, C);
                                          v.AddColumn(QStringLiteral("메모"), 200, L);
                                          connect(v.GetReportCtrl(), &CReportControl::rowDblClicked, &v,
                                                  [&v](CReportRecord* record, CReportColumn*) {
                                                      v.OnCenterDblClick(record);
                                                  });
                                      },
                                      [](CReportView& v) { v.LoadCenterList(); }});
}

void CReportView::LoadCompanyList()
{
    // The grid is emptied before the query, so after a failure the page is empty and does not show
    // rows of an earlier load.
    ClearGrid();
    const auto rows = COfficeService(m_app).CompanyList(m_app.m_nCompanyCode);
    if (rows)
        for (const COfficeService::tagCompanyListRow& r : rows.Value())
            AddRecord(new CRecordCompanyInfo(r));
    Populate();
}

void CReportView::LoadCenterList()
{
    ClearGrid();
    const auto rows = COfficeService(m_app).CenterInfoList(m_app.m_nCompanyCode);
    // A failed query adds no rows and shows no message.
    if (rows)
        for (const COfficeService::tagCenterInfo& r : rows.Value())
            AddRecord(new CRecordCenterInfo(r));
    Populate();
}

void CReportView::OnCompanyDblClick(CReportRecord* record)
{
    // The cast gives null for a null record as well as for a record of another class, so one test
    // below covers both.
    const auto* row = dynamic_cast<CRecordCompanyInfo*>(record);
    if (!row || !CReportOpeners::companyInfo)
        return;
    // The reload replaces the rows of the grid, so row must not be used after it.
    if (CReportOpeners::companyInfo(this, row->m_nCompanyCode))
        LoadReport();
}

void CReportView::OnNewCompany()
{
    // Code 0 asks the same dialog for a new company; a double click passes the code of an existing
    // one.
    if (CReportOpeners::companyInfo && CReportOpeners::companyInfo(this, 0))
        LoadReport();
}

void CReportView::OnChargeBranch()
{
    if (!CReportOpeners::comCoin)
        return;
    const std::vector<CReportRecord*> selected = GetReportCtrl()->GetSelectedRecords();
    // Just the first selected record counts, even when several are selected. An empty selection
    // and a record of another class both end as null and stop the command without a message.
    const auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordCompanyInfo*>(selected.front());
    if (!row)
        return;
    // The test uses the centre's code, not the login's own company code. With m_nCompanyCode 12
    // and m_nCenterCode 10, the row of company 10 is refused and the row of company 12 goes on to
    // the charge dialog.
    if (row->m_nCompanyCode == m_app.m_company.m_nCenterCode) {
        ShowMessageBox(QStringLiteral("본사에 가상충전금을 충전할 수 없습니다."), QStringLiteral("알림"), MB_OK);
        return;
    }
    if (CReportOpeners::comCoin(this, row->m_nCompanyCode))
        LoadReport();
}

void CReportView::OnCenterDblClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordCenterInfo*>(record);
    if (!row || !CReportOpeners::centerInfo)
        return;
    // The form works on a copy, so a cancelled form or a failed save leaves the row with its old
    // values.
    COfficeService::tagCenterInfo info = row->m_info;
    if (!CReportOpeners::centerInfo(this, info))
        return;
    const CResult<int> saved = COfficeService(m_app).SaveCenterInfo(info);
    if (!saved) {
        // A failure without a text ends silently. Either way the return below keeps unsaved values
        // out of the row.
        if (!saved.Message().isEmpty())
            ShowMessageBox(saved.Message(), QString(), MB_OK);
        return;
    }
    // Only this row has changed and its new values are at hand, so a repaint is enough and the
    // list is not queried again.
    row->Update(info);
    GetReportCtrl()->RedrawControl();
}
