#pragma once
// Drawing helpers shared by the dispatch board's cells and lists.
#include <QFont>

class QPainter;
class QRect;

namespace BaechaPaint {
// A font of the board by its family and pixel height, with a Korean face
// installed everywhere as the fallback, so pictures look alike on every
// machine.
QFont Font(const QString& family, int pixelSize, QFont::Weight weight = QFont::Normal);
// The board's background (a white hatch on white, which is plain white).
void FillBackground(QPainter& p, const QRect& rect);
} // namespace BaechaPaint
