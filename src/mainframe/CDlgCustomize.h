#pragma once
// "사용자 지정": the command bars' customisation. The commands page fills
// the quick access bar from the commands by category (the file menu, every
// command, the built-in menus, a new menu); the keyboard page gives the
// commands their keys; the options page sets the bars' tooltips and the
// mini tool bar. OK keeps the choices in m_custom.
#include "mainframe/CCommandBarsCustom.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

class CCommandTable;
class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class CDlgCustomize : public QDialog {
    Q_OBJECT
public:
    // Categories of the commands page, in their order.
    enum Category { CatFileMenu = 0, CatAllCommands = 1, CatBuiltInMenus = 2, CatNewMenu = 3 };
    // Row data of the command lists: the command id, or one of these.
    static constexpr int kItemFileMenu = -1, kItemNewMenu = -2;

    struct OwnItem {
        int id = 0;
        QString caption;
    };
    struct Source {
        const CCommandTable* commands = nullptr;
        QList<int> fileMenu;             // the file menu's commands in order
        QString fileMenuCaption;         // "파일(&F)"
        QList<OwnItem> ownItems;         // the quick access bar's own items
        QList<int> defaultShown;         // those of them shown by default
        QHash<int, QList<QKeySequence>> defaultKeys;
    };
    CDlgCustomize(Source source, CCommandBarsCustom custom, QWidget* parent = nullptr);

    CCommandBarsCustom m_custom;

    // The caption a command is listed with (its text without "&" and the
    // key after a tab).
    static QString CommandCaption(const CCommandTable& commands, int id);
    // The command's icon; one is drawn from its caption when it has none.
    static QIcon CommandIcon(const CCommandTable& commands, int id);

    // Commands page.
    void selectCategory(int category);
    // Rows shown in the command list (ids, or kItemFileMenu/kItemNewMenu).
    QList<int> listedItems() const;
    bool selectListed(int item);
    void onAdd();        // the selected command or menu to the bar
    void onAddToMenu();  // the selected command into the selected new menu
    void onRemove();     // the selected bar row away (an own item is hidden)
    void onMoveUp();
    void onMoveDown();
    void onRenameMenu(const QString& caption);
    void onResetBar();
    // Keyboard page.
    bool selectKeyCommand(int id);
    void onAssignKey(const QKeySequence& key);
    void onRemoveKey(const QKeySequence& key);
    void onResetKeys();
    void onOk();

    QTabWidget* m_pTabs = nullptr;
    QListWidget* m_lstCategories = nullptr;
    QLineEdit* m_edtSearch = nullptr;
    QListWidget* m_lstCommands = nullptr;
    QListWidget* m_lstBar = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnAddToMenu = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
    QLineEdit* m_edtMenuCaption = nullptr;
    QPushButton* m_btnResetBar = nullptr;
    QComboBox* m_cmbKeyCategory = nullptr;
    QLineEdit* m_edtKeySearch = nullptr;
    QListWidget* m_lstKeyCommands = nullptr;
    QListWidget* m_lstKeys = nullptr;
    QKeySequenceEdit* m_edtNewKey = nullptr;
    QLabel* m_lblKeyOwner = nullptr;
    QPushButton* m_btnAssign = nullptr;
    QPushButton* m_btnRemoveKey = nullptr;
    QPushButton* m_btnResetKeys = nullptr;
    QCheckBox* m_chkShowTips = nullptr;
    QCheckBox* m_chkKeysInTips = nullptr;
    QCheckBox* m_chkMiniBar = nullptr;

private:
    QWidget* MakeCommandsPage();
    QWidget* MakeKeyboardPage();
    QWidget* MakeOptionsPage();
    void FillCommands();
    void FillBar();
    void FillKeyCommands();
    void FillKeys();
    void UpdateButtons();
    QList<int> CategoryIds(int category) const;
    QString FileMenuName() const;
    // The bar row selected: an own item (>= 0 in ownItems), or an added
    // item (index in m_custom.items); -1 none.
    int SelectedOwn() const;
    int SelectedAdded() const;

    Source m_src;
};
