#pragma once
// The time-band surcharge editor (dialog 1215 "시간대별 할증 설정"): start
// and end hour, amount, unit and kind (조조, 야간, 심야). The save goes by
// start, end and kind.
#include "fares/CDlgSurchargeEditor.h"

class CDlgCostByTime : public CDlgSurchargeEditor {
    Q_OBJECT
public:
    static constexpr int IDD = 1215;
    static constexpr int kStartId = 928;
    static constexpr int kEndId = 827;
    static constexpr int kAmountId = 789;
    static constexpr int kUnitId = 685;
    static constexpr int kKindId = 632;

    explicit CDlgCostByTime(CPloverApp& app, QWidget* parent = nullptr);

    // Preset by the opener.
    int m_nStart = 0;
    int m_nEnd = 0;
    QString m_strAmount;
    int m_nUnit = 0;
    int m_nKind = 0;

    // False after "정수를 입력하십시오." for an hour.
    bool ReadControls();
    void WriteControls() override;
    void OnSave() override;

    QLineEdit* StartEdit() const { return m_pStart; }
    QLineEdit* EndEdit() const { return m_pEnd; }
    QLineEdit* AmountEdit() const { return m_pAmount; }
    QComboBox* UnitCombo() const { return m_pUnit; }
    QComboBox* KindCombo() const { return m_pKind; }

private:
    QLineEdit* m_pStart = nullptr;
    QLineEdit* m_pEnd = nullptr;
    QLineEdit* m_pAmount = nullptr;
    QComboBox* m_pUnit = nullptr;
    QComboBox* m_pKind = nullptr;
};
