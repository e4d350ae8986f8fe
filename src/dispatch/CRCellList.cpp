/*
 * Shows a rider's orders as fixed-height lines in a widget that draws into its own image and
 * copies that image when painted. SetOrders takes a borrowed list and resets the layout; Count,
 * Sorted and OrderAt read that list afresh at each call, so a line number refers to the filtered,
 * newest-first order of the moment. Clicks, wheel steps and scroll bar moves change the selected
 * or top line and mark the image stale through Redraw. The next paint or Picture call draws it.
 */
#include "dispatch/CRCellList.h"

#include "core/AppIcons.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjRiderOrder.h"
#include "dispatch/BaechaPaint.h"
#include "document/CPloverDoc.h"
#include "platform/CImageList.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// Image i is the icon of order state i.
const CImageList& StateIcons()
{
    static const CImageList list = [] {
        CImageList l;
        AppIcons::Fill(l);
        return l;
    }();
    return list;
}

void DrawBoxText(QPainter& p, int x, int y, const QString& text)
{
    // The 40-pixel box clips long text, so a start place drawn at 20 ends by 60, before the arrow
    // at 65, and a destination drawn at 77 ends by 117, before the time at 121.
    p.drawText(QRect(x, y, 40, CRCellList::kLineHeight - 6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               text);
}

} // namespace

CRCellList::CRCellList(QWidget* parent, const CPloverDoc* doc)
    : QWidget(parent), m_pDoc(doc), m_font(BaechaPaint::Font(QStringLiteral("고딕"), 12)),
      m_fontSelected(BaechaPaint::Font(QStringLiteral("굴림"), 16, QFont::Bold))
{
    m_fontSelected.setStretch(75);
    setCursor(Qt::ArrowCursor);
    m_pScroll = new QScrollBar(Qt::Vertical, this);
    m_pScroll->setObjectName(QStringLiteral("1"));
    m_pScroll->hide();
    connect(m_pScroll, &QScrollBar::valueChanged, this, [this](int v) { Scroll(ThumbTrack, v); });
}

CRCellList::~CRCellList() = default;

void CRCellList::SetOrders(CObjRiderOrder* orders, int showCompleted)
{
    m_pOrders = orders;
    m_bShowCompleted = showCompleted != 0;
    // The selection is a line number, not an order: it stays on the same line when the list
    // changes and is dropped only when that line no longer exists.
    if (m_nSelected >= Count())
        m_nSelected = -1;
    // Fit lays out only when the size changed, but a new list also needs a new scroll range.
    // Either way the view returns to the top.
    if (!Fit())
        Layout();
    Redraw();
}

bool CRCellList::IsShown(const CObjRiderOrder& list, const CObjDetectRiderOrder& order, bool showCompleted)
{
    if (showCompleted)
        return true;
    if (order.m_nState == 6)
        return false;
    if (order.m_nState != 1)
        return true;
    // A reserved order needs company: states 1 and 6 together show nothing, while 1 and 3 show
    // both lines.
    return std::any_of(list.m_arrOrder.begin(), list.m_arrOrder.end(), [](const CObjDetectRiderOrder* o) {
        return o && o->m_nState != 1 && o->m_nState != 6;
    });
}

int CRCellList::Count() const
{
    if (!m_pOrders)
        return 0;
    int n = 0;
    for (const CObjDetectRiderOrder* o : m_pOrders->m_arrOrder)
        if (o && IsShown(*m_pOrders, *o, m_bShowCompleted))
            ++n;
    return n;
}

std::vector<CObjDetectRiderOrder*> CRCellList::Sorted() const
{
    std::vector<CObjDetectRiderOrder*> out;
    if (m_pOrders)
        for (CObjDetectRiderOrder* o : m_pOrders->m_arrOrder)
            if (o && IsShown(*m_pOrders, *o, m_bShowCompleted))
                out.push_back(o);
    // Newest first; equal times keep the list's order.
    std::stable_sort(out.begin(), out.end(), [](const CObjDetectRiderOrder* a, const CObjDetectRiderOrder* b) {
        return a->m_dtBaecha > b->m_dtBaecha;
    });
    return out;
}

CObjDetectRiderOrder* CRCellList::OrderAt(int line) const
{
    const std::vector<CObjDetectRiderOrder*> sorted = Sorted();
    return line >= 0 && line < int(sorted.size()) ? sorted[size_t(line)] : nullptr;
}

bool CRCellList::HasScrollBar() const
{
    return Count() > m_nVisibleLines;
}

void CRCellList::Layout()
{
    m_nTopLine = 0;
    // Whole lines only: a height of 100 gives 4. HasScrollBar compares with this, so it must be
    // set first.
    m_nVisibleLines = height() / kLineHeight;
    const QSignalBlocker block(m_pScroll);
    if (HasScrollBar()) {
        const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        m_pScroll->setGeometry(width() - w, 0, w, height());
        m_pScroll->setRange(0, std::max(0, Count() - m_nVisibleLines));
        m_pScroll->setPageStep(std::max(1, m_nVisibleLines));
        m_pScroll->setSingleStep(1);
        m_pScroll->setValue(0);
        m_pScroll->show();
    } else {
        m_pScroll->hide();
    }
}

bool CRCellList::Fit()
{
    // At least 1 x 1, since a QImage of zero width or height is null and cannot be painted on.
    // m_sizeFit starts as an invalid size, so the first call always lays out.
    const QSize want = size().expandedTo(QSize(1, 1));
    if (m_sizeFit == want)
        return false;
    m_sizeFit = want;
    Layout();
    return true;
}

void CRCellList::Clear()
{
    m_pOrders = nullptr;
    m_mapOtherMark.clear();
    m_nSelected = -1;
    m_nTopLine = 0;
    Redraw();
}

void CRCellList::Redraw()
{
    m_bStale = true;
    update();
}

const QImage& CRCellList::Picture() const
{
    if (m_bStale)
        const_cast<CRCellList*>(this)->Paint();
    return m_memBitmap;
}

void CRCellList::Paint()
{
    // Comes first because a changed size resets the top line and the scroll bar, both used below.
    Fit();
    m_bStale = false;
    // Made when the list is first painted: lists that never show hold none.
    if (m_memBitmap.size() != m_sizeFit)
        m_memBitmap = QImage(m_sizeFit, QImage::Format_RGB32);
    QPainter p(&m_memBitmap);
    BaechaPaint::FillBackground(p, m_memBitmap.rect());
    const int width = HasScrollBar() ? m_memBitmap.width() - m_pScroll->width() : m_memBitmap.width();
    const QColor other(226, 226, 254);
    const QColor selected(182, 182, 252);
    const std::vector<CObjDetectRiderOrder*> sorted = Sorted();
    for (int i = m_nTopLine; i < int(sorted.size()); ++i) {
        const int y = (i - m_nTopLine) * kLineHeight;
        // Tested against the top of the line, so a partly visible last line is drawn too: at
        // height 100 a fifth line starts at 88.
        if (y >= m_memBitmap.height())
            break;
        const CObjDetectRiderOrder& o = *sorted[size_t(i)];
        const bool isSelected = i == m_nSelected;
        if (IsOtherCompany(o))
            p.fillRect(QRect(0, y + 1, width, kLineHeight), other);
        // Drawn after the other-company colour, so the selection covers it. Both fills start at y
        // + 1 to keep the rule drawn at the foot of the line above.
        if (isSelected)
            p.fillRect(QRect(0, y + 1, width, kLineHeight), selected);
        p.setFont(isSelected ? m_fontSelected : m_font);
        const QImage icon = StateIcons().Image(o.m_nState);
        if (!icon.isNull())
            p.drawImage(2, y + 3, icon);
        const int ty = y + (isSelected ? 3 : 6);
        p.setPen(Qt::black);
        DrawBoxText(p, 20, ty, o.m_strStartPlace);
        DrawBoxText(p, 65, ty, QStringLiteral("▶"));
        DrawBoxText(p, 77, ty, o.m_strDestPlace);
        DrawBoxText(p, 121, ty, o.m_dtBaecha.isValid() ? o.m_dtBaecha.toString(QStringLiteral("HH:mm")) : QString());
        p.drawLine(0, y + kLineHeight, width, y + kLineHeight);
    }
    p.end();
}

bool CRCellList::IsOtherCompany(const CObjDetectRiderOrder& order) const
{
    const auto it = m_mapOtherMark.constFind(order.m_nOrderID);
    return it != m_mapOtherMark.constEnd() ? *it : order.m_bOtherCompany != 0;
}

int CRCellList::HitTest(int y) const
{
    if (y < 0)
        return -1;
    const int line = y / kLineHeight + m_nTopLine;
    return line < Count() ? line : -1;
}

void CRCellList::SelectAt(int y)
{
    const int line = HitTest(y);
    if (line == m_nSelected)
        return;
    m_nSelected = line;
    Redraw();
}

int CRCellList::ScrolledTop(int top, ScrollAction action, int thumb, int count, int visible)
{
    // Zero when all lines fit. For 10 orders and 4 visible lines it is 6, and a page down from 4
    // stops at 6 instead of 8.
    const int last = std::max(0, count - visible);
    switch (action) {
    case LineUp:
        return std::max(0, top - 1);
    case LineDown:
        return std::min(last, top + 1);
    case PageUp:
        return std::max(0, top - visible);
    case PageDown:
        return std::min(last, top + visible);
    case ThumbTrack:
        return std::clamp(thumb, 0, last);
    }
    return top;
}

void CRCellList::Scroll(ScrollAction action, int thumb)
{
    SetTop(ScrolledTop(m_nTopLine, action, thumb, Count(), m_nVisibleLines));
}

void CRCellList::SetTop(int top)
{
    if (top == m_nTopLine)
        return;
    m_nTopLine = top;
    {
        // m_nTopLine is already set; blocking the signal keeps setValue from entering Scroll
        // again.
        const QSignalBlocker block(m_pScroll);
        m_pScroll->setValue(top);
    }
    Redraw();
}

void CRCellList::paintEvent(QPaintEvent*)
{
    if (m_bStale)
        Paint();
    QPainter p(this);
    p.drawImage(0, 0, m_memBitmap);
}

void CRCellList::resizeEvent(QResizeEvent*)
{
    if (Fit())
        Redraw();
}

void CRCellList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectAt(event->position().toPoint().y());
}

void CRCellList::mouseDoubleClickEvent(QMouseEvent* event)
{
    SelectAt(event->position().toPoint().y());
    CObjDetectRiderOrder* o = OrderAt(m_nSelected);
    if (!o)
        return;
    const bool own = m_pDoc && m_pDoc->m_mapOurCompany.count(o->m_nCompanyID) != 0;
    // Must be read before the mark below is stored, because IsOtherCompany prefers the mark. True
    // when the line's present colour disagrees with the company: shown as other while own, or the
    // reverse.
    const bool changed = IsOtherCompany(*o) == own;
    m_mapOtherMark.insert(o->m_nOrderID, !own);
    if (changed)
        Redraw();
    // Orders of other companies are not opened.
    if (own)
        SendWindowMessage(parentWidget(), UM_OPEN_ORDER, quintptr(quint32(o->m_nOrderID)), 0);
}

void CRCellList::wheelEvent(QWheelEvent* event)
{
    if (!HasScrollBar()) {
        // Qt passes an ignored wheel event on to the parent, so the surroundings can scroll when
        // this list has nothing to scroll.
        event->ignore();
        return;
    }
    // One notch of a common wheel is 120 units: 240 moves two lines up, -120 one line down.
    const int steps = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(steps); ++i)
        Scroll(steps > 0 ? LineUp : LineDown);
    event->accept();
}
