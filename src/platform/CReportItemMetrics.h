#pragma once
// What a cell shows, handed to the row's metrics callback before display:
// the text, colours (invalid = grid default), bold and the icon.
#include <QColor>
#include <QString>

class CReportItemMetrics {
public:
    QString strText;
    QColor clrForeground;
    QColor clrBackground;
    bool bBold = false;
    int nIconIndex = -1;
};
