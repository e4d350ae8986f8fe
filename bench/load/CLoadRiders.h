#pragma once
// The riders' terminals: every rider reports its position at the interval,
// through the function the side that relays the terminals runs as the owner
// role (not the client's role). The reports of all riders are spread evenly
// over the interval and over a few connections.
#include "CLoadCity.h"
#include "CLoadOptions.h"
#include "CLoadStats.h"

#include <atomic>
#include <mutex>
#include <vector>

class CLoadRiders {
public:
    CLoadRiders(const CLoadOptions& options, std::vector<CLoadCity::Rider> riders, CLoadStats& stats)
        : m_options(options), m_riders(std::move(riders)), m_stats(stats)
    {
    }
    // The body of connection `index` of `count`: its riders (every count-th)
    // until `stop`.
    void Run(int index, int count, const std::atomic<bool>& stop);
    // The server processes of the connections made so far.
    std::vector<int> Pids() const;

private:
    const CLoadOptions& m_options;
    std::vector<CLoadCity::Rider> m_riders;
    CLoadStats& m_stats;
    mutable std::mutex m_mutex;
    std::vector<int> m_pids;
};
