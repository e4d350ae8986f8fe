/*
 * Runs the life of the client: process settings come first, then the QApplication with its look
 * and translator, then the application object whose InitInstance decides whether the event loop
 * starts.
 */
#include "app/CPloverMainApp.h"
#include "platform/ClientLook.h"
#include "platform/HeapSettings.h"
#include "platform/LocalTimeZone.h"
#include "web/PageDrawing.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    BackHeapWithHugePages();
    FixLocalTimeZone();
    KeepFreedHeap();
    DrawPagesWithoutOpenGL();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvantis"));
    QApplication::setApplicationName(QStringLiteral("Corvantis"));
    ClientLook::Apply();

    // Qt's own texts (buttons of the standard boxes) in Korean.
    QTranslator qtKorean;
    if (qtKorean.load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtKorean);

    CPloverMainApp theApp;
    int rc = 0;
    // A failed start and a quit asked for during InitInstance both skip the event loop;
    // ExitInstance still runs, before theApp and app are destroyed.
    if (theApp.InitInstance() && !theApp.m_bQuitRequested)
        rc = app.exec();
    else
        rc = theApp.StartupExitCode();
    theApp.ExitInstance();
    return rc;
}
