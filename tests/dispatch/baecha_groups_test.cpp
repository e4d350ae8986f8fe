// Dispatch groups and the operator's dispatch preferences against the real
// database: the group window, its rename dialog, the default-group and
// SMS-first dialogs, and the order window that follows the default group.
#include "controls/CRecordBaechaGroup.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgBaechaGroup.h"
#include "dispatch/CDlgChangeBaechaGroup.h"
#include "dispatch/CDlgRiderFind.h"
#include "dispatch/CDlgSetBaecha.h"
#include "dispatch/CDlgSetSMSBaecha.h"
#include "dispatch/DispatchCommands.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CDispatchService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

namespace {

// Adding and renaming share this message, both for a blank name and for a group that could not be
// updated.
const QString kNotSaved = QStringLiteral("그룹명이 저장되지 않았습니다.\n\n다시 시도해 주세요.");
const QString kPickOne = QStringLiteral("삭제할 그룹을 선택해 주세요.");

// Each test runs as an operator of company 1000, centre 10, on the seeded groups, with a profile
// file of its own. App() is changed directly, so anything a test depends on is set again in SetUp.
class BaechaGroups : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        // The default-group and SMS-first settings are written to the profile; the override keeps
        // them in the temporary folder, away from the operator's real one.
        CProfile::SetFileOverride(m_dir.filePath(QStringLiteral("profile.ini")));
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_strLoginName = QStringLiteral("demo");
        // New groups are stored under this centre, which the add test reads back as center_code
        // 10.
        App().m_company.m_nCenterCode = 10;
        App().m_nDefaultBaechaGroup = 0;
        App().m_nSetSMSBaecha = 0;
    }
    void TearDown() override
    {
        // One test points m_pDoc at a document on its own stack, which is gone by now, so the
        // pointer must not outlive the test.
        App().m_pDoc = nullptr;
        CProfile::SetFileOverride(QString());
        SeededDbTest::TearDown();
    }

    // Returns 0 when no group has the name, as max() over no rows is NULL. Apostrophes are doubled
    // for the SQL literal, O'Neil becoming O''Neil; the copy is needed because replace() changes
    // the string in place.
    static int GroupId(const QString& name)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(max(group_id), 0) FROM baecha_groups WHERE name = '%1'")
                          .arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''"))))
            .toInt();
    }
    // An empty string means the id no longer exists, which is how the tests recognise a deleted
    // group.
    static QString GroupName(int id)
    {
        return Scalar(QStringLiteral("SELECT COALESCE(max(name), '') FROM baecha_groups WHERE group_id = %1").arg(id));
    }
    static int GroupCount() { return Scalar(QStringLiteral("SELECT count(*) FROM baecha_groups")).toInt(); }

    std::unique_ptr<CDlgBaechaGroup> Open()
    {
        auto dlg = std::make_unique<CDlgBaechaGroup>(App());
        dlg->OnInitDialog();
        return dlg;
    }
    // Reads the grid's records in model order and not the table, so comparing it with GroupId or
    // GroupCount shows whether the window has followed the database.
    static QStringList Names(const CDlgBaechaGroup& dlg)
    {
        QStringList names;
        const CReportModel* m = dlg.Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            names << static_cast<CRecordBaechaGroup*>(m->GetRecord(i))->m_strName;
        return names;
    }
    // The pointer belongs to the grid's model. The tests look a row up again after a rename
    // instead of keeping the old pointer.
    static CRecordBaechaGroup* Row(const CDlgBaechaGroup& dlg, const QString& name)
    {
        const CReportModel* m = dlg.Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (auto* r = static_cast<CRecordBaechaGroup*>(m->GetRecord(i)); r->m_strName == name)
                return r;
        return nullptr;
    }
    // A click on the row as the grid sends it: the row selected, then the notice.
    static void Click(CDlgBaechaGroup& dlg, CRecordBaechaGroup* row)
    {
        // Focus comes first so that the dialog finds the row selected when the notice arrives, as
        // it would after a real click.
        dlg.Grid()->SetFocusedRecord(row);
        dlg.OnClickGroup(row);
    }
    // The rename dialog answers by typing `name` and pressing 수정, or by 취소
    // when `name` is null; it records the messages shown while it is open.
    void AnswerRename(CDlgBaechaGroup& dlg, const QString& name)
    {
        // Stands in for the modal loop, which would otherwise wait for an operator. It runs later,
        // from inside OnDblClickGroup, so name is captured by value. The dynamic_cast to a
        // reference throws if the window opens some other dialog.
        dlg.m_pfnRunModal = [this, name](QDialog& d) {
            auto& change = dynamic_cast<CDlgChangeBaechaGroup&>(d);
            change.OnInitDialog();
            renameShown = change.NameEdit()->text();
            // Only a null string means cancel. A blank such as " " is not null, so it is typed and
            // confirmed like any other name. On cancel renameResult keeps its earlier value.
            if (name.isNull())
                return int(QDialog::Rejected);
            change.NameEdit()->setText(name);
            change.OnBnClickedOk();
            renameResult = change.result();
            // The group window receives the dialog's own result, so a refused rename reaches it as
            // not accepted.
            return change.result();
        };
    }

    QTemporaryDir m_dir;
    RecordingMessageSink sink;
    QString renameShown;
    // -1 is neither Accepted nor Rejected, so it shows that no rename was confirmed.
    int renameResult = -1;
};

TEST_F(BaechaGroups, ListsTheCentreGroupsOfTheOwnHeadOfficeOnly)
{
    auto dlg = Open();
    // The order of the rows is checked too, not only which groups are listed.
    EXPECT_EQ(Names(*dlg), (QStringList{QStringLiteral("강북 배차"), QStringLiteral("강남 배차")}));
    EXPECT_TRUE(sink.boxes.isEmpty());

    // Company 2000 is of another head office: its groups are refused, not listed.
    App().m_nCompanyCode = 2000;
    // The login is still that of company 1000; only the company code asked for has changed. The
    // refusal comes back as a result that is not Ok and holds an empty list.
    const auto other = CDispatchService(App()).BaechaGroups();
    EXPECT_FALSE(other.Ok());
    EXPECT_TRUE(other.Value().empty());
}

TEST_F(BaechaGroups, AddRenameDeleteRoundTripWithAnApostrophe)
{
    auto dlg = Open();
    const int before = GroupCount();
    dlg->NameEdit()->setText(QStringLiteral("O'Neil 조"));
    dlg->OnBnClickedAdd();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('|').toStdString();
    EXPECT_TRUE(dlg->NameEdit()->text().isEmpty());
    EXPECT_EQ(GroupCount(), before + 1);
    // The id is kept because it survives the rename: the same row is later read by id under its
    // new name, then found missing after the delete.
    const int id = GroupId(QStringLiteral("O'Neil 조"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT center_code FROM baecha_groups WHERE group_id = %1").arg(id)), "10");
    ASSERT_NE(Row(*dlg, QStringLiteral("O'Neil 조")), nullptr);

    AnswerRename(*dlg, QStringLiteral("D'Arcy's 조"));
    CRecordBaechaGroup* row = Row(*dlg, QStringLiteral("O'Neil 조"));
    // A real double click is preceded by a click, so the row is selected before the rename opens.
    Click(*dlg, row);
    dlg->OnDblClickGroup(row);
    EXPECT_EQ(renameShown, QStringLiteral("O'Neil 조"));
    EXPECT_EQ(renameResult, int(QDialog::Accepted));
    EXPECT_EQ(GroupName(id), QStringLiteral("D'Arcy's 조"));
    EXPECT_TRUE(Names(*dlg).contains(QStringLiteral("D'Arcy's 조")));

    // The row is looked up by its new name, which also requires the grid to have taken over the
    // rename.
    Click(*dlg, Row(*dlg, QStringLiteral("D'Arcy's 조")));
    dlg->OnBnClickedDelete();
    // The sink was never cleared, so this also proves that adding and renaming showed no message.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사그룹 [D'Arcy's 조]를 삭제 하였습니다.")});
    EXPECT_EQ(GroupName(id), QString());
    EXPECT_EQ(GroupCount(), before);
    EXPECT_EQ(Row(*dlg, QStringLiteral("D'Arcy's 조")), nullptr);
    // After a delete no group is selected, which m_nSelGroupID marks with -1.
    EXPECT_EQ(dlg->m_nSelGroupID, -1);
    EXPECT_TRUE(dlg->NameEdit()->text().isEmpty());
}

TEST_F(BaechaGroups, AnEmptyNameIsRefusedWithTheRetryMessage)
{
    auto dlg = Open();
    const int before = GroupCount();
    // Blanks alone count as no name. In the first pass the null string equals the edit's empty
    // text, so the comparison below holds for both.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        SCOPED_TRACE(typed.toStdString());
        sink.clear();
        dlg->NameEdit()->setText(typed);
        dlg->OnBnClickedAdd();
        EXPECT_EQ(sink.texts(), QStringList{kNotSaved});
        EXPECT_EQ(dlg->NameEdit()->text(), typed); // kept for another try
        EXPECT_EQ(GroupCount(), before);
        EXPECT_EQ(Names(*dlg).size(), 2);
    }

    // A rename to nothing is refused too; its dialog stays open, the name is kept.
    const int id = GroupId(QStringLiteral("강북 배차"));
    sink.clear();
    // The single blank is typed and confirmed, not taken as cancel.
    AnswerRename(*dlg, QStringLiteral(" "));
    // No click goes before it here: the rename works on the row passed in, whatever the selection.
    dlg->OnDblClickGroup(Row(*dlg, QStringLiteral("강북 배차")));
    EXPECT_EQ(sink.texts(), QStringList{kNotSaved});
    EXPECT_NE(renameResult, int(QDialog::Accepted));
    EXPECT_EQ(GroupName(id), QStringLiteral("강북 배차"));
}

TEST_F(BaechaGroups, AfterARenameNothingIsSelectedAndDeleteAsksForOne)
{
    struct Case {
        const char* what;
        QString answer; // null: 취소
        QString stored;
    };
    // The order matters, as both cases use the same group: the cancelled one must leave its name
    // alone before the second changes it to 강남 2조.
    const Case cases[] = {
        {"cancelled", QString(), QStringLiteral("강남 배차")},
        {"renamed", QStringLiteral("강남 2조"), QStringLiteral("강남 2조")},
    };
    const int id = GroupId(QStringLiteral("강남 배차"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dlg = Open();
        // Each pass ends with one message; without the clear the second pass would find two.
        sink.clear();
        AnswerRename(*dlg, c.answer);
        // Found by its present name, read by id, so the lookup does not depend on what an earlier
        // pass did.
        CRecordBaechaGroup* row = Row(*dlg, GroupName(id));
        ASSERT_NE(row, nullptr);
        Click(*dlg, row);
        EXPECT_EQ(dlg->NameEdit()->text(), GroupName(id));
        // Proves there was a selection to lose, so the empty one after the rename means something.
        EXPECT_FALSE(dlg->Grid()->GetSelectedRecords().empty());
        dlg->OnDblClickGroup(row);
        EXPECT_EQ(GroupName(id), c.stored);
        // Cancelling and renaming end alike: no group id, an empty name box and no selected row,
        // so the next delete has nothing to work on.
        EXPECT_EQ(dlg->m_nSelGroupID, -1);
        EXPECT_TRUE(dlg->NameEdit()->text().isEmpty());
        EXPECT_TRUE(dlg->Grid()->GetSelectedRecords().empty());
        const int before = GroupCount();
        dlg->OnBnClickedDelete();
        EXPECT_EQ(sink.texts(), QStringList{kPickOne});
        EXPECT_EQ(GroupCount(), before);
    }
}

TEST_F(BaechaGroups, DeleteTakesTheClickedGroupWhateverWasTypedSince)
{
    auto dlg = Open();
    const int gangbuk = GroupId(QStringLiteral("강북 배차"));
    const int gangnam = GroupId(QStringLiteral("강남 배차"));
    Click(*dlg, Row(*dlg, QStringLiteral("강북 배차")));
    // The typed name is that of another existing group, so a delete that went by the text would
    // remove the wrong one. The message names the clicked group as well.
    dlg->NameEdit()->setText(QStringLiteral("강남 배차"));
    dlg->OnBnClickedDelete();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("기사그룹 [강북 배차]를 삭제 하였습니다.")});
    EXPECT_EQ(GroupName(gangbuk), QString());
    EXPECT_EQ(GroupName(gangnam), QStringLiteral("강남 배차"));
    EXPECT_EQ(Names(*dlg), QStringList{QStringLiteral("강남 배차")});
}

TEST_F(BaechaGroups, ADeletedGroupIsTakenOffItsRiders)
{
    const int id = GroupId(QStringLiteral("강북 배차"));
    // Run before and after the delete: first it must find riders, then none.
    const QString carrying = QStringLiteral("SELECT count(*) FROM riders WHERE baecha_group_id = %1").arg(id);
    // Without a rider in the group the test would prove nothing.
    ASSERT_GT(Scalar(carrying).toInt(), 0); // the demo's riders of centre 10 carry it
    // Every rider as it should be afterwards: the group's riders at 0, the rest as they are.
    const QString all = QStringLiteral("SELECT string_agg(rider_id || ':' || %1, ',' ORDER BY rider_id) FROM riders");
    // Worked out before the delete, with the group's own riders already at 0. If riders 5 and 6
    // were in groups 1 and 3 and group 1 was deleted, the text would be 5:0,6:3. Ordering by
    // rider_id makes the two strings comparable, and a change to any other rider would show.
    const QString expected =
        Scalar(all.arg(QStringLiteral("CASE WHEN baecha_group_id = %1 THEN 0 ELSE baecha_group_id END").arg(id)));

    auto dlg = Open();
    Click(*dlg, Row(*dlg, QStringLiteral("강북 배차")));
    dlg->OnBnClickedDelete();
    EXPECT_EQ(Scalar(carrying).toInt(), 0);
    EXPECT_EQ(Scalar(all.arg(QStringLiteral("baecha_group_id"))), expected);
}

TEST_F(BaechaGroups, RefusalsAreReported)
{
    // Another head office's group, and a group gone since the list was read.
    const int west = GroupId(QStringLiteral("서부 배차"));
    auto dlg = Open();
    Click(*dlg, Row(*dlg, QStringLiteral("강북 배차")));
    // The row vanishes behind the open window, so the click still holds an id that the delete no
    // longer finds.
    Sql(QStringLiteral("DELETE FROM baecha_groups WHERE name = '강북 배차'"));
    dlg->OnBnClickedDelete();
    EXPECT_EQ(sink.texts(),
              QStringList{QStringLiteral("기사그룹 [강북 배차]를 삭제하지 못했습니다.\n\n다시 시도해 주세요.")});
    // The list is brought up to date even though the delete failed: the vanished group is gone
    // from the grid.
    EXPECT_EQ(Names(*dlg), QStringList{QStringLiteral("강남 배차")});

    sink.clear();
    // Called on the service directly, as the window offers no row for this group. With the
    // operator's own company code the refusal is just a result that is not Ok, and no box appears.
    const auto del = CDispatchService(App()).DeleteBaechaGroup(west, QStringLiteral("서부 배차"));
    EXPECT_FALSE(del.Ok());
    const auto ren = CDispatchService(App()).RenameBaechaGroup(west, QStringLiteral("빼앗은 그룹"));
    EXPECT_FALSE(ren.Ok());
    EXPECT_EQ(ren.Message(), kNotSaved);
    EXPECT_EQ(GroupName(west), QStringLiteral("서부 배차"));
    EXPECT_TRUE(sink.boxes.isEmpty()); // refusals of a group not of the centre: no failed call

    // Company 2000's centre cannot be changed from head office 1000 at all.
    App().m_nCompanyCode = 2000;
    // Taken after the earlier refusals, so it covers the three calls below, of which the add would
    // raise it.
    const int before = GroupCount();
    EXPECT_FALSE(CDispatchService(App()).AddBaechaGroup(QStringLiteral("침입")).Ok());
    EXPECT_FALSE(CDispatchService(App()).DeleteBaechaGroup(west, QStringLiteral("서부 배차")).Ok());
    EXPECT_FALSE(CDispatchService(App()).RenameBaechaGroup(west, QStringLiteral("침입")).Ok());
    EXPECT_EQ(GroupCount(), before);
    EXPECT_EQ(GroupName(west), QStringLiteral("서부 배차"));
    // The sink was empty a few lines above, so these boxes come from the three calls made with
    // company code 2000. This kind of refusal is shown to the operator, unlike the previous one.
    EXPECT_FALSE(sink.boxes.isEmpty()); // the failed calls were shown
}

TEST_F(BaechaGroups, ARefusedRenameKeepsItsDialogOpen)
{
    // Opened without the group window, so the id and the name it normally passes are set here,
    // before OnInitDialog puts the name in the edit.
    CDlgChangeBaechaGroup change(App());
    change.m_nGroupID = GroupId(QStringLiteral("강북 배차"));
    change.m_strGroupName = QStringLiteral("강북 배차");
    change.OnInitDialog();
    EXPECT_EQ(change.NameEdit()->text(), QStringLiteral("강북 배차"));
    // With the row gone the rename has nothing to update and must be refused.
    Sql(QStringLiteral("DELETE FROM baecha_groups WHERE name = '강북 배차'"));
    change.NameEdit()->setText(QStringLiteral("새 이름"));
    change.OnBnClickedOk();
    EXPECT_EQ(sink.texts(), QStringList{kNotSaved});
    EXPECT_NE(change.result(), int(QDialog::Accepted));
    EXPECT_EQ(change.NameEdit()->text(), QStringLiteral("새 이름"));
    // A refused rename must not create a group under the new name either.
    EXPECT_EQ(GroupId(QStringLiteral("새 이름")), 0);
}

TEST_F(BaechaGroups, DefaultGroupIsPreselectedAndStoredPerLogin)
{
    const int gangbuk = GroupId(QStringLiteral("강북 배차"));
    const int gangnam = GroupId(QStringLiteral("강남 배차"));
    struct Case {
        const char* what;
        int stored;
        QString shown; // empty: nothing selected
    };
    const Case cases[] = {
        {"none", 0, QStringLiteral("선택")},
        {"a group", gangnam, QStringLiteral("강남 배차")},
        {"vanished", 99999, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().m_nDefaultBaechaGroup = c.stored;
        CDlgSetBaecha dlg(App());
        dlg.OnInitDialog();
        QComboBox* combo = dlg.GroupCombo();
        // The entry 선택 and the two groups of centre 10; the assertion guards the item access that
        // follows.
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), QStringLiteral("선택"));
        EXPECT_EQ(combo->currentText(), c.shown);
        // A stored id that is not in the list selects nothing, index -1 with empty text, whereas 0
        // selects the first entry. 99999 gives the former.
        EXPECT_EQ(combo->currentIndex() < 0, c.shown.isEmpty());
    }

    // 확인 with nothing selected stores 0; two logins keep their own values.
    App().m_strLoginName = QStringLiteral("kim");
    // Starts from an id without a group, so the 0 found afterwards can only come from confirming
    // an empty selection.
    App().m_nDefaultBaechaGroup = 99999;
    {
        CDlgSetBaecha dlg(App());
        dlg.OnInitDialog();
        dlg.OnBnClickedOk();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(App().m_nDefaultBaechaGroup, 0);
    // The 0 is written as an entry of its own under the login name, not left out.
    EXPECT_TRUE(CProfile::HasEntry(QStringLiteral("DefaultBaechaGroup"), QStringLiteral("kim")));
    {
        CDlgSetBaecha dlg(App());
        dlg.OnInitDialog();
        // findData goes by the group id kept with each item, so the test depends on neither
        // position nor text.
        dlg.GroupCombo()->setCurrentIndex(dlg.GroupCombo()->findData(gangbuk));
        dlg.OnBnClickedOk();
    }
    App().m_strLoginName = QStringLiteral("$lee");
    App().LoadOperatorProfile();
    // The value in memory was gangbuk until now; for a login without an entry, loading puts it
    // back to 0 instead of carrying over the previous operator's choice.
    EXPECT_EQ(App().m_nDefaultBaechaGroup, 0);
    {
        CDlgSetBaecha dlg(App());
        dlg.OnInitDialog();
        dlg.GroupCombo()->setCurrentIndex(dlg.GroupCombo()->findData(gangnam));
        dlg.OnBnClickedOk();
    }
    {
        CDlgSetBaecha closed(App()); // 닫기 stores nothing
        closed.OnInitDialog();
        // The selection is moved to 선택, so a close that saved would overwrite gangnam; the last
        // check finds it still there.
        closed.GroupCombo()->setCurrentIndex(0);
        closed.reject();
    }
    // Memory holds gangnam from the other login, so finding gangbuk now proves it was read from
    // the profile.
    App().m_strLoginName = QStringLiteral("kim");
    App().LoadOperatorProfile();
    EXPECT_EQ(App().m_nDefaultBaechaGroup, gangbuk);
    App().m_strLoginName = QStringLiteral("$lee");
    App().LoadOperatorProfile();
    EXPECT_EQ(App().m_nDefaultBaechaGroup, gangnam);
}

TEST_F(BaechaGroups, SmsFirstIsStoredPerLogin)
{
    for (const int value : {0, 1}) {
        App().m_nSetSMSBaecha = value;
        CDlgSetSMSBaecha dlg(App());
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.SmsCheck()->isChecked(), value == 1);
    }
    App().m_strLoginName = QStringLiteral("kim");
    // The loop above ended with 1, so it is reset; otherwise the 1 checked after OK would prove
    // nothing.
    App().m_nSetSMSBaecha = 0;
    {
        CDlgSetSMSBaecha dlg(App());
        dlg.OnInitDialog();
        dlg.SmsCheck()->setChecked(true);
        dlg.OnBnClickedOk();
        EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(App().m_nSetSMSBaecha, 1); // the next Enter-confirmed rider follows it
    App().m_strLoginName = QStringLiteral("lee");
    App().LoadOperatorProfile();
    // lee has no entry, so loading replaces the 1 left by kim with 0.
    EXPECT_EQ(App().m_nSetSMSBaecha, 0);
    {
        CDlgSetSMSBaecha closed(App()); // 닫기 stores nothing
        closed.OnInitDialog();
        closed.SmsCheck()->setChecked(true);
        closed.reject();
    }
    // Read again from the profile, because a value stored by closing would show only after
    // loading.
    App().LoadOperatorProfile();
    EXPECT_EQ(App().m_nSetSMSBaecha, 0);
    App().m_strLoginName = QStringLiteral("kim");
    App().LoadOperatorProfile();
    EXPECT_EQ(App().m_nSetSMSBaecha, 1);
}

TEST_F(BaechaGroups, SmsFirstTakesEffectForTheNextEnterWithoutARestart)
{
    // The document lives through all three passes, so each change of the setting has to reach the
    // next dialog without anything being built anew. The values on, off, on cover both directions.
    CPloverDoc doc(App());
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        CDlgSetSMSBaecha set(App());
        set.OnInitDialog();
        set.SmsCheck()->setChecked(on);
        set.OnBnClickedOk();
        // The dispatch dialog opened next, a rider confirmed with Enter.
        CDlgRiderFind find(doc);
        find.OnInitDialog();
        // Set after OnInitDialog to the mode without SMS, so ModeSms below can only come from the
        // Enter handler consulting the setting. With the setting off the mode stays as it is.
        find.m_nMode = CDlgRiderFind::ModeNoSms;
        find.OnRiderGridEnter();
        EXPECT_TRUE(find.m_bPickedByEnter);
        EXPECT_EQ(find.m_nMode, on ? CDlgRiderFind::ModeSms : CDlgRiderFind::ModeNoSms);
    }
}

TEST_F(BaechaGroups, NewOrderWindowPreselectsTheDefaultGroup)
{
    CPloverDoc doc(App());
    // The group list is loaded before the application is pointed at the document, so the order
    // windows below find it filled.
    ASSERT_TRUE(doc.LoadBaechaGroups());
    App().m_pDoc = &doc;
    const int gangnam = GroupId(QStringLiteral("강남 배차"));
    struct Case {
        const char* what;
        int stored;
        int selected; // the group id the combo shows, 0 for none
    };
    const Case cases[] = {{"a group", gangnam, gangnam}, {"vanished", 99999, 0}, {"none", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().m_nDefaultBaechaGroup = c.stored;
        CDlgOrderNew order(App());
        // The group combo is looked at only after the receiving company is set.
        order.SetReceiveCompany(1000, false);
        auto* combo = order.Ctl<QComboBox>(2022);
        ASSERT_NE(combo, nullptr);
        // An empty QVariant converts to 0, so a combo with nothing selected and an entry carrying
        // 0 both count as no group.
        EXPECT_EQ(combo->currentData().toInt(), c.selected);
    }

    // The default group deleted in the group window: once the document has
    // read the groups again, the next order window neither lists nor selects it.
    const int gangbuk = GroupId(QStringLiteral("강북 배차"));
    // Still set to the deleted id when the last order window opens, so that window has to cope
    // with a default that no longer exists.
    App().m_nDefaultBaechaGroup = gangbuk;
    {
        auto dlg = Open();
        Click(*dlg, Row(*dlg, QStringLiteral("강북 배차")));
        dlg->OnBnClickedDelete();
    }
    // The delete changed the database through the group window; the document holds its own list
    // until it is read again.
    ASSERT_TRUE(doc.ReloadBaechaGroups());
    CDlgOrderNew order(App());
    order.SetReceiveCompany(1000, false);
    auto* combo = order.Ctl<QComboBox>(2022);
    EXPECT_EQ(combo->findData(gangbuk), -1);
    // The other group must still be there, otherwise an empty combo would satisfy the check before
    // it.
    EXPECT_GE(combo->findData(gangnam), 0);
    EXPECT_EQ(combo->currentData().toInt(), 0);
}

} // namespace

// The frame's three commands open their dialogs once registered.
namespace {

// Replaces the modal loop: a dialog's object name is noted and the dialog counts as cancelled, so
// commands run through without an operator.
class ModalRecorder : public CPloverApp {
public:
    int RunModal(QDialog& dlg) override
    {
        shown << dlg.objectName();
        return QDialog::Rejected;
    }
    QStringList shown;
};

} // namespace

TEST(DispatchCommands, EnableAndOpenTheirDialogs)
{
    ModalRecorder app;
    CCommandTable commands;
    // As the frame lists them before the folder registers.
    for (int id : {148, 32890, 32891})
        commands.Placeholder(id, QStringLiteral("x"));
    RegisterDispatchCommands(app, &commands, nullptr);
    for (int id : {148, 32890, 32891}) {
        EXPECT_TRUE(commands.IsEnabled(id)) << id;
        EXPECT_TRUE(commands.HasHandler(id)) << id;
        // Execute runs the handler, which hands its dialog to app.RunModal; that is how the name
        // gets into shown.
        EXPECT_TRUE(commands.Execute(id)) << id;
    }
    // The names follow the order of execution: 148 opens IDD_1375, 32890 IDD_1381 and 32891
    // IDD_1382.
    EXPECT_EQ(app.shown, (QStringList{"IDD_1375", "IDD_1381", "IDD_1382"}));
}
