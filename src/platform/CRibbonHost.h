#pragma once
// The ribbon's frame: a row of tabs, each with its id and a control area,
// and a registry of the input controls that views read by id. Double-clicking
// a tab folds the areas away (the ribbon "minimised") and back.
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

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
    void RegisterControl(int id, QWidget* control);
    QWidget* Control(int id) const { return m_controls.value(id).data(); }
    template <class T> T* ControlAs(int id) const { return qobject_cast<T*>(Control(id)); }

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

private:
    int TabIndex(int id) const;

    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_areas = nullptr;
    QToolButton* m_options = nullptr;
    QMenu* m_optionsMenu = nullptr;
    QHash<int, QPointer<QWidget>> m_controls;
    bool m_bMinimized = false;
    bool m_bSilent = false;
};
