/*
 * Gathers the time of each recorded call in a series per name, counts failures apart from it, and
 * turns a series into count, percentiles, maximum and mean only when a reader asks; one mutex
 * guards both maps and the samples.
 */
#include "CLoadStats.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

void CLoadStats::Add(const std::string& name, double ms, double extra)
{
    if (!m_recording)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    Series& s = m_series[name];
    s.ms.push_back(float(ms));
    s.extraSum += extra;
}

void CLoadStats::Error(const std::string& name, const QString& what)
{
    if (!m_recording)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_errors[name];
    // Each recorded failure counts, but only the first eight messages are kept, over all names
    // together.
    if (m_errorSamples.size() < 8)
        m_errorSamples << QString::fromStdString(name) + QStringLiteral(": ") + what;
}

CLoadStats::Row CLoadStats::Summarise(const std::string& name, const Series& s)
{
    Row r;
    r.name = name;
    r.count = s.ms.size();
    // Without values there is no rank to read, and v.size() - 1 would wrap round.
    if (r.count == 0)
        return r;
    std::vector<float> v = s.ms;
    std::sort(v.begin(), v.end());
    // Nearest rank.
    auto at = [&v](double q) { return double(v[std::min(v.size() - 1, size_t(std::ceil(q * double(v.size())) - 1))]); };
    // With 5 values, 0.50 gives ceil(2.5) - 1 = index 2, the middle one, and 0.99 gives ceil(4.95)
    // - 1 = index 4, the largest.
    r.p50 = at(0.50);
    r.p99 = at(0.99);
    r.max = v.back();
    r.extra = s.extraSum / double(r.count);
    return r;
}

std::vector<CLoadStats::Row> CLoadStats::Rows() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Row> rows;
    for (const auto& [name, s] : m_series)
        rows.push_back(Summarise(name, s));
    return rows;
}

CLoadStats::Row CLoadStats::Get(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_series.find(name);
    return it == m_series.end() ? Row{name} : Summarise(name, it->second);
}

size_t CLoadStats::Errors() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const auto& [name, count] : m_errors)
        n += count;
    return n;
}

QStringList CLoadStats::ErrorSamples() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_errorSamples;
}
