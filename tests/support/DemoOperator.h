#pragma once

class QDialog;

// The start-up's windows answered as the demo operator answers them: region
// 3 in the server choice, "demo" with its password in the login. Returns the
// window's result, or -1 for any other window.
int AnswerAsDemoOperator(QDialog& dlg);
