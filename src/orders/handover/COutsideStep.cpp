/*
 * Renders hand-over steps as readable text, so that a plan can be read or compared without running
 * it. PlanText joins the ToText form of each step, which uses KeyName and Point for the key and
 * mouse kinds.
 */
#include "orders/handover/COutsideStep.h"

#include <QStringList>

namespace {

QString KeyName(int key)
{
    switch (key) {
    case COutsideStep::Tab: return QStringLiteral("Tab");
    case COutsideStep::Enter: return QStringLiteral("Enter");
    case COutsideStep::Space: return QStringLiteral("Space");
    case COutsideStep::Right: return QStringLiteral("Right");
    case COutsideStep::Down: return QStringLiteral("Down");
    case COutsideStep::F4: return QStringLiteral("F4");
    // A key outside the enum is shown by its code, so 65 gives "65".
    default: return QString::number(key);
    }
}

QString Point(const COutsideStep& s)
{
    // With wParam 1 at x 10, y 5 this gives "1 10,5", and a MouseDown on A5 reads "down A5 1
    // 10,5".
    return QStringLiteral("%1 %2,%3").arg(s.wParam).arg(s.point.x()).arg(s.point.y());
}

} // namespace

QString COutsideStep::ToText() const
{
    switch (kind) {
    case Wait: return QStringLiteral("wait %1").arg(ms);
    case Clipboard: return QStringLiteral("clip %1").arg(text);
    case Focus: return QStringLiteral("focus %1").arg(field);
    case Paste: return QStringLiteral("paste %1").arg(field);
    // Both strings go into one arg call, so a "%1" inside the text is not taken for a placeholder.
    case SetText: return QStringLiteral("set %1 %2").arg(field, text);
    case KeyDown: return QStringLiteral("key %1 %2").arg(field, KeyName(key));
    case KeyUp: return QStringLiteral("keyup %1 %2").arg(field, KeyName(key));
    case MouseDown: return QStringLiteral("down %1 %2").arg(field, Point(*this));
    case MouseUp: return QStringLiteral("up %1 %2").arg(field, Point(*this));
    case Foreground: return QStringLiteral("front %1").arg(field);
    case ComboSelect: return QStringLiteral("combo %1 %2").arg(field).arg(item);
    case PickDistrict: return QStringLiteral("pick %1 %2%3").arg(field, text, click ? QStringLiteral(" click") : QString());
    }
    // Reached only by a kind value outside the enumerators, as the switch has no default.
    return QString();
}

QString PlanText(const COutsidePlan& plan)
{
    QStringList lines;
    lines.reserve(plan.size());
    for (const COutsideStep& s : plan)
        lines << s.ToText();
    return lines.join(QLatin1Char('\n'));
}
