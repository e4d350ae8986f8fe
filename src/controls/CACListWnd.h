/*
 * Keeps the candidates, the matches of the last search and the layout of the window, and offers
 * the field calls to fill, search and step through them. Init ties the list to its field and has
 * to come before FindString; the selection calls then address the matches by row, counted from 0
 * in sorted order. m_aData owns the candidates, while m_aMatch only points at them or at the
 * copies in m_aSorted.
 */
#pragma once
// Drop list of an autocomplete field: the candidates whose text contains what
// was typed, sorted, at most eight rows high, with a scroll bar and a sizing corner.
#include "platform/ColorRef.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class CAData;
class CACEdit;
class QPainter;
class QScrollBar;

class CACListWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCtrlId = 1000;
    static constexpr int kWatchTimerId = 10;
    // A move of the field's window can go unnoticed for up to this long.
    static constexpr int kWatchPeriodMs = 200;
    static constexpr int kMaxRows = 8;
    static constexpr int kFlagMatchAnywhere = 0x20;

    CACListWnd();
    ~CACListWnd() override;

    void Init(CACEdit* pEdit);
    void AddData(std::unique_ptr<CAData> data);
    void RemoveAll();

    // 1 after a search, -1 when nothing could be searched.
    int FindString(int nStart, const QString& strPattern, bool bRedisplayOnly = false);
    void SelectItem(int nRow);
    QString SelectByKey(int nKey);
    // True when the list scrolled; bAnimate paints every step with a pause in between.
    bool EnsureVisible(int nRow, bool bAnimate);
    QString GetSelectedText() const;
    int GetSelectedValue() const;
    void SortList();

    void SetFlags(int nFlags) { m_nFlags = nFlags; }
    int Flags() const { return m_nFlags; }
    // Kept apart from the search pattern, so the typed letters stay coloured while navigation keys
    // change the field's text.
    void SetHighlightPattern(const QString& strPattern) { m_strPattern = strPattern; }
    const QString& HighlightPattern() const { return m_strPattern; }

    // Counts the matches; CandidateCount counts everything loaded.
    int Count() const { return m_nCount; }
    int SelectedRow() const { return m_nSelected; }
    int TopIndex() const { return m_nTopIndex; }
    int RowHeight() const { return m_nRowHeight; }
    int VisibleRows() const { return m_nVisibleRows; }
    int CandidateCount() const { return int(m_aData.size()); }
    const CAData* MatchAt(int nRow) const;
    QRect RowRect(int nRow) const;
    QScrollBar* ScrollBar() const { return m_pScroll; }
    QRect LastUserSize() const { return m_rcLastSize; }

    // Milliseconds the list stays after a click, and between animated scroll steps.
    int m_nClickPauseMs = 500;
    int m_nScrollStepMs = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawItem(QPainter& painter, int nRow, int nWidth);
    void DrawGrip(QPainter& painter);
    void UpdateScrollRange();
    void PlaceScrollBar();
    void OnScroll(int nValue);
    void OnWatchTimer();
    int HitTest(const QPoint& pt) const;
    QRect SizingCorner() const;
    QRect ClientRect() const;
    QSize MinTrackSize() const;
    QWidget* FieldWindow() const;
    void PumpPaint();

    QString m_strPattern;
    int m_nFlags = 0;
    COLORREF m_crMatch = RGB(0, 128, 198);
    COLORREF m_crSelect = RGB(128, 230, 250);
    std::vector<std::unique_ptr<CAData>> m_aData;
    std::vector<QString> m_aUpper; // upper-cased texts of m_aData
    std::vector<CAData*> m_aMatch;
    QScrollBar* m_pScroll = nullptr;
    // Null until the corner is first dragged. Only the size is reused, as FindString places the
    // window anew.
    QRect m_rcLastSize;
    QRect m_rcParent;
    QFont m_font;
    CACEdit* m_pEdit = nullptr;
    QTimer m_timerWatch;
    int m_nTopIndex = 0;
    int m_nCount = 0;
    int m_nRowHeight = 22;
    int m_nVisibleRows = 0;
    // Row in m_aMatch, or -1 for none, in which case the getters answer with row 0.
    int m_nSelected = -1;
    // Owns the copies m_aMatch points at after a sort, so it may be replaced only together with
    // m_aMatch.
    std::vector<std::unique_ptr<CAData>> m_aSorted;

    Qt::ApplicationState m_appStateAtShow = Qt::ApplicationActive;
    bool m_bSizing = false;
    // Global pointer position at the start of a drag, from which mouseMoveEvent measures the whole
    // distance.
    QPoint m_ptSizeStart;
    QSize m_sizeStart;
};
