#pragma once
// "회사 요금 설정": a company's program usage fees, membership fees and
// daily fee, each with the date from which it applies. For a company not
// saved yet "적용" only keeps the values for the opener (m_bDeferredSave).
#include <QDateTime>
#include <QDialog>

class CPloverApp;
class QDateTimeEdit;
class QLineEdit;

class CDlgSetComPrice : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1464,
        IDC_QUICK_RIDER_FEE = 2200, IDC_SUBWAY_RIDER_FEE = 2201, IDC_COMPANY_FEE = 2202, IDC_MIN_RIDERS = 2203,
        IDC_ASSOCIATION_FEE = 2204, IDC_MUTUAL_AID_FEE = 2205, IDC_PROGRAM_FEE_START = 2206,
        IDC_ASSOCIATION_FEE_START = 2207, IDC_MUTUAL_AID_FEE_START = 2208, IDC_DAILY_FEE = 2209,
        IDC_DAILY_FEE_START = 2210,
    };

    explicit CDlgSetComPrice(CPloverApp& app, QWidget* parent = nullptr);

    int m_nCompanyID = 0;
    int m_nQuickRiderFee = 0;
    int m_nSubwayRiderFee = 0;
    int m_nCompanyFee = 0;
    int m_nMinRiders = 0;
    int m_nAssociationFee = 0;
    int m_nMutualAidFee = 0;
    QDateTime m_dtProgramFeeStart;
    QDateTime m_dtAssociationFeeStart;
    QDateTime m_dtMutualAidFeeStart;
    int m_nDailyFee = 0;
    QDateTime m_dtDailyFeeStart;
    bool m_bDeferredSave = false;

    void OnInitDialog();
    void LoadComPrice();
    // "적용": stores the values (or keeps them for a new company) and closes;
    // an amount that is not a whole number, or a failed save, keeps it open.
    void OnApply();
    // The controls to the members (false after the integer prompt) and back.
    bool DoDataExchange(bool save);

    QLineEdit* Edit(int id) const;
    QDateTimeEdit* Picker(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    bool m_bInitDone = false;
};
