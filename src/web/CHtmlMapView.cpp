/*
 * Lets a host open a page and later read back two numbers: a script collects the element texts and
 * PositionValue turns each into a double before the callback gets them.
 */
#include "web/CHtmlMapView.h"

#include "web/CHtmlView.h"

#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cmath>

CHtmlMapView::CHtmlMapView(QWidget* parent) : CMapViewBase(kControlId, false, parent) {}

void CHtmlMapView::InitialNavigate(const QString& url) { Navigate(url); }

double CHtmlMapView::PositionValue(const QVariant& text)
{
    // A missing element arrives as null, not as a string, and becomes 0.
    if (text.typeId() != QMetaType::QString)
        return 0.0;
    bool ok = false;
    const double v = text.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

void CHtmlMapView::GetPagePosition(PositionCallback done)
{
    if (!done)
        return;
    if (!IsPageLoaded()) {
        // Deferred so the callback runs after this method has returned, as a script result does.
        QTimer::singleShot(0, this, [done] { done(0.0, 0.0); });
        return;
    }
    static const QString kRead = QStringLiteral(
        "(function () { function t(id) { var e = document.getElementById(id); return e ? e.textContent : null; }"
        " return [t('lng'), t('lat')]; })()");
    View()->Browser()->page()->runJavaScript(kRead, [done](const QVariant& result) {
        const QVariantList texts = result.toList();
        if (texts.size() != 2) {
            done(0.0, 0.0);
            return;
        }
        done(PositionValue(texts[0]), PositionValue(texts[1]));
    });
}
