#pragma once
// The callback numbers an SMS may be sent from.
class CPloverApp;
class QComboBox;

// Fills the combo from "ca_GetSmsCoTel" (number, company id as item data):
// the logged-in company's numbers first, the first entry selected. A failed
// call leaves the combo empty.
void LoadSmsCallbackNumbers(CPloverApp& app, QComboBox* combo);
