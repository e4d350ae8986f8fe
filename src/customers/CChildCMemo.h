#pragma once
// The order window's memo page: the dated memos about the order's customer,
// with adding, changing (after a double-click on a memo) and deleting.
// Enter and Escape never close it.
#include <QDialog>
#include <QHash>
#include <QString>

class CPloverApp;
class CReportControl;
class CReportRecord;
class QPlainTextEdit;

class CChildCMemo : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1193, IDC_MEMO = 967, IDC_ADD = 507, IDC_EDIT = 481, IDC_DELETE = 421, IDC_GRID = 990 };
    static constexpr int kMaxMemo = 255;

    explicit CChildCMemo(CPloverApp& app, QWidget* parent = nullptr);
    ~CChildCMemo() override;

    int m_nCustomerID = 0; // set by the order window; 0: none
    QString m_strMemo;
    int m_nMemoID = 0; // the memo being changed; 0: adding

    // The grid's columns and the adding state.
    void OnInitDialog();
    void readControls();
    void writeControls();

    // The customer's memos, read again.
    void LoadMemos();
    // Back to adding: no memo chosen, an empty text.
    void ResetButtons();

    void OnBnClickedAdd();
    void OnBnClickedEdit();
    void OnBnClickedDelete();
    void OnRowDblClicked(CReportRecord* pRecord);

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* Grid() const { return m_pGrid; }

    void accept() override {}
    void reject() override {}

private:
    // The text's length check; false after its message.
    bool CheckText() const;
    void SetAdding(bool adding);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    QPlainTextEdit* m_editMemo = nullptr;
    CReportControl* m_pGrid = nullptr;
};
