#pragma once
// The business-client editor's openers: the main window's command 166 and
// 등록 of the business-client search.
class CMainFrame;
class CPloverApp;

void RegisterCustomerManagerCommands(CPloverApp& app, CMainFrame* frame);
void UnregisterCustomerManagerOpeners();
