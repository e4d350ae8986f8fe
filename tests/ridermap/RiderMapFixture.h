#pragma once
// The rider control map on a recording map: its scripts and page openings
// are kept instead of reaching a browser. The document's riders are put in
// by the test; the window's own rider load does nothing.
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "web/CDlgRiderDetect.h"

#include <QStringList>

#include <memory>

namespace ridermap {

constexpr int kOwn = 1000;    // the logged-in head office, centre 10
constexpr int kBranch = 1001; // its branch, centre 11
constexpr int kOther = 2000;  // another head office, centre 20

class RiderMapTest : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        if (HasFatalFailure())
            return;
        CPloverApp& app = App();
        app.m_nCompanyCode = kOwn;
        app.m_nUserID = LogInToCompany(kOwn);
        app.m_strUserName = QStringLiteral("관제원");
        app.m_company = CObjCompany();
        app.m_company.m_nParentCode = kOwn;
        app.m_company.m_nCenterCode = 10;
        app.m_company.m_strTel = QStringLiteral("0215881234");
        app.m_nRiderStateType = 0;
        doc = std::make_unique<CPloverDoc>(app);
        Company(kOwn, "한빛", kOwn, 10);
        Company(kBranch, "한빛지점", kOwn, 11);
        Company(kOther, "누리", kOther, 20);
    }
    void TearDown() override
    {
        dlg.reset();
        doc.reset();
    }

    void Company(int id, const char* name, int parent, int centre)
    {
        auto c = std::make_unique<CObjCompany>();
        c->m_nCompanyID = id;
        c->m_strName = QString::fromUtf8(name);
        c->m_nParentCode = parent;
        c->m_nCenterCode = centre;
        if (parent == kOwn && !doc->m_mapOurCompany.count(id)) {
            auto ours = std::make_unique<CObjCompany>(*c);
            doc->m_arrOurCompany.push_back(ours.get());
            doc->m_mapOurCompany[id] = std::move(ours);
        }
        doc->m_mapAllCompany[id] = std::move(c);
    }

    CObjRider& Rider(int id, int company, int no, const char* name, int x, int y, bool connected = false)
    {
        auto r = std::make_unique<CObjRider>();
        r->m_nRiderID = id;
        r->m_nCompanyID = company;
        r->m_nRiderNo = no;
        r->m_strName = QString::fromUtf8(name);
        r->m_strPhone = QStringLiteral("0101234%1").arg(no, 4, 10, QLatin1Char('0'));
        r->m_nPosX = x;
        r->m_nPosY = y;
        r->m_bConnected = connected ? 1 : 0;
        r->m_nCenterCode = doc->m_mapAllCompany.count(company) ? doc->m_mapAllCompany[company]->m_nCenterCode : 0;
        CObjRider& ref = *r;
        doc->m_mapActiveRider[id] = std::move(r);
        return ref;
    }

    // The window, shown, on the recording map, in the scope "전체".
    void Open()
    {
        CDlgRiderDetect::MapHooks hooks;
        hooks.exec = [this](const QString& s) { scripts << s; };
        hooks.openPage = [this](int kind) { pages << kind; };
        dlg = std::make_unique<CDlgRiderDetect>(App(), *doc, nullptr, nullptr, hooks);
        dlg->m_fnLoadDetectRiders = [this] { ++loads; };
        dlg->OnInitDialog();
        dlg->m_nRiderScope = 0;
        dlg->writeControls();
        dlg->show();
        scripts.clear();
    }

    // Scripts sent since the last call, starting with `prefix` (all when empty).
    QStringList Take(const QString& prefix = QString())
    {
        QStringList out;
        for (const QString& s : scripts)
            if (s.startsWith(prefix))
                out << s;
        return out;
    }

    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CDlgRiderDetect> dlg;
    RecordingMessageSink sink;
    QStringList scripts;
    QList<int> pages;
    int loads = 0;
};

} // namespace ridermap
