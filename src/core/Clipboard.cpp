/*
 * Puts a text on the clipboard and reads it back to learn whether that worked, since setText
 * returns nothing.
 */
#include "core/Clipboard.h"

#include "platform/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>

bool SetClipboardText(const QString& text)
{
    // Without a GUI application the cast gives null, and the other overload then reports failure.
    QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::clipboard()
                                : nullptr;
    return SetClipboardText(text, clipboard);
}

bool SetClipboardText(const QString& text, QClipboard* clipboard)
{
    if (clipboard) {
        clipboard->setText(text);
        if (clipboard->text() == text)
            return true;
    }
    AfxMessageBox(QStringLiteral("클립보드를 여는데 실패했습니다."));
    return false;
}
