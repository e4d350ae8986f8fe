#pragma once
// The check-box images of the refusal list: 0 blank, 1 unchecked, 2 checked.
#include <QIcon>
#include <QVector>

const QVector<QIcon>& SmsCheckIcons();
