#pragma once
// The surcharge rules dialog (dialog 1226 "요금 할증 설정"): the company's
// trip-kind, time-band and weekday surcharges, one table at a time in three
// grids that share one rectangle; add, edit (double click) and delete rules
// through the editors CDlgCostByWay, CDlgCostByTime and CDlgCostbyDay.
#include <QDialog>

#include <functional>

class CDlgSurchargeEditor;
class CPloverApp;
class CReportControl;
class QPushButton;
class QRadioButton;
class CReportRecord;

class CDlgExtraCost : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1226;
    enum ControlId {
        kWayRadioId = 1113,
        kTimeRadioId = 1124,
        kDayRadioId = 1122,
        kWayGridId = 1013,
        kTimeGridId = 1008,
        kDayGridId = 1014,
        kCloseId = 2,
        kSearchId = 432,
        kAddId = 353,
        kDeleteId = 423,
    };
    enum Table { kWays = 0, kTimes = 1, kDays = 2 };

    explicit CDlgExtraCost(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgExtraCost() override;

    // The table shown: 0 trip kinds, 1 time bands, 2 weekdays.
    int m_nTable = kWays;
    // Runs an editor modally (tests answer it).
    std::function<int(CDlgSurchargeEditor&)> m_fnRunEditor;

    // Shows the trip-kind grid and loads it.
    void OnInitDialog();
    void ReadControls();
    void WriteControls();
    // A radio: shows that table's grid only and loads it.
    void OnTable(int table);
    // "조회": reloads the current grid.
    void OnSearch();
    // Loads the current grid from the server; the number of rows.
    int LoadGrid();
    // "추가": the current table's editor, empty.
    void OnAdd();
    // A double click: the current table's editor preset from the row.
    void OnEdit(CReportRecord* record);
    // "삭제": the selected rows of the current grid.
    void OnDelete();

    CReportControl* Grid(int table) const { return m_pGrid[table]; }
    CReportControl* CurrentGrid() const { return m_pGrid[m_nTable]; }
    QRadioButton* Radio(int table) const { return m_pRadio[table]; }
    QPushButton* SearchButton() const { return m_pSearch; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    QPushButton* CloseButton() const { return m_pClose; }

public slots:
    // Enter does nothing; "닫기" closes.
    void accept() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceGrids();
    void ShowCurrentGrid();
    // Runs the editor, then reloads the grid after OK.
    void RunEditor(CDlgSurchargeEditor& dlg);
    // The document's cached copy of the current table, as a save makes it.
    void ReloadDocumentTable();

    CPloverApp& m_app;
    CReportControl* m_pGrid[3] = {};
    QRadioButton* m_pRadio[3] = {};
    QPushButton* m_pClose = nullptr;
    QPushButton* m_pSearch = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pDelete = nullptr;
};
