/*
 * Runs the past-orders dialog against a seeded test database and checks what its grids, candidate
 * popup and company menu show. The fixture signs in to company 10, builds a document holding
 * companies 10 and 11, and opens the dialog as of noon on 2 March 2024. Search tests pick a
 * condition, then either pass a ready key or text to LoadDayOrders or type into the search box and
 * go through OnSearch, where rider conditions need a pick from the popup before rows load. The
 * application keeps a raw pointer to the fixture's document, so setup and teardown depend on their
 * order.
 */
#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAutoFind.h"
#include "controls/IACEditNotify.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/past/CDlgOList.h"
#include "orders/past/CRecordDayOrder.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "platform/CProfile.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace {

// Orders 1 and 2 are the rows company 10 should see on 2 March. Order 3 copies order 1's customer,
// rider and places but lies a day later, and order 4 does the same for company 11, so a query that
// drops the day or company filter returns an extra ID. Companies are upserted, since rows with
// these IDs may already exist.
const char kSeed[] = R"SQL(
DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder; DELETE FROM tbOrderOld;
DELETE FROM riders; DELETE FROM customers;
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (10, 10, 3, 7, '본사'), (11, 10, 4, 7, '지사'), (20, 20, 5, 7, '타사')
  ON CONFLICT (company_id) DO UPDATE SET parent_code = EXCLUDED.parent_code, center_code = EXCLUDED.center_code,
    group_code = EXCLUDED.group_code, name = EXCLUDED.name;
INSERT INTO riders (rider_id, company_id, rider_no, name) VALUES (501, 10, 1077, '김기사'), (502, 10, 88, '홍길동');
INSERT INTO customers (customer_id, company_id, name) VALUES (900, 10, '김고객'), (901, 10, '이손님');
INSERT INTO tbOrderOld (order_id, company_id, customer_id, rider_id, start_place, start_name, dest_place,
    customer_name, state, dt_register, dt_receive)
VALUES
  (1, 10, 900, 501, '역삼동', '가게', '서초동', '김고객', 6, '2024-03-02 10:00', '2024-03-02 10:00'),
  (2, 10, 901, 502, '논현동', '', '역삼동', '이손님', 6, '2024-03-02 11:00', '2024-03-02 11:00'),
  (3, 10, 900, 501, '역삼동', '', '서초동', '김고객', 6, '2024-03-03 10:00', '2024-03-03 10:00'),
  (4, 11, 900, 501, '역삼동', '', '서초동', '김고객', 6, '2024-03-02 12:00', '2024-03-02 12:00');
INSERT INTO tbOrderLog (order_id, created, state, rider_id, operator_name, description) VALUES
  (1, '2024-03-02 10:00', 2, 0, '상담A', '접수'), (1, '2024-03-02 10:05', 3, 501, '상담A', '배차'),
  (2, '2024-03-02 11:00', 2, 0, '상담B', '접수');
)SQL";

class DayHistory : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be checked here before the database is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(profileDir.isValid());
        // Settings go to a file in the temporary directory, so a run neither reads nor changes the
        // real profile.
        CProfile::SetFileOverride(profileDir.filePath(QStringLiteral("profile.ini")));
        Sql(QString::fromUtf8(kSeed));
        CPloverApp& app = App();
        app.m_nCompanyCode = 10;
        app.m_nUserID = LogInToCompany(10);
        doc = std::make_unique<CPloverDoc>(app);
        // The application gets a plain pointer while the fixture keeps ownership, which is why
        // TearDown clears it before the document is destroyed.
        app.m_pDoc = doc.get();
        for (auto [id, name] : {std::pair{10, "본사"}, std::pair{11, "지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_nParentCode = 10;
            c->m_strName = QString::fromUtf8(name);
            doc->m_mapOurCompany[id] = std::move(c);
        }
        dlg = std::make_unique<CDlgOList>(app);
        // The clock is passed in, so the starting day does not depend on when the test runs: noon
        // less seven hours is still 2 March.
        dlg->OnInitDialog(QDateTime(QDate(2024, 3, 2), QTime(12, 0)));
    }
    void TearDown() override
    {
        // The dialog goes first, while the application and its document pointer are still valid;
        // the document goes after the pointer to it is cleared.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    std::set<int> Orders() const
    {
        // A set makes the comparison independent of row order, but it also hides a row that was
        // listed twice.
        std::set<int> ids;
        CReportModel* m = dlg->OrderGrid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            ids.insert(static_cast<CRecordDayOrder*>(m->GetRecord(i))->OrderID());
        return ids;
    }
    // Checks the button for one search condition; kind indexes kIds directly, so it must be 0 to
    // 5. The order is customer by phone, customer by name, start, destination, rider by number,
    // rider by name: Condition(3) checks control 1125.
    void Condition(int kind) { qobject_cast<QAbstractButton*>(dlg->Control(kIds[kind]))->setChecked(true); }
    static constexpr int kIds[6] = {1113, 1122, 1123, 1125, 1126, 1127};

    QTemporaryDir profileDir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOList> dlg;
};

TEST_F(DayHistory, StartsOnTheLoggedInCompanyAndSevenHoursBack)
{
    EXPECT_EQ(dlg->m_nCompanyID, 10);
    EXPECT_EQ(dlg->CompanyEdit()->GetText(), QStringLiteral("본사"));
    EXPECT_EQ(dlg->Day(), 20240302);
    // The working day turns at 07:00. 06:30 less seven hours is 23:30 on 1 March, while 07:00
    // gives midnight of 2 March, so the boundary itself belongs to the new day.
    EXPECT_EQ(CDlgOList::StartDay(QDateTime(QDate(2024, 3, 2), QTime(6, 30))), QDate(2024, 3, 1));
    EXPECT_EQ(CDlgOList::StartDay(QDateTime(QDate(2024, 3, 2), QTime(7, 0))), QDate(2024, 3, 2));
    EXPECT_EQ(dlg->OrderGrid()->GetModel()->GetColumnCount(), CRecordDayOrder::kCells);
    EXPECT_EQ(dlg->LogGrid()->GetModel()->GetColumnCount(), 5);
}

TEST_F(DayHistory, LoadDayOrdersByEachCondition)
{
    struct Case {
        const char* what;
        int kind, key;
        const char* text;
        std::set<int> expected;
    };
    // Kinds 0, 1, 4 and 5 search by key, kinds 2 and 3 by text. "역삼" is the start of order 1 and
    // the destination of order 2, so swapping the two columns would show. The "no key" case
    // follows one that listed order 2, so it also proves that old rows are removed.
    const Case cases[] = {
        {"customer picked by phone", 0, 900, "", {1}},
        {"customer picked by name", 1, 901, "", {2}},
        {"start text", 2, 0, "역삼", {1}},
        {"start name", 2, 0, "가게", {1}},
        {"destination text", 3, 0, "역삼", {2}},
        {"rider picked by number", 4, 501, "", {1}},
        {"rider picked by name", 5, 502, "", {2}},
        {"no key", 0, 0, "", {}},
        {"empty text", 2, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Condition(c.kind);
        dlg->LoadDayOrders(c.key, QString::fromUtf8(c.text));
        EXPECT_EQ(Orders(), c.expected);
    }
    // another company of the group and another day
    dlg->SelectCompany(11);
    // The table above ended on the start condition, so the customer condition has to be chosen
    // again before a key is passed.
    Condition(0);
    dlg->LoadDayOrders(900, QString());
    EXPECT_EQ(Orders(), (std::set<int>{4}));
    dlg->SelectCompany(10);
    qobject_cast<QDateEdit*>(dlg->Control(717))->setDate(QDate(2024, 3, 3));
    dlg->LoadDayOrders(900, QString());
    EXPECT_EQ(Orders(), (std::set<int>{3}));
    // LoadDayOrders stays silent even with no key or text; the message asking for a condition
    // belongs to the search button.
    EXPECT_TRUE(sink.boxes.isEmpty());
}

// 등급 shows the grade of the order's rider, not the vehicle; nothing
// without a rider or for a rider of another head office.
TEST_F(DayHistory, GradeColumnShowsTheRidersGrade)
{
    // Order 5 has no rider and order 6 has a rider of company 20. Both carry a vehicle kind, so a
    // column that showed the vehicle by mistake would not come out blank. Rider 502's stored grade
    // 2 is shown as 3등급, one higher.
    Sql("UPDATE riders SET rider_grade = 2 WHERE rider_id = 502;"
        "INSERT INTO riders (rider_id, company_id, rider_no, name, rider_grade) VALUES (503, 20, 5, '남의기사', 1);"
        "INSERT INTO tbOrderOld (order_id, company_id, customer_id, rider_id, start_place, dest_place, customer_name,"
        " state, car_kind, dt_register, dt_receive) VALUES"
        " (5, 10, 900, 0, '역삼동', '논현동', '김고객', 2, 3, '2024-03-02 13:00', '2024-03-02 13:00'),"
        " (6, 10, 900, 503, '역삼동', '논현동', '김고객', 6, 5, '2024-03-02 14:00', '2024-03-02 14:00')");
    Condition(3);
    // "동" occurs in the destination of all the company's orders of that day, so one load brings in
    // the four rows to compare.
    dlg->LoadDayOrders(0, QStringLiteral("동"));
    ASSERT_EQ(Orders(), (std::set<int>{1, 2, 5, 6}));
    CReportModel* m = dlg->OrderGrid()->GetModel();
    ASSERT_EQ(m->GetColumn(8)->GetCaption(), QStringLiteral("등급"));
    std::map<int, QString> grades;
    for (int i = 0; i < m->GetRecordCount(); ++i) {
        auto* row = static_cast<CRecordDayOrder*>(m->GetRecord(i));
        grades[row->OrderID()] = row->GetItem(8)->GetCaption(nullptr);
    }
    EXPECT_EQ(grades, (std::map<int, QString>{{1, "1등급"}, {2, "3등급"}, {5, ""}, {6, ""}}));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

TEST_F(DayHistory, StartTextSearchesAtOnce)
{
    Condition(2);
    qobject_cast<QLineEdit*>(dlg->Control(948))->setText(QStringLiteral("논현"));
    // A place needs no candidate to be picked, so OnSearch fills the grid itself, without the
    // popup step of the rider conditions.
    dlg->OnSearch();
    EXPECT_EQ(Orders(), (std::set<int>{2}));
}

TEST_F(DayHistory, RiderConditionsGoThroughThePopup)
{
    auto* edit = qobject_cast<QLineEdit*>(dlg->Control(948));
    // a thousands comma is taken out of the number
    Condition(4);
    edit->setText(QStringLiteral("1,077"));
    dlg->OnSearch();
    ASSERT_EQ(dlg->Popup()->GetItemCount(), 1);
    // The popup entry carries the rider's ID, 501, not the number 1077 that was typed; the ID is
    // the key the order query needs.
    EXPECT_EQ(dlg->Popup()->GetItemData(0), 501);
    dlg->OnPopupPicked(0, 0);
    EXPECT_FALSE(dlg->Popup()->isVisible());
    EXPECT_EQ(Orders(), (std::set<int>{1}));
    // a name condition
    Condition(5);
    edit->setText(QStringLiteral("길동"));
    // Part of a name is enough: "길동" finds 홍길동, rider 502, whose order that day is 2.
    dlg->OnSearch();
    ASSERT_EQ(dlg->Popup()->GetItemCount(), 1);
    dlg->OnPopupPicked(0, 0);
    EXPECT_EQ(Orders(), (std::set<int>{2}));
    // an empty condition looks nothing up
    edit->setText(QStringLiteral("--"));
    // The dashes leave nothing to search for, and the grid, which still listed order 2, is
    // emptied.
    dlg->OnSearch();
    EXPECT_TRUE(Orders().empty());
}

// "조회" without a condition, of every kind, says what it needs and looks
// nothing up.
TEST_F(DayHistory, SearchWithoutAConditionAsksForOne)
{
    auto* edit = qobject_cast<QLineEdit*>(dlg->Control(948));
    auto* search = qobject_cast<QAbstractButton*>(dlg->Control(432));
    ASSERT_NE(search, nullptr);
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        Condition(kind);
        for (const char* typed : {"", " ", "()-"}) {
            // Cleared for each text, so the count of one box below belongs to this click alone.
            sink.clear();
            edit->setText(QString::fromLatin1(typed));
            search->click();
            // For the place conditions "()-" is a real search text, so no message is expected and
            // the checks below are skipped. Empty and blank text must still bring up the message
            // for these two kinds.
            if (kind == 2 || kind == 3) // places are looked for as typed
                if (QString::fromLatin1(typed).trimmed() == QStringLiteral("()-"))
                    continue;
            ASSERT_EQ(sink.boxes.size(), 1) << typed;
            EXPECT_TRUE(sink.boxes[0].text.startsWith(QStringLiteral("조회할 조건"))) << qPrintable(sink.boxes[0].text);
            EXPECT_TRUE(Orders().empty());
            // Popup() is tested for null first, as the popup need not exist when no lookup has
            // been made.
            EXPECT_FALSE(dlg->Popup() && dlg->Popup()->isVisible());
        }
    }
}

TEST_F(DayHistory, ClickShowsTheChangeLog)
{
    Condition(0);
    dlg->LoadDayOrders(900, QString());
    CReportModel* orders = dlg->OrderGrid()->GetModel();
    ASSERT_EQ(orders->GetRecordCount(), 1);
    dlg->OnOrderClick(orders->GetRecord(0));
    CReportModel* log = dlg->LogGrid()->GetModel();
    ASSERT_EQ(log->GetRecordCount(), 2);
    QStringList texts;
    for (int i = 0; i < log->GetRecordCount(); ++i) {
        // Column 4 is the description; the caption is asked for through a column object built here
        // for that index.
        CReportColumn col(4, QString());
        texts << log->GetRecord(i)->GetItem(4)->GetCaption(&col);
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("접수"), QStringLiteral("배차")}));
    // the log's rider was loaded into the document
    EXPECT_EQ(doc->m_mapRider.count(501), 1u);
    // a click beside the rows leaves the log as it is
    dlg->OnOrderClick(nullptr);
    EXPECT_EQ(log->GetRecordCount(), 2);
}

TEST_F(DayHistory, CompanyMenuAndEdit)
{
    QMenu menu;
    dlg->BuildCompanyMenu(menu);
    // The menu lists the document's two companies; company 20 is in the database but not in
    // m_mapOurCompany.
    ASSERT_EQ(menu.actions().size(), 2);
    for (QAction* a : menu.actions())
        EXPECT_EQ(a->isChecked(), a->data().toInt() == 10);
    dlg->SelectCompany(11);
    QMenu again;
    dlg->BuildCompanyMenu(again);
    for (QAction* a : again.actions())
        EXPECT_EQ(a->isChecked(), a->data().toInt() == 11);
    // a company outside the group changes nothing
    dlg->SelectCompany(20);
    EXPECT_EQ(dlg->m_nCompanyID, 11);
    // Enter in the company edit takes the candidate's company
    dlg->CompanyEdit()->m_nSelValue = 10;
    dlg->CompanyEdit()->SetText(QStringLiteral("본사"));
    dlg->OnACEditNotify(ACN_ENTER, 782);
    EXPECT_EQ(dlg->m_nCompanyID, 10);
    EXPECT_EQ(dlg->m_strCompany, QStringLiteral("본사"));
}

} // namespace
