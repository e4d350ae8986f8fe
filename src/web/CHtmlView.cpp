/*
 * Puts a QWebEngineView in a plain widget: calls go straight to the engine and its load signals
 * are re-emitted, so the result of Navigate arrives later through loadFinished.
 */
#include "web/CHtmlView.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

CHtmlView::CHtmlView(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pBrowser = new QWebEngineView(this);
    column->addWidget(m_pBrowser);
    connect(m_pBrowser, &QWebEngineView::loadStarted, this, &CHtmlView::loadStarted);
    connect(m_pBrowser, &QWebEngineView::loadFinished, this, &CHtmlView::loadFinished);
}

void CHtmlView::Navigate(const QString& url) { m_pBrowser->load(QUrl(url)); }
void CHtmlView::GoBack() { m_pBrowser->back(); }
void CHtmlView::GoForward() { m_pBrowser->forward(); }
bool CHtmlView::CanGoBack() const { return m_pBrowser->history()->canGoBack(); }
bool CHtmlView::CanGoForward() const { return m_pBrowser->history()->canGoForward(); }
QUrl CHtmlView::Url() const { return m_pBrowser->url(); }

void CHtmlView::ExecScript(const QString& script)
{
    // Called before the script reaches the page, and with no check that a page has loaded, so the
    // recorder sees the text either way.
    if (scriptRecorder)
        scriptRecorder(script);
    m_pBrowser->page()->runJavaScript(script);
}
