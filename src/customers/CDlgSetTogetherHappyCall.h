#pragma once
// "해피콜 일괄 적용": the two "no happy call" flags (at dispatch, at
// completion) of many customers of one company at once. The new flags start
// from each customer's stored ones, and "해피콜 적용" writes only the rows
// whose new flags differ from them.
#include <QDialog>
#include <QIcon>
#include <QString>
#include <QVector>

class CPloverApp;
class CRecordCuHappyCall;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CDlgSetTogetherHappyCall : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1388, IDC_COMPANY = 615, IDC_KIND_BIZ = 2058, IDC_KIND_NAME = 2059, IDC_KIND_PHONE = 2060,
        IDC_SEARCH_TEXT = 853, IDC_SEARCH = 432, IDC_ALL_DISPATCH = 2061, IDC_ALL_COMPLETE = 594, IDC_APPLY = 522,
        IDC_GRID = 990,
    };

    explicit CDlgSetTogetherHappyCall(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgSetTogetherHappyCall() override;

    int m_nSearchKind = 0; // 0 business client, 1 customer name, 2 phone
    QString m_strSearch;

    void OnInitDialog();
    void FillCompanies();
    void DoDataExchange(bool save);
    // Refuses a text of fewer than two letters; otherwise lists the customers.
    void OnSearch();
    void OnCheckAllDispatch();
    void OnCheckAllComplete();
    // A click in column 0 or 1 flips that new flag of the row.
    void OnGridClick(CReportRecord* record, CReportColumn* column);
    // Writes the rows whose new flags differ from the stored ones, then
    // searches again. The number of rows written.
    int OnApply();

    CReportControl* Grid() const { return m_grid; }
    QVector<CRecordCuHappyCall*> Rows() const;
    QComboBox* CompanyCombo() const { return m_company; }
    QLineEdit* SearchEdit() const { return m_search; }
    QCheckBox* AllDispatchBox() const { return m_allDispatch; }
    QCheckBox* AllCompleteBox() const { return m_allComplete; }
    void SetSearchKind(int kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The stored flag of a row (cell 8 dispatch, cell 9 completion).
    static int StoredFlag(const CRecordCuHappyCall& row, int cell);
    static void SetNewFlag(CRecordCuHappyCall& row, int cell, int value);

    CPloverApp& m_app;
    QComboBox* m_company = nullptr;
    QButtonGroup* m_kind = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_allDispatch = nullptr;
    QCheckBox* m_allComplete = nullptr;
    CReportControl* m_grid = nullptr;
    QVector<QIcon> m_icons;
    bool m_bInitDone = false;
};
