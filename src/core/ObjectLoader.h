#pragma once
// Runs a row procedure on a statement whose columns are bound into one
// template object and makes one stored object per fetched row.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"

#include "core/ObjectSink.h"

// A 32-bit flag filled from a bit column: the bit lands in the low byte and
// the rest keeps its zero.
inline CDbStmt& BindBitLow(CDbStmt& st, int* target)
{
    return st.BindBit(reinterpret_cast<unsigned char*>(target));
}

// For each row: fetched(row) (timestamps into dates), then sink(make(row)).
// False when the call failed; the executor has shown its diagnostics.
template <class T, class Fetched, class Make>
bool FetchObjects(CPloverApp& app, CDbStmt& st, const CDbCall& call, T& row, Fetched&& fetched,
                  Make&& make, const ObjectSink<T>& sink)
{
    const short rc = app.Exec(st, call);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return false;
    while (st.Fetch()) {
        fetched(row);
        sink(make(row));
    }
    st.Close();
    return true;
}

// The common case: rows copied from the template with the copy constructor.
template <class T>
bool FetchObjects(CPloverApp& app, CDbStmt& st, const CDbCall& call, T& row, const ObjectSink<T>& sink)
{
    return FetchObjects(app, st, call, row, [](T&) {},
                        [](const T& r) { return std::make_unique<T>(r); }, sink);
}

// The id-and-name row (int id, text of 80 bytes) of the group and cost-item lists.
inline CDbStmt& BindIdNameRow(CDbStmt& st, int* id, QString* name)
{
    return st.BindInt(id).BindText(name, 80);
}

// Groups without copy operations: each row makes a default object and takes
// the two fields.
template <class T>
bool FetchGroupRows(CPloverApp& app, const CDbCall& call, const ObjectSink<T>& sink)
{
    T row;
    CDbStmt st(app);
    BindIdNameRow(st, &row.m_nGroupID, &row.m_strName);
    return FetchObjects(app, st, call, row, [](T&) {},
                        [](const T& r) {
                            auto g = std::make_unique<T>();
                            g->m_nGroupID = r.m_nGroupID;
                            g->m_strName = r.m_strName;
                            return g;
                        },
                        sink);
}
