// A rider's tax-invoice data through its dialog against the real server:
// the round trip, the consent flag that is only shown, and saves the
// server refuses.
#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "riders/CDlgRiderInvoice.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Drives the invoice dialog by calling OnInitDialog and OnOK directly, then compares the stored
// row with the typed fields. Companies, riders and the operator's right are set up once for the
// suite, while the invoice table is emptied before each test, so row counts refer to that test's
// saves. A RecordingMessageSink in scope collects the message boxes, which is how success and
// refusal are told apart. The fixture's field order, its Type and Typed helpers and the columns of
// Stored must stay in step.
class RiderInvoiceDb : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // 700 and 701 share head office 700, so an operator of 700 reaches rider 72 of the branch.
        // Company 800 is its own head office, which puts rider 81 out of reach.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, center_code, parent_code, group_code, name) VALUES
    (700, 70, 700, 7, '한빛본사'), (701, 70, 700, 7, '한빛지사'), (800, 80, 800, 8, '남의본사');
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES
    (71, 700, 11, '김하나'), (72, 701, 12, '이두리'), (81, 800, 13, '정다섯');
)SQL"));
        Sql(QStringLiteral("UPDATE operators SET right_rider_admin = true WHERE user_id = %1").arg(LogInToCompany(700)));
    }

protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before the database is used.
        if (HasFatalFailure())
            return;
        App().m_nCompanyCode = 700;
        Sql("DELETE FROM rider_invoice_info");
    }
    // Same order as the columns in Stored, so a typed list joined with '|' can be compared with
    // the row directly.
    static const int kIds[7];
    static QStringList Typed(const CDlgRiderInvoice& d)
    {
        QStringList texts;
        for (int id : kIds)
            texts << d.Edit(id)->text();
        return texts;
    }
    static void Type(CDlgRiderInvoice& d, const QStringList& texts)
    {
        for (int i = 0; i < 7; ++i)
            d.Edit(kIds[i])->setText(texts.value(i));
    }
    // Eight values give seven bars: seven empty texts and a set consent read "|||||||true".
    // concat_ws leaves NULLs out, so a column stored as NULL instead of empty would show as a
    // missing bar.
    static QString Stored(int rider)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', biz_no, biz_name, owner_name, biz_type, biz_item, email, "
                                     "biz_addr, consent::text) FROM rider_invoice_info WHERE rider_id = %1")
                          .arg(rider));
    }
};
const int RiderInvoiceDb::kIds[7] = {CDlgRiderInvoice::IDC_BIZ_NO,   CDlgRiderInvoice::IDC_BIZ_NAME,
                                     CDlgRiderInvoice::IDC_OWNER,    CDlgRiderInvoice::IDC_BIZ_TYPE,
                                     CDlgRiderInvoice::IDC_BIZ_ITEM, CDlgRiderInvoice::IDC_EMAIL,
                                     CDlgRiderInvoice::IDC_BIZ_ADDR};

TEST_F(RiderInvoiceDb, TheDataGoesRoundAndTheConsentIsOnlyShown)
{
    // The apostrophes would break a statement that pasted the texts in unescaped.
    const QStringList typed = {QStringLiteral("123-45-67890"), QStringLiteral("O'Neil 퀵"),
                               QStringLiteral("김'하나"),       QStringLiteral("운수업"),
                               QStringLiteral("퀵서비스"),      QStringLiteral("o'neil@example.kr"),
                               QStringLiteral("서울시 강남구 '역삼동' 1-2")};
    RecordingMessageSink sink;
    {
        CDlgRiderInvoice dlg(App(), 72);
        dlg.OnInitDialog();
        EXPECT_EQ(Typed(dlg), QStringList(7, QString())); // no data yet
        EXPECT_FALSE(dlg.ConsentBox()->isChecked());
        EXPECT_FALSE(dlg.ConsentBox()->isEnabled());
        Type(dlg, typed);
        dlg.OnOK();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장되었습니다.")});
        EXPECT_TRUE(sink.boxes[0].caption.isEmpty()); // the application's title
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(Stored(72), typed.join('|') + QStringLiteral("|false"));

    // The consent given elsewhere is shown and survives the saves.
    Sql("UPDATE rider_invoice_info SET consent = true WHERE rider_id = 72");
    // Without this the list checked at the end would also hold the first save's box.
    sink.clear();
    {
        CDlgRiderInvoice dlg(App(), 72);
        dlg.OnInitDialog();
        EXPECT_EQ(Typed(dlg), typed);
        EXPECT_TRUE(dlg.ConsentBox()->isChecked());
        EXPECT_FALSE(dlg.ConsentBox()->isEnabled());
        // Every field emptied: saved as seven empty texts.
        Type(dlg, QStringList(7, QString()));
        dlg.OnOK();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(Stored(72), QStringLiteral("|||||||true"));
    // The second save changed the existing row and did not add another.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rider_invoice_info"), QStringLiteral("1"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장되었습니다.")});
}

TEST_F(RiderInvoiceDb, ARefusedSaveKeepsTheDialogOpenWithItsFields)
{
    const QStringList typed = {QStringLiteral("111-22-33333"), QStringLiteral("상호"), QStringLiteral("대표"),
                               QString(), QString(), QString(), QStringLiteral("주소")};
    const QString error = QStringLiteral("저장 중 오류가 발생했습니다. 다시시도하세요!");
    struct Case {
        const char* name;
        int rider;
        bool failedCall; // the call's own boxes come first
    };
    const Case cases[] = {
        {"rider key 0", 0, false},
        {"an unknown rider", 99, false},
        {"a rider of another head office", 81, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        CDlgRiderInvoice dlg(App());
        dlg.OnInitDialog();
        // The key is set after OnInitDialog, so loading never sees the refused rider and the
        // call's boxes come from the save.
        dlg.m_nRiderID = c.rider;
        Type(dlg, typed);
        dlg.OnOK();
        ASSERT_FALSE(sink.boxes.isEmpty());
        // Two or more boxes are expected just for rider 81; keys 0 and 99 give the dialog's own
        // error box alone.
        EXPECT_EQ(sink.boxes.size() > 1, c.failedCall) << sink.texts().join('|').toStdString();
        EXPECT_EQ(sink.boxes.last().text, error);
        EXPECT_EQ(sink.boxes.last().caption, QStringLiteral("오류"));
        EXPECT_EQ(sink.boxes.last().type, unsigned(MB_ICONERROR));
        EXPECT_NE(dlg.result(), int(QDialog::Accepted));
        EXPECT_EQ(Typed(dlg), typed);
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM rider_invoice_info"), QStringLiteral("0"));

    // Another head office's data is not read either.
    RecordingMessageSink sink;
    EXPECT_TRUE(CRiderService(App()).RiderInvoice(81).CallFailed());
    // A text longer than its column is refused, not cut.
    CRiderService::tagRiderInvoice v;
    // The limit counts characters, not bytes: 40 are refused and 39 pass, although 39 of these
    // take 117 bytes in UTF-8.
    v.strBizName = QString(40, QChar(u'가'));
    EXPECT_FALSE(CRiderService(App()).SaveRiderInvoice(71, v));
    v.strBizName = QString(39, QChar(u'가'));
    EXPECT_TRUE(CRiderService(App()).SaveRiderInvoice(71, v));
    EXPECT_EQ(Scalar("SELECT length(biz_name) FROM rider_invoice_info WHERE rider_id = 71"), QStringLiteral("39"));
}

} // namespace
