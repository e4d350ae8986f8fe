// The command bars' customisation: the quick access bar's added commands
// and menus, the commands' keys, the bars' options and the mini tool bar,
// kept per operator in the profile.
#include "mainframe/CMainFrame.h"

#include "core/CPloverApp.h"
#include "mainframe/CDlgCustomize.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {
// Each of the three sections holds one entry per login name, so operators sharing a profile keep
// their own bars and keys.
const QString kQuickAccessSection = QStringLiteral("QuickAccess");
const QString kKeysSection = QStringLiteral("ShortcutKeys");
const QString kOptionsSection = QStringLiteral("CommandBarOptions");
// Dynamic property on a QAction that keeps its tooltip without the key suffix.
// ApplyCommandBarsCustom builds the shown tip from it, so applying twice does not give "New (F4)
// (F4)".
const char* const kBaseTip = "baseToolTip";
} // namespace

// Maps a command id to its key sequences. The same table seeds DefaultCommandBarsCustom and is
// handed to the dialog as its defaults, so a default key is changed here alone.
QHash<int, QList<QKeySequence>> CMainFrame::DefaultKeys()
{
    return {
        {CmdNewOrder, {QKeySequence(Qt::Key_F4)}},
        {187, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {57607, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
    };
}

// Sets just the shown items and the keys; the added items and the options keep the initial values
// of CCommandBarsCustom. It asks the ribbon, which must exist by then.
CCommandBarsCustom CMainFrame::DefaultCommandBarsCustom() const
{
    CCommandBarsCustom custom;
    custom.shownDefaults = m_pRibbon->QuickAccessDefaultShown();
    custom.keys = DefaultKeys();
    return custom;
}

// The bar is created hidden. ApplyCommandBarsCustom shows it when bShowMiniBar is set, and tests
// the pointer so that it can also run without the bar.
void CMainFrame::CreateMiniToolBar()
{
    m_pMiniBar = new QToolBar(QStringLiteral("MiniBar"), this);
    m_pMiniBar->setObjectName(QStringLiteral("MiniBar"));
    m_pMiniBar->setProperty("barId", kMiniBarId);
    m_pMiniBar->setFixedWidth(180);
    m_pMiniBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The order board's state commands; the board gives their handlers.
    const char* const captions[] = {"대기", "예약", "접수", "배차", "진행", "픽업", "완료"};
    // The ids are consecutive and index the captions: 1143 takes captions[0] and 1149 takes
    // captions[6]. Widening the range without adding a caption would read past the array.
    for (int id = 1143; id <= 1149; ++id)
        m_pMiniBar->addAction(m_pCommands->Placeholder(id, QString::fromUtf8(captions[id - 1143])));
    addToolBar(Qt::TopToolBarArea, m_pMiniBar);
    m_pMiniBar->hide();
}

// Needs the command table, the ribbon with its quick access menu, and m_ribbonSpec to be ready.
void CMainFrame::CreateCustomizeCommand()
{
    QAction* customize = m_pCommands->Add(kCmdCustomize, QStringLiteral("사용자 지정"), [this] { OnCustomize(); });
    customize->setToolTip(QStringLiteral("빠른 실행 도구 모음과 바로 가기 키를 사용자 지정합니다."));
    // The bar's menu: its own items shown or hidden, then the dialog.
    QMenu* menu = m_pRibbon->QuickAccessMenuButton()->menu();
    for (const CRibbonControlSpec& c : m_ribbonSpec.quickAccess) {
        QAction* toggle = menu->addAction(c.caption);
        toggle->setCheckable(true);
        toggle->setData(c.id);
        // Connected to triggered, which setChecked() does not emit, so refreshing the marks below
        // does not apply or save anything. The change is made on a copy because
        // ApplyCommandBarsCustom compares the new settings with m_custom. Removing the id first
        // keeps it at most once in the list.
        connect(toggle, &QAction::triggered, this, [this, id = c.id](bool shown) {
            CCommandBarsCustom custom = m_custom;
            custom.shownDefaults.removeAll(id);
            if (shown)
                custom.shownDefaults << id;
            ApplyCommandBarsCustom(custom);
            SaveCommandBarsCustom();
        });
    }
    // The marks are set again at each opening, since the dialog or a profile load may have changed
    // shownDefaults meanwhile. The separator and the dialog entry are not checkable and are passed
    // over.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* a : menu->actions())
            if (a->isCheckable())
                a->setChecked(m_custom.shownDefaults.contains(a->data().toInt()));
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("기타 명령..."), this, [this] { m_pCommands->Execute(kCmdCustomize); });
    // The defaults are only held here; keys, tips and visibility reach the widgets at the first
    // ApplyCommandBarsCustom.
    m_custom = DefaultCommandBarsCustom();
}

// Gathers what the dialog can offer, runs it, and takes over its m_custom on acceptance. With any
// other result nothing is applied or saved here.
void CMainFrame::OnCustomize()
{
    CDlgCustomize::Source source;
    source.commands = m_pCommands;
    for (const CRibbonMenuItem& item : m_ribbonSpec.fileMenu)
        if (item.id != 0)
            source.fileMenu << item.id;
    source.fileMenuCaption = m_ribbonSpec.systemButton.caption;
    for (const CRibbonControlSpec& c : m_ribbonSpec.quickAccess)
        source.ownItems << CDlgCustomize::OwnItem{c.id, c.caption};
    source.defaultShown = m_pRibbon->QuickAccessDefaultShown();
    source.defaultKeys = DefaultKeys();
    CDlgCustomize dlg(std::move(source), m_custom, this);
    if (m_app.RunModal(dlg) != QDialog::Accepted)
        return;
    ApplyCommandBarsCustom(dlg.m_custom);
    SaveCommandBarsCustom();
}

// Starts from the defaults and replaces them part by part, so an unreadable key entry costs the
// operator the keys but not the added buttons. Run it after the commands are registered: ids that
// the table does not know yet are dropped.
void CMainFrame::LoadCommandBarsCustom()
{
    CCommandBarsCustom custom = DefaultCommandBarsCustom();
    const QString login = m_app.m_strLoginName;
    // An entry that cannot be read keeps the default of its part.
    if (CProfile::HasEntry(kQuickAccessSection, login)) {
        // Parsed into a copy, so that a text failing halfway leaves nothing of itself in custom.
        CCommandBarsCustom read = custom;
        if (read.ReadQuickAccessText(CProfile::GetProfileString(kQuickAccessSection, login))) {
            custom.shownDefaults = read.shownDefaults;
            custom.items = read.items;
        }
    }
    if (CProfile::HasEntry(kKeysSection, login)) {
        // Starts empty rather than from the defaults, so a default key that the entry does not
        // mention is not carried in by this code.
        CCommandBarsCustom read;
        if (read.ReadKeysText(CProfile::GetProfileString(kKeysSection, login)))
            custom.keys = read.keys;
    }
    if (CProfile::HasEntry(kOptionsSection, login))
        custom.ReadOptionsText(CProfile::GetProfileString(kOptionsSection, login));
    // Commands that no folder registered (an older profile) are left out.
    for (int i = custom.items.size() - 1; i >= 0; --i) {
        CQuickAccessItem& item = custom.items[i];
        item.commands.erase(std::remove_if(item.commands.begin(), item.commands.end(),
                                           [this](int id) { return !m_pCommands->Find(id); }),
                            item.commands.end());
        if (item.kind == CQuickAccessItem::Command && !m_pCommands->Find(item.id))
            custom.items.removeAt(i);
    }
    // erase() returns the next valid iterator; stepping on from an erased one would be undefined.
    for (auto it = custom.keys.begin(); it != custom.keys.end();)
        it = m_pCommands->Find(it.key()) ? std::next(it) : custom.keys.erase(it);
    // Applied but not saved: the dropped ids remain in the profile until the next
    // SaveCommandBarsCustom.
    ApplyCommandBarsCustom(custom);
}

// Writes from m_custom, so call it after ApplyCommandBarsCustom, which stores the new settings
// there.
void CMainFrame::SaveCommandBarsCustom() const
{
    const QString login = m_app.m_strLoginName;
    CProfile::WriteProfileString(kQuickAccessSection, login, m_custom.QuickAccessText());
    CProfile::WriteProfileString(kKeysSection, login, m_custom.KeysText());
    CProfile::WriteProfileString(kOptionsSection, login, m_custom.OptionsText());
}

// Builds a button that mirrors a command's action. It has no parent yet; ApplyCommandBarsCustom
// hands it to the ribbon. For an unknown id the button is returned with its caption but connected
// to nothing.
QToolButton* CMainFrame::MakeQuickAccessButton(int id)
{
    QAction* action = m_pCommands->Find(id);
    auto* button = new QToolButton;
    button->setObjectName(QString::number(id));
    button->setAutoRaise(true);
    button->setIcon(CDlgCustomize::CommandIcon(*m_pCommands, id));
    // A command with an icon of its own shows the icon; the others show
    // their name beside the letter that stands in for one (commands of the
    // same first letter would look alike).
    const QString name = CDlgCustomize::CommandCaption(*m_pCommands, id);
    const bool ownIcon = action && !action->icon().isNull();
    button->setText(name);
    button->setToolButtonStyle(ownIcon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setToolTip(name);
    if (!action)
        return button;
    // Copies the action's state to the button, once now and again at each QAction::changed. The
    // connection below has the button as its context, so it ends when the button is destroyed.
    auto sync = [button, action, name] {
        button->setEnabled(action->isEnabled());
        // the command's name, and its description where it has one
        const QString tip = action->toolTip();
        // For a command named "Print", an empty tip gives "Print", the tip "Print (Ctrl+P)" is
        // used as it stands, and the tip "Sends the page" is put on a second line under the name.
        button->setToolTip(tip.isEmpty() || tip.startsWith(name) ? (tip.isEmpty() ? name : tip)
                                                                 : name + QLatin1Char('\n') + tip);
        // Checkable comes first, because a button that is not checkable ignores setChecked().
        button->setCheckable(action->isCheckable());
        button->setChecked(action->isChecked());
    };
    sync();
    connect(action, &QAction::changed, button, sync);
    connect(button, &QToolButton::clicked, action, [action] {
        if (action->isEnabled())
            action->trigger();
    });
    return button;
}

// Brings ribbon, keys, tips and mini bar in line with the given settings. The order matters: the
// key step needs the previous keys from m_custom, which is therefore replaced last, and the tips
// read the shortcuts just set.
void CMainFrame::ApplyCommandBarsCustom(const CCommandBarsCustom& custom)
{
    // The bar's own items.
    for (int id : m_pRibbon->QuickAccessIds())
        if (QWidget* w = m_pRibbon->QuickAccessControl(id))
            w->setVisible(custom.shownDefaults.contains(id));
    // The operator's items.
    QList<QWidget*> added;
    for (const CQuickAccessItem& item : custom.items) {
        switch (item.kind) {
        case CQuickAccessItem::Command: added << MakeQuickAccessButton(item.id); break;
        case CQuickAccessItem::FileMenu: {
            auto* button = new QToolButton;
            button->setObjectName(QStringLiteral("FileMenu"));
            // remove() edits in place, so it works on a copy and the caption in the specification
            // keeps its mnemonic.
            button->setText(QString(m_ribbonSpec.systemButton.caption).remove(QStringLiteral("(&F)")));
            // The system button's own menu is shared, not copied. setMenu() does not take
            // ownership, so replacing this button leaves that menu alive.
            button->setMenu(m_pRibbon->SystemButton()->menu());
            button->setPopupMode(QToolButton::InstantPopup);
            button->setAutoRaise(true);
            added << button;
            break;
        }
        case CQuickAccessItem::NewMenu: {
            auto* button = new QToolButton;
            button->setObjectName(QStringLiteral("NewMenu"));
            button->setText(item.caption);
            // The menu is a child of the button and is deleted with it. The actions are merely
            // listed in it, and ids without an action are skipped.
            auto* menu = new QMenu(button);
            for (int id : item.commands)
                if (QAction* action = m_pCommands->Find(id))
                    menu->addAction(action);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
            button->setAutoRaise(true);
            added << button;
            break;
        }
        }
    }
    m_pRibbon->SetQuickAccessAdded(added);

    // Keys: the commands that had keys or get keys now.
    QSet<int> keyed;
    // The union of old and new ids is needed to take keys away. If F4 moves from command A to
    // command B, A is found in the old keys alone, gets an empty list from value() and so loses
    // F4.
    for (auto it = m_custom.keys.cbegin(); it != m_custom.keys.cend(); ++it)
        keyed.insert(it.key());
    for (auto it = custom.keys.cbegin(); it != custom.keys.cend(); ++it)
        keyed.insert(it.key());
    for (int id : keyed) {
        QAction* action = m_pCommands->Find(id);
        if (!action)
            continue;
        action->setShortcuts(custom.keys.value(id));
        action->setShortcutContext(Qt::ApplicationShortcut);
        // A shortcut works only while its action belongs to a widget, so the frame adopts the
        // action, once.
        if (!actions().contains(action))
            addAction(action);
    }
    // Tooltips, with the keys when asked.
    m_pRibbon->SetToolTipsShown(custom.bShowTips);
    for (int id : m_pCommands->Ids()) {
        QAction* action = m_pCommands->Find(id);
        // The plain tip is saved the first time a command has keys or is in the keyed set;
        // commands without either are left alone. From then on the tip is rebuilt from this saved
        // text, so a tip set elsewhere later is overwritten at the next apply.
        if (!action->property(kBaseTip).isValid()) {
            if (action->shortcuts().isEmpty() && !keyed.contains(id))
                continue;
            action->setProperty(kBaseTip, action->toolTip());
        }
        const QString base = action->property(kBaseTip).toString();
        const QList<QKeySequence> keys = action->shortcuts();
        // Just the first of several keys is named: the base "Print" with Ctrl+P and F9 becomes
        // "Print (Ctrl+P)".
        action->setToolTip(custom.bKeysInTips && !keys.isEmpty()
                               ? QStringLiteral("%1 (%2)").arg(base, keys.first().toString(QKeySequence::NativeText))
                               : base);
    }
    if (m_pMiniBar)
        m_pMiniBar->setVisible(custom.bShowMiniBar);
    m_custom = custom;
}

// Added widgets of another class are left out by the cast.
QList<QToolButton*> CMainFrame::QuickAccessAddedButtons() const
{
    QList<QToolButton*> buttons;
    for (QWidget* w : m_pRibbon->QuickAccessAdded())
        if (auto* b = qobject_cast<QToolButton*>(w))
            buttons << b;
    return buttons;
}
