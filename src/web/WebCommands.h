#pragma once
// The web folder's commands and openers, which it gives the frame itself:
// the start page (tab 188) with its back, forward and home commands (199,
// 189, 200) and the remote-support window (142); and the openers of its
// windows that the order window uses: the address search, the card payment
// and the order map page; the announcement windows of the notice board
// and the subway page (1426). UnregisterWebOpeners takes the openers back before
// the application goes.
class CMainFrame;
class CPloverApp;
class QString;

void RegisterWebCommands(CPloverApp& app, CMainFrame* frame);
void UnregisterWebOpeners();
// The subway page's address: the setting SETTING/SUBWAY_URL.
QString SubwayPageUrl();
