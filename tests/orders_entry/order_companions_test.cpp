// The small dialogs around an order: reservation time, cancellation reason,
// customer fare change, via points, outside rider, and the tax-invoice
// request of the order window.
#include "controls/CDlgFindWord.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgCancle.h"
#include "orders/entry/CDlgCuAddCost.h"
#include "orders/entry/CDlgExternalRInfo.h"
#include "orders/entry/CDlgKyoung.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/CDlgOrderR.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

namespace {

// Drives the small dialogs around an order without running them modally: a test sets public
// members, calls OnInitDialog to fill the controls, edits those, then calls the confirming handler
// or sends a key and compares members, result() and message boxes. RecordingMessageSink collects
// the boxes and hands back scripted answers, so it is cleared wherever the boxes of a single step
// are counted. Tests on plain dialogs need no database, while those on the OrderCompanions fixture
// also check the rows a dialog leaves behind. Several tests reuse one dialog over successive
// openings, so their steps depend on the state left by earlier ones.
TEST(OrderReservation, APastMinuteIsRefusedTheNextAccepted)
{
    RecordingMessageSink sink;
    // The 30 seconds matter: a picked 10:15 means 10:15:00, half a minute before now, and is
    // refused, while 10:16:00 is the first whole minute that passes.
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 15, 30));
    struct Case { QTime picked; bool accepted; };
    const Case cases[] = {{QTime(10, 15), false}, {QTime(9, 59), false}, {QTime(10, 16), true}, {QTime(23, 0), true}};
    for (const Case& c : cases) {
        CDlgOrderR dlg;
        dlg.m_nOrderNo = 4711;
        // A fixed clock keeps the expected results independent of the real time; OnInitDialog also
        // takes the picker's starting value from it.
        dlg.m_fnNow = [&] { return now; };
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("896"))->text(), QStringLiteral("4711"));
        EXPECT_EQ(dlg.Picker()->dateTime(), now);
        // setTime leaves the date alone, so 9:59 means this morning and is in the past, not
        // tomorrow.
        dlg.Picker()->setTime(c.picked);
        dlg.WaitCheck()->setChecked(true);
        sink.clear();
        EXPECT_EQ(dlg.OnOK(), c.accepted) << qPrintable(c.picked.toString());
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(sink.boxes.size(), c.accepted ? 0 : 1);
        if (!c.accepted) {
            EXPECT_EQ(sink.boxes[0].text, QStringLiteral("예약된 시간이 현제시간보다 이전입니다.\n\n시스템 시계를 확인해 주세요."));
            EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        }
        // The members are filled from the controls in the refused cases too, so a caller has to go
        // by the result and not by m_tReserve.
        EXPECT_EQ(dlg.m_tReserve, QDateTime(now.date(), c.picked));
        EXPECT_TRUE(dlg.m_bWait);
    }
    // exactly now is accepted
    CDlgOrderR dlg;
    // The untouched picker holds the clock's own 10:15:00. Equal times pass, so the refusal is for
    // strictly earlier ones.
    dlg.m_fnNow = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 15)); };
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.OnOK());
}

TEST(OrderCancelReason, EnterAndOkGiveTheText)
{
    CDlgCancle dlg;
    EXPECT_TRUE(dlg.m_strReason.isEmpty());
    dlg.ReasonEdit()->setText(QStringLiteral("고객 변심 (재주문 예정)"));
    // Return inside the edit has to copy the text into m_strReason before the dialog closes, as
    // the caller reads the member and not the control.
    QTest::keyClick(dlg.ReasonEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(dlg.m_strReason, QStringLiteral("고객 변심 (재주문 예정)"));
}

TEST(CustomerFareChange, FareMustBeAnIntegerInRange)
{
    RecordingMessageSink sink;
    struct Case { const char* text; bool accepted; int cost; };
    // Both ends of the range, 0 and 9999999, are accepted. One above, a negative number, a
    // thousands comma and an empty text are refused, and then m_nCost keeps the 1234 it was opened
    // with.
    const Case cases[] = {{"15000", true, 15000}, {"0", true, 0}, {"9999999", true, 9999999},
                          {"10000000", false, 1234}, {"-1", false, 1234}, {"12,000", false, 1234}, {"", false, 1234}};
    for (const Case& c : cases) {
        CDlgCuAddCost dlg;
        dlg.m_nCost = 1234;
        dlg.m_strMemo = QStringLiteral("기존 메모");
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.CostEdit()->text(), QStringLiteral("1234"));
        EXPECT_EQ(dlg.MemoEdit()->toPlainText(), QStringLiteral("기존 메모"));
        dlg.CostEdit()->setText(QString::fromUtf8(c.text));
        // The memo is changed in the refused cases as well: finding the old one in m_strMemo
        // afterwards shows that a bad fare holds back both fields, not just the number.
        dlg.MemoEdit()->setPlainText(QStringLiteral("할인 요청"));
        sink.clear();
        EXPECT_EQ(dlg.OnOK(), c.accepted) << c.text;
        EXPECT_EQ(sink.boxes.isEmpty(), c.accepted) << c.text;
        EXPECT_EQ(dlg.m_nCost, c.cost) << c.text;
        EXPECT_EQ(dlg.m_strMemo, c.accepted ? QStringLiteral("할인 요청") : QStringLiteral("기존 메모"));
    }
    // Enter does not close it
    CDlgCuAddCost dlg;
    dlg.OnInitDialog();
    // The dialog must be shown first, since isVisible would be false for a hidden one whatever
    // Return did.
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
}

// A via point typed in and added as it is.
void AddVia(CDlgKyoung& dlg, const QString& dong)
{
    dlg.DongEdit()->setText(dong);
    dlg.AddTyped();
}

TEST(ViaEditor, ListConfirmsInOrderAndComesBack)
{
    RecordingMessageSink sink;
    CDlgKyoung dlg;
    dlg.OnInitDialog();
    for (const char* d : {"역삼동", "삼성동", "잠실동"})
        AddVia(dlg, QString::fromUtf8(d));
    // Confirming joins the entries with '/' in list order, and the next OnInitDialog splits the
    // same member back into rows, so both must agree on the separator.
    dlg.OnConfirm();
    EXPECT_EQ(dlg.m_strKyoung, QStringLiteral("역삼동/삼성동/잠실동"));
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Entries(), (QStringList{"역삼동", "삼성동", "잠실동"}));

    // 삭제 with no selection, then with one
    dlg.OnBnClickedDelete();
    // The sink has not been cleared since the start, so a single text also proves that adding and
    // confirming raised no box.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("선택된 내용이 없습니다.")});
    // Rows count from 0, so row 1 is 삼성동 and its two neighbours stay in order.
    dlg.List()->setCurrentRow(1);
    dlg.OnBnClickedDelete();
    EXPECT_EQ(dlg.Entries(), (QStringList{"역삼동", "잠실동"}));

    // Enter adds the typed text as it is, an empty one too
    dlg.show();
    dlg.DongEdit()->setText(QStringLiteral("방배동"));
    QTest::keyClick(dlg.DongEdit(), Qt::Key_Return);
    EXPECT_TRUE(dlg.DongEdit()->text().isEmpty());
    // The first Return emptied the edit, so this one appends an empty entry. Joined, it shows up
    // as the trailing '/' of the confirmed text.
    QTest::keyClick(dlg.DongEdit(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    dlg.OnConfirm();
    EXPECT_EQ(dlg.m_strKyoung, QStringLiteral("역삼동/잠실동/방배동/"));

    // 닫기 keeps the last confirmed text
    dlg.OnInitDialog();
    AddVia(dlg, QStringLiteral("서교동"));
    // The added 서교동 lives only in the list until a confirm, so rejecting leaves m_strKyoung as it
    // was.
    dlg.reject();
    EXPECT_EQ(dlg.m_strKyoung, QStringLiteral("역삼동/잠실동/방배동/"));
}

constexpr int kCompany = 10;
constexpr int kRider = 501;
constexpr int kOtherRider = 502;

// Fixture for the dialogs that reach the database: one company, two riders numbered 77 and 88,
// three orders that differ in invoice_kind and state, and a logged-in user. The sink is a member,
// so boxes add up over a test until it is cleared.
class OrderCompanions : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so without this check
        // the seeding would go on against a database that is not ready.
        if (HasFatalFailure())
            return;
        PutCompanies({{kCompany, "본사", 7, 3}});
        // Old rows go first so that the fixed ids can be inserted again and the log count starts
        // from zero. In the text %1 is the company, %2 and %3 the two riders.
        Sql(QStringLiteral(
            "DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder; DELETE FROM riders;"
            "INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (%2, %1, 77, '김기사'), (%3, %1, 88, '이기사');"
            "INSERT INTO tbOrder (order_id, company_id, invoice_kind, state) VALUES (9001, %1, 2, 2), (9002, %1, 0, 2),"
            " (9003, %1, 1, 7);")
                .arg(kCompany).arg(kRider).arg(kOtherRider));
        App().m_nCompanyCode = kCompany;
        App().m_nUserID = LogInToCompany(kCompany);
        ASSERT_TRUE(profile.isValid());
        // Points the profile at a file in a temporary folder, so each test starts without stored
        // settings and writes none to the real ones.
        CProfile::SetFileOverride(profile.filePath(QStringLiteral("profile.ini")));
    }
    // Runs before the fixture's members are destroyed, so the override is dropped while the
    // temporary folder still exists.
    void TearDown() override { CProfile::SetFileOverride(QString()); }

    RecordingMessageSink sink;
    QTemporaryDir profile;
};

TEST_F(OrderCompanions, ExternalRiderComesBackFromTheProfileAndIsSaved)
{
    CProfile::WriteProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("EXTRNUM"), 1);
    // The stored id is what finds the rider: 501 leads to the record with number 77, although
    // EXTRNUM says 1.
    CProfile::WriteProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("EXTRRIDERID"), kRider);
    CDlgExternalRInfo dlg(App());
    dlg.m_nOrderID = 9001;
    // The apostrophe would end a quoted SQL literal early, so it checks that the name reaches the
    // order row intact.
    dlg.m_strRiderName = QStringLiteral("O'Neil 기사"); // stored as typed
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_nRiderID, kRider);
    EXPECT_EQ(dlg.m_nRiderNo, 77); // the record's number, not the stale one of the profile
    EXPECT_EQ(dlg.m_strFoundName, QStringLiteral("김기사"));
    EXPECT_EQ(dlg.m_strCompanyName, QStringLiteral("본사"));
    EXPECT_EQ(dlg.Edit(903)->text(), QStringLiteral("77"));
    EXPECT_EQ(dlg.Edit(901)->text(), QStringLiteral("O'Neil 기사"));

    // another record through the rider search: the company name stays, the profile follows
    dlg.m_pfnFindRider = [](int& no, int& id, QString& name) {
        // The search gets the current number and overwrites number, id and name through its
        // references. It has no parameter for a company, so m_strCompanyName can only stay as
        // loaded.
        EXPECT_EQ(no, 77);
        no = 88;
        id = kOtherRider;
        name = QStringLiteral("이기사");
        return true;
    };
    dlg.OnRiderNoEnter();
    EXPECT_EQ(dlg.m_nRiderID, kOtherRider);
    EXPECT_EQ(dlg.m_strFoundName, QStringLiteral("이기사"));
    EXPECT_EQ(dlg.m_strCompanyName, QStringLiteral("본사"));
    EXPECT_EQ(CProfile::GetProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("EXTRRIDERID"), 0), kOtherRider);
    EXPECT_EQ(CProfile::GetProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("EXTRNUM"), 0), 88);

    dlg.Edit(2183)->setText(QStringLiteral("010-5555-6666"));
    dlg.Edit(2184)->setText(QStringLiteral("서울12가3456"));
    EXPECT_TRUE(dlg.OnSave());
    // One text in all: with a rider record found, saving goes ahead without the confirmation
    // question.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("정상 처리되었습니다.")});
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Scalar("SELECT out_rider_name || '|' || out_rider_phone || '|' || out_car_no FROM tbOrder "
                     "WHERE order_id = 9001"),
              QStringLiteral("O'Neil 기사|010-5555-6666|서울12가3456"));
}

TEST_F(OrderCompanions, ExternalRiderWithoutARecordAsksFirst)
{
    struct Case { int orderId; int answer; bool saved; QStringList after; };
    // The flag saved stands for OnSave's return value, not for a written row. Order 0 is accepted
    // with no further box, and order 424242, which does not exist, reports a failed update yet
    // still closes the dialog as accepted.
    const Case cases[] = {
        {9001, IDNO, false, {}},
        {0, IDYES, true, {}},
        {9001, IDYES, true, {QStringLiteral("정상 처리되었습니다.")}},
        {424242, IDYES, true, {QStringLiteral("수정에 실패 했습니다!!")}},
    };
    for (const Case& c : cases) {
        CDlgExternalRInfo dlg(App());
        dlg.m_nOrderID = c.orderId;
        dlg.OnInitDialog();
        // The fresh profile holds no rider id, so no record is loaded, and none of the saves in
        // this loop stores one for the next round.
        EXPECT_EQ(dlg.m_nRiderID, 0);
        EXPECT_TRUE(dlg.Edit(903)->isReadOnly()); // no rider search offered
        dlg.Edit(901)->setText(QStringLiteral("박기사"));
        sink.clear();
        // Answers the question box, which comes first; whatever follows it is compared through
        // mid(1).
        sink.answers = {c.answer};
        EXPECT_EQ(dlg.OnSave(), c.saved) << c.orderId;
        ASSERT_FALSE(sink.boxes.isEmpty());
        EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("주의"));
        EXPECT_EQ(sink.texts().mid(1), c.after) << c.orderId;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.saved);
    }
    EXPECT_EQ(Scalar("SELECT out_rider_name FROM tbOrder WHERE order_id = 9001"), QStringLiteral("박기사"));
    // Order 9001 went through the loop twice, with No and with Yes. One log row means that the
    // declined save logged nothing.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbOrderLog WHERE order_id = 9001"), QStringLiteral("1"));
}

TEST_F(OrderCompanions, ViaSearchPicksTheDongOfARegisteredPlace)
{
    // The place names differ from their dongs, so a test can tell which of the two is taken. The
    // fourth row carries another region and would also match 정자 if it were loaded.
    Sql(QStringLiteral("INSERT INTO user_places (company_id, region, sido, sigungu, dong, place_name, col5, col6, value2)"
                       " VALUES (%1, 0, '서울', '강남구', '역삼동', '역삼역', 310000, 546000, 1168064000),"
                       " (%1, 0, '경기', '성남시 분당구', '정자동', '정자역', 320000, 520000, 1113510300),"
                       " (%1, 0, '경기', '성남시 분당구', '정자1동', '정자 카페거리', 321000, 521000, 1113510301),"
                       " (%1, 1, '부산', '해운대구', '정자동', '정자 다른지역', 1, 1, 1)")
            .arg(kCompany));
    App().m_nServer = 0;
    CPloverDoc doc(App());
    App().m_pDoc = &doc;
    // The document is a local, so the application's pointer must be cleared before it dies.
    // Declared after doc, the guard runs before doc's destructor, on a failed assertion too.
    const auto noDoc = qScopeGuard([this] { App().m_pDoc = nullptr; });
    ASSERT_TRUE(doc.LoadUserData());
    ASSERT_EQ(doc.m_arrUserData.size(), 3u);

    CDlgKyoung dlg;
    dlg.m_strKyoung = QStringLiteral("방배동");
    dlg.OnInitDialog();
    dlg.show();
    EXPECT_EQ(dlg.Popup(), nullptr); // made at the first search
    ASSERT_TRUE(dlg.SearchButton()->isEnabled());

    // several places: the popup under the dong edit, nothing taken until a pick
    dlg.DongEdit()->setText(QStringLiteral("정자"));
    // 정자 matches two loaded rows, 정자역 and 정자 카페거리. The search also empties the edit, while the
    // list still holds only 방배동.
    QTest::mouseClick(dlg.SearchButton(), Qt::LeftButton);
    CDlgFindWord* popup = dlg.Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_strKind, QStringLiteral("경유지 설정"));
    EXPECT_EQ(popup->GetItemCount(), 2); // only the places of the office's region
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->IsFollowing());
    EXPECT_EQ(popup->pos(), dlg.DongEdit()->mapToGlobal(QPoint(0, dlg.DongEdit()->height())));
    EXPECT_TRUE(dlg.DongEdit()->text().isEmpty());
    EXPECT_EQ(dlg.Entries(), QStringList{"방배동"});
    // Row 1 is 정자 카페거리, and the entry added is its dong, 정자1동, not the place name.
    popup->OnDblClick(1);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dlg.Entries(), (QStringList{"방배동", "정자1동"}));

    // one place: shown selected in the same popup, and Enter there picks it
    dlg.DongEdit()->setText(QStringLiteral("역삼역"));
    // A single hit is not taken by itself: the entries stay at two until Return is pressed in the
    // popup's list.
    dlg.Search();
    EXPECT_EQ(dlg.Popup(), popup);
    ASSERT_EQ(popup->GetItemCount(), 1);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->m_nSelected, 0);
    EXPECT_EQ(popup->List()->currentIndex().row(), 0);
    EXPECT_EQ(dlg.Entries(), (QStringList{"방배동", "정자1동"}));
    QTest::keyClick(popup->List(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dlg.Entries(), (QStringList{"방배동", "정자1동", "역삼동"}));
    // Return in the popup must pick the row without also closing the editor beneath it.
    EXPECT_TRUE(dlg.isVisible());

    // nothing found: said, and the typed text is dropped
    dlg.DongEdit()->setText(QStringLiteral("없는동"));
    dlg.Search();
    EXPECT_EQ(sink.texts(), QStringList{"입력된 동정보가 없습니다."});
    // The rows of the previous search are removed even when the new one finds nothing, so a stale
    // place cannot be picked.
    EXPECT_EQ(popup->GetItemCount(), 0);
    EXPECT_TRUE(dlg.DongEdit()->text().isEmpty());
    EXPECT_EQ(dlg.Entries().size(), 3);

    // several rows: the first is the current one, and Enter alone picks it
    dlg.DongEdit()->setText(QStringLiteral("정자"));
    dlg.Search();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->List()->currentIndex().row(), 0);
    QTest::keyClick(popup->List(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dlg.Entries(), (QStringList{"방배동", "정자1동", "역삼동", "정자동"}));

    // a popup closed with its close button comes back under the edit with the new rows only
    dlg.Search(); // an empty text lists every place
    EXPECT_EQ(popup->GetItemCount(), 3);
    popup->close();
    // Moving the editor makes the old popup position wrong, so the check below holds only if the
    // place is worked out anew at each search.
    dlg.move(dlg.pos() + QPoint(40, 30));
    dlg.DongEdit()->setText(QStringLiteral("정자"));
    dlg.Search();
    // Two rows, not five: a search replaces the three listed before instead of adding to them.
    EXPECT_EQ(popup->GetItemCount(), 2);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), dlg.DongEdit()->mapToGlobal(QPoint(0, dlg.DongEdit()->height())));

    // the popup goes with the editor, and the next opening makes it again
    dlg.OnConfirm();
    EXPECT_FALSE(popup->isVisible());
    // Confirming takes away the popup's window but not the object, which is why the pointer can
    // still be asked here and is the same one after the next search.
    EXPECT_FALSE(popup->HasWindow());
    EXPECT_EQ(dlg.m_strKyoung, QStringLiteral("방배동/정자1동/역삼동/정자동"));
    dlg.OnInitDialog();
    dlg.show();
    dlg.Search();
    EXPECT_EQ(dlg.Popup(), popup);
    EXPECT_EQ(popup->GetItemCount(), 3);
    EXPECT_TRUE(popup->isVisible());
    // Escape closes editor and popup together and, like 닫기, leaves the confirmed text alone.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dlg.m_strKyoung, QStringLiteral("방배동/정자1동/역삼동/정자동"));
}

TEST_F(OrderCompanions, InvoiceRequestShowsTheServersAnswer)
{
    CDlgOrderNew dlg(App());
    struct Case { int orderId; const char* caption; const char* text; int requests; };
    // The answers follow the seeded rows: 9001 has invoice_kind 2, 9002 has 0, 9003 has state 7,
    // and 424242 has no row. The last column is a running total: the first case adds one request
    // and the three refusals must leave it at 1.
    const Case cases[] = {
        {9001, "발송결과", "세금계산서 발행을 요청했습니다.", 1},
        {9002, "오류", "세금계산서 발행 오더가 아닙니다.", 1},
        {9003, "오류", "취소된 오더는 세금계산서를 발행할 수 없습니다.", 1},
        {424242, "오류", "오더를 찾을 수 없습니다.", 1},
    };
    for (const Case& c : cases) {
        dlg.m_nOrderId = c.orderId;
        sink.clear();
        dlg.OnBnClickedSendInvoice();
        ASSERT_EQ(sink.boxes.size(), 1);
        EXPECT_EQ(sink.boxes[0].caption, QString::fromUtf8(c.caption)) << c.orderId;
        EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.text)) << c.orderId;
        EXPECT_EQ(Scalar("SELECT count(*) FROM invoice_requests").toInt(), c.requests);
    }
    // The one stored request carries the order's own invoice_kind, 2.
    EXPECT_EQ(Scalar("SELECT order_id || ':' || invoice_kind FROM invoice_requests"), QStringLiteral("9001:2"));
}

} // namespace
