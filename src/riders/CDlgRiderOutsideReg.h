#pragma once
// The company's bad outside riders (dialog 1478): the list, a new entry, a
// deleted one. Each load also gives the document its phone lookup of them.
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class QLineEdit;

class CDlgRiderOutsideReg : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1478, IDC_COMPANY = 787, IDC_RIDER_NAME = 901, IDC_PHONE = 905, IDC_MEMO = 864, IDC_GRID = 990,
        IDC_DELETE = 421
    };

    explicit CDlgRiderOutsideReg(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strCompany;
    QString m_strRiderName;
    QString m_strPhone;
    QString m_strMemo;

    // The dialog preset with an order's outside rider (empty texts: none).
    static void Open(CPloverApp& app, QWidget* parent, const QString& company, const QString& name,
                     const QString& phone);

    void OnInitDialog();
    void DoDataExchange(bool save);
    // Reads the list; the document's lookup is replaced only by a list
    // that was read.
    void RefreshList();
    void OnOK();
    void OnBnClickedDelete();

    CReportControl* Grid() const { return m_pGrid; }
    QLineEdit* Edit(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    QLineEdit* m_pCompany = nullptr;
    QLineEdit* m_pRiderName = nullptr;
    QLineEdit* m_pPhone = nullptr;
    QLineEdit* m_pMemo = nullptr;
    CReportControl* m_pGrid = nullptr;
    bool m_bInitialised = false;
};
