#pragma once
// The main frame's commands of the dispatch settings windows: 148 the
// dispatch groups, 32890 the default dispatch group, 32891 SMS dispatch
// first. Each runs its dialog modally over the frame; after the groups
// the document reads them again.
class CCommandTable;
class CPloverApp;
class QWidget;

void RegisterDispatchCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame);
