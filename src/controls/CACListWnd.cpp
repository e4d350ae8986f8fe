/*
 * Finds the candidates that match a pattern and shows them in a window under the field. FindString
 * collects pointers in m_aMatch, sizes and shows the window, then lets SortList replace them with
 * pointers to sorted copies. Painting, hit testing and key steps all address m_aMatch by row, with
 * m_nTopIndex as the first row shown and m_nCount as the limit. A click goes back to the field as
 * ACN_SELECT. Init must have set the field before a search can run, and hiding the window resets
 * the selection and the scroll position.
 */
#include "controls/CACListWnd.h"

#include "controls/CACEdit.h"
#include "controls/CAData.h"
#include "controls/CHangulMatcher.h"
#include "controls/IACEditNotify.h"
#include "platform/ClientLook.h"

#include <QApplication>
#include <QCollator>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <algorithm>

namespace {
constexpr int kBorder = 1;         // one-pixel frame on each side
constexpr int kFrameHeight = 4;    // thick-frame height used for the smallest size
constexpr int kAnimateMaxRows = 50;
} // namespace

CACListWnd::CACListWnd()
    // A tool-tip kind of window: topmost, never activated, so the field keeps the focus.
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves with no button pressed would not arrive and the selection could not
    // follow the pointer.
    setMouseTracking(true);
    m_font = ClientLook::Font(QStringLiteral("굴림체"));
    m_font.setPointSize(12);
    m_font.setWeight(QFont::Normal);

    m_pScroll = new QScrollBar(Qt::Vertical, this);
    m_pScroll->setFocusPolicy(Qt::NoFocus);
    m_pScroll->hide();
    connect(m_pScroll, &QScrollBar::valueChanged, this, &CACListWnd::OnScroll);

    m_timerWatch.setObjectName(QString::number(kWatchTimerId));
    m_timerWatch.setInterval(kWatchPeriodMs);
    connect(&m_timerWatch, &QTimer::timeout, this, &CACListWnd::OnWatchTimer);
    // Switching applications hides the list (a late notice of the state it was shown in does not).
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != m_appStateAtShow)
            hide();
    });
}

CACListWnd::~CACListWnd() = default;

void CACListWnd::Init(CACEdit* pEdit)
{
    m_pEdit = pEdit;
    m_nRowHeight = QFontMetrics(QApplication::font()).height() + 8;
}

void CACListWnd::AddData(std::unique_ptr<CAData> data)
{
    if (!data)
        return;
    // The text is read before data is moved away. Both vectors grow together, so an index means
    // the same candidate in each.
    m_aUpper.push_back(data->m_strText.toUpper());
    m_aData.push_back(std::move(data));
}

void CACListWnd::RemoveAll()
{
    // m_aMatch holds bare pointers into m_aData or m_aSorted, so it is emptied along with them;
    // m_nCount goes to 0 because painting uses it as the limit for indexing m_aMatch.
    m_aMatch.clear();
    m_aSorted.clear();
    m_aData.clear();
    m_aUpper.clear();
    m_nCount = 0;
    m_nSelected = -1;
}

const CAData* CACListWnd::MatchAt(int nRow) const
{
    return nRow >= 0 && nRow < int(m_aMatch.size()) ? m_aMatch[nRow] : nullptr;
}

QWidget* CACListWnd::FieldWindow() const
{
    return m_pEdit ? m_pEdit->FieldWidget()->window() : nullptr;
}

// The search starts after nStart, so -1 covers all candidates. With bRedisplayOnly the present
// matches are kept and only placed, shown and sorted again.
int CACListWnd::FindString(int nStart, const QString& strPattern, bool bRedisplayOnly)
{
    const int nOldCount = m_nCount;
    if (!bRedisplayOnly) {
        // The old matches and m_nCount stay as they were on this path, so a caller has to go by
        // the -1 and not by the selected value.
        if (!m_pEdit || nStart >= int(m_aData.size()) || strPattern.isEmpty()) {
            hide();
            return -1;
        }
        m_aMatch.clear();
        // Both sides are upper-cased, which makes the match ignore case.
        const QString upper = strPattern.toUpper();
        for (int i = std::max(nStart + 1, 0); i < int(m_aData.size()); ++i) {
            if (CHangulMatcher::FindHangul(m_aUpper[i], upper) >= 0)
                m_aMatch.push_back(m_aData[i].get());
        }
    }
    m_nCount = int(m_aMatch.size());
    if (m_nCount == 0) {
        hide();
        return 1;
    }

    QWidget* field = m_pEdit->FieldWidget();
    const QPoint bottomLeft = field->mapToGlobal(QPoint(0, field->height()));
    // With 22-pixel rows, 3 matches give 68 pixels; 20 matches are held to 8 rows and give 178.
    const int height = m_nRowHeight * std::min(m_nCount, kMaxRows) + 2 * kBorder;
    // Once the operator has dragged the corner, that size is used for later searches, whatever the
    // number of matches.
    const QSize size = m_rcLastSize.isNull() ? QSize(field->width(), height) : m_rcLastSize.size();
    setGeometry(QRect(bottomLeft, size));
    PlaceScrollBar();
    UpdateScrollRange();
    show();
    update();

    // The selected row number is kept only while the number of matches stays the same.
    if (m_nCount != nOldCount)
        m_nSelected = -1;
    SortList();
    return 1;
}

void CACListWnd::SortList()
{
    // A single match needs no order and keeps pointing straight into m_aData.
    if (m_aMatch.size() < 2)
        return;
    std::vector<std::unique_ptr<CAData>> sorted;
    sorted.reserve(m_aMatch.size());
    for (const CAData* match : m_aMatch)
        sorted.push_back(std::make_unique<CAData>(match->m_nValue, match->m_strText));

    // The user locale's collation (Korean where the system names none), through
    // precomputed keys.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Korean, QLocale::SouthKorea);
    const QCollator collator(locale);
    std::vector<std::pair<QCollatorSortKey, CAData*>> keyed;
    keyed.reserve(sorted.size());
    for (const auto& copy : sorted)
        keyed.emplace_back(collator.sortKey(copy->m_strText), copy.get());
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });

    // After a redisplay m_aMatch may still point into the old m_aSorted, so the copies must be
    // complete before this line frees those. Moving the vector leaves the copies where they are,
    // and the pointers in keyed stay valid.
    m_aSorted = std::move(sorted);
    m_aMatch.clear();
    for (const auto& entry : keyed)
        m_aMatch.push_back(entry.second);
}

QString CACListWnd::GetSelectedText() const
{
    if (m_aMatch.empty())
        return QString();
    // With no valid selection the first row stands in, so Enter right after typing takes the first
    // candidate.
    const int row = (m_nSelected < 0 || m_nSelected >= int(m_aMatch.size())) ? 0 : m_nSelected;
    return m_aMatch[row]->m_strText;
}

int CACListWnd::GetSelectedValue() const
{
    if (m_aMatch.empty())
        return -1;
    const int row = (m_nSelected < 0 || m_nSelected >= int(m_aMatch.size())) ? 0 : m_nSelected;
    return m_aMatch[row]->m_nValue;
}

// A row past the end is ignored, which also covers row 0 of an empty list. The value -1 does not
// clear the selection; it only scrolls the selected row back into view.
void CACListWnd::SelectItem(int nRow)
{
    if (nRow >= m_nCount)
        return;
    if (nRow == -1) {
        if (m_nSelected >= 0)
            EnsureVisible(m_nSelected, false);
        return;
    }
    m_nSelected = nRow;
    // Animated only for short lists: a long walk would freeze the field.
    EnsureVisible(nRow, m_nCount <= kAnimateMaxRows);
    update();
}

// Up and Down wrap around, while the page keys stop at the ends. With 20 matches and 8 visible
// rows, Down from 19 gives 0, Page Down from 2 gives 10 and from 15 gives 19. With nothing
// selected, Down starts at row 0 and Up at the last row.
QString CACListWnd::SelectByKey(int nKey)
{
    if (m_nCount <= 0)
        return QString();
    int sel = m_nSelected;
    switch (nKey) {
    case Qt::Key_Up: --sel; break;
    case Qt::Key_Down: ++sel; break;
    case Qt::Key_PageUp: sel = std::max(sel - m_nVisibleRows, 0); break;
    case Qt::Key_PageDown: sel = std::min(sel + m_nVisibleRows, m_nCount - 1); break;
    case Qt::Key_Home: sel = 0; break;
    case Qt::Key_End: sel = m_nCount - 1; break;
    default: break;
    }
    if (sel < 0)
        sel = m_nCount - 1;
    else if (sel >= m_nCount)
        sel = 0;
    m_nSelected = sel;
    if (EnsureVisible(sel, m_nCount <= kAnimateMaxRows))
        repaint();
    update();
    return m_aMatch[sel]->m_strText;
}

// Scrolls one row at a time, only as far as needed, and tells whether it moved. With 20 matches, 8
// visible rows and the top at 0, row 10 brings the top to 3, so it becomes the last row shown;
// going up, the row becomes the first.
bool CACListWnd::EnsureVisible(int nRow, bool bAnimate)
{
    if (nRow == m_nTopIndex || (nRow > m_nTopIndex && nRow < m_nTopIndex + m_nVisibleRows))
        return false;
    bool scrolled = false;
    auto step = [&] {
        scrolled = true;
        if (bAnimate && isVisible()) {
            repaint();
            // This blocks the user interface thread. At 50 matches, the animation limit, going
            // from the top to the end with 8 visible rows takes 42 steps, or about 420 ms at the
            // default pause.
            QThread::msleep(m_nScrollStepMs);
            PumpPaint();
        }
    };
    if (nRow > m_nTopIndex) {
        while (m_nTopIndex < m_nCount - m_nVisibleRows && m_nTopIndex + m_nVisibleRows <= nRow) {
            ++m_nTopIndex;
            step();
        }
    } else {
        while (m_nTopIndex > nRow && m_nTopIndex > 0) {
            --m_nTopIndex;
            step();
        }
    }
    // OnScroll runs on this change but finds m_nTopIndex already equal and returns.
    m_pScroll->setValue(m_nTopIndex);
    update();
    return scrolled;
}

void CACListWnd::PumpPaint()
{
    // Only paint work runs meanwhile: repaint what is pending, synchronously.
    if (isVisible())
        repaint();
}

QRect CACListWnd::ClientRect() const
{
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

void CACListWnd::PlaceScrollBar()
{
    const QRect client = ClientRect();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The bar ends one extent above the bottom, which leaves the square of SizingCorner free for
    // dragging.
    m_pScroll->setGeometry(client.right() + 1 - extent, client.top(), extent,
                           std::max(client.height() - extent, 0));
}

void CACListWnd::UpdateScrollRange()
{
    m_nVisibleRows = m_nRowHeight > 0 ? ClientRect().height() / m_nRowHeight : 0;
    // Fewer matches or a taller window can leave the top too far down: with 15 matches, 8 visible
    // rows and the top at 12, it moves back to 7.
    if (m_nTopIndex > m_nCount - m_nVisibleRows)
        m_nTopIndex = std::max(m_nCount - m_nVisibleRows, 0);
    // Setting the range may change the bar's value; blocked signals keep OnScroll from overwriting
    // m_nTopIndex halfway through.
    const QSignalBlocker block(m_pScroll);
    m_pScroll->setRange(0, std::max(m_nCount - m_nVisibleRows, 0));
    m_pScroll->setPageStep(std::max(m_nVisibleRows, 1));
    m_pScroll->setSingleStep(1);
    m_pScroll->setValue(m_nTopIndex);
    m_pScroll->setVisible(m_nCount > m_nVisibleRows);
}

void CACListWnd::OnScroll(int nValue)
{
    const int top = std::clamp(nValue, 0, std::max(m_nCount - m_nVisibleRows, 0));
    if (top == m_nTopIndex)
        return;
    m_nTopIndex = top;
    update();
}

QRect CACListWnd::RowRect(int nRow) const
{
    const QRect client = ClientRect();
    int right = client.width();
    if (m_pScroll->isVisible())
        right -= m_pScroll->width();
    // The rectangle is relative to the inside of the frame, so paintEvent translates its painter
    // and HitTest subtracts the same offset. Rows above the top get negative positions.
    return QRect(QPoint(2, (nRow - m_nTopIndex) * m_nRowHeight),
                 QPoint(right - 1, (nRow - m_nTopIndex + 1) * m_nRowHeight - 1));
}

int CACListWnd::HitTest(const QPoint& pt) const
{
    const QPoint local = pt - ClientRect().topLeft();
    for (int row = m_nTopIndex; row < m_nCount; ++row) {
        const QRect r = RowRect(row);
        // Rows only go further down from here, so none after this one can hold the point.
        if (r.top() > ClientRect().height())
            break;
        if (r.contains(local))
            return row;
    }
    return -1;
}

QRect CACListWnd::SizingCorner() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QRect client = ClientRect();
    return QRect(client.right() + 1 - extent, client.bottom() + 1 - extent, extent, extent);
}

QSize CACListWnd::MinTrackSize() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int width = m_pEdit ? m_pEdit->FieldWidget()->width() : 4 * extent;
    const int allRows = m_nRowHeight * m_nCount + 2 * kBorder;
    // With an extent of 16 this is 52 pixels. A list of one 22-pixel row needs only 24, and since
    // all of it fits, 24 becomes the least height.
    const int least = kFrameHeight + 2 * extent + extent;
    const bool allFit = m_nCount <= m_nVisibleRows;
    return QSize(width, allFit && allRows < least ? allRows : least);
}

void CACListWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so the whole window has to be
    // filled here.
    painter.fillRect(rect(), GetSysColor(COLOR_WINDOW));
    painter.setPen(GetSysColor(COLOR_WINDOWTEXT));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect client = ClientRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    painter.setFont(m_font);
    for (int row = m_nTopIndex; row < m_nCount; ++row) {
        if ((row - m_nTopIndex) * m_nRowHeight > client.height())
            break;
        DrawItem(painter, row, client.width());
    }
    // Drawn after the rows, so that the grip stays on top of row text reaching into the corner.
    DrawGrip(painter);
}

void CACListWnd::DrawItem(QPainter& painter, int nRow, int nWidth)
{
    const QRect r = RowRect(nRow);
    // The bar starts at 0, left of the text margin, and ends at the row's right edge, clear of the
    // scroll bar.
    if (nRow == m_nSelected)
        painter.fillRect(QRect(0, r.top(), r.right() + 1, r.height()), ColorFromColorref(m_crSelect));

    const QString text = m_aMatch[nRow]->m_strText;
    auto [start, length] = CHangulMatcher::HighlightRange(text, m_strPattern);
    // A range reaching past the end is cut to the text. For "seoul" with start 1 and length 2 the
    // runs are "s", "eo" and "ul", each drawn where the one before it ended.
    start = std::min(start, int(text.size()));
    length = std::min(length, int(text.size()) - start);
    const QFontMetrics metrics(m_font);
    const int baseline = r.top() + 2 + metrics.ascent();
    int x = r.left();
    const QColor normal = GetSysColor(COLOR_WINDOWTEXT);
    const std::pair<QString, QColor> runs[] = {
        {text.left(start), normal},
        {text.mid(start, length), ColorFromColorref(m_crMatch)},
        {text.mid(start + length), normal},
    };
    for (const auto& [run, colour] : runs) {
        if (run.isEmpty())
            continue;
        painter.setPen(colour);
        painter.drawText(x, baseline, run);
        x += metrics.horizontalAdvance(run);
    }
    Q_UNUSED(nWidth);
}

void CACListWnd::DrawGrip(QPainter& painter)
{
    const QRect client = ClientRect();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int right = client.width() - 1;
    const int bottom = client.height() - 1;
    if (m_pScroll->isVisible())
        painter.fillRect(QRect(right + 1 - extent, bottom + 1 - extent, extent, extent),
                         GetSysColor(COLOR_BTNFACE));
    const QColor pens[4] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE),
                            GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)};
    // Diagonals spread from the corner in groups of four: one in the window colour, one in the
    // face colour and two in shadow, which gives the ridged look.
    for (int i = 0; i < 20; ++i) {
        painter.setPen(pens[i % 4]);
        painter.drawLine(right - i, bottom, right, bottom - i);
    }
}

void CACListWnd::resizeEvent(QResizeEvent*)
{
    // The size is remembered only during or after a drag of the corner; sizes chosen by FindString
    // before that leave m_rcLastSize null.
    if (m_bSizing || !m_rcLastSize.isNull())
        m_rcLastSize = geometry();
    PlaceScrollBar();
    UpdateScrollRange();
}

void CACListWnd::showEvent(QShowEvent*)
{
    if (QWidget* window = FieldWindow())
        m_rcParent = window->geometry();
    m_appStateAtShow = QGuiApplication::applicationState();
    m_timerWatch.start();
    setCursor(Qt::ArrowCursor);
}

void CACListWnd::hideEvent(QHideEvent*)
{
    m_timerWatch.stop();
    // The matches stay, so after hiding, GetSelectedText and GetSelectedValue fall back to the
    // first one. Whoever needs the selected row must read it before the hide.
    m_nSelected = -1;
    m_nTopIndex = 0;
    m_bSizing = false;
    setCursor(Qt::ArrowCursor);
}

void CACListWnd::OnWatchTimer()
{
    QWidget* window = FieldWindow();
    // The list does not move along with the field's window, so a move or resize of that window
    // closes it at the next tick.
    if (!window || window->geometry() != m_rcParent)
        hide();
}

void CACListWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_bSizing) {
        const QPoint delta = event->globalPosition().toPoint() - m_ptSizeStart;
        const QSize least = MinTrackSize();
        // The size is worked out from the start of the drag, not from the last move, so a stop at
        // the least size leaves no offset when the pointer comes back.
        resize(std::max(m_sizeStart.width() + delta.x(), least.width()),
               std::max(m_sizeStart.height() + delta.y(), least.height()));
        return;
    }
    setCursor(SizingCorner().contains(pos) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    const int row = HitTest(pos);
    if (row >= 0 && row != m_nSelected) {
        m_nSelected = row;
        update();
    }
}

void CACListWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        hide();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (SizingCorner().contains(pos)) {
        m_bSizing = true;
        // Makes the rectangle non-null, which from now on lets resizeEvent record sizes and
        // FindString reuse them.
        m_rcLastSize = geometry();
        m_ptSizeStart = event->globalPosition().toPoint();
        m_sizeStart = size();
        return;
    }
    const int row = HitTest(pos);
    if (row < 0 || !m_pEdit)
        return;
    EnsureVisible(row, false);
    // Set before the notice, because the field's HandleKey reads the selected row to learn which
    // candidate was taken.
    m_nSelected = row;
    static_cast<IACEditNotify*>(m_pEdit)->OnACEditNotify(ACN_SELECT, kCtrlId);
    PumpPaint();
    if (m_nClickPauseMs > 0)
        QThread::msleep(m_nClickPauseMs);
    hide();
}

void CACListWnd::mouseReleaseEvent(QMouseEvent*)
{
    m_bSizing = false;
}

void CACListWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}
