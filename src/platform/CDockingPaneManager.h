#pragma once
// Docking panes of a main window: each pane is a QDockWidget whose object
// name is its id. Panes are addressed by id; the layout (places, sizes and
// which panes are open) is saved to and restored from a byte array.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

class QDockWidget;
class QMainWindow;
class QWidget;

class CDockingPaneManager : public QObject {
    Q_OBJECT
public:
    enum Side { Left, Right, Top, Bottom };

    explicit CDockingPaneManager(QMainWindow* frame);

    // Docks `content` at `side` with the given first size and tracking limits.
    QDockWidget* CreatePane(int id, const QString& caption, QWidget* content, Side side, QSize size,
                            QSize minSize, QSize maxSize = QSize(1000, 1000));
    QDockWidget* FindPane(int id) const;
    QWidget* PaneWindow(int id) const;
    // Ids in creation order.
    QList<int> PaneIds() const { return m_ids; }

    void ClosePane(int id);
    // Opens the pane; with focus its window takes the keyboard focus.
    void ShowPane(int id, bool focus = false);
    void TogglePane(int id);
    bool IsPaneClosed(int id) const;

    QByteArray SaveState() const;
    // False when the data is not a layout of this manager (nothing changes then).
    bool LoadState(const QByteArray& state);

    // Called with the pane id when a pane is opened or closed.
    std::function<void(int id, bool open)> onPaneVisibility;

private:
    QMainWindow* m_pFrame;
    QList<int> m_ids;
};
