// Storing the order's fare in the fare tables from the order window, and the
// server's refusal of an operator without the right.
#include "FareFixture.h"

#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "orders/entry/CDlgOrderNew.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <sqlext.h>

using namespace fare;

namespace {

// Presses the order window's fare buttons, or calls its offer to save, and then reads the fare
// tables with SQL to see what was stored. SetUp builds a window priced at 13,500 for vehicle 1; a
// test names the section with Places, may type another amount with Basic, and checks the message
// boxes gathered in sink. A question takes its reply from sink.answers, so the reply is set before
// the button is pressed. The last two tests cover operators whom the server must refuse.
class FareTable : public FareTest {
protected:
    // The base set-up comes first because the window is built on App(). A fatal failure there only
    // returns from the base function, so it has to be checked before going on.
    void SetUp() override
    {
        FareTest::SetUp();
        if (HasFatalFailure())
            return;
        dlg = std::make_unique<CDlgOrderNew>(App());
        dlg->m_nCompanyId = kHead;
        dlg->m_nCarKind = 1;
        dlg->m_strFareBasic = QStringLiteral("13,500");
        dlg->DoDataExchange(false);
    }
    // Runs even when SetUp stopped early; dlg is then empty and reset does nothing. The window
    // goes before the base class takes down what it was built on.
    void TearDown() override
    {
        dlg.reset();
        FareTest::TearDown();
    }
    // A section of its own for each test: the cases do not share rows.
    void Places(const QString& start, const QString& dest, int startId = 0, int destId = 0)
    {
        // Both ids are set on every call, so ids left from an earlier section fall back to 0,
        // meaning none.
        dlg->m_strStartDong = start;
        dlg->m_strDestDong = dest;
        dlg->m_nStartDongId = startId;
        dlg->m_nDestDongId = destId;
        dlg->DoDataExchange(false);
    }
    void Basic(const QString& fare)
    {
        dlg->Ctl<QLineEdit>(733)->setText(fare);
    }
    // The stored amounts of a section as "auto,damas,labo,van,truck,subway", empty when none.
    static QString Stored(int company, const QString& where)
    {
        // The condition is inserted last, so a percent sign in it is not taken for a placeholder.
        // concat_ws skips NULL columns, so a missing amount would shorten the list and not show as
        // 0.
        return Scalar(QStringLiteral("SELECT concat_ws(',', fare_auto, fare_damas, fare_labo, fare_van, fare_truck, "
                                     "fare_subway) FROM fare_sections WHERE company_id = %1 AND %2")
                          .arg(company)
                          .arg(where));
    }
    static QString ByNames(const QString& start, const QString& dest, int biz = 0)
    {
        // Rows keyed by dong names are kept apart from rows keyed by ids, and biz_id 0 stands for
        // the fare of no particular client.
        return QStringLiteral("NOT by_id AND start_dong = '%1' AND dest_dong = '%2' AND biz_id = %3")
            .arg(start, dest)
            .arg(biz);
    }
    // Counts the whole table, so equal counts before and after speak against an added row but say
    // nothing of a changed amount.
    static QString Rows() { return Scalar(QStringLiteral("SELECT count(*) FROM fare_sections")); }

    std::unique_ptr<CDlgOrderNew> dlg;
};

// Vehicle 1 fills the second column, so 13,500 is stored as 0,13500,0,0,0,0. After that a
// different amount needs a yes: No leaves 13,500 in place and Yes makes it 14,000.
TEST_F(FareTable, BasicFareIsStoredAskedBeforeOverwritingAndThenFound)
{
    Places(QStringLiteral("회현동"), QStringLiteral("필동"));
    dlg->OnBnClickedBasicFare();
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("회현동와(과) 필동의 요금이 등록되었습니다.")});
    EXPECT_EQ(Stored(kHead, ByNames(QStringLiteral("회현동"), QStringLiteral("필동"))), QStringLiteral("0,13500,0,0,0,0"));

    sink.clear(); // the same amount again: nothing to store, nothing said
    dlg->OnBnClickedBasicFare();
    EXPECT_TRUE(sink.boxes.isEmpty());

    Basic(QStringLiteral("14,000")); // another amount: asked first
    sink.answers = {IDNO};
    dlg->OnBnClickedBasicFare();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("저장된 값이 있습니다.\n\n수정하시겠습니까?\n "));
    EXPECT_EQ(Stored(kHead, ByNames(QStringLiteral("회현동"), QStringLiteral("필동"))), QStringLiteral("0,13500,0,0,0,0"));
    sink.clear();
    sink.answers = {IDYES};
    dlg->OnBnClickedBasicFare();
    EXPECT_EQ(Stored(kHead, ByNames(QStringLiteral("회현동"), QStringLiteral("필동"))), QStringLiteral("0,14000,0,0,0,0"));

    // the next lookup finds it
    dlg->m_strFareBasic.clear();
    dlg->DoDataExchange(false);
    dlg->LookupFare();
    EXPECT_EQ(dlg->Ctl<QLineEdit>(733)->text(), QStringLiteral("14,000"));
}

TEST_F(FareTable, MissingPlacesAreSaidInOrder)
{
    Places(QString(), QStringLiteral("필동"));
    dlg->OnBnClickedBasicFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("출발지 정보가 없습니다.")});
    sink.clear();
    Places(QStringLiteral("필동"), QString());
    dlg->OnBnClickedBasicFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("도착지 정보가 없습니다.")});
    sink.clear();
    // The destination is still empty here, so the message shows that the client is checked before
    // the places.
    dlg->m_nBizId = 0;
    dlg->OnBnClickedBizFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("거래처 정보가 없습니다.")});
}

TEST_F(FareTable, BusinessClientFareIsStoredForTheClient)
{
    Places(QStringLiteral("혜화동"), QStringLiteral("삼청동"));
    dlg->m_nBizId = kBiz;
    dlg->OnBnClickedBizFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("혜화동와(과) 삼청동의 거래처 요금이 등록되었습니다.")});
    EXPECT_EQ(Stored(kHead, ByNames(QStringLiteral("혜화동"), QStringLiteral("삼청동"), kBiz)),
              QStringLiteral("0,13500,0,0,0,0"));
    // The client's fare must not appear as the general fare of the section, which would be the row
    // with biz_id 0.
    EXPECT_EQ(Stored(kHead, ByNames(QStringLiteral("혜화동"), QStringLiteral("삼청동"))), QString());
    // the client's customer is priced with it, another customer is not
    dlg->m_strFareBasic.clear();
    dlg->m_nCustomerId = kBizCustomer;
    dlg->DoDataExchange(false);
    dlg->LookupFare();
    EXPECT_EQ(dlg->Ctl<QLineEdit>(733)->text(), QStringLiteral("13,500"));
    dlg->m_strFareBasic.clear();
    // The test changes only the customer and leaves m_nBizId alone: the price follows the order's
    // customer, not the client the fare was stored for.
    dlg->m_nCustomerId = kPlainCustomer;
    dlg->DoDataExchange(false);
    dlg->LookupFare();
    EXPECT_NE(dlg->Ctl<QLineEdit>(733)->text(), QStringLiteral("13,500"));
}

// This company keys its rows by dong id, so names alone are not enough. Unlike missing names,
// where the first one ends the attempt, both missing codes are told before the failure.
TEST_F(FareTable, FareTypeCompanyWithoutDongIdsIsToldAndNothingIsStored)
{
    dlg->m_nCompanyId = kTypeBranch;
    dlg->m_nFareType = 3;
    Places(QStringLiteral("소공동"), QStringLiteral("명동"));
    const QString before = Rows();
    dlg->OnBnClickedBasicFare();
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("출발동 코드정보가 없습니다."),
                                        QStringLiteral("도착동 코드정보가 없습니다."),
                                        QStringLiteral("저장에 실패하였습니다.")}));
    EXPECT_EQ(Rows(), before);
    // with the ids it is stored under the fare type
    sink.clear();
    Places(QStringLiteral("소공동"), QStringLiteral("명동"), 201, 202);
    dlg->OnBnClickedBasicFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("소공동와(과) 명동의 요금이 등록되었습니다.")});
    EXPECT_EQ(Stored(kTypeBranch, QStringLiteral("by_id AND fare_type = 3 AND start_dong_id = 201 AND dest_dong_id = 202")),
              QStringLiteral("0,13500,0,0,0,0"));
}

TEST_F(FareTable, NewSchemeAsksWithTheServersText)
{
    dlg->m_nCompanyId = kNewBranch;
    dlg->m_nFareType = 80001;
    Places(QStringLiteral("청운동"), QStringLiteral("사직동"), 301, 302);
    dlg->OnBnClickedBasicFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("요금이 저장되었습니다.")});
    EXPECT_EQ(Stored(kNewBranch, QStringLiteral("by_id AND fare_type = 80001 AND start_dong_id = 301")),
              QStringLiteral("0,13500,0,0,0,0"));
    sink.clear();
    Basic(QStringLiteral("16,000"));
    sink.answers = {IDNO};
    dlg->OnBnClickedBasicFare();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("질문"));
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("저장된 요금 13,500원이 있습니다.\n\n16,000원으로 수정하시겠습니까?"));
    // This condition leaves out biz_id, so it names a single row only while no client fare is
    // stored for the section. Keep it ahead of the client part below.
    EXPECT_EQ(Stored(kNewBranch, QStringLiteral("by_id AND fare_type = 80001 AND start_dong_id = 301")),
              QStringLiteral("0,13500,0,0,0,0"));
    // a business client's fare of the new scheme
    sink.clear();
    // The edit still holds the 16,000 that was declined for the general fare, and this is the
    // amount stored for the client.
    dlg->m_nBizId = kBiz;
    dlg->OnBnClickedBizFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("거래처 요금이 저장되었습니다.")});
    EXPECT_EQ(Stored(kNewBranch, QStringLiteral("by_id AND biz_id = %1 AND start_dong_id = 301").arg(kBiz)),
              QStringLiteral("0,16000,0,0,0,0"));
}

// The offer after 접수 changes a stored amount only on a yes to a question
// that names the section and the amount; a section without an amount is
// left to 404.
TEST_F(FareTable, OfferAfterReceivingChangesAStoredAmountOnlyWhenAgreed)
{
    Places(QStringLiteral("사직동"), QStringLiteral("혜화동"));
    // OfferFareTableSave works from the member, so no DoDataExchange is needed before it; the
    // button further down does need one. It returns 0 when there is nothing to offer, -1 when the
    // operator declines and more than 0 when the amount is stored.
    dlg->m_strFareBasic = QStringLiteral("11,000");
    const QString rows = Rows();
    EXPECT_EQ(dlg->OfferFareTableSave(), 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(Rows(), rows);

    dlg->DoDataExchange(false);
    dlg->OnBnClickedBasicFare(); // 404 registers it
    sink.clear();
    const QString where = ByNames(QStringLiteral("사직동"), QStringLiteral("혜화동"));
    ASSERT_EQ(Stored(kHead, where), QStringLiteral("0,11000,0,0,0,0"));
    EXPECT_EQ(dlg->OfferFareTableSave(), 0); // the same amount: nothing to store
    EXPECT_TRUE(sink.boxes.isEmpty());

    dlg->m_strFareBasic = QStringLiteral("12,000");
    sink.answers = {IDNO};
    EXPECT_EQ(dlg->OfferFareTableSave(), -1);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("저장된 값이 있습니다.\n\n수정하시겠습니까?\n \n"
                                                 "요금표의 사직동 → 혜화동 다마 요금을 12,000원으로 바꿉니다."));
    EXPECT_EQ(Stored(kHead, where), QStringLiteral("0,11000,0,0,0,0"));
    sink.answers = {IDYES};
    EXPECT_GT(dlg->OfferFareTableSave(), 0);
    EXPECT_EQ(Stored(kHead, where), QStringLiteral("0,12000,0,0,0,0"));

    sink.clear();
    // 13,000 differs from the stored 12,000, so an equal amount is not what makes the two calls
    // below return 0.
    dlg->m_strFareBasic = QStringLiteral("13,000");
    dlg->m_nCompanyId = kTypeBranch; // other schemes are not offered
    EXPECT_EQ(dlg->OfferFareTableSave(), 0);
    dlg->m_nCompanyId = kNewBranch;
    EXPECT_EQ(dlg->OfferFareTableSave(), 0);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// The server is called directly first, so that the refusal is shown to be its own and not only the
// window's. The calls fall into two groups by how they answer: with a return value, or with one
// row of text.
TEST_F(FareTable, WritesWithoutTheRightAreRefused)
{
    LogInAs(kClerk);
    const QString before = Rows();
    const QString types = Scalar(QStringLiteral("SELECT count(*) FROM new_cost_types"));
    const CDbCall returns[] = {
        CDbCall("ca_SetCostTableInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s')", kHead, 0, 0, 0, 0, 0, 9000, -1,
                QStringLiteral("청운동"), QStringLiteral("명동")),
        CDbCall("ca_SetCostCustomerInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s',%d)", kHead, 0, 1, 0, 2, 0, 9000, -1,
                QStringLiteral("청운동"), QStringLiteral("명동"), kBiz),
        CDbCall("ca_SetCostTableInfoEx(%d,%d,%d,%d,'%s','%s','%s','%s','%s','%s',%d,%d,%d)", kTypeBranch, 0, 9000, -1,
                QStringLiteral("서울"), QStringLiteral("중구"), QStringLiteral("명동"), QStringLiteral("서울"),
                QStringLiteral("중구"), QStringLiteral("필동"), 401, 402, 3),
        CDbCall("ca_PriceCodeSet(%d, '%s', '%s')", kHead, QStringLiteral("몰래요금"), QString()),
    };
    for (const CDbCall& c : returns) {
        EXPECT_EQ(App().ExecReturn(c), 0) << qPrintable(c.Text());
        // Lacking the right is an ordinary answer of 0, not a failed call; the test for another
        // head office expects the opposite.
        EXPECT_FALSE(App().LastCallFailed()) << qPrintable(c.Text());
    }
    const CDbCall texts[] = {
        CDbCall("ca_SetPriceBasic (%d, %d, %d, %d, %d, %d)", kNewBranch, 80001, 0, 401, 402, 9000),
        CDbCall("ca_SetPriceBiz (%d, %d, %d, %d, %d, %d)", kNewBranch, kBiz, 0, 401, 402, 9000),
    };
    for (const CDbCall& c : texts) {
        QString answer;
        CDbStmt st(App());
        st.BindText(&answer, 1024);
        const short rc = App().Exec(st, c);
        ASSERT_TRUE(rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) << qPrintable(c.Text());
        ASSERT_TRUE(st.Fetch());
        st.Close();
        EXPECT_EQ(answer, QStringLiteral("요금표를 수정할 권한이 없습니다.")) << qPrintable(c.Text());
    }
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM new_cost_types")), types);

    // from the window: the check is answered, the store is refused
    Places(QStringLiteral("청운동"), QStringLiteral("명동"));
    dlg->OnBnClickedBasicFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장에 실패하였습니다.")});
    sink.clear();
    dlg->m_nCompanyId = kNewBranch;
    Places(QStringLiteral("청운동"), QStringLiteral("명동"), 401, 402);
    dlg->OnBnClickedBasicFare();
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("경고"));
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("요금표를 수정할 권한이 없습니다."));
    EXPECT_EQ(Rows(), before);
}

TEST_F(FareTable, AnotherHeadOfficesTablesAreNotWritten)
{
    // This operator holds the fare table right, so the refusal must come from the company. ON
    // CONFLICT DO NOTHING lets a row that is already there stand.
    Sql(QStringLiteral("INSERT INTO operators (user_id, company_id, login_id, name, right_fare_table) "
                       "VALUES (910003, %1, 'other_editor', '남의담당', true) ON CONFLICT DO NOTHING")
            .arg(kOtherHead));
    LogInAs(910003);
    const QString before = Rows();
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_SetCostTableInfo(%d,%d,%d,%d,%d,%d,%d,%d,'%s','%s')", kHead, 0, 0, 0, 0, 0,
                                       9000, -1, QStringLiteral("청운동"), QStringLiteral("명동"))),
              0);
    // Here the call itself fails, in contrast to the clerk's plain 0; the return value alone would
    // not tell the two apart.
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_EQ(Rows(), before);
}

} // namespace
