/*
 * Fills one table of page factories keyed by class name, then offers it to four section views. A
 * section is registered with the main frame only if at least one of its pages can be made. The
 * factories and section creators keep a reference to the app and the bare frame pointer, so both
 * must live as long as these can still be called. The commands for the company page and the bank
 * tab are added last.
 */
#include "reports/ReportCommands.h"

#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "reports/CReportOpeners.h"
#include "reports/CReportView.h"
#include "reports/CSmsMsgView.h"
#include "reports/CTabBankReport.h"
#include "reports/CTabNotice.h"
#include "reports/CTabReportCardFrom.h"
#include "reports/CTabSurveyReport.h"
#include "reports/CViewBank.h"
#include "reports/CViewNotice.h"
#include "reports/CViewReport.h"
#include "reports/CViewSms.h"

#include <QAction>

namespace {
constexpr int kCmdCallMoney = 138;

template <class View>
void RegisterSection(CPloverApp& app, CMainFrame* frame, int tabId, const CSectionView::PageClasses& classes)
{
    // A class name alone does not settle it for CReportView, because one factory stands for many
    // page ids; HasPage is asked for the id. For the SMS section, 255 counts if HasPage(255) is
    // true, while 254 counts as soon as CSmsMsgView is in the table.
    const auto canMake = [&classes](const CSectionPageSpec& p) {
        if (p.className == QLatin1String("CReportView"))
            return CReportView::HasPage(p.pageId);
        return classes.contains(p.className);
    };
    if (!CSectionView::AnyPageBuilt(View::PageList(app), canMake))
        return;
    // The table is captured by value: it is a local of RegisterReportCommands, and a view made
    // after that call returns still needs it.
    frame->RegisterMainView(tabId, {[&app, frame, classes](QWidget* parent) -> QWidget* {
                                        auto* view = new View(app, frame, classes, parent);
                                        view->onActivatePage = [frame](QWidget* page) { frame->SetActivePage(page); };
                                        return view;
                                    },
                                    [](QWidget* view) {
                                        if (auto* section = qobject_cast<CSectionView*>(view))
                                            section->ActivateSelectedPage();
                                    }});
}
} // namespace

void RegisterReportCommands(CPloverApp& app, CMainFrame* frame)
{
    CSectionView::PageClasses classes;
    classes.insert(QStringLiteral("CReportView"), [&app, frame](int pageId, QWidget* parent) -> QWidget* {
        return CReportView::Create(app, frame, pageId, parent);
    });
    // These calls come before any RegisterSection, which asks HasPage while deciding whether a
    // section has a page to show.
    CReportView::RegisterBankLedgerPages();
    CReportView::RegisterSettlementPages();
    CReportView::RegisterSmsPages();
    CReportView::RegisterShareReportPages();
    CReportView::RegisterRebatePages();
    CReportView::RegisterCompanyPages();
    classes.insert(QStringLiteral("CSmsMsgView"), [&app, frame](int, QWidget* parent) -> QWidget* {
        auto* page = new CSmsMsgView(app, frame, parent);
        // The factory runs the initial update itself, so the caller receives a page that is
        // already set up.
        page->OnInitialUpdate();
        return page;
    });
    classes.insert(QStringLiteral("CTabBankReport"), [&app, frame](int pageId, QWidget* parent) -> QWidget* {
        auto* page = new CTabBankReport(app, frame, pageId, parent);
        page->OnInitialUpdate();
        return page;
    });
    classes.insert(QStringLiteral("CTabNotice"), [&app, frame](int pageId, QWidget* parent) -> QWidget* {
        auto* page = new CTabNotice(app, frame, pageId, parent);
        page->OnInitialUpdate();
        return page;
    });
    classes.insert(QStringLiteral("CTabReportCardFrom"), [&app, frame](int, QWidget* parent) -> QWidget* {
        auto* page = new CTabReportCardFrom(app, frame, parent);
        page->OnInitialUpdate();
        return page;
    });
    classes.insert(QStringLiteral("CTabSurveyReport"), [&app](int, QWidget* parent) -> QWidget* {
        auto* page = new CTabSurveyReport(app, parent);
        page->OnInitialUpdate();
        return page;
    });
    RegisterSection<CViewBank>(app, frame, CMainFrame::TabBank, classes);
    RegisterSection<CViewReport>(app, frame, CMainFrame::TabReport, classes);
    RegisterSection<CViewNotice>(app, frame, CMainFrame::TabNotice, classes);
    RegisterSection<CViewSms>(app, frame, CMainFrame::TabSms, classes);

    // The company page's commands, for the quick access bar: the page takes
    // them, elsewhere they stay greyed.
    CCommandTable* commands = frame->Commands();
    commands->Placeholder(CReportView::kCmdNewCompany, QStringLiteral("새 회사"))
        ->setToolTip(QStringLiteral("새 회사를 추가합니다."));
    commands->Placeholder(CReportView::kCmdChargeBranch, QStringLiteral("지사 충전"))
        ->setToolTip(QStringLiteral("지사의 가상충전금을 충전합니다"));
    // The opener is tested when the command runs, not when it is added, so it may be set later;
    // while it is empty the command does nothing.
    commands->Add(kCmdCallMoney, QStringLiteral("충전금 현황"), [frame] {
        if (CReportOpeners::callMoney)
            CReportOpeners::callMoney(frame);
    });
}
