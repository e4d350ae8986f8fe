// The order-state colour galleries: the shade table, the items' texts and
// margins, their drawing and the pop-up button.
#include "controls/CGalleryItemStateColor.h"
#include "platform/CGalleryControl.h"
#include "platform/CGalleryItems.h"
#include "platform/CGalleryPopupButton.h"
#include "platform/ColorRef.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {
// The cast gives null for an item of another class, such as a label, so callers assert on the
// result before they use it.
CGalleryItemStateColor* ColorItem(const CGalleryItems& items, int i)
{
    return dynamic_cast<CGalleryItemStateColor*>(items.GetItem(i));
}

// A colour reference keeps red in its lowest byte: 0x0000FF is red, and 0x4696F7 is (247, 150,
// 70).
QColor Rgb(quint32 ref) { return ColorFromColorref(ref); }

// The same shading through Qt's own HSL model (16-bit precision).
QColor QtShade(const QColor& c, int p)
{
    // An unshaded colour skips the HSL round trip, so it cannot pick up rounding on the way.
    if (p == 0)
        return c;
    const QColor hsl = c.toHsl();
    double l = hsl.lightnessF();
    // A positive p closes that percentage of the gap to full lightness, and a negative p takes it
    // off the lightness. White at -5 goes from 1 to 0.95, which is 242 per channel; black at 50
    // goes from 0 to 0.5.
    l = p > 0 ? l + (1 - l) * p / 100.0 : l * (1 + p / 100.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(l)).toRgb();
}
} // namespace

// Checks a few items with their exact colour and text, then all sixty against tables by row and
// column. An item's index is row * 10 + column, so 51 is row 5, column 1.
TEST(ColorGallery, ShadedThemeColors)
{
    CGalleryItems items;
    AddShadedColors(items, 0);
    ASSERT_EQ(items.GetItemCount(), 60);

    struct Case {
        int index;
        QColor color;
        const char* text;
    } cases[] = {
        {0, QColor(255, 255, 255), "White, Background 1"},
        {4, QColor(79, 129, 189), "Blue, Accent 1"},
        {10, QColor(242, 242, 242), "White, Background 1, Darker 5%"},
        {11, QColor(127, 127, 127), "Black, Text 1, Lighter 50%"},
        {51, QColor(12, 12, 12), "Black, Text 1, Lighter 5%"},
        {52, QColor(29, 27, 16), "Tan, Background 2, Darker 90%"},
        {59, QColor(ShadeColor(0x4696F7, -50) & 0xFF, (ShadeColor(0x4696F7, -50) >> 8) & 0xFF,
                    (ShadeColor(0x4696F7, -50) >> 16) & 0xFF),
         "Orange, Accent 6, Darker 50%"},
    };
    // The expected colour of item 59 comes from ShadeColor itself, unpacked from the low byte up,
    // so that case mainly pins down position and caption. The comparison with QtShade below tests
    // the shading independently.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const CGalleryItemStateColor* item = ColorItem(items, c.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Rgb(item->GetColor()), c.color);
        EXPECT_EQ(item->GetCaption(), QString::fromUtf8(c.text));
        EXPECT_EQ(item->GetToolTip(), item->GetCaption());
    }

    // A cell is 13 pixels high plus 2 for each margin it has: row 0 has both (17), rows 1 and 5
    // have one (15), and rows 2 to 4 have none.
    const int heights[6] = {17, 15, 13, 13, 13, 15};
    const QColor themes[10] = {{255, 255, 255}, {0, 0, 0},     {238, 236, 225}, {31, 73, 125},  {79, 129, 189},
                               {192, 80, 77},   {155, 187, 89}, {128, 100, 162}, {75, 172, 198}, {247, 150, 70}};
    // Percentages in QtShade's sense: negative is darker, positive lighter. White (column 0) can
    // only be darkened and black (column 1) only lightened, so these columns and the tan one have
    // steps of their own.
    const int shades[6][10] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               {-5, 50, -10, 80, 80, 80, 80, 80, 80, 80},
                               {-15, 35, -25, 60, 60, 60, 60, 60, 60, 60},
                               {-25, 25, -50, 40, 40, 40, 40, 40, 40, 40},
                               {-35, 15, -75, -25, -25, -25, -25, -25, -25, -25},
                               {-50, 5, -90, -50, -50, -50, -50, -50, -50, -50}};
    // Sets drop duplicates, so a size of 6 at the end proves that no two shades of the white or
    // the black column coincide.
    QSet<quint32> column0, column1;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 10; ++col) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row).arg(col).toStdString());
            const CGalleryItemStateColor* item = ColorItem(items, row * 10 + col);
            ASSERT_NE(item, nullptr);
            // Row 0 stands alone with both margins. Rows 1 to 5 form one joined strip, with a
            // margin only above its first row and below its last.
            EXPECT_EQ(item->HasTopMargin(), row <= 1);
            EXPECT_EQ(item->HasBottomMargin(), row == 0 || row == 5);
            EXPECT_EQ(item->GetSize(), QSize(17, heights[row]));
            // The ID is the colour value itself. The pop-up button test depends on this when it
            // reads a colour out of the picked ID.
            EXPECT_EQ(item->GetID(), int(item->GetColor()));
            const QColor got = Rgb(item->GetColor());
            const QColor want = QtShade(themes[col], shades[row][col]);
            // One step per channel is allowed because the two calculations may round differently.
            EXPECT_LE(std::abs(got.red() - want.red()), 1);
            EXPECT_LE(std::abs(got.green() - want.green()), 1);
            EXPECT_LE(std::abs(got.blue() - want.blue()), 1);
            EXPECT_EQ(item->GetCaption().contains('%'), shades[row][col] != 0);
            if (col == 0)
                column0.insert(item->GetColor());
            if (col == 1)
                column1.insert(item->GetColor());
        }
    }
    EXPECT_EQ(column0.size(), 6);
    EXPECT_EQ(column1.size(), 6);
}

TEST(ColorGallery, StandardColors)
{
    CGalleryItems items;
    AddStandardColors(items);
    ASSERT_EQ(items.GetItemCount(), 10);
    const char* names[10] = {"Dark Red", "Red", "Orange", "Yellow", "Light Green",
                             "Green", "Light Blue", "Blue", "Dark Blue", "Purple"};
    const QColor colors[10] = {{192, 0, 0},   {255, 0, 0},   {255, 192, 0}, {255, 255, 0}, {146, 208, 80},
                               {0, 176, 80},  {0, 176, 240}, {0, 112, 192}, {0, 32, 96},   {112, 48, 160}};
    for (int i = 0; i < 10; ++i) {
        const CGalleryItemStateColor* item = ColorItem(items, i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetCaption(), QLatin1String(names[i]));
        EXPECT_EQ(Rgb(item->GetColor()), colors[i]);
        // A single row has no neighbours to join, so each cell has both margins: 13 + 2 + 2 = 17.
        EXPECT_TRUE(item->HasTopMargin() && item->HasBottomMargin());
        EXPECT_EQ(item->GetSize(), QSize(17, 17));
    }
}

TEST(ColorGallery, Drawing)
{
    const QColor back(1, 2, 3), grid(197, 197, 197), red(255, 0, 0);
    // Draws one red item on a background it does not use itself, so a pixel the item leaves alone
    // is recognisable as `back`. The image takes its height from the item, which depends on the
    // margins.
    auto draw = [&](bool top, bool bottom, bool selected, bool checked) {
        CGalleryItemStateColor item(0x0000FF, "Red", top, bottom);
        QImage img(17, item.GetSize().height(), QImage::Format_RGB32);
        img.fill(back);
        QPainter p(&img);
        item.Draw(p, img.rect(), selected, checked);
        return img;
    };
    auto at = [](const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); };

    const QImage both = draw(true, true, false, false);
    EXPECT_EQ(at(both, 8, 1), back);   // margin above
    EXPECT_EQ(at(both, 8, 2), grid);   // top line
    EXPECT_EQ(at(both, 2, 8), grid);   // left line
    EXPECT_EQ(at(both, 14, 8), grid);  // right line
    EXPECT_EQ(at(both, 1, 8), back);   // 2 pixels free on the left
    EXPECT_EQ(at(both, 15, 8), back);
    EXPECT_EQ(at(both, 8, 14), grid);  // bottom line
    EXPECT_EQ(at(both, 8, 15), back);
    EXPECT_EQ(at(both, 8, 8), red);

    const QImage none = draw(false, false, false, false);
    ASSERT_EQ(none.height(), 13);
    // Without margins the fill and the side lines begin at y = 0, so cells stacked in a column
    // join without a gap.
    EXPECT_EQ(at(none, 8, 0), red);    // no top line: the colour reaches the edge
    EXPECT_EQ(at(none, 8, 12), red);
    EXPECT_EQ(at(none, 2, 0), grid);

    // Selection replaces the grid line with an outer and an inner line, one pixel each, and leaves
    // the colour in the middle visible. Checking uses another outer colour with the same inner
    // one.
    const QImage selected = draw(true, true, true, false);
    EXPECT_EQ(at(selected, 2, 8), QColor(242, 148, 54));
    EXPECT_EQ(at(selected, 3, 8), QColor(255, 226, 148));
    EXPECT_EQ(at(selected, 8, 8), red);
    const QImage checked = draw(true, true, false, true);
    EXPECT_EQ(at(checked, 8, 2), QColor(239, 72, 16));
    EXPECT_EQ(at(checked, 8, 3), QColor(255, 226, 148));
}

TEST(ColorGallery, PopupButtonReportsThePickedColour)
{
    CGalleryItems items;
    items.SetItemSize(QSize(17, 17));
    items.AddLabel(QStringLiteral("테마 색상"));
    AddShadedColors(items, 0);
    items.AddLabel(QStringLiteral("기본 색상"));
    AddStandardColors(items);
    // One label, 60 shades, a second label and 10 standard colours make 72.
    ASSERT_EQ(items.GetItemCount(), 72);

    // The button receives a pointer to the items, which are declared first and therefore outlive
    // it.
    CGalleryPopupButton button(117, QStringLiteral("접수"), &items);
    CGalleryControl* gallery = button.Gallery();
    // The button is not shown here, so the layout is requested directly before the rectangles are
    // read.
    gallery->Relayout();
    // Everything fits the 171 x 145 control.
    for (int i = 0; i < items.GetItemCount(); ++i)
        EXPECT_TRUE(gallery->rect().contains(gallery->ItemRect(i))) << i;
    EXPECT_EQ(gallery->ItemRect(12).topLeft(), QPoint(17, gallery->ItemRect(1).top() + 17)); // row 1, column 1
    EXPECT_EQ(gallery->HitTest(gallery->ItemRect(0).center()), -1);                            // a label

    QSignalSpy spy(&button, &CGalleryPopupButton::itemPicked);
    // The standard colours start at 1 + 60 + 1 = 62, and blue is number 7 among them, counted from
    // 0.
    const int blue = 69; // the standard "Blue"
    QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->ItemRect(blue).center());
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 117);
    // The signal carries the button's own number first and the picked item's ID second. That ID is
    // the colour, passed as an int.
    EXPECT_EQ(Rgb(quint32(spy[0][1].toInt())), QColor(0, 112, 192));
    gallery->SetCheckedItem(spy[0][1].toInt());
    EXPECT_EQ(gallery->GetCheckedItem(), int(ColorToColorref(QColor(0, 112, 192))));
}
