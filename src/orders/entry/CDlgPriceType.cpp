/*
 * Shows the fare types of a company with their registration times and adds a new one. The first
 * show builds the columns and loads the list through CFareService, for which the opener must have
 * set m_nCompanyID. Adding reads the two edits into the members, sends them and closes the dialog,
 * so a new type appears in the list at the next opening.
 */
#include "orders/entry/CDlgPriceType.h"

#include "services/CFareService.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "orders/entry/CRecordPriceType.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgPriceType::CDlgPriceType(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgPriceType"));
    setWindowTitle(QStringLiteral("요금타입 설정"));
    resize(327, 297); // 218 x 183 dialog units
    auto* layout = new QGridLayout(this);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("953"));
    m_editMemo = new QLineEdit(this);
    m_editMemo->setObjectName(QStringLiteral("954"));
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QStringLiteral("990"));
    auto* add = new QPushButton(QStringLiteral("추가"), this);
    add->setObjectName(QStringLiteral("1"));
    add->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    // Keeps Enter on the add button even while this one has the focus.
    close->setAutoDefault(false);
    layout->addWidget(new QLabel(QStringLiteral("타입명"), this), 0, 0);
    layout->addWidget(m_editName, 0, 1);
    layout->addWidget(add, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("메모"), this), 1, 0);
    layout->addWidget(m_editMemo, 1, 1);
    layout->addWidget(close, 1, 2);
    layout->addWidget(m_grid, 2, 0, 1, 3);
    connect(add, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgPriceType::showEvent(QShowEvent* event)
{
    // Only the first show sets the dialog up; running OnInitDialog again would add both columns a
    // second time.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgPriceType::OnInitDialog()
{
    m_bInitialised = true;
    m_grid->AddColumn(new CReportColumn(0, QStringLiteral("타입"), 80));
    m_grid->AddColumn(new CReportColumn(1, QStringLiteral("등록일"), 120));
    LoadPriceTypes();
}

void CDlgPriceType::LoadPriceTypes()
{
    // Old rows go first, so that calling this again doesn't double the list.
    m_grid->GetModel()->RemoveAllRecords();
    const auto types = CFareService(m_app).PriceTypes(m_nCompanyID);
    for (const CFareService::tagPriceType& t : types.Value())
        m_grid->AddRecord(
            new CRecordPriceType(t.nCode, t.strName, t.dtRegistered.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    m_grid->Populate();
}

// With save true the edits are read into the members, otherwise the members are written to the
// edits.
void CDlgPriceType::DoDataExchange(bool save)
{
    if (save) {
        m_strTypeName = m_editName->text();
        m_strMemo = m_editMemo->text();
    } else {
        m_editName->setText(m_strTypeName);
        m_editMemo->setText(m_strMemo);
    }
}

void CDlgPriceType::OnOK()
{
    // AddPriceType is given the members, so the edits must be read before it. The members keep the
    // texts after the dialog has closed.
    DoDataExchange(true);
    CFareService(m_app).AddPriceType(m_nCompanyID, m_strTypeName, m_strMemo);
    accept();
}
