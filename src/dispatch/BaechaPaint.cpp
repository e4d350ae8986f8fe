#include "dispatch/BaechaPaint.h"

#include "platform/ClientLook.h"

#include <QPainter>

namespace BaechaPaint {

QFont Font(const QString& family, int pixelSize, QFont::Weight weight)
{
    // The client's own font, not whatever the machine maps the Windows name to.
    QFont f = ClientLook::Font(family);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void FillBackground(QPainter& p, const QRect& rect)
{
    // A white hatch on white: plain white.
    p.fillRect(rect, Qt::white);
}

} // namespace BaechaPaint
