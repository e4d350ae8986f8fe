// The plans that copy an order into the outside dispatch programs, and the
// hand-over flow over a recording driver.
#include "core/CObjOrder.h"
#include "orders/handover/CHandOverPlanBuilder.h"
#include "orders/handover/COutsideDriverNone.h"
#include "orders/handover/COutsideHandOver.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// An order whose texts and amounts all differ, so a value copied to the wrong field shows up in a
// plan. The phone numbers use dashes, brackets and commas on purpose, to exercise the removal of
// separators. Trip, vehicle, payment and the other options are left unset; tests that need them
// set them on their own copy.
CObjOrder SampleOrder()
{
    CObjOrder o;
    o.m_nOrderID = 4711;
    o.m_strCustomerPhone = QStringLiteral("02-555-1234");
    o.m_strCustomerName = QStringLiteral("한빛상사");
    o.m_strRef45 = QStringLiteral("R45");
    o.m_strCustomerDept = QStringLiteral("총무팀");
    o.m_strCustomerPerson = QStringLiteral("김대리");
    o.m_strStartName = QStringLiteral("출발상사");
    o.m_strStartDept = QStringLiteral("영업부");
    o.m_strStartPerson = QStringLiteral("이과장");
    o.m_strStartPlace = QStringLiteral("역삼동");
    o.m_strStartPhone = QStringLiteral("02-111-2222");
    o.m_strStartPhone2 = QStringLiteral("010-1111-2222");
    o.m_strStartGuide = QStringLiteral("테헤란로 1");
    o.m_strDestName = QStringLiteral("도착상회");
    o.m_strDestDept = QStringLiteral("자재부");
    o.m_strDestPerson = QStringLiteral("박주임");
    o.m_strDestPlace = QStringLiteral("서교동");
    o.m_strDestPhone = QStringLiteral("(02)333-4444");
    o.m_strDestPhone2 = QStringLiteral("010,3333,4444");
    o.m_strDestGuide = QStringLiteral("양화로 2");
    o.m_strRemark = QStringLiteral("파손주의");
    o.m_nBasicFare = 12000;
    o.m_nAddFare = 3000;
    o.m_nDiscount = 1000;
    o.m_nConsignFare = 500;
    return o;
}

// One plan step becomes one line, so tests can compare steps as text and use list positions to
// check what comes right before or after a step.
QStringList Lines(const COutsidePlan& plan) { return PlanText(plan).split(QLatin1Char('\n')); }

// The steps that go to one field, in order, with the pauses right after them.
QStringList StepsOn(const COutsidePlan& plan, const QString& field)
{
    QStringList out;
    // Starts false so that pauses ahead of the first step on the field are not counted as its own.
    bool following = false;
    for (const COutsideStep& s : plan) {
        // A pause has no field of its own and belongs to the step before it. In "focus A5, wait
        // 50, clip 출발상사, wait 100, paste A5, wait 50" the result for A5 is the focus, the paste
        // and their two 50 ms pauses; the 100 ms pause follows the clip step and is dropped.
        if (s.kind == COutsideStep::Wait) {
            if (following)
                out << s.ToText();
            continue;
        }
        // Any step other than a pause decides anew, so a step on another field, or on none, ends
        // the run of pauses being collected.
        following = s.field == field;
        if (following)
            out << s.ToText();
    }
    return out;
}

int Count(const COutsidePlan& plan, const QString& text)
{
    // Whole lines are compared, so a step that merely contains the text is not counted.
    return int(Lines(plan).count(text));
}

// Separators are removed in every case, but the area code goes only when stripping is asked for
// and the number begins with the code of the given region: 02 for region 1, 031 for 2, 032 for 3.
// Thus 031-123-4567 becomes 1234567 in region 2 but stays 0311234567 in region 3, and region 0
// strips nothing.
TEST(HandOverPlan, PhoneLosesTheRegionsAreaCodeOnlyWhenAsked)
{
    struct Case {
        const char* phone;
        int region;
        bool strip;
        const char* expected;
    };
    const Case cases[] = {
        {"02-555-1234", 1, true, "5551234"},
        {"(02)555-1234", 1, true, "5551234"},
        {"031-123-4567", 2, true, "1234567"},
        {"010-1234-5678", 2, true, "01012345678"},
        {"02-555-1234", 2, true, "025551234"},
        {"032,555,1234", 3, true, "5551234"},
        {"031-123-4567", 3, true, "0311234567"},
        {"02-555-1234", 0, true, "025551234"},
        {"02-555-1234", 1, false, "025551234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        EXPECT_EQ(CHandOverPlanBuilder::InsungPhone(QString::fromUtf8(c.phone), c.region, c.strip),
                  QString::fromUtf8(c.expected));
    }
    // The number is on the clipboard before the phone field gets the focus, and the plan ends with
    // Enter and a long pause, so the form steps run after it do not start at once.
    const COutsidePlan plan = CHandOverPlanBuilder::InsungPhoneSteps(SampleOrder(), 1, true);
    EXPECT_EQ(Lines(plan), (QStringList{"down window 0 5,5", "front window", "clip 5551234", "wait 200",
                                        "focus phone", "wait 50", "paste phone", "wait 50", "key phone Enter",
                                        "wait 1400"}));
}

TEST(HandOverPlan, FirstProgramFillsTheFieldsInItsOrder)
{
    const COutsidePlan plan = CHandOverPlanBuilder::InsungFormSteps(SampleOrder(), true);
    const QStringList lines = Lines(plan);
    // The start block from the beginning.
    const QStringList head{"wait 50", "focus A5", "wait 50", "clip 출발상사", "wait 100", "paste A5", "wait 50",
                           "key A5 Tab", "wait 50", "clip 영업부", "wait 100", "paste A3", "wait 50", "key A3 Tab",
                           "wait 50", "clip 이과장", "wait 100", "paste A2", "wait 50", "key A2 Tab", "wait 50",
                           "clip 021112222", "wait 100", "paste A7", "wait 50", "clip 01011112222", "wait 100",
                           "paste A1", "wait 50", "clip 역삼동", "wait 100", "paste A4", "wait 50", "key A4 Tab",
                           "wait 50", "clip 테헤란로 1", "wait 200", "paste A0", "wait 50", "key A0 Tab", "wait 50",
                           "key A0 Tab", "wait 50", "key A0 Tab"};
    EXPECT_EQ(lines.mid(0, head.size()), head);
    // Every text lands in its field, phones stripped.
    const std::pair<const char*, const char*> pasted[] = {
        {"B5", "도착상회"}, {"B3", "자재부"}, {"B2", "박주임"}, {"B7", "023334444"}, {"B1", "01033334444"},
        {"B4", "서교동"}, {"B0", "양화로 2"}, {"E0", "파손주의"}, {"D3", "12000"}, {"D0", "3000"},
        {"D1", "1000"}, {"D2", "500"}};
    // The search for each field begins where the last one was found, so the loop checks the order
    // of the fields as well as their contents.
    int last = head.size();
    for (const auto& [field, text] : pasted) {
        SCOPED_TRACE(field);
        const int at = int(lines.indexOf(QStringLiteral("paste %1").arg(QString::fromUtf8(field)), last));
        // Covers both failures: indexOf gives -1 when the paste is missing, and it finds nothing
        // past the last position when the fields come in the wrong order. It also keeps at - 2
        // inside the list.
        ASSERT_GT(at, last);
        // A paste is preceded by its pause, and that by the clip step, so the text stands two
        // lines above.
        EXPECT_EQ(lines[at - 2], QStringLiteral("clip %1").arg(QString::fromUtf8(text)));
        last = at;
    }
    // The pauses before the pastes that differ from 100 ms.
    EXPECT_EQ(lines[int(lines.indexOf("paste B0")) - 1], "wait 50");
    EXPECT_EQ(lines[int(lines.indexOf("paste D1")) - 1], "wait 200");
    // D2 is given the focus explicitly before its paste, and the plan ends on its Tab with no
    // pause after it.
    EXPECT_EQ(StepsOn(plan, "D2").mid(0, 2), (QStringList{"focus D2", "wait 50"}));
    EXPECT_EQ(lines.back(), "key D2 Tab");
    // None of the option steps for an order without options, except the vehicle list.
    for (const char* field : {"K5", "K19", "K1", "K11"})
        EXPECT_TRUE(StepsOn(plan, QString::fromUtf8(field)).isEmpty()) << field;
    // The vehicle list is opened even for vehicle kind 0, but no Right press follows, so its first
    // position stays.
    EXPECT_EQ(StepsOn(plan, "K0"), QStringList{"down K0 2 0,0"});
    // Four Tab presses, 20 ms apart, go to K10 for a plain order too. The closing 50 ms is listed
    // here because no step on another field comes before it.
    EXPECT_EQ(StepsOn(plan, "K10"),
              (QStringList{"key K10 Tab", "wait 20", "key K10 Tab", "wait 20", "key K10 Tab", "wait 20", "key K10 Tab",
                           "wait 20", "wait 50"}));
}

// The number of Right presses is not simply the payment kind: kinds 4 and 7 share three presses
// with kind 3, and kinds 8 and 9 share five with kind 5. Kinds 0, 6 and 10 leave the list alone,
// and so does a kind that would have presses when choosing is switched off, as the last row shows
// with kind 2.
TEST(HandOverPlan, FirstProgramPaymentPresses)
{
    struct Case {
        int payKind;
        bool choose;
        int presses; // -1: the payment list is not touched
    };
    const Case cases[] = {{0, true, -1}, {1, true, 1}, {2, true, 2}, {3, true, 3}, {4, true, 3}, {5, true, 5},
                          {6, true, -1}, {7, true, 3}, {8, true, 5}, {9, true, 5}, {10, true, -1}, {2, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pay kind " << c.payKind << (c.choose ? "" : " not chosen"));
        CObjOrder o = SampleOrder();
        o.m_nPayKind = short(c.payKind);
        const COutsidePlan plan = CHandOverPlanBuilder::InsungFormSteps(o, c.choose);
        const QStringList k1 = StepsOn(plan, "K1");
        if (c.presses < 0) {
            EXPECT_TRUE(k1.isEmpty());
            continue;
        }
        // One step opens the list, then each press has its own pause. For kind 4 that makes 2 + 3
        // x 2 = 8 entries.
        QStringList expected{"down K1 2 0,0", "wait 50"};
        for (int i = 0; i < c.presses; ++i)
            expected << "key K1 Right" << "wait 50";
        EXPECT_EQ(k1, expected);
    }
}

TEST(HandOverPlan, FirstProgramVehiclePressesAndOptions)
{
    // Indexed by vehicle kind. The list of the outside program is in another order than the kinds,
    // so kind 2 needs three presses and kind 3 needs two; kinds 4, 6 and 7 all stop at the fifth.
    const int presses[] = {0, 1, 3, 2, 5, 4, 5, 5};
    for (int kind = 0; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        CObjOrder o = SampleOrder();
        o.m_nCarKind = short(kind);
        const COutsidePlan plan = CHandOverPlanBuilder::InsungFormSteps(o, true);
        const QStringList k0 = StepsOn(plan, "K0");
        EXPECT_EQ(k0.count("key K0 Right"), presses[kind]);
        // The fifth press of the largest vehicles is followed by 20 ms.
        if (presses[kind] == 5) {
            // Kind 4 also takes five presses but ends on the usual 50 ms, so the pause depends on
            // the kind and not on the number of presses.
            EXPECT_EQ(k0.back(), kind >= 6 ? "wait 20" : "wait 50");
        }
        // Only kind 6 opens the list K19.
        EXPECT_EQ(StepsOn(plan, "K19").isEmpty(), kind != 6);
    }
    // Several options are set on one order, to check that their steps appear together without
    // disturbing one another. The plain order above has no steps on K19, K5 or K11 at all.
    CObjOrder o = SampleOrder();
    o.m_nCarKind = 6;
    o.m_bNoCommission = true;
    o.m_nTripKind = 1;
    o.m_nExpress = 1;
    const COutsidePlan plan = CHandOverPlanBuilder::InsungFormSteps(o, true);
    // This list gets a mouse press and a release before the keys, unlike K0, K1 and K11, which get
    // the press alone.
    EXPECT_EQ(StepsOn(plan, "K19"), (QStringList{"down K19 2 0,0", "wait 50", "up K19 2 0,0", "wait 50",
                                                 "key K19 Down", "wait 50", "key K19 Enter", "wait 50"}));
    EXPECT_EQ(StepsOn(plan, "K5"), (QStringList{"key K5 Space", "wait 50", "keyup K5 Space", "wait 50"}));
    EXPECT_EQ(StepsOn(plan, "K11"), (QStringList{"down K11 2 0,0", "wait 20", "key K11 Right", "wait 20", "wait 50"}));
    // The first eight entries are the four Tab presses with their pauses, which a plain order has
    // as well; the option's own steps start after them.
    const QStringList k10 = StepsOn(plan, "K10");
    EXPECT_EQ(k10.mid(8), (QStringList{"down K10 2 0,0", "wait 20", "key K10 Down", "wait 20", "key K10 Down",
                                       "wait 20", "key K10 Enter", "wait 20"}));
}

TEST(HandOverPlan, SecondProgramTripVehicleAndPayment)
{
    struct Case {
        const char* name;
        bool fetchBack;
        int trip, car, ton, pay;
        QStringList clicks; // buttons clicked, in order
        int comboItem;      // -1: none
    };
    // A pickup trip wins over a return trip: with both set, only 찾아오기 is clicked. Vehicle kind 5
    // chooses its list item by tonnage, where 1 and 10 share item 3 and a tonnage not in the
    // table, such as 7, falls back to item 0. Kinds 4 and 6 click 지하철퀵 and select nothing in the
    // list. Payment kind 4 has no button here, though the first program presses for it.
    const Case cases[] = {
        {"plain", false, 0, 0, 0, 0, {}, -1},
        {"pickup trip that is also a return trip", true, 1, 0, 0, 0, {"찾아오기"}, -1},
        {"return trip", false, 1, 0, 0, 0, {"왕복"}, -1},
        {"via trip", false, 2, 0, 0, 0, {}, -1},
        {"vehicle 1", false, 0, 1, 0, 0, {"차량"}, 1},
        {"vehicle 2", false, 0, 2, 0, 0, {"차량"}, 2},
        {"vehicle 3", false, 0, 3, 0, 0, {"차량"}, 7},
        {"truck 1", false, 0, 5, 1, 0, {"차량"}, 3},
        {"truck 10", false, 0, 5, 10, 0, {"차량"}, 3},
        {"truck 2", false, 0, 5, 2, 0, {"차량"}, 4},
        {"truck 11", false, 0, 5, 11, 0, {"차량"}, 5},
        {"truck 4", false, 0, 5, 4, 0, {"차량"}, 6},
        {"truck 5", false, 0, 5, 5, 0, {"차량"}, 9},
        {"truck 12", false, 0, 5, 12, 0, {"차량"}, 8},
        {"truck other", false, 0, 5, 7, 0, {"차량"}, 0},
        {"subway", false, 0, 4, 0, 0, {"지하철퀵"}, -1},
        {"vehicle 6", false, 0, 6, 0, 0, {"지하철퀵"}, -1},
        {"pay 1", false, 0, 0, 0, 1, {"착불"}, -1},
        {"pay 2", false, 0, 0, 0, 2, {"신용"}, -1},
        {"pay 3", false, 0, 0, 0, 3, {"송금"}, -1},
        {"pay 8", false, 0, 0, 0, 8, {"카드"}, -1},
        {"pay 4", false, 0, 0, 0, 4, {}, -1},
        {"all together", true, 0, 2, 0, 9, {"찾아오기", "차량", "카드"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObjOrder o = SampleOrder();
        o.m_bFetchBack = c.fetchBack;
        o.m_nTripKind = short(c.trip);
        o.m_nCarKind = short(c.car);
        o.m_nTruckTon = short(c.ton);
        o.m_nPayKind = short(c.pay);
        const COutsidePlan plan = CHandOverPlanBuilder::QuickBeFormSteps(o);
        QStringList clicks;
        // Starts at -1, the table's mark for no selection, so a plan without a ComboSelect step
        // matches those rows.
        int combo = -1;
        for (const COutsideStep& s : plan) {
            // Clicks are gathered in plan order, so the last row also checks that the trip comes
            // first, then the vehicle, then the payment. The step's text is compared too, which
            // pins the same button and position for every click.
            if (s.kind == COutsideStep::MouseDown) {
                clicks << s.field;
                EXPECT_EQ(s.ToText(), QStringLiteral("down %1 1 10,10").arg(s.field));
            }
            if (s.kind == COutsideStep::ComboSelect) {
                EXPECT_EQ(s.field, "combo2");
                combo = s.item;
            }
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(combo, c.comboItem);
    }
}

TEST(HandOverPlan, SecondProgramBlocksAndAmounts)
{
    const COutsidePlan plan = CHandOverPlanBuilder::QuickBeFormSteps(SampleOrder());
    const QStringList lines = Lines(plan);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"focus orderer.edit7", "wait 50", "set orderer.edit7 한빛상사", "wait 50"}));
    // Phone numbers are entered as stored, with their separators, unlike in the first program,
    // which strips them. The basic fare of 12000 goes into two amount fields; the additional fare,
    // the discount and the consignment fare have no set step.
    const QStringList sets{"set orderer.edit7 한빛상사", "set orderer.edit6 김대리", "set orderer.edit5 R45",
                           "set orderer.edit4 총무팀", "set orderer.edit3 02-555-1234",
                           "set start.edit7 출발상사", "set start.edit6 이과장", "set start.edit5 010-1111-2222",
                           "set start.edit4 영업부", "set start.edit3 02-111-2222", "set start.edit1 역삼동",
                           "set dest.edit7 도착상회", "set dest.edit6 박주임", "set dest.edit5 010,3333,4444",
                           "set dest.edit4 자재부", "set dest.edit3 (02)333-4444", "set dest.edit1 서교동",
                           "set amount.edit7 12000", "set amount.edit6 12000"};
    QStringList got;
    for (const QString& l : lines)
        if (l.startsWith("set "))
            got << l;
    // Comparing the complete list catches an additional or missing field as well as a wrong order.
    EXPECT_EQ(got, sets);
    // District: Enter, a second, then the pick list (with its button only for the start).
    const int startPick = int(lines.indexOf("pick start 역삼동 click"));
    // Guards the slice below, which reads two lines back; a missing step would give -1.
    ASSERT_GT(startPick, 2);
    EXPECT_EQ(lines.mid(startPick - 2, 2), (QStringList{"key start.edit1 Enter", "wait 1000"}));
    const int destPick = int(lines.indexOf("pick dest 서교동"));
    // The start's district must be settled before the destination's, so the two picks are compared
    // by position.
    ASSERT_GT(destPick, startPick);
    // Addresses and the remark, after 150 ms each.
    for (const char* memo : {"orderer.memo1", "start.memo2", "start.memo1", "dest.memo2", "dest.memo1"}) {
        SCOPED_TRACE(memo);
        const QStringList steps = StepsOn(plan, QString::fromUtf8(memo));
        const QString m = QString::fromUtf8(memo);
        // These fields are pasted through the clipboard rather than set. The 150 ms pause is not
        // in this list, because it follows a step that is not on the memo field.
        EXPECT_EQ(steps.mid(0, 4), (QStringList{"focus " + m, "wait 50", "paste " + m, "wait 50"}));
        const int at = int(lines.indexOf("paste " + m));
        EXPECT_EQ(lines[at - 1], "wait 150");
    }
    // The same remark goes to the clipboard three separate times in one plan.
    EXPECT_EQ(Count(plan, "clip 파손주의"), 3);
    // The plan ends by moving the focus to an amount field that it never fills.
    EXPECT_EQ(lines.back(), "focus amount.edit5");
}

// Answers as the desktop would; records what was asked.
class RecordingDriver : public IOutsideDispatchDriver {
public:
    // Titles are compared whole, including a trailing blank, and the flow tests rely on that to
    // tell two windows apart.
    QStringList windows;        // titles of the first program's open windows
    bool openWorks = true;
    // The answer to the request to close the customer window: true means that one was open and has
    // been closed.
    bool customerWindow = false;
    bool quickBeMain = true;
    bool quickBeForm = true;
    // Counts attempts, so an opening that fails is counted too.
    int opened = 0;
    // Keeps the plans in the order they were run, so a test can look at the phone steps and the
    // form steps separately.
    QList<COutsidePlan> runs;

    bool HasInsungWindow(const QString& title) override { return windows.contains(title); }
    bool OpenInsungNewOrder() override
    {
        ++opened;
        return openWorks;
    }
    bool CloseInsungCustomerWindow() override { return customerWindow; }
    bool HasQuickBeMain() override { return quickBeMain; }
    bool OpenQuickBeNewOrder() override { return quickBeForm; }
    void Run(const COutsidePlan& plan) override { runs << plan; }
};

// The ordinary hand-over first looks for a sign that the program is running and gives up without
// opening anything if there is none; otherwise it opens a fresh form even if one is already there.
// The direct hand-over skips that first check and opens a form only if no suitable window is
// found.
TEST(HandOverFlow, WhichWindowsAreLookedForAndOpened)
{
    const QString newOrder = QStringLiteral("오더접수(신규) ");
    struct Case {
        const char* name;
        bool direct;
        QStringList windows;
        bool openWorks;
        QString message;
        int opened;
    };
    // The direct flow accepts the title without the trailing blank as a form ready to use, so
    // nothing is opened. With the blank the title does not match, and a new form is opened. The
    // ordinary flow takes the title with the blank as a sign that the program is running.
    const Case cases[] = {
        {"nothing open", false, {}, true, COutsideHandOver::NotStartedText(), 0},
        {"usage list open", false, {"이용내역 List"}, true, QString(), 1},
        {"new-order window open: still a fresh one", false, {newOrder}, true, QString(), 1},
        {"open fails", false, {newOrder}, false, COutsideHandOver::NoOrderPageText(), 1},
        {"direct, title without the blank", true, {"오더접수(신규)"}, true, QString(), 0},
        {"direct, title with the blank", true, {newOrder}, true, QString(), 1},
        {"direct, nothing and no page", true, {}, false, COutsideHandOver::NoOrderPageText(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDriver d;
        d.windows = c.windows;
        d.openWorks = c.openWorks;
        COutsideHandOver h(d);
        const QString message = c.direct ? h.ToInsungDirect(SampleOrder()) : h.ToInsung(SampleOrder(), 1);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(d.opened, c.opened);
        // A successful hand-over runs two plans, the phone steps and then the form steps. After an
        // error message nothing may have been run, or an order would be left half entered.
        EXPECT_EQ(d.runs.size(), c.message.isEmpty() ? 2 : 0);
        // The direct form keeps the area code.
        if (c.message.isEmpty()) {
            // The first plan holds the customer's phone number. The ordinary call was given region
            // 1, so 02 is taken off; the direct call takes no region.
            EXPECT_EQ(Count(d.runs[0], c.direct ? "clip 025551234" : "clip 5551234"), 1);
        }
    }
}

TEST(HandOverFlow, ClosingTheCustomerWindowSkipsThePaymentOfTheFirstFormOnly)
{
    CObjOrder o = SampleOrder();
    o.m_nPayKind = 2;
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct);
        RecordingDriver d;
        // Both titles are present, so each flow finds the window it looks for and the difference
        // in payment comes from the customer window alone.
        d.windows = {QStringLiteral("오더접수(신규)"), QStringLiteral("오더접수(신규) ")};
        d.customerWindow = true;
        COutsideHandOver h(d);
        EXPECT_EQ(direct ? h.ToInsungDirect(o) : h.ToInsung(o, 1), QString());
        ASSERT_EQ(d.runs.size(), 2);
        // The second plan is the form. Payment kind 2 would normally give steps on K1; they are
        // missing from the ordinary flow after the customer window was closed, but stay in the
        // direct one.
        EXPECT_EQ(StepsOn(d.runs[1], "K1").isEmpty(), !direct);
    }
}

TEST(HandOverFlow, SecondProgramAndTheDesktopWithoutThePrograms)
{
    RecordingDriver d;
    COutsideHandOver h(d);
    EXPECT_EQ(h.ToQuickBe(SampleOrder()), QString());
    ASSERT_EQ(d.runs.size(), 1);
    // The flow must pass on the builder's plan unchanged, and as a single run, where the first
    // program takes two.
    EXPECT_EQ(PlanText(d.runs[0]), PlanText(CHandOverPlanBuilder::QuickBeFormSteps(SampleOrder())));
    // The answers are switched off one after the other. With the main window present, the missing
    // form is reported; once both are missing, the message about the program comes first. The
    // count of runs stays at 1, so neither failure has run a plan.
    d.quickBeForm = false;
    EXPECT_EQ(h.ToQuickBe(SampleOrder()), COutsideHandOver::QuickBeNoOrderPageText());
    d.quickBeMain = false;
    EXPECT_EQ(h.ToQuickBe(SampleOrder()), COutsideHandOver::QuickBeNotRunningText());
    EXPECT_EQ(d.runs.size(), 1);

    // With the driver that stands for a desktop without the programs, each of the three flows ends
    // in its own message. The texts are written out here instead of taken from COutsideHandOver,
    // so a change in the wording the user sees makes the test fail.
    COutsideDriverNone none;
    COutsideHandOver bare(none);
    EXPECT_EQ(bare.ToInsung(SampleOrder(), 1), QStringLiteral("인성프로그램이 실행 되었는지 확인바랍니다."));
    EXPECT_EQ(bare.ToInsungDirect(SampleOrder()),
              QStringLiteral("인성프로그램이 실행되어 있지 않거나 오더 등록가능한 페이지가 아닙니다!"));
    EXPECT_EQ(bare.ToQuickBe(SampleOrder()), QStringLiteral("퀵베프로그램이 실행되어 있지 않습니다."));
}

} // namespace
