#pragma once
// The report grid's data: columns, records, sort and group order, filter
// text and the current row list. Populate() rebuilds the row list (filter,
// sort, groups, previews, tree rows) in one pass and resets the views; it
// needs no display. Qt columns are the visible columns in column order.
#include <QAbstractItemModel>
#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QVector>

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class CReportColumn;
class CReportRecord;
class CReportRecordItem;
class CReportRow;

class CReportModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Roles {
        RecordRole = Qt::UserRole + 1, // CReportRecord* (null for group rows)
        ItemRole,                      // CReportRecordItem*
        RowKindRole,                   // CReportRow::Kind
        RowRole,                       // CReportRow*
    };

    explicit CReportModel(QObject* parent = nullptr);
    ~CReportModel() override;

    // Columns (owned). Positions are the column order; hidden columns keep theirs.
    CReportColumn* AddColumn(CReportColumn* pColumn);
    int GetColumnCount() const { return int(m_columns.size()); }
    CReportColumn* GetColumn(int position) const;
    CReportColumn* FindColumn(int itemIndex) const;
    int GetColumnPosition(const CReportColumn* pColumn) const;
    void MoveColumn(int from, int to);
    // Puts the visible columns in this order; hidden columns keep their places.
    void ReorderVisibleColumns(const std::vector<CReportColumn*>& order);
    void RemoveAllColumns();
    const std::vector<CReportColumn*>& GetVisibleColumns() const { return m_visibleColumns; }
    CReportColumn* GetVisibleColumn(int qtColumn) const;
    int GetVisibleColumnIndex(const CReportColumn* pColumn) const;
    // Called by a column whose visibility (layout) or look changed.
    void OnColumnChanged(CReportColumn* pColumn, bool layout);

    // Records (owned).
    CReportRecord* AddRecord(CReportRecord* pRecord);
    void RemoveRecord(CReportRecord* pRecord);
    void RemoveAllRecords();
    int GetRecordCount() const { return int(m_records.size()); }
    CReportRecord* GetRecord(int index) const;
    // Pinned records above (header) and below (footer) the body rows.
    CReportRecord* AddHeaderRecord(CReportRecord* pRecord);
    CReportRecord* AddFooterRecord(CReportRecord* pRecord);
    // Empties the header records (and the rows, until the next Populate).
    void RemoveAllHeaderRecords();
    int GetHeaderRecordCount() const { return int(m_headerRecords.size()); }
    int GetFooterRecordCount() const { return int(m_footerRecords.size()); }
    CReportRecord* GetHeaderRecord(int index) const;
    CReportRecord* GetFooterRecord(int index) const;
    void ShowHeaderRecords(bool show) { m_bShowHeaderRecords = show; }
    void ShowFooterRecords(bool show) { m_bShowFooterRecords = show; }
    bool IsHeaderRecordsVisible() const { return m_bShowHeaderRecords; }
    bool IsFooterRecordsVisible() const { return m_bShowFooterRecords; }
    // Pinned header rows at the top of the last Populate.
    int GetPinnedHeaderRowCount() const { return m_nPinnedHeaderRows; }

    // Sort order: applied by Populate.
    void SetSortColumn(CReportColumn* pColumn, bool ascending);
    void AddSortColumn(CReportColumn* pColumn, bool ascending);
    void ClearSortOrder();
    int GetSortColumnCount() const { return int(m_sortOrder.size()); }
    CReportColumn* GetSortColumn(int index) const;
    bool IsSortAscending(int index) const;

    // Group order: applied by Populate.
    void AddGroupColumn(CReportColumn* pColumn, bool ascending = true);
    void RemoveGroupColumn(CReportColumn* pColumn);
    void ClearGroupOrder();
    int GetGroupColumnCount() const { return int(m_groupOrder.size()); }
    CReportColumn* GetGroupColumn(int index) const;
    bool IsGroupColumn(const CReportColumn* pColumn) const;
    void ShowGroupBox(bool show);
    bool IsGroupBoxVisible() const { return m_bGroupBox; }
    void SetItemsInGroups(bool on) { m_bItemsInGroups = on; }
    bool IsItemsInGroups() const { return m_bItemsInGroups; }

    // Rows whose visible-column captions contain the text (any case) stay.
    void SetFilterText(const QString& text) { m_strFilter = text; }
    const QString& GetFilterText() const { return m_strFilter; }

    void EnablePreviewMode(bool on) { m_bPreview = on; }
    bool IsPreviewMode() const { return m_bPreview; }

    // Rebuilds the row list from the records and resets the views.
    void Populate();

    // One record's row changed without rebuilding the row list: selection and
    // scroll position stay. Only for a flat grid (no groups, previews or tree
    // rows); each returns false otherwise, and the caller populates instead.
    // A record already added gets its row where the sort puts it, when it is
    // visible and passes the filter.
    bool InsertRecordRow(CReportRecord* pRecord);
    // The record's items changed: its row is repainted, moved to its sorted
    // place, added or taken out as its visibility and the filter now say.
    bool UpdateRecordRow(CReportRecord* pRecord);
    // Removes the record with its row (on false the record is removed too).
    bool RemoveRecordRow(CReportRecord* pRecord);

    // The current body rows, depth first (groups, records, previews, children).
    int GetRowCount() const { return int(m_rowList.size()); }
    CReportRow* GetRow(int index) const;
    // Records shown by the last Populate, in row order (children included).
    std::vector<CReportRecord*> GetShownRecords() const;
    int GetShownRecordCount() const { return m_nShownRecords; }
    CReportRow* RowOf(const QModelIndex& index) const;
    QModelIndex IndexOfRow(const CReportRow* pRow, int qtColumn = 0) const;
    QModelIndex IndexOfRecord(const CReportRecord* pRecord, int qtColumn = 0) const;
    CReportRow* FindRow(const CReportRecord* pRecord) const;
    // True when the last Populate made rows with children (groups, previews, trees).
    bool HasNestedRows() const { return m_bNested; }

    // Check column: flips the item's check, repaints, tells the listeners.
    bool ToggleChecked(CReportRecord* pRecord, CReportColumn* pColumn);
    std::vector<CReportRecord*> GetCheckedRecords(int itemIndex) const;

    // Shared image list for item and header icons (not owned).
    void SetImageList(const QVector<QIcon>* pImages) { m_pImages = pImages; }
    QIcon GetImage(int index) const;

    // Repaints every row without rebuilding the list (icons or colours changed).
    void RedrawControl();

    // Rows written out (copy, drag) with each item's class name and its
    // property exchange, and read back into items of the same classes.
    static QByteArray WriteRecords(const std::vector<CReportRecord*>& records);
    // Null items where a class is unknown; empty for a damaged value.
    static std::vector<std::unique_ptr<CReportRecord>> ReadRecords(const QByteArray& bytes);

    // Layout: column order, visibility, width, alignment, sort, groups, group box.
    QByteArray SaveState() const;
    // Applies what it can read; false for a missing or damaged value.
    bool LoadState(const QByteArray& state);
    void SaveStateToProfile(const QString& section, const QString& entry) const;
    bool LoadStateFromProfile(const QString& section, const QString& entry);

    // What a record's cell shows, as its view draws it: the text (after the
    // record's and the item's drawing hooks), bold or not, with an icon or a
    // check box. False for a group or preview row, or no item.
    struct CellLook {
        QString strText;
        bool bBold = false;
        bool bIcon = false;
        bool bCheck = false;
    };
    bool GetCellLook(const QModelIndex& index, CellLook* pLook) const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void itemCheckToggled(CReportRecord* pRecord, CReportColumn* pColumn);
    void populated();
    void columnsChanged();
    void groupBoxChanged(bool shown);

private:
    struct SortKey {
        CReportColumn* pColumn;
        bool bAscending;
    };
    int CompareRecords(const CReportRecord* a, const CReportRecord* b, bool withGroups) const;
    void SortByKeys(std::vector<CReportRecord*>& records) const;
    bool MatchesFilter(const CReportRecord* pRecord, const std::vector<int>& itemIndexes,
                       const QString& text) const;
    CReportRow* NewRow();
    void AddRecordRows(CReportRecord* pRecord, CReportRow* pParent, std::vector<CReportRow*>& list,
                       bool pinned);
    void NumberRows(const std::vector<CReportRow*>& list);
    void RebuildVisibleColumns();
    void ClearRows();
    bool IsFlatRecord(const CReportRecord* pRecord) const;
    bool PassesFilter(const CReportRecord* pRecord) const;
    int SortedPosition(const CReportRecord* pRecord, int from, int to) const;
    void RenumberRows(int from, int to);
    void TakeOutRow(CReportRow* pRow);
    void ForgetColumn(const CReportColumn* pColumn);

    std::vector<std::unique_ptr<CReportColumn>> m_columns;
    std::vector<CReportColumn*> m_visibleColumns;
    std::vector<std::unique_ptr<CReportRecord>> m_records;
    std::vector<std::unique_ptr<CReportRecord>> m_headerRecords;
    std::vector<std::unique_ptr<CReportRecord>> m_footerRecords;
    std::vector<SortKey> m_sortOrder;
    std::vector<SortKey> m_groupOrder;
    QString m_strFilter;

    std::deque<CReportRow> m_rowPool;
    std::vector<CReportRow*> m_topRows;  // Qt top level: pinned header, body, pinned footer
    std::vector<CReportRow*> m_rowList;  // body rows, depth first
    mutable std::unordered_map<const CReportRecord*, CReportRow*> m_rowOfRecord; // built when first asked
    int m_nShownRecords = 0;
    int m_nPinnedHeaderRows = 0;

    const QVector<QIcon>* m_pImages = nullptr;
    bool m_bShowHeaderRecords = false;
    bool m_bShowFooterRecords = false;
    bool m_bGroupBox = false;
    bool m_bItemsInGroups = false;
    bool m_bPreview = false;
    bool m_bDeferColumnReset = false;
    bool m_bNested = false;
};
