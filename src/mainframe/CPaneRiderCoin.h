#pragma once
// "입금 내역": one rider's deposit-account movements in a period, of the
// kinds ticked, under a totals row with the rider's balance; and the
// booking of a deposit for the rider.
#include "mainframe/CPaneRiderPicker.h"

#include <QString>

class QCheckBox;
class QComboBox;

class CPaneRiderCoin : public CPaneRiderPicker {
    Q_OBJECT
public:
    enum {
        IDD = 1302, IDC_AMOUNT = 612, IDC_KIND = 643, IDC_MEMO = 953, IDC_DEPOSIT = 448,
        IDC_KIND_OUT = 584, IDC_KIND_IN = 585, IDC_KIND_ORDER = 586, IDC_KIND_REORDER = 587, IDC_KIND_DAILY = 588,
    };
    explicit CPaneRiderCoin(CPloverApp& app, QWidget* parent = nullptr);

    void OnInitDialog();
    void FillKindCombo();
    void LoadLedger();
    void OnDeposit();
    void OnExcel();
    // The period's bounds as the ledger is asked: 00:00 of the first day to
    // 07:00 of the day after the last.
    static QString RangeFrom(const QDate& from);
    static QString RangeTo(const QDate& to);

    int m_bKindOut = 1;
    int m_bKindIn = 1;
    int m_bKindOrder = 1;
    int m_bKindReorder = 1;
    int m_bKindDaily = 1;
    QString m_strAmount;
    QString m_strMemo;
    // The totals row's balance of the last load.
    int m_nBalance = 0;

    QComboBox* AmountCombo() const { return m_comboAmount; }
    QComboBox* KindCombo() const { return m_comboKind; }
    QCheckBox* KindBox(int id) const;

    void readControls();
    void writeControls();

protected:
    void Load() override { LoadLedger(); }
    bool OnEnter(QObject* watched) override;

private:
    QComboBox* m_comboAmount = nullptr;
    QComboBox* m_comboKind = nullptr;
    QLineEdit* m_editMemo = nullptr;
    QPushButton* m_btnDeposit = nullptr;
    QCheckBox* m_checks[5] = {};
};
