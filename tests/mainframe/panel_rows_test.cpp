// The small rows of the main frame's panes: the contacts pane's entries.
#include "mainframe/CRecordAddr.h"
#include "support/RowTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ContactRow, PhoneWithDashesAndTheKeptKeys)
{
    struct Case { const char* phone; const char* shown; } cases[] = {
        {"0212345678", "02-1234-5678"}, {"021234567", "02-123-4567"}, {"01012345678", "010-1234-5678"},
        {"02-1234-5678", "02-1234-5678"}, {"", ""},
    };
    for (const Case& c : cases) {
        const CRecordAddr row(15, 2, QStringLiteral("한빛퀵"), QString::fromUtf8(c.phone), QStringLiteral("메모"));
        EXPECT_EQ(Captions(row), (QStringList{"한빛퀵", QString::fromUtf8(c.shown), "메모"})) << c.phone;
        EXPECT_EQ(row.m_nID, 15);
        EXPECT_EQ(row.m_nKind, 2);
    }
    const CRecordAddr empty;
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(empty.m_nID + empty.m_nKind, 0);
}

TEST(ContactRow, StripedLikeEveryRow)
{
    CRecordAddr row(1, 1, QStringLiteral("Undeliverable"), {}, {});
    EXPECT_FALSE(Metrics(row, 0).clrBackground.isValid());
    EXPECT_EQ(Metrics(row, 1).clrBackground, QColor(245, 245, 245));
    EXPECT_EQ(Metrics(row, 0).clrForeground, QColor(255, 0, 0));
}

} // namespace
