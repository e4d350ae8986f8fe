#pragma once
// "연락처": one contact entry (공용 or 회사, name, phone, memo). The opener
// presets the members and reads them after IDOK; after 취소 they keep their
// presets.
#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

class CDlgAddr : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1198, IDC_NAME = 953, IDC_TEL = 963, IDC_MEMO = 964 };
    explicit CDlgAddr(QWidget* parent = nullptr);

    // 0 공용, 1 회사.
    int m_nKind = 1;
    QString m_strName;
    QString m_strTel;
    QString m_strMemo;

    void readControls();
    void writeControls();
    void onOk();

private:
    QRadioButton* m_radioShared = nullptr;
    QRadioButton* m_radioCompany = nullptr;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editTel = nullptr;
    QLineEdit* m_editMemo = nullptr;
};
