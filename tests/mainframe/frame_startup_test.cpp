// The start-up chain and the balances on the demo office.
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/IOrderBoard.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"
#include "platform/CStatusBarEx.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <memory>

namespace {

// Overrides nothing, so the frame gets a board that is not null and whose calls all run the
// interface's own default bodies.
struct QuietBoard : IOrderBoard {};

// The frame, the document and the application object refer to one another, so order matters. SetUp
// fills the application's fields before it builds the document, and each test's frame is a local
// that dies before TearDown releases the document.
class FrameStartup : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Must come before any frame is built, so that settings are read from and written to the
        // temporary folder.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_nServer = 3;
        // These rights are the defaults for the tests. A test that needs others changes them
        // before StartedFrame(), because the start-up step reads them.
        App().m_bRightShowAmount = true;
        App().m_bRightSettlement = false;
        App().m_bRightCustomerAdmin = false;
        doc = std::make_unique<CPloverDoc>(App());
        ASSERT_TRUE(doc->LoadOurCompanies());
        ASSERT_TRUE(doc->LoadOurCompany2());
        App().m_pDoc = doc.get();
    }
    void TearDown() override
    {
        // Cleared before the document is destroyed, so the application never holds a dangling
        // pointer.
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    // Calls the start-up timer's handler directly, so the whole chain has run when this returns
    // and no event loop is needed. The document and the board must be set first, because that
    // chain uses them.
    std::unique_ptr<CMainFrame> StartedFrame()
    {
        auto frame = std::make_unique<CMainFrame>(App());
        frame->SetDocument(doc.get());
        frame->SetViewHome(nullptr, new QWidget(), &board);
        frame->OnTimer(CMainFrame::TimerStartup);
        return frame;
    }
    static QList<int> ComboIds(QComboBox* combo)
    {
        QList<int> ids;
        for (int i = 0; i < combo->count(); ++i)
            ids.append(combo->itemData(i).toInt());
        return ids;
    }
    // Skips null entries, so the result can be shorter than the array.
    static QList<int> ArrayIds(const QVector<CObjCompany*>& arr)
    {
        QList<int> ids;
        for (const CObjCompany* c : arr)
            if (c)
                ids.append(c->m_nCompanyID);
        return ids;
    }

    QTemporaryDir dir;
    QuietBoard board;
    std::unique_ptr<CPloverDoc> doc;
};

TEST_F(FrameStartup, FillsTheBoardCompaniesAndTheBalances)
{
    auto frame = StartedFrame();
    auto* combo = frame->RibbonBar()->ControlAs<QComboBox>(CMainFrame::ComboBoardCompany);
    ASSERT_NE(combo, nullptr);
    QList<int> want = ArrayIds(doc->m_arrOurCompany2);
    ASSERT_FALSE(want.isEmpty());
    // The login's company moves to the front and the others keep their order, then 0 goes before
    // them all: 1001, 1000, 1002 would become 0, 1000, 1001, 1002.
    if (want.removeOne(1000))
        want.prepend(1000);
    want.prepend(0);
    EXPECT_EQ(ComboIds(combo), want);
    EXPECT_EQ(combo->itemText(0), "전체회사");
    EXPECT_EQ(combo->currentIndex(), 0);
    // Without the settlement and customer rights there are no other combos.
    EXPECT_EQ(frame->RibbonBar()->Control(CMainFrame::ComboSettlementCompany), nullptr);
    EXPECT_EQ(frame->RibbonBar()->Control(CMainFrame::ComboCustomerCompany), nullptr);

    // 300,000 charged, 2,000 spent; the SMS price is the head office's own.
    EXPECT_EQ(frame->m_dChargeBalance, 298000);
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneCharge), "충전금: 298,000");
    EXPECT_FLOAT_EQ(frame->m_fSmsPrice, 18.5f);
    EXPECT_FALSE(App().m_arrCostItems.isEmpty());
    for (int id : {106, 110, 112})
        EXPECT_TRUE(frame->IsTimerActive(id)) << id;
}

TEST_F(FrameStartup, RightsAddTheSettlementAndCustomerCompanies)
{
    App().m_bRightSettlement = true;
    App().m_bRightCustomerAdmin = true;
    auto frame = StartedFrame();
    auto* settlement = frame->RibbonBar()->ControlAs<QComboBox>(CMainFrame::ComboSettlementCompany);
    auto* customer = frame->RibbonBar()->ControlAs<QComboBox>(CMainFrame::ComboCustomerCompany);
    ASSERT_NE(settlement, nullptr);
    ASSERT_NE(customer, nullptr);
    QList<int> own = ArrayIds(doc->m_arrOurCompany);
    // The settlement combo keeps the document's order behind a 0 entry. The customer combo has no
    // 0 entry and starts with the login's company.
    EXPECT_EQ(ComboIds(settlement), QList<int>{0} + own);
    ASSERT_TRUE(own.removeOne(1000));
    EXPECT_EQ(ComboIds(customer), QList<int>{1000} + own);
}

TEST_F(FrameStartup, SmsPriceFallsBackToTheCommonPriceAndKeepsTheLastOne)
{
    auto frame = StartedFrame();
    App().m_nCompanyCode = 2000;
    LogInToCompany(2000); // a client of that office
    // Company 2000 has no price row of its own, so the row of company 0 supplies 20.
    frame->LoadSmsPrice();
    EXPECT_FLOAT_EQ(frame->m_fSmsPrice, 20.0f);
    // With no row left to read, the load must leave the earlier 20 in the field and not reset it
    // to zero.
    Sql("DELETE FROM tbSmsPrice");
    frame->LoadSmsPrice();
    EXPECT_FLOAT_EQ(frame->m_fSmsPrice, 20.0f);
    // Puts both rows back for later tests that expect 18.5. The checks above are EXPECTs, which do
    // not leave the test, so this line is reached even if one fails.
    Sql("INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20), (1000, 18.5)");
}

TEST_F(FrameStartup, ChargePaneStaysHiddenWithoutTheAmountRight)
{
    App().m_bRightShowAmount = false;
    auto frame = StartedFrame();
    EXPECT_FALSE(frame->StatusBar()->IsPaneVisible(CMainFrame::PaneCharge));
    // The pane still has its initial text, without the space that a written balance has, while the
    // balance itself is loaded all the same.
    EXPECT_EQ(frame->StatusBar()->GetPaneText(CMainFrame::PaneCharge), "충전금:0");
    EXPECT_EQ(frame->m_dChargeBalance, 298000);
}

} // namespace
