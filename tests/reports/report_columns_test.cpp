// What the settlement pages show is not cut: every heading and every figure
// fits its column once the page is set up and after each load; and the
// shared-order rows leave the times of states an order never reached empty.
#include "controls/ReportColumnFit.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemText.h"
#include "reports/CRecordReportReceiveShare.h"
#include "reports/CRecordReportSendShare.h"
#include "reports/CReportView.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

namespace {

class TextRow : public CReportRecord {
public:
    explicit TextRow(const QStringList& cells)
    {
        for (const QString& c : cells)
            AddItem(new CReportRecordItemText(c));
    }
};

// The columns of a grid that cut their heading or the text of a row.
QStringList CutColumns(const CReportControl* grid)
{
    QStringList cut;
    const CReportModel* model = grid->GetModel();
    std::vector<const CReportRecord*> rows;
    for (int i = 0; i < model->GetHeaderRecordCount(); ++i)
        rows.push_back(model->GetHeaderRecord(i));
    for (int i = 0; i < model->GetRecordCount(); ++i)
        rows.push_back(model->GetRecord(i));
    for (int c = 0; c < model->GetColumnCount(); ++c) {
        const CReportColumn* column = model->GetColumn(c);
        int need = HeadingTextWidth(grid, column->GetCaption());
        for (const CReportRecord* r : rows)
            if (const CReportRecordItem* item = r->GetItem(column->GetItemIndex()))
                need = std::max(need, CellTextWidth(grid, item->GetCaption(column)));
        if (column->GetWidth() < need)
            cut << column->GetCaption();
    }
    return cut;
}

class SettlementColumns : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CReportView::RegisterSettlementPages();
        CReportView::RegisterBankLedgerPages();
    }
    void TearDown() override
    {
        for (int id : {226, 224, 232, 102, 222, 101, 105, 150})
            CReportView::UnregisterPage(id);
        CProfile::SetFileOverride(QString());
    }
    QTemporaryDir dir;
    CPloverApp app;
};

TEST_F(SettlementColumns, EveryHeadingFitsItsColumnAsThePageIsSetUp)
{
    for (int pageId : {226, 224, 232, 102, 222, 101, 105, 150}) {
        std::unique_ptr<CReportView> page(CReportView::Create(app, nullptr, pageId, nullptr));
        ASSERT_NE(page, nullptr) << pageId;
        EXPECT_EQ(CutColumns(page->GetReportCtrl()), QStringList()) << pageId;
        // the daily page's many figures: each at least as wide as laid out
        if (pageId == 224) {
            const CReportModel* model = page->GetReportCtrl()->GetModel();
            ASSERT_EQ(model->GetColumnCount(), 29);
            for (int c = 1; c < 29; ++c)
                EXPECT_GE(model->GetColumn(c)->GetWidth(), 50) << c;
        }
    }
}

TEST_F(SettlementColumns, ALoadWidensTheColumnsItsFiguresNeedAndNoOther)
{
    // The daily page's place (a total row under the headings) with narrow
    // columns, rows of small figures and a total of a large one.
    const int columns = 29;
    CReportView::UnregisterPage(224);
    CReportView::RegisterPage(224, {[columns](CReportView& v) {
                                        for (int c = 0; c < columns; ++c)
                                            v.AddColumn(QStringLiteral("금액%1").arg(c), 50, CReportColumn::AlignRight);
                                    },
                                    [columns](CReportView& v) {
                                        v.ClearGrid();
                                        QStringList small, big;
                                        for (int c = 0; c < columns; ++c) {
                                            small << QStringLiteral("7");
                                            big << (c == 3 ? QStringLiteral("1,827,350,000") : QStringLiteral("9"));
                                        }
                                        v.AddRecord(new TextRow(small));
                                        v.AddTotalRecord(new TextRow(big));
                                    }});
    std::unique_ptr<CReportView> page(CReportView::Create(app, nullptr, 224, nullptr));
    ASSERT_NE(page, nullptr);
    const CReportModel* model = page->GetReportCtrl()->GetModel();
    const int before = model->GetColumn(2)->GetWidth();
    page->LoadReport();
    EXPECT_EQ(CutColumns(page->GetReportCtrl()), QStringList());
    EXPECT_GE(model->GetColumn(3)->GetWidth(), CellTextWidth(page->GetReportCtrl(), QStringLiteral("1,827,350,000")));
    EXPECT_EQ(model->GetColumn(2)->GetWidth(), before); // a column wide enough keeps its width
    // a column the operator made wider stays so after the next load
    page->GetReportCtrl()->GetModel()->GetColumn(5)->SetWidth(300);
    page->LoadReport();
    EXPECT_EQ(model->GetColumn(5)->GetWidth(), 300);
}

TEST(SharedOrderRows, TimesOfStatesNotReachedStayEmpty)
{
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime baecha(QDate(2026, 3, 2), QTime(9, 5, 7));
    struct Case {
        QDateTime baecha, pickup, complete;
        QStringList shown; // 배차 픽업 완료
    };
    // the zero date as the server's rows bring it: clamped to 1971
    const QDateTime read(QDate(1971, 12, 30), QTime(0, 0));
    const Case cases[] = {
        {zero, zero, zero, {"", "", ""}},
        {read, read, read, {"", "", ""}},
        {baecha, zero, zero, {"03/02 09:05:07", "", ""}},
        {baecha, read, read, {"03/02 09:05:07", "", ""}},
        {baecha, baecha.addSecs(600), baecha.addSecs(1800), {"03/02 09:05:07", "09:15:07", "09:35:07"}},
    };
    for (const Case& c : cases) {
        COfficeService::tagSendShareRow send;
        send.dtBaecha = c.baecha;
        send.dtPickup = c.pickup;
        send.dtComplete = c.complete;
        send.dtOrder = baecha;
        const CRecordReportSendShare placed(send, nullptr, 1000);
        QStringList shown;
        for (int i : {10, 11, 12})
            shown << placed.GetItem(i)->GetCaption(nullptr);
        EXPECT_EQ(shown, c.shown);

        COfficeService::tagReceiveShareRow receive;
        receive.dtBaecha = c.baecha;
        receive.dtPickup = c.pickup;
        receive.dtComplete = c.complete;
        const CRecordReportReceiveShare carried(receive, nullptr);
        shown.clear();
        for (int i : {9, 10, 11})
            shown << carried.GetItem(i)->GetCaption(nullptr);
        EXPECT_EQ(shown, c.shown);
        // the date column shows the day of the dispatch, none without one
        EXPECT_EQ(carried.GetItem(1)->GetCaption(nullptr),
                  c.baecha != baecha ? QString() : QStringLiteral("2026/03/02"));
    }
}

} // namespace
