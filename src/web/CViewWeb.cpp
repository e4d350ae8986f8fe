/*
 * Shows the company's start page and opens the announcement windows shortly after. The constructor
 * only builds the view and the timer; OnInitialUpdate() loads the page and starts the timer, whose
 * first tick leads to ShowAnnouncements(). The announcement windows are kept in the frame's slots,
 * not here. The static methods build the addresses from the app's data, and OnGoHome() signs a new
 * login address at each call.
 */
#include "web/CViewWeb.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CMessageBar.h"
#include "platform/CProfile.h"
#include "platform/CSecretStore.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"
#include "web/CDlgHTMLANNOUNCE.h"
#include "web/CHtmlView.h"

#include <QMessageAuthenticationCode>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

CViewWeb::CViewWeb(CPloverApp& app, CMainFrame* frame, QWidget* parent) : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(kViewId));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pView = new CHtmlView(this);
    column->addWidget(m_pView);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QString::number(TimerAnnounce));
    connect(m_pTimer, &QTimer::timeout, this, [this] { OnTimer(TimerAnnounce); });
}

QString CViewWeb::WebHost(const CPloverApp& app)
{
    const QString host =
        CProfile::GetProfileString(QStringLiteral("SETTING"), QStringLiteral("WEB_HOST"), QString()).trimmed();
    if (!host.isEmpty())
        return host;
    // The cast brings the port into 0 to 65535: a field holding -25536 gives 40000.
    return QStringLiteral("%1:%2").arg(app.m_webServer.Address()).arg(int(quint16(app.m_webServer.nPort)));
}

QString CViewWeb::OfficeName(const CPloverApp& app)
{
    // Without a document, an entry for the parent code or a name in that entry, the company's own
    // name is used.
    if (const CPloverDoc* doc = app.m_pDoc) {
        const auto it = doc->m_mapAllCompany.find(app.m_company.m_nParentCode);
        if (it != doc->m_mapAllCompany.end() && it->second && !it->second->m_strName.isEmpty())
            return it->second->m_strName;
    }
    return app.m_company.m_strName;
}

QString CViewWeb::StartPageUrl(const CPloverApp& app)
{
    const QString page = QStringLiteral("http://%1/reper/").arg(WebHost(app));
    const QString office = OfficeName(app);
    if (office.isEmpty())
        return page;
    // Encoded so that the name stays one value: "A&B" is sent as "A%26B" and does not start a
    // second parameter.
    return page + QStringLiteral("?company=") + QString::fromLatin1(QUrl::toPercentEncoding(office));
}

QString CViewWeb::HomeUrl(const CPloverApp& app, const QByteArray& key, const QDateTime& now)
{
    if (key.isEmpty())
        return QString();
    // Valid for 120 seconds: at 1000 the expiry is 1120.
    const qint64 expires = now.toSecsSinceEpoch() + kHomeUrlLifetime_s;
    // User 7 named "kim" with expiry 1120 signs "7|kim|1120". The server must rebuild exactly
    // these bytes, so a change of order, separator or encoding here has to be made there too.
    const QByteArray signedPart = QByteArray::number(app.m_nUserID) + '|' + app.m_strUserName.toUtf8() + '|'
                                  + QByteArray::number(expires);
    const QByteArray sig =
        QMessageAuthenticationCode::hash(signedPart, key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("http://%1/login.aspx?userid=%2&name=%3&expires=%4&sig=%5")
        .arg(WebHost(app))
        .arg(app.m_nUserID)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(app.m_strUserName)))
        .arg(expires)
        .arg(QString::fromLatin1(sig));
}

void CViewWeb::OnInitialUpdate()
{
    if (m_pFrame && m_pFrame->MessageBar())
        m_pFrame->MessageBar()->hide();
    m_pView->Navigate(StartPageUrl(m_app));
    // The announcements are fetched from the event loop, after this call has returned, so the
    // request does not hold up the opening of the view.
    m_pTimer->start(1);
}

bool CViewWeb::IsAnnounceTimerActive() const { return m_pTimer->isActive(); }

void CViewWeb::OnGoBack() { m_pView->GoBack(); }
void CViewWeb::OnGoForward() { m_pView->GoForward(); }

void CViewWeb::OnGoHome()
{
    // Read at each use, so a newly stored key works without a restart.
    const QByteArray key = CSecretStore::Read(QStringLiteral("WEB"), QStringLiteral("LoginKey")).toUtf8();
    const QString url = HomeUrl(m_app, key, QDateTime::currentDateTimeUtc());
    if (url.isEmpty()) {
        AfxMessageBox(QStringLiteral("웹 로그인 키가 설정되지 않아 로그인 페이지를 열 수 없습니다."));
        return;
    }
    m_pView->Navigate(url);
}

void CViewWeb::OnTimer(int id)
{
    if (id != TimerAnnounce)
        return;
    // The timer repeats, so it is stopped before the request; otherwise it would ask again at the
    // next tick.
    m_pTimer->stop();
    ShowAnnouncements();
}

void CViewWeb::ShowAnnouncements()
{
    const CResult<QStringList> urls = CMessagingService(m_app).AnnouncePages();
    // A failed request opens no window and shows no message.
    if (!urls)
        return;
    for (int i = 0; i < urls->size(); ++i) {
        if (i >= kMaxAnnouncements || !m_pFrame)
            continue; // rows beyond the fifth are read and ignored
        // A QPointer, which turns null when its window is destroyed; the slot can then be filled
        // again. A window still there keeps its slot and its page.
        QPointer<QWidget>& slot = m_pFrame->m_arrAnnounce[size_t(i)];
        if (slot)
            continue;
        auto* dlg = new CDlgHTMLANNOUNCE(m_app, m_pFrame);
        dlg->setWindowFlag(Qt::Window);
        slot = dlg;
        dlg->NavigateTo(urls->at(i));
        // Placed relative to the window before it: with that one at (100, 100) this one goes to
        // (200, 200). If the previous slot is empty, the window stays at its default position.
        if (i > 0 && m_pFrame->m_arrAnnounce[size_t(i - 1)])
            dlg->move(m_pFrame->m_arrAnnounce[size_t(i - 1)]->pos() + QPoint(kCascade_px, kCascade_px));
        dlg->show();
        dlg->m_bShown = 1;
    }
}
