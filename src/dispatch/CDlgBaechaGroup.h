#pragma once
// The dispatch groups of the company's call centre (dialog 1375): add a
// group, delete the clicked one, rename one by double click. Every change
// goes to the server at once and the list is read again.
#include <QDialog>
#include <QString>

#include <functional>

class CPloverApp;
class CReportControl;
class CReportRecord;
class QLineEdit;

class CDlgBaechaGroup : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1375, IDC_EDIT_NAME = 2020, IDC_GRID = 990, IDC_ADD = 462, IDC_DELETE = 423, IDC_OK = 463 };

    explicit CDlgBaechaGroup(CPloverApp& app, QWidget* parent = nullptr);

    // Id and name of the clicked group; -1 and empty when none.
    int m_nSelGroupID = -1;
    QString m_strSelGroupName;
    QString m_strName; // edit 2020

    // Runs the rename dialog (the application's modal run unless a test sets it).
    std::function<int(QDialog&)> m_pfnRunModal;

    void OnInitDialog();
    void LoadGroups();
    void DoDataExchange(bool save);

    void OnBnClickedAdd();
    void OnBnClickedDelete();
    void OnClickGroup(CReportRecord* record);
    void OnDblClickGroup(CReportRecord* record);

    CReportControl* Grid() const { return m_grid; }
    QLineEdit* NameEdit() const { return m_editName; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int RunModal(QDialog& dlg);
    void ForgetSelection();

    CPloverApp& m_app;
    CReportControl* m_grid = nullptr;
    QLineEdit* m_editName = nullptr;
    bool m_bInitialised = false;
};
