// libFuzzer target of the internet phone's event-text reader: any text and
// any key give a value that lies inside the text, ends before a "|" and never
// holds one.
#include "mainframe/CtiEventText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte splits the input into a key and a text.
    const size_t keySize = data[0] % 12;
    const auto* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t rest = size - 1;
    const size_t k = keySize < rest ? keySize : rest;
    const QString key = QString::fromUtf8(bytes, qsizetype(k));
    const QString text = QString::fromUtf8(bytes + k, qsizetype(rest - k));
    const QString value = CtiEventValue(text, key);
    if (value.contains(u'|') || value.size() > text.size())
        std::abort();
    if (!value.isEmpty() && !text.contains(key + text.mid(text.indexOf(key) + key.size(), 1) + value + u'|'))
        std::abort();
    return 0;
}
