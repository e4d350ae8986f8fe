#pragma once
// What the operators of an office do, each action on one of the office's
// clients as its order window, dispatch window or board would: the same
// procedures with the calls built by the client's own request classes, and
// the re-read of the order the client makes after each change.
#include "CLoadOffice.h"
#include "CLoadOptions.h"
#include "CLoadStats.h"

#include <random>

class CLoadOperator {
public:
    enum class Action { Take, Edit, Dispatch, Complete, Search };

    CLoadOperator(const CLoadOptions& options, CLoadStats& stats) : m_options(options), m_stats(stats) {}
    // Runs one action in the office; an action with nothing to work on
    // (no order waiting) is counted as skipped.
    void Run(Action action, CLoadOffice& office, std::mt19937& rng);

private:
    void Take(CLoadOffice& office, CLoadClient& client, std::mt19937& rng);
    void Edit(CLoadOffice& office, CLoadClient& client, std::mt19937& rng);
    void Dispatch(CLoadOffice& office, CLoadClient& client);
    void Complete(CLoadOffice& office, CLoadClient& client);
    void Search(CLoadOffice& office, CLoadClient& client, std::mt19937& rng);

    const CLoadOptions& m_options;
    CLoadStats& m_stats;
};
