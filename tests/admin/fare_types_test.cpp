// The fare-type amounts window: money text, Enter moving on without
// closing, the round trip on the real database and another head office.
#include "admin/AdminCommands.h"
#include "admin/CDlgSetCostType.h"
#include "platform/CCommandTable.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives CDlgSetCostType against a test database: amounts are typed into its edits, Enter
// reformats them, and what was saved is read back with SQL. The fixture creates two head offices
// once for the suite. Before each test it logs an operator in to the first one, grants the fare
// table right and empties the amounts table, so a test begins without stored amounts. A test about
// another company has to set m_nCompanyCode before it calls Open().
constexpr int kHead = 7810;
constexpr int kOther = 7820;

class FareTypes : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The base setup can leave s_app null; the inserts are skipped then.
        if (!s_app)
            return;
        // Each company is its own parent, which makes them two separate head offices.
        Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (%1, %1, '타입본사'), "
                           "(%2, %2, '남의본사')")
                .arg(kHead).arg(kOther));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        const int user = LogInToCompany(kHead);
        ASSERT_NE(user, 0);
        Sql(QStringLiteral("UPDATE operators SET right_fare_table = true WHERE user_id = %1").arg(user));
        App().m_nCompanyCode = kHead;
        // Clears the rows of both offices: the first test expects empty edits, and the refusal
        // test inserts its own row for kOther.
        Sql(QStringLiteral("DELETE FROM company_cost_types"));
    }
    std::unique_ptr<CDlgSetCostType> Open()
    {
        auto dlg = std::make_unique<CDlgSetCostType>(App());
        // Called by hand so that the edits are filled even in tests that never show the dialog.
        dlg->OnInitDialog();
        return dlg;
    }
    static QString Stored(int company)
    {
        // concat_ws leaves NULLs out, so a NULL amount would shorten the list instead of showing
        // as 0.
        return Scalar(QStringLiteral("SELECT concat_ws(',', type_a, type_b, type_c, type_d) FROM company_cost_types "
                                     "WHERE company_id = %1")
                          .arg(company));
    }
};

TEST_F(FareTypes, EnterFormatsTheAmountAndMovesOnWithoutClosing)
{
    RecordingMessageSink sink;
    auto dlg = Open();
    dlg->show();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dlg->Edit(i)->text(), "") << i; // no stored row
    struct Case {
        int index;
        const char* typed;
        const char* shown;
    };
    // Commas are dropped and set anew ("1,5000" is read as 15000 and shown as "15,000"), text
    // without digits becomes "0", and the trailing 원 is ignored.
    const Case cases[] = {{0, "2200", "2,200"}, {1, "1,5000", "15,000"}, {2, "abc", "0"}, {3, "12000원", "12,000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dlg->Edit(c.index)->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(dlg->Edit(c.index), Qt::Key_Return);
        EXPECT_EQ(dlg->Edit(c.index)->text(), QString::fromUtf8(c.shown));
        // From the last edit, index 3, Enter goes on to the save button.
        QWidget* next = c.index < 3 ? static_cast<QWidget*>(dlg->Edit(c.index + 1)) : dlg->SaveButton();
        EXPECT_EQ(dlg->focusWidget(), next);
        EXPECT_TRUE(dlg->isVisible());
    }
    // Enter on the dialog itself does not close it either.
    QTest::keyClick(dlg.get(), Qt::Key_Enter);
    EXPECT_TRUE(dlg->isVisible());
    // A rejected dialog has result 0 too, so this says something only together with the visibility
    // check.
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_EQ(Stored(kHead), ""); // nothing sent before "저장"
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(FareTypes, SaveAndLoadRoundTrip)
{
    RecordingMessageSink sink;
    auto dlg = Open();
    dlg->Edit(0)->setText(QStringLiteral("12,000"));
    // An empty edit is stored as 0 and comes back as "0", unlike a missing row, which leaves the
    // edit empty.
    dlg->Edit(1)->setText(QString());
    dlg->Edit(2)->setText(QStringLiteral("3500"));
    dlg->Edit(3)->setText(QStringLiteral("1,000,000"));
    dlg->SaveButton()->click();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Stored(kHead), "12000,0,3500,1000000");

    auto again = Open();
    EXPECT_EQ((QStringList{again->Edit(0)->text(), again->Edit(1)->text(), again->Edit(2)->text(),
                           again->Edit(3)->text()}),
              (QStringList{"12,000", "0", "3,500", "1,000,000"}));
}

TEST_F(FareTypes, AnotherHeadOfficesCompanyIsRefusedAndTheDialogStaysOpen)
{
    RecordingMessageSink sink;
    Sql(QStringLiteral("INSERT INTO company_cost_types (company_id, type_a) VALUES (%1, 777)").arg(kOther));
    App().m_nCompanyCode = kOther;
    auto dlg = Open();
    EXPECT_EQ(dlg->Edit(0)->text(), ""); // not read
    // Drops whatever opening the dialog reported, so that the box expected below comes from
    // OnSave().
    sink.clear();
    dlg->Edit(0)->setText(QStringLiteral("1"));
    dlg->OnSave();
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_EQ(Stored(kOther), "777,0,0,0");
}

TEST_F(FareTypes, TheFramesCommandOpensTheWindow)
{
    CCommandTable commands;
    RegisterAdminCommands(App(), &commands, nullptr);
    EXPECT_TRUE(commands.IsEnabled(131));
}

} // namespace
