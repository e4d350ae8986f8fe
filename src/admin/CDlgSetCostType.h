#pragma once
// "요금타입 설정": the logged-in company's four fare-type amounts (A to D).
// Enter in an amount formats it and moves on; it never closes the dialog.
#include <QDialog>
#include <QString>
#include <array>

class CPloverApp;
class QLineEdit;
class QPushButton;

class CDlgSetCostType : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1256, IDC_TYPE_A = 720, IDC_TYPE_B = 730, IDC_TYPE_C = 745, IDC_TYPE_D = 810, IDC_SAVE = 462 };

    explicit CDlgSetCostType(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strTypeA, m_strTypeB, m_strTypeC, m_strTypeD;
    int m_nTypeA = 0, m_nTypeB = 0, m_nTypeC = 0, m_nTypeD = 0;

    void OnInitDialog();
    void LoadCostTypes();
    // "저장": the four amounts; closes only when they were stored.
    void OnSave();
    void DoDataExchange(bool save);
    QLineEdit* Edit(int index) const { return m_pEdit[size_t(index)]; }
    QPushButton* SaveButton() const { return m_pSave; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter never closes the dialog.
    void accept() override {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnEnterIn(int index);

    CPloverApp& m_app;
    std::array<QLineEdit*, 4> m_pEdit{};
    QPushButton* m_pSave = nullptr;
    bool m_bInitDone = false;
};
