#pragma once
// The main frame's section views of the reports: the bank (263), report
// (269), notice (267) and SMS (272) tabs, each registered once one of its
// pages can be made; and the report pages' commands whose windows are not
// built yet.
class CMainFrame;
class CPloverApp;

void RegisterReportCommands(CPloverApp& app, CMainFrame* frame);
