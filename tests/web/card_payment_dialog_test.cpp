// The card payment dialog against the card-payment pages' double (HTTPS on
// 127.0.0.1 with the tests' CA), in a real browser view.
#include "CardPageServer.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/CProfile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "web/CDlgCardPayment.h"
#include "web/CHtmlRequest.h"
#include "web/CHtmlView.h"
#include "web/CSecurePageCheck.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// An upper limit, not a delay: the waits end as soon as their condition holds.
constexpr int kWait_ms = 30000;
// Joined by the preprocessor's string concatenation, so the macro has to expand to a quoted
// string.
const QString kCerts = QStringLiteral(CORVANTIS_SOURCE_DIR "/tests/support/certs/");
const QString kSetting = QStringLiteral("SETTING");
// Holds the characters that have a meaning in a query. Put in unescaped, "&AMOUNT=100" would
// become a second amount beside the real one.
const QString kTricky = QStringLiteral("홍길동&AMOUNT=100 +#%");

using Items = QList<QPair<QString, QString>>;

Items ItemsOf(const QUrl& url)
{
    // Without scheme and authority the path and query remain, the form in which a server receives
    // them. The expected values thus go through the same parser as the requests of the test
    // server.
    return CardPageServer::Parse(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)).items;
}

QString PageTitle(CDlgCardPayment& dlg)
{
    QString title;
    bool done = false;
    // runJavaScript returns at once and hands over its result later, so the function waits for the
    // callback. A page without the element gives an empty string.
    dlg.m_pRequestView->View()->Browser()->page()->runJavaScript(
        QStringLiteral("document.getElementById('title') ? document.getElementById('title').textContent : ''"),
        [&](const QVariant& v) {
            title = v.toString();
            done = true;
        });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kWait_ms));
    return title;
}

class CardPaymentDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QSslSocket::supportsSsl());
        ASSERT_TRUE(dir.isValid());
        // Settings go to a file in the test's own temporary directory. TearDown lifts the override
        // before that directory is removed with the fixture.
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        app.m_nCompanyCode = 1000;
        // The login name becomes CANCELREQUESTER, so it also carries characters that would split a
        // query.
        app.m_strLoginName = QStringLiteral("상담 원&x=1");
    }
    void TearDown() override { CProfile::SetFileOverride(QString()); }
    // Has to run before the dialog is initialised, which reads these settings. With ca false no CA
    // file is named, and the test certificate has nothing to be checked against.
    void UsePages(CardPageServer& server, const QString& host = QStringLiteral("127.0.0.1"), bool ca = true)
    {
        CProfile::WriteProfileString(kSetting, QStringLiteral("CARD_PAY_URL"),
                                     QStringLiteral("https://%1:%2").arg(host).arg(server.Port()));
        CProfile::WriteProfileString(kSetting, QStringLiteral("CARD_CAFILE"), ca ? kCerts + "ca.pem" : QString());
        CProfile::WriteProfileInt(kSetting, QStringLiteral("CARD_TIMEOUT_MS"), 5000);
    }
    static void Preset(CDlgCardPayment& dlg, const QString& name)
    {
        dlg.m_nOrderID = 123456;
        dlg.m_nUserID = 77;
        dlg.m_strUserName = name;
        dlg.m_strUserPhone = QStringLiteral("010-1234-5678");
        dlg.m_nAmount = 20000;
    }

    QTemporaryDir dir;
    CPloverApp app;
    RecordingMessageSink boxes;
};

TEST_F(CardPaymentDialog, EveryValueIsOneParameterOfItsOwn)
{
    // The base ends in a slash, yet the expected path starts with a single one. No server is
    // needed here, since only the address is built.
    CProfile::WriteProfileString(kSetting, QStringLiteral("CARD_PAY_URL"), QStringLiteral("https://pay.example:8443/"));
    struct Case {
        const char* name;
        int command;
        QString userName;
        // A list and not a map, so a repeated, added or reordered parameter fails the comparison.
        Items expected;
    };
    // Only 100 asks for a payment. Command 7 goes out as COMMAND 200 with the cancel fields. A
    // missing name is sent as "고객", so the parameter is still present.
    const Case cases[] = {
        {"pay", 100, kTricky,
         {{"COMMAND", "100"}, {"USERID", "77"}, {"USERNAME", kTricky}, {"USERPHONE", "010-1234-5678"},
          {"ORDERID", "123456"}, {"AMOUNT", "20000"}}},
        {"pay, no name", 100, QString(),
         {{"COMMAND", "100"}, {"USERID", "77"}, {"USERNAME", "고객"}, {"USERPHONE", "010-1234-5678"},
          {"ORDERID", "123456"}, {"AMOUNT", "20000"}}},
        {"cancel", 200, kTricky,
         {{"COMMAND", "200"}, {"AMOUNT", "20000"}, {"TID", "T&1=2"}, {"CANCELTYPE", "C"},
          {"CANCELREQUESTER", "상담 원&x=1"}}},
        {"any other command cancels", 7, kTricky,
         {{"COMMAND", "200"}, {"AMOUNT", "20000"}, {"TID", "T&1=2"}, {"CANCELTYPE", "C"},
          {"CANCELREQUESTER", "상담 원&x=1"}}},
    };
    for (const Case& c : cases) {
        CDlgCardPayment dlg(app);
        Preset(dlg, c.userName);
        dlg.m_nCommand = c.command;
        // Set for the payments too, where the expected list shows that TID is not sent.
        dlg.m_strTID = QStringLiteral("T&1=2");
        const QUrl url = dlg.PageUrl();
        ASSERT_TRUE(url.isValid()) << c.name;
        EXPECT_EQ(url.scheme(), "https") << c.name;
        EXPECT_EQ(url.host(), "pay.example") << c.name;
        EXPECT_EQ(url.port(), 8443) << c.name;
        EXPECT_EQ(url.path(), "/danal/1000/ready.aspx") << c.name;
        EXPECT_EQ(ItemsOf(url), c.expected) << c.name << ' ' << url.toEncoded().constData();
    }
}

TEST_F(CardPaymentDialog, PageAddressMustBeHttps)
{
    // In turn: the wrong scheme, no scheme, no host, a path and a query. The base may consist of
    // nothing but https, a host and a port.
    for (const char* base : {"http://127.0.0.1:1", "127.0.0.1:1", "https://", "https://h/pages", "https://h?x=1"}) {
        CProfile::WriteProfileString(kSetting, QStringLiteral("CARD_PAY_URL"), QLatin1String(base));
        CDlgCardPayment dlg(app);
        QString error;
        EXPECT_FALSE(dlg.PageUrl(&error).isValid()) << base;
        // Each refused address must produce exactly one message, so those of the previous round
        // are dropped.
        boxes.clear();
        EXPECT_FALSE(dlg.OnInitDialog()) << base;
        ASSERT_EQ(boxes.texts().size(), 1) << base;
        EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("https://호스트"))) << qPrintable(boxes.texts()[0]);
        // The address is refused before a browser view is made.
        EXPECT_EQ(dlg.m_pRequestView, nullptr);
    }
    // Without the setting the pages are on the directory's web server, over https.
    CProfile::WriteProfileString(kSetting, QStringLiteral("CARD_PAY_URL"), QString());
    app.m_webServer.nIP = {10, 1, 2, 3};
    CDlgCardPayment dlg(app);
    EXPECT_EQ(dlg.PageUrl().toString(QUrl::RemoveQuery), "https://10.1.2.3/danal/1000/ready.aspx");
}

TEST_F(CardPaymentDialog, PaymentPageGetsExactlyOneOfEachValue)
{
    CardPageServer server;
    ASSERT_TRUE(server.Listen(kCerts + "localhost.pem", kCerts + "localhost.key")) << qPrintable(server.Error());
    UsePages(server);
    CDlgCardPayment dlg(app);
    Preset(dlg, kTricky);
    ASSERT_TRUE(dlg.OnInitDialog()) << qPrintable(boxes.texts().join('|'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.Requests().isEmpty(); }, kWait_ms));
    // The request reaches the server before the page is finished in the view, so the title can be
    // read only after this second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.m_pRequestView->IsPageLoaded(); }, kWait_ms));
    EXPECT_TRUE(boxes.boxes.isEmpty()) << qPrintable(boxes.texts().join('|'));
    // The certificate check that precedes the page does not show up as a request: the server sees
    // the page asked for once.
    ASSERT_EQ(server.Requests().size(), 1);
    const CardPageServer::Request r = server.Requests()[0];
    EXPECT_EQ(r.path, "/danal/1000/ready.aspx");
    for (const char* key : {"COMMAND", "USERID", "USERNAME", "USERPHONE", "ORDERID", "AMOUNT"})
        EXPECT_EQ(r.Count(QLatin1String(key)), 1) << key << ' ' << r.target.constData();
    EXPECT_EQ(r.items.size(), 6);
    // The real amount, not the 100 that the customer's name tries to bring in.
    EXPECT_EQ(r.Value("AMOUNT"), "20000");
    EXPECT_EQ(r.Value("USERNAME"), kTricky);
    EXPECT_EQ(PageTitle(dlg), QStringLiteral("카드결제 요청"));
    EXPECT_EQ(dlg.m_pRequestView->View()->Url().host(), "127.0.0.1");

    // The close box ends it with IDCANCEL.
    dlg.show();
    dlg.close();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(CardPaymentDialog, CertificateThatDoesNotMatchIsRefused)
{
    // Each case breaks one condition. The first certificate is checked against the CA file but was
    // issued for another name; the second fits the address but no CA file is given.
    struct Case {
        const char* name;
        const char* cert;
        const char* host;
        bool ca;
        QString message;
    };
    const Case cases[] = {
        {"another name", "wrongname", "127.0.0.1", true, QStringLiteral("인증서가 서버 주소와 맞지 않습니다")},
        {"CA not trusted", "localhost", "localhost", false, QStringLiteral("인증서를 신뢰할 수 없습니다")},
    };
    for (const Case& c : cases) {
        CardPageServer server;
        ASSERT_TRUE(server.Listen(kCerts + c.cert + ".pem", kCerts + c.cert + ".key")) << qPrintable(server.Error());
        UsePages(server, QLatin1String(c.host), c.ca);
        CDlgCardPayment dlg(app);
        Preset(dlg, QStringLiteral("홍길동"));
        boxes.clear();
        EXPECT_FALSE(dlg.OnInitDialog()) << c.name;
        ASSERT_EQ(boxes.texts().size(), 1) << c.name;
        // The message opens with the general sentence and then names the reason, which differs
        // between the two cases.
        EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("카드결제 페이지를 열 수 없습니다.")))
            << qPrintable(boxes.texts()[0]);
        EXPECT_TRUE(boxes.texts()[0].contains(c.message)) << qPrintable(boxes.texts()[0]);
        EXPECT_EQ(dlg.m_pRequestView, nullptr) << c.name;
        // Lets the event loop deliver a request that might still be on its way, so that the empty
        // list below means something.
        QTest::qWait(50);
        EXPECT_TRUE(server.Requests().isEmpty()) << c.name;
    }
}

TEST_F(CardPaymentDialog, BrowserTakesOnlyTheCertificateThatWasChecked)
{
    // The check passes against one server; another certificate on the same
    // address (a server swapped in between) is refused by the view.
    quint16 port = 0;
    // Lives outside the block, because the result is needed after the first server is gone.
    CSecurePageCheck::Result checked;
    {
        // The block ends the first server and frees its port, which the second then takes over. To
        // the browser the address is the same and only the certificate has changed.
        CardPageServer first;
        ASSERT_TRUE(first.Listen(kCerts + "localhost.pem", kCerts + "localhost.key"));
        port = first.Port();
        checked = CSecurePageCheck::Check(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(port)), kCerts + "ca.pem", 5000);
        ASSERT_TRUE(checked.bOk) << qPrintable(checked.strError);
    }
    CardPageServer second;
    ASSERT_TRUE(second.Listen(kCerts + "wrongname.pem", kCerts + "wrongname.key", port)) << qPrintable(second.Error());
    CHtmlRequest view;
    // Ties the page to the certificate that was checked. It has to happen before Navigate, when
    // the connection is made.
    CSecurePageCheck::TrustVerified(view.View()->Browser()->page(), checked);
    // Created before Navigate so that the end of the load cannot be missed.
    QSignalSpy finished(view.View(), &CHtmlView::loadFinished);
    view.Navigate(QStringLiteral("https://127.0.0.1:%1/danal/1000/ready.aspx?COMMAND=100").arg(port));
    ASSERT_TRUE(finished.wait(kWait_ms));
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    // The load fails during the TLS handshake, so the address with its order data is never sent.
    EXPECT_TRUE(second.Requests().isEmpty());
}

// The order window with the real dialog: an unsaved order is saved first and
// the page is asked for that order.
class CardPaymentFromOrderWindow : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base failed to set up, and the statements below need its database and application.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
        PutCompanies({{kCompany, "본사", 7, 3}});
        // The logs are emptied before the orders, and the test can then count on finding just its
        // own order. ON CONFLICT DO NOTHING lets the company row be put in again by a later test.
        Sql(QStringLiteral("DELETE FROM tbOrderLog; DELETE FROM tbSendLog; DELETE FROM tbOrder; DELETE FROM customers;"
                           "INSERT INTO tbOrderOwnCompany VALUES (%1, %1) ON CONFLICT DO NOTHING;")
                .arg(kCompany));
        CPloverApp& app = App();
        app.m_nCompanyCode = kCompany;
        app.m_nUserID = LogInToCompany(kCompany);
        app.m_nShareDefault = 0;
        app.m_strCardMerchantID = QStringLiteral("MID-10");
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        auto own = std::make_unique<CObjCompany>();
        own->m_nCompanyID = kCompany;
        own->m_nGroupCode = 7;
        own->m_strName = QStringLiteral("본사");
        // The list holds a plain pointer and the map owns the object. The pointer has to be taken
        // first, as the move on the next line leaves own empty.
        doc->m_arrOurCompany.push_back(own.get());
        doc->m_mapOurCompany[kCompany] = std::move(own);
    }
    void TearDown() override
    {
        // The application outlives the test, so its pointer is cleared before the document is
        // destroyed.
        App().m_pDoc = nullptr;
        App().m_strCardMerchantID.clear();
        doc.reset();
        CProfile::SetFileOverride(QString());
    }
    static constexpr int kCompany = 10;
    QTemporaryDir dir;
    RecordingMessageSink boxes;
    std::unique_ptr<CPloverDoc> doc;
};

TEST_F(CardPaymentFromOrderWindow, UnsavedOrderIsSavedBeforeThePageIsAsked)
{
    CardPageServer server;
    ASSERT_TRUE(server.Listen(kCerts + "localhost.pem", kCerts + "localhost.key")) << qPrintable(server.Error());
    CProfile::WriteProfileString(kSetting, QStringLiteral("CARD_PAY_URL"), QStringLiteral("https://localhost:%1").arg(server.Port()));
    CProfile::WriteProfileString(kSetting, QStringLiteral("CARD_CAFILE"), kCerts + "ca.pem");
    // Stays -1 if no request comes, which differs from a request that came before any order was
    // stored (0).
    int ordersWhenAsked = -1;
    // Counts the orders at the moment the page is asked for. Counting afterwards could not tell
    // which of the two came first.
    server.onRequest = [&](const CardPageServer::Request&) {
        ordersWhenAsked = Scalar(QStringLiteral("SELECT count(*) FROM tbOrder")).toInt();
    };

    CDlgOrderNew window(App());
    window.m_bInUse = true;
    window.show();
    window.m_pfnFindDong = [](QString&, int&, int&, int&) { return false; };
    std::unique_ptr<CDlgCardPayment> dlg;
    // Replaces the modal run: the dialog is initialised and kept in dlg, so it is still alive
    // after the button handler returns and its page can go on loading.
    window.SetCardPaymentDialog([&](const CCardPaymentRequest& r) {
        dlg = std::make_unique<CDlgCardPayment>(App(), &window);
        dlg->Preset(r);
        EXPECT_TRUE(dlg->OnInitDialog()) << qPrintable(boxes.texts().join('|'));
    });
    window.SetReceiveCompany(kCompany, false);
    window.Ctl<QLineEdit>(776)->setText(kTricky);
    window.Ctl<QLineEdit>(761)->setText(QStringLiteral("010-2222-3333"));
    window.Ctl<QLineEdit>(927)->setText(QStringLiteral("역삼동"));
    window.Ctl<QLineEdit>(826)->setText(QStringLiteral("삼성동"));
    // Typed with a thousands separator; the page has to receive 15000.
    window.Ctl<QLineEdit>(802)->setText(QStringLiteral("15,000"));
    window.OnBnClickedCardPayment();
    // No dialog means that the window stopped before the payment; the recorded messages then say
    // why.
    ASSERT_TRUE(dlg) << qPrintable(boxes.texts().join('|'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.Requests().isEmpty(); }, kWait_ms));

    const QString saved = Scalar(QStringLiteral("SELECT order_id FROM tbOrder"));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(ordersWhenAsked, 1) << "the order was stored before the page was asked";
    const CardPageServer::Request r = server.Requests()[0];
    EXPECT_EQ(r.Value("ORDERID"), saved);
    EXPECT_EQ(r.Count("AMOUNT"), 1);
    EXPECT_EQ(r.Value("AMOUNT"), "15000");
    EXPECT_EQ(r.Value("USERNAME"), kTricky);
    // The window has taken over the id of the stored row, the same one the page was given.
    EXPECT_EQ(window.m_nOrderId, saved.toInt());
    // The dialog belongs to this pointer but is also a child of the window. Deleted first, it
    // leaves the window's children and is not deleted a second time with them.
    dlg.reset();
}

} // namespace
