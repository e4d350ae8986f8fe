#pragma once
// The order windows' openers of the rider windows: the block of an order's
// rider (board and past-order list) and the registration of its outside
// rider as a bad rider (board).
class CMainFrame;
class CPloverApp;
class CViewHome;

void SetRiderOrderOpeners(CPloverApp& app, CMainFrame* frame, CViewHome* board);
