#pragma once
// One row of a report grid: its items (by item index), visibility, preview
// text and child records (tree rows). Screens derive their row classes from
// it and override GetItemMetrics for per-cell colours and fonts.
#include <QString>

#include <memory>
#include <vector>

class CReportRecordItem;
class CReportDrawArgs;
class CReportItemMetrics;

class CReportRecord {
public:
    CReportRecord();
    virtual ~CReportRecord();
    CReportRecord(const CReportRecord&) = delete;
    CReportRecord& operator=(const CReportRecord&) = delete;

    // Takes ownership; returns the item for chaining.
    CReportRecordItem* AddItem(CReportRecordItem* pItem);
    // Room for a row's items before they are added, in one allocation.
    void ReserveItems(int count);
    // Replaces the item at an index (the old one is deleted).
    void SetItem(int index, CReportRecordItem* pItem);
    CReportRecordItem* GetItem(int index) const;
    int GetItemCount() const { return int(m_items.size()); }
    int IndexOf(const CReportRecordItem* pItem) const;

    // A hidden record is left out of the rows whatever the filter says.
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }

    // Text shown under the row when the grid shows previews.
    const QString& GetPreviewText() const { return m_strPreview; }
    void SetPreviewText(const QString& text) { m_strPreview = text; }

    // Child records (tree rows); ownership passes to this record.
    CReportRecord* AddChild(CReportRecord* pChild);
    int GetChildCount() const { return int(m_children.size()); }
    CReportRecord* GetChild(int index) const;
    CReportRecord* GetParentRecord() const { return m_pParent; }
    bool IsExpanded() const { return m_bExpanded; }
    void SetExpanded(bool expanded) { m_bExpanded = expanded; }

    // Position in the grid's record list (or the parent's), -1 when not added.
    int GetIndex() const { return m_nIndex; }

    // Called for each cell before it is shown; the default leaves the metrics.
    virtual void GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics);

private:
    friend class CReportModel;
    std::vector<std::unique_ptr<CReportRecordItem>> m_items;
    std::vector<std::unique_ptr<CReportRecord>> m_children;
    CReportRecord* m_pParent = nullptr;
    QString m_strPreview;
    int m_nIndex = -1;
    bool m_bVisible = true;
    bool m_bExpanded = true;
};
