/*
 * Decodes signature data stroke by stroke, checking each count against the limit and the remaining
 * bytes before reading its points.
 */
#include "dispatch/SignStrokes.h"

namespace {
// The caller makes sure that pos + 1 is inside the data. The cast through quint16 restores the
// sign: FE FF reads as -2.
int Int16At(const QByteArray& data, qsizetype pos)
{
    const auto lo = static_cast<unsigned char>(data[pos]);
    const auto hi = static_cast<unsigned char>(data[pos + 1]);
    return static_cast<qint16>(static_cast<quint16>(lo | (hi << 8)));
}
} // namespace

std::vector<SignStroke> ReadSignStrokes(const QByteArray& data, int maxPoints)
{
    std::vector<SignStroke> strokes;
    const qsizetype size = data.size();
    qsizetype pos = 0;
    while (pos + 2 <= size) {
        const int n = Int16At(data, pos);
        pos += 2;
        if (n < 1 || n > maxPoints || size - pos < qsizetype(n) * 4)
            break;
        SignStroke stroke;
        stroke.reserve(size_t(n));
        for (int i = 0; i < n; ++i, pos += 4)
            stroke.emplace_back(Int16At(data, pos), Int16At(data, pos + 2));
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}
