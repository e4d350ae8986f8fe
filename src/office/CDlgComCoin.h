#pragma once
// "지사 충전": charges virtual call money to a branch of the call centre.
// The opener presets the company and reloads its page after IDOK.
#include <QDialog>
#include <QHash>
#include <QString>

class CPloverApp;
class QLineEdit;

class CDlgComCoin : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1439,
        IDC_CHARGE = 1, IDC_CANCEL = 2,
        IDC_CODE = 778, IDC_NAME = 787, IDC_BALANCE = 779, IDC_AMOUNT = 781, IDC_MEMO = 963,
    };

    explicit CDlgComCoin(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgComCoin() override;

    // The opener's check: the logged-in company's own call centre is not
    // charged ("본사에 가상충전금을 충전할 수 없습니다.").
    static bool MayCharge(const CPloverApp& app, int companyCode);

    // The company's name and balance.
    void OnInitDialog();
    // False after "정수를 입력하십시오." (the amount is not a number).
    bool readControls();
    void writeControls();
    // "충전": asks, charges, tells; a failed charge keeps the dialog open.
    void OnCharge();

    QLineEdit* Edit(int id) const { return m_edits.value(id); }

    int m_nCompanyCode = 0;
    QString m_strName;
    int m_nBalance = 0;
    int m_nAmount = 0;
    QString m_strMemo;

private:
    CPloverApp& m_app;
    QHash<int, QLineEdit*> m_edits;
};
