#pragma once
// The customer page's opener of the bulk happy-call dialog.
class CPloverApp;

void RegisterBulkHappyCallOpener(CPloverApp& app);
void UnregisterBulkHappyCallOpener();
