// The settlement and call-centre procedures against the test database:
// orders of two companies over several days with every payment kind, state,
// share kind and rider's company, some archived (an archived copy counts in
// place of its live one), and partners' orders carried by the office's
// riders. Each figure is computed here from the same orders. Then the
// refusals and the pages filled from the procedures.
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
#include "services/COfficeService.h"
#include "services/CServiceDb.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QTemporaryDir>

#include <map>

namespace {

// One order as the checks see it. The fields hold the values that count, so for an order stored
// twice they describe the archived row, and the Expected functions read nothing but these fields.
// live and archived say which of the two tables hold a row for it; both may be true, and after the
// archive test both may be false.
struct Ord {
    int id = 0;
    int company = 0;
    int riderCompany = 0;
    int state = 0;
    int payKind = 0;
    int shareKind = 0;
    QDateTime reg;
    int fare = 0;
    int commission = 0;
    bool live = true;
    bool archived = false;
};

// Both days belong to the period. They are used for the generated times, the expected figures and
// the calls to the service, so moving one moves all three, but the literal 20260301 and 20260304
// further down must follow by hand.
const QDate kFirst(2026, 3, 1), kLast(2026, 3, 4);

// The one list shared by the generator, the SQL and the expected figures. It is returned by
// reference because the archive test edits the orders in place to keep them in step with the
// database.
std::vector<Ord>& Orders()
{
    static std::vector<Ord> orders;
    return orders;
}

// Fills the list with 256 orders a day for four days and four more at the edges, 1028 in all. The
// running number n decides fare, commission and storage, so adding or reordering loops changes
// those for every later order.
void Generate()
{
    auto& out = Orders();
    out.clear();
    int n = 0;
    const auto add = [&](int company, int rider, int state, int pay, int share, const QDateTime& reg) {
        Ord o;
        o.id = 500000 + n;
        o.company = company;
        o.riderCompany = rider;
        o.state = state;
        o.payKind = pay;
        o.shareKind = share;
        o.reg = reg;
        o.fare = 1000 + (n % 37) * 100;
        // Fares run from 1000 to 4600, and n % 3 keeps the commission from being a plain fifth of
        // the fare. For n = 7 the fare is 1700 and the commission 340 + 1 = 341.
        o.commission = o.fare / 5 + n % 3;
        // Together with the next line this gives three cases: n = 4 is in the archive only, n = 7
        // is in both tables, n = 5 is live only. Here no order is left without a row.
        o.archived = n % 4 == 0 || n % 7 == 0;
        o.live = n % 4 != 0;
        out.push_back(o);
        ++n;
    };
    // Every combination occurs on every day for both companies. State 2 is neither finished nor
    // cancelled and must stay out of all figures. The riders are the company's own, the office's
    // other company, an outside company and none (0).
    for (int d = 0; d < 4; ++d) {
        const QDateTime at(kFirst.addDays(d), QTime(9 + d, 30));
        for (int company : {700, 701})
            for (int pay : {0, 1, 2, 3, 5})
                for (int state : {6, 7, 2})
                    for (int share : {0, 3})
                        for (int rider : {company, company == 700 ? 701 : 700, 800, 0})
                            add(company, rider, state, pay, share, at);
        // partners' orders carried by the office's riders, and one of theirs alone
        for (int pay : {0, 2})
            for (int state : {6, 7})
                for (int share : {0, 3})
                    for (int rider : {701, 800})
                        add(800, rider, state, pay, share, at.addSecs(3600));
    }
    // the edges: the second before the first day and the first second after the last
    add(700, 700, 6, 0, 0, QDateTime(kFirst.addDays(-1), QTime(23, 59, 59)));
    // Midnight of the following day is already outside, so a period test that wrongly includes its
    // upper bound would count this order and the shared one after it.
    add(700, 700, 6, 0, 0, QDateTime(kLast.addDays(1), QTime(0, 0)));
    add(800, 701, 6, 0, 3, QDateTime(kLast.addDays(1), QTime(0, 0)));
    // the last second of the period
    add(701, 800, 6, 2, 3, QDateTime(kLast, QTime(23, 59, 59)));
}

// Builds the two INSERT statements from the list. Call it only after Generate, since an empty list
// would leave VALUES without rows.
QString InsertSql()
{
    QStringList live, old;
    for (const Ord& o : Orders()) {
        // The fare is a parameter because the live and archived rows of one order differ only in
        // it. The order of the arguments must match the column list below.
        const auto row = [&o](int fare) {
            return QStringLiteral("(%1,%2,%3,%4,%5,%6,'%7',%8,%9)")
                .arg(o.id)
                .arg(o.company)
                .arg(o.riderCompany)
                .arg(o.state)
                .arg(o.payKind)
                .arg(o.shareKind)
                .arg(o.reg.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(fare)
                .arg(o.commission);
        };
        // a live copy of an archived order carries other fares: it must not count
        if (o.live)
            live << row(o.archived ? o.fare * 1000 : o.fare);
        // An order of n = 7 thus has 1700 in the archive and 1700000 in the live table, so
        // counting the wrong copy, or both, shows at once in the sums.
        if (o.archived)
            old << row(o.fare);
    }
    const QString cols = QStringLiteral(
        "(order_id, company_id, rider_company_id, state, pay_kind, share_kind, dt_register, total_fare, "
        "commission_amount)");
    // The three texts go in through one arg call, so a percent sign inside an inserted value could
    // not be taken for a later marker. %1 is used twice, giving both tables the same columns.
    return QStringLiteral("INSERT INTO tbOrder %1 VALUES %2;\nINSERT INTO tbOrderOld %1 VALUES %3;\n")
        .arg(cols, live.join(QLatin1Char(',')), old.join(QLatin1Char(',')));
}

// An order counts where it is still stored, live or archived, on a day of the period.
bool InPeriod(const Ord& o) { return (o.live || o.archived) && o.reg.date() >= kFirst && o.reg.date() <= kLast; }
// Kinds 0 and 1 are cash; every other generated kind (2, 3 and 5) falls on the credit side.
bool Cash(const Ord& o) { return o.payKind == 0 || o.payKind == 1; }
bool Done(const Ord& o) { return o.state == 6; }
bool Shared(const Ord& o) { return o.shareKind != 0; }
// An order without a rider (0) is not carried by another company, so it stays with the company's
// own orders in the daily figures.
bool OtherRider(const Ord& o) { return o.riderCompany != 0 && o.riderCompany != o.company; }
int DayOf(const Ord& o) { return COfficeService::DayNumber(o.reg.date()); }

// Cash rate first, credit rate second. The values must equal the center_fees rows inserted in
// SetUpTestSuite, as the expected rows take their rates from here.
const std::map<int, std::pair<int, int>> kRates = {{700, {500, 3}}, {701, {10, 2000}}};

// Rows are compared as text, so a failed check prints the whole row with its figures. The brackets
// make an empty bank or account visible. A field left out here would not be checked at all.
QString Text(const COfficeService::tagCompanySettlementRow& r)
{
    return QStringLiteral("%1: %2 %3 %4 %5 %6 %7 [%8] [%9] %10 %11 %12 %13 %14")
        .arg(r.nCompanyID)
        .arg(r.nCashCalls)
        .arg(r.nCreditCalls)
        .arg(r.nRiderFee)
        .arg(r.nCancelCalls)
        .arg(r.nSharePlacedFee)
        .arg(r.nShareReceivedFee)
        .arg(r.strBank, r.strAccount)
        .arg(r.nCashSales)
        .arg(r.nCreditSales)
        .arg(r.nTotalSales)
        .arg(r.nCashRate)
        .arg(r.nCreditRate);
}

// Serves both the 28 daily figures and the 8 external ones; the day comes first, then the figures
// in array order.
template <size_t N>
QString Text(int day, const std::array<int, N>& figures)
{
    QStringList parts{QString::number(day)};
    for (int f : figures)
        parts << QString::number(f);
    return parts.join(QLatin1Char(' '));
}

QString Text(const COfficeService::tagCenterReportRow& r)
{
    return QStringLiteral("%1 %2: %3 %4 %5 %6 %7 %8 %9")
        .arg(r.nDay)
        .arg(r.nCompanyID)
        .arg(r.nCashCount)
        .arg(r.nCashAmount)
        .arg(r.nCreditCount)
        .arg(r.nCreditAmount)
        .arg(r.nCashRate)
        .arg(r.nCancelCount)
        .arg(r.nCreditRate);
}

// Used for rows that have a Text overload of their own. The daily and external rows have none, and
// the two plain overloads below win over this template for them.
template <class Row>
QStringList Texts(const std::vector<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << Text(r);
    return out;
}
QStringList Texts(const std::vector<COfficeService::tagDailySettlementRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << Text(r.nDay, r.figures);
    return out;
}
QStringList Texts(const std::vector<COfficeService::tagExternalSettlementRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << Text(r.nDay, r.figures);
    return out;
}

// One row for each wanted company, 700 before 701, even if it had no orders; chosen = 0 means
// both. Each company scans all orders, because it also earns from orders that belong to someone
// else.
std::vector<COfficeService::tagCompanySettlementRow> ExpectedCompany(int chosen)
{
    std::vector<COfficeService::tagCompanySettlementRow> rows;
    for (int company : {700, 701}) {
        if (chosen != 0 && company != chosen)
            continue;
        COfficeService::tagCompanySettlementRow r;
        r.nCompanyID = company;
        r.strBank = company == 700 ? QStringLiteral("국민") : QString();
        r.strAccount = company == 700 ? QStringLiteral("111-22") : QString();
        r.nCashRate = kRates.at(company).first;
        r.nCreditRate = kRates.at(company).second;
        for (const Ord& o : Orders()) {
            if (!InPeriod(o))
                continue;
            if (o.company == company) {
                // Sales and commissions come from finished orders only. A shared order of 700
                // carried by 701 with a commission of 341 adds 341 to the rider fee and to the
                // placed share of 700. The same order unshared adds to the rider fee alone.
                if (Done(o)) {
                    (Cash(o) ? r.nCashCalls : r.nCreditCalls) += 1;
                    (Cash(o) ? r.nCashSales : r.nCreditSales) += o.fare;
                    r.nRiderFee += o.commission;
                    if (Shared(o) && OtherRider(o))
                        r.nSharePlacedFee += o.commission;
                }
                if (o.state == 7)
                    r.nCancelCalls += 1;
            }
            // The other side of the same order: those 341 are also the received share of 701. The
            // order's company may be 800 as well, which is what the partners' orders in Generate
            // are for.
            if (o.riderCompany == company && o.company != company && Done(o) && Shared(o))
                r.nShareReceivedFee += o.commission;
        }
        r.nTotalSales = r.nCashSales + r.nCreditSales;
        rows.push_back(r);
    }
    return rows;
}

// One row for each day with a finished order, in ascending order because the map is sorted by day.
// A day without any gets no row.
std::vector<COfficeService::tagDailySettlementRow> ExpectedDaily(int company)
{
    // Four blocks of seven figures each: cash, credit and total count, cash, credit and total
    // commission, then the fare. A day's array starts at zero when the map first creates it, which
    // the additions below rely on.
    std::map<int, std::array<int, 28>> days;
    for (const Ord& o : Orders()) {
        if (!InPeriod(o) || o.company != company || !Done(o))
            continue;
        auto& f = days[DayOf(o)];
        // the company's own orders are those no rider of another company carried
        const bool blocks[4] = {true, Shared(o), !OtherRider(o), OtherRider(o)};
        for (int b = 0; b < 4; ++b) {
            if (!blocks[b])
                continue;
            // A shared credit order carried by another company, with fare 1700 and commission 341,
            // enters blocks 0, 1 and 3. In block 3, from index 21, it adds 1 at 22 and 23, 341 at
            // 25 and 26, and 1700 at 27.
            int* k = &f[size_t(b * 7)];
            k[Cash(o) ? 0 : 1] += 1;
            k[2] += 1;
            k[Cash(o) ? 3 : 4] += o.commission;
            k[5] += o.commission;
            k[6] += o.fare;
        }
    }
    std::vector<COfficeService::tagDailySettlementRow> rows;
    for (const auto& [day, f] : days)
        rows.push_back({day, f});
    return rows;
}

// Only finished, shared orders that crossed between two companies count. Figures 0 to 3 are orders
// the company gave away, 4 to 7 those it carried for others; each half holds a count and a
// commission for cash, then for credit.
std::vector<COfficeService::tagExternalSettlementRow> ExpectedExternal(int company)
{
    std::map<int, std::array<int, 8>> days;
    for (const Ord& o : Orders()) {
        if (!InPeriod(o) || !Done(o) || !Shared(o))
            continue;
        // The two cases exclude each other for one company, but an order from 700 to 701 lands in
        // the first half for 700 and in the second for 701. Orders that fit neither keep -1 and
        // are skipped.
        int base = -1;
        if (o.company == company && OtherRider(o))
            base = 0;
        else if (o.riderCompany == company && o.company != company)
            base = 4;
        if (base < 0)
            continue;
        auto& f = days[DayOf(o)];
        // A credit order of 800 carried by 701 has base 4 and k = 6, so its count goes to figure 6
        // and its commission to figure 7.
        const int k = base + (Cash(o) ? 0 : 2);
        f[size_t(k)] += 1;
        f[size_t(k + 1)] += o.commission;
    }
    std::vector<COfficeService::tagExternalSettlementRow> rows;
    for (const auto& [day, f] : days)
        rows.push_back({day, f});
    return rows;
}

// Counts by the order's own company and ignores who carried it. Rows come out by day and then by
// company, the order of the map's key.
std::vector<COfficeService::tagCenterReportRow> ExpectedCenter(int chosen, bool byDay)
{
    std::map<std::pair<int, int>, COfficeService::tagCenterReportRow> rows;
    // Without days, each wanted company has a row under day 0 from the start, so it appears even
    // with no orders. By day, a row is created only when the first finished or cancelled order of
    // that day turns up.
    if (!byDay)
        for (int company : {700, 701})
            if (chosen == 0 || company == chosen)
                rows[{0, company}] = {0, company, 0, 0, 0, 0, kRates.at(company).first, 0, kRates.at(company).second};
    for (const Ord& o : Orders()) {
        if (!InPeriod(o) || (o.company != 700 && o.company != 701) || (chosen != 0 && o.company != chosen))
            continue;
        if (o.state != 6 && o.state != 7)
            continue;
        const int day = byDay ? DayOf(o) : 0;
        auto it = rows.find({day, o.company});
        // In this brace list the cancel count stands between the two rates, so the order of the
        // values matters.
        if (it == rows.end())
            it = rows.insert({{day, o.company},
                              {day, o.company, 0, 0, 0, 0, kRates.at(o.company).first, 0,
                               kRates.at(o.company).second}})
                     .first;
        auto& r = it->second;
        // A cancelled order raises only the cancel count, whatever its payment kind, and its fare
        // is left out of the amounts.
        if (o.state == 7) {
            r.nCancelCount += 1;
        } else if (Cash(o)) {
            r.nCashCount += 1;
            r.nCashAmount += o.fare;
        } else {
            r.nCreditCount += 1;
            r.nCreditAmount += o.fare;
        }
    }
    std::vector<COfficeService::tagCenterReportRow> out;
    for (const auto& [key, r] : rows)
        out.push_back(r);
    return out;
}

// Fixture with the companies, rates and orders in place. The derived fixtures inherit
// SetUpTestSuite, so each suite generates the list afresh and the edits made by the archive test
// do not reach the others.
class SettlementDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without an application object there is no database to fill.
        if (!s_app)
            return;
        Generate();
        // 700 and 701 share the parent code 700 and so form one office; 800 stands alone. Its
        // rates of 7 and 7 appear in no expected row. The text goes through fromUtf8 because the
        // names are Korean.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel, bank_name, account_no) VALUES
  (700, 700, 1111, 7, '칠백본사', '0215880700', '국민', '111-22'),
  (701, 700, 1111, 7, '칠백지사', '0215880701', '', ''),
  (800, 800, 1111, 8, '팔백본사', '0215880800', '신한', '999-99');
INSERT INTO center_fees (company_id, quick_cash_fee, quick_credit_fee) VALUES (700, 500, 3), (701, 10, 2000),
  (800, 7, 7);
)SQL") + InsertSql());
    }

protected:
    // Makes the application state agree with the logged-in user. The parent code is read back from
    // the table, so logging in as 701 would give 700.
    static void LogIn(int company)
    {
        App().m_nUserID = LogInToCompany(company);
        App().m_nCompanyCode = company;
        App().m_company.m_nCompanyID = company;
        App().m_company.m_nParentCode =
            Scalar(QStringLiteral("SELECT parent_code FROM companies WHERE company_id = %1").arg(company)).toInt();
        App().m_company.m_nCenterCode = 1111;
    }
};

TEST_F(SettlementDb, CompanySettlementEqualsTheOrders)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    // 0 asks for every company of the office, and must give the row of 700 and then that of 701.
    for (int chosen : {0, 700, 701}) {
        const auto rows = office.CompanySettlement(chosen, 700, kFirst, kLast);
        ASSERT_TRUE(rows) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Texts(rows.Value()), Texts(ExpectedCompany(chosen))) << chosen;
    }
    // every kind of figure is represented
    const auto all = ExpectedCompany(0);
    // Equal figures would prove little if they were all zero. The product is positive only when
    // all three counts are; for 700 it is 64 * 96 * 160 = 983040, well within an int.
    for (const auto& r : all) {
        EXPECT_GT(r.nCashCalls * r.nCreditCalls * r.nCancelCalls, 0);
        EXPECT_GT(r.nSharePlacedFee, 0);
    }
    EXPECT_GT(all[1].nShareReceivedFee, 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(SettlementDb, DailyAndExternalSettlementEqualTheOrders)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    for (int company : {700, 701}) {
        const auto daily = office.DailySettlement(company, 700, kFirst, kLast);
        ASSERT_TRUE(daily) << sink.texts().join(QLatin1Char('|')).toStdString();
        // Every generated day has finished orders of both companies, so all four days must be
        // there, and the orders just outside the period must not add a fifth.
        EXPECT_EQ(daily->size(), 4u);
        EXPECT_EQ(Texts(daily.Value()), Texts(ExpectedDaily(company))) << company;
        const auto ext = office.ExternalSettlement(company, kFirst, kLast);
        ASSERT_TRUE(ext);
        EXPECT_EQ(Texts(ext.Value()), Texts(ExpectedExternal(company))) << company;
    }
    // one day
    const auto one = office.DailySettlement(701, 700, kLast, kLast);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one.Value()[0].nDay, 20260304);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(SettlementDb, CenterFiguresEqualTheOrders)
{
    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    for (int chosen : {0, 701}) {
        const auto rows = office.CenterReport(700, chosen, kFirst, kLast);
        ASSERT_TRUE(rows) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Texts(rows.Value()), Texts(ExpectedCenter(chosen, false))) << chosen;
        const auto days = office.CenterReportByDay(700, chosen, kFirst, kLast);
        ASSERT_TRUE(days);
        EXPECT_EQ(Texts(days.Value()), Texts(ExpectedCenter(chosen, true))) << chosen;
    }
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// Refusal is checked at two levels: first through the service, which must also tell the user, then
// by calling the procedures directly.
TEST_F(SettlementDb, AnotherOfficesCompanyAndTheWholeOfficeAreRefused)
{
    LogIn(700);
    COfficeService office(App());
    {
        RecordingMessageSink sink;
        EXPECT_FALSE(office.CompanySettlement(800, 700, kFirst, kLast));
        EXPECT_FALSE(office.CompanySettlement(0, 800, kFirst, kLast));
        EXPECT_FALSE(office.DailySettlement(800, 700, kFirst, kLast));
        EXPECT_FALSE(office.ExternalSettlement(800, kFirst, kLast));
        EXPECT_FALSE(office.CenterReport(700, 800, kFirst, kLast));
        EXPECT_FALSE(office.CenterReportByDay(800, 0, kFirst, kLast));
        EXPECT_FALSE(sink.boxes.isEmpty());
    }
    // the server refuses the whole office on the daily and external settlements too
    for (const CDbCall& call : {CDbCall("ca_ReportDay6 (%d,%d,%d,%d)", 0, 700, 20260301, 20260304),
                                CDbCall("ca_ReportGroup3 (%d,%d,%d)", 0, 20260301, 20260304)}) {
        CServiceDb db(App());
        int rows = 0;
        const CResult<int> r = db.FetchEach(call, OnFailure::Return, nullptr, [&rows] { ++rows; });
        EXPECT_FALSE(r) << call.Text().toStdString();
        EXPECT_EQ(rows, 0);
        EXPECT_TRUE(db.Diagnostics().join(QLatin1Char('|')).contains(QStringLiteral("전체회사")))
            << db.Diagnostics().join(QLatin1Char('|')).toStdString();
    }
}

// Changes made to the archive after its orders were archived: corrections of
// figures and keys, removals (a live copy then counts again) and new
// archived copies of live orders. Every settlement follows them.
class SettlementArchiveChanges : public SettlementDb {};

// Each change is made twice, once on the list and once in SQL, and the two must stay identical.
// Afterwards the same comparisons as in the earlier tests are run again.
TEST_F(SettlementArchiveChanges, EverySettlementFollowsTheArchive)
{
    QStringList changed, removed, copied;
    for (Ord& o : Orders()) {
        // The else-if chain keeps the three groups apart, so no order is both corrected and
        // removed, and the statements below do not affect each other's rows.
        if (o.archived && o.id % 5 == 1) {
            changed << QString::number(o.id);
            o.fare += 500;
            o.commission += 7;
            // Finished and cancelled change places, which moves an order between the sales and the
            // cancel figures. State 2 stays as it is.
            o.state = o.state == 6 ? 7 : o.state == 7 ? 6 : o.state;
            o.payKind = o.payKind == 0 ? 2 : o.payKind;
            o.riderCompany = o.riderCompany == 0 ? o.company : o.riderCompany;
            if (o.id % 3 == 0)
                o.reg = o.reg.addDays(1);
        } else if (o.archived && o.id % 9 == 2) {
            removed << QString::number(o.id);
            // Order 500042 was in both tables, so its live fare of 1500 * 1000 = 1500000 now
            // counts. Order 500024 was in the archive only; it now has no row anywhere, and
            // InPeriod drops it.
            o.archived = false;
            o.fare *= 1000; // the live copy's fare
        } else if (o.live && !o.archived && o.id % 6 == 5) {
            copied << QString::number(o.id);
            o.archived = true;
            // The 3 added here and in the INSERT below tell the new archived copy from the live
            // one, so a settlement still reading the live row would be off by 3 for each order.
            o.fare += 3;
        }
    }
    // An empty group would leave its change untested and would also produce IN (), which is not
    // valid SQL.
    ASSERT_FALSE(changed.isEmpty());
    ASSERT_FALSE(removed.isEmpty());
    ASSERT_FALSE(copied.isEmpty());
    // QString::arg has no escape for a percent sign, so %% is turned into % first. The space
    // before the 3 keeps the modulo from being read as marker %3. In an UPDATE every expression
    // sees the old row, so the 6 and 7 swap cannot undo itself.
    Sql(QStringLiteral(R"SQL(
UPDATE tbOrderOld SET total_fare = total_fare + 500, commission_amount = commission_amount + 7,
       state = CASE state WHEN 6 THEN 7 WHEN 7 THEN 6 ELSE state END,
       pay_kind = CASE pay_kind WHEN 0 THEN 2 ELSE pay_kind END,
       rider_company_id = CASE rider_company_id WHEN 0 THEN company_id ELSE rider_company_id END,
       dt_register = dt_register + CASE WHEN order_id %% 3 = 0 THEN interval '1 day' ELSE interval '0' END
 WHERE order_id IN (%1);
DELETE FROM tbOrderOld WHERE order_id IN (%2);
INSERT INTO tbOrderOld (order_id, company_id, rider_company_id, state, pay_kind, share_kind, dt_register,
                        total_fare, commission_amount)
SELECT order_id, company_id, rider_company_id, state, pay_kind, share_kind, dt_register, total_fare + 3,
       commission_amount
  FROM tbOrder WHERE order_id IN (%3);
-- an update that moves no figure
UPDATE tbOrderOld SET customer_name = 'x' WHERE order_id IN (%1);
)SQL")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(changed.join(QLatin1Char(',')), removed.join(QLatin1Char(',')), copied.join(QLatin1Char(','))));

    RecordingMessageSink sink;
    LogIn(700);
    COfficeService office(App());
    for (int chosen : {0, 700, 701}) {
        const auto rows = office.CompanySettlement(chosen, 700, kFirst, kLast);
        ASSERT_TRUE(rows) << sink.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Texts(rows.Value()), Texts(ExpectedCompany(chosen))) << chosen;
    }
    for (int company : {700, 701}) {
        const auto daily = office.DailySettlement(company, 700, kFirst, kLast);
        ASSERT_TRUE(daily);
        EXPECT_EQ(Texts(daily.Value()), Texts(ExpectedDaily(company))) << company;
        const auto ext = office.ExternalSettlement(company, kFirst, kLast);
        ASSERT_TRUE(ext);
        EXPECT_EQ(Texts(ext.Value()), Texts(ExpectedExternal(company))) << company;
    }
    for (int chosen : {0, 701}) {
        const auto rows = office.CenterReport(700, chosen, kFirst, kLast);
        ASSERT_TRUE(rows);
        EXPECT_EQ(Texts(rows.Value()), Texts(ExpectedCenter(chosen, false))) << chosen;
        const auto days = office.CenterReportByDay(700, chosen, kFirst, kLast);
        ASSERT_TRUE(days);
        EXPECT_EQ(Texts(days.Value()), Texts(ExpectedCenter(chosen, true))) << chosen;
    }

    // emptied, the archive counts nothing: only orders never archived remain
    Sql(QStringLiteral("TRUNCATE tbOrderOld;"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM order_day_totals")).toInt(), 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// The pages in the report and bank sections of a main frame, through "조 회".
class SettlementPages : public SettlementDb {
protected:
    void SetUp() override
    {
        SettlementDb::SetUp();
        // An ASSERT that fails in the base SetUp only leaves that function, so the failure has to
        // be checked here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Set before the frame is created, so that profile access during its construction already
        // goes to the temporary directory.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        LogIn(700);
        App().m_bRightSettlement = true;
        App().m_bRightExcel = true;
        frame = std::make_unique<CMainFrame>(App());
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        RegisterReportCommands(App(), frame.get());
    }
    void TearDown() override
    {
        // The frame goes first, while the profile still points into the temporary directory. The
        // pages are registered through a static interface and would otherwise outlast this test.
        frame.reset();
        for (int id : {101, 105, 150, 102, 222, 224, 226, 232})
            CReportView::UnregisterPage(id);
        CProfile::SetFileOverride(QString());
        SettlementDb::TearDown();
    }
    CSectionView* Section(int tab)
    {
        frame->SwitchView(tab);
        return qobject_cast<CSectionView*>(frame->FindMainView(tab));
    }
    // Looks up the active page on each call, so it must be called again after another page is
    // selected. Gives null when the active page is not a report view.
    CReportModel* Model() const
    {
        if (auto* view = qobject_cast<CReportView*>(frame->ActivePage()))
            return view->GetReportCtrl()->GetModel();
        return nullptr;
    }
    // Refills the list with known entries whose item data is the company number, 0 for the whole
    // office. Any company other than 0 and 700 selects 701.
    static void Choose(QComboBox* combo, const QString& all, int company)
    {
        combo->clear();
        combo->addItem(all, 0);
        combo->addItem(QStringLiteral("칠백본사"), 700);
        combo->addItem(QStringLiteral("칠백지사"), 701);
        combo->setCurrentIndex(company == 0 ? 0 : company == 700 ? 1 : 2);
    }
    static QString Cell(CReportRecord* r, int i) { return r->GetItem(i)->GetCaption(nullptr); }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
};

TEST_F(SettlementPages, ReportSectionOpensWithTheSettlementPages)
{
    CSectionView* report = Section(CMainFrame::TabReport);
    ASSERT_NE(report, nullptr);
    for (int id : {226, 224, 232})
        EXPECT_TRUE(report->PageIds().contains(id)) << id;
    frame->m_dtReportFrom->setDate(kFirst);
    frame->m_dtReportTo->setDate(kLast);

    RecordingMessageSink sink;
    Choose(frame->m_cmbReportCompany, QStringLiteral("전체회사"), 0);
    ASSERT_TRUE(report->SelectPage(226));
    ASSERT_TRUE(frame->Commands()->Execute(974));
    CReportModel* m = Model();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetRecordCount(), 2);
    ASSERT_EQ(m->GetHeaderRecordCount(), 1);
    const auto expected = ExpectedCompany(0);
    // The heading must show the total over both companies: 64 finished cash calls each, 128 in
    // all.
    qint64 cashCalls = 0;
    for (const auto& r : expected)
        cashCalls += r.nCashCalls;
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 1), QString::number(cashCalls));
    EXPECT_EQ(Cell(m->GetRecord(0), 17), QStringLiteral("국민"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    // the whole office is refused by the daily page; the grid keeps its rows
    ASSERT_TRUE(report->SelectPage(224));
    // Chosen after the page is opened, since opening a page can itself change the selection, as
    // page 232 does below.
    Choose(frame->m_cmbReportCompany, QStringLiteral("전체회사"), 701);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    m = Model();
    EXPECT_EQ(m->GetRecordCount(), 4);
    Choose(frame->m_cmbReportCompany, QStringLiteral("전체회사"), 0);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    // The sink has not been cleared since the start, so exactly one box means that none of the
    // earlier queries complained either.
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.texts().value(0), QStringLiteral("전체회사 조회는 불가합니다.\n\n회사를 선택해 주십시오."));
    EXPECT_EQ(Model()->GetRecordCount(), 4);
    EXPECT_EQ(Cell(Model()->GetHeaderRecord(0), 0), QStringLiteral("합  계"));

    // opened on the whole office, the external page takes the operator's
    // company; the whole office chosen on it is refused
    sink.clear();
    Choose(frame->m_cmbReportCompany, QStringLiteral("전체회사"), 0);
    ASSERT_TRUE(report->SelectPage(232));
    EXPECT_EQ(frame->m_cmbReportCompany->currentData().toInt(), 700);
    Choose(frame->m_cmbReportCompany, QStringLiteral("전체회사"), 0);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    EXPECT_EQ(sink.boxes.size(), 1);
    Choose(frame->m_cmbReportCompany, QStringLiteral("전체회사"), 701);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    m = Model();
    EXPECT_EQ(m->GetRecordCount(), int(ExpectedExternal(701).size()));
    EXPECT_EQ(Cell(m->GetRecord(0), 0), QStringLiteral("2026/03/01"));
    EXPECT_EQ(Cell(m->GetHeaderRecord(0), 0), QStringLiteral("합계"));
    // Still the one box from the refusal: the query for 701 added none.
    EXPECT_EQ(sink.boxes.size(), 1);
}

TEST_F(SettlementPages, BankSectionShowsTheCallCentreFigures)
{
    CSectionView* bank = Section(CMainFrame::TabBank);
    ASSERT_NE(bank, nullptr);
    frame->m_dtBankFrom->setDate(kFirst);
    frame->m_dtBankTo->setDate(kLast);
    RecordingMessageSink sink;
    ASSERT_TRUE(bank->SelectPage(102));
    Choose(frame->m_cmbBankBranch, QStringLiteral("전체 회사"), 0);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    CReportModel* m = Model();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetRecordCount(), 2);
    // The cash and credit rates of 700 from kRates, 500 and 3, shown here as an amount and as a
    // percentage.
    EXPECT_EQ(Cell(m->GetRecord(0), 9), QStringLiteral("500원"));
    EXPECT_EQ(Cell(m->GetRecord(0), 10), QStringLiteral("3%"));

    ASSERT_TRUE(bank->SelectPage(222));
    Choose(frame->m_cmbBankBranch, QStringLiteral("전체 회사"), 701);
    ASSERT_TRUE(frame->Commands()->Execute(974));
    m = Model();
    // four days of one company: its row and the subtotal each
    EXPECT_EQ(m->GetRecordCount(), 8);
    // Records alternate between a day's row and its subtotal, so record 1 closes the first day and
    // record 2 opens the second.
    EXPECT_EQ(Cell(m->GetRecord(1), 0), QStringLiteral("합  계"));
    EXPECT_NE(Cell(m->GetRecord(2), 0), QStringLiteral("합  계"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
