// The section views' side of the frame: the active page that ribbon
// commands reach first, the updaters it answers, and the ribbon inputs of
// the bank, report and SMS tabs that its pages read.
#include "mainframe/CMainFrame.h"

#include "controls/IPageCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CRibbonHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTimer>

namespace {
// Gives null for a null page as well as for a page that does not implement the interface, so
// callers need a single test.
IPageCommands* PageCommands(QWidget* page) { return dynamic_cast<IPageCommands*>(page); }

// The n-th control of an id inside a tab's area, in the order it was built.
template <class T> T* NthInTab(CRibbonHost* ribbon, int tabId, int id, int n)
{
    // Controls in other tabs are not counted: if the id occurs once elsewhere and then twice in
    // this tab, n = 1 gives the second one of this tab. An unknown tab gives null.
    QWidget* area = ribbon->TabArea(tabId);
    int seen = 0;
    for (QWidget* w : ribbon->Controls(id)) {
        if (!area || !area->isAncestorOf(w))
            continue;
        // Counted before the cast, so a control of the wrong type at position n gives null rather
        // than the next one that fits.
        if (seen++ == n)
            return qobject_cast<T*>(w);
    }
    return nullptr;
}

// Group widgets are found by their id as object name. Only direct children are searched, so a
// control deeper down with the same number is not mistaken for the group.
QWidget* GroupOf(CRibbonHost* ribbon, int tabId, int groupId)
{
    QWidget* area = ribbon->TabArea(tabId);
    return area ? area->findChild<QWidget*>(QString::number(groupId), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

// Call it once the ribbon and the command table are built. An input that the ribbon does not have
// leaves a null member, which users of these members have to expect.
void CMainFrame::BindSectionInputs()
{
    m_pCommands->SetRoute([this](int id) { return RouteCommand(id); });
    m_pUpdateTimer = new QTimer(this);
    m_pUpdateTimer->setObjectName(QStringLiteral("CommandUpdates"));
    // The timer is only prepared here; SetActivePage starts and stops it.
    m_pUpdateTimer->setInterval(300);
    connect(m_pUpdateTimer, &QTimer::timeout, this, [this] { UpdateCommandUI(); });

    // Check boxes of the ribbon run their command on a click.
    for (const CRibbonTabSpec& tab : m_ribbonSpec.tabs)
        for (const CRibbonGroupSpec& g : tab.groups)
            for (const CRibbonControlSpec& c : g.controls)
                if (c.kind == RibbonKind::Check && c.id != 0)
                    if (auto* box = m_pRibbon->ControlAs<QCheckBox>(tab.id, c.id))
                        connect(box, &QCheckBox::clicked, this, [this, id = c.id] { RouteCommand(id); });

    CRibbonHost* r = m_pRibbon;
    m_dtBankFrom = r->ControlAs<QDateTimeEdit>(TabBank, RibbonIds::DateFrom);
    m_dtBankTo = r->ControlAs<QDateTimeEdit>(TabBank, RibbonIds::DateTo);
    // Ids 1378 and 152 each occur twice in this tab, so the pairs are told apart by their building
    // order.
    m_cmbBankBranch = NthInTab<QComboBox>(r, TabBank, 1378, 0);
    m_cmbBankBranch2 = NthInTab<QComboBox>(r, TabBank, 1378, 1);
    m_cmbBankKind = NthInTab<QComboBox>(r, TabBank, 152, 0);
    m_cmbBankKind2 = NthInTab<QComboBox>(r, TabBank, 152, 1);
    m_edtBankSearch = r->ControlAs<QLineEdit>(TabBank, 162);
    m_grpBankKinds = GroupOf(r, TabBank, 1324);
    if (m_cmbBankKind2)
        ShowRibbonInput(m_cmbBankKind2, false); // made hidden
    m_dtReportFrom = r->ControlAs<QDateTimeEdit>(TabReport, RibbonIds::DateFrom);
    m_dtReportTo = r->ControlAs<QDateTimeEdit>(TabReport, RibbonIds::DateTo);
    m_cmbReportCompany = r->ControlAs<QComboBox>(TabReport, ComboSettlementCompany);
    m_dtSmsFrom = r->ControlAs<QDateTimeEdit>(TabSms, RibbonIds::DateFrom);
    m_dtSmsTo = r->ControlAs<QDateTimeEdit>(TabSms, RibbonIds::DateTo);
    // The SMS logs count a day from 07:00 to 07:00: before 07:00 the day of
    // what is sent now began yesterday, so the log starts there.
    if (m_dtSmsFrom)
        m_dtSmsFrom->setDate(QDateTime::currentDateTime().addSecs(-7 * 3600).date());
    m_grpSmsResult = GroupOf(r, TabSms, 1336);
    m_grpSmsPhrases = GroupOf(r, TabSms, 1334);
}

// The states are polled only while there is an active page. The direct update at the end spares
// the new page the wait for the first tick and, for a null page, puts the commands' own states
// back.
void CMainFrame::SetActivePage(QWidget* page)
{
    m_pActivePage = page;
    if (m_pUpdateTimer) {
        if (page)
            m_pUpdateTimer->start();
        else
            m_pUpdateTimer->stop();
    }
    UpdateCommandUI();
}

// True means that the page has taken the command. The states are then updated at once, as the
// command may have changed them.
bool CMainFrame::RouteCommand(int id)
{
    IPageCommands* target = PageCommands(m_pActivePage.data());
    const bool taken = target && target->OnPageCommand(id);
    if (taken)
        UpdateCommandUI();
    return taken;
}

// Lets the active page override the state of actions and ribbon check boxes. The state from before
// the first override is kept and restored as soon as the page no longer answers for that id.
void CMainFrame::UpdateCommandUI()
{
    if (!m_pCommands)
        return;
    IPageCommands* target = PageCommands(m_pActivePage.data());
    for (int id : m_pCommands->Ids()) {
        QAction* action = m_pCommands->Find(id);
        CPageCmdUI ui;
        if (target && target->OnUpdatePageCommand(id, ui)) {
            // Saved at the first override only; on the next tick the action already shows the
            // page's state, which must not be taken for the base.
            if (!m_mapBaseState.contains(id))
                m_mapBaseState.insert(id, {action->isEnabled(), action->isCheckable(), action->isChecked()});
            action->setEnabled(ui.enabled);
            action->setCheckable(ui.checkable);
            if (ui.checkable)
                action->setChecked(ui.checked);
        } else if (m_mapBaseState.contains(id)) {
            // take() also removes the entry, so a later override saves the state afresh.
            const CommandState base = m_mapBaseState.take(id);
            action->setEnabled(base.enabled);
            action->setCheckable(base.checkable);
            action->setChecked(base.checked);
        }
    }
    if (!m_pRibbon)
        return;
    for (const CRibbonTabSpec& tab : m_ribbonSpec.tabs)
        for (const CRibbonGroupSpec& g : tab.groups)
            for (const CRibbonControlSpec& c : g.controls) {
                if (c.kind != RibbonKind::Check || c.id == 0)
                    continue;
                auto* box = m_pRibbon->ControlAs<QCheckBox>(tab.id, c.id);
                if (!box)
                    continue;
                CPageCmdUI ui;
                if (target && target->OnUpdatePageCommand(c.id, ui)) {
                    // Keyed by the widget, not the id, so an id used in two tabs keeps a state for
                    // each box. The middle value fills the checkable field, which is not used for
                    // boxes.
                    if (!m_mapBaseCheck.contains(box))
                        m_mapBaseCheck.insert(box, {box->isEnabled(), true, box->isChecked()});
                    box->setEnabled(ui.enabled);
                    // setChecked() does not emit clicked, so this refresh does not run the box's
                    // command.
                    box->setChecked(ui.checked);
                } else if (m_mapBaseCheck.contains(box)) {
                    const CommandState base = m_mapBaseCheck.take(box);
                    box->setEnabled(base.enabled);
                    box->setChecked(base.checked);
                }
            }
}

// An input may sit in a box that names it in its "input" property. That box is shown or hidden
// along with it; any other parent is left alone, as it may hold further controls.
void CMainFrame::ShowRibbonInput(QWidget* input, bool show)
{
    if (!input)
        return;
    input->setVisible(show);
    QWidget* box = input->parentWidget();
    if (box && box->property("input").value<QWidget*>() == input)
        box->setVisible(show);
}

// Asks isHidden() and not isVisible(), because an input on a tab that is not in front is invisible
// without having been hidden.
bool CMainFrame::IsRibbonInputShown(const QWidget* input)
{
    if (!input || input->isHidden())
        return false;
    const QWidget* box = input->parentWidget();
    return !(box && box->property("input").value<QWidget*>() == input && box->isHidden());
}
