#include "core/TextHelpers.h"

#include <climits>
#include <locale.h>
#include <cmath>
#include <stdlib.h>
#include <limits>
#include <string>

QString IntToText(int value)
{
    return QString::number(value);
}

QString NumToText(int value)
{
    return IntToText(value);
}

QString FormatMoney(int value)
{
    return FormatMoney64(value);
}

QString FormatMoney64(qint64 value)
{
    const bool negative = value < 0;
    QString text = QString::number(value);
    if (negative)
        text.remove(0, 1);
    const int n = int(text.size());
    // Positions refer to the text before any insertion; inserting from the
    // right keeps the earlier positions valid.
    for (int i = 0; i < (n - 1) / 3; ++i)
        text.insert(n - 3 * i - 3, u',');
    if (negative)
        text.prepend(u'-');
    return text;
}

QString FormatAmount(int value)
{
    return FormatMoney(value);
}

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Steps shared by the money readers: the sign of the first character, then
// the text without ",", "-" and ")" and trimmed.
QString MoneyBody(const QString& text, bool* negative)
{
    *negative = !text.isEmpty() && text.front() == u'-';
    QString body;
    body.reserve(text.size());
    for (QChar c : text) {
        if (c != u',' && c != u'-' && c != u')')
            body.append(c);
    }
    return body.trimmed();
}

// Position after leading blanks and an optional sign; *minus tells the sign.
qsizetype SkipBlanksAndSign(const QString& s, bool* minus)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    *minus = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        *minus = s.at(i) == u'-';
        ++i;
    }
    return i;
}

} // namespace

int ParseMoney(const QString& text)
{
    bool negative = false;
    const QString body = MoneyBody(text, &negative);
    bool minus = false;
    qsizetype i = SkipBlanksAndSign(body, &minus);
    // Accumulate in 64 bits and stop growing past the 32-bit range, so that
    // long digit strings saturate instead of wrapping.
    const qint64 cap = qint64(INT_MAX) + 1;
    qint64 value = 0;
    for (; i < body.size() && IsAsciiDigit(body.at(i)); ++i) {
        value = value * 10 + (body.at(i).unicode() - u'0');
        if (value > cap)
            value = cap;
    }
    if (minus != negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

int ParseAmount(const QString& text)
{
    return ParseMoney(text);
}

float ParseMoneyFloat(const QString& text)
{
    bool negative = false;
    const QString body = MoneyBody(text, &negative);
    bool minus = false;
    qsizetype i = SkipBlanksAndSign(body, &minus);

    // The longest prefix of the form digits [. digits] [e [sign] digits].
    std::string number;
    auto takeDigits = [&] {
        qsizetype taken = 0;
        for (; i < body.size() && IsAsciiDigit(body.at(i)); ++i, ++taken)
            number.push_back(char(body.at(i).unicode()));
        return taken;
    };
    qsizetype mantissaDigits = takeDigits();
    if (i < body.size() && body.at(i) == u'.') {
        number.push_back('.');
        ++i;
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return 0.0f;
    if (i < body.size() && (body.at(i) == u'e' || body.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < body.size() && body.at(j) == u'+')
            ++j;
        if (j < body.size() && IsAsciiDigit(body.at(j))) {
            number.push_back('e');
            i = j;
            takeDigits();
        }
    }

    // strtod in the C locale: "." is the decimal point whatever the user's
    // locale; too large reads as infinity, too small as zero.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    double value = strtod_l(number.c_str(), nullptr, cLocale);
    if (minus != negative)
        value = -value;
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return value < 0 ? -HUGE_VALF : HUGE_VALF;
    return float(value);
}

QString StripPhone(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != u'(' && c != u')' && c != u'-' && c != u',')
            out.append(c);
    }
    return out;
}

QString FormatPhone(const QString& text)
{
    QString phone = StripPhone(text);
    const qsizetype length = phone.size();
    if (length >= 9 && length <= 11) {
        if (phone.startsWith(u"02"))
            phone.insert(2, u'-');
        else if (phone.startsWith(u"0505"))
            phone.insert(4, u'-');
        else
            phone.insert(3, u'-');
        phone.insert(phone.size() - 4, u'-');
    } else if (length >= 5 && length <= 8) {
        phone.insert(length - 4, u'-');
    }
    return phone;
}

QString DigitsOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (IsAsciiDigit(c))
            out.append(c);
    }
    return out;
}

QString GetCarTypeName(int carType)
{
    switch (carType) {
    case 0: return QStringLiteral("오토");
    case 1: return QStringLiteral("다마");
    case 2: return QStringLiteral("라보");
    case 3: return QStringLiteral("밴");
    case 4: return QStringLiteral("지하철");
    case 5: return QStringLiteral("트럭");
    default: return QStringLiteral(" - ");
    }
}

int CopyWideBounded(char16_t* dst, int count, QStringView src, int dstBytes)
{
    if (!dst || dstBytes < 2)
        return 0;
    qsizetype limit = dstBytes / 2 - 1;
    if (count >= 0)
        limit = qMin<qsizetype>(limit, count);
    else if (count != -1)
        limit = 0;
    qsizetype n = 0;
    while (n < limit && n < src.size() && src.at(n) != u'\0')
        ++n;
    // Do not leave half of a surrogate pair behind.
    if (n > 0 && n < src.size() && src.at(n - 1).isHighSurrogate() && src.at(n).isLowSurrogate())
        --n;
    for (qsizetype k = 0; k < n; ++k)
        dst[k] = src.at(k).unicode();
    dst[n] = u'\0';
    return int(n);
}
