#pragma once
// The main frame's section views of the reports: the bank (263), report
// (269), notice (267) and SMS (272) tabs, each registered once one of its
// pages can be made; and the commands of the company page (129 새 회사, 252
// 지사 충전) and of the bank tab (138 충전금 현황).
class CMainFrame;
class CPloverApp;

void RegisterReportCommands(CPloverApp& app, CMainFrame* frame);
