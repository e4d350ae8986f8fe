// The business-client, count and memo pages over the real database: a
// seeded month of orders counted by weekday and hour band, the client
// delete, another head office, a quote in the search word, a long memo,
// and the list read again after the client editor saves.
#include "customers/CDlgCustomerManager.h"
#include "customers/CRecordBizName.h"
#include "customers/CRecordCustomerMemo.h"
#include "customers/CRecordReportCustomer.h"
#include "customers/CRecordReportCustomerTime.h"
#include "customers/CRecordReportCustomerWeek.h"
#include "customers/CTabCustomer.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CRibbonLayout.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CRibbonHost.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTemporaryDir>

#include <map>

namespace {

// Both branches hang under head office 1000, so the operator may read either one. Company 2000 in
// the seed is the one outside.
constexpr int kBranch = 1097;
constexpr int kOtherBranch = 1098;

// One order of the seeded month.
struct Order {
    int id;
    int customer;
    QDateTime when;
    // 6 is the state the pages count; 7 is a cancelled order, which they leave out.
    int state;
    int fare;
    // An archived order is written to tbOrderOld; whether it also stays in tbOrder depends on its
    // id, see SetUp.
    bool archived;
};

// April 2021 and its edges: each day a few orders of two customers at
// hours that walk round the clock; every fifth cancelled, every third
// archived. The last ones fall just outside the period.
std::vector<Order> SeedOrders()
{
    std::vector<Order> out;
    // The ids run from 9700000 to 9700122. SetUp first deletes 9700000 to 9700999, so added orders
    // have to stay within that range.
    int id = 9700000;
    for (int day = 1; day <= 30; ++day)
        for (int k = 0; k < 4; ++k) {
            // Day 1 gives the hours 5, 12, 19 and 2. The early and late ones fall into the first
            // and last band of the hour page, which take in all hours beyond them.
            const int hour = (day * 5 + k * 7) % 24;
            // With four orders a day, this rule and id % 3 == 0 pick the same orders: day 1 with k
            // 2 gives (1 + 2) % 3 = 0, and its id 9700002 is divisible by 3. So all 40 orders of
            // 970002 in the period are archived and none of 970001's are. Changing either rule
            // changes which customer covers the archive.
            const int customer = (day + k) % 3 == 0 ? 970002 : 970001;
            // 9700000 is cancelled, the next four are not. That makes 24 of the 120 orders, and 96
            // are left to count.
            const int state = id % 5 == 0 ? 7 : 6;
            out.push_back({id, customer, QDateTime(QDate(2021, 4, day), QTime(hour, (k * 17) % 60)), state,
                           1000 + 100 * k, id % 3 == 0});
            ++id;
        }
    // One second before the period and the first moment after it, one only in tbOrder and one
    // archived, so a bound that is off by one shows in the counts.
    out.push_back({id++, 970001, QDateTime(QDate(2021, 3, 31), QTime(23, 59, 59)), 6, 5000, false});
    out.push_back({id++, 970001, QDateTime(QDate(2021, 5, 1), QTime(0, 0)), 6, 5000, true});
    // A customer of the other branch in the period.
    out.push_back({id++, 970003, QDateTime(QDate(2021, 4, 10), QTime(10, 0)), 6, 2000, false});
    return out;
}

// Half open: April 1 at 00:00 belongs to the period, May 1 at 00:00 does not. An order at any
// second of April 30 would still count.
bool InPeriod(const Order& o)
{
    return o.when >= QDateTime(QDate(2021, 4, 1), QTime(0, 0)) && o.when < QDateTime(QDate(2021, 5, 1), QTime(0, 0));
}

// Seeds the tables, logs an operator in and builds the main frame, whose ribbon holds the search
// values. The pages read their filters from that ribbon. Expected works out the counts from the
// same orders that were inserted, and Shown reads them from the grid, so a test can compare two
// maps.
class CustomerPagesDb : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // An ASSERT in the base SetUp ends only that function; without this check the seeding
        // would go on without a working database.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in the temporary directory instead of the usual profile, until
        // TearDown takes the override back.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The ids are fixed, so rows of an earlier run are deleted first, while companies that
        // exist are kept. Customers of branch 1098 and company 2000 share the name 가고객 with
        // 970001, so a search that crossed the company border would bring them up. O'Neil is there
        // for its apostrophe.
        Sql(QStringLiteral(R"SQL(
INSERT INTO companies (company_id, parent_code, group_code, name) VALUES
    (1097, 1000, 1000, '통계지사'), (1098, 1000, 1000, '옆지사')
    ON CONFLICT (company_id) DO NOTHING;
DELETE FROM tbOrder WHERE order_id BETWEEN 9700000 AND 9700999;
DELETE FROM tbOrderOld WHERE order_id BETWEEN 9700000 AND 9700999;
DELETE FROM customers WHERE customer_id BETWEEN 970001 AND 970099;
DELETE FROM biz_clients WHERE biz_id BETWEEN 970101 AND 970199;
INSERT INTO biz_clients (biz_id, company_id, name, manager, tel, pay_kind, fax, discount_kind, discount,
                         distance_fare, lot_main, biz_no, biz_type, biz_item, option2) VALUES
 (970101, 1097, '가나상사', '이담당', '0212345678', 1, '0311112222', 0, 3000, 1, 101, '123-45-67890', '도소매', '잡화', 7),
 (970102, 1097, '다라물산', '', '', 5, '', 1, 10, 0, 0, '', '', '', 0),
 (970103, 1097, 'O''Neil 상사', '', '', 0, '', 0, 0, 0, 0, '', '', '', 0),
 (970109, 2000, '남의거래처', '', '', 0, '', 0, 0, 0, 0, '', '', '', 0);
INSERT INTO customers (customer_id, company_id, name, tel, corporate, col24, biz_name, dept) VALUES
 (970001, 1097, '가고객', '0212345678', 0, 970101, '가나상사', '총무'),
 (970002, 1097, 'O''Neil', '01098765432', 1, 0, '', ''),
 (970003, 1098, '가고객', '0299998888', 0, 0, '', ''),
 (970009, 2000, '가고객', '0277776666', 0, 0, '', '');
INSERT INTO customer_memos (customer_id, writer, content, written, is_read) VALUES
 (970001, '상담원', repeat('메모', 100), '2021-04-20 09:05', true),
 (970002, '상담원', '짧은 메모', '2021-04-21 10:00', false),
 (970001, '상담원', '기간 밖', '2021-05-02 10:00', false),
 (970009, '남', '남의 메모', '2021-04-20 09:05', false);
)SQL"));
        QStringList values;
        // All orders go into one INSERT. Each arg fills the lowest number still open, so the calls
        // have to follow the order of the columns.
        for (const Order& o : orders)
            values << QStringLiteral("(%1, %2, %3, '%4', %5, %6)")
                          .arg(o.id)
                          .arg(o.customer == 970003 ? kOtherBranch : kBranch)
                          .arg(o.customer)
                          .arg(o.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                          .arg(o.state)
                          .arg(o.fare);
        Sql(QStringLiteral("INSERT INTO tbOrder (order_id, company_id, customer_id, dt_register, state, total_fare) "
                           "VALUES %1;")
                .arg(values.join(QLatin1Char(','))));
        // Archived orders are copied to tbOrderOld, and then those with an even id leave tbOrder.
        // 9700002 ends up in the archive alone, 9700011 in both tables. A page that just added the
        // two tables together would count 9700011 twice.
        QStringList archived;
        for (const Order& o : orders)
            if (o.archived)
                archived << QString::number(o.id);
        // SELECT * without a column list works only while both tables have matching columns in the
        // same order.
        Sql(QStringLiteral("INSERT INTO tbOrderOld SELECT * FROM tbOrder WHERE order_id IN (%1);")
                .arg(archived.join(QLatin1Char(','))));
        // An archived copy counts once.
        Sql(QStringLiteral("DELETE FROM tbOrder WHERE order_id IN (%1) AND order_id % 2 = 0;")
                .arg(archived.join(QLatin1Char(','))));
        App().m_nCompanyCode = kBranch;
        m_nUser = LogInToCompany(1000);
        // The right is held twice, in this row and in the app's m_bRightCustomerAdmin below.
        // AnotherHeadOfficeReadsNothing later takes away only the row.
        Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(m_nUser));
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        App().m_bRightCustomerAdmin = true;
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        QComboBox* company = Ribbon<QComboBox>(CTabCustomer::ID_COMPANY);
        ASSERT_NE(company, nullptr);
        // Filled by hand, so that index 0 is the operator's branch and index 1 the other one; the
        // tests choose by index.
        company->clear();
        company->addItem(QStringLiteral("통계지사"), kBranch);
        company->addItem(QStringLiteral("옆지사"), kOtherBranch);
        company->setCurrentIndex(0);
        // The same span as InPeriod, but with the end given as the last second of April 30 instead
        // of the first moment of May.
        Ribbon<QDateTimeEdit>(RibbonIds::DateFrom)->setDateTime(QDateTime(QDate(2021, 4, 1), QTime(0, 0)));
        Ribbon<QDateTimeEdit>(RibbonIds::DateTo)->setDateTime(QDateTime(QDate(2021, 4, 30), QTime(23, 59, 59)));
    }
    void TearDown() override
    {
        // The page holds a pointer to the frame, so it goes before the frame. The app's pointer is
        // cleared before the document it points to is destroyed.
        page.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        SeededDbTest::TearDown();
    }
    template <class T>
    T* Ribbon(int id) const
    {
        return frame->RibbonBar()->ControlAs<T>(CMainFrame::TabCustomer, id);
    }
    // Replaces the page made before. A reference or a record from an earlier call must not be used
    // after this one. The ribbon belongs to the frame, so its values carry over from page to page.
    CTabCustomer& Page(int pageId)
    {
        page = std::make_unique<CTabCustomer>(App(), frame.get(), pageId);
        page->OnInitialUpdate();
        return *page;
    }
    // Includes the totals row on pages that have one. The pointers belong to the grid's model, so
    // the list has to be fetched again after a load.
    std::vector<CReportRecord*> Records() const
    {
        std::vector<CReportRecord*> out;
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            out.push_back(model->GetRecord(i));
        return out;
    }
    static QString Cell(const CReportRecord* r, int i) { return r->GetItem(i)->GetCaption(nullptr); }
    // Null when the list has no such client; records of another type are skipped by the cast.
    CRecordBizName* Client(int bizId) const
    {
        for (CReportRecord* r : Records())
            if (auto* c = dynamic_cast<CRecordBizName*>(r); c && c->m_nBizID == bizId)
                return c;
        return nullptr;
    }
    // Takes out the thousands commas, so 36,800 reads as 36800. Text that is no number gives 0, so
    // an empty cell cannot be told from a zero here.
    static qint64 Number(const CReportRecord* r, int i)
    {
        return Cell(r, i).remove(QLatin1Char(',')).toLongLong();
    }
    // Expected counts per customer name: weekday (Sunday first) or hour band.
    std::map<QString, std::vector<qint64>> Expected(bool hours) const
    {
        // Only the customers of kBranch. 970003 has the same name as 970001, so it must be dropped
        // by its id before the counts are gathered by name.
        const std::map<int, QString> names{{970001, QStringLiteral("가고객")}, {970002, QStringLiteral("O'Neil")}};
        std::map<QString, std::vector<qint64>> out;
        for (const Order& o : orders) {
            if (!InPeriod(o) || o.state != 6 || !names.count(o.customer))
                continue;
            auto& counts = out[names.at(o.customer)];
            // The first order of a customer makes the list with 7 or 11 zeros; after that the call
            // changes nothing.
            counts.resize(hours ? 11 : 7, 0);
            // Hours up to 8 go to band 0, 9 to band 1, and 18 and later to band 10, so 5, 12 and
            // 19 give 0, 4 and 10. Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday
            // into 0. April 1, 2021, a Thursday, gives 4.
            const int band = hours ? std::clamp(o.when.time().hour() - 8, 0, 10) : o.when.date().dayOfWeek() % 7;
            ++counts[size_t(band)];
        }
        return out;
    }
    // The band counts the page shows, per customer name ("" for the totals row).
    std::map<QString, std::vector<qint64>> Shown(int bands) const
    {
        std::map<QString, std::vector<qint64>> out;
        for (const CReportRecord* r : Records()) {
            std::vector<qint64> counts;
            // Each band takes two cells and the count is the first of them, hence the step of 2.
            for (int b = 0; b < bands; ++b)
                counts.push_back(Number(r, CRecordCustomerBandCounts::CellFirstBand + 2 * b));
            // Two rows with one name would end as a single entry, so this relies on the customers
            // of a branch having different names.
            out[Cell(r, CRecordCustomerBandCounts::CellName)] = counts;
        }
        return out;
    }

    const std::vector<Order> orders = SeedOrders();
    int m_nUser = 0;
    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTabCustomer> page;
};

TEST_F(CustomerPagesDb, WeekdayAndHourCountsEqualTheOrdersOfThePeriod)
{
    struct {
        int pageId;
        int bands;
        bool hours;
    } cases[] = {{CTabCustomer::PageWeekdayCounts, 7, false}, {CTabCustomer::PageHourCounts, 11, true}};
    // Both pages go through the same check and differ only in the number of bands and in how the
    // company is chosen.
    for (const auto& c : cases) {
        CTabCustomer& p = Page(c.pageId);
        CPageCmdUI ui;
        ASSERT_TRUE(p.OnUpdatePageCommand(CTabCustomer::ID_LOAD, ui));
        EXPECT_TRUE(ui.enabled);
        // The hour page counts the operator's company whatever the box shows.
        Ribbon<QComboBox>(CTabCustomer::ID_COMPANY)->setCurrentIndex(c.hours ? 1 : 0);
        // For the hour page the box now stands on the other branch, yet the counts of kBranch are
        // expected.
        ASSERT_TRUE(p.OnPageCommand(CTabCustomer::ID_LOAD));
        EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
        std::map<QString, std::vector<qint64>> expected = Expected(c.hours);
        std::vector<qint64> totals(size_t(c.bands), 0);
        for (const auto& [name, counts] : expected)
            for (int b = 0; b < c.bands; ++b)
                totals[size_t(b)] += counts[size_t(b)];
        // The totals row has an empty name, so it sits under the empty key in Shown and is
        // compared together with the customers.
        expected[QString()] = totals;
        EXPECT_EQ(Shown(c.bands), expected) << c.pageId;
        // The totals row comes last and its total is the grand total.
        const CReportRecord* last = Records().back();
        EXPECT_EQ(Cell(last, 0), QStringLiteral("합 계"));
        qint64 grand = 0;
        for (qint64 n : totals)
            grand += n;
        EXPECT_EQ(Number(last, CRecordCustomerBandCounts::CellTotal), grand);
        // With this seed the sum is 96: 64 for 970001 and 32 for 970002. The lower bound catches a
        // seed that leaves both sides empty and therefore equal.
        EXPECT_GT(grand, 50);
        const auto* shop = dynamic_cast<const CRecordCustomerBandCounts*>(Records().front());
        ASSERT_NE(shop, nullptr);
        // Tells which company the row was counted for, which matters on the hour page, where the
        // box shows another one.
        EXPECT_EQ(shop->StatCompanyId(), kBranch);
    }
    // The weekday page follows the box: the other branch's one customer.
    CTabCustomer& week = Page(CTabCustomer::PageWeekdayCounts);
    Ribbon<QComboBox>(CTabCustomer::ID_COMPANY)->setCurrentIndex(1);
    week.OnPageCommand(CTabCustomer::ID_LOAD);
    // One customer row and the totals row. The name would be the same as in kBranch, so the phone
    // number tells the two customers apart.
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Cell(Records()[0], CRecordCustomerBandCounts::CellTel), QStringLiteral("02-9999-8888"));
    EXPECT_EQ(Number(Records()[1], CRecordCustomerBandCounts::CellTotal), 1);
}

// The 검색 word of the period group narrows the weekday and hour pages to
// the customers whose name holds it, or whose phone holds its digits; the
// totals row adds up what is shown.
TEST_F(CustomerPagesDb, WeekdayAndHourCountsFollowTheSearchWord)
{
    struct {
        int pageId;
        int bands;
        bool hours;
    } pages[] = {{CTabCustomer::PageWeekdayCounts, 7, false}, {CTabCustomer::PageHourCounts, 11, true}};
    // Upper and lower case count as equal and the apostrophe is taken as it is. 010-9876 is looked
    // for as 0109876 in the phone. 검색어 and a word of blanks both count as no word. A star expects
    // both customers, a null pointer none.
    struct {
        const char* word;
        const char* shown; // the customer listed, or none
    } words[] = {{"O'Ne", "O'Neil"}, {"o'neil", "O'Neil"}, {"9876", "O'Neil"}, {"010-9876", "O'Neil"},
                 {"가고", "가고객"}, {"없는사람", nullptr}, {"검색어", "*"}, {"  ", "*"}};
    for (const auto& c : pages) {
        CTabCustomer& p = Page(c.pageId);
        Ribbon<QComboBox>(CTabCustomer::ID_COMPANY)->setCurrentIndex(0);
        const std::map<QString, std::vector<qint64>> all = Expected(c.hours);
        for (const auto& w : words) {
            SCOPED_TRACE(std::string(w.word) + (c.hours ? " hours" : " weekdays"));
            Ribbon<QLineEdit>(CTabCustomer::ID_STAT_WORD)->setText(QString::fromUtf8(w.word));
            sink.clear();
            ASSERT_TRUE(p.OnPageCommand(CTabCustomer::ID_LOAD));
            EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
            std::map<QString, std::vector<qint64>> expected;
            // The null pointer is tested first, because it stands for no customer and not for a
            // name. For such a word the map stays empty and only the zero totals are expected.
            for (const auto& [name, counts] : all)
                if (!w.shown || (QString::fromUtf8(w.shown) != QStringLiteral("*") && name != QString::fromUtf8(w.shown)))
                    continue;
                else
                    expected[name] = counts;
            // Added up over the customers that passed the word, so a totals row that still held
            // the whole branch would fail.
            std::vector<qint64> totals(size_t(c.bands), 0);
            for (const auto& [name, counts] : expected)
                for (int b = 0; b < c.bands; ++b)
                    totals[size_t(b)] += counts[size_t(b)];
            expected[QString()] = totals;
            EXPECT_EQ(Shown(c.bands), expected);
        }
    }
    Ribbon<QLineEdit>(CTabCustomer::ID_STAT_WORD)->clear();
}

TEST_F(CustomerPagesDb, AFailedCallLeavesOnlyTheZeroTotalsRow)
{
    CTabCustomer& p = Page(CTabCustomer::PageWeekdayCounts);
    QComboBox* company = Ribbon<QComboBox>(CTabCustomer::ID_COMPANY);
    // A third entry, index 2, for a company outside the operator's head office. The call is
    // refused, and the page then shows its totals row with zeros and no customer.
    company->addItem(QStringLiteral("남의회사"), 2000);
    company->setCurrentIndex(2);
    p.OnPageCommand(CTabCustomer::ID_LOAD);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Cell(Records()[0], CRecordCustomerBandCounts::CellCompany), QStringLiteral("합 계"));
    for (int cell = CRecordCustomerBandCounts::CellTotal; cell < Records()[0]->GetItemCount(); ++cell)
        EXPECT_EQ(Number(Records()[0], cell), 0) << cell;
}

TEST_F(CustomerPagesDb, CustomerCountsAskForAWordAndTakeAQuote)
{
    CTabCustomer& p = Page(CTabCustomer::PageCounts);
    // Unlike the weekday and hour pages, this one insists on a word. The text 검색어 counts as none
    // here too, so both rounds end with the request and an empty list.
    for (const QString& word : {QString(), QStringLiteral("검색어")}) {
        sink.clear();
        Ribbon<QLineEdit>(CTabCustomer::ID_STAT_WORD)->setText(word);
        p.OnPageCommand(CTabCustomer::ID_LOAD);
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("고객명을 입력하여 주십시오.")});
        EXPECT_TRUE(Records().empty());
    }
    sink.clear();
    Ribbon<QLineEdit>(CTabCustomer::ID_STAT_WORD)->setText(QStringLiteral("O'Ne"));
    p.OnPageCommand(CTabCustomer::ID_LOAD);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // 970002 has 40 orders in the period and 8 of them are cancelled. The 32 left are spread
    // evenly over the four fares, so the amount is 8 * (1000 + 1100 + 1200 + 1300) = 36800. All of
    // them are archived, so the page can reach this only by reading tbOrderOld.
    qint64 count = 0, amount = 0;
    for (const Order& o : orders)
        if (InPeriod(o) && o.state == 6 && o.customer == 970002)
            ++count, amount += o.fare;
    ASSERT_EQ(Records().size(), 2u);
    const CReportRecord* row = Records()[0];
    EXPECT_EQ(Cell(row, CRecordReportCustomer::CellNo), QStringLiteral("1"));
    EXPECT_EQ(Cell(row, CRecordReportCustomer::CellName), QStringLiteral("O'Neil"));
    EXPECT_EQ(Cell(row, CRecordReportCustomer::CellTel), QStringLiteral("010-9876-5432"));
    EXPECT_EQ(Number(row, CRecordReportCustomer::CellCount), count);
    EXPECT_EQ(Number(row, CRecordReportCustomer::CellAmount), amount);
    // The totals row carries no number, and with a single customer its amount equals that of the
    // row above.
    EXPECT_EQ(Cell(Records()[1], CRecordReportCustomer::CellNo), QString());
    EXPECT_EQ(Number(Records()[1], CRecordReportCustomer::CellAmount), amount);

    // A list stays when the next word is missing.
    Ribbon<QLineEdit>(CTabCustomer::ID_STAT_WORD)->clear();
    p.OnPageCommand(CTabCustomer::ID_LOAD);
    EXPECT_EQ(Records().size(), 2u);
}

TEST_F(CustomerPagesDb, AnotherHeadOfficeReadsNothing)
{
    CCustomerService s(App());
    EXPECT_FALSE(s.BizClientList(2000, QString(), 0));
    // CustomerCounts takes two companies, and a foreign one in either position has to be refused.
    EXPECT_FALSE(s.CustomerCounts(2000, kBranch, 20210401, 20210430, QStringLiteral("가")));
    EXPECT_FALSE(s.CustomerCounts(kBranch, 2000, 20210401, 20210430, QStringLiteral("가")));
    EXPECT_FALSE(s.WeekdayCounts(2000, 20210401, 20210430));
    EXPECT_FALSE(s.HourCounts(2000, 20210401, 20210430));
    EXPECT_FALSE(s.CustomerMemoList(2000, QDateTime(QDate(2021, 4, 1), QTime(0, 0)),
                                    QDateTime(QDate(2021, 4, 30), QTime(23, 59))));
    // The client exists, so the refusal comes from its company. The count after it shows that the
    // row was left alone.
    EXPECT_FALSE(s.DeleteBizClient(970109));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM biz_clients WHERE biz_id = 970109")), QStringLiteral("1"));
    // Without the customer-administration right nothing is read either.
    Sql(QStringLiteral("UPDATE operators SET right_customer_admin = false WHERE user_id = %1").arg(m_nUser));
    // Only the operator's row changed and the app's flag is still true, so it is the stored right
    // that refuses. Client 970102 belongs to the operator's own branch, which leaves the missing
    // right as the only obstacle.
    EXPECT_FALSE(s.WeekdayCounts(kBranch, 20210401, 20210430));
    EXPECT_FALSE(s.DeleteBizClient(970102));
}

TEST_F(CustomerPagesDb, BizClientsListAndDelete)
{
    CTabCustomer& p = Page(CTabCustomer::PageBiz);
    // The apostrophe has to reach the query as text, and the one match shows that it did.
    Ribbon<QLineEdit>(CTabCustomer::ID_BIZ_NAME)->setText(QStringLiteral("O'Neil"));
    // Enter in the name box loads nothing; "조회" does.
    EXPECT_FALSE(p.OnPageCommand(CTabCustomer::ID_BIZ_NAME));
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(p.OnPageCommand(CTabCustomer::ID_BIZ_SEARCH));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(dynamic_cast<CRecordBizName*>(Records()[0])->m_nBizID, 970103);

    Ribbon<QLineEdit>(CTabCustomer::ID_BIZ_NAME)->clear();
    Ribbon<QComboBox>(CTabCustomer::ID_BIZ_KIND)->setCurrentIndex(2); // 신용
    p.OnPageCommand(CTabCustomer::ID_BIZ_SEARCH);
    // Of the three clients in the branch only 970101 has pay_kind 1.
    ASSERT_EQ(Records().size(), 1u);
    const auto* row = dynamic_cast<CRecordBizName*>(Records()[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Cell(row, CRecordBizName::CellName), QStringLiteral("가나상사"));
    // discount_kind 0 makes the 3000 an amount in won.
    EXPECT_EQ(Cell(row, CRecordBizName::CellDiscount), QStringLiteral("3000원"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellDistanceFare), QStringLiteral("적용"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellBizNo), QStringLiteral("123-45-67890"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellType), QStringLiteral("도소매"));
    EXPECT_EQ(Cell(row, CRecordBizName::CellItem), QStringLiteral("잡화"));
    EXPECT_EQ(row->m_nOption2, 7);
    EXPECT_EQ(row->m_nLotMain, 101);

    Ribbon<QComboBox>(CTabCustomer::ID_BIZ_KIND)->setCurrentIndex(0);
    p.OnPageCommand(CTabCustomer::ID_BIZ_SEARCH);
    ASSERT_EQ(Records().size(), 3u);
    // In name order, not in the order they were written.
    std::vector<int> order;
    for (CReportRecord* r : Records())
        order.push_back(dynamic_cast<CRecordBizName*>(r)->m_nBizID);
    // The Latin O sorts before Hangul, so 970103 comes first although it was inserted third.
    EXPECT_EQ(order, (std::vector<int>{970103, 970101, 970102}));
    CRecordBizName* deleted = Client(970101);
    ASSERT_NE(deleted, nullptr);
    // The delete command works on the focused record, so the focus has to be set before it.
    p.GetReportCtrl()->SetFocusedRecord(deleted);
    // Cancel sends nothing.
    sink.answers = {IDCANCEL};
    p.OnPageCommand(CTabCustomer::ID_BIZ_DELETE);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM biz_clients WHERE biz_id = 970101")), QStringLiteral("1"));
    EXPECT_TRUE(deleted->IsVisible());

    sink.clear();
    p.OnPageCommand(CTabCustomer::ID_BIZ_DELETE);
    // The question is the only box; a delete that worked is not announced. The row is hidden and
    // not taken out, so the record can still be asked whether it is visible.
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_FALSE(deleted->IsVisible());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM biz_clients WHERE biz_id = 970101")), QStringLiteral("0"));
    // The customer stays, but the link to the deleted client, its name and the department are
    // emptied.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT col24 || '/' || biz_name || '/' || dept FROM customers "
                                    "WHERE customer_id = 970001")),
              QStringLiteral("0//"));

    // A client gone meanwhile stays in the list, and the operator is told.
    Sql(QStringLiteral("DELETE FROM biz_clients WHERE biz_id = 970102"));
    // Nothing was loaded since the row was deleted by SQL, so the list still holds the client.
    CRecordBizName* gone = Client(970102);
    ASSERT_NE(gone, nullptr);
    p.GetReportCtrl()->SetFocusedRecord(gone);
    sink.clear();
    p.OnPageCommand(CTabCustomer::ID_BIZ_DELETE);
    EXPECT_TRUE(gone->IsVisible());
    // The first box is the question, the second reports the failure.
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[1].text, QStringLiteral("거래처 1곳은 삭제하지 못했습니다.\n다시 조회하여 확인하세요."));

    // Only the business-client page deletes clients.
    CTabCustomer& counts = Page(CTabCustomer::PageCounts);
    CPageCmdUI ui;
    // The update call returns true because the page knows the command; ui.enabled tells whether it
    // is offered. Carrying it out is refused as well, so a disabled button is not the only
    // barrier.
    ASSERT_TRUE(counts.OnUpdatePageCommand(CTabCustomer::ID_BIZ_DELETE, ui));
    EXPECT_FALSE(ui.enabled);
    EXPECT_FALSE(counts.OnPageCommand(CTabCustomer::ID_BIZ_DELETE));
}

TEST_F(CustomerPagesDb, EditorSavesAndTheListReloadsAsTheRibbonIsNow)
{
    CTabCustomer& p = Page(CTabCustomer::PageBiz);
    p.OnPageCommand(CTabCustomer::ID_BIZ_SEARCH);
    ASSERT_EQ(Records().size(), 3u);
    CRecordBizName* client = Client(970101);
    ASSERT_NE(client, nullptr);
    QString presetTel, presetLot;
    int presetBiz = 0, presetCompany = 0;
    bool presetDistance = false;
    // Takes the place of the modal run: copies what the editor was opened with, saves through
    // OnSave and changes the ribbon before it returns Accepted. The copies let the checks run
    // after the double-click is finished.
    p.m_fnRunDialog = [&](QDialog& d) {
        // For a dialog of another type nothing is copied, so presetBiz stays 0 and the checks
        // below fail.
        auto* dlg = dynamic_cast<CDlgCustomerManager*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        presetBiz = dlg->m_nBizID;
        presetCompany = dlg->m_nCompanyID;
        presetTel = dlg->m_strTel;
        presetLot = dlg->m_strLotMain;
        presetDistance = dlg->m_bDistanceFare;
        // The operator renames the client and, meanwhile, the ribbon changes.
        dlg->Ctl<QLineEdit>(CDlgCustomerManager::IDC_NAME)->setText(QStringLiteral("가나상사2"));
        if (!dlg->OnSave())
            return int(QDialog::Rejected);
        Ribbon<QLineEdit>(CTabCustomer::ID_BIZ_NAME)->setText(QStringLiteral("상사"));
        Ribbon<QComboBox>(CTabCustomer::ID_BIZ_KIND)->setCurrentIndex(2); // 신용
        return int(QDialog::Accepted);
    };
    p.OnRowDblClick(client, nullptr);
    EXPECT_EQ(presetBiz, 970101);
    EXPECT_EQ(presetCompany, kBranch);
    EXPECT_EQ(presetTel, QStringLiteral("0212345678"));
    EXPECT_EQ(presetLot, QStringLiteral("101"));
    EXPECT_TRUE(presetDistance);
    // The reload goes by the ribbon as it is after the dialog: 상사 in the name and kind 2. O'Neil
    // 상사 holds the word too, but its pay_kind is 0, so only the renamed client is left. The values
    // from before would have listed all three.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Cell(Records()[0], CRecordBizName::CellName), QStringLiteral("가나상사2"));

    // Cancel reads nothing again.
    p.m_fnRunDialog = [](QDialog&) { return int(QDialog::Rejected); };
    Ribbon<QLineEdit>(CTabCustomer::ID_BIZ_NAME)->clear();
    p.OnRowDblClick(Records()[0], nullptr);
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(CustomerPagesDb, MemosOfThePeriodArriveWhole)
{
    CTabCustomer& p = Page(CTabCustomer::PageMemo);
    p.OnPageCommand(CTabCustomer::ID_LOAD);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // Two of the four seeded memos: one of the others is dated May 2, and one belongs to a
    // customer of company 2000.
    ASSERT_EQ(Records().size(), 2u);
    const CReportRecord* first = Records()[0];
    // The text has 200 characters, so a query or a list that cut it short would fail here.
    EXPECT_EQ(Cell(first, CRecordCustomerMemo::CellMemo), QStringLiteral("메모").repeated(100));
    EXPECT_EQ(Cell(first, CRecordCustomerMemo::CellTel), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(Cell(first, CRecordCustomerMemo::CellWritten), QStringLiteral("04월20일 09시05분"));
    // Icon 1 marks a memo that was read, 0 one that was not.
    EXPECT_EQ(first->GetItem(CRecordCustomerMemo::CellRead)->GetIconIndex(), 1);
    EXPECT_EQ(Records()[1]->GetItem(CRecordCustomerMemo::CellRead)->GetIconIndex(), 0);
    // A period without memos.
    Ribbon<QDateTimeEdit>(RibbonIds::DateFrom)->setDateTime(QDateTime(QDate(2021, 6, 1), QTime(0, 0)));
    Ribbon<QDateTimeEdit>(RibbonIds::DateTo)->setDateTime(QDateTime(QDate(2021, 6, 30), QTime(0, 0)));
    p.OnPageCommand(CTabCustomer::ID_LOAD);
    EXPECT_TRUE(Records().empty());
    // One day in both pickers, whatever time of day they hold unseen, lists
    // the memos of that whole day.
    for (const int picker : {RibbonIds::DateFrom, RibbonIds::DateTo})
        Ribbon<QDateTimeEdit>(picker)->setDateTime(QDateTime(QDate(2021, 4, 21), QTime(15, 0)));
    // Taken literally, 15:00 to 15:00 would miss the memo written at 10:00. The memo of April 20
    // has to stay out, so the span widens to this one day and no further.
    p.OnPageCommand(CTabCustomer::ID_LOAD);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Cell(Records()[0], CRecordCustomerMemo::CellMemo), QStringLiteral("짧은 메모"));
}

TEST_F(CustomerPagesDb, LoadIsOfferedOnTheCountAndMemoPagesOnly)
{
    struct {
        int pageId;
        bool load, biz;
    } cases[] = {
        {CTabCustomer::PageSearch, false, false}, {CTabCustomer::PageBiz, false, true},
        {CTabCustomer::PageMemo, true, false},    {CTabCustomer::PageCounts, true, false},
        {CTabCustomer::PageHourCounts, true, false}, {CTabCustomer::PageWeekdayCounts, true, false},
    };
    for (const auto& c : cases) {
        CTabCustomer& p = Page(c.pageId);
        // The casts give the three pairs one type, which a braced list in a range-for needs.
        for (auto [id, on] : {std::pair{int(CTabCustomer::ID_LOAD), c.load}, std::pair{int(CTabCustomer::ID_BIZ_SEARCH), c.biz},
                              std::pair{int(CTabCustomer::ID_BIZ_DELETE), c.biz}}) {
            CPageCmdUI ui;
            // True on each page, even where the command is off: the return value says that the
            // page knows it, and ui.enabled whether it can be used.
            ASSERT_TRUE(p.OnUpdatePageCommand(id, ui)) << c.pageId << "/" << id;
            EXPECT_EQ(ui.enabled, on) << c.pageId << "/" << id;
        }
    }
}

} // namespace
