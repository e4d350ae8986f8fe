// The fare-type list of a company and the adding of a fare type.
#include "FareFixture.h"

#include "orders/entry/CDlgPriceType.h"
#include "orders/entry/CRecordPriceType.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RowTestSupport.h"

#include <QLineEdit>

using namespace fare;

namespace {

// The second argument of Metrics is the row's position: position 1 gets the grey stripe, position
// 2 has no background of its own. The state text "Undeliverable" colours the row red, so a
// fare-type row follows the common row painting too. A default-built row holds no items at all,
// hence the count of 0 beside the empty name.
TEST(PriceTypeRow, NameAndRegistrationStripedLikeEveryRow)
{
    CRecordPriceType row(80001, QStringLiteral("기본요금"), QStringLiteral("2026-01-05 09:00"));
    EXPECT_EQ(Captions(row), (QStringList{"기본요금", "2026-01-05 09:00"}));
    EXPECT_EQ(Metrics(row, 1).clrBackground, QColor(245, 245, 245));
    EXPECT_FALSE(Metrics(row, 2).clrBackground.isValid());
    EXPECT_EQ(Metrics(row, 0, 0, QStringLiteral("Undeliverable")).clrForeground, QColor(255, 0, 0));
    const CRecordPriceType empty;
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(empty.Code(), 0);
    EXPECT_TRUE(empty.Name().isEmpty());
}

class PriceType : public FareTest {
protected:
    // The grid's rows as "name|registered".
    static QStringList Rows(const CDlgPriceType& dlg)
    {
        // Reads the captions back from the grid's model, so the comparison covers what the list
        // shows and not what the table holds. Both items are needed in each record.
        QStringList out;
        CReportModel* m = dlg.Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i) {
            CReportRecord* r = m->GetRecord(i);
            out << r->GetItem(0)->GetCaption(nullptr) + QLatin1Char('|') + r->GetItem(1)->GetCaption(nullptr);
        }
        return out;
    }
};

TEST_F(PriceType, ListsTheCompanysTypesAndAddsOne)
{
    {
        // The rows are expected right after show() with no other call, so the company has to be
        // set before it.
        CDlgPriceType dlg(App());
        dlg.m_nCompanyID = kHead;
        dlg.show();
        EXPECT_EQ(Rows(dlg), (QStringList{QStringLiteral("기본요금|2026-01-05 09:00"),
                                          QStringLiteral("야간요금|2026-02-10 14:30")}));
        CReportModel* m = dlg.Grid()->GetModel();
        ASSERT_EQ(m->GetColumnCount(), 2);
        EXPECT_EQ(m->GetColumn(0)->GetCaption(), QStringLiteral("타입"));
        EXPECT_EQ(m->GetColumn(1)->GetCaption(), QStringLiteral("등록일"));
        // The cast relies on the dialog filling its grid with CRecordPriceType rows; the code is
        // not a column, so only the record can tell it.
        auto* first = static_cast<CRecordPriceType*>(m->GetRecord(0));
        EXPECT_EQ(first->Code(), 80001);
        EXPECT_EQ(first->Name(), QStringLiteral("기본요금"));

        // The quotes in the name check that it reaches the table as typed. The query further down
        // doubles them, as SQL literals require.
        dlg.NameEdit()->setText(QStringLiteral("심야 '특송'"));
        dlg.MemoEdit()->setText(QStringLiteral("밤 10시 이후"));
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Rows(dlg).size(), 2); // the list is not reloaded
    }
    // A second window is needed to see the new type, since the first keeps its old list.
    CDlgPriceType again(App());
    again.m_nCompanyID = kHead;
    again.show();
    const QStringList rows = Rows(again);
    ASSERT_EQ(rows.size(), 3);
    // Only the name is compared, because the registration time depends on when the test runs.
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("심야 '특송'|"))) << qPrintable(rows[2]);
    EXPECT_FALSE(rows.join(QString()).contains(QStringLiteral("밤 10시"))); // the memo is kept, not shown
    EXPECT_EQ(Scalar(QStringLiteral("SELECT memo FROM new_cost_types WHERE name = '심야 ''특송'''")),
              QStringLiteral("밤 10시 이후"));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(PriceType, AddingWithoutTheRightStoresNothingAndStillCloses)
{
    LogInAs(kClerk);
    // The count is taken before the attempt, so the test does not depend on how many types the
    // fixture stores.
    const QString before = Scalar(QStringLiteral("SELECT count(*) FROM new_cost_types"));
    CDlgPriceType dlg(App());
    dlg.m_nCompanyID = kHead;
    dlg.show();
    dlg.NameEdit()->setText(QStringLiteral("무단요금"));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM new_cost_types")), before);
}

TEST_F(PriceType, AnotherHeadOfficesTypesAreNotListed)
{
    // Stored directly, so that a type does exist for the other head office and the empty list
    // below can only come from the refusal.
    Sql(QStringLiteral("INSERT INTO new_cost_types (company_id, name) VALUES (%1, '남의요금')").arg(kOtherHead));
    CDlgPriceType dlg(App());
    dlg.m_nCompanyID = kOtherHead;
    dlg.show();
    EXPECT_TRUE(Rows(dlg).isEmpty());
    EXPECT_FALSE(sink.boxes.isEmpty()); // the refusal's diagnostics
}

} // namespace
