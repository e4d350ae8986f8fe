#pragma once
// The main frame's commands of the office's settings windows: 532 the
// cancel-reason texts, modal.
class CCommandTable;
class CPloverApp;
class QWidget;

void RegisterAdminCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame);
