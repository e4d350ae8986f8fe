// The server's refusals in the operator's words: the table against every
// refusal the server's functions raise (read from their sources), and the
// boxes the executors show for refusals the real server sends.
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CPloverApp.h"
#include "core/ServerRefusals.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// ---- the table -------------------------------------------------------------------------

TEST(ServerRefusals, RecordsAreTakenApartAndToldInKorean)
{
    struct Case {
        const char* record;
        const char* shown; // nullptr: the record itself
    };
    // The cases fall into three groups: English refusals that get a Korean sentence, Korean server
    // messages shown as they are without the record around them, and failures that are no refusal,
    // where the whole record is the box text. An unfamiliar message under 42501 still gets the
    // general sentence about a missing right, whereas an unfamiliar one under P0001 keeps its
    // record.
    const Case cases[] = {
        // The words, as the driver hands them over.
        {"SQLSTATE:42501, NativeError:1, 진단정보:ERROR: company 1000 is not a company of the logged-in head office;\n"
         "Error while executing the query",
         "다른 본사의 회사입니다. 이 작업을 할 수 없습니다."},
        {"SQLSTATE:42501, NativeError:7, 진단정보:ERROR:  order 52 is not an order of the logged-in head office",
         "다른 본사의 오더입니다. 이 작업을 할 수 없습니다."},
        {"SQLSTATE:42501, NativeError:7, 진단정보:ERROR: no operator is logged in on this connection (log in first)",
         "로그인 정보가 없습니다. 다시 로그인해 주십시오."},
        // The server's own Korean words stand; an unworded right is still a right.
        {"SQLSTATE:42501, NativeError:1, 진단정보:ERROR: 기사관리 권한이 없습니다.;\nError while executing the query",
         "기사관리 권한이 없습니다."},
        {"SQLSTATE:54000, NativeError:1, 진단정보:ERROR: 한 번에 10000건까지 넣을 수 있습니다.",
         "한 번에 10000건까지 넣을 수 있습니다."},
        {"SQLSTATE:42501, NativeError:1, 진단정보:ERROR: something new", "이 작업을 할 권한이 없습니다."},
        {"SQLSTATE:42501, NativeError:1, 진단정보:ERROR: permission denied for table tborder",
         "이 작업을 할 권한이 없습니다."},
        {"SQLSTATE:P0001, NativeError:1, 진단정보:ERROR: ca_SOrderNew209 takes 112 arguments, got 111",
         "프로그램과 서버가 맞지 않습니다. 프로그램을 새 버전으로 업데이트해 주십시오."},
        {"SQLSTATE:57014, NativeError:1, 진단정보:ERROR: canceling statement due to statement timeout",
         "서버의 응답이 늦어 작업을 멈추었습니다. 잠시 후 다시 시도해 주십시오."},
        // Not a refusal: the record, as the executors show a failure.
        {"SQLSTATE:42883, NativeError:1, 진단정보:ERROR: function ca_x(integer) does not exist", nullptr},
        {"SQLSTATE:P0001, NativeError:1, 진단정보:ERROR: refused 7", nullptr},
        {"SQLSTATE:08S01, NativeError:35, 진단정보:could not send query to backend", nullptr},
        {"no record at all", nullptr},
    };
    for (const Case& c : cases) {
        const QString record = QString::fromUtf8(c.record);
        SCOPED_TRACE(record.toStdString());
        EXPECT_EQ(DiagnosticBoxText(record), c.shown ? QString::fromUtf8(c.shown) : record);
    }
    // Parsing strips everything around the server's words: the "ERROR: " prefix, the closing
    // semicolon and the driver's second line "Error while executing the query". The table is
    // matched on what remains, together with the state.
    const tagServerDiagnostic d = ParseServerDiagnostic(QString::fromUtf8(cases[0].record));
    EXPECT_EQ(d.strState, QStringLiteral("42501"));
    EXPECT_EQ(d.strMessage, QStringLiteral("company 1000 is not a company of the logged-in head office"));
    // The state counts: the same words under another state are not that refusal.
    EXPECT_TRUE(ServerRefusalText(QStringLiteral("P0001"),
                                  QStringLiteral("company 1 is not a company of the logged-in head office"))
                    .isEmpty());
}

TEST(ServerRefusals, OneBoxPerRefusalHoweverManyRecordsRepeatIt)
{
    // The sink is not passed to the call; it collects the boxes shown while it is in scope, so it
    // has to be created first.
    RecordingMessageSink sink;
    const QString refusal = QStringLiteral(
        "SQLSTATE:42501, NativeError:1, 진단정보:ERROR: rider 21 is not a rider of the logged-in head office");
    CPloverApp::ShowDiagnosticBoxes({refusal, refusal, QStringLiteral("other")}, 3);
    // The two equal refusals collapse into one box, and the record that is no refusal follows
    // unchanged, in the original order.
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("다른 본사의 기사입니다. 이 작업을 할 수 없습니다."),
                                         QStringLiteral("other")}));
    for (const auto& b : sink.boxes)
        EXPECT_EQ(b.caption, QStringLiteral("진단 정보"));
}

// Every refusal a procedure of server/functions raises, with its SQLSTATE:
// RAISE EXCEPTION with a text (and its own ERRCODE, else P0001), with
// MESSAGE = a text or format(...), and corv_session_refuse(a text or
// format(...)) (42501). The placeholders are filled with a number.
struct RaisedRefusal {
    // Relative to the source directory; it serves only to name the source in failure output.
    QString file;
    QString state;
    QString message;
};

// Turns a text as written in SQL source into one the server could send. Doubled quotes become
// single ones first. RAISE marks a value with a bare %, format() with %s, %L or %I, so the caller
// must say which applies: "order % is" and "order %s is" both become "order 1000 is", but the
// RAISE rule applied to the second would leave "1000s".
QString FillPlaceholders(QString text, bool plpgsqlRaise)
{
    text.replace(QStringLiteral("''"), QStringLiteral("'"));
    if (plpgsqlRaise)
        return text.replace(QLatin1Char('%'), QStringLiteral("1000"));
    static const QRegularExpression spec(QStringLiteral("%[sLI]"));
    return text.replace(spec, QStringLiteral("1000"));
}

// Scans the .sql files as text, without a database. A file that cannot be opened, or a RAISE whose
// text cannot be found, is added to unread, so that the test fails on it rather than quietly
// checking fewer refusals.
std::vector<RaisedRefusal> RefusalsOfTheServer(QStringList* unread)
{
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    // Captures lazily up to the first semicolon; the dot matches line breaks too, because a
    // statement may span several lines.
    static const QRegularExpression raise(QStringLiteral("RAISE\\s+EXCEPTION\\b(.*?);"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Anchored to the start of the statement body, so it matches only when the text comes directly
    // after RAISE EXCEPTION. A doubled quote counts as part of the text and does not end it.
    static const QRegularExpression literal(QStringLiteral("^\\s*'((?:[^']|'')*)'"));
    static const QRegularExpression errcode(QStringLiteral("ERRCODE\\s*=\\s*'([0-9A-Z]{5})'"));
    // Group 1 is filled only when the text stands inside format(...), and group 2 is the text
    // itself. The length of group 1 later selects the placeholder rule.
    static const QRegularExpression message(
        QStringLiteral("MESSAGE\\s*=\\s*(format\\(\\s*)?'((?:[^']|'')*)'"));
    static const QRegularExpression refuse(QStringLiteral("corv_session_refuse\\(\\s*(format\\(\\s*)?'((?:[^']|'')*)'"));
    // Raised again as it came (the procedures' handlers, the helpers that
    // pass a refusal on) and the dispatch's internal signal: not refusals of
    // their own.
    static const QRegularExpression passOn(
        QStringLiteral("ERRCODE\\s*=\\s*(SQLSTATE|p_state)|MESSAGE\\s*=\\s*p_message|'CVREF'"));

    std::vector<RaisedRefusal> out;
    QDirIterator it(QStringLiteral(CORVANTIS_SOURCE_DIR "/server/functions"), {QStringLiteral("*.sql")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            unread->append(path);
            continue;
        }
        QString text = QString::fromUtf8(f.readAll());
        // Removed before matching, so that a RAISE mentioned in a comment is not counted as a
        // refusal.
        text.remove(comment);
        const QString file = QDir(QStringLiteral(CORVANTIS_SOURCE_DIR)).relativeFilePath(path);
        for (auto m = raise.globalMatch(text); m.hasNext();) {
            const QString body = m.next().captured(1);
            // Tested before the text is looked for; these statements often carry no literal and
            // would otherwise end up in unread.
            if (passOn.match(body).hasMatch())
                continue;
            // The code may stand anywhere in the statement. P0001 is the state PostgreSQL itself
            // gives a RAISE EXCEPTION without an ERRCODE.
            const QRegularExpressionMatch code = errcode.match(body);
            const QString state = code.hasMatch() ? code.captured(1) : QStringLiteral("P0001");
            if (const QRegularExpressionMatch l = literal.match(body); l.hasMatch()) {
                out.push_back({file, state, FillPlaceholders(l.captured(1), true)});
            } else if (const QRegularExpressionMatch msg = message.match(body); msg.hasMatch()) {
                out.push_back({file, state, FillPlaceholders(msg.captured(2), msg.capturedLength(1) == 0)});
            } else {
                // simplified() folds a statement of several lines into one, so each unread entry
                // takes a single line in the failure message.
                unread->append(file + QStringLiteral(": RAISE EXCEPTION") + body.simplified());
            }
        }
        // The pattern needs a quoted text as the first argument, directly or inside format(. The
        // function's own definition, with a parameter name in that place, therefore does not
        // match.
        for (auto m = refuse.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch r = m.next();
            out.push_back({file, QStringLiteral("42501"), FillPlaceholders(r.captured(2), false)});
        }
    }
    return out;
}

TEST(ServerRefusals, EveryRefusalTheServersFunctionsRaiseHasItsKoreanText)
{
    QStringList unread;
    const std::vector<RaisedRefusal> refusals = RefusalsOfTheServer(&unread);
    EXPECT_TRUE(unread.isEmpty()) << qPrintable(unread.join(QLatin1Char('\n')));
    // The reading found the refusals (the session's, the offices', the rights', ...).
    ASSERT_GT(refusals.size(), 60u);
    int english = 0;
    for (const RaisedRefusal& r : refusals) {
        SCOPED_TRACE((r.file + QStringLiteral(": ") + r.state + QLatin1Char(' ') + r.message).toStdString());
        EXPECT_TRUE(IsKnownServerRefusal(r.state, r.message));
        const QString shown = ServerRefusalText(r.state, r.message);
        EXPECT_FALSE(shown.isEmpty());
        // Fragments of the English refusals; finding one would mean that the server's wording
        // reached the operator untranslated.
        EXPECT_FALSE(shown.contains(QLatin1String("logged-in")) || shown.contains(QLatin1String("operator")));
        // Korean server messages come back unchanged, so only texts that differ from the message
        // count as worded by the table. The minimum after the loop catches a table that merely
        // hands messages back.
        if (shown != r.message)
            ++english;
    }
    EXPECT_GT(english, 30);
}

// ---- the real server's refusals through the executors ----------------------------------

// Head office 1000 is logged in; an order of each head office.
class ServerRefusalBoxes : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the result is
        // checked here before the database is used.
        if (HasFatalFailure())
            return;
        App().m_nCompanyCode = 1000;
        // The calls below pass this ID as the session's own operator, and ID + 1 as somebody else.
        App().m_nUserID = LogInToCompany(1000);
        own = Scalar("INSERT INTO tbOrder (company_id, state, start_place, dest_place)"
                     " VALUES (1000, 2, '역삼동', '서교동') RETURNING order_id").toInt();
        other = Scalar("INSERT INTO tbOrder (company_id, state, start_place, dest_place)"
                       " VALUES (2000, 2, '역삼동', '서교동') RETURNING order_id").toInt();
    }
    // The boxes one call shows.
    QStringList Shown(const CDbCall& call)
    {
        // Lives through both Exec and Close, so a box shown by either is caught. Each call gets
        // its own sink, which keeps the boxes of one case out of the next.
        RecordingMessageSink sink;
        CDbStmt st(App());
        // A call that unexpectedly succeeds is reported here with its full text, apart from the
        // comparison of the boxes.
        EXPECT_EQ(App().Exec(st, call), SQL_ERROR) << qPrintable(call.Format());
        st.Close();
        for (const auto& b : sink.boxes)
            EXPECT_EQ(b.caption, QStringLiteral("진단 정보"));
        return sink.texts();
    }

    // Both stay 0 until SetUp stores the new order IDs: own belongs to company 1000, the one
    // logged in, and other to company 2000.
    int own = 0;
    int other = 0;
};

TEST_F(ServerRefusalBoxes, EachRefusalOfTheServerIsShownInKorean)
{
    struct Case {
        const char* name;
        CDbCall call;
        const char* shown;
    };
    // Built inside the test because the calls need the order IDs and the user ID from SetUp. The
    // third case passes 2000 as well as a foreign operator, and the refusal about the operator is
    // the one expected.
    const Case cases[] = {
        {"another head office's order", CDbCall("ca_OrderPush(%d, %d, %d)", other, 1000, App().m_nUserID),
         "다른 본사의 오더입니다. 이 작업을 할 수 없습니다."},
        {"another head office's company", CDbCall("ca_GonguExOrderGet5 (%d,%d,%d,%d,%d)", 0, 2000, 20, 2, -1),
         "다른 본사의 회사입니다. 이 작업을 할 수 없습니다."},
        {"another operator than the session's", CDbCall("ca_OrderPush(%d, %d, %d)", own, 2000, App().m_nUserID + 1),
         "로그인한 상담원의 작업이 아닙니다. 다시 로그인해 주십시오."},
        {"another login than the session's", CDbCall("ca_OrderPushCancel(%d, '%s')", own, QStringLiteral("누구")),
         "로그인한 상담원의 작업이 아닙니다. 다시 로그인해 주십시오."},
        {"another office's order's share changed",
         CDbCall("ca_State_GongU_101 (%d,%d,'%s')", other, 1, QStringLiteral("배차원")),
         "다른 본사의 오더입니다. 이 작업을 할 수 없습니다."},
    };
    // Has to run before UseOfficeLogin below, after which no operator is bound and each of these
    // calls would get the login refusal instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(c.call), QStringList{QString::fromUtf8(c.shown)});
    }
    // Unbound, every procedure refuses.
    UseOfficeLogin(1000);
    // The argument names no order or company, so the missing login is the only reason left for a
    // refusal.
    EXPECT_EQ(Shown(CDbCall("ca_GetCallMoney (%d)", 10)),
              QStringList{QStringLiteral("로그인 정보가 없습니다. 다시 로그인해 주십시오.")});
}

TEST_F(ServerRefusalBoxes, AFailureThatIsNoRefusalKeepsItsRecord)
{
    // 42883 is PostgreSQL's state for an undefined function. It has no entry in the table, so the
    // box shows the record itself.
    const QStringList shown = Shown(CDbCall("ca_NoSuchProcedure (%d)", 1));
    ASSERT_EQ(shown.size(), 1);
    // Only the start is compared, because the native error number and the rest of the text come
    // from the driver and the server.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("SQLSTATE:42883, NativeError:"))) << qPrintable(shown[0]);
}

} // namespace
