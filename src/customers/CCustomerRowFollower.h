#pragma once
// Keeps the customer rows of a grid in step with the hub's customer notices:
// a customer saved in another window (the record dialog, the order window's
// panel) is read again and its row shows what a new search would show; a
// deleted customer's rows go. New customers are not added: they show up at
// the next search.
#include "document/CChangeHub.h"

class CPloverApp;
class CRecordCustomer;
class CReportControl;
struct tagCustomerInfo;

class CCustomerRowFollower {
public:
    CCustomerRowFollower(CPloverApp& app, CReportControl* grid);

    // Subscribes to the document's hub (nothing without a document).
    void Follow();
    void OnCustomerChange(const CCustomerChange& change);

    // The row's cells as a search would build them from the stored record;
    // the dates of first and last use and the company flag are not part of
    // the record and keep their values.
    static void Refresh(CRecordCustomer& row, const tagCustomerInfo& info);

private:
    CPloverApp& m_app;
    CReportControl* m_pGrid;
    CSubscription m_sub;
};
