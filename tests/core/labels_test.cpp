/*
 * Checks the caption tables against sizes and texts written out by hand. One test runs each listed
 * table through codes inside and outside its range, and the other compares chosen codes with their
 * exact captions. Both only read the tables, so neither depends on the other. A caption added to a
 * table needs its size raised here as well.
 */
#include "core/LabelTables.h"

#include <gtest/gtest.h>

#include <QSet>

#include <climits>

namespace {

struct TableCase {
    const char* name;
    const LabelTable& table;
    int size;
};

const TableCase kTables[] = {
    {"OrderStateNames", OrderStateNames, 10},
    {"ShareKindNames", ShareKindNames, 8},
    {"TruckTonNames", TruckTonNames, 13},
    {"CreditKindNames", CreditKindNames, 3},
    {"TripKindNames", TripKindNames, 2},
    {"SurchargeKindNames", SurchargeKindNames, 6},
    {"CopyModeNames", CopyModeNames, 3},
    {"CustomerPayKindNames", CustomerPayKindNames, 6},
    {"DiscountKindNames", DiscountKindNames, 2},
    {"TransferKindNames", TransferKindNames, 2},
    {"CardKindNames", CardKindNames, 4},
    {"ItemKindNames", ItemKindNames, 7},
    {"PackageKindNames", PackageKindNames, 11},
    {"InvoiceKindNames", InvoiceKindNames, 3},
};

TEST(LabelTables, EveryCodeInsideHasADistinctCaptionAndNoneOutside)
{
    for (const auto& t : kTables) {
        // ASSERT leaves the whole test, so tables listed after a wrong size are not checked in
        // that run.
        ASSERT_EQ(t.table.size(), t.size) << t.name;
        QSet<QString> seen;
        for (int code = 0; code < t.size; ++code) {
            EXPECT_TRUE(t.table.contains(code)) << t.name << " " << code;
            EXPECT_FALSE(t.table[code].isEmpty()) << t.name << " " << code;
            seen.insert(t.table[code]);
        }
        // Equal captions collapse in the set: ten codes with one caption used twice would give 9.
        EXPECT_EQ(seen.size(), t.size) << t.name;
        // For a table of 10 these are -1, 10, 11 and the two ends of int.
        for (int code : {-1, t.size, t.size + 1, INT_MIN, INT_MAX}) {
            EXPECT_FALSE(t.table.contains(code)) << t.name << " " << code;
            // isNull() asks for more than isEmpty(): a code outside must give a QString without a
            // value, not just "".
            EXPECT_TRUE(t.table[code].isNull()) << t.name << " " << code;
        }
    }
}

TEST(LabelTables, CaptionsThatAreEasyToGetWrong)
{
    struct Case {
        const LabelTable& table;
        int code;
        QString caption;
    } const cases[] = {
        {OrderStateNames, 0, u"대기"_qs},
        {OrderStateNames, 9, u"재접"_qs},
        {ShareKindNames, 4, QString(QChar(0x24E2)) + u"패스"_qs},
        {ShareKindNames, 7, u"플공"_qs},
        {TruckTonNames, 2, u"1.4톤"_qs},
        {TruckTonNames, 11, u"2.5톤탑"_qs},
        {TruckTonNames, 12, u"3.5톤"_qs},
        {CopyModeNames, 1, u"출발지없는 복사"_qs},
        {CopyModeNames, 2, u"도착지없는 복사"_qs},
        {CustomerPayKindNames, 5, u"카드"_qs},
        {TransferKindNames, 1, u"기사송금"_qs},
        {ItemKindNames, 3, u"꽃"_qs},
        {PackageKindNames, 2, u"A4박스"_qs},
        {PackageKindNames, 10, u"길이"_qs},
        {InvoiceKindNames, 0, u"사용안함"_qs},
        {InvoiceKindNames, 1, u"퀵사\n계산서"_qs},
        {InvoiceKindNames, 2, u"고객\n계산서"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table[c.code], c.caption) << c.caption.toStdString();
    EXPECT_EQ(QString(SettingSection), u"SETTING"_qs);
}

} // namespace
