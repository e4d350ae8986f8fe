#pragma once
// Latencies of the calls of a run, by call name, and the errors. Threads add
// while recording is on; the report reads them after the run.
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CLoadStats {
public:
    struct Row {
        std::string name;
        size_t count = 0;
        double p50 = 0, p99 = 0, max = 0; // milliseconds
        double extra = 0;                 // mean of the values given with the calls (rows fetched)
    };

    void SetRecording(bool on) { m_recording = on; }
    bool Recording() const { return m_recording; }
    // One call of `name` that took `ms`; `extra` is averaged per name.
    void Add(const std::string& name, double ms, double extra = 0);
    // A call that failed while recording, with the server's message (the
    // first few are kept).
    void Error(const std::string& name, const QString& what);
    // An event of the schedule that started more than a second late.
    void Late() { if (m_recording) ++m_late; }

    std::vector<Row> Rows() const; // sorted by name
    Row Get(const std::string& name) const;
    size_t Errors() const;
    QStringList ErrorSamples() const;
    size_t LateEvents() const { return m_late; }

private:
    struct Series {
        std::vector<float> ms;
        double extraSum = 0;
    };
    static Row Summarise(const std::string& name, const Series& s);

    std::atomic<bool> m_recording{false};
    std::atomic<size_t> m_late{0};
    mutable std::mutex m_mutex;
    std::map<std::string, Series> m_series;
    std::map<std::string, size_t> m_errors;
    QStringList m_errorSamples;
};
