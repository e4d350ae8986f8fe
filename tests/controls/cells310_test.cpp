/*
 * Checks grid cells that display companies, riders, tracking, payment flags, order states and
 * sharing by comparing their captions, icons, tooltips and sort keys with tables of expected
 * values. The fixture builds an application and a document in memory, fills the document's maps by
 * hand and installs one source object that the cells reach through a static pointer. Many cells
 * hold little more than an id, so a test can change the map or the clock and then ask the same
 * cell again. Storing exchanges are run on cells directly, because they recompute what a cell
 * shows. The last test puts the cells in a report model and takes a row through bytes and back.
 */
#include "controls/CDocCellSources.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemHomeIcons.h"
#include "controls/CMessageRecordItemRider.h"
#include "controls/CMessageRecordItemRiderDetect.h"
#include "controls/CMessageRecordItemShare.h"
#include "controls/CMessageRecordItemState.h"
#include "controls/CMessageRecordRiderGroup.h"
#include "controls/MessageRecordItems.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjRiderGroup.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportPropExchange.h"
#include "platform/CReportRecord.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QIcon>

namespace {

// A document whose caches the tests fill directly, and a clock they move.
class DocCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures the fixture and reads the member at each call, so a test that
        // assigns a new time to it changes order ages without installing the clock again.
        sources.SetClock([this] { return now; });
        CCellSources::SetCurrent(&sources);
        // Tracking cells compare a rider's centre with this code: a rider of centre 10 gets icons
        // 0, 1 or 4, and one of centre 11 gets 2, 3 or 5.
        app.m_company.m_nCenterCode = 10;
        // Fills reasons 0 to 8 only. The state tests rely on this: 8 gives "사유8", 9 gives a fixed
        // text that is not in this array, and 10 and -1 give an empty tooltip.
        for (int i = 0; i < 9; ++i)
            app.m_strCancelReasons[size_t(i)] = QStringLiteral("사유%1").arg(i);
    }
    // The pointer is static and outlives the test, while the source object is a member of the
    // fixture. TearDown runs before the members are destroyed, so the pointer is cleared while its
    // target still exists.
    void TearDown() override { CCellSources::SetCurrent(nullptr); }

    // Returns a reference to the object owned by the map of all companies. It stays valid until
    // that entry is erased or the same id is added again, since that replaces the object.
    CObjCompany& AddCompany(int id, const QString& name, bool own)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_strName = name;
        c->m_strTel = "0212345678";
        c->m_strCancelTel = "0298765432";
        c->m_strFax = "0311112222";
        CObjCompany& ref = *c;
        doc.m_mapAllCompany[id] = std::move(c);
        if (own) {
            // The second map gets its own copy, so a later change through the returned reference
            // does not reach it. Riders of a company added with own set to false are drawn with
            // the "◆" mark.
            auto copy = std::make_unique<CObjCompany>(ref);
            doc.m_mapOurCompany[id] = std::move(copy);
        }
        return ref;
    }
    // The caller picks the map, because a rider can have one object in the rider map and a
    // separate one under the same id in the tracking map. The reference lasts as long as that map
    // entry.
    CObjRider& AddRider(COwnMap<CObjRider>& map, int id, int companyId, int no, const QString& name)
    {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_nCompanyID = companyId;
        r->m_nRiderNo = no;
        r->m_strName = name;
        r->m_strPhone = "01012345678";
        r->m_strPdaPhone = "01087654321";
        CObjRider& ref = *r;
        map[id] = std::move(r);
        return ref;
    }

    // Members are built in this order and destroyed in reverse. The document needs the
    // application, and the sources need both, so the order must stay.
    CPloverApp app;
    CPloverDoc doc{app};
    CDocCellSources sources{app, doc};
    QDateTime now{QDate(2026, 3, 14), QTime(12, 0, 0)};
};

// ---- company cell ----

TEST_F(DocCells, CompanyCaptionAndTooltipFollowTheCompanyMap)
{
    CObjCompany& company = AddCompany(5, "퀵서울", false);
    struct Case { int id; QString caption, tooltip; };
    // Id 0 is the total row, with a caption but no tooltip, while unknown id 99 has no caption and
    // a "-" tooltip. Phone numbers are split by area code: 0212345678 after two digits, 0311112222
    // after three.
    const Case cases[] = {
        {0, "합 계", ""},
        {5, "퀵서울", "회사명 : 퀵서울\r\n대표번호 : 02-1234-5678\r\n캔슬번호 : 02-9876-5432\r\nFAX번호 : 031-111-2222"},
        {99, "", "-"},
    };
    for (const Case& c : cases) {
        CMessageRecordItemCompany cell(c.id, 1);
        EXPECT_EQ(cell.GetCaption(nullptr), c.caption) << c.id;
        EXPECT_EQ(cell.GetTooltip(), c.tooltip) << c.id;
        EXPECT_EQ(cell.GetSortPriority(), -1);
    }
    EXPECT_EQ(doc.m_mapAllCompany.size(), 1u); // the missing id added no entry

    // A reloaded company shows at the next redraw; the setter moves the key.
    CMessageRecordItemCompany cell(5, 0);
    company.m_strName = "퀵부산";
    EXPECT_EQ(cell.GetCaption(nullptr), "퀵부산");
    EXPECT_TRUE(cell.GetTooltip().startsWith("회사명 : 퀵부산\r\n"));
    cell.SetCompany(0);
    EXPECT_EQ(cell.GetCaption(nullptr), "합 계");
    EXPECT_EQ(cell.GetTooltip(), "");
}

// ---- rider cell ----

TEST_F(DocCells, RiderCaptionsByCompanyMarksAndMissingRiders)
{
    AddCompany(1, "본사", true);
    AddCompany(2, "협력사", false);
    AddRider(doc.m_mapRider, 100, 1, 12, "기사A");
    AddRider(doc.m_mapRider, 200, 2, 12, "기사A");
    AddRider(doc.m_mapRider, 300, 1, 12, "기사A");
    AddRider(doc.m_mapRider, 400, 1, 12, "기사A");
    // The letters before the name come from the tracking map, not the rider map. Riders 100 and
    // 200 have a position of 5 and both flags at 0 and get "IG"; rider 400 has its position left
    // alone and one flag cleared and gets neither letter.
    CObjRider& tracked = AddRider(doc.m_mapActiveRider, 100, 1, 12, "기사A");
    tracked.m_nPosX = 5;
    tracked.m_bKindFlag = tracked.m_bKindFlag2 = 0;
    CObjRider& tracked2 = AddRider(doc.m_mapActiveRider, 200, 2, 12, "기사A");
    tracked2.m_nPosX = 5;
    tracked2.m_bKindFlag = tracked2.m_bKindFlag2 = 0;
    CObjRider& onlyKind = AddRider(doc.m_mapActiveRider, 400, 1, 12, "기사A");
    onlyKind.m_bKindFlag = 0; // the other flag still set: no "I"

    struct Case { int id; QString caption, tooltipStart; };
    // A missing positive id is drawn as deleted, a negative one has an empty caption but the same
    // no-data tooltip, and id 0 is blank in both. The tooltip repeats the "IG" letters before the
    // name but leaves out the number.
    const Case cases[] = {
        {100, "12-IG기사A", "소속사 : 본사\r\n사   번 : 12\r\n이   름 : IG기사A\r\n"},
        {200, "◆12-IG기사A", "소속사 : 협력사\r\n"},
        {300, "12-기사A", "소속사 : 본사\r\n사   번 : 12\r\n이   름 : 기사A\r\n"}, // no tracking entry
        {400, "12-기사A", "소속사 : 본사\r\n"},
        {0, "", ""},
        {777, "(삭제)", "기사정보없음"},
        {-5, "", "기사정보없음"},
    };
    for (const Case& c : cases) {
        // With an empty phone the constructor does not keep the name either, so rider 777 gets the
        // plain no-data tooltip here. The cell after the loop passes a phone as well and therefore
        // shows its name.
        CMessageRecordItemRider cell(c.id, 1, "ignored", "", "", 0);
        EXPECT_EQ(cell.GetCaption(nullptr), c.caption) << c.id;
        if (c.tooltipStart.isEmpty())
            EXPECT_EQ(cell.GetTooltip(), "") << c.id;
        else
            EXPECT_TRUE(cell.GetTooltip().startsWith(c.tooltipStart)) << c.id << " " << qPrintable(cell.GetTooltip());
    }

    // A missing rider with row texts shows them in the short tooltip.
    CMessageRecordItemRider texts(777, 1, "이름", "0101234", "", 0);
    EXPECT_EQ(texts.GetCaption(nullptr), "(삭제)");
    EXPECT_TRUE(texts.GetTooltip().startsWith("소속사 : \r\n사   번 : 0\r\n이   름 : 이름\r\n"));

    CMessageRecordItemRider full(100, 1, "", "", "", 0);
    full.GetCaption(nullptr);
    doc.m_mapRider[100]->m_nKindCount = 3;
    doc.m_mapRider[100]->m_nUnkindCount = 1;
    // The caption is drawn again after the counts change and before the tooltip is compared. Keep
    // this order: the test does not establish that the tooltip follows the map without a redraw.
    full.GetCaption(nullptr);
    EXPECT_EQ(full.GetTooltip(),
              "소속사 : 본사\r\n사   번 : 12\r\n이   름 : IG기사A\r\n연락처 : 010-1234-5678\r\n"
              "단말기 : 010-8765-4321\r\n소속전화 : 02-1234-5678\r\n소속캔슬 : 02-9876-5432\r\n"
              "친절등록 : 3회\r\n불친절등록 : 1회");
    // A deleted rider turns into "(삭제)" at the next redraw.
    doc.m_mapRider.erase(100);
    EXPECT_EQ(full.GetCaption(nullptr), "(삭제)");
    EXPECT_EQ(full.GetTooltip(), "기사정보없음");
}

TEST_F(DocCells, PackedCompanyRiderShowsItsOwnTexts)
{
    AddCompany(1, "본사", true);
    AddRider(doc.m_mapRider, 100, 1, 55, "맵기사");
    // For company 1573 the row texts are packed. "7-기사B[3]" splits into number 7 and name "기사B",
    // dropping the bracket; the phone text is terminal, then "/", then contact; the company text
    // is name, then "/", then phone. The map's "맵기사" must not show up in the caption or tooltip.
    CMessageRecordItemRider cell(100, 1573, "7-기사B[3]", "01011112222/01033334444", "업체C/0212345678", 0);
    EXPECT_EQ(cell.GetPackedRiderNo(), 7);
    EXPECT_EQ(cell.GetCaption(nullptr), "◆7-기사B(업체C)");
    EXPECT_EQ(cell.GetTooltip(), "소속사 : 업체C\r\n사   번 : 7\r\n이   름 : 기사B\r\n연락처 : 010-3333-4444\r\n"
                                 "단말기 : 010-1111-2222\r\n소속전화 : 02-1234-5678");
    EXPECT_EQ(cell.GetIconIndex(), 32); // the map's rider still gives icon and key
    // The sort key is the map rider's number 55, not the packed number 7, so the row sorts by a
    // number that its caption does not show.
    EXPECT_EQ(cell.GetSortPriority(), 55);

    // Without "/" and "[": the whole phone is the terminal, the rest of the name is the name.
    CMessageRecordItemRider plain(100, 1573, "8-기사C", "01011112222", "업체D", 0);
    EXPECT_EQ(plain.GetCaption(nullptr), "◆8-기사C(업체D)");
    EXPECT_EQ(plain.GetTerminalText(), "01011112222");
    EXPECT_EQ(plain.GetContactText(), "");
    EXPECT_EQ(plain.GetAffiliationPhoneText(), "");
}

TEST_F(DocCells, PackedCompanyWithoutPhoneConstructorReadsNothingSetterStillSplits)
{
    // The empty phone stops the constructor from unpacking anything: the name stays raw, the
    // number stays 0 and the company text is not taken.
    CMessageRecordItemRider cell(0, 1573, "7-기사B[3]", "", "업체C/0212345678", 0);
    EXPECT_EQ(cell.GetNameText(), "7-기사B[3]");
    EXPECT_EQ(cell.GetPackedRiderNo(), 0);
    EXPECT_EQ(cell.GetAffiliationText(), "");

    // The setter treats each text on its own. The same arguments now give the number, the name and
    // the company with its phone, and only the empty phone is passed over.
    cell.SetRider(0, 1573, "7-기사B[3]", "", "업체C/0212345678", 0);
    EXPECT_EQ(cell.GetNameText(), "기사B");
    EXPECT_EQ(cell.GetPackedRiderNo(), 7);
    EXPECT_EQ(cell.GetAffiliationText(), "업체C");
    EXPECT_EQ(cell.GetAffiliationPhoneText(), "0212345678");
    EXPECT_EQ(cell.GetTerminalText(), ""); // the empty phone was skipped

    // Another company: the texts are left as they were.
    cell.SetRider(0, 42, "9-다른", "0101", "다른업체", 0);
    EXPECT_EQ(cell.GetNameText(), "기사B");
    EXPECT_EQ(cell.GetAffiliationText(), "업체C");
}

TEST_F(DocCells, SetRiderIconsLoadingAndKeptPlace)
{
    AddCompany(1, "본사", true);
    CObjRider& r3 = AddRider(doc.m_mapRider, 100, 1, 12, "기사A");
    r3.m_nCarType = 3;
    CObjRider& r0 = AddRider(doc.m_mapRider, 101, 1, 30, "기사Z");
    r0.m_nCarType = 0;
    QVector<int> loads;
    // Stands in for fetching a rider on demand. It records each requested id but adds a rider only
    // for 500, which lets the test tell a load that succeeds from one that finds nothing.
    sources.SetRiderLoader([&](int id) {
        loads << id;
        if (id == 500) {
            CObjRider& loaded = AddRider(doc.m_mapRider, 500, 1, 7, "새기사");
            loaded.m_nCarType = 5;
        }
    });

    CMessageRecordItemRider cell(101, 1, "", "", "", 0);
    // The vehicle icon is 32 plus the car type: type 0 gives 32 here, type 3 gives 35 and type 5
    // gives 37 further down.
    EXPECT_EQ(cell.GetIconIndex(), 32);
    EXPECT_EQ(CMessageRecordItemRider(100, 1, "", "", "", 1).GetIconIndex(), 37); // flag at construction
    EXPECT_EQ(CMessageRecordItemRider(999, 1, "", "", "", 0).GetIconIndex(), -1); // missing: no icon, no key
    EXPECT_EQ(CMessageRecordItemRider(999, 1, "", "", "", 0).GetSortPriority(), -1);
    EXPECT_TRUE(loads.isEmpty()); // the constructor never loads

    cell.SetRider(100, 1, "", "", "", 0);
    EXPECT_EQ(cell.GetIconIndex(), 35);
    EXPECT_EQ(cell.GetSortPriority(), 12);
    EXPECT_EQ(cell.GetGroupPriority(), 12);
    // The same flag that gave icon 37 in the constructor gives 52 through the setter. In both
    // cases it replaces the vehicle icon 35 of rider 100.
    cell.SetRider(100, 1, "", "", "", 1);
    EXPECT_EQ(cell.GetIconIndex(), 52);

    // A missing rider is loaded once and then shown.
    cell.SetRider(500, 1, "", "", "", 0);
    EXPECT_EQ(loads, QVector<int>({500}));
    EXPECT_EQ(cell.GetIconIndex(), 37);
    EXPECT_EQ(cell.GetSortPriority(), 7);
    EXPECT_EQ(cell.GetCaption(nullptr), "7-새기사");
    // Still missing after the load: no icon, the key stays.
    cell.SetRider(600, 1, "", "", "", 0);
    EXPECT_EQ(loads, QVector<int>({500, 600}));
    EXPECT_EQ(cell.GetIconIndex(), -1);
    EXPECT_EQ(cell.GetSortPriority(), 7);
    EXPECT_EQ(cell.GetCaption(nullptr), "(삭제)");

    // Rider 0: no icon, empty caption, the row keeps its place in the sort.
    CReportModel model;
    model.AddColumn(new CReportColumn(0, "기사", 60));
    // The rows go in as number 30, then 12, so the ascending sort has to swap them before the
    // place of rider 100 can be tested.
    for (int id : {101, 100}) {
        auto* rec = new CReportRecord;
        rec->AddItem(new CMessageRecordItemRider(id, 1, "", "", "", 0));
        model.AddRecord(rec);
    }
    model.SetSortColumn(model.GetColumn(0), true);
    model.Populate();
    auto* moved = static_cast<CMessageRecordItemRider*>(model.GetShownRecords().at(0)->GetItem(0));
    EXPECT_EQ(moved->GetRiderId(), 100); // number 12 before 30
    loads.clear();
    moved->SetRider(0, 1, "", "", "", 0);
    EXPECT_TRUE(loads.isEmpty()); // rider 0 is never loaded
    EXPECT_EQ(moved->GetIconIndex(), -1);
    EXPECT_EQ(moved->GetCaption(nullptr), "");
    // Sorting again would move the row if rider 0 had reset the key. The cell still holds 12,
    // which is below 30, so it stays first.
    model.Populate();
    EXPECT_EQ(model.GetShownRecords().at(0)->GetItem(0), moved);
}

TEST_F(DocCells, RiderExchangeTakesTheVehicleIconWithoutTheFlag)
{
    CObjRider& r = AddRider(doc.m_mapRider, 100, 1, 12, "기사A");
    r.m_nCarType = 2;
    CMessageRecordItemRider cell(100, 1, "", "", "", 0);
    cell.SetRider(100, 1, "", "", "", 1);
    ASSERT_EQ(cell.GetIconIndex(), 52);
    // Changed behind the cell's back: the key 40 below can only come from the exchange reading the
    // rider again. The icon goes from the flag's 52 to 32 + 2 = 34 in the same step.
    r.m_nRiderNo = 40;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    CReportPropExchange px(out, true);
    cell.DoPropExchange(&px);
    EXPECT_TRUE(bytes.isEmpty()); // exchanges nothing
    EXPECT_EQ(cell.GetIconIndex(), 34);
    EXPECT_EQ(cell.GetSortPriority(), 40);
}

// ---- rider-tracking cell ----

TEST_F(DocCells, TrackingIconsByCentrePositionAndConnection)
{
    struct Case { int centre, posX, connected, icon; };
    // A position other than 0 decides first: the rider of centre 11 gets icon 5 although it is not
    // connected. The connection matters only when the position is 0.
    const Case cases[] = {
        {10, 3, 1, 4}, {10, 0, 1, 1}, {10, 0, 0, 0},
        {11, 3, 0, 5}, {11, 0, 1, 3}, {11, 0, 0, 2},
    };
    for (const Case& c : cases) {
        CObjRider rider;
        rider.m_nRiderID = 100;
        rider.m_nRiderNo = 8;
        rider.m_nCenterCode = c.centre;
        rider.m_nPosX = c.posX;
        rider.m_bConnected = c.connected;
        CMessageRecordItemRiderDetect cell(&rider);
        EXPECT_EQ(cell.GetIconIndex(), c.icon) << c.centre << " " << c.posX << " " << c.connected;
        EXPECT_EQ(cell.GetSortPriority(), 8);
    }
    CMessageRecordItemRiderDetect none(nullptr);
    EXPECT_EQ(none.GetIconIndex(), -1);
    EXPECT_EQ(none.GetCaption(nullptr), "");
    EXPECT_EQ(none.GetTooltip(), "");
}

TEST_F(DocCells, TrackingCellDescribesTheRiderMapNotItsObject)
{
    AddCompany(1, "본사", true);
    AddCompany(2, "협력사", false);
    // Only the id of this object is used for the texts. Its number 99 and name "옛이름" must not
    // appear; the caption and tooltip are looked up in the rider map under id 100.
    CObjRider tracking;
    tracking.m_nRiderID = 100;
    tracking.m_nRiderNo = 99;
    tracking.m_strName = "옛이름";
    CMessageRecordItemRiderDetect cell(&tracking);
    EXPECT_EQ(cell.GetCaption(nullptr), "(삭제)");
    EXPECT_EQ(cell.GetTooltip(), "기사정보없음");

    // Added after the cell was built, so the same cell must change from deleted to a full caption.
    // Company 2 is not an own company, hence the "◆".
    CObjRider& r = AddRider(doc.m_mapRider, 100, 2, 12, "기사A");
    EXPECT_EQ(cell.GetCaption(nullptr), "◆12-기사A");
    EXPECT_EQ(cell.GetTooltip(), "소속사 : 협력사\r\n사   번 : 12\r\n이   름 : 기사A\r\n연락처 : 010-1234-5678\r\n"
                                 "단말기 : 010-8765-4321\r\n소속전화 : 02-1234-5678\r\n소속캔슬 : 02-9876-5432");
    r.m_nCompanyID = 1;
    EXPECT_EQ(cell.GetCaption(nullptr), "12-기사A");
    r.m_nCompanyID = 3; // company unknown: no contact tooltip
    cell.GetCaption(nullptr);
    EXPECT_EQ(cell.GetTooltip(), "기사정보없음");

    tracking.m_nRiderID = -4;
    CMessageRecordItemRiderDetect negative(&tracking);
    EXPECT_EQ(negative.GetCaption(nullptr), "");
    EXPECT_EQ(negative.GetTooltip(), "기사정보없음");
}

// ---- order board flag cell ----

TEST(HomeIconCells, PaymentCaptionsAndFlagIcon)
{
    struct Case { int kind, value, flag; QString caption; int icon; };
    // Kind 32 shows a payment name, and the flag appends "(수무)" even where the value has no name,
    // as with 7. Kind 38 shows icon 44 for the values 1 and 5 and nothing for 0, whatever the flag
    // is.
    const Case cases[] = {
        {32, 3, 1, "송금(수무)", -1}, {32, 3, 0, "송금", -1}, {32, 7, 0, "", -1}, {32, 7, 1, "(수무)", -1},
        {32, 0, 0, "", -1}, {32, 1, 0, "착불", -1}, {32, 6, 0, "기사송금", -1}, {32, 8, 0, "선불카드", -1},
        {32, 12, 0, "미수", -1}, {32, 13, 0, "", -1}, {32, 20, 0, "신용", -1}, {32, 22, 0, "장부", -1},
        {32, 23, 0, "", -1}, {32, 31, 0, "기사송금", -1}, {32, 32, 0, "", -1}, {32, -1, 0, "", -1},
        {38, 1, 0, "", 44}, {38, 5, 1, "", 44}, {38, 0, 1, "", -1},
    };
    for (const Case& c : cases) {
        CMessageRecordItemHomeIcons cell(c.kind, c.value, c.flag);
        EXPECT_EQ(cell.GetCaption(nullptr), c.caption) << c.kind << "/" << c.value;
        EXPECT_EQ(cell.GetIconIndex(), c.icon) << c.kind << "/" << c.value;
        EXPECT_EQ(cell.GetGroupPriority(), c.value);
        EXPECT_EQ(cell.GetSortPriority(), c.value);
    }
    CMessageRecordItemHomeIcons cell(38, 1, 0);
    cell.SetValue(38, 0, 0);
    EXPECT_EQ(cell.GetIconIndex(), -1);
    EXPECT_EQ(cell.GetSortPriority(), 0);
}

// ---- order-state cell ----

TEST_F(DocCells, StateCaptionsIconsAndTooltips)
{
    const QDateTime t = now.addSecs(-30);
    struct Case { int state, reason, kind; QString caption; int icon; QString tooltip; };
    // Kinds 3 and 4 add "(P)" to the caption, while 0 and 2 do not. State 8 picks icon 30 or 31
    // for reasons 1 and 2 and otherwise its own number. Only state 7 turns the reason into a
    // tooltip.
    const Case cases[] = {
        {0, 0, 0, "대기", 0, ""}, {1, 0, 0, "예약", 1, ""}, {3, 0, 0, "배차", 3, ""},
        {3, 0, 4, "배차(P)", 3, ""}, {4, 0, 3, "진행(P)", 4, ""}, {6, 0, 2, "완료", 6, ""},
        {9, 0, 0, "재접", 9, ""}, {13, 0, 0, "플사", 13, ""}, {-1, 0, 0, "-", -1, ""},
        {8, 1, 0, "문의", 30, ""}, {8, 2, 0, "문의", 31, ""}, {8, 5, 0, "문의", 8, ""},
        {7, 9, 0, "취소", 7, "기타 취소"}, {7, 0, 0, "취소", 7, "사유0"}, {7, 8, 0, "취소", 7, "사유8"},
        {7, 10, 0, "취소", 7, ""}, {7, -1, 0, "취소", 7, ""},
        {10, 0, 0, "", -1, ""}, {12, 0, 0, "", -1, ""}, {14, 0, 0, "", -1, ""}, // no name: nothing shown
    };
    for (const Case& c : cases) {
        CMessageRecordItemState cell(c.state, t, c.reason, c.kind);
        EXPECT_EQ(cell.GetCaption(nullptr), c.caption) << c.state << "/" << c.reason << "/" << c.kind;
        EXPECT_EQ(cell.GetIconIndex(), c.icon) << c.state << "/" << c.reason;
        EXPECT_EQ(cell.GetTooltip(), c.tooltip) << c.state << "/" << c.reason;
        // The setter gives the same as the constructor.
        CMessageRecordItemState set(2, now, 0, 0);
        // Starts from state 2, whose icon depends on age, so the setter has to replace the
        // caption, icon and tooltip rather than add to them.
        set.SetValue(c.state, t, c.reason, c.kind);
        EXPECT_EQ(set.GetCaption(nullptr), c.caption);
        EXPECT_EQ(set.GetIconIndex(), c.icon);
        EXPECT_EQ(set.GetTooltip(), c.tooltip);
    }
}

TEST_F(DocCells, ReceivedOrderAgeIcons)
{
    struct Case { qint64 secondsAgo; int icon; };
    // The icon is 9 plus the whole minutes of age, held between 0 and 20: 479 seconds is 7
    // minutes, so 16, and 20 minutes or more gives 29. Whole days count here, unlike in the sort
    // key, and a time in the future counts as 0.
    const Case cases[] = {
        {0, 9}, {59, 9}, {60, 10}, {7 * 60, 16}, {7 * 60 + 59, 16}, {20 * 60, 29}, {45 * 60, 29},
        {3 * 86400, 29}, {-60, 9}, {-3600, 9},
    };
    for (const Case& c : cases) {
        CMessageRecordItemState cell(2, now.addSecs(-c.secondsAgo), 0, 0);
        EXPECT_EQ(cell.GetIconIndex(), c.icon) << c.secondsAgo;
        EXPECT_EQ(cell.GetCaption(nullptr), "접수");
    }
}

TEST_F(DocCells, ReceivedOrderAgesAsTheClockMoves)
{
    // A copy is needed because the clock member moves in the loop while the order's own time must
    // stay fixed.
    const QDateTime set = now;
    CMessageRecordItemState cell(2, set, 0, 0);
    const int key = cell.GetSortPriority();
    EXPECT_EQ(key, 2000000);
    EXPECT_EQ(cell.GetIconIndex(), 9);
    for (int minutes : {1, 7, 19, 20, 45}) {
        now = set.addSecs(minutes * 60);
        cell.UpdateIcon(2, set);
        EXPECT_EQ(cell.GetIconIndex(), 9 + std::min(minutes, 20)) << minutes;
        EXPECT_EQ(cell.GetCaption(nullptr), "접수");
        EXPECT_EQ(cell.GetSortPriority(), key); // the key is not refreshed
    }
    // Dispatched meanwhile: the timer gives the state's own icon.
    cell.UpdateIcon(3, set);
    EXPECT_EQ(cell.GetIconIndex(), 3);
    EXPECT_EQ(cell.GetCaption(nullptr), "접수");
    // SetValue works the key out again from the current time.
    cell.SetValue(2, set, 0, 0);
    // 45 minutes fill the minute digits of the key: 2 × 1000000 + 45 × 100 = 2004500.
    EXPECT_EQ(cell.GetSortPriority(), 2004500);
}

TEST_F(DocCells, CancelledOrderSetBackLosesItsTooltip)
{
    CMessageRecordItemState cell(7, now, 9, 0);
    ASSERT_EQ(cell.GetTooltip(), "기타 취소");
    // Reason 9 is passed again on purpose: the tooltip must go because the state is no longer 7,
    // not because the reason changed.
    cell.SetValue(3, now, 9, 0);
    EXPECT_EQ(cell.GetTooltip(), "");
    EXPECT_EQ(cell.GetCaption(nullptr), "배차");
    EXPECT_EQ(cell.GetIconIndex(), 3);
}

TEST_F(DocCells, StateKeysOrderByStateThenRecency)
{
    struct Case { int state; qint64 secondsAgo; int key; };
    // The key is the state times 1000000 plus the age written as hours, minutes and seconds. 7261
    // seconds is 2:01:01, giving 3020101. For state -1 the age is still added, so 60 seconds gives
    // -1000000 + 100 = -999900, and a future time adds 0.
    const Case cases[] = {
        {3, 0, 3000000}, {3, 5 * 60, 3000500}, {3, 2 * 3600 + 61, 3020101},
        {3, 86400 + 90, 3000130}, // whole days are dropped
        {4, 1, 4000001}, {-1, 60, -999900}, {3, -600, 3000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMessageRecordItemState(c.state, now.addSecs(-c.secondsAgo), 0, 0).GetSortPriority(), c.key)
            << c.state << " " << c.secondsAgo;

    CReportModel model;
    model.AddColumn(new CReportColumn(0, "상태", 60));
    // The keys are 4000001, 3020000 and 3000500, so the ascending order expected below is 300,
    // 7200 and then 1 second. State comes first, then the more recent order.
    for (auto [state, ago] : {std::pair{4, 1}, std::pair{3, 7200}, std::pair{3, 300}}) {
        auto* rec = new CReportRecord;
        rec->AddItem(new CMessageRecordItemState(state, now.addSecs(-ago), 0, 0));
        model.AddRecord(rec);
    }
    model.SetSortColumn(model.GetColumn(0), true);
    model.Populate();
    QVector<qint64> order;
    for (CReportRecord* r : model.GetShownRecords())
        order << static_cast<CMessageRecordItemState*>(r->GetItem(0))->GetStateTime().secsTo(now);
    EXPECT_EQ(order, QVector<qint64>({300, 7200, 1}));
}

TEST_F(DocCells, StateStoringExchangeGivesPlainCaptionAndStateIcon)
{
    CMessageRecordItemState cell(2, now.addSecs(-600), 0, 4);
    ASSERT_EQ(cell.GetCaption(nullptr), "접수(P)");
    ASSERT_EQ(cell.GetIconIndex(), 19);
    // The extra minute shows that the exchange uses the current time: the age is now 11 minutes
    // and the key 2001100. The icon, however, becomes the plain state number 2 instead of 9 + 11,
    // and "(P)" is lost.
    now = now.addSecs(60);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    CReportPropExchange px(out, true);
    cell.DoPropExchange(&px);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(cell.GetCaption(nullptr), "접수");
    EXPECT_EQ(cell.GetIconIndex(), 2);
    EXPECT_EQ(cell.GetSortPriority(), 2001100);
}

// ---- sharing cell ----

TEST(ShareCells, CaptionsPartnerAndStoringExchange)
{
    struct Case { int code, partner; QString caption, stored; };
    // A partner flag above 0 overrides the code's caption, while -1 does not. The exchange uses a
    // slightly different table: code 0 changes from empty to "자사" and 7 from "기타" to "플공". It also
    // sets the icon to the code itself, even -1.
    const Case cases[] = {
        {0, 0, "", "자사"}, {1, 0, "전체", "전체"}, {2, 0, "그룹", "그룹"}, {3, 0, "패스", "패스"},
        {4, 0, "\u24E2패스", "\u24E2패스"}, {5, 0, "연합", "연합"}, {6, 0, "내부", "내부"},
        {7, 0, "기타", "플공"}, {9, 0, "기타", "기타"}, {-1, 0, "기타", "기타"},
        {2, 1, "플사", "플사"}, {0, 3, "플사", "플사"}, {2, -1, "그룹", "그룹"},
    };
    for (const Case& c : cases) {
        CMessageRecordItemShare cell(c.code, c.partner);
        EXPECT_EQ(cell.GetCaption(nullptr), c.caption) << c.code << "/" << c.partner;
        EXPECT_EQ(cell.GetIconIndex(), -1);
        EXPECT_EQ(cell.GetSortPriority(), c.code);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        CReportPropExchange px(out, true);
        cell.DoPropExchange(&px);
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_EQ(cell.GetCaption(nullptr), c.stored) << c.code << "/" << c.partner;
        EXPECT_EQ(cell.GetIconIndex(), c.code);
    }
    // The setter takes the flag it is given; the exchange the one of construction.
    CMessageRecordItemShare cell(2, 1);
    cell.SetValue(3, 0);
    EXPECT_EQ(cell.GetCaption(nullptr), "패스");
    EXPECT_EQ(cell.GetSortPriority(), 3);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    CReportPropExchange px(out, true);
    // The cell was built with partner flag 1, and the 0 given to the setter is not kept, so this
    // brings the partner caption back.
    cell.DoPropExchange(&px);
    EXPECT_EQ(cell.GetCaption(nullptr), "플사");
}

// ---- the document as the source of the coded cells ----

TEST_F(DocCells, DocumentSourcesFeedTheCodedCells)
{
    auto group = std::make_unique<CObjRiderGroup>();
    group->m_nGroupID = 3;
    group->m_strName = "강남팀";
    doc.m_mapRiderGroup[3] = std::move(group);
    doc.m_arrTon = QStringList{"1", "1.4", "2.5", "3.5", "5"};
    doc.m_arrCarType = QStringList{"카고", "탑"};
    doc.m_arrCarType2 = QStringList{"장축", "냉동"};
    EXPECT_EQ(CMessageRecordRiderGroup(3).GetCaption(nullptr), "강남팀");
    EXPECT_EQ(CMessageRecordRiderGroup(4).GetCaption(nullptr), "-");
    // Looking up the missing group 4 must not insert an empty entry, which indexing a map with
    // square brackets would do.
    EXPECT_EQ(doc.m_mapRiderGroup.size(), 1u);
    // Index 2 picks "2.5" from the tonnage list and index 1 picks "탑" from the first body list.
    // Tonnage index 4 takes its body from the second list instead, giving "냉동".
    EXPECT_EQ(CMessageRecordItemCarType(5, 2, 1, 1).GetCaption(nullptr), "2.5톤(탑)");
    EXPECT_EQ(CMessageRecordItemCarType(5, 4, 1, 1).GetCaption(nullptr), "5톤(냉동)");
    EXPECT_EQ(CMessageRecordItemCarType(5, 2, 0, 0).GetCaption(nullptr), "1.4톤");
    // This number changes how the same arguments are read. Before it, index 2 gave the entry one
    // place lower, "1.4", with no body name; now it gives "2.5" and adds "카고".
    app.m_company.m_nCompanyNo = 1828;
    EXPECT_EQ(CMessageRecordItemCarType(5, 2, 0, 0).GetCaption(nullptr), "2.5톤(카고)");
}

// ---- in the grid ----

TEST_F(DocCells, GridShowsDocumentCaptionsTooltipsAndReadsRowsBack)
{
    // Done before the rows are read back at the end, where each cell has to return as its own
    // class.
    RegisterMessageRecordItems();
    AddCompany(5, "퀵서울", true);
    CObjRider& r = AddRider(doc.m_mapRider, 100, 5, 12, "기사A");
    r.m_nCarType = 1;
    CReportModel model;
    QVector<QIcon> icons;
    for (int i = 0; i < app.m_imageList.GetImageCount(); ++i)
        icons << app.m_imageList.Icon(i);
    ASSERT_GT(icons.size(), 52); // the flag icons 44 and 52 are in the shared list
    model.SetImageList(&icons);
    model.AddColumn(new CReportColumn(0, "회사", 60));
    model.AddColumn(new CReportColumn(1, "기사", 60));
    model.AddColumn(new CReportColumn(2, "상태", 60));
    auto* rec = new CReportRecord;
    rec->AddItem(new CMessageRecordItemCompany(5, 0));
    rec->AddItem(new CMessageRecordItemRider(100, 5, "", "", "", 0));
    rec->AddItem(new CMessageRecordItemState(7, now, 9, 0));
    // This cell and the two after it have no column, so the model does not draw them here, but
    // they still take part in writing and reading the row.
    rec->AddItem(new CMessageRecordItemShare(2, 0));
    rec->AddItem(new CMessageRecordItemHomeIcons(32, 3, 1));
    rec->AddItem(new CMessageRecordItemRiderDetect(&r));
    model.AddRecord(rec);
    model.Populate();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "퀵서울");
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::ToolTipRole).toString().startsWith("회사명 : 퀵서울"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "12-기사A");
    EXPECT_FALSE(qvariant_cast<QIcon>(model.data(model.index(0, 1), Qt::DecorationRole)).isNull()); // icon 33
    EXPECT_EQ(model.data(model.index(0, 2), Qt::ToolTipRole).toString(), "기타 취소");
    // The next redraw follows the reloaded company.
    doc.m_mapAllCompany[5]->m_strName = "퀵부산";
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "퀵부산");

    const QByteArray bytes = CReportModel::WriteRecords({rec});
    auto read = CReportModel::ReadRecords(bytes);
    ASSERT_EQ(read.size(), 1u);
    // Covers the six cells in the order they were added. For most of them only the class is
    // compared, because their exchange stores nothing that could restore the contents.
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(read[0]->GetItem(i)->GetClassName(), rec->GetItem(i)->GetClassName()) << i;
    // The flag cell keeps the toolkit's exchange and comes back whole.
    EXPECT_EQ(read[0]->GetItem(4)->GetCaption(nullptr), "송금(수무)");
}

} // namespace
