// The two executors and the binder against the real server.
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "support/RecordingMessageSink.h"
#include "support/TcpRelay.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QFile>

namespace {

// Adds the procedures called below to the DbTest database, once for the whole suite. Tests share
// them and the calls table, so a test on calls compares counts before and after instead of
// expecting a fixed number.
class Executor : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // With s_app null the base setup left no application to work with, so the procedures are
        // not created.
        if (!s_app)
            return;
        // Procedures as the server's are: those that write or use the
        // server's helpers run as their owner.
        Sql(R"SQL(
CREATE TABLE calls (id serial, what text NOT NULL);
CREATE TABLE victims (id int);
CREATE FUNCTION t_empty(p integer) RETURNS TABLE (a integer, b text)
  LANGUAGE sql AS $$ SELECT 1, 'x' WHERE false $$;
CREATE FUNCTION t_log(p text) RETURNS TABLE (n integer)
  LANGUAGE sql SECURITY DEFINER AS $$ INSERT INTO calls(what) VALUES (p) RETURNING id $$;
CREATE FUNCTION t_echo(p_text text, p_n integer, p_d double precision)
  RETURNS TABLE (t text, n integer, d double precision, len integer)
  LANGUAGE sql AS $$ SELECT p_text, p_n, p_d, length(p_text) $$;
CREATE FUNCTION t_add(a integer, b integer) RETURNS integer
  LANGUAGE sql AS $$ SELECT a + b $$;
CREATE FUNCTION t_rows_and_value(p integer) RETURNS TABLE (n integer)
  LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN
    PERFORM corv_set_return(p * 10);
    RETURN QUERY SELECT g FROM generate_series(1, p) g;
  END $$;
CREATE FUNCTION t_fail(p integer) RETURNS integer
  LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused %', p; END $$;
CREATE FUNCTION t_nulls() RETURNS TABLE (id integer, name text, code smallint)
  LANGUAGE sql AS $$ VALUES (1, '하나', 7::smallint), (2, '둘', NULL), (3, NULL, -1::smallint) $$;
CREATE FUNCTION t_len(p text, q integer) RETURNS integer
  LANGUAGE sql AS $$ SELECT length(p) * q $$;
CREATE FUNCTION t_backend() RETURNS TABLE (pid integer)
  LANGUAGE sql AS $$ SELECT pg_backend_pid() $$;
)SQL");
    }
};

// One call with its two expected renderings. The format only labels a failing row; the call under
// test was already built from the same format and its arguments.
struct CallCase {
    const char* format;
    CDbCall call;
    const char* text;
    const char* sql;
};

TEST(DbCall, TextAndSqlForms)
{
    // Text() writes the arguments into the format and doubles quotes inside text, so it's becomes
    // 'it''s'. Sql() puts one ? in place of each conversion, together with the quotes around %s,
    // and leaves literals alone: ('%s',1,%d) becomes (?,1,?). Spacing is kept in both forms, even
    // the trailing blank of the schema row.
    const CallCase cases[] = {
        {"int", CDbCall("ca_InitMember (%d)", 12), "ca_InitMember (12)", "{ call ca_InitMember (?)}"},
        {"no args", CDbCall("ca_GetOrderRefreshTime"), "ca_GetOrderRefreshTime", "{ call ca_GetOrderRefreshTime}"},
        {"quoted text", CDbCall("ca_InitPwd (%d, '%s', %d)", 3, QStringLiteral("it's"), 9),
         "ca_InitPwd (3, 'it''s', 9)", "{ call ca_InitPwd (?, ?, ?)}"},
        {"korean and literal", CDbCall("ca_Find ('%s',1,%d)", QStringLiteral("홍길동"), -5),
         "ca_Find ('홍길동',1,-5)", "{ call ca_Find (?,1,?)}"},
        {"double", CDbCall("ca_Pos (%0.2f, %f)", 1.5, 2.0), "ca_Pos (1.50, 2.000000)", "{ call ca_Pos (?, ?)}"},
        {"schema", CDbCall("dbo.ca_GetSendLog (%d,%d,%d) ", 1, 2, 3), "dbo.ca_GetSendLog (1,2,3) ",
         "{ call dbo.ca_GetSendLog (?,?,?) }"},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_TRUE(c.call.IsValid()) << qPrintable(c.call.Error());
        EXPECT_EQ(c.call.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.call.Sql(false), QString::fromUtf8(c.sql));
    }
    // The leading marker takes the return value, so the first argument becomes parameter 2 in this
    // form.
    EXPECT_EQ(CDbCall("ca_X (%d)", 1).Sql(true), "{? = call ca_X (?)}");
    EXPECT_EQ(CDbCall("dbo.ca_GetSendLog (%d)", 1).Name(), "dbo.ca_GetSendLog");
}

TEST(DbCall, MismatchedArgumentsAreRefused)
{
    // The three refusals are an argument too few, a number for %s and text for %d. A bad call is
    // reported through IsValid() and is not converted silently.
    EXPECT_FALSE(CDbCall("ca_X (%d, %d)", 1).IsValid());
    EXPECT_FALSE(CDbCall("ca_X ('%s')", 1).IsValid());
    EXPECT_FALSE(CDbCall("ca_X (%d)", QStringLiteral("1")).IsValid());
}

TEST_F(Executor, ProcedureWithoutRowsReturnsZeroAndFetchesNothing)
{
    int a = 0;
    QString b;
    CDbStmt st(App());
    // Targets are bound by address, in column order, and Fetch writes into them, so they have to
    // outlive the fetching.
    st.BindInt(&a).BindText(&b, 20);
    // The 0 from Exec says that the call ran, not that it produced rows. An empty result shows
    // only when Fetch returns false.
    EXPECT_EQ(App().Exec(st, CDbCall("t_empty (%d)", 1)), 0);
    EXPECT_FALSE(st.Fetch());
    EXPECT_FALSE(App().LastCallFailed());
}

TEST_F(Executor, CallWhileDisconnectedIsNotRunAndReconnects)
{
    RecordingMessageSink sink;
    // t_log inserts a row when it runs, so an unchanged count proves that the refused call never
    // reached the procedure.
    const QString before = Scalar("SELECT count(*) FROM calls");
    // Clearing the flag is enough to make the executor take the connection as down, whatever the
    // state of the real one.
    App().m_bConnected = false;
    CDbStmt st(App());
    int id = 0;
    st.BindInt(&id);
    // The call that finds the connection down is given up with -1 even though it reconnects. It is
    // not repeated by itself, which matters for procedures that write; the caller has to issue it
    // again.
    EXPECT_EQ(App().Exec(st, CDbCall("t_log ('%s')", QStringLiteral("while down"))), -1);
    EXPECT_TRUE(App().m_bConnected);
    EXPECT_EQ(Scalar("SELECT count(*) FROM calls"), before);

    App().m_bConnected = false;
    // ExecReturn has no separate error value: its 0 may be a real result, so LastCallFailed() is
    // needed to tell the two apart.
    EXPECT_EQ(App().ExecReturn(CDbCall("t_add (%d, %d)", 2, 3)), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_TRUE(App().m_bConnected);
    // The same call now runs, because the one before it already restored the connection.
    EXPECT_EQ(App().ExecReturn(CDbCall("t_add (%d, %d)", 2, 3)), 5);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(Executor, ExecReturnReadsScalarsAndDiscardsRows)
{
    EXPECT_EQ(App().ExecReturn(CDbCall("t_add (%d, %d)", 40, 2)), 42);
    // The procedure stores 3 * 10 through corv_set_return and also returns the rows 1 to 3.
    // ExecReturn drops the rows and gives the stored 30.
    EXPECT_EQ(App().ExecReturn(CDbCall("t_rows_and_value (%d)", 3)), 30);
    EXPECT_FALSE(App().LastCallFailed());
    // A row function without a return value does not see an earlier one.
    EXPECT_EQ(App().ExecReturn(CDbCall("t_empty (%d)", 1)), 0);
    EXPECT_FALSE(App().LastCallFailed());
}

TEST_F(Executor, RowsThenReturnValueThroughExec)
{
    int n = 0, sum = 0;
    CDbStmt st(App());
    st.BindInt(&n);
    // Rows and return value travel separately: the rows 1 + 2 + 3 + 4 sum to 10, while the stored
    // value is 4 * 10 = 40.
    ASSERT_EQ(App().Exec(st, CDbCall("t_rows_and_value (%d)", 4)), 0);
    while (st.Fetch())
        sum += n;
    // The rows are read to the end and the statement is closed before the return value is asked
    // for.
    st.Close();
    EXPECT_EQ(sum, 10);
    EXPECT_EQ(App().ReadReturnValue(), 40);
}

TEST_F(Executor, ErrorInExecReturnIsSilentAndNextCallWorks)
{
    RecordingMessageSink sink;
    // Unlike Exec, ExecReturn shows no box for a failed procedure; the caller learns of it only
    // through LastCallFailed(), which the next good call clears.
    EXPECT_EQ(App().ExecReturn(CDbCall("t_fail (%d)", 1)), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(App().ExecReturn(CDbCall("t_add (%d, %d)", 1, 1)), 2);
    EXPECT_FALSE(App().LastCallFailed());
}

TEST_F(Executor, ErrorInExecShowsDiagnosticsAndReconnects)
{
    RecordingMessageSink sink;
    // The generation grows with a reconnect, so comparing it later proves that a new connection
    // was made even though m_bConnected would read true both times.
    const quint64 gen = App().ConnectionGeneration();
    int v = 0;
    CDbStmt st(App());
    st.BindInt(&v);
    EXPECT_EQ(App().Exec(st, CDbCall("t_fail (%d)", 7)), SQL_ERROR);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, "진단 정보");
    // P0001 is the SQLSTATE PostgreSQL gives to a RAISE EXCEPTION without a code of its own.
    EXPECT_TRUE(sink.boxes[0].text.startsWith("SQLSTATE:P0001, NativeError:")) << qPrintable(sink.boxes[0].text);
    EXPECT_TRUE(sink.boxes[0].text.contains("진단정보:") && sink.boxes[0].text.contains("refused 7"));
    EXPECT_GT(App().ConnectionGeneration(), gen);
    EXPECT_FALSE(st.Fetch()); // the old handle went with the old connection
    // The same statement object works again on the new connection.
    EXPECT_EQ(App().Exec(st, CDbCall("t_add (%d, %d)", 5, 6)), 0);
    // The scalar result of t_add arrives through Exec as one row with one column. The target bound
    // before the failure still receives it, so bindings survive the reconnect.
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(v, 11);
}

TEST_F(Executor, NoticesBeforeAnErrorAreNotShown)
{
    // OR REPLACE lets the test run again on a database that already has the function.
    Sql(R"SQL(CREATE OR REPLACE FUNCTION t_noisy() RETURNS TABLE (n integer) LANGUAGE plpgsql AS $$
BEGIN RAISE WARNING 'one'; RAISE NOTICE 'two'; RAISE EXCEPTION 'three'; END $$)SQL");
    RecordingMessageSink sink;
    CDbStmt st(App());
    EXPECT_EQ(App().Exec(st, CDbCall("t_noisy")), SQL_ERROR);
    // The warning and the notice are raised before the exception, yet only the exception may reach
    // the operator.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.contains("three"));
}

TEST(Diagnostics, FourRecordsGiveThreeBoxes)
{
    RecordingMessageSink sink;
    // The second argument caps the boxes: the first three records are shown in order and "d" is
    // dropped.
    CPloverApp::ShowDiagnosticBoxes({"a", "b", "c", "d"}, 3);
    EXPECT_EQ(sink.texts(), QStringList({"a", "b", "c"}));
    for (const auto& b : sink.boxes)
        EXPECT_EQ(b.caption, "진단 정보");
}

TEST_F(Executor, NullKeepsThePreviousValueAndShortsFillTheLowHalf)
{
    int id = 0;
    QString name;
    int code = 0x00120000; // high half must survive
    CDbStmt st(App());
    // The order of the Bind calls is the column order: id, name, code. BindShort writes 16 bits
    // into a 32-bit target, so a caller must initialise the variable or the high half keeps
    // whatever was there.
    st.BindInt(&id).BindText(&name, 20).BindShort(&code);
    ASSERT_EQ(App().Exec(st, CDbCall("t_nulls")), 0);
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(name, "하나");
    EXPECT_EQ(code, 0x00120007);
    ASSERT_TRUE(st.Fetch());
    EXPECT_EQ(name, "둘");
    EXPECT_EQ(code, 0x00120007); // NULL: unchanged
    ASSERT_TRUE(st.Fetch());
    // The third row has an id but no name. The id moves on while the name stays, so a caller that
    // needs to notice a NULL has to reset its targets before each Fetch.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(name, "둘");       // NULL keeps the second row's text
    EXPECT_EQ(code, 0x0012FFFF); // -1 into the low 16 bits
    EXPECT_FALSE(st.Fetch());
}

TEST_F(Executor, TextIsCutAtTheBoundSize)
{
    QString t;
    CDbStmt st(App());
    st.BindText(&t, 10); // 5 wide characters: 4 and the terminator
    ASSERT_EQ(App().Exec(st, CDbCall("t_echo ('%s', %d, %f)", QStringLiteral("가나다라마바"), 1, 0.0)), 0);
    ASSERT_TRUE(st.Fetch());
    // The cut is silent: six characters were sent, four arrive, and both Exec and Fetch still
    // report success.
    EXPECT_EQ(t, "가나다라");
}

TEST_F(Executor, TextArgumentsArriveIntactAndCannotChangeTheStatement)
{
    // The texts try a lone quote, a quote that would end the statement, a backslash beside quoted
    // Korean, and question marks that look like parameter markers. Bound as parameters, they are
    // data and not SQL.
    const QString nasty[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'); DROP TABLE victims; --"),
        QStringLiteral("서울 강남구 '역삼동' \\ 123"),
        QStringLiteral("?, ?); SELECT 1 --"),
    };
    for (const QString& s : nasty) {
        QString t;
        int n = 0, len = 0;
        double d = 0;
        CDbStmt st(App());
        st.BindText(&t, 200).BindInt(&n).BindDouble(&d).BindInt(&len);
        ASSERT_EQ(App().Exec(st, CDbCall("t_echo ('%s', %d, %f)", s, 9, 2.25)), 0) << qPrintable(s);
        ASSERT_TRUE(st.Fetch());
        EXPECT_EQ(t, s);
        // The server counts the length itself, so a character lost or doubled on the way in would
        // show here even if the way back hid it.
        EXPECT_EQ(len, s.size());
        EXPECT_EQ(n, 9);
        EXPECT_DOUBLE_EQ(d, 2.25);
    }
    // The table still exists, so the DROP inside the second text was never executed.
    EXPECT_EQ(Scalar("SELECT count(*) FROM pg_tables WHERE tablename = 'victims'"), "1");
}

TEST_F(Executor, SessionEndedByTheServerCostsOneCall)
{
    RecordingMessageSink sink;
    int pid = 0;
    {
        // The inner block ends the statement before its session is killed, so no open statement is
        // left on the dead connection.
        CDbStmt st(App());
        st.BindInt(&pid);
        ASSERT_EQ(App().Exec(st, CDbCall("t_backend")), 0);
        ASSERT_TRUE(st.Fetch());
    }
    Sql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    // The first call after the server ended the session fails and reconnects...
    App().ExecReturn(CDbCall("t_add (%d, %d)", 1, 2));
    // ...and no call after it is lost.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(App().ExecReturn(CDbCall("t_add (%d, %d)", i, 2)), i + 2);
    int pid2 = 0;
    CDbStmt st(App());
    st.BindInt(&pid2);
    ASSERT_EQ(App().Exec(st, CDbCall("t_backend")), 0);
    ASSERT_TRUE(st.Fetch());
    // A different backend pid proves that the later calls ran in a new session.
    EXPECT_NE(pid2, pid);
}

TEST_F(Executor, UnreachableServerFailsAtOnce)
{
    // A second application object keeps the failed connection away from the one shared by the
    // suite.
    CPloverApp app2;
    app2.m_dbConfig = App().m_dbConfig;
    app2.m_dbConfig.port = 1; // nothing listens there
    // The result of ConnectDatabase is stored in the flag here, because the executors go by
    // m_bConnected.
    app2.m_bConnected = app2.ConnectDatabase();
    EXPECT_FALSE(app2.m_bConnected);
    // With no server to reconnect to, the calls fail in the same forms as above: 0 with
    // LastCallFailed() from ExecReturn, -1 from Exec.
    EXPECT_EQ(app2.ExecReturn(CDbCall("t_add (%d, %d)", 1, 2)), 0);
    EXPECT_TRUE(app2.LastCallFailed());
    CDbStmt st(app2);
    EXPECT_EQ(app2.Exec(st, CDbCall("t_add (%d, %d)", 1, 2)), -1);
}

TEST_F(Executor, ReturnValueAsOutputParameterOnAConnectionOfItsOwn)
{
    RecordingMessageSink sink;
    CPloverApp own; // only for its connection
    own.m_dbConfig = App().m_dbConfig;
    ASSERT_TRUE(own.ConnectDatabase());
    int value = -1;
    // Built on a raw connection handle, the statement is run with Run instead of an application's
    // Exec. It is declared after own, so it is destroyed before the connection it uses.
    CDbStmt st(own.m_hDbc);
    // One BindReturn serves all the Run calls below; each success overwrites value.
    st.BindReturn(&value);
    ASSERT_EQ(st.Run(CDbCall("t_add (%d, %d)", 40, 2)), SQL_SUCCESS);
    EXPECT_EQ(value, 42);
    // The arguments move up behind the return value, texts included.
    QStringList records;
    ASSERT_EQ(st.Run(CDbCall("t_len ('%s', %d)", QStringLiteral("가'나다"), 3), &records), SQL_SUCCESS)
        << qPrintable(records.join('\n'));
    // The text has four characters, the quote counted once, and 4 * 3 = 12. A doubled quote would
    // give 15, and arguments not shifted past the return marker would not fit their types.
    EXPECT_EQ(value, 12);
    // A reconnect of the main connection leaves a statement elsewhere alone.
    App().Reconnect();
    ASSERT_EQ(st.Run(CDbCall("t_add (%d, %d)", 1, 2)), SQL_SUCCESS);
    EXPECT_EQ(value, 3);
    // A failure reports its records, shows nothing and keeps the target.
    QStringList diagnostics;
    // A value that no call here returns makes an unwanted write visible.
    value = 7;
    EXPECT_EQ(st.Run(CDbCall("t_fail (%d)", 5), &diagnostics), SQL_ERROR);
    EXPECT_EQ(value, 7);
    ASSERT_FALSE(diagnostics.isEmpty());
    EXPECT_TRUE(diagnostics[0].startsWith("SQLSTATE:P0001") && diagnostics[0].contains("refused 5"))
        << qPrintable(diagnostics[0]);
    EXPECT_TRUE(sink.boxes.isEmpty());
    ASSERT_EQ(st.Run(CDbCall("t_add (%d, %d)", 2, 2)), SQL_SUCCESS);
    EXPECT_EQ(value, 4);
}

// The main connection lost under a call, by the server ending the session
// or by the server stopping: the operator reads one Korean sentence, not the
// driver's records, and the connection is made again on the next call.
TEST_F(Executor, ALostConnectionIsToldOnceAndMadeAgain)
{
    // The relay sits between this application and the server, so the link can be cut and restored
    // without stopping the real server.
    TcpRelay relay(App().m_dbConfig.port);
    ASSERT_TRUE(relay.Start());
    CPloverApp app;
    app.m_dbConfig = ThroughRelay(App().m_dbConfig, relay);
    app.m_bConnected = app.ConnectDatabase();
    ASSERT_TRUE(app.m_bConnected);
    // Gives the pid of the session in use, or 0 on failure, which no backend has.
    const auto backend = [&app]() {
        int pid = 0;
        CDbStmt st(app);
        st.BindInt(&pid);
        if (app.Exec(st, CDbCall("t_backend")) != SQL_SUCCESS || !st.Fetch())
            return 0;
        return pid;
    };
    // Gives a + 1, or -1 when the call was not run or failed. None of the arguments below adds up
    // to -1, so the two cannot be confused.
    const auto add = [&app](int a) {
        int v = 0;
        CDbStmt st(app);
        st.BindInt(&v);
        const short rc = app.Exec(st, CDbCall("t_add (%d, %d)", a, 1));
        return rc == SQL_SUCCESS && st.Fetch() ? v : -1;
    };

    {
        SCOPED_TRACE("the server ends the session");
        RecordingMessageSink sink;
        const int pid = backend();
        ASSERT_NE(pid, 0);
        Sql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        // A call that ran would give 2; -1 shows it was lost with the session and not repeated
        // after the reconnect.
        EXPECT_EQ(add(1), -1);
        ASSERT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join('\n'));
        // The argument tells whether the connection is already back: true here, false in the next
        // block, matching m_bConnected in both.
        EXPECT_EQ(sink.boxes[0].text, CPloverApp::ConnectionLostText(true));
        // The box type holds button and icon bits together, so the icon is compared through its
        // mask.
        EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        EXPECT_TRUE(app.m_bConnected);
        EXPECT_EQ(add(2), 3);
        EXPECT_NE(backend(), pid);
        EXPECT_EQ(sink.boxes.size(), 1);
    }
    {
        SCOPED_TRACE("the server stops and starts again");
        RecordingMessageSink sink;
        // With the relay stopped the reconnect fails too, so the flag stays false, unlike in the
        // block above.
        relay.Stop();
        EXPECT_EQ(add(1), -1);
        ASSERT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join('\n'));
        EXPECT_EQ(sink.boxes[0].text, CPloverApp::ConnectionLostText(false));
        EXPECT_FALSE(app.m_bConnected);
        // While it is down every call fails at once, without another box.
        EXPECT_EQ(add(1), -1);
        EXPECT_EQ(app.ExecReturn(CDbCall("t_add (%d, %d)", 1, 1)), 0);
        EXPECT_FALSE(app.m_bConnected);
        ASSERT_TRUE(relay.Start());
        EXPECT_EQ(add(1), -1); // reconnects, does not run
        EXPECT_TRUE(app.m_bConnected);
        EXPECT_EQ(add(4), 5);
        // One box covers the whole outage, including the call that only reconnected.
        EXPECT_EQ(sink.boxes.size(), 1);
    }
}

TEST(ConnectionFailure, ToldApartFromAFailedProcedure)
{
    // The decision rests on the SQLSTATE behind the "SQLSTATE:" prefix: 08S01, 08001 and 57P01
    // count as lost. An 08 inside the message, as in "refused 08", does not count, nor does a bare
    // code without the prefix.
    struct Case { const char* record; bool lost; } cases[] = {
        {"SQLSTATE:08S01, NativeError:35, 진단정보:could not send query to backend", true},
        {"SQLSTATE:08001, NativeError:101, 진단정보:Could not connect to the server", true},
        {"SQLSTATE:57P01, NativeError:7, 진단정보:FATAL: terminating connection", true},
        {"SQLSTATE:P0001, NativeError:7, 진단정보:ERROR: refused 08", false},
        {"SQLSTATE:42883, NativeError:7, 진단정보:function does not exist", false},
        {"08S01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(CPloverApp::IsConnectionFailure({QString::fromUtf8(c.record)}), c.lost);
    }
    EXPECT_FALSE(CPloverApp::IsConnectionFailure({}));
}

// The bytes of a literal with NULs inside, without its own terminating NUL.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N])
{
    // N includes the literal's closing NUL: "\0\0" has N = 3 and gives two bytes.
    return QByteArray(text, qsizetype(N - 1));
}

TEST(ExcelDriver, PicksTheXlsxDriverElseAnExcelOneElseNothing)
{
    // The names follow each other, each ended by a NUL, with one more NUL after the last. In the
    // first row the xls driver comes first and still loses, so the choice does not follow list
    // order. "excel lower" shows that the match is case-sensitive.
    struct Case { const char* name; QByteArray list; const char* expected; } cases[] = {
        {"both", Bytes("PostgreSQL\0Microsoft Excel Driver (*.xls)\0Microsoft Excel Driver (*.xls, *.xlsx, *.xlsm)\0\0"),
         "Microsoft Excel Driver (*.xls, *.xlsx, *.xlsm)"},
        {"only xls", Bytes("Microsoft Excel Driver (*.xls)\0PostgreSQL Unicode\0\0"), "Microsoft Excel Driver (*.xls)"},
        {"none", Bytes("PostgreSQL Unicode\0excel lower\0\0"), ""},
        {"empty", Bytes("\0\0"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size goes along because the list contains NULs and cannot be measured as a C string.
        EXPECT_EQ(CPloverApp::PickExcelDriver(c.list.constData(), size_t(c.list.size())), QString::fromUtf8(c.expected));
    }
}

TEST(FileExists, ExistingAndMissingPaths)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("a.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing created the file; it stays empty, since only its existence counts.
    f.close();
    EXPECT_TRUE(CPloverApp::FileExists(dir.filePath("a.txt")));
    EXPECT_FALSE(CPloverApp::FileExists(dir.filePath("b.txt")));
    EXPECT_FALSE(CPloverApp::FileExists(QString()));
}

} // namespace
