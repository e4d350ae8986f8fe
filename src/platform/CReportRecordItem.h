#pragma once
// One cell of a report grid row. The grid asks it for its caption (display
// and export), icon, tooltip, colours and how it orders and groups against
// the cell of another row in the same column. Subclasses override the
// virtual hooks; the record owns its items.
//
// A grid holds millions of items, so an item keeps only what nearly every
// cell has; the properties few cells set (own caption, tooltip, colours,
// priorities) live in a block allocated when one is first set, and format
// strings are shared between all items that use the same one.
#include <QColor>
#include <QString>

#include <cstddef>

class CReportColumn;
class CReportRecord;
class CReportDrawArgs;
class CReportItemMetrics;
class CReportPropExchange;
class CReportSortKey;

class CReportRecordItem {
public:
    CReportRecordItem();
    virtual ~CReportRecordItem();
    CReportRecordItem(const CReportRecordItem&) = delete;
    CReportRecordItem& operator=(const CReportRecordItem&) = delete;

    // Items come from pools of equal-sized blocks: no allocator header or
    // rounding per cell.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // Class name for serialised rows and diagnostics.
    virtual const char* GetClassName() const { return "CReportRecordItem"; }

    // What the grid shows and exports. The base returns its own caption text.
    virtual QString GetCaption(const CReportColumn* pColumn) const;
    // Group heading; the base gives "column caption: caption".
    virtual QString GetGroupCaption(const CReportColumn* pColumn) const;
    // A group class number, -1 for none. Items with a class group by it.
    virtual int GetGroupCaptionID(const CReportColumn* pColumn) const;
    // <0, 0, >0: order of this item's group against the other's.
    virtual int CompareGroupCaption(const CReportColumn* pColumn, const CReportRecordItem* pItem) const;
    // <0, 0, >0: sort order against the other item of the same column.
    virtual int Compare(const CReportColumn* pColumn, const CReportRecordItem* pItem) const;
    // Fills the value the grid sorts this item by; the sort compares keys
    // instead of calling Compare. A class that overrides Compare must also
    // override this (return false to be sorted through Compare).
    virtual bool GetSortKey(const CReportColumn* pColumn, CReportSortKey* pKey) const;
    // Called before the cell is shown, after the row's metrics callback.
    virtual void OnDrawCaption(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pMetrics);
    // Writes or reads the item's properties (rows copied or dragged).
    virtual void DoPropExchange(CReportPropExchange* pPX);

    void SetCaption(const QString& caption);
    const QString& GetCaptionText() const { return Extras().caption; }
    virtual void SetFormatString(const QString& format);
    const QString& GetFormatString() const;
    // The format's place in the shared table: the same text, the same index,
    // for as long as the process runs.
    quint32 GetFormatIndex() const { return m_nFormat; }

    void SetIconIndex(int index) { m_nIconIndex = index; }
    int GetIconIndex() const { return m_nIconIndex; }
    void SetTooltip(const QString& tooltip);
    const QString& GetTooltip() const { return Extras().tooltip; }
    void SetSortPriority(int priority);
    int GetSortPriority() const
    {
        return m_bHasExtra ? m_pExtra->sortPriority : (m_bCodePriority ? CodePriority() : -1);
    }
    void SetGroupPriority(int priority);
    int GetGroupPriority() const
    {
        return m_bHasExtra ? m_pExtra->groupPriority : (m_bCodePriority ? CodePriority() : -1);
    }
    void SetBackgroundColor(const QColor& color);
    const QColor& GetBackgroundColor() const { return Extras().background; }
    void SetTextColor(const QColor& color);
    const QColor& GetTextColor() const { return Extras().text; }
    void SetBold(bool bold) { m_bBold = bold; }
    bool IsBold() const { return m_bBold != 0; }

    // Check box inside the cell (a check column).
    void HasCheckbox(bool has) { m_bHasCheckbox = has; }
    bool GetHasCheckbox() const { return m_bHasCheckbox != 0; }
    void SetChecked(bool checked) { m_bChecked = checked; }
    bool IsChecked() const { return m_bChecked != 0; }

    CReportRecord* GetRecord() const { return m_bHasExtra ? m_pExtra->record : m_pRecord; }

protected:
    // Ordinal comparison of two captions, ASCII letters in any case.
    static int CompareText(const QString& a, const QString& b);
    static int CompareInt(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
    // Sort and group priority both := CodePriority() as it is now, kept
    // without a block of its own (coded cells: one per cell of most grids).
    void UseCodePriority();
    virtual int CodePriority() const { return -1; }
    // A priority kept by UseCodePriority moved into the block, so that the
    // code may change under it.
    void FreezeCodePriority();

private:
    friend class CReportRecord;
    struct Extra {
        CReportRecord* record = nullptr;
        QString caption;
        QString tooltip;
        QColor background;
        QColor text;
        int sortPriority = -1;
        int groupPriority = -1;
    };
    const Extra& Extras() const;
    Extra& MutableExtras();
    void SetRecord(CReportRecord* pRecord);

    // The record, or (once a rare property is set) the block that holds it.
    union {
        CReportRecord* m_pRecord = nullptr;
        Extra* m_pExtra;
    };
    int m_nIconIndex = -1;
    quint32 m_nFormat : 24 = 0; // index in the shared format strings, 0 for none
    quint32 m_bBold : 1 = false;
    quint32 m_bHasCheckbox : 1 = false;
    quint32 m_bChecked : 1 = false;
    quint32 m_bHasExtra : 1 = false;
    quint32 m_bCodePriority : 1 = false; // priorities are CodePriority()
};
