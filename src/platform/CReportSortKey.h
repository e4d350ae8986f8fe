#pragma once
// What an item sorts by, taken once per record before a sort so that the
// sort compares plain values instead of calling into every item again:
// a number (numbers, dates), or a sort priority with the caption as the
// fallback when either side has no priority.
#include <QString>

class CReportSortKey {
public:
    enum Kind { Priority, Number, Missing }; // Missing: the record has no such item

    Kind kind = Priority;
    int nPriority = -1;
    double dNumber = 0.0;
    QString strText;

    // <0, 0, >0 with the items' own Compare semantics.
    static int Compare(const CReportSortKey& a, const CReportSortKey& b);
    // Ordinal comparison that folds ASCII letters only (Hangul has no case).
    static int CompareText(const QString& a, const QString& b);
};
