/*
 * Lists the three SMS pages and, on a change of page, shows the ribbon group that goes with the
 * new page: results for 255, phrases for 254, neither for 253.
 */
#include "reports/CViewSms.h"

#include "mainframe/CMainFrame.h"

CViewSms::CViewSms(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent)
    : CSectionView(CMainFrame::TabSms, std::move(classes), parent), m_pFrame(frame)
{
    SetTabInsets(QMargins(3, 0, 3, 3));
    AddViews(PageList(app));
}

QVector<CSectionPageSpec> CViewSms::PageList(const CPloverApp&)
{
    const QString report = QStringLiteral("CReportView");
    return {{QStringLiteral("저장문구"), 254, QStringLiteral("CSmsMsgView")},
            {QStringLiteral("발송내역"), 255, report},
            {QStringLiteral("수신거부"), 253, report}};
}

void CViewSms::OnTabChanged(int pageId, QWidget*)
{
    // An id from outside this section, or a null frame, leaves both groups as they are.
    if (!m_pFrame || (pageId != 253 && pageId != 254 && pageId != 255))
        return;
    if (m_pFrame->m_grpSmsResult)
        m_pFrame->m_grpSmsResult->setVisible(pageId == 255);
    if (m_pFrame->m_grpSmsPhrases)
        m_pFrame->m_grpSmsPhrases->setVisible(pageId == 254);
}
