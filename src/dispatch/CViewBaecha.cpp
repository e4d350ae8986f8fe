/*
 * Places rider cells by index, left to right and then down, and scrolls by moving the cells
 * themselves. Static grid functions give the geometry; the add, layout and scroll-range steps
 * share them together with the line count and the scroll bar's value, so a cell lands in the same
 * place whichever step put it there. Cleared cells go to a spare list that the next adds draw
 * from.
 */
#include "dispatch/CViewBaecha.h"

#include "core/CObjRider.h"
#include "dispatch/CRCellList.h"
#include "dispatch/CRCellWnd.h"

#include <QScrollBar>

#include <algorithm>

CViewBaecha::CViewBaecha(const CPloverDoc* doc, QWidget* parent) : QAbstractScrollArea(parent), m_pDoc(doc)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(CRCellList::kLineHeight);
}

CViewBaecha::~CViewBaecha()
{
    // Moves the shown cells to the spare list, so the loop below deletes both kinds. This runs
    // before the members are destroyed, so the cells are gone before m_arrRider frees the riders.
    RemoveAllCells();
    for (CRCellWnd* cell : m_arrSpare)
        delete cell;
}

int CViewBaecha::CellHeight(int lines)
{
    return lines * CRCellList::kLineHeight + CRCellWnd::kHeaderHeight + CRCellWnd::kFooterHeight;
}

int CViewBaecha::Columns(int clientWidth)
{
    // A column counts even when up to 20 of its pixels are cut off: width 624 gives 644 / 161 = 4
    // columns, 623 gives 3. Never 0, since the other grid functions divide by it.
    return std::max(1, (clientWidth + 20) / CRCellWnd::kWidth);
}

QPoint CViewBaecha::CellPos(int index, int columns, int cellHeight)
{
    return {index % columns * CRCellWnd::kWidth, index / columns * cellHeight};
}

int CViewBaecha::TotalHeight(int cells, int columns, int cellHeight)
{
    // Rounds up to whole rows: 9 cells in 4 columns take 8 / 4 + 1 = 3.
    const int rows = cells > 0 ? (cells - 1) / columns + 1 : 0;
    return rows * cellHeight;
}

CRCellWnd* CViewBaecha::Cell(int index) const
{
    return index >= 0 && index < GetCellCount() ? m_arrCell[size_t(index)] : nullptr;
}

void CViewBaecha::SetCellLines(int lines)
{
    m_nCellLines = std::max(0, lines);
    LayoutCells();
}

int CViewBaecha::AddRiderCell(const CObjRider* rider, CObjRiderOrder* orders, int value)
{
    const int index = GetCellCount();
    CRCellWnd* cell = nullptr;
    if (!m_arrSpare.empty()) {
        cell = m_arrSpare.back();
        m_arrSpare.pop_back();
    } else {
        cell = new CRCellWnd(viewport(), m_pDoc, this);
    }
    cell->setObjectName(QString::number(index + 1));
    const int h = CellHeight(m_nCellLines);
    // Cell coordinates are relative to the viewport, so the scrolled distance comes off.
    const QPoint pos = CellPos(index, Columns(viewport()->width()), h) - QPoint(0, verticalScrollBar()->value());
    cell->setGeometry(pos.x(), pos.y(), CRCellWnd::kWidth, h);
    cell->SetRider(rider, orders, value);
    cell->show();
    m_arrCell.push_back(cell);
    UpdateScrollRange();
    return index;
}

void CViewBaecha::SetCellOrders(int index, CObjRiderOrder* orders, int value)
{
    if (CRCellWnd* cell = Cell(index))
        cell->SetOrders(orders, value);
}

void CViewBaecha::RefreshCell(int index)
{
    if (CRCellWnd* cell = Cell(index)) {
        cell->UpdateTotals();
        cell->Redraw();
    }
}

void CViewBaecha::RemoveAllCells()
{
    // Kept hidden for the next search: making and deleting hundreds of
    // windows per search costs more than the search. Each one forgets its
    // rider and orders, which may go with the search.
    for (CRCellWnd* cell : m_arrCell) {
        cell->hide();
        cell->Reset();
        m_arrSpare.push_back(cell);
    }
    m_arrCell.clear();
    UpdateScrollRange();
}

void CViewBaecha::LayoutCells()
{
    const int columns = Columns(viewport()->width());
    const int h = CellHeight(m_nCellLines);
    const int scrollY = verticalScrollBar()->value();
    for (int i = 0; i < GetCellCount(); ++i) {
        const QPoint pos = CellPos(i, columns, h);
        m_arrCell[size_t(i)]->setGeometry(pos.x(), pos.y() - scrollY, CRCellWnd::kWidth, h);
    }
    UpdateScrollRange();
}

void CViewBaecha::UpdateScrollRange()
{
    const int total = TotalHeight(GetCellCount(), Columns(viewport()->width()), CellHeight(m_nCellLines));
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(std::max(1, viewport()->height()));
    // A shorter range can pull the scroll value down, which brings scrollContentsBy and another
    // layout; the range is then the same and the chain ends.
    bar->setRange(0, std::max(0, total - viewport()->height()));
}

void CViewBaecha::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // cells added before the first showing were placed for a viewport of
    // no width yet: one column; they spread over the width now
    m_bLaidOut = true;
    LayoutCells();
}

void CViewBaecha::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_bLaidOut)
        LayoutCells();
    else
        UpdateScrollRange();
}

void CViewBaecha::scrollContentsBy(int, int)
{
    LayoutCells();
}
