// The hand-over company choice against the real database: the region tree,
// the designated companies, the request's call-money and operating checks,
// and the board's hand-over through the dialog.
#include "core/CDbCall.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CDlgOrderPushReq.h"
#include "orders/board/CRecordGroupInfo.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/CViewHome.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "support/RecordingMessageSink.h"
#include "support/RowTestSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Checks one company row without a database: the captions and icon it builds from its constructor
// arguments, the values it keeps for the dialog, and its colours. A default-constructed row has no
// items at all, so callers cannot read a caption from it.
TEST(GroupInfoRow, ShareCodeAsAPlainNumberAndWhatTheRowKeeps)
{
    const CRecordGroupInfo row(5103, 2, QStringLiteral("역삼영업소"), QStringLiteral("02-555-1234"), 1234);
    EXPECT_EQ(Captions(row), (QStringList{"1234", "역삼영업소", "02-555-1234"}));
    EXPECT_EQ(row.GetItem(1)->GetIconIndex(), 2);
    EXPECT_EQ(row.m_nID, 5103);
    EXPECT_EQ(row.m_nShareCode, 1234);
    EXPECT_EQ(row.m_strName + row.m_strPhone, QStringLiteral("역삼영업소02-555-1234"));
    const CRecordGroupInfo empty;
    EXPECT_EQ(empty.GetItemCount(), 0);
    EXPECT_EQ(empty.m_nID + empty.m_nShareCode, 0);
    CRecordGroupInfo striped(1, 0, QStringLiteral("Undeliverable"), {}, 0);
    // An invalid QColor means that no background was set. The second argument decides the stripe:
    // 0 leaves the background alone, 1 gives the light grey.
    EXPECT_FALSE(Metrics(striped, 0).clrBackground.isValid());
    EXPECT_EQ(Metrics(striped, 1).clrBackground, QColor(245, 245, 245));
    EXPECT_EQ(Metrics(striped, 0, 1).clrForeground, QColor(255, 0, 0));
}

// Company 1000 (call centre 10) is logged in. Targets 5101-5108: region 7
// holds a head, its branch, an office of the branch and an office right
// under the head; region 8 a branch without a head, its office and a row of
// an unknown level and an office whose branch is elsewhere; 5105 is deleted.
class PushRequestTest : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the statements below would run against a database that was not set up.
        if (HasFatalFailure())
            return;
        // The share_group_id values come back as the first grid column, for example 73 for 5103.
        // The tree rows read company, region, level, parent: 5109 sits in region 8 but names 5101
        // of region 7 as its parent, and 5108 has level 3, which the tree does not place.
        Sql("DELETE FROM handover_bookmarks; DELETE FROM handover_tree; DELETE FROM handover_regions;"
            "DELETE FROM tbOrderLog; DELETE FROM tbOrderPenalty; DELETE FROM tbCoaliOrder; DELETE FROM tbOrder;"
            "DELETE FROM tbSendLog; DELETE FROM tbCallMoney;"
            "INSERT INTO companies (company_id, name, tel, share_group_id, deleted) VALUES"
            " (5101, '서울본사', '0212345678', 71, false), (5102, '강남지사', '0223456789', 72, false),"
            " (5103, '역삼영업소', '0234567890', 73, false), (5104, '종로영업소', '0245678901', 74, false),"
            " (5105, '폐업퀵', '0256789012', 75, true), (5106, '부산지사', '0511234567', 81, false),"
            " (5107, '해운대영업소', '0512345678', 82, false), (5108, '이상한층', '0513456789', 83, false),"
            " (5109, '서면영업소', '0514567890', 84, false)"
            " ON CONFLICT (company_id) DO NOTHING;"
            "INSERT INTO handover_regions (region_id, name) VALUES (7, '서울'), (8, '부산');"
            "INSERT INTO handover_tree (company_id, region_id, level, parent_id) VALUES"
            " (5101, 7, 0, 0), (5102, 7, 1, 5101), (5103, 7, 2, 5102), (5104, 7, 2, 5101), (5105, 7, 1, 5101),"
            " (5106, 8, 1, 0), (5107, 8, 2, 5106), (5108, 8, 3, 5106), (5109, 8, 2, 5101)");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_company.m_nCenterCode = 10;
        SetCallMoney(100000);
    }
    static void SetCallMoney(int won)
    {
        // The amount is split over two companies, so that a check which looks at company 1000
        // alone gives a different answer. For 30000 the rows are 29000 and 1000, and the request
        // passes the 30,000 limit only when both are added up.
        Sql(QStringLiteral("DELETE FROM tbCallMoney WHERE company_id IN (1000, 1001);"
                           "INSERT INTO tbCallMoney (company_id, amount) VALUES (1000, %1), (1001, 1000)")
                .arg(won - 1000));
    }
    // Also used for an INSERT with RETURNING, where it yields the new id. Text that is not a
    // number becomes 0.
    static int Count(const QString& sql) { return Scalar(sql).toInt(); }
    // Writes the row directly instead of through ca_AddBookmarkCom, which lets a test register a
    // company that the call refuses, such as the deleted 5105. The name is pasted between quotes,
    // so it must not contain an apostrophe.
    static void Bookmark(int target, const char* name)
    {
        Sql(QStringLiteral("INSERT INTO handover_bookmarks (company_id, target_id, name) VALUES (1000, %1, '%2')")
                .arg(target).arg(QString::fromUtf8(name)));
    }
    // The tree as "id(child,child(grandchild))" of the shown top rows.
    static QString Tree(const CReportRecord* r)
    {
        // The cast is unchecked: each row of this grid has to be a CRecordGroupInfo.
        QString s = QString::number(static_cast<const CRecordGroupInfo*>(r)->m_nID);
        if (r->GetChildCount() == 0)
            return s;
        QStringList children;
        for (int i = 0; i < r->GetChildCount(); ++i)
            children << Tree(r->GetChild(i));
        // Built from the leaves up: 5103 returns "5103", its parent 5102 returns "5102(5103)", and
        // that text becomes one of the children listed for 5101.
        return s + '(' + children.join(',') + ')';
    }
    // The shown records include nested rows, while GetRecord(i) gives the top rows only. Matching
    // the two keeps the top rows that passed the filter, in the order in which the grid shows
    // them.
    static QStringList Tops(CDlgOrderPushReq& dlg)
    {
        QStringList out;
        CReportModel* model = dlg.Grid()->GetModel();
        for (CReportRecord* r : model->GetShownRecords())
            for (int i = 0; i < model->GetRecordCount(); ++i)
                if (model->GetRecord(i) == r)
                    out << Tree(r);
        return out;
    }
    // Finds rows at any depth, but only shown ones, and returns null for the rest. Tests that hand
    // the result straight to OnRowClicked must therefore load the right region first.
    static CRecordGroupInfo* Record(CDlgOrderPushReq& dlg, int id)
    {
        for (CReportRecord* r : dlg.Grid()->GetModel()->GetShownRecords()) {
            auto* g = dynamic_cast<CRecordGroupInfo*>(r);
            if (g && g->m_nID == id)
                return g;
        }
        return nullptr;
    }
    static void Press(QWidget* w, int key)
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the widget needs no focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }

    // Gathers the message boxes until it is cleared, which is why tests clear it just before the
    // step whose boxes they compare.
    RecordingMessageSink sink;
};

// Loads both regions and compares the nesting as text. A row hangs under its parent only if that
// parent is in the same region's list; otherwise it moves up to the top.
TEST_F(PushRequestTest, RegionTreePlacesRowsByLevel)
{
    CDlgOrderPushReq dlg(App());
    dlg.OnInitDialog();
    // The regions after 미정, with their ids.
    ASSERT_EQ(dlg.Regions()->count(), 3);
    EXPECT_EQ(dlg.Regions()->itemText(0), QStringLiteral("미정"));
    EXPECT_EQ(dlg.Regions()->itemData(0).toInt(), 0);
    EXPECT_EQ(dlg.Regions()->itemText(2), QStringLiteral("부산"));
    EXPECT_EQ(dlg.Regions()->itemData(2).toInt(), 8);
    // 미정 lists the companies without a region, the seeded office among them.
    EXPECT_TRUE(Record(dlg, 1000));
    EXPECT_FALSE(Record(dlg, 5101));

    dlg.LoadCompanies(7);
    // Deleted 5105 is left out; the head's direct office hangs under it.
    EXPECT_EQ(Tops(dlg), QStringList{QStringLiteral("5101(5104,5102(5103))")});
    const CRecordGroupInfo* office = Record(dlg, 5103);
    ASSERT_TRUE(office);
    EXPECT_EQ(office->m_strName, QStringLiteral("역삼영업소"));
    EXPECT_EQ(office->GetItem(1)->GetIconIndex(), 2); // the level's icon
    EXPECT_EQ(office->GetItem(0)->GetCaption(nullptr), QStringLiteral("73"));

    // A branch without a head is a top row, and so is an office of another
    // branch with no head; a level the tree does not know is not shown.
    dlg.LoadCompanies(8);
    // 5109 is a top row because its parent 5101 belongs to region 7 and is not loaded here. 5108
    // is missing although its parent 5106 is shown, because of its level 3.
    EXPECT_EQ(Tops(dlg), (QStringList{QStringLiteral("5106(5107)"), QStringLiteral("5109")}));

    // The region combo reloads the grid.
    dlg.Regions()->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test has
    // to send it itself. Index 1 is region 7, since 미정 takes index 0.
    emit dlg.Regions()->activated(1);
    EXPECT_EQ(Tops(dlg), QStringList{QStringLiteral("5101(5104,5102(5103))")});
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
}

TEST_F(PushRequestTest, EnterInTheFilterFiltersAndEmptiesTheEdit)
{
    // Gives region 7 a second head, so the filter has a row to hide. The office 5107 stays in
    // region 8, hence 5106 appears without children.
    Sql("UPDATE handover_tree SET region_id = 7, level = 0, parent_id = 0 WHERE company_id = 5106");
    CDlgOrderPushReq dlg(App());
    dlg.OnInitDialog();
    dlg.LoadCompanies(7);
    ASSERT_EQ(Tops(dlg).size(), 2);
    dlg.SearchEdit()->setText(QStringLiteral("부산"));
    Press(dlg.SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(Tops(dlg), QStringList{QStringLiteral("5106")});
    EXPECT_TRUE(dlg.SearchEdit()->text().isEmpty());
    // Enter elsewhere neither filters nor closes.
    dlg.SearchEdit()->setText(QStringLiteral("서울"));
    Press(&dlg, Qt::Key_Return);
    // Had 서울 been applied, 5106 with its name 부산지사 could not be the row left. A result of 0 shows
    // that the dialog was not accepted either.
    EXPECT_EQ(Tops(dlg), QStringList{QStringLiteral("5106")});
    EXPECT_EQ(dlg.result(), 0);
}

// Follows one company through the list: click, add, add again, delete. The combo box and the table
// are both checked, because the dialog has to keep the two in step.
TEST_F(PushRequestTest, DesignatedCompaniesAreAddedAndRemoved)
{
    CDlgOrderPushReq dlg(App());
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.Bookmarks()->count(), 0);
    // Nothing chosen, nothing selected.
    dlg.OnAddBookmark();
    dlg.OnDeleteBookmark();
    EXPECT_EQ(sink.texts(),
              (QStringList{QStringLiteral("선택된 업체가 없습니다. \n아래의 회사리스트에서 회사를 선택하세요"),
                           QStringLiteral("선택된 등록 업체가 없습니다. \n상단의 등록업체에서 회사를 선택하세요")}));

    dlg.LoadCompanies(7);
    dlg.OnRowClicked(Record(dlg, 5102));
    EXPECT_EQ(dlg.m_nCompanyID, 5102);
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("2119"))->text(), QStringLiteral("강남지사"));
    sink.clear();
    dlg.OnAddBookmark();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("등록이 되었습니다.")});
    ASSERT_EQ(dlg.Bookmarks()->count(), 1);
    EXPECT_EQ(dlg.Bookmarks()->itemText(0), QStringLiteral("강남지사"));
    EXPECT_EQ(dlg.Bookmarks()->itemData(0).toInt(), 5102);
    // Twice: refused, still one.
    sink.clear();
    // The clicked company is still 5102 after the first add, so this sends the same pair a second
    // time.
    dlg.OnAddBookmark();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("지정업체 등록이 실패 했습니다.")});
    EXPECT_EQ(Count("SELECT count(*) FROM handover_bookmarks WHERE company_id = 1000"), 1);

    sink.clear();
    dlg.OnDeleteBookmark();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제 되었습니다.")});
    EXPECT_EQ(dlg.Bookmarks()->count(), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM handover_bookmarks"), 0);
}

TEST_F(PushRequestTest, BookmarksOfAnotherCompanyAreRefused)
{
    Sql("INSERT INTO handover_bookmarks (company_id, target_id, name) VALUES (2000, 5101, '서울본사')");
    // Another company's list is neither changed nor read through this session.
    EXPECT_LE(App().ExecReturn(CDbCall("ca_AddBookmarkCom(%d, %d, '%s')", 2000, 5102, QStringLiteral("x"))), 0);
    EXPECT_TRUE(App().LastCallFailed());
    EXPECT_LE(App().ExecReturn(CDbCall("ca_DelBookmarkCom(%d, %d)", 2000, 5101)), 0);
    EXPECT_TRUE(App().LastCallFailed());
    // The count cannot stand alone: an add and a delete that both went through would leave one row
    // as well. It needs the two return checks above.
    EXPECT_EQ(Count("SELECT count(*) FROM handover_bookmarks WHERE company_id = 2000"), 1);
    // The own company, a deleted company or an unknown one is no target.
    for (int target : {1000, 5105, 999999}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(App().ExecReturn(CDbCall("ca_AddBookmarkCom(%d, %d, '%s')", 1000, target, QStringLiteral("x"))), -1);
    }
    // A name with an apostrophe is stored as typed.
    EXPECT_EQ(App().ExecReturn(CDbCall("ca_AddBookmarkCom(%d, %d, '%s')", 1000, 5103, QStringLiteral("O'Neil's"))), 1);
    EXPECT_EQ(Scalar("SELECT name FROM handover_bookmarks WHERE target_id = 5103"), QStringLiteral("O'Neil's"));
}

// Runs the request button through its checks, each case with a fresh dialog, and then confirms
// that the designated company's details are read anew.
TEST_F(PushRequestTest, RequestChecksCallMoneyDesignatedCompanyAndChoice)
{
    const QString shortMoney = QStringLiteral("회사 콜비가 30,000원 이상이어야 이용 할수 있습니다.");
    const QString closed = QStringLiteral("더이상 운영하지 않는 업체입니다.\n확인 후 다시 시도하세요!");
    struct Case {
        const char* name;
        int money;
        int bookmark;    // 0: none registered
        bool designated; // the check
        int clicked;     // the tree row clicked first; 0: none
        QString box;     // empty: none
        int chosen;      // the id read by the opener after OK; 0: not accepted
    };
    // The cases also fix the order of the checks. Call money comes first: 29999 is refused even
    // with a row clicked. With the check box on, only the designated company counts, so a clicked
    // 5103 loses to 5102, and without a registered company the clicked 5101 is not used as a
    // substitute.
    const Case cases[] = {
        {"short of call money", 29999, 5102, true, 0, shortMoney, 0},
        {"short of call money, a row chosen", 29999, 0, false, 5101, shortMoney, 0},
        {"exactly enough, designated", 30000, 5102, true, 0, QString(), 5102},
        {"designated wins over the row", 100000, 5102, true, 5103, QString(), 5102},
        {"designated company no longer operating", 100000, 5105, true, 5101, closed, 0},
        {"no designated company", 100000, 0, true, 5101, QStringLiteral("등록된 업체를 선택하세요"), 0},
        {"a row of the tree", 100000, 5102, false, 5104, QString(), 5104},
        {"nothing chosen", 100000, 0, false, 0, QStringLiteral("선택된 업체가 없습니다. 업체를 선택하세요"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM handover_bookmarks");
        // The bookmark has to exist before OnInitDialog, which fills the list of designated
        // companies.
        if (c.bookmark)
            Bookmark(c.bookmark, "지정");
        SetCallMoney(c.money);
        CDlgOrderPushReq dlg(App());
        dlg.OnInitDialog();
        EXPECT_TRUE(dlg.DesignatedCheck()->isChecked());
        dlg.DesignatedCheck()->setChecked(c.designated);
        dlg.LoadCompanies(7);
        if (c.clicked)
            dlg.OnRowClicked(Record(dlg, c.clicked));
        sink.clear();
        dlg.OnRequest();
        EXPECT_EQ(sink.texts(), c.box.isEmpty() ? QStringList() : QStringList{c.box});
        // A refused request leaves the dialog open, so its result stays at the initial 0.
        EXPECT_EQ(dlg.result(), c.chosen ? int(QDialog::Accepted) : 0);
        // After a refusal the id is not compared, because clicking a row has already set
        // m_nCompanyID.
        if (c.chosen) {
            EXPECT_EQ(dlg.m_nCompanyID, c.chosen);
        }
    }
    // The designated company's current name and phone are shown.
    Sql("DELETE FROM handover_bookmarks");
    // The stored name differs on purpose from the one in companies, so 강남지사 below can only come
    // from the company's current row.
    Bookmark(5102, "옛이름");
    CDlgOrderPushReq dlg(App());
    dlg.OnInitDialog();
    dlg.OnRequest();
    EXPECT_EQ(dlg.m_strCompanyName, QStringLiteral("강남지사"));
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("2119"))->text(), QStringLiteral("강남지사"));
    EXPECT_FALSE(dlg.findChild<QLineEdit*>(QStringLiteral("2121"))->text().isEmpty());
}

// The board's hand-over command with the real dialog: enabled, and the
// company chosen in the dialog gets the order.
TEST_F(PushRequestTest, BoardHandsTheOrderOverToTheChosenCompany)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    CPloverApp& app = App();
    app.m_nLastSendLogID = 0;
    auto frame = std::make_unique<CMainFrame>(app);
    auto* view = new CViewHome(frame.get());
    auto doc = std::make_unique<CPloverDoc>(app);
    app.m_pDoc = doc.get();
    frame->SetDocument(doc.get());
    for (int id : {1000, 1001}) {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nParentCode = 1000;
        c->m_nCenterCode = 10;
        // Each map owns its objects, so the first gets a copy and the second the original. The
        // copy has to be made before the move empties c.
        doc->m_mapAllCompany[id] = std::make_unique<CObjCompany>(*c);
        doc->m_mapOurCompany[id] = std::move(c);
    }
    // The command counts as built only once the view has been given its share dialogs, so the
    // check is made on both sides of that call.
    EXPECT_FALSE(view->IsStateCommandBuilt(32895));
    view->SetShareDialogs(std::make_unique<COrderPushDialogs>(app, frame.get()));
    EXPECT_TRUE(view->IsStateCommandBuilt(32895));

    Bookmark(5102, "강남지사");
    const int order = Count("INSERT INTO tbOrder (company_id, state, start_place, dest_place, total_fare) "
                            "VALUES (1000, 2, '역삼동', '서교동', 15000) RETURNING order_id");
    // Calling the timer handler directly fills the board at once, without waiting for the timer.
    // The order must already be in the table by then.
    view->OnTimer(CViewHome::kTimerFirstFill);
    ASSERT_TRUE(view->FindRecord(order));
    view->OnRowClick(view->FindRecord(order), CRecordHome::kCustomer);
    sink.clear();
    // The modal dialog is answered with 요청 (the designated company).
    bool seen = false;
    // Queued before ChangeOrderState, because that call blocks in the dialog's own event loop and
    // the timer fires from inside it. OnRequest accepts the dialog, which ends the loop and lets
    // the call return. Without the dialog, seen stays false.
    QTimer::singleShot(0, [&seen] {
        auto* dlg = qobject_cast<CDlgOrderPushReq*>(QApplication::activeModalWidget());
        seen = dlg != nullptr;
        if (dlg)
            dlg->OnRequest();
    });
    view->ChangeOrderState(32895);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    // Packs two columns into one number: share_kind 3 and pass_company_id 5102 give 3 * 10000 +
    // 5102 = 35102.
    EXPECT_EQ(Count(QStringLiteral("SELECT share_kind * 10000 + pass_company_id FROM tbOrder WHERE order_id = %1")
                        .arg(order)),
              35102);
    // The document's own copy of the order must have followed the table.
    EXPECT_EQ(doc->FindOrder(order)->m_nPassCompanyID, 5102);

    // The frame was given the document by plain pointer, so it has to go first, and the app must
    // drop its pointer before the document is destroyed.
    app.m_pDoc = nullptr;
    frame.reset();
    doc.reset();
    CProfile::SetFileOverride(QString());
}

} // namespace
