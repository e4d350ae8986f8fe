/*
 * Keeps a scrolling grid of cells in step with the company's phrases on the server. m_arrMsgID
 * holds the phrase IDs in display order, and a cell is found again through its object name, which
 * is derived from the ID, so no cell pointers are stored. Cells report clicks as window messages
 * to the viewport, where the event filter turns them into selection and double-click calls. Saving
 * and deleting go to the service first and touch the ID list and the cells only when it succeeds.
 * Any change to that list has to be followed by LayoutCells(true).
 */
#include "reports/CSmsMsgView.h"

#include "controls/CCellWnd.h"
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPaneSms.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "reports/CDlgBaechaHappyCall.h"
#include "services/CMessagingService.h"

#include <QScrollBar>

CSmsMsgView::CSmsMsgView(CPloverApp& app, CMainFrame* frame, QWidget* parent)
    : QAbstractScrollArea(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QStringLiteral("254"));
    setProperty("pageId", 254);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The cells are children of the viewport and their messages arrive there, not at this widget,
    // hence the filter.
    viewport()->installEventFilter(this);
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, 0);
}

CSmsMsgView::~CSmsMsgView()
{
    // The filter goes first, so events raised while the cells are deleted no longer come here.
    viewport()->removeEventFilter(this);
    DestroyCells();
}

// The 20 added pixels allow a last column that is cut off by up to 20. A width of 370 gives 390 /
// 130 = 3 columns, while 369 gives 2. Seven phrases in 3 columns make (7 - 1) / 3 + 1 = 3 rows and
// a height of 450.
CSmsMsgView::Grid CSmsMsgView::LayoutFor(int clientWidth, int phrases)
{
    Grid g;
    g.columns = qMax(1, (clientWidth + 20) / kCellWidth);
    g.rows = (phrases - 1) / g.columns + 1;
    g.height = g.rows * kCellHeight;
    return g;
}

CPaneSms* CSmsMsgView::Pane() const
{
    if (m_pPane)
        return m_pPane;
    return m_pFrame ? m_pFrame->PaneSms() : nullptr;
}

void CSmsMsgView::OnInitialUpdate()
{
    LoadMsg();
    const Grid g = LayoutFor(viewport()->width(), m_nMsgCount);
    m_nScrollHeight = g.height;
    verticalScrollBar()->setRange(0, qMax(0, m_nScrollHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // Until this is set, resizeEvent leaves the layout alone, as there are no cells to place yet.
    m_bInitialized = true;
    LayoutCells(true);
}

// ID 7 is looked up as "10007" among the direct children of the viewport. The result is null for
// an ID without a cell, so callers test it or pass it to delete, which accepts null.
CCellWnd* CSmsMsgView::Cell(int id) const
{
    return viewport()->findChild<CCellWnd*>(QString::number(id + IDC_FIRST_CELL), Qt::FindDirectChildrenOnly);
}

CCellWnd* CSmsMsgView::CreateCell(int id, const QString& text)
{
    auto* cell = new CCellWnd;
    cell->m_nMsgID = id;
    cell->m_strText = text;
    cell->Create(viewport(), id + IDC_FIRST_CELL);
    return cell;
}

void CSmsMsgView::DestroyCells()
{
    for (int id : m_arrMsgID)
        delete Cell(id);
}

// Only makes the cells; they have no place in the grid until LayoutCells(true) runs. A failed
// query leaves the page empty.
void CSmsMsgView::LoadMsg()
{
    // Must come before the ID list is cleared, since the cells are found through those IDs.
    DestroyCells();
    m_arrMsgID.clear();
    m_nSelectedID = -1;
    viewport()->update();
    const auto rows = CMessagingService(m_app).SavedPhrases(m_app.m_nCompanyCode);
    if (rows)
        for (const CMessagingService::tagSavedPhrase& r : rows.Value()) {
            m_arrMsgID.append(r.nID);
            CreateCell(r.nID, r.strText);
        }
    m_nMsgCount = int(m_arrMsgID.size());
}

void CSmsMsgView::LayoutCells(bool force)
{
    const Grid g = LayoutFor(viewport()->width(), m_nMsgCount);
    m_nScrollHeight = g.height;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, m_nScrollHeight - viewport()->height()));
    // Positions depend on the column count and the scroll offset, not on the exact width, so a
    // resize that keeps the count needs no moves.
    if (!force && g.columns == m_nColumns)
        return;
    // Read after the range is set, because the scroll bar pulls its value into a smaller range.
    // With 3 columns and an offset of 100, the cell at index 7 goes to column 1, row 2: x = 130, y
    // = 300 - 100 = 200.
    const int top = verticalScrollBar()->value();
    for (int i = 0; i < m_arrMsgID.size(); ++i)
        if (CCellWnd* cell = Cell(m_arrMsgID[i]))
            cell->setGeometry((i % g.columns) * kCellWidth, (i / g.columns) * kCellHeight - top, kCellWidth,
                              kCellHeight);
    m_nColumns = g.columns;
}

void CSmsMsgView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_bInitialized)
        LayoutCells(false);
}

// QWidget::scroll moves the child widgets too, so the cells follow the scroll bar without a new
// layout.
void CSmsMsgView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

bool CSmsMsgView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == CWindowMessage::EventType()) {
        auto* msg = static_cast<CWindowMessage*>(event);
        if (msg->message == UM_CELL_SELECTED) {
            OnCellSelected(int(msg->wParam));
            return true;
        }
        if (msg->message == UM_CELL_DBLCLK) {
            OnCellDblClk(int(msg->wParam));
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Unmarks the cell selected before and remembers the new ID. The newly selected cell is neither
// marked nor drawn here.
void CSmsMsgView::OnCellSelected(int id)
{
    if (id == m_nSelectedID)
        return;
    if (CCellWnd* previous = Cell(m_nSelectedID)) {
        previous->m_bSelected = false;
        previous->DrawCell();
    }
    m_nSelectedID = id;
}

// Ignores the ID of the message and uses the remembered selection, so the selection message has to
// arrive before the double click.
void CSmsMsgView::OnCellDblClk(int)
{
    CCellWnd* cell = Cell(m_nSelectedID);
    CPaneSms* pane = Pane();
    if (cell && pane)
        pane->SetMessageText(cell->m_strText);
}

void CSmsMsgView::OnSave()
{
    CPaneSms* pane = Pane();
    if (!pane)
        return;
    pane->readControls();
    const QString text = pane->m_strMessage;
    if (text.isEmpty())
        return;
    const CResult<int> id = CMessagingService(m_app).SavePhrase(m_app.m_nCompanyCode, text);
    if (!id) {
        AfxMessageBox(id.Message(), MB_ICONWARNING);
        return;
    }
    m_arrMsgID.prepend(id.Value());
    m_nMsgCount = int(m_arrMsgID.size());
    // The text goes through the stored form and back, so the new cell shows the phrase as that
    // conversion leaves it and not the raw text of the pane.
    CreateCell(id.Value(), CMessagingService::PhraseFromStored(CMessagingService::PhraseToStored(text)));
    // Forced because the new phrase is first in the list and moves the others by one place,
    // although the column count may be the same.
    LayoutCells(true);
}

void CSmsMsgView::OnDelete()
{
    // No selection is -1, so IDs below 1 never reach the service.
    if (m_nSelectedID < 1)
        return;
    const CResult<int> done = CMessagingService(m_app).DeletePhrase(m_nSelectedID);
    if (!done) {
        AfxMessageBox(done.Message(), MB_ICONWARNING);
        return;
    }
    m_arrMsgID.removeAll(m_nSelectedID);
    m_nMsgCount = int(m_arrMsgID.size());
    delete Cell(m_nSelectedID);
    m_nSelectedID = -1;
    LayoutCells(true);
}

void CSmsMsgView::OnHappyCall()
{
    CDlgBaechaHappyCall dlg(m_app, this);
    dlg.OnInitDialog();
    if (runHappyCall)
        runHappyCall(dlg);
    else
        dlg.exec();
}

bool CSmsMsgView::OnPageCommand(int id)
{
    switch (id) {
    case 1027: OnSave(); return true;
    case 1028: OnDelete(); return true;
    case 160: OnHappyCall(); return true;
    default: return false;
    }
}

// The commands are enabled even with no selection or an empty pane; OnSave and OnDelete check for
// that themselves.
bool CSmsMsgView::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    case 1027:
    case 1028:
    case 160: ui.enabled = true; return true;
    default: return false;
    }
}
