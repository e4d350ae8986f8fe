#pragma once
// The frame's pool of dispatch status windows, command 237 "배차 현황": up
// to ten windows in CMainFrame::m_arrBaechaDlg; a window counts as open
// while its property "m_bInUse" is true.
#include <functional>

class CMainFrame;
class QWidget;

class CBaechaPool {
public:
    static constexpr int kCmdBaecha = 237;
    // Makes a window over the frame; `closed` runs whenever it is closed.
    using Factory = std::function<QWidget*(QWidget* parent, std::function<void()> closed)>;

    // Command 237 on the frame, opening windows made by `create`.
    static void Register(CMainFrame& frame, Factory create);
    // A new window in the first empty slot, or a closed one again (no new
    // search), shown; "배차창은 10개이상 생성할수 없습니다!" when all ten are open.
    static void Open(CMainFrame& frame, const Factory& create);
};
