// The cancel-reason texts: the dialog's save on the real database, the
// running program's texts and the cancel menus that read them.
#include "admin/AdminCommands.h"
#include "admin/CDlgCancelMsg.h"
#include "core/CObjOrder.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CStateMenu.h"
#include "orders/board/CViewHome.h"
#include "platform/CCommandTable.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Checks how a head office's nine cancel reasons travel between the database, the application's
// running texts, the edit dialog and the cancel menus. The fixture stores one known row, loads it
// through the document and opens a dialog on it; the tests then edit, save, cancel or fail, and
// compare all those places. The application object is shared, so the fixture sets its company and
// document before each test and takes the document away afterwards.
constexpr int kHead = 8700;
constexpr int kBranch = 8701;

class CancelReasons : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so this one has to stop
        // by itself before it uses a database that isn't ready.
        if (HasFatalFailure())
            return;
        // The old rows are deleted first because earlier runs may have left edited texts. Only the
        // head office gets a new row; the branch stays without one, which lets a test prove that
        // nothing was written for it.
        Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (%1, %1, '취소본사'), "
                           "(%2, %1, '취소지사') ON CONFLICT DO NOTHING; DELETE FROM cancel_reasons WHERE company_id "
                           "IN (%1, %2); INSERT INTO cancel_reasons VALUES (%1, '고객 취소', '기사 없음', '중복', "
                           "'요금', '지연', '물품', '주소', '연락', '타사')")
                .arg(kHead).arg(kBranch));
        ASSERT_NE(LogInToCompany(kHead), 0);
        CPloverApp& app = App();
        app.m_nCompanyCode = kHead;
        app.m_company.m_nParentCode = kHead;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        // Loading comes before the dialog is built, so its edits can be compared with texts known
        // to come from the row above.
        doc->LoadCancelReasons();
        ASSERT_EQ(app.m_strCancelReasons[0], QStringLiteral("고객 취소"));
        dlg = std::make_unique<CDlgCancelMsg>(app);
        dlg->onInitDialog();
    }
    void TearDown() override
    {
        // The dialog goes first, then the application's raw pointer is cleared, and only then is
        // the document freed, so the pointer doesn't outlive its object.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    // Columns count from 1 while the arrays and edits count from 0: the reason at index 8 is
    // column 9.
    static QString Stored(int column)
    {
        return Scalar(QStringLiteral("SELECT reason%1 FROM cancel_reasons WHERE company_id = %2").arg(column).arg(kHead));
    }
    // The captions of the reasons a cancel menu offers.
    static QStringList MenuReasons(const QVector<CStateMenuItem>& items)
    {
        QStringList out;
        // Reason i (from 0) has the command 32795 + i, so nine reasons end at 32803. Other entries
        // of the menu are passed over, and the menu's order is kept.
        for (const CStateMenuItem& item : items)
            if (item.nID >= 32795 && item.nID <= 32803)
                out << item.strCaption;
        return out;
    }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgCancelMsg> dlg;
};

TEST_F(CancelReasons, DialogShowsTheTextsAndSavesThemWithApostrophes)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("취소사유 설정"));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(dlg->ReasonEdit(i)->text(), App().m_strCancelReasons[size_t(i)]) << i;
    // Apostrophes, a bracket and a comment mark would end or cut a text pasted bare into a
    // statement. The stored column must match character for character.
    dlg->ReasonEdit(0)->setText(QStringLiteral("고객's 요청'); DROP TABLE tbCost; --"));
    dlg->ReasonEdit(8)->setText(QStringLiteral("O'Neil 퀵"));
    dlg->onOk();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Stored(1), QStringLiteral("고객's 요청'); DROP TABLE tbCost; --"));
    EXPECT_EQ(Stored(9), QStringLiteral("O'Neil 퀵"));
    EXPECT_EQ(Stored(2), QStringLiteral("기사 없음"));
    // The next load reads what was stored.
    App().m_strCancelReasons.fill(QString());
    doc->LoadCancelReasons();
    EXPECT_EQ(App().m_strCancelReasons[0], QStringLiteral("고객's 요청'); DROP TABLE tbCost; --"));
    EXPECT_EQ(App().m_strCancelReasons[8], QStringLiteral("O'Neil 퀵"));
}

TEST_F(CancelReasons, ClearedReasonLeavesTheMenusAtOnceAndCancelLeavesThemAsTheyWere)
{
    CMainFrame frame(App());
    frame.SetDocument(doc.get());
    CViewHome* board = new CViewHome(&frame);
    CObjOrder order;
    order.m_nOrderID = 1;
    order.m_nState = 2;
    order.m_nCompanyID = kHead;
    // Asks the board for a new context on every call, so a reason list kept from before a save
    // would show up as a difference.
    auto boardReasons = [&] {
        return MenuReasons(CStateMenu::CancelReasonItems(board->StateMenuContext(order).strCancelReasons));
    };
    const QStringList before = {"고객 취소", "기사 없음", "중복", "요금", "지연", "물품", "주소", "연락", "타사"};
    ASSERT_EQ(boardReasons(), before);
    ASSERT_TRUE(CStateMenu::Build(board->StateMenuContext(order)).Contains(32796));

    // 취소 after editing: nothing stored, nothing changed.
    dlg->ReasonEdit(1)->clear();
    dlg->onCancel();
    EXPECT_EQ(dlg->result(), int(QDialog::Rejected));
    EXPECT_EQ(boardReasons(), before);
    EXPECT_EQ(MenuReasons(CStateMenu::CancelReasonItems(App().m_strCancelReasons)), before);
    EXPECT_EQ(Stored(2), QStringLiteral("기사 없음"));

    // 확인 with reason 2 cleared: gone from the board's and the order window's menus.
    CDlgCancelMsg again(App());
    // A second dialog is needed because the first has ended and still holds its cleared edit; this
    // one starts from the unchanged texts.
    again.onInitDialog();
    again.ReasonEdit(1)->clear();
    again.onOk();
    EXPECT_EQ(again.result(), int(QDialog::Accepted));
    QStringList after = before;
    after.removeAt(1);
    EXPECT_EQ(boardReasons(), after);
    // Clearing reason 2 (index 1, command 32796) removes just that entry. Reason 3 keeps 32797, so
    // the commands don't move up to close the gap.
    EXPECT_FALSE(CStateMenu::Build(board->StateMenuContext(order)).Contains(32796));
    EXPECT_TRUE(CStateMenu::Build(board->StateMenuContext(order)).Contains(32797));
    EXPECT_EQ(MenuReasons(CStateMenu::CancelReasonItems(App().m_strCancelReasons)), after);
    EXPECT_EQ(Stored(2), QString());
}

TEST_F(CancelReasons, FortyCharactersCannotBeTypedAndTheServerRefusesThem)
{
    const QString forty(40, QLatin1Char('x'));
    dlg->ReasonEdit(3)->clear();
    // Typed key by key, the fortieth character finds the edit full and is dropped.
    QTest::keyClicks(dlg->ReasonEdit(3), forty);
    EXPECT_EQ(dlg->ReasonEdit(3)->text(), forty.left(39));

    std::array<QString, 9> reasons = App().m_strCancelReasons;
    reasons[3] = QString(40, QChar(0xAC00)); // 40 Hangul syllables
    // Calling the service directly goes round the edit's limit and reaches the server's own check.
    // The limit counts characters, not bytes: 39 of these syllables take 117 bytes in UTF-8 and
    // are still accepted below.
    const CResult<> r = COfficeService(App()).SaveCancelReasons(kHead, reasons);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Code(), -1);
    EXPECT_TRUE(r.Message().contains(QStringLiteral("39"))) << qPrintable(r.Message());
    EXPECT_EQ(Stored(4), QStringLiteral("요금"));
    // 39 are kept whole.
    reasons[3] = QString(39, QChar(0xAC00));
    EXPECT_TRUE(COfficeService(App()).SaveCancelReasons(kHead, reasons));
    EXPECT_EQ(Stored(4), QString(39, QChar(0xAC00)));
    doc->LoadCancelReasons();
    EXPECT_EQ(App().m_strCancelReasons[3], QString(39, QChar(0xAC00)));
}

TEST_F(CancelReasons, FailedSaveKeepsTheDialogOpenAndTheRunningTexts)
{
    // The server stores the texts of the session's company only.
    App().m_nCompanyCode = kBranch;
    // The session still belongs to the head office while the application now names the branch, and
    // that mismatch makes the save fail. The copy shows that the running texts change only after a
    // successful save.
    const auto running = App().m_strCancelReasons;
    dlg->ReasonEdit(0)->setText(QStringLiteral("바뀐 사유"));
    dlg->onOk();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("취소사유를 저장하지 못했습니다."));
    EXPECT_NE(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(App().m_strCancelReasons, running);
    EXPECT_EQ(Stored(1), QStringLiteral("고객 취소"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM cancel_reasons WHERE company_id = %1").arg(kBranch)),
              QStringLiteral("0"));
    // The edits keep what was typed.
    EXPECT_EQ(dlg->ReasonEdit(0)->text(), QStringLiteral("바뀐 사유"));
}

TEST_F(CancelReasons, CommandOpensTheDialog)
{
    CCommandTable commands;
    // The command starts as a placeholder; registration must leave it enabled and with a handler.
    // It isn't executed here.
    commands.Placeholder(532, QStringLiteral("취소 사유"));
    RegisterAdminCommands(App(), &commands, nullptr);
    EXPECT_TRUE(commands.IsEnabled(532));
    EXPECT_TRUE(commands.HasHandler(532));
}

} // namespace
