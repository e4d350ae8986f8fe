/*
 * Checks that a named lock belongs to its first holder until that object is destroyed, and that
 * the about box shows a version number as hundredths.
 */
#include "core/CAboutDlg.h"
#include "platform/CNamedLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

TEST(NamedLock, ExistsWhileACopyHoldsItAndASecondCopyStillStarts)
{
    // The process id keeps test runs going on at the same time from meeting on one name.
    const QString name = QStringLiteral("Global\\CorvantisTest%1").arg(QCoreApplication::applicationPid());
    {
        CNamedLock first(name);
        EXPECT_TRUE(first.IsHeld());
        EXPECT_FALSE(first.ExistedBefore());
        CNamedLock second(name);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(second.ExistedBefore());
    }
    CNamedLock again(name); // released with the first copy
    EXPECT_TRUE(again.IsHeld());
}

TEST(AboutBox, ShowsTheVersionWithTwoDecimals)
{
    EXPECT_EQ(CAboutDlg(612).VersionText(), "6.12");
    EXPECT_EQ(CAboutDlg(700).VersionText(), "7.00");
}
