#pragma once
// "적립하기": a customer's or business client's details and mileage balance,
// the mileage entries of a period, and a credit by hand. The opener presets
// the id (and the business flag) and reads m_nMileage back after it closes.
#include <QDate>
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgMileage : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1423,
        IDC_CREDIT = 1,
        IDC_CLOSE = 2,
        IDC_SEARCH = 432,
        IDC_TYPE = 682,
        IDC_FROM = 717,
        IDC_TO = 718,
        IDC_NAME = 776,
        IDC_AMOUNT = 789,
        IDC_PHONE = 800,
        IDC_MEMO = 864,
        IDC_DEPT = 875,
        IDC_BALANCE = 876,
        IDC_GRID = 2133,
        IDC_DEPT_LABEL = 2153,
    };
    explicit CDlgMileage(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgMileage() override;

    // Preset by the opener: the customer or business client, and 1 for a
    // business client.
    int m_nCustomerID = 0;
    int m_nBiz = 0;

    QString m_strName;
    QString m_strPhone;
    QString m_strDept;
    int m_nMileage = 0; // the balance
    int m_nAmount = 0;
    QString m_strMemo;
    QDate m_dtFrom;
    QDate m_dtTo;
    int m_nType = 0; // 0 전체, 1 오더, 2 입금

    // The owner's details, the last seven days and their entries.
    void OnInitDialog();
    void readControls();
    void writeControls();
    // "검색": the entries of the period and kind.
    void OnSearch();
    // "입금": credits the amount; the dialog stays open.
    void OnCredit();

    CReportControl* Grid() const { return m_pGrid; }

private:
    CPloverApp& m_app;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editPhone = nullptr;
    QLineEdit* m_editDept = nullptr;
    QLabel* m_labelDept = nullptr;
    QLineEdit* m_editBalance = nullptr;
    QLineEdit* m_editAmount = nullptr;
    QLineEdit* m_editMemo = nullptr;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QComboBox* m_comboType = nullptr;
    CReportControl* m_pGrid = nullptr;
};
