// The fare table editor's procedures on the real tables, per fare scheme:
// a saved fare is found, priced, changed and deleted; a second save of a
// section is refused; an operator without the right stores nothing.
#include "orders_entry/FareFixture.h"

#include "core/CDbCall.h"
#include "services/CFareService.h"

using namespace fare;

namespace {

constexpr int kBranchEditor = 910003; // an operator of the cost-item login 640, with the right
using Form = CFareService::tagFareTableForm;
using Amounts = CFareService::FareAmounts;

// Base of the tests below: SetUp() adds a client, an operator and two cost items to what FareTest
// prepares. Charged() then reads prices through the procedure ca_GetSearchPrice, so a fare is
// checked by another route than the service that stored it.
class FareTableDb : public FareTest {
protected:
    void SetUp() override
    {
        FareTest::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function. Without this check the
        // inserts below would still run on a half-made fixture.
        if (HasFatalFailure())
            return;
        {
            // Can run again on a database that already has the rows. The cost items are guarded
            // per company, not per name: if kTypeBranch has even one item, neither is added. Their
            // sort_order decides which one a form's nType means.
            Sql(QStringLiteral(
                "INSERT INTO biz_clients (biz_id, company_id, name, tel) VALUES (%1, %2, '미래상사', '0212345678') "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO operators (user_id, company_id, login_id, name, right_fare_table) VALUES "
                "(%3, %4, 'fare_branch', '지사요금', true) ON CONFLICT DO NOTHING;"
                "INSERT INTO cost_items (company_id, name, sort_order) SELECT %4, n, o FROM (VALUES ('일반', 1), ('급송', 2)) v (n, o) "
                "WHERE NOT EXISTS (SELECT 1 FROM cost_items WHERE company_id = %4)")
                    .arg(kBiz).arg(kHead).arg(kBranchEditor).arg(kTypeBranch));
        }
    }

    // The basic fare the order window is charged between two places.
    static int Charged(int company, int customer, int type, const QString& start, const QString& dest, int car = 0)
    {
        struct tagPrice { int nBasic = 0; };
        static const CRowColumns<tagPrice> kPrice = {Col(&tagPrice::nBasic)};
        CServiceDb db(App());
        const auto r = db.FetchOne(
            CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')", company,
                    customer, type, car, start, dest, 0, 0, QString(), 0, 0, QStringLiteral("2026-12-16 12:0:0"), 0,
                    QString(), QString(), QString()),
            kPrice, OnFailure::Return);
        // A failed call or an empty answer gives -1, which no test expects as a fare, so it shows
        // up as a mismatch and not as a price of 0.
        return r ? r->nBasic : -1;
    }
    // Counts the sections of every company, so a row stored under the wrong company also changes
    // the number the tests compare.
    static int Sections() { return Scalar(QStringLiteral("SELECT count(*) FROM fare_sections")).toInt(); }

    CFareService fares{App()};
};

// A fare keyed by dong names: both codes keep their defaults. The client is filled in only for
// mode 1; a basic fare (mode 0) goes without one.
Form TextForm(int mode, const char* start, const char* dest)
{
    Form f;
    f.nLoginCompany = kHead;
    f.nCompany = kHead;
    f.nMode = mode;
    f.nClient = mode == 1 ? kBiz : 0;
    f.strStart = QString::fromUtf8(start);
    f.strDest = QString::fromUtf8(dest);
    return f;
}

// A fare keyed by dong codes. The login stays with the head office while the fare belongs to
// kNewBranch. Both names are fixed, so two forms differ by their codes alone. Mode 0 needs a fare
// type and mode 1 a client, never both.
Form NewPriceForm(int mode, int startCode, int destCode)
{
    Form f;
    f.nLoginCompany = kHead;
    f.bNewPrice = true;
    f.nCompany = kNewBranch;
    f.nMode = mode;
    f.nType = mode == 0 ? 80001 : 0;
    f.nClient = mode == 1 ? kBiz : 0;
    f.nStartCode = startCode;
    f.nDestCode = destCode;
    f.strStart = QStringLiteral("출발");
    f.strDest = QStringLiteral("도착");
    return f;
}

// nMode keeps its default, because here nType carries the choice. With newPriceCompany the same
// login saves for kNewBranch instead of its own company.
Form CostItemForm(int startCode, int destCode, bool newPriceCompany = false)
{
    Form f;
    f.nLoginCompany = kTypeBranch;
    f.bNewPrice = newPriceCompany;
    f.nCompany = newPriceCompany ? kNewBranch : kTypeBranch;
    // Positions count from 0: with the two seeded items, 0 is the one with sort_order 1 and 1 the
    // one with sort_order 2. Position 2 is past the end, which a later test uses as the unknown
    // item.
    f.nType = 1; // the second cost item
    f.nStartCode = startCode;
    f.nDestCode = destCode;
    f.strStart = QStringLiteral("가산동");
    f.strDest = QStringLiteral("독산동");
    f.strStartSido = f.strDestSido = QStringLiteral("서울");
    f.strStartGugun = f.strDestGugun = QStringLiteral("금천구");
    return f;
}

// Turns a row found by SearchSectionFares() into the request that changes it: the form gives the
// login and the scheme, the row gives the keys. The amounts replace all six, so a caller starts
// from row.Fares() and alters what it needs.
CFareService::tagFareEdit EditOf(const Form& f, const CFareService::tagSectionFare& row, Amounts amounts)
{
    CFareService::tagFareEdit e;
    e.nLoginCompany = f.nLoginCompany;
    e.bNewPrice = f.bNewPrice;
    e.nMode = f.Scheme() == CFareService::FareScheme::CostItem ? 0 : f.nMode;
    e.nFareId = row.nKey;
    e.nType = f.nType;
    // A row in the new layout is named by company, key and the two codes, and its nKey is passed
    // as the client as well as the fare id. For other rows these fields keep their defaults.
    if (row.bNewPriceLayout) {
        e.nCompany = row.nCompany;
        e.nClient = row.nKey;
        e.nStartCode = row.nStartCode;
        e.nDestCode = row.nDestCode;
    }
    e.strStart = row.strStart;
    e.strDest = row.strDest;
    e.fares = amounts;
    return e;
}

// The charged fields are the arguments for Charged(), kept apart from the form because the two
// sides use different keys: a client fare is saved for kBiz but priced for kBizCustomer, and
// code-keyed places are passed as digits, such as "3001".
struct SchemeCase {
    const char* name;
    Form form;
    int loginAs;
    int chargedCompany, chargedCustomer, chargedType;
    QString chargedStart, chargedDest;
    bool duplicateRefused; // the client fare of the new scheme is stored over
    bool deletable;        // the new scheme's fares have no delete
};

// The parameter is an index into Cases(), not the case itself; the test adds the case's name to
// its failure messages.
class FareTableScheme : public FareTableDb, public ::testing::WithParamInterface<int> {};

std::vector<SchemeCase> Cases()
{
    return {
        {"text basic", TextForm(0, "가회동", "계동"), kEditor, kHead, kPlainCustomer, 0, QStringLiteral("가회동"),
         QStringLiteral("계동"), true, true},
        {"text client", TextForm(1, "원서동", "재동"), kEditor, kHead, kBizCustomer, 0, QStringLiteral("원서동"),
         QStringLiteral("재동"), true, true},
        {"new basic", NewPriceForm(0, 3001, 3002), kEditor, kNewBranch, kPlainCustomer, 80001, QStringLiteral("3001"),
         QStringLiteral("3002"), true, false},
        {"new client", NewPriceForm(1, 3003, 3004), kEditor, kNewBranch, kBizCustomer, 0, QStringLiteral("3003"),
         QStringLiteral("3004"), false, false},
        {"cost item", CostItemForm(4001, 4002), kBranchEditor, kTypeBranch, kPlainCustomer, 1, QStringLiteral("4001"),
         QStringLiteral("4002"), true, true},
    };
}

// The steps build on one another: a refused save, the real save, search, price, second save,
// change, and delete where the scheme has one. The count taken before the first save is the
// reference up to the end.
TEST_P(FareTableScheme, SavedFareIsFoundChargedChangedAndDeleted)
{
    // Must be a copy: Cases() returns a temporary vector, and a reference to its element would
    // dangle after this line.
    const SchemeCase c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    LogInAs(c.loginAs);
    // Six different amounts, so two swapped columns cannot go unnoticed. Position 0 is nAuto, the
    // fare charged when no vehicle is given.
    const Amounts saved = {12550, 21000, 26000, 30000, 41000, 15000};

    // without the right nothing is stored
    LogInAs(kClerk);
    const int before = Sections();
    const CResult<int> refused = fares.SaveSectionFare(c.form, saved);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Code(), -2);
    EXPECT_EQ(refused.Message(), QStringLiteral("요금표를 수정할 권한이 없습니다."));
    EXPECT_EQ(Sections(), before);
    LogInAs(c.loginAs);

    const CResult<int> id = fares.SaveSectionFare(c.form, saved);
    ASSERT_TRUE(id) << qPrintable(id.Message()) << id.Code();
    EXPECT_GE(id.Value(), 1);
    EXPECT_EQ(Sections(), before + 1);

    auto rows = fares.SearchSectionFares(c.form);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const CFareService::tagSectionFare row = rows->front();
    EXPECT_EQ(row.Fares(), saved);
    EXPECT_EQ(row.bNewPriceLayout, c.form.bNewPrice);
    if (row.bNewPriceLayout) {
        EXPECT_EQ(row.nStartCode, c.form.nStartCode);
        EXPECT_EQ(row.nDestCode, c.form.nDestCode);
        EXPECT_EQ(row.nCompany, c.form.nCompany);
    } else {
        // Outside the new layout the row's key is the id the save returned, and the edit and the
        // delete below rely on it.
        EXPECT_EQ(row.nKey, id.Value());
    }

    // what an order between the two places is charged, for every vehicle
    EXPECT_EQ(Charged(c.chargedCompany, c.chargedCustomer, c.chargedType, c.chargedStart, c.chargedDest), 12550);
    // Vehicle codes do not follow the positions in the amounts at the end of the list: code 4 is
    // charged position 5 (15000) and code 5 position 4 (41000).
    EXPECT_EQ(Charged(c.chargedCompany, c.chargedCustomer, c.chargedType, c.chargedStart, c.chargedDest, 4), 15000);
    EXPECT_EQ(Charged(c.chargedCompany, c.chargedCustomer, c.chargedType, c.chargedStart, c.chargedDest, 5), 41000);

    // The amount differs from the first save on purpose: had a refused save been written after
    // all, the charge would read 9000 and not 12550.
    const CResult<int> again = fares.SaveSectionFare(c.form, {9000, 0, 0, 0, 0, 0});
    if (c.duplicateRefused) {
        EXPECT_FALSE(again);
        EXPECT_EQ(again.Code(), -1);
        EXPECT_EQ(again.Message(), QStringLiteral("이미 등록된 요금입니다. \n해당구간 요금에 실패하였습니다."));
        EXPECT_EQ(Sections(), before + 1);
        EXPECT_EQ(Charged(c.chargedCompany, c.chargedCustomer, c.chargedType, c.chargedStart, c.chargedDest), 12550);
    } else {
        EXPECT_TRUE(again);
        // This save went through and left 9000 with five zeros, so the first amounts are stored
        // again; the steps below expect to start from them.
        ASSERT_TRUE(fares.SaveSectionFare(c.form, saved));
    }

    // another vehicle's amount changes; the 12,550 won stays
    Amounts edited = row.Fares();
    // Position 1 is what vehicle code 1 is charged, as the last check of this step shows.
    edited[1] = 22500;
    LogInAs(kClerk);
    const CResult<int> noRight = fares.EditSectionFare(EditOf(c.form, row, edited));
    EXPECT_FALSE(noRight);
    LogInAs(c.loginAs);
    const CResult<int> changed = fares.EditSectionFare(EditOf(c.form, row, edited));
    ASSERT_TRUE(changed) << qPrintable(changed.Message()) << changed.Code();
    rows = fares.SearchSectionFares(c.form);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().Fares(), edited);
    EXPECT_EQ(rows->front().nAuto, 12550);
    EXPECT_EQ(Charged(c.chargedCompany, c.chargedCustomer, c.chargedType, c.chargedStart, c.chargedDest, 1), 22500);

    if (c.deletable) {
        const int key = rows->front().nKey;
        // The delete's third argument depends on the scheme: the item's position for a cost item,
        // otherwise the fare mode.
        const int modeOrPosition = c.form.Scheme() == CFareService::FareScheme::CostItem ? c.form.nType : c.form.nMode;
        // the other fare mode names another fare
        EXPECT_FALSE(*fares.DeleteSectionFare(c.form.nLoginCompany, key,
                                              c.form.Scheme() == CFareService::FareScheme::CostItem ? 0 : 1 - c.form.nMode));
        LogInAs(kClerk);
        EXPECT_FALSE(*fares.DeleteSectionFare(c.form.nLoginCompany, key, modeOrPosition));
        LogInAs(c.loginAs);
        EXPECT_TRUE(*fares.DeleteSectionFare(c.form.nLoginCompany, key, modeOrPosition));
        EXPECT_TRUE(fares.SearchSectionFares(c.form)->empty());
        EXPECT_EQ(Sections(), before);
        // Deleting the same key again answers no, so a yes means that a fare was really removed.
        EXPECT_FALSE(*fares.DeleteSectionFare(c.form.nLoginCompany, key, modeOrPosition));
    }
}

// The end is exclusive: indexes 0 to 4 for the five entries of Cases(). A new case needs a higher
// bound to run at all, and a bound above the number of cases would read past the vector.
INSTANTIATE_TEST_SUITE_P(Schemes, FareTableScheme, ::testing::Range(0, 5));

TEST_F(FareTableDb, NewSchemeSavesAnswerAMessageRowAndRefuseWhatTheyCannotStore)
{
    // stored: the message and the id
    const CResult<int> ok = fares.SaveSectionFare(NewPriceForm(0, 3101, 3102), {10000, 0, 0, 0, 0, 0});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.Message(), QStringLiteral("요금이 저장되었습니다."));
    struct RefusalCase { Form form; Amounts amounts; int code; const char* message; };
    // Its codes are used by no other save here, so the refusal can only come from the type and not
    // from a duplicate.
    Form unknownType = NewPriceForm(0, 3103, 3104);
    unknownType.nType = 99999;
    // The first case depends on the save above, which already took 3101 to 3102. One negative
    // amount refuses the whole save even beside a valid 1000. The unknown type is refused with
    // code 0, so a code of 0 does not mean success.
    const RefusalCase cases[] = {
        {NewPriceForm(0, 3101, 3102), {10000, 0, 0, 0, 0, 0}, -1,
         "이미 등록된 요금입니다. \n해당구간 요금에 실패하였습니다."},
        {NewPriceForm(0, 0, 3102), {10000, 0, 0, 0, 0, 0}, -3, "출발지와 도착지를 선택해 주세요."},
        {NewPriceForm(0, 3105, 3106), {0, 0, 0, 0, 0, 0}, -4, "저장할 요금이 없습니다."},
        {NewPriceForm(0, 3105, 3106), {1000, -5, 0, 0, 0, 0}, -4, "저장할 요금이 없습니다."},
        {unknownType, {1000, 0, 0, 0, 0, 0}, 0, "아직 등록되지 않은 요금 타입입니다. 프로그램사에 문의 하세요."},
    };
    // Taken after the successful save, so that row is already counted and the refusals must add
    // nothing.
    const int before = Sections();
    for (const RefusalCase& r : cases) {
        const CResult<int> res = fares.SaveSectionFare(r.form, r.amounts);
        EXPECT_FALSE(res);
        EXPECT_EQ(res.Code(), r.code);
        EXPECT_EQ(res.Message(), QString::fromUtf8(r.message));
    }
    EXPECT_EQ(Sections(), before);
}

TEST_F(FareTableDb, TextSchemeRefusesAFareKeyedByIdsAndAnUnknownCostItem)
{
    // a dong-name save for a company keyed by dong ids: an unknown type
    Form f = TextForm(0, "가산동", "독산동");
    f.nCompany = kTypeBranch;
    EXPECT_EQ(fares.SaveSectionFare(f, {1000, 0, 0, 0, 0, 0}).Code(), 0);
    // a cost item the login does not have
    LogInAs(kBranchEditor);
    Form item = CostItemForm(4101, 4102);
    item.nType = 2;
    const int before = Sections();
    EXPECT_EQ(fares.SaveSectionFare(item, {1000, 0, 0, 0, 0, 0}).Code(), 0);
    // Back to an item that exists, so that the missing destination code is the only reason left
    // for the refusal.
    item.nType = 0;
    item.nDestCode = 0;
    EXPECT_EQ(fares.SaveSectionFare(item, {1000, 0, 0, 0, 0, 0}).Code(), -3);
    EXPECT_EQ(Sections(), before);
    // a cost-item save for a company of the new scheme answers a message row too
    const CResult<int> np = fares.SaveSectionFare(CostItemForm(4103, 4104, true), {1000, 0, 0, 0, 0, 0});
    ASSERT_TRUE(np);
    EXPECT_EQ(np.Message(), QStringLiteral("요금이 저장되었습니다."));
    LogInAs(kEditor);
}

TEST_F(FareTableDb, TextSearchMatchesTheBeginningOfTheNamesAndTakesWildcardsAsText)
{
    ASSERT_TRUE(fares.SaveSectionFare(TextForm(0, "삼성1동", "대치2동"), {5000, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(fares.SaveSectionFare(TextForm(0, "삼성2동", "대치2동"), {6000, 0, 0, 0, 0, 0}));
    // A name with a real percent sign, for the wildcard check below.
    ASSERT_TRUE(fares.SaveSectionFare(TextForm(0, "삼%동", "대치2동"), {7000, 0, 0, 0, 0, 0}));
    // Flattens each row to "start>dest:kind", so one comparison covers the names, the kind and the
    // order of the rows.
    auto names = [&](const char* start, const char* dest) {
        QStringList out;
        const auto rows = fares.SearchSectionFares(TextForm(0, start, dest));
        for (const auto& r : rows.Value())
            out << r.strStart + QLatin1Char('>') + r.strDest + QLatin1Char(':') + r.strKind;
        return out;
    };
    // An empty destination does not narrow the search. "삼%동" stays out because it does not begin
    // with "삼성".
    EXPECT_EQ(names("삼성", ""), (QStringList{"삼성1동>대치2동:기본", "삼성2동>대치2동:기본"}));
    // Taken as a wildcard, "삼%" would match all three starts; as plain text it fits only the
    // third.
    EXPECT_EQ(names("삼%", "대치"), QStringList{"삼%동>대치2동:기본"});
    EXPECT_EQ(names("삼성2동", "대치2동"), QStringList{"삼성2동>대치2동:기본"});
    // the client's fares carry its name and phone
    ASSERT_TRUE(fares.SaveSectionFare(TextForm(1, "삼성1동", "대치2동"), {4500, 0, 0, 0, 0, 0}));
    const auto client = *fares.SearchSectionFares(TextForm(1, "삼성1동", ""));
    ASSERT_EQ(client.size(), 1u);
    EXPECT_EQ(client[0].strKind, QStringLiteral("미래상사"));
    EXPECT_EQ(client[0].strTel, QStringLiteral("0212345678"));
    EXPECT_EQ(client[0].nAuto, 4500);
}

TEST_F(FareTableDb, AnotherHeadOfficesCompanyIsNeitherReadNorWritten)
{
    Form f = TextForm(0, "가회동", "계동");
    f.nCompany = kOtherHead;
    sink.answers.clear();
    const int before = Sections();
    // Another head office's company ends in a failed call, unlike a missing right or a duplicate,
    // which come back with a code and a message.
    EXPECT_TRUE(fares.SaveSectionFare(f, {1000, 0, 0, 0, 0, 0}).CallFailed());
    EXPECT_TRUE(fares.SearchSectionFares(f).CallFailed());
    EXPECT_EQ(Sections(), before);
    // nor deleted or changed by id
    const QString foreignId = Scalar(QStringLiteral(
        "INSERT INTO fare_sections (company_id, by_id, start_dong, dest_dong, fare_auto) "
        "VALUES (%1, false, '남의동', '남의동2', 3000) RETURNING fare_id").arg(kOtherHead));
    EXPECT_FALSE(*fares.DeleteSectionFare(kHead, foreignId.toInt(), 0));
    CFareService::tagFareEdit e;
    e.nLoginCompany = kHead;
    e.nFareId = foreignId.toInt();
    e.fares = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(fares.EditSectionFare(e).Code(), 0);
    // Reads the stored amount again: the edit offered 1 for every vehicle, so 3000 shows that
    // nothing was written.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT fare_auto FROM fare_sections WHERE fare_id = %1").arg(foreignId)),
              QStringLiteral("3000"));
}

} // namespace
