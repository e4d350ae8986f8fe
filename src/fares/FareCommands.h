#pragma once
// The main frame's commands of the fare windows: 691 shows the fare table
// editor, made once with the frame as its parent and kept, hidden on close;
// 1030 the commission table and 1138 the surcharge rules, both modal.
class CCommandTable;
class CPloverApp;
class QWidget;

void RegisterFareCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame);
