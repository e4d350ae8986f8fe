/*
 * Checks how a document starts and is emptied: clearing drops its cached data, and OnNewDocument
 * reads the region key from the database and registers the document with the application. Each
 * test makes its own document, while the application object is shared.
 */
#include "core/CObjOrder.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

namespace {

class DocLifecycle : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (s_app)
            LogInToCompany(1000); // any operator: the region key is every office's
    }
};

TEST_F(DocLifecycle, ClearAllOnAFreshDocumentDoesNothing)
{
    CPloverDoc doc(App());
    doc.ClearAll();
    EXPECT_TRUE(doc.m_mapOrder.empty());
    EXPECT_TRUE(doc.m_arrOurCompany.isEmpty());
}

TEST_F(DocLifecycle, ClearOrdersZeroesEveryStateCounter)
{
    CPloverDoc doc(App());
    // With no orders in the map, only an unconditional reset can turn these sevens into zeros.
    App().m_nStateCount.fill(7);
    doc.ClearOrders(); // map already empty
    for (int c : App().m_nStateCount)
        EXPECT_EQ(c, 0);
    doc.m_mapOrder[5] = std::make_unique<CObjOrder>();
    doc.ClearOrders();
    EXPECT_TRUE(doc.m_mapOrder.empty());
}

TEST_F(DocLifecycle, NewDocumentReadsTheRegionKeyAndSetsTheDocumentPointer)
{
    // The value has 102 bytes: 99 of 07, one ff, then 01 02. Index 99 holds ff, which a signed
    // qint8 reads as -1.
    Sql("DELETE FROM tbRegionKey; INSERT INTO tbRegionKey(region_key) "
        "VALUES (decode(repeat('07', 99) || 'ff' || '0102', 'hex'))");
    CPloverDoc doc(App());
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(App().m_pDoc, &doc);
    EXPECT_EQ(doc.m_regionKey[0], 7);
    EXPECT_EQ(doc.m_regionKey[98], 7);
    EXPECT_EQ(doc.m_regionKey[99], qint8(-1)); // only the first 100 bytes are kept
}

TEST_F(DocLifecycle, FailedRegionKeyLeavesZeros)
{
    // A failed read does not stop the document from opening: the call still returns true.
    Sql("DROP TABLE tbRegionKey CASCADE");
    RecordingMessageSink sink;
    CPloverDoc doc(App());
    EXPECT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].caption, "진단 정보");
    for (qint8 b : doc.m_regionKey)
        EXPECT_EQ(b, 0);
}

} // namespace
