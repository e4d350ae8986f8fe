// The truck panel: the summary tag it writes at the head of the remark, the
// panel's events, and the truck details and via points saved with an order.
#include "controls/CDlgFindWord.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgKyoung.h"
#include "orders/entry/CDlgOrderNew.h"
#include "services/COrderNewRequest.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

// Drives an order dialog against the test database and checks the text in the remark edit, the
// state of the panel's controls and finally the saved order row. Choices enter either as members,
// which DoDataExchange(false) writes to the controls, or as clicks and signals on the controls
// themselves. BuildTruckOptionText turns them into a bracketed tag ending in -A] at the head of
// the remark. The application object points at the fixture's document, so the dialog, that pointer
// and the document are taken down in this order.
constexpr int kCompany = 10;
constexpr int kGroup = 7;

class TruckPanel : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        PutCompanies({{kCompany, "본사", kGroup, 3}});
        // Rows left by earlier tests must go, because the saving test reads tbOrder without a
        // WHERE clause. A single arg() fills both %1 places.
        Sql(QStringLiteral("DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder; DELETE FROM customers;"
                           "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;")
                .arg(kCompany));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_strUserName = QStringLiteral("상담원");
        app.m_nShareDefault = 0;
        // The number decides whether a tag is built: 1828 and 1 get one, while 1000 and 0 leave
        // the remark untouched.
        app.m_company.m_nCompanyNo = 1828;
        doc = std::make_unique<CPloverDoc>(app);
        doc->m_arrTon = QStringList{QStringLiteral("1"), QStringLiteral("2.5")};
        // The tests choose by index, so the order of these lists matters: volume 1 is 1파레트 and
        // weight 2 is 500kg. Entry 0, 없음, adds no text to the tag even for a mixed load.
        doc->m_arrVolume = QStringList{QStringLiteral("없음"), QStringLiteral("1파레트"), QStringLiteral("2파레트")};
        doc->m_arrWeight = QStringList{QStringLiteral("없음"), QStringLiteral("300kg"), QStringLiteral("500kg")};
        doc->m_arrCarType = QStringList{QStringLiteral("카고")};
        app.m_pDoc = doc.get();
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kCompany;
        own->m_nGroupCode = kGroup;
        doc->m_mapOurCompany[kCompany] = std::move(own);
        dlg = std::make_unique<CDlgOrderNew>(app);
        dlg->m_bInUse = true;
        dlg->m_nCompanyId = kCompany;
        dlg->show();
        // Returning nullptr stands for a menu closed without a choice and keeps a test from
        // waiting on a popup. Tests that need a choice put in their own function.
        dlg->m_fnRunMenu = [](QMenu&, const QPoint&) -> QAction* { return nullptr; };
    }
    void TearDown() override
    {
        // The dialog goes while the document still exists, and the application's pointer is
        // cleared before the document is freed, so it is not left dangling.
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
    }
    QString Remark() const { return dlg->Ctl<QPlainTextEdit>(880)->toPlainText(); }
    void SetRemark(const QString& t) { dlg->Ctl<QPlainTextEdit>(880)->setPlainText(t); }
    QComboBox* Combo(int id) const { return dlg->Ctl<QComboBox>(id); }
    void Click(int id) { dlg->Ctl<QAbstractButton>(id)->click(); }

    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(TruckPanel, TagSummarisesThePanel)
{
    struct Case {
        const char* name;
        int share, volume, weight;
        // Load day 0 is 지금상, 1 당일상, 2 내일상, 3 gives no text and 4 takes the typed count. The times
        // are combo indexes: half-day 1 is 오전 and 2 is 오후, and minute index 3 is 30분.
        int loadDay; const char* loadDays; int loadAmPm, loadHour, loadMinute;
        // Unload day 0 is 당일, 1 내일, 2 월착, 3 당착/내착 and 4 the typed count, so the numbers do not
        // mean the same as for loading.
        int unloadDay; const char* unloadDays; int unloadAmPm, unloadHour, unloadMinute;
        // Both methods share one scale: 0 지, 1 수, 2 호, 3 크, 4 컨.
        int loadMethod, unloadMethod;
        const char* tag;
    };
    // Half-day and hour are printed together or not at all: half-day 0 with hour 5 and minute 2
    // gives 20분, and half-day 1 with hour 0 and minute 6 gives 60분. In the last case load day 3
    // drops the chosen time too, and the -1 values leave their parts empty, which gives [ 수/-A].
    const Case cases[] = {
        {"example", 0, 0, 0, 1, "", 1, 10, 3, 1, "", 0, 0, 0, 0, 1, "[당일오전10시30분상 내일착 지/수-A]"},
        {"mixed", 1, 1, 2, 0, "", 0, 0, 0, 0, "", 2, 3, 0, 2, 3, "[혼적1파레트500kg 지금상 당일오후3시착 호/크-A]"},
        {"mixed, volume only", 1, 2, 0, 2, "", 0, 0, 0, 2, "", 0, 0, 0, 4, 4, "[혼적2파레트 내일상 월착 컨/컨-A]"},
        {"hour without half-day", 0, 0, 0, 1, "", 0, 5, 2, 1, "", 1, 0, 6, 0, 0, "[당일20분상 내일60분착 지/지-A]"},
        {"same or next day", 0, 0, 0, 1, "", 0, 0, 0, 3, "", 0, 0, 0, 1, 1, "[당일상 당착/내착 수/수-A]"},
        {"day counts", 0, 0, 0, 4, "3", 2, 1, 0, 4, "12", 0, 0, 0, 0, 0, "[3일오후1시상 12일착 지/지-A]"},
        {"no days", 0, 0, 0, 3, "", 1, 1, 1, -1, "", 0, 0, 0, 1, -1, "[ 수/-A]"},
    };
    for (const Case& c : cases) {
        // One dialog serves the whole table, so a case must set even its zero values or it would
        // inherit those of the case before.
        dlg->m_nCarKind = 5;
        dlg->m_nLoadShare = c.share;
        dlg->m_nLoadDay = c.loadDay;
        dlg->m_strLoadDays = QString::fromUtf8(c.loadDays);
        dlg->m_nUnloadDay = c.unloadDay;
        dlg->m_strUnloadDays = QString::fromUtf8(c.unloadDays);
        dlg->m_nLoadMethod = c.loadMethod;
        dlg->m_nUnloadMethod = c.unloadMethod;
        dlg->m_strRemark = QStringLiteral("서류");
        // This write comes before the combos are set by hand, so nothing it does to them can undo
        // the case's choices.
        dlg->DoDataExchange(false);
        Combo(2322)->setCurrentIndex(c.volume);
        Combo(2323)->setCurrentIndex(c.weight);
        Combo(2334)->setCurrentIndex(c.loadAmPm);
        Combo(2336)->setCurrentIndex(c.loadHour);
        Combo(2352)->setCurrentIndex(c.loadMinute);
        Combo(2335)->setCurrentIndex(c.unloadAmPm);
        Combo(2337)->setCurrentIndex(c.unloadHour);
        Combo(2353)->setCurrentIndex(c.unloadMinute);
        // the form read gives the members back as they were written
        dlg->DoDataExchange(true);
        // The last case holds -1 here and in the unloading method, and the read must not turn that
        // into 0.
        EXPECT_EQ(dlg->m_nUnloadDay, c.unloadDay) << c.name;
        EXPECT_EQ(dlg->m_nUnloadMethod, c.unloadMethod) << c.name;
        dlg->BuildTruckOptionText();
        EXPECT_EQ(Remark(), QString::fromUtf8(c.tag) + QStringLiteral("서류")) << c.name;
        // a second rebuild replaces its own tag
        dlg->BuildTruckOptionText();
        EXPECT_EQ(Remark(), QString::fromUtf8(c.tag) + QStringLiteral("서류")) << c.name;
    }
}

// The old truck tag is also found behind another tag, as in [급송][내일상 지/지-A], and the new one still
// goes to the head. A lone ] with no opening bracket counts as plain text and stays.
TEST_F(TruckPanel, OnlyThePreviousTruckTagIsReplaced)
{
    dlg->m_nCarKind = 5;
    dlg->m_nLoadDay = 1;
    dlg->m_nUnloadDay = 1;
    dlg->m_nLoadMethod = 0;
    dlg->m_nUnloadMethod = 1;
    dlg->DoDataExchange(false);
    struct Case { const char* before; const char* after; };
    const Case cases[] = {
        {"[급송]서류", "[당일상 내일착 지/수-A][급송]서류"},
        {"[급송][내일상 지/지-A]서류", "[당일상 내일착 지/수-A][급송]서류"},
        {"]서류", "[당일상 내일착 지/수-A]]서류"},
        {"", "[당일상 내일착 지/수-A]"},
        {"[경유][역삼동]->[삼성동]", "[당일상 내일착 지/수-A][경유][역삼동]->[삼성동]"},
    };
    for (const Case& c : cases) {
        SetRemark(QString::fromUtf8(c.before));
        dlg->BuildTruckOptionText();
        EXPECT_EQ(Remark(), QString::fromUtf8(c.after)) << c.before;
    }
    // another vehicle: the truck tag goes, the other tags stay
    dlg->m_nCarKind = 1;
    // Works on the remark left by the last table row, so a row added after it would change what
    // this check expects.
    dlg->BuildTruckOptionText();
    EXPECT_EQ(Remark(), QStringLiteral("[경유][역삼동]->[삼성동]"));
    // 오토 removes it too
    dlg->m_nCarKind = 5;
    // Puts the tag back first; otherwise the check after the click would pass with nothing to
    // remove.
    dlg->BuildTruckOptionText();
    dlg->OnBnClickedCarKind(0);
    EXPECT_EQ(Remark(), QStringLiteral("[경유][역삼동]->[삼성동]"));
}

TEST_F(TruckPanel, OtherCompanyNumbersGetNoTag)
{
    for (int number : {1000, 0}) {
        App().m_company.m_nCompanyNo = number;
        dlg->m_nCarKind = 5;
        dlg->DoDataExchange(false);
        SetRemark(QStringLiteral("[당일상 지/지-A]서류"));
        dlg->BuildTruckOptionText();
        EXPECT_EQ(Remark(), QStringLiteral("[당일상 지/지-A]서류")) << number;
    }
    App().m_company.m_nCompanyNo = 1;
    dlg->BuildTruckOptionText();
    EXPECT_TRUE(Remark().endsWith(QStringLiteral("-A]서류")));
    // A count of one shows that the old tag was replaced and not joined by a second.
    EXPECT_EQ(Remark().count(QStringLiteral("-A]")), 1);
}

TEST_F(TruckPanel, PanelEventsRebuildTheTag)
{
    // Picks the first entry. value(0) gives a null action for an empty menu, where at(0) would be
    // out of range.
    dlg->m_fnRunMenu = [](QMenu& menu, const QPoint&) -> QAction* { return menu.actions().value(0); };
    SetRemark(QStringLiteral("서류"));
    dlg->OnTruckDropDown();
    ASSERT_EQ(dlg->m_nCarKind, 5);
    EXPECT_EQ(Remark(), QStringLiteral("[지금상 당일착 지/지-A]서류"));
    EXPECT_FALSE(Combo(2322)->isEnabled());

    // 혼적 enables volume and weight; their choice shows in the tag
    Click(2321);
    EXPECT_TRUE(Combo(2322)->isEnabled());
    Combo(2322)->setCurrentIndex(1);
    // Setting the index from code does not send activated, which Qt keeps for a user's choice, so
    // the test sends it itself.
    emit Combo(2322)->activated(1);
    EXPECT_EQ(Remark(), QStringLiteral("[혼적1파레트 지금상 당일착 지/지-A]서류"));
    // 독차 resets and disables them
    Click(2320);
    EXPECT_EQ(Combo(2322)->currentIndex(), 0);
    EXPECT_FALSE(Combo(2322)->isEnabled());
    EXPECT_EQ(Remark(), QStringLiteral("[지금상 당일착 지/지-A]서류"));

    Click(2327);  // 크레인
    Click(2348);  // 월착
    EXPECT_EQ(Remark(), QStringLiteral("[지금상 월착 크/지-A]서류"));

    // 당착/내착 resets and disables the unloading time
    Combo(2335)->setCurrentIndex(1);
    // No activated signal follows these two settings, so the tag is next rebuilt by the click
    // below.
    Combo(2337)->setCurrentIndex(2);
    Click(2349);
    for (int id : {2335, 2337, 2353}) {
        EXPECT_EQ(Combo(id)->currentIndex(), 0) << id;
        EXPECT_FALSE(Combo(id)->isEnabled()) << id;
    }
    EXPECT_EQ(Remark(), QStringLiteral("[지금상 당착/내착 크/지-A]서류"));
    Click(2346);
    EXPECT_TRUE(Combo(2335)->isEnabled());

    // a typed day count selects the hidden radio; a second digit waits for the next change
    auto* days = dlg->Ctl<QLineEdit>(2338);
    days->setText(QStringLiteral("2"));
    // setText does not send textEdited, so typing has to be imitated by sending it.
    emit days->textEdited(days->text());
    EXPECT_EQ(dlg->m_nLoadDay, 4);
    EXPECT_TRUE(dlg->Ctl<QRadioButton>(2333)->isChecked());
    EXPECT_EQ(Remark(), QStringLiteral("[2일상 당일착 크/지-A]서류"));
    days->setText(QStringLiteral("23"));
    emit days->textEdited(days->text());
    EXPECT_EQ(Remark(), QStringLiteral("[2일상 당일착 크/지-A]서류"));
    // This unrelated choice brings the waiting 23 into the tag along with its own 수.
    Click(2342);
    EXPECT_EQ(Remark(), QStringLiteral("[23일상 당일착 크/수-A]서류"));
    // only digits are taken
    days->setCursorPosition(2);
    QTest::keyClick(days, Qt::Key_A);
    EXPECT_EQ(days->text(), QStringLiteral("23"));

    // 상차방법 초기화 resets the loading half and leaves the tag alone
    Combo(2334)->setCurrentIndex(2);
    Click(2340);
    EXPECT_EQ(dlg->m_nLoadMethod, 0);
    EXPECT_EQ(dlg->m_nLoadDay, 0);
    EXPECT_TRUE(dlg->m_strLoadDays.isEmpty());
    EXPECT_TRUE(dlg->Ctl<QRadioButton>(2329)->isChecked());
    EXPECT_EQ(Combo(2334)->currentIndex(), 0);
    EXPECT_EQ(Remark(), QStringLiteral("[23일상 당일착 크/수-A]서류"));
    Click(2351);
    EXPECT_EQ(dlg->m_nUnloadMethod, 0);
    // The tag catches up here: the reset values of both halves appear together with the newly
    // clicked 당일상.
    Click(2330);
    EXPECT_EQ(Remark(), QStringLiteral("[당일상 당일착 지/지-A]서류"));

    // a reset window (taken again from the pool) starts with the panel and 신용 as new
    Click(2321);
    // The two clicks move both halves away from their starting state, one enabling the volume
    // combo and the other disabling the unloading time, so the reset has to reverse each.
    Click(2349);
    EXPECT_FALSE(dlg->Control(465)->property("dropDown").toBool());
    dlg->ResetForm();
    EXPECT_TRUE(dlg->Control(465)->property("dropDown").toBool());
    EXPECT_FALSE(Combo(2322)->isEnabled());
    EXPECT_TRUE(Combo(2335)->isEnabled());
    // members written to the form set the combos' state as the clicks do
    dlg->m_nLoadShare = 1;
    dlg->m_nUnloadDay = 3;
    dlg->DoDataExchange(false);
    EXPECT_TRUE(Combo(2323)->isEnabled());
    EXPECT_FALSE(Combo(2353)->isEnabled());
}

TEST_F(TruckPanel, TruckDetailsAndViaPointsAreSavedWithTheOrder)
{
    dlg->m_fnRunMenu = [](QMenu& menu, const QPoint&) -> QAction* { return menu.actions().value(1); };
    dlg->Ctl<QLineEdit>(776)->setText(QStringLiteral("홍길동"));
    dlg->Ctl<QLineEdit>(761)->setText(QStringLiteral("010-2222-3333"));
    dlg->Ctl<QLineEdit>(920)->setText(QStringLiteral("출발상사"));
    dlg->Ctl<QLineEdit>(927)->setText(QStringLiteral("역삼동"));
    dlg->Ctl<QLineEdit>(826)->setText(QStringLiteral("잠실동"));
    dlg->Ctl<QLineEdit>(817)->setText(QStringLiteral("도착상사"));
    dlg->Ctl<QLineEdit>(802)->setText(QStringLiteral("20,000"));
    dlg->m_nState = 2;
    dlg->OnTruckDropDown();
    Click(2321);
    // The ids run in step with the stored indexes: 2326 is loading method 2, 2331 load day 2, 2345
    // unloading method 4 and 2347 unload day 1, the numbers expected in the saved row.
    Click(2326);
    Click(2331);
    Click(2345);
    Click(2347);
    // via points found among the office's places, one typed and taken out again
    Sql(QStringLiteral("INSERT INTO user_places (company_id, region, sido, sigungu, dong, place_name) VALUES"
                       " (%1, 0, '서울', '강남구', '역삼동', '역삼역'), (%1, 0, '서울', '강남구', '삼성동', '삼성역'),"
                       " (%1, 0, '서울', '강남구', '삼성1동', '삼성 코엑스')")
            .arg(kCompany));
    App().m_nServer = 0;
    // Runs after the INSERT so that the places are loaded before the editor searches them.
    ASSERT_TRUE(doc->LoadUserData());
    dlg->m_pfnRunViaEditor = [](CDlgKyoung& e) {
        e.show();
        e.DongEdit()->setText(QStringLiteral("역삼"));
        e.Search();
        QTest::keyClick(e.Popup()->List(), Qt::Key_Return);
        e.DongEdit()->setText(QStringLiteral("방배동"));
        // The typed 방배동 becomes row 1, between the two places found by search, and that is the row
        // deleted below.
        e.AddTyped();
        e.DongEdit()->setText(QStringLiteral("삼성"));
        e.Search();
        // 삼성 finds two places, and index 1 takes the second, 삼성1동.
        e.Popup()->OnDblClick(1);
        e.List()->setCurrentRow(1);
        e.OnBnClickedDelete();
        e.OnConfirm();
        return e.result();
    };
    dlg->OnBnClickedVia();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    const QString remark = dlg->Ctl<QPlainTextEdit>(880)->toPlainText();
    // The via tag was written after the truck tag and so stands before it. It ends with the
    // destination 잠실동, which via_route in the saved row leaves out.
    EXPECT_EQ(remark, QStringLiteral("[경유][역삼동]->[삼성1동]->[잠실동][혼적 내일상 내일착 호/컨-A]"));
    ASSERT_TRUE(dlg->SaveNewOrder(COrderNewRequest::Action::Receive)) << qPrintable(sink.texts().join('|'));
    // In SQL, joining with || gives NULL if one part is NULL, so a single unsaved column would
    // spoil the whole comparison.
    EXPECT_EQ(Scalar("SELECT via_route || '|' || car_kind || '|' || truck_ton || '|' || load_kind || '|' || "
                     "load_method || '|' || unload_method || '|' || load_day || '|' || unload_day || '|' || remark "
                     "FROM tbOrder"),
              QStringLiteral("역삼동/삼성1동|5|1|1|2|4|2|1|") + remark);
}

} // namespace
