// The client's look on any machine: its own Korean font, also where a window
// names a Windows font, and Korean dates and numbers.
#include "platform/ClientLook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QFontInfo>
#include <QLocale>

TEST(ClientLook, OwnFontWhateverTheWindowNames)
{
    for (const char* family : {"굴림", "굴림체", "고딕", "돋움체", "Microsoft Sans Serif", ""}) {
        const QFont f = ClientLook::Font(QString::fromUtf8(family), 12);
        EXPECT_EQ(QFontInfo(f).family(), ClientLook::FontFamily()) << family;
        EXPECT_EQ(f.pointSize(), 12) << family;
    }
    // the substitute of a family named in a plain font
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("굴림"))).family(), ClientLook::FontFamily());
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), ClientLook::FontFamily());
}

TEST(ClientLook, KoreanDatesAndNumbers)
{
    EXPECT_EQ(QLocale().language(), QLocale::Korean);
    EXPECT_EQ(QLocale().toString(1234567), QStringLiteral("1,234,567"));
    QDateEdit edit(QDate(2026, 12, 14));
    EXPECT_FALSE(edit.text().contains(QLatin1String("Dec"))) << edit.text().toStdString();
    EXPECT_TRUE(edit.text().contains(QLatin1String("12"))) << edit.text().toStdString();
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("12월"));
}
