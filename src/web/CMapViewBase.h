#pragma once
// What the map views share: a browser view filling the widget, scripts that
// run only in a page that has finished loading, and, for the views that
// announce it, UM_MAP_LOADED (0, 0) posted to the parent widget once per
// completed navigation. A page that fails or never finishes sends nothing.
#include <QWidget>

class CHtmlView;

class CMapViewBase : public QWidget {
    Q_OBJECT
public:
    // Runs the text in the page, fire-and-forget; an empty text, or a page
    // not loaded yet, does nothing.
    void ExecScript(const QString& script);
    bool IsPageLoaded() const { return m_bLoaded; }
    CHtmlView* View() const { return m_pView; }

protected:
    CMapViewBase(int controlId, bool postLoaded, QWidget* parent);
    void Navigate(const QString& url);

private:
    void OnLoadFinished(bool ok);

    CHtmlView* m_pView = nullptr;
    bool m_bPostLoaded = false;
    bool m_bLoaded = false;
    bool m_bPosted = false;
};
