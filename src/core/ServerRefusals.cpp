/*
 * Turns a failure reported by the database server into a sentence for the operator. A diagnostic
 * record is first split into its SQLSTATE and bare message, and that pair is then looked up in a
 * table of patterns. When no pattern fits, a message already in Korean or a general sentence for
 * the state takes over, and an empty result tells the caller to show the record itself. The
 * patterns are compiled once, on the first lookup, and shared by all later ones.
 */
#include "core/ServerRefusals.h"

#include <QRegularExpression>
#include <vector>

namespace {

// A refusal of the server: its state, the message (a whole-message pattern;
// the numbers it names are left out of the operator's text) and the text.
struct Refusal {
    const char* state;
    // Regular expression in UTF-8. It has to cover the message as ParseServerDiagnostic leaves it,
    // without "ERROR:" and the driver's closing line.
    const char* pattern;
    const char* text;
};

// Sentences used by more than one line of the table, or kept beside those that are.
const char kOtherOffice[] = "다른 본사의 자료입니다. 이 작업을 할 수 없습니다.";
const char kVersion[] = "프로그램과 서버가 맞지 않습니다. 프로그램을 새 버전으로 업데이트해 주십시오.";
const char kLogInAgain[] = "로그인한 상담원의 작업이 아닙니다. 다시 로그인해 주십시오.";

// Searched from top to bottom, and the first line whose state and pattern both fit wins, so a
// broad pattern must stand below a narrower one of the same state. The state matters as much as
// the words: "operator 7 does not exist" under P0001 gives the operator sentence, while under
// P0002 it would fit the customer line through its \S+ alternative.
const Refusal kRefusals[] = {
    // The session.
    {"42501", R"(no operator is logged in on this connection \(log in first\))",
     "로그인 정보가 없습니다. 다시 로그인해 주십시오."},
    {"42501", R"(this connection cannot be bound to a session)",
     "이 연결에서는 로그인할 수 없습니다. 프로그램을 다시 시작해 주십시오."},
    {"42501", R"(the operator is not of the head office of this connection's login)",
     "이 본사의 접속으로는 로그인할 수 없는 상담원입니다."},
    {"42501", R"(operator \S+ cannot open a session)", "로그인할 수 없는 상담원입니다."},
    {"42501", R"(operator \S+ is not the operator logged in on this connection)", kLogInAgain},
    {"42501", R"(login .* is not the operator logged in on this connection)", kLogInAgain},
    // Another head office's rows.
    {"42501", R"(company \S+ is not a company of the logged-in head office)",
     "다른 본사의 회사입니다. 이 작업을 할 수 없습니다."},
    {"42501", R"(company \S+ is not one of the operator's companies)",
     "다른 본사의 회사입니다. 이 작업을 할 수 없습니다."},
    {"42501", R"(company \S+ is not the (company logged in on this connection|logged-in company))",
     "로그인한 회사의 자료만 다룰 수 있습니다."},
    {"42501", R"(company \S+ may not read the charge money of (company \S+|its head office))",
     "다른 회사의 충전금은 조회할 수 없습니다."},
    {"42501", R"(head office \S+ is not the logged-in head office)", kOtherOffice},
    {"42501", R"(company group \S+ is not a group of the logged-in head office)",
     "다른 본사의 회사 그룹입니다. 이 작업을 할 수 없습니다."},
    {"42501", R"(call centre \S+ is not a centre of the logged-in head office)",
     "다른 본사의 콜센터입니다. 이 작업을 할 수 없습니다."},
    {"42501", R"(order (of company )?\S+ is not an order of the logged-in head office)",
     "다른 본사의 오더입니다. 이 작업을 할 수 없습니다."},
    {"42501", R"(rider \S+ is not a rider of the logged-in head office)",
     "다른 본사의 기사입니다. 이 작업을 할 수 없습니다."},
    {"42501", R"((customer|business client|\S+) \S+ is not (a customer|a client|one) of the logged-in head office)",
     "다른 본사의 고객입니다. 이 작업을 할 수 없습니다."},
    {"42501", R"(notice \S+ is not a notice of the logged-in company)", "다른 회사의 공지입니다."},
    {"42501", R"(work table .* is not of company \S+)", "다른 회사의 작업 목록입니다."},
    {"42501", R"(operator \S+ is not one of the operator's staff)", "다른 회사의 상담원입니다."},
    // Rights.
    {"42501", R"(the operator logged in has no right to administer riders)", "기사관리 권한이 없습니다."},
    {"42501", R"(the operator logged in has no right to manage customers)", "고객관리 권한이 없습니다."},
    {"42501", R"(the operator logged in has no right to send SMS)", "문자발송 권한이 없습니다."},
    {"42501", R"(operator \S+ may not (save|add) operators)", "상담원을 등록하거나 바꿀 권한이 없습니다."},
    {"42501", R"(operator \S+ may not change operator \S+)", "이 상담원을 바꿀 권한이 없습니다."},
    {"42501", R"(operator \S+ may not give rights it does not hold)", "가지고 있지 않은 권한은 줄 수 없습니다."},
    {"42501", R"(operator \S+ may not give a level above its own)", "자신보다 높은 등급은 줄 수 없습니다."},
    {"42501", R"(operator \S+ may not retire itself)", "자신을 퇴사 처리할 수 없습니다."},
    {"42501", R"(permission denied.*)", "이 작업을 할 권한이 없습니다."},
    // Values the server does not take.
    {"22023", R"(invalid (work|selection) table name .*)", "작업 목록의 이름이 올바르지 않습니다."},
    {"22023", R"(a mileage entry needs an amount)", "마일리지 금액을 입력해 주십시오."},
    {"22007", R"(invalid ledger time .*)", "조회 시각이 올바르지 않습니다."},
    {"22007", R"(not a time of the list: .*)", "조회 시각이 올바르지 않습니다."},
    {"P0002", R"((customer|business client|\S+) \S+ does not exist)", "고객을 찾을 수 없습니다."},
    {"P0001", R"(operator \S+ does not exist)", "상담원을 찾을 수 없습니다."},
    {"P0001", R"(an order without a rider cannot be completed)", "기사가 없는 오더는 완료할 수 없습니다."},
    {"P0001", R"(an order edit keeps or drops the rider)", "오더 수정으로는 기사를 바꿀 수 없습니다."},
    {"P0001", R"(an order edit cannot move an order to state \S+)", "오더 수정으로는 바꿀 수 없는 상태입니다."},
    {"P0001", R"(an order dispatch cannot move an order to state \S+)", "배차할 수 없는 상태입니다."},
    {"P0001", R"(not a consignment time: .*)", "탁송 시각이 올바르지 않습니다."},
    {"P0001", R"(approval request without an installation id)", "PC 인증 요청에 PC 정보가 없습니다."},
    // What only a client of another version sends.
    {"P0001", R"(.* takes .* (values|arguments), got .*)", kVersion},
    {"P0001", R"(unknown right .*)", kVersion},
    {"P0001", R"(unknown approval request kind .*)", kVersion},
    {"25001", R"(a login runs at the isolation level read committed)",
     "다른 작업이 끝나지 않아 로그인할 수 없습니다. 프로그램을 다시 시작해 주십시오."},
    // The statement's own time-out (the client's, or the server's bound).
    {"57014", R"(canceling statement due to (statement timeout|user request))",
     "서버의 응답이 늦어 작업을 멈추었습니다. 잠시 후 다시 시도해 주십시오."},
};

// The states of the server's own refusals (those its functions raise).
const char* const kRefusalStates[] = {"42501", "P0001", "P0002", "22001", "22007", "22023", "25001", "54000"};

// The sentence for a state the table does not word: a refusal of a right is
// one whatever its words; any other unknown failure keeps its record.
struct StateText {
    const char* state;
    const char* text;
};
// Reached only after the table and the Korean test have failed. 57014 appears here as well as in
// the table, so a time-out with other wording still gets its sentence.
const StateText kStateTexts[] = {
    {"42501", "이 작업을 할 권한이 없습니다."},
    {"57014", "서버의 응답이 늦어 작업을 멈추었습니다. 잠시 후 다시 시도해 주십시오."},
};

// A table line converted for lookup: the state compares directly with a QString, and the
// expression need not be rebuilt for each message.
struct CompiledRefusal {
    QString state;
    QRegularExpression pattern;
    QString text;
};

const std::vector<CompiledRefusal>& Table()
{
    // A function-local static is initialised once, even when threads arrive together. The vector
    // is const afterwards, so the pointers that Find returns stay valid.
    static const std::vector<CompiledRefusal> table = [] {
        std::vector<CompiledRefusal> t;
        // anchoredPattern makes the expression fit the whole message only, so a known sentence
        // with extra words around it does not count. The dot option lets ".*" run across line
        // breaks inside a message.
        for (const Refusal& r : kRefusals)
            t.push_back({QString::fromLatin1(r.state),
                         QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(r.pattern)),
                                            QRegularExpression::DotMatchesEverythingOption),
                         QString::fromUtf8(r.text)});
        return t;
    }();
    return table;
}

// Gives the first fitting line or null. The state is compared first, so expressions run only for
// lines of the same state.
const CompiledRefusal* Find(const QString& state, const QString& message)
{
    for (const CompiledRefusal& r : Table())
        if (r.state == state && r.pattern.match(message).hasMatch())
            return &r;
    return nullptr;
}

// True for one Hangul syllable (U+AC00 to U+D7A3) or compatibility letter (U+3131 to U+318E)
// anywhere. An English message that quotes a Korean name therefore counts too; asking the table
// first gives such a message its own sentence when there is one.
bool HasHangul(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x3131 && u <= 0x318E))
            return true;
    }
    return false;
}

// Limits which messages may be shown in the server's own words. 57014 is not in the list, so
// Korean text under that state is not passed through.
bool IsRefusalState(const QString& state)
{
    for (const char* s : kRefusalStates)
        if (state == QLatin1String(s))
            return true;
    return false;
}

} // namespace

// For example, "SQLSTATE:42501, NativeError:1, 진단정보:ERROR: permission denied for table x;\nError
// while executing the query" gives state "42501" and message "permission denied for table x".
tagServerDiagnostic ParseServerDiagnostic(const QString& record)
{
    // The message part may hold line breaks, as the driver's closing line does. Without the dot
    // option such a record would not match at all.
    static const QRegularExpression head(
        QStringLiteral("^SQLSTATE:([0-9A-Z]{5}), NativeError:-?[0-9]+, 진단정보:(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    tagServerDiagnostic d;
    const QRegularExpressionMatch m = head.match(record);
    // A text of another form leaves both fields empty; the record overload of ServerRefusalText
    // relies on the empty state.
    if (!m.hasMatch())
        return d;
    d.strState = m.captured(1);
    QString message = m.captured(2);
    // The driver's frame: "ERROR:  message" and the closing
    // ";\nError while executing the query".
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s*"));
    message.remove(severity);
    static const QRegularExpression tail(QStringLiteral(";?\\s*Error while executing the query\\s*$"));
    // This must go before the lookup, because the table's patterns match whole messages and would
    // fail on the leftover tail.
    message.remove(tail);
    d.strMessage = message.trimmed();
    return d;
}

// The order runs from specific to general: table line, the server's Korean words, the state's
// sentence, then empty. An unlisted English message under 42501 ends at the general rights
// sentence; under 22023 it ends empty.
QString ServerRefusalText(const QString& state, const QString& message)
{
    if (const CompiledRefusal* r = Find(state, message))
        return r->text;
    // The server's own Korean words stand as they are.
    if (IsRefusalState(state) && HasHangul(message))
        return message;
    for (const StateText& s : kStateTexts)
        if (state == QLatin1String(s.state))
            return QString::fromUtf8(s.text);
    return QString();
}

QString ServerRefusalText(const QString& record)
{
    const tagServerDiagnostic d = ParseServerDiagnostic(record);
    if (d.strState.isEmpty())
        return QString();
    return ServerRefusalText(d.strState, d.strMessage);
}

// Falls back to the untouched record, so a failure without a sentence keeps its state and native
// error number on screen.
QString DiagnosticBoxText(const QString& record)
{
    const QString text = ServerRefusalText(record);
    return text.isEmpty() ? record : text;
}

// Repeats the first two tests of ServerRefusalText and leaves out the state sentences. A change to
// either test there has to be made here too.
bool IsKnownServerRefusal(const QString& state, const QString& message)
{
    return Find(state, message) != nullptr || (IsRefusalState(state) && HasHangul(message));
}
