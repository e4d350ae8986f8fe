#pragma once
// The server's refusals in the operator's words. The procedures refuse with
// SQLSTATE 42501 (another office's row, a right the operator lacks, a
// session that is not the connection's) and with the states of their own
// checks (P0001, P0002, 22001, 22007, 22023, 25001, 54000), most in plain
// English meant for the log: the diagnostic boxes show the Korean text of
// this table in their place. A refusal the server words in Korean already is
// shown as it stands; a refusal of a right the table does not word, and the
// time-out of a statement, get a sentence of their own. Any other failure
// keeps its diagnostic record.
#include <QString>

// One diagnostic record as the executors read it, taken apart:
// "SQLSTATE:%s, NativeError:%d, 진단정보:%s", the driver's "ERROR:" and
// its closing ";\nError while executing the query" taken off the message.
struct tagServerDiagnostic {
    QString strState;
    QString strMessage;
};
tagServerDiagnostic ParseServerDiagnostic(const QString& record);

// The operator's text for a failure of the server: empty when the record
// itself is to be shown.
QString ServerRefusalText(const QString& state, const QString& message);
// The same for a diagnostic record.
QString ServerRefusalText(const QString& record);

// What a diagnostic box shows for a record: the refusal's text, or the
// record as it is.
QString DiagnosticBoxText(const QString& record);

// Whether the table has a line of its own for the message (not only the
// state's general sentence): the test that reads every refusal of the
// server's functions holds the table to this.
bool IsKnownServerRefusal(const QString& state, const QString& message);
