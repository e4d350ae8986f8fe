/*
 * Turns the operator's command bar settings into profile text and back, and keeps the key table.
 * Each writer has a reader that splits on the same separators, so captions and keys are
 * percent-encoded to keep those characters out of them. The quick access and key readers skip a
 * bad entry, keep the good ones and return false to report the loss. AssignKey takes a key from
 * its holders before giving it out, which lets CommandOfKey find one owner.
 */
#include "mainframe/CCommandBarsCustom.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {
// Clears *ok on a bad or non-positive id but never sets it, so the caller starts it at true and
// can collect errors over several calls.
QList<int> ReadIds(const QString& text, bool* ok)
{
    QList<int> ids;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool good = false;
        const int id = part.toInt(&good);
        if (!good || id <= 0) {
            *ok = false;
            continue;
        }
        ids << id;
    }
    return ids;
}

QString IdsText(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(' '));
}
} // namespace

// Shown defaults 175 and 927 with the added command 1030 and the file menu give "175 927 |
// cmd:1030 , file".
QString CCommandBarsCustom::QuickAccessText() const
{
    QStringList parts;
    for (const CQuickAccessItem& item : items) {
        switch (item.kind) {
        case CQuickAccessItem::Command: parts << QStringLiteral("cmd:%1").arg(item.id); break;
        case CQuickAccessItem::FileMenu: parts << QStringLiteral("file"); break;
        case CQuickAccessItem::NewMenu:
            // The caption is percent-encoded: it may hold any character.
            parts << QStringLiteral("new:%1:%2")
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(item.caption)), IdsText(item.commands));
            break;
        }
    }
    return IdsText(shownDefaults) + QStringLiteral(" | ") + parts.join(QStringLiteral(" , "));
}

bool CCommandBarsCustom::ReadQuickAccessText(const QString& text)
{
    const int bar = text.indexOf(QLatin1Char('|'));
    // Without the bar nothing has been changed yet; past this point the old contents are replaced
    // even when the result is false.
    if (bar < 0)
        return false;
    bool ok = true;
    shownDefaults = ReadIds(text.left(bar), &ok);
    items.clear();
    for (const QString& raw : text.mid(bar + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString part = raw.trimmed();
        // A fresh item has the kind Command, which is why the "cmd:" branch sets only the id.
        CQuickAccessItem item;
        if (part == QLatin1String("file")) {
            item.kind = CQuickAccessItem::FileMenu;
        } else if (part.startsWith(QLatin1String("cmd:"))) {
            bool good = false;
            item.id = part.mid(4).toInt(&good);
            if (!good || item.id <= 0) {
                ok = false;
                continue;
            }
        } else if (part.startsWith(QLatin1String("new:"))) {
            // The search starts after "new:" and stops at the caption's end, because a colon
            // within the caption is encoded: "new:A%3AB:1 2" gives the caption "A:B" and the
            // commands 1 and 2.
            const int colon = part.indexOf(QLatin1Char(':'), 4);
            if (colon < 0) {
                ok = false;
                continue;
            }
            item.kind = CQuickAccessItem::NewMenu;
            item.caption = QUrl::fromPercentEncoding(part.mid(4, colon - 4).toLatin1());
            item.commands = ReadIds(part.mid(colon + 1), &ok);
        } else {
            ok = false;
            continue;
        }
        items << item;
    }
    return ok;
}

QString CCommandBarsCustom::KeysText() const
{
    QList<int> ids = keys.keys();
    // QHash has no fixed order; sorting makes equal tables give equal text.
    std::sort(ids.begin(), ids.end());
    QStringList parts;
    for (int id : ids) {
        QStringList seqs;
        for (const QKeySequence& k : keys.value(id))
            if (!k.isEmpty()) // encoded: a key may be "," or ";"
                seqs << QString::fromLatin1(QUrl::toPercentEncoding(k.toString(QKeySequence::PortableText)));
        // A command whose keys are all empty is left out. Ctrl+N on 187 is written as
        // "187=Ctrl%2BN".
        if (!seqs.isEmpty())
            parts << QStringLiteral("%1=%2").arg(id).arg(seqs.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(';'));
}

bool CCommandBarsCustom::ReadKeysText(const QString& text)
{
    keys.clear();
    bool ok = true;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        bool good = false;
        // Needs at least one character before the "="; the first one is the separator, since an
        // "=" used as a key is encoded.
        const int id = eq > 0 ? part.left(eq).toInt(&good) : 0;
        if (!good || id <= 0) {
            ok = false;
            continue;
        }
        for (const QString& seq : part.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QKeySequence key =
                QKeySequence::fromString(QUrl::fromPercentEncoding(seq.toLatin1()), QKeySequence::PortableText);
            // QKeySequence yields Key_unknown for text it cannot parse, so that is refused like an
            // empty key.
            if (key.isEmpty() || key[0].key() == Qt::Key_unknown) {
                ok = false;
                continue;
            }
            keys[id] << key;
        }
    }
    return ok;
}

QString CCommandBarsCustom::OptionsText() const
{
    return QStringLiteral("tips=%1;keys=%2;mini=%3").arg(int(bShowTips)).arg(int(bKeysInTips)).arg(int(bShowMiniBar));
}

// An option that the text does not name keeps its present value, and an unknown name is ignored. A
// value other than "1" turns the option off.
void CCommandBarsCustom::ReadOptionsText(const QString& text)
{
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0);
        const bool on = part.section(QLatin1Char('='), 1) == QLatin1String("1");
        if (name == QLatin1String("tips"))
            bShowTips = on;
        else if (name == QLatin1String("keys"))
            bKeysInTips = on;
        else if (name == QLatin1String("mini"))
            bShowMiniBar = on;
    }
}

int CCommandBarsCustom::CommandOfKey(const QKeySequence& key) const
{
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.value().contains(key))
            return it.key();
    return 0;
}

void CCommandBarsCustom::AssignKey(int id, const QKeySequence& key)
{
    if (key.isEmpty())
        return;
    // The command itself is included, so a key it already has moves to the end of its list and is
    // not doubled. Emptied lists are erased, and erase() already returns the next entry.
    for (auto it = keys.begin(); it != keys.end();) {
        it.value().removeAll(key);
        if (it.value().isEmpty())
            it = keys.erase(it);
        else
            ++it;
    }
    keys[id] << key;
}
