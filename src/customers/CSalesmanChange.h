#pragma once
// The hub's notice that the company's salesmen changed: one added, changed
// or deleted. The pages that list the salesmen read their list again.
struct CSalesmanChange {
    int nSalesmanID = 0;
    bool bRemoved = false;
};
