#pragma once
// A row of the rider deposit ledger: time, kind, amount, balance, company,
// start, destination, receipt day and memo; a row made with no date is the
// totals row "합  계", which sorts on top when the newest come first.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordRiderCoinList : public CRecordStriped {
public:
    CRecordRiderCoinList() = default;
    CRecordRiderCoinList(const QDateTime& date, int kind, int amount, int balance, const QString& memo,
                         const QString& company, const QString& start, const QString& dest, int receiptDay);
    // The pane's form, which keeps the rider key.
    CRecordRiderCoinList(const QDateTime& date, int riderKey, int kind, int amount, int balance, const QString& memo,
                         const QString& company, const QString& start, const QString& dest, int receiptDay);
    bool IsTotal() const { return m_bTotal; }
    // "%d/%d/%d" of a yyyymmdd day; empty for 0.
    static QString DayText(int yyyymmdd);

    int m_nRiderKey = 0;
    int m_nKind = 0;
    int m_nAmount = 0;
    int m_nBalance = 0;

private:
    bool m_bTotal = false;
};
