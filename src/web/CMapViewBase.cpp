/*
 * Keeps scripts away from a page that is not ready. Navigate() and the view's load start clear
 * both flags, and a finished load sets m_bLoaded to its result. ExecScript() drops text sent in
 * between and does not queue it.
 */
#include "web/CMapViewBase.h"

#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"
#include "web/CHtmlView.h"

#include <QVBoxLayout>

CMapViewBase::CMapViewBase(int controlId, bool postLoaded, QWidget* parent)
    : QWidget(parent), m_bPostLoaded(postLoaded)
{
    setObjectName(QString::number(controlId));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pView = new CHtmlView(this);
    column->addWidget(m_pView);
    connect(m_pView, &CHtmlView::loadStarted, this, [this] {
        m_bLoaded = false;
        m_bPosted = false;
    });
    connect(m_pView, &CHtmlView::loadFinished, this, &CMapViewBase::OnLoadFinished);
}

void CMapViewBase::Navigate(const QString& url)
{
    // Cleared here as well as on loadStarted, so scripts are refused before the view has reported
    // any start.
    m_bLoaded = false;
    m_bPosted = false;
    m_pView->Navigate(url);
}

void CMapViewBase::OnLoadFinished(bool ok)
{
    m_bLoaded = ok;
    if (!ok || m_bPosted)
        return;
    m_bPosted = true;
    if (m_bPostLoaded)
        PostWindowMessage(parentWidget(), UM_MAP_LOADED, 0, 0);
}

void CMapViewBase::ExecScript(const QString& script)
{
    if (script.isEmpty() || !m_bLoaded)
        return;
    m_pView->ExecScript(script);
}
