/*
 * Builds the one-line order text for a rider and cuts long text into SMS parts. The summary
 * collects optional pieces, then joins them in one of three layouts, chosen by the fetch-back flag
 * and by whether the customer is also the start contact. The split measures in converted bytes but
 * cuts the QString between characters, so measuring and cutting rest on the same conversion.
 */
#include "dispatch/DispatchText.h"

#include "core/CObjOrder.h"
#include "core/CodePage.h"

namespace {

QString Hash(const QString& x) { return x.isEmpty() ? QString() : QStringLiteral("#") + x; }
QString Paren(const QString& x) { return x.isEmpty() ? QString() : QStringLiteral("(") + x + QStringLiteral(")"); }

// The fare in whole thousands with the payment word, the rest dropped: 12900 with kind 0 gives
// "12(선불)". An unknown payment or credit kind gives no piece at all, not a bare number.
QString FarePiece(const CObjOrder& o, SummaryStyle style)
{
    const int a = o.m_nTotalFare / 1000;
    const char* word = nullptr;
    switch (o.m_nPayKind) {
    case 0: word = "선불"; break;
    case 1: word = "착불"; break;
    case 2:
        switch (o.m_nCreditKind) {
        case 0: word = style == SummaryStyle::OrderWindow && o.m_nCarKind == 5 ? "인수증" : "신용"; break;
        case 1: word = "전자"; break;
        case 2: word = "장부"; break;
        default: break;
        }
        break;
    case 3: word = "송금"; break;
    case 4: word = "수금"; break;
    case 5: word = "카드"; break;
    default: break;
    }
    return word ? QStringLiteral("%1(%2)").arg(a).arg(QString::fromUtf8(word)) : QString();
}

// "%s%s출발:%s%s%s%s%s%s▶도착:%s%s%s%s%s%s%s%s%s%s"
QString LongLayout(const QStringList& v)
{
    // Needs 18 pieces: 0-7 go to the start side, 8-17 to the destination side and the tail. An
    // unused piece is passed as an empty string to keep the positions.
    return v[0] + v[1] + QStringLiteral("출발:") + v[2] + v[3] + v[4] + v[5] + v[6] + v[7] +
           QStringLiteral("▶도착:") + v[8] + v[9] + v[10] + v[11] + v[12] + v[13] + v[14] + v[15] + v[16] + v[17];
}

// A surrogate pair counts as one character, so a cut cannot split it.
int CharBytes(const QString& text, int at, int* units)
{
    *units = (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) ? 2 : 1;
    return int(WideToAnsi(text.mid(at, *units)).size());
}

} // namespace

QString MakeOrderSummaryText(const CObjOrder& o, SummaryStyle style)
{
    const QString f = FarePiece(o, style);
    const QString p = QString(o.m_nExpress ? QStringLiteral("[급]") : QString()) +
                      (o.m_bNoCommission ? QStringLiteral("수무") : QString()) +
                      (o.m_nTripKind == 1 ? QStringLiteral("[왕복]") : QString());
    const QString r = style == SummaryStyle::OrderWindow && !o.m_strRemark.isEmpty()
                          ? QStringLiteral("[%1]").arg(o.m_strRemark)
                          : o.m_strRemark;
    const QString v = o.m_strViaRoute.isEmpty() ? QString() : QStringLiteral("[경유:%1]").arg(o.m_strViaRoute);
    const QString ta = o.m_bOtherRegion ? QStringLiteral("[타]") : QString();

    // Here the customer's contact fields stand on the destination side, with the destination's
    // place and guide.
    if (o.m_bFetchBack) {
        return LongLayout({QStringLiteral("[찾]"), ta, o.m_strStartName, Hash(o.m_strStartDept),
                           Hash(o.m_strStartPerson), Hash(o.m_strStartPhone), Hash(o.m_strStartPlace),
                           Paren(o.m_strStartGuide), o.m_strCustomerName, Hash(o.m_strCustomerDept),
                           Hash(o.m_strCustomerPerson), Hash(o.m_strCustomerPhone), Hash(o.m_strDestPlace),
                           Paren(o.m_strDestGuide), v, Hash(f), Hash(p), Hash(r)});
    }
    // When all four contact fields match, the customer is the start contact and is written only
    // once.
    if (o.m_strStartName == o.m_strCustomerName && o.m_strStartDept == o.m_strCustomerDept &&
        o.m_strStartPerson == o.m_strCustomerPerson && o.m_strStartPhone == o.m_strCustomerPhone) {
        return LongLayout({QString(), ta, o.m_strCustomerName, Hash(o.m_strCustomerDept),
                           Hash(o.m_strCustomerPerson), Hash(o.m_strCustomerPhone), Hash(o.m_strStartPlace),
                           Paren(o.m_strStartGuide), o.m_strDestName, Hash(o.m_strDestDept),
                           Hash(o.m_strDestPerson), Hash(o.m_strDestPhone), Hash(o.m_strDestPlace),
                           Paren(o.m_strDestGuide), v, Hash(f), Hash(p), Hash(r)});
    }
    // The customer differs from the start contact and comes first; the fixed "#" signs stay even
    // for empty fields, as in "name##person".
    QString start, dest;
    if (o.m_bOtherRegion) {
        // One arg call fills all six places in a single pass, so a "%2" inside a name is not taken
        // for a place.
        start = QStringLiteral("(%1#%2#%3#%4#%5)%6").arg(o.m_strStartName, o.m_strStartDept, o.m_strStartPerson,
                                                          o.m_strStartPhone, o.m_strStartGuide, o.m_strStartPlace);
        dest = QStringLiteral("(%1#%2#%3#%4#%5)%6").arg(o.m_strDestName, o.m_strDestDept, o.m_strDestPerson,
                                                         o.m_strDestPhone, o.m_strDestGuide, o.m_strDestPlace);
    } else {
        start = Paren(o.m_strStartGuide) + o.m_strStartPlace;
        dest = Paren(o.m_strDestGuide) + o.m_strDestPlace;
    }
    // "%s%s%s#%s#%s#%s#출발:%s▶도착:%s%s#%s%s%s"
    return ta + o.m_strCustomerName + QStringLiteral("#") + o.m_strCustomerDept + QStringLiteral("#") +
           o.m_strCustomerPerson + QStringLiteral("#") + o.m_strCustomerPhone + QStringLiteral("#출발:") + start +
           QStringLiteral("▶도착:") + dest + v + QStringLiteral("#") + f + p + r;
}

int SmsByteLength(const QString& text)
{
    return int(WideToAnsi(text).size());
}

QString LeftBytes(const QString& text, int maxBytes)
{
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        int units = 1;
        const int b = CharBytes(text, i, &units);
        // Stops at the first character that does not fit: "가나다" in 5 bytes gives two characters, 4
        // bytes.
        if (bytes + b > maxBytes)
            break;
        bytes += b;
        i += units;
    }
    return text.left(i);
}

QStringList SplitSmsText(const QString& text, int orderID)
{
    QStringList parts(4);
    const int length = SmsByteLength(text);
    if (length <= 80) {
        parts[0] = text;
        return parts;
    }
    static const char16_t kMarks[] = u"①②③④";
    // At most three digits, so the mark takes up to 7 bytes ("[567①]") and 73 + 7 stays within 80.
    const int n = orderID % 1000;
    QString rest = text;
    for (int k = 0; k < 4 && !rest.isEmpty(); ++k) {
        // A part is cut only while the rest does not fit in one.
        const QString piece = k < 3 && SmsByteLength(rest) > 73 ? LeftBytes(rest, 73) : rest;
        // The piece goes in last, so a "%1" in the text is left alone.
        parts[k] = QStringLiteral("[%1%2]%3").arg(n).arg(QChar(kMarks[k])).arg(piece);
        // Counts QString units, not bytes. 160 ASCII characters leave as 73, 73 and 14.
        rest = rest.mid(piece.size());
    }
    return parts;
}
