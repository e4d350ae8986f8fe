#pragma once
// A notice sent to riders: its number, importance ("상", "중", "하", else
// "-"), the count of recipients, when it was sent and when it expires
// ("%Y/%m/%d %H:%M"), the sender and the text; keeps the number and the
// expiry time.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordRiderGongjiList : public CRecordStriped {
public:
    CRecordRiderGongjiList() = default;
    CRecordRiderGongjiList(int noticeID, int importance, int count, const QDateTime& sent, const QDateTime& expiry,
                           const QString& sender, const QString& text);

    int m_nNoticeID = 0;
    QDateTime m_dtExpiry;
};
