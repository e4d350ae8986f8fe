#pragma once
// The main frame's commands of the past-order windows: 219 shows the
// past-order search (made once, kept with the frame), 976 runs the day
// history lookup modally.
class CMainFrame;
class COrderWindowPool;
class CPloverApp;

void RegisterPastOrderCommands(CPloverApp& app, CMainFrame* frame, COrderWindowPool* orderWindows);
