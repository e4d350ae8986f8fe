#pragma once
// The caller-ID server's messages. A call is a record of 24 bytes, little
// endian: agent (int32), extension of the called line (int32), the caller's
// number (12 bytes of text, ended by a NUL unless it fills the field) and
// the call kind (int32). The server acknowledges a connection with the four
// bytes of kAckConstant.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstddef>
#include <optional>
#include <vector>

struct CCtiRecord {
    static constexpr int kSize = 24;
    static constexpr int kAckSize = 4;
    static constexpr int kNumberSize = 12;
    // Negative as an int: records with a negative agent are refused, so no
    // record begins with it.
    static constexpr quint32 kAckConstant = 0xC1D0AC4Bu;

    int nAgent = 0;
    int nExtension = 0;
    QString strCaller; // the caller's number, digits only
    int nKind = -1;    // -1 unless the kind is read

    // The record at data; nothing when fewer than kSize bytes are given or
    // the bytes are not a record (negative numbers, a number text with other
    // than printable characters or without a digit, or anything but NULs
    // after the NUL that ends it). readKind: the kind field is taken.
    static std::optional<CCtiRecord> Parse(const char* data, std::size_t size, bool readKind);
    // Whether the bytes start with the acknowledgement.
    static bool IsAck(const char* data, std::size_t size);
    // The bytes of a record or of the acknowledgement (the server double
    // writes them). A number longer than the field is cut.
    static QByteArray Encode(int agent, int extension, const QByteArray& number, int kind);
    static QByteArray EncodeAck();
};

// Cuts the byte stream of the socket into messages. A message may come in
// several reads; a read may hold several messages. The server writes each
// message whole, so messages are taken from where a read began (or a
// message ended), or from a whole number of messages before the end of a
// read, as far as a run of them ends where a read ended: bytes before such
// a run (a piece of something else sent before the message) are dropped
// without being read as a call, and the message after them is read whole.
// Messages that came whole inside one read are taken before an unfinished
// one behind them. Bytes that cannot begin a message are dropped; a piece
// left waiting longer than kStaleGap_ms is dropped when the next bytes come.
class CCtiStream {
public:
    static constexpr qint64 kStaleGap_ms = 300;
    // Bytes kept waiting for the rest of a message, at most.
    static constexpr int kMaxPending = 2 * CCtiRecord::kSize - 1;

    struct Item {
        bool bAck = false;
        CCtiRecord record; // when not an acknowledgement
    };

    explicit CCtiStream(bool readKind = false) : m_bReadKind(readKind) {}
    void SetReadKind(bool readKind) { m_bReadKind = readKind; }
    // Takes the bytes of one read, received at now_ms (a monotonic clock),
    // and gives the messages completed by them.
    QVector<Item> Feed(const QByteArray& bytes, qint64 now_ms);
    void Clear();
    int Pending() const { return int(m_pending.size()); }
    // Bytes dropped so far as not being part of a message.
    qint64 Dropped() const { return m_nDropped; }

private:
    enum class Kind { Message, NotAMessage, Unfinished };
    // The message at pos: its length and item when it is one.
    Kind MessageAt(qsizetype pos, qsizetype& length, Item& item) const;
    // Where the longest run of messages from pos ends at the end of a read
    // (-1 when none does, or when the run does not end a message exactly at
    // `through` where it is given); unfinished: the run reaches the last bytes
    // with a message not yet whole.
    qsizetype AlignedEnd(qsizetype pos, qsizetype through, bool* unfinished = nullptr) const;
    bool IsReadEnd(qsizetype pos) const;
    // Where a read began (the first pending byte always counts: bytes are
    // dropped only up to where a message may begin).
    std::vector<qsizetype> ReadStarts() const;
    // Where a message may begin, in order: where a read began (second -1),
    // or a whole number of messages before the end of the same read (second
    // that end, which the run must meet).
    std::vector<std::pair<qsizetype, qsizetype>> Candidates() const;
    // Takes the messages of [pos, end) into out.
    void Take(qsizetype pos, qsizetype end, QVector<Item>& out) const;
    // Drops the first n bytes of the pending ones.
    void DropFront(qsizetype n, bool count);

    QByteArray m_pending;
    QVector<qsizetype> m_readEnds; // offsets in m_pending where a read ended, ascending
    qint64 m_nLastFeed_ms = 0;
    qint64 m_nDropped = 0;
    bool m_bReadKind = false;
};
