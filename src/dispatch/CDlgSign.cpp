/*
 * Shows an order's pickup and destination signatures side by side and opens the printable receipt.
 * The caller sets the order, kind and rider IDs before showing the dialog, because the first show
 * event reads the signatures with them. Loading stores the raw stroke bytes and drops both cached
 * images; the next paint turns the bytes into box-sized images and keeps them for later paints.
 * Printing hands the IDs, district and order to the receipt dialog, and an accepted receipt closes
 * this dialog too.
 */
#include "dispatch/CDlgSign.h"

#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgSignPrint.h"
#include "dispatch/SignStrokes.h"
#include "services/CDispatchService.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Upper bound for each side of the working canvas: a far-off point cannot make the image larger
// than this, and what lies beyond is clipped.
constexpr int kCanvas = 3000;
const QSize kBox(230, 190);
const QPoint kStartBox(15, 30);
const QPoint kDestBox(275, 30);

} // namespace

CDlgSign::CDlgSign(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("픽업확인"));
    // Fixed, because OnPaint draws the boxes at constant pixel positions.
    setFixedSize(527, 276); // 351 x 170 dialog units

    auto* print = new QPushButton(QStringLiteral("인쇄"), this);
    print->setObjectName(QString::number(IDC_PRINT));
    print->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, [this] { OnBnClickedPrint(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where CObjOrder is complete; the header only forward-declares it, and unique_ptr
// needs the full type to delete the copy.
CDlgSign::~CDlgSign() = default;

void CDlgSign::SetOrder(const CObjOrder* order)
{
    m_pOrder = order ? std::make_unique<const CObjOrder>(*order) : nullptr;
}

void CDlgSign::showEvent(QShowEvent* event)
{
    // Guards the load, so hiding and showing the dialog again does not read the signatures a
    // second time.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSign::OnInitDialog()
{
    m_bInitialised = true;
    if (m_nKind == 1)
        setWindowTitle(QStringLiteral("서명 확인"));
    LoadSignatures();
}

void CDlgSign::LoadSignatures()
{
    const auto read = CDispatchService(m_app).LoadSignatures(m_nOrderID, m_nKind, m_nRiderID, kMaxSignBytes, kMaxRows);
    // A failed call leaves both empty: the boxes stay white.
    m_nSignInfo = read->nSignInfo;
    m_abStartSign = read->start;
    m_abDestSign = read->dest;
    // A null image is OnPaint's signal to rebuild. Without this reset a reload would keep showing
    // the previous signatures.
    m_imgStart = QImage();
    m_imgDest = QImage();
    update();
}

QImage CDlgSign::StretchedSignature(const QByteArray& strokes, QSize size)
{
    // The pad's points lie 10 pixels lower on the canvas. A line goes only to
    // a point right of and below the canvas's top-left corner; the extent
    // counts every point read.
    const std::vector<SignStroke> list = ReadSignStrokes(strokes, kSignViewStrokeMax);
    // Maxima of x 200 and y 90 give a 205 x 105 canvas. With no points the zeros still give a
    // white 5 x 5 canvas, so the stretching below has pixels to sample.
    int maxX = 0, maxY = 0;
    for (const SignStroke& s : list)
        for (const QPoint& p : s) {
            maxX = std::max(maxX, p.x());
            maxY = std::max(maxY, p.y() + 10);
        }
    const int w = std::min(maxX + 5, kCanvas), h = std::min(maxY + 5, kCanvas);
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner scope ends this painter before the canvas's pixels are read.
        QPainter dc(&canvas);
        dc.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const SignStroke& s : list) {
            QPoint last(s.front().x(), s.front().y() + 10);
            for (size_t i = 1; i < s.size(); ++i) {
                const QPoint p(s[i].x(), s[i].y() + 10);
                // A rejected point leaves `last` alone, so the next accepted point is joined to
                // the last accepted one, or to the stroke's first point, which is not tested.
                if (p.x() > 0 && p.y() > 0) {
                    dc.drawLine(last, p);
                    last = p;
                }
            }
        }
    }
    // Each box pixel takes the darkest canvas pixel it covers, so that a
    // line shrunk below a pixel stays drawn.
    QImage out(size, QImage::Format_RGB32);
    for (int ty = 0; ty < size.height(); ++ty) {
        const int y0 = int(qint64(ty) * h / size.height());
        const int y1 = std::max(y0 + 1, int(qint64(ty + 1) * h / size.height()));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(ty));
        for (int tx = 0; tx < size.width(); ++tx) {
            // Source columns for this output column. A 460-pixel canvas in a 230-pixel box gives
            // column 0 the source columns 0 and 1; a 115-pixel canvas gives columns 0 and 1 the
            // same source column 0, max() keeping the range from being empty.
            const int x0 = int(qint64(tx) * w / size.width());
            const int x1 = std::max(x0 + 1, int(qint64(tx + 1) * w / size.width()));
            QRgb darkest = qRgb(255, 255, 255);
            for (int y = y0; y < y1 && y < h; ++y) {
                const auto* src = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
                for (int x = x0; x < x1 && x < w; ++x)
                    if (qGray(src[x]) < qGray(darkest))
                        darkest = src[x];
            }
            line[tx] = darkest;
        }
    }
    return out;
}

void CDlgSign::OnPaint(QPainter& dc)
{
    dc.save();
    dc.fillRect(rect(), Qt::white);
    dc.setPen(QPen(Qt::black, 0));
    dc.setBrush(Qt::white);
    // (10, 5)-(250, 230) and (270, 5)-(510, 230), the right and bottom edges excluded
    dc.drawRect(QRect(10, 5, 239, 224));
    dc.drawRect(QRect(270, 5, 239, 224));
    dc.setFont(font());
    const int ascent = dc.fontMetrics().ascent();
    dc.drawText(QPoint(15, 10 + ascent), QStringLiteral("출발지"));
    dc.drawText(QPoint(275, 10 + ascent), QStringLiteral("도착지"));
    if (m_imgStart.isNull())
        m_imgStart = StretchedSignature(m_abStartSign, kBox);
    if (m_imgDest.isNull())
        m_imgDest = StretchedSignature(m_abDestSign, kBox);
    dc.drawImage(kStartBox, m_imgStart);
    dc.drawImage(kDestBox, m_imgDest);
    dc.restore();
}

void CDlgSign::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    OnPaint(dc);
}

void CDlgSign::OnBnClickedPrint()
{
    CDlgSignPrint dlg(m_app, this);
    // Set before the modal run, since the receipt loads its own data with these IDs when first
    // shown.
    dlg.m_nOrderID = m_nOrderID;
    dlg.m_nRiderID = m_nRiderID;
    dlg.m_nKind = m_nKind;
    dlg.m_nSignInfo = m_nSignInfo;
    dlg.m_strCell[CDlgSignPrint::CellOrderDistrict] = m_strDistrict;
    dlg.SetOrder(m_pOrder.get());
    const int rc = m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg);
    // A cancelled receipt leaves this dialog open.
    if (rc == QDialog::Accepted)
        accept();
}
