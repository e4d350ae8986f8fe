/*
 * Paints a message card into an off-screen image, which paintEvent then copies to the widget.
 * Create allocates that image, so DrawCell has nothing to paint on before it. Mouse moves and
 * leaving the card pass through TrackHover, which repaints when the hover state flips, while
 * clicks go to the parent as messages carrying m_nMsgID. The public fields are read only while
 * drawing, so new text shows after the next DrawCell.
 */
#include "controls/CCellWnd.h"

#include "core/CodePage.h"
#include "platform/CWindowMessage.h"
#include "platform/ClientLook.h"
#include "platform/WindowMessages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The phone-shaped card frame: the normal and the highlighted picture.
void DrawCardFrame(QPainter& p, bool highlighted)
{
    const QRectF body(5.5, 8.5, 117, 135);
    QPainterPath path;
    path.addRoundedRect(body, 10, 10);
    p.fillPath(path, highlighted ? QColor(255, 236, 200) : QColor(236, 240, 246));
    p.setPen(QPen(highlighted ? QColor(214, 150, 60) : QColor(150, 160, 175), 1));
    p.drawPath(path);
    p.fillRect(QRect(13, 34, 103, 103), Qt::white);
}
} // namespace

CCellWnd::CCellWnd() : QWidget(nullptr), m_font(ClientLook::Font(QStringLiteral("굴림체"), 9))
{
    // Without tracking, move events would arrive only while a button is held and the hover colour
    // would not follow the mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CCellWnd::~CCellWnd() = default;

void CCellWnd::Create(QWidget* parent, int id)
{
    setParent(parent);
    setObjectName(QString::number(id));
    setFixedSize(kWidth, kHeight);
    // The fixed size must be set first, because the image takes its dimensions from size().
    m_memBitmap = QImage(size(), QImage::Format_RGB32);
    DrawCell();
    show();
}

QString CCellWnd::CounterText(const QString& text)
{
    // The width of 2 pads short counts: "hello" gives " 5/80".
    return QString::asprintf("%2d/80", int(WideToAnsi(text).size()));
}

void CCellWnd::DrawCell()
{
    if (m_memBitmap.isNull())
        return;
    QPainter p(&m_memBitmap);
    // A white hatch on the white background of a new picture.
    p.fillRect(m_memBitmap.rect(), Qt::white);
    p.fillRect(m_memBitmap.rect(), QBrush(Qt::white, Qt::HorPattern));
    DrawCardFrame(p, m_bHover || m_bSelected);
    QColor text = palette().color(QPalette::WindowText);
    if (m_bSelected) {
        p.setPen(QPen(QColor(127, 63, 10), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(5, 8), QPoint(123, 144)));
        p.drawRect(QRect(QPoint(13, 34), QPoint(116, 137)));
        text = QColor(0, 127, 127);
    }
    // Tested after the selection, so a selected card under the mouse keeps its frames but shows
    // the hover text colour.
    if (m_bHover)
        text = QColor(127, 0, 127);
    p.setFont(m_font);
    p.setPen(text);
    p.drawText(QRect(16, 38, 101, 103), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_strText);
    // drawText with a point places the baseline there; adding the ascent puts the top of the text
    // at y = 16.
    p.drawText(QPoint(50, 16 + p.fontMetrics().ascent()), CounterText(m_strText));
    p.end();
    update();
}

void CCellWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_memBitmap.isNull())
        p.drawImage(0, 0, m_memBitmap);
}

void CCellWnd::TrackHover(const QPoint& pos)
{
    const bool inside = rect().contains(pos);
    if (inside != m_bHover) {
        m_bHover = inside;
        DrawCell();
    }
}

void CCellWnd::mouseMoveEvent(QMouseEvent* event) { TrackHover(event->position().toPoint()); }

// (-1, -1) lies outside any card, so this always ends the hover.
void CCellWnd::leaveEvent(QEvent*) { TrackHover(QPoint(-1, -1)); }

void CCellWnd::mousePressEvent(QMouseEvent* event)
{
    // A selected card stays silent on further clicks until m_bSelected is cleared from outside;
    // this class does not clear it.
    if (event->button() != Qt::LeftButton || m_bSelected)
        return;
    // Set before sending, so a parent that handles the message at once finds the card already
    // selected.
    m_bSelected = true;
    SendWindowMessage(parentWidget(), UM_CELL_SELECTED, quintptr(m_nMsgID), 0);
    update();
}

void CCellWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SendWindowMessage(parentWidget(), UM_CELL_DBLCLK, quintptr(m_nMsgID), 0);
}
