#pragma once
// Opens the address search dialog (built by the web layer) from lower layers.
// The caller fills the "in" fields, the opener runs the dialog modally and
// fills the "out" fields when the user picked (it then returns true). While
// no opener is set, callers keep their address buttons disabled.
#include <QString>
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CAddressSearch {
    // in
    QString strSearch;
    int nSearchMode = 0; // 0 address, 1 address (new-address button), 2 business name
    // in and out
    int nX = 0;
    int nY = 0;
    QString strProvince;
    QString strDistrict;
    // out
    QString strAddress;
    QString strSubAddress;
    QString strDong;
    QString strOldDong;
};

struct CAddressSearchOpener {
    static COpener<bool(QWidget* parent, CAddressSearch& search)> open;
};
