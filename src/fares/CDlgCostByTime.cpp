/*
 * Edits one surcharge rule for a band of hours and stores it for the login company. Saving runs in
 * a fixed order: read the form, count the stored rules with the same key, let AskOverwrite settle
 * whether to go on, store, reload the document's rules and hand the outcome to Finish. The flag
 * that AskOverwrite fills is passed on to the service with the rule.
 */
#include "fares/CDlgCostByTime.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "services/CFareService.h"

#include <QComboBox>
#include <QLineEdit>

CDlgCostByTime::CDlgCostByTime(CPloverApp& app, QWidget* parent)
    : CDlgSurchargeEditor(app, IDD, QStringLiteral("시간대별 할증 설정"), QStringLiteral("닫기"), parent)
{
    m_pKind = AddCombo(0, 1, kKindId, {QStringLiteral("조조"), QStringLiteral("야간"), QStringLiteral("심야")});
    m_pStart = AddEdit(1, 0, kStartId, QStringLiteral("시작시간:"));
    m_pEnd = AddEdit(2, 0, kEndId, QStringLiteral("종료시간:"));
    m_pAmount = AddEdit(3, 0, kAmountId, QStringLiteral("금액:"));
    m_pAmount->setAlignment(Qt::AlignRight);
    m_pUnit = AddCombo(3, 2, kUnitId, UnitItems());
    WatchHour(m_pStart);
    WatchHour(m_pEnd);
    WatchMoney(m_pAmount);
    // Comes last because it writes to all five controls. At this point it shows the defaults;
    // values the opener sets afterwards need another WriteControls to appear.
    WriteControls();
}

bool CDlgCostByTime::ReadControls()
{
    // Stops at the first hour that cannot be read, so the amount, unit and kind members keep their
    // earlier values in that case.
    if (!ReadHour(m_pStart, m_nStart) || !ReadHour(m_pEnd, m_nEnd))
        return false;
    m_strAmount = m_pAmount->text();
    m_nUnit = m_pUnit->currentIndex();
    m_nKind = m_pKind->currentIndex();
    return true;
}

void CDlgCostByTime::WriteControls()
{
    m_pStart->setText(QString::number(m_nStart));
    m_pEnd->setText(QString::number(m_nEnd));
    m_pAmount->setText(m_strAmount);
    // An index outside the list falls back to the first entry, so a preset never leaves the box
    // without a choice. With three kinds, 2 selects 심야 while 3 or -1 selects 조조.
    m_pUnit->setCurrentIndex(m_nUnit >= 0 && m_nUnit < m_pUnit->count() ? m_nUnit : 0);
    m_pKind->setCurrentIndex(m_nKind >= 0 && m_nKind < m_pKind->count() ? m_nKind : 0);
}

void CDlgCostByTime::OnSave()
{
    if (!ReadControls())
        return;
    const int company = m_app.m_nCompanyCode;
    CFareService fares(m_app);
    // Amount and unit are not part of the lookup, so entering a new amount for the same hours and
    // kind counts as changing the stored rule.
    const CResult<int> count = fares.CostByTimeCount(company, m_nStart, m_nEnd, m_nKind);
    bool existing = false;
    // A failed count ends the save before its value is used; without a count it is unknown whether
    // a rule would be overwritten.
    if (!count || !AskOverwrite(count.Value(), existing))
        return;
    CFareService::tagCostByTime rule;
    rule.nStart = m_nStart;
    rule.nEnd = m_nEnd;
    rule.nAmount = ParseMoney(m_strAmount);
    rule.nUnit = m_nUnit;
    rule.nKind = m_nKind;
    const CResult<> r = fares.SetCostByTime(company, rule, existing);
    // Only a stored rule is worth a reload. Finish runs in either case, with the service's
    // message.
    if (r)
        if (CPloverDoc* doc = m_app.Document())
            doc->LoadCostByTime();
    Finish(bool(r), r.Message());
}
