// The distance fares of the fare table editor on the fare fixture's
// database: the grid's row texts, add, overwrite after the question, Cancel,
// the delete's three messages, a failed probe, the writes refused without
// the right, the kind radios, and what the server's fare makes of them.
#include "districtfares/DistrictFixture.h"

#include "controls/CRecordDistanceCostTable.h"
#include "fares/CDlgCostTable.h"
#include "platform/CReportRecordItem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace fare;

namespace {

// An empty caption still adds its separator, so the fifth cell of a basic fare shows only as the
// bar at the end: "5 Km|10,000 원|...|기본요금|" is five cells, the last one empty.
QString Cells(const CReportRecord* r)
{
    QStringList cells;
    for (int i = 0; i < r->GetItemCount(); ++i)
        cells << r->GetItem(i)->GetCaption(nullptr);
    return cells.join(QLatin1Char('|'));
}

TEST(DistanceRows, CellsShowTheFareInWords)
{
    struct Case { int fare, km, add, step, basic; const char *a, *b, *cells; };
    // The numbers run fare, km, added fare, step, while the first cell shows the km. The kind cell
    // reads 기본요금 for 1 and for 2, and 지역간요금 for 0. The region cell is empty only when both names
    // are empty: one name alone keeps the arrow, as in "서울 <-> ". The km get a thousands separator
    // too, so 1200 gives "1,200 Km".
    const Case cases[] = {
        {10000, 5, 1000, 2, 1, "", "", "5 Km|10,000 원|2 Km초과당 1,000 원 추가|기본요금|"},
        {25000, 20, 1500, 5, 0, "서울", "경기", "20 Km|25,000 원|5 Km초과당 1,500 원 추가|지역간요금|서울 <-> 경기"},
        {1234567, 1200, 0, 0, 0, "", "", "1,200 Km|1,234,567 원|0 Km초과당 0 원 추가|지역간요금|"},
        {8000, 3, 700, 1, 0, "서울", "", "3 Km|8,000 원|1 Km초과당 700 원 추가|지역간요금|서울 <-> "},
        {8000, 3, 700, 1, 2, "", "인천", "3 Km|8,000 원|1 Km초과당 700 원 추가|기본요금| <-> 인천"},
    };
    for (const Case& c : cases) {
        const CRecordDistanceCostTable row(7, c.fare, c.km, c.add, c.step, c.basic, QString::fromUtf8(c.a),
                                           QString::fromUtf8(c.b));
        EXPECT_EQ(Cells(&row), QString::fromUtf8(c.cells));
        EXPECT_EQ(row.m_nID, 7);
    }
}

// Each test gets a fresh dialog, already loaded. The base fixture's login can write fares: rows
// saved without a further LogInAs carry kEditor in changed_by.
class DistanceFares : public DistrictTest {
protected:
    void SetUp() override
    {
        DistrictTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so without this check
        // the dialog would be built on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        dlg = std::make_unique<CDlgCostTable>(App());
        // Called directly, so the lists and the grid are filled without running the dialog
        // modally.
        dlg->OnInitDialog();
    }
    void TearDown() override
    {
        // The dialog was built on App(), so it goes before the base fixture tears down its own
        // state.
        dlg.reset();
        DistrictTest::TearDown();
    }

    // base km, base fare, extra km, extra fare
    void Form(int km, int fare, int extraKm, int extraFare)
    {
        // Only the four inputs are set. The kind and the two regions stay as the radios and lists
        // have them, so a test that needs others chooses them itself. Form(10, 20000, 3, 2000)
        // means 20,000 up to 10 km, then 2,000 for each 3 km begun.
        dlg->BaseKmEdit()->setText(QString::number(km));
        dlg->BaseFareEdit()->setText(QString::number(fare));
        dlg->ExtraKmEdit()->setText(QString::number(extraKm));
        dlg->ExtraFareEdit()->setText(QString::number(extraFare));
    }
    QStringList GridRows() const
    {
        QStringList rows;
        CReportModel* m = dlg->DistanceGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            rows << Cells(m->GetRecord(i));
        return rows;
    }
    static QString Stored()
    {
        // Rows come in the order of their ids, so a fare just added is the last one and the tests
        // can compare the end of the text. Empty regions leave a bare "-". string_agg over no rows
        // is NULL, which COALESCE turns into an empty text.
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(format('%s/%s/%s/%s/%s/%s-%s:%s', base_km, base_fare, "
                                     "extra_km, extra_fare, kind, region1, region2, changed_by), ',' ORDER BY "
                                     "distance_id), '') FROM fare_distances WHERE company_id = %1")
                          .arg(kHead));
    }
    // Finds a row by its whole text, null if none matches. The record belongs to the grid's model,
    // so use it before an action that reloads the grid.
    CReportRecord* RowOf(const QString& cells) const
    {
        CReportModel* m = dlg->DistanceGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (Cells(m->GetRecord(i)) == cells)
                return m->GetRecord(i);
        return nullptr;
    }

    std::unique_ptr<CDlgCostTable> dlg;
};

TEST_F(DistanceFares, OpeningListsProvincesWithoutSelectionAndTheCompanysFares)
{
    EXPECT_TRUE(dlg->RegionKindRadio()->isChecked());
    for (QComboBox* list : {dlg->Region1List(), dlg->Region2List()}) {
        // Index 2 is 인천; later tests select that province by this position.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(2), QStringLiteral("인천"));
        // With no selection the current text is empty. That is why a pair fare saved right after
        // opening is stored with two empty regions.
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_TRUE(list->isEnabled());
    }
    // kHead's two fares, the branch's not.
    EXPECT_EQ(GridRows(), (QStringList{QStringLiteral("5 Km|10,000 원|2 Km초과당 1,000 원 추가|기본요금|"),
                                       QStringLiteral("20 Km|25,000 원|5 Km초과당 1,500 원 추가|지역간요금|서울 <-> 경기")}));
}

TEST_F(DistanceFares, KindRadiosClearOrSelectTheRegionLists)
{
    dlg->show();
    // Going to the basic kind clears and disables both lists. Coming back does not restore the
    // empty selection of the opening: both lists then stand on their first province, 서울.
    dlg->BasicKindRadio()->click();
    for (QComboBox* list : {dlg->Region1List(), dlg->Region2List()}) {
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_FALSE(list->isEnabled());
    }
    // The same numbers are stored in the kind column: 1 for a basic fare, 0 for a region pair.
    EXPECT_EQ(dlg->m_nDistanceKind, 1);
    dlg->RegionKindRadio()->click();
    for (QComboBox* list : {dlg->Region1List(), dlg->Region2List()}) {
        EXPECT_EQ(list->currentText(), QStringLiteral("서울"));
        EXPECT_TRUE(list->isEnabled());
    }
    EXPECT_EQ(dlg->m_nDistanceKind, 0);
}

TEST_F(DistanceFares, SaveAddsThenOverwritesAfterTheQuestionAndCancelKeepsTheFare)
{
    const int operatorId = kEditor;
    // A pair fare right after opening: no region selected yet, two empty texts.
    Form(10, 20000, 3, 2000);
    dlg->DistanceSaveButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장하였습니다")});
    // The mask keeps the icon bits apart from the button bits. value(0) gives a default box if
    // none was shown, so the check fails without reading past the end.
    EXPECT_EQ(sink.boxes.value(0).type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    // The comma in front means that other fares precede this one, so the save added a row and left
    // the earlier ones.
    EXPECT_TRUE(Stored().endsWith(QStringLiteral(",10/20000/3/2000/0/-:%1").arg(operatorId))) << qPrintable(Stored());
    EXPECT_EQ(GridRows().size(), 3);

    // The same key with other amounts: the question, OK overwrites it.
    sink.clear();
    // Base km, kind and regions are as before. The extra km goes from 3 to 4 and the question
    // still comes, so that value does not make it a different fare.
    Form(10, 21000, 4, 2500);
    dlg->DistanceSaveButton()->click();
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("이미 저장된 값이 있습니다.\n\n현재의 값으로 수정하시겠습니까?"),
                                         QStringLiteral("수정하였습니다")}));
    // The low four bits hold the buttons. No answer was queued here and the overwrite went
    // through, so the sink answers OK unless told otherwise.
    EXPECT_EQ(sink.boxes.value(0).type & 0xF, unsigned(MB_OKCANCEL));
    EXPECT_TRUE(Stored().endsWith(QStringLiteral(",10/21000/4/2500/0/-:%1").arg(operatorId))) << qPrintable(Stored());
    EXPECT_EQ(GridRows().size(), 3);

    // Cancel: nothing stored, the grid as it was.
    sink.clear();
    sink.answers << IDCANCEL;
    const QString before = Stored();
    dlg->DistanceGrid()->GetModel()->GetRecord(0)->SetVisible(false); // a mark a reload would drop
    Form(10, 99000, 9, 9000);
    dlg->DistanceSaveButton()->click();
    EXPECT_EQ(sink.texts().size(), 1);
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(dlg->DistanceGrid()->GetModel()->GetRecord(0)->IsVisible());
    EXPECT_EQ(dlg->BaseFareEdit()->text(), QStringLiteral("99000")); // the inputs keep their values
}

TEST_F(DistanceFares, BasicKindStoresEmptyRegionsAndPairsStoreTheSelectedProvinces)
{
    // This kind is chosen already, but the click still runs the handler, which puts both lists on
    // 서울. Only the second list then has to change to give 서울-인천.
    dlg->RegionKindRadio()->click();
    dlg->Region2List()->setCurrentIndex(2);
    Form(7, 9000, 1, 500);
    dlg->DistanceSaveButton()->click();
    // The switch clears the lists, so the 서울-인천 of the previous save does not get into the basic
    // fare, which is stored with "-".
    dlg->BasicKindRadio()->click();
    Form(8, 9500, 1, 500);
    dlg->DistanceSaveButton()->click();
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("저장하였습니다"), QStringLiteral("저장하였습니다")}));
    EXPECT_TRUE(Stored().endsWith(QStringLiteral(",7/9000/1/500/0/서울-인천:%1,8/9500/1/500/1/-:%1").arg(kEditor)))
        << qPrintable(Stored());
    EXPECT_TRUE(GridRows().contains(QStringLiteral("7 Km|9,000 원|1 Km초과당 500 원 추가|지역간요금|서울 <-> 인천")));
}

TEST_F(DistanceFares, DeleteReportsEachOutcome)
{
    // No row selected: the hint, nothing sent.
    const QString before = Stored();
    dlg->DistanceDeleteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제할 거리요금을 클릭하고 삭제 버튼을 클릭하십시오.")});
    EXPECT_EQ(Stored(), before);

    // A row gone from the server since the load: -100, the same hint.
    const QString pairRow = QStringLiteral("20 Km|25,000 원|5 Km초과당 1,500 원 추가|지역간요금|서울 <-> 경기");
    CReportRecord* pair = RowOf(pairRow);
    ASSERT_NE(pair, nullptr);
    // The id is read while the row is still in the grid; the delete below reloads the grid and the
    // row goes.
    const int pairId = static_cast<CRecordDistanceCostTable*>(pair)->m_nID;
    Sql(QStringLiteral("DELETE FROM fare_distances WHERE distance_id = %1").arg(pairId));
    // The delete acts on the focused row, and the grid still shows this one because nothing has
    // reloaded it since the SQL delete.
    dlg->DistanceGrid()->SetFocusedRecord(pair);
    sink.clear();
    dlg->DistanceDeleteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제할 거리요금을 클릭하고 삭제 버튼을 클릭하십시오.")});
    EXPECT_FALSE(GridRows().contains(pairRow)); // reloaded

    // Without the right: the failure.
    LogInAs(kClerk);
    // The pair fare is gone after the reload, so record 0 is the basic fare. The dialog stays open
    // through the change of login, and the refusal follows the new login.
    CReportRecord* basic = dlg->DistanceGrid()->GetModel()->GetRecord(0);
    dlg->DistanceGrid()->SetFocusedRecord(basic);
    sink.clear();
    dlg->DistanceDeleteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("거리요금이 삭제에 실패하였습니다.")});
    EXPECT_EQ(GridRows().size(), 1);

    // With it: deleted.
    LogInAs(kEditor);
    // The row is fetched again and the earlier pointer not reused, since a delete can replace the
    // grid's records.
    dlg->DistanceGrid()->SetFocusedRecord(dlg->DistanceGrid()->GetModel()->GetRecord(0));
    sink.clear();
    dlg->DistanceDeleteButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("거리요금이 삭제 되었습니다.")});
    EXPECT_TRUE(GridRows().isEmpty());
    EXPECT_EQ(Stored(), QString());
}

TEST_F(DistanceFares, WritesWithoutTheRightOrForAnotherOfficeAreRefused)
{
    LogInAs(kClerk);
    const QString before = Stored();
    Form(12, 30000, 2, 1000);
    dlg->DistanceSaveButton()->click();
    // This is the message of a failed save and not that of a failed probe, so the clerk may look a
    // fare up but not write one.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("저장에 실패하였습니다")});
    EXPECT_EQ(Stored(), before);

    // Another head office's company: refused by the session, nothing stored.
    LogInAs(kEditor);
    // The service is called without the dialog, so that the test can pass company and fare ids of
    // its own choice.
    CFareService fares(App());
    CFareService::tagDistanceFare f;
    f.nBaseKm = 3;
    f.nBaseFare = 1000;
    f.nKind = 1;
    const auto foreign = fares.SaveDistanceFare(kOtherHead, f, 0, QStringLiteral("요금담당"));
    // A company outside the session makes the call itself fail. For one's own company with a wrong
    // fare id, further down, the call succeeds and the refusal is in the returned value.
    EXPECT_TRUE(foreign.CallFailed());
    const auto foreignDel = fares.DeleteDistanceFare(kOtherHead, 1, QStringLiteral("요금담당"));
    EXPECT_TRUE(foreignDel.CallFailed());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM fare_distances WHERE company_id = %1").arg(kOtherHead)),
              QStringLiteral("0"));
    // Another company's fare id cannot be overwritten through one's own company.
    const int branchFare = Scalar(QStringLiteral("SELECT distance_id FROM fare_distances WHERE company_id = %1")
                                      .arg(kTypeBranch)).toInt();
    // The third argument is the id of the fare to overwrite, and 0 comes back when it is not this
    // company's. The delete answers -100, the same as for a row that no longer exists.
    EXPECT_EQ(fares.SaveDistanceFare(kHead, f, branchFare, QString()).Value(), 0);
    EXPECT_EQ(fares.DeleteDistanceFare(kHead, branchFare, QString()).Value(), -100);
}

TEST_F(DistanceFares, AFailedProbeStopsTheSave)
{
    const QString before = Stored();
    // The probe fails on the server; the add must not run blind.
    Sql(QStringLiteral("ALTER FUNCTION ca_GetDistanceCostAdd(integer, integer, integer, text, text) RENAME TO "
                       "ca_getdistancecostadd_gone"));
    // With the function renamed the probe fails, which is not the same as finding no fare: that
    // answer would let the save go on and add one, perhaps a duplicate.
    Form(10, 20000, 3, 2000);
    dlg->DistanceSaveButton()->click();
    ASSERT_FALSE(sink.texts().isEmpty());
    // Only the last box is compared, so boxes that report the failed call itself may come before
    // it.
    EXPECT_EQ(sink.texts().last(), QStringLiteral("저장된 거리요금을 확인하지 못하여 저장하지 않았습니다.\n다시 저장해 주세요."));
    EXPECT_EQ(Stored(), before);
}

// What the order's fare makes of the distance fares: the region pair in
// either direction before the basic fare, a partial step counting whole.
TEST_F(DistanceFares, ServerPricesByRegionPairBeforeBasicFare)
{
    dlg->RegionKindRadio()->click();
    dlg->Region2List()->setCurrentIndex(2); // 서울 <-> 인천
    Form(10, 20000, 3, 2000);
    dlg->DistanceSaveButton()->click();
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("저장하였습니다")});

    struct Case { int km; const char *from, *to; int basic; };
    // The pair fare is 20,000 to 10 km, then 2,000 per 3 km begun. 13 km is 3 over, one step,
    // 22,000; 14 km is 4 over, two steps, 24,000. The basic fare at 10 km is 5 over, which counts
    // as three steps of 2 km, so 13,000; 11 km is 6 over, also three. At 0 km the base fare still
    // applies in full.
    const Case cases[] = {
        {5, "서울", "인천", 20000},  {10, "서울", "인천", 20000}, {11, "서울", "인천", 22000},
        {11, "인천", "서울", 22000}, {13, "서울", "인천", 22000}, {14, "서울", "인천", 24000},
        // no pair fare: kHead's basic fare, 10,000 to 5 km, then 1,000 per 2 km begun
        {5, "서울", "부산", 10000},  {10, "서울", "부산", 13000}, {11, "서울", "부산", 13000},
        {5, "", "", 10000},          {0, "서울", "인천", 20000},
    };
    // The two dong names stand for no known dong, so the price has to come from the distance
    // fares.
    for (const Case& c : cases)
        EXPECT_EQ(Price(kHead, 0, QStringLiteral("없는동"), QStringLiteral("모르는동"), c.km, QString::fromUtf8(c.from),
                        QString::fromUtf8(c.to)),
                  c.basic)
            << c.km << " km " << c.from << "-" << c.to;
}

} // namespace
