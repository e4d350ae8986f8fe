#pragma once
// The salesman section (ribbon tab 1436), for every operator.
#include "controls/CSectionView.h"

class CMainFrame;
class CPloverApp;

// The page classes of the section: the pages built so far.
CSectionView::PageClasses SalesmanPageClasses(CPloverApp& app, CMainFrame* frame);
void RegisterSalesmanCommands(CPloverApp& app, CMainFrame* frame);
