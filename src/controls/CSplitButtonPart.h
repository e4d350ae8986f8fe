#pragma once
// The drop-down part of a split push button: the right 16 pixels, drawn with
// an arrow behind a separator. A left press there, or Down (with or without
// Alt) while the button has the focus, runs the part's action; the rest of
// the button clicks as usual. A button whose "dropDown" property is false
// (a split button made plain for a while) neither shows nor runs the part.
// Without an action the arrow only shows that the button opens a menu.
#include <QObject>

#include <functional>

class QPushButton;

class CSplitButtonPart : public QObject {
public:
    static constexpr int kWidth = 16;

    // Attaches the part to the button (owned by it).
    static CSplitButtonPart* Attach(QPushButton* button, std::function<void()> run = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSplitButtonPart(QPushButton* button, std::function<void()> run);
    bool Shown() const;
    void PaintArrow();

    QPushButton* m_pButton;
    std::function<void()> m_run;
};
