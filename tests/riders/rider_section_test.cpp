// The riders section's plans, offscreen and without a database: the pages
// per rights, region and company, the ribbon groups per page, the rider
// search columns, the kind-rider company rule and the registration of tab 271.
#include "core/CPloverApp.h"
#include "core/KindRiderCompany.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CRibbonHost.h"
#include "riders/CTabRider.h"
#include "riders/CViewRider.h"
#include "riders/RiderCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

namespace {

// Keeps the order of the pages, so comparing the result checks the order of the tabs as well as
// their presence.
QList<int> Ids(const QVector<CSectionPageSpec>& pages)
{
    QList<int> ids;
    for (const CSectionPageSpec& p : pages)
        ids << p.pageId;
    return ids;
}

// Pages 236, 235 and 1411 are in every case. Page 234 needs one of three things: a special login,
// region 4 or the rider-count right. Pages 206 and 207 come with a kind-rider company or group
// 10000. The two conditions are independent, so company 706 with the count right gets all six
// pages.
TEST(RiderSection, PagesFollowRightsRegionAndCompany)
{
    struct Case {
        const char* name;
        bool special, countRight;
        int region, company, group;
        QList<int> pages;
    };
    const Case cases[] = {
        {"plain login", false, false, 1, 1000, 7, {236, 235, 1411}},
        {"special login", true, false, 1, 1000, 7, {236, 234, 235, 1411}},
        {"region 4", false, false, 4, 1000, 7, {236, 234, 235, 1411}},
        {"rider-count right", false, true, 1, 1000, 7, {236, 234, 235, 1411}},
        {"company 419", false, false, 1, 419, 7, {236, 235, 206, 207, 1411}},
        {"company 706 with count", false, true, 1, 706, 7, {236, 234, 235, 206, 207, 1411}},
        {"group 10000", false, false, 1, 1000, 10000, {236, 235, 206, 207, 1411}},
        {"company 420", false, false, 1, 420, 7, {236, 235, 1411}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application object for each case, so no right or company carries over from the one
        // before.
        CPloverApp app;
        app.m_bSpecialLogin = c.special;
        app.m_bRightRiderCount = c.countRight;
        app.m_nServer = c.region;
        app.m_nCompanyCode = c.company;
        app.m_company.m_nGroupCode = c.group;
        const QVector<CSectionPageSpec> pages = CViewRider::PageList(app);
        EXPECT_EQ(Ids(pages), c.pages);
        // Captions and classes follow the page; icons follow the position.
        for (const CSectionPageSpec& p : pages) {
            // Page 1411 is the last alternative, so a page with an unexpected number would be
            // compared with its caption.
            const QString caption = p.pageId == 236    ? QStringLiteral("기사 검색")
                                    : p.pageId == 234  ? QStringLiteral("기사별건수 조회")
                                    : p.pageId == 235  ? QStringLiteral("기사별 정산")
                                    : p.pageId == 206  ? QStringLiteral("친절기사")
                                    : p.pageId == 207  ? QStringLiteral("불친절기사")
                                                       : QStringLiteral("보험 가입 기사");
            EXPECT_EQ(p.caption, caption);
            // Page 234 alone has a class of its own; the other pages share one class and differ by
            // their page number.
            EXPECT_EQ(p.className, p.pageId == 234 ? QStringLiteral("CTabRiderReport") : QStringLiteral("CTabRider"));
        }
    }
}

// Either condition is enough: the four companies qualify with group 0, and group 10000 qualifies
// company 1000, which does not qualify with group 1000. Company 420 guards against a range check
// that starts at 419.
TEST(RiderSection, KindRiderCompanies)
{
    const struct {
        int company, group;
        bool kind;
    } cases[] = {{419, 0, true},  {519, 0, true},    {560, 0, true},  {706, 0, true},
                 {1000, 10000, true}, {420, 0, false}, {0, 0, false}, {1000, 1000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsKindRiderCompany(c.company, c.group), c.kind) << c.company << " " << c.group;
}

// The filter and the dates have three states. For page 236 they have no value at all, which is not
// the same as false; page 1411 sets the dates to false outright. Reload is true for pages 236 and
// 235 only.
TEST(RiderSection, RibbonGroupsPerPage)
{
    struct Case {
        int page;
        bool search, period;
        std::optional<bool> filter, dates;
        bool reload;
    };
    const Case cases[] = {
        {236, true, false, std::nullopt, std::nullopt, true},
        {234, false, true, true, true, false},
        {235, false, true, true, true, true},
        {206, false, true, true, true, false},
        {207, false, true, true, true, false},
        {1411, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const auto s = CViewRider::RibbonFor(c.page);
        // The result must be checked before it is dereferenced, since a page number the view does
        // not know, such as 100 below, gives an empty one.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->groups[CViewRider::GroupSearch], c.search);
        EXPECT_EQ(s->groups[CViewRider::GroupPeriod], c.period);
        EXPECT_TRUE(s->periodCompany);
        EXPECT_EQ(s->filterEdit, c.filter);
        EXPECT_EQ(s->dates, c.dates);
        EXPECT_EQ(s->reload, c.reload);
    }
    EXPECT_FALSE(CViewRider::RibbonFor(100));
}

TEST(RiderSection, RiderSearchColumns)
{
    const QVector<CTabRider::ColumnDef> cols = CTabRider::ColumnSet(CTabRider::PageSearch);
    ASSERT_EQ(cols.size(), 55);
    QList<int> hidden;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].hidden)
            hidden << i;
    // 21 of the 55 columns start hidden, which leaves 34 visible. The numbers are positions in the
    // column set, so inserting a column shifts every later one here and in the spot checks below.
    EXPECT_EQ(hidden, (QList<int>{0, 1, 7, 14, 16, 17, 19, 20, 22, 27, 28, 29, 34, 35, 36, 37, 38, 39, 40, 41, 42}));
    constexpr int L = CReportColumn::AlignLeft, M = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
    // Two flags in one value: the comparison fails if either the centred text or the centred icon
    // is missing.
    constexpr int I = CReportColumn::AlignCenter | CReportColumn::IconCenter;
    const struct {
        int index;
        const char* caption;
        int width, alignment;
    } spots[] = {{0, "No", 40, M},       {3, "이름", 83, L},        {8, "잔액", 60, R},
                 {16, "서버", 40, I},     {23, "주민번호", 50, L},    {25, "퇴사", 40, I},
                 {40, "최근보험납부금액", 80, R}, {43, "자사현금요율", 65, R}, {54, "타사지하철신용요율", 85, R}};
    for (const auto& s : spots) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(cols[s.index].caption, QString::fromUtf8(s.caption));
        EXPECT_EQ(cols[s.index].width, s.width);
        EXPECT_EQ(cols[s.index].alignment, s.alignment);
    }
    EXPECT_TRUE(CTabRider::ShowsGroupBox(236));
    EXPECT_FALSE(CTabRider::ShowsGroupBox(206));
    EXPECT_FALSE(CTabRider::ShowsGroupBox(207));
}

TEST(RiderSection, Tab271IsRegisteredWithTheRiderAdminRightOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Keeps the frames of this test away from the user's real profile. Both frames are gone at the
    // end of their loop pass, before the override is lifted.
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        CPloverApp app;
        app.m_bRightRiderAdmin = true; // the tab exists in the ribbon
        CMainFrame frame(app);
        auto* home = new QWidget();
        frame.SetViewHome(nullptr, home, nullptr);
        // The right is switched between the two steps: the frame is built with it, so the tab
        // exists in both passes, and the registration then sees the value under test. A tab that
        // is present but disabled therefore comes from the registration.
        app.m_bRightRiderAdmin = right;
        RegisterRiderCommands(app, &frame);
        EXPECT_EQ(frame.RibbonBar()->IsTabEnabled(CMainFrame::TabRider), right);
        if (right) {
            // The rider record belongs to another folder: its command waits.
            QAction* add = frame.Commands()->Find(CTabRider::ID_RIDER_ADD);
            ASSERT_TRUE(add);
            // No opener for the rider record is set in this test, so the command is registered but
            // cannot be used, even with the right.
            EXPECT_FALSE(add->isEnabled());
        }
    }
    CProfile::SetFileOverride(QString());
}

} // namespace
