#include "dispatch/BaechaPaint.h"

#include <QPainter>

namespace BaechaPaint {

QFont Font(const QString& family, int pixelSize, QFont::Weight weight)
{
    QFont f;
    f.setFamilies({family, QStringLiteral("Noto Sans CJK KR")});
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
