/*
 * Builds a main frame whose report pages need no server, for tests of the sections, commands and
 * pages around it. SetUp goes from rights and companies to the page registrations and only then to
 * the frame, so the frame finds them ready. A test reaches a tab through Section, which switches
 * to it, and its current page through Active. Changing the row count affects the next load, and
 * the load counter per page shows whether a page was read at all.
 */
#pragma once
// A main frame with the report sections over test pages: every page id of
// the report page gets three columns and a loader that adds the fixture's
// rows (and a total record on the pages with header rows).
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CSectionView.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "reports/CReportView.h"
#include "reports/ReportCommands.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

// The three cells follow the order of the test columns: check, name, amount. SetChecked changes
// the flag alone; the check cell keeps the value given to the constructor.
class TestRow : public CReportRecord, public ICheckedRecord {
public:
    TestRow(const QString& name, int value, bool checked = false) : m_bChecked(checked)
    {
        AddItem(new CMessageRecordItemBOOL(checked ? 1 : 0, 1, 2));
        AddItem(new CReportRecordItemText(name));
        AddItem(new CReportRecordItemNumber(value));
    }
    bool IsChecked() const override { return m_bChecked; }
    void SetChecked(bool checked) override { m_bChecked = checked; }
    bool m_bChecked;
};

inline const QList<int>& AllReportPages()
{
    // One list serves both registering and unregistering, so a page added here is also taken back
    // in TearDown.
    static const QList<int> ids{101, 102, 222, 105, 150, 177, 287, 226, 224, 232, 233, 110, 111, 135, 161, 255, 253};
    return ids;
}

class ReportFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_bRightSettlement = true;
        app.m_bRightSendSms = true;
        app.m_bRightExcel = true;
        app.m_nCompanyCode = 1000;
        app.m_company.m_nParentCode = 1000;
        app.m_company.m_nCenterCode = 1000;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        AddCompany(1001, 1000, QStringLiteral("지사"));
        AddCompany(1000, 1000, QStringLiteral("본사"));
        AddCompany(2001, 2000, QStringLiteral("다른센터"));
        // Virtual, so a derived fixture can supply other pages. Called from SetUp and not from a
        // constructor, where the override would not be reached.
        RegisterPages();
        frame = std::make_unique<CMainFrame>(app);
        home = new QWidget();
        frame->SetViewHome(nullptr, home, nullptr);
        RegisterReportCommands(app, frame.get());
    }
    void TearDown() override
    {
        // The frame goes before the document it may read, and the application's bare pointer is
        // cleared before the document is freed.
        frame.reset();
        for (int id : AllReportPages())
            CReportView::UnregisterPage(id);
        app.m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    void AddCompany(int id, int center, const QString& name)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_nCenterCode = center;
        c->m_strName = name;
        // The list keeps a bare pointer and the map owns the object, so this comes before the move
        // that empties c. Each id may be added only once: a second add would free the object the
        // list still points to.
        doc->m_arrOurCompany.push_back(c.get());
        doc->m_mapOurCompany[id] = std::move(c);
    }
    virtual void RegisterPages()
    {
        for (int id : AllReportPages())
            CReportView::RegisterPage(id, {[](CReportView& v) {
                                               v.AddColumn(QStringLiteral("체크"), 18, CReportColumn::AlignCenter, false, 1);
                                               v.AddColumn(QStringLiteral("이름"), 80, CReportColumn::AlignLeft);
                                               v.AddColumn(QStringLiteral("금액"), 80, CReportColumn::AlignRight);
                                           },
                                           [this, id](CReportView& v) {
                                               ++loads[id];
                                               v.ClearGrid();
                                               // The amounts come out distinct but unsorted, 1, 3,
                                               // 5, 2, 4 for the default five rows, so sorting by
                                               // amount visibly changes the order.
                                               for (int i = 0; i < rows; ++i)
                                                   v.AddRecord(new TestRow(QStringLiteral("행%1").arg(i), (i * 7) % 5 + 1));
                                               if (CReportView::HasHeaderRows(id))
                                                   v.AddTotalRecord(new TestRow(QStringLiteral("합  계"), 1000));
                                           }});
    }
    CSectionView* Section(int tab)
    {
        frame->SwitchView(tab);
        return qobject_cast<CSectionView*>(frame->FindMainView(tab));
    }
    CReportView* Active() const { return qobject_cast<CReportView*>(frame->ActivePage()); }

    QTemporaryDir dir;
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    QWidget* home = nullptr;
    QHash<int, int> loads;
    int rows = 5;
};
