#pragma once
// Copies what a report grid currently lists (visible columns in column order,
// a caption row, the header rows and the body rows) into a new .xlsx workbook
// kept where the user chooses (offered in the documents folder, named after
// the page or window of the grid), then opens it with the desktop's
// spreadsheet program where one is set, or says where it was kept.
#include <QString>

#include <functional>
#include <optional>
#include <span>

class CReportControl;
class CReportModel;
class QDateTime;

// What the export asks of the desktop; tests replace it.
struct ExcelExportHooks {
    // Opens the saved workbook; false when no program opened it (nothing is
    // said then). Default: the desktop's program for .xlsx files, where one
    // is set (xdg-mime), through QDesktopServices::openUrl.
    std::function<bool(const QString& path)> openWorkbook;
    // Where to keep the workbook, asked before it is written; an empty text
    // when the user declines. Default: a file save dialog.
    std::function<QString(const QString& suggestedName)> askSavePath;
    // Progress of the export in steps (grid rows read, then rows written).
    // Default: a progress dialog for large grids.
    std::function<void(qint64 done, qint64 total)> progress;
    // Folder the workbook is written in before it moves to the chosen
    // place; empty: the system's temporary folder.
    QString workFolder;
};

// The folder the save dialog opens in: the user's documents folder, or the
// home folder where there is none.
QString ExcelExportFolder();
// The name offered for a grid's workbook: its place's name ("@고객메모 사항"
// gives "고객메모 사항_20261217_093000.xlsx"), "엑셀출력" without one.
QString ExcelExportFileName(const QString& placeName, const QDateTime& at);
// What the export says once the workbook is kept and no program opened it.
QString ExcelSavedText(const QString& path);

// Replaces the hooks (an unset member keeps its default); returns the previous ones.
ExcelExportHooks SetExcelExportHooks(ExcelExportHooks hooks);

// textFlags is indexed by record-item index: nonzero exports that item's
// captions as text, zero as numbers. Returns the number of grid rows exported
// (header plus body rows, the caption row not counted), also when writing
// failed after the rows had been read; -1 when no workbook was kept (the
// user declined to save, or it could not be written or kept). Shows its own
// message boxes.
int ExportReportToExcel(CReportControl* pReport, std::span<const unsigned char> textFlags, unsigned char borders);
int ExportReportToExcel(const CReportModel& model, std::span<const unsigned char> textFlags, unsigned char borders);

// The grid screens' Excel command: does nothing (nullopt) for an operator
// without the Excel right, otherwise exports and gives the count.
std::optional<int> RunExcelExportCommand(CReportControl* pReport, std::span<const unsigned char> textFlags,
                                         unsigned char borders);
