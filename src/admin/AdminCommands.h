#pragma once
// The main frame's commands of the office's settings windows, all modal:
// 532 the cancel-reason texts, 32906 the operator's company list, 1176
// today's statistics, 2097 the requests to the software operator.
#include <functional>

class CCommandTable;
class CPloverApp;
class QWidget;

// refillCompanyCombos: what refills the company combos of the frame and
// its windows after the company list has changed.
void RegisterAdminCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame,
                           std::function<void()> refillCompanyCombos = {});

// Command 32906: the logged-in operator's list; after "저장" the scope is
// kept, the operator's companies read again and the combos refilled.
// Whether it was saved.
bool OnUserCoID(CPloverApp& app, QWidget* parent, const std::function<void()>& refillCompanyCombos);
