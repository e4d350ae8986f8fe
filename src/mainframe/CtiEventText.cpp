/*
 * Finds one value by searching the text for its key and the next bar, without splitting it into
 * fields.
 */
#include "mainframe/CtiEventText.h"

QString CtiEventValue(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return QString();
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return QString();
    const qsizetype bar = text.indexOf(u'|', at);
    const qsizetype start = at + key.size() + 1;
    // "A=|" for key "A" gives start 2 and bar 2, so an empty value ends here.
    if (bar < 0 || bar <= start)
        return QString();
    return text.mid(start, bar - start);
}
