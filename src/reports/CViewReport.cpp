/*
 * Builds the same report tabs for every login and prepares a page when its tab is selected. The
 * base class handles the change first; then the shared company box is corrected for the pages that
 * need one company, and the card page is reloaded.
 */
#include "reports/CViewReport.h"

#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "reports/CTabReportCardFrom.h"

#include <QComboBox>
#include <QTabWidget>

CViewReport::CViewReport(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent)
    : CSectionView(CMainFrame::TabReport, std::move(classes), parent), m_app(app), m_pFrame(frame)
{
    SetTabInsets(QMargins(0, 0, 0, 3));
    AddViews(PageList(app));
    if (PageCount() > 0)
        TabControl()->setCurrentIndex(0);
}

QVector<CSectionPageSpec> CViewReport::PageList(const CPloverApp&)
{
    const QString report = QStringLiteral("CReportView");
    return {{QStringLiteral("회사별 정산"), 226, report},
            {QStringLiteral("일자별 정산"), 224, report},
            {QStringLiteral("외부거래내역"), 232, report},
            {QStringLiteral("접수내역 조회"), 233, report},
            {QStringLiteral("공유발주 내역"), 110, report},
            {QStringLiteral("공유수주 내역"), 111, report},
            {QStringLiteral("지난 공유오더 수정 내역"), 135, report},
            {QStringLiteral("SMS발송 내역"), 161, report},
            {QStringLiteral("카드결제 내역"), 284, QStringLiteral("CTabReportCardFrom")}};
}

void CViewReport::OnTabChanged(int pageId, QWidget* page)
{
    CSectionView::OnTabChanged(pageId, page);
    // 일자별 정산 and 외부거래내역 settle one company: they open on the
    // operator's own, not on "전체회사", which they cannot show.
    QComboBox* company = m_pFrame ? m_pFrame->m_cmbReportCompany : nullptr;
    // An empty box or one without a selection also reads as 0 here, since an invalid value
    // converts to 0. A company the operator has already picked is left alone.
    if ((pageId == 224 || pageId == 232) && company && company->currentData().toInt() == 0) {
        const int own = company->findData(m_app.m_nCompanyCode);
        // findData gives -1 when the company is not listed, and index 0 is not accepted as a match
        // either. With 0, 7, 5 in the box and login 5, index 2 is chosen; with login 9, index 1. A
        // box with a single entry stays as it is.
        if (own > 0)
            company->setCurrentIndex(own);
        else if (company->count() > 1)
            company->setCurrentIndex(1);
    }
    if (auto* card = qobject_cast<CTabReportCardFrom*>(page))
        card->LoadCardList();
}
