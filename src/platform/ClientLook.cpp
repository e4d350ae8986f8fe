#include "platform/ClientLook.h"

#include "platform/DateSections.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>

namespace ClientLook {

namespace {

// The Korean families of the Windows client.
const char* const kWindowsFamilies[] = {"굴림", "굴림체", "돋움", "돋움체", "바탕", "바탕체", "고딕",
                                        "맑은 고딕", "Gulim", "GulimChe", "Dotum", "DotumChe",
                                        "Malgun Gothic", "Microsoft Sans Serif", "MS Shell Dlg"};

} // namespace

QString FontFamily()
{
    return QStringLiteral("Noto Sans CJK KR");
}

QFont Font(const QString& windowsFamily, int pointSize)
{
    Q_UNUSED(windowsFamily); // every Windows family is drawn in the client's font
    QFont f(FontFamily());
    f.setFamilies({FontFamily()});
    if (pointSize > 0)
        f.setPointSize(pointSize);
    return f;
}

void Apply()
{
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    for (const char* family : kWindowsFamilies)
        QFont::insertSubstitution(QString::fromUtf8(family), FontFamily());
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QFont f = QApplication::font();
        f.setFamilies({FontFamily()});
        QApplication::setFont(f);
        DateSections::Install(); // a click selects the date part under it
    }
}

} // namespace ClientLook
