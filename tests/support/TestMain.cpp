// gtest main with a QApplication, so that widget tests run offscreen.
#include <gtest/gtest.h>

#include "platform/ClientLook.h"
#include "platform/MessageBox.h"
#include "platform/LocalTimeZone.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    FixLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // An application a test gives no database of its own connects to none:
    // the default is the demo office, which scripts/run.sh makes on the same
    // cluster, and a test must not read it (nor find it missing on CI).
    qputenv("CORVANTIS_DB_NAME", "corvantis_no_test_database");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvantis"));
    QApplication::setApplicationName(QStringLiteral("Corvantis"));
    ClientLook::Apply(); // the tests see the client's own look
    // A box no test asked to record must not wait for a click that never comes.
    SetMessageBoxSink([](const MessageBoxRequest& r) {
        std::fprintf(stderr, "[message box] %s: %s\n", qPrintable(r.caption), qPrintable(r.text));
        const unsigned kind = r.type & MB_TYPEMASK;
        return (kind == MB_YESNO || kind == MB_YESNOCANCEL) ? int(IDYES) : int(IDOK);
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
