#pragma once
// The base of the domain services. Each service mirrors one folder of
// server/functions/ and owns its procedures' call texts, argument order,
// return codes and Korean messages; windows ask it and get a CResult.
//
//     CCustomerService customers(app);
//     const auto rows = customers.FindBizNames(company, text);
//     if (rows)
//         for (const tagBizNameRow& r : rows.Value()) ...
//
// A service is cheap to make: make one where it is needed. Unless a method
// says otherwise its calls answer a failure with OnFailure::Show (the
// diagnostic boxes), as the windows did.
#include "services/CServiceDb.h"

class CService {
public:
    explicit CService(CPloverApp& app) : m_app(app), m_db(app) {}
    // A service whose calls run on a connection of the caller's own.
    CService(CPloverApp& app, SQLHDBC connection) : m_app(app), m_db(app, connection) {}

    bool LastCallFailed() const { return m_db.LastCallFailed(); }
    const QStringList& Diagnostics() const { return m_db.Diagnostics(); }
    // The text of the last call (what a diagnostic shows).
    const QString& LastCallText() const { return m_db.LastCallText(); }

protected:
    CPloverApp& m_app;
    CServiceDb m_db;
};
