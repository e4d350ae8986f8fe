/*
 * Chooses the notice pages by company code and reloads the page whose tab is selected. The class
 * of the page, not its number, decides between surveys and notices; the number only separates main
 * notices from the audience boards.
 */
#include "reports/CViewNotice.h"

#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "reports/CTabNotice.h"
#include "reports/CTabSurveyReport.h"

#include <QTabWidget>

CViewNotice::CViewNotice(CPloverApp& app, CMainFrame*, PageClasses classes, QWidget* parent)
    : CSectionView(CMainFrame::TabNotice, std::move(classes), parent)
{
    AddViews(PageList(app));
    if (PageCount() > 0)
        TabControl()->setCurrentIndex(0);
}

QVector<CSectionPageSpec> CViewNotice::PageList(const CPloverApp& app)
{
    const QString notice = QStringLiteral("CTabNotice");
    const int code = app.m_nCompanyCode;
    // These four codes get all seven pages, 1930 gets two, and any other code falls through to the
    // single page 218, so the list is not empty for any login.
    if (code == 1 || code == 516 || code == 913 || code == 599)
        return {{QStringLiteral("통합 게시판"), 210, notice}, {QStringLiteral("전체 회사"), 214, notice},
                {QStringLiteral("소속 회사"), 211, notice},   {QStringLiteral("전체 기사"), 217, notice},
                {QStringLiteral("소속 기사"), 218, notice},   {QStringLiteral("메인 공지"), 181, notice},
                {QStringLiteral("설문 조사"), 220, QStringLiteral("CTabSurveyReport")}};
    if (code == 1930)
        return {{QStringLiteral("전체 기사"), 217, notice}, {QStringLiteral("소속 기사"), 218, notice}};
    return {{QStringLiteral("소속 기사"), 218, notice}};
}

void CViewNotice::OnTabChanged(int pageId, QWidget* page)
{
    if (auto* surveys = qobject_cast<CTabSurveyReport*>(page)) {
        surveys->LoadSurveyList();
        return;
    }
    // A null page or one of another class fails both casts and nothing is loaded.
    auto* notices = qobject_cast<CTabNotice*>(page);
    if (!notices)
        return;
    if (pageId == CTabNotice::kMainNoticePage)
        notices->LoadAnnouncements();
    else
        notices->LoadNotices();
}
