#pragma once
// The demo office (the demo database with its demo-only rows) as its
// operator meets it: the application started with its own registration,
// logged in as "demo" of head office 1000. Modal windows a command opens
// are handed to the case's `onModal`, which works them as the operator
// does (buttons, edits) and answers with their result.
#include "app/CPloverMainApp.h"
#include "controls/CSectionView.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"
#include "platform/CStatusBarEx.h"
#include "support/DemoOperator.h"
#include "support/RecordingMessageSink.h"
#include "support/RibbonClicks.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

class DemoFrameApp : public CPloverMainApp {
public:
    int RunModal(QDialog& dlg) override
    {
        if (const int answered = AnswerAsDemoOperator(dlg); answered >= 0)
            return answered;
        if (onModal)
            return onModal(dlg);
        return int(QDialog::Rejected);
    }
    std::function<int(QDialog&)> onModal;
};

class DemoFrame : public DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        BeforeStart();
        if (HasFatalFailure())
            return;
        UseDemoProfile(m_dir.path());
        m_app = std::make_unique<DemoFrameApp>();
        m_app->m_dbConfig = App().m_dbConfig;
        ASSERT_TRUE(m_app->InitInstance()) << qPrintable(m_sink.texts().join('\n'));
        ASSERT_NE(Frame(), nullptr);
        Frame()->show();
        QApplication::processEvents();
        m_sink.clear();
    }
    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        CProfile::SetFileOverride(QString());
    }
    // What a case sets up before the application starts.
    virtual void BeforeStart() {}
    CMainFrame* Frame() const { return m_app->MainFrame(); }
    CRibbonHost* Ribbon() const { return Frame()->RibbonBar(); }

    // A command from wherever the operator issues it (the quick access bar
    // or a menu run the command's action).
    void Command(int id, const std::function<int(QDialog&)>& modal)
    {
        m_app->onModal = modal;
        QAction* action = Frame()->Commands()->Find(id);
        ASSERT_NE(action, nullptr) << id;
        Frame()->UpdateCommandUI();
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QApplication::processEvents();
        m_app->onModal = nullptr;
    }
    // The ribbon's tab, then the page's tab of its section.
    QWidget* OpenPage(int tabId, int pageId)
    {
        if (!ClickRibbonTab(Ribbon(), tabId))
            return nullptr;
        QApplication::processEvents();
        auto* section = qobject_cast<CSectionView*>(Frame()->FindMainView(tabId));
        if (!section)
            return nullptr;
        const int index = section->PageIds().indexOf(pageId);
        if (index < 0)
            return nullptr;
        QTabBar* strip = section->TabControl()->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(index).center());
        QApplication::processEvents();
        return section->SelectedPageId() == pageId ? section->SelectedPage() : nullptr;
    }
    // The ribbon button `id` the tab shows (a tab may hold one per page's
    // group), clicked.
    bool ClickRibbonButton(int tabId, int id)
    {
        Frame()->UpdateCommandUI();
        QWidget* area = Ribbon()->TabArea(tabId);
        for (QWidget* w : Ribbon()->Controls(id)) {
            auto* button = qobject_cast<QToolButton*>(w);
            if (!button || !area || !area->isAncestorOf(button) || !button->isVisibleTo(area) || !button->isEnabled())
                continue;
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            return true;
        }
        return false;
    }
    // The status bar's counter of an order state ("대기:16" → 16).
    int StatusCount(int state) const
    {
        const QString text = Frame()->StatusBar()->GetPaneText(CMainFrame::PaneFirstState + state);
        return text.mid(text.indexOf(QLatin1Char(':')) + 1).toInt();
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_sink;
    std::unique_ptr<DemoFrameApp> m_app;
};
