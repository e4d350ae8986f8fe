#pragma once

class QDialog;
class QString;

// The start-up's windows answered as the demo operator answers them: region
// 3 in the server choice, "demo" with its password in the login. Returns the
// window's result, or -1 for any other window.
int AnswerAsDemoOperator(QDialog& dlg);
// The same with another login id and password (a refused login pauses not).
int AnswerAsOperator(QDialog& dlg, const QString& login, const QString& password);

// The application's profile kept in `folder` for the test, with region 3
// chosen and the board's automatic refresh off.
void UseDemoProfile(const QString& folder);
