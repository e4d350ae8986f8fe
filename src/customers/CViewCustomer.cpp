/*
 * Builds the customer section's pages and keeps ribbon tab 265 in step with the selected one.
 * BindRibbon connects the ribbon controls during construction, and their commands are routed
 * through the frame by id. A tab change runs SetRibbonForPage, which shows or hides the groups as
 * RibbonFor says and refills the settlement combos, then SyncRadios, which copies the ticks from
 * the page. The page holds the radio state; the ribbon only displays it.
 */
#include "customers/CViewCustomer.h"

#include "controls/IPageCommands.h"
#include "core/CPloverApp.h"
#include "customers/CTabCustomer.h"
#include "mainframe/CMainFrame.h"
#include "platform/CMessageBar.h"
#include "platform/CRibbonHost.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
constexpr int kTab = CMainFrame::TabCustomer;
// A control of each group, by which the group is found.
constexpr int kGroupMember[CViewCustomer::GroupCount] = {614, 940, 1380, 734, 1031, 116, 1410};
constexpr int kRadios[] = {1060, 1061, 1062, 1057, 1058, 1059};
} // namespace

CViewCustomer::CViewCustomer(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent)
    : CSectionView(CMainFrame::TabCustomer, std::move(classes), parent), m_app(app), m_pFrame(frame)
{
    AddViews(PageList(app));
    BindRibbon();
}

QVector<CSectionPageSpec> CViewCustomer::PageList(const CPloverApp&)
{
    const QString page = QStringLiteral("CTabCustomer");
    const QString report = QStringLiteral("CTabCustomerReport");
    return {{QStringLiteral("고객 검색"), 163, page},
            {QStringLiteral("@거래처관리"), 228, page},
            {QStringLiteral("@고객메모 사항"), 168, page},
            {QStringLiteral("@고객별건수 조회"), 227, page},
            {QStringLiteral("@신용거래처 정산"), 1310, report},
            {QStringLiteral("개인고객 정산"), 1311, report},
            {QStringLiteral("@요일별건수 조회"), 231, page},
            {QStringLiteral("@시간별건수 조회"), 230, page}};
}

// Groups not named for a page stay false and are hidden: page 1310 shows company, date, fare kind
// and credit filter and hides the other three. An unknown page id gives nullopt, and
// SetRibbonForPage then changes nothing.
std::optional<CViewCustomer::RibbonState> CViewCustomer::RibbonFor(int pageId)
{
    RibbonState s;
    s.groups[GroupCompany] = true;
    switch (pageId) {
    case 163: s.groups[GroupCustomerSearch] = true; return s;
    case 228: s.groups[GroupBizSearch] = true; return s;
    case 168: case 227: case 231: case 230:
        s.groups[GroupDate] = true;
        s.allClients = false;
        return s;
    case 1310:
        s.groups[GroupDate] = s.groups[GroupFareKind] = s.groups[GroupCreditFilter] = true;
        s.allClients = true;
        return s;
    case 1311:
        s.groups[GroupDate] = s.groups[GroupFareKind] = s.groups[GroupIndividualSearch] = true;
        s.allClients = false;
        return s;
    default: return std::nullopt;
    }
}

// kGroupMember is indexed by Group, so its order must follow the enum. From that control the loop
// climbs to the ancestor lying directly in the tab area, which is the group as a whole; a missing
// control gives null.
QWidget* CViewCustomer::RibbonGroup(Group group) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    QWidget* area = ribbon ? ribbon->TabArea(kTab) : nullptr;
    QWidget* w = ribbon ? ribbon->Control(kTab, kGroupMember[group]) : nullptr;
    while (w && w->parentWidget() != area)
        w = w->parentWidget();
    return w;
}

QComboBox* CViewCustomer::RibbonCombo(int id) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    return ribbon ? ribbon->ControlAs<QComboBox>(kTab, id) : nullptr;
}

void CViewCustomer::BindRibbon()
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    if (!ribbon)
        return;
    // The six radios of the customer search group are two sets of their
    // own: the page keeps which is ticked.
    if (QWidget* group = RibbonGroup(GroupCustomerSearch))
        for (int id : kRadios)
            if (auto* radio = group->findChild<QRadioButton*>(QString::number(id))) {
                // With auto-exclusion on, Qt would allow one tick among all sibling radios, across
                // both sets. With it off, a click on a ticked radio unticks it, so SyncRadios must
                // follow the command to restore the page's state.
                radio->setAutoExclusive(false);
                connect(radio, &QRadioButton::clicked, this, [this, id] {
                    m_pFrame->RouteCommand(id);
                    SyncRadios();
                });
            }
    // The search menus' items and Enter in the search box go to the active
    // page like the ribbon's commands; bound once per frame.
    CMainFrame* frame = m_pFrame;
    for (int menuId : {CTabCustomer::ID_MENU_REGISTERED, CTabCustomer::ID_MENU_RECENT_USE, CTabCustomer::ID_MENU_LAST_USE,
                       CTabCustomer::ID_MENU_USE_COUNT, CTabCustomer::ID_MENU_NOT_USED}) {
        auto* button = qobject_cast<QToolButton*>(ribbon->Control(kTab, menuId));
        QMenu* menu = button ? button->menu() : nullptr;
        // The connections below belong to the frame and outlive this view. A menu that already has
        // items is skipped, as filling it again would double its entries.
        if (!menu || !menu->isEmpty())
            continue;
        for (const CTabCustomer::MenuItem& item : CTabCustomer::SearchMenuItems(menuId)) {
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::number(item.id));
            connect(action, &QAction::triggered, frame, [frame, id = item.id] { frame->RouteCommand(id); });
        }
    }
    auto* search = ribbon->ControlAs<QLineEdit>(kTab, CTabCustomer::ID_SEARCH_EDIT);
    // The property marks the edit box as connected; a second connection would route the search
    // twice for one Enter.
    if (search && !search->property("routed").toBool()) {
        search->setProperty("routed", true);
        connect(search, &QLineEdit::returnPressed, frame, [frame] { frame->RouteCommand(CTabCustomer::ID_SEARCH_EDIT); });
    }
    // The activated signal comes from the operator's choice, not from changes made in code. Its
    // context is this view, so the connection ends with it.
    if (QComboBox* company = RibbonCombo(CMainFrame::ComboCustomerCompany))
        connect(company, &QComboBox::activated, this, [this] { m_pFrame->RouteCommand(CMainFrame::ComboCustomerCompany); });
}

void CViewCustomer::SyncRadios()
{
    QWidget* group = RibbonGroup(GroupCustomerSearch);
    auto* page = dynamic_cast<IPageCommands*>(SelectedPage());
    if (!group || !page)
        return;
    // Radios whose command the page does not answer keep their tick. setChecked does not emit
    // clicked, so no command is routed back from here.
    for (int id : kRadios) {
        auto* radio = group->findChild<QRadioButton*>(QString::number(id));
        CPageCmdUI ui;
        if (radio && page->OnUpdatePageCommand(id, ui))
            radio->setChecked(ui.checked);
    }
}

void CViewCustomer::OnInitialUpdate()
{
    if (PageCount() == 0)
        return;
    // Choosing index 0 while it is already current gives no change signal, so the ribbon is set up
    // directly below.
    TabControl()->setCurrentIndex(0);
    // The first page's groups, as a choice of its tab would set them.
    SetRibbonForPage(SelectedPageId());
    SyncRadios();
}

void CViewCustomer::ActivateCurrentPage()
{
    if (m_pFrame && m_app.m_nServer == 9 && m_app.m_nCompanyCode == m_app.m_company.m_nCenterCode)
        if (CMessageBar* bar = m_pFrame->MessageBar())
            bar->hide();
    ActivateSelectedPage();
}

void CViewCustomer::OnTabChanged(int pageId, QWidget*)
{
    SetRibbonForPage(pageId);
    SyncRadios();
}

void CViewCustomer::SetRibbonForPage(int pageId)
{
    const auto state = RibbonFor(pageId);
    if (!state)
        return;
    for (int g = 0; g < GroupCount; ++g)
        if (QWidget* group = RibbonGroup(Group(g)))
            group->setVisible(state->groups[g]);
    // Tests whether a value is given, not the value itself: for page 163 the button is left alone,
    // for 1311 it is hidden.
    if (state->allClients && m_pFrame)
        if (CRibbonHost* ribbon = m_pFrame->RibbonBar())
            if (QWidget* button = ribbon->Control(kTab, ButtonAllClients))
                button->setVisible(*state->allClients);

    // Each change to a settlement page resets its combos to the first entry. With data, an item
    // carries its position, so 신용 on page 1310 has data 2; without, the data is an invalid
    // QVariant and only index or text tell items apart.
    auto refill = [](QComboBox* combo, const QStringList& items, bool withData) {
        if (!combo)
            return;
        combo->clear();
        for (int i = 0; i < items.size(); ++i)
            combo->addItem(items[i], withData ? QVariant(i) : QVariant());
        combo->setCurrentIndex(0);
    };
    if (pageId == 1310) {
        refill(RibbonCombo(ComboCreditPay),
               {QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("신용"), QStringLiteral("월결제"),
                QStringLiteral("카드")},
               true);
        refill(RibbonCombo(ComboCreditDept), {QStringLiteral("전체")}, true);
    } else if (pageId == 1311) {
        refill(RibbonCombo(ComboIndividualPay), {QStringLiteral("전체"), QStringLiteral("현금"), QStringLiteral("신용")},
               false);
    }
}
