#pragma once
// The start page view: the company's start page, back/forward, the web
// login page, and once per run the company's pending announcements.
#include <QDateTime>
#include <QString>
#include <QWidget>

class CHtmlView;
class CMainFrame;
class CPloverApp;
class QTimer;

class CViewWeb : public QWidget {
    Q_OBJECT
public:
    static constexpr int kViewId = 188;
    static constexpr int TimerAnnounce = 200;
    static constexpr int kMaxAnnouncements = 5;
    static constexpr int kCascade_px = 100;

    CViewWeb(CPloverApp& app, CMainFrame* frame, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void OnGoBack();
    void OnGoForward();
    void OnGoHome();
    void OnTimer(int id);
    CHtmlView* View() const { return m_pView; }
    bool IsAnnounceTimerActive() const;

    // The company web site: the setting SETTING/WEB_HOST (host[:port]), else
    // the web server of the server directory.
    static QString WebHost(const CPloverApp& app);
    // "http://<web host>/reper/", with the name of the operator's head
    // office ("?company=..."), whose start page it is.
    static QString StartPageUrl(const CPloverApp& app);
    // The head office of the logged-in company by its name; the company's
    // own name when the document does not hold the head office.
    static QString OfficeName(const CPloverApp& app);
    // "http://<web host>/login.aspx", the web login page for the operator,
    // signed so that neither the id nor the name can be changed: userid,
    // name, expiry (seconds since 1970) and an HMAC-SHA256 of
    // "userid|name|expiry" (the name in UTF-8) under the web login key.
    // Empty without a key.
    static QString HomeUrl(const CPloverApp& app, const QByteArray& key, const QDateTime& now);
    static constexpr int kHomeUrlLifetime_s = 120;

private:
    void ShowAnnouncements();

    CPloverApp& m_app;
    CMainFrame* m_pFrame = nullptr;
    CHtmlView* m_pView = nullptr;
    QTimer* m_pTimer = nullptr;
};
