// Memos and important places against the real database: the round trip of
// a memo's text, the 255-character limit on both sides, the writer, places
// by filter, registering a place as a customer once, a change that keeps
// what the dialog does not show, and another head office's rows.
#include "MemoFixture.h"

#include "controls/CDlgFindWord.h"
#include "controls/CRecordCuInportance.h"
#include "core/CObjUserData.h"
#include "customers/CChildCMemo.h"
#include "customers/CChildCuInportance.h"
#include "customers/CDlgCuInporAdd.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CCustomerService.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>

using namespace memos;

namespace {

// Reads back with plain SQL what the panels and the service wrote, so a check does not depend on
// the code under test. The helpers turn rows into one string or one sorted list that a single
// comparison can cover.
class MemosAndPlaces : public MemoFixture {
protected:
    // Joins the customer's memos as writer:content in memo_id order, so two memos read
    // demo:a|demo:b. string_agg over no rows gives NULL, which the tests expect to come back as an
    // empty string.
    QString Memos(int customer) const
    {
        return Scalar(QStringLiteral("SELECT string_agg(writer || ':' || content, '|' ORDER BY memo_id) FROM "
                                     "customer_memos WHERE customer_id = %1")
                          .arg(customer));
    }
    // concat_ws leaves out NULL columns but keeps empty strings, so an empty contact shows as two
    // bars side by side. A place that is gone has no row, and the tests read that as an empty
    // string.
    QString PlaceRow(int place) const
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', name, contact, dong, pos_x, pos_y, code1, code2, phone2)"
                                     " FROM customer_important_places WHERE place_id = %1")
                          .arg(place));
    }
    // Sorts the ids, so a comparison does not depend on the order in which the service returns its
    // rows. A failed call and an empty list both end as an empty vector here.
    static std::vector<int> Ids(const CResult<std::vector<CCustomerService::tagImportantPlaceRow>>& r)
    {
        std::vector<int> ids;
        for (const auto& p : r.Value())
            ids.push_back(p.nPlaceID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(MemosAndPlaces, MemoTextsRoundTripWithinTheLimit)
{
    CChildCMemo panel(App());
    panel.OnInitDialog();
    // The panel stands alone in this test, so the customer that the order window would hand over
    // is set by hand.
    panel.m_nCustomerID = own;
    auto* edit = qobject_cast<QPlainTextEdit*>(panel.Control(CChildCMemo::IDC_MEMO));
    struct Case {
        const char* name;
        QString text;
        bool stored;
    };
    // The first text would end the SQL string early if it were pasted in unquoted, so it must come
    // back character for character. The other two lie on each side of the limit. The syllable
    // takes three bytes in UTF-8, so the accepted 255 are 765 bytes: characters are counted, not
    // bytes.
    const Case cases[] = {
        {"apostrophes and a backslash", QStringLiteral("it's 김's \\ '; DROP TABLE customer_memos; --"), true},
        {"255 characters", QString(255, QChar(u'가')), true},
        {"256 characters", QString(256, QChar(u'가')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages gather in the sink and memos in the table, so both are emptied before each
        // case. Otherwise the exact comparisons below would also see the case before.
        sink.clear();
        Sql("DELETE FROM customer_memos");
        edit->setPlainText(c.text);
        panel.OnBnClickedAdd();
        if (c.stored) {
            EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
            EXPECT_EQ(Memos(own), QStringLiteral("demo:") + c.text);
            ASSERT_EQ(panel.Grid()->GetModel()->GetRecordCount(), 1);
            EXPECT_EQ(edit->toPlainText(), QString()) << "back to adding";
        } else {
            // A refusal has to come before anything is written: one message, no row, and the typed
            // text untouched.
            EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("255자 이하로 입력해 주세요")});
            EXPECT_EQ(Memos(own), QString());
            EXPECT_EQ(edit->toPlainText(), c.text) << "the text stays for a fix";
        }
    }

    // The same limit on a change, in the panel and on the server.
    CCustomerService service(App());
    // Added past the panel, so the grid does not know the memo until LoadMemos. The last case
    // above stored nothing, which makes this the customer's only memo and record 0 the right row.
    const int id = service.AddCustomerMemo(own, QStringLiteral("demo"), QStringLiteral("처음")).Value();
    ASSERT_GT(id, 0);
    panel.LoadMemos();
    CReportRecord* row = panel.Grid()->GetModel()->GetRecord(0);
    // The double-click chooses the memo that OnBnClickedEdit will change and puts its stored text
    // into the edit, so the new text has to be set after it.
    panel.OnRowDblClicked(row);
    sink.clear();
    edit->setPlainText(QString(256, QChar(u'a')));
    panel.OnBnClickedEdit();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("255자 이하로 입력해 주세요")});
    // Called directly, the service meets the same length without the panel's check in front of it.
    EXPECT_FALSE(service.UpdateCustomerMemo(id, QString(256, QChar(u'a'))));
    EXPECT_FALSE(service.AddCustomerMemo(own, QStringLiteral("demo"), QString(256, QChar(u'a'))));
    EXPECT_TRUE(service.UpdateCustomerMemo(id, QString(255, QChar(u'a'))));
    // One entry without a bar also shows that the refused add left no second memo behind.
    EXPECT_EQ(Memos(own), QStringLiteral("demo:") + QString(255, QChar(u'a')));
}

TEST_F(MemosAndPlaces, TheWriterIsTheSessionsOperator)
{
    CCustomerService service(App());
    // The writer passed in has no say: the row gets the operator of the session, demo.
    ASSERT_TRUE(service.AddCustomerMemo(own, QStringLiteral("someone_else"), QStringLiteral("누가 썼나")));
    EXPECT_EQ(Memos(own), QStringLiteral("demo:누가 썼나"));
    const auto memos = service.CustomerMemos(own);
    ASSERT_EQ(memos.Value().size(), 1u);
    EXPECT_EQ(memos.Value()[0].strWriter, QStringLiteral("demo"));
    EXPECT_TRUE(memos.Value()[0].dtWritten.isValid());
}

TEST_F(MemosAndPlaces, PlacesByEachFilter)
{
    // Each place belongs to a different customer, so the ids in a result tell which customers a
    // filter reached. The fifth place, of the other head office, is expected in no result, so its
    // id is not kept.
    const int p1 = NewPlace(own, "내 거래처");
    const int p2 = NewPlace(sameDept, "부서 거래처");
    const int p3 = NewPlace(otherDept, "다른부서 거래처");
    const int p4 = NewPlace(alone, "혼자 거래처");
    NewPlace(foreign, "누리 거래처");
    CCustomerService service(App());
    struct Case {
        int customer, filter;
        std::vector<int> ids;
    };
    // For own, filter 0 gives its own place, 1 adds the one of the same department and 2 adds the
    // other department's. The answer depends on who asks: otherDept with filter 1 gets only p3.
    // The customer alone has nobody to add, and customer 0 gets nothing. The expected ids are in
    // ascending order because Ids sorts.
    const Case cases[] = {
        {own, 0, {p1}},         {own, 1, {p1, p2}},  {own, 2, {p1, p2, p3}},
        {otherDept, 1, {p3}},   {alone, 1, {p4}},    {alone, 2, {p4}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "customer " << c.customer << " filter " << c.filter);
        EXPECT_EQ(Ids(service.ImportantPlaces(c.customer, c.filter)), c.ids);
    }
    // A row carries what the order window is given.
    const auto rows = service.ImportantPlaces(own, 0);
    ASSERT_EQ(rows.Value().size(), 1u);
    const auto& r = rows.Value()[0];
    EXPECT_EQ(QStringList({r.strName, r.strContact, r.strDept, r.strTel, r.strTel2, r.strDong, r.strMap, r.strCode1,
                           r.strCode2}),
              QStringList({"내 거래처", "김담당", "총무", "0212340000", "01099998888", "역삼동", "역삼동 1-1", "T10",
                           "T11"}));
    EXPECT_EQ(r.nX, 310000);
    EXPECT_EQ(r.nY, 546000);
    EXPECT_EQ(r.nRegistered, 0);
}

TEST_F(MemosAndPlaces, APlaceIsRegisteredAsACustomerOnce)
{
    const int place = NewPlace(own, "등록할 거래처");
    CChildCuInportance panel(App(), nullptr);
    panel.OnInitDialog();
    panel.m_nCustomerID = own;
    panel.m_nFilter = 0;
    panel.writeControls();
    panel.LoadPlaces();
    QStringList offered;
    // answer and offered are captured by reference: the test changes answer between two
    // right-clicks and reads offered after each. An answer of 0 stands for a menu closed without a
    // choice.
    int answer = CChildCuInportance::ID_REGISTER;
    panel.m_fnRunMenu = [&](QMenu& menu, const QPoint&) {
        offered.clear();
        for (const QAction* a : menu.actions())
            offered << a->text();
        return answer;
    };
    // Fetched anew for each click, since registering reloads the grid and a record pointer kept
    // from before could be stale.
    auto firstRow = [&] { return panel.Grid()->GetModel()->GetRecord(0); };
    ASSERT_EQ(panel.Grid()->GetModel()->GetRecordCount(), 1);
    panel.OnRowRClicked(firstRow(), {});
    EXPECT_EQ(offered, QStringList({"출발지로 이동", "도착지로 이동", "고객으로 등록"}));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객으로 등록 되었습니다.")});
    // registered_customer leads from the place to the customer made from it. A missing link would
    // read as 0, and the assertion below then stops the test before it looks up customer 0.
    const int customer = Scalar(QStringLiteral("SELECT registered_customer FROM customer_important_places WHERE "
                                               "place_id = %1").arg(place)).toInt();
    ASSERT_GT(customer, 0);
    // The contact of the place becomes the customer's manager and its dong the base_dong, and the
    // new customer belongs to the branch.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', company_id, name, tel, tel2, base_dong, manager, pos_x)"
                                    " FROM customers WHERE customer_id = %1").arg(customer)),
              QStringLiteral("%1|등록할 거래처|0212340000|01099998888|역삼동|김담당|310000").arg(kBranch));

    // reloaded: the menu no longer offers it, and the server refuses a second time
    ASSERT_EQ(panel.Grid()->GetModel()->GetRecordCount(), 1);
    answer = 0;
    panel.OnRowRClicked(firstRow(), {});
    EXPECT_EQ(offered, QStringList({"출발지로 이동", "도착지로 이동"}));
    // The menu only leaves the entry out. This call goes past it, so the refusal has to come from
    // the service or the database, and the count by name shows that no second customer was made.
    EXPECT_FALSE(CCustomerService(App()).RegisterPlaceAsCustomer(place));
    EXPECT_EQ(Scalar("SELECT count(*) FROM customers WHERE name = '등록할 거래처'"), QStringLiteral("1"));
}

// Five rounds on the same two places: change, add, cancelled delete, change of a place that is
// gone, delete. Each round starts from what the one before left, so their order matters to the
// expected rows and counts.
TEST_F(MemosAndPlaces, ChangingAPlaceKeepsItsPositionAndFurtherTexts)
{
    const int place = NewPlace(own, "바꿀 거래처");
    const int other = NewPlace(own, "그대로 거래처");
    CChildCuInportance panel(App(), nullptr);
    panel.OnInitDialog();
    panel.m_nCustomerID = own;
    panel.m_strCustomerName = QStringLiteral("메모상회");
    panel.m_nFilter = 0;
    panel.writeControls();
    panel.LoadPlaces();
    // the dialog as the operator uses it: one text changed, then a button
    std::function<void(CDlgCuInporAdd&)> act;
    int result = -1;
    // Takes the place of the modal loop: types the new name, runs the round's act and returns the
    // dialog's result. A dialog that was not accepted has the result 0, which the later rounds
    // read as still open. act must be set before the double-click, as calling an empty
    // std::function throws.
    panel.m_pfnRunModal = [&](QDialog& d) {
        auto& dlg = static_cast<CDlgCuInporAdd&>(d);
        qobject_cast<QLineEdit*>(dlg.Control(CDlgCuInporAdd::IDC_NAME))->setText(QStringLiteral("바뀐 거래처"));
        act(dlg);
        result = dlg.result();
        return result;
    };
    // Looks a place up by its id each time, because the grid is reloaded between rounds. nullptr
    // means that the grid does not hold the place.
    auto rowOf = [&](int id) -> CReportRecord* {
        for (int i = 0; i < panel.Grid()->GetModel()->GetRecordCount(); ++i) {
            auto* r = static_cast<CRecordCuInportance*>(panel.Grid()->GetModel()->GetRecord(i));
            if (r->m_nPlaceID == id)
                return r;
        }
        return nullptr;
    };

    act = [](CDlgCuInporAdd& d) { d.OnBnClickedEdit(); };
    panel.OnRowDblClicked(rowOf(place));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메모상회 고객의 주요거래처를 수정 하시겠습니까?")});
    EXPECT_EQ(result, QDialog::Accepted);
    // Only the name differs from what NewPlace stored. The position, the two codes and the second
    // phone were not typed in, yet the save must not lose them.
    EXPECT_EQ(PlaceRow(place), QStringLiteral("바뀐 거래처|김담당|역삼동|310000|546000|T10|T11|01099998888"));
    EXPECT_EQ(PlaceRow(other), QStringLiteral("그대로 거래처|김담당|역삼동|310000|546000|T10|T11|01099998888"));
    ASSERT_NE(rowOf(place), nullptr) << "the page was reloaded";

    // 추가 makes a new place like it; the double-clicked one stays
    sink.clear();
    act = [](CDlgCuInporAdd& d) { d.OnBnClickedAdd(); };
    panel.OnRowDblClicked(rowOf(other));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메모상회 고객의 주요거래처에 등록 하시겠습니까?")});
    // By now the first place carries the same name as the new one, so both known ids are excluded.
    // The new place took over the position, while its codes are empty strings, hence the two bars
    // at the end.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', pos_x, pos_y, code1, code2) FROM customer_important_places"
                                    " WHERE name = '바뀐 거래처' AND place_id NOT IN (%1, %2)").arg(place).arg(other)),
              QStringLiteral("310000|546000||"));
    EXPECT_EQ(PlaceRow(other), QStringLiteral("그대로 거래처|김담당|역삼동|310000|546000|T10|T11|01099998888"));
    EXPECT_EQ(panel.Grid()->GetModel()->GetRecordCount(), 3);

    // A cancelled question changes nothing and leaves the dialog open.
    sink.clear();
    sink.answers = {IDCANCEL};
    act = [](CDlgCuInporAdd& d) { d.OnBnClickedDelete(); };
    panel.OnRowDblClicked(rowOf(other));
    EXPECT_EQ(result, 0) << "not closed";
    EXPECT_FALSE(PlaceRow(other).isEmpty());

    // A place that is gone meanwhile: the refusal is said, the dialog stays.
    Sql(QStringLiteral("DELETE FROM customer_important_places WHERE place_id = %1").arg(other));
    sink.clear();
    act = [](CDlgCuInporAdd& d) { d.OnBnClickedEdit(); };
    // The row was deleted behind the panel's back, so the grid still has its record and rowOf
    // finds it. After the failed change rowOf returns nullptr, which shows that the list is read
    // again even when nothing was saved.
    panel.OnRowDblClicked(rowOf(other));
    EXPECT_EQ(sink.texts(), QStringList({QStringLiteral("메모상회 고객의 주요거래처를 수정 하시겠습니까?"),
                                         QStringLiteral("주요거래처를 수정하지 못했습니다.")}));
    EXPECT_EQ(result, 0) << "not closed";
    EXPECT_EQ(rowOf(other), nullptr) << "the page shows what the server holds";

    // 삭제 after its question.
    sink.clear();
    act = [](CDlgCuInporAdd& d) { d.OnBnClickedDelete(); };
    panel.OnRowDblClicked(rowOf(place));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("메모상회 고객의 주요거래처에서 삭제 하시겠습니까?")});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(PlaceRow(place), QString());
}

TEST_F(MemosAndPlaces, APickedDongGivesThePlaceItsNewPosition)
{
    const int place = NewPlace(own, "옮길 거래처");
    CDlgCuInporAdd dlg(App(), nullptr);
    dlg.m_nCustomerID = own;
    dlg.m_nPlaceID = place;
    dlg.m_strName = QStringLiteral("옮길 거래처");
    dlg.m_strDong = QStringLiteral("삼성");
    dlg.m_nPosX = 310000;
    dlg.m_nPosY = 546000;
    dlg.OnInitDialog();
    dlg.show();
    QWidget* edit = dlg.Control(CDlgCuInporAdd::IDC_DONG);
    // Enter in the dong edit brings up the search window, placed just below the edit and 200
    // pixels to the left of it.
    dlg.OnDongEnter();
    ASSERT_NE(dlg.FindWord(), nullptr);
    EXPECT_EQ(dlg.FindWord()->m_strKind, QStringLiteral("주요거래처 관리"));
    EXPECT_EQ(dlg.FindWord()->pos(), edit->mapToGlobal(QPoint(-200, edit->height())));

    // one match is taken at once: its dong and position
    std::vector<std::unique_ptr<CObjUserData>> places;
    // m_nCol5 and m_nCol6 carry x and y, as the checks on m_nPosX and m_nPosY show. The vector
    // owns the entries and is lent by pointer, so it has to live through the search.
    places.push_back(std::make_unique<CObjUserData>());
    places.back()->m_strSido = QStringLiteral("서울");
    places.back()->m_strDong = QStringLiteral("삼성동");
    places.back()->m_nCol5 = 320500;
    places.back()->m_nCol6 = 545500;
    // The word is only the beginning of the dong's name. It fits a single entry, so the call
    // returns 1 and fills in the edit and the position without a pick by the operator.
    EXPECT_EQ(dlg.FindWord()->SearchUserData(QStringLiteral("삼성"), &places), 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text(), QStringLiteral("삼성동"));
    EXPECT_EQ(dlg.m_nPosX, 320500);
    EXPECT_EQ(dlg.m_nPosY, 545500);
    // the dialog's texts as they stand (contact and phone 2 left empty here)
    dlg.OnBnClickedEdit();
    // The test gave the dialog no codes, yet T10 and T11 are still there: a change leaves them
    // alone. Contact and second phone are written even when empty.
    EXPECT_EQ(PlaceRow(place), QStringLiteral("옮길 거래처||삼성동|320500|545500|T10|T11|"));
}

TEST_F(MemosAndPlaces, AnotherHeadOfficesCustomerIsNeitherReadNorChanged)
{
    const int place = NewPlace(foreign, "누리 거래처");
    Sql(QStringLiteral("INSERT INTO customer_memos (customer_id, writer, content) VALUES (%1, 'nuri', '누리 메모')")
            .arg(foreign));
    // The memo just inserted has the highest id.
    const int memo = Scalar("SELECT max(memo_id) FROM customer_memos").toInt();
    const QString placeBefore = PlaceRow(place);
    CCustomerService service(App());

    // A refused read must differ from an empty list, so the result itself is false, while Value()
    // can still be read and is empty.
    const auto memos = service.CustomerMemos(foreign);
    EXPECT_FALSE(memos);
    EXPECT_TRUE(memos.Value().empty());
    for (int filter : {0, 1, 2}) {
        const auto places = service.ImportantPlaces(foreign, filter);
        EXPECT_FALSE(places);
        EXPECT_TRUE(places.Value().empty());
    }
    EXPECT_FALSE(service.AddCustomerMemo(foreign, QStringLiteral("demo"), QStringLiteral("끼어듦")));
    EXPECT_FALSE(service.UpdateCustomerMemo(memo, QStringLiteral("바꿈")));
    EXPECT_FALSE(service.DeleteCustomerMemo(memo));
    CCustomerService::tagImportantPlace p;
    // The request names a customer of the operator's own branch, but the place belongs to the
    // other head office. The stored owner has to decide; going by nCustomerId alone would move the
    // place over.
    p.nCustomerId = own;
    p.strName = QStringLiteral("가로챔");
    EXPECT_FALSE(service.EditImportantPlace(place, p));
    EXPECT_FALSE(service.RegisterPlaceAsCustomer(place));
    EXPECT_FALSE(service.DeleteImportantPlace(place));
    // The other way round: a new place for a customer of the other head office.
    p.nCustomerId = foreign;
    EXPECT_FALSE(service.SaveImportantPlace(p));
    EXPECT_FALSE(sink.boxes.isEmpty()) << "the refusals were shown";

    EXPECT_EQ(Memos(foreign), QStringLiteral("nuri:누리 메모"));
    EXPECT_EQ(PlaceRow(place), placeBefore);
    // The one place is the one from NewPlace, so the refused SaveImportantPlace added none. The
    // count after it covers the customer that RegisterPlaceAsCustomer would have made.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customer_important_places WHERE customer_id = %1")
                         .arg(foreign)),
              QStringLiteral("1"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM customers WHERE name IN ('누리 거래처', '가로챔')"), QStringLiteral("0"));
}

} // namespace
