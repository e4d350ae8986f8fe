// Without a database: the bad outside rider's phone rule, the rows of the
// block, group and bad-rider grids, and Enter in the block dialog.
#include "core/CPloverApp.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "riders/CDlgStopAdd.h"
#include "riders/CDlgStopRider.h"
#include "riders/CRecordBadOutsideRider.h"
#include "riders/CRecordRiderGroup.h"
#include "riders/CRecordRiderStopList.h"
#include "riders/CRecordSemiRiderInfo.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The typed text goes through PhoneWithoutDashes first, and only the result reaches
// IsBadRiderPhone, so the length is judged without dashes: "010-123-456" is 11 characters as typed
// but 9 as sent, and is refused.
TEST(BadOutsidePhone, RuleAfterTheDashesAreRemoved)
{
    struct Case {
        const char* typed;
        const char* sent;
        bool valid;
    };
    // "0212345678" and "0101234567" both have 10 digits and differ only in how they start, so the
    // pair shows that length alone does not decide. Dashes go wherever they stand, leading and
    // doubled ones included.
    const Case cases[] = {
        {"010-123-456", "010123456", false},     // 9 characters
        {"02-1234-5678", "0212345678", false},   // 10, not a mobile
        {"0101234567", "0101234567", true},      // 10
        {"010-1234-5678", "01012345678", true},  // 11 with dashes
        {"01012345678", "01012345678", true},
        {"--01-1234-56--", "01123456", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        const QString sent = CRiderService::PhoneWithoutDashes(QString::fromUtf8(c.typed));
        EXPECT_EQ(sent, QString::fromUtf8(c.sent)) << c.typed;
        EXPECT_EQ(CRiderService::IsBadRiderPhone(sent), c.valid) << c.typed;
    }
}

TEST(RiderBlockRows, CellsAndStripes)
{
    // This row is made with new because it is handed to the RowGrid at the end; the other rows
    // never enter a grid and can live on the stack.
    auto* semi = new CRecordSemiRiderInfo(7, 0, QStringLiteral("김기사"), 12, QStringLiteral("010-1111-2222"));
    EXPECT_EQ(Caption(*semi, 1), QStringLiteral("김기사"));
    EXPECT_EQ(Caption(*semi, 2), QStringLiteral("12"));
    EXPECT_EQ(Caption(*semi, 3), QStringLiteral("010-1111-2222"));
    EXPECT_EQ(semi->m_strName, QStringLiteral("김기사"));

    // Day 3 and 9:05 have single digits, so the caption also proves the padding to two places.
    CRecordRiderStopList stop(QDateTime(QDate(2026, 12, 3), QTime(9, 5)), 4, 0, 0, QStringLiteral("Undeliverable 2회"));
    EXPECT_EQ(Caption(stop, 0), QStringLiteral("2026/12/03 09:05"));
    EXPECT_EQ(Caption(stop, 3), QStringLiteral("Undeliverable 2회"));
    EXPECT_EQ(Metrics(stop, 0, 3).clrForeground, QColor(255, 0, 0));

    CRecordRiderGroup group(1234, QStringLiteral("야간"));
    // The caption groups the thousands, while GroupID still returns the plain number.
    EXPECT_EQ(Caption(group, 0), QStringLiteral("1,234"));
    EXPECT_EQ(group.GroupID(), 1234);
    group.SetGroupName(QStringLiteral("주간"));
    // The cell must follow the setter instead of keeping the text given to the constructor.
    EXPECT_EQ(Caption(group, 1), QStringLiteral("주간"));

    CRecordBadOutsideRider bad(3, QStringLiteral("번개퀵"), QStringLiteral("박기사"), QStringLiteral("01012345678"),
                               QStringLiteral("파손"), QStringLiteral("관리자"),
                               QDateTime(QDate(2026, 1, 2), QTime(13, 4)));
    // Comparing the whole list fixes the number and order of the columns. The date is the
    // constructor's last argument but the fifth cell, before the name of the person who entered
    // it.
    EXPECT_EQ(Captions(bad), (QStringList{QStringLiteral("번개퀵"), QStringLiteral("박기사"), QStringLiteral("01012345678"),
                                          QStringLiteral("파손"), QStringLiteral("2026-01-02 13:04"),
                                          QStringLiteral("관리자")}));

    RowGrid grid({semi, new CRecordSemiRiderInfo(8, 0, QStringLiteral("이기사"), 13, QString())});
    // Only the second row carries the grey stripe; counting starts at 0.
    EXPECT_EQ(grid.Background(1, 1), QColor(245, 245, 245));
    EXPECT_NE(grid.Background(0, 1), QColor(245, 245, 245));
}

TEST(RiderBlockDialogs, EnterMovesOnExceptInTheSearchEdit)
{
    CPloverApp app;
    RecordingMessageSink sink;
    CDlgStopAdd dlg(app);
    dlg.m_nRiderKey = 5; // preset: no list at start (no database here)
    dlg.OnInitDialog();
    dlg.ReasonEdit()->setPlainText(QStringLiteral("사유"));
    // The event is sent straight to the edit, so no focus or visible window is needed. Unchanged
    // text shows that Enter added no line break, and the result shows that it did not confirm the
    // dialog.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.ReasonEdit(), &enter);
    EXPECT_EQ(dlg.ReasonEdit()->toPlainText(), QStringLiteral("사유"));
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST(RiderBlockDialogs, OthersBlocksCannotBeLifted)
{
    CPloverApp app;
    app.m_nCompanyCode = 1000;
    app.m_company.m_nCenterCode = 10; // not a call centre: nothing is read
    CDlgStopRider dlg(app);
    dlg.OnInitDialog();
    EXPECT_TRUE(dlg.UnblockButton()->isEnabled());
    // The switch is tested both ways: the other list disables the button, and going back must
    // enable it again.
    dlg.OnBnClickedOthers();
    EXPECT_FALSE(dlg.UnblockButton()->isEnabled());
    EXPECT_EQ(dlg.m_nKind, 1);
    EXPECT_EQ(dlg.Grid()->GetModel()->GetRecordCount(), 0);
    dlg.OnBnClickedOwn();
    EXPECT_TRUE(dlg.UnblockButton()->isEnabled());
}

} // namespace
