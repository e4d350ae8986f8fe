#pragma once
// Reads the cell values of a workbook (.xlsx through liborcus, .xls through
// FreeXL) and shows each sheet as a table the way a spreadsheet database
// driver does: the first line gives the column names, the lines below it are
// the rows. Number cells arrive as text ("1012345678", "3.5"); formula cells
// give the result the file keeps; a cell without a value is a null QString.
// A file that cannot be read whole (a damaged archive, a missing part, a
// string reference past the table, an unreadable formula result) is refused
// with the reason rather than read in part.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CWorkbookReader {
public:
    enum class Format { Unknown, Xlsx, Xls };

    // The format by the file's first bytes, or by its extension when the file
    // cannot be read.
    static Format FormatOf(const QString& path);
    // Whether this build can read the format.
    static bool CanRead(Format format);
    // Names the readers this build has ("liborcus; FreeXL"), empty when none.
    static QString DriverName();
    // Tests: pretend that the named readers are installed (nullopt: the real list).
    static void OverrideDriverName(std::optional<QString> name);

    // Reads the whole workbook; false with Error() set when it cannot.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_bOpen; }
    const QString& Error() const { return m_strError; }

    QStringList SheetNames() const;
    // Column names of a sheet: the texts of its first line; an empty cell
    // gives "F" and the column's number counted from 1.
    QStringList ColumnNames(int sheet) const;
    // Rows below the first line, up to the last line that holds a value.
    int RowCount(int sheet) const;
    // Value of row `row` (0 = the line below the names) in column `column`.
    QString Value(int sheet, int row, int column) const;
    // Index of a sheet or a column by its name, -1 when there is none.
    int SheetIndex(const QString& name) const;
    int ColumnIndex(int sheet, const QString& name) const;

    // Text of a number cell as the driver shows it: whole numbers without a
    // decimal part, others with up to 15 significant digits.
    static QString NumberText(double value);

private:
    struct Sheet {
        QString name;
        int columns = 0;
        std::vector<std::vector<QString>> lines; // every line, the first one included
    };
    bool OpenXlsx(const QString& path);
    bool OpenXls(const QString& path);
    const Sheet* SheetAt(int sheet) const;

    std::vector<Sheet> m_sheets;
    QString m_strError;
    bool m_bOpen = false;
};
