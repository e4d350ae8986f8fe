#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvantis"));
    QApplication::setApplicationName(QStringLiteral("Corvantis"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Corvantis"));
    w.showMaximized();
    return app.exec();
}
