// What the customer page's searches send: every item of the five search
// menus at a fixed clock, the text search's call, and the date dialog's
// preset and range before and after 07:00.
#include "customers/CPopDate.h"
#include "customers/CTabCustomer.h"
#include "services/CCustomerService.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using Search = CCustomerService::tagCustomerKindSearch;

// The dates expected below are counted from this moment; moving it means working all of them out
// again.
const QDateTime kNow(QDate(2021, 4, 20), QTime(14, 5, 37));

QString CallText(int command, const QDateTime& now)
{
    std::optional<Search> s = CTabCustomer::KindSearchArgs(command, now);
    if (!s)
        return QStringLiteral("<none>");
    s->nCompany = 1001;
    s->nClass = 0;
    s->nGroupKind = 0;
    return CCustomerService::CustomersByKindCall(*s).Text();
}

TEST(CustomerSearchArgs, EveryFixedMenuItemAtTheClock)
{
    // Common start of the expected calls. Class 0 is sent as -1, and so is group 0 further along.
    const char* pre = "ca_CustomerFindEx1b (1001,-1,";
    // The first number of rest is the kind of search. Spans are counted in days, not calendar
    // months: 135 goes back 30 days from 04-20 to 03-21, and 141 goes back 3650 days, which leap
    // years bring to 2011-04-23 and not 04-20. Registration ranges reaching today end at the
    // clock, order ranges at the next midnight. Kind 4 sends one date twice, and kind 3 sends a
    // done-count range with empty dates.
    struct Case {
        int command;
        const char* rest;
    } cases[] = {
        {138, "0,-1,0,0,'2021-04-20 00:00:00','2021-04-20 14:05:37')"},
        {139, "0,-1,0,0,'2021-04-19 00:00:00','2021-04-20 00:00:00')"},
        {136, "0,-1,0,0,'2021-04-13 00:00:00','2021-04-20 14:05:37')"},
        {135, "0,-1,0,0,'2021-03-21 00:00:00','2021-04-20 14:05:37')"},
        {142, "1,-1,0,0,'2021-02-19 00:00:00','2021-03-21 00:00:00')"},
        {143, "1,-1,0,0,'2021-01-20 00:00:00','2021-02-19 00:00:00')"},
        {144, "1,-1,0,0,'2020-10-20 00:00:00','2021-01-19 00:00:00')"},
        {145, "1,-1,0,0,'2020-04-20 00:00:00','2020-10-19 00:00:00')"},
        {141, "1,-1,0,0,'2011-04-23 00:00:00','2020-04-20 00:00:00')"},
        {152, "2,-1,0,0,'2021-04-20 00:00:00','2021-04-21 00:00:00')"},
        {153, "2,-1,0,0,'2021-04-19 00:00:00','2021-04-20 00:00:00')"},
        {149, "2,-1,0,0,'2021-04-13 00:00:00','2021-04-21 00:00:00')"},
        {148, "2,-1,0,0,'2021-03-21 00:00:00','2021-04-21 00:00:00')"},
        {150, "2,-1,0,0,'2021-01-19 00:00:00','2021-04-21 00:00:00')"},
        {1427, "4,-1,0,0,'2021-04-13 00:00:00','2021-04-13 00:00:00')"},
        {1428, "4,-1,0,0,'2021-04-05 00:00:00','2021-04-05 00:00:00')"},
        {1429, "4,-1,0,0,'2021-03-21 00:00:00','2021-03-21 00:00:00')"},
        {1430, "4,-1,0,0,'2021-02-19 00:00:00','2021-02-19 00:00:00')"},
        {1431, "4,-1,0,0,'2021-01-20 00:00:00','2021-01-20 00:00:00')"},
        {155, "3,-1,0,0,'','')"},
        {156, "3,-1,1,1,'','')"},
        {158, "3,-1,2,2,'','')"},
        {160, "3,-1,3,5,'','')"},
        {161, "3,-1,6,10,'','')"},
        {157, "3,-1,11,20,'','')"},
        {159, "3,-1,21,999999,'','')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallText(c.command, kNow), QString::fromUtf8(pre) + QString::fromUtf8(c.rest)) << c.command;
    // The dialog items, the menu buttons and other commands send nothing by themselves.
    for (int command : {137, 146, 151, 162, 134, 140, 147, 154, 221, 164, 1426, 1432})
        EXPECT_EQ(CallText(command, kNow), QStringLiteral("<none>")) << command;
}

TEST(CustomerSearchArgs, MenusListEveryItemOnce)
{
    // The set drops repeats while the counter does not, so both reaching 30 proves that no id is
    // listed twice.
    QSet<int> seen;
    int count = 0;
    for (int menu : {134, 140, 147, 154, 221})
        for (const CTabCustomer::MenuItem& item : CTabCustomer::SearchMenuItems(menu)) {
            seen.insert(item.id);
            ++count;
            // These four get their range from a dialog, so they are listed in the menus but have
            // no fixed arguments.
            const bool dialog = item.id == 137 || item.id == 146 || item.id == 151 || item.id == 162;
            EXPECT_EQ(CTabCustomer::KindSearchArgs(item.id, kNow).has_value(), !dialog) << item.id;
        }
    // 135 to 162 are 28 ids, less three menu buttons makes 25, and 1427 to 1431 add five.
    EXPECT_EQ(count, 30);
    EXPECT_EQ(seen.size(), 30);
    // 135-162 but the three menu buttons among them.
    for (int id = 135; id <= 162; ++id)
        EXPECT_EQ(seen.contains(id), id != 140 && id != 147 && id != 154) << id;
    for (int id = 1427; id <= 1431; ++id)
        EXPECT_TRUE(seen.contains(id)) << id;
}

TEST(CustomerSearchArgs, TextSearchCall)
{
    struct Case {
        int cls, field;
        const char* text;
        const char* call;
    } cases[] = {
        {0, 2, "5678", "ca_CustomerFind4 (1234,-1,2,-1,'%5678')"},
        {1, 1, "", "ca_CustomerFind4 (1234,0,1,-1,'%')"},
        {2, 0, "O'Brien", "ca_CustomerFind4 (1234,1,0,-1,'%O''Brien')"},
        {0, 1, "50%_\\", "ca_CustomerFind4 (1234,-1,1,-1,'%50%_\\')"},
    };
    for (const Case& c : cases) {
        const CDbCall call = CCustomerService::FindCustomerListCall(1234, c.cls, c.field, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(call.Text(), QString::fromUtf8(c.call));
        // The text goes as a bound value, never into the statement.
        EXPECT_EQ(call.Sql(false), QStringLiteral("{ call ca_CustomerFind4 (?,?,?,?,?)}"));
    }
}

TEST(CustomerSearchArgs, DateDialogPresetAndRange)
{
    // Before 07:00 the preset is the day before: 06:30 on 04-20 shows 04-19. A picked day is not
    // shifted, so choosing 04-20 at 06:30 sends 04-20. The last day is included by ending at the
    // midnight after it: picking 03-31 to 04-02 ends at 04-03 00:00.
    struct Case {
        QTime at;
        QDate preset;
        QDate pickFrom, pickTo; // invalid: untouched
        const char* from;
        const char* to;
    } cases[] = {
        // Untouched: the office day, as the dialog always sent.
        {QTime(10, 0), QDate(2021, 4, 20), {}, {}, "2021-04-20 00:00:00", "2021-04-21 00:00:00"},
        {QTime(6, 30), QDate(2021, 4, 19), {}, {}, "2021-04-19 00:00:00", "2021-04-20 00:00:00"},
        // Picked: the days shown, at any hour.
        {QTime(10, 0), QDate(2021, 4, 20), QDate(2021, 4, 20), QDate(2021, 4, 20), "2021-04-20 00:00:00",
         "2021-04-21 00:00:00"},
        {QTime(6, 30), QDate(2021, 4, 19), QDate(2021, 4, 20), QDate(2021, 4, 20), "2021-04-20 00:00:00",
         "2021-04-21 00:00:00"},
        {QTime(0, 5), QDate(2021, 4, 19), QDate(2021, 3, 31), QDate(2021, 4, 2), "2021-03-31 00:00:00",
         "2021-04-03 00:00:00"},
    };
    for (const Case& c : cases) {
        const QDateTime now(QDate(2021, 4, 20), c.at);
        CPopDate dlg;
        CTabCustomer::PresetDateDialog(dlg, now);
        // The preset keeps the clock's time of day; cutting back to midnight is left to the range.
        EXPECT_EQ(dlg.m_dtFrom, QDateTime(c.preset, c.at)) << qPrintable(c.at.toString());
        EXPECT_EQ(dlg.m_dtTo, QDateTime(c.preset, c.at));
        // Stands in for the user's choice: the members are set first, then writeControls carries
        // them to the controls, all before OK is pressed.
        if (c.pickFrom.isValid()) {
            dlg.m_dtFrom = QDateTime(c.pickFrom, c.at);
            dlg.m_dtTo = QDateTime(c.pickTo, c.at);
            dlg.writeControls();
        }
        dlg.onOk();
        // Read after onOk, so the range reflects the dialog as it was confirmed.
        const auto [from, to] = CTabCustomer::DateDialogRange(dlg);
        EXPECT_EQ(from, QString::fromUtf8(c.from)) << qPrintable(c.at.toString());
        EXPECT_EQ(to, QString::fromUtf8(c.to)) << qPrintable(c.at.toString());
    }
}

} // namespace
