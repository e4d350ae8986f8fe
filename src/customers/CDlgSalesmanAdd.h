#pragma once
// "영업사원 등록": one salesman's record, new (id 0) or changed, with the fee
// setting: "%" of the settlement's commission (at most 100) or "원" per
// order. The password of a change starts empty; left empty it keeps the
// stored one. Saving runs through the salesman service; a refused save
// keeps the dialog open.
#include <QDialog>
#include <QString>

class CPloverApp;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgSalesmanAdd : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1425, IDC_NAME = 868, IDC_PHONE = 940, IDC_MEMO = 864, IDC_LOGIN_ID = 843, IDC_FEE = 832,
        IDC_PASSWORD = 881, IDC_FEE_KIND = 2227, IDC_SAVE = 1, IDC_CANCEL = 2,
    };
    explicit CDlgSalesmanAdd(CPloverApp& app, QWidget* parent = nullptr);

    int m_nSalesmanID = 0; // 0: a new salesman
    QString m_strName;
    QString m_strPhone;
    QString m_strMemo;
    QString m_strLoginID;
    int m_nFee = 0;
    QString m_strPassword;
    int m_nFeeKind = 0; // 0 "%", 1 "원"; -1 when the combo holds no item

    // The members into the controls; "수정" on the save button of a change.
    void OnInitDialog();
    // False (with "정수를 입력하십시오.") when the fee is empty.
    bool readControls();
    void writeControls();
    // The phone field left: its number shown with dashes.
    void OnPhoneKillFocus();
    // "등록" / "수정": the checks, then the save; closes with OK when saved.
    void OnSave();

    QLineEdit* Edit(int id) const;
    QComboBox* FeeKindCombo() const { return m_comboFeeKind; }
    QPushButton* SaveButton() const { return m_btnSave; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CPloverApp& m_app;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editPhone = nullptr;
    QLineEdit* m_editMemo = nullptr;
    QLineEdit* m_editLoginID = nullptr;
    QLineEdit* m_editFee = nullptr;
    QLineEdit* m_editPassword = nullptr;
    QComboBox* m_comboFeeKind = nullptr;
    QPushButton* m_btnSave = nullptr;
};
