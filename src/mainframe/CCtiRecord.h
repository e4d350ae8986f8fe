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
    // than printable characters). readKind: the kind field is taken.
    static std::optional<CCtiRecord> Parse(const char* data, std::size_t size, bool readKind);
    // Whether the bytes start with the acknowledgement.
    static bool IsAck(const char* data, std::size_t size);
    // The bytes of a record or of the acknowledgement (the server double
    // writes them). A number longer than the field is cut.
    static QByteArray Encode(int agent, int extension, const QByteArray& number, int kind);
    static QByteArray EncodeAck();
};

// Cuts the byte stream of the socket into messages. A message may come in
// several reads; a read may hold several messages. Bytes that are not a
// message are dropped with everything received with them, and a piece of a
// message left waiting longer than kStaleGap_ms is dropped when the next
// bytes come, so that neither is read into the next message.
class CCtiStream {
public:
    static constexpr qint64 kStaleGap_ms = 300;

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
    QByteArray m_pending;
    qint64 m_nLastFeed_ms = 0;
    qint64 m_nDropped = 0;
    bool m_bReadKind = false;
};
