#pragma once
// One web caller-ID record as the main window's incoming-call handling takes it.
#include <QString>

struct CallerInfo {
    QString m_strExtension; // extension of the line that took the call
    QString m_strPhone;     // the caller's number
    QString m_strLine;      // the line
    int m_nCallState = 1;   // 0 when the call's state text is "180", else 1
};
