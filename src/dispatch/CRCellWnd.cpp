/*
 * Draws one rider's cell and keeps its title, totals and order list in step with what it is
 * handed. SetRider and SetOrders place the inner list, pass it the orders, recount the totals from
 * the document under its lock and mark the cell's picture stale; Paint builds the picture later
 * from shared frame strips. The rider id links these steps: it selects the totals and names the
 * rider on a double click. A request to open an order arrives from the list as a window message
 * and goes on to the view's callback.
 */
#include "dispatch/CRCellWnd.h"

#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CObjSmplOrder.h"
#include "core/TextHelpers.h"
#include "dispatch/BaechaPaint.h"
#include "dispatch/CRCellList.h"
#include "dispatch/CViewBaecha.h"
#include "document/CPloverDoc.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <mutex>

namespace {

constexpr int kFrameKinds = 5;
constexpr int kIconSize = 18;

// The frame strips and vehicle icons, one slice per vehicle kind: headers
// 161 x 26, footers 161 x 24, side borders 3 x 1, icons 18 x 18.
struct Pictures {
    // Slices lie side by side: the header of kind 2 starts at x = 322. The icon strip has one
    // slice more than the frames.
    QImage header{CRCellWnd::kWidth * kFrameKinds, CRCellWnd::kHeaderHeight, QImage::Format_RGB32};
    QImage footer{CRCellWnd::kWidth * kFrameKinds, CRCellWnd::kFooterHeight, QImage::Format_RGB32};
    QImage side{CRCellWnd::kSideWidth * kFrameKinds, 1, QImage::Format_RGB32};
    QImage icons{kIconSize * (kFrameKinds + 1), kIconSize, QImage::Format_ARGB32};

    Pictures()
    {
        // 오토, 다마, 라보, 밴, 지하철 and 트럭.
        static const QColor kColours[kFrameKinds + 1] = {{52, 101, 164}, {78, 154, 6},   {206, 92, 0},
                                                          {117, 80, 123}, {96, 96, 96}, {143, 89, 2}};
        // A new QImage holds undefined pixels. The frame strips are filled whole below, but the
        // icons leave gaps that must be transparent.
        icons.fill(Qt::transparent);
        QPainter h(&header), f(&footer), s(&side), i(&icons);
        for (int k = 0; k <= kFrameKinds; ++k) {
            const QColor c = kColours[k];
            if (k < kFrameKinds) {
                const int x = k * CRCellWnd::kWidth;
                QLinearGradient g(0, 0, 0, CRCellWnd::kHeaderHeight);
                g.setColorAt(0, c.lighter(170));
                g.setColorAt(1, c);
                h.fillRect(x, 0, CRCellWnd::kWidth, CRCellWnd::kHeaderHeight, g);
                h.setPen(c.darker(150));
                h.drawRect(x, 0, CRCellWnd::kWidth - 1, CRCellWnd::kHeaderHeight - 1);
                QLinearGradient g2(0, 0, 0, CRCellWnd::kFooterHeight);
                g2.setColorAt(0, c);
                g2.setColorAt(1, c.lighter(170));
                f.fillRect(x, 0, CRCellWnd::kWidth, CRCellWnd::kFooterHeight, g2);
                f.setPen(c.darker(150));
                f.drawRect(x, 0, CRCellWnd::kWidth - 1, CRCellWnd::kFooterHeight - 1);
                s.fillRect(k * CRCellWnd::kSideWidth, 0, CRCellWnd::kSideWidth, 1, c);
            }
            // A small van: body, window and two wheels.
            const int x = k * kIconSize;
            i.setPen(Qt::NoPen);
            i.setBrush(Qt::white);
            i.drawRoundedRect(x + 1, 4, 16, 9, 2, 2);
            i.setBrush(c);
            i.drawRect(x + 2, 5, 9, 7);
            i.setBrush(c.lighter(160));
            i.drawRect(x + 12, 6, 4, 3);
            i.setBrush(Qt::black);
            i.drawEllipse(x + 3, 12, 4, 4);
            i.drawEllipse(x + 11, 12, 4, 4);
        }
    }
};

const Pictures& CellPictures()
{
    static const Pictures p;
    return p;
}

} // namespace

CRCellWnd::CRCellWnd(QWidget* parent, const CPloverDoc* doc, CViewBaecha* view)
    : QWidget(parent), m_pDoc(doc), m_pView(view),
      m_font(BaechaPaint::Font(QStringLiteral("굴림"), 12, QFont::ExtraLight))
{
    m_pList = new CRCellList(this, doc);
    m_pList->setObjectName(QString::number(IDC_LIST));
    resize(kWidth, kHeaderHeight + kFooterHeight);
    m_pList->show();
}

CRCellWnd::~CRCellWnd() = default;

int CRCellWnd::FrameKind(int carType)
{
    if (carType == kFrameKinds)
        return kFrameKinds - 1;
    return carType >= 0 && carType < kFrameKinds ? carType : -1;
}

bool CRCellWnd::Fit()
{
    const QSize want = size().expandedTo(QSize(1, 1));
    if (m_sizeFit == want)
        return false;
    m_sizeFit = want;
    // A cell of 161 x 200 gives the list 155 x 150 at (3, 26). The lower bound of 1 covers cells
    // no taller than header and footer together.
    m_pList->setGeometry(kSideWidth, kHeaderHeight, std::max(1, width() - 2 * kSideWidth),
                         std::max(1, height() - kHeaderHeight - kFooterHeight));
    // Qt holds back the resize event of a hidden widget, so the list is marked stale here and fits
    // itself when it is next painted.
    m_pList->Redraw();
    return true;
}

void CRCellWnd::SetRider(const CObjRider* rider, CObjRiderOrder* orders, int value)
{
    // The list counts its visible lines from its height, so it must be placed before it gets the
    // orders.
    Fit();
    m_pRider = rider;
    m_pList->SetOrders(orders, value);
    if (rider) {
        // The two-string arg replaces %2 and %3 in one pass, so a name that itself contains %3 is
        // left as it is.
        m_strTitle = QStringLiteral("%1/%2[%3]").arg(rider->m_nRiderNo).arg(rider->m_strName,
                                                                            GetCarTypeName(rider->m_nCarType));
        m_nCarType = rider->m_nCarType;
        m_nRiderNo = rider->m_nRiderNo;
        m_nRiderID = rider->m_nRiderID;
    }
    // Needs the new m_nRiderID, hence after the block above. With a null rider the former id and
    // title stay.
    UpdateTotals();
    Redraw();
}

void CRCellWnd::Reset()
{
    m_pRider = nullptr;
    m_pList->Clear();
    m_strTitle.clear();
    m_strTotals.clear();
    m_nTotal = 0;
    m_nCarType = 0;
    m_nRiderNo = 0;
    m_nRiderID = 0;
    Redraw();
}

void CRCellWnd::SetOrders(CObjRiderOrder* orders, int value)
{
    Fit();
    m_pList->SetOrders(orders, value);
    // The id is taken only when the list shows a line, yet from the first entry of the unfiltered
    // array. Otherwise the former id stays and the totals still count for that rider.
    if (const CObjDetectRiderOrder* first = m_pList->Count() > 0 && orders ? orders->m_arrOrder.value(0) : nullptr)
        m_nRiderID = first->m_nRiderID;
    UpdateTotals();
    Redraw();
}

int CRCellWnd::UpdateTotals()
{
    if (!m_pDoc)
        return 0;
    // Locking the document's mutex needs non-const access. The lookup and the walk over the orders
    // both stay inside the lock.
    auto* doc = const_cast<CPloverDoc*>(m_pDoc);
    // The rider board and the rider tracking change the short orders under this lock.
    std::lock_guard<std::recursive_mutex> lock(doc->m_csSimpleOrder);
    const auto it = m_pDoc->m_mapActiveRider.find(m_nRiderID);
    if (it == m_pDoc->m_mapActiveRider.end() || !it->second)
        return 0;
    int count = 0;
    int sum = 0;
    for (const CObjSmplOrder* o : it->second->m_listOrder) {
        // For fares 5000, 7000 and 8000 in states 2, 3 and 6 the first is skipped and the text
        // becomes "2건/15000원".
        if (!o || o->m_nRiderID != m_nRiderID || o->m_nState < 3 || o->m_nState > 6)
            continue;
        ++count;
        sum += o->m_nTotalFare;
    }
    m_strTotals = QStringLiteral("%1건/%2원").arg(count).arg(sum);
    m_nTotal = sum;
    return sum;
}

void CRCellWnd::Redraw()
{
    m_bStale = true;
    update();
}

const QImage& CRCellWnd::Picture() const
{
    if (m_bStale)
        const_cast<CRCellWnd*>(this)->Paint();
    return m_memBitmap;
}

void CRCellWnd::Paint()
{
    Fit();
    m_bStale = false;
    // Made when the cell is first painted: cells that never show hold none.
    if (m_memBitmap.size() != m_sizeFit)
        m_memBitmap = QImage(m_sizeFit, QImage::Format_RGB32);
    const int w = m_memBitmap.width();
    const int h = m_memBitmap.height();
    QPainter p(&m_memBitmap);
    BaechaPaint::FillBackground(p, m_memBitmap.rect());
    const Pictures& pics = CellPictures();
    const int k = FrameKind(m_nCarType);
    if (k >= 0) {
        p.drawImage(QPoint(0, 0), pics.header, QRect(k * kWidth, 0, kWidth, kHeaderHeight));
        p.drawImage(QPoint(0, h - kFooterHeight), pics.footer, QRect(k * kWidth, 0, kWidth, kFooterHeight));
        const int sideHeight = h - kHeaderHeight - kFooterHeight;
        // Nothing lies between header and footer at a height of 50 or less. Otherwise the
        // one-pixel row of the strip is stretched down both sides.
        if (sideHeight > 0) {
            const QRect source(k * kSideWidth, 0, kSideWidth, 1);
            p.drawImage(QRect(0, kHeaderHeight, kSideWidth, sideHeight), pics.side, source);
            p.drawImage(QRect(w - kSideWidth, kHeaderHeight, kSideWidth, sideHeight), pics.side, source);
        }
    }
    // Uses the kind itself, not k, so that kind 5 shows its own icon inside the frame of kind 4.
    if (m_nCarType >= 0 && m_nCarType <= kFrameKinds)
        p.drawImage(QPoint(136, 2), pics.icons, QRect(m_nCarType * kIconSize, 0, kIconSize, kIconSize));
    p.setFont(m_font);
    p.setPen(Qt::black);
    // drawText takes a point as the start of the baseline, so adding the ascent makes 7 and h - 19
    // the top edges of the texts.
    const int ascent = p.fontMetrics().ascent();
    p.drawText(QPoint(15, 7 + ascent), m_strTitle);
    p.drawText(QPoint(50, h - 19 + ascent), m_strTotals);
    p.end();
}

bool CRCellWnd::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* msg = static_cast<CWindowMessage*>(e);
        if (msg->message == UM_OPEN_ORDER) {
            msg->result = OnOpenOrder(int(msg->wParam));
            return true;
        }
    }
    return QWidget::event(e);
}

qintptr CRCellWnd::OnOpenOrder(int orderID)
{
    // The pool shows "최대창수 초과 입니다.창을 닫아 주세요." when every window is taken.
    if (m_pView && m_pView->m_fnOpenOrder)
        m_pView->m_fnOpenOrder(orderID);
    return 0;
}

void CRCellWnd::paintEvent(QPaintEvent*)
{
    if (m_bStale)
        Paint();
    QPainter p(this);
    p.drawImage(0, 0, m_memBitmap);
}

void CRCellWnd::resizeEvent(QResizeEvent*)
{
    if (Fit())
        Redraw();
}

// A double click on the list does not arrive here: the list's handler leaves the event accepted,
// which stops Qt from passing it to the parent. An id of 0, as after Reset, opens nothing.
void CRCellWnd::mouseDoubleClickEvent(QMouseEvent*)
{
    // Outside the list: the rider's current orders.
    if (m_pView && m_pView->m_fnOpenRiderOrders && m_nRiderID > 0)
        m_pView->m_fnOpenRiderOrders(m_nRiderID);
}
