/*
 * Draws a one-page signature receipt and prints it. The opener supplies the IDs, the order and the
 * orderer's district; the first show event then fills the text cells and reads both signatures.
 * The window's paint event and the print button share DrawReceipt, which takes the device's
 * resolution and works in 0.1 mm units, so screen and paper get the same layout. The dialog is
 * accepted only after the page has been drawn to the printer, and a failure or cancellation before
 * that leaves it open.
 */
#include "dispatch/CDlgSignPrint.h"

#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/SignStrokes.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "services/CDispatchService.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <iterator>

namespace {

// Left edges of the six text columns, as offsets from the frame's left side: column 3 starts at
// 120 + 935 = 1055. The grid lines in DrawReceipt repeat these offsets as literals, so both must
// change together.
constexpr int kColumns[] = {0, 250, 640, 935, 1200, 1600}; // from L
// Lower edge of the signature headings, -130 - 525 = -655; the signature area runs from here down
// to B.
constexpr int kSignTop = CDlgSignPrint::T - 525;

// A font whose cell (ascent and descent) is `cellUnits` high on the device.
// The families the receipt names come first; Noto CJK stands in where they
// are not installed.
QFont CellFont(const QStringList& families, double cellUnits, double unitsToPixels, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    f.setPixelSize(1000);
    const QFontMetricsF fm(f);
    const double cell = fm.ascent() + fm.descent();
    const double em = cell > 0 ? 1000.0 / cell : 1.0;
    f.setPixelSize(qMax(1, qRound(cellUnits * unitsToPixels * em)));
    return f;
}

QStringList SerifFamilies()
{
    return {QStringLiteral("바탕체"), QStringLiteral("Noto Serif CJK KR"), QStringLiteral("Noto Sans CJK KR")};
}

QStringList SansFamilies()
{
    return {QStringLiteral("맑은고딕"), QStringLiteral("Noto Sans CJK KR")};
}

} // namespace

CDlgSignPrint::CDlgSignPrint(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("서명 인쇄"));
    setSizeGripEnabled(true);
    // At 96 dpi the frame's right edge falls near pixel 756 and its bottom edge near 491, which
    // leaves a strip for the buttons below it.
    resize(790, 540); // 486 x 316 dialog units, widened to the receipt

    // Enter closes nothing: no button is the default.
    auto* print = new QPushButton(QStringLiteral("인쇄"), this);
    print->setObjectName(QString::number(IDC_PRINT));
    print->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, [this] { OnBnClickedPrint(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgSignPrint::~CDlgSignPrint() = default;

void CDlgSignPrint::SetOrder(const CObjOrder* order)
{
    m_pOrder = order ? std::make_unique<const CObjOrder>(*order) : nullptr;
}

void CDlgSignPrint::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSignPrint::OnInitDialog()
{
    m_bInitialised = true;
    LoadReceipt();
}

// Fills the cells from the order copy, the rider's name from the open document and the signatures
// from the service. Without an order the party, date and fare cells keep what they held.
void CDlgSignPrint::LoadReceipt()
{
    if (const CObjOrder* o = m_pOrder.get()) {
        // Must follow the order of enum Cell, as the 15 texts are copied by position into cells 0
        // to 14. The district is read from its own cell, so the copy puts the opener's value back
        // unchanged.
        const QString cells[] = {
            o->m_strCustomerName, o->m_strCustomerDept, o->m_strCustomerPerson, o->m_strCustomerPhone,
            m_strCell[CellOrderDistrict],
            o->m_strStartName,    o->m_strStartDept,    o->m_strStartPerson,    o->m_strStartPhone,
            o->m_strStartPlace.left(8),
            o->m_strDestName,     o->m_strDestDept,     o->m_strDestPerson,     o->m_strDestPhone,
            o->m_strDestPlace.left(8),
        };
        std::copy(std::begin(cells), std::end(cells), m_strCell.begin());
        const QDate d = o->m_dtReceive.date();
        // Month and day are not padded: the fifth of March ends in "-3-5".
        m_strCell[CellDate] = QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day());
        m_strCell[CellFare] = QStringLiteral(" %1 원").arg(FormatMoney(o->m_nTotalFare));
    }
    // Cleared first, so a rider who is not in the document's map leaves the cell blank instead of
    // showing an earlier name.
    m_strCell[CellRider].clear();
    if (const CPloverDoc* doc = m_app.Document()) {
        const auto it = doc->m_mapPaneRider.find(m_nRiderID);
        if (it != doc->m_mapPaneRider.end() && it->second)
            m_strCell[CellRider] = it->second->m_strName;
    }
    const auto read = CDispatchService(m_app).LoadSignatures(m_nOrderID, m_nKind, m_nRiderID, kMaxSignBytes, INT_MAX);
    m_nSignInfo = read->nSignInfo;
    m_abStartSign = read->start;
    m_abDestSign = read->dest;
    update();
}

QTransform CDlgSignPrint::MetricTransform(double dpiX, double dpiY)
{
    // An inch is 254 units of 0.1 mm, and the minus sign turns y upward. At 300 dpi the frame's
    // top-left corner (120, -130) lands about 142 pixels right and 154 down.
    return QTransform::fromScale(dpiX / 254.0, -dpiY / 254.0);
}

void CDlgSignPrint::DrawReceipt(QPainter& dc, double dpiX, double dpiY) const
{
    dc.save();
    const QTransform base = dc.worldTransform();
    const QTransform metric = MetricTransform(dpiX, dpiY);
    // Applies the metric scale first and the caller's own transform after it, so the receipt still
    // follows any offset or scale already set on the painter.
    const QTransform world = metric * base;
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setWorldTransform(world);

    // 1. the frame, white inside
    dc.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    dc.setBrush(Qt::white);
    // B is the smaller y, so passing it first gives the rectangle a positive height of 1170 units.
    dc.drawRect(QRectF(QPointF(L, B), QPointF(R, T)));
    // 2. the grid
    dc.setPen(QPen(Qt::black, 1));
    // Five text rows of 75 units, then a 150-unit band for the signature headings.
    for (int dy : {75, 150, 225, 300, 375, 525})
        dc.drawLine(QPointF(L, T - dy), QPointF(R, T - dy));
    for (int dx : {250, 640, 1200, 1600})
        dc.drawLine(QPointF(L + dx, T), QPointF(L + dx, T - 375));
    // The only column line that runs to the bottom: below the rows it separates the two
    // signatures.
    dc.drawLine(QPointF(L + 935, T), QPointF(L + 935, B));

    // 3-6. texts, their top-left at the point, upright on the device
    const double unitsToPixels = dpiY / 254.0;
    const QFont label = CellFont(SerifFamilies(), 40, unitsToPixels, true);
    const QFont title = CellFont(SerifFamilies(), 60, unitsToPixels, true);
    const QFont value = CellFont(SansFamilies(), 40, unitsToPixels, false);
    // Text drawn under the metric transform would come out upside down, because y points upward
    // there. Only the anchor point is mapped to device pixels; the glyphs are then drawn with a
    // plain translation, lowered by the ascent because drawText expects a baseline.
    auto text = [&](const QFont& font, int x, int y, const QString& s) {
        if (s.isEmpty())
            return;
        const QPointF at = metric.map(QPointF(x, y));
        dc.setWorldTransform(QTransform::fromTranslate(at.x(), at.y()) * base);
        dc.setFont(font);
        dc.setPen(Qt::black);
        dc.drawText(QPointF(0, QFontMetricsF(font).ascent()), s);
    };
    // Insets the text 30 units from the cell's left edge and 20 from its top: row 1, column 1
    // starts at (400, -225).
    auto cellText = [&](const QFont& font, int row, int column, const QString& s) {
        text(font, L + kColumns[column] + 30, T - 20 - RowHeight * row, s);
    };
    const char* const heads[] = {"구    분", "고 객 명", "부    서", "담    당", "전 화 번 호", "기 준 동"};
    for (int c = 0; c < 6; ++c)
        cellText(label, 0, c, QString::fromUtf8(heads[c]));
    const char* const rows[] = {"의 뢰 자", "출 발 지", "도 착 지", "주문일자"};
    for (int r = 0; r < 4; ++r)
        cellText(label, r + 1, 0, QString::fromUtf8(rows[r]));
    cellText(label, 4, 2, QStringLiteral("요    금"));
    cellText(label, 4, 4, QStringLiteral("처 리 기 사"));
    text(title, L + 100, T - 425, QStringLiteral("출 발 지 서 명"));
    text(title, L + 935 + 100, T - 425, QStringLiteral("도 착 지 서 명"));
    // The index relies on five cells per party in enum Cell: r = 1, c = 4 gives 9, CellStartDong.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            cellText(value, r + 1, c + 1, m_strCell[size_t(r * 5 + c)]);
    // Row 4 alternates labels and values, so its values sit in columns 1, 3 and 5.
    cellText(value, 4, 1, m_strCell[CellDate]);
    cellText(value, 4, 3, m_strCell[CellFare]);
    cellText(value, 4, 5, m_strCell[CellRider]);

    // 7. the signatures at 0.9 scale from their pad's origin
    auto signature = [&](const QByteArray& strokes, int originX) {
        dc.setWorldTransform(QTransform::fromTranslate(originX, kSignTop - 3) * world);
        dc.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const SignStroke& s : ReadSignStrokes(strokes, kSignPrintStrokeMax)) {
            // Negates y because pad points count downward. For the start signature, pad point
            // (100, 50) becomes (90, -45), which is (213, -703) on the receipt. The cast truncates
            // toward zero, so a point at x = 1 becomes 0 and fails the test below.
            auto scaled = [](const QPoint& p) { return QPoint(int(0.9 * p.x()), int(-0.9 * p.y())); };
            QPoint last = scaled(s.front());
            for (size_t i = 1; i < s.size(); ++i) {
                const QPoint p = scaled(s[i]);
                if (p.x() > 0 && p.y() < 0) {
                    dc.drawLine(last, p);
                    last = p;
                }
            }
        }
    };
    signature(m_abStartSign, L + 3);
    signature(m_abDestSign, L + 935 + 3);
    // 8. the painter as it was
    dc.restore();
}

void CDlgSignPrint::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    // the background: grey, with a grey frame
    dc.setPen(QPen(QColor(128, 128, 128), 1));
    dc.setBrush(QColor(128, 128, 128));
    // One pixel smaller than the widget, so the outline's right and bottom edges stay visible.
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
    DrawReceipt(dc, logicalDpiX(), logicalDpiY());
}

void CDlgSignPrint::OnBnClickedPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // The hook, when set, replaces the system lookup. It must set up the printer it is given, or
    // return false to stop printing here.
    const bool hasPrinter = m_pfnDefaultPrinter ? m_pfnDefaultPrinter(printer) : [&printer] {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        printer.setPrinterName(info.printerName());
        return true;
    }();
    if (!hasPrinter)
        return;
    // Copies and collation stay with the printer's settings.
    printer.setResolution(300);
    printer.setDocName(QStringLiteral("MyDocument"));
    QPrintDialog ask(&printer, this);
    ask.setOption(QAbstractPrintDialog::PrintToFile, false);
    ask.setOption(QAbstractPrintDialog::PrintSelection, false);
    ask.setOption(QAbstractPrintDialog::PrintPageRange, false);
    ask.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    ask.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    const int rc = m_pfnRunPrintDialog ? m_pfnRunPrintDialog(ask) : ask.exec();
    if (rc != QDialog::Accepted)
        return;
    QPainter dc;
    if (!dc.begin(&printer)) {
        AfxMessageBox(QStringLiteral("프린터를 열지 못해 인쇄하지 못했습니다."));
        return;
    }
    // Uses the resolution the printer reports, so the millimetre layout holds even if it differs
    // from the 300 requested.
    DrawReceipt(dc, printer.logicalDpiX(), printer.logicalDpiY());
    // Finishes the print job before the dialog closes.
    dc.end();
    accept();
}
