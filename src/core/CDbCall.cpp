/*
 * Turns a printf-style call format and its typed arguments into either an ODBC call with parameter
 * markers or readable text. Parse cuts the format into slots once, at construction; Text() and
 * Sql() then walk the same slots and copy the stretches between them, so both agree on where each
 * argument goes. A bad format or unfitting arguments leave an error text instead of throwing.
 * Text() then gives the raw format, while Sql() does not check, so callers test IsValid() first.
 */
#include "core/CDbCall.h"

CDbCall::CDbCall(const QString& format, std::vector<Arg> args) : m_format(format), m_args(std::move(args))
{
    Parse();
}

void CDbCall::Parse()
{
    m_slots.clear();
    const QString& f = m_format;
    for (int i = 0; i < f.size(); ++i) {
        if (f[i] != QLatin1Char('%'))
            continue;
        if (i + 1 < f.size() && f[i + 1] == QLatin1Char('%')) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < f.size() && QStringLiteral("-+ #0123456789.lhI6").contains(f[j]))
            ++j;
        if (j >= f.size()) {
            m_error = QStringLiteral("incomplete placeholder");
            return;
        }
        Slot s;
        s.spec = f.mid(i, j - i + 1);
        const QChar c = f[j];
        if (c == QLatin1Char('d') || c == QLatin1Char('i') || c == QLatin1Char('u'))
            s.conv = 'd';
        else if (c == QLatin1Char('f'))
            s.conv = 'f';
        else if (c == QLatin1Char('s'))
            s.conv = 's';
        else {
            m_error = QStringLiteral("unsupported placeholder ") + s.spec;
            return;
        }
        s.begin = i;
        s.end = j + 1;
        // Quotes around a %s belong to the slot, since a marker inside quotes would be a literal
        // '?'. In "ca_SessionResume ('%s')" the % is at 19, so the slot runs from 18 to 22 and
        // Sql() gives "ca_SessionResume (?)".
        if (s.conv == 's' && i > 0 && f[i - 1] == QLatin1Char('\'') && j + 1 < f.size()
            && f[j + 1] == QLatin1Char('\'')) {
            s.quoted = true;
            s.begin = i - 1;
            s.end = j + 2;
        }
        m_slots.push_back(s);
        i = s.end - 1;
    }
    if (m_slots.size() != m_args.size()) {
        m_error = QStringLiteral("%1 placeholders, %2 arguments").arg(m_slots.size()).arg(m_args.size());
        return;
    }
    // Only text against number is checked here: an int given for %f passes, and Text() converts
    // it.
    for (size_t k = 0; k < m_slots.size(); ++k) {
        const bool isText = std::holds_alternative<QString>(m_args[k]);
        if ((m_slots[k].conv == 's') != isText) {
            m_error = QStringLiteral("argument %1 does not match %2").arg(k + 1).arg(m_slots[k].spec);
            return;
        }
    }
}

QString CDbCall::Name() const
{
    const QString f = m_format.trimmed();
    int end = 0;
    while (end < f.size() && (f[end].isLetterOrNumber() || f[end] == QLatin1Char('_') || f[end] == QLatin1Char('.')))
        ++end;
    return f.left(end);
}

QString CDbCall::Text() const
{
    if (!IsValid())
        return m_format;
    QString out;
    int pos = 0;
    for (size_t k = 0; k < m_slots.size(); ++k) {
        const Slot& s = m_slots[k];
        out += m_format.mid(pos, s.begin - pos).replace(QLatin1String("%%"), QLatin1String("%"));
        const Arg& a = m_args[k];
        if (s.conv == 's') {
            QString t = std::get<QString>(a);
            if (s.quoted)
                out += QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
            else
                out += t;
        } else if (s.conv == 'f') {
            const double v = std::holds_alternative<double>(a) ? std::get<double>(a)
                           : std::holds_alternative<int>(a)   ? double(std::get<int>(a))
                                                              : double(std::get<qint64>(a));
            // The value is passed as a double in any case, so the length modifier goes: "%0.2lf"
            // is printed with "%0.2f".
            QString spec = s.spec;
            spec.remove(QLatin1Char('l'));
            out += QString::asprintf(spec.toLatin1().constData(), v);
        } else {
            const qint64 v = std::holds_alternative<int>(a) ? std::get<int>(a)
                           : std::holds_alternative<qint64>(a) ? std::get<qint64>(a)
                                                                : qint64(std::get<double>(a));
            out += QString::number(v);
        }
        pos = s.end;
    }
    out += m_format.mid(pos).replace(QLatin1String("%%"), QLatin1String("%"));
    return out;
}

QString CDbCall::Sql(bool withReturnValue) const
{
    QString body;
    int pos = 0;
    for (const Slot& s : m_slots) {
        body += m_format.mid(pos, s.begin - pos);
        body += QLatin1Char('?');
        pos = s.end;
    }
    body += m_format.mid(pos);
    // Doubled percent signs are reduced only after the slots are replaced, because the slot
    // positions refer to the untouched format.
    body.replace(QLatin1String("%%"), QLatin1String("%"));
    return (withReturnValue ? QStringLiteral("{? = call ") : QStringLiteral("{ call ")) + body + QLatin1Char('}');
}
