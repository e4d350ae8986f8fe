#pragma once
// A rider's current orders "오더처리 상태" (dialog 1247), opened modally by a
// double click on the rider's cell of the dispatch board: the rider's
// company, number, name and phones, and the rider's order list with a
// totals row. Nothing is read back.
#include <QDialog>
#include <QString>

class CPloverApp;
class CPloverDoc;
class CReportControl;
class QLineEdit;

class CDlgRiderBaecha : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1247,
        IDC_COMPANY = 776,
        IDC_RIDER_NO = 903,
        IDC_NAME = 901,
        IDC_MOBILE = 841,
        IDC_PDA = 873,
        IDC_MEMO = 895,
        IDC_GRID = 694,
    };

    explicit CDlgRiderBaecha(CPloverDoc& doc, QWidget* parent = nullptr);

    int m_nRiderID = 0; // set by the opener

    void OnInitDialog();
    void ShowRider();
    void LoadOrders();
    void DoDataExchange(bool save);

    QString m_strCompany;
    int m_nRiderNo = 0;
    QString m_strName;
    QString m_strMobile;
    QString m_strPda;
    QString m_strMemo; // stays empty

    CReportControl* Grid() const { return m_pGrid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverDoc& m_doc;
    CReportControl* m_pGrid = nullptr;
    QLineEdit* m_pCompany = nullptr;
    QLineEdit* m_pRiderNo = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pMobile = nullptr;
    QLineEdit* m_pPda = nullptr;
    QLineEdit* m_pMemo = nullptr;
    bool m_bInitialised = false;
};
