/*
 * Looks up business clients by name and hands the chosen one to the target. Search copies the edit
 * into m_strSearch, queries the customer service for m_nCompanyID and refills the grid. A double
 * click or Enter on a row ends in OnPick, which notifies the target and then closes the dialog.
 * Set the public ids and any preset text before OnInitDialog, which may search at once.
 */
#include "controls/CDlgFindBiz.h"

#include "controls/CLookupOpeners.h"
#include "controls/CRecordFindBizName.h"
#include "controls/IBizPickTarget.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CCustomerService.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

CDlgFindBiz::CDlgFindBiz(CPloverApp& app, IBizPickTarget* target, QWidget* parent)
    : QDialog(parent), m_app(app), m_pTarget(target)
{
    setObjectName(QStringLiteral("CDlgFindBiz"));
    setWindowTitle(QStringLiteral("거래처 검색"));
    resize(276, 400);
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("거래처"), this), 0, 0);
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName(QString::number(kSearchEditId));
    grid->addWidget(m_pSearch, 0, 1);
    m_pFind = new QPushButton(QStringLiteral("검색"), this);
    m_pFind->setObjectName(QStringLiteral("1"));
    // As the default button it takes Enter typed in the search edit, so that key searches.
    m_pFind->setDefault(true);
    grid->addWidget(m_pFind, 0, 2);
    m_pAdd = new QPushButton(QStringLiteral("등록"), this);
    m_pAdd->setObjectName(QString::number(kAddButtonId));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press this
    // one while it had the focus.
    m_pAdd->setAutoDefault(false);
    // The business-client dialog is another part's; without it 등록 waits.
    m_pAdd->setEnabled(bool(CLookupOpeners::customerManager));
    if (!m_pAdd->isEnabled())
        m_pAdd->setToolTip(QStringLiteral("등록 (CDlgCustomerManager)"));
    grid->addWidget(m_pAdd, 0, 3);

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(kGridId));
    auto column = [this](int index, const char* caption, int width, int align) {
        auto* c = new CReportColumn(index, QString::fromUtf8(caption), width, false);
        c->SetAlignment(align);
        m_pGrid->AddColumn(c);
    };
    column(0, "거래처", 90, CReportColumn::AlignLeft);
    column(1, "담당자", 55, CReportColumn::AlignLeft);
    column(2, "전화", 55, CReportColumn::AlignRight);
    column(3, "구분", 55, CReportColumn::AlignRight);
    // Key presses go to the inner view, not to the control around it, so the filter has to sit
    // there.
    m_pGrid->GetView()->installEventFilter(this);
    grid->addWidget(m_pGrid, 1, 0, 1, 4);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    connect(m_pFind, &QPushButton::clicked, this, [this] { Search(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnPick(record); });
}

CDlgFindBiz::~CDlgFindBiz() = default;

void CDlgFindBiz::ReadControls()
{
    m_strSearch = m_pSearch->text();
}

void CDlgFindBiz::WriteControls()
{
    m_pSearch->setText(m_strSearch);
}

void CDlgFindBiz::OnInitDialog()
{
    // Must come before Search, which reads the text back from the edit and would otherwise replace
    // the preset with an empty one.
    WriteControls();
    if (!m_strSearch.isEmpty())
        Search();
}

void CDlgFindBiz::Search()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    ReadControls();
    const auto rows = CCustomerService(m_app).FindBizNames(m_nCompanyID, m_strSearch);
    for (const tagBizNameRow& r : rows.Value())
        m_pGrid->AddRecord(new CRecordFindBizName(r.nBizID, r.strName, r.strManager, r.strTel, r.nPayKind));
    m_pGrid->Populate();
    // Moves the keyboard to the results, so the next Enter reaches eventFilter and picks a row
    // instead of searching again.
    m_pGrid->GetView()->setFocus();
}

void CDlgFindBiz::OnPick(CReportRecord* record)
{
    // A null record or one of another type gives null here, and the dialog stays open.
    auto* row = dynamic_cast<CRecordFindBizName*>(record);
    if (!row)
        return;
    // The target is told before the dialog closes, so it already has the pick when the caller sees
    // OK. Without a target the dialog just closes.
    if (m_pTarget)
        m_pTarget->OnBizPicked(row->m_nBizID, row->Name());
    accept();
}

void CDlgFindBiz::OnAdd()
{
    if (CLookupOpeners::customerManager)
        CLookupOpeners::customerManager(this, m_nBizID, m_nCompanyID, m_nCustomerID);
}

bool CDlgFindBiz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pGrid->GetView() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
            if (!selected.empty())
                OnPick(selected.front());
            // Consumed even with no row selected; passed on, Enter would reach the dialog and
            // press its default button, repeating the search.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
