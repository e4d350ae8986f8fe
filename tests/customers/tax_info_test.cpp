// A business client's e-tax-invoice data: the round trip of the ten texts
// and the three flags, a client not saved yet, and another head office.
#include "customers/CDlgTaxInfo.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>

#include <memory>

namespace {

// Each of the two is its own head office: the seed gives them the same number as company_id and
// parent_code. Client 79101 belongs to the first, 79201 to the second.
constexpr int kHead = 7910;
constexpr int kOther = 7920;

using D = CDlgTaxInfo;

// Companies and clients are inserted once for the whole suite, while the tax rows are emptied
// before each test, so a test meets only the rows it wrote itself.
class TaxInfo : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without s_app the seed is skipped.
        if (!s_app)
            return;
        // arg() replaces every occurrence of the lowest-numbered marker, so the first call fills
        // %1 in both statements and the second fills %2.
        Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (%1, %1, '세금본사'), "
                           "(%2, %2, '남의본사'); "
                           "INSERT INTO biz_clients (biz_id, company_id, name) VALUES (79101, %1, '한빛상사'), "
                           "(79201, %2, '남의거래처')")
                .arg(kHead).arg(kOther));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked for here.
        if (HasFatalFailure())
            return;
        ASSERT_NE(LogInToCompany(kHead), 0);
        App().m_nCompanyCode = kHead;
        Sql(QStringLiteral("DELETE FROM biz_client_tax_info"));
    }
    // The client id must be set before OnInitDialog, which reads that client's row. Each call
    // makes a new dialog, so opening a client again shows what the database holds and not what an
    // earlier dialog remembers.
    std::unique_ptr<D> Open(int client)
    {
        auto dlg = std::make_unique<D>(App());
        dlg->m_nClientID = client;
        dlg->OnInitDialog();
        return dlg;
    }
    // The order matters: texts[i] in the round trip is typed into kTextIds[i], and the flags are
    // compared in the order of kFlagIds.
    static constexpr int kTextIds[] = {D::IDC_BIZ_NO,       D::IDC_CLIENT_NAME, D::IDC_CEO_NAME, D::IDC_BIZ_TYPE,
                                       D::IDC_BIZ_ITEM,     D::IDC_DEPT_NAME,   D::IDC_CONTACT_NAME,
                                       D::IDC_MOBILE,       D::IDC_EMAIL,       D::IDC_ADDRESS};
    static constexpr int kFlagIds[] = {D::IDC_SEND_MAIL, D::IDC_SMS_ON_ISSUE, D::IDC_SMS_ON_ISSUE2};
};

TEST_F(TaxInfo, TextsAndFlagsRoundTrip)
{
    RecordingMessageSink sink;
    auto dlg = Open(79101);
    for (int id : kTextIds) {
        EXPECT_EQ(dlg->Edit(id)->text(), "") << id;
        EXPECT_EQ(dlg->Edit(id)->maxLength(), 39) << id;
    }
    // The apostrophes and the SQL in the last text must come back as plain characters. That text
    // is 40 characters long, so the 39-character limit cuts its final dash.
    const QStringList texts = {"123-45-67890", "한빛's 상사", "김대표", "서비스", "퀵배송",
                               "총무부",       "이담당",     "010-1234-5678", "tax@hanbit.kr",
                               "서울 강남구 역삼동 1'); DROP TABLE customers; --"};
    for (int i = 0; i < 10; ++i)
        dlg->Edit(kTextIds[i])->setText(texts[i]);
    dlg->Check(D::IDC_SEND_MAIL)->setChecked(true);
    dlg->Check(D::IDC_SMS_ON_ISSUE2)->setChecked(true);
    dlg->OnSaveTaxInfo();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));

    auto again = Open(79101);
    // left(39) applies the edit's own limit to the expected text; it changes only the address.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(again->Edit(kTextIds[i])->text(), texts[i].left(39)) << i;
    EXPECT_EQ((std::vector<bool>{again->Check(kFlagIds[0])->isChecked(), again->Check(kFlagIds[1])->isChecked(),
                                 again->Check(kFlagIds[2])->isChecked()}),
              (std::vector<bool>{true, false, true}));

    // Unticking alone is stored too.
    again->Check(D::IDC_SEND_MAIL)->setChecked(false);
    again->Check(D::IDC_SMS_ON_ISSUE)->setChecked(true);
    again->OnSaveTaxInfo();
    // The second save updates the stored row: the flags change from 1,0,1 to 0,1,1, and biz_no,
    // not touched in this dialog, is written back unchanged.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(',', send_mail::int, sms_on_issue::int, sms_on_issue2::int, biz_no) "
                                    "FROM biz_client_tax_info WHERE biz_id = 79101")),
              "0,1,1,123-45-67890");
}

TEST_F(TaxInfo, AClientNotSavedYetStoresNothing)
{
    RecordingMessageSink sink;
    // Id 0 stands for a client without a row yet. Saving still closes the dialog with Accepted and
    // no message, but writes nothing.
    auto dlg = Open(0);
    dlg->Edit(D::IDC_BIZ_NO)->setText(QStringLiteral("1"));
    dlg->OnSaveTaxInfo();
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM biz_client_tax_info")), "0");
}

TEST_F(TaxInfo, AnotherHeadOfficesClientIsRefusedAndTheDialogStaysOpen)
{
    RecordingMessageSink sink;
    // Written directly to the table, so there is something the dialog could wrongly show.
    Sql(QStringLiteral("INSERT INTO biz_client_tax_info (biz_id, biz_no, send_mail) VALUES (79201, '999', true)"));
    auto dlg = Open(79201);
    EXPECT_EQ(dlg->Edit(D::IDC_BIZ_NO)->text(), ""); // not read
    EXPECT_FALSE(dlg->Check(D::IDC_SEND_MAIL)->isChecked());
    // Drops whatever opening the dialog reported, so the boxes counted below come from the save.
    sink.clear();
    dlg->Edit(D::IDC_BIZ_NO)->setText(QStringLiteral("111"));
    dlg->OnSaveTaxInfo();
    EXPECT_FALSE(sink.boxes.isEmpty());
    // 0 is the result before the dialog has been finished; a successful save would have made it
    // Accepted, which is 1.
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT biz_no FROM biz_client_tax_info WHERE biz_id = 79201")), "999");
}

} // namespace
