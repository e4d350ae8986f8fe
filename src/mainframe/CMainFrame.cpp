/*
 * Builds the program's main window and passes data and commands between its parts. The constructor
 * runs OnCreate, which makes the bars, panes, commands and timers in an order that later steps
 * depend on; the order board and the document are attached afterwards, in either order. Data then
 * arrives as change notices, to which SetDocument subscribes the frame's handlers, while clicks
 * and menu items go through one command table keyed by id. Closing saves the layout and stops the
 * send-log thread and the timers, and the destructor stops both again in case no close came first.
 */
#include "mainframe/CMainFrame.h"

#include "controls/CGalleryItemStateColor.h"
#include "core/CObjOrder.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CCallListChange.h"
#include "document/CPloverDoc.h"
#include "mainframe/CDlgRiderState.h"
#include "mainframe/CPaneRiderInfo.h"
#include "mainframe/CPaneSms.h"
#include "mainframe/FramePlacement.h"
#include "mainframe/ICallList.h"
#include "mainframe/IOrderBoard.h"
#include "mainframe/IOrderWindows.h"
#include "platform/CCommandTable.h"
#include "platform/CDockingPaneManager.h"
#include "platform/CGalleryControl.h"
#include "platform/CGalleryItems.h"
#include "platform/CGalleryPopupButton.h"
#include "platform/ColorRef.h"
#include "platform/CMessageBar.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"
#include "platform/CStatusBarEx.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/COfficeService.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Profile section shared by the command bars' state and the pane layout: OnCreate and
// CreateDockingPanes read it, OnClose writes it.
const QString kLayoutSection = QStringLiteral("Layout");

// One row per docking pane. The id decides which window the pane hosts, and the caption is read as
// UTF-8, so Korean text is fine here.
struct PaneSpec {
    int id;
    const char* caption;
    const char* className;
    CDockingPaneManager::Side side;
    QSize size;
    QSize minSize;
};
// Created in this order, each closed right after.
const PaneSpec kPanes[] = {
    {CMainFrame::PaneSmsId, "문자 메세지", "CPaneSms", CDockingPaneManager::Left, {193, 120}, {200, 160}},
    {CMainFrame::PaneRiderInfo, "기사 현황", "CPaneRiderInfo", CDockingPaneManager::Left, {390, 120}, {500, 120}},
    {CMainFrame::PaneAddr, "연락처", "CPaneAddr", CDockingPaneManager::Right, {230, 120}, {200, 200}},
    {CMainFrame::PaneRiderCallCnt, "기사 건수", "CPaneRiderCallCnt", CDockingPaneManager::Right, {180, 120}, {200, 280}},
    {CMainFrame::PaneRiderCoin, "입금 내역", "CPaneRiderCoin", CDockingPaneManager::Right, {200, 120}, {200, 600}},
    {CMainFrame::PaneUserId, "접수자 세부 속성", "CPaneUser", CDockingPaneManager::Left, {280, 120}, {260, 600}},
};

// Upper limit for a pane's minimum height. The three right-hand panes ask for 200, 280 and 600,
// together 1080 pixels; capped they need 3 x 160 = 480. A smaller request such as 120 stays as it
// is.
constexpr int kMaxPaneMinimumHeight = 160;

// One row per colour scheme: `window` colours the window background and the buttons, `base` the
// background of input fields and lists. The caption is read as Latin-1, so it must stay plain
// ASCII, unlike the pane captions.
struct SchemeSpec {
    int id;
    const char* caption;
    QColor window;
    QColor base;
};
const SchemeSpec kSchemes[] = {
    {CMainFrame::SchemeAqua, "Aqua", QColor(0xD4, 0xE6, 0xF1), QColor(0xF5, 0xFA, 0xFD)},
    {CMainFrame::SchemeBlack, "Black", QColor(0xB9, 0xBC, 0xC0), QColor(0xF3, 0xF3, 0xF3)},
    {CMainFrame::SchemeBlue, "Deep Blue", QColor(0xC4, 0xDA, 0xF5), QColor(0xFF, 0xFF, 0xFF)},
    {CMainFrame::SchemeSilver, "Silver", QColor(0xDD, 0xE0, 0xE6), QColor(0xFF, 0xFF, 0xFF)},
};
} // namespace

// A frame without parts from other folders: panes fall back to the frame's own windows, and the
// default company command is not registered.
CMainFrame::CMainFrame(CPloverApp& app, QWidget* parent) : CMainFrame(app, CFrameParts{}, parent) {}

// OnCreate runs in the body, once the members, including the timer set, are initialised. Its
// result is kept for IsCreated(), because a constructor cannot return it.
CMainFrame::CMainFrame(CPloverApp& app, CFrameParts parts, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("CMainFrame"));
    m_bCreated = OnCreate();
}

CMainFrame::~CMainFrame()
{
    // The docks are hidden once the frame is only a widget any more: their
    // notices must not reach the frame's commands then.
    if (m_pPaneManager)
        m_pPaneManager->onPaneVisibility = nullptr;
    // Runs while the members still exist, so the timers and the send-log thread are stopped before
    // anything they use is destroyed.
    PostNcDestroy();
}

// The order of the steps matters. The command table and the colour gallery must exist before the
// ribbon, whose buttons and colour pickers take them. The status bar and the ribbon must exist
// before CreateCommands, which reads pane captions and fills the options menu. A step that returns
// false ends the creation there, and the later members stay null.
bool CMainFrame::OnCreate()
{
    // The main view area: the message bar above the stack of views.
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pViewStack = new QStackedWidget(client);
    column->addWidget(m_pViewStack, 1);
    setCentralWidget(client);
    m_pCommands = new CCommandTable(this);

    CreateStatusBar();
    m_arrCreationSteps << QStringLiteral("StatusBar");
    CreateColorGallery();
    m_arrCreationSteps << QStringLiteral("ColorGallery");
    if (!CreateRibbonBar())
        return false;
    m_arrCreationSteps << QStringLiteral("RibbonBar");
    CreateMiniToolBar();
    m_arrCreationSteps << QStringLiteral("MiniToolBar");
    if (!CreateMessageBar())
        return false;
    // The stack was added first, with stretch 1; index 0 puts the message bar above it, and the
    // stack keeps the remaining height.
    column->insertWidget(0, m_pMessageBar);
    m_arrCreationSteps << QStringLiteral("MessageBar");
    // The command bars' saved state; a missing one keeps the bars as built.
    if (CProfile::HasEntry(kLayoutSection, QStringLiteral("CommandBars2")))
        m_pRibbon->LoadState(CProfile::GetProfileBinary(kLayoutSection, QStringLiteral("CommandBars2")));
    m_arrCreationSteps << QStringLiteral("CommandBarsState");
    CreateDockingPanes();
    m_arrCreationSteps << QStringLiteral("DockingPanes");
    CreateCommands();
    // The caller-ID connection is tried only when one of the two key flags is set, 2.5 seconds
    // after creation.
    if (m_app.m_nUseKey || m_app.m_nUseUplusKey)
        SetTimer(TimerConnectCti, kConnectFirst_ms);
    // The timer fires from the event loop, so the start-up chain does not run inside this
    // constructor.
    SetTimer(TimerStartup, 100);
    m_arrCreationSteps << QStringLiteral("StartupTimer");
    // Must follow CreateCommands, which makes the scheme actions; otherwise the menu would show no
    // scheme as checked.
    OnColorScheme(SchemeBlue);
    m_arrCreationSteps << QStringLiteral("ColorScheme");
    return true;
}

// The frame owns this one set of colours, and the ribbon's colour pickers all receive the same
// pointer to it. It has to be filled before the ribbon is built.
void CMainFrame::CreateColorGallery()
{
    m_pColorGallery = std::make_unique<CGalleryItems>();
    m_pColorGallery->SetItemSize(QSize(17, 17));
    m_pColorGallery->AddLabel(QStringLiteral("테마 색상"));
    AddShadedColors(*m_pColorGallery, 0);
    m_pColorGallery->AddLabel(QStringLiteral("기본 색상"));
    AddStandardColors(*m_pColorGallery);
}

// Turns the spec for this login into widgets: the file menu, then the tabs, then the quick access
// bar, whose edits look up their partners on the finished home tab.
bool CMainFrame::CreateRibbonBar()
{
    m_pRibbon = new CRibbonHost(this);
    m_pRibbon->setObjectName(QStringLiteral("리본 메뉴"));
    setMenuWidget(m_pRibbon);
    // Built once from the application's state at this moment and kept, since RibbonSpec() hands
    // out a reference to it. Rights that change later do not alter the ribbon.
    m_ribbonSpec = BuildRibbonSpec(CRibbonContext::FromApp(m_app));

    // The system button opens the file menu.
    auto* fileMenu = new QMenu(m_pRibbon);
    for (const CRibbonMenuItem& item : m_ribbonSpec.fileMenu) {
        // Id 0 marks a separator, not a command.
        if (item.id == 0) {
            fileMenu->addSeparator();
            continue;
        }
        // Only the text before the tab character is kept, so a caption like "신규접수\tF4" becomes
        // "신규접수" and the key is not part of the command's name.
        const QString caption = item.caption.section(QLatin1Char('\t'), 0, 0);
        fileMenu->addAction(RibbonCommand(item.id, caption, QString()));
    }
    const CRibbonControlSpec& sys = m_ribbonSpec.systemButton;
    m_pRibbon->SetSystemButton(sys.caption, sys.description, fileMenu)->setObjectName(QString::number(sys.id));

    for (const CRibbonTabSpec& tab : m_ribbonSpec.tabs)
        AddRibbonTab(tab);

    // The quick access bar: its edits follow the board tab's edits.
    for (const CRibbonControlSpec& c : m_ribbonSpec.quickAccess) {
        // With a null parent no caption box is put around the control, so the cast to QLineEdit
        // below sees the edit itself.
        QWidget* w = CreateRibbonControl(c, nullptr);
        m_pRibbon->AddQuickAccess(c.id, w, !c.hidden);
        auto* quick = qobject_cast<QLineEdit*>(w);
        auto* tabEdit = m_pRibbon->ControlAs<QLineEdit>(TabHome, c.id);
        if (quick && tabEdit) {
            // The two edits mirror each other. Typing "12" here sets the tab's edit, whose own
            // signal comes back and finds "12" already there, so the echo ends. Without the
            // comparison the echo would call setText on the edit being typed in and move its
            // cursor to the end.
            connect(quick, &QLineEdit::textChanged, tabEdit, [tabEdit](const QString& t) {
                if (tabEdit->text() != t)
                    tabEdit->setText(t);
            });
            connect(tabEdit, &QLineEdit::textChanged, quick, [quick](const QString& t) {
                if (quick->text() != t)
                    quick->setText(t);
            });
        }
    }
    m_pRibbon->SetQuickAccessDefault();

    // Connected only after the tabs are added, so building them cannot trigger a view switch.
    m_pRibbon->onTabChanged = [this](int id) { OnRibbonTabChanged(id); };
    BindSectionInputs();
    UpdateViewTabs();
    return true;
}

// Controls with the same id share one action, so enabling or disabling it affects them together.
// An action already in the table keeps its caption and tooltip, whatever is passed here.
QAction* CMainFrame::RibbonCommand(int id, const QString& caption, const QString& description)
{
    QAction* action = m_pCommands->Find(id);
    if (!action) {
        // Its folder gives the handler when it registers.
        action = m_pCommands->Placeholder(id, caption);
        action->setToolTip(description.isEmpty() ? caption : description);
    }
    return action;
}

// Adds one tab with its groups and controls. A control with id 0 is shown but not registered, so
// it cannot be looked up later.
void CMainFrame::AddRibbonTab(const CRibbonTabSpec& tab)
{
    m_pRibbon->AddTab(tab.id, tab.caption);
    m_pRibbon->SetTabColor(tab.id, tab.colour);
    for (const CRibbonGroupSpec& g : tab.groups) {
        QWidget* group = m_pRibbon->AddGroup(tab.id, g.caption, g.description);
        if (g.id)
            group->setObjectName(QString::number(g.id));
        for (const CRibbonControlSpec& c : g.controls) {
            QWidget* w = CreateRibbonControl(c, group);
            m_pRibbon->AddGroupControl(group, 0, w, c.style == RibbonStyle::Large, c.beginGroup);
            // A captioned control comes back as a box holding a label and the input. The box goes
            // into the group, but the input is registered, so that a lookup such as
            // ControlAs<QLineEdit>(EditStart) finds the edit.
            if (c.id != 0)
                m_pRibbon->RegisterControl(c.id, w->property("input").value<QWidget*>() ? w->property("input").value<QWidget*>() : w);
        }
    }
}

// Makes the widget for one spec entry. The result is the control itself, or, for a captioned input
// on a tab, a box whose "input" property points to it; callers that need the input must check that
// property.
QWidget* CMainFrame::CreateRibbonControl(const CRibbonControlSpec& c, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    case RibbonKind::Button:
    case RibbonKind::MenuButton: {
        auto* b = new QToolButton(parent);
        // The button takes its text, tooltip and enabled state from the action, so it is updated
        // by itself when the command is registered.
        b->setDefaultAction(RibbonCommand(c.id, c.caption, c.description));
        b->setToolButtonStyle(c.style == RibbonStyle::Large ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        if (c.kind == RibbonKind::MenuButton) {
            // The menu starts empty. With MenuButtonPopup the arrow opens it, while the main part
            // of the button still runs the command.
            b->setMenu(new QMenu(b));
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        b->setMinimumWidth(c.width);
        w = b;
        break;
    }
    case RibbonKind::Combo: {
        auto* combo = new QComboBox(parent);
        // The value list may be shorter than the item list: with three items and two values, the
        // third item gets an empty QVariant, which reads as 0 when taken as an int.
        for (int i = 0; i < c.items.size(); ++i)
            combo->addItem(c.items[i], i < c.itemValues.size() ? QVariant(c.itemValues[i]) : QVariant());
        combo->setCurrentIndex(c.selected);
        combo->setFixedWidth(c.width);
        w = combo;
        break;
    }
    case RibbonKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setPlaceholderText(c.hint);
        edit->setFixedWidth(c.width);
        w = edit;
        break;
    }
    case RibbonKind::Check: w = new QCheckBox(c.caption, parent); break;
    case RibbonKind::Radio: w = new QRadioButton(c.caption, parent); break;
    case RibbonKind::Label: w = new QLabel(c.caption, parent); break;
    case RibbonKind::DatePicker: {
        auto* date = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
        date->setCalendarPopup(true);
        // The date alone, as a short-date picker shows it; wide enough for it.
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // The size hint depends on the display format, so the format is set first. A spec width of
        // 80 with a hint of 95 gives 95.
        date->setFixedSize(qMax(c.width, date->sizeHint().width()), c.height);
        w = date;
        break;
    }
    case RibbonKind::ColorPicker: {
        auto* picker = new CGalleryPopupButton(c.id, c.caption, m_pColorGallery.get(), parent);
        picker->setFixedSize(c.width, c.height);
        picker->Gallery()->setObjectName(QString::number(RibbonIds::ColorGallery));
        picker->Gallery()->setFixedSize(171, 145);
        // The board is attached after the ribbon is built, so it is checked when a colour is
        // picked, not here. A pick without a board does nothing.
        connect(picker, &CGalleryPopupButton::itemPicked, this, [this](int tag, int item) {
            if (m_pOrderBoard)
                m_pOrderBoard->OnStateColorPicked(tag, ColorFromColorref(COLORREF(item)));
        });
        w = picker;
        break;
    }
    case RibbonKind::Separator: w = new QWidget(parent); break;
    }
    // A new RibbonKind needs its own case above, because `w` would still be null here. The id
    // becomes the name of the input, not of the box that may surround it.
    w->setObjectName(QString::number(c.id));
    // Buttons are left out because their tooltip comes from their action.
    if (!c.description.isEmpty() && c.kind != RibbonKind::Button && c.kind != RibbonKind::MenuButton)
        w->setToolTip(c.description);
    // Edits, combos and date pickers of a tab carry their caption beside them.
    const bool captioned = parent
                           && (c.kind == RibbonKind::Edit || c.kind == RibbonKind::Combo
                               || c.kind == RibbonKind::DatePicker)
                           && !c.caption.isEmpty();
    if (!captioned)
        return w;
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    auto* label = new QLabel(c.caption, box);
    label->setBuddy(w);
    row->addWidget(label);
    row->addWidget(w);
    // AddRibbonTab reads this back as QWidget*, so it must be stored with exactly that type.
    box->setProperty("input", QVariant::fromValue<QWidget*>(w));
    return box;
}

bool CMainFrame::CreateMessageBar()
{
    m_pMessageBar = new CMessageBar(this);
    m_pMessageBar->setObjectName(QString::number(kMessageBarId));
    m_pMessageBar->SetMessage(QIcon(), QStringLiteral("오더선택"), QStringLiteral("오더를 선택해주세요."));
    m_pMessageBar->hide();
    return true;
}

// Takes each pane's window from the first source that has one: the SMS pane made here, a factory
// given in the parts, or the frame's own window. The saved layout is loaded after the panes exist,
// and the closing comes last because that layout may have had some open.
void CMainFrame::CreateDockingPanes()
{
    m_pPaneManager = new CDockingPaneManager(this);
    for (const PaneSpec& p : kPanes) {
        QWidget* window = nullptr;
        if (p.id == PaneSmsId) {
            m_pPaneSms = new CPaneSms(this);
            window = m_pPaneSms;
        } else if (auto make = m_parts.paneWindows.value(p.id)) {
            window = make(this);
        } else {
            CreateOwnPaneWindow(p.id, window);
        }
        // A pane that was given no window is not created.
        if (!window)
            continue;
        // Panes docked on one side stack: their smallest heights are kept low
        // enough for three of them on a 768-pixel screen.
        const QSize minSize(p.minSize.width(), std::min(p.minSize.height(), kMaxPaneMinimumHeight));
        m_pPaneManager->CreatePane(p.id, QString::fromUtf8(p.caption), window, p.side, p.size, minSize);
    }
    // The operator's layout of the last run, then every pane closed.
    const QByteArray layout = CProfile::GetProfileBinary(kLayoutSection, QStringLiteral("NormalLayout"));
    if (!layout.isEmpty())
        m_pPaneManager->LoadState(layout);
    for (int id : m_pPaneManager->PaneIds())
        m_pPaneManager->ClosePane(id);
}

void CMainFrame::CreateCommands()
{
    // The colour schemes are not in the command table: their ids 221 and 223
    // are also the customer tab's "미이용 고객" and "정산".
    auto* schemes = new QActionGroup(this);
    schemes->setExclusive(true);
    for (const SchemeSpec& s : kSchemes) {
        auto* a = new QAction(QString::fromLatin1(s.caption), schemes);
        a->setObjectName(QStringLiteral("scheme%1").arg(s.id));
        a->setData(s.id);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, id = s.id] { OnColorScheme(id); });
        m_pRibbon->OptionsMenu()->addAction(a);
        m_mapSchemeActions.insert(s.id, a);
    }
    m_pCommands->Add(CmdRefreshCallMoney, QStringLiteral("충전금"), [this] { OnRefreshCallMoney(); });
    m_pCommands->Add(CmdRefreshOrderList, QStringLiteral("오더갱신"), [this] { OnRefreshOrderList(); });
    // Command ids and pane indexes run in parallel: 8103 - 8100 + 7 = 10, the index of the "배차콜"
    // pane.
    for (int id = CmdFirstStatePane; id <= CmdLastStatePane; ++id)
        m_pCommands->Add(id, m_pStatusBar->GetPaneCaption(id - CmdFirstStatePane + PaneFirstState),
                         [this, id] { OnToggleStatePane(id); });
    // The dialog's folder gives its opener; without one the file menu's
    // item keeps waiting for it.
    if (m_parts.chooseBasicCompany)
        m_pCommands->Add(CmdBasicCompany, QStringLiteral("접수창 기본회사 설정"), [this] { OnSetBasicCompany(); });
    m_pCommands->Add(CmdCommSettings, QStringLiteral("통신설정"), [this] { OnCommSettings(); });
    CreateToolCommands();
    m_pStatusBar->onPaneClicked = [this](int id) { OnStatusPaneClicked(id); };
    CreatePaneCommands();
    CreateWindowCommands();
    CreateCustomizeCommand();
    ApplyCommandBarsCustom(m_custom);
}

// Called by the menu and once during creation. An id not in kSchemes changes nothing.
void CMainFrame::OnColorScheme(int id)
{
    const SchemeSpec* scheme = nullptr;
    for (const SchemeSpec& s : kSchemes)
        if (s.id == id)
            scheme = &s;
    if (!scheme)
        return;
    // Starts from the current palette, so roles other than these three keep their colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, scheme->window);
    pal.setColor(QPalette::Button, scheme->window);
    pal.setColor(QPalette::Base, scheme->base);
    setPalette(pal);
    m_nColorScheme = id;
    // The check marks are set here because the call during creation involves no click. setChecked
    // does not emit triggered, so this does not call the method again.
    for (const SchemeSpec& s : kSchemes)
        if (QAction* a = SchemeAction(s.id))
            a->setChecked(s.id == id);
    update();
}

// Attaches the order board. If the document was set earlier, the board is told to follow it here;
// otherwise SetDocument does that later. Without a widget only the pointers are stored and no view
// is added.
void CMainFrame::SetViewHome(CViewHome* view, QWidget* widget, IOrderBoard* board)
{
    m_pViewHome = view;
    m_pOrderBoard = board;
    if (board && m_pDoc)
        board->FollowDocument(m_pDoc);
    if (!widget)
        return;
    m_pViewStack->addWidget(widget);
    m_mapViews.insert(TabHome, widget);
    // The board is the view shown until the start-up chain switches.
    ShowViewWidget(widget);
    m_pCurView = widget;
}

void CMainFrame::SetDocument(CPloverDoc* doc)
{
    // The old subscriptions end before the pointer changes, so no handler runs for the previous
    // document once the new one is set.
    for (CSubscription* sub : {&m_subOrders, &m_subRiderOrders, &m_subCallMoney, &m_subRiderTrack, &m_subNotice,
                               &m_subDispatchRequest, &m_subSettings, &m_subWebCall, &m_subCallList})
        sub->Reset();
    m_pDoc = doc;
    // The board and the rider board subscribe to what they show.
    if (m_pOrderBoard)
        m_pOrderBoard->FollowDocument(doc);
    if (m_pPaneRiderInfo)
        m_pPaneRiderInfo->FollowDocument(doc);
    if (m_pDlgRiderState)
        m_pDlgRiderState->FollowDocument(doc);
    // With null the board, the rider pane and the rider board have already been told to stop
    // following; only the new subscriptions are skipped.
    if (!doc)
        return;
    CChangeHub& hub = doc->Changes();
    m_subOrders = hub.OnOrder([this](const COrderChange& c) { OnOrderChange(c); });
    m_subRiderOrders =
        hub.OnRiderOrders([this](const CRiderOrdersChange& c) { NotifyBaechaWindows(c.nRiderID, c.pList); });
    m_subCallMoney = hub.OnCallMoney([this](const CCallMoneyChange& c) { OnCallMoney(c); });
    m_subRiderTrack = hub.OnRiderTrack([this](const CRiderTrackChange& c) { OnRiderTrack(c); });
    m_subNotice = hub.On<CNoticeChange>([this](const CNoticeChange& c) { OnSyncNotice(c); });
    // One notice type carries both a dispatch request and its withdrawal, and bRequest tells them
    // apart.
    m_subDispatchRequest = hub.On<CDispatchRequestChange>([this](const CDispatchRequestChange& c) {
        if (c.bRequest)
            OnSyncDispatchRequest(c);
        else
            OnSyncDispatchCancel(c);
    });
    m_subSettings = hub.On<CSettingsChange>([this](const CSettingsChange& c) { OnSyncRefreshTime(c); });
    m_subWebCall = hub.On<CWebCallChange>([this](const CWebCallChange& c) { OnSyncWebCid(c); });
    // The call list is looked up when the notice arrives, so it may be set after the document or
    // stay null.
    m_subCallList = hub.On<CCallListChange>([this](const CCallListChange&) {
        if (m_pCallList)
            m_pCallList->LoadCallList();
    });
}

// The state panes of an order's old and new state; the board follows the
// same notice itself.
void CMainFrame::OnOrderChange(const COrderChange& change)
{
    // After a reload every state may have changed. The loop also passes state 9, which has no pane
    // and is dropped by SetStateCountPane.
    if (change.Has(OrdersReloaded)) {
        for (int state = 0; state < 10; ++state)
            SetStateCountPane(state);
        return;
    }
    if (change.Has(OrderRemoved))
        return;
    SetStateCountPane(change.nState);
    // A negative old state means there is none to refresh. An order going from state 2 to 3
    // refreshes panes 10 and 9; one that keeps its state refreshes a single pane.
    if (change.nOldState >= 0 && change.nOldState != change.nState)
        SetStateCountPane(change.nOldState);
}

// Shows the balance carried by the notice, without asking the server. Users without the right to
// see amounts get no update, and m_dChargeBalance is not changed here.
void CMainFrame::OnCallMoney(const CCallMoneyChange& change)
{
    if (!m_app.m_bRightShowAmount)
        return;
    const QString money = FormatAmount(change.nBalance);
    m_pStatusBar->SetPaneValue(PaneCharge, money);
    m_pStatusBar->SetPaneText(PaneCharge, QStringLiteral("충전금: %1").arg(money));
}

void CMainFrame::CreateStatusBar()
{
    m_pStatusBar = new CStatusBarEx(this);
    m_pStatusBar->setObjectName(QString::number(kStatusBarId));
    // The position in this list must match the Pane enum, since the setters address panes by
    // index, while clicks report the id. The two differ: 8004 sits at index 3, and 8104 at 7 + 4 =
    // 11. The pane with id 0 is the message area at index 6.
    const QVector<CStatusBarEx::PaneSpec> panes = {
        {8000, QStringLiteral("회사명"), m_app.m_company.m_strName, QStringLiteral("콜센타 이름"), 12},
        {8001, QStringLiteral("접수자"), m_app.m_strLoginName, QStringLiteral("접수자 ID"), 10},
        {8002, QStringLiteral("충전금"), QStringLiteral("충전금:0"), QStringLiteral("회사 콜비 잔액"), 8},
        {8004, QStringLiteral("검색건수"), QStringLiteral("검색건수:0"), QStringLiteral("현재 화면에 보이는 건수"), 8},
        {8005, QStringLiteral("검색합계"), QStringLiteral("검색합계:0원"), QStringLiteral("현재 화면에 보이는 합계"), 8},
        {8006, QStringLiteral("오더갱신"), QStringLiteral("오더갱신"),
         QStringLiteral("접수 화면의 오더리스트를 갱신한다."), 8},
        {0, QString(), QString(), QString(), 10, true},
        {8100, QStringLiteral("대기콜"), QStringLiteral("대기:0"), QStringLiteral("현재 대기중인콜수"), 8},
        {8101, QStringLiteral("예약콜"), QStringLiteral("예약:0"), QStringLiteral("현재 예약중인콜수"), 8},
        {8102, QStringLiteral("접수콜"), QStringLiteral("접수:0"), QStringLiteral("현재 접수중인콜수"), 8},
        {8103, QStringLiteral("배차콜"), QStringLiteral("배차:0"), QStringLiteral("현재 배차중인콜수"), 8},
        {8104, QStringLiteral("진행콜"), QStringLiteral("진행:0"), QStringLiteral("현재 진행중인콜수"), 8},
        {8105, QStringLiteral("픽업콜"), QStringLiteral("픽업:0"), QStringLiteral("현재 픽업중인콜수"), 8},
        {8106, QStringLiteral("완료콜"), QStringLiteral("완료:0"), QStringLiteral("현재 완료된콜수"), 8},
        {8107, QStringLiteral("취소콜"), QStringLiteral("취소:0"), QStringLiteral("현재 취소된콜수"), 8},
        {8108, QStringLiteral("문의콜"), QStringLiteral("문의:0"), QStringLiteral("현재 문의 콜수"), 8},
    };
    m_pStatusBar->SetPanes(panes);
    for (int i = 0; i < panes.size(); ++i)
        if (panes[i].id >= 8000)
            m_pStatusBar->SetPaneValue(i, QStringLiteral("0"));
    m_pStatusBar->SetPaneTextColor(PaneOrderRefresh, QColor(255, 32, 255));
    // The rights are applied once, when the bar is built: one controls the charge pane, the other
    // all the state panes.
    m_pStatusBar->SetPaneVisible(PaneCharge, m_app.m_bRightShowAmount);
    for (int i = PaneFirstState; i < panes.size(); ++i)
        m_pStatusBar->SetPaneVisible(i, m_app.m_bRightShowCount);
    setStatusBar(m_pStatusBar);
}

// Accepts states 0 to 8, one for each of the panes 8100 to 8108, and ignores other values. The
// number is read from the application's counters, so these must be up to date before the call.
void CMainFrame::SetStateCountPane(int state)
{
    if (state < 0 || state >= 9 || !m_app.m_bRightShowCount)
        return;
    const int count = m_app.m_nStateCount[size_t(state)];
    m_pStatusBar->SetPaneValue(PaneFirstState + state, FormatMoney(count));
    m_pStatusBar->SetPaneText(PaneFirstState + state, QStringLiteral("%1:%2").arg(OrderStateNames[state]).arg(count));
}

void CMainFrame::SetSearchCountPane(int count)
{
    m_pStatusBar->SetPaneValue(PaneSearchCount, FormatMoney(count));
    m_pStatusBar->SetPaneText(PaneSearchCount, QStringLiteral("검색건수:%1").arg(count));
}

void CMainFrame::SetSearchSumPane(int sum)
{
    const QString money = FormatMoney(sum);
    m_pStatusBar->SetPaneValue(PaneSearchSum, money);
    m_pStatusBar->SetPaneText(PaneSearchSum, QStringLiteral("검색합계:%1원").arg(money));
}

// Asks the office service directly and stores the balance even when the user may not see it; only
// the display depends on the right. OnRefreshCallMoney goes through the document instead.
void CMainFrame::RefreshChargeBalance()
{
    const int balance = COfficeService(m_app).ChargeBalance(m_app.m_nCompanyCode).Value();
    if (m_app.m_bRightShowAmount) {
        const QString money = FormatMoney(balance);
        m_pStatusBar->SetPaneValue(PaneCharge, money);
        m_pStatusBar->SetPaneText(PaneCharge, QStringLiteral("충전금: %1").arg(money));
    }
    m_dChargeBalance = balance;
}

// Only panes that have a command react; a click on the company name or the search totals does
// nothing. Going through the table runs the same handler as any other control of that command.
void CMainFrame::OnStatusPaneClicked(int id)
{
    if (id == CmdRefreshCallMoney || id == CmdRefreshOrderList || (id >= CmdFirstStatePane && id <= CmdLastStatePane))
        m_pCommands->Execute(id);
}

// Uses the frame's document, or the application's when none has been set here. The frame shows the
// new balance when the document's notice reaches OnCallMoney.
void CMainFrame::OnRefreshCallMoney()
{
    if (CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.m_pDoc)
        doc->RefreshCallMoney();
}

// Limits how often the full list is reloaded: calls are ignored while the flag is false, and a
// 60-second gate timer is started. The flag is cleared before the reload, so a second request
// during it is ignored too.
void CMainFrame::OnRefreshOrderList()
{
    if (!m_pOrderBoard || !m_bOrderListReady)
        return;
    m_bOrderListReady = false;
    SetTimer(TimerReloadGate, 60000);
    m_pOrderBoard->ReloadAllOrders(false);
}

// Shows or hides one order state on the board, then applies the filter again with the texts now in
// the ribbon, because the board has to combine both.
void CMainFrame::OnToggleStatePane(int id)
{
    const int state = id - CmdFirstStatePane;
    if (state < 0 || state > CmdLastStatePane - CmdFirstStatePane)
        return;
    // A reference into the application's array, so the flip below is stored there at once.
    bool& shown = m_app.m_bShowList[size_t(state)];
    shown = !shown;
    m_pStatusBar->SetPaneButtonLook(state + PaneFirstState, shown);

    auto text = [this](int control) {
        auto* edit = m_pRibbon->ControlAs<QLineEdit>(control);
        return edit ? edit->text() : QString();
    };
    const QString riderText = text(EditRiderNo);
    QString start = text(EditStart);
    QString dest = text(EditDest);
    // A field that still holds its own caption counts as empty; otherwise the board would search
    // for the word itself.
    if (start == QStringLiteral("출발지"))
        start.clear();
    if (dest == QStringLiteral("도착지"))
        dest.clear();
    // Rider 0 is passed only when the text is exactly "0". Other text that parses to 0 becomes -1,
    // while "17" stays 17.
    int rider = ParseAmount(riderText);
    if (riderText != QStringLiteral("0") && rider == 0)
        rider = -1;
    if (m_pOrderBoard)
        m_pOrderBoard->ApplyFilter(start, dest, rider);
}

void CMainFrame::OnSetBasicCompany()
{
    if (!m_parts.chooseBasicCompany)
        return;
    // The dialog gets the current id and changes this copy, so a cancelled dialog leaves the
    // application's value alone. On OK the choice is stored under the login name, separately for
    // each operator.
    int companyID = m_app.m_nBasicCoID;
    if (!m_parts.chooseBasicCompany(companyID))
        return;
    m_app.m_nBasicCoID = companyID;
    CProfile::WriteProfileInt(QStringLiteral("BasicCoID"), m_app.m_strLoginName, companyID);
}

// Does its work once, however often the window is closed. It needs a fully created frame, since it
// reads the state of the ribbon and the pane manager while both still exist.
void CMainFrame::OnClose()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    CProfile::WriteProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("AutoRefresh"),
                              m_app.m_bAutoRefresh ? 1 : 0);
    StopWorkers();
    SaveFramePlacement(*this);
    CProfile::WriteProfileBinary(kLayoutSection, QStringLiteral("CommandBars"), m_pRibbon->SaveState());
    CProfile::WriteProfileBinary(kLayoutSection, QStringLiteral("NormalLayout"), m_pPaneManager->SaveState());
    m_mapTimers.StopAll();
}

void CMainFrame::StartWorkers() { StartSendThread(); }

// Registers the two order commands when a pool is set, and disables them when it is taken away.
// The handlers test the pointer when they run, so a late call after the pool has gone opens
// nothing.
void CMainFrame::SetOrderWindows(IOrderWindows* windows)
{
    m_pOrderWindows = windows;
    if (!windows) {
        // The pool is gone (the run ends): nothing opens an order any more.
        for (int id : {int(CmdNewOrder), kCmdPastOrderEntry})
            if (QAction* action = m_pCommands->Find(id))
                action->setEnabled(false);
        return;
    }
    // F4 and the operator's other keys are the customisation's.
    m_pCommands->Add(CmdNewOrder, QStringLiteral("신규접수"), [this] { OnNewOrder(); });
    m_pCommands->Add(kCmdPastOrderEntry, QStringLiteral("지난오더 등록"), [this] {
        if (m_pOrderWindows)
            m_pOrderWindows->OpenPastOrderEntry();
    });
}

void CMainFrame::OnNewOrder()
{
    // A full pool shows its own message.
    if (m_pOrderWindows)
        m_pOrderWindows->OpenNewOrder();
}

void CMainFrame::StopWorkers()
{
    // A reader still inside a database call after the wait ends by itself.
    StopSendThread(kSendThreadStopWait_ms);
}

// Repeats the stops of OnClose for a frame destroyed without being closed. After a normal close
// this is the second call, so stopping must stay harmless when nothing runs any more.
void CMainFrame::PostNcDestroy()
{
    m_mapTimers.StopAll();
    StopWorkers();
}

QString CMainFrame::ExitQuestionText() { return QStringLiteral("프로그램을 종료하시겠습니까?"); }

// Any answer other than Yes, including closing the box, keeps the program running.
bool CMainFrame::ConfirmExit()
{
    return ShowMessageBox(ExitQuestionText(), QString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A close() made by the program is not spontaneous and skips the question, as does a window
// already closed once. Refusing ignores the event before OnClose runs, so nothing is saved or
// stopped.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The window's close button (the window system's close) asks first.
    if (event->spontaneous() && !m_bClosed && !ConfirmExit()) {
        event->ignore();
        return;
    }
    OnClose();
    event->accept();
}

// Only asks the document to change the rider's list; its notice then comes back to
// NotifyBaechaWindows through the subscription. Without an order or a document nothing happens.
void CMainFrame::UpdateRiderOrders(CObjOrder* order, int kind)
{
    if (!order || !m_pDoc)
        return;
    // For example, kind 3 with the order in state 5 updates the list, while kind 3 in state 7
    // leaves it unchanged.
    if (kind == 0 || kind == 1 || kind == 2 || kind == 7)
        m_pDoc->TakeOffRiderList(*order);
    else if (order->m_nState >= 3 && order->m_nState <= 6)
        m_pDoc->UpdateRiderOrderList(*order);
}

// The list travels as a bare pointer inside the message, and the frame does not own it. The rider
// id is widened through quint32, so -1 arrives as 4294967295 and not as a 64-bit value of all
// ones.
void CMainFrame::NotifyBaechaWindows(int riderID, CObjRiderOrder* list)
{
    // A slot is empty before its window is made and again after it is destroyed, so it is tested
    // each time.
    for (const QPointer<QWidget>& dlg : m_arrBaechaDlg)
        if (dlg)
            SendWindowMessage(dlg, UM_RIDER_ORDERS_CHANGED, quintptr(quint32(riderID)),
                              qintptr(reinterpret_cast<quintptr>(list)));
}

// Handles the two window messages meant for the frame and writes the answer into the message,
// where the sender reads it. The cast is valid only after the type check; other messages and
// events go on to QMainWindow.
bool CMainFrame::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* msg = static_cast<CWindowMessage*>(e);
        if (msg->message == UM_POPUP_NOTIFY) {
            msg->result = OnPopupNotify(msg->wParam, msg->lParam);
            return true;
        }
        if (msg->message == UM_CTI_STATE) {
            msg->result = OnCtiState(msg->wParam, msg->lParam);
            return true;
        }
    }
    return QMainWindow::event(e);
}
