// The document's one full load over the demo office.
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace {

// Replaces every overload of a procedure with one that fails.
QString BreakProcedure(const char* name)
{
    return QStringLiteral(
               "DO $$ DECLARE f regprocedure; BEGIN "
               "FOR f IN SELECT oid::regprocedure FROM pg_proc WHERE proname = lower('%1') LOOP "
               "EXECUTE 'DROP FUNCTION ' || f; END LOOP; "
               "EXECUTE 'CREATE FUNCTION %1(VARIADIC a integer[] DEFAULT ''{}'') RETURNS TABLE (x integer) "
               "LANGUAGE plpgsql AS ''BEGIN RAISE EXCEPTION ''''broken''''; END'''; "
               "END $$;")
        .arg(QLatin1String(name));
}

class LoadAll : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        App().m_nCompanyCode = 1000;
        App().m_nUserID = Scalar("SELECT user_id FROM operators WHERE login_id = 'demo'").toInt();
        LogInAs(App().m_nUserID);
        ASSERT_TRUE(App().InitMember());
    }
};

TEST_F(LoadAll, FillsEveryCacheOfTheOffice)
{
    CPloverDoc doc(App());
    ASSERT_TRUE(doc.LoadAll());
    EXPECT_EQ(doc.m_mapAllCompany.size(), 5u);
    EXPECT_TRUE(doc.IsOwnCompany(10)); // the own company of the office's call centre
    EXPECT_TRUE(doc.IsOwnCompany(1000));
    EXPECT_TRUE(doc.IsOwnCompany(1001));
    EXPECT_FALSE(doc.IsOwnCompany(2000));
    EXPECT_EQ(doc.m_arrOurCompany.size(), int(doc.m_mapOurCompany.size()));
    EXPECT_FALSE(doc.m_mapRider.empty());
    EXPECT_FALSE(doc.m_mapGroup.empty() && doc.m_mapRiderGroup.empty());
    EXPECT_FALSE(doc.m_arrSido.isEmpty());
    EXPECT_FALSE(doc.m_arrCarType.isEmpty());
    EXPECT_FALSE(doc.m_arrTon.isEmpty());
    EXPECT_FALSE(doc.m_arrCost.isEmpty());
    EXPECT_FALSE(App().m_strCancelReasons[0].isEmpty());

    // A second load over a loaded document leaves it whole.
    ASSERT_TRUE(doc.LoadAll());
    EXPECT_EQ(doc.m_mapAllCompany.size(), 5u);
    for (CObjCompany* c : doc.m_arrOurCompany)
        EXPECT_EQ(doc.m_mapOurCompany.at(c->m_nCompanyID).get(), c);

    // Today's orders come after the full load, as the board asks for them.
    doc.LoadAllOrders();
    EXPECT_GE(doc.m_mapOrder.size(), 256u);
}

TEST_F(LoadAll, AFailingStoppingStepLeavesTheLaterCachesEmpty)
{
    Sql(BreakProcedure("ca_AllCompany2"));
    RecordingMessageSink sink;
    CPloverDoc doc(App());
    EXPECT_FALSE(doc.LoadAll());
    EXPECT_EQ(sink.boxes.size(), 1);
    EXPECT_TRUE(doc.m_mapAllCompany.empty());
    EXPECT_TRUE(doc.m_mapBaechaGroup.empty());
    EXPECT_TRUE(doc.m_mapOurCompany.empty());
    EXPECT_TRUE(doc.m_mapRider.empty());
    EXPECT_TRUE(doc.m_arrCarType.isEmpty());
    // Earlier steps keep what they loaded.
    EXPECT_FALSE(doc.m_arrSido.isEmpty());
}

// A suite of its own: the suite above leaves a broken procedure behind.
class LoadAllSoftFailures : public LoadAll {};

TEST_F(LoadAllSoftFailures, FailingStepsThatNeverStopStillLoadTheRest)
{
    Sql(BreakProcedure("ca_InitSido"));
    Sql(BreakProcedure("ca_ChildObj"));
    RecordingMessageSink sink;
    CPloverDoc doc(App());
    EXPECT_TRUE(doc.LoadAll());
    EXPECT_TRUE(doc.m_arrSido.isEmpty());
    EXPECT_EQ(doc.m_mapAllCompany.size(), 5u);
    EXPECT_FALSE(doc.m_arrWeight.isEmpty());
    EXPECT_GE(sink.boxes.size(), 2);
}

} // namespace
