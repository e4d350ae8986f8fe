#pragma once
// The main frame's commands of the fare windows: 691 shows the fare table
// editor, made once with the frame as its parent and kept, hidden on close;
// 1138 runs the surcharge rules dialog modally.
class CCommandTable;
class CPloverApp;
class QWidget;

void RegisterFareCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame);
