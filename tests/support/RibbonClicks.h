#pragma once

class CRibbonHost;

// Clicks the caption of the ribbon's tab `tabId`, as the operator does;
// false when the ribbon has no such tab.
bool ClickRibbonTab(CRibbonHost* ribbon, int tabId);
