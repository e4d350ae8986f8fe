#pragma once
// The received-call list of the main frame: made once, hidden, with the
// frame; calls go into it and the board's 1290 shows and hides it.
class CDlgCallList;
class CMainFrame;
class COrderWindowPool;
class CPloverApp;
class CViewHome;

CDlgCallList* CreateCallList(CPloverApp& app, CMainFrame* frame, COrderWindowPool* pool, CViewHome* board);
