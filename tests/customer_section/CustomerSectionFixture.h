/*
 * Gives each test an application object, a document with two companies and a main frame, and takes
 * them down again afterwards. SetUp redirects the profile to a temporary file before the frame
 * exists, then fills the rights and companies, so that MakeFrame finds them when it fills the
 * company combo. A test may change app and call MakeFrame again to act out a restart; the document
 * and the profile file live through it. Show reaches the section through the frame, while
 * WithReportPages builds a separate one that the test itself owns.
 */
#pragma once
// A main frame with the customer section registered as the application
// does it, over a profile of its own; the settlement report pages are plain
// stand-ins where a test adds them.
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "customers/CCustomerOpeners.h"
#include "customers/CTabCustomer.h"
#include "customers/CViewCustomer.h"
#include "customers/CustomerCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CRibbonHost.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

class CustomerSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_bRightCustomerAdmin = true;
        app.m_bRightExcel = true;
        app.m_nCompanyCode = 1000;
        app.m_company.m_nParentCode = 1000;
        app.m_company.m_nCenterCode = 1000;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        AddCompany(1000, QStringLiteral("본사"));
        AddCompany(1001, QStringLiteral("지사"));
        MakeFrame();
    }
    void TearDown() override
    {
        // The frame goes while the document and the profile override are still in place, so
        // anything it writes on the way out lands in the temporary file.
        frame.reset();
        // These openers are static: a lambda left here would outlive the test locals it captured
        // by reference.
        CCustomerOpeners::customerRecord = nullptr;
        CCustomerOpeners::bulkHappyCall = nullptr;
        app.m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    void AddCompany(int id, const QString& name)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nCenterCode = 1000;
        c->m_strName = name;
        // The list keeps a plain pointer and the map owns the object, so this must come before the
        // move.
        doc->m_arrOurCompany.push_back(c.get());
        doc->m_mapOurCompany[id] = std::move(c);
    }
    void MakeFrame()
    {
        // Without this reset the new frame would be constructed while the old one still exists.
        frame.reset();
        frame = std::make_unique<CMainFrame>(app);
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        frame->FillCustomerCompanyCombo();
        RegisterCustomerCommands(app, frame.get());
    }
    // The section as the frame shows it on tab 265.
    CViewCustomer* Show()
    {
        frame->SwitchView(CMainFrame::TabCustomer);
        return qobject_cast<CViewCustomer*>(frame->FindMainView(CMainFrame::TabCustomer));
    }
    // A section of its own with stand-ins for the settlement report pages.
    std::unique_ptr<CViewCustomer> WithReportPages()
    {
        CSectionView::PageClasses classes = CustomerPageClasses(app, frame.get());
        classes.insert(QStringLiteral("CTabCustomerReport"),
                       [](int, QWidget* parent) -> QWidget* { return new QWidget(parent); });
        auto view = std::make_unique<CViewCustomer>(app, frame.get(), classes);
        // Set before OnInitialUpdate, so that a page activated during that call reaches the frame
        // too.
        view->onActivatePage = [this](QWidget* page) { frame->SetActivePage(page); };
        view->OnInitialUpdate();
        return view;
    }
    CTabCustomer* Page(CSectionView* view, int pageId) const
    {
        return qobject_cast<CTabCustomer*>(view->FindPage(pageId));
    }
    QWidget* RibbonControl(int id) const { return frame->RibbonBar()->Control(CMainFrame::TabCustomer, id); }

    QTemporaryDir dir;
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
};
