#pragma once
// The windows the section pages and the dispatch status window open from
// other folders: the company record, the centre form, the branch charge and
// the balances of the bank section, the bulk rider dialog of the riders
// section, and the order window of a rider's order line.
#include <QWidget>

#include <functional>

class CPloverApp;
class COrderWindowPool;

void RegisterSectionOpeners(CPloverApp& app);
void UnregisterSectionOpeners();

// The frame's dispatch status windows, whose order lines open the order in
// a window of the pool.
std::function<QWidget*(QWidget* parent, std::function<void()> closed)>
BaechaWindowsOpeningOrders(std::function<QWidget*(QWidget* parent, std::function<void()> closed)> make,
                           COrderWindowPool* orders);
