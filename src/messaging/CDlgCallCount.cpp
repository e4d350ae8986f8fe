/*
 * Asks the messaging service for the number of calls per line between two picked days and lists
 * them in a two-column grid. The constructor builds the controls and shows today in both pickers;
 * a search then copies the pickers into the date members, empties the grid and fills it again. The
 * button, Enter and accept() all end in the same search, and none of them closes the dialog.
 */
#include "messaging/CDlgCallCount.h"

#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "messaging/CRecordReportCallCount.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "services/CMessagingService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

CDlgCallCount::CDlgCallCount(CPloverApp& app, QWidget* parent)
    : QDialog(parent), m_dtFrom(QDate::currentDate()), m_dtTo(QDate::currentDate()), m_app(app)
{
    setObjectName(QStringLiteral("CDlgCallCount"));
    setWindowTitle(QStringLiteral("콜 카운트"));
    resize(260, 320);
    auto* layout = new QGridLayout(this);
    m_dtpFrom = LocalTimeEdit(new QDateEdit(this));
    m_dtpFrom->setObjectName(QStringLiteral("717"));
    m_dtpFrom->setCalendarPopup(true);
    m_dtpTo = LocalTimeEdit(new QDateEdit(this));
    m_dtpTo->setObjectName(QStringLiteral("718"));
    m_dtpTo->setCalendarPopup(true);
    auto* search = new QPushButton(QStringLiteral("검색"), this);
    search->setObjectName(QStringLiteral("1"));
    search->setDefault(true);
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QStringLiteral("990"));
    layout->addWidget(new QLabel(QStringLiteral("기간"), this), 0, 0);
    layout->addWidget(m_dtpFrom, 0, 1);
    layout->addWidget(m_dtpTo, 0, 2);
    layout->addWidget(search, 0, 3);
    layout->addWidget(m_grid, 1, 0, 1, 4);
    connect(search, &QPushButton::clicked, this, [this] { OnSearch(); });

    // Rows are at least 24 pixels high: a returned height of 18 becomes 24, one of 30 stays 30.
    const int height = std::max(24, SetUpReportGrid(m_grid, m_app));
    m_grid->GetView()->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(height));
    m_grid->GetView()->setRootIsDecorated(false);
    m_grid->SetHeaderMenuEnabled(false);
    // The images are copied into a member list because the model is given its address, not a copy
    // made here.
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    m_grid->GetModel()->SetImageList(&m_icons);
    m_grid->AddColumn(new CReportColumn(0, QStringLiteral("CTI"), 60));
    m_grid->AddColumn(new CReportColumn(1, QStringLiteral("콜수"), 60));
    m_grid->Populate();
    m_grid->SetAutoColumnSizing(true);
    // Puts the two dates, both set to today by the constructor, into the pickers.
    DoDataExchange(false);
}

// Moves the dates between pickers and members: true reads the pickers, false writes them. A caller
// that sets the members has to call it with false before the next search, which reads the pickers
// over them.
void CDlgCallCount::DoDataExchange(bool save)
{
    if (save) {
        m_dtFrom = m_dtpFrom->date();
        m_dtTo = m_dtpTo->date();
    } else {
        m_dtpFrom->setDate(m_dtFrom);
        m_dtpTo->setDate(m_dtTo);
    }
}

void CDlgCallCount::OnSearch()
{
    DoDataExchange(true);
    m_grid->GetModel()->RemoveAllRecords();
    // The dates go as they are: a first day after the last finds nothing.
    const auto rows = CMessagingService(m_app).CallCounts(m_app.m_nCompanyCode, m_dtFrom, m_dtTo);
    for (const CMessagingService::tagCallCountRow& r : rows.Value())
        m_grid->AddRecord(new CRecordReportCallCount(r.strLine, r.nCount));
    m_grid->Populate();
}

// The base accept() would close the dialog; this one searches and leaves it open.
void CDlgCallCount::accept()
{
    OnSearch();
}

// Enter ends here and is not passed on, as QDialog would press the default button with it and
// search a second time.
void CDlgCallCount::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnSearch();
        return;
    }
    QDialog::keyPressEvent(event);
}
