/*
 * Checks the order board's filter rule on orders built in memory, with no database or window. A
 * helper makes an order and another makes a filter that lets the base order through; each table
 * row then changes one input and states whether the order should still pass. The later tests cover
 * the step before the rule: how the text typed into the rider, start and destination edits becomes
 * the values to filter by.
 */
#include "core/CObjOrder.h"
#include "orders/board/CBoardFilter.h"

#include <gtest/gtest.h>

namespace {

// The kinds and the state are narrowed to short, so arguments must fit that range. The places are
// decoded as UTF-8, which the Korean literals need to compare equal to the QStringLiteral values
// set in the filters.
CObjOrder Order(int car, int pay, int company, const char* start, const char* dest, int riderNo, int state)
{
    CObjOrder o;
    o.m_nCarKind = short(car);
    o.m_nPayKind = short(pay);
    o.m_nCompanyID = company;
    o.m_strStartPlace = QString::fromUtf8(start);
    o.m_strDestPlace = QString::fromUtf8(dest);
    o.m_nRiderNo = riderNo;
    o.m_nState = short(state);
    return o;
}

// Sets every state flag, because a cleared flag for an order's state rejects the order whatever
// else matches. The other fields keep their defaults, which the "open filter" row requires to
// restrict nothing.
CBoardFilter Open()
{
    CBoardFilter f;
    f.bShowList.fill(true);
    return f;
}

} // namespace

// Each input of the rule on its own, against orders that pass or fail it.
TEST(BoardFilter, EachTestOfTheRule)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*set)(CBoardFilter&);
        CObjOrder order;
        bool own;
        bool passes;
    };
    // The expected results depend on these values: rider filter 7 passes and 8 fails, and clearing
    // flag 2 hides the order while clearing flag 3 does not.
    const CObjOrder base = Order(0, 0, 1000, "역삼동", "서초동", 7, 2);
    // Changes a copy, so one row's order never leaks into the next.
    auto with = [&base](auto change) {
        CObjOrder o = base;
        change(o);
        return o;
    };
    // The vehicle and payment values are list positions, not kinds. Vehicle position 4 accepts
    // kind 3 but not 4, and payment position 3 accepts kind 2 but not 3. Payment positions 7 and 8
    // cover groups: 7 accepts kinds 0 and 1, while 8 rejects 1 and accepts 2 and 9.
    const Case cases[] = {
        {"open filter", [](CBoardFilter&) {}, base, true, true},
        {"van shows kind 3", [](CBoardFilter& f) { f.nVehicleIndex = 4; }, with([](CObjOrder& o) { o.m_nCarKind = 3; }), true, true},
        {"van hides kind 0", [](CBoardFilter& f) { f.nVehicleIndex = 4; }, base, true, false},
        {"van hides kind 4", [](CBoardFilter& f) { f.nVehicleIndex = 4; }, with([](CObjOrder& o) { o.m_nCarKind = 4; }), true, false},
        {"cash shows kind 0", [](CBoardFilter& f) { f.nPaymentIndex = 7; }, base, true, true},
        {"cash shows kind 1", [](CBoardFilter& f) { f.nPaymentIndex = 7; }, with([](CObjOrder& o) { o.m_nPayKind = 1; }), true, true},
        {"cash hides kind 2", [](CBoardFilter& f) { f.nPaymentIndex = 7; }, with([](CObjOrder& o) { o.m_nPayKind = 2; }), true, false},
        {"last credit hides kind 1", [](CBoardFilter& f) { f.nPaymentIndex = 8; }, with([](CObjOrder& o) { o.m_nPayKind = 1; }), true, false},
        {"last credit shows kind 2", [](CBoardFilter& f) { f.nPaymentIndex = 8; }, with([](CObjOrder& o) { o.m_nPayKind = 2; }), true, true},
        {"last credit shows kind 9", [](CBoardFilter& f) { f.nPaymentIndex = 8; }, with([](CObjOrder& o) { o.m_nPayKind = 9; }), true, true},
        {"first credit shows kind 2", [](CBoardFilter& f) { f.nPaymentIndex = 3; }, with([](CObjOrder& o) { o.m_nPayKind = 2; }), true, true},
        {"first credit hides kind 3", [](CBoardFilter& f) { f.nPaymentIndex = 3; }, with([](CObjOrder& o) { o.m_nPayKind = 3; }), true, false},
        {"company matches", [](CBoardFilter& f) { f.nCompanyID = 1000; }, base, true, true},
        {"company differs", [](CBoardFilter& f) { f.nCompanyID = 1001; }, base, true, false},
        {"start contained", [](CBoardFilter& f) { f.strStart = QStringLiteral("삼"); }, base, true, true},
        {"start not contained", [](CBoardFilter& f) { f.strStart = QStringLiteral("서초"); }, base, true, false},
        {"start is case-sensitive", [](CBoardFilter& f) { f.strStart = QStringLiteral("ab"); },
         with([](CObjOrder& o) { o.m_strStartPlace = QStringLiteral("ABC"); }), true, false},
        {"destination contained", [](CBoardFilter& f) { f.strDest = QStringLiteral("서초"); }, base, true, true},
        {"destination not contained", [](CBoardFilter& f) { f.strDest = QStringLiteral("역삼"); }, base, true, false},
        {"rider matches", [](CBoardFilter& f) { f.nRiderNo = 7; }, base, true, true},
        {"rider differs", [](CBoardFilter& f) { f.nRiderNo = 8; }, base, true, false},
        {"rider 0 keeps unassigned", [](CBoardFilter& f) { f.nRiderNo = 0; }, with([](CObjOrder& o) { o.m_nRiderNo = 0; }), true, true},
        {"shared-in off hides others", [](CBoardFilter& f) { f.bShowSharedIn = false; }, base, false, false},
        {"shared-in off keeps own", [](CBoardFilter& f) { f.bShowSharedIn = false; }, base, true, true},
        {"shared-in on keeps others", [](CBoardFilter&) {}, base, false, true},
        {"state flag off hides", [](CBoardFilter& f) { f.bShowList[2] = false; }, base, true, false},
        {"other state flag off keeps", [](CBoardFilter& f) { f.bShowList[3] = false; }, base, true, true},
        {"state outside the flags hides", [](CBoardFilter&) {}, with([](CObjOrder& o) { o.m_nState = 20; }), true, false},
    };
    for (const Case& c : cases) {
        // A fresh filter for each row, since the setters change only one field and would otherwise
        // add up.
        CBoardFilter f = Open();
        c.set(f);
        EXPECT_EQ(f.Passes(c.order, c.own), c.passes) << c.name;
    }
}

// Both forms give -1 for an empty edit or its cue text, which keeps "no number" apart from a typed
// 0. They differ on text that is no number: "abc" gives -1 in the first form and 0 in the second.
TEST(BoardFilter, RiderNumberForms)
{
    struct Case {
        const char* text;
        int first;
        int second;
    };
    const Case cases[] = {
        {"", -1, -1},
        {"기사번호", -1, -1},
        {"0", 0, 0},
        {"abc", -1, 0},
        {"12", 12, 12},
        {"1,234", 1234, 1234},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CBoardFilter::RiderNoFirstForm(text), c.first) << c.text;
        EXPECT_EQ(CBoardFilter::RiderNoSecondForm(text), c.second) << c.text;
    }
}

// An edit showing its cue must not search for that word as a place. Comparing with QString()
// accepts a null or an empty result, as Qt treats the two as equal.
TEST(BoardFilter, CueTextsFilterNothing)
{
    EXPECT_EQ(CBoardFilter::StartText(QStringLiteral("출발지")), QString());
    EXPECT_EQ(CBoardFilter::DestText(QStringLiteral("도착지")), QString());
    EXPECT_EQ(CBoardFilter::StartText(QStringLiteral("역삼")), QStringLiteral("역삼"));
    // Each edit's own cue only.
    EXPECT_EQ(CBoardFilter::StartText(QStringLiteral("도착지")), QStringLiteral("도착지"));
}
