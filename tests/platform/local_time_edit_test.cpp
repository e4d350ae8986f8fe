// Date and time edits made for local time keep the date and time they were
// made with, east or west of UTC.
#include "platform/LocalTimeZone.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateEdit>
#include <QTimeEdit>

#include <ctime>

namespace {

// Runs with TZ set to the zone, then puts the run's own zone back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(LocalTimeEdit, KeepsTheDateAndTimeItWasMadeWith)
{
    for (const char* zone : {"Etc/GMT+1", "Etc/GMT+11", "Etc/GMT-9", "Etc/GMT-14"}) {
        SCOPED_TRACE(zone);
        ZoneScope scope(zone);
        QDateEdit* day = LocalTimeEdit(new QDateEdit(QDate(2026, 12, 17)));
        EXPECT_EQ(day->date(), QDate(2026, 12, 17));
        EXPECT_EQ(day->minimumDate(), QDate(1752, 9, 14));
        EXPECT_EQ(day->maximumDate(), QDate(9999, 12, 31));
        day->setDate(QDate(2026, 1, 2));
        EXPECT_EQ(day->date(), QDate(2026, 1, 2));
        EXPECT_EQ(day->dateTime(), QDateTime(QDate(2026, 1, 2), QTime(0, 0), Qt::LocalTime));
        delete day;

        QTimeEdit* time = LocalTimeEdit(new QTimeEdit(QTime(9, 40)));
        EXPECT_EQ(time->time(), QTime(9, 40));
        for (const QTime& t : {QTime(0, 30), QTime(23, 30)}) {
            time->setTime(t);
            EXPECT_EQ(time->time(), t);
        }
        delete time;
    }
}
