// The signature view and the receipt drawn into images, and the receipt
// printed to a PDF file: boxes, stretching, skipped points, the receipt's
// lines and values at their 0.1 mm places, and the print flow's exits.
#include "core/CPloverApp.h"
#include "dispatch/CDlgSign.h"
#include "dispatch/CDlgSignPrint.h"
#include "signatures/SignData.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The bounding box of the dark pixels inside `area` (null when none).
QRect DarkBox(const QImage& img, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Dark(img, x, y))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

const QRect kStartBox(15, 30, 230, 190);
const QRect kDestBox(275, 30, 230, 190);

QImage PaintView(CDlgSign& dlg)
{
    QImage img(dlg.size(), QImage::Format_RGB32);
    img.fill(Qt::red); // the view paints every pixel it owns
    QPainter dc(&img);
    dlg.OnPaint(dc);
    return img;
}

TEST(SignView, WithoutSignaturesTwoWhiteTitledBoxes)
{
    CPloverApp app;
    CDlgSign dlg(app);
    const QImage img = PaintView(dlg);
    EXPECT_EQ(img.pixel(300, 260), qRgb(255, 255, 255)); // the client area is white
    // the two frames, (10, 5)-(250, 230) and (270, 5)-(510, 230)
    for (const QPoint& p : {QPoint(10, 120), QPoint(249, 120), QPoint(130, 5), QPoint(130, 229), QPoint(270, 120),
                            QPoint(509, 120), QPoint(390, 229)})
        EXPECT_TRUE(Dark(img, p.x(), p.y())) << p.x() << "," << p.y();
    for (const QPoint& p : {QPoint(250, 120), QPoint(130, 230), QPoint(260, 120)})
        EXPECT_FALSE(Dark(img, p.x(), p.y())) << p.x() << "," << p.y();
    // the titles at (15, 10) and (275, 10); nothing else inside the frames
    const QRect startTitle = DarkBox(img, QRect(11, 6, 238, 23));
    const QRect destTitle = DarkBox(img, QRect(271, 6, 238, 23));
    ASSERT_FALSE(startTitle.isNull());
    ASSERT_FALSE(destTitle.isNull());
    EXPECT_GE(startTitle.left(), 15);
    EXPECT_LE(startTitle.left(), 20);
    EXPECT_EQ(destTitle.left() - startTitle.left(), 260);
    EXPECT_TRUE(DarkBox(img, kStartBox).isNull());
    EXPECT_TRUE(DarkBox(img, kDestBox).isNull());
    // both titles are drawn, and they differ
    EXPECT_NE(img.copy(startTitle.translated(0, 0)), img.copy(startTitle.translated(260, 0)));
}

TEST(SignView, TinyStrokeIsStretchedOverItsBox)
{
    CPloverApp app;
    CDlgSign dlg(app);
    // (10, 10) to (12, 12): on the canvas (10, 20) to (12, 22), stretched
    // from (0, 0)-(17, 27) into 230 x 190
    dlg.m_abDestSign = Stroke({{10, 10}, {12, 12}});
    const QImage img = PaintView(dlg);
    EXPECT_TRUE(DarkBox(img, kStartBox).isNull());
    const QRect drawn = DarkBox(img, kDestBox);
    ASSERT_FALSE(drawn.isNull());
    // 2 canvas pixels of pen and 2 of run: several box pixels each way
    EXPECT_GE(drawn.width(), 3 * 230 / 17);
    EXPECT_GE(drawn.height(), 3 * 190 / 27);
    // where the stroke lies on the canvas: its right half, its lower third
    EXPECT_GT(drawn.left(), kDestBox.left() + 230 * 8 / 17);
    EXPECT_LT(drawn.right(), kDestBox.left() + 230 * 15 / 17);
    EXPECT_GT(drawn.top(), kDestBox.top() + 190 * 17 / 27);
    EXPECT_LE(drawn.bottom(), kDestBox.bottom());
}

TEST(SignView, BigSignatureShrunkKeepsItsLines)
{
    // a 2-pixel line on a canvas wider than the box stays drawn along its length
    const QImage box = CDlgSign::StretchedSignature(Stroke({{1, 100}, {1200, 100}, {1200, 900}}), QSize(230, 190));
    int columns = 0;
    for (int x = 0; x < 230; ++x)
        columns += DarkBox(box, QRect(x, 0, 1, 190)).isNull() ? 0 : 1;
    EXPECT_GE(columns, 225);
    // the vertical run lies at the right edge: x 1200 of 1205
    EXPECT_FALSE(DarkBox(box, QRect(226, 60, 4, 120)).isNull());
}

TEST(SignView, PointsLeftOfOrAboveTheCanvasAreNeverDrawnTo)
{
    // On a canvas of the signature's own size each pixel is the canvas's.
    struct Case {
        const char* name;
        QByteArray strokes;
        QSize canvas; // (X + 5, Y + 5)
        std::vector<QPoint> dark;
        std::vector<QPoint> light;
    };
    const Case cases[] = {
        // (20, 30) to (40, 30); (-10, 110) and (30, 0) skipped, the pen stays at (20, 30)
        {"x <= 0 and y + 10 <= 0 skipped", Stroke({{20, 20}, {-10, 100}, {30, -10}, {40, 20}}), {45, 115},
         {{25, 30}, {35, 30}},
         {{5, 70}, {12, 51}, {25, 15}, {28, 6}, {30, 60}}},
        {"x = 0 skipped too", Stroke({{20, 20}, {0, 60}, {30, 20}}), {35, 75}, {{25, 30}}, {{10, 50}, {3, 64}}},
        // a stroke may start left of the canvas: its first line is drawn
        {"a stroke starts at x < 0", Stroke({{-20, 40}, {20, 40}}), {25, 55}, {{2, 50}, {15, 50}}, {{10, 30}}},
    };
    for (const Case& c : cases) {
        const QImage img = CDlgSign::StretchedSignature(c.strokes, c.canvas);
        for (const QPoint& p : c.dark)
            EXPECT_TRUE(Dark(img, p.x(), p.y())) << c.name << " dark " << p.x() << "," << p.y();
        for (const QPoint& p : c.light)
            EXPECT_FALSE(Dark(img, p.x(), p.y())) << c.name << " light " << p.x() << "," << p.y();
    }
}

// The receipt at 254 dpi: one pixel is 0.1 mm, pixel (x, -y) is unit (x, y).
QImage DrawReceipt(const CDlgSignPrint& dlg)
{
    QImage img(2100, 1400, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter dc(&img);
    dlg.DrawReceipt(dc, 254, 254);
    return img;
}

TEST(SignReceipt, LinesAtTheirPlaces)
{
    CPloverApp app;
    CDlgSignPrint dlg(app);
    const QImage img = DrawReceipt(dlg);
    EXPECT_EQ(img.pixel(60, 60), qRgb(128, 128, 128)); // outside the frame: untouched
    EXPECT_EQ(img.pixel(600, 1000), qRgb(255, 255, 255));
    // the frame (120, -130)-(2000, -1300), 2 units wide
    for (const QPoint& p : {QPoint(120, 700), QPoint(2000, 700), QPoint(1000, 130), QPoint(1000, 1300)})
        EXPECT_TRUE(Dark(img, p.x(), p.y())) << p.x() << "," << p.y();
    // rows at T - 75 ... T - 375 and T - 525, none at T - 450
    for (int y : {205, 280, 355, 430, 505, 655})
        EXPECT_TRUE(Dark(img, 1900, y)) << y;
    EXPECT_FALSE(Dark(img, 1900, 580));
    // columns down to T - 375 at 250, 640, 1200 and 1600; 935 down to B
    for (int x : {370, 760, 1320, 1720}) {
        EXPECT_TRUE(Dark(img, x, 480)) << x;
        EXPECT_FALSE(Dark(img, x, 635)) << x;
        EXPECT_FALSE(Dark(img, x, 1000)) << x;
    }
    EXPECT_TRUE(Dark(img, 1055, 1000));
    // the two signature titles, in 60-unit letters at (L + 100, T - 425)
    const QRect startTitle = DarkBox(img, QRect(125, 507, 925, 146));
    const QRect destTitle = DarkBox(img, QRect(1060, 507, 935, 146));
    ASSERT_FALSE(startTitle.isNull());
    EXPECT_NEAR(startTitle.left(), 220, 12);
    EXPECT_GE(startTitle.top(), 555);
    EXPECT_GT(startTitle.height(), 30);
    EXPECT_LE(startTitle.bottom(), 555 + 60);
    EXPECT_NEAR(destTitle.left() - startTitle.left(), 935, 6);
}

TEST(SignReceipt, ValuesAtTheirCells)
{
    CPloverApp app;
    CDlgSignPrint dlg(app);
    const QImage blank = DrawReceipt(dlg);
    for (QString& cell : dlg.m_strCell)
        cell = QStringLiteral("가나다");
    const QImage filled = DrawReceipt(dlg);
    struct Place {
        int row, column; // column offset from L
    };
    std::vector<Place> places;
    for (int row = 1; row <= 3; ++row)
        for (int column : {250, 640, 935, 1200, 1600})
            places.push_back({row, column});
    for (int column : {250, 935, 1600})
        places.push_back({4, column});
    for (const Place& p : places) {
        // the cell's text area: from (L + column + 30, T - 20 - 75 row), 40 units high
        const int x = 120 + p.column + 30, top = 130 + 20 + 75 * p.row;
        const QRect area(x - 5, top - 5, 150, 55);
        EXPECT_TRUE(DarkBox(blank, area.adjusted(6, 6, 0, -6)).isNull()) << p.row << "/" << p.column;
        const QRect text = DarkBox(filled, area);
        ASSERT_FALSE(text.isNull()) << p.row << "/" << p.column;
        EXPECT_NEAR(text.left(), x, 6) << p.row << "/" << p.column;
        EXPECT_GE(text.top(), top) << p.row << "/" << p.column;
        EXPECT_LE(text.bottom(), top + 40) << p.row << "/" << p.column;
    }
    // row 4 holds no value under 요금 and 처리기사: those stay labels
    EXPECT_EQ(DarkBox(blank, QRect(120 + 640, 430, 295, 75)), DarkBox(filled, QRect(120 + 640, 430, 295, 75)));
}

TEST(SignReceipt, SignaturesAtNineTenths)
{
    CPloverApp app;
    CDlgSignPrint dlg(app);
    // (100, 100) to (200, 100): from the pad origin (123, -658), (90, -90) to (180, -90)
    dlg.m_abStartSign = Stroke({{100, 100}, {200, 100}});
    // a point with x <= 1 (0.9 x truncates to 0) is skipped; then (180, -90)
    dlg.m_abDestSign = Stroke({{100, 100}, {1, 200}, {-40, 150}, {200, 100}});
    const QImage img = DrawReceipt(dlg);
    EXPECT_TRUE(Dark(img, 123 + 135, 658 + 90));
    EXPECT_FALSE(Dark(img, 123 + 135, 658 + 80));
    EXPECT_FALSE(Dark(img, 123 + 60, 658 + 90));
    const int dest = 120 + 935 + 3;
    EXPECT_TRUE(Dark(img, dest + 135, 658 + 90));
    // the skipped points got no line: between (90, -90) and (0, -180)
    EXPECT_FALSE(Dark(img, dest + 45, 658 + 135));
    EXPECT_FALSE(Dark(img, dest + 20, 658 + 150));
    // the pen is 4 units wide
    const QRect line = DarkBox(img, QRect(123 + 100, 658 + 80, 40, 20));
    EXPECT_GE(line.height(), 3);
    EXPECT_LE(line.height(), 6);
}

// The receipt's print: the printer set up to write a PDF file, or none.
class SignPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("receipt.pdf"));
        dlg.m_abStartSign = Stroke({{100, 100}, {200, 150}});
        dlg.m_strCell[CDlgSignPrint::CellOrderName] = QStringLiteral("홍길동");
        dlg.m_pfnDefaultPrinter = [this](QPrinter& printer) {
            if (!hasPrinter)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        dlg.m_pfnRunPrintDialog = [this](QPrintDialog& ask) {
            ++asked;
            printToFile = ask.testOption(QAbstractPrintDialog::PrintToFile);
            pageRange = ask.testOption(QAbstractPrintDialog::PrintPageRange);
            selection = ask.testOption(QAbstractPrintDialog::PrintSelection);
            resolution = ask.printer()->resolution();
            docName = ask.printer()->docName();
            return answer;
        };
    }

    CPloverApp app;
    CDlgSignPrint dlg{app};
    RecordingMessageSink sink;
    QTemporaryDir dir;
    QString pdf;
    bool hasPrinter = true;
    int answer = QDialog::Accepted;
    int asked = 0;
    bool printToFile = true, pageRange = true, selection = true;
    int resolution = 0;
    QString docName;
};

TEST_F(SignPrint, OnePageThenTheViewCloses)
{
    dlg.OnBnClickedPrint();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(printToFile);
    EXPECT_FALSE(pageRange);
    EXPECT_FALSE(selection);
    EXPECT_EQ(resolution, 300);
    EXPECT_EQ(docName, QStringLiteral("MyDocument"));
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(SignPrint, NoPrinterOrCancelPrintsNothing)
{
    struct Case {
        const char* name;
        bool printer;
        int answer;
        int asked;
    };
    for (const Case& c : {Case{"no default printer", false, QDialog::Accepted, 0},
                          Case{"cancelled", true, QDialog::Rejected, 1}}) {
        hasPrinter = c.printer;
        answer = c.answer;
        asked = 0;
        dlg.setResult(0);
        dlg.OnBnClickedPrint();
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(dlg.result(), 0) << c.name; // the view stays open
        EXPECT_FALSE(QFile::exists(pdf)) << c.name;
        EXPECT_TRUE(sink.boxes.isEmpty()) << c.name;
    }
}

TEST(SignView, PrintCarriesTheViewsValuesAndClosesBothOnlyAfterAPrint)
{
    CPloverApp app;
    CDlgSign dlg(app);
    dlg.m_nOrderID = 41;
    dlg.m_nRiderID = 77;
    dlg.m_nKind = 1;
    dlg.m_nSignInfo = 5;
    dlg.m_strDistrict = QStringLiteral("역삼동");
    for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        int shown = 0;
        dlg.m_pfnRunModal = [&](QDialog& d) {
            auto& print = dynamic_cast<CDlgSignPrint&>(d);
            ++shown;
            EXPECT_EQ(print.m_nOrderID, 41);
            EXPECT_EQ(print.m_nRiderID, 77);
            EXPECT_EQ(print.m_nKind, 1);
            EXPECT_EQ(print.m_nSignInfo, 5);
            EXPECT_EQ(print.m_strCell[CDlgSignPrint::CellOrderDistrict], QStringLiteral("역삼동"));
            EXPECT_EQ(print.Order(), nullptr);
            return answer;
        };
        dlg.setResult(0);
        dlg.OnBnClickedPrint();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(dlg.result(), answer == QDialog::Accepted ? int(QDialog::Accepted) : 0) << answer;
    }
}

} // namespace
