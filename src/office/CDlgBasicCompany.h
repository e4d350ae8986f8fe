#pragma once
// "기본 접수 회사 설정": the company that new order windows take as their
// intake company. The opener presets m_nCompanyID (-1: none) and reads it
// back after IDOK.
#include <QDialog>

class CPloverApp;
class QComboBox;

class CDlgBasicCompany : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1374, IDC_CANCEL = 2, IDC_SAVE = 481, IDC_COMPANY = 686 };

    explicit CDlgBasicCompany(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgBasicCompany() override;

    // "선택", the logged-in company, then the other own companies; the
    // preset selected (no selection when it is not there).
    void OnInitDialog();
    // "저장": the selection's company (-1 for "선택" or none), IDOK.
    void OnSave();

    QComboBox* Combo() const { return m_pCombo; }

    int m_nCompanyID = -1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPloverApp& m_app;
    QComboBox* m_pCombo = nullptr;
};
