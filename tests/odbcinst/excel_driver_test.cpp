// The driver manager keeps odbcinst.ini once read, so this program reads
// its own list before anything else touches ODBC.
#include "core/CPloverApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(ExcelDriver, ReadsTheInstalledDriverList)
{
    QTemporaryDir dir;
    QFile ini(dir.filePath("odbcinst.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[PostgreSQL Unicode]\nDriver=/nonexistent.so\n\n[Excel Files (*.xls)]\nDriver=/x.so\n\n"
              "[Excel Files (*.xls, *.xlsx)]\nDriver=/y.so\n");
    ini.close();
    qputenv("ODBCSYSINI", QFile::encodeName(dir.path()));
    const QString found = CPloverApp::FindExcelDriver();
    EXPECT_EQ(found, "Excel Files (*.xls, *.xlsx)");
}

