// The bank relay's telegrams, byte for byte: the 204-byte request from a
// request of the list and the company's bank data, and the two fields of the
// 200-byte reply.
#include "core/BankRelayTelegram.h"
#include "core/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace BankRelay;

// Checks the fixed-width telegrams by position: BuildRequest's output is cut up with Field, and
// ReadReply is fed replies put together by hand. Sender and Request supply an ordinary input, of
// which the tests change only what they examine. Offsets and lengths count CP949 bytes and not
// characters, so expected Korean text goes through Cp949 before it is filled up with blanks.
tagSender Sender() { return {QStringLiteral("20261215"), QStringLiteral("코르반퀵")}; }

tagRequest Request()
{
    tagRequest r;
    // Month, day, hour, minute and second all have one digit, so the expected 20260304 and 090507
    // prove the leading zeros.
    r.dtRequest = QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7));
    r.strRequestNo = QStringLiteral("123");
    r.strAmount = QStringLiteral("50000");
    r.strAccount = QStringLiteral("123-45-678901");
    r.strHolder = QStringLiteral("홍길동");
    r.nBankCode = 4;
    return r;
}

QByteArray Field(const QByteArray& t, int offset, int length) { return t.mid(offset, length); }

QByteArray Cp949(const char* utf8) { return WideToAnsi(QString::fromUtf8(utf8)); }

TEST(BankRelayTelegram, ConstantFieldsAndBlanks)
{
    const QByteArray t = BuildRequest(Request(), Sender());
    // This has to be an ASSERT: mid returns fewer bytes without complaint when a telegram is too
    // short, and the comparisons below would only mislead.
    ASSERT_EQ(t.size(), kRequestSize);
    // Together with the holder at 90 and the sender's name at 129, these fields cover all 204
    // bytes without a gap. The account loses its hyphens, 123-45-678901 becoming 11 digits and 5
    // blanks, and the bank code appears twice, as 04 and as 004.
    struct Case {
        int offset;
        int length;
        QByteArray want;
    } cases[] = {
        {0, 4, "0200"},   {4, 4, "0200"},         {8, 8, "20261215"},        {16, 4, "6010"},
        {20, 1, "3"},     {21, 8, "20260304"},    {29, 6, "090507"},         {35, 2, "23"},
        {37, 11, QByteArray(11, ' ')},            {48, 3, "023"},            {51, 11, QByteArray(11, ' ')},
        {62, 7, "123    "},                       {69, 1, "O"},              {70, 1, "Y"},
        {71, 3, "   "},   {74, 16, "12345678901     "},                      {110, 2, "04"},
        {112, 4, "    "}, {116, 13, "50000        "},                        {139, 10, QByteArray(10, ' ')},
        {149, 13, "0000000000000"},               {162, 29, QByteArray(29, ' ')},
        {191, 3, "004"},  {194, 10, QByteArray(10, ' ')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Field(t, c.offset, c.length), c.want) << "offset " << c.offset;
    // the holder and the sender's name in CP949, blank-filled
    EXPECT_EQ(Field(t, 90, 20), Cp949("홍길동").leftJustified(20, ' '));
    EXPECT_EQ(Field(t, 129, 10), Cp949("코르반퀵").leftJustified(10, ' '));
}

TEST(BankRelayTelegram, FieldsOfEveryLengthStayInTheirPlace)
{
    struct Case {
        const char* name;
        int bank;
        const char* account;
        const char* holder;
        const char* requestNo;
        const char* amount;
        // The bank is expected with two and with three digits: 88 gives 88 and 088, while 123 is
        // cut to 12 in the short field. Hyphens go before the account is cut, so 18 digits keep
        // their first 16. Commas in the amount stay. In the odd cut the holder has 1 + 10 * 2 = 21
        // bytes; its last character is dropped, which leaves 19 bytes and one blank.
        QByteArray bank2, bank3, account16, holder20, number7, amount13;
    } cases[] = {
        {"bank 4", 4, "110-222-333333", "김", "1", "1000", "04", "004", "110222333333    ",
         Cp949("김").leftJustified(20, ' '), "1      ", "1000         "},
        {"bank 88", 88, "1234", "AB", "9999999", "1,000,000", "88", "088", "1234            ",
         QByteArray("AB").leftJustified(20, ' '), "9999999", "1,000,000    "},
        // longer than their fields: cut, never into the next field
        {"three digits", 123, "1-2-3-4-5-6-7-8-9-0-1-2-3-4-5-6-7-8", "가나다라마바사아자차카", "12345678",
         "12345678901234", "12", "123", "1234567890123456", Cp949("가나다라마바사아자차"), "1234567",
         "1234567890123"},
        // a double-byte character that would end past the field is left out
        {"odd cut", 0, "", "A가나다라마바사아자차", "", "", "00", "000", QByteArray(16, ' '),
         Cp949("A가나다라마바사아자").leftJustified(20, ' '), "       ", QByteArray(13, ' ')},
    };
    for (const Case& c : cases) {
        // Starting from a fresh Request keeps one case's values out of the next.
        tagRequest r = Request();
        r.nBankCode = c.bank;
        r.strAccount = QString::fromUtf8(c.account);
        r.strHolder = QString::fromUtf8(c.holder);
        r.strRequestNo = QString::fromUtf8(c.requestNo);
        r.strAmount = QString::fromUtf8(c.amount);
        const QByteArray t = BuildRequest(r, Sender());
        ASSERT_EQ(t.size(), kRequestSize) << c.name;
        EXPECT_EQ(Field(t, 110, 2), c.bank2) << c.name;
        EXPECT_EQ(Field(t, 191, 3), c.bank3) << c.name;
        EXPECT_EQ(Field(t, 74, 16), c.account16) << c.name;
        EXPECT_EQ(Field(t, 90, 20), c.holder20) << c.name;
        EXPECT_EQ(Field(t, 62, 7), c.number7) << c.name;
        EXPECT_EQ(Field(t, 116, 13), c.amount13) << c.name;
        // the neighbours are untouched
        EXPECT_EQ(Field(t, 69, 2), "OY") << c.name;
        EXPECT_EQ(Field(t, 112, 4), "    ") << c.name;
        EXPECT_EQ(Field(t, 129, 10), Cp949("코르반퀵").leftJustified(10, ' ')) << c.name;
    }
}

TEST(BankRelayTelegram, SendersNameIsCutAtAWholeCharacter)
{
    tagSender s = Sender();
    s.strCompanyName = QStringLiteral("가나다라마바");  // 12 bytes
    // Five characters of two bytes fill the ten bytes exactly, so no blank follows.
    EXPECT_EQ(Field(BuildRequest(Request(), s), 129, 10), Cp949("가나다라마"));
    s.strCompanyName = QStringLiteral("1가나다라마"); // 11 bytes: the last character would end at 140
    EXPECT_EQ(Field(BuildRequest(Request(), s), 129, 10), Cp949("1가나다라").leftJustified(10, ' '));
    // The field right behind the name stays blank; half a character spilling over would show here.
    EXPECT_EQ(Field(BuildRequest(Request(), s), 139, 10), QByteArray(10, ' '));
}

TEST(BankRelayTelegram, InstitutionCodeIsEightDigits)
{
    // Exactly eight characters, all of them digits, are valid. The company name is left empty in
    // each case and does not affect the result.
    struct Case {
        const char* code;
        bool valid;
    } cases[] = {{"20261215", true}, {"2026121", false}, {"202612150", false}, {"2026121A", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ((tagSender{QString::fromLatin1(c.code), QString()}).IsValid(), c.valid) << c.code;
}

TEST(BankRelayTelegram, ReplyFields)
{
    // Each replace puts in as many bytes as it takes out, so the reply keeps its full size and the
    // number stays at 62 whatever the length of the code.
    auto reply = [](const QByteArray& code, const QByteArray& number) {
        QByteArray r(kReplySize, ' ');
        r.replace(44, code.size(), code);
        r.replace(62, number.size(), number);
        return r;
    };
    // Blanks are removed on either side of both fields. The Korean code takes four bytes for two
    // characters, and an empty reply gives two empty texts instead of a read past its end.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* code;
        const char* number;
    } cases[] = {
        {"leading blanks", reply("0000", "    123"), "0000", "123"},
        {"whole fields", reply("A1B2", "1234567"), "A1B2", "1234567"},
        {"short code", reply("99  ", "12     "), "99", "12"},
        {"Korean code", reply(Cp949("오류"), "      7"), "오류", "7"},
        {"nothing", QByteArray(), "", ""},
    };
    for (const Case& c : cases) {
        const tagReply r = ReadReply(c.bytes);
        EXPECT_EQ(r.strResultCode, QString::fromUtf8(c.code)) << c.name;
        EXPECT_EQ(r.strRequestNo, QString::fromUtf8(c.number)) << c.name;
    }
}

} // namespace
