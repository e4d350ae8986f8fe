#pragma once
// The fare fixture with a small region tree (서울 with two districts and a
// dong code of exactly 10000, 경기 with a dong outside any city), two fare
// types of the new-scheme branch and its section fares from three 강남구
// dongs to 서교동, and a document that knows three provinces.
#include "orders_entry/FareFixture.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordDongGroup.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "services/CFareService.h"

#include <QStringList>

namespace district {

constexpr int kYeoksam = 1168051000;
constexpr int kSamseong = 1168052000;
constexpr int kNonhyeon = 1168053000;
constexpr int kSeogyo = 1144051000;
constexpr int kHapjeong = 1144052000;
constexpr int kGyeonggiDong = 41000510;   // right under its province
constexpr int kBasicType = 80101;         // fare types of fare::kNewBranch
constexpr int kNightType = 80102;

struct Fare { int start, dest, fare; };
// 오토바이 fares of the basic type to 서교동.
inline const Fare kFares[] = {{kYeoksam, kSeogyo, 10000}, {kSamseong, kSeogyo, 12000}, {kNonhyeon, kSeogyo, 15000}};

inline QString FixtureSql()
{
    QStringList s;
    s << QStringLiteral("INSERT INTO region_dongs (code, sido, sigungu, dong) VALUES "
                        "(11, '서울', '', ''), (10000, '서울', '', '미정'), (1168, '서울', '강남구', ''), "
                        "(%1, '서울', '강남구', '역삼동'), (%2, '서울', '강남구', '삼성동'), "
                        "(%3, '서울', '강남구', '논현동'), (1144, '서울', '마포구', ''), "
                        "(%4, '서울', '마포구', '서교동'), (%5, '서울', '마포구', '합정동'), "
                        "(41, '경기', '', ''), (%6, '경기', '', '경기동')")
             .arg(kYeoksam).arg(kSamseong).arg(kNonhyeon).arg(kSeogyo).arg(kHapjeong).arg(kGyeonggiDong);
    s << QStringLiteral("INSERT INTO new_cost_types (type_id, company_id, name, sort_order) VALUES "
                        "(%1, %3, '기본', 1), (%2, %3, '야간', 2)")
             .arg(kBasicType).arg(kNightType).arg(fare::kNewBranch);
    for (const Fare& f : kFares)
        s << QStringLiteral("INSERT INTO fare_sections (company_id, by_id, fare_type, start_dong_id, dest_dong_id, "
                            "fare_auto) VALUES (%1, true, %2, %3, %4, %5)")
                 .arg(fare::kNewBranch).arg(kBasicType).arg(f.start).arg(f.dest).arg(f.fare);
    return s.join(QStringLiteral(";\n"));
}

// A tree row's name with its children in brackets and the check cell: "-"
// no check box, "0"/"1" the tick its icon shows (icon 1 empty, 2 ticked).
inline QString TreeText(const CReportRecord* r)
{
    const auto* row = static_cast<const CRecordDongGroup*>(r);
    QString mark = QStringLiteral("?");
    if (const auto* check = dynamic_cast<const CMessageRecordItemBOOL*>(row->GetItem(1)))
        mark = QString::number(check->GetIconIndex() - 1);
    else if (row->GetItem(1) && row->GetItem(1)->GetCaption(nullptr).isEmpty())
        mark = QStringLiteral("-");
    QString out = row->m_strName + QLatin1Char(':') + mark;
    if (r->GetChildCount() > 0) {
        QStringList children;
        for (int i = 0; i < r->GetChildCount(); ++i)
            children << TreeText(r->GetChild(i));
        out += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out;
}

inline QString TreeText(const CReportControl* grid)
{
    QStringList rows;
    for (int i = 0; i < grid->GetModel()->GetRecordCount(); ++i)
        rows << TreeText(grid->GetModel()->GetRecord(i));
    return rows.join(QLatin1Char(' '));
}

} // namespace district

class DistrictTest : public FareTest {
public:
    static void SetUpTestSuite()
    {
        FareTest::SetUpTestSuite();
        if (s_loaded) {
            QString err;
            s_loaded = TestDatabase::Run(TestDatabase::Config(s_db->Name()), district::FixtureSql(), &err);
            if (!s_loaded)
                s_error = err;
        }
    }

protected:
    void SetUp() override
    {
        FareTest::SetUp();
        if (HasFatalFailure())
            return;
        doc->m_arrSido = {QStringLiteral("서울"), QStringLiteral("경기"), QStringLiteral("인천")};
        App().m_strUserName = QStringLiteral("보여줄이름");
    }

    // What ca_GetSearchPrice gives for the 오토바이 basic fare of a trip.
    int Price(int company, int type, const QString& start, const QString& dest, int km,
              const QString& startSido = QString(), const QString& destSido = QString())
    {
        CFareService::tagPriceQuery q;
        q.nCompanyId = company;
        q.nCustomerId = fare::kPlainCustomer;
        q.nFareType = type;
        q.strStart = start;
        q.strDest = dest;
        q.nDistance = km;
        q.strTime = QStringLiteral("2026-3-4 12:0:0"); // a Wednesday noon: no surcharge band
        q.strStartAddr = startSido;
        q.strDestAddr = destSido;
        const auto r = CFareService(App()).SearchPrice(q);
        EXPECT_TRUE(r) << qPrintable(start) << " " << km;
        return r ? r->nBasic : -1;
    }
};
