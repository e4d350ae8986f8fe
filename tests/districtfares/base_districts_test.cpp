// The base districts: the tree built from the codes, the tick that chooses
// the base district, the registration walk and its messages, the grids of
// base districts and their dongs, the refusals, and the order fare that a
// registration changes.
#include "districtfares/DistrictFixture.h"

#include "controls/CLookupOpeners.h"
#include "controls/CRecordDongData.h"
#include "controls/CRecordDongData2.h"
#include "fares/CDlgBasicDong.h"
#include "fares/FareCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CReportColumn.h"
#include "platform/CReportRecordItem.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace district;
using namespace fare;

namespace {

CFareService::tagDongRow Row(int code, const char* sido, const char* sigungu, const char* dong)
{
    CFareService::tagDongRow r;
    r.nCode = code;
    r.strSido = QString::fromUtf8(sido);
    r.strSigungu = QString::fromUtf8(sigungu);
    r.strDong = QString::fromUtf8(dong);
    return r;
}

class BaseDistricts : public DistrictTest {
protected:
    void SetUp() override
    {
        DistrictTest::SetUp();
        if (HasFatalFailure())
            return;
        // Logged in to the new-scheme branch: the dialog chooses it.
        App().m_nCompanyCode = kNewBranch;
        dlg = std::make_unique<CDlgBasicDong>(App());
        dlg->m_fnRunPriceType = [this](QWidget*, int company) { priceTypeFor.push_back(company); };
    }
    void TearDown() override
    {
        dlg.reset();
        DistrictTest::TearDown();
    }

    CRecordDongGroup* Find(const QString& name, CReportRecord* parent = nullptr) const
    {
        CReportModel* m = dlg->Tree()->GetModel();
        const int n = parent ? parent->GetChildCount() : m->GetRecordCount();
        for (int i = 0; i < n; ++i) {
            auto* r = static_cast<CRecordDongGroup*>(parent ? parent->GetChild(i) : m->GetRecord(i));
            if (r->m_strName == name)
                return r;
            if (CRecordDongGroup* below = Find(name, r))
                return below;
        }
        return nullptr;
    }
    void Tick(const char* name)
    {
        CRecordDongGroup* row = Find(QString::fromUtf8(name));
        ASSERT_NE(row, nullptr) << name;
        dlg->OnTreeClicked(row, dlg->CheckColumn());
    }
    static QString Members(int type)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(string_agg(format('%s>%s:%s', dong_code, base_code, changed_by), "
                                     "',' ORDER BY dong_code), '') FROM base_dongs WHERE company_id = %1 AND "
                                     "fare_type = %2")
                          .arg(kNewBranch).arg(type));
    }
    static QString Cells(const CReportRecord* r)
    {
        QStringList cells;
        for (int i = 0; i < r->GetItemCount(); ++i)
            cells << r->GetItem(i)->GetCaption(nullptr);
        return cells.join(QLatin1Char('|'));
    }

    std::unique_ptr<CDlgBasicDong> dlg;
    std::vector<int> priceTypeFor;
};

TEST_F(BaseDistricts, TreeIsBuiltFromTheCodes)
{
    struct Case { const char* name; std::vector<CFareService::tagDongRow> rows; const char* tree; };
    const Case cases[] = {
        {"province, cities, dongs",
         {Row(11, "서울", "", ""), Row(1168, "서울", "강남구", ""), Row(1168051000, "서울", "강남구", "역삼동"),
          Row(1144, "서울", "마포구", ""), Row(1144051000, "서울", "마포구", "서교동")},
         "서울:-[강남구:-[역삼동:0],마포구:-[서교동:0]]"},
        {"the boundaries 99/100, 9999/10000/10001",
         {Row(99, "가", "", ""), Row(100, "가", "나", ""), Row(9999, "가", "다", ""), Row(10000, "가", "다", "경계"),
          Row(10001, "가", "다", "첫동")},
         "가:-[나:-,다:-[경계:-,첫동:0]]"},
        {"rows before any province or city stay at the top",
         {Row(10001, "", "", "홀로동"), Row(500, "", "외딴시", ""), Row(10002, "", "외딴시", "외딴동")},
         "홀로동:0 외딴시:-[외딴동:0]"},
        {"a province's dongs without a city stay under it, not under the last city",
         {Row(11, "서울", "", ""), Row(1168, "서울", "강남구", ""), Row(1168051000, "서울", "강남구", "역삼동"),
          Row(36, "세종", "", ""), Row(361105100, "세종", "", "한솔동")},
         "서울:-[강남구:-[역삼동:0]] 세종:-[한솔동:0]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dlg->BuildDongTree(c.rows), int(c.rows.size())) << c.name;
        EXPECT_EQ(TreeText(dlg->Tree()), QString::fromUtf8(c.tree)) << c.name;
    }
}

TEST_F(BaseDistricts, OpeningFillsTheListsTreeAndBaseDistricts)
{
    Sql(QStringLiteral("INSERT INTO base_dongs (company_id, fare_type, dong_code, base_code) VALUES "
                       "(%1, %2, %3, %4), (%1, %2, %4, %4), (%1, %5, %3, %3)")
            .arg(kNewBranch).arg(kBasicType).arg(kYeoksam).arg(kNonhyeon).arg(kNightType));
    dlg->OnInitDialog();
    // Every company of the head office, the login's own chosen.
    ASSERT_EQ(dlg->CompanyList()->count(), 3);
    EXPECT_EQ(dlg->CompanyList()->itemData(0).toInt(), kTypeBranch);
    EXPECT_EQ(dlg->CompanyList()->itemData(1).toInt(), kHead);
    EXPECT_EQ(dlg->ChosenCompany(), kNewBranch);
    EXPECT_EQ(dlg->FareTypeList()->count(), 2);
    EXPECT_EQ(dlg->ChosenFareType(), kBasicType);
    EXPECT_TRUE(dlg->AddTypeButton()->isEnabled());
    EXPECT_EQ(TreeText(dlg->Tree()),
              QStringLiteral("경기:-[경기동:0] 서울:-[미정:-,강남구:-[논현동:0,삼성동:0,역삼동:0],"
                             "마포구:-[서교동:0,합정동:0]]"));
    CReportModel* bases = dlg->BaseGrid()->GetModel();
    ASSERT_EQ(bases->GetRecordCount(), 1);
    EXPECT_EQ(Cells(bases->GetRecord(0)), QStringLiteral("서울|강남구|논현동"));
    auto* base = static_cast<CRecordDongData*>(bases->GetRecord(0));
    EXPECT_EQ(base->m_nID, kNonhyeon);

    dlg->ShowMembers(base);
    ASSERT_EQ(dlg->m_arrMembers.size(), 2u);
    EXPECT_EQ(Cells(dlg->m_arrMembers[0]), QStringLiteral("서울|강남구|논현동"));
    EXPECT_EQ(Cells(dlg->m_arrMembers[1]), QStringLiteral("서울|강남구|역삼동"));

    // "타입 추가" opens the fare types of the chosen company; a type added
    // there is in the list when it closes, the chosen type still chosen.
    dlg->m_fnRunPriceType = [this](QWidget*, int company) {
        priceTypeFor.push_back(company);
        ASSERT_GT(AppScalar(QStringLiteral("SELECT ca_PriceCodeSet(%1, '새 타입', '')").arg(company)).toInt(), 0);
    };
    dlg->AddTypeButton()->click();
    EXPECT_EQ(priceTypeFor, std::vector<int>{kNewBranch});
    ASSERT_EQ(dlg->FareTypeList()->count(), 3);
    EXPECT_EQ(dlg->FareTypeList()->itemText(2), QStringLiteral("새 타입"));
    EXPECT_EQ(dlg->ChosenFareType(), kBasicType);
    EXPECT_EQ(dlg->BaseGrid()->GetModel()->GetRecordCount(), 1);
    EXPECT_TRUE(sink.texts().isEmpty());
    Sql(QStringLiteral("DELETE FROM new_cost_types WHERE name = '새 타입'"));
}

TEST_F(BaseDistricts, EveryToggleChoosesTheBaseDistrict)
{
    dlg->OnInitDialog();
    Tick("역삼동");
    Tick("삼성동");
    EXPECT_EQ(dlg->m_nBaseCode, kSamseong);
    EXPECT_EQ(dlg->BaseNameEdit()->text(), QStringLiteral("삼성동"));
    Tick("역삼동"); // off again: still the choice
    EXPECT_EQ(dlg->m_nBaseCode, kYeoksam);
    EXPECT_EQ(dlg->BaseNameEdit()->text(), QStringLiteral("역삼동"));
    EXPECT_EQ(Find(QStringLiteral("역삼동"))->m_bChecked, 0);
    EXPECT_EQ(Find(QStringLiteral("삼성동"))->m_bChecked, 1);
    // Exactly 10000 has no check box, a city none: nothing changes.
    for (const char* name : {"미정", "강남구"}) {
        Tick(name);
        EXPECT_EQ(dlg->m_nBaseCode, kYeoksam) << name;
    }
    // A click in the name column does not tick.
    dlg->OnTreeClicked(Find(QStringLiteral("논현동")), nullptr);
    EXPECT_EQ(Find(QStringLiteral("논현동"))->m_bChecked, 0);
}

TEST_F(BaseDistricts, RegistrationWalkRegistersUnderTheLastTickedAndChangesTheOrderFare)
{
    dlg->OnInitDialog();
    const QString yeoksam = QString::number(kYeoksam), seogyo = QString::number(kSeogyo);
    EXPECT_EQ(Price(kNewBranch, kBasicType, yeoksam, seogyo, 3), 10000);

    Tick("역삼동");
    Tick("삼성동");
    Tick("논현동");
    Tick("경기동"); // outside any city: registered too
    Tick("논현동");
    Tick("논현동"); // the last toggle chooses 논현동 again, ticked
    sink.clear();
    dlg->RegisterButton()->click();
    // One message per group: 경기's dong first (tree order), then 강남구's last.
    EXPECT_EQ(sink.texts(), (QStringList{QStringLiteral("경기 경기동: 기준동 논현동(으)로 등록하였습니다."),
                                         QStringLiteral("서울 강남구 역삼동: 기준동 논현동(으)로 등록하였습니다.")}));
    EXPECT_EQ(Members(kBasicType), QStringLiteral("%6>%4:%5,%1>%4:%5,%2>%4:%5,%3>%4:%5")
                                       .arg(kYeoksam).arg(kSamseong).arg(kNonhyeon).arg(kNonhyeon).arg(kEditor)
                                       .arg(kGyeonggiDong));
    EXPECT_EQ(Members(kNightType), QString());
    // Cleared afterwards, the base districts reloaded.
    EXPECT_EQ(TreeText(dlg->Tree()).count(QStringLiteral(":1")), 0);
    EXPECT_EQ(dlg->m_nBaseCode, 0);
    EXPECT_TRUE(dlg->BaseNameEdit()->text().isEmpty());
    ASSERT_EQ(dlg->BaseGrid()->GetModel()->GetRecordCount(), 1);
    EXPECT_EQ(Cells(dlg->BaseGrid()->GetModel()->GetRecord(0)), QStringLiteral("서울|강남구|논현동"));

    // The next order from 역삼동 takes 논현동's fare; another fare type does not.
    EXPECT_EQ(Price(kNewBranch, kBasicType, yeoksam, seogyo, 3), 15000);
    EXPECT_EQ(Price(kNewBranch, kBasicType, QString::number(kSamseong), seogyo, 3), 15000);
    // The base dong keeps its own fare.
    EXPECT_EQ(Price(kNewBranch, kBasicType, QString::number(kNonhyeon), seogyo, 3), 15000);
}

TEST_F(BaseDistricts, RegistrationNeedsAFareTypeAndTheRight)
{
    dlg->OnInitDialog();
    // Moving a registered dong to another base.
    Sql(QStringLiteral("INSERT INTO base_dongs (company_id, fare_type, dong_code, base_code) VALUES (%1, %2, %3, %3)")
            .arg(kNewBranch).arg(kBasicType).arg(kYeoksam));

    // Without the right: the server's refusal is the message, nothing stored.
    LogInAs(kClerk);
    Tick("역삼동");
    Tick("삼성동");
    sink.clear();
    dlg->OnRegister();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("요금표를 수정할 권한이 없습니다.")});
    EXPECT_EQ(Members(kBasicType), QStringLiteral("%1>%1:0").arg(kYeoksam));

    // No fare type selected: refused before any call, the ticks stay.
    LogInAs(kEditor);
    Tick("역삼동");
    Tick("삼성동");
    dlg->FareTypeList()->setCurrentIndex(-1);
    sink.clear();
    dlg->OnRegister();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("타입이 올바르지 않습니다\n타입을 선택해 주세요")});
    EXPECT_EQ(Find(QStringLiteral("역삼동"))->m_bChecked, 1);

    // A fare type of another company is refused by the server.
    CFareService fares(App());
    const auto other = fares.RegisterBaseDong(kNewBranch, 80001, kSamseong, kYeoksam);
    ASSERT_TRUE(other);
    EXPECT_EQ(other.Value(), QStringLiteral("이 회사의 요금 타입이 아닙니다."));
    // A company of another head office: refused by the session.
    EXPECT_TRUE(fares.RegisterBaseDong(kOtherHead, kBasicType, kSamseong, kYeoksam).CallFailed());
    EXPECT_EQ(Members(kBasicType), QStringLiteral("%1>%1:0").arg(kYeoksam));

    // With both: the dong moves to its new base.
    dlg->FareTypeList()->setCurrentIndex(0);
    sink.clear();
    dlg->OnRegister();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("서울 강남구 역삼동: 기준동 삼성동(으)로 등록하였습니다.")});
    EXPECT_EQ(Members(kBasicType), QStringLiteral("%1>%2:%3,%2>%2:%3").arg(kYeoksam).arg(kSamseong).arg(kEditor));
}

TEST_F(BaseDistricts, NoFareTypeMeansNoBaseDistrictLoad)
{
    Sql(QStringLiteral("DELETE FROM new_cost_types WHERE company_id = %1").arg(kNewBranch));
    dlg->OnInitDialog();
    EXPECT_EQ(dlg->FareTypeList()->count(), 0);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("타입을 선택하세요!")});
    EXPECT_EQ(dlg->BaseGrid()->GetModel()->GetRecordCount(), 0);
}

TEST_F(BaseDistricts, CompanyChangeRefillsTypesAndKeepsTheGrids)
{
    Sql(QStringLiteral("INSERT INTO base_dongs (company_id, fare_type, dong_code, base_code) VALUES (%1, %2, %3, %3)")
            .arg(kNewBranch).arg(kBasicType).arg(kSeogyo));
    dlg->OnInitDialog();
    ASSERT_EQ(dlg->CompanyList()->count(), 3);
    EXPECT_EQ(dlg->ChosenCompany(), kNewBranch); // the login's own company
    ASSERT_EQ(dlg->BaseGrid()->GetModel()->GetRecordCount(), 1);
    dlg->CompanyList()->setCurrentIndex(dlg->CompanyList()->findData(kHead));
    dlg->OnCompanyChanged();
    EXPECT_EQ(dlg->FareTypeList()->count(), 2); // the head office's own types
    EXPECT_EQ(dlg->ChosenFareType(), 80001);
    EXPECT_EQ(dlg->BaseGrid()->GetModel()->GetRecordCount(), 1); // until the type changes
    dlg->OnFareTypeChanged();
    EXPECT_EQ(dlg->BaseGrid()->GetModel()->GetRecordCount(), 0);
}

} // namespace

namespace {

// Command 280 is enabled and runs the dialog modally, loaded, with "타입
// 추가" enabled once the fare-type opener is there.
TEST_F(BaseDistricts, Command280OpensTheDialog)
{
    dlg.reset();
    CCommandTable commands;
    QWidget frame;
    RegisterFareCommands(App(), &commands, &frame);
    ASSERT_TRUE(commands.IsEnabled(280));
    EXPECT_TRUE(commands.HasHandler(280));
    const auto before = CLookupOpeners::priceType.Function();
    CLookupOpeners::priceType = [](QWidget*, int) {};
    QString title;
    int provinces = -1;
    bool addType = false;
    QTimer::singleShot(0, [&] {
        if (auto* open = qobject_cast<CDlgBasicDong*>(QApplication::activeModalWidget())) {
            title = open->windowTitle();
            provinces = open->Tree()->GetModel()->GetRecordCount();
            addType = open->AddTypeButton()->isEnabled();
            if (auto* close = open->findChild<QPushButton*>(QStringLiteral("2")))
                close->click();
        }
    });
    EXPECT_TRUE(commands.Execute(280));
    CLookupOpeners::priceType = before;
    EXPECT_EQ(title, QStringLiteral("기준동 설정"));
    EXPECT_EQ(provinces, 2); // 경기, 서울
    EXPECT_TRUE(addType);
}

} // namespace
