// "일자별 정산" as an office manager reads it: a handful of one company's
// orders over two days, every figure of the page worked out by hand below.
// The first block counts every completed order; "자기사" and "타기사" split
// it by the company of the rider who carried the order; "공유" counts the
// shared orders again, and its headers' tips say so.
#include "controls/CSectionView.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "reports/CReportView.h"
#include "reports/ReportCommands.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QTemporaryDir>

#include <array>

namespace {

constexpr int kCompany = 730; // the company settled
constexpr int kBranch = 731;  // a branch of the same head office
constexpr int kPartner = 830; // a company of another head office

class DailyColumns : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // id, company, rider's company, state, payment kind, share kind, fare, commission, day
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel) VALUES
  (730, 730, 1111, 73, '칠삼본사', '0215880730'),
  (731, 730, 1111, 73, '칠삼지사', '0215880731'),
  (830, 830, 1111, 83, '팔삼본사', '0215880830');
INSERT INTO tbOrder (order_id, company_id, rider_company_id, state, pay_kind, share_kind, total_fare,
                     commission_amount, dt_register) VALUES
  -- 4 May: five completed orders
  (730001, 730, 730, 6, 0, 0, 10000, 1000, '2026-05-04 09:00'),  -- cash, own rider
  (730002, 730, 730, 6, 2, 1, 20000, 2000, '2026-05-04 10:00'),  -- credit, shared, own rider
  (730003, 730, 731, 6, 1, 3, 30000, 3000, '2026-05-04 11:00'),  -- cash, shared, the branch's rider
  (730004, 730, 830, 6, 5, 1, 40000, 4000, '2026-05-04 12:00'),  -- card, shared, a partner's rider
  (730005, 730,   0, 6, 0, 0,  5000,  500, '2026-05-04 13:00'),  -- cash, no rider of another company
  -- and what the page leaves out: a cancelled order, one under way, another company's
  (730006, 730, 730, 7, 0, 1, 90000, 9000, '2026-05-04 14:00'),
  (730007, 730, 830, 3, 2, 1, 90000, 9000, '2026-05-04 15:00'),
  (730008, 731, 730, 6, 0, 1, 90000, 9000, '2026-05-04 16:00'),
  -- 5 May: one credit order (transfer) shared and carried by a partner's rider
  (730009, 730, 830, 6, 3, 2, 15000,    0, '2026-05-05 09:30');
)SQL"));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        App().m_nUserID = LogInToCompany(kCompany);
        App().m_nCompanyCode = kCompany;
        App().m_company.m_nCompanyID = kCompany;
        App().m_company.m_nParentCode = kCompany;
        App().m_company.m_nCenterCode = 1111;
        App().m_bRightSettlement = true;
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        RegisterReportCommands(App(), frame.get());
    }
    void TearDown() override
    {
        frame.reset();
        for (int id : {101, 105, 150, 102, 222, 224, 226, 232})
            CReportView::UnregisterPage(id);
        CProfile::SetFileOverride(QString());
        DbTest::TearDown();
    }

    // The daily page loaded for the company over 4 and 5 May, as the
    // manager does: the report tab, the page's tab, the company, the dates,
    // "조 회".
    CReportModel* LoadDaily()
    {
        frame->SwitchView(CMainFrame::TabReport);
        auto* section = qobject_cast<CSectionView*>(frame->FindMainView(CMainFrame::TabReport));
        if (!section || !section->SelectPage(224))
            return nullptr;
        QComboBox* combo = frame->m_cmbReportCompany;
        combo->clear();
        combo->addItem(QStringLiteral("전체회사"), 0);
        combo->addItem(QStringLiteral("칠삼본사"), kCompany);
        combo->addItem(QStringLiteral("칠삼지사"), kBranch);
        combo->setCurrentIndex(1);
        frame->m_dtReportFrom->setDate(QDate(2026, 5, 4));
        frame->m_dtReportTo->setDate(QDate(2026, 5, 5));
        if (!frame->Commands()->Execute(974))
            return nullptr;
        auto* view = qobject_cast<CReportView*>(frame->ActivePage());
        return view ? view->GetReportCtrl()->GetModel() : nullptr;
    }
    // The 29 cells of a row as shown.
    static QStringList Cells(CReportRecord* r)
    {
        QStringList out;
        for (int i = 0; i < r->GetItemCount(); ++i)
            out << r->GetItem(i)->GetCaption(nullptr);
        return out;
    }
    // A row of the page: the first cell, then the four blocks of seven
    // (cash calls, credit calls, calls, cash fees, credit fees, fees, sales).
    using Block = std::array<int, 7>;
    static QStringList Row(const QString& first, const Block& all, const Block& shared, const Block& own,
                           const Block& other)
    {
        QStringList out{first};
        for (const Block* b : {&all, &shared, &own, &other})
            for (int v : *b)
                out << QLocale(QLocale::English).toString(v);
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(DailyColumns, TheBlocksCountWhatTheirHeadersSay)
{
    RecordingMessageSink sink;
    CReportModel* m = LoadDaily();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
    ASSERT_EQ(m->GetRecordCount(), 2);
    ASSERT_EQ(m->GetHeaderRecordCount(), 1);

    // 4 May. Every order: cash 730001, 730003, 730005; credit 730002, 730004.
    // Shared: 730002, 730003, 730004. Carried by another company's rider:
    // 730003 (the branch's), 730004 (the partner's); the rest, 730001,
    // 730002 and 730005, are the company's own.
    const Block all4 = {3, 2, 5, 4500, 6000, 10500, 105000};
    const Block shared4 = {1, 2, 3, 3000, 6000, 9000, 90000};
    const Block own4 = {2, 1, 3, 1500, 2000, 3500, 35000};
    const Block other4 = {1, 1, 2, 3000, 4000, 7000, 70000};
    // 5 May: 730009 alone, credit, shared, a partner's rider, no commission.
    const Block all5 = {0, 1, 1, 0, 0, 0, 15000};
    const Block none = {0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Cells(m->GetRecord(0)), Row(QStringLiteral("2026/05/04"), all4, shared4, own4, other4));
    EXPECT_EQ(Cells(m->GetRecord(1)), Row(QStringLiteral("2026/05/05"), all5, all5, none, all5));
    EXPECT_EQ(Cells(m->GetHeaderRecord(0)),
              Row(QStringLiteral("합  계"), {3, 3, 6, 4500, 6000, 10500, 120000}, {1, 3, 4, 3000, 6000, 9000, 105000},
                  own4, {1, 2, 3, 3000, 4000, 7000, 85000}));

    // Own and other riders' orders make up the day; the shared ones do not.
    for (CReportRecord* r : {m->GetRecord(0), m->GetRecord(1), m->GetHeaderRecord(0)}) {
        const QStringList c = Cells(r);
        const auto n = [&c](int i) { return QString(c[i]).remove(QLatin1Char(',')).toLongLong(); };
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(n(14 + k) + n(21 + k), n(k)) << qPrintable(c[0]) << " " << k;
    }
}

TEST_F(DailyColumns, EachHeaderSaysWhatItCounts)
{
    CReportModel* m = LoadDaily();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetColumnCount(), 29);
    const auto tip = [m](int column) {
        return m->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
    };
    const auto caption = [m](int column) {
        return m->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    // The captions stay the page's own; each figure's tip names it first.
    EXPECT_EQ(caption(10), QStringLiteral("공유합계콜"));
    EXPECT_EQ(caption(17), QStringLiteral("자기사합계콜"));
    for (int column = 1; column < 29; ++column)
        EXPECT_TRUE(tip(column).startsWith(caption(column) + QStringLiteral(": "))) << column;
    EXPECT_EQ(tip(3), QStringLiteral("합계콜: 건수 — 완료된 오더 모두"));
    EXPECT_EQ(tip(10), QStringLiteral("공유합계콜: 건수 — 완료된 오더 중 공유한 오더. 자기사·타기사 칸에도 들어 있는 "
                                      "오더이므로 합계에 더하지 않습니다"));
    EXPECT_EQ(tip(12), QStringLiteral("공유신용수수료합계: 신용(현금 외 결제) 오더의 수수료 — 완료된 오더 중 공유한 "
                                      "오더. 자기사·타기사 칸에도 들어 있는 오더이므로 합계에 더하지 않습니다"));
    EXPECT_EQ(tip(17), QStringLiteral("자기사합계콜: 건수 — 완료된 오더 중 자사가 운행한 오더(타사 기사가 운행하지 "
                                      "않은 오더). 타기사 칸과 더하면 합계입니다"));
    EXPECT_EQ(tip(28), QStringLiteral("타기사매출: 요금 합계 — 완료된 오더 중 타사 기사가 운행한 오더. 자기사 칸과 "
                                      "더하면 합계입니다"));
}

} // namespace
