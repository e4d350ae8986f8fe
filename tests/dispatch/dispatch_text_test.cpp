// The rider's summary text of an order and the split of SMS texts into
// messages by CP949 bytes.
#include "core/CObjOrder.h"
#include "dispatch/DispatchText.h"

#include <gtest/gtest.h>

namespace {

// An order whose start differs from the orderer (layout 3 unless flagged).
CObjOrder PlainOrder()
{
    // The start's department, person and phone stay unset, and the start name differs from the
    // orderer's. Tests that need another layout change single fields of this order, so a new
    // default here shifts the expected texts below.
    CObjOrder o;
    o.m_nOrderID = 123456;
    o.m_strCustomerName = QStringLiteral("한빛상사");
    o.m_strCustomerDept = QStringLiteral("총무");
    o.m_strCustomerPerson = QStringLiteral("김");
    o.m_strCustomerPhone = QStringLiteral("0212345678");
    o.m_strStartName = QStringLiteral("출발상회");
    o.m_strStartPlace = QStringLiteral("역삼동");
    o.m_strStartGuide = QStringLiteral("1층");
    o.m_strDestName = QStringLiteral("도착빌딩");
    o.m_strDestPlace = QStringLiteral("서교동");
    o.m_nPayKind = 0;
    o.m_nTotalFare = 15999;
    return o;
}

TEST(OrderSummary, FarePieceByPaymentKind)
{
    struct Case {
        int pay, credit, amount;
        const char* tail; // what the layout-3 text ends with (fare, no options, no remark)
    };
    // The fare is printed in whole thousands, cut toward zero: 15999 gives 15, 900 gives 0 and
    // -1500 gives -1, not -2. The credit kind picks the word for payment kind 2. Where no word
    // exists (credit kind 5, payment kind 9) the number goes too and the bare "#" remains.
    const Case cases[] = {
        {0, 0, 15999, "#15(선불)"}, {0, 0, 900, "#0(선불)"}, {1, 0, 8000, "#8(착불)"},
        {2, 0, 12000, "#12(신용)"}, {2, 1, 12000, "#12(전자)"}, {2, 2, 12000, "#12(장부)"},
        {2, 5, 12000, "서교동#"}, {3, 0, 20000, "#20(송금)"}, {4, 0, 20000, "#20(수금)"},
        {5, 0, 20000, "#20(카드)"}, {9, 0, 20000, "서교동#"}, {0, 0, -1500, "#-1(선불)"},
    };
    for (const Case& c : cases) {
        CObjOrder o = PlainOrder();
        o.m_nPayKind = short(c.pay);
        o.m_nCreditKind = c.credit;
        o.m_nTotalFare = c.amount;
        EXPECT_TRUE(MakeOrderSummaryText(o).endsWith(QString::fromUtf8(c.tail)))
            << c.pay << "/" << c.credit << ": " << MakeOrderSummaryText(o).toStdString();
    }
}

TEST(OrderSummary, Layouts)
{
    CObjOrder plain = PlainOrder();
    // The remark follows the closing bracket of the fare directly, with no "#" between them.
    plain.m_strRemark = QStringLiteral("조심");
    EXPECT_EQ(MakeOrderSummaryText(plain),
              QStringLiteral("한빛상사#총무#김#0212345678#출발:(1층)역삼동▶도착:서교동#15(선불)조심"));

    // Empty orderer department: two "#" in a row; empty fare: the "#" stays.
    CObjOrder empty = PlainOrder();
    empty.m_strCustomerDept.clear();
    // Payment kind 7 has no word, so the option [급] comes straight after the "#" that would have
    // led the fare.
    empty.m_nPayKind = 7;
    empty.m_nExpress = 1;
    EXPECT_EQ(MakeOrderSummaryText(empty), QStringLiteral("한빛상사##김#0212345678#출발:(1층)역삼동▶도착:서교동#[급]"));

    // Layout 3 with 타: the six fields of each place in brackets.
    CObjOrder ta = PlainOrder();
    // Inside the brackets empty fields keep their separators: three empty fields between the name
    // and 1층 give four "#" in a row.
    ta.m_bOtherRegion = true;
    ta.m_strViaRoute = QStringLiteral("역삼역");
    EXPECT_EQ(MakeOrderSummaryText(ta),
              QStringLiteral("[타]한빛상사#총무#김#0212345678#출발:(출발상회####1층)역삼동▶도착:(도착빌딩####)서교동"
                             "[경유:역삼역]#15(선불)"));

    // Layout 2: the start is the orderer.
    CObjOrder self = PlainOrder();
    // With name, department, person and phone all equal to the orderer's, the text prints them
    // once, after "출발:". Empty destination fields are skipped together with their "#" here, unlike
    // in layout 3, so the phone directly follows the name.
    self.m_strStartName = self.m_strCustomerName;
    self.m_strStartDept = self.m_strCustomerDept;
    self.m_strStartPerson = self.m_strCustomerPerson;
    self.m_strStartPhone = self.m_strCustomerPhone;
    self.m_strDestPhone = QStringLiteral("0298765432");
    EXPECT_EQ(MakeOrderSummaryText(self),
              QStringLiteral("출발:한빛상사#총무#김#0212345678#역삼동(1층)▶도착:도착빌딩#0298765432#서교동#15(선불)"));

    // Layout 1 ([찾]): the orderer after "▶도착:", then the destination district.
    CObjOrder chaj = PlainOrder();
    // The fetch-back flag adds [찾] and puts the orderer where the destination's name would stand,
    // so 도착빌딩 does not appear. With a fare present the options get a "#" of their own, and they
    // run on without separators.
    chaj.m_bFetchBack = true;
    chaj.m_nExpress = 1;
    chaj.m_bNoCommission = true;
    chaj.m_nTripKind = 1;
    chaj.m_strDestGuide = QStringLiteral("정문");
    EXPECT_EQ(MakeOrderSummaryText(chaj),
              QStringLiteral("[찾]출발:출발상회#역삼동(1층)▶도착:한빛상사#총무#김#0212345678#서교동(정문)#15(선불)"
                             "#[급]수무[왕복]"));
}

TEST(SmsSplit, PartsByByteLength)
{
    struct Case {
        int length;
        std::vector<int> pieces; // bytes of each part's text without its marker
    };
    // Up to 80 bytes the text stays whole and unmarked. From 81 on, each cut takes 73 bytes,
    // because "[456①]" needs 7 in CP949 (the circled digit counts two) and 73 + 7 = 80. The fourth
    // part takes whatever is left, without a limit: 400 - 3 * 73 = 181.
    const Case cases[] = {
        {60, {60}}, {80, {80}}, {81, {73, 8}}, {100, {73, 27}}, {146, {73, 73}},
        {147, {73, 73, 1}}, {219, {73, 73, 73}}, {230, {73, 73, 73, 11}}, {400, {73, 73, 73, 181}},
    };
    for (const Case& c : cases) {
        QString text;
        for (int i = 0; i < c.length; ++i)
            text += QChar(u'a' + i % 26);
        const QStringList parts = SplitSmsText(text, 123456);
        // The list has four entries for every length, with unused ones empty, so the loop can
        // index it without checking.
        ASSERT_EQ(parts.size(), 4);
        QString joined;
        for (size_t k = 0; k < 4; ++k) {
            if (k >= c.pieces.size()) {
                EXPECT_TRUE(parts[int(k)].isEmpty()) << c.length << " part " << k;
                continue;
            }
            QString body = parts[int(k)];
            if (c.pieces.size() > 1) {
                // The marker holds the last three digits of the order number, 123456 giving 456,
                // and the part's circled number. Its size in the mid() call below is counted in
                // characters, six here, not in its seven bytes.
                const QString mark = QStringLiteral("[456%1]").arg(QChar(u"①②③④"[k]));
                ASSERT_TRUE(body.startsWith(mark)) << c.length << ": " << body.toStdString();
                body = body.mid(mark.size());
            }
            EXPECT_EQ(SmsByteLength(body), c.pieces[k]) << c.length << " part " << k;
            joined += body;
        }
        // Joined without their markers, the parts must give back the text, so nothing is lost or
        // doubled at a cut.
        EXPECT_EQ(joined, text) << c.length;
    }
    // An order number shorter than three digits goes into the marker unpadded.
    const QStringList small = SplitSmsText(QString(100, QLatin1Char('x')), 42);
    EXPECT_TRUE(small[0].startsWith(QStringLiteral("[42①]")));
    EXPECT_TRUE(small[1].startsWith(QStringLiteral("[42②]")));
}

TEST(SmsSplit, KoreanIsCutBetweenCharacters)
{
    // "a" then Hangul: byte 73 falls inside a double-byte character.
    const QString text = QStringLiteral("a") + QString(60, QChar(u'가'));
    // One byte for "a" and two for each of the 60 syllables. The first part holds "a" and 36
    // syllables, 1 + 72 = 73 bytes, and the other 24 syllables go to the second.
    ASSERT_EQ(SmsByteLength(text), 121);
    const QStringList parts = SplitSmsText(text, 7);
    const QString first = parts[0].mid(QStringLiteral("[7①]").size());
    const QString second = parts[1].mid(QStringLiteral("[7②]").size());
    EXPECT_EQ(SmsByteLength(first), 73);
    EXPECT_EQ(first + second, text);
    // Five bytes have room for two whole syllables; the third would be halved, so the result is
    // rounded down to four bytes.
    EXPECT_EQ(LeftBytes(QString(5, QChar(u'가')), 5), QString(2, QChar(u'가')));
    EXPECT_EQ(SmsByteLength(QString(120, QChar(u'가'))), 240);
}

} // namespace
