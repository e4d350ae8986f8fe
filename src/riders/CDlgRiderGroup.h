/*
 * Declares a dialog in which one name field serves both adding and renaming, told apart by
 * m_nEditGroupID. The widgets are reachable through plain accessors, and the application object is
 * only borrowed.
 */
#pragma once
// The company's rider groups (dialog 1252): add a group, rename the
// double-clicked one, delete the selected ones.
#include <QDialog>
#include <QString>

class CPloverApp;
class CRecordRiderGroup;
class CReportControl;
class CReportRecord;
class QLineEdit;
class QPushButton;

class CDlgRiderGroup : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1252, IDC_GRID = 694, IDC_NAME = 868, IDC_SAVE = 353, IDC_DELETE = 423 };

    explicit CDlgRiderGroup(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strGroupName;
    // Anything but 0 is the key of the group being renamed, so the field doubles as the mode
    // switch.
    int m_nEditGroupID = 0;                     // 0: add mode
    CRecordRiderGroup* m_pEditRecord = nullptr; // the row being renamed

    static void Open(CPloverApp& app, QWidget* parent);

    void OnInitDialog();
    void DoDataExchange(bool save);
    void RefreshList();
    void OnRowDblClick(CReportRecord* record);
    void OnBnClickedSave();
    void OnBnClickedDelete();

    CReportControl* Grid() const { return m_pGrid; }
    QLineEdit* NameEdit() const { return m_pName; }
    QPushButton* SaveButton() const { return m_pSave; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LeaveEditMode();

    // Held by reference, so the application object has to outlive the dialog.
    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
    QLineEdit* m_pName = nullptr;
    QPushButton* m_pSave = nullptr;
    bool m_bInitialised = false;
};
