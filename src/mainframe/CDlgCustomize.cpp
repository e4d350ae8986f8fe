/*
 * Lets the operator edit a customization of the quick access bar, the shortcut keys and the tip
 * options on three tabs. The dialog works on its own m_custom, while m_src supplies the commands,
 * the bar's own items and the defaults. A handler changes m_custom first and then rebuilds the
 * list that shows it, which ends in UpdateButtons. List rows carry a kind and an index into those
 * containers in their data roles, so they hold good only until the next change and rebuild. The
 * check boxes are the exception: they are copied into m_custom in onOk.
 */
#include "mainframe/CDlgCustomize.h"

#include "platform/CCommandTable.h"
#include "platform/OkCancelRow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// What a row of the bar list stands for: one of the bar's own items, an added item, or a command
// inside an added menu. The values start at 1, so a row without this data, which reads as 0,
// matches none of them.
enum RowKind { RowOwn = 1, RowAdded = 2, RowChild = 3 };
constexpr int kKindRole = Qt::UserRole + 1;
// An index into m_src.ownItems for RowOwn, and into m_custom.items for the other two kinds.
// Qt::UserRole itself holds the command in the command lists, but a child's position within its
// menu in the bar list.
constexpr int kIndexRole = Qt::UserRole + 2;

QPushButton* Button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a dialog are auto-default otherwise, and Enter in a search field could then press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

// A menu's icon: three lines.
QIcon MenuIcon()
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setPen(QPen(QColor(0x44, 0x55, 0x77), 2));
    for (int y : {4, 8, 12})
        p.drawLine(3, y, 13, y);
    return QIcon(pix);
}
} // namespace

QString CDlgCustomize::CommandCaption(const CCommandTable& commands, int id)
{
    const QAction* action = commands.Find(id);
    // A command without an action is shown by its number. The shortcut after the tab goes first,
    // then a bracketed mnemonic, and a bare & last; removing the & earlier would leave "(O)"
    // behind. "열기(&O)\tCtrl+O" becomes "열기", and "&Open" becomes "Open".
    QString text = action ? action->text() : QString::number(id);
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

QIcon CDlgCustomize::CommandIcon(const CCommandTable& commands, int id)
{
    const QAction* action = commands.Find(id);
    if (action && !action->icon().isNull())
        return action->icon();
    // A rounded square in a colour of the command with the caption's first letter.
    const QString caption = CommandCaption(commands, id);
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The hue depends on the id alone, so a command keeps its colour: id 1000 gives 47000 % 360 =
    // 200. The unsigned product keeps the hue within 0-359 even for a negative id.
    p.setBrush(QColor::fromHsv(int((quint32(id) * 47u) % 360u), 150, 190));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, caption.left(1));
    return QIcon(pix);
}

QString CDlgCustomize::FileMenuName() const
{
    QString name = m_src.fileMenuCaption;
    name.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    name.remove(QLatin1Char('&'));
    // A caption that is empty, or becomes empty once its mnemonic is removed, falls back to a
    // fixed name.
    return name.isEmpty() ? QStringLiteral("파일") : name;
}

CDlgCustomize::CDlgCustomize(Source source, CCommandBarsCustom custom, QWidget* parent)
    : QDialog(parent), m_custom(std::move(custom)), m_src(std::move(source))
{
    setWindowTitle(QStringLiteral("사용자 지정"));
    setObjectName(QStringLiteral("CDlgCustomize"));
    auto* column = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    m_pTabs->addTab(MakeCommandsPage(), QStringLiteral("명령"));
    m_pTabs->addTab(MakeKeyboardPage(), QStringLiteral("키보드"));
    m_pTabs->addTab(MakeOptionsPage(), QStringLiteral("옵션"));
    column->addWidget(m_pTabs);
    COkCancelRow ok = MakeOkCancelRow(this);
    column->addLayout(ok.row);
    connect(ok.ok, &QPushButton::clicked, this, &CDlgCustomize::onOk);
    connect(ok.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lists are filled only after all pages exist, because filling them updates buttons on
    // both the command and the keyboard page.
    selectCategory(CatFileMenu);
    FillBar();
    FillKeyCommands();
    resize(640, 420);
}

QWidget* CDlgCustomize::MakeCommandsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("범주"), page), 0, 0);
    m_lstCategories = new QListWidget(page);
    m_lstCategories->setObjectName(QStringLiteral("categories"));
    // The row number is passed on as the category, so the order of these names has to match the
    // Cat values that CategoryIds switches on.
    m_lstCategories->addItems(
        {FileMenuName(), QStringLiteral("모든 명령"), QStringLiteral("기본 메뉴"), QStringLiteral("새 메뉴")});
    m_lstCategories->setMaximumWidth(130);
    grid->addWidget(m_lstCategories, 1, 0, 3, 1);

    grid->addWidget(new QLabel(QStringLiteral("명령"), page), 0, 1);
    m_edtSearch = new QLineEdit(page);
    m_edtSearch->setObjectName(QStringLiteral("search"));
    m_edtSearch->setPlaceholderText(QStringLiteral("명령 검색"));
    m_edtSearch->setClearButtonEnabled(true);
    grid->addWidget(m_edtSearch, 1, 1);
    m_lstCommands = new QListWidget(page);
    m_lstCommands->setObjectName(QStringLiteral("commands"));
    grid->addWidget(m_lstCommands, 2, 1, 2, 1);

    auto* middle = new QVBoxLayout;
    m_btnAdd = Button(QStringLiteral("추가 >>"), "add", page);
    m_btnAddToMenu = Button(QStringLiteral("메뉴에 추가 >>"), "addToMenu", page);
    m_btnRemove = Button(QStringLiteral("<< 제거"), "remove", page);
    middle->addStretch(1);
    middle->addWidget(m_btnAdd);
    middle->addWidget(m_btnAddToMenu);
    middle->addWidget(m_btnRemove);
    middle->addStretch(1);
    grid->addLayout(middle, 2, 2, 2, 1);

    grid->addWidget(new QLabel(QStringLiteral("빠른 실행 도구 모음"), page), 0, 3);
    m_lstBar = new QListWidget(page);
    m_lstBar->setObjectName(QStringLiteral("bar"));
    grid->addWidget(m_lstBar, 1, 3, 2, 1);
    auto* below = new QHBoxLayout;
    m_btnUp = Button(QStringLiteral("위로"), "up", page);
    m_btnDown = Button(QStringLiteral("아래로"), "down", page);
    m_btnResetBar = Button(QStringLiteral("원래대로"), "resetBar", page);
    below->addWidget(m_btnUp);
    below->addWidget(m_btnDown);
    below->addWidget(m_btnResetBar);
    auto* rename = new QHBoxLayout;
    rename->addWidget(new QLabel(QStringLiteral("메뉴 이름"), page));
    m_edtMenuCaption = new QLineEdit(page);
    m_edtMenuCaption->setObjectName(QStringLiteral("menuCaption"));
    rename->addWidget(m_edtMenuCaption);
    auto* right = new QVBoxLayout;
    right->addLayout(below);
    right->addLayout(rename);
    grid->addLayout(right, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Row -1 means that nothing is current, and then there is no category to list.
    connect(m_lstCategories, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            FillCommands();
    });
    connect(m_edtSearch, &QLineEdit::textChanged, this, [this] { FillCommands(); });
    connect(m_lstCommands, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_lstCommands, &QListWidget::itemDoubleClicked, this, [this] { onAdd(); });
    connect(m_lstBar, &QListWidget::currentRowChanged, this, [this] {
        const int added = SelectedAdded();
        // A command row inside a menu also yields the menu's index, so the row kind is tested as
        // well: the name is shown only on the menu's own row. An index of 0 or more implies a
        // current item, which makes the access to it valid.
        const bool menu = added >= 0 && m_custom.items[added].kind == CQuickAccessItem::NewMenu
                          && m_lstBar->currentItem()->data(kKindRole).toInt() == RowAdded;
        m_edtMenuCaption->setText(menu ? m_custom.items[added].caption : QString());
        UpdateButtons();
    });
    connect(m_btnAdd, &QPushButton::clicked, this, &CDlgCustomize::onAdd);
    connect(m_btnAddToMenu, &QPushButton::clicked, this, &CDlgCustomize::onAddToMenu);
    connect(m_btnRemove, &QPushButton::clicked, this, &CDlgCustomize::onRemove);
    connect(m_btnUp, &QPushButton::clicked, this, &CDlgCustomize::onMoveUp);
    connect(m_btnDown, &QPushButton::clicked, this, &CDlgCustomize::onMoveDown);
    connect(m_btnResetBar, &QPushButton::clicked, this, &CDlgCustomize::onResetBar);
    // textEdited reports typing only. The setText in the selection handler above therefore does
    // not come back as a rename.
    connect(m_edtMenuCaption, &QLineEdit::textEdited, this, &CDlgCustomize::onRenameMenu);
    return page;
}

QWidget* CDlgCustomize::MakeKeyboardPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("범주"), page), 0, 0);
    m_cmbKeyCategory = new QComboBox(page);
    m_cmbKeyCategory->setObjectName(QStringLiteral("keyCategory"));
    m_cmbKeyCategory->addItems({FileMenuName(), QStringLiteral("모든 명령")});
    // Starts on all commands. This is set before the signal is connected, so it fills nothing yet;
    // the constructor does that later.
    m_cmbKeyCategory->setCurrentIndex(1);
    grid->addWidget(m_cmbKeyCategory, 0, 1);
    m_edtKeySearch = new QLineEdit(page);
    m_edtKeySearch->setObjectName(QStringLiteral("keySearch"));
    m_edtKeySearch->setPlaceholderText(QStringLiteral("명령 검색"));
    m_edtKeySearch->setClearButtonEnabled(true);
    grid->addWidget(m_edtKeySearch, 1, 0, 1, 2);
    m_lstKeyCommands = new QListWidget(page);
    m_lstKeyCommands->setObjectName(QStringLiteral("keyCommands"));
    grid->addWidget(m_lstKeyCommands, 2, 0, 4, 2);

    grid->addWidget(new QLabel(QStringLiteral("현재 키"), page), 0, 2);
    m_lstKeys = new QListWidget(page);
    m_lstKeys->setObjectName(QStringLiteral("keys"));
    grid->addWidget(m_lstKeys, 1, 2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("새 바로 가기 키"), page), 3, 2);
    m_edtNewKey = new QKeySequenceEdit(page);
    m_edtNewKey->setObjectName(QStringLiteral("newKey"));
    grid->addWidget(m_edtNewKey, 4, 2);
    m_lblKeyOwner = new QLabel(page);
    m_lblKeyOwner->setObjectName(QStringLiteral("keyOwner"));
    m_lblKeyOwner->setWordWrap(true);
    grid->addWidget(m_lblKeyOwner, 5, 2);
    auto* buttons = new QVBoxLayout;
    m_btnAssign = Button(QStringLiteral("지정"), "assign", page);
    m_btnRemoveKey = Button(QStringLiteral("제거"), "removeKey", page);
    m_btnResetKeys = Button(QStringLiteral("모두 원래대로"), "resetKeys", page);
    buttons->addWidget(m_btnAssign);
    buttons->addWidget(m_btnRemoveKey);
    buttons->addWidget(m_btnResetKeys);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 3, 6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(m_cmbKeyCategory, &QComboBox::currentIndexChanged, this, [this] { FillKeyCommands(); });
    connect(m_edtKeySearch, &QLineEdit::textChanged, this, [this] { FillKeyCommands(); });
    connect(m_lstKeyCommands, &QListWidget::currentRowChanged, this, [this] { FillKeys(); });
    connect(m_lstKeys, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(m_edtNewKey, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& key) {
        // An owner of 0 counts as no command. The present owner is shown while the key is being
        // entered, before 지정 is pressed.
        const int owner = key.isEmpty() ? 0 : m_custom.CommandOfKey(key);
        m_lblKeyOwner->setText(owner ? QStringLiteral("현재 지정된 명령: %1")
                                           .arg(CommandCaption(*m_src.commands, owner))
                                     : QString());
        UpdateButtons();
    });
    connect(m_btnAssign, &QPushButton::clicked, this, [this] { onAssignKey(m_edtNewKey->keySequence()); });
    connect(m_btnRemoveKey, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_lstKeys->currentItem())
            onRemoveKey(QKeySequence::fromString(item->text(), QKeySequence::NativeText));
    });
    connect(m_btnResetKeys, &QPushButton::clicked, this, &CDlgCustomize::onResetKeys);
    return page;
}

QWidget* CDlgCustomize::MakeOptionsPage()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    m_chkShowTips = new QCheckBox(QStringLiteral("도구 모음에 화면 설명 표시"), page);
    m_chkShowTips->setObjectName(QStringLiteral("showTips"));
    m_chkKeysInTips = new QCheckBox(QStringLiteral("화면 설명에 바로 가기 키 표시"), page);
    m_chkKeysInTips->setObjectName(QStringLiteral("keysInTips"));
    m_chkMiniBar = new QCheckBox(QStringLiteral("미니 도구 모음 표시"), page);
    m_chkMiniBar->setObjectName(QStringLiteral("miniBar"));
    column->addWidget(m_chkShowTips);
    column->addWidget(m_chkKeysInTips);
    column->addWidget(m_chkMiniBar);
    column->addStretch(1);
    m_chkShowTips->setChecked(m_custom.bShowTips);
    m_chkKeysInTips->setChecked(m_custom.bKeysInTips);
    m_chkMiniBar->setChecked(m_custom.bShowMiniBar);
    connect(m_chkShowTips, &QCheckBox::toggled, m_chkKeysInTips, &QWidget::setEnabled);
    // The connection is made after the boxes got their values, so the first enabled state is set
    // by hand. A disabled box keeps its tick, and onOk stores it as it stands.
    m_chkKeysInTips->setEnabled(m_custom.bShowTips);
    return page;
}

QList<int> CDlgCustomize::CategoryIds(int category) const
{
    switch (category) {
    case CatFileMenu: return m_src.fileMenu;
    case CatAllCommands: {
        QList<int> ids = m_src.commands->Ids();
        // Sorted by caption as the operator reads them.
        std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) {
            return QString::localeAwareCompare(CommandCaption(*m_src.commands, a),
                                               CommandCaption(*m_src.commands, b)) < 0;
        });
        return ids;
    }
    // These two categories hold a single entry that is not a command. FillCommands and onAdd test
    // for both ids by name, and only ids above 0 may go into a menu.
    case CatBuiltInMenus: return {kItemFileMenu};
    case CatNewMenu: return {kItemNewMenu};
    }
    return {};
}

void CDlgCustomize::selectCategory(int category)
{
    m_lstCategories->setCurrentRow(category);
    // Called directly because setCurrentRow sends no signal when the row is already current. When
    // the row does change, the list is just filled twice with the same result.
    FillCommands();
}

void CDlgCustomize::FillCommands()
{
    const QString search = m_edtSearch->text().trimmed();
    m_lstCommands->clear();
    // With no category selected the row is -1, CategoryIds gives nothing, and the list stays
    // empty.
    for (int id : CategoryIds(m_lstCategories->currentRow())) {
        QString caption;
        QIcon icon;
        if (id == kItemFileMenu) {
            caption = FileMenuName();
            icon = MenuIcon();
        } else if (id == kItemNewMenu) {
            caption = QStringLiteral("새 메뉴");
            icon = MenuIcon();
        } else {
            caption = CommandCaption(*m_src.commands, id);
            icon = CommandIcon(*m_src.commands, id);
        }
        // A caption matches on any part of it regardless of case, but an id only as a whole: "12"
        // finds command 12 and not 120.
        if (!search.isEmpty() && !caption.contains(search, Qt::CaseInsensitive)
            && QString::number(id) != search)
            continue;
        auto* item = new QListWidgetItem(icon, caption, m_lstCommands);
        item->setData(Qt::UserRole, id);
        if (const QAction* action = id > 0 ? m_src.commands->Find(id) : nullptr)
            item->setToolTip(action->toolTip());
    }
    // With the first match selected, 추가 can be used right after a search.
    if (m_lstCommands->count() > 0)
        m_lstCommands->setCurrentRow(0);
    UpdateButtons();
}

QList<int> CDlgCustomize::listedItems() const
{
    // Gives the ids in the order shown, so the category and the search text both limit the result.
    QList<int> ids;
    for (int i = 0; i < m_lstCommands->count(); ++i)
        ids << m_lstCommands->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

bool CDlgCustomize::selectListed(int item)
{
    // Looks only at the rows now listed: an item that the search has filtered out gives false and
    // leaves the selection alone.
    for (int i = 0; i < m_lstCommands->count(); ++i)
        if (m_lstCommands->item(i)->data(Qt::UserRole).toInt() == item) {
            m_lstCommands->setCurrentRow(i);
            return true;
        }
    return false;
}

void CDlgCustomize::FillBar()
{
    // The row number is remembered, not the item, since the rows are deleted below. Callers that
    // move an item have to select it again themselves.
    const int keep = m_lstBar->currentRow();
    m_lstBar->clear();
    // Walks ownItems rather than shownDefaults, so the bar's own items keep their fixed order
    // however they were removed and put back, and they stand before the added ones.
    for (int i = 0; i < m_src.ownItems.size(); ++i) {
        const OwnItem& own = m_src.ownItems[i];
        if (!m_custom.shownDefaults.contains(own.id))
            continue;
        auto* item = new QListWidgetItem(CommandIcon(*m_src.commands, own.id), own.caption, m_lstBar);
        item->setData(kKindRole, RowOwn);
        item->setData(kIndexRole, i);
    }
    for (int i = 0; i < m_custom.items.size(); ++i) {
        const CQuickAccessItem& added = m_custom.items[i];
        QListWidgetItem* item = nullptr;
        switch (added.kind) {
        case CQuickAccessItem::Command:
            item = new QListWidgetItem(CommandIcon(*m_src.commands, added.id),
                                       CommandCaption(*m_src.commands, added.id), m_lstBar);
            break;
        case CQuickAccessItem::FileMenu:
            item = new QListWidgetItem(MenuIcon(), FileMenuName(), m_lstBar);
            break;
        case CQuickAccessItem::NewMenu:
            item = new QListWidgetItem(MenuIcon(), added.caption, m_lstBar);
            break;
        }
        item->setData(kKindRole, RowAdded);
        item->setData(kIndexRole, i);
        // Each command of a menu gets its own row carrying the menu's index. A menu at index 2
        // with two commands makes three rows with index 2, and its child rows hold the positions 0
        // and 1.
        for (int c = 0; c < added.commands.size(); ++c) {
            auto* child = new QListWidgetItem(CommandIcon(*m_src.commands, added.commands[c]),
                                              QStringLiteral("    ") + CommandCaption(*m_src.commands, added.commands[c]),
                                              m_lstBar);
            child->setData(kKindRole, RowChild);
            child->setData(kIndexRole, i);
            child->setData(Qt::UserRole, c);
        }
    }
    // Removing the last of five rows leaves four, and min(4, 3) selects the new last one. With an
    // empty list, or no earlier selection, the result is -1 and nothing is selected.
    m_lstBar->setCurrentRow(std::min(keep, m_lstBar->count() - 1));
    UpdateButtons();
}

int CDlgCustomize::SelectedOwn() const
{
    const QListWidgetItem* item = m_lstBar->currentItem();
    return item && item->data(kKindRole).toInt() == RowOwn ? item->data(kIndexRole).toInt() : -1;
}

int CDlgCustomize::SelectedAdded() const
{
    const QListWidgetItem* item = m_lstBar->currentItem();
    // A command row inside a menu gives the index of that menu, so commands can be added while one
    // of its children is selected. Moving and renaming concern the menu itself and have to check
    // the row kind too.
    return item && item->data(kKindRole).toInt() != RowOwn ? item->data(kIndexRole).toInt() : -1;
}

void CDlgCustomize::UpdateButtons()
{
    const QListWidgetItem* listed = m_lstCommands->currentItem();
    // 0 stands for no listed row, which the test for ids above 0 below excludes together with the
    // menu entries.
    const int item = listed ? listed->data(Qt::UserRole).toInt() : 0;
    m_btnAdd->setEnabled(listed != nullptr);
    const int added = SelectedAdded();
    const bool menu = added >= 0 && m_custom.items[added].kind == CQuickAccessItem::NewMenu;
    m_btnAddToMenu->setEnabled(menu && item > 0);
    m_btnRemove->setEnabled(m_lstBar->currentItem() != nullptr);
    // True only on an added item's own row. The bar's own items and the commands inside a menu
    // cannot be moved.
    const bool row = m_lstBar->currentItem() && m_lstBar->currentItem()->data(kKindRole).toInt() == RowAdded;
    m_btnUp->setEnabled(row && added > 0);
    m_btnDown->setEnabled(row && added + 1 < m_custom.items.size());
    m_edtMenuCaption->setEnabled(row && menu);
    // The commands page is built before the keyboard page, so the key buttons are tested before
    // use.
    if (m_btnAssign) {
        const QListWidgetItem* command = m_lstKeyCommands ? m_lstKeyCommands->currentItem() : nullptr;
        m_btnAssign->setEnabled(command && !m_edtNewKey->keySequence().isEmpty());
        m_btnRemoveKey->setEnabled(m_lstKeys->currentItem() != nullptr);
    }
}

void CDlgCustomize::onAdd()
{
    const QListWidgetItem* listed = m_lstCommands->currentItem();
    if (!listed)
        return;
    const int item = listed->data(Qt::UserRole).toInt();
    // One of the bar's own items comes back in its place.
    for (const OwnItem& own : m_src.ownItems)
        if (own.id == item) {
            // Tested so that the id is not entered twice. Its place in shownDefaults does not
            // matter, as FillBar goes by ownItems.
            if (!m_custom.shownDefaults.contains(item))
                m_custom.shownDefaults << item;
            FillBar();
            return;
        }
    CQuickAccessItem added;
    if (item == kItemFileMenu) {
        added.kind = CQuickAccessItem::FileMenu;
    } else if (item == kItemNewMenu) {
        added.kind = CQuickAccessItem::NewMenu;
        added.caption = QStringLiteral("새 메뉴");
    } else {
        // The kind stays at its default, so that default has to be Command for this test and
        // FillBar to recognise the item. Only a command directly on the bar counts as a duplicate;
        // it may also be inside a menu, and menus may be added repeatedly.
        added.id = item;
        for (const CQuickAccessItem& there : m_custom.items)
            if (there.kind == CQuickAccessItem::Command && there.id == item)
                return; // already on the bar
    }
    m_custom.items << added;
    FillBar();
    // The new row is selected: a new menu can be named and filled at once.
    for (int i = m_lstBar->count() - 1; i >= 0; --i)
        if (m_lstBar->item(i)->data(kKindRole).toInt() == RowAdded) {
            m_lstBar->setCurrentRow(i);
            break;
        }
}

void CDlgCustomize::onAddToMenu()
{
    const int added = SelectedAdded();
    const QListWidgetItem* listed = m_lstCommands->currentItem();
    if (added < 0 || !listed || m_custom.items[added].kind != CQuickAccessItem::NewMenu)
        return;
    const int id = listed->data(Qt::UserRole).toInt();
    // Only real commands may enter a menu, and each at most once per menu.
    if (id <= 0 || m_custom.items[added].commands.contains(id))
        return;
    m_custom.items[added].commands << id;
    // The new child comes after the selected row, whether that is the menu or one of its commands,
    // so the row number FillBar keeps still points to the same entry.
    FillBar();
}

void CDlgCustomize::onRemove()
{
    const QListWidgetItem* row = m_lstBar->currentItem();
    if (!row)
        return;
    // What the index refers to depends on the row kind, so the kind decides which container is
    // changed. The row is deleted by FillBar and must not be used after it.
    const int index = row->data(kIndexRole).toInt();
    switch (row->data(kKindRole).toInt()) {
    // Only the id leaves the shown list; the item stays in ownItems, where onAdd finds it again.
    case RowOwn: m_custom.shownDefaults.removeAll(m_src.ownItems[index].id); break;
    case RowAdded: m_custom.items.removeAt(index); break;
    case RowChild: m_custom.items[index].commands.removeAt(row->data(Qt::UserRole).toInt()); break;
    }
    FillBar();
}

void CDlgCustomize::onMoveUp()
{
    const int added = SelectedAdded();
    // The index is tested first: above 0 it implies a current row, so the access to that row's
    // kind is valid.
    if (added <= 0 || m_lstBar->currentItem()->data(kKindRole).toInt() != RowAdded)
        return;
    m_custom.items.swapItemsAt(added, added - 1);
    FillBar();
    // The item is found by its new index, because menus take several rows. If a menu with three
    // commands fills rows 0-3 and the item on row 4 moves up, that item ends on row 0, not on row
    // 3.
    for (int i = 0; i < m_lstBar->count(); ++i)
        if (m_lstBar->item(i)->data(kKindRole).toInt() == RowAdded && m_lstBar->item(i)->data(kIndexRole).toInt() == added - 1)
            m_lstBar->setCurrentRow(i);
}

void CDlgCustomize::onMoveDown()
{
    const int added = SelectedAdded();
    // Tested in this order for the same reason as in onMoveUp, with the last item as the limit: of
    // three items, index 2 cannot move down.
    if (added < 0 || added + 1 >= m_custom.items.size() || m_lstBar->currentItem()->data(kKindRole).toInt() != RowAdded)
        return;
    m_custom.items.swapItemsAt(added, added + 1);
    FillBar();
    for (int i = 0; i < m_lstBar->count(); ++i)
        if (m_lstBar->item(i)->data(kKindRole).toInt() == RowAdded && m_lstBar->item(i)->data(kIndexRole).toInt() == added + 1)
            m_lstBar->setCurrentRow(i);
}

void CDlgCustomize::onRenameMenu(const QString& caption)
{
    const int added = SelectedAdded();
    // A blank name is not taken over, so the menu keeps its last name while the field is being
    // emptied and retyped.
    if (added < 0 || m_custom.items[added].kind != CQuickAccessItem::NewMenu || caption.trimmed().isEmpty())
        return;
    m_custom.items[added].caption = caption.trimmed();
    // Only the row's text is changed. FillBar would select the row anew and put the trimmed name
    // back into the field, which would swallow a space just typed between two words.
    if (QListWidgetItem* row = m_lstBar->currentItem())
        row->setText(m_custom.items[added].caption);
}

void CDlgCustomize::onResetBar()
{
    // Added menus go with all their commands. Keys and options are left as they are.
    m_custom.items.clear();
    m_custom.shownDefaults = m_src.defaultShown;
    FillBar();
}

void CDlgCustomize::FillKeyCommands()
{
    const QString search = m_edtKeySearch->text().trimmed();
    m_lstKeyCommands->clear();
    // The combo box offers only the first two categories, so the menu entries that are not
    // commands do not come up here. Unlike in FillCommands, the search does not look at the id.
    for (int id : CategoryIds(m_cmbKeyCategory->currentIndex())) {
        const QString caption = CommandCaption(*m_src.commands, id);
        if (!search.isEmpty() && !caption.contains(search, Qt::CaseInsensitive))
            continue;
        auto* item = new QListWidgetItem(CommandIcon(*m_src.commands, id), caption, m_lstKeyCommands);
        item->setData(Qt::UserRole, id);
    }
    if (m_lstKeyCommands->count() > 0)
        m_lstKeyCommands->setCurrentRow(0);
    // Selecting a row already fills the keys through its signal. This call covers an empty result,
    // where the keys of the former command would otherwise remain on show.
    FillKeys();
}

void CDlgCustomize::FillKeys()
{
    m_lstKeys->clear();
    if (const QListWidgetItem* command = m_lstKeyCommands->currentItem())
        for (const QKeySequence& key : m_custom.keys.value(command->data(Qt::UserRole).toInt()))
            m_lstKeys->addItem(key.toString(QKeySequence::NativeText));
    UpdateButtons();
}

bool CDlgCustomize::selectKeyCommand(int id)
{
    for (int i = 0; i < m_lstKeyCommands->count(); ++i)
        if (m_lstKeyCommands->item(i)->data(Qt::UserRole).toInt() == id) {
            // If the row changes, its signal makes FillKeys show this command's keys.
            m_lstKeyCommands->setCurrentRow(i);
            return true;
        }
    return false;
}

void CDlgCustomize::onAssignKey(const QKeySequence& key)
{
    const QListWidgetItem* command = m_lstKeyCommands->currentItem();
    if (!command || key.isEmpty())
        return;
    m_custom.AssignKey(command->data(Qt::UserRole).toInt(), key);
    // Clearing the field also sends keySequenceChanged, which empties the label naming the key's
    // former owner.
    m_edtNewKey->clear();
    FillKeys();
}

void CDlgCustomize::onRemoveKey(const QKeySequence& key)
{
    const QListWidgetItem* command = m_lstKeyCommands->currentItem();
    if (!command)
        return;
    const int id = command->data(Qt::UserRole).toInt();
    auto it = m_custom.keys.find(id);
    if (it == m_custom.keys.end())
        return;
    it->removeAll(key);
    // A command whose last key is gone leaves the map, so removing keys here leaves no empty lists
    // behind. The iterator is invalid after the erase and is not used again.
    if (it->isEmpty())
        m_custom.keys.erase(it);
    FillKeys();
}

void CDlgCustomize::onResetKeys()
{
    // Restores the keys of all commands, not just of the selected one.
    m_custom.keys = m_src.defaultKeys;
    FillKeys();
}

void CDlgCustomize::onOk()
{
    // The bar and key changes are in m_custom already, so only the three options are left to copy
    // before the dialog closes.
    m_custom.bShowTips = m_chkShowTips->isChecked();
    m_custom.bKeysInTips = m_chkKeysInTips->isChecked();
    m_custom.bShowMiniBar = m_chkMiniBar->isChecked();
    accept();
}
