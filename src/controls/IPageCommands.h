#pragma once
// What a page of a section answers while it is the frame's active page: the
// ribbon's commands and their enable/check updaters reach it before the
// frame's own handlers.
struct CPageCmdUI {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

class IPageCommands {
public:
    virtual ~IPageCommands() = default;
    // True when the page carried the command out.
    virtual bool OnPageCommand(int id) = 0;
    // True when the page decides the command's state (set in ui).
    virtual bool OnUpdatePageCommand(int id, CPageCmdUI& ui) = 0;
};
