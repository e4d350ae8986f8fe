/*
 * Translates an order into lists of timed steps that fill in the forms of two other programs; the
 * steps are only collected here, not carried out. A Plan gathers them in call order, and its
 * helpers return the plan itself so that calls can be chained. Small mapping functions turn the
 * order's codes into numbers of key presses, combo entries or button captions. For the first
 * program there is one plan for the customer's phone and one for the form; the second has a single
 * plan. The order of steps matters, since pastes share one clipboard and arrow keys move from the
 * current choice.
 */
#include "orders/handover/CHandOverPlanBuilder.h"

#include "core/CObjOrder.h"
#include "core/TextHelpers.h"

namespace {

// Collects the steps of one plan.
class Plan {
public:
    COutsidePlan steps;

    Plan& wait(int ms)
    {
        COutsideStep s;
        s.kind = COutsideStep::Wait;
        s.ms = ms;
        steps << s;
        return *this;
    }
    // Serves the steps that need no key, time or point. Clipboard steps pass an empty field
    // because they address no control.
    Plan& simple(COutsideStep::Kind kind, const QString& field, const QString& text = QString())
    {
        COutsideStep s;
        s.kind = kind;
        s.field = field;
        s.text = text;
        steps << s;
        return *this;
    }
    Plan& focus(const QString& field) { return simple(COutsideStep::Focus, field); }
    // Adds the key-down alone; a release has to be added with keyUp.
    Plan& key(const QString& field, int key)
    {
        COutsideStep s;
        s.kind = COutsideStep::KeyDown;
        s.field = field;
        s.key = key;
        steps << s;
        return *this;
    }
    Plan& keyUp(const QString& field, int key)
    {
        COutsideStep s;
        s.kind = COutsideStep::KeyUp;
        s.field = field;
        s.key = key;
        steps << s;
        return *this;
    }
    Plan& mouse(COutsideStep::Kind kind, const QString& field, int wParam, QPoint point)
    {
        COutsideStep s;
        s.kind = kind;
        s.field = field;
        s.wParam = wParam;
        s.point = point;
        steps << s;
        return *this;
    }
    // Text on the clipboard, the pause, WM_PASTE, 50 ms.
    Plan& paste(const QString& field, const QString& text, int waitBefore_ms)
    {
        // There is one clipboard for all fields, so each paste loads its own text directly before.
        // The closing 50 ms keeps the next Clipboard step from following the Paste at once.
        simple(COutsideStep::Clipboard, QString(), text);
        wait(waitBefore_ms);
        simple(COutsideStep::Paste, field);
        return wait(50);
    }
    // WM_SETFOCUS, 50 ms, then the paste.
    Plan& focusPaste(const QString& field, const QString& text, int waitBefore_ms)
    {
        focus(field).wait(50);
        return paste(field, text, waitBefore_ms);
    }
    // WM_SETFOCUS, 50 ms, WM_SETTEXT, 50 ms.
    Plan& set(const QString& field, const QString& text)
    {
        focus(field).wait(50);
        simple(COutsideStep::SetText, field, text);
        return wait(50);
    }
    // Down, 50 ms, up, with the second program's button clicks.
    Plan& click(const QString& field, int wParam = 1, QPoint point = QPoint(10, 10))
    {
        // No pause follows the button-up; a caller that needs one adds it.
        mouse(COutsideStep::MouseDown, field, wParam, point).wait(50);
        return mouse(COutsideStep::MouseUp, field, wParam, point);
    }
    Plan& presses(const QString& field, int key, int count, int apart_ms)
    {
        // The parameter hides the member function of the same name, hence this->key. A count of 0
        // adds no step.
        for (int i = 0; i < count; ++i)
            this->key(field, key).wait(apart_ms);
        return *this;
    }
};

QString Amount(int value) { return IntToText(value); }

} // namespace

QString CHandOverPlanBuilder::InsungPhone(const QString& phone, int region, bool stripAreaCode)
{
    QString digits = StripPhone(phone);
    if (!stripAreaCode)
        return digits;
    // Only a leading code that belongs to the given region is removed: with region 2, 0315551234
    // becomes 5551234, while a number starting with 02 stays whole. Other regions have no code
    // here, so their numbers keep all digits.
    const QString area = region == 1 ? QStringLiteral("02")
                         : region == 2 ? QStringLiteral("031")
                         : region == 3 ? QStringLiteral("032")
                                       : QString();
    if (!area.isEmpty() && digits.startsWith(area))
        digits.remove(0, area.size());
    return digits;
}

// Gives the number of Right presses for control K1. The form plan does not ask for kinds of 0 or
// less, 6 or 10, so the default of 3 serves the rest, such as kinds 3, 4 and 7.
int CHandOverPlanBuilder::InsungPaymentPresses(int payKind)
{
    switch (payKind) {
    case 1: return 1;
    case 2: return 2;
    case 5: case 8: case 9: return 5;
    default: return 3;
    }
}

// Gives the number of Right presses for control K0. The other form has some kinds in a different
// order: kind 2 needs three presses and kind 3 two, kind 4 five and kind 5 four. Kinds above 5
// share the five presses of kind 4, and a negative kind gets none.
int CHandOverPlanBuilder::InsungVehiclePresses(int carKind)
{
    switch (carKind) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    case 4: return 5;
    case 5: return 4;
    default: return carKind < 0 ? 0 : 5;
    }
}

// The result is a combo entry, and 0 is a real one, so "no entry" has to be -1. Only kind 5 looks
// at truckTon: values 1 and 10 both give entry 3, and a value not listed gives entry 0.
int CHandOverPlanBuilder::QuickBeVehicleItem(int carKind, int truckTon)
{
    switch (carKind) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 7;
    case 5:
        switch (truckTon) {
        case 1: case 10: return 3;
        case 2: return 4;
        case 3: case 11: return 5;
        case 4: return 6;
        case 5: return 9;
        case 12: return 8;
        default: return 0;
        }
    default: return -1;
    }
}

// An empty caption tells the form plan to click no payment button.
QString CHandOverPlanBuilder::QuickBePaymentButton(int payKind)
{
    switch (payKind) {
    case 1: return QStringLiteral("착불");
    case 2: return QStringLiteral("신용");
    case 3: return QStringLiteral("송금");
    case 5: case 8: case 9: return QStringLiteral("카드");
    default: return QString();
    }
}

COutsidePlan CHandOverPlanBuilder::InsungPhoneSteps(const CObjOrder& o, int region, bool stripAreaCode)
{
    Plan p;
    const QString window = QStringLiteral("window");
    p.mouse(COutsideStep::MouseDown, window, 0, QPoint(5, 5));
    p.simple(COutsideStep::Foreground, window);
    const QString phone = QStringLiteral("phone");
    // The number goes on the clipboard 200 ms before the field gets the focus; no other Clipboard
    // step may come between this one and the Paste below.
    p.simple(COutsideStep::Clipboard, QString(), InsungPhone(o.m_strCustomerPhone, region, stripAreaCode));
    p.wait(200).focus(phone).wait(50);
    p.simple(COutsideStep::Paste, phone).wait(50);
    // The plan ends with this long wait, so steps run directly after it do not start until 1400 ms
    // after Enter.
    p.key(phone, COutsideStep::Enter).wait(1400);
    return p.steps;
}

COutsidePlan CHandOverPlanBuilder::InsungFormSteps(const CObjOrder& o, bool choosePayment)
{
    Plan p;
    const int Tab = COutsideStep::Tab;
    p.wait(50);
    // Start block (list A), then destination block (list B).
    p.focusPaste(QStringLiteral("A5"), o.m_strStartName, 100).key(QStringLiteral("A5"), Tab).wait(50);
    // From here to E0 the fields are pasted into without a focus step of their own. Most are
    // followed by a Tab key; the phone fields and E0 are not.
    p.paste(QStringLiteral("A3"), o.m_strStartDept, 100).key(QStringLiteral("A3"), Tab).wait(50);
    p.paste(QStringLiteral("A2"), o.m_strStartPerson, 100).key(QStringLiteral("A2"), Tab).wait(50);
    p.paste(QStringLiteral("A7"), StripPhone(o.m_strStartPhone), 100);
    p.paste(QStringLiteral("A1"), StripPhone(o.m_strStartPhone2), 100);
    p.paste(QStringLiteral("A4"), o.m_strStartPlace, 100).key(QStringLiteral("A4"), Tab).wait(50);
    p.paste(QStringLiteral("A0"), o.m_strStartGuide, 200);
    // Three Tabs follow the start's directions, but only one follows the destination's in B0.
    p.key(QStringLiteral("A0"), Tab).wait(50).key(QStringLiteral("A0"), Tab).wait(50).key(QStringLiteral("A0"), Tab);
    p.paste(QStringLiteral("B5"), o.m_strDestName, 100).key(QStringLiteral("B5"), Tab).wait(50);
    p.paste(QStringLiteral("B3"), o.m_strDestDept, 100).key(QStringLiteral("B3"), Tab).wait(50);
    p.paste(QStringLiteral("B2"), o.m_strDestPerson, 100).key(QStringLiteral("B2"), Tab).wait(50);
    p.paste(QStringLiteral("B7"), StripPhone(o.m_strDestPhone), 100);
    p.paste(QStringLiteral("B1"), StripPhone(o.m_strDestPhone2), 100);
    p.paste(QStringLiteral("B4"), o.m_strDestPlace, 100).key(QStringLiteral("B4"), Tab).wait(50);
    p.paste(QStringLiteral("B0"), o.m_strDestGuide, 50).key(QStringLiteral("B0"), Tab).wait(50);
    p.paste(QStringLiteral("E0"), o.m_strRemark, 100);

    // The Space press is the one key in these plans that is given both a down and an up step.
    if (o.m_bNoCommission) {
        p.key(QStringLiteral("K5"), COutsideStep::Space).wait(50);
        p.keyUp(QStringLiteral("K5"), COutsideStep::Space);
    }
    p.wait(50);
    // Kind 6 gets this extra choice through K19 and still goes through the vehicle presses on K0
    // below, five of them.
    if (o.m_nCarKind == 6) {
        const QString k19 = QStringLiteral("K19");
        p.mouse(COutsideStep::MouseDown, k19, 2, QPoint(0, 0)).wait(50);
        p.mouse(COutsideStep::MouseUp, k19, 2, QPoint(0, 0)).wait(50);
        p.key(k19, COutsideStep::Down).wait(50).key(k19, COutsideStep::Enter).wait(50);
    }
    // K1 is left untouched unless the caller asks for the payment and the kind is one the form
    // plan handles. Kind 5, for example, adds five Right presses 50 ms apart.
    if (choosePayment && o.m_nPayKind > 0 && o.m_nPayKind != 6 && o.m_nPayKind != 10) {
        const QString k1 = QStringLiteral("K1");
        p.mouse(COutsideStep::MouseDown, k1, 2, QPoint(0, 0)).wait(50);
        p.presses(k1, COutsideStep::Right, InsungPaymentPresses(o.m_nPayKind), 50);
    }
    const QString k0 = QStringLiteral("K0");
    p.mouse(COutsideStep::MouseDown, k0, 2, QPoint(0, 0));
    const int vehicle = InsungVehiclePresses(o.m_nCarKind);
    // Written out instead of calling presses because one pause differs: for kinds from 6 the fifth
    // press is followed by 20 ms. Kind 4 also reaches a fifth press but keeps 50 ms.
    for (int i = 1; i <= vehicle; ++i)
        p.key(k0, COutsideStep::Right).wait(i == 5 && o.m_nCarKind >= 6 ? 20 : 50);
    p.presses(QStringLiteral("K10"), Tab, 4, 20);
    // Every trip kind other than 0 leads to the same single Right press.
    if (o.m_nTripKind != 0) {
        const QString k11 = QStringLiteral("K11");
        p.mouse(COutsideStep::MouseDown, k11, 2, QPoint(0, 0)).wait(20);
        p.key(k11, COutsideStep::Right).wait(20);
    }
    p.wait(50);
    if (o.m_nExpress != 0) {
        const QString k10 = QStringLiteral("K10");
        p.mouse(COutsideStep::MouseDown, k10, 2, QPoint(0, 0)).wait(20);
        p.key(k10, COutsideStep::Down).wait(20).key(k10, COutsideStep::Down).wait(20);
        p.key(k10, COutsideStep::Enter).wait(20);
    }
    // All four amounts are sent for every order, zero included, each with its own focus step.
    p.focusPaste(QStringLiteral("D3"), Amount(o.m_nBasicFare), 100);
    p.focusPaste(QStringLiteral("D0"), Amount(o.m_nAddFare), 100);
    p.focusPaste(QStringLiteral("D1"), Amount(o.m_nDiscount), 200);
    p.focusPaste(QStringLiteral("D2"), Amount(o.m_nConsignFare), 100);
    p.key(QStringLiteral("D2"), Tab);
    return p.steps;
}

COutsidePlan CHandOverPlanBuilder::QuickBeFormSteps(const CObjOrder& o)
{
    Plan p;
    // Orderer block.
    p.set(QStringLiteral("orderer.edit7"), o.m_strCustomerName);
    // In this plan the edit boxes receive their text directly and leave the clipboard alone; only
    // the memo boxes are pasted into.
    p.set(QStringLiteral("orderer.edit6"), o.m_strCustomerPerson);
    p.set(QStringLiteral("orderer.edit5"), o.m_strRef45);
    p.set(QStringLiteral("orderer.edit4"), o.m_strCustomerDept);
    p.set(QStringLiteral("orderer.edit3"), o.m_strCustomerPhone);
    // The same remark is pasted three times in this plan: here and in memo1 of the start and
    // destination blocks.
    p.focusPaste(QStringLiteral("orderer.memo1"), o.m_strRemark, 150);

    // Trip, vehicle and payment: the option buttons of panel 10.
    if (o.m_bFetchBack)
        p.click(QStringLiteral("찾아오기"));
    else if (o.m_nTripKind == 1)
        p.click(QStringLiteral("왕복"));
    // Kinds with a combo entry click the vehicle button first and then select the entry, so kind 5
    // with an unlisted tonnage still selects entry 0. Kind 4 and kinds above 5 click a different
    // button instead, while kind 0 and negative kinds click neither.
    const int item = QuickBeVehicleItem(o.m_nCarKind, o.m_nTruckTon);
    if (item >= 0) {
        p.click(QStringLiteral("차량"));
        COutsideStep s;
        s.kind = COutsideStep::ComboSelect;
        s.field = QStringLiteral("combo2");
        s.item = item;
        p.steps << s;
    } else if (o.m_nCarKind == 4 || o.m_nCarKind > 5) {
        p.click(QStringLiteral("지하철퀵"));
    }
    const QString pay = QuickBePaymentButton(o.m_nPayKind);
    if (!pay.isEmpty()) {
        p.click(pay);
        // Together with the wait below, a card payment is followed by 100 ms, the other buttons by
        // 50.
        if (pay == QStringLiteral("카드"))
            p.wait(50);
    }
    p.wait(50);

    // Start block, its district pick, the address and the remark.
    auto block = [&p](const QString& b, const QString& name, const QString& person, const QString& phone2,
                      const QString& dept, const QString& phone, const QString& area) {
        p.set(b + QStringLiteral(".edit7"), name);
        p.set(b + QStringLiteral(".edit6"), person);
        p.set(b + QStringLiteral(".edit5"), phone2);
        p.set(b + QStringLiteral(".edit4"), dept);
        p.set(b + QStringLiteral(".edit3"), phone);
        p.set(b + QStringLiteral(".edit1"), area);
        // Enter on the district text and the full second of waiting must come before the
        // PickDistrict step, which is queued after each call of block.
        p.key(b + QStringLiteral(".edit1"), COutsideStep::Enter).wait(1000);
    };
    auto pick = [&p](const QString& b, const QString& area, bool click) {
        COutsideStep s;
        s.kind = COutsideStep::PickDistrict;
        s.field = b;
        s.text = area;
        s.click = click;
        p.steps << s;
    };
    block(QStringLiteral("start"), o.m_strStartName, o.m_strStartPerson, o.m_strStartPhone2, o.m_strStartDept,
          o.m_strStartPhone, o.m_strStartPlace);
    // The start's pick is queued with click set, the destination's without; everything else about
    // the two picks is alike.
    pick(QStringLiteral("start"), o.m_strStartPlace, true);
    p.wait(50);
    p.focusPaste(QStringLiteral("start.memo2"), o.m_strStartGuide, 150);
    p.focusPaste(QStringLiteral("start.memo1"), o.m_strRemark, 150);

    block(QStringLiteral("dest"), o.m_strDestName, o.m_strDestPerson, o.m_strDestPhone2, o.m_strDestDept,
          o.m_strDestPhone, o.m_strDestPlace);
    pick(QStringLiteral("dest"), o.m_strDestPlace, false);
    p.wait(50);
    p.focusPaste(QStringLiteral("dest.memo2"), o.m_strDestGuide, 150);
    p.focusPaste(QStringLiteral("dest.memo1"), o.m_strRemark, 150);

    // Amounts: the basic fare into both boxes, then the focus on the third.
    p.set(QStringLiteral("amount.edit7"), Amount(o.m_nBasicFare)).wait(50);
    // set already ends with 50 ms, so 100 ms pass after each of the two amounts.
    p.set(QStringLiteral("amount.edit6"), Amount(o.m_nBasicFare)).wait(50);
    p.focus(QStringLiteral("amount.edit5"));
    return p.steps;
}
