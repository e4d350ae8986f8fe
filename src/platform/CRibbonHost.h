#pragma once
// The ribbon's frame: a row of tabs, each with its id and a control area,
// and a registry of the input controls that views read by id. Double-clicking
// a tab folds the areas away (the ribbon "minimised") and back.
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

class CRibbonHost : public QWidget {
    Q_OBJECT
public:
    explicit CRibbonHost(QWidget* parent = nullptr);

    // Appends a tab; its area takes the controls in a row.
    QWidget* AddTab(int id, const QString& caption);
    QWidget* TabArea(int id) const;
    bool HasTab(int id) const { return TabIndex(id) >= 0; }
    QList<int> TabIds() const;
    QString TabCaption(int id) const;
    void SetTabEnabled(int id, bool enabled, const QString& tooltip = QString());
    bool IsTabEnabled(int id) const;
    int CurrentTabId() const;
    // Selects the tab without reporting it.
    void SelectTab(int id);

    // Appends a control to a tab's area under a group caption and keeps it by id.
    void AddControl(int tabId, int id, QWidget* control, const QString& caption = QString());
    // A captioned group at the end of a tab's area; its controls fill columns
    // of up to three rows, a large control or a new column starts a column.
    QWidget* AddGroup(int tabId, const QString& caption, const QString& tooltip = QString());
    void AddGroupControl(QWidget* group, int id, QWidget* control, bool large = false, bool newColumn = false);
    QStringList GroupCaptions(int tabId) const;
    // Context colour index of a tab (1-6).
    void SetTabColor(int id, int colourIndex);
    int TabColor(int id) const { return m_tabColors.value(id); }

    // Keeps a control by id; the same id may be kept in several tabs.
    void RegisterControl(int id, QWidget* control);
    // The first live control kept under the id.
    QWidget* Control(int id) const;
    // The control kept under the id inside a tab's area.
    QWidget* Control(int tabId, int id) const;
    QList<QWidget*> Controls(int id) const;
    template <class T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }
    template <class T> T* ControlAs(int tabId, int id) const { return qobject_cast<T*>(Control(tabId, id)); }

    // The system button left of the tabs, with its menu.
    QToolButton* SetSystemButton(const QString& caption, const QString& tooltip, QMenu* menu);
    QToolButton* SystemButton() const { return m_system; }
    // The quick access bar right of the tabs; in a row of its own above
    // them when the tab row has no room for both, so that no tab is pushed
    // out of sight.
    void AddQuickAccess(int id, QWidget* control, bool visible = true);
    bool IsQuickAccessAboveTabs() const;
    QList<int> QuickAccessIds() const;
    QWidget* QuickAccessControl(int id) const;
    // Records what is shown now as the bar's default set; Reset restores it.
    void SetQuickAccessDefault();
    void ResetQuickAccess();
    QList<int> QuickAccessDefaultShown() const;
    // Controls the operator added, after the bar's own; the previous ones
    // are deleted.
    void SetQuickAccessAdded(const QList<QWidget*>& controls);
    QList<QWidget*> QuickAccessAdded() const;
    // The button at the end of the bar that opens its customisation menu.
    QToolButton* QuickAccessMenuButton() const { return m_quickMenuButton; }
    // Tooltips of the ribbon and the bar: off, none is shown.
    void SetToolTipsShown(bool shown);
    bool ToolTipsShown() const { return m_bToolTips; }

    // The menu beside the tabs (options such as the colour schemes).
    QMenu* OptionsMenu() const { return m_optionsMenu; }

    void SetMinimized(bool minimized);
    bool IsMinimized() const { return m_bMinimized; }
    QByteArray SaveState() const;
    bool LoadState(const QByteArray& state);

    // A tab chosen by the user, with its id.
    std::function<void(int id)> onTabChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int TabIndex(int id) const;
    // The quick access bar beside the tabs when all of them fit there with
    // it, else above them.
    void PlaceQuickAccess();
    void QueuePlaceQuickAccess();

    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_areas = nullptr;
    QToolButton* m_options = nullptr;
    QMenu* m_optionsMenu = nullptr;
    QToolButton* m_system = nullptr;
    QWidget* m_quickAccess = nullptr;
    QHBoxLayout* m_tabRow = nullptr;
    QWidget* m_quickRow = nullptr; // the row above the tabs
    bool m_bPlaceQueued = false;
    QList<QPair<int, QPointer<QWidget>>> m_quickControls;
    QList<int> m_quickDefaultOrder;
    QWidget* m_quickAdded = nullptr;
    QToolButton* m_quickMenuButton = nullptr;
    bool m_bToolTips = true;
    QHash<int, bool> m_quickDefault;
    QHash<int, int> m_tabColors;
    QHash<int, QList<QPointer<QWidget>>> m_controls;
    bool m_bMinimized = false;
    bool m_bSilent = false;
};
