// The boxes the application shows: as wide as their title needs in a title
// bar, however short their text.
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

namespace {

TEST(MessageBoxWindow, AShortTextKeepsRoomForTheWholeTitle)
{
    struct Case {
        const char* text;
        const char* caption; // empty: the application's name
        unsigned type;
    };
    const Case cases[] = {
        {"저장하였습니다", "", MB_OK},
        {"완료", "", MB_ICONINFORMATION},
        {"삭제할까요?", "확인", MB_YESNO | MB_ICONQUESTION},
        {"변경되었습니다", "비밀번호 변경 결과 알림", MB_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<QMessageBox> box =
            MakeMessageBox({QString::fromUtf8(c.text), QString::fromUtf8(c.caption), c.type, QString()});
        box->show();
        QApplication::processEvents();
        const QString title = box->windowTitle();
        EXPECT_EQ(title, *c.caption ? QString::fromUtf8(c.caption) : QCoreApplication::applicationName());
        // A title bar draws its text bold, a little larger than the box's
        // text, beside the window's icon and its three buttons.
        QFont font = box->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        const int needed = QFontMetrics(font).horizontalAdvance(title) + 24 + 3 * 32;
        EXPECT_GE(box->width(), needed) << qPrintable(title);
        box->hide();
    }
}

} // namespace
