// The business-client editor's companions and keys: the dialogs it opens
// and what it takes back from them, the lot-number search, and Enter.
#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindBiz.h"
#include "controls/CLookupOpeners.h"
#include "core/CPloverApp.h"
#include "customers/CDlgCustomerFind.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CDlgCustomerManager.h"
#include "customers/CDlgMileage.h"
#include "fares/CDlgCostTable.h"
#include "fares/FareCommands.h"
#include "platform/CCommandTable.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace {

using D = CDlgCustomerManager;
// SetUp writes this id out again as a literal in its SQL, so the two must be changed together.
constexpr int kBiz = 892001;

// Each test starts with one client whose balance is 1200 and a logged-in user of company 1000. The
// dialogs the editor wants to run are noted in `opened` instead of being shown.
class BizClientCompanions : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // SQL below would still run on a database that is not ready.
        if (HasFatalFailure())
            return;
        // The delete comes first so that a row left by an earlier run cannot collide with the
        // insert.
        Sql(QStringLiteral("DELETE FROM biz_clients WHERE biz_id = 892001;"
                           "INSERT INTO biz_clients (biz_id, company_id, name, mileage) VALUES "
                           "(892001, 1000, '마바물산', 1200)"));
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
    }
    void TearDown() override
    {
        // The openers are static and outlive the test. The lot search's lambda captures locals by
        // reference and would dangle if it stayed installed.
        CAddressSearchOpener::open = nullptr;
        CLookupOpeners::bizCostTable = nullptr;
        SeededDbTest::TearDown();
    }
    // The editor of the client, its modal runs answered by `answer`.
    std::unique_ptr<D> Editor(int bizID, std::function<int(QDialog&)> answer = {})
    {
        auto dlg = std::make_unique<D>(App());
        dlg->m_nBizID = bizID;
        dlg->m_nCompanyID = 1000;
        dlg->m_strName = QStringLiteral("마바물산");
        // This runner has to be in place before any handler opens a dialog. It notes the class
        // name first and then asks `answer`. An empty function counts as Cancel.
        dlg->m_pfnRunModal = [this, answer](QDialog& d) {
            opened << QString::fromLatin1(d.metaObject()->className());
            return answer ? answer(d) : int(QDialog::Rejected);
        };
        dlg->OnInitDialog();
        return dlg;
    }
    static void PressEnter(QWidget* w)
    {
        // sendEvent delivers at once, so the caller can check the outcome on its next line. A key
        // event that the widget ignores goes on to its parents, so the dialog's own handling of
        // Enter is reached as well.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    RecordingMessageSink sink;
    QStringList opened;
};

TEST_F(BizClientCompanions, MemberDialogsArePresetWithTheClient)
{
    // The -1 start values make the comparisons below fail if a dialog never opens.
    int findCompany = -1, findBiz = -1;
    QString findName;
    int recordCompany = -1, recordBiz = -1;
    QString recordBizName;
    // The one answer serves both dialogs. The casts tell them apart, and the preset fields must be
    // copied here because the dialog is the editor's own and may be gone after the call.
    auto dlg = Editor(kBiz, [&](QDialog& d) {
        if (auto* f = qobject_cast<CDlgCustomerFind*>(&d)) {
            findCompany = f->m_nCompanyID;
            findBiz = f->m_nBizID;
            findName = f->m_strBizName;
        }
        if (auto* r = qobject_cast<CDlgCustomerInfo2*>(&d)) {
            recordCompany = r->m_nCompanyID;
            recordBiz = r->m_nBizID;
            recordBizName = r->m_strBizName;
        }
        return int(QDialog::Rejected);
    });
    dlg->OnAddExisting();
    dlg->OnNewCustomer();
    // The whole list is compared, so an extra dialog or a different order fails too.
    EXPECT_EQ(opened, (QStringList{"CDlgCustomerFind", "CDlgCustomerInfo2"}));
    // The search takes the company chosen in the form; the new customer the
    // logged-in company.
    EXPECT_EQ(findCompany, 1000);
    EXPECT_EQ(findBiz, kBiz);
    EXPECT_EQ(findName, QStringLiteral("마바물산"));
    EXPECT_EQ(recordCompany, 1000);
    EXPECT_EQ(recordBiz, kBiz);
    EXPECT_EQ(recordBizName, QStringLiteral("마바물산"));
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
}

TEST_F(BizClientCompanions, MileageDialogReportsTheBalanceBack)
{
    int shownBalance = -1;
    auto dlg = Editor(kBiz, [&](QDialog& d) {
        auto* m = qobject_cast<CDlgMileage*>(&d);
        if (m) {
            shownBalance = m->m_nMileage;
            // The new balance is written into the dialog's field and the run then ends with
            // Cancel. The editor must still take the 1500 back, into its field and its control.
            m->m_nMileage = 1500; // a credit made in the dialog
        }
        return int(QDialog::Rejected);
    });
    dlg->OnMileageApply();
    EXPECT_EQ(opened, QStringList{"CDlgMileage"});
    // Editor() presets no mileage, so the 1200 can only come from the client's row.
    EXPECT_EQ(shownBalance, 1200);
    EXPECT_EQ(dlg->m_nMileage, 1500);
    EXPECT_EQ(dlg->Ctl<QLineEdit>(D::IDC_MILEAGE)->text(), QStringLiteral("1500"));
}

TEST_F(BizClientCompanions, LotSearchSetsTheAddressAndTheDirections)
{
    // An x of 0 stands for a search that finds an address without a position. `message` says
    // whether the editor must complain about that.
    struct Case {
        const char* name;
        int x;
        const char* mapBefore;
        const char* mapAfter;
        bool message;
    };
    // In the last case the old address in braces is replaced, and the directions are kept only up
    // to the next closing brace: "{옛 주소}정문}뒤" keeps "정문" and loses "뒤".
    const Case cases[] = {
        {"no position: the directions stay", 0, "정문 앞", "정문 앞", true},
        {"directions without braces", 300, "정문 앞", "{서울 강남구 역삼동 736}정문 앞", false},
        {"directions with an address in braces", 300, "{옛 주소}정문}뒤", "{서울 강남구 역삼동 736}정문", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        QString searched;
        // This stands in for the search dialog: it notes the text it was given, fills in the
        // result fields and returns true for a choice made.
        CAddressSearchOpener::open = [&](QWidget*, CAddressSearch& s) {
            searched = s.strSearch;
            s.strAddress = QStringLiteral("서울 강남구 역삼동 736");
            s.nX = c.x;
            // Both coordinates are zero or both are set; a half-set position is not tried here.
            s.nY = c.x ? 400 : 0;
            return true;
        };
        auto dlg = Editor(kBiz);
        dlg->Ctl<QLineEdit>(D::IDC_LOT_DONG)->setText(QStringLiteral("역삼동"));
        dlg->Ctl<QLineEdit>(D::IDC_LOT_MAIN)->setText(QStringLiteral("736"));
        dlg->Ctl<QPlainTextEdit>(D::IDC_MAP_TEXT)->setPlainText(QString::fromUtf8(c.mapBefore));
        dlg->OnLotSearch();
        // The search text is the dong and the main number with one blank between; the sub number
        // is left empty here.
        EXPECT_EQ(searched, QStringLiteral("역삼동 736"));
        // The address is taken over in each case, even when the position is missing.
        EXPECT_EQ(dlg->Ctl<QPlainTextEdit>(D::IDC_ADDRESS)->toPlainText(), QStringLiteral("서울 강남구 역삼동 736"));
        EXPECT_EQ(dlg->Ctl<QPlainTextEdit>(D::IDC_MAP_TEXT)->toPlainText(), QString::fromUtf8(c.mapAfter));
        EXPECT_EQ(dlg->PositionBitmap(), c.x ? D::IDB_POSITION : D::IDB_NO_POSITION);
        EXPECT_EQ(sink.texts(), c.message ? QStringList{QStringLiteral("출발지 위치정보가 잘못되었습니다.")}
                                          : QStringList{});
    }
}

TEST_F(BizClientCompanions, EnterSearchesInTheNameAndMovesOnElsewhere)
{
    QString searchText;
    int searchCompany = -1;
    auto dlg = Editor(kBiz, [&](QDialog& d) {
        if (auto* f = qobject_cast<CDlgFindBiz*>(&d)) {
            searchText = f->SearchEdit()->text();
            searchCompany = f->m_nCompanyID;
        }
        return int(QDialog::Rejected);
    });
    // The name is shortened after the editor was set up, so finding "마바" and not "마바물산" shows that
    // the search reads the control.
    dlg->Ctl<QLineEdit>(D::IDC_NAME)->setText(QStringLiteral("마바"));
    PressEnter(dlg->Control(D::IDC_NAME));
    EXPECT_EQ(opened, QStringList{"CDlgFindBiz"});
    EXPECT_EQ(searchText, QStringLiteral("마바"));
    EXPECT_EQ(searchCompany, 1000);
    // Enter anywhere else closes nothing and opens nothing.
    opened.clear();
    for (int id : {int(D::IDC_OWNER), int(D::IDC_MEMO), int(D::IDC_LIMIT_AMOUNT)})
        PressEnter(dlg->Control(id));
    EXPECT_TRUE(opened.isEmpty());
    // A dialog may pass Enter to its default button, so the result shows that no such button
    // closed the editor.
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Ctl<QPlainTextEdit>(D::IDC_MEMO)->toPlainText(), QString()); // no line break typed

    // The customer search: Enter in the text searches, never closes.
    CDlgCustomerFind find(App(), nullptr);
    find.OnInitDialog();
    find.SearchEdit()->setText(QStringLiteral("민준"));
    PressEnter(find.SearchEdit());
    // The match comes from the seeded customers, so the test asks for some row and not for a fixed
    // number.
    EXPECT_GT(find.Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_NE(find.result(), QDialog::Accepted);
}

TEST_F(BizClientCompanions, FareButtonOpensTheClientsFareTable)
{
    // With no opener set the button must be disabled. Registering the fare commands supplies it,
    // and a second editor is made afterwards to show the button enabled.
    CLookupOpeners::bizCostTable = nullptr;
    EXPECT_FALSE(Editor(kBiz)->Control(D::IDC_FARE_ADD)->isEnabled());
    CCommandTable commands;
    RegisterFareCommands(App(), &commands, nullptr);
    auto dlg = Editor(kBiz);
    ASSERT_TRUE(dlg->Control(D::IDC_FARE_ADD)->isEnabled());
    int mode = -1, client = -1;
    QString name;
    // The fare table runs its own modal loop and not the runner set in Editor(). The timer is
    // therefore queued first and fires inside that loop, where it reads the fields and closes the
    // dialog. Without the reject, OnFareAdd would not return.
    QTimer::singleShot(0, [&] {
        if (auto* open = qobject_cast<CDlgCostTable*>(QApplication::activeModalWidget())) {
            mode = open->m_nFareMode;
            client = open->m_nClientID;
            name = open->m_strClientName;
            open->reject();
        }
    });
    dlg->OnFareAdd();
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(client, kBiz);
    EXPECT_EQ(name, QStringLiteral("마바물산"));
}

} // namespace
