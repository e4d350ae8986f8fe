#pragma once
// "영업사원": the company's salesman list, from which the operator adds,
// changes and deletes salesmen (with the settlement right only) and assigns
// the clicked one to a customer ("적용") or releases the customer's
// salesman ("해제"). The opener sets
// either the one customer (m_nCustomerID) or, when it assigns several
// customers itself, m_bManyCustomers; on OK it reads m_nSalesmanID and
// m_strName, or m_pSelected (null: nothing to assign).
#include <QDialog>
#include <QString>

#include <functional>

class CPloverApp;
class CRecordBusiness;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QLineEdit;

class CDlgSalesman : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1204, IDC_NAME = 868, IDC_PHONE = 940, IDC_GRID = 2135, IDC_ADD = 2134, IDC_EDIT = 2136,
        IDC_DELETE = 421, IDC_APPLY = 1, IDC_RELEASE = 3, IDC_CLOSE = 2,
    };
    explicit CDlgSalesman(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgSalesman() override;

    QString m_strName;
    QString m_strPhone;
    int m_nCustomerID = 0;
    int m_nSalesmanID = 0;
    CRecordBusiness* m_pSelected = nullptr; // none after every reload
    bool m_bManyCustomers = false;

    // The grid's columns, then the list.
    void OnInitDialog();
    void readControls();
    void writeControls();
    void LoadSalesmen();

    void OnRowClick(CReportRecord* record);
    void OnRowDblClick(CReportRecord* record);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnApply();
    void OnRelease();

    CReportControl* Grid() const { return m_pGrid; }
    // Runs the record dialog modally (tests answer in its place).
    std::function<int(QDialog&)> m_fnRunDialog;

private:
    void EditSelected();
    int RunDialog(QDialog& dlg);
    // Whether the operator adds, changes and deletes salesmen; tells one who
    // does not.
    bool MayKeepSalesmen() const;

    CPloverApp& m_app;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editPhone = nullptr;
    CReportControl* m_pGrid = nullptr;
};
