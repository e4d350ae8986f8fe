// The customer search page's row: its twenty cells from a search row, the
// login cell that never shows a password, Update after the record dialog and
// the colours.
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemID.h"
#include "controls/CRecordCustomer.h"
#include "core/CObjCustomer.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using R = CRecordCustomer;

// Sample customer shared by the tests below. The expected captions are literals worked out from
// these values, so changing a field here means changing its literal there as well.
CObjCustomer Customer()
{
    CObjCustomer c;
    c.m_nCustomerID = 4711;
    // Surfaces as the row's m_nBizID and not as a caption.
    c.m_nCol24 = 88;
    c.m_nPosX = 301234;
    c.m_nPosY = 545678;
    c.m_strBizName = QStringLiteral("가나물산");
    c.m_strDept = QStringLiteral("총무부");
    c.m_strName = QStringLiteral("홍길동");
    // Stored without hyphens, so the row has to format it: this must read 02-1234-5678, and the
    // mobile 01098765432 must read 010-9876-5432.
    c.m_strTel = QStringLiteral("0212345678");
    c.m_strManager = QStringLiteral("김과장");
    c.m_nPayKind = 3;
    c.m_nCorporate = 1;
    c.m_strBaseDong = QStringLiteral("역삼동");
    c.m_strAddress = QStringLiteral("강남구 역삼동 1-1");
    c.m_nDoneCount = 1234;
    c.m_nMileage = 5000;
    // The two flags differ, so a cell bound to the wrong one fails its icon check.
    c.m_bNoBaechaHappyCall = true;
    c.m_bNoDoneHappyCall = false;
    c.m_dtFirstUse = QDateTime(QDate(2020, 1, 2), QTime(13, 14));
    c.m_dtLastUse = QDateTime(QDate(2021, 4, 20), QTime(9, 5));
    c.m_strMemo = QStringLiteral("단골");
    c.m_strMobile = QStringLiteral("01098765432");
    c.m_strWebID = QStringLiteral("hong01");
    // Not empty, so the expected caption "hong01/" proves that nothing follows the slash.
    c.m_strWebPW = QStringLiteral("secret");
    c.m_strSalesman = QStringLiteral("박영업");
    return c;
}

int Icon(const CReportRecord& row, int cell) { return row.GetItem(cell)->GetIconIndex(); }

TEST(CustomerRow, CellsOfASearchRow)
{
    const R row(Customer());
    // Compared in cell order, so a moved column fails here. The empty captions at indexes 7, 12
    // and 13 belong to the icon cells checked further down; numbers gain thousands separators and
    // the dates lose their time.
    EXPECT_EQ(Captions(row), (QStringList{"4711", "가나물산", "총무부", "홍길동", "02-1234-5678", "김과장", "장부", "",
                                          "역삼동", "강남구 역삼동 1-1", "1,234", "5,000", "", "", "2020/01/02",
                                          "2021/04/20", "단골", "010-9876-5432", "hong01/", "박영업"}));
    EXPECT_EQ(row.m_nCustomerID, 4711);
    EXPECT_EQ(row.m_nBizID, 88);
    const auto* id = dynamic_cast<const CMessageRecordItemID*>(row.GetItem(R::CellID));
    // The pointer cast yields null for another item type, so the test must stop before the
    // positions are read through it.
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->GetFirst(), 301234);
    EXPECT_EQ(id->GetSecond(), 545678);
    // Yes/no cells on image base 0: 0 the pale pink circle, any other value the green check.
    EXPECT_EQ(Icon(row, R::CellCompany), 1);
    EXPECT_EQ(Icon(row, R::CellDispatchHappyCall), 1);
    EXPECT_EQ(Icon(row, R::CellDoneHappyCall), 0);
    // A default row holds no items, so only its count and its id may be looked at, not a cell by
    // index.
    const R empty;
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(empty.m_nCustomerID, 0);
}

TEST(CustomerRow, PaymentKindsAndLoginCell)
{
    // Kinds 6 and -1 have no name and give an empty caption. The login cell is the web id plus a
    // slash: "typed" without an id still gives "/", and an id with its own slash, "a/b", gives
    // "a/b/".
    struct Case {
        int payKind;
        const char* pay;
        const char* id;
        const char* pw;
        const char* login;
    } cases[] = {
        {0, "현금", "", "", "/"},          {1, "신용", "kim", "", "kim/"},
        {2, "전자", "kim", "pw1", "kim/"}, {5, "카드", "", "typed", "/"},
        {6, "", "a/b", "", "a/b/"},        {-1, "", "", "", "/"},
    };
    for (const Case& c : cases) {
        CObjCustomer obj = Customer();
        obj.m_nPayKind = c.payKind;
        obj.m_strWebID = QString::fromUtf8(c.id);
        obj.m_strWebPW = QString::fromUtf8(c.pw);
        const R row(obj);
        EXPECT_EQ(Caption(row, R::CellPay), QString::fromUtf8(c.pay)) << c.payKind;
        EXPECT_EQ(Caption(row, R::CellLogin), QString::fromUtf8(c.login)) << c.id << "/" << c.pw;
    }
}

TEST(CustomerRow, UpdateRewritesTheDialogsCellsOnly)
{
    R row(Customer());
    // Taken before both updates, to compare the first and last cells at the end.
    const QStringList before = Captions(row);
    // Pay kind 6 blanks the pay cell, and the hyphenated numbers must come back unchanged. The two
    // zeros after the address are the happy-call flags; the final 4712 and 0 are the new customer
    // and business ids.
    row.Update(QStringLiteral("다라상사"), QStringLiteral("경리부"), QStringLiteral("홍길순"),
               QStringLiteral("02-555-1234"), QStringLiteral("이대리"), 6, QStringLiteral("서초동"),
               QStringLiteral("서초구 서초동 2"), 0, 0, QStringLiteral("새 메모"), QStringLiteral("010-1111-2222"),
               QStringLiteral("gil02"), QStringLiteral("typed-pw"), 4712, 0);
    const QStringList after = Captions(row);
    EXPECT_EQ(after, (QStringList{"4711", "다라상사", "경리부", "홍길순", "02-555-1234", "이대리", "", "",
                                  "서초동", "서초구 서초동 2", "1,234", "5,000", "", "", "2020/01/02", "2021/04/20",
                                  "새 메모", "010-1111-2222", "gil02/", "박영업"}));
    // The member takes the new id while the id cell still shows 4711.
    EXPECT_EQ(row.m_nCustomerID, 4712);
    EXPECT_EQ(row.m_nBizID, 0);
    EXPECT_FALSE(after.join(QString()).contains(QStringLiteral("typed-pw")));
    // Flags 0: the red check (image 3); any other flag: the pale green circle (2).
    EXPECT_EQ(Icon(row, R::CellDispatchHappyCall), 3);
    EXPECT_EQ(Icon(row, R::CellDoneHappyCall), 3);
    EXPECT_EQ(Icon(row, R::CellCompany), 1);
    // Flags 1 and 7 must give the same image, so the test is for non-zero, not for 1. The empty
    // strings must clear the login cell down to its slash.
    row.Update(QString(), QString(), QString(), QString(), QString(), 1, QString(), QString(), 1, 7, QString(),
               QString(), QString(), QString(), 4712, 9);
    EXPECT_EQ(Icon(row, R::CellDispatchHappyCall), 2);
    EXPECT_EQ(Icon(row, R::CellDoneHappyCall), 2);
    EXPECT_EQ(Caption(row, R::CellPay), QStringLiteral("신용"));
    EXPECT_EQ(Caption(row, R::CellLogin), QStringLiteral("/"));
    EXPECT_EQ(row.m_nBizID, 9);
    EXPECT_EQ(Captions(row)[0], before[0]);
    EXPECT_EQ(Captions(row)[19], before[19]);
}

TEST(CustomerRow, OddRowsGreyAndUndeliverableRed)
{
    R row(Customer());
    // An invalid QColor means that no background was set, which is what even rows expect.
    EXPECT_FALSE(Metrics(row, 0, R::CellName).clrBackground.isValid());
    EXPECT_EQ(Metrics(row, 1, R::CellName).clrBackground, QColor(245, 245, 245));
    EXPECT_EQ(Metrics(row, 3, R::CellMemo).clrBackground, QColor(245, 245, 245));
    // The word is found in the middle of the memo; the same row and cell without this text must
    // not turn red.
    EXPECT_EQ(Metrics(row, 0, R::CellMemo, QStringLiteral("반송 Undeliverable 주소")).clrForeground, QColor(255, 0, 0));
    EXPECT_NE(Metrics(row, 0, R::CellMemo).clrForeground, QColor(255, 0, 0));
}

} // namespace
