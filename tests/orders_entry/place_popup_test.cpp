// The place popup and the dong search dialog over a small list of places.
#include "controls/CDlgFindWord.h"
#include "controls/IFindWordOwner.h"
#include "core/CObjUserData.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeView>

namespace {

using Places = std::vector<std::unique_ptr<CObjUserData>>;

// The row order is part of the tests: hits are listed in it and picked by index. "서울" hits rows 0,
// 1 and 3, "정자" hits row 2 alone, and "역삼역" hits row 0 alone, so adding or moving a row changes
// the expected counts.
Places MakePlaces()
{
    struct Row {
        const char *sido, *sigungu, *dong, *name;
        int x, y, remark, code;
    };
    // 우동 contains 동 but 태평로1가 does not, which is why a search for "동" lists four of the five. The
    // Latin name is there for the case-sensitive search.
    const Row rows[] = {
        {"서울", "강남구", "역삼동", "역삼역", 310000, 546000, 7, 1168064000},
        {"서울", "강남구", "역삼동", "푸른빌딩", 311000, 547000, 0, 1168064001},
        {"경기", "성남시 분당구", "정자동", "정자역", 320000, 520000, 0, 1113510300},
        {"서울특별시", "중구", "태평로1가", "서울시청", 300000, 550000, 2, 1114055000},
        {"부산", "해운대구", "우동", "Centum", 900000, 100000, 0, 1235000000},
    };
    Places places;
    for (const Row& r : rows) {
        auto p = std::make_unique<CObjUserData>();
        p->m_strSido = QString::fromUtf8(r.sido);
        p->m_strSigungu = QString::fromUtf8(r.sigungu);
        p->m_strDong = QString::fromUtf8(r.dong);
        p->m_strPlaceName = QString::fromUtf8(r.name);
        // The position travels in the two numbered columns, x in the fifth and y in the sixth. The
        // popup hands it back through GetItemData and shows it in no column.
        p->m_nCol5 = r.x;
        p->m_nCol6 = r.y;
        p->m_nValue1 = r.remark;
        p->m_nValue2 = r.code;
        places.push_back(std::move(p));
    }
    return places;
}

// Stands in for the window behind the popup and notes each callback as a word, in order. The tests
// compare the whole list, so a wrong, missing or doubled call fails. It never touches the popup,
// so any hiding seen in these tests is the popup's own doing.
struct RecordingOwner : IFindWordOwner {
    QStringList calls;
    void OnPlacePicked() override { calls << QStringLiteral("place"); }
    void OnViaPicked() override { calls << QStringLiteral("via"); }
    void OnDongPicked() override { calls << QStringLiteral("dong"); }
    void OnAddressPicked() override { calls << QStringLiteral("address"); }
    void OnWordSelected() override { calls << QStringLiteral("word"); }
};

QStringList Names(const CDlgFindWord& popup)
{
    QStringList names;
    for (int r = 0; r < popup.GetItemCount(); ++r)
        names << popup.GetItemText(r, CDlgFindWord::ColName);
    return names;
}

// Each text is searched in a fresh popup, so no rows or selection carry over from the case before.
TEST(PlacePopup, SearchMatchesNameProvinceOrDongInListOrder)
{
    const Places places = MakePlaces();
    struct Case {
        const char* text;
        const char* names; // in list order
    };
    const Case cases[] = {
        {"", "역삼역|푸른빌딩|정자역|서울시청|Centum"},
        {"역삼", "역삼역|푸른빌딩"},       // name, then dong
        {"서울", "역삼역|푸른빌딩|서울시청"}, // province; 서울시청 matches by name and province, listed once
        {"강남구", ""},                    // the district is not searched
        {"centum", ""},                    // case-sensitive
        {"Cent", "Centum"},
        {"동", "역삼역|푸른빌딩|정자역|Centum"},
    };
    for (const Case& c : cases) {
        RecordingOwner owner;
        CDlgFindWord popup(nullptr, &owner);
        // With this tag a single hit, as for "Cent", is only selected and not handed to the owner.
        popup.m_strKind = QStringLiteral("출발지");
        const int n = popup.SearchUserData(QString::fromUtf8(c.text), &places);
        const QString expected = QString::fromUtf8(c.names);
        EXPECT_EQ(Names(popup).join('|'), expected) << c.text;
        // Splitting an empty string still gives one empty part, so a case without hits needs its
        // own zero.
        EXPECT_EQ(n, expected.isEmpty() ? 0 : int(expected.split('|').size())) << c.text;
    }
}

TEST(PlacePopup, RowShowsTheColumnsAndKeepsThePosition)
{
    const Places places = MakePlaces();
    RecordingOwner owner;
    CDlgFindWord popup(nullptr, &owner);
    popup.m_strKind = QStringLiteral("경유지 설정");
    ASSERT_EQ(popup.SearchUserData(QStringLiteral("역삼역"), &places), 1);
    // One entry for each column, as the loop indexes it up to kColumnCount. The remark 7 and the
    // dong code come out as plain text, and the last column is empty for this row.
    const QStringList expected = {"서울", "강남구", "역삼동", "역삼역", "7", "1168064000", ""};
    for (int c = 0; c < CDlgFindWord::kColumnCount; ++c) {
        EXPECT_EQ(popup.GetItemText(0, c), expected[c]) << c;
        // The view's model must agree with the popup's own accessor, because the operator sees the
        // former and code reads the latter.
        EXPECT_EQ(popup.List()->model()->index(0, c).data().toString(), expected[c]) << c;
    }
    EXPECT_EQ(popup.GetItemData(0).x, 310000);
    EXPECT_EQ(popup.GetItemData(0).y, 546000);
    EXPECT_EQ(popup.List()->model()->headerData(5, Qt::Horizontal).toString(), "동코드");
}

// A lone hit is selected in every case. For the auto-pick tags the search itself also calls the
// owner and hides the popup; for the others the popup stays open for the operator to confirm.
TEST(PlacePopup, SingleHitIsHandedOverOnlyForTheAutoPickTags)
{
    const Places places = MakePlaces();
    struct Case {
        const char* tag;
        const char* call; // empty: only selected
    };
    const Case cases[] = {
        {"New", "place"},           {"동검색", "dong"},        {"주요거래처 관리", "address"},
        {"고객등록2", "address"},   {"고객정보2", "address"},  {"거래처 설정", "address"},
        {"경유지 설정", ""},        {"출발지", ""},            {"도착지", ""},
    };
    for (const Case& c : cases) {
        RecordingOwner owner;
        QWidget parent;
        CDlgFindWord popup(&parent, &owner);
        popup.Create();
        popup.show();
        popup.m_strKind = QString::fromUtf8(c.tag);
        ASSERT_EQ(popup.SearchUserData(QStringLiteral("정자"), &places), 1);
        EXPECT_EQ(popup.m_nSelected, 0) << c.tag;
        EXPECT_EQ(popup.List()->currentIndex().row(), 0) << c.tag;
        EXPECT_EQ(owner.calls.join('|'), QString::fromUtf8(c.call)) << c.tag;
        // The recording owner hides nothing, so an invisible popup here means that the search
        // closed it after the hand-over.
        EXPECT_EQ(popup.isVisible(), owner.calls.isEmpty()) << c.tag;
    }
}

// The tag alone decides which callback a pick reaches, and Enter and a double click must reach the
// same one.
TEST(PlacePopup, EnterAndDoubleClickCallTheOwnerChosenByTheTag)
{
    const Places places = MakePlaces();
    const char* const tags[][2] = {{"주요거래처 관리", "address"}, {"경유지 설정", "via"}, {"출발지", "word"},
                                   {"New", "place"}, {"동검색", "dong"}};
    for (const auto& t : tags) {
        RecordingOwner owner;
        QWidget parent;
        CDlgFindWord popup(&parent, &owner);
        popup.Create();
        popup.m_strKind = QString::fromUtf8(t[0]);
        // Three hits keep even the auto-pick tags from handing over during the search, so the
        // calls counted below come from the two picks.
        ASSERT_EQ(popup.SearchUserData(QStringLiteral("서울"), &places), 3);
        popup.show();
        // Moving the list's current row must carry m_nSelected along, since Enter takes the row
        // from there. The double click then brings its own row, 1, and overrides the 2.
        popup.List()->setCurrentIndex(popup.List()->model()->index(2, 0));
        EXPECT_EQ(popup.m_nSelected, 2);
        QTest::keyClick(popup.List(), Qt::Key_Return);
        popup.OnDblClick(1);
        EXPECT_EQ(popup.m_nSelected, 1);
        const QString call = QString::fromUtf8(t[1]);
        EXPECT_EQ(owner.calls, QStringList({call, call})) << t[0];
        // the owner hides the popup; a pick alone does not
        EXPECT_TRUE(popup.isVisible()) << t[0];
        EXPECT_EQ(popup.GetItemCount(), 3);
    }
}

TEST(PlacePopup, EnterWithoutARowOnlyHides)
{
    const Places places = MakePlaces();
    RecordingOwner owner;
    QWidget parent;
    CDlgFindWord popup(&parent, &owner);
    popup.Create();
    popup.m_strKind = QStringLiteral("주요거래처 관리");
    popup.SearchUserData(QStringLiteral("서울"), &places);
    popup.show();
    // The clear message drops the rows and puts the selection back to -1, the value for no row.
    // Enter then has nothing to hand over and just closes the popup.
    EXPECT_EQ(popup.SendMessage(UM_FINDWORD_CLEAR), 0);
    EXPECT_EQ(popup.GetItemCount(), 0);
    EXPECT_EQ(popup.m_nSelected, -1);
    QTest::keyClick(popup.List(), Qt::Key_Return);
    EXPECT_FALSE(popup.isVisible());
    popup.show();
    popup.OnDblClick(-1);
    EXPECT_TRUE(owner.calls.isEmpty());

    // rows but none selected: the same
    popup.SearchUserData(QStringLiteral("서울"), &places);
    // OnOK goes by m_nSelected, not by the presence of rows: three are listed here, yet nothing is
    // handed over.
    popup.m_nSelected = -1;
    popup.OnOK();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST(PlacePopup, FollowsTheOwnerUntilHidden)
{
    RecordingOwner owner;
    QWidget parent;
    parent.setGeometry(100, 100, 400, 300);
    parent.show();
    CDlgFindWord popup(&parent, &owner);
    popup.Create();
    popup.move(150, 260);
    popup.show();
    popup.FollowParent();
    // Read after FollowParent, so that a placement done by that call is not taken for a movement.
    // The parent then goes from (100, 100) to (170, 130), and the popup must shift by the same
    // (70, 30).
    const QPoint before = popup.pos();
    parent.move(170, 130);
    QTRY_COMPARE_WITH_TIMEOUT(popup.pos(), before + QPoint(70, 30), 1000);
    EXPECT_TRUE(popup.IsFollowing());
    popup.hide();
    // Following ends some time after the hide, not necessarily within it, so the state is polled
    // for up to a second.
    QTRY_VERIFY_WITH_TIMEOUT(!popup.IsFollowing(), 1000);
}

// Esc leaves the window and its rows in place for the next show, while closing destroys both, and
// Create is needed before the popup can be used again.
TEST(PlacePopup, CloseButtonDropsTheWindowEscOnlyHides)
{
    const Places places = MakePlaces();
    RecordingOwner owner;
    QWidget parent;
    CDlgFindWord popup(&parent, &owner);
    popup.Create();
    popup.m_strKind = QStringLiteral("경유지 설정");
    ASSERT_EQ(popup.SearchUserData(QStringLiteral("서울"), &places), 3);
    popup.show();
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(popup.HasWindow());
    EXPECT_EQ(popup.GetItemCount(), 3); // hidden, not emptied
    popup.show();
    popup.close();
    EXPECT_FALSE(popup.HasWindow());
    // the rows went with the window: a search in the new one lists only its own
    EXPECT_EQ(popup.GetItemCount(), 0);
    popup.Create();
    EXPECT_EQ(popup.SearchUserData(QStringLiteral("정자"), &places), 1);
    EXPECT_EQ(Names(popup), QStringList{QStringLiteral("정자역")});
    // The view's model is counted as well, since rows left over from the closed window could show
    // there.
    EXPECT_EQ(popup.List()->model()->rowCount(), 1);
    EXPECT_TRUE(owner.calls.isEmpty());
}

} // namespace
