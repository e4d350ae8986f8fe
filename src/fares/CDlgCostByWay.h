#pragma once
// The trip-kind surcharge editor (dialog 1213 "왕복/경유별 할증"): the
// company's one rule of 왕복, 경유 and 급송 amounts with their units.
#include "fares/CDlgSurchargeEditor.h"

class CDlgCostByWay : public CDlgSurchargeEditor {
    Q_OBJECT
public:
    static constexpr int IDD = 1213;
    static constexpr int kAmountIds[3] = {743, 744, 755}; // 왕복, 경유, 급송
    static constexpr int kUnitIds[3] = {604, 605, 606};

    explicit CDlgCostByWay(CPloverApp& app, QWidget* parent = nullptr);

    // Preset by the opener: amount texts and unit indexes (0 원, 1 %).
    QString m_strAmount[3];
    int m_nUnit[3] = {};

    void ReadControls();
    void WriteControls() override;
    void OnSave() override;

    QLineEdit* AmountEdit(int i) const { return m_pAmount[i]; }
    QComboBox* UnitCombo(int i) const { return m_pUnit[i]; }

private:
    QLineEdit* m_pAmount[3] = {};
    QComboBox* m_pUnit[3] = {};
};
