/*
 * Collects the bytes of successive socket reads in one pending buffer and turns them into
 * acknowledgements and call records. Feed appends a read and notes its end offset, Candidates
 * proposes places where a message may start, and AlignedEnd tests whether a run of messages from
 * there meets a read's end. Take then copies the run out and DropFront removes it. The end offsets
 * count from the front of the buffer, so bytes leave the front through DropFront, which shifts
 * both together.
 */
#include "mainframe/CCtiRecord.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

qint32 ReadInt(const char* p)
{
    // Read as unsigned, since a byte from 0x80 up in a signed char would fill the higher bits with
    // ones. The bytes 39 05 00 00 give 0x539, 1337.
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
    int i = 0;
    for (; i < kNumberSize && number[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(number[i]);
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
        // Printable characters that are not digits are accepted but not kept: "02-123-4567"
        // becomes "021234567".
        if (c >= '0' && c <= '9')
            r.strCaller.append(QChar(c));
    }
    // The text's NUL fills the rest of its field; a call has a number.
    for (; i < kNumberSize; ++i)
        if (number[i] != '\0')
            return std::nullopt;
    if (r.strCaller.isEmpty())
        return std::nullopt;
    r.nKind = readKind ? ReadInt(data + 20) : -1;
    return r;
}

QByteArray CCtiRecord::Encode(int agent, int extension, const QByteArray& number, int kind)
{
    QByteArray b;
    b.reserve(kSize);
    PutInt(b, agent);
    PutInt(b, extension);
    // A number of 12 bytes or more fills the field and leaves no NUL; one of 11 bytes gets a
    // single NUL.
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
    m_readEnds.clear();
}

CCtiStream::Kind CCtiStream::MessageAt(qsizetype pos, qsizetype& length, Item& item) const
{
    const qsizetype left = m_pending.size() - pos;
    const char* p = m_pending.constData() + pos;
    if (left < CCtiRecord::kAckSize)
        return Kind::Unfinished;
    // The acknowledgement is tested first because four bytes are enough for it. Anything else
    // shorter than 24 bytes counts as unfinished, even if its first bytes could not begin a
    // record.
    if (CCtiRecord::IsAck(p, std::size_t(left))) {
        length = CCtiRecord::kAckSize;
        item = Item{true, {}};
        return Kind::Message;
    }
    if (left < CCtiRecord::kSize)
        return Kind::Unfinished;
    std::optional<CCtiRecord> r = CCtiRecord::Parse(p, std::size_t(left), m_bReadKind);
    if (!r)
        return Kind::NotAMessage;
    length = CCtiRecord::kSize;
    item = Item{false, *r};
    return Kind::Message;
}

bool CCtiStream::IsReadEnd(qsizetype pos) const
{
    // The search needs ascending offsets. Feed appends only growing ones, as an empty read returns
    // before it, and DropFront keeps their order.
    return std::binary_search(m_readEnds.cbegin(), m_readEnds.cend(), pos);
}

std::vector<qsizetype> CCtiStream::ReadStarts() const
{
    std::vector<qsizetype> starts{0};
    for (qsizetype e : m_readEnds)
        if (e < m_pending.size())
            starts.push_back(e);
    return starts;
}

qsizetype CCtiStream::AlignedEnd(qsizetype pos, qsizetype through, bool* unfinished) const
{
    qsizetype aligned = -1;
    qsizetype length = 0;
    Item item;
    Kind kind;
    while ((kind = MessageAt(pos, length, item)) == Kind::Message) {
        // A message that straddles `through` shows that this start is out of step with the read's
        // end.
        if (through > pos && through < pos + length)
            return -1; // not a whole number of messages before the end of its read
        pos += length;
        if (IsReadEnd(pos))
            aligned = pos;
    }
    // With no bytes left MessageAt also says Unfinished, so the position tells a clean end from a
    // waiting piece.
    if (unfinished)
        *unfinished = kind == Kind::Unfinished && pos < m_pending.size();
    return aligned;
}

void CCtiStream::Take(qsizetype pos, qsizetype end, QVector<Item>& out) const
{
    qsizetype length = 0;
    Item item;
    while (pos < end && MessageAt(pos, length, item) == Kind::Message) {
        out.append(item);
        pos += length;
    }
}

void CCtiStream::DropFront(qsizetype n, bool count)
{
    n = qMin(n, m_pending.size());
    if (n <= 0)
        return;
    if (count)
        m_nDropped += n;
    m_pending.remove(0, n);
    QVector<qsizetype> ends;
    // Ends at or before the cut vanish and the others move down: dropping 24 bytes with ends {24,
    // 30} leaves {6}.
    for (qsizetype e : std::as_const(m_readEnds))
        if (e > n)
            ends.append(e - n);
    m_readEnds = ends;
}

std::vector<std::pair<qsizetype, qsizetype>> CCtiStream::Candidates() const
{
    std::vector<std::pair<qsizetype, qsizetype>> out;
    const std::vector<qsizetype> begins = ReadStarts();
    for (size_t i = 0; i < begins.size(); ++i) {
        // The last read end is the buffer's size and is no start, so starts and ends are equally
        // many and entry i of both belongs to the same read. One read of 54 bytes gives the starts
        // 0, 6, 30 and 50.
        const qsizetype begin = begins[i], end = m_readEnds[qsizetype(i)];
        out.emplace_back(begin, -1);
        if (end - CCtiRecord::kAckSize > begin)
            out.emplace_back(end - CCtiRecord::kAckSize, end);
        for (qsizetype at = end - CCtiRecord::kSize; at > begin; at -= CCtiRecord::kSize)
            out.emplace_back(at, end);
    }
    std::sort(out.begin(), out.end());
    return out;
}

QVector<CCtiStream::Item> CCtiStream::Feed(const QByteArray& bytes, qint64 now_ms)
{
    QVector<Item> out;
    // A gap of exactly kStaleGap_ms still joins the pieces. An empty read also restarts the gap,
    // because the time is stored before the empty test.
    if (!m_pending.isEmpty() && now_ms - m_nLastFeed_ms > kStaleGap_ms) {
        // The rest of that message never came.
        DropFront(m_pending.size(), true);
    }
    m_nLastFeed_ms = now_ms;
    if (bytes.isEmpty())
        return out;
    m_pending.append(bytes);
    m_readEnds.append(m_pending.size());

    // Runs that end where a read ended, the first first; what lies before
    // one is no message.
    for (bool found = true; found && !m_pending.isEmpty();) {
        found = false;
        for (const auto& [from, through] : Candidates()) {
            const qsizetype end = AlignedEnd(from, through);
            if (end > from) {
                Take(from, end, out);
                // The skipped bytes are counted as dropped, the messages are not. The first call
                // moves the run to the front, hence the length end - from in the second.
                DropFront(from, true);
                DropFront(end - from, false);
                found = true;
                break;
            }
        }
    }
    if (m_pending.isEmpty())
        return out;

    // Nothing more ends where a read ended. Messages that came whole inside
    // one read are taken; then only a run from where a read began that may
    // yet end with a later read is kept.
    qsizetype pos = 0, length = 0;
    Item item;
    while (MessageAt(pos, length, item) == Kind::Message) {
        bool across = false;
        // A message lying across a read's end is not taken here, since no run confirmed it; it may
        // be a chance match.
        for (qsizetype e : std::as_const(m_readEnds))
            across = across || (e > pos && e < pos + length);
        if (across)
            break;
        out.append(item);
        pos += length;
    }
    DropFront(pos, false);
    for (;;) {
        qsizetype keep = -1;
        for (qsizetype begin : ReadStarts()) {
            bool unfinished = false;
            // Only the flag matters here; the aligned end is ignored.
            AlignedEnd(begin, -1, &unfinished);
            if (unfinished) {
                keep = begin;
                break;
            }
        }
        if (keep < 0) {
            DropFront(m_pending.size(), true);
            break;
        }
        DropFront(keep, true);
        if (m_pending.size() <= kMaxPending)
            break;
        // Too long to be one message waiting for its rest: from the next read on.
        const std::vector<qsizetype> begins = ReadStarts();
        // Each round drops at least one whole read, so the loop ends, at the latest with an empty
        // buffer.
        DropFront(begins.size() > 1 ? begins[1] : m_pending.size(), true);
    }
    return out;
}
