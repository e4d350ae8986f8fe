/*
 * Builds rows of the past order list straight from a CObjOrder and reads the captions and draw
 * metrics of single cells, with no grid or database. The fixture fills a document with one company
 * and two riders and makes it reachable through the application and through the current cell
 * sources. A row points to the fixture's order instead of copying it, so the tests set the order's
 * fields first and build the row afterwards. The search layout and the short layout put the same
 * caption into different cells, and the totals record has a set of cells of its own.
 */
#include "controls/CCellSources.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/CRecordReportOldOlderList.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using R = CRecordReportOldOlderList;

// Holds a bare pointer and owns nothing, so the document has to live as long as this object is the
// current source.
class DocSources : public CCellSources {
public:
    CPloverDoc* GetDocument() const override { return doc; }
    CPloverDoc* doc = nullptr;
};

class PastRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CPloverDoc>(app);
        sources.doc = doc.get();
        CCellSources::SetCurrent(&sources);
        app.m_pDoc = doc.get();
        auto company = std::make_unique<CObjCompany>();
        company->m_nCompanyID = 1000;
        company->m_strName = QStringLiteral("본사");
        doc->m_mapAllCompany[1000] = std::move(company);
        // Company 3000 is not put into m_mapAllCompany, which gives the rider company test a rider
        // whose company cannot be found.
        for (auto [id, companyID] : {std::pair{7, 1000}, std::pair{8, 3000}}) {
            auto r = std::make_unique<CObjRider>();
            r->m_nRiderID = id;
            r->m_nCompanyID = companyID;
            doc->m_mapRider[id] = std::move(r);
        }
        order.m_nOrderID = 501;
        order.m_nCompanyID = 1000;
        order.m_dtRegister = order.m_dtReceive = QDateTime(QDate(2024, 5, 3), QTime(10, 0));
    }
    void TearDown() override
    {
        // SetCurrent is static and would keep pointing to the fixture's member after the fixture
        // is gone.
        CCellSources::SetCurrent(nullptr);
        app.m_pDoc = nullptr;
    }
    static QString Caption(const CReportRecord& rec, int index)
    {
        // The column exists for this one call, so the caption is handed back by value.
        CReportColumn col(index, QString());
        return rec.GetItem(index)->GetCaption(&col);
    }

    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    CObjOrder order;
    DocSources sources;
};

TEST_F(PastRowsTest, LayoutsHaveTheirCellCountsAndKeepTheOrder)
{
    R search(&order, doc.get());
    R shortRow(&order, 0, doc.get());
    EXPECT_EQ(search.GetItemCount(), R::kSearchCells);
    EXPECT_EQ(shortRow.GetItemCount(), R::kShortCells);
    EXPECT_EQ(search.m_pOrder, &order);
    EXPECT_EQ(Caption(search, 2), QStringLiteral("501"));
    EXPECT_EQ(CRecordOldOrderlist().GetItemCount(), 38);
}

TEST_F(PastRowsTest, PaymentCaptionInBothLayouts)
{
    struct Case {
        int kind, credit;
        const char* caption;
    };
    // Pay kind 2 is split by the credit kind: 0, 1 and 2 have a name each and 3 has an empty text.
    // Kinds 6, 7 and 13 are empty as well.
    const Case cases[] = {
        {0, 0, "선불"}, {1, 0, "착불"}, {2, 0, "신용"}, {2, 1, "전자"}, {2, 2, "장부"}, {2, 3, ""},
        {3, 0, "송금"}, {4, 0, "수금"}, {5, 0, "카드"}, {6, 0, ""},    {7, 0, ""},     {8, 0, "선불카드"},
        {9, 0, "착불카드"}, {10, 0, "적립금"}, {11, 0, "현금카드"}, {12, 0, "미수"}, {13, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.credit);
        order.m_nPayKind = short(c.kind);
        order.m_nCreditKind = c.credit;
        // The caption sits in cell 15 of the search layout and in cell 5 of the short one. Each
        // check builds a new row from the fields just set.
        EXPECT_EQ(Caption(R(&order, doc.get()), 15), QString::fromUtf8(c.caption));
        EXPECT_EQ(Caption(R(&order, 0, doc.get()), 5), QString::fromUtf8(c.caption));
    }
}

TEST_F(PastRowsTest, RouteCaption)
{
    struct Case {
        int trip;
        bool fetch, other;
        int express;
        const char* caption;
    };
    // The parts are joined in the fixed sequence trip, fetch back or other region, express. The
    // first row sets both fetch and other, and only [찾] appears, so fetch back wins over [타].
    const Case cases[] = {
        {1, true, true, 1, "[왕복][찾][급송]"}, {0, false, true, 0, "[타]"}, {1, false, false, 0, "[왕복]"},
        {0, false, false, 1, "[급송]"},        {0, false, false, 0, ""},
    };
    for (const Case& c : cases) {
        order.m_nTripKind = short(c.trip);
        order.m_bFetchBack = c.fetch;
        order.m_bOtherRegion = c.other;
        order.m_nExpress = short(c.express);
        // Filled in every case, though no expected caption contains it.
        order.m_strViaRoute = QStringLiteral("경유지");
        EXPECT_EQ(Caption(R(&order, doc.get()), 18), QString::fromUtf8(c.caption));
    }
}

TEST_F(PastRowsTest, RiderCompanyCaption)
{
    struct Case {
        int rider;
        const char* caption;
    };
    // 7 works for a cached company, 8 for one not cached, 9 is not cached at all.
    for (const Case& c : {Case{0, ""}, Case{7, "본사"}, Case{8, ""}, Case{9, ""}}) {
        // The name takes two lookups, rider by id and then company by id, and a miss in either one
        // leaves the cell empty.
        order.m_nRiderID = c.rider;
        EXPECT_EQ(Caption(R(&order, doc.get()), 21), QString::fromUtf8(c.caption)) << c.rider;
    }
}

TEST_F(PastRowsTest, TruckListsFollowTheRegistrationTime)
{
    order.m_nCarKind = 5;
    order.m_nTruckTon = 1;
    order.m_dtRegister = QDateTime(QDate(2017, 10, 16), QTime(2, 21, 0));
    // At the moment itself the plain tonnage names; a second later the
    // detailed lists (none cached here, so the plain truck caption).
    EXPECT_EQ(Caption(R(&order, doc.get()), 19), QStringLiteral("1톤"));
    EXPECT_EQ(Caption(R(&order, 0, doc.get()), 7), QStringLiteral("1톤"));
    order.m_dtRegister = order.m_dtRegister.addSecs(1);
    EXPECT_EQ(Caption(R(&order, doc.get()), 19), QStringLiteral("트럭"));
}

TEST_F(PastRowsTest, MaskedOrderShowsEmptyTextsOnItsStateColour)
{
    order.m_bOtherCompany = true;
    order.m_nState = 9;
    order.m_nCustomerCharge = 0;
    order.m_nTotalFare = 15000;
    order.m_strStartPlace = QStringLiteral("역삼동");
    R row(&order, doc.get());
    for (int i : {7, 8, 9, 10, 11, 12, 34, 35, 36})
        EXPECT_TRUE(Caption(row, i).isEmpty()) << i;
    // A charge of 0 is shown as "0" and not as an empty cell, and the start place below stays
    // readable although the order is masked.
    EXPECT_EQ(Caption(row, 16), QStringLiteral("0"));
    EXPECT_EQ(Caption(row, 13), QStringLiteral("역삼동"));
    CReportColumn col(3, QString());
    CReportDrawArgs args;
    // Record, column and item are wired by hand to the same cell 3, because no report control
    // draws here.
    args.pRecord = &row;
    args.pColumn = &col;
    args.pItem = row.GetItem(3);
    CReportItemMetrics m;
    row.GetItemMetrics(&args, &m);
    EXPECT_EQ(m.clrBackground, app.m_clrRecord[9]);
    // A default QColor is invalid, so this shows that the row chose no text colour.
    EXPECT_FALSE(m.clrForeground.isValid());
}

TEST_F(PastRowsTest, UndeliverableCellIsRed)
{
    // The remark is the one field changed here, so the red text of cell 34 comes from its wording.
    order.m_strRemark = QStringLiteral("Undeliverable address");
    R row(&order, doc.get());
    CReportColumn col(34, QString());
    CReportDrawArgs args;
    args.pRecord = &row;
    args.pColumn = &col;
    args.pItem = row.GetItem(34);
    CReportItemMetrics m;
    row.GetItemMetrics(&args, &m);
    EXPECT_EQ(m.clrForeground, QColor(255, 0, 0));
}

TEST_F(PastRowsTest, SurchargeCaptionIndexedByKind)
{
    // Kind 6 lies just above the named kinds and -1 below them; both have to give an empty text
    // and not read outside the list.
    for (auto [kind, caption] : {std::pair{0, "일반"}, std::pair{5, "휴일"}, std::pair{6, ""}, std::pair{-1, ""}}) {
        order.m_nSurchargeKind = kind;
        EXPECT_EQ(Caption(R(&order, doc.get()), 37), QString::fromUtf8(caption)) << kind;
    }
}

TEST_F(PastRowsTest, TotalsRecord)
{
    // The arguments do not follow the columns: the first lands in cell 7 and the second, the
    // count, in cell 5. Five different numbers make a swap visible.
    CRecordOldOrderlist totals(9876543, 1234, 500000, 300000, 200000);
    // Stops the test on a wrong count, since cells up to 37 are read below.
    ASSERT_EQ(totals.GetItemCount(), 38);
    EXPECT_EQ(Caption(totals, 4), QStringLiteral("건수"));
    EXPECT_EQ(Caption(totals, 5), QStringLiteral("1,234"));
    EXPECT_EQ(Caption(totals, 7), QStringLiteral("9,876,543"));
    EXPECT_EQ(Caption(totals, 9), QStringLiteral("500,000"));
    EXPECT_EQ(Caption(totals, 12), QStringLiteral("300,000"));
    EXPECT_EQ(Caption(totals, 14), QStringLiteral("200,000"));
    EXPECT_TRUE(Caption(totals, 10).isEmpty());
    EXPECT_TRUE(Caption(totals, 37).isEmpty());
}

} // namespace
