#pragma once
// Command 243 "기사 공지": the rider-notice window, made on the first use
// with the main frame as owner and kept for the run; the command shows and
// hides it.
class CDlgGongJI;
class CMainFrame;
class CPloverApp;

void RegisterRiderNoticeCommand(CPloverApp& app, CMainFrame* frame);
// The window the command made, null before its first use.
CDlgGongJI* RiderNoticeWindow(CMainFrame* frame);
