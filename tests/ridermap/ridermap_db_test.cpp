// The rider control map against the real database: the area boxes on the
// area tables, and dispatch from the map through the server's dispatch.
#include "RiderMapFixture.h"

#include "controls/CRecordDetect.h"
#include "core/CObjOrder.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CDispatchService.h"
#include "web/CMapScript.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace ridermap;

// Runs the rider control window against the seeded database, so an area choice or a dispatch is
// judged by the rows it reads or leaves behind. SetUp first lifts rider and company restrictions
// that could get in the way of a dispatch. A dispatch test then inserts an order, opens the
// window, and has Choose bring the order from the table into the document and from there into the
// window's list. DispatchOrder asks through the message sink, and the test reads the tables
// directly, so the document's own copy cannot hide a wrong result.
class RiderMapDb : public RiderMapTest {
protected:
    void SetUp() override
    {
        RiderMapTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked again before the SQL below runs.
        if (HasFatalFailure())
            return;
        Sql("UPDATE rider_status SET on_duty = true");
        // GREATEST only lifts balances that are too low: with a base_charge of 1000, a balance of
        // 500 becomes 1000 and one of 3000 stays.
        Sql("UPDATE riders SET retired = false, limited = false, pda_block = false, share_block = false, "
            "own_order_limit = 0, share_order_limit = 0, balance = GREATEST(balance, base_charge)");
        Sql("DELETE FROM company_cutoffs");
    }
    static int RiderOf(int company, int no)
    {
        return Scalar(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = %1 AND rider_no = %2")
                          .arg(company).arg(no)).toInt();
    }
    static int NewOrder()
    {
        // The order starts in state 2, the state the window sees before a dispatch; rider_id is
        // left out of the insert and reads back as 0, as in "2/0".
        return Scalar(QStringLiteral(
                          "INSERT INTO tbOrder (company_id, state, cutoff_company_id, start_place, dest_place, start_dong,"
                          " dest_dong, start_x, start_y, total_fare, customer_name) VALUES (%1, 2, 10, '역삼동', '서교동',"
                          " '역삼동', '서교동', 300000, 550000, 12000, '고객') RETURNING order_id").arg(kOwn))
            .toInt();
    }
    static QString OrderRow(int orderID)
    {
        // State and rider in one string let one comparison check both, for example 3/41 for rider
        // 41 on an order in state 3.
        return Scalar(QStringLiteral("SELECT state || '/' || rider_id FROM tbOrder WHERE order_id = %1").arg(orderID));
    }
    // The order listed and chosen in the waiting orders, the rider chosen.
    void Choose(int orderID, int riderID)
    {
        doc->ReloadOrder(quint32(orderID));
        // An ASSERT here leaves Choose only, and the calling test runs on.
        ASSERT_TRUE(doc->FindOrder(orderID));
        // The window builds its list from the document, so ReloadOrder has to come first.
        dlg->LoadReceivedOrders();
        CReportModel* m = dlg->OrderGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (static_cast<CRecordDetectOrder*>(m->GetRecord(i))->m_nOrderID == orderID)
                dlg->OnOrderClicked(m->GetRecord(i));
        ASSERT_NE(dlg->SelectedOrder(), nullptr);
        // The rider is chosen by setting the fields directly, so no rider list has to be loaded;
        // the number 1 matches RiderOf(kOwn, 1) in the callers.
        dlg->m_nSelRiderID = riderID;
        dlg->m_nSelRiderNo = 1;
    }
};

TEST_F(RiderMapDb, AreaBoxesFollowTheChoices)
{
    Open();
    QComboBox* province = dlg->Combo(CDlgRiderDetect::IDC_PROVINCE);
    QStringList names;
    for (int i = 0; i < province->count(); ++i)
        names << province->itemText(i);
    EXPECT_EQ(names.value(0), QStringLiteral("선택"));
    EXPECT_TRUE(names.contains(QStringLiteral("서울")));
    EXPECT_TRUE(names.contains(QStringLiteral("충북")));
    EXPECT_FALSE(names.contains(QStringLiteral("충남")));
    EXPECT_EQ(names.size(), 17); // "선택" and 16 provinces
    EXPECT_EQ(dlg->Combo(CDlgRiderDetect::IDC_DISTRICT)->count(), 1);

    province->setCurrentIndex(province->findText(QStringLiteral("서울")));
    dlg->OnProvinceChanged();
    QComboBox* district = dlg->Combo(CDlgRiderDetect::IDC_DISTRICT);
    // The box held one entry with no province chosen, so 26 is that entry and 25 districts.
    EXPECT_EQ(district->count(), 26);
    EXPECT_EQ(district->currentIndex(), 0);
    district->setCurrentIndex(district->findText(QStringLiteral("강남구")));
    // findText gives -1 for a missing name; above 0 rules that out along with the first entry.
    ASSERT_GT(district->currentIndex(), 0);
    dlg->OnDistrictChanged();
    QComboBox* dong = dlg->Combo(CDlgRiderDetect::IDC_DONG);
    EXPECT_EQ(dong->count(), 12);
    dong->setCurrentIndex(dong->findText(QStringLiteral("역삼동")));
    ASSERT_GT(dong->currentIndex(), 0);
    scripts.clear();
    dlg->OnDongChanged();
    const QString where = Scalar(QStringLiteral(
        "SELECT x || ',' || y FROM area_dong WHERE name = '역삼동'"));
    EXPECT_EQ(QStringLiteral("%1,%2").arg(dlg->m_ptDong.x()).arg(dlg->m_ptDong.y()), where);
    EXPECT_EQ(scripts, QStringList{CMapScript::MoveMarker(dlg->m_ptDong.x(), dlg->m_ptDong.y())});
    // with no order double-clicked the circle goes round the dong
    scripts.clear();
    dlg->OnRadius(1);
    EXPECT_EQ(scripts, QStringList{CMapScript::AddCircle(dlg->m_ptDong.x(), dlg->m_ptDong.y(), 2000)});

    // a district of another province empties the dong box
    province->setCurrentIndex(province->findText(QStringLiteral("제주")));
    dlg->OnProvinceChanged();
    EXPECT_EQ(district->count(), 1);
    EXPECT_EQ(dong->count(), 1);

    // a dong without a point leaves the map alone; the district id goes quoted
    CDispatchService service(App());
    // No area has the id -5: the point lookup reports kNoRow, while the list lookup just gives an
    // empty list.
    EXPECT_EQ(service.AreaDongPoint(-5).Code(), CResult<QPoint>::kNoRow);
    EXPECT_TRUE(service.AreaDongs(-5).Value().empty());
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
}

TEST_F(RiderMapDb, DispatchFromTheMapAndASecondClientSeesIt)
{
    CPloverApp other;
    other.m_dbConfig = App().m_dbConfig;
    // The copied settings carry the first client's token, so the second client's own one has to
    // replace it before ConnectDatabase.
    other.m_dbConfig.sessionToken = TestDatabase::IssueSessionToken(DbName(), App().m_nUserID);
    ASSERT_TRUE(other.ConnectDatabase());
    other.m_nCompanyCode = kOwn;
    other.m_company.m_nGroupCode = App().m_company.m_nGroupCode;
    CPloverDoc otherDoc(other);

    const int rider = RiderOf(kOwn, 1);
    ASSERT_GT(rider, 0);
    const int id = NewOrder();
    Open();
    Choose(id, rider);
    QList<int> reloaded;
    dlg->m_fnReloadOrder = [&](int orderID) { reloaded << orderID; };
    // The name sent is not the one recorded.
    App().m_strUserName = QStringLiteral("아무개");
    sink.clear();
    dlg->DispatchOrder();

    ASSERT_GE(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("확인"));
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("역삼동 -> 서교동 오더에 0번  기사를 배차하시겠습니까?"));
    EXPECT_EQ(sink.boxes.size(), 1) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(OrderRow(id), QStringLiteral("3/%1").arg(rider));
    EXPECT_GE(Scalar(QStringLiteral("SELECT count(*) FROM tbSendLog WHERE log_type = 16 AND value2 = %1").arg(id))
                  .toInt(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1 AND kind = 'pda'").arg(id)),
              QStringLiteral("1"));
    const QString operatorName =
        Scalar(QStringLiteral("SELECT name FROM operators WHERE user_id = %1").arg(App().m_nUserID));
    // DISTINCT folds the log rows to one name only if they all carry the same one; a second name
    // would show up after a comma.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(DISTINCT operator_name, ',') FROM tbOrderLog WHERE order_id = %1")
                         .arg(id)),
              operatorName);
    // Without this the check above could pass for an operator who really had the typed name.
    EXPECT_NE(operatorName, QStringLiteral("아무개"));
    // a row came back: the board learns of it from the send log
    EXPECT_TRUE(reloaded.isEmpty());
    EXPECT_EQ(dlg->m_nSelRiderID, 0);
    EXPECT_EQ(dlg->m_nSelRiderNo, 0);
    EXPECT_NE(dlg->SelectedOrder(), nullptr);

    // Setting the last refresh back 60 seconds puts the dispatch inside the span that
    // LoadChangedOrders asks for.
    other.m_dtLastRefresh = QDateTime::currentDateTime().addSecs(-60);
    otherDoc.LoadChangedOrders(false);
    ASSERT_TRUE(otherDoc.FindOrder(id));
    EXPECT_EQ(otherDoc.FindOrder(id)->m_nState, 3);
    EXPECT_EQ(otherDoc.FindOrder(id)->m_nRiderID, rider);
}

TEST_F(RiderMapDb, AnOrderChangedMeanwhileIsRefused)
{
    const int rider = RiderOf(kOwn, 1);
    const int id = NewOrder();
    Open();
    Choose(id, rider);
    // Changed straight in the table, so the window still holds state 2 while the row is at 0.
    Sql(QStringLiteral("UPDATE tbOrder SET state = 0 WHERE order_id = %1").arg(id));
    sink.clear();
    sink.answers = {IDYES};
    dlg->DispatchOrder();
    ASSERT_EQ(sink.boxes.size(), 2) << qPrintable(sink.texts().join('|'));
    EXPECT_EQ(sink.boxes[1].caption, QStringLiteral("배차실패"));
    EXPECT_EQ(sink.boxes[1].text, QStringLiteral("수정 작업 이전에 상태가 변경 되었습니다. 오더를 확인해 주세요"));
    EXPECT_EQ(sink.boxes[1].type & MB_ICONMASK, unsigned(MB_ICONERROR));
    EXPECT_EQ(OrderRow(id), QStringLiteral("0/0"));
    EXPECT_EQ(dlg->m_nSelRiderID, rider); // nothing else changes
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rider_messages WHERE order_id = %1").arg(id)),
              QStringLiteral("0"));

    // No: nothing is sent
    Sql(QStringLiteral("UPDATE tbOrder SET state = 2 WHERE order_id = %1").arg(id));
    // The document must see state 2 again, so that the answer No is the one thing that stops this
    // second try.
    doc->ReloadOrder(quint32(id));
    ASSERT_TRUE(doc->FindOrder(id));
    ASSERT_EQ(doc->FindOrder(id)->m_nState, 2);
    sink.clear();
    sink.answers = {IDNO};
    dlg->DispatchOrder();
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(OrderRow(id), QStringLiteral("2/0"));
}

TEST_F(RiderMapDb, ServerChecksTheSessionFirst)
{
    // Without a bound session the functions refuse.
    App().m_dbConfig.sessionToken.clear();
    UseOfficeLogin(kOwn);
    CDispatchService service(App());
    sink.clear();
    EXPECT_FALSE(service.AreaProvinces());
    tagRiderDispatch d;
    d.nOrderID = NewOrder();
    // The seen state matches the new row, so a changed order cannot be the reason for the refusal.
    d.nSeenState = 2;
    d.nRider = RiderOf(kOwn, 1);
    EXPECT_FALSE(service.DispatchFromMap(d));
    EXPECT_EQ(OrderRow(d.nOrderID), QStringLiteral("2/0"));
}

} // namespace
