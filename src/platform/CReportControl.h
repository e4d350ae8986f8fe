#pragma once
// The report grid widget: a QTreeView over a CReportModel, a group-by box,
// header clicks that sort, the column chooser and, when enabled, the shared
// column-header menu. Click, double-click and right-click notices carry the
// record and the column.
#include <QPoint>
#include <QWidget>

#include <vector>

class CReportColumn;
class CReportColumnChooser;
class CReportModel;
class CReportRecord;
class QLabel;
class QModelIndex;
class QTreeView;
class QHBoxLayout;

class CReportControl : public QWidget {
    Q_OBJECT
public:
    explicit CReportControl(QWidget* parent = nullptr);
    ~CReportControl() override;

    CReportModel* GetModel() const { return m_pModel; }
    QTreeView* GetView() const { return m_pView; }

    // Forwarded to the model; Populate also restores widths, spans and expansion.
    CReportColumn* AddColumn(CReportColumn* pColumn);
    CReportRecord* AddRecord(CReportRecord* pRecord);
    void Populate();
    void SetFilterText(const QString& text);
    void RedrawControl();

    // Selection.
    void SetMultipleSelection(bool multiple);
    bool IsMultipleSelection() const;
    std::vector<CReportRecord*> GetSelectedRecords() const;
    CReportRecord* GetFocusedRecord() const;
    void SetFocusedRecord(CReportRecord* pRecord);
    void SelectAll();
    void ClearSelection();
    // Copies the selected rows (Ctrl+C): their captions as tab-separated
    // text and the rows themselves for a grid that reads them back.
    void Copy();
    static const char* RowsMimeType() { return "application/x-corvantis-report-rows"; }

    // Columns.
    void BestFit(CReportColumn* pColumn);
    void ShowGroupBox(bool show);
    bool IsGroupBoxVisible() const;
    void ShowFieldChooser();
    CReportColumnChooser* GetFieldChooser() const { return m_pChooser; }
    void ExpandAll();
    void CollapseAll();
    // When on, a right click on a header opens the shared column menu.
    void SetHeaderMenuEnabled(bool enabled) { m_bHeaderMenu = enabled; }
    // Header clicks sort by the clicked column (on by default).
    void SetSortOnHeaderClick(bool on) { m_bSortOnClick = on; }
    // On by default: after each populate a column narrower than its heading
    // or than what its first rows show widens to show them whole (never
    // narrower); a column the operator sized by hand keeps its width, and so
    // do the columns that share the view's width.
    void SetFitColumnsToContent(bool on) { m_bFitToContent = on; }
    bool IsFitColumnsToContent() const { return m_bFitToContent; }
    // Widens the columns now, measuring the heading and the first `maxRows`
    // rows (pinned rows included); true when a column changed.
    bool FitColumnsToContent(int maxRows = kFitRows);
    static constexpr int kFitRows = 300;
    // The width a visible column needs for its heading (with a sort arrow),
    // and a cell for what it shows, in the view's fonts and style.
    int HeadingWidth(int visibleColumn) const;
    // The width that shows every visible column at its present width side by
    // side, with the view's frame and room for a vertical scroll bar.
    int FullWidth() const;
    int CellWidth(const QModelIndex& index) const;
    // When on, the columns that size automatically share the view's width
    // instead of keeping their own widths.
    void SetAutoColumnSizing(bool on);
    bool IsAutoColumnSizing() const { return m_bAutoColumnSizing; }

    // The record and column under a point of the view's viewport.
    bool HitTest(const QPoint& viewportPos, CReportRecord** ppRecord, CReportColumn** ppColumn) const;

signals:
    void rowClicked(CReportRecord* pRecord, CReportColumn* pColumn);
    void rowDblClicked(CReportRecord* pRecord, CReportColumn* pColumn);
    void rowRClicked(CReportRecord* pRecord, CReportColumn* pColumn, const QPoint& globalPos);
    void headerClicked(CReportColumn* pColumn);
    void headerRClicked(CReportColumn* pColumn, const QPoint& globalPos);
    void selectionChanged();
    void focusedRowChanged(CReportRecord* pRecord);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnModelReset();
    void OnClicked(const QModelIndex& index);
    void OnDoubleClicked(const QModelIndex& index);
    void OnViewContextMenu(const QPoint& pos);
    void OnHeaderContextMenu(const QPoint& pos);
    void OnHeaderClicked(int section);
    void OnSectionResized(int section, int oldSize, int newSize);
    void OnSectionMoved(int logical, int oldVisual, int newVisual);
    void UpdateGroupBox();
    void ApplySectionModes();
    CReportRecord* RecordOf(const QModelIndex& index) const;
    CReportColumn* ColumnOf(const QModelIndex& index) const;

    CReportModel* m_pModel = nullptr;
    QTreeView* m_pView = nullptr;
    QWidget* m_pGroupBox = nullptr;
    QHBoxLayout* m_pGroupBoxLayout = nullptr;
    CReportColumnChooser* m_pChooser = nullptr;
    bool m_bHeaderMenu = false;
    bool m_bSortOnClick = true;
    bool m_bAutoColumnSizing = false;
    bool m_bApplyingLayout = false;
    bool m_bFitToContent = true;
};
