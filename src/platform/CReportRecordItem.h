#pragma once
// One cell of a report grid row. The grid asks it for its caption (display
// and export), icon, tooltip, colours and how it orders and groups against
// the cell of another row in the same column. Subclasses override the
// virtual hooks; the record owns its items.
#include <QColor>
#include <QString>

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

    void SetCaption(const QString& caption) { m_strCaption = caption; }
    const QString& GetCaptionText() const { return m_strCaption; }
    virtual void SetFormatString(const QString& format) { m_strFormatString = format; }
    const QString& GetFormatString() const { return m_strFormatString; }

    void SetIconIndex(int index) { m_nIconIndex = index; }
    int GetIconIndex() const { return m_nIconIndex; }
    void SetTooltip(const QString& tooltip) { m_strTooltip = tooltip; }
    const QString& GetTooltip() const { return m_strTooltip; }
    void SetSortPriority(int priority) { m_nSortPriority = priority; }
    int GetSortPriority() const { return m_nSortPriority; }
    void SetGroupPriority(int priority) { m_nGroupPriority = priority; }
    int GetGroupPriority() const { return m_nGroupPriority; }
    void SetBackgroundColor(const QColor& color) { m_clrBackground = color; }
    const QColor& GetBackgroundColor() const { return m_clrBackground; }
    void SetTextColor(const QColor& color) { m_clrText = color; }
    const QColor& GetTextColor() const { return m_clrText; }
    void SetBold(bool bold) { m_bBold = bold; }
    bool IsBold() const { return m_bBold; }

    // Check box inside the cell (a check column).
    void HasCheckbox(bool has) { m_bHasCheckbox = has; }
    bool GetHasCheckbox() const { return m_bHasCheckbox; }
    void SetChecked(bool checked) { m_bChecked = checked; }
    bool IsChecked() const { return m_bChecked; }

    CReportRecord* GetRecord() const { return m_pRecord; }

protected:
    // Ordinal comparison of two captions, ASCII letters in any case.
    static int CompareText(const QString& a, const QString& b);
    static int CompareInt(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

private:
    friend class CReportRecord;
    CReportRecord* m_pRecord = nullptr;
    QString m_strCaption;
    QString m_strFormatString;
    QString m_strTooltip;
    QColor m_clrBackground;
    QColor m_clrText;
    int m_nIconIndex = -1;
    int m_nSortPriority = -1;
    int m_nGroupPriority = -1;
    bool m_bBold = false;
    bool m_bHasCheckbox = false;
    bool m_bChecked = false;
};
