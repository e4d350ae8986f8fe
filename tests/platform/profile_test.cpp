/*
 * Writes values of different types to a settings file, reads them back after reopening it, and
 * checks message boxes through a sink that records them and answers in their place.
 */
#include "platform/CProfile.h"
#include "platform/MessageBox.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Profile, ValuesRoundTripThroughTheOverrideFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("profile.ini");
    CProfile::SetFileOverride(path);
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", 7), 7);
    EXPECT_TRUE(CProfile::WriteProfileInt("SETTING", "SERVER", 3));
    EXPECT_TRUE(CProfile::WriteProfileString("BasicCoID", "홍길동", QStringLiteral("a'b")));
    // The length is passed because the first byte is zero; without it the array would end there
    // and be empty.
    EXPECT_TRUE(CProfile::WriteProfileBinary("ViewHome", "State", QByteArray("\x00\x01\xff", 3)));
    CProfile::SetFileOverride(path); // reopen from disk
    EXPECT_EQ(CProfile::GetProfileInt("SETTING", "SERVER", 0), 3);
    EXPECT_EQ(CProfile::GetProfileString("BasicCoID", "홍길동"), QStringLiteral("a'b"));
    EXPECT_EQ(CProfile::GetProfileBinary("ViewHome", "State"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(CProfile::GetProfileString("SETTING", "NONE", "dflt"), "dflt");
    CProfile::SetFileOverride(QString());
}

TEST(MessageBoxSink, RecordsAndAnswersFromTheScript)
{
    RecordingMessageSink sink;
    sink.answers = {IDNO};
    EXPECT_EQ(ShowMessageBox("삭제할까요?", "확인", MB_YESNO | MB_ICONQUESTION), IDNO);
    // The script held a single answer and the first box used it, so this box falls back to IDOK.
    EXPECT_EQ(AfxMessageBox("완료"), IDOK);
    ASSERT_EQ(sink.boxes.size(), 2);
    EXPECT_EQ(sink.boxes[0].caption, "확인");
    EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONQUESTION));
    EXPECT_EQ(sink.texts(), QStringList({"삭제할까요?", "완료"}));
}
