// The base districts on the demo office, as its head office 1000 uses them:
// the file menu opens the dialog with the office's companies, "타입 추가"
// stores a fare type that the dialog lists when opened again.
#include "core/CPloverApp.h"
#include "fares/CDlgBasicDong.h"
#include "fares/FareCommands.h"
#include "mainframe/CMainFrame.h"
#include "orders/entry/CDlgPriceType.h"
#include "orders/entry/OrderEntryCommands.h"
#include "platform/CProfile.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CRibbonHost.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test a main frame of head office 1000 with the fare commands registered, and drives
// its modal dialogs through zero-delay timers, which fire inside the dialog's own event loop.
class BaseDistrictsDemo : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        // Points the profile at a file in the temporary directory, so a test neither reads nor
        // changes the settings of the machine it runs on.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_company.m_nParentCode = 1000;
        App().m_company.m_nCenterCode = 10;
        // Created after the App() fields, so that the frame and its commands find the logged-in
        // company in place.
        frame = std::make_unique<CMainFrame>(App());
        RegisterFareCommands(App(), frame->Commands(), frame.get());
        RegisterOrderEntryOpeners(App());
    }
    void TearDown() override
    {
        // Undoes SetUp() backwards: the openers registered with App() go first, then the frame,
        // while the profile override and the database fixture are still there.
        UnregisterOrderEntryOpeners();
        frame.reset();
        CProfile::SetFileOverride(QString());
        SeededDbTest::TearDown();
    }

    // The file menu's entry, triggered; `inside` runs in the dialog it opens.
    void OpenFromFileMenu(const std::function<void(CDlgBasicDong&)>& inside)
    {
        QMenu* menu = frame->RibbonBar()->SystemButton()->menu();
        ASSERT_NE(menu, nullptr);
        QAction* entry = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("기준동 설정"))
                entry = a;
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isEnabled());
        bool ran = false;
        // Has to be queued before trigger(), which does not return until the dialog closes. The
        // timer then fires within that modal loop. Capturing by reference is sound because this
        // function is still waiting in trigger().
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<CDlgBasicDong*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            ran = true;
            inside(*dlg);
            // Ends the modal loop; without it trigger() would never return. `inside` must
            // therefore leave no further dialog open.
            dlg->reject();
        });
        entry->trigger();
        // Stays false when the active window was not the expected dialog, so a test cannot pass
        // with `inside` skipped.
        EXPECT_TRUE(ran);
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        // Writes each entry as "id:text", for example "10:한빛콜센터", so one comparison covers the
        // item data, the text and the order.
        for (int i = 0; i < combo->count(); ++i)
            items << QStringLiteral("%1:%2").arg(combo->itemData(i).toInt()).arg(combo->itemText(i));
        return items;
    }

    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    RecordingMessageSink sink;
};

TEST_F(BaseDistrictsDemo, TheHeadOfficeAddsAFareTypeThatIsStoredAndListed)
{
    QStringList companies, types;
    // Stays -1 if the inner timer never reaches the fare-type dialog, which the later check for 2
    // then reports.
    int added = -1;
    OpenFromFileMenu([&](CDlgBasicDong& dlg) {
        companies = Items(dlg.CompanyList());
        types = Items(dlg.FareTypeList());
        // "타입 추가": the fare-type dialog of the chosen company, a name, "추가".
        QTimer::singleShot(0, [&] {
            auto* add = qobject_cast<CDlgPriceType*>(QApplication::activeModalWidget());
            if (!add)
                return;
            // Counted before the button is pressed, so it gives the types the company had, without
            // the new one.
            added = add->findChild<CReportControl*>(QStringLiteral("990"))->GetModel()->GetRecordCount();
            add->findChild<QLineEdit*>(QStringLiteral("953"))->setText(QStringLiteral("심야요금"));
            add->findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        // Opens a second modal dialog inside the first and blocks here, which is why the timer
        // filling it in is queued beforehand.
        dlg.AddTypeButton()->click();
    });
    EXPECT_EQ(companies, (QStringList{QStringLiteral("10:한빛콜센터"), QStringLiteral("1000:한빛퀵서비스"),
                                      QStringLiteral("1001:한빛퀵 강남지사")}));
    // The ids come from the database, so they are looked up by name instead of being written into
    // the expected lists.
    const auto typeId = [](const char* name) {
        return Scalar(QStringLiteral("SELECT type_id FROM new_cost_types WHERE company_id = 1000 AND name = '%1'")
                          .arg(QString::fromUtf8(name)));
    };
    EXPECT_EQ(types, (QStringList{QStringLiteral("%1:기본요금").arg(typeId("기본요금")),
                                  QStringLiteral("%1:거리요금").arg(typeId("거리요금"))}));
    EXPECT_EQ(added, 2); // the company's two types before
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
    const QString stored =
        Scalar("SELECT type_id FROM new_cost_types WHERE company_id = 1000 AND name = '심야요금'");
    // Fatal, because the second half selects the type by this id and an empty text would turn into
    // 0.
    ASSERT_FALSE(stored.isEmpty());

    // Opened again, the new type is offered and chosen without a word.
    OpenFromFileMenu([&](CDlgBasicDong& dlg) {
        types = Items(dlg.FareTypeList());
        // Found by id and not by position; findData() gives -1 for a type that is not listed,
        // which would clear the choice. The handler is then called directly.
        dlg.FareTypeList()->setCurrentIndex(dlg.FareTypeList()->findData(stored.toInt()));
        dlg.OnFareTypeChanged();
    });
    EXPECT_EQ(types.size(), 3);
    EXPECT_EQ(types.value(2), QStringLiteral("%1:심야요금").arg(stored));
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
}

} // namespace
