/*
 * Calls SetClipboardText and checks both outcomes, with a RecordingMessageSink catching message
 * boxes: success leaves the sink empty, failure adds exactly one box.
 */
#include "core/Clipboard.h"

#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

TEST(Clipboard, PutsUnicodeTextOnTheClipboard)
{
    RecordingMessageSink sink;
    const QString text = u"02-1234-5678 홍길동 ★"_qs;
    EXPECT_TRUE(SetClipboardText(text));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST(Clipboard, UnreachableClipboardShowsAPlainMessageAndFails)
{
    RecordingMessageSink sink;
    // The null second argument plays the part of a clipboard that cannot be opened.
    EXPECT_FALSE(SetClipboardText(u"x"_qs, nullptr));
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, u"클립보드를 여는데 실패했습니다."_qs);
    EXPECT_EQ(sink.boxes[0].type, unsigned(MB_OK));
}

} // namespace
