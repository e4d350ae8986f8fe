/*
 * Edits a company's single rule of three trip surcharges, each an amount with a unit. The three
 * lines are handled by index throughout, and OnSave alone gives the indexes their meaning when it
 * fills the named fields of the rule. It first asks the service for an existing rule and, after
 * any overwrite question, stores all three lines together and reloads the document's copy.
 */
#include "fares/CDlgCostByWay.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "services/CFareService.h"

#include <QComboBox>
#include <QLineEdit>

CDlgCostByWay::CDlgCostByWay(CPloverApp& app, QWidget* parent)
    : CDlgSurchargeEditor(app, IDD, QStringLiteral("왕복/경유별 할증"), QStringLiteral("취소"), parent)
{
    // The order has to match kAmountIds, kUnitIds and the assignments in OnSave: 0 is 왕복, 1 is 경유
    // and 2 is 급송.
    const char* const labels[3] = {"왕복 요금:", "경유 요금:", "급송 요금:"};
    for (int i = 0; i < 3; ++i) {
        m_pAmount[i] = AddEdit(i, 0, kAmountIds[i], QString::fromUtf8(labels[i]));
        m_pAmount[i]->setAlignment(Qt::AlignRight);
        WatchMoney(m_pAmount[i]);
        m_pUnit[i] = AddCombo(i, 2, kUnitIds[i], UnitItems());
    }
    // Needs all three lines of controls in place, so it follows the loop.
    WriteControls();
}

void CDlgCostByWay::ReadControls()
{
    for (int i = 0; i < 3; ++i) {
        m_strAmount[i] = m_pAmount[i]->text();
        m_nUnit[i] = m_pUnit[i]->currentIndex();
    }
}

void CDlgCostByWay::WriteControls()
{
    for (int i = 0; i < 3; ++i) {
        m_pAmount[i]->setText(m_strAmount[i]);
        // A unit index the list does not have, such as -1, selects the first entry instead of
        // leaving the box blank.
        m_pUnit[i]->setCurrentIndex(m_nUnit[i] >= 0 && m_nUnit[i] < m_pUnit[i]->count() ? m_nUnit[i] : 0);
    }
}

void CDlgCostByWay::OnSave()
{
    ReadControls();
    const int company = m_app.m_nCompanyCode;
    CFareService fares(m_app);
    // The company alone is the key here, so any stored rule is the one this save would replace.
    const CResult<int> count = fares.CostByWayCount(company);
    bool existing = false;
    if (!count || !AskOverwrite(count.Value(), existing))
        return;
    CFareService::tagCostByWay rule;
    // The amounts stay as text until here, so the form can show them exactly as they were preset
    // or typed.
    rule.nRoundTrip = ParseMoney(m_strAmount[0]);
    rule.nVia = ParseMoney(m_strAmount[1]);
    rule.nExpress = ParseMoney(m_strAmount[2]);
    rule.nRoundTripUnit = m_nUnit[0];
    rule.nViaUnit = m_nUnit[1];
    rule.nExpressUnit = m_nUnit[2];
    const CResult<> r = fares.SetCostByWay(company, rule, existing);
    if (r)
        if (CPloverDoc* doc = m_app.Document())
            doc->LoadCostByWay();
    Finish(bool(r), r.Message());
}
