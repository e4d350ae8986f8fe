#include "web/PageDrawing.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

constexpr char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";
bool g_glIntegrationSet = false;

// Runs as the QApplication is made: the question settles the platform's
// OpenGL (the X integration reads the variable once, on the first
// question), then the variable goes, so that the programs the client starts
// do not get it.
void RestoreGlIntegration()
{
    QOpenGLContext::supportsThreadedOpenGL();
    if (g_glIntegrationSet)
        qunsetenv(kGlIntegration);
    g_glIntegrationSet = false;
}

} // namespace

void DrawPagesWithoutOpenGL()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        return; // the user's own choice
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!qEnvironmentVariableIsSet(kGlIntegration)) {
        qputenv(kGlIntegration, "none");
        g_glIntegrationSet = true;
        qAddPreRoutine(RestoreGlIntegration);
    }
}
