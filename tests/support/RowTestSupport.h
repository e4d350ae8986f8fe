#pragma once
// What the row tests share: a row's captions, the metrics the row gives a
// cell, and a grid of rows whose cells are read as the view reads them.
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"

#include <QBrush>
#include <QStringList>

#include <memory>

inline QStringList Captions(const CReportRecord& r)
{
    QStringList out;
    for (int i = 0; i < r.GetItemCount(); ++i)
        out << r.GetItem(i)->GetCaption(nullptr);
    return out;
}

inline QString Caption(const CReportRecord& r, int item)
{
    return r.GetItem(item) ? r.GetItem(item)->GetCaption(nullptr) : QStringLiteral("<no cell>");
}

// The metrics the row gives its cell `item` at grid row `rowIndex`, with the
// cell's caption as the text (or `text` when given).
inline CReportItemMetrics Metrics(CReportRecord& r, int rowIndex, int item = 0, const QString& text = QString())
{
    CReportDrawArgs args;
    args.pRecord = &r;
    args.pItem = r.GetItem(item);
    args.nRowIndex = rowIndex;
    CReportItemMetrics m;
    m.strText = text.isEmpty() && args.pItem ? args.pItem->GetCaption(nullptr) : text;
    r.GetItemMetrics(&args, &m);
    return m;
}

// A grid with one column per item of the first row, holding the rows.
class RowGrid {
public:
    explicit RowGrid(std::initializer_list<CReportRecord*> rows)
    {
        const int columns = rows.size() ? (*rows.begin())->GetItemCount() : 0;
        for (int c = 0; c < columns; ++c)
            m_model.AddColumn(new CReportColumn(c, QStringLiteral("c%1").arg(c)));
        for (CReportRecord* r : rows)
            m_model.AddRecord(r);
        m_model.Populate();
    }
    CReportModel& Model() { return m_model; }
    QColor Background(int row, int column) const { return Brush(row, column, Qt::BackgroundRole); }
    QColor Foreground(int row, int column) const { return Brush(row, column, Qt::ForegroundRole); }
    QString Text(int row, int column) const { return m_model.data(m_model.index(row, column), Qt::DisplayRole).toString(); }
    // The captions of one column from top to bottom.
    QStringList Column(int column) const
    {
        QStringList out;
        for (int r = 0; r < m_model.rowCount(); ++r)
            out << Text(r, column);
        return out;
    }

private:
    QColor Brush(int row, int column, int role) const
    {
        const QVariant v = m_model.data(m_model.index(row, column), role);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    }
    CReportModel m_model;
};
