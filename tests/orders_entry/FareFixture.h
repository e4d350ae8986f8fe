/*
 * Keeps one set of constant fare tables and uses it twice: FixtureSql turns them into INSERT
 * statements, and Expected works out the matching fare in plain C++. Expected takes a basic fare
 * from the sections, falls back to the distance rows, and hands the result to ExpectedParts for
 * surcharge and discount. FareTest loads the SQL once per suite, and each SetUp checks that this
 * worked before it builds a fresh document. Company parents and the client's department are coded
 * a second time in ParentOf and CustomerBiz, so a change to them in FixtureSql must be matched
 * there.
 */
#pragma once
// A small fare model on a fresh database: a head office keyed by dong names
// with a branch of the fare-type scheme (640, keyed by dong ids), their
// surcharge rules, section, business-client and distance fares, customers
// with discounts, and two operators, one of them without the right to
// change fares. The same values stay here as C++ tables, so that the tests
// compute the fare they expect without asking the server.
#include "document/CPloverDoc.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace fare {

constexpr int kHead = 5100;       // dong names
constexpr int kTypeBranch = 640;  // dong ids and fare types
constexpr int kNewBranch = 5103;  // new fare scheme (dong ids and fare types)
constexpr int kOtherHead = 5200;  // another head office
constexpr int kBiz = 7;           // the business client of customer kBizCustomer's department
constexpr int kBizCustomer = 900001;
constexpr int kPercentCustomer = 900002; // 10 % discount
constexpr int kAmountCustomer = 900003;  // 1,500 won discount
constexpr int kForeignCustomer = 900004; // of the other head office, 5 % discount
constexpr int kPlainCustomer = 900005;
constexpr int kEditor = 910001;   // may change fares
constexpr int kClerk = 910002;    // may not

// Covers the hours from start up to but not including end, and an end of 0 means midnight: 22 to 0
// takes in hours 22 and 23. With percent set, amount is a share of the basic fare, otherwise it is
// won.
struct TimeRule { int company, start, end, amount; bool percent; int kind; };
// weekDay runs from 1 for Sunday to 7 for Saturday.
struct DayRule { int company, weekDay, amount; bool percent; };
struct WayRule { int company, roundTrip, via, express; bool roundPct, viaPct, expressPct; };
// One direction only; the way back needs its own row. A biz of 0 marks a general fare, any other
// value a fare for that client alone. A fare of 0 means that the row has no price for that
// vehicle, and the search goes on.
struct Section {
    int company; bool byId; int type, biz;
    int startId; const char* start; int destId; const char* dest;
    int fares[6]; // 오토, 다마, 라보, 밴, 트럭, 지하철
};
// Kind 1 is a company's general row, kind 0 a row for one pair of regions. Each started step of
// extraKm beyond baseKm costs extraFare.
struct Distance { int company, baseFare, baseKm, extraFare, extraKm, kind; const char* region1; const char* region2; };
struct Discount { int customer, amount; bool percent; };

// Hour 6 and hours 9 to 21 are free at kHead, which gives tests a time without surcharge.
inline const TimeRule kTimeRules[] = {
    {kHead, 22, 0, 3000, false, 1}, {kHead, 0, 6, 20, true, 1}, {kHead, 7, 9, 1000, false, 0},
    {kTypeBranch, 20, 0, 4000, false, 2},
};
inline const DayRule kDayRules[] = {
    {kHead, 1, 2000, false}, {kHead, 7, 10, true}, {kTypeBranch, 1, 3000, false},
};
inline const WayRule kWayRules[] = {
    {kHead, 5000, 3000, 50, false, false, true}, {kTypeBranch, 30, 2000, 7000, true, false, false},
};
// The client's row at kHead has zeros for some vehicles on purpose of the fallback: kBizCustomer
// pays 7000 with car 0, but with car 1 gets the general 18000.
inline const Section kSections[] = {
    {kHead, false, 0, 0, 0, "역삼동", 0, "서교동", {9000, 18000, 23000, 27000, 36000, 11000}},
    {kHead, false, 0, 0, 0, "서교동", 0, "역삼동", {9500, 19000, 24000, 28000, 38000, 0}},
    {kHead, false, 0, kBiz, 0, "역삼동", 0, "서교동", {7000, 0, 20000, 0, 30000, 0}},
    {kHead, false, 0, 0, 0, "명동", 0, "명동", {2500000, 6000, 0, 0, 0, 0}},
    {kTypeBranch, true, 3, 0, 101, "역삼동", 102, "서교동", {12000, 21000, 26000, 30000, 40000, 14000}},
    {kTypeBranch, true, 4, 0, 101, "역삼동", 102, "서교동", {15000, 0, 0, 0, 0, 0}},
    {kTypeBranch, true, 0, kBiz, 101, "역삼동", 102, "서교동", {10000, 0, 0, 0, 0, 0}},
    // dong codes of ten digits, as the registered places carry them
    {kTypeBranch, true, 3, 0, 1168064000, "역삼1동", 1144066000, "서교동", {13000, 0, 0, 0, 0, 0}},
};
inline const Distance kDistances[] = {
    {kHead, 10000, 5, 1000, 2, 1, "", ""}, {kHead, 25000, 20, 1500, 5, 0, "서울", "경기"},
    {kTypeBranch, 8000, 3, 700, 1, 1, "", ""},
};
inline const Discount kDiscounts[] = {
    {kPercentCustomer, 10, true}, {kAmountCustomer, 1500, false}, {kForeignCustomer, 5, true},
};

// One lookup: what the order window sends.
struct Lookup {
    int company, customer, type, car;
    QString start, dest; // names, or dong ids as decimal text
    // Only a trip of 1 counts as a round trip.
    int km, trip;
    QString via;
    // Kinds 1 to 3 select the time rules of kind 0 to 2, 4 selects all time rules and the day
    // rules, and 5 the day rules alone. Any other value brings neither.
    int express, kind;
    QString time;        // "%d-%d-%d %d:%d:%d"
    QString startSido, destSido;
};

// Surcharge and discount stay apart from basic; nothing here adds them up to a total.
struct Fare { int basic = 0, surcharge = 0, discountFlag = 0, discount = 0; };

inline int Part(int basic, int amount, bool percent)
{
    // The product is formed in 64 bits so that a large fare cannot overflow before the division.
    // The division drops fractions: 10 % of 12345 gives 1234.
    return percent ? int(qint64(basic) * amount / 100) : amount;
}

// Expected skips a section whose byId differs from this answer, so a further company with id-keyed
// rows must be listed here too.
inline bool ByIdCompany(int company) { return company == 640 || company == 967 || company == kNewBranch; }

// Cars 4 and 5 are crossed against the columns: in the first section car 4 reads the subway fare
// 11000 and car 5 the truck fare 36000. An unlisted car reads column 0.
inline int VehicleColumn(int car)
{
    switch (car) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    case 5: return 4;
    default: return 0;
    }
}

inline int ParentOf(int company) { return company == kTypeBranch || company == kNewBranch ? kHead : company; }

// Mirrors department 90001 in FixtureSql, which ties this customer to kBiz. The result 0 means no
// client, and Expected then skips the client pass.
inline int CustomerBiz(int customer, int parent)
{
    return customer == kBizCustomer && parent == kHead ? kBiz : 0;
}

// The surcharge and discount the tables give for a basic fare.
inline Fare ExpectedParts(const Lookup& l, int company, int basic)
{
    Fare f;
    const QDateTime t = QDateTime::fromString(l.time, QStringLiteral("yyyy-M-d H:m:s"));
    const int hour = t.time().hour();
    // Qt counts Monday as 1 and Sunday as 7, the rules Sunday as 1: Sunday gives 7 % 7 + 1 = 1,
    // Saturday 6 % 7 + 1 = 7.
    const int weekDay = t.date().dayOfWeek() % 7 + 1;
    // Every matching rule adds up, and each percentage is taken from the basic fare, not from the
    // running sum. At kHead, kind 2 at hour 3 with a basic fare of 9000 adds 1800.
    if (l.kind >= 1 && l.kind <= 4)
        for (const TimeRule& r : kTimeRules)
            if (r.company == company && (l.kind == 4 || r.kind == l.kind - 1) && r.start <= hour
                && hour < (r.end == 0 ? 24 : r.end))
                f.surcharge += Part(basic, r.amount, r.percent);
    if (l.kind == 4 || l.kind == 5)
        for (const DayRule& r : kDayRules)
            if (r.company == company && r.weekDay == weekDay)
                f.surcharge += Part(basic, r.amount, r.percent);
    for (const WayRule& w : kWayRules) {
        if (w.company != company)
            continue;
        if (l.trip == 1)
            f.surcharge += Part(basic, w.roundTrip, w.roundPct);
        // Each named stop is charged once. Empty and blank parts are dropped, so "A/ /B" counts as
        // two stops and adds 6000 at kHead.
        const QStringList vias = l.via.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& v : vias)
            if (!v.trimmed().isEmpty())
                f.surcharge += Part(basic, w.via, w.viaPct);
        if (l.express != 0)
            f.surcharge += Part(basic, w.express, w.expressPct);
    }
    const int parent = ParentOf(company);
    for (const Discount& d : kDiscounts) {
        // A discount holds only within the customer's own head office, so kForeignCustomer gets
        // none at kHead or its branches.
        const int customerParent = d.customer == kForeignCustomer ? kOtherHead : kHead;
        if (d.customer == l.customer && customerParent == parent) {
            f.discountFlag = 1;
            f.discount = Part(basic, d.amount, d.percent);
        }
    }
    return f;
}

// The fare the fixture's tables give for a lookup.
inline Fare Expected(const Lookup& l)
{
    const int company = l.company;
    const bool byId = ByIdCompany(company);
    const int biz = CustomerBiz(l.customer, ParentOf(company));
    const int col = VehicleColumn(l.car);
    int basic = 0;
    // The first pass looks for the client's own fare, the second for the general one, which is
    // tried only while basic is still 0.
    for (int pass = 0; pass < 2 && basic == 0; ++pass) {
        const int wantBiz = pass == 0 ? biz : 0;
        if (pass == 0 && biz == 0)
            continue;
        for (const Section& s : kSections) {
            if (s.company != company || s.byId != byId || s.biz != wantBiz || s.fares[col] == 0)
                continue;
            // Ids are compared as decimal text, so a lookup must send them without leading zeros
            // or blanks.
            const bool keys = byId ? QString::number(s.startId) == l.start && QString::number(s.destId) == l.dest
                                   : QString::fromUtf8(s.start) == l.start && QString::fromUtf8(s.dest) == l.dest;
            // The fare type matters only for general rows keyed by id. At kTypeBranch,
            // kBizCustomer therefore gets 10000 from 101 to 102 with car 0, whatever the type.
            if (keys && (!byId || wantBiz > 0 || s.type == l.type))
                basic = s.fares[col];
        }
    }
    if (basic == 0) {
        const Distance* d = nullptr;
        // A region row goes before the general row and fits in both directions, but only if the
        // lookup names both regions.
        for (const Distance& x : kDistances)
            if (!d && x.company == company && x.kind == 0 && !l.startSido.isEmpty() && !l.destSido.isEmpty()
                && ((QString::fromUtf8(x.region1) == l.startSido && QString::fromUtf8(x.region2) == l.destSido)
                    || (QString::fromUtf8(x.region1) == l.destSido && QString::fromUtf8(x.region2) == l.startSido)))
                d = &x;
        for (const Distance& x : kDistances)
            if (!d && x.company == company && x.kind == 1)
                d = &x;
        if (d) {
            basic = d->baseFare;
            // Rounds the extra distance up to whole steps: at kHead 10 km on the general row is
            // (10 - 5 + 2 - 1) / 2 = 3 steps, so 10000 + 3000 = 13000. The test on extraKm also
            // prevents a division by zero.
            if (l.km > d->baseKm && d->extraKm > 0)
                basic += (l.km - d->baseKm + d->extraKm - 1) / d->extraKm * d->extraFare;
        }
    }
    // Needs the final basic fare, because percentages are taken from it, whether it came from a
    // section or a distance.
    Fare f = ExpectedParts(l, company, basic);
    f.basic = basic;
    return f;
}

inline QString Bool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// The statements that put the tables above into the database.
inline QString FixtureSql()
{
    QStringList s;
    // Company rows already present are kept as they are; the other inserts have no such clause.
    s << QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (%1, %1, '요금본사'), "
                        "(%2, %1, '요금지사'), (%3, %3, '다른본사'), (%4, %1, '새요금지사') ON CONFLICT DO NOTHING")
             .arg(kHead).arg(kTypeBranch).arg(kOtherHead).arg(kNewBranch);
    s << QStringLiteral("INSERT INTO new_price_companies VALUES (%1)").arg(kNewBranch);
    s << QStringLiteral("INSERT INTO new_cost_types (type_id, company_id, name, sort_order, registered) VALUES "
                        "(80001, %1, '기본요금', 1, '2026-01-05 09:00'), (80002, %1, '야간요금', 2, '2026-02-10 14:30')")
             .arg(kHead);
    s << QStringLiteral("INSERT INTO operators (user_id, company_id, login_id, name, right_fare_table) VALUES "
                        "(%1, %3, 'fare_editor', '요금담당', true), (%2, %3, 'fare_clerk', '접수원', false)")
             .arg(kEditor).arg(kClerk).arg(kHead);
    s << QStringLiteral("INSERT INTO biz_departments (dept_id, company_id, biz_id, name) VALUES (90001, %1, %2, '총무팀')")
             .arg(kHead).arg(kBiz);
    s << QStringLiteral("INSERT INTO customers (customer_id, company_id, name, dept_id) VALUES "
                        "(%1, %6, '거래처고객', 90001), (%2, %6, '할인고객', 0), (%3, %6, '금액할인', 0), "
                        "(%4, %7, '남의고객', 0), (%5, %6, '일반고객', 0)")
             .arg(kBizCustomer).arg(kPercentCustomer).arg(kAmountCustomer).arg(kForeignCustomer).arg(kPlainCustomer)
             .arg(kHead).arg(kOtherHead);
    for (const TimeRule& r : kTimeRules)
        s << QStringLiteral("INSERT INTO cost_by_time (company_id, start_hour, end_hour, amount, percent, kind) "
                            "VALUES (%1, %2, %3, %4, %5, %6)")
                 .arg(r.company).arg(r.start).arg(r.end).arg(r.amount).arg(Bool(r.percent)).arg(r.kind);
    for (const DayRule& r : kDayRules)
        s << QStringLiteral("INSERT INTO cost_by_day (company_id, week_day, amount, percent) VALUES (%1, %2, %3, %4)")
                 .arg(r.company).arg(r.weekDay).arg(r.amount).arg(Bool(r.percent));
    // No column names are given, so the values must follow the table's column order.
    for (const WayRule& w : kWayRules)
        s << QStringLiteral("INSERT INTO cost_by_way VALUES (%1, %2, %3, %4, %5, %6, %7)")
                 .arg(w.company).arg(w.roundTrip).arg(w.via).arg(w.express)
                 .arg(Bool(w.roundPct), Bool(w.viaPct), Bool(w.expressPct));
    // The six fares are joined first and fill the single marker %9, so the order in Section::fares
    // must match fare_auto to fare_subway.
    for (const Section& x : kSections)
        s << QStringLiteral("INSERT INTO fare_sections (company_id, by_id, fare_type, biz_id, start_dong_id, "
                            "start_dong, dest_dong_id, dest_dong, fare_auto, fare_damas, fare_labo, fare_van, "
                            "fare_truck, fare_subway) VALUES (%1, %2, %3, %4, %5, '%6', %7, '%8', %9)")
                 .arg(x.company).arg(Bool(x.byId)).arg(x.type).arg(x.biz).arg(x.startId)
                 .arg(QString::fromUtf8(x.start)).arg(x.destId).arg(QString::fromUtf8(x.dest))
                 .arg(QStringLiteral("%1, %2, %3, %4, %5, %6").arg(x.fares[0]).arg(x.fares[1]).arg(x.fares[2])
                          .arg(x.fares[3]).arg(x.fares[4]).arg(x.fares[5]));
    for (const Distance& d : kDistances)
        s << QStringLiteral("INSERT INTO fare_distances (company_id, base_fare, base_km, extra_fare, extra_km, kind, "
                            "region1, region2) VALUES (%1, %2, %3, %4, %5, %6, '%7', '%8')")
                 .arg(d.company).arg(d.baseFare).arg(d.baseKm).arg(d.extraFare).arg(d.extraKm).arg(d.kind)
                 .arg(QString::fromUtf8(d.region1), QString::fromUtf8(d.region2));
    for (const Discount& d : kDiscounts)
        s << QStringLiteral("INSERT INTO fare_customer_discounts VALUES (%1, %2, %3)")
                 .arg(d.customer).arg(d.amount).arg(Bool(d.percent));
    return s.join(QStringLiteral(";\n"));
}

} // namespace fare

// The fixture: the tables above in the suite's database, the editor logged
// in, a document that knows the branch's scheme, and a recording message sink.
class FareTest : public DbTest {
public:
    // A failed load is only recorded here; SetUp reports it in each test.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_db && s_db->Error().isEmpty() && !s_db->Name().isEmpty()) {
            QString err;
            s_loaded = TestDatabase::Run(TestDatabase::Config(s_db->Name()), fare::FixtureSql(), &err);
            s_error = err;
        }
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be checked
        // here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(s_loaded) << qPrintable(s_error);
        CPloverApp& app = App();
        app.m_nCompanyCode = fare::kHead;
        app.m_nUserID = fare::kEditor;
        app.m_nDefaultPriceType = 3;
        app.m_company.m_nCompanyNo = 1;
        LogInAs(fare::kEditor);
        doc = std::make_unique<CPloverDoc>(app);
        // Gives the document the same new-scheme branch that FixtureSql puts into
        // new_price_companies.
        doc->m_arrNewPriceCompany.push_back(fare::kNewBranch);
        // The fixture keeps ownership; the application gets only the address.
        app.m_pDoc = doc.get();
    }
    void TearDown() override
    {
        // Cleared before the document is destroyed, so that the application is not left with a
        // dangling pointer. If SetUp stopped early, doc is null and the reset does nothing.
        App().m_pDoc = nullptr;
        doc.reset();
    }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    static inline bool s_loaded = false;
    static inline QString s_error;
};
