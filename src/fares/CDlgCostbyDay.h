#pragma once
// The weekday surcharge editor (dialog 1214 "요일별 할증 설정"): weekday
// (index 1 일요일 ... 7 토요일, 0 "선택"), amount and unit.
#include "fares/CDlgSurchargeEditor.h"

class CDlgCostbyDay : public CDlgSurchargeEditor {
    Q_OBJECT
public:
    static constexpr int IDD = 1214;
    static constexpr int kWeekDayId = 684;
    static constexpr int kAmountId = 951;
    static constexpr int kUnitId = 685;

    explicit CDlgCostbyDay(CPloverApp& app, QWidget* parent = nullptr);

    // Preset by the opener.
    int m_nWeekDay = 0;
    QString m_strAmount;
    int m_nUnit = 0;

    void ReadControls();
    void WriteControls() override;
    void OnSave() override;

    QComboBox* WeekDayCombo() const { return m_pWeekDay; }
    QLineEdit* AmountEdit() const { return m_pAmount; }
    QComboBox* UnitCombo() const { return m_pUnit; }

private:
    QComboBox* m_pWeekDay = nullptr;
    QLineEdit* m_pAmount = nullptr;
    QComboBox* m_pUnit = nullptr;
};
