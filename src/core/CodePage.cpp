#include "core/CodePage.h"

#include <QList>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUcs4 = "UTF-32LE";
#else
constexpr const char* kUcs4 = "UTF-32BE";
#endif
constexpr const char* kAnsi = "CP949"; // glibc's Unified Hangul Code table

// One conversion descriptor per call, so the helpers stay thread-safe.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (!ok())
            qWarning("iconv cannot convert %s to %s", from, to);
    }
    ~Iconv()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return m_cd != iconv_t(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

} // namespace

QByteArray WideToAnsi(const QString& text)
{
    // Whole characters (lone surrogates become U+FFFD), so that each one that
    // CP949 lacks turns into exactly one "?".
    QList<uint> ucs4 = text.toUcs4();
    QByteArray out;
    Iconv cv(kAnsi, kUcs4);
    if (!cv.ok()) {
        for (uint c : ucs4)
            out.append(c < 0x80 ? char(c) : '?');
        return out;
    }
    // At most two bytes per character.
    out.resize(ucs4.size() * 2 + 1);
    char* in = reinterpret_cast<char*>(ucs4.data());
    size_t inLeft = size_t(ucs4.size()) * sizeof(uint);
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cv.get(), &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if ((errno != EILSEQ && errno != EINVAL) || outLeft == 0)
            break; // cannot happen with the buffer above
        *dst++ = '?';
        --outLeft;
        in += sizeof(uint);
        inLeft -= sizeof(uint);
    }
    out.truncate(dst - out.data());
    return out;
}

QString AnsiToWide(const QByteArray& bytes)
{
    QString result;
    Iconv cv(kUcs4, kAnsi);
    if (!cv.ok()) {
        for (char b : bytes)
            result.append(uchar(b) < 0x80 ? QChar(b) : QChar(u'?'));
        return result;
    }
    // At most one character per byte.
    std::vector<char32_t> out(size_t(bytes.size()) + 1);
    QByteArray copy = bytes; // iconv takes a non-const input pointer
    char* in = copy.data();
    size_t inLeft = size_t(copy.size());
    char* dst = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size() * sizeof(char32_t);
    while (inLeft > 0) {
        if (iconv(cv.get(), &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ || outLeft < sizeof(char32_t))
            break; // EINVAL: a lead byte at the end, dropped
        const char32_t question = U'?';
        memcpy(dst, &question, sizeof question);
        dst += sizeof question;
        outLeft -= sizeof question;
        ++in;
        --inLeft;
    }
    const qsizetype n = (dst - reinterpret_cast<char*>(out.data())) / qsizetype(sizeof(char32_t));
    return QString::fromUcs4(out.data(), n);
}
