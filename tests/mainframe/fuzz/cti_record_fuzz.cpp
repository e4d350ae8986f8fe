// libFuzzer target of the caller-ID record reader: the input is cut into
// reads by its first bytes, fed with gaps, and every record read must hold
// what a record may hold.
#include "mainframe/CCtiRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    if (auto r = CCtiRecord::Parse(bytes, size, true)) {
        if (r->nAgent < 0 || r->nExtension < 0 || r->strCaller.size() > CCtiRecord::kNumberSize)
            std::abort();
    }
    CCtiStream stream(size % 2 == 0);
    qint64 now = 0;
    size_t at = 0;
    while (at < size) {
        const size_t piece = 1 + size_t(data[at]) % 40;
        const size_t n = piece < size - at ? piece : size - at;
        now += (data[at] & 0x80) ? CCtiStream::kStaleGap_ms + 1 : 1;
        for (const CCtiStream::Item& item : stream.Feed(QByteArray(bytes + at, qsizetype(n)), now))
            if (!item.bAck && (item.record.nAgent < 0 || item.record.strCaller.size() > CCtiRecord::kNumberSize))
                std::abort();
        if (stream.Pending() > CCtiStream::kMaxPending)
            std::abort();
        at += n;
    }
    return 0;
}
