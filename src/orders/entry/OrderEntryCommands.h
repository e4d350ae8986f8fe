#pragma once
// The order-entry folder's openers, which it gives the rest of the program
// itself: 추가 of the department search opens the business departments
// (CDlgPlaceInfo); 번호추가 of the order window opens the incoming-number
// dialog (CDlgCuTel). UnregisterOrderEntryOpeners takes them back.
class CPloverApp;

void RegisterOrderEntryOpeners(CPloverApp& app);
void UnregisterOrderEntryOpeners();
