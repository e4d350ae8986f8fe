// The order window's start and destination blocks over the demo office's
// registered places, and the dong search dialog.
#include "controls/CAutoCustomer.h"
#include "controls/CDlgFindDong.h"
#include "controls/CDlgFindWord.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgCuAddCost.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/PlaceDirections.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// The office whose places the tests search. It is also the first argument in the expected customer
// search calls.
constexpr int kHead = 1000;

// Each test gets a logged-in member, a loaded document and a shown order window set to the office
// kHead. Tests either type into controls by id or set members and push them to the controls with
// DoDataExchange(false), then check members, controls and message boxes.
class Places : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so this one has
        // to stop by itself.
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(app.m_nUserID);
        ASSERT_TRUE(app.InitMember());
        app.m_nServer = 1;
        // Inserted only when absent, because a second 정자역 would turn the single-match tests into
        // two-match ones. "정자" must find two places of this office; the fourth row belongs to
        // company 2000 and must stay out of the results.
        if (Scalar("SELECT count(*) FROM user_places WHERE place_name = '정자역'") == "0")
            Sql(QStringLiteral(
                "INSERT INTO user_places (company_id, region, sido, sigungu, dong, place_name, col5, col6, value1,"
                " value2) VALUES"
                " (%1, 1, '서울', '강남구', '역삼동', '역삼역', 310000, 546000, 7, 1168064000),"
                " (%1, 1, '경기', '성남시 분당구', '정자동', '정자역', 320000, 520000, 0, 1113510300),"
                " (%1, 1, '경기', '성남시 분당구', '정자1동', '정자 카페거리', 321000, 521000, 0, 1113510301),"
                " (2000, 1, '경기', '성남시 분당구', '정자2동', '정자 다른회사', 1, 1, 0, 1)")
                    .arg(kHead));
        // The document is loaded after the rows are in the database, and the window is built after
        // the application points to the document.
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        ASSERT_TRUE(doc->LoadAll());
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(kHead, false);
    }
    void TearDown() override
    {
        // Taken down in reverse: the window goes while the document still exists, and the
        // application's raw pointer is cleared before the document it points to is destroyed.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // Replaces the text of a control, which must be a line edit or a plain text edit; the second
    // is the fallback when the first lookup gives null. Only the control changes here, so the
    // members still hold the old value until the window reads its form.
    void Type(int id, const QString& text)
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            e->setText(text);
        else
            dlg->Ctl<QPlainTextEdit>(id)->setPlainText(text);
    }
    // Reads what the operator sees, which can differ from the member until the form is exchanged.
    // Several tests therefore check both.
    QString Text(int id) const
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            return e->text();
        return dlg->Ctl<QPlainTextEdit>(id)->toPlainText();
    }
    void Enter(int id) { QTest::keyClick(dlg->Control(id), Qt::Key_Return); }
    // The dialog's own focusWidget is asked instead of the application's, so the answer does not
    // depend on the test window being the active one.
    bool Focused(int id) const { return dlg->focusWidget() == dlg->Control(id); }

    // Collects the message boxes the window raises. Its answers list supplies the button each box
    // returns, so a test sets it before the step that asks.
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

const QString kRepriceQuestion = QStringLiteral("동정보가 변경되었습니다. 요금정보를 다시 가져오시겠습니까?");

// The typed text is the place's name, not its dong: the search covers both, and the field ends up
// with the dong of the place found. The empty directions take the district.
TEST_F(Places, TypedDongWithOneMatchFillsTheStartBlock)
{
    Type(927, QStringLiteral("정자역"));
    Enter(927);
    // 1 stands for the start block and 2 for the destination. A pick coming back from the popup
    // carries no block itself, so this value tells where it goes.
    EXPECT_EQ(dlg->m_nPlaceTarget, 1);
    ASSERT_NE(dlg->PlacePopup(), nullptr);
    EXPECT_FALSE(dlg->PlacePopup()->isVisible()); // handed over at once
    EXPECT_EQ(dlg->m_strStartDong, "정자동");
    EXPECT_EQ(Text(927), "정자동");
    EXPECT_EQ(dlg->m_strStartName, "정자역"); // an empty name takes the place's own name
    EXPECT_EQ(dlg->m_strStartMap, "성남시 분당구");
    EXPECT_EQ(dlg->m_strStartAddr1, "경기");
    EXPECT_EQ(dlg->m_strStartAddr2, "성남시 분당구");
    EXPECT_EQ(dlg->m_strStartAddr3, "정자동");
    EXPECT_EQ(dlg->m_nStartDongId, 1113510300);
    EXPECT_EQ(dlg->m_nStartX, 320000);
    EXPECT_EQ(dlg->m_nStartY, 520000);
    // After the start is filled the cursor moves on to the destination dong, the next thing to
    // enter.
    EXPECT_TRUE(Focused(826));
    EXPECT_FALSE(sink.texts().contains(kRepriceQuestion)); // no fare yet: priced without asking
}

TEST_F(Places, SeveralMatchesArePickedIntoTheDestination)
{
    // A start position is needed for the distance checked at the end, which is worked out once the
    // destination has one too.
    dlg->m_nStartX = 310000;
    dlg->m_nStartY = 546000;
    dlg->m_nDestX = 5; // a destination pick never asks
    dlg->m_nDestY = 5;
    // Must come before the typing: it writes the members into the controls and would overwrite
    // text typed earlier.
    dlg->DoDataExchange(false);
    Type(817, QStringLiteral("본사"));
    Type(823, QStringLiteral("정문 앞"));
    Type(826, QStringLiteral("정자"));
    Enter(826);
    CDlgFindWord* popup = dlg->PlacePopup();
    ASSERT_NE(popup, nullptr);
    // only the office's own places: not the other company's
    ASSERT_EQ(popup->GetItemCount(), 2);
    EXPECT_TRUE(popup->isVisible());
    // The popup opens with its top left corner at the bottom left corner of the field that was
    // searched from.
    EXPECT_EQ(popup->pos(), dlg->Control(826)->mapToGlobal(QPoint(0, dlg->Control(826)->height())));
    EXPECT_TRUE(popup->IsFollowing());
    EXPECT_TRUE(dlg->m_strDestDong == "정자"); // nothing taken yet

    // Row 1 is 정자 카페거리 in 정자1동. The block gets that place's dong, id and position, while the typed
    // name 본사 stays because only an empty name is filled.
    popup->OnDblClick(1);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dlg->m_strDestDong, "정자1동");
    EXPECT_EQ(dlg->m_strDestName, "본사");
    EXPECT_EQ(dlg->m_strDestMap, "정문 앞"); // a destination's own directions stay
    EXPECT_EQ(dlg->m_strDestAddr2, "성남시 분당구");
    EXPECT_EQ(dlg->m_nDestDongId, 1113510301);
    EXPECT_EQ(dlg->m_nDestX, 321000);
    EXPECT_EQ(dlg->m_nDestY, 521000);
    EXPECT_GT(dlg->m_fDistance, 0.0f);
    // The text shows the straight distance cut to whole units, not rounded.
    EXPECT_EQ(dlg->m_strDistance, QString::number(int(dlg->CalcStraightDistance())));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_TRUE(Focused(733));
}

// Several matches: the first is the popup's current row, and Enter alone
// takes it; Down, Enter takes the next.
TEST_F(Places, EnterInThePopupTakesItsCurrentRow)
{
    // downs is the number of Down presses before Enter: 0 takes row 0, 정자동, and 1 takes row 1,
    // 정자1동.
    struct Case {
        int downs;
        const char* dong;
    };
    for (const Case& c : {Case{0, "정자동"}, Case{1, "정자1동"}}) {
        // The second pass types over the dong left by the first pick, so it also shows that a
        // filled block can be searched again.
        Type(826, QStringLiteral("정자"));
        Enter(826);
        CDlgFindWord* popup = dlg->PlacePopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetItemCount(), 2);
        ASSERT_TRUE(popup->isVisible());
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(popup->List(), Qt::Key_Down);
        QTest::keyClick(popup->List(), Qt::Key_Return);
        EXPECT_FALSE(popup->isVisible()) << c.downs;
        EXPECT_EQ(dlg->m_strDestDong, QString::fromUtf8(c.dong)) << c.downs;
        EXPECT_EQ(Text(826), QString::fromUtf8(c.dong)) << c.downs;
    }
}

// The question concerns the position alone. Dong, code and area are replaced whatever the answer,
// and a name already entered is kept.
TEST_F(Places, StartPickAsksBeforeReplacingAPosition)
{
    // Yes: the new position, and nothing of the old place's address in the
    // directions; No keeps the position with the address that goes with it.
    struct Case {
        const char* name;
        int answer;
        int x;
        const char* map;
    };
    // Both answers put the new district in front. With yes the old {역삼로 1} is dropped, since it no
    // longer fits the position; with no it stays behind the district, together with x = 111.
    const Case cases[] = {{"yes takes the place's position", IDYES, 320000, "{성남시 분당구}정문 앞"},
                          {"no keeps it", IDNO, 111, "{성남시 분당구}{역삼로 1}정문 앞"}};
    for (const Case& c : cases) {
        // The reset gives each case an empty form, and the receiving company is set again after
        // it, as in SetUp.
        dlg->ResetForm();
        dlg->SetReceiveCompany(kHead, false);
        dlg->m_nStartX = 111;
        dlg->m_nStartY = 222;
        dlg->m_strStartMap = QStringLiteral("{역삼로 1}정문 앞");
        dlg->m_strStartName = QStringLiteral("한빛상사");
        dlg->DoDataExchange(false);
        sink.clear();
        sink.answers = {c.answer};
        Type(927, QStringLiteral("정자역"));
        dlg->SearchStartByDong();
        // Fatal on purpose, because the next lines read the first box.
        ASSERT_FALSE(sink.boxes.isEmpty()) << c.name;
        EXPECT_EQ(sink.boxes[0].caption, "주의") << c.name;
        EXPECT_TRUE(sink.boxes[0].text.startsWith("기존의 위치값(POI)이 있습니다.")) << c.name;
        EXPECT_EQ(dlg->m_nStartX, c.x) << c.name;
        // the dong, its words and code are taken either way
        EXPECT_EQ(dlg->m_strStartDong, "정자동") << c.name;
        EXPECT_EQ(dlg->m_nStartDongId, 1113510300) << c.name;
        EXPECT_EQ(dlg->m_strStartAddr3, "정자동") << c.name;
        EXPECT_EQ(dlg->m_strStartName, "한빛상사") << c.name;
        EXPECT_EQ(dlg->m_strStartMap, QString::fromUtf8(c.map)) << c.name;
    }
}

// A basic fare already in the form is what makes the order priced. Declining keeps the fare but
// does not undo the place, which has been taken by then.
TEST_F(Places, ChangedPlaceOfAPricedOrderAsksBeforeRepricing)
{
    dlg->m_strFareBasic = QStringLiteral("15,000");
    dlg->DoDataExchange(false);
    sink.answers = {IDCANCEL};
    Type(927, QStringLiteral("정자역"));
    dlg->SearchStartByDong();
    // The start has no position yet, so the position question must not appear beside this one.
    ASSERT_EQ(sink.texts(), QStringList{kRepriceQuestion});
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_OKCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(Text(733), "15,000"); // declined: no lookup
    EXPECT_EQ(dlg->m_strStartDong, "정자동");
}

// A dong no search found marks its block (no dong id, nothing priced) until
// a place is taken for it; the mark goes with the block when 찾아오기 swaps
// the blocks.
TEST_F(Places, AnUnfoundDongStaysUnfoundUntilAPlaceIsTaken)
{
    using E = COrderFormState::End;
    // An address dialog that is cancelled each time, so a dong without a match ends with no place
    // at all.
    dlg->SetAddressSearch([](CDlgOrderNew::tagAddressSearch&) { return false; });
    Type(927, QStringLiteral("정자역"));
    Enter(927);
    ASSERT_EQ(dlg->m_strStartDong, "정자동");
    // A leftover id must not survive the failed search, or the order would carry the code of
    // another dong than the one typed.
    dlg->m_nDestDongId = 1168064000; // left by an earlier place
    Type(826, QStringLiteral("없는동"));
    Enter(826);
    EXPECT_TRUE(dlg->PlaceUnfound(E::Dest));
    EXPECT_FALSE(dlg->PlaceUnfound(E::Start));
    EXPECT_EQ(dlg->m_nDestDongId, 0);
    EXPECT_TRUE(Text(733).isEmpty());

    // Each click exchanges the two blocks. The mark has to move with them: destination to start on
    // the first click and back again on the second.
    auto* swap = dlg->Ctl<QAbstractButton>(2013); // 찾아오기
    swap->click();
    EXPECT_TRUE(dlg->PlaceUnfound(E::Start));
    EXPECT_FALSE(dlg->PlaceUnfound(E::Dest));
    swap->click();
    EXPECT_TRUE(dlg->PlaceUnfound(E::Dest));

    // A search that does find a place clears the mark and fills in the id that the failed one had
    // set to 0.
    Type(826, QStringLiteral("정자역"));
    Enter(826);
    EXPECT_FALSE(dlg->PlaceUnfound(E::Dest));
    EXPECT_EQ(dlg->m_strDestDong, "정자동");
    EXPECT_EQ(dlg->m_nDestDongId, 1113510300);
}

// An empty field gives a message naming its block and starts no search; a typed dong without a
// match falls through to the address dialog.
TEST_F(Places, DongSearchWithoutTextOrMatch)
{
    Enter(927);
    EXPECT_EQ(sink.texts(), QStringList{"출발동을 입력하세요!!"});
    sink.clear();
    Enter(826);
    EXPECT_EQ(sink.texts(), QStringList{"도착동을 입력하세요!!"});

    // no match goes to the address dialog with the typed dong
    QString asked;
    int calls = 0;
    // Records what the window asks for and reports a cancel, so whatever changes afterwards is the
    // window's own work.
    dlg->SetAddressSearch([&](CDlgOrderNew::tagAddressSearch& a) {
        asked = a.strSearch;
        ++calls;
        return false;
    });
    sink.clear();
    Type(927, QStringLiteral("없는동"));
    Type(925, QStringLiteral("주차장 옆"));
    Enter(927);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(asked, "없는동");
    EXPECT_EQ(dlg->m_strStartMap, ""); // 주소 empties the directions before the dialog
    EXPECT_EQ(dlg->m_nStartX, 0);
}

// Enter in a name field normally asks for customers first and turns to the places when there are
// none. A leading '!' or a '/' selects another kind of customer search and has no such second
// step; setting 1 goes to the places first.
TEST_F(Places, NameSearchTriesCustomersThenPlaces)
{
    struct Case {
        const char* name;
        int field;
        const char* typed;
        int mode;          // place-search setting
        const char* call;  // the customer search sent, empty: none
        const char* shown; // the field afterwards
        const char* dong;  // the block's dong afterwards
    };
    // Plain text is sent as kind 6, '!' as kind 12 with the mark removed from both call and field,
    // and '/' as kind 9 with the slash kept. An empty last column means that no place was taken:
    // "!정자역" leaves the dong empty although a place of that name is registered.
    const Case cases[] = {
        {"start, '!' searches kind 12 without it", 920, "!정자역", 0, "ca_CustomerSelect6 (1000,12,'정자역')", "정자역",
         ""},
        {"destination, '!' too", 817, "!정자역", 0, "ca_CustomerSelect6 (1000,12,'정자역')", "정자역", ""},
        {"no customer: the places", 920, "정자역", 0, "ca_CustomerSelect6 (1000,6,'정자역')", "정자역", "정자동"},
        {"'/' searches kind 9", 817, "정자/역", 0, "ca_CustomerSelect6 (1000,9,'정자/역')", "정자/역", ""},
        {"places first: no customer search", 817, "정자역", 1, "", "정자역", "정자동"},
    };
    for (const Case& c : cases) {
        dlg->ResetForm();
        dlg->SetReceiveCompany(kHead, false);
        dlg->m_nPlaceSearchMode = c.mode;
        // Hidden between cases so that the visibility check for setting 1 cannot see a popup left
        // open by an earlier search.
        if (dlg->CustomerPopup())
            dlg->CustomerPopup()->hide();
        Type(c.field, QString::fromUtf8(c.typed));
        Enter(c.field);
        const bool start = c.field == 920;
        EXPECT_EQ(dlg->m_nPlaceTarget, start ? 1 : 2) << c.name;
        // In setting 1 the popup may still hold the call of an earlier case, so its text is read
        // only when a customer search is expected.
        const QString call = dlg->CustomerPopup() && c.mode == 0 ? dlg->CustomerPopup()->LastCallText() : QString();
        EXPECT_EQ(call, QString::fromUtf8(c.call)) << c.name;
        if (c.mode == 1) {
            EXPECT_TRUE(!dlg->CustomerPopup() || !dlg->CustomerPopup()->isVisible()) << c.name;
        }
        EXPECT_EQ(Text(c.field), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(start ? dlg->m_strStartDong : dlg->m_strDestDong, QString::fromUtf8(c.dong)) << c.name;
        dlg->m_nPlaceSearchMode = 0;
    }
}

// Enter in an empty name field takes the orderer as that end of the trip. The two blocks differ:
// the start also takes the orderer's business id and third address part, while the destination
// keeps its own.
TEST_F(Places, EmptyNameCopiesTheOrderer)
{
    // Refills the form before each half, as the first copy changes the start block and moves the
    // focus.
    auto orderer = [this] {
        dlg->ResetForm();
        dlg->SetReceiveCompany(kHead, false);
        dlg->m_nCustomerId = 4242;
        dlg->m_nBizId = 77;
        dlg->m_strPhone = QStringLiteral("01055556666");
        dlg->m_strCustTel = QStringLiteral("02-555-0000");
        dlg->m_strCustName = QStringLiteral("한빛상사");
        dlg->m_strCustDong = QStringLiteral("역삼동");
        dlg->m_strCustAddr1 = QStringLiteral("서울");
        dlg->m_strCustAddr2 = QStringLiteral("강남구");
        dlg->m_strCustDongCode1 = QStringLiteral("12");
        dlg->m_strCustTel2 = QStringLiteral("02-555-0001");
        dlg->m_strCustMap = QStringLiteral("{역삼로 1}2층");
        dlg->m_nCustX = 310000;
        dlg->m_nCustY = 546000;
        dlg->m_nCustDongId = 1168064000;
        // These two values differ from the orderer's 77 and 역삼동, so a copy into the destination
        // would show.
        dlg->m_nDestBizId = 9;
        dlg->m_strDestAddr3 = QStringLiteral("그대로");
        dlg->DoDataExchange(false);
    };
    orderer();
    Enter(920);
    EXPECT_EQ(dlg->m_strStartName, "한빛상사");
    EXPECT_EQ(dlg->m_strStartTel, "01055556666"); // the number of the search field
    EXPECT_EQ(dlg->m_nStartBizId, 77);
    EXPECT_EQ(dlg->m_strStartAddr3, "역삼동");
    EXPECT_EQ(dlg->m_strStartMap, "{역삼로 1}2층");
    EXPECT_EQ(dlg->m_nStartCustomerId, 4242);
    EXPECT_EQ(dlg->m_nStartDongId, 1168064000);
    EXPECT_EQ(dlg->m_nStartX, 310000);
    EXPECT_TRUE(Focused(826));

    orderer();
    Enter(817);
    EXPECT_EQ(dlg->m_strDestName, "한빛상사");
    EXPECT_EQ(dlg->m_strDestTel, "01055556666");
    EXPECT_EQ(dlg->m_strDestAddr1, "서울");
    EXPECT_EQ(dlg->m_strDestAddr3, "그대로");
    EXPECT_EQ(dlg->m_nDestBizId, 9);
    EXPECT_EQ(dlg->m_nDestCustomerId, 4242);
    EXPECT_EQ(dlg->m_nDestY, 546000);
    EXPECT_TRUE(Focused(733));

    // without an orderer nothing happens
    sink.clear();
    dlg->ResetForm();
    dlg->SetReceiveCompany(kHead, false);
    // After the reset there is no orderer to copy. The name stays empty and, unlike an empty dong
    // field, this raises no message.
    Enter(920);
    EXPECT_EQ(dlg->m_strStartName, "");
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Directions may begin with address text in braces, followed by the operator's own words. These
// functions take such text apart and put it together, and odd input such as an unclosed brace must
// still give a defined result.
TEST(PlaceDirectionsText, RestAddressAndCut)
{
    using namespace PlaceDirections;
    struct Case {
        const char* text;
        const char* rest;
        const char* startCut;
        const char* destCut;
    };
    // Rest and the cuts work on the pieces between closing braces. For "{역삼로 1}정문}옆}끝", Rest gives
    // the second piece, 정문; the start cut gives the third, 옆; the destination cut gives everything
    // after the first brace, 정문}옆}끝. With a single closing brace there is no third piece, so the
    // start cut is empty. Text without braces passes through whole.
    const Case cases[] = {
        {"", "", "", ""},
        {"정문 앞", "정문 앞", "정문 앞", "정문 앞"},
        {"{역삼로 1}정문 앞", "정문 앞", "", "정문 앞"},
        {"{역삼로 1}", "", "", ""},
        {"{역삼로 1}{강남구}정문", "{강남구", "정문", "{강남구}정문"},
        {"{역삼로 1}정문}옆}끝", "정문", "옆", "정문}옆}끝"},
        {"{미완성", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(Rest(t), QString::fromUtf8(c.rest)) << c.text;
        EXPECT_EQ(CutOnCancel(t, true), QString::fromUtf8(c.startCut)) << c.text;
        EXPECT_EQ(CutOnCancel(t, false), QString::fromUtf8(c.destCut)) << c.text;
    }
    // The second text goes in parentheses inside the braces, and an empty one leaves no
    // parentheses behind.
    EXPECT_EQ(WithAddress("역삼로 1", "", "정문"), "{역삼로 1}정문");
    EXPECT_EQ(WithAddress("역삼로 1", "2층", "정문"), "{역삼로 1(2층)}정문");
    EXPECT_EQ(WithAddress("%2 로", "", "%1"), "{%2 로}%1"); // texts are not formats
    EXPECT_EQ(WithAddress("", "", "정문"), "정문");          // no address: no empty braces

    // a place changed: what the old place wrote goes, the operator's own words stay
    struct Change {
        const char* text;
        const char* oldArea;
        const char* start;
        const char* dest;
    };
    // Leading braced groups are dropped, and so is a remainder equal to the old district. If
    // nothing is left, the new district stands alone for both ends. If words are left, the start
    // puts the new district in braces before them and the destination keeps just the words:
    // "{중구}{역삼로 1}2층" gives "{영등포구}2층" and "2층".
    const Change changes[] = {
        {"", "", "영등포구", "영등포구"},
        {"{서울 중구 태평로1가 31}", "", "영등포구", "영등포구"},
        {"{서울 중구 태평로1가 31}정문 앞", "중구", "{영등포구}정문 앞", "정문 앞"},
        {"{중구}{역삼로 1}2층", "중구", "{영등포구}2층", "2층"},
        {"중구", "중구", "영등포구", "영등포구"},       // the district an earlier pick wrote
        {"정문 앞", "중구", "{영등포구}정문 앞", "정문 앞"},
        {"{미완성", "", "영등포구", "영등포구"},
    };
    for (const Change& c : changes) {
        const QString t = QString::fromUtf8(c.text), area = QString::fromUtf8(c.oldArea);
        EXPECT_EQ(AfterPlaceChange(t, area, "영등포구", true), QString::fromUtf8(c.start)) << c.text;
        EXPECT_EQ(AfterPlaceChange(t, area, "영등포구", false), QString::fromUtf8(c.dest)) << c.text;
    }
}

TEST_F(Places, AddressButtonsWriteTheDirections)
{
    struct Case {
        const char* name;
        void (CDlgOrderNew::*handler)();
        bool start;
        const char* map;   // directions before
        bool retype;       // dong changed in the field since the form was read
        bool ok;
        int modeOut;       // the dialog's mode at its end
        const char* address, *sub, *dongOut, *oldDong, *district;
        // The mode the dialog is opened in: 2 for the 상호 buttons and 0 for the others. It is
        // separate from modeOut, which the dialog leaves behind and which decides how its texts
        // are read.
        int expectMode;
        const char* expectMap, *expectDong;
        int expectX;
        int focus;
    };
    // On acceptance 구주소 keeps the words behind the braces, 상호 replaces them with the old dong
    // name, and 주소 starts from empty directions. On cancel 주소 leaves the directions empty, while
    // the other two cut them only if the dong was retyped: "{옛}{구}정문" becomes "정문" at the start.
    // Every cancel sets the position to 0.
    const Case cases[] = {
        {"구주소 start replaces the braced address", &CDlgOrderNew::OnBnClickedStartOldAddr, true,
         "{옛주소 1}정문 앞", false, true, 0, "역삼로 2", "", "역삼동", "", "", 0, "{역삼로 2}정문 앞", "역삼동", 700,
         826},
        {"구주소 destination in mode 2 takes the second text", &CDlgOrderNew::OnBnClickedDestOldAddr, false,
         "정문 앞", false, true, 2, "역삼로 2", "역삼빌딩", "", "", "강남구", 0, "{역삼빌딩}정문 앞", "강남구", 700, 733},
        {"상호 start with a second text", &CDlgOrderNew::OnBnClickedStartBizSearch, true, "{옛}정문", false, true, 2,
         "역삼로 2", "2층", "역삼동", "역삼1동", "", 2, "{역삼로 2(2층)}역삼1동", "역삼동", 700, 826},
        {"상호 destination", &CDlgOrderNew::OnBnClickedDestBizSearch, false, "", false, true, 2, "역삼로 2", "",
         "역삼동", "역삼1동", "", 2, "{역삼로 2}역삼1동", "역삼동", 700, 733},
        {"주소 start", &CDlgOrderNew::OnBnClickedStartAddr, true, "옛 약도", false, true, 0, "역삼로 2", "2층",
         "역삼동", "", "", 0, "{역삼로 2(2층)}", "역삼동", 700, 826},
        {"주소 cancelled: no directions, no position", &CDlgOrderNew::OnBnClickedStartAddr, true, "{옛}정문", false,
         false, 0, "", "", "", "", "", 0, "", "서초동", 0, 826},
        {"cancel after a retyped dong cuts the start", &CDlgOrderNew::OnBnClickedStartOldAddr, true,
         "{옛}{구}정문", true, false, 0, "", "", "", "", "", 0, "정문", "논현동", 0, 826},
        {"cancel after a retyped dong cuts the destination", &CDlgOrderNew::OnBnClickedDestOldAddr, false,
         "{옛}정문", true, false, 0, "", "", "", "", "", 0, "정문", "논현동", 0, 733},
        {"cancel with the same dong keeps the text", &CDlgOrderNew::OnBnClickedDestBizSearch, false, "{옛}정문",
         false, false, 0, "", "", "", "", "", 2, "{옛}정문", "서초동", 0, 733},
    };
    for (const Case& c : cases) {
        dlg->ResetForm();
        dlg->SetReceiveCompany(kHead, false);
        // A reference into the form, so the check at the end reads the dong as the handler left
        // it, not a copy from before the call.
        QString& dong = c.start ? dlg->m_strStartDong : dlg->m_strDestDong;
        dong = QStringLiteral("서초동");
        (c.start ? dlg->m_strStartMap : dlg->m_strDestMap) = QString::fromUtf8(c.map);
        (c.start ? dlg->m_nStartX : dlg->m_nDestX) = 500;
        (c.start ? dlg->m_nStartY : dlg->m_nDestY) = 600;
        dlg->DoDataExchange(false);
        // Typed after the exchange, so the control says 논현동 while the member still says 서초동. That
        // difference is how the window notices a retyped dong.
        if (c.retype)
            Type(c.start ? 927 : 826, QStringLiteral("논현동"));
        CDlgOrderNew::tagAddressSearch seen;
        // The results are written even when the case reports a cancel. The window must then ignore
        // the 700 and end with 0, not with the 500 it had either.
        dlg->SetAddressSearch([&](CDlgOrderNew::tagAddressSearch& a) {
            seen = a;
            a.nSearchMode = c.modeOut;
            a.strAddress = QString::fromUtf8(c.address);
            a.strSubAddress = QString::fromUtf8(c.sub);
            a.strDong = QString::fromUtf8(c.dongOut);
            a.strOldDong = QString::fromUtf8(c.oldDong);
            a.strDistrict = QString::fromUtf8(c.district);
            a.nX = 700;
            a.nY = 800;
            return c.ok;
        });
        (dlg.get()->*c.handler)();
        EXPECT_EQ(seen.nSearchMode, c.expectMode) << c.name;
        // The dialog is offered the text in the control, so a dong just retyped is searched for
        // and not the one in the member.
        EXPECT_EQ(seen.strSearch, c.retype ? "논현동" : "서초동") << c.name;
        EXPECT_EQ(seen.nX, 500) << c.name; // the block's position is offered
        EXPECT_EQ(c.start ? dlg->m_strStartMap : dlg->m_strDestMap, QString::fromUtf8(c.expectMap)) << c.name;
        EXPECT_EQ(Text(c.start ? 925 : 823), QString::fromUtf8(c.expectMap)) << c.name;
        EXPECT_EQ(dong, QString::fromUtf8(c.expectDong)) << c.name;
        EXPECT_EQ(c.start ? dlg->m_nStartX : dlg->m_nDestX, c.expectX) << c.name;
        EXPECT_TRUE(Focused(c.focus)) << c.name;
    }
}

// Without an address dialog or a map to centre, the buttons that depend on them are disabled, and
// the rest of the form stays usable.
TEST_F(Places, AddressButtonsStayOffWithoutTheDialog)
{
    for (int id : {2077, 2078, 2209, 2210, 2068, 2073})
        EXPECT_FALSE(dlg->Control(id)->isEnabled()) << id;
    for (int id : {532, 533, 451, 2016, 2013, 513, 412})
        EXPECT_TRUE(dlg->Control(id)->isEnabled()) << id;
    dlg->m_nStartX = 500;
    // Called directly because a disabled button does not react to clicks. The position stays 500,
    // whereas a cancelled dialog would have set it to 0.
    dlg->OnBnClickedStartAddr(); // nothing to open: nothing changes
    EXPECT_EQ(dlg->m_nStartX, 500);
    // Setting the search later switches the button on in a window that already exists.
    dlg->SetAddressSearch([](CDlgOrderNew::tagAddressSearch&) { return false; });
    EXPECT_TRUE(dlg->Control(2209)->isEnabled());
}

TEST_F(Places, AWindowMadeWhileTheAddressDialogIsThereUsesIt)
{
    QString asked;
    // The opener is shared by all order windows. One built while it is set has its address buttons
    // enabled; the fixture's window was built earlier and stays as it was.
    CAddressSearchOpener::open = [&](QWidget*, CAddressSearch& search) {
        asked = search.strSearch;
        search.nX = 700;
        search.nY = 800;
        search.strAddress = QStringLiteral("서울 강남구 논현동 1");
        search.strDong = QStringLiteral("논현동");
        return true;
    };
    auto other = std::make_unique<CDlgOrderNew>(App());
    // Taken away again before the button is used. The call below then finds no opener and the
    // start position stays 0, even though the button was enabled at construction.
    CAddressSearchOpener::open = nullptr;
    EXPECT_FALSE(dlg->Control(2209)->isEnabled());
    for (int id : {2077, 2078, 2209, 2210})
        EXPECT_TRUE(other->Control(id)->isEnabled()) << id;
    // the opener is looked up when the button is used
    other->OnBnClickedStartAddr();
    EXPECT_EQ(other->m_nStartX, 0);
    CAddressSearchOpener::open = [&](QWidget*, CAddressSearch& search) {
        asked = search.strSearch;
        search.nX = 700;
        search.nY = 800;
        return true;
    };
    other->OnBnClickedStartAddr();
    // Has to be reset before the test ends: the opener outlives the test, and the function stored
    // in it refers to the local variable asked.
    CAddressSearchOpener::open = nullptr;
    EXPECT_EQ(other->m_nStartX, 700);
}

// Clearing removes what describes the place, including the dong id that no field shows. The
// business id, the customer group and the other block must remain.
TEST_F(Places, ClearEmptiesTheBlockAndItsDongId)
{
    dlg->m_nStartCustomerId = 5;
    dlg->m_nStartBizId = 77;
    dlg->m_strCust1 = QStringLiteral("한빛그룹");
    dlg->m_nStartDongId = 1168064000;
    dlg->m_nStartX = dlg->m_nStartY = 10;
    dlg->m_strStartAddr3 = QStringLiteral("역삼동");
    dlg->m_strDestName = QStringLiteral("도착");
    dlg->DoDataExchange(false);
    // Every field of the start block gets a value first, so that an empty one afterwards is the
    // work of the clear button.
    for (int id : {920, 927, 924, 912, 931, 2017, 925})
        Type(id, QStringLiteral("값"));
    // the position button shows the position the form was given
    dlg->Control(2068)->grab(); // painted
    // The filled mark stands for a block with a position and the hollow one for a block without.
    // The destination has none here and shows the hollow mark.
    EXPECT_EQ(dlg->Ctl<QPushButton>(2068)->text(), "◉");
    dlg->Control(2073)->grab();
    EXPECT_EQ(dlg->Ctl<QPushButton>(2073)->text(), "○");
    QTest::mouseClick(dlg->Ctl<QPushButton>(532), Qt::LeftButton);
    EXPECT_EQ(dlg->Ctl<QPushButton>(2068)->text(), "○");
    for (int id : {920, 927, 924, 912, 931, 2017, 925})
        EXPECT_EQ(Text(id), "") << id;
    EXPECT_EQ(dlg->m_nStartCustomerId, 0);
    EXPECT_EQ(dlg->m_nStartX, 0);
    EXPECT_EQ(dlg->m_nStartDongId, 0);
    EXPECT_EQ(dlg->m_strStartAddr3, "");
    EXPECT_EQ(dlg->m_nStartBizId, 77);
    EXPECT_EQ(dlg->m_strCust1, "한빛그룹");
    EXPECT_EQ(dlg->m_strDestName, "도착");
    // The start returns the cursor to its name field, whereas clearing the destination puts it in
    // the dong field.
    EXPECT_TRUE(Focused(920));
    dlg->OnBnClickedDestClear();
    EXPECT_EQ(dlg->m_strDestName, "");
    EXPECT_TRUE(Focused(826));
}

// 찾아오기 turns the trip around. With an empty start the orderer first stands in for it, so the old
// destination becomes the start and the orderer the destination. The x values show the path: the
// destination goes from 7 to 9 and back to 7.
TEST_F(Places, PickupReturnSwapsTheBlocks)
{
    dlg->m_nCustomerId = 4242;
    dlg->m_strCustName = QStringLiteral("주문자");
    dlg->m_strCustDong = QStringLiteral("역삼동");
    dlg->m_nCustX = 9;
    dlg->m_strDestName = QStringLiteral("도착상회");
    dlg->m_strDestDong = QStringLiteral("서초동");
    dlg->m_strDestTel = QStringLiteral("02-1");
    dlg->m_nDestCustomerId = 8;
    dlg->m_nDestX = 7;
    // Set beforehand to show that the swap switches the other-region state off, as the two do not
    // stay on together.
    dlg->m_bOtherRegion = true;
    dlg->DoDataExchange(false);
    // the start has neither name nor dong: the orderer becomes the destination
    QTest::mouseClick(dlg->Ctl<QPushButton>(2013), Qt::LeftButton);
    EXPECT_TRUE(dlg->m_bPickupReturn);
    EXPECT_TRUE(dlg->Ctl<QPushButton>(2013)->isChecked());
    EXPECT_FALSE(dlg->m_bOtherRegion);
    EXPECT_EQ(dlg->m_strStartName, "도착상회");
    EXPECT_EQ(Text(927), "서초동");
    EXPECT_EQ(dlg->m_strStartTel, "02-1");
    EXPECT_EQ(dlg->m_nStartCustomerId, 8);
    EXPECT_EQ(dlg->m_nStartX, 7);
    EXPECT_EQ(dlg->m_strDestName, "주문자");
    EXPECT_EQ(dlg->m_nDestCustomerId, 4242);
    EXPECT_EQ(dlg->m_nDestX, 9);
    // pressed again: swapped back
    QTest::mouseClick(dlg->Ctl<QPushButton>(2013), Qt::LeftButton);
    // The second press exchanges the blocks as they now are. The orderer's data therefore ends up
    // in the start, which was empty before the first press.
    EXPECT_FALSE(dlg->m_bPickupReturn);
    EXPECT_EQ(dlg->m_strStartName, "주문자");
    EXPECT_EQ(dlg->m_strDestName, "도착상회");
    EXPECT_EQ(dlg->m_nDestX, 7);
}

// Sharing is a toggle that also enables button 2111 and changes its label. The combination of pay
// kind 3 and transfer kind 1 must be refused.
TEST_F(Places, ShareIsRefusedForRiderTransfers)
{
    dlg->m_nShareKind = 0;
    dlg->DoDataExchange(false);
    QTest::mouseClick(dlg->Ctl<QPushButton>(451), Qt::LeftButton);
    EXPECT_EQ(dlg->m_nShareKind, 1);
    EXPECT_TRUE(dlg->Ctl<QPushButton>(451)->isChecked());
    EXPECT_TRUE(dlg->Control(2111)->isEnabled());
    EXPECT_EQ(dlg->Ctl<QPushButton>(2111)->text(), "전체");
    QTest::mouseClick(dlg->Ctl<QPushButton>(451), Qt::LeftButton);
    EXPECT_EQ(dlg->m_nShareKind, 0);
    EXPECT_FALSE(dlg->Control(2111)->isEnabled());
    EXPECT_EQ(dlg->Ctl<QPushButton>(2111)->text(), "자사");

    // Set straight in the members, with sharing off, so the next press tries to switch it on.
    dlg->m_nPayKind = 3;
    dlg->m_nTransferKind = 1;
    QTest::mouseClick(dlg->Ctl<QPushButton>(451), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{"이체 현금일 경우 공유오더로 올릴 수 없습니다."});
    EXPECT_EQ(dlg->m_nShareKind, 0);
    // A checkable button flips on the click itself, so a refusal has to put it back or it would
    // show a share that the order does not have.
    EXPECT_FALSE(dlg->Ctl<QPushButton>(451)->isChecked());

    QTest::mouseClick(dlg->Ctl<QPushButton>(2016), Qt::LeftButton);
    EXPECT_TRUE(dlg->m_bNoCommission);
    EXPECT_TRUE(dlg->Ctl<QPushButton>(2016)->isChecked());
}

// Switching the other-region state in either direction empties the order and is therefore
// confirmed first. No must leave the flag, the button and the fields as they were.
TEST_F(Places, OtherRegionAsksAndEmptiesTheOrder)
{
    auto fill = [this](bool set) {
        dlg->m_bOtherRegion = set;
        dlg->m_bPickupReturn = true;
        dlg->m_strFareBasic = QStringLiteral("15,000");
        dlg->m_strChargeMemo = QStringLiteral("주차비");
        dlg->m_strStartName = QStringLiteral("출발상회");
        dlg->m_strDestMap = QStringLiteral("{역삼로 1}");
        dlg->m_nDestX = 5;
        dlg->DoDataExchange(false);
    };
    // Both starting states are tried, because the button flips on the click and must return to
    // whichever state it had.
    for (bool set : {false, true}) {
        fill(set);
        sink.clear();
        sink.answers = {IDNO};
        QTest::mouseClick(dlg->Ctl<QPushButton>(513), Qt::LeftButton);
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].caption, "타지역");
        EXPECT_EQ(dlg->m_bOtherRegion, set);
        EXPECT_EQ(dlg->Ctl<QPushButton>(513)->isChecked(), set);
        EXPECT_EQ(Text(733), "15,000");
        EXPECT_EQ(Text(920), "출발상회");
    }
    fill(false);
    sink.answers = {IDYES};
    QTest::mouseClick(dlg->Ctl<QPushButton>(513), Qt::LeftButton);
    EXPECT_TRUE(dlg->m_bOtherRegion);
    EXPECT_TRUE(dlg->Ctl<QPushButton>(513)->isChecked());
    // After yes the fare, the charge memo, both blocks and the pickup-return state are gone,
    // including the position, which has no text field of its own.
    EXPECT_EQ(Text(733), "");
    EXPECT_EQ(Text(920), "");
    EXPECT_EQ(Text(823), "");
    EXPECT_EQ(dlg->m_strChargeMemo, "");
    EXPECT_EQ(dlg->m_nDestX, 0);
    EXPECT_FALSE(dlg->m_bPickupReturn);
}

TEST_F(Places, ChargeCustomerTakesTheDialogsAmount)
{
    // Starts at -1, which the form does not offer here, so the 3000 checked later proves that the
    // dialog was really called.
    int offered = -1;
    QString memoOffered;
    bool ok = false;
    dlg->SetChargeCustomerDialog([&](int& cost, QString& memo) {
        offered = cost;
        memoOffered = memo;
        cost = 12500;
        memo = QStringLiteral("대기료");
        return ok;
    });
    ASSERT_TRUE(dlg->Control(412)->isEnabled());
    dlg->m_strChargeMemo = QStringLiteral("주차비");
    dlg->DoDataExchange(false);
    Type(802, QStringLiteral("3,000"));
    QTest::mouseClick(dlg->Ctl<QPushButton>(412), Qt::LeftButton); // cancelled
    // The field's "3,000" reaches the dialog as the number 3000, and an accepted 12500 returns to
    // the field as "12,500".
    EXPECT_EQ(offered, 3000);
    EXPECT_EQ(memoOffered, "주차비");
    EXPECT_EQ(Text(802), "3,000");
    EXPECT_FALSE(dlg->m_bChargeCustomer);
    ok = true;
    QTest::mouseClick(dlg->Ctl<QPushButton>(412), Qt::LeftButton);
    EXPECT_EQ(Text(802), "12,500");
    EXPECT_EQ(dlg->m_strChargeMemo, "대기료");
    EXPECT_TRUE(dlg->m_bChargeCustomer);
    EXPECT_TRUE(dlg->Ctl<QPushButton>(412)->isChecked());
}

// 고객청구 opens the customer-charge dialog with the form's amount and memo;
// what the operator types there comes back to the form.
TEST_F(Places, ChargeCustomerOpensItsDialog)
{
    QString shownCost, shownMemo;
    // Replaces the blocking modal run, so the test can work the real dialog and return its result.
    // Any other dialog that the window might open is rejected.
    dlg->m_pfnRunModal = [&](QDialog& d) {
        auto* charge = dynamic_cast<CDlgCuAddCost*>(&d);
        if (!charge)
            return int(QDialog::Rejected);
        shownCost = charge->CostEdit()->text();
        shownMemo = charge->MemoEdit()->toPlainText();
        charge->CostEdit()->clear();
        // Typed key by key so that the edit handles the digits as it would for an operator. OnOK
        // then decides whether the input is accepted.
        QTest::keyClicks(charge->CostEdit(), QStringLiteral("7000"));
        charge->MemoEdit()->setPlainText(QStringLiteral("왕복 대기"));
        return charge->OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    dlg->m_strChargeMemo = QStringLiteral("주차비");
    dlg->DoDataExchange(false);
    Type(802, QStringLiteral("3,000"));
    QTest::mouseClick(dlg->Ctl<QPushButton>(412), Qt::LeftButton);
    // The dialog shows the amount without the separator; the form adds it again when the 7000
    // comes back.
    EXPECT_EQ(shownCost, "3000");
    EXPECT_EQ(shownMemo, "주차비");
    EXPECT_EQ(Text(802), "7,000");
    EXPECT_EQ(dlg->m_strChargeMemo, "왕복 대기");
    EXPECT_TRUE(dlg->m_bChargeCustomer);
}

// A block without a position gives a message naming it and leaves the map alone. With one, its
// coordinates go to the map unchanged.
TEST_F(Places, PositionButtonsNeedAPosition)
{
    QPoint centred;
    dlg->SetMapCentre([&](int x, int y) { centred = QPoint(x, y); });
    dlg->OnBnClickedStartPos();
    dlg->OnBnClickedDestPos();
    EXPECT_EQ(sink.texts(), QStringList({"출발지 위치정보가 잘못되었습니다.", "도착지 위치정보가 잘못되었습니다."}));
    // A null point has both coordinates 0, the value it was created with, so the map callback has
    // not run.
    EXPECT_TRUE(centred.isNull());
    dlg->m_nDestX = 300;
    dlg->m_nDestY = 400;
    dlg->OnBnClickedDestPos();
    EXPECT_EQ(centred, QPoint(300, 400));
}

// --- the dong search dialog, over the same places ---

TEST_F(Places, DongDialogSingleMatchClosesWithThePlace)
{
    CDlgFindDong find(dlg.get());
    // The text is given before the dialog is shown, and Enter in its edit then searches for it. On
    // return the same member holds the dong of the place found, 정자동, and no longer the typed name.
    find.m_strDong = QStringLiteral("정자역");
    find.show();
    QTest::keyClick(find.DongEdit(), Qt::Key_Return);
    EXPECT_EQ(find.result(), QDialog::Accepted);
    EXPECT_FALSE(find.isVisible());
    EXPECT_EQ(find.m_strDong, "정자동");
    EXPECT_EQ(find.m_nX, 320000);
    EXPECT_EQ(find.m_nY, 520000);
    EXPECT_EQ(find.m_nDongCode, 1113510300);
}

TEST_F(Places, DongDialogSeveralMatchesShowThePopup)
{
    CDlgFindDong find(dlg.get());
    find.m_strDong = QStringLiteral("정자");
    find.show();
    // The popup is expected at the dialog's client corner, so that point is noted before the
    // search.
    const QPoint client = find.mapToGlobal(QPoint(0, 0));
    // 확인 before a pick searches instead of closing
    find.Button(1)->click();
    CDlgFindWord* popup = find.Popup();
    ASSERT_EQ(popup->GetItemCount(), 2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), client);
    EXPECT_TRUE(find.isVisible());
    // A pick closes the dialog as accepted with the data of row 1, so the caller reads the result
    // just as after a single match.
    popup->OnDblClick(1);
    EXPECT_EQ(find.result(), QDialog::Accepted);
    EXPECT_EQ(find.m_strDong, "정자1동");
    EXPECT_EQ(find.m_nDongCode, 1113510301);
    EXPECT_EQ(find.m_nX, 321000);
}

TEST_F(Places, DongDialogRefusesAnEmptyTextAndIgnoresEnterOnButtons)
{
    CDlgFindDong find(dlg.get());
    find.show();
    find.OnOK();
    EXPECT_EQ(sink.texts(), QStringList{"동정보를 입력해 주세요"});
    EXPECT_TRUE(find.isVisible());
    find.DongEdit()->setText(QStringLiteral("정자"));
    // Enter on a focused button must neither close the dialog nor search. The edit holds "정자",
    // which would list two places, so the count of 0 below shows that no search ran.
    for (int id : {1, 2}) {
        find.Button(id)->setFocus();
        QTest::keyClick(find.Button(id), Qt::Key_Return);
        EXPECT_TRUE(find.isVisible()) << id;
    }
    EXPECT_EQ(find.Popup()->GetItemCount(), 0);
    // nothing found: the dialog stays with nothing shown
    find.DongEdit()->setText(QStringLiteral("없는동"));
    find.Search();
    EXPECT_TRUE(find.isVisible());
    // An empty result leaves the popup hidden and the dialog open, so the operator can correct the
    // text.
    EXPECT_FALSE(find.Popup()->isVisible());
    // a popup closed with its close button comes back under the dong edit
    find.DongEdit()->setText(QStringLiteral("정자"));
    find.Search();
    // Closing destroys the popup's window, so the next search has to create it again before it can
    // list anything.
    find.Popup()->close();
    EXPECT_FALSE(find.Popup()->HasWindow());
    find.Search();
    EXPECT_TRUE(find.Popup()->isVisible());
    EXPECT_EQ(find.Popup()->pos(), find.DongEdit()->mapToGlobal(QPoint(0, find.DongEdit()->height())));
}

} // namespace
