// The services' call API against the real server: the three answers to a
// failure, the return value, and rows through a column table.
#include "services/CServiceDb.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace {

// The SQL functions the tests call are created once for the suite. The tests call them without
// changing a table, so no test depends on what another one left behind.
class CallApi : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // s_app is null when the base set-up produced no application, and then the functions are
        // not created either.
        if (!s_app)
            return;
        // t_rows_and_value gives both a value and rows: for 3 it leaves 30 and returns 1, 2, 3.
        // t_fail raises before it returns a row. t_people returns the people whose id is at most
        // p, so 0 gives no row. Its rows hold the NULLs, the negative smallint and the bigint
        // above 32 bits that the column checks need.
        Sql(R"SQL(
CREATE FUNCTION t_add(a integer, b integer) RETURNS integer
  LANGUAGE sql AS $$ SELECT a + b $$;
CREATE FUNCTION t_rows_and_value(p integer) RETURNS TABLE (n integer)
  LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN
    PERFORM corv_set_return(p * 10);
    RETURN QUERY SELECT g FROM generate_series(1, p) g;
  END $$;
CREATE FUNCTION t_fail(p integer) RETURNS TABLE (n integer)
  LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused %', p; END $$;
CREATE FUNCTION t_people(p integer) RETURNS TABLE (id integer, name text, code smallint, flag boolean,
    big bigint, rate double precision, skipped text, born timestamp)
  LANGUAGE sql AS $$
    SELECT * FROM (VALUES
      (1, '하나'::text, 7::smallint, true, 5000000000::bigint, 1.5::float8, 'x'::text, timestamp '2024-03-05 06:07:08'),
      (2, '둘이 넘는 긴 이름', NULL, false, 1::bigint, 2.5::float8, 'y'::text, NULL),
      (3, NULL, -1::smallint, true, 2::bigint, 3.5::float8, 'z'::text, timestamp '2099-12-31 23:59:59')
    ) v WHERE v.column1 <= p $$;
)SQL");
    }
};

struct tagPerson {
    int nId = 0;
    QString strName;
    int nCode = 0x00120000; // the high half stays: a 16-bit column fills the low half
    bool bFlag = false;
    qint64 nBig = 0;
    double fRate = 0;
    QDateTime dtBorn;
};

// Entries meet the result's columns by position, so they must keep the order of t_people's RETURNS
// TABLE. ColSkip stands for the column "skipped"; without it the timestamp's entry would meet a
// text column. The table is also passed with t_fail, whose one column does not fit it, but that
// call raises before there is a row to read.
const CRowColumns<tagPerson> kPerson = {
    Col(&tagPerson::nId),   Col(&tagPerson::strName, 12), ColShort(&tagPerson::nCode), Col(&tagPerson::bFlag),
    Col(&tagPerson::nBig), Col(&tagPerson::fRate),        ColSkip<tagPerson>(),        Col(&tagPerson::dtBorn),
};

TEST_F(CallApi, ExecReadsScalarsAndTheValueARowFunctionLeft)
{
    CServiceDb db(App());
    const struct {
        CDbCall call;
        int value;
    } cases[] = {
        {CDbCall("t_add (%d, %d)", 40, 2), 42},
        {CDbCall("t_rows_and_value (%d)", 3), 30},
        {CDbCall("t_people (%d)", 3), 0}, // rows without a value
    };
    for (const auto& c : cases) {
        // The three calls share one CServiceDb. The 0 expected of t_people comes right after the
        // 30 of t_rows_and_value, so a value carried over from the earlier call would show here.
        const CResult<int> r = db.Exec(c.call, OnFailure::Show);
        EXPECT_TRUE(r.Ok()) << qPrintable(c.call.Text());
        EXPECT_EQ(r.Value(), c.value) << qPrintable(c.call.Text());
        EXPECT_FALSE(db.LastCallFailed());
    }
}

// One failed call under each answer: what the operator sees, whether the
// connection is made again, and what the service gets back.
TEST_F(CallApi, EachFailureAnswer)
{
    const struct {
        OnFailure onFailure;
        int boxes;
        bool reconnects;
    } cases[] = {
        {OnFailure::Show, 1, true},
        {OnFailure::Return, 0, false},
        {OnFailure::Log, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.onFailure));
        // Exec and FetchAll must give the same answer to a failure, so each case runs once through
        // either.
        for (const bool rows : {false, true}) {
            RecordingMessageSink sink;
            // Read before the call, because a new connection raises the number: a greater one
            // afterwards means the connection was made again.
            const quint64 gen = App().ConnectionGeneration();
            CServiceDb db(App());
            const CDbCall call("t_fail (%d)", 7);
            int code = 0;
            if (rows)
                code = db.FetchAll(call, kPerson, c.onFailure).Code();
            else
                code = db.Exec(call, c.onFailure).Code();
            EXPECT_EQ(code, CResultCode::kCallFailed);
            EXPECT_TRUE(db.LastCallFailed());
            // Has to stop the test on a wrong count, since the text of the first box is read next.
            ASSERT_EQ(sink.boxes.size(), c.boxes);
            if (c.boxes) {
                EXPECT_TRUE(sink.boxes[0].text.contains("refused 7")) << qPrintable(sink.boxes[0].text);
            }
            EXPECT_EQ(App().ConnectionGeneration() > gen, c.reconnects);
            // The records come back to the service whatever the answer.
            ASSERT_FALSE(db.Diagnostics().isEmpty());
            // P0001 is the SQLSTATE PostgreSQL gives a plain RAISE EXCEPTION, as in t_fail.
            EXPECT_TRUE(db.Diagnostics()[0].startsWith("SQLSTATE:P0001"));
            // The next call works.
            EXPECT_EQ(db.Exec(CDbCall("t_add (%d, %d)", 1, 1), c.onFailure).Value(), 2);
            // The flag speaks of the latest call: true after t_fail, false again after t_add.
            EXPECT_FALSE(db.LastCallFailed());
        }
    }
}

TEST_F(CallApi, FetchAllBindsEveryColumnKindThroughTheTable)
{
    CServiceDb db(App());
    const CResult<std::vector<tagPerson>> r = db.FetchAll(CDbCall("t_people (%d)", 3), kPerson, OnFailure::Show);
    ASSERT_TRUE(r.Ok());
    const std::vector<tagPerson>& rows = r.Value();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].nId, 1);
    EXPECT_EQ(rows[0].strName, "하나");
    EXPECT_EQ(rows[0].nCode, 0x00120007);
    EXPECT_TRUE(rows[0].bFlag);
    // Five thousand million does not fit 32 bits, so a column bound as a plain int would fail
    // here.
    EXPECT_EQ(rows[0].nBig, 5000000000LL);
    EXPECT_DOUBLE_EQ(rows[0].fRate, 1.5);
    EXPECT_EQ(rows[0].dtBorn, QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8)));
    // A text is cut to its buffer (12 bytes: five characters); a NULL
    // repeats the previous row's value.
    EXPECT_EQ(rows[1].strName, "둘이 넘는");
    EXPECT_EQ(rows[1].nCode, 0x00120007);
    EXPECT_FALSE(rows[1].bFlag);
    EXPECT_EQ(rows[1].dtBorn, rows[0].dtBorn);
    EXPECT_EQ(rows[2].strName, "둘이 넘는");
    // The smallint -1 is 0xFFFF and fills the low half alone. The high half keeps 0x0012, so the
    // int does not become -1.
    EXPECT_EQ(rows[2].nCode, 0x0012FFFF);
    EXPECT_EQ(rows[2].dtBorn, QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
}

TEST_F(CallApi, FetchOneTellsNoRowFromAFailure)
{
    CServiceDb db(App());
    tagPerson start;
    start.strName = QStringLiteral("그대로");
    // With 0 the function succeeds but returns nothing. The result then has the code kNoRow and
    // still carries the start record, which is why the name set above comes back.
    const CResult<tagPerson> none = db.FetchOne(CDbCall("t_people (%d)", 0), kPerson, OnFailure::Show, start);
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(none.Code(), CResultCode::kNoRow);
    EXPECT_EQ(none->strName, "그대로");
    EXPECT_FALSE(db.LastCallFailed());

    // Three rows match and the first one is taken.
    const CResult<tagPerson> one = db.FetchOne(CDbCall("t_people (%d)", 3), kPerson, OnFailure::Show);
    ASSERT_TRUE(one.Ok());
    EXPECT_EQ(one->nId, 1);

    RecordingMessageSink sink;
    const CResult<tagPerson> failed = db.FetchOne(CDbCall("t_fail (%d)", 1), kPerson, OnFailure::Return);
    EXPECT_TRUE(failed.CallFailed());
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(CallApi, RowsThenTheirReturnValue)
{
    CServiceDb db(App());
    int n = 0, sum = 0;
    // The first callback binds n before the rows are read, and the second runs once for each row
    // with n filled, so n must outlive the call. The result's value is the number of rows, 4,
    // while the sum is 1 + 2 + 3 + 4 = 10.
    const CResult<int> r = db.FetchEach(
        CDbCall("t_rows_and_value (%d)", 4), OnFailure::Show, [&](CDbStmt& st) { st.BindInt(&n); },
        [&] { sum += n; });
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Value(), 4);
    EXPECT_EQ(sum, 10);
    // The function's own value, 4 * 10, is not part of the FetchEach result and is read separately
    // once the rows are done.
    EXPECT_EQ(db.ReadReturnValue(), 40);
}

// A connection of the caller's: its failure is answered without touching
// the main connection.
TEST_F(CallApi, OnAConnectionOfItsOwn)
{
    // Declared before the CServiceDb that uses its handle, so it is destroyed after it. The copied
    // configuration leads to the same database, where the suite's functions exist.
    CPloverApp own;
    own.m_dbConfig = App().m_dbConfig;
    ASSERT_TRUE(own.ConnectDatabase());
    CServiceDb db(App(), own.m_hDbc);
    const CResult<std::vector<tagPerson>> rows = db.FetchAll(CDbCall("t_people (%d)", 2), kPerson, OnFailure::Show);
    ASSERT_TRUE(rows.Ok());
    EXPECT_EQ(rows->size(), 2u);
    EXPECT_EQ(db.Exec(CDbCall("t_rows_and_value (%d)", 2), OnFailure::Show).Value(), 20);

    RecordingMessageSink sink;
    const quint64 gen = App().ConnectionGeneration();
    EXPECT_TRUE(db.Exec(CDbCall("t_fail (%d)", 3), OnFailure::Show).CallFailed());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, "진단 정보");
    // With OnFailure::Show a failure on the main connection makes that connection again, as
    // EachFailureAnswer checks. Here the number must stay the same.
    EXPECT_EQ(App().ConnectionGeneration(), gen);
    EXPECT_EQ(db.Exec(CDbCall("t_add (%d, %d)", 2, 3), OnFailure::Show).Value(), 5);
}

TEST(Result, ValueCodeAndMessage)
{
    const CResult<int> ok(5);
    EXPECT_TRUE(ok && ok.Ok());
    EXPECT_EQ(ok.Code(), 0);
    const CResult<int> told(5, QStringLiteral("5건"));
    EXPECT_TRUE(told.Ok());
    EXPECT_EQ(told.Message(), "5건");
    // A refusal has a code of its own, so it is not Ok and not CallFailed either, and it can still
    // carry a value, here 9.
    const CResult<int> refused = CResult<int>::Fail(-100, QStringLiteral("거절"), 9);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.CallFailed());
    EXPECT_EQ(refused.Code(), -100);
    EXPECT_EQ(refused.Value(), 9);
    EXPECT_EQ(refused.Message(), "거절");
    const CResult<> done;
    EXPECT_TRUE(done.Ok());
}

} // namespace
