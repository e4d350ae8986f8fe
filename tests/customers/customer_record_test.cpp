// The customer record's rules without the database: the happy-call
// shortcuts, the save's checks in their order, when a save asks first, and
// the directions text after an address pick.
#include "customers/CCustomerRecord.h"

#include <gtest/gtest.h>

namespace {

using HC = CCustomerRecord::HappyCheck;

struct HappyState {
    bool dispatch, complete, all, none;
};

QString Show(const CCustomerRecord& r)
{
    return QStringLiteral("%1%2%3%4")
        .arg(int(r.m_bHappyCallDispatch))
        .arg(int(r.m_bHappyCallComplete))
        .arg(int(r.m_bHappyCallAll))
        .arg(int(r.m_bHappyCallNone));
}

TEST(CustomerRecordHappyCall, ShortcutsFollowEachCheck)
{
    // The state after the click (the clicked box already changed), then the
    // four boxes as the rule leaves them: 배차시 완료시 모두발송 발송안함.
    struct Case {
        const char* name;
        HappyState clicked;
        HC which;
        const char* expected;
    };
    const Case cases[] = {
        {"dispatch ticked with complete ticked", {true, true, false, false}, HC::HappyDispatch, "1110"},
        {"dispatch ticked alone", {true, false, false, true}, HC::HappyDispatch, "1000"},
        {"dispatch cleared, complete clear", {false, false, false, false}, HC::HappyDispatch, "0001"},
        {"complete cleared, dispatch ticked", {true, false, true, false}, HC::HappyComplete, "1000"},
        {"all ticked", {false, true, true, true}, HC::HappyAll, "1110"},
        {"all cleared", {true, true, false, false}, HC::HappyAll, "0001"},
        {"none ticked", {true, true, true, true}, HC::HappyNone, "0001"},
        {"none cleared", {false, false, false, false}, HC::HappyNone, "1110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCustomerRecord r;
        r.m_bHappyCallDispatch = c.clicked.dispatch;
        r.m_bHappyCallComplete = c.clicked.complete;
        r.m_bHappyCallAll = c.clicked.all;
        r.m_bHappyCallNone = c.clicked.none;
        r.OnHappyCallChanged(c.which);
        EXPECT_EQ(Show(r), QString::fromLatin1(c.expected));
    }
}

TEST(CustomerRecordHappyCall, CompanyDefaultAndTheSavedFlags)
{
    const struct {
        int mode;
        const char* boxes;
        int noDispatch, noDone;
    } cases[] = {{0, "0001", 1, 1}, {1, "1000", 0, 1}, {2, "0100", 1, 0}, {3, "1110", 0, 0}, {7, "1110", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CCustomerRecord r;
        r.SetHappyCallDefault(c.mode);
        EXPECT_EQ(Show(r), QString::fromLatin1(c.boxes));
        // The server keeps the opposite: 1 means no SMS.
        const tagCustomerSave s = r.SaveArgs(0);
        EXPECT_EQ(s.nNoDispatchSms, c.noDispatch);
        EXPECT_EQ(s.nNoDoneSms, c.noDone);
        // Building the arguments leaves the members as they were.
        EXPECT_EQ(Show(r), QString::fromLatin1(c.boxes));
    }
}

TEST(CustomerRecordSave, ChecksRunInOrder)
{
    struct Case {
        const char* name;
        const char* webId;
        const char* orgWebId;
        bool checked;
        const char* pwd;
        const char* tel;
        const char* customer;
        const char* dong;
        const char* expected;
    };
    const Case cases[] = {
        // Every field wrong: the login id is told first.
        {"all wrong", "kim", "", false, "abc", "", "", "", "ID 중복 체크를 해주세요"},
        {"short password", "kim", "", true, "abc", "", "", "", "비밀번호는 4자 이상 입력해주세요"},
        {"short password of an unchanged id", "kim", "kim", false, "ab", "0212345678", "김", "역삼동",
         "비밀번호는 4자 이상 입력해주세요"},
        {"no main phone", "kim", "kim", false, "abcd", "", "", "", "대표번호가 입력되지 않았습니다!!"},
        {"no name", "", "", false, "", "0212345678", "", "", "고객명이 입력되지 않았습니다!!"},
        {"no base dong", "", "", false, "", "0212345678", "김", "", "기준동이 입력되지 않았습니다!!"},
        // A short password without a login id is not measured.
        {"password without an id", "", "", false, "abc", "0212345678", "김", "역삼동", ""},
        // An empty password keeps the stored one: no length to check.
        {"loaded id, no password typed", "kim", "kim", false, "", "0212345678", "김", "역삼동", ""},
        // A new or changed login id has no stored password to keep.
        {"new id, no password", "kim", "", true, "", "0212345678", "김", "역삼동", "비밀번호는 4자 이상 입력해주세요"},
        {"changed id, no password", "lee", "kim", true, "", "0212345678", "김", "역삼동",
         "비밀번호는 4자 이상 입력해주세요"},
        {"changed id, checked", "lee", "kim", true, "abcd", "0212345678", "김", "역삼동", ""},
        {"changed id, unchecked", "lee", "kim", false, "abcd", "0212345678", "김", "역삼동",
         "ID 중복 체크를 해주세요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCustomerRecord r;
        r.m_strWebID = QString::fromUtf8(c.webId);
        r.m_strOrgWebID = QString::fromUtf8(c.orgWebId);
        r.m_bWebIDChecked = c.checked;
        r.m_strWebPwd = QString::fromUtf8(c.pwd);
        r.m_strMainTel = QString::fromUtf8(c.tel);
        r.m_strName = QString::fromUtf8(c.customer);
        r.m_strLotDong = QString::fromUtf8(c.dong);
        EXPECT_EQ(r.SaveRefusal(), QString::fromUtf8(c.expected));
    }
}

TEST(CustomerRecordSave, WhenTheSaveAsksFirst)
{
    struct Case {
        int id;
        const char* address;
        bool asks;
    };
    const Case cases[] = {
        {0, "서울 강남구 역삼동 11", false},
        {0, "서울 강남구 역삼동 10", false}, // a lot number ending in 0 is checked too
        {0, "서울 강남구 역삼동 1-9", false},
        {0, "서울 강남구 역삼동 가", true},
        {0, "역삼동 1-1", false},
        {0, "역삼동 1", true},              // 5 characters or fewer
        {0, "역삼동 12", false},
        {0, "", true},
        {0, "서울 강남구 역삼동 ９", true},  // only the ASCII digits count
        {5, "서울 강남구 역삼동 11", true}, // an existing customer always asks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        CCustomerRecord r;
        r.m_nCustomerID = c.id;
        r.m_strAddress = QString::fromUtf8(c.address);
        EXPECT_EQ(r.AsksBeforeSave(), c.asks);
    }
}

TEST(CustomerRecordDirections, PrefixAfterAnAddressPick)
{
    struct Case {
        const char* old;
        const char* address;
        const char* place;
        bool withPlace;
        const char* expected;
    };
    const Case cases[] = {
        {"정문 옆", "서울 강남구 역삼동 1", "", true, "{서울 강남구 역삼동 1}정문 옆"},
        {"{옛 주소}정문 옆", "서울 강남구 역삼동 1", "", false, "{서울 강남구 역삼동 1}정문 옆"},
        {"{옛 주소(옛 건물)}정문 옆}꼬리", "역삼동 2", "", false, "{역삼동 2}정문 옆"},
        {"{옛 주소}정문 옆", "역삼동 3", "강남빌딩", true, "{역삼동 3(강남빌딩)}정문 옆"},
        {"{옛 주소}정문 옆", "역삼동 3", "강남빌딩", false, "{역삼동 3}정문 옆"}, // 구주소 has no place
        {"{닫히지 않은", "역삼동 4", "", true, "{역삼동 4}"},
        {"", "역삼동 5", "%1 빌딩", true, "{역삼동 5(%1 빌딩)}"},
        {"%2 그대로", "역삼동 %1", "", true, "{역삼동 %1}%2 그대로"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        EXPECT_EQ(CCustomerRecord::DirectionsAfterPick(QString::fromUtf8(c.old), QString::fromUtf8(c.address),
                                                       QString::fromUtf8(c.place), c.withPlace),
                  QString::fromUtf8(c.expected));
    }
}

TEST(CustomerRecordLoad, ColumnRules)
{
    CCustomerRecord r;
    r.m_nCarType = 2;
    tagCustomerInfo row;
    row.strWebID = QStringLiteral("kim");
    row.nLotMain = 0;
    row.nLotSub = 12;
    row.bNoDispatchSms = false;
    row.bNoDoneSms = true;
    row.nCarType = -1; // none: the vehicle shown stays
    row.nBizID = 9;
    row.nDeptID = 0;
    row.strDept = QStringLiteral("총무부");
    row.dtRegDate = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    row.nUseCount = 17;
    r.ApplyInfo(row);
    EXPECT_EQ(r.m_strOrgWebID, QStringLiteral("kim"));
    EXPECT_EQ(r.m_strLotMain, QString());
    EXPECT_EQ(r.m_strLotSub, QStringLiteral("12"));
    EXPECT_EQ(Show(r), QStringLiteral("1000"));
    EXPECT_EQ(r.m_nCarType, 2);
    EXPECT_EQ(r.m_strDept, QString()); // a business client's customer without a department id
    EXPECT_EQ(r.m_strRegDate, QStringLiteral("2026-03-04"));
    EXPECT_EQ(r.m_strUseCount, QStringLiteral("17"));
    row.nCarType = 0;
    row.nBizID = 0;
    r.ApplyInfo(row);
    EXPECT_EQ(r.m_nCarType, 0);
    EXPECT_EQ(r.m_strDept, QStringLiteral("총무부"));
}

} // namespace
