// The order window's dispatch request without a database: the text offered
// as the SMS, its cut into SMS parts, the values of the four forms and what
// each answer means on each path.
#include "core/CodePage.h"
#include "dispatch/DispatchText.h"
#include "orders/entry/CDlgOrderNew.h"
#include "services/COrderDispatchRequest.h"

#include <gtest/gtest.h>

namespace {

using D = COrderDispatchRequest;

// Turns an argument into text, so that numbers and strings can be compared alike; a value that
// changes from int to string therefore goes unnoticed. An argument of a further type makes
// std::get throw, which fails the test.
QString ArgText(const CDbCall::Arg& a)
{
    if (const int* v = std::get_if<int>(&a))
        return QString::number(*v);
    return std::get<QString>(a);
}

// A new order whose start is the orderer.
COrderFormState SelfStart()
{
    // Orderer and start are filled in pairs with equal values, and this equality selects the
    // layout. A test gets another layout by changing one half of a pair.
    COrderFormState f;
    f.m_strCustName = f.m_strStartName = QStringLiteral("한빛상사");
    f.m_strCustDept = f.m_strStartDept = QStringLiteral("총무");
    f.m_strCustContact = f.m_strStartContact = QStringLiteral("김");
    f.m_strPhone = f.m_strStartTel = QStringLiteral("02-123-4567");
    f.m_strStartDong = QStringLiteral("역삼동");
    f.m_strStartMap = QStringLiteral("1층");
    f.m_strDestName = QStringLiteral("도착빌딩");
    f.m_strDestDong = QStringLiteral("서교동");
    f.m_strFareTotal = QStringLiteral("12,345");
    return f;
}

TEST(OrderDispatchText, LayoutsOfTheOrderWindow)
{
    // The fare of 12,345 appears in thousands, as 12. The marks for express and round trip follow
    // it in brackets.
    COrderFormState self = SelfStart();
    self.m_bExpress = true;
    self.m_nTripKind = 1;
    EXPECT_EQ(CDlgOrderNew::DispatchSmsText(self), QStringLiteral("출발:한빛상사#총무#김#02-123-4567#역삼동(1층)▶도착:도착빌딩#서교동"
                                            "#12(선불)#[급][왕복]"));

    // The remark goes in brackets; a start other than the orderer gives layout 3.
    COrderFormState other = SelfStart();
    // A different start name alone is enough to change the layout: the orderer moves to the front,
    // and the start keeps its map note and district but loses the name, which the text does not
    // show.
    other.m_strStartName = QStringLiteral("출발상회");
    other.m_strRemark = QStringLiteral("조심");
    other.m_strVia = QStringLiteral("역삼역");
    EXPECT_EQ(CDlgOrderNew::DispatchSmsText(other), QStringLiteral("한빛상사#총무#김#02-123-4567#출발:(1층)역삼동▶도착:서교동[경유:역삼역]"
                                             "#12(선불)[조심]"));

    // 찾아오기: the start first, then the orderer as the destination.
    COrderFormState back = SelfStart();
    // Here the orderer's name, department, contact and phone appear on both sides. The destination
    // keeps its own district, 서교동, but its name 도착빌딩 gives way to the orderer.
    back.m_bPickupReturn = true;
    back.m_bOtherRegion = true;
    back.m_strRemark = QStringLiteral("급함");
    EXPECT_EQ(CDlgOrderNew::DispatchSmsText(back), QStringLiteral("[찾][타]출발:한빛상사#총무#김#02-123-4567#역삼동(1층)▶도착:한빛상사#총무#김"
                                            "#02-123-4567#서교동#12(선불)#[급함]"));
}

TEST(OrderDispatchText, PaymentWordsFollowPaymentCreditAndVehicle)
{
    struct Case {
        int pay, credit, car;
        const char* tail;
    };
    // Payment 2 is worded by the credit kind and, for credit 0, by the vehicle too: vehicle 5
    // gives 인수증 and vehicle 0 gives 신용. Credit 3 and payment 12 print no fare at all, so the text
    // ends with the destination's district.
    const Case cases[] = {
        {2, 0, 5, "#12(인수증)"}, {2, 0, 0, "#12(신용)"}, {2, 1, 5, "#12(전자)"}, {2, 2, 0, "#12(장부)"},
        {2, 3, 0, "서교동"},      {1, 0, 0, "#12(착불)"}, {3, 0, 0, "#12(송금)"}, {5, 0, 0, "#12(카드)"},
        {12, 0, 0, "서교동"},
    };
    for (const Case& c : cases) {
        COrderFormState f = SelfStart();
        f.m_nPayKind = c.pay;
        f.m_nCreditKind = c.credit;
        f.m_nCarKind = c.car;
        // The end of the text is enough to compare, because SelfStart has no remark or marks that
        // would follow the payment word.
        EXPECT_TRUE(CDlgOrderNew::DispatchSmsText(f).endsWith(QString::fromUtf8(c.tail))) << c.pay << "/" << c.credit << "/" << c.car
                                                                     << ": " << CDlgOrderNew::DispatchSmsText(f).toStdString();
    }
}

// A text of `bytes` CP949 bytes: Hangul (two bytes each) with one letter in
// front for odd counts, so that the 73-byte cuts fall inside a character.
QString HangulText(int bytes)
{
    // For 81 bytes this gives one letter and 40 syllables. The syllables run through 50 different
    // ones, so that a lost or swapped character shows up when the parts are joined again.
    QString t = bytes % 2 ? QStringLiteral("a") : QString();
    for (int i = 0; i < bytes / 2; ++i)
        t += QChar(u'가' + i % 50);
    return t;
}

TEST(OrderDispatchSms, PartsByBytesCutBetweenCharacters)
{
    struct Case {
        int bytes;
        int parts;
    };
    // Hangul after one letter: each cut keeps 72 or 73 bytes, so a text at the
    // top of a band may need one part more than a text of letters.
    const Case cases[] = {{80, 1}, {81, 2}, {146, 3}, {147, 3}, {219, 4}, {220, 4}, {300, 4}};
    // 146 bytes are 73 syllables. A cut at 73 bytes would split the 37th, so the first two parts
    // take 72 bytes each and the last 2 bytes need a third part. With 147 bytes the leading letter
    // lets the first part reach 73, the second takes 72, and again 2 bytes are left.
    for (const Case& c : cases) {
        const QString text = HangulText(c.bytes);
        ASSERT_EQ(SmsByteLength(text), c.bytes);
        // The mark shows the order number modulo 1000, so 1234567 gives "[567①]" and 0 gives
        // "[0①]".
        for (int order : {0, 1234567}) {
            const QStringList parts = SplitSmsText(text, order);
            // The list has four entries whatever the length, and the unused ones at the end are
            // empty.
            ASSERT_EQ(parts.size(), 4);
            QString joined;
            int used = 0;
            for (int k = 0; k < 4; ++k) {
                if (k >= c.parts) {
                    EXPECT_TRUE(parts[k].isEmpty()) << c.bytes << " part " << k;
                    continue;
                }
                QString body = parts[k];
                if (c.parts > 1) {
                    const QString mark = QStringLiteral("[%1%2]").arg(order % 1000).arg(QChar(u"①②③④"[k]));
                    ASSERT_TRUE(body.startsWith(mark)) << c.bytes << ": " << body.toStdString();
                    body = body.mid(mark.size());
                    // Every part but the fourth fits one message with its mark,
                    // and a cut leaves at most the one split character.
                    if (k < 3) {
                        // The longest mark, "[567①]", takes 7 bytes in CP949, which with 73 bytes
                        // of text makes exactly 80.
                        EXPECT_LE(SmsByteLength(parts[k]), 80) << c.bytes << " part " << k;
                    }
                    // The last part in use is left out, since it holds whatever remains and may be
                    // as short as 2 bytes.
                    if (k + 1 < c.parts) {
                        EXPECT_GE(SmsByteLength(body), 72) << c.bytes << " part " << k;
                    }
                }
                ++used;
                joined += body;
            }
            EXPECT_EQ(used, c.parts) << c.bytes;
            // No character is split or lost.
            EXPECT_EQ(joined, text) << c.bytes;
        }
    }
    // Letters cut at exactly 73 bytes: the bands as they are.
    const QStringList letters = SplitSmsText(QString(146, QLatin1Char('x')), 0);
    EXPECT_EQ(letters[0], QStringLiteral("[0①]") + QString(73, QLatin1Char('x')));
    EXPECT_EQ(letters[1], QStringLiteral("[0②]") + QString(73, QLatin1Char('x')));
    EXPECT_TRUE(letters[2].isEmpty());
    const QStringList long300 = SplitSmsText(QString(300, QLatin1Char('y')), 5);
    // The fourth part takes all that is left after three cuts of 73 bytes, here 81 letters, and so
    // may exceed the 80 bytes that bind the others.
    EXPECT_EQ(long300[3], QStringLiteral("[5④]") + QString(300 - 219, QLatin1Char('y')));
}

// Checks the argument list of four path and form combinations by position. The values are mostly
// distinct, so that two arguments in each other's place are noticed.
TEST(OrderDispatchRequest, FormsAndPathValues)
{
    COrderFormState f = SelfStart();
    f.m_nOrderId = 0;
    f.m_nRiderId = 77;
    f.m_strStartTel2 = QStringLiteral("010-1");
    f.m_strHappyCall = QStringLiteral("010-9");
    f.m_nPartnerShare = 0;
    f.m_bFixCarKind = true;
    f.m_strConsign[0] = QStringLiteral("송장");
    f.m_nInvoiceKind = 2;
    D::tagContext c;
    c.base.nCenterCode = 3;
    c.base.nUserID = 44;
    c.base.strUserName = QStringLiteral("상담원");
    c.nLoginGroupCode = 7;
    c.nCompanyCode = 10;
    // `happyAt` and `userAt` count from 1, while the argument list counts from 0, hence the "- 1"
    // where they are used.
    struct Case {
        D::Path path;
        bool consignment;
        const char* proc;
        size_t count;
        const char* tel;   // 9: start phone
        const char* happy; // the happy-call number
        int happyAt, userAt;
    };
    // The consignment form has nine more values, which moves the user from 74 to 83 and the
    // happy-call number from 76 to 85. The rider window adds three on top, 119 against 116. Dashes
    // also depend on the path: the keyboard path keeps them in the start phone and drops them from
    // the happy-call number, and the other two paths do the reverse.
    const Case cases[] = {
        {D::Path::RiderWindow, true, "ca_SOrderBaecha208_1", 119, "021234567", "010-9", 85, 83},
        {D::Path::RiderWindow, false, "ca_SOrderBaecha207_1", 110, "021234567", "010-9", 76, 74},
        {D::Path::External, true, "ca_SOrderBaecha208", 116, "021234567", "010-9", 85, 83},
        {D::Path::Keyboard, false, "ca_SOrderBaecha207", 107, "02-123-4567", "0109", 76, 74},
    };
    for (const Case& k : cases) {
        f.m_bConsignmentShown = k.consignment;
        D::tagPath p;
        p.path = k.path;
        p.nOldState = 2;
        p.nNewState = 4;
        p.dtReserve = QDateTime(QDate(2030, 1, 2), QTime(3, 4));
        p.nSmsWay = 1;
        p.parts = QStringList{QStringLiteral("p1"), QStringLiteral("p2"), QString(), QString()};
        p.strCallback = QStringLiteral("0212345678");
        const auto a = D::Args(f, c, p);
        // The position of the case in the table, used to tell the failures apart.
        const int n = int(&k - cases);
        ASSERT_EQ(a.size(), k.count) << n;
        EXPECT_EQ(D::ProcName(k.path, k.consignment), QString::fromUtf8(k.proc)) << n;
        EXPECT_EQ(ArgText(a[3]), "77") << n;
        EXPECT_EQ(ArgText(a[8]), QString::fromUtf8(k.tel)) << n;
        EXPECT_EQ(ArgText(a[32]), "2") << n;  // the state held
        EXPECT_EQ(ArgText(a[36]), "7") << n;  // the logged-in company's group
        EXPECT_EQ(ArgText(a[38]), "3") << n;  // the receiving company's centre
        EXPECT_EQ(ArgText(a[55]), "4") << n;  // the new state
        EXPECT_EQ(ArgText(a[62]), "2030-01-02 03:04") << n;
        EXPECT_EQ(ArgText(a[65]), "1") << n;
        EXPECT_EQ(ArgText(a[66]), "p1") << n;
        EXPECT_EQ(ArgText(a[70]), "10") << n;
        EXPECT_EQ(ArgText(a[k.userAt - 1]), "44") << n;
        EXPECT_EQ(ArgText(a[k.happyAt - 1]), QString::fromUtf8(k.happy)) << n;
        EXPECT_EQ(ArgText(a.back()), "2") << n;  // the invoice kind ends every form
        if (k.consignment) {
            EXPECT_EQ(ArgText(a[74]), QStringLiteral("송장")) << n;
        }
        if (k.path == D::Path::RiderWindow) {
            // partner share, vehicle lock, callback number
            EXPECT_EQ(ArgText(a[k.userAt + 8]), "0") << n;
            EXPECT_EQ(ArgText(a[k.userAt + 9]), "1") << n;
            EXPECT_EQ(ArgText(a[k.userAt + 10]), "0212345678") << n;
        } else {
            // The same position exists in the shorter forms but must hold something other than the
            // callback number.
            EXPECT_NE(ArgText(a[k.userAt + 10]), "0212345678") << n;
        }
        const CDbCall call = D::Call(f, c, p);
        ASSERT_TRUE(call.IsValid()) << qPrintable(call.Error());
        EXPECT_EQ(call.Name(), QString::fromUtf8(k.proc)) << n;
        // However many values the form has, the finished call carries them as a single argument.
        EXPECT_EQ(call.Args().size(), 1u) << n;
    }
}

TEST(OrderDispatchRequest, AnswersByPath)
{
    using O = D::Outcome;
    const QString generic = QStringLiteral("배차에 실패하였습니다. \n오더를 확인해주세요.");
    const QString changed = QStringLiteral("수정중 다른곳에서 먼저 수정이 이루어졌습니다\n\n오더를 다시 확인해 주세요");
    struct Case {
        D::Path path;
        bool row;
        int code;
        O outcome;
        QString message;
        bool reload;
    };
    // Without a row the dispatch has failed and there is no message to show. With a row, zero or a
    // positive code means dispatched, and the negative codes listed are refusals. The wording of
    // -300 and -400 depends on the path. A code without a wording of its own, such as -900, gets
    // the general message and a reload.
    const Case cases[] = {
        {D::Path::RiderWindow, true, 100123, O::Dispatched, QString(), false},
        {D::Path::Keyboard, true, 0, O::Dispatched, QString(), false},
        {D::Path::External, false, 0, O::Failed, QString(), false},
        {D::Path::External, true, -10000, O::Refused, QStringLiteral("고객 정보가 올바르지 않습니다."), false},
        {D::Path::Keyboard, true, -200, O::Refused, QStringLiteral("기사충전금이 부족합니다. 기사충전금:12,000원, 기본충전금: 30,000"), false},
        {D::Path::RiderWindow, true, -300, O::Refused,
         QStringLiteral("회사 콜비가 30,000원 이상이어야 공유 수주를 등록 할수 있습니다."), false},
        {D::Path::External, true, -300, O::Refused, QStringLiteral("회사 콜비가 30,000원 미만이어서 배차에 실패 했습니다."), false},
        {D::Path::RiderWindow, true, -400, O::Refused, generic, true},
        {D::Path::Keyboard, true, -400, O::Refused, changed, true},
        {D::Path::External, true, -400, O::Refused, changed, true},
        {D::Path::External, true, -900, O::Refused, generic, true},
    };
    for (const Case& c : cases) {
        D::tagResult r;
        r.bRow = c.row;
        r.nCol[0] = c.code;
        // Balance and base charge are filled in for all cases, but they show up just in the
        // message for -200, as 12,000 and 30,000.
        r.nCol[2] = 12000;
        r.nCol[3] = 30000;
        const D::tagVerdict v = D::Judge(r, c.path);
        EXPECT_EQ(v.outcome, c.outcome) << c.code;
        EXPECT_EQ(v.strMessage, c.message) << c.code;
        EXPECT_EQ(v.bReload, c.reload) << c.code;
    }
    D::tagResult reason;
    reason.bRow = true;
    // A reason sent along with the answer is added to the general message after an empty line.
    reason.nCol[0] = -1;
    reason.strReason = QStringLiteral("출근하지 않은 기사입니다.");
    EXPECT_EQ(D::Judge(reason, D::Path::Keyboard).strMessage, generic + QStringLiteral("\n\n출근하지 않은 기사입니다."));

    // The same day counts as not past. The other dates cross a year and a month, where comparing
    // day or month numbers alone would go wrong: 1 January 2027 is later than 31 December 2026,
    // and 28 February is earlier than 1 March.
    EXPECT_TRUE(D::ReceiptDateNotPast(QDate(2026, 3, 9), QDate(2026, 3, 9)));
    EXPECT_TRUE(D::ReceiptDateNotPast(QDate(2027, 1, 1), QDate(2026, 12, 31)));
    EXPECT_FALSE(D::ReceiptDateNotPast(QDate(2026, 2, 28), QDate(2026, 3, 1)));
}

} // namespace
