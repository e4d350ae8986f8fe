#include "platform/LocalTimeZone.h"

#include <QByteArray>

#include <ctime>

void FixLocalTimeZone()
{
    // ":/etc/localtime" names the system default, so the zone is the same;
    // a TZ the user set is kept.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}
