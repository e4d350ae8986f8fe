#pragma once
// The main frame's commands of the dispatch settings windows: 148 the
// dispatch groups, 32890 the default dispatch group, 32891 SMS dispatch
// first. Each runs its dialog modally over the frame; after the groups
// the document reads them again.
#include <QString>

#include <functional>

class CCommandTable;
class CPloverApp;
class CPloverDoc;
class QWidget;

void RegisterDispatchCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame);

// The frame's dispatch status windows (command 237): a new window over the
// document, searched once; `closed` runs whenever the window is closed.
std::function<QWidget*(QWidget* parent, std::function<void()> closed)> BaechaWindowFactory(CPloverDoc& doc);

// The frame's rider phone-in windows: a window for a pool slot, filled for
// the calling rider and number; closing it runs freeSlot(slot, window).
std::function<QWidget*(QWidget* parent, int slot, int riderID, const QString& caller)>
RiderCallFactory(CPloverDoc& doc, std::function<void(int slot, const QWidget* window)> freeSlot);
