// Reading many rows: the rows after the first come in blocks, and every row
// must still arrive as it did one by one (NULLs, cut texts, binary lengths,
// a statement used again).
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "core/CRowColumns.h"
#include "services/CServiceDb.h"
#include "support/TestDatabase.h"

#include <optional>

namespace {

class RowFetch : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Every column is NULL on a row of its own rhythm, so that NULLs fall
        // at the start, middle and end of blocks.
        Sql(R"SQL(
CREATE FUNCTION t_many(p integer)
  RETURNS TABLE (id integer, name text, code smallint, flag boolean, amount double precision,
                 big bigint, raw bytea, at timestamp)
  LANGUAGE sql AS $$
  SELECT n,
         CASE WHEN n % 7 = 0 THEN NULL ELSE repeat('가', n % 9) || n END,
         CASE WHEN n % 5 = 0 THEN NULL ELSE (n % 300 - 150)::smallint END,
         CASE WHEN n % 11 = 0 THEN NULL ELSE n % 2 = 0 END,
         CASE WHEN n % 13 = 0 THEN NULL ELSE n / 4.0 END,
         CASE WHEN n % 17 = 0 THEN NULL ELSE n::bigint * 100000000 END,
         CASE WHEN n % 19 = 0 THEN NULL ELSE substring(decode(repeat('ab01', 20), 'hex') FROM 1 FOR n % 15) END,
         CASE WHEN n % 23 = 0 THEN NULL ELSE timestamp '2025-12-31 23:00' + n * interval '7 minutes' END
    FROM generate_series(1, p) n ORDER BY n $$;
CREATE FUNCTION t_echo_many(p text) RETURNS TABLE (t text)
  LANGUAGE sql AS $$ SELECT p FROM generate_series(1, 1000) $$;
CREATE FUNCTION t_null_first(p integer) RETURNS TABLE (id integer, name text)
  LANGUAGE sql AS $$ SELECT g, CASE WHEN g = 1 THEN NULL ELSE 'n' || g END FROM generate_series(1, p) g $$;
CREATE FUNCTION t_stamps() RETURNS TABLE (id integer, at timestamp)
  LANGUAGE sql AS $$
  SELECT n, t FROM unnest(ARRAY[
      timestamp '2025-01-31 23:59:59', '2025-02-01 00:00:00', '2025-02-28 23:59:59', '2025-03-01 00:00:00',
      '2024-02-29 12:30:00', '2024-12-31 23:59:59', '2025-01-01 00:00:00', '2026-06-30 23:59:59',
      '2026-07-01 00:00:00', '1999-12-31 23:59:59', '2000-01-01 00:00:00', '2099-12-31 23:59:59']::timestamp[])
    WITH ORDINALITY AS u(t, n) $$;
)SQL");
    }
};

// What row n of t_many holds in each column; nullopt for a NULL.
struct ManyRow {
    int id = 0;
    QString name;
    int code = 0;
    bool flag = false;
    double amount = 0;
    qint64 big = 0;
    QByteArray raw;
    QDateTime at;
};

// Row `n` as read against the row expected.
void ExpectRow(const ManyRow& got, const ManyRow& want, int n)
{
    ASSERT_EQ(got.id, want.id);
    ASSERT_EQ(got.name, want.name) << n;
    ASSERT_EQ(got.code, want.code) << n;
    ASSERT_EQ(got.flag, want.flag) << n;
    ASSERT_EQ(got.amount, want.amount) << n;
    ASSERT_EQ(got.big, want.big) << n;
    ASSERT_EQ(got.raw, want.raw) << n;
    ASSERT_EQ(got.at, want.at) << n;
}

std::optional<QString> NameOf(int n)
{
    if (n % 7 == 0)
        return std::nullopt;
    return QString(n % 9, QChar(0xAC00)) + QString::number(n);
}

QByteArray RawOf(int n)
{
    return QByteArray::fromHex(QByteArray("ab01").repeated(20)).left(n % 15);
}

// The expected row n, built on the row before it (a NULL keeps what was read).
ManyRow Expected(int n, ManyRow before, int bytes)
{
    ManyRow r = before;
    r.id = n;
    if (const auto name = NameOf(n))
        r.name = name->left(bytes / 2 - 1);
    if (n % 5 != 0)
        r.code = (r.code & ~0xFFFF) | ((n % 300 - 150) & 0xFFFF);
    if (n % 11 != 0)
        r.flag = n % 2 == 0;
    if (n % 13 != 0)
        r.amount = n / 4.0;
    if (n % 17 != 0)
        r.big = qint64(n) * 100000000;
    if (n % 19 != 0)
        r.raw = RawOf(n).left(8);
    if (n % 23 != 0) {
        const QDateTime wall = QDateTime(QDate(2025, 12, 31), QTime(23, 0), Qt::UTC).addSecs(qint64(n) * 7 * 60);
        r.at = QDateTime(wall.date(), wall.time());
    }
    return r;
}

TEST_F(RowFetch, EveryRowArrivesAsOneByOneWithNullsKeepingThePreviousValue)
{
    // Sizes around the block: empty, one row, two, a short result, several
    // blocks; texts of 12 bytes (5 characters) are cut.
    for (const int count : {0, 1, 2, 3, 300, 2500}) {
        SCOPED_TRACE(count);
        ManyRow got;
        got.name = QStringLiteral("처음");
        got.code = 0x00340000; // the high half stays
        got.raw = "start";
        SQL_TIMESTAMP_STRUCT ts{};
        CDbStmt st(App());
        st.BindInt(&got.id)
            .BindText(&got.name, 12)
            .BindShort(&got.code)
            .BindBool(&got.flag)
            .BindDouble(&got.amount)
            .BindInt64(&got.big)
            .BindBinary(&got.raw, 8)
            .BindTimestamp(&ts);
        ASSERT_EQ(App().Exec(st, CDbCall("t_many (%d)", count)), 0);
        ManyRow want = got;
        int rows = 0;
        while (st.Fetch()) {
            ++rows;
            want = Expected(rows, want, 12);
            got.at = QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second));
            ASSERT_NO_FATAL_FAILURE(ExpectRow(got, want, rows));
        }
        EXPECT_EQ(rows, count);
        EXPECT_FALSE(st.Fetch()); // stays at the end
        if (count == 0) {
            EXPECT_EQ(got.name, "처음"); // nothing touched
            EXPECT_EQ(got.raw, "start");
        }
    }
}

TEST_F(RowFetch, LongTextsAreCutInEveryRowOfABlock)
{
    struct Case {
        int bytes;
        int chars; // kept of a 40-character text
    };
    for (const Case c : {Case{2, 0}, Case{10, 4}, Case{82, 40}, Case{4096, 40}}) {
        SCOPED_TRACE(c.bytes);
        QString t;
        CDbStmt st(App());
        st.BindText(&t, c.bytes);
        ASSERT_TRUE(SQL_SUCCEEDED(App().ExecDirect(
            st, CDbCall("t_echo_many ('%s')", QString(40, QChar(0xD55C))))));
        int rows = 0;
        while (st.Fetch()) {
            ++rows;
            ASSERT_EQ(t, QString(c.chars, QChar(0xD55C))) << rows;
        }
        EXPECT_EQ(rows, 1000);
    }
}

TEST_F(RowFetch, AStatementRunAgainStartsAtTheFirstRowAndKeepsTheLastText)
{
    int id = 0;
    QString name;
    CDbStmt st(App());
    st.BindInt(&id).BindText(&name, 40);
    ASSERT_EQ(App().Exec(st, CDbCall("t_many (%d)", 1000)), 0);
    for (int i = 0; i < 700; ++i)
        ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(id, 700); // 700 % 7 == 0: its name is NULL
    EXPECT_EQ(name, *NameOf(699));
    // Run again, closed half way: the first row comes again, then the rest.
    ASSERT_EQ(App().Exec(st, CDbCall("t_many (%d)", 14)), 0);
    int rows = 0;
    while (st.Fetch())
        EXPECT_EQ(id, ++rows);
    EXPECT_EQ(rows, 14);
    EXPECT_EQ(name, *NameOf(13)); // row 14's NULL keeps row 13's
    // A first row whose text is NULL keeps the text the statement read last.
    name = QStringLiteral("다른");
    ASSERT_EQ(App().Exec(st, CDbCall("t_null_first (%d)", 3)), 0);
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(name, *NameOf(13));
    // Closed with rows of a block in hand: nothing more.
    ASSERT_EQ(App().Exec(st, CDbCall("t_many (%d)", 1000)), 0);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(st.Fetch());
    st.Close();
    EXPECT_FALSE(st.Fetch());
}

TEST_F(RowFetch, RowTablesReadTimestampsAcrossMonthAndYearEnds)
{
    struct Row {
        int id = 0;
        QDateTime at;
        QDateTime atCTime;
        QDateTime day;
    };
    static const CRowColumns<Row> kRow = {Col(&Row::id), Col(&Row::at)};
    CServiceDb db(App());
    const auto rows = db.FetchAll(CDbCall("t_stamps"), kRow, OnFailure::Return);
    ASSERT_TRUE(rows);
    const QDateTime expected[] = {
        {QDate(2025, 1, 31), QTime(23, 59, 59)}, {QDate(2025, 2, 1), QTime(0, 0)},
        {QDate(2025, 2, 28), QTime(23, 59, 59)}, {QDate(2025, 3, 1), QTime(0, 0)},
        {QDate(2024, 2, 29), QTime(12, 30)},     {QDate(2024, 12, 31), QTime(23, 59, 59)},
        {QDate(2025, 1, 1), QTime(0, 0)},        {QDate(2026, 6, 30), QTime(23, 59, 59)},
        {QDate(2026, 7, 1), QTime(0, 0)},        {QDate(1999, 12, 31), QTime(23, 59, 59)},
        {QDate(2000, 1, 1), QTime(0, 0)},        {QDate(2099, 12, 31), QTime(23, 59, 59)},
    };
    ASSERT_EQ(rows.Value().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(rows.Value()[i].id, int(i) + 1);
        EXPECT_EQ(rows.Value()[i].at, expected[i]) << i;
    }
    // The same through the C time and the date-only columns.
    static const CRowColumns<Row> kOther = {Col(&Row::id), ColCTime(&Row::atCTime)};
    static const CRowColumns<Row> kDay = {Col(&Row::id), ColDate(&Row::day)};
    const auto ctimes = db.FetchAll(CDbCall("t_stamps"), kOther, OnFailure::Return);
    const auto days = db.FetchAll(CDbCall("t_stamps"), kDay, OnFailure::Return);
    ASSERT_TRUE(ctimes && days);
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(ctimes.Value()[i].atCTime, expected[i]) << i;
        EXPECT_EQ(days.Value()[i].day, QDateTime(expected[i].date(), QTime(0, 0))) << i;
    }
}

TEST_F(RowFetch, RowTablesRepeatThePreviousRowsValueForANull)
{
    static const CRowColumns<ManyRow> kRow = {Col(&ManyRow::id), Col(&ManyRow::name, 12), ColShort(&ManyRow::code),
                                              Col(&ManyRow::flag), Col(&ManyRow::amount), Col(&ManyRow::big),
                                              Col(&ManyRow::raw, 8), Col(&ManyRow::at)};
    CServiceDb db(App());
    const auto rows = db.FetchAll(CDbCall("t_many (%d)", 1500), kRow, OnFailure::Return);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows.Value().size(), 1500u);
    ManyRow want;
    for (int n = 1; n <= 1500; ++n) {
        want = Expected(n, want, 12);
        const ManyRow& got = rows.Value()[size_t(n - 1)];
        ASSERT_NO_FATAL_FAILURE(ExpectRow(got, want, n));
    }
}

} // namespace
