#pragma once
// "고객명변경": asks for a new name of customers, or (mode 1, "그룹명 변경")
// of a customer group. The opener renames on IDOK with m_strName; the name
// is returned as entered, empty too.
#include <QDialog>
#include <QString>

class QLineEdit;

class CDlgChangeName : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1208, IDC_NAME = 868 };
    explicit CDlgChangeName(QWidget* parent = nullptr);

    int m_nMode = 0; // 1: a group's name
    QString m_strName;

    // The caption by mode, then the members into the controls.
    void OnInitDialog();
    void readControls();
    void writeControls();
    void onOk();

private:
    QLineEdit* m_editName = nullptr;
};
