// The caller-ID record reader: records, the acknowledgement, and what the
// stream does with pieces, runs, junk and random bytes. The bytes come from
// the server double's own encoder.
#include "mainframe/CCtiRecord.h"

#include "CtiServer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray Record(qint32 agent, qint32 ext, const QByteArray& number, qint32 kind = -1)
{
    return CtiServer::CallRecord(agent, ext, number, kind);
}

QByteArray Ack()
{
    return Record(qint32(CtiServer::kAck), 0, {}, 0).left(4);
}

struct Expected {
    int agent, ext;
    const char* caller;
    int kind;
};

void ExpectCall(const CCtiStream::Item& item, const Expected& e)
{
    ASSERT_FALSE(item.bAck);
    EXPECT_EQ(item.record.nAgent, e.agent);
    EXPECT_EQ(item.record.nExtension, e.ext);
    EXPECT_EQ(item.record.strCaller, QString::fromLatin1(e.caller));
    EXPECT_EQ(item.record.nKind, e.kind);
}

} // namespace

TEST(CtiRecord, ReadsTheFieldsOfOneRecord)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readKind;
        bool valid;
        Expected want;
    };
    QByteArray control = Record(1, 2, "0101234\x01");
    const Case cases[] = {
        {"plain", Record(101, 2301, "01012345678", 1), true, true, {101, 2301, "01012345678", 1}},
        {"kind not read", Record(101, 2301, "01012345678", 1), false, true, {101, 2301, "01012345678", -1}},
        {"dashes dropped", Record(7, 8, "02-555-2002"), true, true, {7, 8, "025552002", -1}},
        // A number filling its field is not read into the kind.
        {"full field", Record(7, 8, "010123456789", 0x31313131), false, true, {7, 8, "010123456789", -1}},
        {"empty number", Record(0, 0, ""), true, false, {}}, // no call: NULs are no record
        {"no digit", Record(5, 6, "--"), true, false, {}},
        {"longer buffer", Record(5, 6, "1234", 0) + "trailing", true, true, {5, 6, "1234", 0}},
        {"23 bytes", Record(5, 6, "1234").left(23), true, false, {}},
        {"negative agent", Record(-5, 6, "1234"), true, false, {}},
        {"negative extension", Record(5, -6, "1234"), true, false, {}},
        {"control character", control, true, false, {}},
        {"text after the NUL", Record(5, 6, "1234").replace(13, 2, "56"), true, false, {}},
        {"high byte", Record(5, 6, "12\xb0\xa1"), true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = CCtiRecord::Parse(c.bytes.constData(), std::size_t(c.bytes.size()), c.readKind);
        ASSERT_EQ(r.has_value(), c.valid);
        if (c.valid)
            ExpectCall(CCtiStream::Item{false, *r}, c.want);
    }
    EXPECT_FALSE(CCtiRecord::Parse(nullptr, 24, true));
}

TEST(CtiRecord, TheAcknowledgementIsNoRecord)
{
    const QByteArray ack = Ack();
    ASSERT_EQ(ack.size(), 4);
    EXPECT_TRUE(CCtiRecord::IsAck(ack.constData(), 4));
    EXPECT_FALSE(CCtiRecord::IsAck(ack.constData(), 3));
    const QByteArray padded = ack + QByteArray(20, '\0');
    EXPECT_FALSE(CCtiRecord::Parse(padded.constData(), 24, true)); // negative as an agent
    EXPECT_EQ(CCtiRecord::EncodeAck(), ack);
    EXPECT_EQ(CCtiRecord::Encode(101, 2301, "0101234", 1), Record(101, 2301, "0101234", 1));
}

TEST(CtiStream, CutsTheStreamIntoMessages)
{
    const QByteArray a = Record(1, 7001, "01011112222");
    const QByteArray b = Record(2, 7002, "01033334444");
    const Expected wantA{1, 7001, "01011112222", -1}, wantB{2, 7002, "01033334444", -1};
    const qint64 soon = 20, late = CCtiStream::kStaleGap_ms + 1;

    struct Step {
        QByteArray bytes;
        qint64 gap_ms;
        QVector<const Expected*> calls; // what this read completes
        int acks = 0;
    };
    struct Case {
        const char* name;
        QVector<Step> steps;
        qint64 dropped;
    };
    const Case cases[] = {
        {"split in three", {{a.left(5), 0, {}}, {a.mid(5, 10), soon, {}}, {a.mid(15), soon, {&wantA}}}, 0},
        {"two in one read", {{a + b, 0, {&wantA, &wantB}}}, 0},
        {"ack then call", {{Ack() + a, 0, {&wantA}, 1}}, 0},
        {"call and half of the next", {{a + b.left(10), 0, {&wantA}}, {b.mid(10), soon, {&wantB}}}, 0},
        {"short piece, then a call", {{a.left(10), 0, {}}, {b, late, {&wantB}}}, 10},
        {"over-long, then a call", {{a + "XYZ123", 0, {&wantA}}, {b, late, {&wantB}}}, 6},
        {"garbage, then a call", {{QByteArray(24, '\xff'), 0, {}}, {b, soon, {&wantB}}}, 24},
        {"garbage with a call behind it", {{QByteArray(24, '\xff') + a, 0, {&wantA}}, {b, soon, {&wantB}}}, 24},
        {"piece of a call, then a call", {{b.left(20), 0, {}}, {a, soon, {&wantA}}}, 20},
        {"end of a call, then a call", {{b.mid(10), 0, {}}, {a, soon, {&wantA}}}, 14},
        {"NULs, then a call", {{QByteArray(30, '\0'), 0, {}}, {a, soon, {&wantA}}}, 30},
        {"call cut across reads, then a call", {{a.left(20), 0, {}}, {a.mid(20) + b, soon, {&wantA, &wantB}}}, 0},
        {"garbage after a call in its read", {{a + "\x01\x02", 0, {&wantA}}, {b, soon, {&wantB}}}, 2},
        {"short ack, then a call", {{Ack().left(2), 0, {}}, {b, late, {&wantB}}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCtiStream stream;
        qint64 now = 1000;
        for (const Step& s : c.steps) {
            now += s.gap_ms;
            const QVector<CCtiStream::Item> items = stream.Feed(s.bytes, now);
            int acks = 0;
            QVector<CCtiStream::Item> calls;
            for (const CCtiStream::Item& i : items) {
                if (i.bAck)
                    ++acks;
                else
                    calls.append(i);
            }
            EXPECT_EQ(acks, s.acks);
            ASSERT_EQ(calls.size(), s.calls.size());
            for (int i = 0; i < calls.size(); ++i)
                ExpectCall(calls[i], *s.calls[i]);
        }
        EXPECT_EQ(stream.Dropped(), c.dropped);
        EXPECT_EQ(stream.Pending(), 0);
    }
}

// Random bytes in random pieces never crash the reader, and a record sent on
// its own after a pause is read exactly, whatever came before it.
TEST(CtiStream, RandomInputNeverSpoilsTheNextRecord)
{
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 80), gap(0, 2 * CCtiStream::kStaleGap_ms);
    for (bool readKind : {false, true}) {
        CCtiStream stream(readKind);
        qint64 now = 0;
        for (int round = 0; round < 3000; ++round) {
            const int pieces = 1 + round % 4;
            for (int p = 0; p < pieces; ++p) {
                QByteArray junk(length(rng), '\0');
                for (char& ch : junk)
                    ch = char(byte(rng));
                now += gap(rng);
                stream.Feed(junk, now);
                ASSERT_LE(stream.Pending(), CCtiStream::kMaxPending);
            }
            const int agent = round, ext = 7000 + round % 100;
            const QByteArray number = QByteArray::number(1000000 + round);
            now += CCtiStream::kStaleGap_ms + 1;
            const QVector<CCtiStream::Item> items = stream.Feed(Record(agent, ext, number, round % 3), now);
            ASSERT_EQ(items.size(), 1) << round;
            ExpectCall(items[0], {agent, ext, number.constData(), readKind ? round % 3 : -1});
            ASSERT_EQ(stream.Pending(), 0);
        }
        // Parse itself on every length of random bytes, the buffer exactly as long.
        for (int round = 0; round < 5000; ++round) {
            std::vector<char> buf(size_t(length(rng) % 40));
            for (char& ch : buf)
                ch = char(byte(rng));
            const auto r = CCtiRecord::Parse(buf.data(), buf.size(), readKind);
            if (buf.size() < size_t(CCtiRecord::kSize)) {
                ASSERT_FALSE(r.has_value());
            } else if (r) {
                ASSERT_LE(r->strCaller.size(), CCtiRecord::kNumberSize);
            }
        }
    }
}

// Garbage pieces sent within the stale gap before, between and after real
// calls, each piece a read of its own, and now and then in the same read as
// a call: every call is read whole and in order, and no garbage becomes one.
// The garbage: random bytes and NULs, then sometimes the start of another
// call with its number cut, or bytes that look like the start of a record.
// (Bytes that together make up a whole record, such as the start of a call
// and NULs that fill its number field, are a record: they are not sent.)
TEST(CtiStream, GarbageBetweenRecordsNeitherMakesCallsNorSpoilsThem)
{
    std::mt19937 rng(20260311);
    std::uniform_int_distribution<int> byte(0, 255), length(1, 60), gap(0, int(CCtiStream::kStaleGap_ms) - 1),
        coin(0, 3), numberCut(9, 19), nuls(1, 2 * CCtiRecord::kSize);
    const QByteArray other = Record(7, 7100, "01098765432", 1);
    auto junk = [&]() {
        if (coin(rng) == 0)
            return QByteArray(nuls(rng), '\0');
        QByteArray bytes(length(rng), '\0');
        for (char& ch : bytes)
            ch = char(byte(rng));
        return bytes;
    };
    auto recordStart = [&]() {
        return coin(rng) < 2 ? other.left(numberCut(rng))                  // the number cut
                             : other.left(8) + QByteArray("0101234"); // agent, extension and a number begun
    };
    for (bool readKind : {false, true}) {
        SCOPED_TRACE(readKind);
        CCtiStream stream(readKind);
        qint64 now = 0;
        QVector<CCtiStream::Item> got;
        QVector<Expected> sent;
        std::vector<QByteArray> numbers;
        for (int round = 0; round < 3000; ++round) {
            const Expected want{round, 7000 + round % 50, nullptr, readKind ? round % 3 : -1};
            numbers.push_back(QByteArray::number(1000000 + round));
            const QByteArray call = Record(want.agent, want.ext, numbers.back(), round % 3);
            sent.append(want);
            QList<QByteArray> pieces;
            for (int p = coin(rng); p > 0; --p)
                pieces.append(junk());
            if (coin(rng) < 2)
                pieces.append(recordStart());
            if (pieces.isEmpty())
                pieces.append(junk());
            if (coin(rng) == 0)
                pieces.last() += call; // the last piece and the call in one read
            else
                pieces.append(call);
            for (const QByteArray& piece : pieces) {
                now += gap(rng);
                got += stream.Feed(piece, now);
                ASSERT_LE(stream.Pending(), CCtiStream::kMaxPending);
            }
        }
        ASSERT_EQ(got.size(), sent.size());
        for (int i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            Expected want = sent[i];
            want.caller = numbers[size_t(i)].constData();
            ExpectCall(got[i], want);
        }
    }
}
