// The rows of the shared-order logs, the SMS report and the card approvals:
// each cell from its row values and the document's rider and company maps.
#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemState.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "reports/CRecordCardResult.h"
#include "reports/CRecordReportReceiveShare.h"
#include "reports/CRecordReportSMSResult.h"
#include "reports/CRecordReportSendShare.h"
#include "reports/CRecordReportShareLog.h"
#include "support/RowTestSupport.h"
#include "web/CCardSiteBrowser.h"

#include <gtest/gtest.h>

namespace {

// Lends the fixture's document to code that looks for one through the current CCellSources instead
// of taking it as an argument. GetDocument returns null until SetUp fills in doc.
class DocSources : public CCellSources {
public:
    CPloverDoc* GetDocument() const override { return doc; }
    CPloverDoc* doc = nullptr;
};

// The three work times differ in both minutes and seconds, so swapped time cells cannot pass
// unnoticed. kOrder lies on the day before: a date cell showing 2026/03/01 comes from it, one
// showing 2026/03/02 from the others.
const QDateTime kBaecha(QDate(2026, 3, 2), QTime(9, 5, 7));
const QDateTime kPickup(QDate(2026, 3, 2), QTime(9, 30, 1));
const QDateTime kComplete(QDate(2026, 3, 2), QTime(10, 2, 3));
const QDateTime kOrder(QDate(2026, 3, 1), QTime(23, 50));

class ShareRows : public ::testing::Test {
protected:
    // Fills the document's maps by hand, with no database, and logs the app in as head office
    // 1000. A head office is its own parent. Company 3001 names parent 3000, which is left out of
    // the map, to reach the fallback for a missing head office.
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        sources.doc = doc.get();
        CCellSources::SetCurrent(&sources);
        app.m_pDoc = doc.get();
        app.m_nCompanyCode = 1000;
        // 1000 head office, 1001 its branch; 2000 another head office, 2001 its branch
        for (auto [id, parent, name, tel] : {std::tuple{1000, 1000, "본사", "02-1000"},
                                             std::tuple{1001, 1000, "지사", "02-1001"},
                                             std::tuple{2000, 2000, "타콜센터", "02-2000"},
                                             std::tuple{2001, 2000, "타지사", "02-2001"},
                                             std::tuple{3001, 3000, "고아지사", "02-3001"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = parent;
            c->m_strName = QString::fromUtf8(name);
            c->m_strTel = QString::fromUtf8(tel);
            doc->m_mapAllCompany[id] = std::move(c);
        }
        // Rider 7 works for the own branch 1001 and rider 8 for 2001 under the other head office.
        // Rider 9's company exists but its parent does not, and rider 10's company 4444 is not in
        // the map at all.
        for (auto [id, company, no, name] : {std::tuple{7, 1001, 17, "김기사"}, std::tuple{8, 2001, 28, "이기사"},
                                             std::tuple{9, 3001, 39, "박기사"}, std::tuple{10, 4444, 40, "최기사"}}) {
            auto r = std::make_unique<CObjRider>();
            r->m_nRiderID = id;
            r->m_nCompanyID = company;
            r->m_nRiderNo = no;
            r->m_strName = QString::fromUtf8(name);
            doc->m_mapRider[id] = std::move(r);
        }
    }
    // The current sources are static state that outlives the test, while `sources` dies with the
    // fixture. Without this reset the pointer would dangle.
    void TearDown() override { CCellSources::SetCurrent(nullptr); }

    // Baseline row that the tests copy and vary. Only the rider is a parameter, so cells that do
    // not depend on him must come out the same for each case.
    static COfficeService::tagSendShareRow Send(int rider)
    {
        COfficeService::tagSendShareRow r;
        r.nRiderID = rider;
        r.nState = 6;
        r.strCustomer = QStringLiteral("고객");
        r.strStart = QStringLiteral("역삼동");
        r.strDest = QStringLiteral("서초동");
        r.dtBaecha = kBaecha;
        r.dtPickup = kPickup;
        r.dtComplete = kComplete;
        r.nPayKind = 2;
        r.nRoundTrip = 1;
        r.nCarKind = 3;
        r.nFare = 15000;
        r.dtOrder = kOrder;
        return r;
    }

    // Declared first so that it is destroyed last: the document is constructed on a reference to
    // the app.
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    DocSources sources;
};

// The company cells mix two lookups: the name is the head office's, the phone the rider's own
// company's. Rider 7 of branch 1001 therefore shows "본사", the name of 1000, beside 02-1001. If
// either lookup fails both cells become "-", so rider 9 does not show 02-3001 although his company
// has it.
TEST_F(ShareRows, SendShareRiderCompanyAndMark)
{
    struct Case {
        int rider;
        QStringList first5; // 기사번호 날짜 기사명 소속콜센터 회원사연락처
    };
    const Case cases[] = {
        // a rider of the logged-in head office: his name alone
        {7, {"17", "2026/03/01", "김기사", "본사", "02-1001"}},
        // a rider of another call centre: marked
        {8, {"28", "2026/03/01", "◆이기사", "타콜센터", "02-2001"}},
        // no rider, and a rider the document lacks
        {0, {"-", "2026/03/01", "-", "-", "-"}},
        {55, {"-", "2026/03/01", "-", "-", "-"}},
        // the rider's head office, or his company, missing from the map
        {9, {"39", "2026/03/01", "◆박기사", "-", "-"}},
        {10, {"40", "2026/03/01", "◆최기사", "-", "-"}},
    };
    for (const Case& c : cases) {
        // The last argument is the logged-in head office. It decides the ◆ mark: a rider whose
        // company does not lead to 1000 gets it, and so does one whose company cannot be found.
        CRecordReportSendShare row(Send(c.rider), doc.get(), app.m_nCompanyCode);
        ASSERT_EQ(row.GetItemCount(), 16);
        EXPECT_EQ(Captions(row).mid(0, 5), c.first5) << c.rider;
        // the rest of the row is filled whatever the rider
        EXPECT_EQ(Captions(row).mid(6),
                  (QStringList{"고객", "역삼동", "서초동", "15,000", "03/02 09:05:07", "09:30:01", "10:02:03",
                               CMessageRecordItemPayType::CaptionOf(2, 1), "왕복", "밴"}))
            << c.rider;
        // Cell 5 holds a state code, so it is left out of both caption comparisons and checked
        // through its own type.
        auto* state = dynamic_cast<CMessageRecordItemState*>(row.GetItem(5));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetState(), 6);
    }
    // the rider number sorts as a number, the fare as text
    CRecordReportSendShare a(Send(7), doc.get(), 1000), b(Send(8), doc.get(), 1000);
    CReportColumn col(0, QStringLiteral("c"));
    EXPECT_LT(a.GetItem(0)->Compare(&col, b.GetItem(0)), 0);
    // As text '9' sorts after '1', so the smaller fare compares greater. A comparison by value
    // would give the opposite sign.
    auto one = Send(7), two = Send(7);
    one.nFare = 9000;
    two.nFare = 10000;
    CRecordReportSendShare nine(one, doc.get(), 1000), ten(two, doc.get(), 1000);
    EXPECT_GT(nine.GetItem(9)->Compare(&col, ten.GetItem(9)), 0); // "9,000" after "10,000"
}

// Covers how three vehicle fields become one code. The first positive sub-code counts, A before B,
// and is added to ten times the kind: kind 3 with sub-code 5 gives 35, kind 0 with 7 and 9 gives
// 7. With no positive sub-code the kind itself is the code, as in 4 or in 1 with -1.
TEST_F(ShareRows, VehicleCodeAndTripCells)
{
    struct Case {
        int kind, subA, subB, code;
    };
    const Case cases[] = {{4, 0, 0, 4}, {0, 6, 0, 6}, {0, 0, 9, 9}, {0, 7, 9, 7}, {1, -1, 0, 1}, {3, 5, 0, 35}};
    for (const Case& c : cases) {
        EXPECT_EQ(CRecordReportSendShare::VehicleCode(c.kind, c.subA, c.subB), c.code);
        auto s = Send(7);
        s.nCarKind = c.kind;
        s.nCarSubA = c.subA;
        s.nCarSubB = c.subB;
        // Feeds both 0 and 2 through the trip cell, since each of them has to show "-".
        s.nRoundTrip = c.kind == 4 ? 0 : 2;
        CRecordReportSendShare row(s, doc.get(), 1000);
        EXPECT_EQ(Caption(row, 15), CMessageRecordItemCarType::CaptionOf(c.code, 0, 0, 1));
        EXPECT_EQ(Caption(row, 14), QStringLiteral("-")); // only 1 is a return trip
    }
    CRecordReportSendShare subway(Send(7), doc.get(), 1000);
    auto s = Send(7);
    // Kind 0 with sub-code 6 gives code 6, which has a caption. Raising only the kind to 9 below
    // gives 9 * 10 + 6 = 96, and an unknown code yields an empty caption.
    s.nCarKind = 0;
    s.nCarSubA = 6;
    EXPECT_EQ(Caption(CRecordReportSendShare(s, doc.get(), 1000), 15), QStringLiteral("지하철(서류)"));
    s.nCarKind = 9; // code 96: outside the table
    EXPECT_EQ(Caption(CRecordReportSendShare(s, doc.get(), 1000), 15), QString());
}

// Here both company cells describe the company that shared the order, not the rider's. Rider 8
// belongs to 2001, whose phone is 02-2001, yet the row must show 02-2000 from company 2000.
TEST_F(ShareRows, ReceiveShareTakesTheSharingCompany)
{
    COfficeService::tagReceiveShareRow r;
    r.nRiderID = 8;
    r.nState = 3;
    r.strStart = QStringLiteral("역삼동");
    r.strDest = QStringLiteral("서초동");
    r.dtBaecha = kBaecha;
    r.dtPickup = kPickup;
    r.dtComplete = kComplete;
    r.nPayKind = 0;
    r.nCarKind = 0;
    r.nFare = 7000;
    r.nShareCompanyID = 2000;
    r.dtRegister = kOrder;
    CRecordReportReceiveShare row(r, doc.get());
    ASSERT_EQ(row.GetItemCount(), 15);
    // the date is the dispatch's; no mark on another centre's rider
    EXPECT_EQ(Captions(row).mid(0, 5), (QStringList{"28", "2026/03/02", "이기사", "타콜센터", "02-2000"}));
    EXPECT_EQ(Captions(row).mid(6, 6),
              (QStringList{"역삼동", "서초동", "7,000", "03/02 09:05:07", "09:30:01", "10:02:03"}));
    // a sharing company the map lacks: both cells empty, the rest filled
    r.nShareCompanyID = 9999;
    // Two different fallbacks meet in this row: a missing rider gives "-" in the number and name
    // cells, while an unknown sharing company gives empty strings.
    r.nRiderID = 0;
    CRecordReportReceiveShare unknown(r, doc.get());
    EXPECT_EQ(Captions(unknown).mid(0, 5), (QStringList{"-", "2026/03/02", "-", "", ""}));
    EXPECT_EQ(Caption(unknown, 6), QStringLiteral("역삼동"));
    EXPECT_EQ(Caption(unknown, 14), QStringLiteral("오토"));
}

// This row is constructed without a document, so the name for company 2000 has to be found through
// what SetUp registers.
TEST_F(ShareRows, ShareLogKeepsTheWholeChangeText)
{
    COfficeService::tagShareLogRow r;
    r.nOrderID = 123456;
    r.nCompanyID = 2000;
    r.strChanger = QStringLiteral("홍길동");
    // 2000 Hangul characters make a length limit visible, whether it counts characters or bytes.
    r.strText = QString(2000, QChar(0xAC00));
    r.strCustomer = QStringLiteral("고객");
    r.strStart = QStringLiteral("역삼동");
    r.strDest = QStringLiteral("서초동");
    // The 59 seconds show that the change time is cut to the minute, not rounded: the cell reads
    // 14:07.
    r.dtChanged = QDateTime(QDate(2026, 3, 4), QTime(14, 7, 59));
    r.dtReceipt = kOrder;
    CRecordReportShareLog row(r);
    ASSERT_EQ(row.GetItemCount(), 9);
    EXPECT_EQ(Caption(row, 1), QStringLiteral("03/04 14:07"));
    EXPECT_EQ(Caption(row, 2), QStringLiteral("타콜센터"));
    EXPECT_EQ(Captions(row).mid(3, 5), (QStringList{"홍길동", "03/01 23:50", "고객", "역삼동", "서초동"}));
    EXPECT_EQ(Caption(row, 8).size(), 2000);
    EXPECT_EQ(Caption(row, 8), r.strText);
}

TEST_F(ShareRows, SmsAndCardRows)
{
    COfficeService::tagSmsResultRow s;
    s.dtSend = QDateTime(QDate(2026, 3, 4), QTime(8, 1, 2));
    s.strSender = QStringLiteral("0215880000");
    s.strReceiver = QStringLiteral("01012345678");
    s.strMessage = QString(2000, QLatin1Char('x'));
    s.dtReceived = COrderFields::ZeroDateTime(); // not reported yet
    CRecordReportSMSResult waiting(s);
    // The zero date must show as an empty cell, not as a formatted date. Carrier and result are
    // still unset and are empty as well.
    EXPECT_EQ(Captions(waiting), (QStringList{"2026-03-04 08:01:02", "0215880000", "01012345678", "", s.strMessage,
                                              "", ""}));
    s.strCarrier = QStringLiteral("SKT");
    s.strResult = QStringLiteral("성공");
    s.dtReceived = QDateTime(QDate(2026, 3, 4), QTime(8, 1, 9));
    CRecordReportSMSResult done(s);
    EXPECT_EQ(Captions(done).mid(5), (QStringList{"성공", "2026-03-04 08:01:09"}));

    // Initialised by position, so the values must follow the struct's field order: payment, order,
    // amount, customer, result, approval number, time.
    COfficeService::tagCardResultRow c{11, 22, 15000, QStringLiteral("고객"), QStringLiteral("승인"),
                                       QStringLiteral("T0001"), QStringLiteral("2026-03-04 08:00:00")};
    CRecordCardResult card(c);
    // Neither number appears in a cell, so the row object has to carry them itself.
    EXPECT_EQ(card.m_nPaymentID, 11);
    EXPECT_EQ(card.m_nOrderID, 22);
    EXPECT_EQ(Captions(card), (QStringList{"2026-03-04 08:00:00", "고객", "15,000", "승인", "T0001"}));
    // the amount sorts by value: 9000 before 15000
    c.nAmount = 9000;
    CRecordCardResult small(c);
    CReportColumn col(2, QStringLiteral("금액"));
    EXPECT_LT(small.GetItem(2)->Compare(&col, card.GetItem(2)), 0);

    // odd rows on the band colour
    RowGrid grid({new CRecordCardResult(c), new CRecordCardResult(c)});
    // Rows count from 0, so the first has the plain background and the second, index 1, the band
    // colour.
    EXPECT_NE(grid.Background(0, 0), QColor(245, 245, 245));
    EXPECT_EQ(grid.Background(1, 0), QColor(245, 245, 245));
}

} // namespace

namespace {

// The card site opens from a host name alone, over https.
TEST(CardSiteAddress, HostNameAloneOverHttps)
{
    struct Case {
        const char* host;
        const char* url; // empty: refused
    };
    // Surrounding spaces are trimmed and a port is kept. A path, query, user name or fragment
    // makes the whole entry refused; it is not stripped down to the host.
    const Case cases[] = {
        {"card.example.com", "https://card.example.com"},
        {" card.example.com:8443 ", "https://card.example.com:8443"},
        {"", ""},
        {"card.example.com/admin", ""},
        {"card.example.com?x=1", ""},
        {"user@card.example.com", ""},
        {"card.example.com#top", ""},
    };
    for (const Case& c : cases) {
        QString error;
        const QUrl url = CCardSiteBrowser::HomeUrl(QString::fromUtf8(c.host), &error);
        // A refused host returns an invalid, empty QUrl that encodes to "", so one comparison
        // serves accepted and refused cases alike.
        EXPECT_EQ(QString::fromLatin1(url.toEncoded()), QString::fromUtf8(c.url)) << c.host;
        // The message must be set exactly when the address is refused. `error` is new in each
        // round, so an earlier message cannot satisfy the check.
        EXPECT_EQ(error.isEmpty(), url.isValid()) << c.host;
    }
    QString error;
    CCardSiteBrowser::HomeUrl(QString(), &error);
    EXPECT_EQ(error, QStringLiteral("카드결제 사이트 주소(SETTING/CARD_SITE_HOST)가 설정되지 않았습니다."));
}

} // namespace
