/*
 * Keeps a report grid's columns, records and sort and group orders, and turns them into the row
 * tree that a Qt view reads. Adding records or changing an order leaves the rows alone until
 * Populate filters, sorts, groups and rebuilds them. For a flat list the single-row methods change
 * one row in place instead, and return false when the caller has to Populate. Two lists must stay
 * in step: m_topRows, which top-level Qt indexes address and which includes pinned rows, and
 * m_rowList, the body rows numbered depth first. Indexes carry the address of their row, so they
 * die with it.
 */
#include "platform/CReportModel.h"

#include "platform/CProfile.h"
#include "platform/CReportItemFactory.h"
#include "platform/CReportPropExchange.h"
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"
#include "platform/CReportSortKey.h"

#include <QBrush>
#include <QDataStream>
#include <QFont>
#include <QIODevice>

#include <algorithm>

namespace {
constexpr quint32 kStateMagic = 0x43525054; // "CRPT"
constexpr qint32 kStateVersion = 1;
constexpr qint32 kMaxStateEntries = 10000;

// Only the text bits count here. The icon bits of the same value are masked off, and a text
// setting other than centre or right gives left.
Qt::Alignment ToQtAlignment(int alignment)
{
    switch (alignment & CReportColumn::TextAlignMask) {
    case CReportColumn::AlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case CReportColumn::AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
} // namespace

CReportModel::CReportModel(QObject* parent) : QAbstractItemModel(parent) {}

CReportModel::~CReportModel() = default;

// ---- columns ----------------------------------------------------------------

CReportColumn* CReportModel::AddColumn(CReportColumn* pColumn)
{
    if (!pColumn)
        return nullptr;
    pColumn->m_pModel = this;
    beginResetModel();
    // From here m_columns owns the column. The visible list is rebuilt before the reset ends, so a
    // view that then asks for the column count gets the new one.
    m_columns.emplace_back(pColumn);
    RebuildVisibleColumns();
    endResetModel();
    emit columnsChanged();
    return pColumn;
}

CReportColumn* CReportModel::GetColumn(int position) const
{
    if (position < 0 || position >= int(m_columns.size()))
        return nullptr;
    return m_columns[size_t(position)].get();
}

CReportColumn* CReportModel::FindColumn(int itemIndex) const
{
    for (const auto& c : m_columns)
        if (c->GetItemIndex() == itemIndex)
            return c.get();
    return nullptr;
}

// Counts hidden columns too, unlike GetVisibleColumnIndex: with the first column hidden, the
// second has position 1 but visible index 0.
int CReportModel::GetColumnPosition(const CReportColumn* pColumn) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].get() == pColumn)
            return int(i);
    return -1;
}

// `to` is the position once the column has been taken out: with A B C D, moving from 0 to 2 gives
// B C A D. A position out of range, or a move onto itself, is ignored without a signal.
void CReportModel::MoveColumn(int from, int to)
{
    const int n = int(m_columns.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    auto col = std::move(m_columns[size_t(from)]);
    m_columns.erase(m_columns.begin() + from);
    m_columns.insert(m_columns.begin() + to, std::move(col));
    // LoadState moves columns one by one and does a single reset at its end. Until then
    // m_visibleColumns is out of date.
    if (m_bDeferColumnReset)
        return;
    beginResetModel();
    RebuildVisibleColumns();
    endResetModel();
    emit columnsChanged();
}

// Only visible columns change places. With A, H, B, C, where H is hidden, the order C, A, B gives
// C, H, A, B.
void CReportModel::ReorderVisibleColumns(const std::vector<CReportColumn*>& order)
{
    std::vector<CReportColumn*> wanted;
    // Nulls, hidden or foreign columns and repeats are dropped, so that an equal count below
    // proves that the order names each visible column once.
    for (CReportColumn* c : order)
        if (c && c->IsVisible() && GetColumnPosition(c) >= 0
            && std::find(wanted.begin(), wanted.end(), c) == wanted.end())
            wanted.push_back(c);
    // An incomplete order would leave a slot without a column, so the present order is kept.
    if (wanted.size() != m_visibleColumns.size())
        wanted = m_visibleColumns;
    std::vector<std::unique_ptr<CReportColumn>> all;
    for (auto& c : m_columns)
        all.push_back(std::move(c));
    // Rebuild: hidden columns stay at their positions, visible slots take the new order.
    std::vector<std::unique_ptr<CReportColumn>> result(all.size());
    std::vector<bool> slotVisible(all.size());
    // Read before the columns are moved on, because a moved entry of `all` is null and can't be
    // asked any more.
    for (size_t i = 0; i < all.size(); ++i)
        slotVisible[i] = all[i]->IsVisible();
    for (size_t i = 0; i < all.size(); ++i)
        if (!slotVisible[i])
            result[i] = std::move(all[i]);
    for (size_t i = 0, k = 0; i < all.size(); ++i) {
        if (!slotVisible[i])
            continue;
        CReportColumn* want = wanted[k++];
        for (auto& owner : all)
            if (owner.get() == want) {
                result[i] = std::move(owner);
                break;
            }
    }
    m_columns = std::move(result);
    beginResetModel();
    RebuildVisibleColumns();
    endResetModel();
    emit columnsChanged();
}

void CReportModel::RemoveAllColumns()
{
    beginResetModel();
    // Both orders hold plain pointers to columns, so they are emptied before the columns are
    // destroyed.
    m_sortOrder.clear();
    m_groupOrder.clear();
    m_columns.clear();
    RebuildVisibleColumns();
    endResetModel();
    emit columnsChanged();
}

CReportColumn* CReportModel::GetVisibleColumn(int qtColumn) const
{
    if (qtColumn < 0 || qtColumn >= int(m_visibleColumns.size()))
        return nullptr;
    return m_visibleColumns[size_t(qtColumn)];
}

int CReportModel::GetVisibleColumnIndex(const CReportColumn* pColumn) const
{
    for (size_t i = 0; i < m_visibleColumns.size(); ++i)
        if (m_visibleColumns[i] == pColumn)
            return int(i);
    return -1;
}

// A layout change can alter which sections exist and needs a full reset. Any other change repaints
// the heading and the column's cells in the top-level rows. A hidden column has no section, so
// nothing is sent for it.
void CReportModel::OnColumnChanged(CReportColumn* pColumn, bool layout)
{
    if (m_bDeferColumnReset)
        return;
    if (layout) {
        beginResetModel();
        RebuildVisibleColumns();
        endResetModel();
        emit columnsChanged();
        return;
    }
    const int c = GetVisibleColumnIndex(pColumn);
    if (c < 0)
        return;
    emit headerDataChanged(Qt::Horizontal, c, c);
    if (!m_topRows.empty())
        emit dataChanged(index(0, c), index(int(m_topRows.size()) - 1, c));
}

void CReportModel::RebuildVisibleColumns()
{
    m_visibleColumns.clear();
    for (const auto& c : m_columns)
        if (c->IsVisible())
            m_visibleColumns.push_back(c.get());
}

// The orders hold plain column pointers. A key left behind would make the next comparison read a
// column that may be gone.
void CReportModel::ForgetColumn(const CReportColumn* pColumn)
{
    auto drop = [pColumn](std::vector<SortKey>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [pColumn](const SortKey& k) { return k.pColumn == pColumn; }),
                v.end());
    };
    drop(m_sortOrder);
    drop(m_groupOrder);
}

// ---- records ----------------------------------------------------------------

CReportRecord* CReportModel::AddRecord(CReportRecord* pRecord)
{
    if (!pRecord)
        return nullptr;
    // The index is the position in m_records, and the removing methods renumber to keep it so. No
    // row is made here: that takes Populate or InsertRecordRow.
    pRecord->m_nIndex = int(m_records.size());
    m_records.emplace_back(pRecord);
    return pRecord;
}

void CReportModel::RemoveRecord(CReportRecord* pRecord)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [pRecord](const auto& r) { return r.get() == pRecord; });
    if (it == m_records.end())
        return;
    // Rows point at the record: drop them before the record goes.
    beginResetModel();
    // All rows go, not just this record's, so the grid stays empty until the next Populate.
    ClearRows();
    m_records.erase(it);
    for (size_t i = 0; i < m_records.size(); ++i)
        m_records[i]->m_nIndex = int(i);
    endResetModel();
}

// Pinned rows leave the grid as well, since ClearRows drops them all, but their records are kept
// for the next Populate.
void CReportModel::RemoveAllRecords()
{
    beginResetModel();
    ClearRows();
    m_records.clear();
    endResetModel();
}

CReportRecord* CReportModel::GetRecord(int index) const
{
    if (index < 0 || index >= int(m_records.size()))
        return nullptr;
    return m_records[size_t(index)].get();
}

CReportRecord* CReportModel::AddHeaderRecord(CReportRecord* pRecord)
{
    if (!pRecord)
        return nullptr;
    // Header records are numbered in their own list, so one of them can have the same index as a
    // body record.
    pRecord->m_nIndex = int(m_headerRecords.size());
    m_headerRecords.emplace_back(pRecord);
    return pRecord;
}

void CReportModel::RemoveAllHeaderRecords()
{
    beginResetModel();
    ClearRows();
    m_headerRecords.clear();
    endResetModel();
}

CReportRecord* CReportModel::AddFooterRecord(CReportRecord* pRecord)
{
    if (!pRecord)
        return nullptr;
    pRecord->m_nIndex = int(m_footerRecords.size());
    m_footerRecords.emplace_back(pRecord);
    return pRecord;
}

CReportRecord* CReportModel::GetHeaderRecord(int index) const
{
    if (index < 0 || index >= int(m_headerRecords.size()))
        return nullptr;
    return m_headerRecords[size_t(index)].get();
}

CReportRecord* CReportModel::GetFooterRecord(int index) const
{
    if (index < 0 || index >= int(m_footerRecords.size()))
        return nullptr;
    return m_footerRecords[size_t(index)].get();
}

// ---- sort and group order -----------------------------------------------------

void CReportModel::SetSortColumn(CReportColumn* pColumn, bool ascending)
{
    // Cleared even if AddSortColumn then refuses the column, so a null column leaves no sort
    // order.
    m_sortOrder.clear();
    AddSortColumn(pColumn, ascending);
}

// Keys rank in the order they were added. A column already listed keeps its rank and takes the new
// direction: adding A, then B, then A descending still sorts by A first.
void CReportModel::AddSortColumn(CReportColumn* pColumn, bool ascending)
{
    if (!pColumn || GetColumnPosition(pColumn) < 0)
        return;
    for (auto& k : m_sortOrder) {
        if (k.pColumn == pColumn) {
            k.bAscending = ascending;
            return;
        }
    }
    m_sortOrder.push_back({pColumn, ascending});
}

void CReportModel::ClearSortOrder()
{
    m_sortOrder.clear();
}

CReportColumn* CReportModel::GetSortColumn(int index) const
{
    return index >= 0 && index < int(m_sortOrder.size()) ? m_sortOrder[size_t(index)].pColumn : nullptr;
}

bool CReportModel::IsSortAscending(int index) const
{
    return index >= 0 && index < int(m_sortOrder.size()) ? m_sortOrder[size_t(index)].bAscending : true;
}

// A column that is already grouped by is ignored together with its new direction, unlike in
// AddSortColumn.
void CReportModel::AddGroupColumn(CReportColumn* pColumn, bool ascending)
{
    if (!pColumn || GetColumnPosition(pColumn) < 0 || IsGroupColumn(pColumn))
        return;
    m_groupOrder.push_back({pColumn, ascending});
}

void CReportModel::RemoveGroupColumn(CReportColumn* pColumn)
{
    m_groupOrder.erase(std::remove_if(m_groupOrder.begin(), m_groupOrder.end(),
                                      [pColumn](const SortKey& k) { return k.pColumn == pColumn; }),
                       m_groupOrder.end());
}

void CReportModel::ClearGroupOrder()
{
    m_groupOrder.clear();
}

CReportColumn* CReportModel::GetGroupColumn(int index) const
{
    return index >= 0 && index < int(m_groupOrder.size()) ? m_groupOrder[size_t(index)].pColumn : nullptr;
}

bool CReportModel::IsGroupColumn(const CReportColumn* pColumn) const
{
    return std::any_of(m_groupOrder.begin(), m_groupOrder.end(),
                       [pColumn](const SortKey& k) { return k.pColumn == pColumn; });
}

void CReportModel::ShowGroupBox(bool show)
{
    // The signal is sent on a real change only, so a listener that calls back with the same value
    // stops here.
    if (m_bGroupBox == show)
        return;
    m_bGroupBox = show;
    emit groupBoxChanged(show);
}

// ---- populate -----------------------------------------------------------------

int CReportModel::CompareRecords(const CReportRecord* a, const CReportRecord* b, bool withGroups) const
{
    auto items = [](const CReportRecord* r, const CReportColumn* c) { return r->GetItem(c->GetItemIndex()); };
    // Group keys outrank sort keys so that records of one group lie side by side. Populate opens a
    // new group wherever neighbours differ, and would otherwise list the same group several times.
    if (withGroups) {
        for (const auto& k : m_groupOrder) {
            const CReportRecordItem* ia = items(a, k.pColumn);
            const CReportRecordItem* ib = items(b, k.pColumn);
            int r = 0;
            if (ia && ib) r = ia->CompareGroupCaption(k.pColumn, ib);
            else r = (ia ? 1 : 0) - (ib ? 1 : 0);
            if (r != 0)
                return k.bAscending ? r : -r;
        }
    }
    for (const auto& k : m_sortOrder) {
        const CReportRecordItem* ia = items(a, k.pColumn);
        const CReportRecordItem* ib = items(b, k.pColumn);
        // A missing item counts as smaller: if a has the item and b has not, r is 1, which puts a
        // after b when ascending and before it when descending. If both lack it they tie, and the
        // next key decides.
        int r = 0;
        if (ia && ib) r = ia->Compare(k.pColumn, ib);
        else r = (ia ? 1 : 0) - (ib ? 1 : 0);
        if (r != 0)
            return k.bAscending ? r : -r;
    }
    // Equal on all keys; the stable sorts that use this comparison then keep the records in their
    // existing order.
    return 0;
}

void CReportModel::SortByKeys(std::vector<CReportRecord*>& records) const
{
    // Keys are taken once per record and item, then sorted as plain values.
    const size_t k = m_sortOrder.size();
    const size_t n = records.size();
    // Each record has k keys in a row, with the key of record i for sort column j at i * k + j.
    // With two sort columns, the keys of record 3 are at 6 and 7.
    std::vector<CReportSortKey> keys(n * k);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < k; ++j) {
            const CReportColumn* col = m_sortOrder[j].pColumn;
            const CReportRecordItem* item = records[i]->GetItem(col->GetItemIndex());
            CReportSortKey& key = keys[i * k + j];
            if (!item) {
                key.kind = CReportSortKey::Missing;
            } else if (!item->GetSortKey(col, &key)) {
                // An item that sorts only through Compare: sort the slow way.
                std::stable_sort(records.begin(), records.end(),
                                 [this](const CReportRecord* a, const CReportRecord* b) {
                                     return CompareRecords(a, b, false) < 0;
                                 });
                // The keys gathered so far can be dropped, as the records were still in the
                // caller's order when this sort began.
                return;
            }
        }
    }
    // A column mixing numbers with other items compares those pairs by caption.
    for (size_t j = 0; j < k; ++j) {
        bool numbers = false, others = false;
        for (size_t i = 0; i < n; ++i) {
            const auto kind = keys[i * k + j].kind;
            numbers |= kind == CReportSortKey::Number;
            others |= kind == CReportSortKey::Priority;
        }
        if (!numbers || !others)
            continue;
        const CReportColumn* col = m_sortOrder[j].pColumn;
        // A key of kind Number was filled in by an item, so GetItem can't give null for it here.
        for (size_t i = 0; i < n; ++i)
            if (keys[i * k + j].kind == CReportSortKey::Number)
                keys[i * k + j].strText = records[i]->GetItem(col->GetItemIndex())->GetCaption(col);
    }
    // Positions are sorted, not records, because the keys are found by position. If the result is
    // 2, 0, 1, the record that was third comes first.
    std::vector<quint32> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = quint32(i);
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        for (size_t j = 0; j < k; ++j) {
            const int r = CReportSortKey::Compare(keys[a * k + j], keys[b * k + j]);
            if (r != 0)
                return (m_sortOrder[j].bAscending ? r : -r) < 0;
        }
        return false;
    });
    std::vector<CReportRecord*> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = records[order[i]];
    records.swap(sorted);
}

// itemIndexes runs parallel to m_visibleColumns, which supplies the column for each caption. A
// record also matches when a visible descendant does, so a parent stays listed for the sake of its
// children.
bool CReportModel::MatchesFilter(const CReportRecord* pRecord, const std::vector<int>& itemIndexes,
                                 const QString& text) const
{
    for (size_t i = 0; i < itemIndexes.size(); ++i) {
        const CReportRecordItem* item = pRecord->GetItem(itemIndexes[i]);
        if (item && item->GetCaption(m_visibleColumns[i]).contains(text, Qt::CaseInsensitive))
            return true;
    }
    for (int c = 0; c < pRecord->GetChildCount(); ++c) {
        const CReportRecord* child = pRecord->GetChild(c);
        if (child->IsVisible() && MatchesFilter(child, itemIndexes, text))
            return true;
    }
    return false;
}

// The row lists, child rows and model indexes all keep the returned address, so the pool must not
// move its elements as it grows. A row stays in the pool until ClearRows.
CReportRow* CReportModel::NewRow()
{
    m_rowPool.emplace_back();
    return &m_rowPool.back();
}

// Belongs between beginResetModel and endResetModel, because indexes held by views carry row
// addresses that end here. The lists and the record map point into the pool, so all are emptied
// together.
void CReportModel::ClearRows()
{
    m_topRows.clear();
    m_rowList.clear();
    m_rowPool.clear();
    m_rowOfRecord.clear();
    m_nShownRecords = 0;
    m_nPinnedHeaderRows = 0;
    m_bNested = false;
}

// Adds the record's row to `list` and, beneath it, its preview row and visible children, level by
// level. The filter is not applied to children: once a parent is listed, its visible children are
// too.
void CReportModel::AddRecordRows(CReportRecord* pRecord, CReportRow* pParent, std::vector<CReportRow*>& list,
                                 bool pinned)
{
    CReportRow* row = NewRow();
    row->kind = CReportRow::Record;
    row->pRecord = pRecord;
    row->pParent = pParent;
    row->bPinned = pinned;
    // Taken before push_back, while the list's size is still the position that this row will get.
    row->nIndexInParent = int(list.size());
    list.push_back(row);
    if (!pinned)
        ++m_nShownRecords;
    if (m_bPreview && !pRecord->GetPreviewText().isEmpty()) {
        CReportRow* preview = NewRow();
        preview->kind = CReportRow::Preview;
        preview->pRecord = pRecord;
        preview->pParent = row;
        preview->bPinned = pinned;
        // The preview is child 0, so the first child record beneath the same row gets position 1.
        preview->nIndexInParent = 0;
        row->children.push_back(preview);
    }
    if (pRecord->GetChildCount() > 0) {
        std::vector<CReportRecord*> kids;
        kids.reserve(size_t(pRecord->GetChildCount()));
        for (int i = 0; i < pRecord->GetChildCount(); ++i)
            if (pRecord->GetChild(i)->IsVisible())
                kids.push_back(pRecord->GetChild(i));
        // Children are sorted among themselves by the sort keys alone; grouping applies to the
        // top-level records.
        if (!m_sortOrder.empty())
            std::stable_sort(kids.begin(), kids.end(), [this](const CReportRecord* a, const CReportRecord* b) {
                return CompareRecords(a, b, false) < 0;
            });
        for (CReportRecord* kid : kids)
            AddRecordRows(kid, row, row->children, pinned);
    }
}

// Numbers a parent before its children: a group with two plain records takes 0, 1 and 2, and the
// next group takes 3. Populate passes only the body, so pinned rows are not in m_rowList.
void CReportModel::NumberRows(const std::vector<CReportRow*>& list)
{
    for (CReportRow* row : list) {
        row->nIndex = int(m_rowList.size());
        m_rowList.push_back(row);
        NumberRows(row->children);
    }
}

void CReportModel::Populate()
{
    beginResetModel();
    ClearRows();

    // 1. Records that pass the row visibility and the filter text.
    std::vector<CReportRecord*> shown;
    shown.reserve(m_records.size());
    // A filter made only of spaces is trimmed to nothing and hides no record.
    const QString text = m_strFilter.trimmed();
    std::vector<int> itemIndexes;
    // A column that can't be filtered still takes a slot, with -1, so that itemIndexes[i] goes on
    // matching m_visibleColumns[i].
    for (CReportColumn* c : m_visibleColumns)
        itemIndexes.push_back(c->IsFiltrable() ? c->GetItemIndex() : -1);
    for (const auto& r : m_records) {
        if (!r->IsVisible())
            continue;
        if (!text.isEmpty() && !MatchesFilter(r.get(), itemIndexes, text))
            continue;
        shown.push_back(r.get());
    }

    // 2. Group columns first, then the sort columns.
    if (m_groupOrder.empty() && !m_sortOrder.empty())
        SortByKeys(shown);
    else if (!m_groupOrder.empty())
        std::stable_sort(shown.begin(), shown.end(), [this](const CReportRecord* a, const CReportRecord* b) {
            return CompareRecords(a, b, true) < 0;
        });

    // 3. Rows: pinned header records, groups and records, pinned footer records.
    if (m_bShowHeaderRecords)
        for (const auto& r : m_headerRecords)
            if (r->IsVisible())
                AddRecordRows(r.get(), nullptr, m_topRows, true);

    // Stored before the body is added. In a flat list this is the fixed distance between a row's
    // place in m_rowList and its place in m_topRows.
    m_nPinnedHeaderRows = int(m_topRows.size());

    std::vector<CReportRow*> body;
    if (m_groupOrder.empty()) {
        for (CReportRecord* r : shown)
            AddRecordRows(r, nullptr, body, false);
    } else {
        const size_t levels = m_groupOrder.size();
        // open[g] is the group row being filled at level g.
        std::vector<CReportRow*> open(levels, nullptr);
        const CReportRecord* prev = nullptr;
        for (CReportRecord* r : shown) {
            // Becomes the outermost level whose group differs from the previous record's. With two
            // levels, a change at level 0 opens two new group rows, and a change at level 1 opens
            // one inside the present outer group. If it stays at `levels`, the record joins the
            // open group. The first record has no predecessor and opens every level.
            size_t firstNew = levels;
            for (size_t g = 0; g < levels; ++g) {
                CReportColumn* col = m_groupOrder[g].pColumn;
                const CReportRecordItem* it = r->GetItem(col->GetItemIndex());
                const CReportRecordItem* pit = prev ? prev->GetItem(col->GetItemIndex()) : nullptr;
                bool same = prev != nullptr;
                if (same) {
                    // An item missing on one side makes the groups differ; missing on both sides,
                    // the records share a group.
                    if (it && pit) same = it->CompareGroupCaption(col, pit) == 0;
                    else same = !it && !pit;
                }
                if (!same) {
                    firstNew = g;
                    break;
                }
            }
            for (size_t g = firstNew; g < levels; ++g) {
                CReportColumn* col = m_groupOrder[g].pColumn;
                const CReportRecordItem* it = r->GetItem(col->GetItemIndex());
                CReportRow* grp = NewRow();
                grp->kind = CReportRow::Group;
                grp->pGroupColumn = col;
                grp->strGroupCaption = it ? it->GetGroupCaption(col) : col->GetCaption() + QStringLiteral(": ");
                grp->pRecord = r; // first record of the group
                // Levels are opened from the outside in, so open[g - 1] is already the right
                // parent for this row.
                CReportRow* parentRow = g == 0 ? nullptr : open[g - 1];
                grp->pParent = parentRow;
                auto& list = parentRow ? parentRow->children : body;
                grp->nIndexInParent = int(list.size());
                list.push_back(grp);
                open[g] = grp;
            }
            AddRecordRows(r, open[levels - 1], open[levels - 1]->children, false);
            prev = r;
        }
    }
    NumberRows(body);
    // Rows with children break the fixed distance between m_rowList and m_topRows, so this flag
    // makes IsFlatRecord refuse single-row changes. Pinned header rows are in m_topRows by now and
    // are checked too.
    m_bNested = std::any_of(m_topRows.begin(), m_topRows.end(), [](CReportRow* r) { return !r->children.empty(); })
        || std::any_of(body.begin(), body.end(), [](CReportRow* r) { return !r->children.empty(); });
    const int offset = int(m_topRows.size());
    for (CReportRow* row : body) {
        // Body rows were counted from 0 in their own list: behind 2 pinned header rows, the first
        // one becomes 2. Footer rows are added afterwards straight into m_topRows and need no
        // shift.
        row->nIndexInParent += offset;
        m_topRows.push_back(row);
    }

    if (m_bShowFooterRecords)
        for (const auto& r : m_footerRecords)
            if (r->IsVisible())
                AddRecordRows(r.get(), nullptr, m_topRows, true);

    endResetModel();
    // Sent after the reset has ended, so listeners can already use the new rows and indexes.
    emit populated();
}

// ---- single-row changes ------------------------------------------------------

bool CReportModel::IsFlatRecord(const CReportRecord* pRecord) const
{
    // With no groups, previews or children, a body row's nIndex plus m_nPinnedHeaderRows is its
    // place in m_topRows. The single-row methods below do all their arithmetic on that.
    return m_groupOrder.empty() && !m_bNested && !m_bPreview && pRecord && pRecord->GetChildCount() == 0
        && !pRecord->GetParentRecord();
}

bool CReportModel::PassesFilter(const CReportRecord* pRecord) const
{
    // Has to apply the same tests as the first step of Populate; otherwise a row updated singly
    // could be shown or hidden differently from a full rebuild.
    if (!pRecord->IsVisible())
        return false;
    const QString text = m_strFilter.trimmed();
    if (text.isEmpty())
        return true;
    std::vector<int> itemIndexes;
    for (CReportColumn* c : m_visibleColumns)
        itemIndexes.push_back(c->IsFiltrable() ? c->GetItemIndex() : -1);
    return MatchesFilter(pRecord, itemIndexes, text);
}

// Where the record goes among body rows [from, to), after every row that
// sorts before it or equal to it (as a stable sort of the records would put it).
int CReportModel::SortedPosition(const CReportRecord* pRecord, int from, int to) const
{
    // Without a sort order, rows stand in the order in which they were added, so a new one goes
    // last.
    if (m_sortOrder.empty())
        return to;
    // The range must already be in sort order, which is why UpdateRecordRow leaves the changed row
    // itself out of it. If the rows at 2 and 3 have keys equal to the record's, the result is 4.
    auto it = std::upper_bound(m_rowList.begin() + from, m_rowList.begin() + to, pRecord,
                               [this](const CReportRecord* r, const CReportRow* row) {
                                   return CompareRecords(r, row->pRecord, false) < 0;
                               });
    return int(it - m_rowList.begin());
}

void CReportModel::RenumberRows(int from, int to)
{
    for (int i = from; i < to; ++i)
        m_rowList[size_t(i)]->nIndex = i;
    // Runs to the end of m_topRows and not just to `to`, because pinned footer rows shift too when
    // a body row is added or taken out.
    for (int i = from + m_nPinnedHeaderRows; i < int(m_topRows.size()); ++i)
        m_topRows[size_t(i)]->nIndexInParent = i;
}

void CReportModel::TakeOutRow(CReportRow* pRow)
{
    const int p = pRow->nIndex;
    const int top = p + m_nPinnedHeaderRows;
    // Qt is given the place in m_topRows, where pinned rows count: body row 3 behind 2 pinned rows
    // is row 5. The announcement has to come before the lists change.
    beginRemoveRows(QModelIndex(), top, top);
    m_rowList.erase(m_rowList.begin() + p);
    m_topRows.erase(m_topRows.begin() + top);
    RenumberRows(p, int(m_rowList.size()));
    --m_nShownRecords;
    // The map is keyed by the record, so this comes before pRecord is cleared. An empty map needs
    // no change, because FindRow fills it from the pool and skips rows without a record.
    if (!m_rowOfRecord.empty())
        m_rowOfRecord.erase(pRow->pRecord);
    pRow->pRecord = nullptr; // the pooled row stays until the next Populate
    pRow->nIndex = -1;
    endRemoveRows();
}

// Makes only the row; ownership of the record comes from AddRecord. False means that the list
// isn't flat and the caller has to Populate. A record that is already listed or is filtered out
// counts as done and gives true.
bool CReportModel::InsertRecordRow(CReportRecord* pRecord)
{
    if (!IsFlatRecord(pRecord))
        return false;
    if (FindRow(pRecord) || !PassesFilter(pRecord))
        return true;
    const int p = SortedPosition(pRecord, 0, int(m_rowList.size()));
    const int top = p + m_nPinnedHeaderRows;
    beginInsertRows(QModelIndex(), top, top);
    CReportRow* row = NewRow();
    row->kind = CReportRow::Record;
    row->pRecord = pRecord;
    m_rowList.insert(m_rowList.begin() + p, row);
    m_topRows.insert(m_topRows.begin() + top, row);
    RenumberRows(p, int(m_rowList.size()));
    ++m_nShownRecords;
    // FindRow doesn't rebuild a map that has entries, so one already in use has to be told about
    // the new row.
    if (!m_rowOfRecord.empty())
        m_rowOfRecord.emplace(pRecord, row);
    endInsertRows();
    return true;
}

// Call this after a record has changed: its row may appear, vanish, be repainted or move. False
// means that the list isn't flat and needs Populate.
bool CReportModel::UpdateRecordRow(CReportRecord* pRecord)
{
    if (!IsFlatRecord(pRecord))
        return false;
    CReportRow* row = FindRow(pRecord);
    if (!row)
        return InsertRecordRow(pRecord);
    if (!PassesFilter(pRecord)) {
        TakeOutRow(row);
        return true;
    }
    const int p = row->nIndex;
    const int n = int(m_rowList.size());
    // Comparing with the two neighbours is enough as long as the other rows are in order, so each
    // changed record should be reported before the next one changes. Equal keys count as in place,
    // which avoids a needless move.
    const bool afterPrev = p == 0 || CompareRecords(m_rowList[size_t(p - 1)]->pRecord, pRecord, false) <= 0;
    const bool beforeNext = p == n - 1 || CompareRecords(pRecord, m_rowList[size_t(p + 1)]->pRecord, false) <= 0;
    if (m_sortOrder.empty() || (afterPrev && beforeNext)) {
        if (!m_visibleColumns.empty())
            emit dataChanged(IndexOfRow(row, 0), IndexOfRow(row, int(m_visibleColumns.size()) - 1));
        return true;
    }
    // Out of place: moved, so the view keeps it selected.
    int q = 0; // the position once moved
    // Only the side that the row moves to is searched. Going down, 1 is taken off because the
    // row's old place closes up: with p = 2 and a search result of 5, q is 4.
    if (!afterPrev)
        q = SortedPosition(pRecord, 0, p);
    else
        q = SortedPosition(pRecord, p + 1, n) - 1;
    const int off = m_nPinnedHeaderRows;
    // Qt expects the row to insert before, counted while the moved row is still in place. The move
    // down from 2 to 4 is therefore announced with destination 5, and a move up with q itself,
    // each plus the pinned header rows.
    beginMoveRows(QModelIndex(), p + off, p + off, QModelIndex(), q < p ? q + off : q + 1 + off);
    m_rowList.erase(m_rowList.begin() + p);
    m_rowList.insert(m_rowList.begin() + q, row);
    m_topRows.erase(m_topRows.begin() + p + off);
    m_topRows.insert(m_topRows.begin() + q + off, row);
    RenumberRows(std::min(p, q), n);
    endMoveRows();
    return true;
}

// Destroys the record as well as its row. False means that all rows were dropped and the caller
// has to Populate. A record that isn't in m_records changes nothing and gives true.
bool CReportModel::RemoveRecordRow(CReportRecord* pRecord)
{
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [pRecord](const auto& r) { return r.get() == pRecord; });
    if (it == m_records.end())
        return true;
    if (!IsFlatRecord(pRecord)) {
        RemoveRecord(pRecord);
        return false;
    }
    // Done before the record is destroyed, so that no listed row points at a deleted record. A
    // record hidden by the filter has no row to take out.
    if (CReportRow* row = FindRow(pRecord))
        TakeOutRow(row);
    const size_t from = size_t(it - m_records.begin());
    m_records.erase(it);
    for (size_t i = from; i < m_records.size(); ++i)
        m_records[i]->m_nIndex = int(i);
    return true;
}

CReportRow* CReportModel::GetRow(int index) const
{
    if (index < 0 || index >= int(m_rowList.size()))
        return nullptr;
    return m_rowList[size_t(index)];
}

std::vector<CReportRecord*> CReportModel::GetShownRecords() const
{
    std::vector<CReportRecord*> out;
    out.reserve(size_t(m_nShownRecords));
    // Group and preview rows carry a record too. Without the test, the first record of a group
    // would be returned again for the group's own row.
    for (CReportRow* row : m_rowList)
        if (row->kind == CReportRow::Record)
            out.push_back(row->pRecord);
    return out;
}

// The pointer inside an index is a CReportRow only if this model made the index, hence the check
// before the cast.
CReportRow* CReportModel::RowOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<CReportRow*>(index.internalPointer());
}

QModelIndex CReportModel::IndexOfRow(const CReportRow* pRow, int qtColumn) const
{
    // GetVisibleColumnIndex gives -1 for a hidden column, and that ends here as an invalid index.
    if (!pRow || qtColumn < 0 || qtColumn >= int(m_visibleColumns.size()))
        return QModelIndex();
    return createIndex(pRow->nIndexInParent, qtColumn, const_cast<CReportRow*>(pRow));
}

CReportRow* CReportModel::FindRow(const CReportRecord* pRecord) const
{
    // The map is built by one pass over the pool at the first lookup after a rebuild. Group rows
    // are left out by their kind, or a record could be answered with the row of its group.
    if (m_rowOfRecord.empty() && !m_rowPool.empty()) {
        m_rowOfRecord.reserve(m_rowPool.size());
        for (const CReportRow& row : m_rowPool)
            if (row.kind == CReportRow::Record && row.pRecord) // rows taken out keep no record
                m_rowOfRecord.emplace(row.pRecord, const_cast<CReportRow*>(&row));
    }
    auto it = m_rowOfRecord.find(pRecord);
    return it == m_rowOfRecord.end() ? nullptr : it->second;
}

QModelIndex CReportModel::IndexOfRecord(const CReportRecord* pRecord, int qtColumn) const
{
    return IndexOfRow(FindRow(pRecord), qtColumn);
}

// ---- check column, images, redraw -------------------------------------------------

bool CReportModel::ToggleChecked(CReportRecord* pRecord, CReportColumn* pColumn)
{
    if (!pRecord || !pColumn)
        return false;
    CReportRecordItem* item = pRecord->GetItem(pColumn->GetItemIndex());
    if (!item || !item->GetHasCheckbox())
        return false;
    item->SetChecked(!item->IsChecked());
    // The item has changed already, so listeners read the new state. For a hidden column the index
    // is invalid, and only itemCheckToggled is sent.
    const QModelIndex idx = IndexOfRecord(pRecord, GetVisibleColumnIndex(pColumn));
    if (idx.isValid())
        emit dataChanged(idx, idx, {Qt::CheckStateRole, Qt::DisplayRole, Qt::DecorationRole});
    emit itemCheckToggled(pRecord, pColumn);
    return true;
}

std::vector<CReportRecord*> CReportModel::GetCheckedRecords(int itemIndex) const
{
    std::vector<CReportRecord*> out;
    // Walks the stored records and not the rows, so checked records that the filter hides are
    // returned too. Child records and pinned records are not searched.
    for (const auto& r : m_records) {
        const CReportRecordItem* item = r->GetItem(itemIndex);
        if (item && item->GetHasCheckbox() && item->IsChecked())
            out.push_back(r.get());
    }
    return out;
}

QIcon CReportModel::GetImage(int index) const
{
    if (!m_pImages || index < 0 || index >= m_pImages->size())
        return QIcon();
    return m_pImages->at(index);
}

void CReportModel::RedrawControl()
{
    if (m_topRows.empty() || m_visibleColumns.empty())
        return;
    // A dataChanged range has to lie under one parent, so it spans the top-level rows only.
    emit dataChanged(index(0, 0), index(int(m_topRows.size()) - 1, int(m_visibleColumns.size()) - 1));
    // Children (groups, tree rows) are repainted by the view on the next paint.
    emit layoutChanged();
}

// ---- rows written out ----------------------------------------------------------------

namespace {
constexpr quint32 kRowsMagic = 0x43525257; // "CRRW"
}

// Writes the marker and the record count, then for each record its item count and a pair of byte
// arrays per item: class name and properties. Child records and preview texts are not part of it.
QByteArray CReportModel::WriteRecords(const std::vector<CReportRecord*>& records)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << kRowsMagic << qint32(records.size());
    for (CReportRecord* r : records) {
        s << qint32(r->GetItemCount());
        for (int i = 0; i < r->GetItemCount(); ++i) {
            CReportRecordItem* item = r->GetItem(i);
            if (!item) {
                // A missing item writes its pair too, which keeps the following items at their
                // positions when read back.
                s << QByteArray() << QByteArray();
                continue;
            }
            // The properties go into a buffer of their own and are stored with its length, so a
            // reader that doesn't know the class can step over them.
            QByteArray props;
            QDataStream ps(&props, QIODevice::WriteOnly);
            ps.setVersion(QDataStream::Qt_6_0);
            CReportPropExchange px(ps, true);
            item->DoPropExchange(&px);
            s << QByteArray(item->GetClassName()) << props;
        }
    }
    return out;
}

// All or nothing: if the data breaks off, the result is empty and the records read so far are
// freed. Valid data with no records gives the same empty result.
std::vector<std::unique_ptr<CReportRecord>> CReportModel::ReadRecords(const QByteArray& bytes)
{
    std::vector<std::unique_ptr<CReportRecord>> out;
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    qint32 count = 0;
    s >> magic >> count;
    if (s.status() != QDataStream::Ok || magic != kRowsMagic || count < 0)
        return {};
    for (qint32 r = 0; r < count; ++r) {
        qint32 items = 0;
        s >> items;
        if (s.status() != QDataStream::Ok || items < 0 || items > kMaxStateEntries)
            return {};
        auto record = std::make_unique<CReportRecord>();
        for (qint32 i = 0; i < items; ++i) {
            QByteArray name, props;
            s >> name >> props;
            if (s.status() != QDataStream::Ok)
                return {};
            // An unregistered class leaves null at this position, and the later items keep their
            // indexes.
            CReportRecordItem* item = name.isEmpty() ? nullptr : CReportItemFactory::Create(name);
            if (item) {
                QDataStream ps(props);
                ps.setVersion(QDataStream::Qt_6_0);
                CReportPropExchange px(ps, false);
                item->DoPropExchange(&px);
            }
            record->SetItem(i, item);
        }
        out.push_back(std::move(record));
    }
    return out;
}

// ---- state --------------------------------------------------------------------

QByteArray CReportModel::SaveState() const
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    // LoadState reads the fields back in exactly this order. The stream holds no field names, so
    // adding or moving one needs a new kStateVersion.
    s << kStateMagic << kStateVersion;
    s << qint32(m_columns.size());
    // Columns are identified by their item index, and the sequence in which they are written is
    // the saved column order.
    for (const auto& c : m_columns)
        s << qint32(c->GetItemIndex()) << c->IsVisible() << qint32(c->GetWidth()) << qint32(c->GetAlignment());
    auto writeKeys = [&s](const std::vector<SortKey>& keys) {
        s << qint32(keys.size());
        for (const auto& k : keys)
            s << qint32(k.pColumn->GetItemIndex()) << k.bAscending;
    };
    writeKeys(m_sortOrder);
    writeKeys(m_groupOrder);
    s << m_bGroupBox << m_bItemsInGroups;
    return out;
}

bool CReportModel::LoadState(const QByteArray& state)
{
    if (state.isEmpty())
        return false;
    QDataStream s(state);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    qint32 version = 0;
    s >> magic >> version;
    // Nothing has been changed up to here, so a wrong marker or another version leaves the grid as
    // it was.
    if (s.status() != QDataStream::Ok || magic != kStateMagic || version != kStateVersion)
        return false;

    bool ok = true;
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count < 0 || count > kMaxStateEntries)
        return false;

    // Columns: listed ones move to the front in the saved order.
    m_bDeferColumnReset = true;
    // The next free place at the front. With columns 1, 2, 3 and the saved list 3, 1, column 3
    // moves to place 0, column 1 is then already at place 1, and column 2, which isn't listed,
    // ends up last.
    int position = 0;
    for (qint32 i = 0; i < count; ++i) {
        qint32 itemIndex = 0, width = 0, alignment = 0;
        bool visible = true;
        s >> itemIndex >> visible >> width >> alignment;
        if (s.status() != QDataStream::Ok) {
            ok = false;
            break;
        }
        CReportColumn* col = FindColumn(itemIndex);
        // All four fields have been read by now, so skipping an unknown column leaves the stream
        // at the next entry.
        if (!col)
            continue;
        col->SetVisible(visible);
        if (width > 0)
            col->SetWidth(width);
        col->SetAlignment(alignment);
        const int from = GetColumnPosition(col);
        // A column listed a second time already lies before `position` and is not moved again.
        if (from >= position) {
            MoveColumn(from, position);
            ++position;
        }
    }
    // Reached after a failed read too, because the loop breaks off and doesn't return. If the flag
    // stayed set, later column changes would no longer reset the views.
    m_bDeferColumnReset = false;

    auto readKeys = [&](std::vector<SortKey>& keys) {
        qint32 n = 0;
        s >> n;
        if (s.status() != QDataStream::Ok || n < 0 || n > kMaxStateEntries)
            return false;
        // Read into a separate list first, so that data breaking off halfway leaves the old order
        // intact. Keys of columns that no longer exist are dropped.
        std::vector<SortKey> read;
        for (qint32 i = 0; i < n; ++i) {
            qint32 itemIndex = 0;
            bool asc = true;
            s >> itemIndex >> asc;
            if (s.status() != QDataStream::Ok)
                return false;
            if (CReportColumn* col = FindColumn(itemIndex))
                read.push_back({col, asc});
        }
        keys = std::move(read);
        return true;
    };
    if (ok)
        ok = readKeys(m_sortOrder) && readKeys(m_groupOrder);
    if (ok) {
        bool groupBox = false, itemsInGroups = false;
        s >> groupBox >> itemsInGroups;
        if (s.status() == QDataStream::Ok) {
            ShowGroupBox(groupBox);
            m_bItemsInGroups = itemsInGroups;
        } else {
            ok = false;
        }
    }

    // Runs after a failure as well, since some columns may have changed by then. The rows are not
    // rebuilt: loaded sort and group orders take effect at the next Populate.
    beginResetModel();
    RebuildVisibleColumns();
    endResetModel();
    emit columnsChanged();
    return ok;
}

void CReportModel::SaveStateToProfile(const QString& section, const QString& entry) const
{
    CProfile::WriteProfileBinary(section, entry, SaveState());
}

bool CReportModel::LoadStateFromProfile(const QString& section, const QString& entry)
{
    return LoadState(CProfile::GetProfileBinary(section, entry));
}

// ---- QAbstractItemModel ------------------------------------------------------------

QModelIndex CReportModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= int(m_visibleColumns.size()) || row < 0)
        return QModelIndex();
    if (!parent.isValid()) {
        if (row >= int(m_topRows.size()))
            return QModelIndex();
        // The index carries its row's address, so RowOf gets the row back without a search.
        return createIndex(row, column, m_topRows[size_t(row)]);
    }
    CReportRow* p = RowOf(parent);
    if (!p || row >= int(p->children.size()))
        return QModelIndex();
    return createIndex(row, column, p->children[size_t(row)]);
}

QModelIndex CReportModel::parent(const QModelIndex& child) const
{
    CReportRow* row = RowOf(child);
    if (!row || !row->pParent)
        return QModelIndex();
    // Qt expects parent indexes in column 0. The row number comes from nIndexInParent, which is
    // why it has to be right after every change to the rows.
    return createIndex(row->pParent->nIndexInParent, 0, row->pParent);
}

int CReportModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_topRows.size());
    // By Qt's convention for trees only column 0 has children; otherwise each cell of a group row
    // would seem to hold the rows again.
    if (parent.column() > 0)
        return 0;
    CReportRow* row = RowOf(parent);
    return row ? int(row->children.size()) : 0;
}

int CReportModel::columnCount(const QModelIndex&) const
{
    return int(m_visibleColumns.size());
}

bool CReportModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant CReportModel::data(const QModelIndex& index, int role) const
{
    CReportRow* row = RowOf(index);
    CReportColumn* col = GetVisibleColumn(index.column());
    if (!row || !col)
        return QVariant();
    // The row roles are answered before the row kinds part ways, so they work for group and
    // preview rows too. The pointer is good only until the rows are next rebuilt.
    if (role == RowRole)
        return QVariant::fromValue(static_cast<void*>(row));
    if (role == RowKindRole)
        return int(row->kind);
    if (role == RecordRole)
        return QVariant::fromValue(static_cast<void*>(row->GetRecord()));

    if (row->kind == CReportRow::Group) {
        if (index.column() != 0)
            return QVariant();
        if (role == Qt::DisplayRole)
            return row->strGroupCaption;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return QVariant();
    }
    if (row->kind == CReportRow::Preview) {
        if (index.column() != 0)
            return QVariant();
        if (role == Qt::DisplayRole)
            return row->pRecord->GetPreviewText();
        if (role == Qt::ForegroundRole)
            return QBrush(QColor(0, 0, 255));
        return QVariant();
    }

    CReportRecordItem* item = row->pRecord->GetItem(col->GetItemIndex());
    // ItemRole and the alignment are answered even where the record has no item: the first then
    // holds a null pointer, and the second depends on the column alone.
    if (role == ItemRole)
        return QVariant::fromValue(static_cast<void*>(item));
    if (role == Qt::TextAlignmentRole)
        return int(ToQtAlignment(col->GetAlignment()));
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::ToolTipRole:
        return item->GetTooltip().isEmpty() ? QVariant() : QVariant(item->GetTooltip());
    case Qt::CheckStateRole:
        if (!item->GetHasCheckbox())
            return QVariant();
        return item->IsChecked() ? Qt::Checked : Qt::Unchecked;
    case Qt::DisplayRole:
    case Qt::DecorationRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        // These roles share one path because the callbacks may change any of the values. The
        // item's own settings come first, then the record's GetItemMetrics, then the item's
        // OnDrawCaption, so a later step overrides an earlier one. All of it runs again for each
        // role asked for, so the callbacks should be quick.
        CReportItemMetrics metrics;
        metrics.strText = item->GetCaption(col);
        metrics.clrForeground = item->GetTextColor();
        metrics.clrBackground = item->GetBackgroundColor();
        metrics.bBold = item->IsBold();
        metrics.nIconIndex = item->GetIconIndex();
        CReportDrawArgs args;
        args.pControl = const_cast<CReportModel*>(this);
        args.pRecord = row->pRecord;
        args.pColumn = col;
        args.pItem = item;
        args.nRowIndex = row->nIndex;
        row->pRecord->GetItemMetrics(&args, &metrics);
        item->OnDrawCaption(&args, &metrics);
        if (role == Qt::DisplayRole)
            return metrics.strText;
        // An empty QVariant leaves the view's own default in force, here and for the colours and
        // the font below.
        if (role == Qt::DecorationRole)
            return metrics.nIconIndex >= 0 ? QVariant(GetImage(metrics.nIconIndex)) : QVariant();
        if (role == Qt::BackgroundRole)
            return metrics.clrBackground.isValid() ? QVariant(QBrush(metrics.clrBackground)) : QVariant();
        if (role == Qt::ForegroundRole)
            return metrics.clrForeground.isValid() ? QVariant(QBrush(metrics.clrForeground)) : QVariant();
        if (!metrics.bBold)
            return QVariant();
        QFont f;
        f.setBold(true);
        return f;
    }
    default:
        return QVariant();
    }
}

// Collects in one pass what data gives role by role, for record rows only. The settings and the
// two callbacks have to stay the same as there, or the result would differ from what the view
// paints. When this returns false, *pLook is untouched.
bool CReportModel::GetCellLook(const QModelIndex& index, CellLook* pLook) const
{
    CReportRow* row = RowOf(index);
    CReportColumn* col = GetVisibleColumn(index.column());
    if (!row || !col || row->kind != CReportRow::Record || !row->pRecord)
        return false;
    CReportRecordItem* item = row->pRecord->GetItem(col->GetItemIndex());
    if (!item)
        return false;
    CReportItemMetrics metrics;
    metrics.strText = item->GetCaption(col);
    metrics.clrForeground = item->GetTextColor();
    metrics.clrBackground = item->GetBackgroundColor();
    metrics.bBold = item->IsBold();
    metrics.nIconIndex = item->GetIconIndex();
    CReportDrawArgs args;
    args.pControl = const_cast<CReportModel*>(this);
    args.pRecord = row->pRecord;
    args.pColumn = col;
    args.pItem = item;
    args.nRowIndex = row->nIndex;
    row->pRecord->GetItemMetrics(&args, &metrics);
    item->OnDrawCaption(&args, &metrics);
    pLook->strText = metrics.strText;
    pLook->bBold = metrics.bBold;
    pLook->bIcon = metrics.nIconIndex >= 0;
    pLook->bCheck = item->GetHasCheckbox();
    return true;
}

bool CReportModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    CReportRow* row = RowOf(index);
    CReportColumn* col = GetVisibleColumn(index.column());
    if (!row || !col || row->kind != CReportRow::Record)
        return false;
    CReportRecordItem* item = row->pRecord->GetItem(col->GetItemIndex());
    if (!item || !item->GetHasCheckbox())
        return false;
    // A partly checked value counts as unchecked. The comparison is needed because ToggleChecked
    // flips the state: without it, setting a checked item to checked would clear it.
    const bool checked = value.toInt() == Qt::Checked;
    if (item->IsChecked() == checked)
        return true;
    return ToggleChecked(row->pRecord, col);
}

QVariant CReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    CReportColumn* col = GetVisibleColumn(section);
    if (!col)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return col->GetCaption();
    case Qt::ToolTipRole: return col->GetTooltip().isEmpty() ? QVariant() : QVariant(col->GetTooltip());
    case Qt::DecorationRole:
        return col->GetHeaderIconIndex() >= 0 ? QVariant(GetImage(col->GetHeaderIconIndex())) : QVariant();
    // The heading follows the text alignment of its column's cells.
    case Qt::TextAlignmentRole: return int(ToQtAlignment(col->GetAlignment()));
    default: return QVariant();
    }
}

Qt::ItemFlags CReportModel::flags(const QModelIndex& index) const
{
    CReportRow* row = RowOf(index);
    if (!row)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // This flag is what makes the view turn a click on the box into a setData call. Group and
    // preview rows can be selected but don't get it.
    if (row->kind == CReportRow::Record) {
        CReportColumn* col = GetVisibleColumn(index.column());
        CReportRecordItem* item = col ? row->pRecord->GetItem(col->GetItemIndex()) : nullptr;
        if (item && item->GetHasCheckbox())
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}
