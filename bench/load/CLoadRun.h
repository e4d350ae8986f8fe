#pragma once
// One run of the simulation: the day started again, n clients logged in and
// connected, then the clients' polling, the operators' actions, the riders'
// reports and the searches for the warm-up and the measured time, after
// which everything stops by itself.
#include "CLoadCity.h"
#include "CLoadOptions.h"
#include "CLoadStats.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <map>

class CLoadRun {
public:
    struct Result {
        bool ok = false;
        QString error;
        int clients = 0;
        double compress = 1;
        double wallSeconds = 0;
        double serverCpuSeconds = 0;  // of the cluster's processes, in the measured time
        std::map<QString, double> cpuSplit; // the same by what the processes do
        double machineBusy = 0;       // share of all cores busy in that time (every program)
        int serverProcesses = 0;
        int sendLogRows = 0;          // at the start, after the owner's job
        int sendLogPruned = 0;        // what that job removed
        std::vector<CLoadStats::Row> calls;
        size_t errors = 0, late = 0;
        QStringList errorSamples;

        // Server CPU seconds per simulated second (= share of one core at factor 1).
        double CpuPerSimulatedSecond() const { return serverCpuSeconds / (wallSeconds * compress); }
        CLoadStats::Row Call(const std::string& name) const;
    };

    // The groups of server processes the CPU time is split by.
    static const QString kPollGroup, kMainGroup, kRiderGroup;

    CLoadRun(CLoadCity& city, const CLoadOptions& options) : m_city(city), m_options(options) {}
    Result Execute(int clients, double compress, const std::atomic<bool>& interrupted);

private:
    CLoadCity& m_city;
    const CLoadOptions& m_options;
};
