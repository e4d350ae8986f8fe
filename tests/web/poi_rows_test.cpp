// The address search rows: what a picked row keeps and how rows are coloured.
#include "core/CPoiRow.h"
#include "platform/CReportDrawArgs.h"
#include "platform/CReportItemMetrics.h"
#include "platform/CReportRecordItem.h"
#include "web/CRecordReportPOIList.h"

#include <gtest/gtest.h>

namespace {

// Starts from fresh metrics for each call, so a colour that the record does not set stays an
// invalid QColor. That is how the test recognises "no colour".
CReportItemMetrics Metrics(CReportRecord& r, int rowIndex, const QString& text)
{
    CReportDrawArgs args;
    args.pRecord = &r;
    args.nRowIndex = rowIndex;
    CReportItemMetrics m;
    m.strText = text;
    r.GetItemMetrics(&args, &m);
    return m;
}

// The background depends on the row index and the foreground on the item text, independently of
// each other: index 0 stays plain and index 1 turns grey, while only the text "Undeliverable"
// gives red.
TEST(PoiRows, OddRowsGreyAndUndeliverableRed)
{
    CRecordReportPOIList row(CPoiRow::FromAddress(QStringLiteral("경기도 이천시 부발읍 아미리 1"), 1, 2, QString()));
    EXPECT_EQ(row.Row().strProvince, QStringLiteral("경기도"));
    EXPECT_EQ(row.Row().strDistrict, QStringLiteral("이천시"));
    EXPECT_EQ(row.Row().strDong, QStringLiteral("부발읍"));
    EXPECT_EQ(row.GetItem(2)->GetCaption(nullptr), QStringLiteral("경기도 이천시 부발읍 아미리 1"));
    EXPECT_FALSE(Metrics(row, 0, QString()).clrBackground.isValid());
    EXPECT_EQ(Metrics(row, 1, QString()).clrBackground, QColor(235, 235, 235));
    EXPECT_EQ(Metrics(row, 0, QStringLiteral("Undeliverable")).clrForeground, QColor(255, 0, 0));
    EXPECT_FALSE(Metrics(row, 1, QStringLiteral("주소")).clrForeground.isValid());
}

} // namespace
