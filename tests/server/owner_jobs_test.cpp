// Functions that the owner role runs and the client's role may not: the
// send log's clean-up job and the riders' position reports.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "document/CPrivateConnection.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <memory>
#include <sqlext.h>

namespace {

// The SQLSTATE of a statement on a connection, empty when it ran.
QString StateOf(SQLHDBC dbc, const QString& sql)
{
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st)))
        return QStringLiteral("no statement");
    QString state;
    if (!SQL_SUCCEEDED(SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS))) {
        SQLWCHAR s[6] = {0}, msg[512] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        SQLGetDiagRecW(SQL_HANDLE_STMT, st, 1, s, &native, msg, 512, &len);
        state = QString::fromUtf16(reinterpret_cast<const char16_t*>(s));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return state;
}

} // namespace

class OwnerJobs : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_app)
            Sql(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES (100, 100, 10, 1, '가온');
INSERT INTO operators (user_id, company_id, login_id, name) VALUES (10, 100, 'kim', '김'), (11, 100, 'lee', '이');
INSERT INTO riders (rider_id, company_id, name) VALUES (1, 100, '가온기사');
)SQL");
    }

protected:
    // The login of head office 100, bound to a session of operator 10.
    std::unique_ptr<CPrivateConnection> Client()
    {
        CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), 100);
        cfg.sessionToken = TestDatabase::IssueSessionToken(DbName(), 10);
        auto c = std::make_unique<CPrivateConnection>();
        EXPECT_TRUE(c->Open(cfg));
        return c;
    }
};

// Rows go once no client can still ask for them: older than the oldest
// session that can still resume, and older than the hour every client keeps.
TEST_F(OwnerJobs, SendLogRowsGoOnceNoSessionCanAskForThem)
{
    struct Case {
        const char* what;
        const char* sessions; // (created, expires, ended) rows of client_sessions, relative to p_now
        QString left;         // minutes of age of the rows that stay
    };
    const Case cases[] = {
        {"no session: the last hour stays", "", "10,59"},
        {"a session of 5 hours ago keeps what came after it",
         "(now() - interval '5 hours', now() + interval '19 hours', NULL)", "10,59,61,299"},
        {"an expired session keeps nothing",
         "(now() - interval '30 hours', now() - interval '6 hours', NULL)", "10,59"},
        {"an ended session keeps nothing", "(now() - interval '5 hours', now() + interval '19 hours', now())",
         "10,59"},
        {"the oldest of two sessions counts",
         "(now() - interval '2 hours', now() + interval '22 hours', NULL), "
         "(now() - interval '7 hours', now() + interval '17 hours', NULL)",
         "10,59,61,299,419"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sql("DELETE FROM client_sessions; DELETE FROM tbSendLog; "
            "INSERT INTO tbSendLog (group_id, value2, log_type, created) "
            "SELECT 1, m, 16, now() - m * interval '1 minute' FROM unnest(ARRAY[10, 59, 61, 299, 419, 2000]) m");
        if (*c.sessions)
            Sql(QStringLiteral("INSERT INTO client_sessions (user_id, token_hash, created, expires, ended) "
                               "SELECT 10, gen_random_bytes(32), s.c::timestamp, s.x::timestamp, s.e::timestamp "
                               "FROM (VALUES %1) s (c, x, e)")
                    .arg(QString::fromUtf8(c.sessions)));
        const int before = Scalar("SELECT count(*) FROM tbSendLog").toInt();
        const int removed = Scalar("SELECT corv_send_log_prune(3600, now()::timestamp)").toInt();
        const QString left = Scalar("SELECT string_agg(value2::text, ',' ORDER BY value2) FROM tbSendLog");
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(removed, before - Scalar("SELECT count(*) FROM tbSendLog").toInt());
    }
}

// A client that polls after the clean-up gets the rows it has not seen, in
// order; the ids go on from where they were.
TEST_F(OwnerJobs, PollingGoesOnAfterTheCleanUp)
{
    Sql("DELETE FROM client_sessions; DELETE FROM tbSendLog; "
        "INSERT INTO tbSendLog (group_id, value2, log_type, created) "
        "SELECT 1, m, 16, now() - m * interval '1 hour' FROM generate_series(2, 5) m");
    auto c = Client();
    const int last = Scalar("SELECT max(nID) FROM tbSendLog").toInt();
    EXPECT_EQ(Scalar("SELECT corv_send_log_prune()"), "4");
    Sql("INSERT INTO tbSendLog (group_id, value2, log_type) VALUES (1, 77, 16), (0, 78, 31)");
    CDbStmt st(c->Dbc());
    int cols[4] = {0, 0, 0, 0};
    for (int& col : cols)
        st.BindInt(&col);
    ASSERT_TRUE(SQL_SUCCEEDED(st.Run(CDbCall("dbo.ca_GetSendLog (%d,%d,%d) ", 100, 1, last))));
    QStringList rows;
    while (st.Fetch())
        rows << QStringLiteral("%1:%2").arg(cols[0] - last).arg(cols[2]);
    EXPECT_EQ(rows, (QStringList{"1:77", "2:78"}));
    // The job is the owner's, not the client's.
    EXPECT_EQ(StateOf(c->Dbc(), "SELECT corv_send_log_prune()"), "42501");
}

TEST_F(OwnerJobs, RiderPositionsAreWrittenByTheOwnerOnly)
{
    Sql("UPDATE rider_status SET pos_x = 0, pos_y = 0, connected = false, "
        "reported_at = localtimestamp(0) - interval '1 hour' WHERE rider_id = 1");
    const QString before = Scalar("SELECT changed_at FROM rider_status WHERE rider_id = 1");
    EXPECT_EQ(Scalar("SELECT corv_rider_report_position(1, 312345, 545678)"), "1");
    EXPECT_EQ(Scalar("SELECT pos_x || ',' || pos_y || ',' || connected || ',' || "
                     "(reported_at > localtimestamp(0) - interval '1 minute') || ',' || (changed_at > '" + before +
                     "') FROM rider_status WHERE rider_id = 1"),
              "312345,545678,true,true,true");
    // The dispatch window finds the rider at the new place.
    auto c = Client();
    CDbStmt st(c->Dbc());
    int rider = 0;
    st.BindInt(&rider);
    ASSERT_TRUE(SQL_SUCCEEDED(st.Run(CDbCall("ca_SearchRiderDistance5 (%d,'%s',%d, %d, %d, %d, %d)", 100, QString(),
                                             0, 0, 0, 312400, 545700))));
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(rider, 1);
    st.Close();
    // Unknown riders change nothing; the client's role may not report.
    EXPECT_EQ(Scalar("SELECT corv_rider_report_position(999, 1, 1)"), "0");
    EXPECT_EQ(StateOf(c->Dbc(), "SELECT corv_rider_report_position(1, 1, 1)"), "42501");
    EXPECT_EQ(Scalar("SELECT pos_x FROM rider_status WHERE rider_id = 1"), "312345");
}
