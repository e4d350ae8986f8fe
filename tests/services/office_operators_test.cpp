// The office service's operators: what the server answers, as codes and
// Korean messages.
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

// Two head offices: 700 with the administrator 71, who holds the Excel right, and the plain
// operator 72; 800 with operator 81, who must not turn up in the list of 700.
class OfficeOperators : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Ids given by hand don't move the sequence. setval puts it at 100, so the first operator
        // a save adds gets 101 and can't collide with 71, 72 or 81.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, name) VALUES (700, 700, '본사'), (800, 800, '남');
INSERT INTO operators (user_id, company_id, login_id, name, right_excel)
VALUES (71, 700, 'head', '대표', true), (72, 700, 'staff', '직원', false), (81, 800, 'other', '남의직원', false);
SELECT setval('operators_user_id_seq', 100);
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The server's login and the application's m_nUserID are set separately, so a test that
        // changes the operator must change both. The start is 72, the one with fewer rights.
        LogInAs(72);
        App().m_nUserID = 72;
        App().m_bConnected = true;
    }
};

TEST_F(OfficeOperators, LoadOperatorAnswersARowOrNoRow)
{
    RecordingMessageSink sink;
    COfficeService office(App());
    // Its own record; the administrator's, which holds a right it lacks, it may not read.
    const CResult<CObjUser> own = office.LoadOperator(72);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->m_strLoginID, "staff");
    EXPECT_EQ(own->m_bRightExcel, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_FALSE(office.LoadOperator(71));
    EXPECT_TRUE(sink.texts().join('\n').contains(QStringLiteral("접수자를 관리할 권한이 없습니다.")))
        << qPrintable(sink.texts().join('\n'));
    // The refused load has put a box into the sink; left there, it would fail the check for no
    // boxes at the end.
    sink.clear();

    LogInAs(71);
    App().m_nUserID = 71;
    const CResult<CObjUser> known = office.LoadOperator(71);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->m_strLoginID, "head");
    EXPECT_EQ(known->m_bRightExcel, 1);
    EXPECT_TRUE(office.LoadOperator(72));

    // An id nobody has is told by code and message with no box, unlike the refused load of 71
    // above, which shows the server's text.
    const CResult<CObjUser> unknown = office.LoadOperator(4242);
    EXPECT_FALSE(unknown);
    EXPECT_EQ(unknown.Code(), CResultCode::kNoRow);
    EXPECT_EQ(unknown.Message(), "직원 정보를 찾을 수 없습니다.");
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// The operators an administrator may change, for the operator pane; a
// working operator of a level above 0 is refused the list.
TEST_F(OfficeOperators, OperatorListIsAnAdministratorsOnly)
{
    Sql("INSERT INTO operators (user_id, company_id, login_id, name, level, right_excel) VALUES"
        " (73, 700, 'clerk', '사원', 1, false), (74, 700, 'boss2', '다른관리', 0, true)");
    // 71 is not given this right, so 74 now holds one the administrator lacks and must drop out of
    // the list, though its office and level are the same.
    Sql("UPDATE operators SET right_send_sms = true WHERE user_id = 74");
    RecordingMessageSink sink;
    COfficeService office(App());
    LogInAs(71);
    App().m_nUserID = 71;
    const auto list = office.OperatorList();
    ASSERT_TRUE(list) << qPrintable(list.Message());
    // The rows are gathered in the order they came and compared whole, so the order counts too: it
    // follows the names 대표, 사원, 직원, which is neither the order of the ids (71, 73, 72) nor that of
    // the login ids.
    QStringList seen;
    for (const COfficeService::tagOperatorRow& r : *list)
        seen << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(r.nUserID)
                    .arg(r.strLoginID, r.strName, r.strCompany)
                    .arg(r.nLevel);
    // Not the other head office's, nor one holding a right the administrator
    // lacks; each with its level.
    EXPECT_EQ(seen, (QStringList{"71 head 대표 본사 0", "73 clerk 사원 본사 1", "72 staff 직원 본사 0"}));

    LogInAs(73);
    App().m_nUserID = 73;
    const auto refused = office.OperatorList();
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Message(), QStringLiteral("접수자 목록을 읽지 못했습니다.\n잠시 후 다시 시도해 주십시오."));
    EXPECT_TRUE(sink.boxes.isEmpty());
    // The suite's own rows are inserted once, so operators added by a test would stay for the
    // tests after it.
    Sql("DELETE FROM operators WHERE user_id IN (73, 74)");
}

// Each answer of ca_UserSave as the operator saving itself.
TEST_F(OfficeOperators, SaveOperatorAnswersTheServersCodes)
{
    struct Case {
        const char* name;
        std::function<void(CObjUser&)> edit;
        int code; // 0: saved
        const char* message;
    };
    const Case cases[] = {
        {"saved", [](CObjUser& u) { u.m_strTel = QStringLiteral("02-72"); }, 0, ""},
        {"login id of another operator", [](CObjUser& u) { u.m_strLoginID = QStringLiteral("head"); },
         CObjUser::kLoginTaken, "등록된 ID가 있습니다."},
        {"a right the operator lacks", [](CObjUser& u) { u.m_bRightExcel = 1; }, CResultCode::kCallFailed,
         "직원 정보를 저장하지 못했습니다."},
        {"a company of another head office", [](CObjUser& u) { u.m_nCompanyID = 800; }, CResultCode::kCallFailed,
         "직원 정보를 저장하지 못했습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        COfficeService office(App());
        // Loaded anew for each case, so a refused edit doesn't travel on into the next save.
        CResult<CObjUser> me = office.LoadOperator(72);
        ASSERT_TRUE(me);
        c.edit(me.Value());
        const CResult<int> saved = office.SaveOperator(me.Value());
        EXPECT_EQ(saved.Ok(), c.code == 0);
        EXPECT_EQ(saved.Code(), c.code);
        EXPECT_EQ(saved.Message(), QString::fromUtf8(c.message));
        if (saved) {
            EXPECT_EQ(saved.Value(), 72);
        }
        EXPECT_TRUE(sink.boxes.isEmpty()); // the service tells, the window shows
    }
    EXPECT_EQ(Scalar("SELECT concat_ws('|', login_id, tel, company_id, right_excel::int)"
                     " FROM operators WHERE user_id = 72"),
              "staff|02-72|700|0");
}

// The operator pane's save: the level and the 퇴사 flag go with it; a level
// above the administrator's own is refused as any refusal is told.
TEST_F(OfficeOperators, SaveOperatorWithALevelAndLeaving)
{
    struct Case {
        const char* login;
        int level;
        int retired;
        bool saved;
    };
    // A smaller number is a higher level. 71 stands at 0, so it may give 0 itself and the lower
    // levels 1 and 2, but not -1.
    const Case cases[] = {
        {"lv_clerk", 1, 0, true},
        {"lv_admin", 0, 0, true},
        {"lv_left", 2, 1, true},
        {"lv_above", -1, 0, false},
    };
    LogInAs(71);
    App().m_nUserID = 71;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        RecordingMessageSink sink;
        CObjUser u;
        u.m_nCompanyID = 700;
        u.m_strName = QStringLiteral("새직원");
        u.m_strLoginID = QString::fromLatin1(c.login);
        u.m_bRetired = c.retired;
        const CResult<int> r = COfficeService(App()).SaveOperator(u, c.level);
        EXPECT_EQ(r.Ok(), c.saved);
        // For lv_left this reads 2|1. An empty text means that no row has the login id, which is
        // what a refused save must leave.
        const QString stored = Scalar(QStringLiteral("SELECT concat_ws('|', level, retired::int) FROM operators"
                                                     " WHERE login_id = '%1'").arg(QString::fromLatin1(c.login)));
        if (c.saved) {
            EXPECT_EQ(stored, QStringLiteral("%1|%2").arg(c.level).arg(c.retired));
        } else {
            EXPECT_EQ(r.Code(), CResultCode::kCallFailed);
            EXPECT_EQ(r.Message(), QStringLiteral("직원 정보를 저장하지 못했습니다."));
            EXPECT_EQ(stored, QString());
        }
        EXPECT_TRUE(sink.boxes.isEmpty());
    }
    // The backslash makes the underscore an ordinary character; in LIKE a bare one matches any
    // single character.
    Sql("DELETE FROM operators WHERE login_id LIKE 'lv\\_%'");
}

} // namespace
