/*
 * Edits one weekday surcharge and stores it under the application's company code. The members
 * carry the state between opener, form and save: WriteControls shows them and ReadControls takes
 * the form back. A save counts the rules the weekday already has, writes the new one, then has the
 * document reload its weekday table.
 */
#include "fares/CDlgCostbyDay.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "services/CFareService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CDlgCostbyDay::CDlgCostbyDay(CPloverApp& app, QWidget* parent)
    : CDlgSurchargeEditor(app, IDD, QStringLiteral("요일별 할증 설정"), QStringLiteral("닫기"), parent)
{
    m_pForm->addWidget(new QLabel(QStringLiteral("요일 :"), this), 0, 0);
    m_pWeekDay = AddCombo(0, 1, kWeekDayId,
                          {QStringLiteral("선택"), QStringLiteral("일요일"), QStringLiteral("월요일"),
                           QStringLiteral("화요일"), QStringLiteral("수요일"), QStringLiteral("목요일"),
                           QStringLiteral("금요일"), QStringLiteral("토요일")});
    m_pAmount = AddEdit(1, 0, kAmountId, QStringLiteral("금액 :"));
    m_pAmount->setAlignment(Qt::AlignRight);
    m_pUnit = AddCombo(1, 2, kUnitId, UnitItems());
    WatchMoney(m_pAmount);
    WriteControls();
}

void CDlgCostbyDay::ReadControls()
{
    m_nWeekDay = m_pWeekDay->currentIndex();
    m_strAmount = m_pAmount->text();
    m_nUnit = m_pUnit->currentIndex();
}

void CDlgCostbyDay::WriteControls()
{
    // An index outside the list falls back to entry 0: of the eight entries 7 stays 토요일, while 8
    // or -1 shows "선택".
    m_pWeekDay->setCurrentIndex(m_nWeekDay >= 0 && m_nWeekDay < m_pWeekDay->count() ? m_nWeekDay : 0);
    m_pAmount->setText(m_strAmount);
    m_pUnit->setCurrentIndex(m_nUnit >= 0 && m_nUnit < m_pUnit->count() ? m_nUnit : 0);
}

void CDlgCostbyDay::OnSave()
{
    ReadControls();
    const int company = m_app.m_nCompanyCode;
    CFareService fares(m_app);
    const CResult<int> count = fares.CostByDayCount(company, m_nWeekDay);
    bool existing = false;
    // A failed count or a false from AskOverwrite leaves before anything is written and without
    // reaching Finish.
    if (!count || !AskOverwrite(count.Value(), existing))
        return;
    CFareService::tagCostByDay rule;
    rule.nWeekDay = m_nWeekDay;
    rule.nAmount = ParseMoney(m_strAmount);
    rule.nUnit = m_nUnit;
    const CResult<> r = fares.SetCostByDay(company, rule, existing);
    // Reloaded after a successful save only, since a failed one changed nothing to fetch.
    if (r)
        if (CPloverDoc* doc = m_app.Document())
            doc->LoadCostByDay();
    Finish(bool(r), r.Message());
}
