/*
 * Puts the card approvals in a grid on the left and, where one can be created, a browser on the
 * right. OnInitialUpdate builds the browser and the columns once, and LoadCardList refills the
 * rows on each call; both finish in OnSize, because the grid's width depends on its columns as
 * well as on the page. Separately, showing and hiding the page take three inputs and three
 * commands of the main frame out of use and give them back, with m_greyed as the memory between
 * the two.
 */
#include "reports/CTabReportCardFrom.h"

#include "controls/CCardSiteOpener.h"
#include "controls/ReportGridFrame.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "reports/CRecordCardResult.h"
#include "services/COfficeService.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QResizeEvent>

#include <algorithm>

CTabReportCardFrom::CTabReportCardFrom(CPloverApp& app, CMainFrame* frame, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(kPageId));
    setProperty("pageId", kPageId);
    m_wndReport = new CReportControl(this);
    m_wndReport->setObjectName(QString::number(kGridId));
}

CTabReportCardFrom::~CTabReportCardFrom()
{
    // Deleting a child widget by hand also takes it out of its parent's list, so if the browser is
    // a child of the page, QWidget's destructor does not delete it a second time.
    delete m_pBrowser;
    m_pBrowser = nullptr;
}

void CTabReportCardFrom::OnInitialUpdate()
{
    // The browser is optional: with no creator set, or one that returns null, m_pBrowser stays
    // null and OnSize lays out the grid alone.
    if (CCardSiteOpener::create) {
        m_pBrowser = CCardSiteOpener::create(this);
        if (m_pBrowser)
            m_pBrowser->setGeometry(QRect()); // the first size change lays it out
    }
    // The model below is handed the address of m_icons, so the icons are kept in a member and not
    // in a local. They are appended without clearing, and the columns are added the same way, so
    // this method is to run once per page.
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    CReportModel* model = m_wndReport->GetModel();
    model->SetImageList(&m_icons);
    SetUpReportGrid(m_wndReport, m_app);
    m_wndReport->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"승인시간", 80}, {"고객명", 80}, {"금액", 50}, {"결과", 90}, {"승인번호", 100}};
    int item = 0;
    for (const auto& c : columns) {
        auto* column = new CReportColumn(item++, QString::fromUtf8(c.caption), c.width, true, -1, true, true);
        column->SetAlignment(CReportColumn::AlignLeft);
        m_wndReport->AddColumn(column);
    }
    LoadCardList();
    m_wndReport->Populate();
    OnSize(width(), height());
}

void CTabReportCardFrom::LoadCardList()
{
    CReportModel* model = m_wndReport->GetModel();
    // The old rows go before the query runs, so a failed query leaves an empty grid and not
    // outdated approvals.
    model->RemoveAllRecords();
    m_wndReport->RedrawControl();
    COfficeService office(m_app);
    const auto rows = office.CardReport(m_app.m_nCompanyCode, m_app.m_company.m_nCenterCode);
    if (rows) {
        for (const auto& r : rows.Value())
            m_wndReport->AddRecord(new CRecordCardResult(r));
    }
    m_wndReport->Populate();
    // The columns took the widths of what they show: the grid follows.
    OnSize(width(), height());
}

int CTabReportCardFrom::GridWidth(int cx) const
{
    // The approval time, the names and the approval numbers show whole; on a
    // page narrower than that the grid scrolls within the page.
    const int needed = std::max(kGridWidth, m_wndReport ? m_wndReport->FullWidth() : 0);
    // With columns 520 wide in full, a page of 1000 gives 520, a page of 450 gives 450, and a page
    // of 300 gives 400, since the minimum wins even over the page's own width. Columns of only 310
    // still give 400.
    return std::min(needed, std::max(kGridWidth, cx));
}

void CTabReportCardFrom::OnSize(int cx, int cy)
{
    const int grid = GridWidth(cx);
    if (m_wndReport)
        m_wndReport->setGeometry(0, 0, grid, cy);
    if (m_pBrowser) {
        const int left = grid + kGap;
        // A page of 1000 with a grid of 520 leaves the browser 475 pixels from 525 on. On a page
        // of 300 the grid takes 400 and cx - left is negative, so the width is held at 0.
        m_pBrowser->setGeometry(left, 0, qMax(0, cx - left), cy);
    }
}

QString CTabReportCardFrom::UnusedInputsNote()
{
    return QStringLiteral("카드결제 내역은 기간과 회사를 따로 고르지 않습니다. "
                          "이 탭을 열 때마다 모든 승인 내역을 새로 읽습니다.");
}

void CTabReportCardFrom::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    ShowReportInputsUnused(true);
}

void CTabReportCardFrom::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    ShowReportInputsUnused(false);
}

void CTabReportCardFrom::ShowReportInputsUnused(bool unused)
{
    if (!unused) {
        // What was greyed gets its state and tip back (whatever is still there).
        for (const auto& [target, tip] : std::as_const(m_greyed)) {
            // The QPointer reads null once its object is destroyed; both casts then fail and the
            // entry is skipped. Actions get only their tip back, because their enabled state is
            // not changed here.
            if (auto* widget = qobject_cast<QWidget*>(target.data())) {
                widget->setEnabled(true);
                widget->setToolTip(tip);
            } else if (auto* action = qobject_cast<QAction*>(target.data())) {
                action->setToolTip(tip);
            }
        }
        m_greyed.clear();
        return;
    }
    // A filled m_greyed means the note is already showing. Recording again would store the note as
    // the commands' earlier tip, and the real tips would be lost.
    if (!m_pFrame || !m_greyed.isEmpty())
        return;
    for (QWidget* input : {static_cast<QWidget*>(m_pFrame->m_dtReportFrom),
                           static_cast<QWidget*>(m_pFrame->m_dtReportTo),
                           static_cast<QWidget*>(m_pFrame->m_cmbReportCompany)})
        if (input && input->isEnabled()) {
            m_greyed.append({input, input->toolTip()});
            input->setEnabled(false);
            input->setToolTip(UnusedInputsNote());
        }
    // 조회, 엑셀 출력 and 인쇄 미리 보기 are not the page's (greyed by the frame).
    if (CCommandTable* commands = m_pFrame->Commands())
        for (int id : {kCmdSearch, kCmdExcel, kCmdPrintPreview})
            if (QAction* action = commands->Find(id)) {
                m_greyed.append({action, action->toolTip()});
                action->setToolTip(UnusedInputsNote());
            }
}

void CTabReportCardFrom::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}
