/*
 * Composes and takes apart directions texts in which addresses stand in braces before the
 * operator's own words. The functions keep no state: WithAddress writes the form that the others
 * read back or cut.
 */
#include "orders/entry/PlaceDirections.h"

#include <QStringList>

namespace PlaceDirections {

QString Part(const QString& text, int n)
{
    // "{A}b}c" splits into "{A", "b" and "c", so part 1 is "b".
    const QStringList parts = text.split(QLatin1Char('}'));
    return n >= 0 && n < parts.size() ? parts.at(n) : QString();
}

QString Rest(const QString& text)
{
    return text.contains(QLatin1Char('{')) ? Part(text, 1) : text;
}

QString WithAddress(const QString& address, const QString& second, const QString& rest)
{
    // No address chosen: no empty braces in front of the directions.
    if (address.isEmpty() && second.isEmpty())
        return rest;
    if (second.isEmpty())
        return QStringLiteral("{%1}%2").arg(address, rest);
    return QStringLiteral("{%1(%2)}%3").arg(address, second, rest);
}

QString AfterPlaceChange(const QString& text, const QString& oldArea, const QString& area, bool start)
{
    QString own = text;
    // Removes each braced group in front: "{A}{B}left" becomes "left". An unclosed brace empties
    // the text, which also ends the loop.
    while (own.startsWith(QLatin1Char('{'))) {
        const int close = own.indexOf(QLatin1Char('}'));
        own = close < 0 ? QString() : own.mid(close + 1);
    }
    if (!oldArea.isEmpty() && own == oldArea)
        own.clear();
    if (own.isEmpty())
        return area;
    if (!start || area.isEmpty())
        return own;
    return QStringLiteral("{%1}%2").arg(area, own);
}

QString CutOnCancel(const QString& text, bool start)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    // From "{A}{B}c" the start keeps "c", the destination "{B}c".
    if (start)
        return Part(text, 2);
    const int close = text.indexOf(QLatin1Char('}'));
    return close < 0 ? QString() : text.mid(close + 1);
}

} // namespace PlaceDirections
