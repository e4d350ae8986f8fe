// The kind and unkind rider window against the real server: reading the
// rider, the modes, the reason text, the 10-day rule, cancels and the
// reload of the page that opened it.
#include "core/TextHelpers.h"
#include "mainframe/CDlgKindRider.h"
#include "ridernotice/RiderNoticeFixture.h"
#include "services/CMessagingService.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Helpers to open the window, fill in its reason and plant earlier registrations directly in the
// table. The window is not owned by the test, so tests that expect it to disappear hold it in a
// QPointer.
class KindRider : public RiderNoticeDb {
protected:
    // A window as the openers make it: on the heap, deleting itself.
    CDlgKindRider* Open(int rider, int mode, int registration = 0)
    {
        return CDlgKindRider::Open(App(), nullptr, rider, mode, registration);
    }
    // Category 0 is the "선택" entry, which puts no prefix before the stored reason.
    static void SetReason(CDlgKindRider* dlg, const QString& text, int category = 0)
    {
        qobject_cast<QPlainTextEdit*>(dlg->Control(CDlgKindRider::IDC_REASON))->setPlainText(text);
        qobject_cast<QComboBox*>(dlg->Control(CDlgKindRider::IDC_CATEGORY))->setCurrentIndex(category);
    }
    // Inserts a registration of company 1000 and returns its id. The age is an SQL interval such
    // as "3 days", subtracted from the database's own clock, so the rule is tested without
    // depending on the test machine's time.
    static int Mark(int rider, bool kind, const char* age)
    {
        return Scalar(QStringLiteral("INSERT INTO rider_kind_marks (rider_id, company_id, kind, memo, registered)"
                                     " VALUES (%1, 1000, %2, '전에', localtimestamp(0) - interval '%3')"
                                     " RETURNING mark_id")
                          .arg(rider)
                          .arg(kind ? "true" : "false")
                          .arg(QString::fromLatin1(age)))
            .toInt();
    }
};

TEST_F(KindRider, InitRiderReadsTheRiderAndSetsTheMode)
{
    // Not in the active riders: the window is not opened.
    CDlgKindRider probe(App());
    EXPECT_FALSE(probe.InitRider(777, 1, 0));
    EXPECT_EQ(Open(777, 1), nullptr);
    // A rider whose company the document does not know.
    doc->m_mapAllCompany.erase(1002);
    // Rider 502 is still in both rider maps, so it is the missing company alone that makes this
    // fail.
    EXPECT_FALSE(probe.InitRider(502, 0, 0));

    struct Case {
        int mode;
        const char* title;
        int categories;
    };
    // Only mode 0 offers real categories: "선택" plus five reasons makes 6. The other modes keep the
    // placeholder alone, hence 1.
    for (const Case c : {Case{0, "불친절 기사 등록", 6}, Case{1, "친절 기사 등록", 1}, Case{2, "불친절 기사 등록 취소", 1},
                         Case{3, "친절 기사 등록 취소", 1}}) {
        SCOPED_TRACE(c.mode);
        CDlgKindRider dlg(App());
        ASSERT_TRUE(dlg.InitRider(501, c.mode, 0));
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(qobject_cast<QLabel*>(dlg.Control(CDlgKindRider::IDC_TITLE))->text(), QString::fromUtf8(c.title));
        auto* combo = qobject_cast<QComboBox*>(dlg.Control(CDlgKindRider::IDC_CATEGORY));
        EXPECT_EQ(combo->count(), c.categories);
        EXPECT_EQ(combo->currentText(), QStringLiteral("선택"));
        // The dialog is never shown, so isVisible would be false in every mode. isVisibleTo asks
        // whether the combo would appear if the dialog did.
        EXPECT_EQ(combo->isVisibleTo(&dlg), c.mode == 0);
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(CDlgKindRider::IDC_COMPANY))->text(), QStringLiteral("본사"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(CDlgKindRider::IDC_RIDER_NO))->text(), QStringLiteral("11"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(CDlgKindRider::IDC_RIDER_NAME))->text(),
                  QStringLiteral("김기사"));
        // The number comes from the document's rider, not from the pda_phone column, which holds a
        // different one.
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.Control(CDlgKindRider::IDC_PHONE))->text(),
                  FormatPhone(QStringLiteral("01055556666")));
        // Mode 1: the reason moves up into the category row.
        EXPECT_EQ(dlg.Control(CDlgKindRider::IDC_REASON)->geometry(),
                  c.mode == 1 ? QRect(69, 90, 364, 65) : QRect(69, 118, 364, 65));
    }
}

TEST_F(KindRider, RegisterStoresTheReasonWithItsCategory)
{
    struct Case {
        int category;
        const char* stored;
    };
    for (const Case c : {Case{2, "[과다 요금 청구] 요금을 두 배로"}, Case{0, "요금을 두 배로"}}) {
        SCOPED_TRACE(c.category);
        // The query below reads a single row, so the previous case's registration has to go first.
        Sql("DELETE FROM rider_kind_marks");
        QPointer<CDlgKindRider> dlg = Open(501, CDlgKindRider::ModeUnkind);
        ASSERT_TRUE(dlg);
        SetReason(dlg, QStringLiteral("요금을 두 배로"), c.category);
        dlg->OnSave();
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
        // Joining the columns checks them all at once, and a null in any of them makes the whole
        // result null and fails the comparison. State 0 is a registration in force.
        EXPECT_EQ(Scalar("SELECT memo || '/' || kind || '/' || operator_id || '/' || company_id || '/' || state"
                         " FROM rider_kind_marks"),
                  QString::fromUtf8(c.stored) + QStringLiteral("/false/9101/1000/0"));
        // A saved window destroys itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deferred deletion only posts an event, and no event loop runs in a test, so the event is
        // delivered by hand above. The QPointer then turns null.
        EXPECT_TRUE(dlg.isNull());
    }
}

// One window goes through three saves: no reason, refused by the rule, accepted. It must survive
// the first two for the third to be possible.
TEST_F(KindRider, TenDayRuleAndEmptyReason)
{
    Mark(501, true, "3 days");
    // An earlier mark does not stop the window from opening; the rule is applied on saving.
    QPointer<CDlgKindRider> dlg = Open(501, CDlgKindRider::ModeKind);
    ASSERT_TRUE(dlg);
    // Both conditions fail here, the empty reason and the mark of 3 days ago. Only the reason is
    // reported, so it is checked first.
    dlg->OnSave();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("사유에 내용이 없습니다.\n\n내용을 입력후 다시 시도하십시오.")});
    sink.clear();
    SetReason(dlg, QStringLiteral("친절"));
    dlg->OnSave();
    ASSERT_EQ(sink.texts(), QStringList{QStringLiteral("10일 이내에 친절기사에 등록 되었습니다.")});
    // The mask keeps just the icon bits of the box type, leaving the buttons out of the
    // comparison.
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    EXPECT_EQ(Count("SELECT count(*) FROM rider_kind_marks"), 1);
    // The server keeps the rule too.
    EXPECT_EQ(CMessagingService(App()).SetKindMark(501, 1, 1000, 9101, QStringLiteral("x"), 0).Code(),
              CMessagingService::kKindMarkRefused);
    EXPECT_EQ(Count("SELECT count(*) FROM rider_kind_marks"), 1);
    // Eleven days back, or cancelled, no longer blocks.
    Sql("UPDATE rider_kind_marks SET state = -1");
    // The mark is still only 3 days old; changing its state to -1 is enough to lift the rule.
    sink.clear();
    dlg->OnSave();
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
    // The table now holds two rows, the cancelled one and the new one, so the filter on state is
    // needed to get 1.
    EXPECT_EQ(Count("SELECT count(*) FROM rider_kind_marks WHERE state = 0 AND kind"), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KindRider, CancelSkipsTheCheckAndReloadsALivePageOnly)
{
    // One day old, well inside the 10 days: a new kind registration would be refused, but a cancel
    // must pass.
    const int mark = Mark(501, true, "1 day");
    int reloads = 0;
    {
        auto page = std::make_unique<QObject>();
        QPointer<CDlgKindRider> dlg = Open(501, CDlgKindRider::ModeCancelKind, mark);
        ASSERT_TRUE(dlg);
        // The page serves as the guard of the callback: the callback runs after a successful save
        // only while this object exists.
        dlg->SetReloadTarget(page.get(), [&reloads] { ++reloads; });
        SetReason(dlg, QStringLiteral("고객 착오"));
        dlg->OnSave();
        EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('|')));
        EXPECT_EQ(reloads, 1);
        // The cancel reason goes into its own column and the original memo "전에" stays. The time of
        // the cancel varies, so only its presence is compared.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT state || '/' || cancel_reason || '/' || cancelled_by || '/' ||"
                                        " (cancelled_at IS NOT NULL) || '/' || memo FROM rider_kind_marks"
                                        " WHERE mark_id = %1")
                             .arg(mark)),
                  QStringLiteral("-1/고객 착오/9101/true/전에"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The page is gone when the cancel succeeds: no reload.
    const int unkind = Mark(501, false, "2 days");
    auto page = std::make_unique<QObject>();
    QPointer<CDlgKindRider> dlg = Open(501, CDlgKindRider::ModeCancelUnkind, unkind);
    ASSERT_TRUE(dlg);
    dlg->SetReloadTarget(page.get(), [&reloads] { ++reloads; });
    // Destroyed after being handed over and before the save. The lambda itself could still run,
    // since it only touches reloads, so an unguarded call would show up as a count of 2.
    page.reset();
    SetReason(dlg, QStringLiteral("취소"));
    dlg->OnSave();
    EXPECT_EQ(reloads, 1);
    // Two cancelled rows: the kind mark from the first half and the unkind mark from this one.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM rider_kind_marks WHERE state = -1")), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A cancelled registration cannot be cancelled again; the window stays.
    sink.clear();
    // The window opens even for a mark already cancelled; the refusal comes on saving.
    QPointer<CDlgKindRider> again = Open(501, CDlgKindRider::ModeCancelKind, mark);
    SetReason(again, QStringLiteral("또"));
    again->OnSave();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("친절기사 등록 취소에 실패하였습니다.")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Pending deletions were delivered just above, so a window that had scheduled its own end
    // would be gone by now.
    EXPECT_FALSE(again.isNull());
    again->close();
}

// Calls the service without a window, so what is tested is the server's own refusal. The session
// belongs to operator 9101 of company 1000 throughout.
TEST_F(KindRider, ServerRefusesOtherOfficesAndOtherOperators)
{
    CMessagingService service(App());
    // A rider of another head office.
    EXPECT_FALSE(service.SetKindMark(601, 0, 1000, 9101, QStringLiteral("x"), 0));
    // Another operator, another company.
    EXPECT_FALSE(service.SetKindMark(501, 0, 1000, 9001, QStringLiteral("x"), 0));
    // Company 1002 is a branch of the same head office, yet it is refused: the company has to be
    // the session's own.
    EXPECT_FALSE(service.SetKindMark(501, 0, 1002, 9101, QStringLiteral("x"), 0));
    EXPECT_EQ(Count("SELECT count(*) FROM rider_kind_marks"), 0);
    // A registration of another company is not cancelled.
    const int other = Scalar("INSERT INTO rider_kind_marks (rider_id, company_id, kind, memo)"
                             " VALUES (501, 1002, true, '지사') RETURNING mark_id")
                          .toInt();
    // Rider 501 does belong to company 1000, but this mark was registered by 1002. The mark's
    // company decides who may cancel it, not the rider's.
    EXPECT_FALSE(service.SetKindMark(501, 3, 1000, 9101, QStringLiteral("x"), other));
    // The insert names no state, so the count also relies on the column defaulting to 0.
    EXPECT_EQ(Count("SELECT count(*) FROM rider_kind_marks WHERE state = 0"), 1);
}

} // namespace
