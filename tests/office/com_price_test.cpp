// A company's fare settings window against the test database: load and save
// with the thirteen arguments, the deferred save of a company not yet
// created and its opener, the integer prompt, and another head office.
#include "office/CDlgCompanyInfo.h"
#include "office/CDlgSetComPrice.h"
#include "services/COfficeService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// A head office, a branch under it and an unrelated head office. The tests log in at kHead, so
// kBranch is a company it may manage and kOther one it may not.
constexpr int kHead = 7710;
constexpr int kBranch = 7711;
constexpr int kOther = 7720;

using D = CDlgSetComPrice;

class ComPrice : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES "
                           "(%1, %1, %1, 77, '요금본사'), (%2, %1, %1, 77, '요금지사'), "
                           "(%3, %3, %3, 78, '남의본사')")
                .arg(kHead).arg(kBranch).arg(kOther));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Zero means there is no usable operator, and the settings below would then have nobody to
        // belong to, so the test stops here.
        m_nOperator = LogInToCompany(kHead);
        ASSERT_NE(m_nOperator, 0);
        // With the right granted, a refusal in the tests comes from the company asked for and not
        // from a missing right.
        Sql(QStringLiteral("UPDATE operators SET right_settlement = true WHERE user_id = %1").arg(m_nOperator));
        App().m_nCompanyCode = kHead;
        App().m_nUserID = m_nOperator;
        App().m_company.m_nCenterCode = kHead;
        App().m_company.m_nCompanyNo = kHead;
        // Without stored rows each window opens with zeros, and Stored gives an empty string until
        // a save succeeds.
        Sql(QStringLiteral("DELETE FROM company_price_settings WHERE company_id IN (%1, %2, %3)")
                .arg(kHead).arg(kBranch).arg(kOther));
    }
    // The company must be set before OnInitDialog, which loads by it; 0 stands for a company not
    // yet created. The window is not run modally, so tests press its buttons by calling the
    // handlers.
    std::unique_ptr<D> Open(int company)
    {
        auto dlg = std::make_unique<D>(App());
        dlg->m_nCompanyID = company;
        dlg->OnInitDialog();
        return dlg;
    }
    // concat_ws skips NULL values, so a date that was never set leaves no gap between the commas.
    // A company without a row gives an empty string.
    static QString Stored(int company)
    {
        return Scalar(QStringLiteral("SELECT concat_ws(',', quick_rider, subway_rider, company_amount, rider_count, "
                                     "coalition_fee, mutual_fee, start1, start2, start3, daily_fee, daily_fee_date) "
                                     "FROM company_price_settings WHERE company_id = %1")
                          .arg(company));
    }
    // Types the seven amounts 2200 to 2205 and 2209.
    static void Type(D& d, const QStringList& amounts)
    {
        // The order of the ids fixes the meaning of the amounts: the fourth text is the rider
        // count and the last one the daily fee. The list passed in must have seven entries.
        const int ids[] = {D::IDC_QUICK_RIDER_FEE,  D::IDC_SUBWAY_RIDER_FEE, D::IDC_COMPANY_FEE, D::IDC_MIN_RIDERS,
                           D::IDC_ASSOCIATION_FEE, D::IDC_MUTUAL_AID_FEE,   D::IDC_DAILY_FEE};
        for (int i = 0; i < 7; ++i)
            d.Edit(ids[i])->setText(amounts[i]);
    }

    // Kept apart from the application's user id, because one test overwrites that id and needs the
    // real one to restore and compare.
    int m_nOperator = 0;
};

TEST_F(ComPrice, NewCompanySendsNothingAndTheOpenerTakesTheValues)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    for (int id : {D::IDC_QUICK_RIDER_FEE, D::IDC_MIN_RIDERS, D::IDC_DAILY_FEE})
        EXPECT_EQ(dlg->Edit(id)->text(), "0");
    EXPECT_EQ(dlg->Picker(D::IDC_DAILY_FEE_START)->date(), QDate::currentDate());
    Type(*dlg, {"1500", "1200", "30000", "5", "10000", "20000", "700"});
    dlg->Picker(D::IDC_PROGRAM_FEE_START)->setDateTime(QDateTime(QDate(2026, 3, 1), QTime(17, 45)));
    // With company 0 there is no row to save to, so the window accepts, marks the save as deferred
    // and keeps the values in its members for the opener.
    dlg->OnApply();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_TRUE(dlg->m_bDeferredSave);
    EXPECT_EQ(dlg->m_nSubwayRiderFee, 1200);
    EXPECT_EQ(dlg->m_nMinRiders, 5);
    EXPECT_EQ(dlg->m_nDailyFee, 700);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM company_price_settings")), "0");

    // The company dialog keeps them for its own save of the new company.
    CDlgCompanyInfo company(App(), nullptr, 0);
    company.OnInitDialog();
    EXPECT_TRUE(company.Control(CDlgCompanyInfo::IDC_PRICE_SETTINGS)->isEnabled());
    // The values are taken when the window has a deferred save. This sets the pending flag, and
    // the cancelled window below leaves it unset.
    company.TakePriceSettings(*dlg);
    EXPECT_TRUE(company.m_bPricePending);
    const COfficeService::tagComPrice& kept = company.m_priceSettings;
    // Seven different amounts, so two fields swapped on the way would show up in the comparison.
    EXPECT_EQ((std::vector<int>{kept.nQuickRiderFee, kept.nSubwayRiderFee, kept.nCompanyFee, kept.nMinRiders,
                                kept.nAssociationFee, kept.nMutualAidFee, kept.nDailyFee}),
              (std::vector<int>{1500, 1200, 30000, 5, 10000, 20000, 700}));
    EXPECT_EQ(kept.dtProgramFeeStart.date(), QDate(2026, 3, 1));
    EXPECT_EQ(kept.dtDailyFeeStart.date(), dlg->m_dtDailyFeeStart.date());

    // Cancelled: nothing is taken.
    auto cancelled = Open(0);
    cancelled->reject();
    EXPECT_FALSE(cancelled->m_bDeferredSave);
    CDlgCompanyInfo other(App(), nullptr, 0);
    other.OnInitDialog();
    other.TakePriceSettings(*cancelled);
    EXPECT_FALSE(other.m_bPricePending);
}

TEST_F(ComPrice, SaveAndLoadRoundTripWithTheSessionsOperator)
{
    RecordingMessageSink sink;
    auto dlg = Open(kBranch);
    EXPECT_EQ(dlg->Edit(D::IDC_COMPANY_FEE)->text(), "0");
    Type(*dlg, {"1500", "1200", "30000", "5", "10000", "20000", "700"});
    // Four different days, so a date stored in the wrong column is noticed.
    const QDate dates[] = {QDate(2026, 1, 2), QDate(2026, 2, 3), QDate(2026, 4, 5), QDate(2026, 6, 7)};
    const int pickers[] = {D::IDC_PROGRAM_FEE_START, D::IDC_ASSOCIATION_FEE_START, D::IDC_MUTUAL_AID_FEE_START,
                           D::IDC_DAILY_FEE_START};
    // The time is half a minute before midnight. Only the day is stored, and a conversion that
    // rounded or shifted the time forward would move it to the next day.
    for (int i = 0; i < 4; ++i)
        dlg->Picker(pickers[i])->setDateTime(QDateTime(dates[i], QTime(23, 59, 30)));
    // The id sent is not trusted: the session's operator is recorded.
    App().m_nUserID = 424242;
    dlg->OnApply();
    App().m_nUserID = m_nOperator;
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_FALSE(dlg->m_bDeferredSave);
    // The daily fee comes after the three start dates because Stored lists the columns in that
    // order.
    EXPECT_EQ(Stored(kBranch), "1500,1200,30000,5,10000,20000,2026-01-02,2026-02-03,2026-04-05,700,2026-06-07");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT saved_by FROM company_price_settings WHERE company_id = %1").arg(kBranch)),
              QString::number(m_nOperator));

    // A second window reads the values back from the database, so the check does not rest on what
    // the first one still holds.
    auto again = Open(kBranch);
    EXPECT_EQ(again->Edit(D::IDC_QUICK_RIDER_FEE)->text(), "1500");
    EXPECT_EQ(again->Edit(D::IDC_DAILY_FEE)->text(), "700");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again->Picker(pickers[i])->date(), dates[i]) << i;

    // A date never set is stored as none and shows the current date.
    COfficeService::tagComPrice s;
    // Two amounts and one date are set. The other amounts are stored as 0 and the other three
    // dates as NULL, which concat_ws drops, giving 1,0,0,0,0,0,2027-01-01,9.
    s.nQuickRiderFee = 1;
    s.nDailyFee = 9;
    s.dtProgramFeeStart = QDateTime(QDate(2027, 1, 1), QTime(8, 0));
    ASSERT_TRUE(COfficeService(App()).SaveComPrice(kBranch, s, m_nOperator));
    EXPECT_EQ(Stored(kBranch), "1,0,0,0,0,0,2027-01-01,9");
    auto third = Open(kBranch);
    EXPECT_EQ(third->Picker(D::IDC_ASSOCIATION_FEE_START)->date(), QDate::currentDate()); // never set
}

TEST_F(ComPrice, AnAmountThatIsNotAWholeNumberStopsTheSave)
{
    RecordingMessageSink sink;
    // An empty text, and a number beyond 2147483647, the largest 32-bit int: the digits alone are
    // valid, but the value does not fit.
    for (const char* bad : {"", "99999999999"}) {
        SCOPED_TRACE(bad);
        sink.clear();
        auto dlg = Open(kBranch);
        Type(*dlg, {"1", "2", "3", "4", "5", "6", "7"});
        // The other six amounts are valid, so this field alone causes the single message. The
        // window stays open and nothing is stored, not even the valid amounts.
        dlg->Edit(D::IDC_MUTUAL_AID_FEE)->setText(QString::fromLatin1(bad));
        dlg->OnApply();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("정수를 입력하십시오.")});
        EXPECT_EQ(dlg->result(), 0);
        EXPECT_EQ(Stored(kBranch), "");
    }
    // The edits take digits only.
    auto dlg = Open(0);
    QLineEdit* edit = dlg->Edit(D::IDC_QUICK_RIDER_FEE);
    edit->clear();
    // An insert that the edit does not accept is dropped as a whole: "12a" leaves the field empty
    // and does not keep the 12.
    edit->insert(QStringLiteral("12a"));
    edit->insert(QStringLiteral("-3"));
    EXPECT_EQ(edit->text(), "");
    edit->insert(QStringLiteral("123"));
    EXPECT_EQ(edit->text(), "123");
}

TEST_F(ComPrice, AnotherHeadOfficesCompanyIsRefusedAndTheDialogStaysOpen)
{
    RecordingMessageSink sink;
    // Written directly by the test, so there is a value that a leak would show: the window must
    // display 0 and not 9999.
    Sql(QStringLiteral("INSERT INTO company_price_settings (company_id, quick_rider) VALUES (%1, 9999)").arg(kOther));
    auto dlg = Open(kOther);
    EXPECT_EQ(dlg->Edit(D::IDC_QUICK_RIDER_FEE)->text(), "0"); // not read
    EXPECT_FALSE(sink.boxes.isEmpty());
    // Opening has already given a message. Clearing it makes the next check count the save's own
    // refusal.
    sink.clear();
    Type(*dlg, {"1", "2", "3", "4", "5", "6", "7"});
    dlg->OnApply();
    EXPECT_FALSE(sink.boxes.isEmpty());
    EXPECT_EQ(dlg->result(), 0);
    // The row still holds 9999 and not the typed 1, so the refused save changed nothing.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT quick_rider FROM company_price_settings WHERE company_id = %1")
                         .arg(kOther)),
              "9999");
}

} // namespace
