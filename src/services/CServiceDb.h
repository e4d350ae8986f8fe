#pragma once
// The one way the services call the database. Windows never use it: they
// ask a service (COrderService, ...), which builds the call here.
//
// Every call names how a failure is answered (CPloverApp::OnFailure):
//   Show    the diagnostic boxes, or one sentence for a lost connection,
//           then a reconnect (the usual answer of a screen's call);
//   Return  nothing shown or repaired: the result carries kCallFailed and
//           Diagnostics() the records, for the service to decide;
//   Log     nothing shown: the records go to the log, then a reconnect.
//
//     CServiceDb db(app);
//     // a procedure's return value
//     const CResult<int> r = db.Exec(CDbCall("ca_DelAddr (%d)", id), OnFailure::Log);
//     // rows, through a column table (core/CRowColumns.h)
//     static const CRowColumns<tagAddrRow> kAddrRow = {Col(&tagAddrRow::nId), Col(&tagAddrRow::strName, 80)};
//     const CResult<std::vector<tagAddrRow>> rows = db.FetchAll(CDbCall("ca_AddrList (%d)", kind), kAddrRow,
//                                                               OnFailure::Show);
//     const CResult<tagAddrRow> one = db.FetchOne(call, kAddrRow, OnFailure::Show); // kNoRow without a row
//
// Calls run on the main connection, or on a connection of the caller's own
// (kept open by the caller while the object lives; a failure there is never
// repaired by a reconnect of the main connection).
// The executors' contracts hold: after a failure Exec's value is 0 (-1 after
// an exception) and LastCallFailed() is true.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "core/CRowColumns.h"
#include "services/CResult.h"

#include <QStringList>
#include <functional>
#include <vector>

using OnFailure = CPloverApp::OnFailure;

class CServiceDb {
public:
    explicit CServiceDb(CPloverApp& app) : m_pApp(&app) {}
    CServiceDb(CPloverApp& app, SQLHDBC connection) : m_pApp(&app), m_hOwnDbc(connection) {}
    // A connection of its own, off the application (a worker thread's).
    explicit CServiceDb(SQLHDBC connection) : m_hOwnDbc(connection) {}

    // Runs the call; rows it returns are not read. The value is the
    // procedure's return value: an integer function's result, or the value
    // a row function left (corv_set_return).
    CResult<int> Exec(const CDbCall& call, OnFailure onFailure);

    // The first row of the call's result, bound through `columns` into a
    // copy of `row` (a NULL column keeps what `row` holds); kNoRow without one.
    template <class Columns>
    CResult<typename Columns::RowType> FetchOne(const CDbCall& call, const Columns& columns, OnFailure onFailure,
                                                typename Columns::RowType row = {});

    // Every row of the call's result. The rows are read into one object in
    // turn, so a NULL column repeats the previous row's value.
    template <class Columns>
    CResult<std::vector<typename Columns::RowType>> FetchAll(const CDbCall& call, const Columns& columns,
                                                             OnFailure onFailure);

    // Rows through a binding of the service's own (a binder that fills one
    // target object): bind(st) binds the columns before the call, onRow()
    // runs after each fetched row. The value is the number of rows.
    CResult<int> FetchEach(const CDbCall& call, OnFailure onFailure, const std::function<void(CDbStmt&)>& bind,
                           const std::function<void()>& onRow);

    // The value a row function left, read after its rows (main connection only).
    int ReadReturnValue();
    // Whether the last call failed, and the records of that failure.
    bool LastCallFailed() const { return m_bFailed; }
    const QStringList& Diagnostics() const { return m_diagnostics; }
    // The text of the last call, its texts quoted as in a diagnostic.
    const QString& LastCallText() const { return m_strLastCall; }

private:
    // Runs the call on a statement of the right connection; false after a
    // failure, which has been answered.
    bool Run(CDbStmt& st, const CDbCall& call, OnFailure onFailure);
    CDbStmt MakeStmt();
    bool OnMain() const { return m_pApp && m_hOwnDbc == SQL_NULL_HDBC; }

    CPloverApp* m_pApp = nullptr;
    SQLHDBC m_hOwnDbc = SQL_NULL_HDBC;
    bool m_bFailed = false;
    short m_nLastRc = SQL_ERROR;
    QStringList m_diagnostics;
    QString m_strLastCall;
};

template <class Columns>
CResult<typename Columns::RowType> CServiceDb::FetchOne(const CDbCall& call, const Columns& columns,
                                                        OnFailure onFailure, typename Columns::RowType row)
{
    using Row = typename Columns::RowType;
    typename Columns::Bound bound;
    CDbStmt st = MakeStmt();
    columns.Bind(st, row, bound);
    if (!Run(st, call, onFailure))
        return CResult<Row>::Fail(CResultCode::kCallFailed, QString(), std::move(row));
    const bool got = st.Fetch();
    st.Close();
    if (!got)
        return CResult<Row>::Fail(CResultCode::kNoRow, QString(), std::move(row));
    bound.AfterFetch();
    return CResult<Row>(std::move(row));
}

template <class Columns>
CResult<std::vector<typename Columns::RowType>> CServiceDb::FetchAll(const CDbCall& call, const Columns& columns,
                                                                     OnFailure onFailure)
{
    using Row = typename Columns::RowType;
    std::vector<Row> rows;
    Row row{};
    typename Columns::Bound bound;
    CDbStmt st = MakeStmt();
    columns.Bind(st, row, bound);
    if (!Run(st, call, onFailure))
        return CResult<std::vector<Row>>::Fail(CResultCode::kCallFailed);
    rows.reserve(size_t(st.RowCount()));
    while (st.Fetch()) {
        bound.AfterFetch();
        rows.push_back(row);
    }
    st.Close();
    return CResult<std::vector<Row>>(std::move(rows));
}
