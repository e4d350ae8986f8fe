#include "mainframe/FramePlacement.h"

#include "platform/CProfile.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace {
const QString kSection = QStringLiteral("Layout");
const QString kEntry = QStringLiteral("WindowGeometry");
} // namespace

void ShowFrameFirstTime(QMainWindow& frame)
{
    const QByteArray saved = CProfile::GetProfileBinary(kSection, kEntry);
    if (!saved.isEmpty() && frame.restoreGeometry(saved)) {
        frame.show();
        return;
    }
    if (const QScreen* s = frame.screen() ? frame.screen() : QGuiApplication::primaryScreen())
        frame.setGeometry(s->availableGeometry());
    frame.showMaximized();
}

void SaveFramePlacement(const QMainWindow& frame)
{
    CProfile::WriteProfileBinary(kSection, kEntry, frame.saveGeometry());
}
