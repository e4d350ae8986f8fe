#pragma once
// The order board's folder gives the frame its view itself: the board (the
// 접수화면 tab, which registers its state and board commands with the frame
// as it is made), its bad-rider alert and its hand-over dialog.
class CMainFrame;
class CPloverApp;
class CViewHome;

// Makes the board as the frame's view; the frame owns it.
CViewHome* RegisterOrderBoardCommands(CPloverApp& app, CMainFrame* frame);
// The board's openers of windows of other folders (the rider notice).
void SetBoardOpeners(CPloverApp& app, CViewHome* board);
