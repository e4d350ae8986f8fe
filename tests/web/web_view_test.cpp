/*
 * Checks the web view, its announcement windows and the remote support window against a small HTTP
 * server in the same process. The fixture writes that server's address into a temporary profile
 * before any view is built, so the start page is asked from it. Pages load asynchronously: a test
 * creates its signal spy first, starts the navigation, waits, and then compares the view's URL or
 * the paths the server recorded. The signed login URL is checked separately, without database or
 * browser.
 */
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CMessageBar.h"
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "web/CDlgHTMLANNOUNCE.h"
#include "web/CHDlgRemorteControl.h"
#include "web/CHtmlView.h"
#include "web/CViewWeb.h"

#include <gtest/gtest.h>

#include <QMessageAuthenticationCode>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>
#include <QWebEngineView>

namespace {

// Serves a small page for any path on 127.0.0.1; records the paths asked.
class PageServer : public QTcpServer {
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    // The second word of the request line is the path; value(1) gives an empty one
                    // if there is no such word.
                    const QByteArray path = request.split(' ').value(1);
                    paths << QString::fromLatin1(path);
                    const QByteArray body = "<html><head><title>" + path + "</title></head><body>page</body></html>";
                    // The length is counted in bytes of the finished body. disconnectFromHost
                    // sends what is still buffered before it closes, in line with the "Connection:
                    // close" header.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // Port 0 lets the system choose a free port. A constructor cannot return a failure, so the
        // fixture checks isListening().
        listen(QHostAddress::LocalHost, 0);
    }
    // The path must begin with a slash, since it follows the port directly.
    QString Url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }
    QStringList paths;
};

// The spy is emptied after each wait, so every step of a test begins without signals from the load
// before.
bool WaitLoaded(CHtmlView*, QSignalSpy& spy)
{
    const bool ok = spy.wait(20000);
    spy.clear();
    return ok;
}

TEST(WebHomeUrl, IsSignedAndCarriesNoBareId)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    CPloverApp app;
    app.m_webServer.nIP = {10, 1, 2, 3};
    app.m_webServer.nPort = 8080;
    app.m_nUserID = 42;
    app.m_strUserName = QStringLiteral("김 운영&1");
    // A fixed time makes the result repeatable: the link expires 120 seconds later, at 1700000120.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    // Without a key there is no signature, and then no URL at all.
    EXPECT_TRUE(CViewWeb::HomeUrl(app, QByteArray(), now).isEmpty());
    const QUrl url(CViewWeb::HomeUrl(app, "k3y", now));
    EXPECT_EQ(url.toString(QUrl::RemoveQuery), "http://10.1.2.3:8080/login.aspx");
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue("userid"), "42");
    // The name holds a space and "&". Unescaped, the "&" would cut the query in two, so getting
    // the whole name back shows that it was encoded.
    EXPECT_EQ(q.queryItemValue("name", QUrl::FullyDecoded), QStringLiteral("김 운영&1"));
    EXPECT_EQ(q.queryItemValue("expires"), "1700000120");
    // The signature is an HMAC-SHA256 in hex over user id, name and expiry joined by "|", with the
    // name in plain UTF-8 and not in its URL form.
    const QByteArray want = QMessageAuthenticationCode::hash(QStringLiteral("42|김 운영&1|1700000120").toUtf8(), "k3y",
                                                             QCryptographicHash::Sha256)
                                .toHex();
    EXPECT_EQ(q.queryItemValue("sig").toLatin1(), want);
    // Another operator's id, or another name, does not carry the same signature.
    app.m_nUserID = 43;
    EXPECT_NE(QUrlQuery(QUrl(CViewWeb::HomeUrl(app, "k3y", now))).queryItemValue("sig").toLatin1(), want);
    // The id is restored first, so the next comparison differs from the signed values in the name
    // alone.
    app.m_nUserID = 42;
    app.m_strUserName = QStringLiteral("김 운영&2");
    EXPECT_NE(QUrlQuery(QUrl(CViewWeb::HomeUrl(app, "k3y", now))).queryItemValue("sig").toLatin1(), want);
    // The company web site of the profile, as for the start page.
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("WEB_HOST"), QStringLiteral("127.0.0.1:9"));
    EXPECT_EQ(QUrl(CViewWeb::HomeUrl(app, "k3y", now)).toString(QUrl::RemoveQuery), "http://127.0.0.1:9/login.aspx");
    // This test has no fixture, so it takes back the override itself.
    CProfile::SetFileOverride(QString());
}

class WebView : public DbTest {
protected:
    void SetUp() override
    {
        // Must run first, because the login and the SQL below need the database.
        DbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        ASSERT_TRUE(server.isListening());
        CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("WEB_HOST"),
                                     QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000); // the pages are read through the client's role
        // Clears the announcements, so each test sees only the rows it inserts.
        Sql(QStringLiteral("DELETE FROM tbAnnounce"));
    }
    void TearDown() override { CProfile::SetFileOverride(QString()); }
    QTemporaryDir dir;
    PageServer server;
};

TEST_F(WebView, StartPageLoadsAndHistoryMoves)
{
    CMainFrame frame(App());
    // Shown first, so that isHidden() below proves that OnInitialUpdate hid it.
    frame.MessageBar()->show();
    CViewWeb view(App(), &frame);
    // Created before the load starts, so its end cannot be missed.
    QSignalSpy loaded(view.View(), &CHtmlView::loadFinished);
    view.OnInitialUpdate();
    EXPECT_TRUE(frame.MessageBar()->isHidden());
    ASSERT_TRUE(WaitLoaded(view.View(), loaded));
    EXPECT_EQ(view.View()->Url().path(), "/reper/");
    view.View()->Navigate(server.Url(QStringLiteral("/second")));
    ASSERT_TRUE(WaitLoaded(view.View(), loaded));
    EXPECT_TRUE(view.View()->CanGoBack());
    view.OnGoBack();
    // Moving through the history loads a page too, so each move is waited for before the URL is
    // read.
    ASSERT_TRUE(WaitLoaded(view.View(), loaded));
    EXPECT_EQ(view.View()->Url().path(), "/reper/");
    EXPECT_TRUE(view.View()->CanGoForward());
    view.OnGoForward();
    ASSERT_TRUE(WaitLoaded(view.View(), loaded));
    EXPECT_EQ(view.View()->Url().path(), "/second");
}

TEST_F(WebView, SevenAnnouncementsOpenFiveCascadingWindows)
{
    // Parent and group codes are copied from company 1000, the company of the logged-in user, so
    // these seven rows are meant for it.
    for (int i = 0; i < 7; ++i)
        Sql(QStringLiteral("INSERT INTO tbAnnounce (parent_code, group_id, url, shown)"
                           " SELECT parent_code, group_code, '%1', 1 FROM companies WHERE company_id = 1000")
                .arg(server.Url(QStringLiteral("/notice%1").arg(i))));
    // A hidden page of the group, and a shown one of another group.
    Sql(QStringLiteral("INSERT INTO tbAnnounce (parent_code, group_id, url, shown) SELECT parent_code, group_code,"
                       " 'http://127.0.0.1:1/hidden', 0 FROM companies WHERE company_id = 1000"));
    Sql(QStringLiteral("INSERT INTO tbAnnounce (parent_code, group_id, url, shown) SELECT parent_code,"
                       " group_code + 1, 'http://127.0.0.1:1/other', 1 FROM companies WHERE company_id = 1000"));
    CMainFrame frame(App());
    CViewWeb view(App(), &frame);
    view.OnInitialUpdate();
    EXPECT_TRUE(view.IsAnnounceTimerActive());
    // The handler is called directly instead of waiting for the timer; it also stops the timer.
    view.OnTimer(CViewWeb::TimerAnnounce);
    EXPECT_FALSE(view.IsAnnounceTimerActive());
    for (int i = 0; i < 5; ++i) {
        auto* dlg = qobject_cast<CDlgHTMLANNOUNCE*>(frame.m_arrAnnounce[size_t(i)].data());
        ASSERT_NE(dlg, nullptr) << i;
        EXPECT_TRUE(dlg->isVisible());
        const QString want = QStringLiteral("/notice%1").arg(i);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->View()->Url().path() == want; }, 20000)) << i;
        if (i > 0) {
            // Each window lies 100 pixels right of and below the one before, so the fifth is 400
            // from the first.
            EXPECT_EQ(dlg->pos() - frame.m_arrAnnounce[size_t(i - 1)]->pos(), QPoint(100, 100)) << i;
        }
    }
    EXPECT_EQ(frame.findChildren<CDlgHTMLANNOUNCE*>().size(), 5);
    // Waits for the five requests first. Otherwise the two checks below could pass merely because
    // nothing had been loaded yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.paths.filter(QStringLiteral("/notice")).size() >= 5; }, 20000));
    EXPECT_FALSE(server.paths.contains(QStringLiteral("/notice5")));
    EXPECT_FALSE(server.paths.contains(QStringLiteral("/notice6")));
    // A second run of the timer keeps the windows in their slots.
    QWidget* first = frame.m_arrAnnounce[0];
    view.OnTimer(CViewWeb::TimerAnnounce);
    EXPECT_EQ(frame.m_arrAnnounce[0].data(), first);
    EXPECT_EQ(frame.findChildren<CDlgHTMLANNOUNCE*>().size(), 5);
}

TEST_F(WebView, HomeNeedsTheLoginKey)
{
    RecordingMessageSink sink;
    CMainFrame frame(App());
    CViewWeb view(App(), &frame);
    // The backend is chosen before the key is removed, so the removal acts on the store chosen for
    // this test.
    CSecretStore::SetBackend(CSecretStore::Backend::File);
    CSecretStore::Remove(QStringLiteral("WEB"), QStringLiteral("LoginKey"));
    view.OnGoHome();
    ASSERT_EQ(sink.texts().size(), 1);
    // An empty URL shows that the missing key stopped the navigation, not just that a message
    // appeared.
    EXPECT_TRUE(view.View()->Url().isEmpty());
}

TEST_F(WebView, RemoteSupportNeedsItsAddress)
{
    RecordingMessageSink sink;
    CHDlgRemorteControl none;
    // The fresh profile has no support address, so opening fails with one message.
    EXPECT_FALSE(none.OnInitDialog());
    EXPECT_EQ(sink.texts().size(), 1);
    CProfile::WriteProfileString(QStringLiteral("SETTING"), QStringLiteral("REMOTE_SUPPORT_URL"), server.Url("/support"));
    CHDlgRemorteControl dlg;
    QSignalSpy loaded(dlg.View(), &CHtmlView::loadFinished);
    EXPECT_TRUE(dlg.OnInitDialog());
    ASSERT_TRUE(WaitLoaded(dlg.View(), loaded));
    EXPECT_EQ(dlg.View()->Url().path(), "/support");
}

} // namespace
