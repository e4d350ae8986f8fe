// The bulk happy-call window against the test database: the search and its
// refusal, the new flags starting from the stored ones, single and "all"
// ticks, applying only what changed, and another head office.
#include "controls/CRecordCuHappyCall.h"
#include "core/CObjCompany.h"
#include "customers/CDlgSetTogetherHappyCall.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CCustomerService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

#include <memory>

namespace {

constexpr int kHead = 7610;
constexpr int kBranch = 7611;
constexpr int kOther = 7620;

using D = CDlgSetTogetherHappyCall;

// 30 customers of client "해피상사" at the branch, customer i with the
// stored flags (i % 3 == 0, i % 5 == 0); two of another client; one of the
// other head office with the same client name.
class HappyCall : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (%1, %1, '해피본사'), "
                           "(%2, %1, '해피지사'), (%3, %3, '남의본사')")
                .arg(kHead).arg(kBranch).arg(kOther));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        const int user = LogInToCompany(kHead);
        ASSERT_NE(user, 0);
        Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(user));
        App().m_nCompanyCode = kHead;
        Sql(QStringLiteral(
                "DELETE FROM customers WHERE company_id IN (%1, %2, %3); "
                "INSERT INTO customers (customer_id, company_id, name, tel, biz_name, dept, manager, base_dong, "
                "  no_baecha_happycall, no_done_happycall) "
                "SELECT 761000 + i, %2, '고객' || i, '02-555-' || lpad(i::text, 4, '0'), '해피상사', '총무부', "
                "  '담당' || i, '역삼동', i % 3 = 0, i % 5 = 0 FROM generate_series(1, 30) i; "
                "INSERT INTO customers (customer_id, company_id, name, tel, biz_name, no_baecha_happycall) VALUES "
                "  (761101, %2, '김철수', '010-9876-0001', '다른상사', true), "
                "  (761102, %2, '이영희', '010-9876-0002', '다른상사', false), "
                "  (762001, %3, '남의고객', '02-555-0001', '해피상사', true)")
                .arg(kHead).arg(kBranch).arg(kOther));
        doc = std::make_unique<CPloverDoc>(App());
        for (int id : {kBranch, kHead}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = id == kHead ? QStringLiteral("해피본사") : QStringLiteral("해피지사");
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
        }
        App().m_pDoc = doc.get();
        dlg = std::make_unique<D>(App());
        dlg->OnInitDialog();
    }
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    void Search(int kind, const QString& text)
    {
        dlg->SetSearchKind(kind);
        dlg->SearchEdit()->setText(text);
        dlg->OnSearch();
    }
    CRecordCuHappyCall* Row(int customer) const
    {
        for (CRecordCuHappyCall* r : dlg->Rows())
            if (r->m_nCustomerID == customer)
                return r;
        return nullptr;
    }
    CReportColumn* Column(int index) const { return dlg->Grid()->GetModel()->FindColumn(index); }
    // "dispatch,completion" of every customer of the client, in id order.
    static QString StoredFlags()
    {
        return Scalar(QStringLiteral("SELECT string_agg(no_baecha_happycall::int || '' || no_done_happycall::int, ' ' "
                                     "ORDER BY customer_id) FROM customers WHERE company_id = %1 "
                                     "AND biz_name = '해피상사'")
                          .arg(kBranch));
    }
    static QString Expected(const std::function<QString(int)>& flags)
    {
        QStringList out;
        for (int i = 1; i <= 30; ++i)
            out << flags(i);
        return out.join(' ');
    }
    static QString Original(int i)
    {
        return QStringLiteral("%1%2").arg(i % 3 == 0 ? 1 : 0).arg(i % 5 == 0 ? 1 : 0);
    }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<D> dlg;
};

TEST_F(HappyCall, ASearchOfOneLetterIsRefusedAndEnterInTheFieldSearches)
{
    EXPECT_EQ(dlg->CompanyCombo()->count(), 2);
    EXPECT_EQ(dlg->CompanyCombo()->currentData().toInt(), kBranch);
    EXPECT_EQ(dlg->Grid()->GetModel()->GetColumnCount(), 10);
    Search(0, QStringLiteral("해피"));
    ASSERT_EQ(dlg->Rows().size(), 30);
    Search(0, QStringLiteral("해"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("검색어를 두글자 이상 입력 하셔야 됩니다.")});
    EXPECT_EQ(dlg->Rows().size(), 30); // left as it was
    sink.clear();

    dlg->SetSearchKind(1);
    dlg->SearchEdit()->setText(QStringLiteral("김철"));
    QTest::keyClick(dlg->SearchEdit(), Qt::Key_Return);
    ASSERT_EQ(dlg->Rows().size(), 1);
    EXPECT_EQ(dlg->Rows()[0]->m_nCustomerID, 761101);
    EXPECT_EQ(dlg->result(), 0);

    // Phone digits, whatever the separators typed; the other head office's
    // customer with the same number is not listed.
    Search(2, QStringLiteral("555-0001"));
    ASSERT_EQ(dlg->Rows().size(), 1);
    EXPECT_EQ(dlg->Rows()[0]->m_nCustomerID, 761001);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
}

TEST_F(HappyCall, ApplyWritesOnlyTheChangedRows)
{
    Search(0, QStringLiteral("해피상사"));
    ASSERT_EQ(dlg->Rows().size(), 30);
    // The new flags start from the stored ones.
    EXPECT_EQ(Row(761003)->m_bNoDispatchCall, 1);
    EXPECT_EQ(Row(761005)->m_bNoCompleteCall, 1);
    EXPECT_EQ(Row(761001)->m_bNoDispatchCall + Row(761001)->m_bNoCompleteCall, 0);

    // Nothing changed: nothing written, nobody's opt-out cleared.
    EXPECT_EQ(dlg->OnApply(), 0);
    EXPECT_EQ(StoredFlags(), Expected(Original));

    // Two rows changed by clicks in the new-flag columns.
    dlg->OnGridClick(Row(761001), Column(0));
    dlg->OnGridClick(Row(761003), Column(0));
    dlg->OnGridClick(Row(761004), Column(1));
    dlg->OnGridClick(Row(761004), Column(1)); // back again: unchanged
    dlg->OnGridClick(Row(761004), Column(3)); // another column: nothing
    EXPECT_EQ(dlg->OnApply(), 2);
    EXPECT_EQ(StoredFlags(), Expected([](int i) {
                  if (i == 1)
                      return QStringLiteral("10");
                  if (i == 3)
                      return QStringLiteral("00");
                  return Original(i);
              }));
    // Searched again: the grid shows the stored flags.
    ASSERT_EQ(dlg->Rows().size(), 30);
    EXPECT_EQ(Row(761001)->m_bNoDispatchCall, 1);
    EXPECT_EQ(Row(761003)->m_bNoDispatchCall, 0);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
}

TEST_F(HappyCall, TheAllBoxesSetEveryListedRow)
{
    Search(0, QStringLiteral("해피상사"));
    ASSERT_EQ(dlg->Rows().size(), 30);
    dlg->AllDispatchBox()->click();
    dlg->AllCompleteBox()->click();
    for (CRecordCuHappyCall* r : dlg->Rows())
        EXPECT_EQ(r->m_bNoDispatchCall + r->m_bNoCompleteCall, 2) << r->m_nCustomerID;
    EXPECT_EQ(dlg->OnApply(), 30 - 2); // customers 15 and 30 held both already
    EXPECT_EQ(StoredFlags(), Expected([](int) { return QStringLiteral("11"); }));

    // Unticking clears every row; applied, every one of them is written.
    dlg->AllDispatchBox()->setChecked(true);
    dlg->AllDispatchBox()->click();
    dlg->AllCompleteBox()->setChecked(true);
    dlg->AllCompleteBox()->click();
    EXPECT_EQ(dlg->OnApply(), 30);
    EXPECT_EQ(StoredFlags(), Expected([](int) { return QStringLiteral("00"); }));
    // The other client's customers are untouched.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT no_baecha_happycall::int FROM customers WHERE customer_id = 761101")), "1");
}

TEST_F(HappyCall, AnotherHeadOfficesCompanyAndCustomerAreRefused)
{
    dlg->CompanyCombo()->addItem(QStringLiteral("남의본사"), kOther);
    dlg->CompanyCombo()->setCurrentIndex(dlg->CompanyCombo()->count() - 1);
    Search(0, QStringLiteral("해피상사"));
    EXPECT_EQ(dlg->Rows().size(), 0);
    EXPECT_FALSE(sink.boxes.isEmpty());
    sink.clear();

    EXPECT_FALSE(CCustomerService(App()).SetCuHappyCall(762001, 0, 0));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT no_baecha_happycall::int FROM customers WHERE customer_id = 762001")), "1");
    // An unknown customer is no success either.
    EXPECT_FALSE(CCustomerService(App()).SetCuHappyCall(999999, 1, 1));
}

} // namespace
