#pragma once
// The main frame's customer section (ribbon tab 265), for operators with
// the customer-administration right, and the page classes it is made of.
#include "controls/CSectionView.h"

class CMainFrame;
class CPloverApp;

void RegisterCustomerCommands(CPloverApp& app, CMainFrame* frame);
// The page classes of the customer section that are built.
CSectionView::PageClasses CustomerPageClasses(CPloverApp& app, CMainFrame* frame);
