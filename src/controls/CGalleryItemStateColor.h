#pragma once
// A gallery item that shows one colour; its identifier is the colour as a
// 0x00BBGGRR value. AddShadedColors and AddStandardColors fill the colour
// galleries of the order-state colour buttons.
#include "platform/CGalleryItem.h"

#include <QColor>

class CGalleryItems;

class CGalleryItemStateColor : public CGalleryItem {
public:
    static constexpr int kSize = 17;
    static constexpr int kMargin = 2;

    CGalleryItemStateColor(quint32 color, const QString& text, bool topMargin, bool bottomMargin);
    ~CGalleryItemStateColor() override;

    quint32 GetColor() const { return quint32(GetID()); }
    bool HasTopMargin() const { return m_bTopMargin; }
    bool HasBottomMargin() const { return m_bBottomMargin; }

    void Draw(QPainter& painter, const QRect& rect, bool selected, bool checked) const override;

private:
    bool m_bTopMargin;
    bool m_bBottomMargin;
};

// Shades a 0x00BBGGRR colour by `percent` (> 0 lighter, < 0 darker) in HSL
// lightness.
quint32 ShadeColor(quint32 color, int percent);
// The theme colours and five shades of each: 60 items, row by row.
void AddShadedColors(CGalleryItems& items, int theme);
// The ten standard colours.
void AddStandardColors(CGalleryItems& items);
