#pragma once
// A message sent to a rider: when ("%Y/%m/%d %H:%M"), the text, and
// "메시지" (to the terminal) or "문자" (by SMS, kind 0).
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordRiderMsgList : public CRecordStriped {
public:
    CRecordRiderMsgList() = default;
    CRecordRiderMsgList(const QDateTime& sent, const QString& text, int kind);
};
