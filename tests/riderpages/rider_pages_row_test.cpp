// The rows of the settlement, kind and insured rider pages: what their cells
// show and how they are coloured.
#include "controls/CCellSources.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "riders/CRecordBohumRider.h"
#include "riders/CRecordKindRider.h"
#include "riders/CRecordRiderAccurate.h"
#include "riders/CTabRider.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Background expected on odd rows that set no colour of their own. The settlement and insured
// tests expect it, while the kind rows set their own background and are checked to look the same
// on both parities.
const QColor kStripe(245, 245, 245);

// A document with own company 700, other head office 800, and rider 71 of 700.
class DocSources : public CCellSources {
public:
    // Makes itself the current cell source only after the document is filled. The rows under test
    // hold ids, so their cells find names through this object, which must outlive them.
    DocSources() : doc(app)
    {
        // Both companies go into m_mapAllCompany, but only 700 is entered in m_mapOurCompany
        // below. That makes 800 known yet foreign, and 555, used by one case, unknown to both
        // maps.
        for (auto [id, name] : {std::pair{700, "한빛본사"}, std::pair{800, "남의본사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            doc.m_mapAllCompany[id] = std::move(c);
        }
        // A separate object with no name set, so a cell showing 한빛본사 for company 700 has taken it
        // from m_mapAllCompany.
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = 700;
        doc.m_mapOurCompany[700] = std::move(own);
        auto rider = std::make_unique<CObjRider>();
        rider->m_nRiderID = 71;
        rider->m_nCompanyID = 700;
        rider->m_strName = QStringLiteral("김하나");
        doc.m_mapRider[71] = std::move(rider);
        SetCurrent(this);
    }
    // Withdraws the pointer, since the object lives on a test's stack and later tests would
    // otherwise reach a destroyed one.
    ~DocSources() override { SetCurrent(nullptr); }
    // The cast is legal because doc is only const through this method. It would not be if a
    // DocSources were itself declared const.
    CPloverDoc* GetDocument() const override { return const_cast<CPloverDoc*>(&doc); }
    // Loads nothing, so rider 99 stays missing and the row has to cope with that.
    void LoadRider(int) const override {}

    // Must stay declared before doc: members are built in declaration order and doc is built from
    // app. Destruction runs the other way, so doc goes first.
    CPloverApp app;
    CPloverDoc doc;
};

// Consecutive values give each figure column its own number, so a swapped column shows up.
// Counting(1000) puts 1000 in column 4 and 1,017 in column 21, which is 1000 + (21 - 4).
CRecordRiderAccurate::Figures Counting(qint64 from)
{
    CRecordRiderAccurate::Figures f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = from + qint64(i);
    return f;
}

TEST(RiderPagesRow, SettlementCells)
{
    CRecordRiderAccurate left(71, 12, QStringLiteral("김하나"), QStringLiteral("900101-1"), Counting(1000),
                              QStringLiteral("한빛본사"), 1);
    CRecordRiderAccurate flag2(72, 13, QStringLiteral("이두리"), QString(), Counting(0), QStringLiteral("한빛지사"), 2);
    CRecordRiderAccurate::Figures big{};
    // Widened to 64 bits before adding, as INT_MAX + 5 would overflow an int. The result,
    // 2147483652, no longer fits 32 bits, so a cell that narrows it shows a different number.
    big.fill(qint64(INT_MAX) + 5);
    CRecordRiderAccurate total(CRecordRiderAccurate::kTotalRiderID, 0, QString(), QString(), big, QString(), 0);

    ASSERT_EQ(left.GetItemCount(), 22);
    // Columns 4 to 6 are written without a thousands separator and column 7 with one, hence 1002
    // beside 1,003. Flag 1 puts (퇴) before the name.
    EXPECT_EQ(Captions(left).mid(0, 8), (QStringList{"한빛본사", "12", "(퇴)김하나", "900101-1", "1000", "1001",
                                                    "1002", "1,003"}));
    EXPECT_EQ(Caption(left, 21), QStringLiteral("1,017"));
    EXPECT_EQ(Caption(flag2, 2), QStringLiteral("이두리")); // flag 2 is not "left"
    EXPECT_EQ(left.m_nRiderID, 71);
    EXPECT_EQ(left.m_bLeft, 1);

    // The totals row: "합계" under the number, no prefix, 64-bit sums intact.
    EXPECT_EQ(Caption(total, 1), QStringLiteral("합계"));
    EXPECT_EQ(Caption(total, 2), QString());
    EXPECT_EQ(Caption(total, 21), QStringLiteral("2,147,483,652"));
    EXPECT_EQ(Caption(total, 6), QStringLiteral("2147483652"));
    EXPECT_TRUE(total.IsTotal());
    // The totals row carries the marker id kTotalRiderID, which must not reach callers as a rider,
    // so RiderIdOf turns it into 0.
    EXPECT_EQ(CTabRider::RiderIdOf(&total), 0);
    EXPECT_EQ(CTabRider::RiderIdOf(&left), 71);

    CRecordRiderAccurate plain;
    EXPECT_EQ(plain.m_nRiderID, 0);
    EXPECT_EQ(plain.m_bLeft, 0);
}

TEST(RiderPagesRow, SettlementColours)
{
    // The position in the list is the row index. Flag 1 therefore sits on an even row (2) and an
    // odd one (3), which shows that its colour overrides the stripe. Row 4 has flag 2 on an even
    // index and expects no background.
    RowGrid grid({new CRecordRiderAccurate(71, 12, QStringLiteral("가"), QString(), Counting(1), QString(), 0),
                  new CRecordRiderAccurate(72, 13, QStringLiteral("나"), QString(), Counting(1), QString(), 0),
                  new CRecordRiderAccurate(73, 14, QStringLiteral("다"), QString(), Counting(1), QString(), 1),
                  new CRecordRiderAccurate(74, 15, QStringLiteral("라"), QString(), Counting(1), QString(), 1),
                  new CRecordRiderAccurate(75, 16, QStringLiteral("마"), QString(), Counting(1), QString(), 2)});
    const QColor salmon(245, 150, 128), blue(0, 0, 255);
    for (int column = 0; column < 22; ++column) {
        SCOPED_TRACE(column);
        // Blue text depends on the column alone and stays blue on a salmon row. A default QColor
        // is invalid and means that no colour is set.
        const bool isBlue = QList<int>{5, 8, 11, 14, 16, 18, 20}.contains(column);
        EXPECT_EQ(grid.Foreground(0, column), isBlue ? blue : QColor());
        EXPECT_EQ(grid.Background(0, column), QColor());
        EXPECT_EQ(grid.Background(1, column), kStripe);
        // A rider who has left: salmon on even and odd rows alike; flag 2 is not.
        EXPECT_EQ(grid.Background(2, column), salmon);
        EXPECT_EQ(grid.Background(3, column), salmon);
        EXPECT_EQ(grid.Foreground(3, column), isBlue ? blue : QColor());
        EXPECT_EQ(grid.Background(4, column), QColor());
    }
}

TEST(RiderPagesRow, KindCellsAndColours)
{
    DocSources sources;
    const QDateTime when(QDate(2026, 3, 4), QTime(15, 20));
    struct Case {
        const char* name;
        int rider, company, state;
        QString riderCompany, regCompany, state_text;
        QColor back;
    };
    // Ownership picks the colour family and state 0 the lighter shade: company 800 gives (245,
    // 210, 180) for state -1 and (245, 220, 205) for state 0. State 1 shares the shade of -1 but
    // has no text. A missing rider blanks only the rider's company.
    const Case cases[] = {
        {"own, cancelled", 71, 700, -1, "한빛본사", "한빛본사", "취소", QColor(180, 210, 245)},
        {"own, in use", 71, 700, 0, "한빛본사", "한빛본사", "사용", QColor(205, 220, 245)},
        {"own, state 1", 71, 700, 1, "한빛본사", "한빛본사", "", QColor(180, 210, 245)},
        {"other, cancelled", 71, 800, -1, "한빛본사", "남의본사", "취소", QColor(245, 210, 180)},
        {"other, in use", 71, 800, 0, "한빛본사", "남의본사", "사용", QColor(245, 220, 205)},
        {"rider missing from the map", 99, 800, 1, "", "남의본사", "", QColor(245, 210, 180)},
        {"unknown company, state 2", 71, 555, 2, "한빛본사", "", "", QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordKindRider row(5, when, c.rider, c.company, QStringLiteral("상담원"), QStringLiteral("사유"), c.state);
        ASSERT_EQ(row.GetItemCount(), 7);
        EXPECT_EQ(Caption(row, 0), QStringLiteral("2026/03/04"));
        EXPECT_EQ(Caption(row, 1), c.riderCompany);
        EXPECT_EQ(Caption(row, 3), c.regCompany);
        EXPECT_EQ(Caption(row, 4), QStringLiteral("상담원"));
        EXPECT_EQ(Caption(row, 5), QStringLiteral("사유"));
        EXPECT_EQ(Caption(row, 6), c.state_text);
        // Only 700 is in the own-company map, so the unknown 555 counts as not own, just like 800.
        EXPECT_EQ(row.m_bOwnCompany, c.company == 700 ? 1 : 0);
        for (int item : {0, 3, 6})
            for (int rowIndex : {0, 1}) // no alternate shading
                EXPECT_EQ(Metrics(row, rowIndex, item).clrBackground, c.back);
        EXPECT_FALSE(Metrics(row, 1, 2).clrForeground.isValid());
        EXPECT_EQ(CTabRider::RiderIdOf(&row), c.rider); // the panes get the registered rider
    }
    // A default row counts as own company, although its other checked fields are 0.
    CRecordKindRider plain;
    EXPECT_EQ(plain.m_bOwnCompany, 1);
    EXPECT_EQ(plain.m_nRegID, 0);
    EXPECT_EQ(plain.m_nState, 0);
    EXPECT_EQ(plain.m_nRiderID, 0);
}

TEST(RiderPagesRow, InsuredCellsTotalsAndColours)
{
    struct Case {
        int insurer;
        const char* text;
    } insurers[] = {{0, "월드연합-현대해상"}, {1, "인성 1,5,6,7"}, {2, "인성 2,3,4"}, {3, "기타"}, {-1, "기타"}};
    // Codes other than 0, 1 and 2 fall back to 기타, negative ones included.
    for (const Case& c : insurers)
        EXPECT_EQ(CRecordBohumRider::InsurerText(c.insurer), QString::fromUtf8(c.text)) << c.insurer;
    // Kind 5 is treated as a vehicle like kind 1. Kind 4 is neither and has an empty text, so the
    // two predicates are not opposites of each other.
    const struct {
        int kind;
        const char* text;
        bool motorbike, vehicle;
    } kinds[] = {{0, "오토바이", true, false}, {1, "차량", false, true}, {4, "", false, false}, {5, "차량", false, true}};
    for (const auto& k : kinds) {
        EXPECT_EQ(CRecordBohumRider::CarKindText(k.kind), QString::fromUtf8(k.text)) << k.kind;
        EXPECT_EQ(CRecordBohumRider::IsMotorbike(k.kind), k.motorbike) << k.kind;
        EXPECT_EQ(CRecordBohumRider::IsVehicle(k.kind), k.vehicle) << k.kind;
    }

    // The last two arguments are the car kind and the insurer: 4 gives the empty last cell and 3
    // gives 기타 in column 5.
    auto* row = new CRecordBohumRider(71, 700, QStringLiteral("한빛본사"), 70, QString(), QStringLiteral("서울12가3456"),
                                      4, 3);
    // The two-number constructor makes the totals row: 3 motorbikes and 2 vehicles, with the grand
    // total of 5 added up by the row itself.
    auto* total = new CRecordBohumRider(3, 2);
    RowGrid grid({row, total});
    EXPECT_EQ(Captions(*row).mid(0, 4), (QStringList{"700", "한빛본사", "70", ""}));
    EXPECT_EQ(Captions(*row).mid(5), (QStringList{"기타", "서울12가3456", ""}));
    EXPECT_EQ(Captions(*total), (QStringList{"합계", "", "오토바이: 3 명", "차량: 2 명", "", "총합계: 5 명", "", ""}));
    EXPECT_EQ(total->m_nRiderID, 0);
    EXPECT_EQ(CTabRider::RiderIdOf(row), 71);
    EXPECT_EQ(CTabRider::RiderIdOf(total), 0);
    for (int column = 0; column < 8; ++column) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(Metrics(*row, 0, column).bBold);
        EXPECT_FALSE(grid.Foreground(0, column).isValid());
        EXPECT_EQ(grid.Foreground(1, column), QColor(0, 0, 255));
        // The totals row sits at index 1 and takes the ordinary stripe. Only its blue, bold text
        // sets it apart.
        EXPECT_EQ(grid.Background(1, column), kStripe);
        EXPECT_TRUE(Metrics(*total, 1, column).bBold);
    }
}

TEST(RiderPagesRow, PageColumns)
{
    struct Case {
        int page;
        int count;
        QList<int> hidden;
        int spot;
        const char* caption;
        int width, alignment;
    };
    constexpr int L = CReportColumn::AlignLeft, M = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
    // Each case checks the whole page for column count and hidden columns, but caption, width and
    // alignment only at the index in spot. A page appears several times to probe several columns.
    const Case cases[] = {
        {235, 22, {3}, 2, "이름", 80, M},          {235, 22, {3}, 21, "총합계", 70, R},
        {235, 22, {3}, 0, "소속사", 60, R},         {206, 7, {}, 5, "등록(취소)사유", 550, L},
        {207, 7, {}, 6, "상태", 150, M},            {1411, 8, {}, 2, "콜센타코드", 70, L},
        {1411, 8, {}, 6, "차량번호", 100, M},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QVector<CTabRider::ColumnDef> cols = CTabRider::ColumnSet(c.page);
        ASSERT_EQ(cols.size(), c.count);
        // Collected in index order, so the comparison also fails when a column is hidden that
        // should not be.
        QList<int> hidden;
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].hidden)
                hidden << i;
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(cols[c.spot].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(cols[c.spot].width, c.width);
        EXPECT_EQ(cols[c.spot].alignment, c.alignment);
    }
    // Pages 206 and 207 must share one column set, which is why the cases above probe a different
    // column of each.
    EXPECT_EQ(CTabRider::ColumnSet(206), CTabRider::ColumnSet(207));
    EXPECT_TRUE(CTabRider::ShowsGroupBox(235));
    EXPECT_TRUE(CTabRider::ShowsGroupBox(1411));
}

} // namespace
