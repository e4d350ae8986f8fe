// The rider search popup and the order window's keyboard flow, offscreen
// against the real database.
#include "controls/CAutoCustomer.h"
#include "controls/CDlgFindRider.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgExternalRInfo.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

constexpr int kCompany = 10;
constexpr int kBranch = 11; // a company of the same head office
constexpr int kCustomer = 301;

// Sets up one company with its riders and a window that can receive real key events. OpenWindow is
// left to the tests, because the rider search popup works without an order window.
class RiderKeys : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Points the profile at a file in a temporary folder, so that settings left by another run
        // cannot change a test and nothing is written to the user's own. TearDown takes the
        // override back.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        // The riders cover the search cases: 501 and 503 share the first letter of their names,
        // 503 belongs to the branch, and 504 has left. The companies are updated when they already
        // exist, so this works on a database that still holds them.
        Sql(QStringLiteral(
            "DELETE FROM rider_messages; DELETE FROM tbOrderLog; DELETE FROM tbOrder; DELETE FROM customers;"
            "DELETE FROM riders;"
            "INSERT INTO companies (company_id, name, group_code, center_code, parent_code)"
            " VALUES (%1, '본사', 7, 3, %1), (%2, '지사', 7, 3, %1)"
            " ON CONFLICT (company_id) DO UPDATE SET name = EXCLUDED.name, group_code = 7, center_code = 3,"
            " parent_code = %1;"
            "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;"
            "INSERT INTO customers (customer_id, company_id, name, tel) VALUES (%3, %1, '단골', '01022223333');"
            "INSERT INTO riders (rider_id, company_id, rider_no, name, retired, balance, base_charge) VALUES"
            " (501, %1, 11, '김기사', false, 50000, 0), (502, %1, 12, '박기사', false, 50000, 0),"
            " (503, %2, 13, '김지사', false, 50000, 0), (504, %1, 14, '최퇴사', true, 0, 0);"
            "UPDATE rider_status SET on_duty = true;")
                .arg(kCompany).arg(kBranch).arg(kCustomer));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_company.m_nGroupCode = 7;
        app.m_strUserName = QStringLiteral("상담원");
        app.m_nShareDefault = 0;
        app.m_nTakeMode = 0;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kCompany;
        own->m_nGroupCode = 7;
        own->m_nCenterCode = 3;
        own->m_strName = QStringLiteral("본사");
        // The map of all companies gets a separate copy, made before the original is moved into
        // the own companies. The branch is not added to either map here, though the search is
        // still expected to show its name.
        doc->m_mapAllCompany[kCompany] = std::make_unique<CObjCompany>(*own);
        doc->m_arrOurCompany.push_back(own.get());
        doc->m_mapOurCompany[kCompany] = std::move(own);
        doc->LoadAllOrders();
    }
    void TearDown() override
    {
        dlg.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    // The order window, shown and active, with a new order typed in.
    void OpenWindow()
    {
        // Assigning to dlg builds the new window before the old one is destroyed, so a test that
        // opens a second window resets the first one beforehand.
        dlg = std::make_unique<CDlgOrderNew>(App());
        dlg->m_bInUse = true;
        dlg->show();
        dlg->SetReceiveCompany(kCompany, false);
        // Qt gives keyboard focus to widgets of the active window, so without this the key tests
        // could not rely on where the focus goes.
        QApplication::setActiveWindow(dlg.get());
        // no window of the flows runs modally here
        dlg->m_pfnFindDong = [](QString&, int&, int&, int&) { return false; };
        // Answers every dialog as cancelled, which keeps a flow from waiting for a user. Tests
        // that need a dialog replace this function after opening the window.
        dlg->m_pfnRunModal = [](QDialog&) { return int(QDialog::Rejected); };
        dlg->m_nCustomerId = kCustomer;
        dlg->m_nStartX = 300000;
        dlg->m_nStartY = 550000;
        Type(761, QStringLiteral("010-2222-3333"));
        Type(776, QStringLiteral("홍길동"));
        Type(927, QStringLiteral("역삼동"));
        Type(826, QStringLiteral("서초동"));
        Type(2081, QStringLiteral("20,000"));
    }
    // Changes the control's text and leaves the window's members as they were; a handler that
    // needs the typed text has to read the controls first.
    void Type(int id, const QString& text)
    {
        if (auto* e = dlg->Ctl<QLineEdit>(id))
            e->setText(text);
        else
            dlg->Ctl<QPlainTextEdit>(id)->setPlainText(text);
    }
    // A key pressed in a control that has the focus.
    void Key(int id, Qt::Key key)
    {
        QWidget* w = dlg->Control(id);
        w->setFocus();
        QTest::keyClick(w, key);
    }
    int Count(const char* sql) { return Scalar(QString::fromUtf8(sql)).toInt(); }

    QTemporaryDir dir;
    RecordingMessageSink sink;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgOrderNew> dlg;
};

TEST_F(RiderKeys, RiderSearchFindsByNumberOrNameAndPicksTheRowClicked)
{
    // A row describes one search as the popup would open with it. A number finds its rider even
    // when the text holds more, such as 13-김지사, and with number 0 the text is matched against the
    // names.
    struct Case {
        const char* name;
        int number;
        const char* text;
        bool closed;        // closed at once with the lone rider
        QStringList rows;   // 기사명 of the rows listed
        int riderID;        // after 배차 (or the lone pick); 0: stays open
        const char* picked; // number|name|company
    };
    const Case cases[] = {
        {"a number of one rider", 11, "11", true, {QStringLiteral("김기사")}, 501, "11|김기사|본사"},
        {"a branch's rider by number", 13, "13-김지사", true, {QStringLiteral("김지사")}, 503, "13|김지사|지사"},
        {"a name of two riders: row 0", 0, "김", false, {QStringLiteral("김기사"), QStringLiteral("김지사")}, 501,
         "11|김기사|본사"},
        {"a rider who left is listed", 0, "최퇴", true, {QStringLiteral("최퇴사")}, 504, "14|최퇴사|본사"},
        {"nothing found", 99, "99", false, {}, 0, "99||"},
        {"nothing typed", 0, "", false, {}, 0, "0||"},
    };
    for (const Case& c : cases) {
        CDlgFindRider find(App());
        find.m_nRiderNo = c.number;
        find.m_strRiderName = QString::fromUtf8(c.text);
        // Called directly in place of exec, so no modal loop starts. It runs the first search, and
        // a single hit accepts the dialog at once; any other count leaves it open with the result
        // still Rejected.
        find.OnInitDialog();
        EXPECT_EQ(find.result() == QDialog::Accepted, c.closed) << c.name;
        EXPECT_EQ(find.m_nCount, c.rows.size()) << c.name;
        QStringList names;
        for (int i = 0; i < find.m_nCount; ++i)
            names << find.Cell(i, 1);
        EXPECT_EQ(names, c.rows) << c.name;
        // Stands for pressing 배차. With two riders found, row 0 is preselected and gives 501; with
        // no rows the id stays 0.
        if (!c.closed)
            find.OnOK();
        EXPECT_EQ(find.m_nRiderID, c.riderID) << c.name;
        if (c.riderID) {
            EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(find.m_nRiderNo).arg(find.m_strRiderName, find.m_strCompanyName),
                      QString::fromUtf8(c.picked)) << c.name;
        }
    }
}

TEST_F(RiderKeys, RiderSearchButtonListsWithoutClosingAndClicksChoose)
{
    CDlgFindRider find(App());
    find.show();
    find.OnInitDialog();
    EXPECT_EQ(find.m_nCount, 0);
    EXPECT_EQ(find.m_nSelected, -1);
    // Enter in the number edit searches by number and does not close
    find.NumberEdit()->setText(QStringLiteral("14"));
    find.NumberEdit()->setFocus();
    // In a QDialog, Enter may also press the default button and close the window. The checks below
    // make sure that it does nothing here beyond the search.
    QTest::keyClick(find.NumberEdit(), Qt::Key_Return);
    ASSERT_EQ(find.m_nCount, 1);
    EXPECT_EQ(find.Cell(0, 3), QStringLiteral("퇴사"));
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(find.m_nSelected, 0);
    // a click on empty space chooses nothing: 배차 does nothing
    find.OnListClick(-1);
    find.OnOK();
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(find.m_nRiderID, 0);
    // a double click takes the row, also a rider who left
    find.OnListDblClick(0);
    EXPECT_EQ(find.result(), QDialog::Accepted);
    EXPECT_EQ(find.m_nRiderID, 504);
    EXPECT_EQ(find.m_nRiderNo, 14);
}

TEST_F(RiderKeys, ExternalRiderDialogSearchesRidersByNumber)
{
    OpenWindow();
    CDlgExternalRInfo* shown = nullptr;
    // Plays the user while the dialog would be running: it types a number, presses Enter and fills
    // in the name, then accepts. The pointer kept in shown is used afterwards only to tell whether
    // the right dialog was opened.
    dlg->m_pfnRunModal = [&](QDialog& d) {
        shown = dynamic_cast<CDlgExternalRInfo*>(&d);
        if (!shown)
            return int(QDialog::Rejected);
        // Enter in its number edit runs the search, which closes on the lone rider
        shown->Edit(903)->setText(QStringLiteral("12"));
        shown->Edit(903)->setFocus();
        QTest::keyClick(shown->Edit(903), Qt::Key_Return);
        shown->Edit(901)->setText(QStringLiteral("홍외부"));
        // With true the controls are read into the members. The name was typed after the search,
        // so it has to be fetched before the dialog returns.
        shown->DoDataExchange(true);
        return int(QDialog::Accepted);
    };
    CDlgOrderNew::tagExternalRider ext;
    ASSERT_TRUE(dlg->m_fnAskExternalRider);
    ASSERT_TRUE(dlg->m_fnAskExternalRider(ext));
    ASSERT_TRUE(shown);
    EXPECT_EQ(ext.nRiderID, 502);
    EXPECT_EQ(ext.nRiderNo, 12);
    EXPECT_EQ(ext.strFoundName, QStringLiteral("박기사"));
    EXPECT_EQ(ext.strCompanyName, QStringLiteral("본사"));
    EXPECT_EQ(ext.strName, QStringLiteral("홍외부"));
    EXPECT_TRUE(dlg->Control(2085)->isEnabled());
    EXPECT_TRUE(dlg->Control(377)->isEnabled());
}

TEST_F(RiderKeys, EnterMovesAlongTheFormAndSavesOnce)
{
    struct Case {
        const char* name;
        int field;
        int takeMode;
        bool loaded;
        int focus; // 0: stays
    };
    // For the 기본 field the next stop depends on the take mode: 0 leads to 462 and 1 to 2079, while
    // 2 leaves the focus in 733. A loaded order goes to 394 even though its mode is 1, so being
    // loaded comes before the mode.
    const Case cases[] = {
        {"기본 of a new order, 접수 first", 733, 0, false, 462},
        {"기본 of a new order, 대기 first", 733, 1, false, 2079},
        {"기본 with another setting stays", 733, 2, false, 733},
        {"기본 of a loaded order", 733, 1, true, 394},
        {"탁송료", 935, 0, false, 462},
        {"할증", 722, 0, false, 935},
        {"할인", 907, 0, false, 935},
    };
    OpenWindow();
    for (const Case& c : cases) {
        App().m_nTakeMode = c.takeMode;
        // Any id other than 0 marks the order as loaded; 123 has no row in the table.
        dlg->m_nOrderId = c.loaded ? 123 : 0;
        // A disabled widget cannot take the focus, so the three possible targets are enabled first
        // and the result depends on the rule alone.
        for (int id : {394, 462, 2079})
            dlg->Control(id)->setEnabled(true);
        Key(c.field, Qt::Key_Return);
        EXPECT_EQ(dlg->focusWidget(), dlg->Control(c.focus)) << c.name;
    }
    dlg->m_nOrderId = 0;
    App().m_nTakeMode = 0;
    // a field without a rule: nothing is saved and the window stays
    Type(2017, QStringLiteral("02-1"));
    Key(2017, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder"), 0);
    // Enter on the focused 접수 saves the order once
    sink.clear();
    Key(462, Qt::Key_Return);
    // The count would be 2 if both the button and the window's own key handling acted on the same
    // Enter.
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder"), 1) << qPrintable(sink.texts().join('|'));
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(RiderKeys, FunctionKeysTabAndArrows)
{
    OpenWindow();
    QStringList asked;
    // Records the mode and the text of each search and returns false, as a cancelled search would,
    // so the form keeps its values for the next key.
    dlg->SetAddressSearch([&](CAddressSearch& s) {
        asked << QStringLiteral("%1:%2").arg(s.nSearchMode).arg(s.strSearch);
        return false;
    });
    Type(920, QStringLiteral("출발상회"));
    Type(817, QStringLiteral("도착상회"));
    // from any field, the fare fields too
    Key(733, Qt::Key_F1);
    Key(907, Qt::Key_F2);
    Key(761, Qt::Key_F3);
    Key(2017, Qt::Key_F4);
    ASSERT_EQ(asked.size(), 4);
    // F1 and F3 the business search of the start and the destination, F2 and F4 their address search
    EXPECT_EQ(asked[0], QStringLiteral("2:역삼동"));
    // F1 and F3 must pass mode 2 with the dong of their own side, while F2 and F4 may use any
    // other mode as long as the text ends in that dong.
    EXPECT_EQ(asked[2], QStringLiteral("2:서초동"));
    EXPECT_TRUE(!asked[1].startsWith(QStringLiteral("2:")) && asked[1].endsWith(QStringLiteral("역삼동")))
        << qPrintable(asked[1]);
    EXPECT_TRUE(!asked[3].startsWith(QStringLiteral("2:")) && asked[3].endsWith(QStringLiteral("서초동")))
        << qPrintable(asked[3]);

    // Tab out of the start dong prices again (the distance of the two
    // positions) and moves on
    dlg->m_nStartX = 300000;
    dlg->m_nStartY = 550000;
    dlg->m_nDestX = 303000;
    dlg->m_nDestY = 554000;
    // The zero is a marker: the positions are 3000 and 4000 apart, 5000 in a straight line, so a
    // new calculation has to replace it. The exact figure is not checked.
    Type(2083, QStringLiteral("0"));
    Key(927, Qt::Key_Tab);
    EXPECT_NE(dlg->Ctl<QLineEdit>(2083)->text(), QStringLiteral("0"));
    EXPECT_NE(dlg->focusWidget(), dlg->Control(927));

    // arrows: nothing special without a popup, into the customer popup when shown
    Key(761, Qt::Key_Down);
    EXPECT_EQ(dlg->focusWidget(), dlg->Control(761));
    Type(761, QStringLiteral("2222"));
    dlg->SearchCustomerByPhone();
    CAutoCustomer* popup = dlg->CustomerPopup();
    ASSERT_TRUE(popup);
    popup->show();
    dlg->activateWindow();
    // Showing the popup can take the activation away, so the order window is made active again
    // before the arrow key is sent to its phone field.
    QApplication::setActiveWindow(dlg.get());
    Key(761, Qt::Key_Down);
    EXPECT_EQ(popup->focusWidget(), popup->m_pList->GetView());
}

TEST_F(RiderKeys, EnterInTheRiderFieldDispatchesWhatIsTyped)
{
    OpenWindow();
    // typed after the last exchange, and sent all the same
    Type(880, QStringLiteral("방금 쓴 적요"));
    Type(901, QStringLiteral("11"));
    Key(901, Qt::Key_Return);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('|'));
    EXPECT_FALSE(dlg->isVisible());
    // State 3 with rider 501 shows that one Enter both saved the new order and dispatched it. The
    // remark proves that the controls were read again before saving.
    EXPECT_EQ(Scalar("SELECT concat_ws('|', state, rider_id, remark) FROM tbOrder"), QStringLiteral("3|501|방금 쓴 적요"));

    // receipt-time mode with today's date: the rider is chosen, then refused
    dlg.reset();
    OpenWindow();
    // Number 12 finds one rider, so the search succeeds and the flow gets as far as the date
    // check. The order count stays at 1, the order saved by the first half.
    dlg->m_bReceiptTime = true;
    dlg->Ctl<QDateTimeEdit>(2063)->setDate(QDate::currentDate());
    Type(901, QStringLiteral("12"));
    sink.clear();
    Key(901, Qt::Key_Return);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("과거오더로 추가하기 위해서는\n\n접수시간을 이전 날짜로 설정하여 주십시오.")});
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Count("SELECT count(*) FROM tbOrder"), 1);
    // a search that is cancelled changes nothing
    Type(901, QStringLiteral("김"));
    dlg->m_pfnRunModal = [](QDialog&) { return int(QDialog::Rejected); };
    sink.clear();
    Key(901, Qt::Key_Return);
    EXPECT_TRUE(sink.boxes.isEmpty());
    EXPECT_EQ(dlg->m_nRiderId, 0);
}

} // namespace
