#pragma once
// The main frame's riders section (ribbon tab 271), for operators with the
// rider-administration right, and the page classes it is made of.
#include "controls/CSectionView.h"

class CMainFrame;
class CPloverApp;

void RegisterRiderCommands(CPloverApp& app, CMainFrame* frame);
// The page classes of the riders section that are built.
CSectionView::PageClasses RiderPageClasses(CPloverApp& app, CMainFrame* frame);
