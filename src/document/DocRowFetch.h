#pragma once
// Runs a row procedure whose columns are bound to plain values and calls
// onRow() after each fetched row. False when the call failed (the executor
// has shown its diagnostics and reconnected).
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"

template <class OnRow>
bool FetchRows(CPloverApp& app, CDbStmt& st, const CDbCall& call, OnRow&& onRow)
{
    const short rc = app.Exec(st, call);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return false;
    while (st.Fetch())
        onRow();
    st.Close();
    return true;
}
