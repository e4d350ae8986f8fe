#include "mainframe/CCtiRecord.h"

#include <cstring>

namespace {

qint32 ReadInt(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return qint32(quint32(u[0]) | (quint32(u[1]) << 8) | (quint32(u[2]) << 16) | (quint32(u[3]) << 24));
}

void PutInt(QByteArray& b, qint32 v)
{
    const auto u = quint32(v);
    for (int i = 0; i < 4; ++i)
        b.append(char((u >> (8 * i)) & 0xFF));
}

} // namespace

bool CCtiRecord::IsAck(const char* data, std::size_t size)
{
    return data && size >= std::size_t(kAckSize) && quint32(ReadInt(data)) == kAckConstant;
}

std::optional<CCtiRecord> CCtiRecord::Parse(const char* data, std::size_t size, bool readKind)
{
    if (!data || size < std::size_t(kSize))
        return std::nullopt;
    CCtiRecord r;
    r.nAgent = ReadInt(data);
    r.nExtension = ReadInt(data + 4);
    if (r.nAgent < 0 || r.nExtension < 0)
        return std::nullopt;
    const char* number = data + 8;
    for (int i = 0; i < kNumberSize && number[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(number[i]);
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
        if (c >= '0' && c <= '9')
            r.strCaller.append(QChar(c));
    }
    r.nKind = readKind ? ReadInt(data + 20) : -1;
    return r;
}

QByteArray CCtiRecord::Encode(int agent, int extension, const QByteArray& number, int kind)
{
    QByteArray b;
    b.reserve(kSize);
    PutInt(b, agent);
    PutInt(b, extension);
    QByteArray field = number.left(kNumberSize);
    field.append(QByteArray(kNumberSize - field.size(), '\0'));
    b.append(field);
    PutInt(b, kind);
    return b;
}

QByteArray CCtiRecord::EncodeAck()
{
    QByteArray b;
    PutInt(b, qint32(kAckConstant));
    return b;
}

void CCtiStream::Clear()
{
    m_pending.clear();
}

QVector<CCtiStream::Item> CCtiStream::Feed(const QByteArray& bytes, qint64 now_ms)
{
    QVector<Item> out;
    if (!m_pending.isEmpty() && now_ms - m_nLastFeed_ms > kStaleGap_ms) {
        // The rest of that message never came.
        m_nDropped += m_pending.size();
        m_pending.clear();
    }
    m_nLastFeed_ms = now_ms;
    m_pending.append(bytes);

    qsizetype at = 0;
    while (m_pending.size() - at >= CCtiRecord::kAckSize) {
        const char* p = m_pending.constData() + at;
        const auto left = std::size_t(m_pending.size() - at);
        if (CCtiRecord::IsAck(p, left)) {
            out.append(Item{true, {}});
            at += CCtiRecord::kAckSize;
            continue;
        }
        if (left < std::size_t(CCtiRecord::kSize))
            break;
        std::optional<CCtiRecord> r = CCtiRecord::Parse(p, left, m_bReadKind);
        if (!r) {
            // Where the next message starts cannot be told: drop all.
            m_nDropped += m_pending.size() - at;
            at = m_pending.size();
            break;
        }
        out.append(Item{false, *r});
        at += CCtiRecord::kSize;
    }
    m_pending.remove(0, at);
    return out;
}
