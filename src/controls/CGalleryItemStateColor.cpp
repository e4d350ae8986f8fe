/*
 * Builds the colour cells of a picker gallery and paints them. AddShadedColors crosses the ten
 * theme colours with six rows of shades, computing each through ShadeColor, while
 * AddStandardColors adds a fixed row. The margin flags given to each cell decide both its height
 * and which edges Draw leaves open, so that stacked shades join into one strip.
 */
#include "controls/CGalleryItemStateColor.h"

#include "platform/CGalleryItems.h"
#include "platform/ColorRef.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// `color` holds red in its lowest byte, as RGB packs it. `caption` is null in the standard table,
// where it is not read.
struct ThemeColor {
    quint32 color;
    const char* name;
    const char* caption;
};

// The order matters: entry n is shaded by column n of kShades.
const ThemeColor kTheme0[10] = {
    {RGB(255, 255, 255), "White", "Background 1"},  {RGB(0, 0, 0), "Black", "Text 1"},
    {RGB(238, 236, 225), "Tan", "Background 2"},    {RGB(31, 73, 125), "Dark Blue", "Text 2"},
    {RGB(79, 129, 189), "Blue", "Accent 1"},        {RGB(192, 80, 77), "Red", "Accent 2"},
    {RGB(155, 187, 89), "Olive Green", "Accent 3"}, {RGB(128, 100, 162), "Purple", "Accent 4"},
    {RGB(75, 172, 198), "Aqua", "Accent 5"},        {RGB(247, 150, 70), "Orange", "Accent 6"},
};

// Percent by shade row and theme column: above 0 lightens, below 0 darkens, 0 keeps the colour.
// White can only be darkened and black only lightened, hence the signs of the first two columns.
const int kShades[6][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-5, 50, -10, 80, 80, 80, 80, 80, 80, 80},
    {-15, 35, -25, 60, 60, 60, 60, 60, 60, 60},
    {-25, 25, -50, 40, 40, 40, 40, 40, 40, 40},
    {-35, 15, -75, -25, -25, -25, -25, -25, -25, -25},
    {-50, 5, -90, -50, -50, -50, -50, -50, -50, -50},
};

const ThemeColor kStandard[10] = {
    {RGB(192, 0, 0), "Dark Red", nullptr},     {RGB(255, 0, 0), "Red", nullptr},
    {RGB(255, 192, 0), "Orange", nullptr},     {RGB(255, 255, 0), "Yellow", nullptr},
    {RGB(146, 208, 80), "Light Green", nullptr}, {RGB(0, 176, 80), "Green", nullptr},
    {RGB(0, 176, 240), "Light Blue", nullptr}, {RGB(0, 112, 192), "Blue", nullptr},
    {RGB(0, 32, 96), "Dark Blue", nullptr},    {RGB(112, 48, 160), "Purple", nullptr},
};

// Gives one channel from a hue position t, between the low level p and the high level q: rising
// over the first sixth, flat at q up to a half, falling until two thirds, then flat at p. The
// caller shifts the hue by at most a third, so one wrap brings t back into 0 to 1.
double HueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}
} // namespace

// Changes the lightness in HSL and keeps hue and saturation. White at -5 gets lightness 0.95, and
// 0.95 * 255 = 242.25 is cut to 242 in each channel; black at 50 gives 127.
quint32 ShadeColor(quint32 color, int percent)
{
    // Returned as it is, since the trip through HSL cuts fractions and could shift a channel.
    if (percent == 0)
        return color;
    const double r = (color & 0xFF) / 255.0;
    const double g = ((color >> 8) & 0xFF) / 255.0;
    const double b = ((color >> 16) & 0xFF) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    double h = 0, s = 0, l = (mx + mn) / 2;
    const double d = mx - mn;
    // A grey has no spread between its channels; skipping it avoids dividing by zero and leaves
    // saturation 0, so all three channels take the lightness.
    if (d > 0) {
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        if (mx == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    // Lightening closes that share of the gap to white, darkening takes that share off the
    // lightness.
    if (percent > 0)
        l = l + (1 - l) * percent / 100.0;
    else
        l = l * (1 + percent / 100.0);
    double r2 = l, g2 = l, b2 = l;
    if (s > 0) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        r2 = HueToChannel(p, q, h + 1.0 / 3);
        g2 = HueToChannel(p, q, h);
        b2 = HueToChannel(p, q, h - 1.0 / 3);
    }
    auto channel = [](double v) { return std::clamp(int(v * 255), 0, 255); };
    return RGB(channel(r2), channel(g2), channel(b2));
}

CGalleryItemStateColor::CGalleryItemStateColor(quint32 color, const QString& text, bool topMargin, bool bottomMargin)
    : CGalleryItem(int(color), text), m_bTopMargin(topMargin), m_bBottomMargin(bottomMargin)
{
    // The height loses kMargin for each side without a margin. Draw insets only the sides that
    // have one, so the coloured area is kSize - 2 * kMargin high in every case.
    SetSize(QSize(kSize, kSize - (topMargin ? 0 : kMargin) - (bottomMargin ? 0 : kMargin)));
}

CGalleryItemStateColor::~CGalleryItemStateColor() = default;

void CGalleryItemStateColor::Draw(QPainter& painter, const QRect& rect, bool selected, bool checked) const
{
    // Edges as left/top inclusive, right/bottom exclusive.
    int l = rect.left() + kMargin;
    int r = rect.left() + rect.width() - kMargin;
    int t = rect.top() + (m_bTopMargin ? kMargin : 0);
    int b = rect.top() + rect.height() - (m_bBottomMargin ? kMargin : 0);
    painter.save();
    painter.fillRect(QRect(l, t, r - l, b - t), ColorFromColorref(GetColor()));
    auto frame = [&](const QColor& c) {
        painter.fillRect(QRect(l, t, r - l, 1), c);
        painter.fillRect(QRect(l, b - 1, r - l, 1), c);
        painter.fillRect(QRect(l, t, 1, b - t), c);
        painter.fillRect(QRect(r - 1, t, 1, b - t), c);
    };
    // A marked cell gets two closed frames, one inside the other, whatever its margins; selected
    // wins over checked for the outer colour.
    if (selected || checked) {
        frame(selected ? QColor(242, 148, 54) : QColor(239, 72, 16));
        ++l, ++t, --r, --b;
        frame(QColor(255, 226, 148));
    } else {
        const QColor grid(197, 197, 197);
        if (m_bTopMargin)
            painter.fillRect(QRect(l, t, r - l, 1), grid);
        // The side lines are drawn for every unmarked cell, top and bottom only next to a margin,
        // so no line crosses a joined strip.
        painter.fillRect(QRect(l, t, 1, b - t), grid);
        painter.fillRect(QRect(r - 1, t, 1, b - t), grid);
        if (m_bBottomMargin)
            painter.fillRect(QRect(l, b - 1, r - l, 1), grid);
    }
    painter.restore();
}

void AddShadedColors(CGalleryItems& items, int theme)
{
    Q_UNUSED(theme); // theme 0 is the only one
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 10; ++col) {
            // Row 0 has margins on both sides and stands apart; row 1 opens the strip, rows 2 to 4
            // have none, and row 5 closes it. White in row 1 is labelled "White, Background 1,
            // Darker 5%".
            const int p = kShades[row][col];
            const ThemeColor& tc = kTheme0[col];
            QString text = QStringLiteral("%1, %2").arg(QLatin1String(tc.name), QLatin1String(tc.caption));
            if (p != 0)
                text += QString::asprintf(", %s %i%%", p > 0 ? "Lighter" : "Darker", std::abs(p));
            items.AddItem(std::make_unique<CGalleryItemStateColor>(ShadeColor(tc.color, p), text, row <= 1,
                                                                   row == 0 || row == 5));
        }
    }
}

void AddStandardColors(CGalleryItems& items)
{
    // Both margins are set, so each of these cells is closed by itself.
    for (const ThemeColor& c : kStandard)
        items.AddItem(std::make_unique<CGalleryItemStateColor>(c.color, QLatin1String(c.name), true, true));
}
