#pragma once
// Plain SQL on a connection of the load program: the set-up and the day's
// reset as the administration role, and the few statements the client sends
// as text itself (the return value after a row procedure). Every value that
// comes from outside goes as a parameter or is a number the program made.
#include "core/CDbConfig.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <sql.h>

class CLoadSql {
public:
    // Runs one statement (or several, separated by ';' without parameters).
    static bool Exec(SQLHDBC dbc, const QString& sql, QString* error);
    // The rows of a query, each column as text (NULL as empty).
    static bool Rows(SQLHDBC dbc, const QString& sql, QList<QStringList>* rows, QString* error);
    // The same in one transaction: all of it or nothing.
    static bool Transaction(SQLHDBC dbc, const QString& sql, QList<QStringList>* rows, QString* error);
    // The first column of the first row; `fallback` when there is none.
    static QString Value(SQLHDBC dbc, const QString& sql, const QString& fallback, QString* error);
    // The first column of the first row of a query whose '?' markers take
    // `params` as text parameters (sent apart from the statement, so that a
    // secret among them is not in its text).
    static bool ValueWith(SQLHDBC dbc, const QString& sql, const QStringList& params, QString* value,
                          QString* error);
    // The first diagnostic record of a handle.
    static QString Diagnostic(SQLSMALLINT type, SQLHANDLE handle);
    // Settings for 127.0.0.1:port and database as `user` (password from the
    // password file).
    static CDbConfig Config(int port, const QString& database, const QString& user);
};
