// The order window's rider card and the rider notice, offscreen against the
// real server: loading riders and their current orders, the message console
// (byte counter, SMS and terminal sends, saved texts), the remark phrases,
// and the board's two ways to open the notice.
#include "controls/CCellSources.h"
#include "controls/CRiderMsgConsole.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "dispatch/CDlgSimpleGongji.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "orders/board/OrderBoardCommands.h"
#include "orders/entry/CChildRiderInfo.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "ridermsg/RiderMsgFixture.h"
#include "support/RecordingMessageSink.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

class RiderWindows : public RiderMsgDb {
protected:
    void SetUp() override
    {
        RiderMsgDb::SetUp();
        if (HasFatalFailure())
            return;
        // Some tests set rider 701's position to 0 and the seeding runs only once per suite, so
        // the position is restored here. Orders and phrases are removed because the tests count
        // rows and compare whole lists.
        Sql("DELETE FROM tbOrderLog; DELETE FROM tbOrder; DELETE FROM tbRemark;"
            "UPDATE rider_status SET lon_micro = 127027610, lat_micro = 37497950 WHERE rider_id = 701");
        // A fresh company object drops settings an earlier test left on the shared application,
        // such as the m_nOrderInitValue set by the order window test.
        App().m_company = CObjCompany();
        App().m_company.m_nCenterCode = 10;
        App().m_company.m_strTel = QStringLiteral("02-111-2222");
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        // Rider 501 has to be among the active riders with his company id: the card test changes
        // that id to see the order list stay empty, and the map draws only riders found here.
        auto rider = std::make_unique<CObjRider>();
        rider->m_nRiderID = 501;
        rider->m_nCompanyID = 1000;
        doc->m_mapActiveRider[501] = std::move(rider);
    }
    void TearDown() override
    {
        // The application holds a plain pointer to the document, so it is cleared before the
        // document is destroyed.
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // An order of rider 501 in the state, as the rider's list reads it.
    static int RiderOrder(int state, const char* start)
    {
        // The start text is put between quotes in the SQL as it stands, so it must not contain a
        // quote itself. It fills both start_place and start_dong. Only state 6 gets a completion
        // time; other states leave it NULL.
        return Scalar(QStringLiteral("INSERT INTO tbOrder (company_id, cutoff_company_id, rider_id, rider_company_id,"
                                     " state, start_place, dest_place, start_dong, dest_dong, total_fare, dt_register,"
                                     " dt_receive, dt_complete) VALUES (1000, 1000, 501, 1000, %1, '%2', '서초동',"
                                     " '%2', '서초동', 10000, localtimestamp(0), localtimestamp(0),"
                                     " CASE WHEN %1 = 6 THEN localtimestamp(0) END) RETURNING order_id")
                          .arg(state)
                          .arg(QString::fromUtf8(start)))
            .toInt();
    }
    static QString Text(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            return p->toPlainText();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        // A missing control or one of another kind reads as '?', not as an empty text, so it
        // cannot pass a check that a field was blanked.
        return QStringLiteral("?");
    }
    static QStringList Starts(CReportControl* grid)
    {
        QStringList texts;
        CReportModel* model = grid->GetModel();
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->data(model->index(r, 1)).toString();
        // Sorted so that the comparison covers which orders are listed but not the order of the
        // rows. Column 1 is the one holding the start place.
        texts.sort();
        return texts;
    }

    std::unique_ptr<CPloverDoc> doc;
};

// Four orders in states 3, 4, 5 and 6 are put on the server only, none in the document. The card
// has to fetch them itself and leave out the completed one, state 6.
TEST_F(RiderWindows, CardOfAnOwnRiderListsTheOrdersInHand)
{
    RiderOrder(3, "가동");
    RiderOrder(4, "나동");
    RiderOrder(5, "다동");
    RiderOrder(6, "라동");
    CChildRiderInfo card(App());
    card.OnInitDialog();
    RecordingMessageSink sink;
    card.LoadRider(501);
    EXPECT_EQ(Text(card.Control(953)), QStringLiteral("본사"));
    EXPECT_EQ(Text(card.Control(794)), QStringLiteral("02-111-2222"));
    EXPECT_EQ(Text(card.Control(963)), QStringLiteral("김기사"));
    EXPECT_EQ(Text(card.Control(964)), QStringLiteral("11"));
    EXPECT_EQ(Text(card.Control(965)), QStringLiteral("010-5555-6666"));
    EXPECT_EQ(Text(card.Control(956)), QStringLiteral("0170001111"));
    EXPECT_EQ(Text(card.Control(967)), QStringLiteral("다마"));
    // The balance is shown with a thousands separator: 32000 becomes '32,000'.
    EXPECT_EQ(Text(card.Control(966)), QStringLiteral("32,000"));
    EXPECT_EQ(card.DateControl()->date(), QDate(2025, 4, 1));
    EXPECT_FALSE(card.DateControl()->isEnabled());
    EXPECT_EQ(card.m_nPosX, 310000);
    EXPECT_EQ(card.m_nPosY, 546000);
    EXPECT_EQ(Starts(card.Grid()), (QStringList{QStringLiteral("가동"), QStringLiteral("나동"), QStringLiteral("다동")}));
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));

    // a rider of the partner program has no current orders here
    doc->m_mapActiveRider[501]->m_nCompanyID = CChildRiderInfo::kPartnerCompany;
    // The rider id is unchanged and his orders are still on the server. Only the company id of the
    // active rider differs, and that alone must empty the list.
    card.LoadRider(501);
    EXPECT_EQ(card.Grid()->GetModel()->rowCount(), 0);
    doc->m_mapActiveRider[501]->m_nCompanyID = 1000;

    // id 0 runs no call and blanks the card (a call would fail and say so)
    card.LoadRider(501);
    // With the function renamed away, a call for rider 0 would fail and show a box, so an empty
    // sink proves that none was made. The name has to be put back before anything can leave the
    // test, because later tests use the same database.
    Sql("ALTER FUNCTION ca_RiderInfo(integer) RENAME TO ca_RiderInfo_away");
    card.LoadRider(0);
    Sql("ALTER FUNCTION ca_RiderInfo_away(integer) RENAME TO ca_RiderInfo");
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    EXPECT_EQ(card.m_nRiderID, 0);
    for (int id : {953, 794, 963, 965, 956, 967})
        EXPECT_EQ(Text(card.Control(id)), QString()) << id;
    // The rider number is a numeric field and blanks to '0', not to an empty text, so it is
    // checked apart from the loop.
    EXPECT_EQ(Text(card.Control(964)), QStringLiteral("0"));
    EXPECT_EQ(card.m_nPosX, 0);
    EXPECT_EQ(card.Grid()->GetModel()->rowCount(), 0);
}

TEST_F(RiderWindows, CardOfAPartnerRiderTakesThePositionFromTheOrder)
{
    const int id = Order(1000, 701, 1573, 1);
    // The order is filled by hand to match the server's row. It is declared before the card
    // because the card keeps a plain pointer to it and must not outlive it.
    CObjOrder order;
    order.m_nOrderID = id;
    order.m_nRiderID = 701;
    order.m_bPartnerShare = true;
    order.m_nRiderCompanyID = 1573;
    CChildRiderInfo card(App());
    card.OnInitDialog();
    // Loading rider 501 first leaves his position 310000/546000 and his texts in the card, so
    // anything not replaced by the partner's data would show.
    card.LoadRider(501);
    card.m_pOrder = &order;
    card.LoadOtherRider(701);
    EXPECT_EQ(card.m_nRiderID, 701);
    EXPECT_EQ(Text(card.Control(963)), QStringLiteral("제휴기사"));
    EXPECT_EQ(Text(card.Control(967)), QStringLiteral("밴"));
    const QPoint expected = CPloverApp::LonLatToMap(127.02761, 37.49795);
    // Guards the comparison below: if the conversion gave 0, the expected value would look the
    // same as a card without a position.
    EXPECT_GT(expected.x(), 0);
    EXPECT_EQ(card.m_nPosX, expected.x());
    EXPECT_EQ(card.m_nPosY, expected.y());
    // the grid is not refilled for another company's rider
    EXPECT_EQ(card.Grid()->GetModel()->rowCount(), 0);

    // a partner rider without a position is not drawn at the previous one's
    Sql("UPDATE rider_status SET lon_micro = 0, lat_micro = 0 WHERE rider_id = 701");
    card.LoadOtherRider(701);
    EXPECT_EQ(card.m_nPosX, 0);
    EXPECT_EQ(card.m_nPosY, 0);
}

TEST_F(RiderWindows, ConsoleCountsBytesAndSendsToTheCardsRider)
{
    CChildRiderInfo card(App());
    card.OnInitDialog();
    card.LoadRider(501);
    QPlainTextEdit* edit = card.MessageEdit();
    // The counter takes two bytes for a Hangul syllable and one for ASCII, padded to three places.
    // '가나다12' is 3 x 2 + 2 = 8, and '안녕하세요 기사님' is 8 x 2 + 1 = 17. A UTF-8 count would give 11 for
    // the first.
    const struct {
        const char* text;
        const char* counter;
    } counts[] = {{"", "  0"}, {"가나다12", "  8"}, {"abc", "  3"}, {"안녕하세요 기사님", " 17"}};
    for (const auto& c : counts) {
        edit->setPlainText(QString::fromUtf8(c.text));
        EXPECT_EQ(Text(card.Control(1165)), QString::fromUtf8(c.counter)) << c.text;
    }

    RecordingMessageSink sink;
    // SMS: sent, the edit and the counter emptied
    edit->setPlainText(QStringLiteral("가나다12"));
    card.OnSendSms();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메시지를 전송하였습니다.")});
    EXPECT_EQ(edit->toPlainText(), QString());
    EXPECT_EQ(Text(card.Control(1165)), QStringLiteral("  0"));
    // terminal: sent, the text stays
    sink.clear();
    edit->setPlainText(QStringLiteral("대기"));
    card.OnSendTerminal();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메시지를 전송하였습니다.")});
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("대기"));
    // Sorted by message_id, so the rows also show that the SMS was stored before the terminal
    // message.
    EXPECT_EQ(Scalar("SELECT string_agg(kind || '/' || body, ',' ORDER BY message_id) FROM rider_messages"),
              QStringLiteral("sms/가나다12,pda/대기"));

    // the checks, in their order; a refused send keeps the text
    struct Case {
        const char* name;
        int rider;
        const char* text;
        QString said;
    };
    const Case checks[] = {
        {"no rider", 0, "x", QStringLiteral("선택된 기사가 없습니다!")},
        {"no text", 501, "", QStringLiteral("메시지를 입력하세요!!")},
        {"no mobile", 502, "x", QStringLiteral("기사의 휴대폰 번호가 없어 메시지를 전송하지 못하였습니다.")},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE(c.name);
        // The text is set after the rider is loaded, so that each case starts from exactly the
        // rider and text it names, whatever the case before left.
        card.LoadRider(c.rider);
        edit->setPlainText(QString::fromUtf8(c.text));
        sink.clear();
        card.OnSendSms();
        EXPECT_EQ(sink.texts(), QStringList{c.said});
        EXPECT_EQ(edit->toPlainText(), QString::fromUtf8(c.text));
    }
    // a terminal that is not connected
    sink.clear();
    // Relies on the last case of the loop: the card still holds rider 502, whose terminal is off,
    // and the text 'x'. Reordering the cases would change what is sent here.
    card.OnSendTerminal();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사가 로그온 상태가 아니어서 전송 실패 하였습니다.")});
    // Still the two messages from the successful sends, so none of the refused ones was stored.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rider_messages"), "2");
}

TEST_F(RiderWindows, SavedTextsAreAddedOnceAndDeletedWithTheQuestion)
{
    // The rows must exist before OnInitDialog, which fills the list. The later checks by index
    // expect this order: '빨리 와주세요' at 0 and '연락 주세요' at 1.
    Sql("INSERT INTO tbOrderMsg (company_id, message) VALUES (1000, '빨리 와주세요'), (1000, '연락 주세요')");
    CChildRiderInfo card(App());
    card.OnInitDialog(); // the list is read at set-up
    QComboBox* list = card.SavedList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 0);

    RecordingMessageSink sink;
    QPlainTextEdit* edit = card.MessageEdit();
    edit->clear();
    card.OnAddMessage();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("내용을 입력하세요")});
    sink.clear();
    edit->setPlainText(QStringLiteral("연락 주세요"));
    card.OnAddMessage();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("중복된 내용입니다.")});
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbOrderMsg"), "2");
    // one more blank is another text
    sink.clear();
    // The new text begins with one already saved, so the duplicate check has to compare whole
    // texts. Its quotes must also survive the way to the server and back.
    edit->setPlainText(QStringLiteral("연락 주세요 '곧'"));
    card.OnAddMessage();
    EXPECT_TRUE(sink.boxes.isEmpty());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(2), QStringLiteral("연락 주세요 '곧'"));
    EXPECT_EQ(edit->toPlainText(), QString());

    // a pick fills the edit
    list->setCurrentIndex(1);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("연락 주세요"));

    // cancelled: nothing goes
    sink.answers = {IDCANCEL};
    card.OnDeleteMessage();
    EXPECT_EQ(list->count(), 3);
    // OK: the selected one goes, the new first entry lands in the edit
    sink.clear();
    // Index 1 is still selected from the pick above, so '연락 주세요' is the one deleted and the text
    // with quotes moves up from index 2 to 1.
    card.OnDeleteMessage();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제하시겠습니까?")});
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), QStringLiteral("연락 주세요 '곧'"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("빨리 와주세요"));

    // an empty list: nothing asked, nothing sent, the text kept
    Sql("DELETE FROM tbOrderMsg");
    // The rows were removed behind the window's back, so the list has to be read again before it
    // can be empty.
    card.LoadSavedMessages();
    edit->setPlainText(QStringLiteral("남은 글"));
    sink.clear();
    card.OnDeleteMessage();
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("남은 글"));
}

// Follows one order window through an own rider, a partner's rider and a partner's rider without a
// position. The card is filled when the rider page is opened, and MapPageContent then takes the
// rider's place from it.
TEST_F(RiderWindows, OrderWindowsRiderPageLoadsTheCardAndTheMapTakesItsPosition)
{
    // Adds the document's object for an order already inserted on the server. Both are needed: the
    // window loads the order from the document, while a partner rider's card is asked from the
    // server by order id.
    auto put = [&](int id, int rider, bool partner) {
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = 1000;
        o->m_nState = 4;
        o->m_nRiderID = rider;
        o->m_bPartnerShare = partner;
        o->m_nRiderCompanyID = partner ? 1573 : 1000;
        doc->m_mapOrder[id] = std::move(o);
    };
    const int own = Order(1000, 501, 1000, 0);
    const int partner = Order(1000, 701, 1573, 1);
    put(own, 501, false);
    put(partner, 701, true);
    RecordingMessageSink sink;
    App().m_company.m_nOrderInitValue = 1;
    auto dlg = std::make_unique<CDlgOrderNew>(App());
    ASSERT_TRUE(dlg->Tab()->isTabEnabled(CDlgOrderNew::PageRider));
    // The card is not made with the window but on the first visit to the rider page, so code using
    // m_pRiderCard has to expect null before that.
    EXPECT_EQ(dlg->m_pRiderCard, nullptr);

    dlg->m_nOrderId = own;
    ASSERT_TRUE(dlg->LoadOrder());
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageRider);
    CChildRiderInfo* card = dlg->m_pRiderCard;
    ASSERT_TRUE(card);
    EXPECT_EQ(dlg->Tab()->widget(CDlgOrderNew::PageRider), card);
    EXPECT_EQ(card->m_nRiderID, 501);
    EXPECT_EQ(Text(card->Control(963)), QStringLiteral("김기사"));
    tagOrderMapContent map = dlg->MapPageContent();
    EXPECT_TRUE(map.bRider);
    EXPECT_EQ(map.nRiderX, 310000);
    EXPECT_EQ(map.nRiderY, 546000);
    EXPECT_EQ(map.nRiderNo, 11);

    // the partner program's rider through the order; its position converted,
    // drawn while it is among the riders on duty
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
    dlg->m_nOrderId = partner;
    ASSERT_TRUE(dlg->LoadOrder());
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageRider);
    EXPECT_EQ(dlg->m_pRiderCard, card); // made once
    EXPECT_EQ(Text(card->Control(963)), QStringLiteral("제휴기사"));
    // The card has rider 701's position by now, but he is not among the active riders, so the map
    // must not draw him yet.
    EXPECT_FALSE(dlg->MapPageContent().bRider);
    auto followed = std::make_unique<CObjRider>();
    followed->m_nRiderID = 701;
    doc->m_mapActiveRider[701] = std::move(followed);
    // Asked again without reloading the card: adding the rider to the active ones is enough for
    // him to be drawn, so that list is looked up on each request.
    map = dlg->MapPageContent();
    const QPoint expected = CPloverApp::LonLatToMap(127.02761, 37.49795);
    EXPECT_TRUE(map.bRider);
    EXPECT_EQ(map.nRiderX, expected.x());
    EXPECT_EQ(map.nRiderY, expected.y());

    // without a position the rider is not drawn, not at the previous one's place
    Sql("UPDATE rider_status SET lon_micro = 0, lat_micro = 0 WHERE rider_id = 701");
    // The page is left and opened again to make the card read the zeroed position. Rider 701 stays
    // on the active list, so the missing position alone has to keep him off the map.
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageToday);
    dlg->Tab()->setCurrentIndex(CDlgOrderNew::PageRider);
    EXPECT_FALSE(dlg->MapPageContent().bRider);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
}

// ---- the rider notice ---------------------------------------------------------------

class RiderNotice : public RiderWindows {
protected:
    void SetUp() override
    {
        RiderWindows::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in the temporary directory, so a test neither reads nor changes
        // the user's own profile.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        frame = std::make_unique<CMainFrame>(App());
        view = new CViewHome(frame.get());
        frame->SetDocument(doc.get());
        // The offices get different centre codes, 10 for 1000 and 1002 and 30 for 3000. The
        // application's own company has 10, which the double-click test depends on.
        for (int id : {1000, 1002, 3000}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = id == 3000 ? 3000 : 1000;
            c->m_nCenterCode = id == 3000 ? 30 : 10;
            doc->m_mapAllCompany[id] = std::move(c);
        }
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 1000;
        own->m_nParentCode = 1000;
        doc->m_mapOurCompany[1000] = std::move(own);
        sources.doc = doc.get();
        CCellSources::SetCurrent(&sources);
        SetBoardOpeners(App(), view);
        // Takes the place of running the dialog: it is set up, its order id is noted, and
        // m_fnInside may work with it while it exists. Everything happens within the command that
        // opened it, so a test can check results right after.
        CDlgSimpleGongji::s_fnRun = [this](CDlgSimpleGongji& dlg) {
            dlg.OnInitDialog();
            opened << dlg.m_nOrderID;
            if (m_fnInside)
                m_fnInside(dlg);
        };
    }
    void TearDown() override
    {
        // The hook and the cell sources refer to this fixture and are cleared first. The frame was
        // given the document, so it goes before the base class destroys that document.
        CDlgSimpleGongji::s_fnRun = nullptr;
        CCellSources::SetCurrent(nullptr);
        frame.reset();
        RiderWindows::TearDown();
        CProfile::SetFileOverride(QString());
    }
    // The order on the board: the server's row and the document's object.
    CObjOrder* Put(int id, int company, int state, int rider)
    {
        // Only the document's object is made here; a test that needs the server's row gets it from
        // Order and passes the id in. The document owns the object, and the returned pointer is
        // valid until that entry is replaced or removed.
        auto o = std::make_unique<CObjOrder>();
        o->m_nOrderID = id;
        o->m_nCompanyID = company;
        o->m_nState = short(state);
        o->m_nRiderID = rider;
        o->m_strStartName = QStringLiteral("출발상호");
        o->m_strStartDong = QStringLiteral("역삼동");
        o->m_strStartPhone2 = QStringLiteral("101");
        o->m_strDestGuide = QStringLiteral("정문 앞");
        o->m_strRemark = QStringLiteral("처음");
        CObjOrder* p = o.get();
        doc->m_mapOrder[id] = std::move(o);
        return p;
    }

    // Gives the board's cells the test's document and ignores requests to load a rider.
    class Sources : public CCellSources {
    public:
        CPloverDoc* GetDocument() const override { return doc; }
        void LoadRider(int) const override {}
        CPloverDoc* doc = nullptr;
    };
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    CViewHome* view = nullptr;
    Sources sources;
    QList<int> opened;
    std::function<void(CDlgSimpleGongji&)> m_fnInside;
};

TEST_F(RiderNotice, OpensFromTheCommandWithTheOrdersTextsRiderAndPhrases)
{
    Sql("INSERT INTO tbRemark (company_id, remark) VALUES (1000, '파손 주의'), (1000, '경비실 맡김')");
    const int id = Order(1000, 501, 1000, 0);
    Put(id, 1000, 4, 501);
    // These two orders exist only in the document. The notice must therefore count the rider's
    // orders from there, unlike the rider card, which reads its list from the server.
    Put(id + 1000, 1000, 3, 501); // another order the rider holds
    Put(id + 1001, 1000, 6, 501);
    view->ReloadAllRows();
    ASSERT_TRUE(view->FindRecord(id));
    // The click makes this order the current one, and the command has to be offered for it before
    // it is run below.
    view->OnRowClick(view->FindRecord(id), CRecordHome::kCustomer);
    ASSERT_TRUE(view->IsStateCommandBuilt(32908));

    RecordingMessageSink sink;
    // Runs inside ChangeOrderState, while the notice is open. The sink is made beforehand and
    // collects the messages of all steps in here, in order.
    m_fnInside = [&](CDlgSimpleGongji& dlg) {
        EXPECT_EQ(Text(dlg.Control(920)), QStringLiteral("출발상호"));
        EXPECT_EQ(Text(dlg.Control(927)), QStringLiteral("역삼동"));
        EXPECT_EQ(Text(dlg.Control(2017)), QStringLiteral("101"));
        EXPECT_EQ(Text(dlg.Control(823)), QStringLiteral("정문 앞"));
        EXPECT_EQ(Text(dlg.Control(880)), QStringLiteral("처음"));
        EXPECT_EQ(Text(dlg.Control(963)), QStringLiteral("김기사"));
        EXPECT_EQ(Text(dlg.Control(794)), QStringLiteral("02-111-2222"));
        EXPECT_EQ(dlg.Grid()->GetModel()->rowCount(), 2); // states 4 and 3, not 6
        ASSERT_EQ(dlg.RemarkList()->count(), 2);
        EXPECT_EQ(dlg.RemarkList()->itemText(0), QStringLiteral("파손 주의"));
        // the remark text stays as the order had it until a pick
        EXPECT_EQ(Text(dlg.Control(880)), QStringLiteral("처음"));

        // a terminal message empties the message here too
        dlg.MessageEdit()->setPlainText(QStringLiteral("공지 '하나'"));
        // In the rider card the same send keeps the text. The notice clears it, and the byte
        // counter has to follow.
        dlg.OnSendTerminal();
        EXPECT_EQ(dlg.MessageEdit()->toPlainText(), QString());
        EXPECT_EQ(Text(dlg.Control(1165)), QStringLiteral("  0"));

        // a phrase already listed is refused; a pick and 적용 change the order
        dlg.RemarkEdit()->setPlainText(QStringLiteral("파손 주의"));
        // Refused with '중복된 내용입니다.' and without a new row: tbRemark still has two at the end.
        dlg.OnAddRemark();
        dlg.RemarkList()->setCurrentIndex(1);
        EXPECT_EQ(dlg.RemarkEdit()->toPlainText(), QStringLiteral("경비실 맡김"));
        dlg.OnApplyRemark();
        // an empty remark clears the order's
        dlg.RemarkEdit()->clear();
        dlg.OnApplyRemark();
    };
    view->ChangeOrderState(32908);
    EXPECT_EQ(opened, QList<int>{id});
    // One message for each step that speaks: the terminal send, the refused phrase, and the two
    // remark changes. The pick from the list says nothing.
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("메시지를 전송하였습니다."), QStringLiteral("중복된 내용입니다."),
                                         QStringLiteral("적요수정이 완료되었습니다.."),
                                         QStringLiteral("적요수정이 완료되었습니다..")}));
    // Clearing the remark is logged like any other change, with nothing between the brackets.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(description, '|' ORDER BY log_id) FROM tbOrderLog"
                                    " WHERE order_id = %1")
                         .arg(id)),
              QStringLiteral("적요 수정 (경비실 맡김)|적요 수정 ()"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT remark FROM tbOrder WHERE order_id = %1").arg(id)), QString());
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbRemark"), "2");
}

TEST_F(RiderNotice, DoubleClickOnAHandedOverOrderOfTheOwnCentreOnly)
{
    // branch 1002 of the office works in another call centre
    doc->m_mapAllCompany[1002]->m_nCenterCode = 20;
    for (int id : {1000, 1002}) {
        auto own = std::make_unique<CObjCompany>(*doc->m_mapAllCompany[id]);
        doc->m_mapOurCompany[id] = std::move(own);
    }
    struct Case {
        const char* name;
        int shareKind;
        int passTo;
        int riderCompany;
        bool opens;
    };
    // Own centre is 10. Passing to 1000 (centre 10) opens the notice with share kind 3 or 4,
    // passing to 1002 (centre 20) does not. In the last case only the rider belongs to the office,
    // and that is not enough.
    const Case cases[] = {
        {"handed over to the own centre", 3, 1000, 0, true},
        {"ⓢ패스 to the own centre", 4, 1000, 0, true},
        {"handed over to another centre of the office", 3, 1002, 0, false},
        {"another office's order its rider carries, not handed over", 1, 0, 1000, false},
    };
    int id = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own id, from 801 up, so an order left on the board by an earlier case
        // cannot be taken for this one.
        CObjOrder* o = Put(++id, 3000, 3, c.riderCompany ? 501 : 0);
        o->m_nShareKind = short(c.shareKind);
        o->m_bOtherCompany = true;
        o->m_nPassCompanyID = c.passTo;
        o->m_nRiderCompanyID = c.riderCompany;
        view->ReloadAllRows();
        ASSERT_TRUE(view->FindRecord(id));
        opened.clear();
        view->OnRowDoubleClick(view->FindRecord(id), CRecordHome::kCustomer);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        // The count alone would accept a notice opened for a different order, so the id is checked
        // too.
        EXPECT_EQ(opened.contains(id), c.opens);
        // the check column opens nothing
        opened.clear();
        view->OnRowDoubleClick(view->FindRecord(id), CRecordHome::kCheck);
        EXPECT_TRUE(opened.isEmpty());
    }
}

} // namespace
