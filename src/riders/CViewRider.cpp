/*
 * Hosts the rider pages as tabs and keeps the shared ribbon in step with the selected one.
 * PageList decides which tabs exist, and RibbonFor maps a page id to the groups and inputs it
 * needs and to whether choosing it reloads its list. A tab change applies that state first and
 * then reloads if asked. Ribbon signals are bound once and look up the active page when they fire,
 * so one set of controls serves all the tabs.
 */
#include "riders/CViewRider.h"

#include "core/CPloverApp.h"
#include "core/KindRiderCompany.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CMessageBar.h"
#include "platform/CRibbonHost.h"
#include "riders/CTabRider.h"
#include "riders/CTabRiderReport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {
constexpr int kTab = CMainFrame::TabRider;
// A control of each group, by which the group is found.
constexpr int kGroupMember[CViewRider::GroupCount] = {CViewRider::ComboCompany, CViewRider::ComboPeriodCompany};
} // namespace

// Binding before the pages exist works because the handlers ask for the active page only when a
// signal arrives.
CViewRider::CViewRider(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent)
    : CSectionView(CMainFrame::TabRider, std::move(classes), parent), m_app(app), m_pFrame(frame)
{
    BindRibbon();
    AddViews(PageList(app));
}

// The order here is the tab order. Search, settlement and insured riders are always present; the
// others depend on the login, so a list has three to six pages and starts with search.
QVector<CSectionPageSpec> CViewRider::PageList(const CPloverApp& app)
{
    const QString page = QStringLiteral("CTabRider");
    QVector<CSectionPageSpec> pages{{QStringLiteral("기사 검색"), PageSearch, page}};
    if (app.m_bSpecialLogin || app.m_nServer == 4 || app.m_bRightRiderCount)
        pages.append({QStringLiteral("기사별건수 조회"), PageCounts, QStringLiteral("CTabRiderReport")});
    pages.append({QStringLiteral("기사별 정산"), PageSettlement, page});
    if (IsKindRiderCompany(app)) {
        pages.append({QStringLiteral("친절기사"), PageKind, page});
        pages.append({QStringLiteral("불친절기사"), PageUnkind, page});
    }
    pages.append({QStringLiteral("보험 가입 기사"), PageInsured, page});
    return pages;
}

// An unknown page gives no state, and the callers then leave the ribbon and the lists alone.
// Search sets neither the filter nor the dates; the insured page sets the dates to false, which
// hides the pickers.
std::optional<CViewRider::RibbonState> CViewRider::RibbonFor(int pageId)
{
    RibbonState s;
    switch (pageId) {
    case PageSearch:
        s.groups[GroupSearch] = true;
        s.reload = true;
        return s;
    case PageCounts:
    case PageKind:
    case PageUnkind:
    case PageSettlement:
    case PageInsured:
        s.groups[GroupPeriod] = true;
        s.filterEdit = true;
        s.dates = pageId != PageInsured;
        // Of the period pages only the settlement reloads when its tab is chosen.
        s.reload = pageId == PageSettlement;
        return s;
    default: return std::nullopt;
    }
}

QWidget* CViewRider::RibbonControl(int id) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    return ribbon ? ribbon->Control(kTab, id) : nullptr;
}

// Climbs from a known control to the ancestor directly below the tab's area. kGroupMember is
// indexed by the group, so its entries must follow the order of the enum. A missing control gives
// null.
QWidget* CViewRider::RibbonGroup(Group group) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    QWidget* area = ribbon ? ribbon->TabArea(kTab) : nullptr;
    QWidget* w = RibbonControl(kGroupMember[group]);
    while (w && w->parentWidget() != area)
        w = w->parentWidget();
    return w;
}

void CViewRider::BindRibbon()
{
    if (!m_pFrame)
        return;
    // The ribbon's inputs reach the selected page only.
    auto activePage = [this] { return qobject_cast<CTabRider*>(m_pFrame->ActivePage()); };
    // activated fires only when the user chooses an entry, so filling the combo from code routes
    // no command.
    if (auto* combo = qobject_cast<QComboBox*>(RibbonControl(ComboCompany)))
        connect(combo, &QComboBox::activated, this, [this] { m_pFrame->RouteCommand(ComboCompany); });
    if (auto* edit = qobject_cast<QLineEdit*>(RibbonControl(EditSearch))) {
        // The lookup is captured by copy because the local lambda is gone once BindRibbon returns.
        connect(edit, &QLineEdit::textChanged, this, [activePage, edit] {
            if (CTabRider* page = activePage())
                page->OnSearchEditChange(edit);
        });
        connect(edit, &QLineEdit::returnPressed, this, [this] { m_pFrame->RouteCommand(EditSearch); });
    }
    // Two page classes take the filter text, so the second cast is tried when the active page is
    // not a CTabRider.
    if (auto* edit = qobject_cast<QLineEdit*>(RibbonControl(EditFilter)))
        connect(edit, &QLineEdit::textChanged, this, [this, activePage](const QString& text) {
            if (CTabRider* page = activePage())
                page->OnFilterEditChange(text);
            else if (auto* report = qobject_cast<CTabRiderReport*>(m_pFrame->ActivePage()))
                report->OnSearchTextChanged(text);
        });
    if (auto* combo = qobject_cast<QComboBox*>(RibbonControl(ComboPeriodCompany)))
        connect(combo, &QComboBox::activated, this, [this] { m_pFrame->RouteCommand(ComboPeriodCompany); });
}

void CViewRider::OnInitialUpdate()
{
    if (PageCount() == 0)
        return;
    // If the first tab is already current, Qt signals no change, so the ribbon has to be set
    // explicitly afterwards.
    TabControl()->setCurrentIndex(0);
    // The first page's groups, as a choice of its tab would set them; its
    // list loaded with the page.
    SetRibbonForPage(SelectedPageId());
}

// The message bar is hidden only on server 9 when the logged-in company is its own centre. The
// selected page is activated in either case.
void CViewRider::ActivateSection()
{
    if (m_pFrame && m_app.m_nServer == 9 && m_app.m_nCompanyCode == m_app.m_company.m_nCenterCode)
        if (CMessageBar* bar = m_pFrame->MessageBar())
            bar->hide();
    ActivateSelectedPage();
}

void CViewRider::OnTabChanged(int pageId, QWidget* page)
{
    SetRibbonForPage(pageId);
    const auto state = RibbonFor(pageId);
    if (!state || !state->reload)
        return;
    // The cast gives null for a page of another class, which then loads nothing. The variable
    // stays in scope for the else branch.
    if (auto* riders = qobject_cast<CTabRider*>(page); riders && pageId == PageSearch)
        riders->LoadRiders();
    else if (riders && pageId == PageSettlement)
        riders->LoadSettlement();
}

void CViewRider::SetRibbonForPage(int pageId)
{
    const auto state = RibbonFor(pageId);
    if (!state)
        return;
    // Each group is set, not only the needed one, so the groups of the page just left disappear.
    for (int g = 0; g < GroupCount; ++g)
        if (QWidget* group = RibbonGroup(Group(g)))
            group->setVisible(state->groups[g]);
    CMainFrame::ShowRibbonInput(RibbonControl(ComboPeriodCompany), state->periodCompany);
    // An optional without a value means no change, while false hides the input; the test and the
    // dereference keep the two apart.
    if (state->filterEdit)
        CMainFrame::ShowRibbonInput(RibbonControl(EditFilter), *state->filterEdit);
    // The pickers' captions go with them.
    if (state->dates)
        for (int id : {RibbonIds::DateFrom, RibbonIds::DateTo})
            CMainFrame::ShowRibbonInput(RibbonControl(id), *state->dates);
}
