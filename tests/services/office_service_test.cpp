// The office service against the real server: each procedure's codes to
// results, and the centres through their column table.
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <functional>

namespace {

// Head office 1000 with branch 1002; 3000 is another head office.
class OfficeService : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // Centre 2 goes in before centre 1, so a list in order of insertion wouldn't pass as one
        // sorted by name. The call money of 1000 is two rows, 70000 and -2500, and the balance
        // asked for is their sum, 67500.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, center_code, name) VALUES
  (1000, 1000, 7, 10, '본사'), (1002, 1000, 7, 10, '지사'), (3000, 3000, 9, 30, '다른본사');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name) VALUES
  (9001, 1000, 'pwtest', corv_password_hash('old1234'), '변경자'),
  (9002, 1000, 'pwother', corv_password_hash('other1234'), '다른사람'),
  (9003, 3000, 'pwfar', corv_password_hash('far12345'), '남');
INSERT INTO call_centres (center_id, name, representative, tel, fax) VALUES
  (2, '나중센터', '박대표', '02-222-2222', ''), (1, '가나센터', '김대표', '02-111-1111', '02-111-1112');
INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, 70000), (1000, -2500), (3000, 999);
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // A lock or a changed password left by one test would make the next one fail, so both are
        // undone each time.
        Sql("DELETE FROM login_failures;"
            "UPDATE operators SET password_hash = corv_password_hash('old1234') WHERE user_id = 9001");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = 9001;
        LogInAs(9001);
    }
};

// before prepares the database and may be empty; call makes the request. value is compared for
// refusals as well: -2 for an unfit password, -3 for a locked login, 0 for a failed call.
struct CodeCase {
    const char* name;
    std::function<void()> before;
    std::function<CResult<int>(COfficeService&)> call;
    bool ok;
    int code;
    QString message;
    int value;
};

// The preparation comes ahead of the sink, so only boxes from the call itself are counted. The
// cases share one service and one database, so what one leaves behind is there for the next unless
// its before undoes it.
void CheckCodes(COfficeService& office, const std::vector<CodeCase>& cases)
{
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty std::function throws when it is called, hence the test.
        if (c.before)
            c.before();
        RecordingMessageSink sink;
        const CResult<int> r = c.call(office);
        EXPECT_EQ(r.Ok(), c.ok);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_EQ(r.Message(), c.message);
        EXPECT_EQ(r.Value(), c.value);
        // A failed call is logged: the service's text is all the operator sees.
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    }
}

TEST_F(OfficeService, PasswordCodes)
{
    COfficeService office(App());
    // The first case really changes the password to new5678; without a reset the later ones, which
    // give old1234, would be refused for the wrong reason.
    auto reset = [] {
        Sql("DELETE FROM login_failures;"
            "UPDATE operators SET password_hash = corv_password_hash('old1234') WHERE user_id = 9001");
    };
    // The inner lambda runs only later, in CheckCodes, when the arguments of this one are gone, so
    // it captures copies. oldPwd is copied as a pointer, which holds because the callers pass
    // literals.
    auto change = [](const char* oldPwd, const QString& newPwd, int user = 9001) {
        return [=](COfficeService& s) { return s.ChangePassword(user, QString::fromUtf8(oldPwd), newPwd); };
    };
    const QString unfit = QStringLiteral("사용할 수 없는 비밀번호입니다.\n\n4자 이상, 너무 길지 않게 입력하세요.");
    // Ok and the code are separate: a wrong current password is not Ok, though its code is 0. "ab"
    // with two blanks counts as two characters, under the four required. Ten failures lock the
    // login even for the right password. The case for 9002 gives that operator's correct password
    // and still fails, because 9001 is logged in.
    CheckCodes(office, {
        {"changed, the blanks around dropped", reset, change(" old1234 ", "  new5678  "), true, 0,
         QStringLiteral("변경되었습니다"), 1},
        {"wrong current password", reset, change("wrong99", "new5678"), false, 0,
         QStringLiteral("기존비밀번호가 일치하지 않습니다."), 0},
        {"too short", reset, change("old1234", "ab  "), false, COfficeService::kPasswordUnfit, unfit, -2},
        {"too long", reset, change("old1234", QString(80, QLatin1Char('x'))), false, COfficeService::kPasswordUnfit,
         unfit, -2},
        {"locked", [] { Sql("INSERT INTO login_failures (login_id) SELECT 'pwtest' FROM generate_series(1, 10)"); },
         change("old1234", "new5678"), false, COfficeService::kPasswordLocked,
         QStringLiteral("로그인 실패가 많아 이 아이디는 잠시 잠겼습니다.\n잠시 후 다시 시도해 주세요."), -3},
        {"another operator's", reset, change("other1234", "hacked99", 9002), false, CResultCode::kCallFailed,
         QStringLiteral("비밀번호를 변경하지 못했습니다.\n\n잠시 후 다시 시도하세요."), 0},
        // A manager sets another operator's password; refusals say nothing.
        {"set by a manager", {},
         [](COfficeService& s) { return s.InitPassword(9002, QStringLiteral("newpass1"), 9001); }, true, 0,
         QStringLiteral("변경되었습니다"), 1},
        {"set too short", {}, [](COfficeService& s) { return s.InitPassword(9002, QStringLiteral("ab"), 9001); },
         false, 0, QString(), 0},
        {"set one's own", {}, [](COfficeService& s) { return s.InitPassword(9001, QStringLiteral("newpass1"), 9001); },
         false, 0, QString(), 0},
        {"set another office's", {},
         [](COfficeService& s) { return s.InitPassword(9003, QStringLiteral("newpass1"), 9001); }, false, 0, QString(),
         0},
        {"set as someone else", {},
         [](COfficeService& s) { return s.InitPassword(9002, QStringLiteral("newpass1"), 9003); }, false,
         CResultCode::kCallFailed, QString(), 0},
    });
    // crypt with the stored hash as its salt gives that hash again only for the right password, so
    // the count is 1 when 9002 has newpass1. The next query shows in the same way that 9003 kept
    // its old one.
    EXPECT_EQ(Scalar("SELECT count(*) FROM operators WHERE user_id = 9002 "
                     "AND password_hash = crypt('newpass1', password_hash)"),
              "1");
    EXPECT_EQ(Scalar("SELECT count(*) FROM operators WHERE user_id = 9003 "
                     "AND password_hash = crypt('far12345', password_hash)"),
              "1");
}

TEST_F(OfficeService, BalanceAndCallListCodes)
{
    COfficeService office(App());
    CheckCodes(office, {
        {"own balance", {}, [](COfficeService& s) { return s.ChargeBalance(1000); }, true, 0, QString(), 67500},
        {"another office's balance", {}, [](COfficeService& s) { return s.ChargeBalance(3000); }, false,
         CResultCode::kCallFailed, QString(), 0},
        {"a call of another office", {},
         [](COfficeService& s) { return s.SaveIncomingCall(3000, "나", "01012345678", "03-01 10:00:00", "1", "7"); },
         false, CResultCode::kCallFailed, QString(), 0},
    });
    // The operator belongs to head office 1000 and records a call for its branch 1002; for 3000
    // the same request failed above.
    const CResult<int> saved =
        office.SaveIncomingCall(1002, QStringLiteral("접수자"), "01012345678", "03-01 10:00:00", "1", "7");
    ASSERT_TRUE(saved.Ok());
    EXPECT_GT(saved.Value(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || '/' || operator_name || '/' || phone FROM tbCallList "
                                    "WHERE call_id = %1")
                         .arg(saved.Value())),
              QStringLiteral("1002/접수자/01012345678"));
    // Repeats the phone and the last two values of the save above, with another name for the
    // taker.
    EXPECT_TRUE(office.SetIncomingCallTaker(1002, QStringLiteral("받은이"), "01012345678", "1", "7").Ok());
    EXPECT_TRUE(office.SetIncomingCallTaker(3000, QStringLiteral("받은이"), "01012345678", "1", "7").CallFailed());
}

TEST_F(OfficeService, CentresByName)
{
    COfficeService office(App());
    const auto centres = office.FindCenters(1000, 0);
    ASSERT_TRUE(centres.Ok());
    // Fatal, since the elements are then read by index.
    ASSERT_EQ(centres->size(), 2u);
    EXPECT_EQ((*centres)[0].nCenterID, 1);
    EXPECT_EQ((*centres)[0].strName, QStringLiteral("가나센터"));
    EXPECT_EQ((*centres)[0].strRepresentative, QStringLiteral("김대표"));
    EXPECT_EQ((*centres)[0].strTel, "02-111-1111");
    EXPECT_EQ((*centres)[0].strFax, "02-111-1112");
    EXPECT_EQ((*centres)[1].strName, QStringLiteral("나중센터"));

    RecordingMessageSink sink;
    EXPECT_TRUE(office.FindCenters(3000, 0).CallFailed());
    EXPECT_FALSE(sink.boxes.isEmpty()); // a screen's call shows its records
}

} // namespace
