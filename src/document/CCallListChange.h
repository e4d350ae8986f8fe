#pragma once
// The hub's notice that a received call's record changed (an order window
// stored the customer it picked for the call): the received-call list reads
// its rows again.
struct CCallListChange {
    int nCallListID = 0;
};
