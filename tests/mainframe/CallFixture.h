/*
 * Builds a main frame for a user logged in to company 1000, so that a test can feed it a call and
 * then read what reached the order windows, the call list and the database table. SetUp works in a
 * fixed order: profile and application fields first, then the document, then the frame, and last
 * the recorders are attached. The telephony switches start at 0, and a test that needs one sets it
 * afterwards.
 */
#pragma once
// The main frame on the demo office with recorders in place of the order
// windows and the received-call list, for the incoming-call tests.
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/ICallList.h"
#include "mainframe/IOrderWindows.h"
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <memory>

struct OrderWindowRecorder : IOrderWindows {
    struct Call {
        int company = 0, record = 0;
        QString line, caller;
    };
    QVector<Call> calls;
    // When set, OpenIncomingCall refuses the call and records nothing, so calls holds only
    // accepted ones.
    bool full = false;
    bool OpenNewOrder() override { return false; }
    bool OpenOrder(int) override { return false; }
    bool OpenIncomingCall(int company, int record, const QString& line, const QString& caller) override
    {
        if (full)
            return false;
        calls.append({company, record, line, caller});
        return true;
    }
};

struct CallListRecorder : ICallList {
    QStringList rows; // "time|text|caller|line|agent"
    int loads = 0;
    void AddCallRow(const QString& time, const QString& text, const QString& caller, const QString& line,
                    const QString& agent) override
    {
        rows << QStringList{time, text, caller, line, agent}.join(QLatin1Char('|'));
    }
    void LoadCallList() override { ++loads; }
};

class CallFixture : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        CSecretStore::SetBackend(CSecretStore::Backend::File);
        CPloverApp& app = App();
        app.m_nCompanyCode = 1000;
        app.m_company.m_nGroupCode = 1;
        app.m_company.m_nCenterCode = 10;
        userID = LogInToCompany(1000);
        app.m_nUserID = userID;
        app.m_strUserName = QStringLiteral("김접수");
        app.m_nBasicCoID = -1;
        app.m_nUseKey = 0;
        app.m_nUseUplusKey = 0;
        app.m_nUseUplusCid = 0;
        app.m_nJustSave = 0;
        app.m_nQuickMode = 0;
        app.m_nCidCheck = 0;
        app.m_strKeyID0 = QStringLiteral("101");
        // Count and the tests read the whole table, so rows from the seed data would distort their
        // results.
        Sql(QStringLiteral("DELETE FROM tbCallList"));
        doc = std::make_unique<CPloverDoc>(app);
        ASSERT_TRUE(doc->LoadOurCompanies());
        app.m_pDoc = doc.get();
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(doc.get());
        frame->SetOrderWindows(&windows);
        frame->m_pCallList = &list;
    }
    void TearDown() override
    {
        // The frame was given plain pointers to the document and the recorders, so it goes first.
        // The application's pointer is cleared before the document it refers to is freed.
        frame.reset();
        App().m_pDoc = nullptr;
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    static int Count(const QString& where)
    {
        // The condition is pasted into the statement as it stands, so the caller must pass
        // complete SQL with its values already quoted.
        return Scalar(QStringLiteral("SELECT count(*) FROM tbCallList WHERE ") + where).toInt();
    }
    // A mobile number of a working rider of group 1, centre 10.
    static QString RiderPhone()
    {
        return Scalar(QStringLiteral(
            "SELECT r.mobile FROM riders r JOIN companies c ON c.company_id = r.company_id"
            " WHERE c.group_code = 1 AND c.center_code = 10 AND NOT c.deleted AND NOT r.retired AND r.mobile <> ''"
            " ORDER BY r.rider_id LIMIT 1"));
    }

    QTemporaryDir dir;
    RecordingMessageSink boxes;
    OrderWindowRecorder windows;
    CallListRecorder list;
    std::unique_ptr<CPloverDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    int userID = 0;
};
