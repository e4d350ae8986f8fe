#pragma once
// The board's row filter as plain data and a predicate, so that a filter run
// over the day's orders needs no widget.
#include <QString>

#include <array>

class CObjOrder;

struct CBoardFilter {
    int nVehicleIndex = 0;  // combo 607: 0 every vehicle, else kind + 1
    int nPaymentIndex = 0;  // combo 656: 0 every kind, 7 kinds 0-1, 8 kinds 2+, else kind + 1
    int nCompanyID = 0;     // combo 145's item data: 0 every company
    QString strStart;       // empty: every start area
    QString strDest;        // empty: every destination area
    int nRiderNo = -1;      // -1: every rider
    bool bShowSharedIn = true;
    std::array<bool, 12> bShowList{};

    // ownCompany: the order's owner company is one of the own companies.
    bool Passes(const CObjOrder& order, bool ownCompany) const;

    // Rider number as the state toggles, 146, the edits and combos read it:
    // a text that is not "0" and reads as 0 filters nothing (-1).
    static int RiderNoFirstForm(const QString& text);
    // As the vehicle toggles, 1152 and 1142 read it: only the cue text or an
    // empty text filter nothing; "abc" reads as 0.
    static int RiderNoSecondForm(const QString& text);
    // The start and destination edits' texts without their cue texts.
    static QString StartText(const QString& text);
    static QString DestText(const QString& text);
};
