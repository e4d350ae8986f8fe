/*
 * Searches the departments of a business client and passes the chosen one to the opener. The
 * opener sets m_nCompanyID, m_nBizID and, if wanted, m_strSearch, then calls OnInitDialog, which
 * shows the text and searches at once. Search always works from the text in the edit and rebuilds
 * the grid. A double click ends in OnPick, which informs the target and accepts; the add button
 * runs an opener registered in CLookupOpeners and then searches again.
 */
#include "controls/CDlgFindPlace.h"

#include "controls/CLookupOpeners.h"
#include "controls/CRecordFindPlaceName.h"
#include "controls/IDeptPickTarget.h"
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
#include <QVBoxLayout>

CDlgFindPlace::CDlgFindPlace(CPloverApp& app, IDeptPickTarget* target, QWidget* parent)
    : QDialog(parent), m_app(app), m_pTarget(target)
{
    setObjectName(QStringLiteral("CDlgFindPlace"));
    setWindowTitle(QStringLiteral("부서 검색"));
    resize(287, 166);
    // Without a valid colour in the application the dialog keeps its standard palette.
    if (app.m_clrBack.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, app.m_clrBack);
        setPalette(p);
        setAutoFillBackground(true);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("부    서"), this), 0, 0);
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName(QString::number(kSearchEditId));
    QPalette pink = m_pSearch->palette();
    pink.setColor(QPalette::Base, QColor(250, 228, 228));
    m_pSearch->setPalette(pink);
    grid->addWidget(m_pSearch, 0, 1);

    // Captions arrive as UTF-8 bytes and the id becomes the object name. Auto-default is off so
    // that Enter in the edit does not click a button.
    auto button = [this](const char* caption, int id) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        return b;
    };
    m_pFind = button("검    색", kSearchButtonId);
    m_pAdd = button("추    가", kAddButtonId);
    m_pClose = button("닫    기", 2);
    // The business departments dialog is another part's; without it 추가 waits.
    m_pAdd->setEnabled(bool(CLookupOpeners::placeInfo));
    if (!m_pAdd->isEnabled())
        m_pAdd->setToolTip(QStringLiteral("추가 (CDlgPlaceInfo)"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pFind);
    buttons->addWidget(m_pAdd);
    buttons->addWidget(m_pClose);
    buttons->addStretch(1);

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(kGridId));
    m_pGrid->AddColumn(new CReportColumn(0, QStringLiteral("부서명"), 90, false));
    grid->addWidget(m_pGrid, 1, 0, 1, 2);
    grid->addLayout(buttons, 0, 2, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    connect(m_pFind, &QPushButton::clicked, this, [this] { Search(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnPick(record); });
}

CDlgFindPlace::~CDlgFindPlace() = default;

void CDlgFindPlace::ReadControls()
{
    m_strSearch = m_pSearch->text();
}

void CDlgFindPlace::WriteControls()
{
    m_pSearch->setText(m_strSearch);
}

void CDlgFindPlace::OnInitDialog()
{
    // The edit has to be filled before the search: Search reads it back into m_strSearch, and in
    // the other order the empty edit would wipe a preset text.
    WriteControls();
    Search();
}

// Drops the old records, then queries with the text as it stands in the edit now, so a value put
// in m_strSearch alone has no effect without WriteControls. Focus moves to the grid even when
// nothing was found.
void CDlgFindPlace::Search()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    ReadControls();
    const auto rows = CCustomerService(m_app).FindPlaces(m_nCompanyID, m_nBizID, m_strSearch);
    for (const tagPlaceRow& r : rows.Value())
        m_pGrid->AddRecord(new CRecordFindPlaceName(r.nDeptID, r.strName));
    m_pGrid->Populate();
    m_pGrid->GetView()->setFocus();
}

// Null or a record of another type is ignored. The target is optional, and it hears of the
// department before the dialog closes.
void CDlgFindPlace::OnPick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordFindPlaceName*>(record);
    if (!row)
        return;
    m_nDeptID = row->DeptID();
    if (m_pTarget)
        m_pTarget->OnDeptPicked(row->DeptID(), row->Name());
    accept();
}

void CDlgFindPlace::OnAdd()
{
    // The button's state was settled in the constructor; this check also covers a direct call,
    // since the method is public.
    if (!CLookupOpeners::placeInfo)
        return;
    // Takes over the current text, so the departments dialog gets what is typed now and not the
    // text of the last search. The search afterwards brings the grid up to date.
    ReadControls();
    CLookupOpeners::placeInfo(this, m_nCompanyID, m_nBizID, m_strSearch);
    Search();
}

void CDlgFindPlace::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the search; Escape still does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
