/*
 * Joins a report model to a tree view and its header. Columns, records, filter and sorting go to
 * the model; when it resets, the layout is applied again from the columns: widths, resize modes,
 * spanned rows, expansion and the group box. In the other direction, clicks, menus, resizing and
 * dragging are translated from view indexes to records and columns, then emitted as signals or
 * written back to the columns and the model. While the code itself changes the header,
 * m_bApplyingLayout is set, so that the section handlers do not take the change for the user's.
 */
#include "platform/CReportControl.h"

#include "platform/CReportColumn.h"
#include "platform/CReportColumnChooser.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"

#include <QKeyEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

CReportControl::CReportControl(QWidget* parent) : QWidget(parent)
{
    m_pModel = new CReportModel(this);
    m_pView = new QTreeView(this);
    // The model is set before the connections below: setModel gives the view a new selection
    // model, and the selection handlers must be connected to that one.
    m_pView->setModel(m_pModel);
    // The view takes one row's height for all of them, which is quick for long lists but requires
    // that rows do not differ in height.
    m_pView->setUniformRowHeights(true);
    m_pView->setRootIsDecorated(false);
    m_pView->setAllColumnsShowFocus(true);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pView->setExpandsOnDoubleClick(false);
    QHeaderView* header = m_pView->header();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);

    m_pGroupBox = new QWidget(this);
    m_pGroupBoxLayout = new QHBoxLayout(m_pGroupBox);
    m_pGroupBoxLayout->setContentsMargins(4, 2, 4, 2);
    m_pGroupBox->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pGroupBox);
    layout->addWidget(m_pView);

    m_pView->installEventFilter(this); // Ctrl+C copies whole rows, not the current cell

    // The view connected its own reset slots in setModel, earlier than this, so the header has its
    // new sections when OnModelReset runs.
    connect(m_pModel, &QAbstractItemModel::modelReset, this, &CReportControl::OnModelReset);
    connect(m_pModel, &CReportModel::groupBoxChanged, this, [this](bool shown) {
        m_pGroupBox->setVisible(shown);
        UpdateGroupBox();
    });
    connect(m_pView, &QAbstractItemView::clicked, this, &CReportControl::OnClicked);
    connect(m_pView, &QAbstractItemView::doubleClicked, this, &CReportControl::OnDoubleClicked);
    connect(m_pView, &QWidget::customContextMenuRequested, this, &CReportControl::OnViewContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &CReportControl::OnHeaderContextMenu);
    connect(header, &QHeaderView::sectionClicked, this, &CReportControl::OnHeaderClicked);
    connect(header, &QHeaderView::sectionResized, this, &CReportControl::OnSectionResized);
    connect(header, &QHeaderView::sectionMoved, this, &CReportControl::OnSectionMoved);
    connect(m_pView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectionChanged(); });
    connect(m_pView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit focusedRowChanged(RecordOf(current)); });
    // Brings the layout to a defined state at once, without waiting for the first reset.
    OnModelReset();
}

CReportControl::~CReportControl() = default;

CReportColumn* CReportControl::AddColumn(CReportColumn* pColumn)
{
    return m_pModel->AddColumn(pColumn);
}

CReportRecord* CReportControl::AddRecord(CReportRecord* pRecord)
{
    return m_pModel->AddRecord(pRecord);
}

void CReportControl::Populate()
{
    m_pModel->Populate();
}

void CReportControl::SetFilterText(const QString& text)
{
    m_pModel->SetFilterText(text);
}

void CReportControl::RedrawControl()
{
    m_pModel->RedrawControl();
    m_pView->viewport()->update();
}

void CReportControl::OnModelReset()
{
    // A reset drops the view's spans and expanded rows, so all of the layout is put back here. The
    // flag keeps the resizing below from marking columns as sized by the user.
    m_bApplyingLayout = true;
    QHeaderView* header = m_pView->header();
    const auto& columns = m_pModel->GetVisibleColumns();
    for (int c = 0; c < int(columns.size()); ++c) {
        header->resizeSection(c, columns[size_t(c)]->GetWidth());
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    }
    // Stretching comes after the stored widths: columns with automatic size then share the free
    // room, and the others keep the width just set.
    if (m_bAutoColumnSizing)
        ApplySectionModes();
    // Group headings and previews span the row.
    const bool nested = m_pModel->HasNestedRows();
    m_pView->setRootIsDecorated(nested);
    if (nested) {
        for (int i = 0; i < m_pModel->GetRowCount(); ++i) {
            CReportRow* row = m_pModel->GetRow(i);
            if (row->kind == CReportRow::Record)
                continue;
            const QModelIndex idx = m_pModel->IndexOfRow(row);
            m_pView->setFirstColumnSpanned(idx.row(), idx.parent(), true);
        }
        m_pView->expandAll();
    }
    // Cleared before the fit, because FitColumnsToContent sets and clears the flag itself; inside
    // this block it would end the protection early.
    m_bApplyingLayout = false;
    if (m_bFitToContent)
        FitColumnsToContent();
    UpdateGroupBox();
}

// The width the control needs to show its columns without scrolling sideways. Room for the
// vertical scroll bar is counted whether or not the bar is shown: sections of 100 and 60, a frame
// of 1 and a bar of 14 give 160 + 2 + 14 = 176.
int CReportControl::FullWidth() const
{
    const QHeaderView* header = m_pView->header();
    int width = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            width += header->sectionSize(c);
    return width + 2 * m_pView->frameWidth() + m_pView->verticalScrollBar()->sizeHint().width();
}

// Stretching never writes to the columns' stored widths, as OnSectionResized passes over stretched
// sections, so switching it off can bring those widths back.
void CReportControl::SetAutoColumnSizing(bool on)
{
    m_bAutoColumnSizing = on;
    m_bApplyingLayout = true;
    QHeaderView* header = m_pView->header();
    const auto& columns = m_pModel->GetVisibleColumns();
    if (on) {
        ApplySectionModes();
    } else {
        for (int c = 0; c < int(columns.size()); ++c) {
            // The mode is changed before the width, since a section that still stretches would be
            // sized by the header again.
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, columns[size_t(c)]->GetWidth());
        }
    }
    m_bApplyingLayout = false;
}

// Changes modes only. Callers set m_bApplyingLayout around it, because stretching resizes sections
// at once or a little later.
void CReportControl::ApplySectionModes()
{
    QHeaderView* header = m_pView->header();
    const auto& columns = m_pModel->GetVisibleColumns();
    for (int c = 0; c < int(columns.size()); ++c)
        header->setSectionResizeMode(c, columns[size_t(c)]->IsAutoSize() ? QHeaderView::Stretch
                                                                        : QHeaderView::Interactive);
}

void CReportControl::UpdateGroupBox()
{
    // A button of the box may be the one being clicked: delete it later.
    while (QLayoutItem* item = m_pGroupBoxLayout->takeAt(0)) {
        // takeAt hands over the layout item but not its widget, so each is disposed of by itself.
        // Hiding the widget keeps the old button from showing beside the new ones until the event
        // loop deletes it; the stretch at the end has no widget and goes with its item.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (!m_pModel->IsGroupBoxVisible())
        return;
    if (m_pModel->GetGroupColumnCount() == 0) {
        m_pGroupBoxLayout->addWidget(new QLabel(QStringLiteral("묶을 열을 머리글 메뉴에서 고르십시오"), m_pGroupBox));
    } else {
        for (int i = 0; i < m_pModel->GetGroupColumnCount(); ++i) {
            CReportColumn* col = m_pModel->GetGroupColumn(i);
            auto* button = new QPushButton(col->GetCaption(), m_pGroupBox);
            button->setToolTip(QStringLiteral("누르면 묶기를 풉니다"));
            // The button keeps the bare column pointer, so the column must live as long as the
            // button. Grouping changes in the model first, and Populate then builds the rows from
            // it.
            connect(button, &QPushButton::clicked, this, [this, col] {
                m_pModel->RemoveGroupColumn(col);
                m_pModel->Populate();
            });
            m_pGroupBoxLayout->addWidget(button);
        }
    }
    m_pGroupBoxLayout->addStretch(1);
}

// ---- selection -------------------------------------------------------------------

void CReportControl::SetMultipleSelection(bool multiple)
{
    m_pView->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool CReportControl::IsMultipleSelection() const
{
    return m_pView->selectionMode() == QAbstractItemView::ExtendedSelection;
}

std::vector<CReportRecord*> CReportControl::GetSelectedRecords() const
{
    // In row order, whatever order they were picked in.
    std::vector<CReportRow*> rows;
    // One index for each selected row, not one for each cell, so a record is not returned several
    // times.
    const QModelIndexList selected = m_pView->selectionModel()->selectedRows(0);
    for (const QModelIndex& idx : selected) {
        CReportRow* row = m_pModel->RowOf(idx);
        // Group headings and previews can be selected too, but only rows of kind Record count, so
        // the result can be empty while something is highlighted.
        if (row && row->kind == CReportRow::Record)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](CReportRow* a, CReportRow* b) { return a->nIndex < b->nIndex; });
    std::vector<CReportRecord*> out;
    out.reserve(rows.size());
    for (CReportRow* row : rows)
        out.push_back(row->pRecord);
    return out;
}

CReportRecord* CReportControl::GetFocusedRecord() const
{
    return RecordOf(m_pView->currentIndex());
}

// Makes the record's row current, selects it alone and scrolls to it. A record for which the model
// gives no index leaves focus and selection as they were.
void CReportControl::SetFocusedRecord(CReportRecord* pRecord)
{
    const QModelIndex idx = m_pModel->IndexOfRecord(pRecord, 0);
    if (!idx.isValid())
        return;
    m_pView->setCurrentIndex(idx);
    // What setCurrentIndex selects depends on the selection mode; this leaves exactly one whole
    // row selected in either mode.
    m_pView->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_pView->scrollTo(idx);
}

void CReportControl::SelectAll()
{
    m_pView->selectAll();
}

void CReportControl::ClearSelection()
{
    m_pView->clearSelection();
}

bool CReportControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pView && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        Copy();
        // The event ends here, otherwise the view would go on to put the current cell on the
        // clipboard in place of the rows.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Puts the selected records on the clipboard in two forms: plain text for other programs, and the
// model's own encoding under RowsMimeType. Without a selected record the clipboard keeps its
// content.
void CReportControl::Copy()
{
    const std::vector<CReportRecord*> records = GetSelectedRecords();
    if (records.empty())
        return;
    QString text;
    for (CReportRecord* r : records) {
        QStringList cells;
        for (CReportColumn* col : m_pModel->GetVisibleColumns()) {
            // A missing item still yields an empty cell, so later columns stay in line: captions
            // A, none and C become A, two tabs, C. Hidden columns do not appear in the text.
            CReportRecordItem* item = r->GetItem(col->GetItemIndex());
            cells << (item ? item->GetCaption(col) : QString());
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(QString::fromLatin1(RowsMimeType()), CReportModel::WriteRecords(records));
    // The clipboard takes ownership of the mime object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

// ---- columns -----------------------------------------------------------------------

void CReportControl::BestFit(CReportColumn* pColumn)
{
    // A column that is hidden or not in this grid has no section to fit.
    const int c = m_pModel->GetVisibleColumnIndex(pColumn);
    if (c < 0)
        return;
    // m_bApplyingLayout is not set here, so a changed width of an interactive section reaches
    // OnSectionResized. That marks the column as sized by the user, and FitColumnsToContent leaves
    // it alone from then on.
    m_pView->resizeColumnToContents(c);
    pColumn->SetWidth(m_pView->header()->sectionSize(c));
}

namespace {
// A remark or an address longer than this stays cut rather than widening its
// column past a screen's width.
constexpr int kMaxFitWidth = 900;
// Room the text layout may take beyond the font's advance.
constexpr int kTextSlack = 2;
} // namespace

int CReportControl::HeadingWidth(int visibleColumn) const
{
    // As the header measures a section; the column the rows are sorted by
    // keeps room for the arrow its heading shows.
    QHeaderView* header = m_pView->header();
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.orientation = Qt::Horizontal;
    opt.section = visibleColumn;
    QFont font = header->font();
    // Measured in bold, so that a heading has room in either weight.
    font.setBold(true);
    opt.fontMetrics = QFontMetrics(font);
    opt.text = m_pModel->headerData(visibleColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    opt.icon = qvariant_cast<QIcon>(m_pModel->headerData(visibleColumn, Qt::Horizontal, Qt::DecorationRole));
    const CReportColumn* column = m_pModel->GetVisibleColumn(visibleColumn);
    // Only the first sort column gets room for an arrow, as OnHeaderClicked shows it on that one.
    const bool sorted = column && m_pModel->GetSortColumnCount() > 0 && m_pModel->GetSortColumn(0) == column;
    opt.sortIndicator = sorted ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width() + kTextSlack;
}

// Adds up the parts the cell shows, each with a margin on both sides. With a focus margin of 2 the
// margin is 3, so a text of 80 takes 80 + 6 + 2 = 88, and an icon of 16 adds 22, in all 110. A
// cell for which the model gives no look needs 0.
int CReportControl::CellWidth(const QModelIndex& index) const
{
    CReportModel::CellLook look;
    if (!m_pModel->GetCellLook(index, &look))
        return 0;
    const QStyle* style = m_pView->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_pView) + 1;
    int width = 0;
    if (!look.strText.isEmpty()) {
        QFont font = m_pView->font();
        font.setBold(font.bold() || look.bBold);
        width += QFontMetrics(font).horizontalAdvance(look.strText) + 2 * margin + kTextSlack;
    }
    if (look.bIcon) {
        const QSize icon = m_pView->iconSize();
        width += (icon.isValid() ? icon.width() : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_pView))
            + 2 * margin;
    }
    if (look.bCheck)
        width += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_pView) + 2 * margin;
    if (index.column() == 0) {
        // a tree's first column indents its rows
        int depth = m_pView->rootIsDecorated() ? 1 : 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        width += depth * m_pView->indentation();
    }
    return width;
}

// Widens columns to their heading and to the cells of up to maxRows rows, and returns whether any
// column grew. It never narrows a column, so repeated calls on changing data do not make the grid
// jump back and forth. With maxRows at 0 or below, only headings and pinned rows are measured.
bool CReportControl::FitColumnsToContent(int maxRows)
{
    const auto& columns = m_pModel->GetVisibleColumns();
    QHeaderView* header = m_pView->header();
    const int count = int(columns.size());
    // A value of -1 marks a column to leave alone: one the user has sized, or one whose section is
    // not interactive and so gets its width from the header.
    std::vector<int> need(size_t(count), -1);
    bool any = false;
    for (int c = 0; c < count; ++c) {
        const CReportColumn* column = columns[size_t(c)];
        if (column->IsSizedByUser() || (c < header->count() && header->sectionResizeMode(c) != QHeaderView::Interactive))
            continue;
        need[size_t(c)] = HeadingWidth(c);
        any = true;
    }
    if (!any)
        return false;

    // The first rows with their children, depth first, then the rows pinned
    // at the foot.
    int budget = std::max(0, maxRows);
    // Takes the index of a row's first cell and raises the need of each column taking part to the
    // widest cell seen so far.
    auto measure = [&](const QModelIndex& row0) {
        for (int c = 0; c < count; ++c)
            if (need[size_t(c)] >= 0)
                need[size_t(c)] = std::max(need[size_t(c)], CellWidth(row0.siblingAtColumn(c)));
    };
    std::vector<QModelIndex> stack;
    const int top = m_pModel->rowCount();
    int measuredTop = 0;
    // The budget counts rows of every level. With maxRows 3 and a first heading that has two
    // children, the heading and both children use it up, and measuredTop stops at 1.
    for (; measuredTop < top && budget > 0; ++measuredTop) {
        stack.push_back(m_pModel->index(measuredTop, 0));
        while (!stack.empty() && budget > 0) {
            const QModelIndex at = stack.back();
            stack.pop_back();
            measure(at);
            --budget;
            // Children are pushed last to first, so that the first child is taken off the stack
            // first and rows are measured in the order they are displayed.
            for (int i = m_pModel->rowCount(at) - 1; i >= 0; --i)
                stack.push_back(m_pModel->index(i, 0, at));
        }
        // Rows may be left over when the budget ran out inside a branch.
        stack.clear();
    }
    // Goes upwards from the last row and stops at the first one that is not pinned, or at the rows
    // already measured above, so no row is measured twice. These rows do not count against the
    // budget.
    for (int r = top - 1; r >= measuredTop; --r) {
        const CReportRow* row = m_pModel->RowOf(m_pModel->index(r, 0));
        if (!row || !row->bPinned)
            break;
        measure(m_pModel->index(r, 0));
    }

    bool changed = false;
    // Without the flag, OnSectionResized would mark each widened column as sized by the user, and
    // the next fit would skip it.
    m_bApplyingLayout = true;
    for (int c = 0; c < count; ++c) {
        CReportColumn* column = columns[size_t(c)];
        // A need of 1200 is cut to 900, while a need of 50 in a column of 60 changes nothing.
        // Columns marked -1 drop out by the same comparison, and one already wider than the limit
        // keeps its width.
        const int width = std::min(need[size_t(c)], kMaxFitWidth);
        if (width <= column->GetWidth())
            continue;
        column->SetWidth(width);
        if (c < header->count())
            header->resizeSection(c, width);
        changed = true;
    }
    m_bApplyingLayout = false;
    return changed;
}

void CReportControl::ShowGroupBox(bool show)
{
    m_pModel->ShowGroupBox(show);
}

bool CReportControl::IsGroupBoxVisible() const
{
    return m_pModel->IsGroupBoxVisible();
}

void CReportControl::ShowFieldChooser()
{
    // Made on first use and then kept; as a child of this control it is deleted along with it.
    if (!m_pChooser)
        m_pChooser = new CReportColumnChooser(m_pModel, this);
    // Listed anew at each opening, because a changed caption or field chooser setting sends no
    // notice of its own.
    m_pChooser->Refresh();
    m_pChooser->show();
    m_pChooser->raise();
}

void CReportControl::ExpandAll()
{
    m_pView->expandAll();
}

void CReportControl::CollapseAll()
{
    m_pView->collapseAll();
}

// ---- notices ----------------------------------------------------------------------

CReportRecord* CReportControl::RecordOf(const QModelIndex& index) const
{
    CReportRow* row = m_pModel->RowOf(index);
    // Null tells the click and menu handlers that there is no record to report, and they then emit
    // nothing.
    return row ? row->GetRecord() : nullptr;
}

CReportColumn* CReportControl::ColumnOf(const QModelIndex& index) const
{
    return index.isValid() ? m_pModel->GetVisibleColumn(index.column()) : nullptr;
}

// Finds row and column separately: the row from the view, the column from the header by the
// horizontal position alone. Below the last row the result is therefore false, yet the column
// under the pointer is still filled in. Either pointer may be null when the caller does not want
// that part.
bool CReportControl::HitTest(const QPoint& viewportPos, CReportRecord** ppRecord, CReportColumn** ppColumn) const
{
    const QModelIndex idx = m_pView->indexAt(viewportPos);
    if (ppRecord)
        *ppRecord = RecordOf(idx);
    if (ppColumn) {
        const int section = m_pView->header()->logicalIndexAt(viewportPos.x());
        *ppColumn = m_pModel->GetVisibleColumn(section);
    }
    return idx.isValid();
}

void CReportControl::OnClicked(const QModelIndex& index)
{
    if (CReportRecord* record = RecordOf(index))
        emit rowClicked(record, ColumnOf(index));
}

void CReportControl::OnDoubleClicked(const QModelIndex& index)
{
    if (CReportRecord* record = RecordOf(index))
        emit rowDblClicked(record, ColumnOf(index));
}

void CReportControl::OnViewContextMenu(const QPoint& pos)
{
    const QModelIndex idx = m_pView->indexAt(pos);
    CReportRecord* record = RecordOf(idx);
    if (!record)
        return;
    // A right click inside a selection keeps it, so that a menu can act on several rows. On any
    // other row that row is selected first, before the signal goes out, so listeners find it in
    // GetSelectedRecords.
    if (!m_pView->selectionModel()->isRowSelected(idx.row(), idx.parent()))
        SetFocusedRecord(record);
    emit rowRClicked(record, ColumnOf(idx), m_pView->viewport()->mapToGlobal(pos));
}

void CReportControl::OnHeaderContextMenu(const QPoint& pos)
{
    QHeaderView* header = m_pView->header();
    CReportColumn* col = m_pModel->GetVisibleColumn(header->logicalIndexAt(pos));
    if (!col)
        return;
    const QPoint global = header->mapToGlobal(pos);
    // Listeners are called before the built-in menu opens, and they are told even when that menu
    // is switched off.
    emit headerRClicked(col, global);
    if (m_bHeaderMenu) {
        CReportHeaderMenu menu(this, col);
        menu.Execute(menu.Track(global));
    }
}

void CReportControl::OnHeaderClicked(int section)
{
    CReportColumn* col = m_pModel->GetVisibleColumn(section);
    if (!col)
        return;
    // Sent for every column, also one that cannot be sorted or when clicks do not sort.
    emit headerClicked(col);
    if (!m_bSortOnClick || !col->IsSortable())
        return;
    // Descending is chosen only when this column is already the sole sort column and ascending.
    // Repeated clicks thus alternate, while a click on another column, or after sorting by
    // several, starts with ascending.
    const bool ascending = !(m_pModel->GetSortColumnCount() == 1 && m_pModel->GetSortColumn(0) == col
                             && m_pModel->IsSortAscending(0));
    m_pModel->SetSortColumn(col, ascending);
    m_pModel->Populate();
    m_pView->header()->setSortIndicatorShown(true);
    // The section is looked up after Populate, among the columns as they then stand. The arrow is
    // display only: the rows were sorted by the model, and the view's own sorting is not switched
    // on here.
    m_pView->header()->setSortIndicator(m_pModel->GetVisibleColumnIndex(col),
                                        ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CReportControl::OnSectionResized(int section, int, int newSize)
{
    if (m_bApplyingLayout)
        return;
    // A column sized to the view keeps the width it was given.
    if (m_bAutoColumnSizing && m_pView->header()->sectionResizeMode(section) == QHeaderView::Stretch)
        return;
    if (CReportColumn* col = m_pModel->GetVisibleColumn(section)) {
        // Storing the width lets it survive the next reset, and the mark keeps FitColumnsToContent
        // from widening the column afterwards.
        col->SetWidth(newSize);
        col->SetSizedByUser(true);
    }
}

void CReportControl::OnSectionMoved(int logical, int, int)
{
    if (m_bApplyingLayout)
        return;
    // The model owns the order: read the header's order (or keep the old one
    // for a column that may not move) and reset once the header is done.
    std::vector<CReportColumn*> order;
    CReportColumn* moved = m_pModel->GetVisibleColumn(logical);
    if (moved && moved->IsAllowDrag()) {
        QHeaderView* header = m_pView->header();
        // Goes through the positions as displayed and turns each into its model column. With A, B,
        // C and C dragged to the front, the logical indexes read 2, 0, 1 and the order becomes C,
        // A, B.
        for (int v = 0; v < header->count(); ++v)
            order.push_back(m_pModel->GetVisibleColumn(header->logicalIndex(v)));
    } else {
        // The unchanged order is sent to the model as well, since the header has already moved the
        // section and has to be brought back.
        order = m_pModel->GetVisibleColumns();
    }
    // The call holds its own copy of the order, as the local one is gone by the time it runs. With
    // this control as its context, it is dropped if the control is destroyed first.
    QMetaObject::invokeMethod(this, [this, order] { m_pModel->ReorderVisibleColumns(order); },
                              Qt::QueuedConnection);
}
