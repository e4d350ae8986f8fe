#pragma once
// 번호추가 of the order window: the incoming-number dialog, modal, at a
// rectangle of the screen, for a company and the caller's number. It gives
// the customer chosen (0 or less: none). Set at start-up; while it is unset
// the button stays disabled.
#include <QRect>
#include <QString>
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CIncomingNumberOpener {
    static COpener<int(QWidget* parent, const QRect& at, int companyID, const QString& tel)> open;
};
