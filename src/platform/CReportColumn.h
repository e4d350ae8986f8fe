#pragma once
// One column of a report grid: which item of each record it shows (the item
// index, independent of the column's position), caption, width, alignment,
// visibility and what the user may do with it.
#include <QString>

class CReportModel;

class CReportColumn {
public:
    // Alignment: text in the two low bits, icon in 0x700000.
    enum : int {
        AlignLeft = 0, AlignCenter = 1, AlignRight = 2, TextAlignMask = 3,
        IconLeft = 0x100000, IconCenter = 0x200000, IconRight = 0x400000, IconAlignMask = 0x700000,
    };

    CReportColumn(int itemIndex, const QString& caption, int width = 60, bool autoSize = true,
                  int iconIndex = -1, bool sortable = true, bool visible = true);

    int GetItemIndex() const { return m_nItemIndex; }
    const QString& GetCaption() const { return m_strCaption; }
    void SetCaption(const QString& caption) { m_strCaption = caption; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    // Set once the operator has sized the column by hand: the grid no
    // longer widens it to its content.
    bool IsSizedByUser() const { return m_bSizedByUser; }
    void SetSizedByUser(bool sized) { m_bSizedByUser = sized; }
    bool IsAutoSize() const { return m_bAutoSize; }
    void SetAutoSize(bool autoSize) { m_bAutoSize = autoSize; }
    int GetAlignment() const { return m_nAlignment; }
    void SetAlignment(int alignment);
    int GetHeaderIconIndex() const { return m_nIconIndex; }
    void SetIconID(int iconIndex) { m_nIconIndex = iconIndex; }
    bool IsSortable() const { return m_bSortable; }
    void SetSortable(bool sortable) { m_bSortable = sortable; }
    bool IsGroupable() const { return m_bGroupable; }
    void SetGroupable(bool groupable) { m_bGroupable = groupable; }
    bool IsFiltrable() const { return m_bFiltrable; }
    void SetFiltrable(bool filtrable) { m_bFiltrable = filtrable; }
    bool IsAllowDrag() const { return m_bAllowDrag; }
    void SetAllowDrag(bool allow) { m_bAllowDrag = allow; }
    bool IsShowInFieldChooser() const { return m_bShowInFieldChooser; }
    void SetShowInFieldChooser(bool show) { m_bShowInFieldChooser = show; }
    const QString& GetTooltip() const { return m_strTooltip; }
    void SetTooltip(const QString& tooltip) { m_strTooltip = tooltip; }

    bool IsVisible() const { return m_bVisible; }
    // Shows or hides the column; the grid's columns follow at once.
    void SetVisible(bool visible);

    // Position in the grid's column order, -1 before the column is added.
    int GetIndex() const;
    CReportModel* GetModel() const { return m_pModel; }

private:
    friend class CReportModel;
    CReportModel* m_pModel = nullptr;
    QString m_strCaption;
    QString m_strTooltip;
    int m_nItemIndex;
    int m_nWidth;
    int m_nAlignment = AlignLeft;
    int m_nIconIndex;
    bool m_bAutoSize;
    bool m_bSortable;
    bool m_bVisible;
    bool m_bGroupable = true;
    bool m_bFiltrable = true;
    bool m_bAllowDrag = true;
    bool m_bShowInFieldChooser = true;
    bool m_bSizedByUser = false;
};
