// The salesman dialogs offscreen against the real database: the record
// dialog's checks, the list's add, change and delete, and "적용", "해제" and
// Cancel from each of their openers (the customer panel and record dialog
// for one customer, the customer page for several, the section for none).
#include "SalesmenFixture.h"
#include "controls/CRecordBusiness.h"
#include "controls/CRecordCustomer.h"
#include "customers/CChildCustomerInfo2.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CDlgSalesman.h"
#include "customers/CDlgSalesmanAdd.h"
#include "customers/CTabCustomer.h"
#include "customers/ICustomerPanelOwner.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CRibbonHost.h"
#include "services/CCustomerService.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace salesmen;

// The panel needs an owner to report to. This one ignores every report and gives an empty caller's
// phone number, so the cases see only what the panel does itself.
struct NoOwner : ICustomerPanelOwner {
    void OnPanelCustomerSaved(int) override {}
    void OnPanelMileage(int) override {}
    void OnPanelDongPicked(const QString&) override {}
    void OnPanelNameEntered(const QString&) override {}
    QString PanelCallerPhone() const override { return QString(); }
};

// Searches by name and skips records of another type; null means that no row has the name. The
// pointer belongs to the grid's model, so callers look the row up again after the list has been
// reloaded and do not keep it.
CRecordBusiness* RowOf(CDlgSalesman& dlg, const QString& name)
{
    CReportModel* m = dlg.Grid()->GetModel();
    for (int i = 0; i < m->GetRecordCount(); ++i)
        if (auto* r = dynamic_cast<CRecordBusiness*>(m->GetRecord(i)); r && r->m_strName == name)
            return r;
    return nullptr;
}

// Reads the caption of item 1, the name, in model order, so comparing the lists checks the order
// of the rows as well as their contents.
QStringList Names(CReportControl* grid)
{
    QStringList out;
    CReportModel* m = grid->GetModel();
    for (int i = 0; i < m->GetRecordCount(); ++i)
        out << m->GetRecord(i)->GetItem(1)->GetCaption(nullptr);
    return out;
}

class SalesmanDialogs : public SalesmenDb {
protected:
    void SetUp() override
    {
        SalesmenDb::SetUp();
        if (HasFatalFailure())
            return;
        // One salesman of each fee kind: 10 with kind 0, a percentage, and 500 with kind 1, an
        // amount that may exceed 100. They are stored in this order, which is also the order the
        // list cases expect.
        kim = NewSalesman(QStringLiteral("김영업"), 10, 0);
        lee = NewSalesman(QStringLiteral("이영업"), 500, 1);
    }
    int kim = 0, lee = 0;
};

// What the record dialog refuses, in the order it checks, and what it stores.
TEST_F(SalesmanDialogs, RecordDialogChecksAndStores)
{
    // One filled-in form and its expected outcome. A non-empty says is the single message of a
    // refusal; an empty one means that the record is stored.
    struct Case {
        const char *name, *login, *password, *fee;
        int kind;          // combo index; -1: a text typed into its field
        const char* says;  // empty: stored and closed with OK
    };
    // Each refused row spoils one thing in an otherwise complete form. The limit is tried from
    // both sides: 101 with kind 0 is refused, 100 with kind 0 passes, and 101 passes with kind 1.
    // The two stored rows use different login ids.
    const Case cases[] = {
        {"새영업", "new1", "pw", "", 0, "정수를 입력하십시오."},
        {"", "new1", "pw", "5", 0, "이름을 입력하세요"},
        {"새영업", "", "pw", "5", 0, "ID를 입력하세요"},
        {"새영업", "new1", "", "5", 0, "패스워드를 입력하세요"},
        {"새영업", "new1", "pw", "5", -1, "수수료 구분(% 또는 원)을 선택하세요"},
        {"새영업", "new1", "pw", "101", 0, "100%를 넘을 수 없습니다."},
        {"백퍼", "new2", "pw", "100", 0, ""},
        {"건당", "new3", "pw", "101", 1, ""},
    };
    for (const Case& k : cases) {
        // Labels a refused case with its message and a stored one with its name.
        SCOPED_TRACE(k.says[0] ? k.says : k.name);
        sink.clear();
        // Counted anew for each case, because the stored cases add rows.
        const int before = Scalar("SELECT count(*) FROM salesmen").toInt();
        CDlgSalesmanAdd dlg(App());
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.SaveButton()->text(), QStringLiteral("등록"));
        dlg.Edit(CDlgSalesmanAdd::IDC_NAME)->setText(QString::fromUtf8(k.name));
        dlg.Edit(CDlgSalesmanAdd::IDC_LOGIN_ID)->setText(QString::fromUtf8(k.login));
        dlg.Edit(CDlgSalesmanAdd::IDC_PASSWORD)->setText(QString::fromUtf8(k.password));
        dlg.Edit(CDlgSalesmanAdd::IDC_FEE)->setText(QString::fromUtf8(k.fee));
        // Typing a text picks no item, so the combo is not blank and still holds no valid kind.
        if (k.kind < 0)
            dlg.FeeKindCombo()->setEditText(QStringLiteral("퍼센트"));
        else
            dlg.FeeKindCombo()->setCurrentIndex(k.kind);
        // Uses the button and not OnSave, so its connection is tested too.
        dlg.SaveButton()->click();
        if (k.says[0]) {
            // The whole list is compared, so the dialog must stop at the first failed check and
            // not add further messages.
            EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8(k.says)});
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(Scalar("SELECT count(*) FROM salesmen").toInt(), before);
        } else {
            EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            // The save writes the new key into m_nSalesmanID, which finds the row here. The stored
            // cases read 100/0 and 101/1.
            EXPECT_EQ(Scalar(QStringLiteral("SELECT fee || '/' || fee_kind FROM salesmen WHERE salesman_id = %1")
                                 .arg(dlg.m_nSalesmanID)),
                      QStringLiteral("%1/%2").arg(QString::fromUtf8(k.fee)).arg(k.kind));
        }
    }
}

TEST_F(SalesmanDialogs, PhoneIsFormattedOnLeavingTheFieldAndSentWithoutDashes)
{
    CDlgSalesmanAdd dlg(App());
    dlg.OnInitDialog();
    dlg.show();
    // Focus changes only reach the field in an active window, and the formatting depends on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QLineEdit* phone = dlg.Edit(CDlgSalesmanAdd::IDC_PHONE);
    phone->setFocus();
    QTest::keyClicks(phone, QStringLiteral("01098765432"));
    // Moving the focus to another field is what triggers the formatting; the events are then
    // processed before the text is read. The eleven digits are grouped 3-4-4.
    dlg.Edit(CDlgSalesmanAdd::IDC_MEMO)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(phone->text(), QStringLiteral("010-9876-5432"));
    // Fills in the fields the dialog insists on. The fee is left alone, so the value the dialog
    // starts with has to pass its own check.
    dlg.Edit(CDlgSalesmanAdd::IDC_NAME)->setText(QStringLiteral("전화영업"));
    dlg.Edit(CDlgSalesmanAdd::IDC_LOGIN_ID)->setText(QStringLiteral("tel"));
    dlg.Edit(CDlgSalesmanAdd::IDC_PASSWORD)->setText(QStringLiteral("pw"));
    dlg.OnSave();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // The dashes exist only on screen; the column holds the eleven digits.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT phone FROM salesmen WHERE salesman_id = %1").arg(dlg.m_nSalesmanID)),
              QStringLiteral("01098765432"));
}

TEST_F(SalesmanDialogs, ListAddsChangesAndDeletes)
{
    CDlgSalesman dlg(App());
    // A starting text that no password field would hold, so an untouched value proves that the
    // record dialog was never opened.
    QString seenPassword = QStringLiteral("(not opened)");
    QString seenCaption;
    int answer = QDialog::Rejected;
    QString newName;
    // Takes the place of running the record dialog modally. It captures the locals by reference,
    // so setting answer and newName steers the next opening, and the seen values report what the
    // last one showed. A dialog of another type is answered with Cancel.
    dlg.m_fnRunDialog = [&](QDialog& d) {
        auto* add = dynamic_cast<CDlgSalesmanAdd*>(&d);
        if (!add)
            return int(QDialog::Rejected);
        seenPassword = add->Edit(CDlgSalesmanAdd::IDC_PASSWORD)->text();
        seenCaption = add->SaveButton()->text();
        if (answer != QDialog::Accepted)
            return answer;
        add->Edit(CDlgSalesmanAdd::IDC_NAME)->setText(newName);
        // Key 0 means a new salesman, who needs a login id and a password. For a change neither is
        // touched, so the password field goes to OnSave just as it was opened.
        if (add->m_nSalesmanID == 0) {
            add->Edit(CDlgSalesmanAdd::IDC_LOGIN_ID)->setText(QStringLiteral("park"));
            add->Edit(CDlgSalesmanAdd::IDC_PASSWORD)->setText(QStringLiteral("pw"));
        }
        // Returns the dialog's real result, so the list gets OK only when the save has succeeded.
        add->OnSave();
        return add->result();
    };
    dlg.OnInitDialog();
    EXPECT_EQ(Names(dlg.Grid()), (QStringList{"김영업", "이영업"}));

    // Nothing clicked yet.
    dlg.OnEdit();
    // Changing and deleting both need a chosen row; each gives the same message and opens nothing.
    dlg.OnDelete();
    EXPECT_EQ(sink.texts(), (QStringList{"영업사원을 선택하세요", "영업사원을 선택하세요"}));
    EXPECT_EQ(seenPassword, QStringLiteral("(not opened)"));

    // Add: cancelled, then saved.
    dlg.OnAdd();
    // The record dialog was opened in its form for adding and then cancelled, since answer is
    // still Rejected.
    EXPECT_EQ(seenCaption, QStringLiteral("등록"));
    answer = QDialog::Accepted;
    newName = QStringLiteral("박영업");
    dlg.OnAdd();
    // The list has been read again after the save, and the new salesman stands last.
    EXPECT_EQ(Names(dlg.Grid()), (QStringList{"김영업", "이영업", "박영업"}));

    // Change by a double click: the password field starts empty and empty
    // keeps the stored hash.
    const QString hash = Hash(kim);
    newName = QStringLiteral("김팀장");
    // A double click passes its row along, so no click is needed first. The caption below shows
    // that the same dialog now runs as a change.
    dlg.OnRowDblClick(RowOf(dlg, QStringLiteral("김영업")));
    EXPECT_EQ(seenCaption, QStringLiteral("수정"));
    EXPECT_TRUE(seenPassword.isEmpty());
    EXPECT_EQ(Hash(kim), hash);
    EXPECT_EQ(Names(dlg.Grid()), (QStringList{"김팀장", "이영업", "박영업"}));
    EXPECT_EQ(dlg.m_pSelected, nullptr); // forgotten with the reload
    EXPECT_EQ(dlg.m_strName, QStringLiteral("김영업")); // the shown one stays

    // Delete: the customers named it are released.
    ASSERT_EQ(CCustomerService(App()).SetSalesman(a, lee, App().m_nUserID), 1);
    // Clears the messages so far, leaving only those of the deletion to compare.
    sink.clear();
    dlg.OnRowClick(RowOf(dlg, QStringLiteral("이영업")));
    dlg.OnDelete();
    EXPECT_EQ(sink.texts(), QStringList{"삭제되었습니다"});
    EXPECT_EQ(Names(dlg.Grid()), (QStringList{"김팀장", "박영업"}));
    // The customer is back at salesman 0 with an empty name: both columns are reset, not just the
    // key.
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("0|"));
    sink.clear();
    // The deleted row was the selected one, so the list must have forgotten it and ask for a
    // choice again.
    dlg.OnEdit();
    EXPECT_EQ(sink.texts(), QStringList{"영업사원을 선택하세요"});

    // A deletion the server refuses is said so; the list is read again.
    dlg.OnRowClick(RowOf(dlg, QStringLiteral("박영업")));
    // Deletes the row behind the dialog's back while it is still selected in the grid, so the
    // deletion finds nothing to remove.
    Sql(QStringLiteral("DELETE FROM salesmen WHERE name = '박영업'"));
    sink.clear();
    dlg.OnDelete();
    EXPECT_EQ(sink.texts(), QStringList{"삭제작업이 실패했습니다."});
    EXPECT_EQ(Names(dlg.Grid()), QStringList{"김팀장"});
}

TEST_F(SalesmanDialogs, AChangeTheServerRefusesKeepsTheRecordDialogOpen)
{
    CDlgSalesmanAdd dlg(App());
    // A key other than 0 makes this a change. The fields are set before OnInitDialog, which
    // carries them into the controls; no password is given, as a change may leave it empty.
    dlg.m_nSalesmanID = foreignSalesman;
    dlg.m_strName = QStringLiteral("가로챔");
    dlg.m_strLoginID = QStringLiteral("x");
    dlg.OnInitDialog();
    dlg.OnSave();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // Fatal, because last() needs at least one message.
    ASSERT_FALSE(sink.boxes.isEmpty());
    // The dialog's own sentence comes first, then an empty line and the reason given by the
    // service.
    EXPECT_EQ(sink.texts().last(),
              QStringLiteral("영업사원을 수정하지 못했습니다.\n\n다른 본사의 회사입니다. 이 작업을 할 수 없습니다."));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name FROM salesmen WHERE salesman_id = %1").arg(foreignSalesman)),
              QStringLiteral("남의영업"));
}

// The customer panel and the customer record dialog share button 2138.
TEST_F(SalesmanDialogs, OneCustomerOpenersApplyReleaseAndCancel)
{
    // Declared before the panel so that it is destroyed after it; the panel holds a pointer to it.
    NoOwner owner;
    auto panel = std::make_unique<CChildCustomerInfo2>(App(), &owner);
    // The panel is handed its customer through a call, while the record dialog below takes the key
    // before OnInitDialog. Two customers are used so that one opener's result cannot pass for the
    // other's.
    panel->LoadCustomer(a);
    auto record = std::make_unique<CDlgCustomerInfo2>(App());
    record->m_nCustomerID = b;
    record->OnInitDialog();
    // Both openers derive from CCustomerRecordForm, so the steps below run unchanged on either of
    // them.
    struct Opener {
        const char* name;
        CCustomerRecordForm* form;
        int customer;
    };
    for (const Opener& o : {Opener{"panel", panel.get(), a}, Opener{"record", record.get(), b}}) {
        SCOPED_TRACE(o.name);
        CCustomerRecordForm& form = *o.form;
        auto* search = qobject_cast<QPushButton*>(form.Control(CCustomerRecordForm::IDC_SALESMAN_SEARCH));
        ASSERT_NE(search, nullptr);
        EXPECT_TRUE(search->isEnabled());
        QLineEdit* field = form.Ctl<QLineEdit>(CCustomerRecordForm::IDC_SALESMAN);
        // What the user does in the list, set anew by each step. The hook below calls whatever it
        // holds at that moment, so it has to be assigned before the button is clicked.
        std::function<void(CDlgSalesman&)> act;
        int customerSeen = -1;
        form.m_pfnRunModal = [&](QDialog& d) {
            auto* dlg = dynamic_cast<CDlgSalesman*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            // Starts at -1 and ends as the opener's own key, which shows that the list was told
            // the customer before it ran.
            customerSeen = dlg->m_nCustomerID;
            act(*dlg);
            return dlg->result();
        };

        // "적용" without a row: said so, the dialog stays open; then Cancel.
        sink.clear();
        // The result is checked inside the action, between the refused apply and the cancel, since
        // only then can it be seen that the dialog has not closed with OK.
        act = [](CDlgSalesman& d) {
            d.OnApply();
            EXPECT_NE(d.result(), QDialog::Accepted);
            d.reject();
        };
        search->click();
        EXPECT_EQ(customerSeen, o.customer);
        EXPECT_EQ(sink.texts(), QStringList{"영업사원을 선택하세요!!"});
        EXPECT_EQ(field->text(), QString());

        // "적용" with 김영업.
        sink.clear();
        // Applying writes to the server and reports it; the opener then has to take over both the
        // name and the key, which are checked separately below.
        act = [](CDlgSalesman& d) {
            d.OnRowClick(RowOf(d, QStringLiteral("김영업")));
            d.OnApply();
        };
        search->click();
        EXPECT_EQ(sink.texts(), QStringList{"영업사원이 적용 되었습니다."});
        EXPECT_EQ(field->text(), QStringLiteral("김영업"));
        EXPECT_EQ(form.m_nSalesmanID, kim);
        EXPECT_EQ(SalesmanOf(o.customer), QStringLiteral("%1|김영업").arg(kim));

        // Cancel after clicking another salesman changes nothing.
        act = [](CDlgSalesman& d) {
            // The click alone moves the selection inside the list; without an apply neither the
            // form nor the customer may follow it.
            d.OnRowClick(RowOf(d, QStringLiteral("이영업")));
            d.reject();
        };
        search->click();
        EXPECT_EQ(field->text(), QStringLiteral("김영업"));
        EXPECT_EQ(SalesmanOf(o.customer), QStringLiteral("%1|김영업").arg(kim));

        // "해제": No keeps it, Yes releases it.
        sink.clear();
        // Only one answer is queued, so the first question gets No. The second falls to the sink's
        // own answer, which lets the release go through.
        sink.answers = {IDNO};
        act = [](CDlgSalesman& d) {
            d.OnRelease();
            EXPECT_NE(d.result(), QDialog::Accepted);
            d.OnRelease();
        };
        search->click();
        // The question appears twice, once for each attempt, and the notice only after the second.
        EXPECT_EQ(sink.texts(), (QStringList{"고객 영업사원설정이 해제 됩니다. 계속하시겠습니까?",
                                             "고객 영업사원설정이 해제 됩니다. 계속하시겠습니까?",
                                             "영업사원 적용이 해제 되었습니다."}));
        EXPECT_EQ(sink.boxes.first().caption, QStringLiteral("경고"));
        EXPECT_EQ(field->text(), QString());
        EXPECT_EQ(form.m_nSalesmanID, 0);
        EXPECT_EQ(SalesmanOf(o.customer), QStringLiteral("0|"));
    }
}

TEST_F(SalesmanDialogs, WithoutACustomerApplyAndReleaseSaySoAndClose)
{
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "해제" : "적용");
        sink.clear();
        // No customer key is set before OnInitDialog, which is the state of a list opened from a
        // place that has no customer.
        CDlgSalesman dlg(App());
        dlg.OnInitDialog();
        dlg.OnRowClick(RowOf(dlg, QStringLiteral("김영업")));
        release ? dlg.OnRelease() : dlg.OnApply();
        EXPECT_EQ(sink.texts(), QStringList{"선택된 고객이 없습니다. 고객을 선택하세요"});
        // Closes with OK although nothing was assigned, so here the result alone does not mean
        // that a customer was changed.
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM customers WHERE salesman_id <> 0"), "0");
}

// The customer page assigns and releases the selected customers itself.
class ManyCustomers : public SalesmanDialogs {
protected:
    void SetUp() override
    {
        SalesmanDialogs::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Keeps the window settings in a temporary file. It is set before the frame and the page
        // exist, so neither uses the user's real profile.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        doc = std::make_unique<CPloverDoc>(App());
        App().m_pDoc = doc.get();
        App().m_bRightCustomerAdmin = true;
        // The right is given twice: the flag above is what the client looks at, this column what
        // the server holds for the operator.
        Sql(QStringLiteral("UPDATE operators SET right_customer_admin = true WHERE user_id = %1").arg(App().m_nUserID));
        frame = std::make_unique<CMainFrame>(App());
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        auto* company = frame->RibbonBar()->ControlAs<QComboBox>(CMainFrame::TabCustomer, 614);
        ASSERT_NE(company, nullptr);
        // Replaces the choices with the branch alone and stores its key, 1001, as the item's data,
        // so the search has a known company whatever the combo held before.
        company->clear();
        company->addItem(QStringLiteral("지사"), kBranch);
        company->setCurrentIndex(0);
        page = std::make_unique<CTabCustomer>(App(), frame.get(), CTabCustomer::PageSearch);
        page->OnInitialUpdate();
        // Stands in for running the salesman list. It notes whether the page opened it for several
        // customers, then lets the current act work on it.
        page->m_fnRunDialog = [this](QDialog& d) {
            auto* dlg = dynamic_cast<CDlgSalesman*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            manySeen = dlg->m_bManyCustomers;
            act(*dlg);
            return dlg->result();
        };
        // The search word is the beginning of the fixture's customer names. The command of the
        // search field then fills the grid that Row and SelectAndRun work on.
        frame->RibbonBar()->ControlAs<QLineEdit>(CMainFrame::TabCustomer, CTabCustomer::ID_SEARCH_EDIT)
            ->setText(QStringLiteral("영업고객"));
        page->OnPageCommand(CTabCustomer::ID_SEARCH_EDIT);
        sink.clear();
    }
    // Takes things down in the reverse order of SetUp: the page before the frame it points to, and
    // the application's pointer cleared before the document is freed. The profile override goes
    // while the temporary folder still exists.
    void TearDown() override
    {
        page.reset();
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
        SalesmanDialogs::TearDown();
    }
    CRecordCustomer* Row(int customerId) const
    {
        CReportModel* model = page->GetReportCtrl()->GetModel();
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* r = dynamic_cast<CRecordCustomer*>(model->GetRecord(i)); r && r->m_nCustomerID == customerId)
                return r;
        return nullptr;
    }
    // Selects the rows of both branch customers, adding each to the selection, and right-clicks
    // the first. The menu hook returns the given command at once, so no menu opens and the page
    // runs it on the whole selection.
    void SelectAndRun(int command)
    {
        CReportControl* grid = page->GetReportCtrl();
        grid->ClearSelection();
        for (int id : {a, b}) {
            CRecordCustomer* r = Row(id);
            // In a helper this ends only the helper; the command is then not run, and the checks
            // that follow fail as well.
            ASSERT_NE(r, nullptr) << id;
            grid->GetView()->selectionModel()->select(grid->GetModel()->IndexOfRecord(r),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        page->m_fnPickRowMenu = [command](const QVector<CTabCustomer::RowMenuItem>&, const QPoint&) { return command; };
        page->OnRowRClick(Row(a), nullptr, QPoint());
    }
    QString Cell(int customerId) const
    {
        CRecordCustomer* r = Row(customerId);
        // The text for a missing row keeps it apart from an empty cell, which is what a released
        // customer shows.
        return r ? r->GetItem(CRecordCustomer::CellSalesman)->GetCaption(nullptr) : QStringLiteral("(no row)");
    }

    QTemporaryDir dir;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CTabCustomer> page;
    std::function<void(CDlgSalesman&)> act;
    bool manySeen = false;
};

TEST_F(ManyCustomers, AssignThroughTheListAndReleaseAfterTheQuestion)
{
    ASSERT_NE(Row(a), nullptr);
    // Cancel, and "해제" after a click, assign nothing.
    act = [](CDlgSalesman& d) {
        d.OnRowClick(RowOf(d, QStringLiteral("이영업")));
        d.reject();
    };
    SelectAndRun(CTabCustomer::ID_ROW_SALESMAN);
    EXPECT_TRUE(manySeen);
    act = [](CDlgSalesman& d) {
        // With several customers the list leaves the work to the page, and releasing here must not
        // be taken for choosing the clicked salesman.
        d.OnRowClick(RowOf(d, QStringLiteral("이영업")));
        d.OnRelease();
    };
    SelectAndRun(CTabCustomer::ID_ROW_SALESMAN);
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("0|"));
    EXPECT_EQ(Cell(a), QString());

    // "적용" with a row: both selected customers, on the server and in the cells.
    act = [](CDlgSalesman& d) {
        d.OnRowClick(RowOf(d, QStringLiteral("이영업")));
        d.OnApply();
    };
    SelectAndRun(CTabCustomer::ID_ROW_SALESMAN);
    // No message appears in this mode, whereas applying to a single customer reports success.
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join('\n'));
    for (int id : {a, b}) {
        EXPECT_EQ(SalesmanOf(id), QStringLiteral("%1|이영업").arg(lee));
        EXPECT_EQ(Cell(id), QStringLiteral("이영업"));
    }
    // The customer of the head office was not selected and stays without a salesman.
    EXPECT_EQ(SalesmanOf(c), QStringLiteral("0|"));

    // 259: No keeps them, Yes releases them.
    sink.answers = {IDNO};
    SelectAndRun(CTabCustomer::ID_ROW_SALESMAN_CLEAR);
    // This command asks its question itself, without the list. The sink has not been cleared since
    // SetUp, so the single text also shows that the earlier steps were silent.
    EXPECT_EQ(sink.texts(), QStringList{"선택된 고객들의 영업사원설정이 해제 됩니다. 계속하시겠습니까?"});
    EXPECT_EQ(SalesmanOf(a), QStringLiteral("%1|이영업").arg(lee));
    // No answer is queued this time, so the question is not refused and both customers are
    // released, on the server and in their cells.
    SelectAndRun(CTabCustomer::ID_ROW_SALESMAN_CLEAR);
    for (int id : {a, b}) {
        EXPECT_EQ(SalesmanOf(id), QStringLiteral("0|"));
        EXPECT_EQ(Cell(id), QString());
    }
}

} // namespace
