#pragma once
// The main frame's commands of the office windows: 144 the call-money
// transfer, 151 the logged-in company's refund request; and the default
// intake company dialog the frame asks for command 32887.
#include <functional>

class CCommandTable;
class CPloverApp;
class CDlgBasicCompany;
class QWidget;

void RegisterOfficeCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame);

// Runs the default intake company dialog preset with companyID: true on OK
// with the chosen company. `run` runs the dialog (the application's modal
// run when empty).
bool ChooseBasicCompany(CPloverApp& app, int& companyID,
                        const std::function<int(CDlgBasicCompany&)>& run = {}, QWidget* parent = nullptr);
