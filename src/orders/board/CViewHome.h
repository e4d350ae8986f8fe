#pragma once
// The order board: the document template's view, a live grid of the day's orders.
#include <QWidget>

class CMainFrame;

class CViewHome : public QWidget {
    Q_OBJECT
public:
    explicit CViewHome(CMainFrame* frame, QWidget* parent = nullptr);
    CMainFrame* Frame() const { return m_pFrame; }

private:
    CMainFrame* m_pFrame = nullptr;
};
