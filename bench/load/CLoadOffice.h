#pragma once
// One head office during a run: its clients and the orders its operators
// work on next (taken orders waiting for a rider, dispatched orders waiting
// to be completed, fresh orders to be edited once).
#include "CLoadCity.h"
#include "services/COrderFormState.h"

#include <deque>
#include <mutex>
#include <vector>

class CLoadClient;

struct CLoadOffice {
    struct Waiting {
        int order = 0;
        int x = 0, y = 0; // where it starts
    };
    struct Dispatched {
        int order = 0;
        int rider = 0;
    };
    struct Fresh {
        int order = 0;
        COrderFormState form;
    };

    const CLoadCity::Office* city = nullptr;
    std::vector<CLoadClient*> clients;

    std::mutex mutex; // guards the lists below
    std::deque<Waiting> received;
    std::deque<Dispatched> dispatched;
    std::deque<Fresh> toEdit;
    int newCustomers = 0;
};
