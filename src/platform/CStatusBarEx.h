#pragma once
// The frame's status bar: panes addressed by index, each with an id, a
// caption, a value, a display text, a tooltip and a visibility. A hidden
// pane keeps its index. Clicking a pane reports its id.
#include <QStatusBar>
#include <QString>
#include <QVector>
#include <functional>

class QLabel;

class CStatusBarEx : public QStatusBar {
    Q_OBJECT
public:
    struct PaneSpec {
        int id = 0;
        QString caption;
        QString text;
        QString tooltip;
        int margin = 0;
        bool stretch = false;
    };

    explicit CStatusBarEx(QWidget* parent = nullptr);
    void SetPanes(const QVector<PaneSpec>& panes);

    int GetPaneCount() const { return int(m_panes.size()); }
    int GetPaneID(int index) const;
    int CommandToIndex(int id) const;
    QString GetPaneText(int index) const;
    void SetPaneText(int index, const QString& text);
    QString GetPaneValue(int index) const;
    void SetPaneValue(int index, const QString& value);
    QString GetPaneTooltip(int index) const;
    void SetPaneTooltip(int index, const QString& tip);
    QString GetPaneCaption(int index) const;
    bool IsPaneVisible(int index) const;
    void SetPaneVisible(int index, bool visible);
    void SetPaneButtonLook(int index, bool raised);
    bool IsPaneButtonLook(int index) const;
    void SetPaneTextColor(int index, const QColor& color);

    // Called with the pane id when a pane is clicked.
    std::function<void(int id)> onPaneClicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pane {
        PaneSpec spec;
        QString value;
        bool visible = true;
        bool raised = false;
        QLabel* label = nullptr;
    };
    Pane* At(int index);
    const Pane* At(int index) const;
    void Restyle(Pane& p);
    QVector<Pane> m_panes;
};
