// The back office of the demo as its operator works it: the commission
// table of head office 1000 (whose branch 1001 keeps a table of its own),
// today's statistics beside the status bar's counters, the settlement pages
// that settle one company, and an SMS sent from the SMS pane and looked up
// in the send log.
#include "backoffice/DemoFrameFixture.h"

#include "admin/CDlgTodayReport.h"
#include "admin/CRecordTodayReport.h"
#include "fares/CDlgCost.h"
#include "mainframe/CDlgSendSms.h"
#include "mainframe/CPaneSms.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"

#include <QComboBox>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <ctime>

namespace {

class DemoBackOffice : public DemoFrame {
protected:
    // The stored commission rows of a company, "fare:commission" by fare.
    static QString Stored(int company)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(Cost || ':' || Receipts, ',' ORDER BY Cost), '') "
                                     "FROM tbCost WHERE CoID = %1")
                          .arg(company));
    }
    static QList<CReportRecord*> Records(CReportControl* grid)
    {
        QList<CReportRecord*> rows;
        CReportModel* model = grid->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            rows << model->GetRecord(i);
        return rows;
    }
    static QString Caption(CReportRecord* row, int item)
    {
        CReportRecordItem* cell = row->GetItem(item);
        return cell ? cell->GetCaption(nullptr) : QString();
    }
};

// 요금표 작성 lists the head office's commission rows only, and saving the
// table unchanged, twice, stores exactly those rows again; the branch keeps
// its own.
TEST_F(DemoBackOffice, CommissionTableSavedTwiceKeepsTheHeadOfficesRows)
{
    const QString head = Stored(1000), branch = Stored(1001);
    ASSERT_EQ(head.count(QLatin1Char(',')), 5) << qPrintable(head); // six rows
    ASSERT_FALSE(branch.isEmpty());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        QStringList listed;
        int result = -1;
        Command(1030, [&](QDialog& dlg) {
            auto* cost = dynamic_cast<CDlgCost*>(&dlg);
            if (!cost)
                return int(QDialog::Rejected);
            for (int i = 0; i < cost->List()->topLevelItemCount(); ++i)
                listed << cost->List()->topLevelItem(i)->text(0);
            auto* save = cost->findChild<QPushButton*>(QStringLiteral("IDOK"));
            if (save)
                QTest::mouseClick(save, Qt::LeftButton);
            result = cost->result();
            return result;
        });
        EXPECT_EQ(listed.size(), 6) << qPrintable(listed.join(QLatin1Char(' ')));
        EXPECT_EQ(result, int(QDialog::Accepted));
        EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('|'));
        EXPECT_EQ(Stored(1000), head);
        EXPECT_EQ(Stored(1001), branch);
    }
}

// 금일 통계 counts today's orders under the states the status bar counts
// them under, state by state, 문의 included, and its 합계 is their sum.
TEST_F(DemoBackOffice, TodaysStatisticsEqualTheStatusBarsCounters)
{
    std::array<int, 9> bar{};
    for (int state = 0; state < 9; ++state)
        bar[size_t(state)] = StatusCount(state);
    ASSERT_GT(bar[8], 0) << "the demo has orders of 문의";
    ASSERT_GT(bar[5], 0) << "the demo has orders of 픽업";
    QStringList captions;
    std::array<qint64, CRecordTodayReport::kCounts> total{};
    Command(1176, [&](QDialog& dlg) {
        auto* report = dynamic_cast<CDlgTodayReport*>(&dlg);
        if (!report)
            return int(QDialog::Rejected);
        CReportModel* model = report->Grid()->GetModel();
        for (int c = 0; c < model->GetColumnCount(); ++c)
            captions << model->GetColumn(c)->GetCaption();
        for (CReportRecord* r : Records(report->Grid()))
            if (auto* row = dynamic_cast<CRecordTodayReport*>(r); row && row->GetCompany() == 0)
                for (int i = 0; i < CRecordTodayReport::kCounts; ++i)
                    total[size_t(i)] = row->GetCount(i);
        return int(QDialog::Accepted);
    });
    ASSERT_EQ(captions.size(), 11);
    qint64 sum = 0;
    for (int state = 0; state < 9; ++state) {
        const QString name = Frame()->StatusBar()->GetPaneText(CMainFrame::PaneFirstState + state).section(':', 0, 0);
        EXPECT_EQ(captions[state + 1], name) << state;
        EXPECT_EQ(total[size_t(state)], bar[size_t(state)]) << qPrintable(name);
        sum += bar[size_t(state)];
    }
    EXPECT_EQ(captions.last(), QStringLiteral("합계"));
    EXPECT_EQ(total[9], sum);
}

// 일자별 정산 and 외부거래내역 settle one company: they open on the
// operator's own and load at once, without the "전체회사" refusal.
TEST_F(DemoBackOffice, OneCompanySettlementsOpenOnTheOperatorsCompany)
{
    for (int pageId : {224, 232}) {
        SCOPED_TRACE(pageId);
        QWidget* page = OpenPage(CMainFrame::TabReport, pageId);
        ASSERT_NE(page, nullptr);
        QComboBox* company = Frame()->m_cmbReportCompany;
        ASSERT_NE(company, nullptr);
        EXPECT_EQ(company->currentData().toInt(), 1000);
        m_sink.clear();
        ASSERT_TRUE(ClickRibbonButton(CMainFrame::TabReport, 974));
        EXPECT_TRUE(m_sink.boxes.isEmpty()) << qPrintable(m_sink.texts().join('|'));
        auto* grid = page->findChild<CReportControl*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_GT(grid->GetModel()->GetRecordCount(), 0);
        if (pageId == 232) {
            // its first column holds the days, and is headed so
            EXPECT_EQ(grid->GetModel()->GetColumn(0)->GetCaption(), QStringLiteral("날짜"));
            for (CReportRecord* row : Records(grid)) {
                const QString first = Caption(row, 0);
                EXPECT_TRUE(first == QStringLiteral("합계") || QDate::fromString(first, QStringLiteral("yyyy/MM/dd")).isValid())
                    << qPrintable(first);
            }
        }
    }
    // the operator's choice of another company stays
    QComboBox* company = Frame()->m_cmbReportCompany;
    const int branch = company->findData(1001);
    ASSERT_GT(branch, 0);
    company->setCurrentIndex(branch);
    ASSERT_NE(OpenPage(CMainFrame::TabReport, 226), nullptr);
    ASSERT_NE(OpenPage(CMainFrame::TabReport, 224), nullptr);
    EXPECT_EQ(company->currentData().toInt(), 1001);
}

// The office before 07:00: the client and the SMS procedures in a zone
// where it is four in the morning now.
class DemoBackOfficeAtFour : public DemoBackOffice {
protected:
    void BeforeStart() override
    {
        int west = QDateTime::currentDateTimeUtc().time().hour() - 4; // Etc/GMT+N is N hours behind UTC
        if (west > 12)
            west -= 24;
        const QString zone = west >= 0 ? QStringLiteral("Etc/GMT+%1").arg(west) : QStringLiteral("Etc/GMT%1").arg(west);
        Sql(QStringLiteral("ALTER FUNCTION ca_SmsMsgNew(integer, integer, text, text, integer, text, integer, text, "
                           "integer, text, integer) SET timezone = '%1';"
                           "ALTER FUNCTION ca_SmsSendList3(integer, text, text) SET timezone = '%1'")
                .arg(zone));
        m_oldZone = qgetenv("TZ");
        qputenv("TZ", zone.toLatin1());
        tzset();
        ASSERT_LT(QDateTime::currentDateTime().time().hour(), 7);
    }
    void TearDown() override
    {
        DemoBackOffice::TearDown();
        qputenv("TZ", m_oldZone);
        tzset();
    }
    QByteArray m_oldZone;
};

// An SMS sent from the SMS pane ("1건이 전송 되었습니다") is listed in the
// SMS section's 발송내역 on its default dates, also before 07:00, when the
// day of the SMS logs began yesterday.
TEST_F(DemoBackOfficeAtFour, ASentSmsIsListedInTheSendLog)
{
    auto* pane = Frame()->findChild<CPaneSms*>();
    ASSERT_NE(pane, nullptr);
    pane->ClearRecipients();
    pane->AddRecipient(QStringLiteral("01077778888"));
    pane->MessageEdit()->setFocus();
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("발송내역 확인용 문자"));
    QApplication::sendEvent(pane->MessageEdit(), &typed);
    pane->runSendDialog = [](CDlgSendSms& dlg) {
        dlg.m_nSendMode = 0; // now
        return int(QDialog::Accepted);
    };
    auto* send = pane->findChild<QPushButton*>(QString::number(CPaneSms::IDC_SEND));
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m_sink.texts(), QStringList{QStringLiteral("1건이 전송 되었습니다")});

    QWidget* page = OpenPage(CMainFrame::TabSms, 255);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ClickRibbonButton(CMainFrame::TabSms, 974));
    auto* grid = page->findChild<CReportControl*>();
    ASSERT_NE(grid, nullptr);
    bool listed = false;
    for (CReportRecord* row : Records(grid))
        for (int i = 0; i < row->GetItemCount(); ++i)
            listed |= Caption(row, i) == QStringLiteral("발송내역 확인용 문자");
    EXPECT_TRUE(listed) << grid->GetModel()->GetRecordCount() << " rows";
}

} // namespace
