#pragma once
// The browser view: navigation, history and script calls over Qt WebEngine.
// Scripts run fire-and-forget; a recorder sees each one for tests.
#include <QUrl>
#include <QWidget>
#include <functional>

class QWebEngineView;

class CHtmlView : public QWidget {
    Q_OBJECT
public:
    explicit CHtmlView(QWidget* parent = nullptr);

    void Navigate(const QString& url);
    void GoBack();
    void GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;
    QUrl Url() const;
    void ExecScript(const QString& script);
    QWebEngineView* Browser() const { return m_pBrowser; }

    std::function<void(const QString& script)> scriptRecorder;

signals:
    void loadStarted();
    void loadFinished(bool ok);

private:
    QWebEngineView* m_pBrowser = nullptr;
};
