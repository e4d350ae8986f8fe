// The order object (defaults, copies, masking) and the three order rows read
// back from the server's order functions.
#include "core/CDbStmt.h"
#include "core/CObjOrder.h"
#include "core/COrderRowBinding.h"
#include "core/CPloverApp.h"
#include "support/TestDatabase.h"

#include <optional>
#include <set>

namespace {

using Binding = COrderRowBinding;
using Layout = COrderRowBinding::Layout;
using Column = COrderRowBinding::Column;

const Layout kLayouts[] = {Binding::Full, Binding::Changed, Binding::Single};
const char* LayoutName(Layout l) { return l == Binding::Full ? "full" : l == Binding::Changed ? "changed" : "single"; }

// Two unrelated companies: most tests read as 7001, and 7002 owns orders that 7001 can see only
// when they are shared.
constexpr int kOurCompany = 7001;
constexpr int kOtherCompany = 7002;

// Members that no order row carries.
void FillExtras(COrderFields& o, int seed)
{
    o.m_strCustomerPhone2 = QStringLiteral("010-%1").arg(seed);
    o.m_strReportText1 = QStringLiteral("보고1-%1").arg(seed);
    o.m_strReportText2 = QStringLiteral("보고2-%1").arg(seed);
}

// A distinct value for every member a row carries: column index and seed mixed.
void FillDistinct(COrderFields& o, int seed)
{
    // Counts each column, also one without a member, so i is the column's place in Columns(),
    // starting at 1.
    int i = 0;
    for (const Column& c : Binding::Columns()) {
        ++i;
        // c.member is a variant of member pointers, and visit picks the branch by the member's
        // type. A column without a member holds std::monostate, matches no branch and is skipped.
        std::visit([&](auto m) {
            using M = decltype(m);
            // Seed 3 and column 5 give 3005 for an int and 35 for a short. Flags alternate from
            // one column to the next, so neighbours differ.
            if constexpr (std::is_same_v<M, int COrderFields::*>)
                o.*m = seed * 1000 + i;
            else if constexpr (std::is_same_v<M, short COrderFields::*>)
                o.*m = short(seed * 10 + i);
            else if constexpr (std::is_same_v<M, bool COrderFields::*>)
                o.*m = (seed + i) % 2 == 0;
            else if constexpr (std::is_same_v<M, QString COrderFields::*>)
                o.*m = QStringLiteral("%1-%2 값").arg(c.sqlName).arg(seed);
            else if constexpr (std::is_same_v<M, QDateTime COrderFields::*>)
                o.*m = QDateTime(QDate(2026, 3, 1 + seed % 20), QTime(1 + i % 20, i % 60, seed % 60));
        }, c.member);
    }
    FillExtras(o, seed);
}

// Every member, the one not in any row included (m_bReleaseOnDestroy aside).
void ExpectSameFields(const COrderFields& a, const COrderFields& b)
{
    for (const Column& c : Binding::Columns()) {
        SCOPED_TRACE(c.sqlName);
        std::visit([&](auto m) {
            // Without this test the template would be compiled for std::monostate as well, where
            // a.*m is not valid.
            if constexpr (!std::is_same_v<decltype(m), std::monostate>) {
                EXPECT_EQ(a.*m, b.*m);
            }
        }, c.member);
    }
    // These four are in no column, so the loop above does not reach them. A new member outside the
    // rows has to be added here by hand, or copies that lose it go unnoticed.
    EXPECT_EQ(a.m_bOtherCompany, b.m_bOtherCompany);
    EXPECT_EQ(a.m_strCustomerPhone2, b.m_strCustomerPhone2);
    EXPECT_EQ(a.m_strReportText1, b.m_strReportText1);
    EXPECT_EQ(a.m_strReportText2, b.m_strReportText2);
}

// ---------------------------------------------------------------- layouts

TEST(OrderRow, LayoutsNumberTheirColumnsWithoutGaps)
{
    // The counts are written out on purpose: a column added to or taken from a row has to be
    // changed here too.
    const std::pair<Layout, int> counts[] = {{Binding::Full, 123}, {Binding::Changed, 121}, {Binding::Single, 117}};
    for (auto [layout, count] : counts) {
        SCOPED_TRACE(LayoutName(layout));
        const auto cols = Binding::ColumnsOf(layout);
        ASSERT_EQ(int(cols.size()), count);
        EXPECT_EQ(Binding::ColumnCount(layout), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(cols[size_t(i)]->pos[layout], i + 1) << cols[size_t(i)]->sqlName;
    }
    // Every member appears once, and every text fits one of the row buffers.
    std::set<std::string> names;
    for (const Column& c : Binding::Columns()) {
        // insert() reports false in second when the name is already in the set, which is how a
        // column listed twice is found.
        EXPECT_TRUE(names.insert(c.sqlName).second) << c.sqlName;
        if (c.type == Binding::ColumnType::Text) {
            // The sizes are bytes, terminator included: 40 bytes hold 19 characters, 4096 hold
            // 2047.
            EXPECT_TRUE(c.bytes == 40 || c.bytes == 80 || c.bytes == 256 || c.bytes == 1024 || c.bytes == 4096)
                << c.sqlName;
        }
    }
}

TEST(OrderRow, RowsLeaveOutWhatTheirLoadersTakeElsewhere)
{
    // Looks a column up by its SQL name among those of one layout.
    auto has = [](Layout l, const char* name) {
        for (const Column* c : Binding::ColumnsOf(l))
            if (std::string(c->sqlName) == name)
                return true;
        return false;
    };
    // These two make up the difference between the 123 columns of the full row and the 121 of the
    // changed row.
    for (const char* n : {"rider_no", "baecha_group_name"}) {
        EXPECT_TRUE(has(Binding::Full, n) && has(Binding::Single, n)) << n;
        EXPECT_FALSE(has(Binding::Changed, n)) << n;
    }
    // These six make up the difference between the 123 columns of the full row and the 117 of the
    // single one.
    for (const char* n : {"biz_id", "distance", "consign_info", "baecha_distance", "card_result", "refresh"}) {
        EXPECT_TRUE(has(Binding::Full, n) && has(Binding::Changed, n)) << n;
        EXPECT_FALSE(has(Binding::Single, n)) << n;
    }
}

// ---------------------------------------------------------------- object

TEST(OrderObject, DefaultOrderIsReceivedWithoutDispatchGroup)
{
    const CObjOrder o;
    EXPECT_FALSE(o.m_bReleaseOnDestroy);
    EXPECT_TRUE(CObjOrder(true).m_bReleaseOnDestroy);
    // Day zero of OLE dates. It is a valid QDateTime, so an unset date has to be recognised by
    // comparing with this value and not with isValid().
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    for (const Column& c : Binding::Columns()) {
        SCOPED_TRACE(c.sqlName);
        std::visit([&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, int COrderFields::*>) {
                // Comparing the member pointers singles out the one int that does not start at 0:
                // without a dispatch group the id is -1.
                EXPECT_EQ(o.*m, m == &COrderFields::m_nBaechaGroupID ? -1 : 0);
            } else if constexpr (std::is_same_v<M, short COrderFields::*>) {
                // The state is the only short with another default; a new order starts at 2.
                EXPECT_EQ(o.*m, m == &COrderFields::m_nState ? 2 : 0);
            } else if constexpr (std::is_same_v<M, bool COrderFields::*>) {
                EXPECT_FALSE(o.*m);
            } else if constexpr (std::is_same_v<M, QString COrderFields::*>) {
                EXPECT_TRUE((o.*m).isEmpty());
            } else if constexpr (std::is_same_v<M, QDateTime COrderFields::*>) {
                EXPECT_EQ(o.*m, zero);
            }
        }, c.member);
    }
    // Members outside the columns, which the loop does not reach.
    EXPECT_FALSE(o.m_bOtherCompany);
    EXPECT_TRUE(o.m_strCustomerPhone2.isEmpty() && o.m_strReportText1.isEmpty() && o.m_strReportText2.isEmpty());
}

TEST(OrderObject, CopyKeepsEveryFieldButNeverTheReleaseFlag)
{
    CObjOrder src(true);
    FillDistinct(src, 3);
    // Assignment masks an order marked as another company's, and the target would then differ from
    // src. Masking has a test of its own below.
    src.m_bOtherCompany = false;

    const CObjOrder copy(src);
    ExpectSameFields(copy, src);
    EXPECT_FALSE(copy.m_bReleaseOnDestroy);

    CObjOrder target(false);
    target = src;
    ExpectSameFields(target, src);
    EXPECT_FALSE(target.m_bReleaseOnDestroy);

    // The release flag belongs to the object and not to the order in it: assignment neither brings
    // it along, as above, nor takes it away, as here.
    CObjOrder releasing(true);
    releasing = CObjOrder(false);
    EXPECT_TRUE(releasing.m_bReleaseOnDestroy);

    // Copies hold their own texts.
    const QString before = copy.m_strStartPlace;
    // Changes src after both copies were made; a text shared with it would change in them too.
    src.m_strStartPlace[0] = u'X';
    src.m_nTotalFare = -1;
    EXPECT_EQ(copy.m_strStartPlace, before);
    EXPECT_EQ(target.m_strStartPlace, before);
    EXPECT_NE(target.m_nTotalFare, -1);
}

TEST(OrderObject, ReleaseBuffersCutsTextsAtTheirZero)
{
    CObjOrder o(true);
    // The explicit length of 7 keeps the zero and the four characters behind it in the string;
    // without it fromUtf16() would stop at the zero.
    o.m_strRemark = QString::fromUtf16(u"적요\0남은 값", 7);
    o.m_strDestGuide = QStringLiteral("약도");
    o.ReleaseBuffers();
    EXPECT_EQ(o.m_strRemark, "적요");
    // A text without a zero inside keeps its full length.
    EXPECT_EQ(o.m_strDestGuide, "약도");
}

// The texts masking may blank, and which of them a share kind of 3 or 4 keeps.
struct MaskedText {
    QString COrderFields::* member;
    // True for the texts of the start, the destination and the remark, false for the customer's.
    bool keptWhenPassShared;
};
// Share kinds 3 and 4 blank the first five texts and keep the other nine; the other kinds blank
// all fourteen. A text added to the masking has to be added here, or the comparison with the
// expected order fails.
const MaskedText kMaskedTexts[] = {
    {&COrderFields::m_strCustomerPhone, false}, {&COrderFields::m_strCustomerName, false},
    {&COrderFields::m_strCustomerPhone2, false}, {&COrderFields::m_strCustomerPerson, false},
    {&COrderFields::m_strCustomerDept, false},   {&COrderFields::m_strStartPerson, true},
    {&COrderFields::m_strStartName, true},       {&COrderFields::m_strStartDept, true},
    {&COrderFields::m_strStartGuide, true},      {&COrderFields::m_strDestPerson, true},
    {&COrderFields::m_strDestDept, true},        {&COrderFields::m_strDestGuide, true},
    {&COrderFields::m_strDestName, true},        {&COrderFields::m_strRemark, true},
};

TEST(OrderObject, AssigningAnotherCompanysOrderMasksByShareKind)
{
    // Goes through the eight codes that the share kinds have.
    for (short kind = 0; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        const bool pass = kind == 3 || kind == 4;
        CObjOrder src;
        FillDistinct(src, 5);
        src.m_nShareKind = kind;
        // The mark on the source decides about the masking; the target is a fresh order.
        src.m_bOtherCompany = true;

        CObjOrder target;
        target = src;
        // What masking must not touch is as in the source.
        CObjOrder expected(src);
        for (const MaskedText& t : kMaskedTexts)
            if (!(pass && t.keptWhenPassShared))
                (expected.*t.member).clear();
        // The charge is zeroed for each share kind, 3 and 4 included.
        expected.m_nCustomerCharge = 0;
        ExpectSameFields(target, expected);
        // Checks the table once more against the target alone: a kept text must really hold
        // something, since two empty texts would also compare as equal.
        for (const MaskedText& t : kMaskedTexts)
            EXPECT_EQ((target.*t.member).isEmpty(), !(pass && t.keptWhenPassShared));
        EXPECT_EQ(target.m_nCustomerCharge, 0);

        // The copy constructor copies as it is; masking is the assignment's.
        ExpectSameFields(CObjOrder(src), src);
    }
}

TEST(OrderObject, AssigningAnOwnOrderCopiesItsTextsUnchanged)
{
    CObjOrder src;
    FillDistinct(src, 6);
    src.m_bOtherCompany = false;
    CObjOrder target;
    // The target's old mark must play no part: only the source's counts, and it replaces the
    // target's.
    target.m_bOtherCompany = true;
    target = src;
    ExpectSameFields(target, src);
}

// ---------------------------------------------------------------- server

// A value of every stored column, as stored, and as each row gives it back.
struct StoredOrder {
    // Two parallel lists: values[i] is the finished SQL literal for columns[i], so both must
    // always grow together.
    QStringList columns;
    QStringList values;
    CObjOrder order; // the values as members (texts at full stored width)

    // The column must be in the list, since indexOf() gives -1 for an unknown name. The value goes
    // into the SQL as it is, so a text has to be quoted first, and the matching member of order
    // has to be set separately.
    void Set(const QString& column, const QString& value) { values[columns.indexOf(column)] = value; }
};

QString Quote(const QString& s)
{
    QString q = s;
    // Doubles each apostrophe, as SQL asks: 9'11 becomes '9''11'.
    q.replace('\'', "''");
    return '\'' + q + '\'';
}

// Texts fill their column's full width in Korean, with an apostrophe; flags
// stored as numbers are stored as 5 (any non-zero is set).
StoredOrder MakeStored(int seed, int company, short shareKind, const QDate& day)
{
    StoredOrder s;
    QStringList cols, vals;
    int i = 0;
    for (const Column& c : Binding::Columns()) {
        ++i;
        // Nothing is stored for a column without a member, but i has already counted it, so the
        // numbers still match the places in Columns().
        if (std::holds_alternative<std::monostate>(c.member))
            continue;
        QString v;
        std::visit([&](auto m) {
            using M = decltype(m);
            if constexpr (std::is_same_v<M, int COrderFields::*>) {
                s.order.*m = seed * 1000 + i;
                v = QString::number(s.order.*m);
            } else if constexpr (std::is_same_v<M, short COrderFields::*>) {
                s.order.*m = short(seed * 10 + i);
                v = QString::number(s.order.*m);
            } else if constexpr (std::is_same_v<M, bool COrderFields::*>) {
                // All flags are set, because the target is filled with false before a read: a flag
                // that is not transferred shows.
                s.order.*m = true;
                v = c.type == Binding::ColumnType::Long ? QStringLiteral("5") : QStringLiteral("true");
            } else if constexpr (std::is_same_v<M, QString COrderFields::*>) {
                // Characters that fit the buffer: two bytes each, less the terminator, so 80 bytes
                // give 39.
                const int width = c.bytes / 2 - 1;
                // The text begins with column and seed, such as "9'11 ", so a failed comparison
                // shows at once which column and which order it came from.
                QString t = QStringLiteral("%1'%2 ").arg(i).arg(seed);
                // Fills up with Hangul syllables, of which there are 11172 from U+AC00 on. The
                // character depends on its place and on the column, so a shifted or cut text is
                // noticed.
                while (t.size() < width)
                    t += QChar(char16_t(0xAC00 + (t.size() * 7 + i) % 11172));
                s.order.*m = t.left(width);
                v = Quote(s.order.*m);
            } else if constexpr (std::is_same_v<M, QDateTime COrderFields::*>) {
                // The day is the caller's, because the full list goes by the day; only the time
                // varies from column to column.
                s.order.*m = QDateTime(day, QTime(i % 24, (seed + i) % 60, i % 60));
                v = Quote((s.order.*m).toString("yyyy-MM-dd HH:mm:ss"));
            }
        }, c.member);
        // Left out of the INSERT. order still holds a made-up id here, and the caller has to
        // replace it with the one the server returns.
        if (c.member == Binding::Member(&COrderFields::m_nOrderID))
            continue; // from the sequence
        // Company and share kind replace the generated numbers in both the literal and the
        // expected order, since they decide who may see the row.
        if (c.member == Binding::Member(&COrderFields::m_nCompanyID)) {
            s.order.m_nCompanyID = company;
            v = QString::number(company);
        }
        if (c.member == Binding::Member(&COrderFields::m_nShareKind)) {
            s.order.m_nShareKind = shareKind;
            v = QString::number(shareKind);
        }
        // Reached only by columns that are stored; appending to both lists here keeps them
        // parallel.
        cols << c.sqlName;
        vals << v;
    }
    s.columns = cols;
    s.values = vals;
    return s;
}

// A binding target whose every member holds a value no row sends.
void FillSentinel(CObjOrder& o)
{
    for (const Column& c : Binding::Columns()) {
        std::visit([&](auto m) {
            using M = decltype(m);
            // Stored numbers come from seed and column and are positive, so -7 cannot be mistaken
            // for one of them.
            if constexpr (std::is_same_v<M, int COrderFields::*> || std::is_same_v<M, short COrderFields::*>)
                o.*m = -7;
            else if constexpr (std::is_same_v<M, bool COrderFields::*>)
                o.*m = false;
            else if constexpr (std::is_same_v<M, QString COrderFields::*>)
                o.*m = QStringLiteral("옛 값");
            else if constexpr (std::is_same_v<M, QDateTime COrderFields::*>)
                o.*m = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
        }, c.member);
    }
}

// Logs in before each test and reads orders through the same calls and bindings in all three
// layouts.
class OrderRows : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LogInToCompany(kOurCompany);
    }
    // Returns the new order's id. toInt() gives 0 when the answer is not a number, so an id above
    // 0 means that the row is there.
    int Insert(const StoredOrder& s)
    {
        return Scalar(QStringLiteral("INSERT INTO tbOrder (%1) VALUES (%2) RETURNING order_id").arg(s.columns.join(','), s.values.join(',')))
            .toInt();
    }

    // The server's date and not this machine's, since the server decides which orders belong to
    // today.
    QDate ServerToday() { return QDate::fromString(Scalar("SELECT current_date::text"), Qt::ISODate); }

    // Reads the order through one of the rows, as an operator of `company`,
    // into `target`; false when the row does not come back. The single-order
    // read runs after a list read, which tells the server the caller's company.
    bool Read(Layout layout, int company, int orderId, CObjOrder& target, QDateTime* refresh = nullptr)
    {
        LogInToCompany(company);
        CObjOrder row;
        FillSentinel(row);
        if (layout == Binding::Single) {
            CObjOrder scratch;
            // A binding of its own on scratch, so the list read does not touch target, whose old
            // contents a caller may want to compare.
            Binding list(scratch, Binding::Full);
            CDbStmt st(App());
            list.Bind(st);
            EXPECT_EQ(App().Exec(st, CDbCall("ca_SGetAllOrder11 (%d, %d)", company, 1)), 0);
            // The rows themselves are not needed. The statement is then closed and the call's
            // return value read before the next call is made.
            while (list.Fetch(st)) {
            }
            st.Close();
            App().ReadReturnValue();
        }
        // Fetch() writes straight into target, so target holds the latest row; when the order is
        // not found it is left with the last row that came.
        Binding b(target, layout);
        CDbStmt st(App());
        b.Bind(st);
        // Bind() has to bind as many columns as the layout lists; one too few would leave its
        // member silently unfilled.
        EXPECT_EQ(st.BoundColumns(), Binding::ColumnCount(layout));
        // Starts at a value that does not mean success, so the check below needs a result from the
        // call.
        short rc = -1;
        if (layout == Binding::Full)
            rc = App().Exec(st, CDbCall("ca_SGetAllOrder11 (%d, %d)", company, 1));
        else if (layout == Binding::Changed)
            rc = App().Exec(st, CDbCall("ca_SGetAutoAllOrder2 (%d ,%d, '%s')", company, 0,
                                        QStringLiteral("2000-01-01 00:00:00")));
        else
            rc = App().Exec(st, CDbCall("ca_GetSOrderByID3 (%d)", orderId));
        EXPECT_EQ(rc, 0);
        bool found = false;
        while (b.Fetch(st)) {
            // Stops at the wanted row, because another Fetch() would overwrite target.
            if (target.m_nOrderID == orderId) {
                found = true;
                // Taken while the row is current. Only the full and the changed row have a refresh
                // column.
                if (refresh)
                    *refresh = b.RefreshTime();
                break;
            }
        }
        st.Close();
        if (layout == Binding::Full)
            App().ReadReturnValue();
        return found;
    }
};

TEST_F(OrderRows, StoredOrderReadsBackThroughEveryRow)
{
    StoredOrder s = MakeStored(4, kOurCompany, 1, ServerToday());
    // The member and the stored literal are set separately and have to agree.
    s.order.m_nIntakeKind = 3; // "(플)": must survive the single row too
    s.Set("intake_kind", "3");
    const int id = Insert(s);
    ASSERT_GT(id, 0);
    // The server's sequence gave the id, so the expected order gets it only now.
    s.order.m_nOrderID = id;

    for (Layout layout : kLayouts) {
        SCOPED_TRACE(LayoutName(layout));
        CObjOrder target;
        // Filled beforehand, so that a column missing from the row can be told from one that
        // arrived empty.
        FillSentinel(target);
        const CObjOrder before(target);
        QDateTime refresh;
        ASSERT_TRUE(Read(layout, kOurCompany, id, target, &refresh));
        // ColumnsOf() points into Columns(), so a column can be looked up by its address.
        std::set<const Column*> inRow;
        for (const Column* c : Binding::ColumnsOf(layout))
            inRow.insert(c);
        for (const Column& c : Binding::Columns()) {
            SCOPED_TRACE(c.sqlName);
            const bool present = inRow.count(&c) > 0;
            // Present: the stored value, texts cut to this row's buffer.
            // Absent: the target keeps what it held.
            std::visit([&](auto m) {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, QString COrderFields::*>) {
                    // A row may bind a text to a smaller buffer than the column's own width: with
                    // 80 bytes in this layout, the first 39 characters are expected.
                    EXPECT_EQ(target.*m, present ? (s.order.*m).left(c.BytesIn(layout) / 2 - 1) : before.*m);
                } else if constexpr (!std::is_same_v<M, std::monostate>) {
                    EXPECT_EQ(target.*m, present ? s.order.*m : before.*m);
                }
            }, c.member);
        }
        EXPECT_EQ(target.m_nIntakeKind, 3);
        if (layout != Binding::Single) {
            const QDateTime now = QDateTime::currentDateTime();
            // The refresh time comes from the server and is compared with the clock of this
            // machine, so the two may differ by up to five seconds, the time of the call included.
            EXPECT_LE(qAbs(refresh.secsTo(now)), 5) << qPrintable(refresh.toString());
        }
    }
}

TEST_F(OrderRows, CopyOfABoundTargetKeepsTheRowItWasTakenFrom)
{
    const QDate today = ServerToday();
    const int first = Insert(MakeStored(11, kOurCompany, 0, today));
    const int second = Insert(MakeStored(12, kOurCompany, 0, today));
    // A releasing target, to see that a copy taken during the read does not take over the flag.
    CObjOrder target(true);
    Binding b(target, Binding::Full);
    CDbStmt st(App());
    b.Bind(st);
    ASSERT_EQ(App().Exec(st, CDbCall("ca_SGetAllOrder11 (%d, %d)", kOurCompany, 1)), 0);
    std::optional<CObjOrder> copy;
    while (b.Fetch(st)) {
        // The copy is made in the middle of the read; the fetches after it write into target again
        // and must not reach the copy. The first order has to come before the second, since the
        // loop ends at the second.
        if (target.m_nOrderID == first)
            copy.emplace(target);
        if (target.m_nOrderID == second)
            break;
    }
    st.Close();
    App().ReadReturnValue();
    ASSERT_TRUE(copy.has_value());
    ASSERT_EQ(target.m_nOrderID, second);
    EXPECT_EQ(copy->m_nOrderID, first);
    // "9'11 " is column 9 of the order made with seed 11. The 9 is the place of the start in
    // Columns(), so a column inserted before it changes this text.
    EXPECT_TRUE(copy->m_strStartPlace.startsWith("9'11 ")) << qPrintable(copy->m_strStartPlace.left(10));
    EXPECT_TRUE(target.m_strStartPlace.startsWith("9'12 "));
    EXPECT_FALSE(copy->m_bReleaseOnDestroy);
}

// The server sends another company's order exactly as the client would mask
// it: the own company's view of the order, masked by the client, is what the
// other company receives, for every share kind and every row.
TEST_F(OrderRows, ServerMasksAnotherCompanysOrderAsTheClientDoes)
{
    const QDate today = ServerToday();
    for (short kind = 0; kind <= 7; ++kind) {
        // A seed of its own for each kind, so the orders differ in their texts and numbers.
        const int id = Insert(MakeStored(20 + kind, kOtherCompany, kind, today));
        for (Layout layout : kLayouts) {
            SCOPED_TRACE(QStringLiteral("share kind %1, %2 row").arg(kind).arg(LayoutName(layout)).toStdString());
            CObjOrder own;
            // The owner's view is read first, unmasked, through the same row. The texts are then
            // cut to the same buffers on both sides, and only the masking can differ.
            ASSERT_TRUE(Read(layout, kOtherCompany, id, own));
            CObjOrder theirs;
            const bool visible = Read(layout, kOurCompany, id, theirs);
            // Only a share that reaches our company lets the order out at all:
            // 전체 (1) and ⓢ패스 (4) reach everyone; the two companies share no
            // group, coalition or circle, and nothing is handed to ours.
            EXPECT_EQ(visible, kind == 1 || kind == 4);
            if (!visible)
                continue;
            // Masked by the client's own method, which ties the server's rules to it: a change to
            // one side alone fails here.
            CObjOrder expected(own);
            expected.MaskOtherCompany();
            ExpectSameFields(theirs, expected);
            EXPECT_EQ(theirs.m_strCustomerName.isEmpty(), true);
            // Of the visible kinds, 1 blanks the name of the start and 4 keeps it.
            EXPECT_EQ(theirs.m_strStartName.isEmpty(), kind != 3 && kind != 4);
            // The place of the start is not among the masked texts; another company sees it in
            // both kinds.
            EXPECT_FALSE(theirs.m_strStartPlace.isEmpty());
        }
    }
}

TEST_F(OrderRows, CompaniesListedAsOwnAreNotMaskedAndUnknownCallersAre)
{
    // Share kind 1 lets the order reach 7001 although 7003 owns it, so at first it arrives masked.
    const int id = Insert(MakeStored(31, 7003, 1, ServerToday()));
    CObjOrder o;
    ASSERT_TRUE(Read(Binding::Full, kOurCompany, id, o));
    EXPECT_TRUE(o.m_strCustomerName.isEmpty());
    // The row names the caller first and then the company whose orders count as its own. From here
    // on the same order arrives unmasked.
    Sql(QStringLiteral("INSERT INTO tbOrderOwnCompany VALUES (%1, 7003)").arg(kOurCompany));
    for (Layout layout : kLayouts) {
        SCOPED_TRACE(LayoutName(layout));
        ASSERT_TRUE(Read(layout, kOurCompany, id, o));
        EXPECT_FALSE(o.m_strCustomerName.isEmpty());
        EXPECT_NE(o.m_nCustomerCharge, 0);
    }
    // A session that never read a list is not known to be of any company.
    LogInToCompany(kOurCompany);
    // Calls the single-order function directly after a new login, without the list read that
    // Read() makes first. "|0" is an empty name, the separator and a charge of 0.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT r_customer_name || '|' || r_customer_charge FROM ca_GetSOrderByID3(%1)").arg(id)),
              "|0");
}

TEST_F(OrderRows, RowsCarryNoNulls)
{
    // Only the company is given, so the other columns hold whatever the table puts there by
    // itself.
    const int id = Scalar(QStringLiteral("INSERT INTO tbOrder (company_id) VALUES (%1) RETURNING order_id").arg(kOurCompany))
                       .toInt();
    const QString calls[] = {
        QStringLiteral("ca_SGetAllOrder11(%1, 1)").arg(kOurCompany),
        QStringLiteral("ca_SGetAutoAllOrder2(%1, 0, '2000-01-01 00:00:00')").arg(kOurCompany),
        QStringLiteral("ca_GetSOrderByID3(%1)").arg(id),
    };
    for (const QString& call : calls) {
        SCOPED_TRACE(call.toStdString());
        // Makes sure the order is really in the result; the count of nulls below would also be 0
        // for an empty one.
        EXPECT_EQ(AppScalar(QStringLiteral("SELECT count(*) FROM %1 t WHERE r_order_id = %2").arg(call).arg(id)), "1");
        // For a whole row, IS NOT NULL is true only if each column has a value, so its negation
        // finds rows with at least one null. t IS NULL would find only rows in which all columns
        // are null.
        EXPECT_EQ(AppScalar(QStringLiteral("SELECT count(*) FROM %1 t WHERE NOT (t IS NOT NULL)").arg(call)), "0");
    }
}

TEST_F(OrderRows, FullListIsTheDayAndReturnsTheSendLogId)
{
    const int yesterday = Scalar(QStringLiteral(
        "INSERT INTO tbOrder (company_id, dt_register) VALUES (%1, current_date - 1) RETURNING order_id").arg(kOurCompany)).toInt();
    // Registered yesterday like the order above, but reserved for tomorrow, which keeps it in
    // today's list.
    const int reserved = Scalar(QStringLiteral(
        "INSERT INTO tbOrder (company_id, dt_register, dt_reserve) VALUES (%1, current_date - 1, current_date + 1)"
        " RETURNING order_id").arg(kOurCompany)).toInt();
    CObjOrder o;
    EXPECT_FALSE(Read(Binding::Full, kOurCompany, yesterday, o));
    EXPECT_TRUE(Read(Binding::Full, kOurCompany, reserved, o));

    // Writes two entries to the send log and keeps the higher of the two ids, which the list call
    // has to return.
    const QString last = Scalar("SELECT max(corv_send_log(g, 0, 0, 16)) FROM generate_series(1, 2) g");
    CObjOrder target;
    Binding b(target, Binding::Full);
    CDbStmt st(App());
    b.Bind(st);
    ASSERT_EQ(App().Exec(st, CDbCall("ca_SGetAllOrder11 (%d, %d)", kOurCompany, 1)), 0);
    int rows = 0;
    while (b.Fetch(st))
        ++rows;
    // As in Read(), the statement is closed before the return value is read.
    st.Close();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(QString::number(App().ReadReturnValue()), last);
}

TEST_F(OrderRows, ChangedListHoldsOrdersChangedSinceTheGivenTime)
{
    // Changed an hour ago and asked for the last ten minutes, so the order is left out at first.
    // Both times come from the server's clock, so this machine's does not matter.
    const int id = Scalar(QStringLiteral(
        "INSERT INTO tbOrder (company_id, changed_at) VALUES (%1, localtimestamp - interval '1 hour')"
        " RETURNING order_id").arg(kOurCompany)).toInt();
    const QString since = Scalar("SELECT to_char(localtimestamp - interval '10 minutes', 'YYYY-MM-DD HH24:MI:SS')");
    // Runs the call afresh each time and collects the ids, since orders from other tests may be in
    // the list too.
    auto changedIds = [&]() {
        std::set<int> ids;
        CObjOrder target;
        Binding b(target, Binding::Changed);
        CDbStmt st(App());
        b.Bind(st);
        EXPECT_EQ(App().Exec(st, CDbCall("ca_SGetAutoAllOrder2 (%d ,%d, '%s')", kOurCompany, 0, since)), 0);
        while (b.Fetch(st))
            ids.insert(target.m_nOrderID);
        st.Close();
        return ids;
    };
    EXPECT_EQ(changedIds().count(id), 0u);
    // The UPDATE does not set changed_at. The order has to turn up all the same, so the server
    // must note the change by itself.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 4 WHERE order_id = %1").arg(id));
    EXPECT_EQ(changedIds().count(id), 1u);
}

// The demo day (server/seed, loaded into the seeded template) reads back as
// a day of orders.
class OrderSeed : public SeededDbTest {};

TEST_F(OrderSeed, DemoDayLoadsAsADayOfOrders)
{
    LogInToCompany(1000); // read as an operator of the demo's head office
    const QString list = QStringLiteral("ca_SGetAllOrder11(1000, 1)");
    const int rows = AppScalar("SELECT count(*) FROM " + list).toInt();
    // A range and not an exact count, so the demo day can change a little without breaking the
    // test.
    EXPECT_GE(rows, 200);
    EXPECT_LE(rows, 1000);
    // Nine of the ten order states have to occur.
    EXPECT_GE(AppScalar("SELECT count(DISTINCT r_state) FROM " + list).toInt(), 9);
    // The same whole-row test as above, here on varied orders.
    EXPECT_EQ(AppScalar("SELECT count(*) FROM " + list + " t WHERE NOT (t IS NOT NULL)"), "0");
    // Other companies' shared orders are in the list, masked.
    EXPECT_GT(AppScalar("SELECT count(*) FROM " + list + " WHERE r_company_id NOT IN (1000, 1001)").toInt(), 0);
    EXPECT_EQ(AppScalar("SELECT count(*) FROM " + list +
                        " WHERE r_company_id NOT IN (1000, 1001) AND (r_customer_name <> '' OR r_customer_charge <> 0)"),
              "0");
    // Registered from this morning up to now, none in the future.
    EXPECT_EQ(Scalar("SELECT count(*) FROM tbOrder WHERE dt_register > localtimestamp"), "0");
}

} // namespace
