#pragma once
// Takes a column of phone numbers out of a sheet of a workbook: mode 0 fills
// the SMS pane's recipients list, mode 1 loads the numbers into the company's
// SMS refusal list on the server.
#include <QDialog>
#include <QString>
#include <QStringList>

class ISmsComposer;
class CWorkbookReader;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgExcel : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1225,
        IDC_FILE = 2116,
        IDC_SHEET = 675,
        IDC_COLUMN1 = 2112,
        IDC_COLUMN2 = 2113,
        IDC_COLUMN3 = 2114,
        IDC_COLUMN4 = 2115,
        IDC_FROM = 927,
        IDC_TO = 826,
    };
    enum { MODE_SEND = 0, MODE_DENY = 1 };

    explicit CDlgExcel(QWidget* parent = nullptr);
    ~CDlgExcel() override;

    void SetMode(int mode, int v1 = 0, int v2 = 0, int v3 = 0, int v4 = 0);
    // The SMS compose pane that mode 0 fills.
    void SetSmsPane(ISmsComposer* pane) { m_pPaneSms = pane; }

    // Chooses the workbook, lists its sheets and the first sheet's columns;
    // posts a close when there is no workbook or no reader.
    void OnInitDialog();
    // OK: imports and closes; keeps the dialog open when nothing is chosen.
    void OnOK();
    void OnSelchangeSheet();

    // Data exchange; readControls is false when a range field is not a number.
    bool readControls();
    void writeControls();

    // The number rule of both modes: drops ' ) ( - : and blanks (mode 0 also
    // trailing white space), cuts at a "." that is not the first character and
    // puts "0" in front when the text does not begin with it. A cell without a
    // value stays empty.
    static QString CleanNumber(const QString& value, bool trimTrailing);
    // Work table name of a company's refusal import.
    static QString DenyTableName(int companyCode);

    // The two imports; mode 0 gives the numbers added, mode 1 the rows copied
    // or -1 (copy not started), -2 (not bound), -3 (workbook unreadable),
    // -4 (a row not sent), 0 (no sheet).
    int ImportToSmsPane();
    int ImportDenyList();

    QString m_strPath;
    QString m_strConnect;
    QStringList m_arrColumnNames;
    int m_nMode = 0;
    int m_nValue[4] = {0, 0, 0, 0};
    int m_nFrom = 0;
    int m_nTo = 0;
    int m_nLastResult = 0;
    static constexpr int kSheetNameBytes = 256;

    QComboBox* SheetList() const { return m_comboSheet; }
    QComboBox* ColumnList(int i) const { return m_comboColumn[i]; }
    QLineEdit* FromEdit() const { return m_editFrom; }
    QLineEdit* ToEdit() const { return m_editTo; }
    bool ClosePosted() const { return m_bClosePosted; }

protected:
    // The file-open dialog; tests replace it. Empty when cancelled.
    virtual QString ChooseFile();
    void showEvent(QShowEvent* event) override;

private:
    bool SelectWorkbook();
    void ListSheets();
    void ReadColumns();
    bool OpenWorkbook(CWorkbookReader& reader, bool quiet);
    void PostClose();

    ISmsComposer* m_pPaneSms = nullptr;
    QLabel* m_labelFile = nullptr;
    QComboBox* m_comboSheet = nullptr;
    QComboBox* m_comboColumn[4] = {nullptr, nullptr, nullptr, nullptr};
    QLineEdit* m_editFrom = nullptr;
    QLineEdit* m_editTo = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    bool m_bInitDone = false;
    bool m_bClosePosted = false;
};
