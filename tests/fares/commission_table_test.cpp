// The commission table: the list's add rule and images, and the save of
// the whole table through the dialog and the service on the fare
// fixture's database (one step: all rows or none, the head office's only,
// with the right to change fare tables).
#include "orders_entry/FareFixture.h"

#include "core/CObjCompany.h"
#include "fares/CDlgCost.h"
#include "fares/FareCommands.h"
#include "platform/CCommandTable.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace fare;
using Rows = std::vector<CFareService::tagCommission>;

// GoogleTest uses this when a comparison of rows fails, so {5000, 300} prints as 5000:300, the
// form Stored() and DocRows() use too.
std::ostream& operator<<(std::ostream& os, const CFareService::tagCommission& r)
{
    return os << r.nCost << ':' << r.nReceipts;
}

namespace {

// The fixture gives three views of one table: Stored() reads the database, DocRows() the document
// and Listed() the dialog. A test changes the list and then checks which of the three followed.
// The dialog is built here but opened by the tests.
class CommissionTable : public FareTest {
protected:
    void SetUp() override
    {
        FareTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before App() and the database are used.
        if (HasFatalFailure())
            return;
        App().m_company.m_nParentCode = kHead;
        // The commissions 10, 200 and 50 lie on both sides of the image limit of 100. The single
        // row of kOtherHead is there to show that a save for kHead leaves it alone. kBefore
        // repeats the three kHead rows, so the two must be changed together.
        Sql(QStringLiteral("DELETE FROM tbCost; INSERT INTO tbCost (CoID, Cost, Receipts) VALUES "
                           "(%1, 1000, 10), (%1, 5000, 200), (%1, 9000, 50), (%2, 3000, 7)")
                .arg(kHead).arg(kOtherHead));
        dlg = std::make_unique<CDlgCost>(App());
    }
    void TearDown() override
    {
        // The dialog was built on App(), so it goes before the base takes the fixture down.
        dlg.reset();
        FareTest::TearDown();
    }
    // The stored rows of a company, "fare:commission" in order of fare.
    static QString Stored(int company)
    {
        // string_agg gives NULL when no row matches, and COALESCE turns that into an empty text.
        // Ordering by Cost keeps the result independent of the order in which rows were written.
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(Cost || ':' || Receipts, ',' ORDER BY Cost), '') "
                                     "FROM tbCost WHERE CoID = %1")
                          .arg(company));
    }
    // Takes the operator's way through the two inputs. It does not clear them afterwards, so what
    // they hold later is what OnAdd left there.
    void Add(int cost, int receipts)
    {
        dlg->CostEdit()->setText(QString::number(cost));
        dlg->ReceiptsEdit()->setText(QString::number(receipts));
        dlg->OnAdd();
    }
    // Writes each row as fare/commission/image in list order: 5000 with commission 200 reads
    // "5,000/200/1". The texts are the displayed ones, with the thousands separator.
    QString Listed() const
    {
        QStringList out;
        for (int i = 0; i < dlg->List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dlg->List()->topLevelItem(i);
            out << item->text(0) + QLatin1Char('/') + item->text(1) + QLatin1Char('/') +
                       QString::number(dlg->RowImage(i));
        }
        return out.join(QLatin1Char(' '));
    }
    // Keeps the document's own order instead of sorting, so a comparison with Stored()'s text also
    // checks that the document is ordered by fare.
    QString DocRows() const
    {
        QStringList out;
        for (const COST& c : doc->m_arrCost)
            out << QStringLiteral("%1:%2").arg(c.nCost).arg(c.nReceipts);
        return out.join(QLatin1Char(','));
    }

    std::unique_ptr<CDlgCost> dlg;
    const QString kBefore = QStringLiteral("1000:10,5000:200,9000:50");
};

TEST_F(CommissionTable, OpeningListsTheDocumentsRowsWithTheirImages)
{
    dlg->OnInitDialog();
    EXPECT_EQ(Listed(), QStringLiteral("1,000/10/0 5,000/200/1 9,000/50/0"));
    EXPECT_EQ(DocRows(), kBefore);
    EXPECT_EQ(dlg->List()->headerItem()->text(0), QStringLiteral("요  금"));
    EXPECT_EQ(dlg->List()->headerItem()->text(1), QStringLiteral("수수료"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("요금표"));
}

TEST_F(CommissionTable, AddReplacesInsertsInOrderOrAppends)
{
    struct Case {
        const char* name;
        int cost, receipts;
        const char* list;  // after the add
        const char* form;  // the inputs after the add
    };
    // In the first case the commission drops from 200 to 50 and the image stays 1, although the
    // loaded row 9000/50 shows 0. The other cases make new rows, whose image follows the
    // commission: 300 gives 1, 100 gives 0, 101 gives 1. Only the append resets the inputs.
    const Case cases[] = {
        {"a listed fare replaces only its commission, the image stays", 5000, 50,
         "1,000/10/0 5,000/50/1 9,000/50/0", "5000/50"},
        {"a smaller fare goes to the top", 500, 300, "500/300/1 1,000/10/0 5,000/200/1 9,000/50/0", "500/300"},
        {"a fare between goes before the first larger one", 7000, 100,
         "1,000/10/0 5,000/200/1 7,000/100/0 9,000/50/0", "7000/100"},
        {"the largest is appended and the inputs go back to 0", 20000, 101,
         "1,000/10/0 5,000/200/1 9,000/50/0 20,000/101/1", "0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again reloads the three stored rows, so each case starts from the same list.
        // This works only because adding stores nothing.
        dlg->OnInitDialog();
        Add(c.cost, c.receipts);
        EXPECT_EQ(Listed(), QString::fromUtf8(c.list));
        EXPECT_EQ(dlg->CostEdit()->text() + QLatin1Char('/') + dlg->ReceiptsEdit()->text(), QString::fromUtf8(c.form));
    }
    // Nothing is stored by adding.
    EXPECT_EQ(Stored(kHead), kBefore);
    // The limit itself: 100 is still image 0 and 101 is the first with image 1.
    EXPECT_EQ(CDlgCost::ImageOf(100), 0);
    EXPECT_EQ(CDlgCost::ImageOf(101), 1);
}

TEST_F(CommissionTable, SaveStoresExactlyTheListedRowsAndReloadsTheDocument)
{
    dlg->OnInitDialog();
    dlg->OnDeleteAll();
    EXPECT_EQ(dlg->List()->topLevelItemCount(), 0);
    // The order of entry is mixed on purpose: 30000 starts the empty list, 10000 goes to the top
    // and 20000 between them. The saved rows must still come out by fare.
    Add(30000, 3000);
    Add(10000, 15);
    Add(20000, 1500);
    dlg->OnSave();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Stored(kHead), QStringLiteral("10000:15,20000:1500,30000:3000"));
    // The document reads back what the server holds; the other head office
    // keeps its table.
    EXPECT_EQ(DocRows(), QStringLiteral("10000:15,20000:1500,30000:3000"));
    EXPECT_EQ(Stored(kOtherHead), QStringLiteral("3000:7"));
}

TEST_F(CommissionTable, EmptiedListAsksThenEmptiesTheStoredTable)
{
    dlg->OnInitDialog();
    dlg->OnDeleteAll();
    // The answer has to be queued before OnSave, because the question is asked and answered inside
    // that call.
    sink.answers = {IDNO};
    dlg->OnSave();
    ASSERT_EQ(sink.boxes.size(), 1);
    // The low four bits of a message box type hold the button set; masking them leaves icon and
    // default button flags out of the comparison.
    EXPECT_EQ(sink.boxes[0].type & 0xF, unsigned(MB_YESNO));
    EXPECT_NE(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Stored(kHead), kBefore);

    // Clearing drops the first question, so the count of one below belongs to the second save
    // alone.
    sink.clear();
    sink.answers = {IDYES};
    dlg->OnSave();
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Stored(kHead), QString());
    EXPECT_TRUE(doc->m_arrCost.isEmpty());
    EXPECT_EQ(Stored(kOtherHead), QStringLiteral("3000:7"));
}

TEST_F(CommissionTable, WithoutTheFareRightNothingChangesAndTheDialogSaysSo)
{
    LogInAs(kClerk);
    dlg->OnInitDialog();
    // 5000 is already listed, so this replaces 200 by 300 and the list keeps three rows.
    Add(5000, 300);
    dlg->OnSave();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(sink.boxes[0].text.contains(QStringLiteral("권한이 없습니다"))) << qPrintable(sink.boxes[0].text);
    EXPECT_TRUE(sink.boxes[0].text.contains(QStringLiteral("바뀌지 않았습니다"))) << qPrintable(sink.boxes[0].text);
    EXPECT_NE(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Stored(kHead), kBefore);
    // The list keeps the operator's work.
    EXPECT_EQ(dlg->ListedRows(), (Rows{{1000, 10}, {5000, 300}, {9000, 50}}));
}

TEST_F(CommissionTable, RefusedSavesLeaveTheEarlierTableWhole)
{
    struct Case {
        const char* name;
        Rows rows;
        int code;
    };
    const Case cases[] = {
        {"a fare listed twice", {{1000, 5}, {2000, 6}, {1000, 7}}, -6},
        {"a negative commission", {{1000, 5}, {2000, -1}}, -5},
    };
    // The service is called directly because the dialog could not send the first case: adding a
    // listed fare replaces its row instead of repeating it.
    CFareService fares(App());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has valid rows beside the bad one. If the save worked row by row, {1000, 5}
        // would already have changed the stored table.
        const CResult<int> r = fares.SaveCommissions(kHead, c.rows);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.Code(), c.code);
        EXPECT_FALSE(r.Message().isEmpty());
        EXPECT_EQ(Stored(kHead), kBefore);
    }
    // Malformed array texts sent by another client are refused as well.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT ca_SaveCost(%1, '{1,2}', '{1}')").arg(kHead)), QStringLiteral("-4"));
    // The first array here is no list of numbers, and the whole text must be taken as a value: the
    // answer is -4, as for the arrays of unequal length, and the rows checked below are still
    // there.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT ca_SaveCost(%1, '{1,2); DELETE FROM tbCost; --}', '{1,2}')")
                            .arg(kHead)),
              QStringLiteral("-4"));
    EXPECT_EQ(Stored(kHead), kBefore);
    // Another head office's table is not this session's to write.
    sink.answers = {IDOK, IDOK, IDOK};
    // This refusal arrives as a failed call, unlike the cases above, which return a negative code.
    // The queued answers serve message boxes shown on the way.
    const CResult<int> foreign = fares.SaveCommissions(kOtherHead, {{1, 1}});
    EXPECT_TRUE(foreign.CallFailed());
    EXPECT_EQ(Stored(kOtherHead), QStringLiteral("3000:7"));
}

TEST_F(CommissionTable, SavedCommissionIsReadBackIntoTheDocument)
{
    CFareService fares(App());
    // The rows go in with the larger fare first, and the value returned is the number of rows
    // saved. 9000 is not among them, so it must be gone afterwards.
    const CResult<int> r = fares.SaveCommissions(kHead, {{5000, 300}, {1000, 10}});
    ASSERT_TRUE(r) << qPrintable(r.Message());
    EXPECT_EQ(r.Value(), 2);
    // Calling the service directly bypasses the dialog, so the document has to be reloaded here
    // before it is checked.
    doc->LoadCosts();
    const auto it = std::find_if(doc->m_arrCost.begin(), doc->m_arrCost.end(),
                                 [](const COST& c) { return c.nCost == 5000; });
    ASSERT_NE(it, doc->m_arrCost.end());
    EXPECT_EQ(it->nReceipts, 300);
    EXPECT_EQ(it->nCoID, kHead);
    EXPECT_EQ(DocRows(), QStringLiteral("1000:10,5000:300"));
}

TEST_F(CommissionTable, CommandOpensTheTable)
{
    // Number 1030 starts as a placeholder, and registering the fare commands must leave it enabled
    // with a handler. The handler itself is not run.
    CCommandTable commands;
    commands.Placeholder(1030, QStringLiteral("요금표 작성"));
    RegisterFareCommands(App(), &commands, nullptr);
    EXPECT_TRUE(commands.IsEnabled(1030));
    EXPECT_TRUE(commands.HasHandler(1030));
}

} // namespace
