/*
 * Shows one day's received calls in a grid and turns a double-clicked row into an order window.
 * Rows come from two sources: a search replaces the whole grid with the server's list, while live
 * calls are added one by one with the key 0. That key, with the customer number, later decides how
 * a row is opened. The window taken from the pool is either filled in here from the stored
 * customer or left to search for the caller itself. The two check boxes keep their state in
 * integer members, which the boxes are made to follow.
 */
#include "messaging/CDlgCallList.h"

#include "controls/CRecordReportCTI.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "messaging/CDlgCallCount.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/LocalTimeZone.h"
#include "services/CMessagingService.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// One grid column: its heading as UTF-8 bytes, its width and its alignment.
struct ColumnDef {
    const char* caption;
    int width;
    int align;
};

// The position in this table becomes the column's item index, so the order has to match the Column
// enum: entry 3, "전화번호", is ColPhone. A column moved here alone would make Cell() read the wrong
// text.
constexpr ColumnDef kColumns[] = {
    {"날짜", 90, CReportColumn::AlignRight}, {"CTI", 35, CReportColumn::AlignLeft},
    {"내선", 35, CReportColumn::AlignLeft},  {"전화번호", 100, CReportColumn::AlignLeft},
    {"고객명", 80, CReportColumn::AlignLeft}, {"부서명", 100, CReportColumn::AlignLeft},
    {"담당명", 100, CReportColumn::AlignLeft}, {"거래처", 100, CReportColumn::AlignLeft},
};

// The caption of one cell, or an empty text when the record has no item there.
QString Cell(const CReportRecord& row, int column)
{
    const CReportRecordItem* item = row.GetItem(column);
    return item ? item->GetCaption(nullptr) : QString();
}

} // namespace

// Builds the window without asking the server: the grid stays empty until LoadCallList() or
// AddCallRow() runs. The pool may be null; a double click then does nothing.
CDlgCallList::CDlgCallList(CPloverApp& app, COrderWindowPool* pool, QWidget* parent)
    : QDialog(parent), m_app(app), m_pPool(pool)
{
    setObjectName(QStringLiteral("CDlgCallList"));
    setWindowTitle(QStringLiteral("수신목록"));
    setSizeGripEnabled(true);
    resize(640, 420);

    m_bar = new QWidget(this);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 4, 4, 4);
    m_dtpDay = LocalTimeEdit(new QDateEdit(QDate::currentDate(), m_bar));
    m_dtpDay->setObjectName(QStringLiteral("717"));
    m_dtpDay->setCalendarPopup(true);
    m_chkJustSave = new QCheckBox(QStringLiteral("접수창 안 띄움"), m_bar);
    m_chkJustSave->setObjectName(QStringLiteral("1360"));
    m_chkAllCalls = new QCheckBox(QStringLiteral("전체콜"), m_bar);
    m_chkAllCalls->setObjectName(QStringLiteral("549"));
    m_editFilter = new QLineEdit(m_bar);
    m_editFilter->setObjectName(QStringLiteral("139"));
    m_btnSearch = new QPushButton(QStringLiteral("검색"), m_bar);
    m_btnSearch->setObjectName(QStringLiteral("1"));
    m_btnSearch->setDefault(true);
    m_btnCallCount = new QPushButton(QStringLiteral("콜통계"), m_bar);
    m_btnCallCount->setObjectName(QStringLiteral("2365"));
    // Without this the button would become the default one when it has the focus, and Enter would
    // open the counts instead of searching.
    m_btnCallCount->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_dtpDay, m_chkJustSave, m_chkAllCalls, m_editFilter,
                                                      m_btnSearch, m_btnCallCount})
        row->addWidget(w);

    m_grid = new CReportControl(this);
    m_grid->setObjectName(QStringLiteral("990"));
    const int height = std::max(24, SetUpReportGrid(m_grid, m_app));
    m_grid->GetView()->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(height));
    m_grid->GetView()->setRootIsDecorated(false);
    m_grid->SetHeaderMenuEnabled(false);
    // The model is given the address of m_icons, so the images go into the member and not into a
    // local list.
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    m_grid->GetModel()->SetImageList(&m_icons);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        auto* column = new CReportColumn(i, QString::fromUtf8(kColumns[i].caption), kColumns[i].width);
        column->SetAlignment(kColumns[i].align);
        m_grid->AddColumn(column);
    }
    // Newest first: the times are "MM-dd HH:mm:ss" texts.
    m_grid->GetModel()->SetSortColumn(m_grid->GetModel()->GetColumn(ColTime), false);
    m_grid->Populate();
    m_grid->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);

    connect(m_btnSearch, &QPushButton::clicked, this, [this] { LoadCallList(); });
    // The check boxes use clicked and not toggled: the handlers call setChecked() themselves,
    // which does not raise clicked, so they are not entered again.
    connect(m_chkAllCalls, &QCheckBox::clicked, this, [this] { OnToggleAllCalls(); });
    connect(m_chkJustSave, &QCheckBox::clicked, this, [this] { OnToggleJustSave(); });
    connect(m_editFilter, &QLineEdit::textChanged, this, [this] { OnFilterChange(); });
    connect(m_btnCallCount, &QPushButton::clicked, this, [this] { OnCallCount(); });
    connect(m_grid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnDblClickRow(record); });
}

// Empties the grid before asking, so rows added live go as well and what shows afterwards is the
// server's answer alone. The day and the all-calls setting are read at this moment; changing
// either does not reload by itself.
void CDlgCallList::LoadCallList()
{
    m_grid->GetModel()->RemoveAllRecords();
    const QDate day = m_dtpDay->date();
    // A failed call has shown its diagnostics and leaves the list empty.
    const auto rows = CMessagingService(m_app).CallList(m_app.m_nCompanyCode, m_app.m_strUserName,
                                                        m_nAllCalls != 0, day);
    for (const CMessagingService::tagCallListRow& r : rows.Value()) {
        auto* rec = new CRecordReportCTI(r.strTime, r.strCustomer, r.strPhone, r.strLine, r.strBiz, r.strDept,
                                         r.strManager, r.nCallID, r.strExtension);
        // Set apart from the constructor's values; OnDblClickRow() needs it to tell a call with a
        // known customer from one without.
        rec->m_nCustomerID = r.nCustomerID;
        m_grid->AddRecord(rec);
    }
    m_grid->Populate();
}

// The interface's text, caller, line and agent arrive here as customer, phone, cti and extension.
// The business, department and manager stay empty, and the key 0 marks the row as one without a
// stored call record.
void CDlgCallList::AddCallRow(const QString& time, const QString& customer, const QString& phone, const QString& cti,
                              const QString& extension)
{
    m_grid->AddRecord(new CRecordReportCTI(time, customer, phone, cti, QString(), QString(), QString(), 0, extension));
    m_grid->Populate();
}

void CDlgCallList::OnToggleAllCalls()
{
    // Takes effect with the next 검색.
    m_nAllCalls = m_nAllCalls ? 0 : 1;
    m_chkAllCalls->setChecked(m_nAllCalls != 0);
}

// Flips the member, makes the box follow it, then hands the value to the application and writes it
// to the profile. Called from code instead of by a click, it still leaves all four in step.
void CDlgCallList::OnToggleJustSave()
{
    m_nJustSave = m_nJustSave ? 0 : 1;
    m_chkJustSave->setChecked(m_nJustSave != 0);
    m_app.m_nJustSave = m_nJustSave;
    CProfile::WriteProfileInt(QStringLiteral("SETTING"), QStringLiteral("JUSTSAVE"), m_nJustSave);
}

// Runs on each change of the text. The filter shows in the grid only after Populate().
void CDlgCallList::OnFilterChange()
{
    m_grid->SetFilterText(m_editFilter->text());
    m_grid->Populate();
}

void CDlgCallList::OnCallCount()
{
    CDlgCallCount dlg(m_app, this);
    if (m_fnRunCallCount)
        m_fnRunCallCount(dlg);
    else
        m_app.RunModal(dlg);
}

// Takes a window from the pool and chooses by the row: key 12 with customer 5 goes to
// OpenStoredCall(), key 12 with customer 0 keeps the key and searches the caller, and key 0 only
// searches. The row and the pool are tested before Take(), so a click that cannot be used does not
// take a window.
void CDlgCallList::OnDblClickRow(CReportRecord* record)
{
    const auto* row = dynamic_cast<const CRecordReportCTI*>(record);
    if (!row || !m_pPool)
        return;
    // A full pool says so itself.
    CDlgOrderNew* w = m_pPool->Take();
    if (!w)
        return;
    if (row->m_nKey != 0 && row->m_nCustomerID > 0) {
        OpenStoredCall(*w, *row);
        return;
    }
    // A live call, or a stored one without a customer: the window searches
    // the caller; a stored call takes the customer picked.
    if (row->m_nKey != 0)
        w->m_nCallListId = row->m_nKey;
    w->show();
    w->PresetIncomingCall(Cell(*row, ColLine), Cell(*row, ColPhone));
}

// Fills an order window from a stored call whose customer is known. The order of the steps
// matters: the receiving company and the phone are in place before the customer is picked, and the
// fare is looked up after the pick. Controls are fetched by number and skipped when the window has
// none of that kind.
void CDlgCallList::OpenStoredCall(CDlgOrderNew& w, const CRecordReportCTI& row)
{
    const QString line = Cell(row, ColLine);
    const QString phone = Cell(row, ColPhone);
    const QDateTime now = QDateTime::currentDateTime();
    for (int id : {2063, 2064})
        if (auto* picker = w.Ctl<QDateTimeEdit>(id))
            picker->setDateTime(now);
    // A called line that belongs to no company gives 0, and the order then goes to the operator's
    // own company.
    int company = w.FindCompanyByPhone(line);
    if (company == 0)
        company = m_app.m_nCompanyCode;
    w.m_nCompanyId = company;
    w.SetReceiveCompany(company, false);
    w.m_strPhone = phone;
    if (auto* edit = w.Ctl<QLineEdit>(761))
        edit->setText(phone);
    w.m_nPlaceTarget = 0;
    w.OnPopupPicked(-2, row.m_nCustomerID);
    // Kept after the pick, so that a customer picked later goes on the call.
    w.m_nCallListId = row.m_nKey;
    if (!w.m_bPastOrder)
        w.LookupFare();
    // Take mode 0 makes button 462 the default and mode 1 button 2079; with another value neither
    // of them is.
    if (auto* b = w.Ctl<QPushButton>(462))
        b->setDefault(m_app.m_nTakeMode == 0);
    if (auto* b = w.Ctl<QPushButton>(2079))
        b->setDefault(m_app.m_nTakeMode == 1);
    w.show();
    w.raise();
    if (QWidget* name = w.Control(920))
        name->setFocus();
}

// Reloads the list instead of closing the window, which the base accept() would do.
void CDlgCallList::accept()
{
    LoadCallList();
}

// The dialog itself has no layout, so the bar and the grid are placed by hand on each resize: the
// bar keeps a height of 36 pixels and the grid takes the space below it.
void CDlgCallList::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), 36);
    m_grid->setGeometry(0, 37, width(), height() - 36);
}

// Showing and hiding are reported from the events, so it does not matter whether a button, the
// main frame or the close box caused them. The callback may be unset.
void CDlgCallList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_fnShownChanged)
        m_fnShownChanged(true);
}

void CDlgCallList::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (m_fnShownChanged)
        m_fnShownChanged(false);
}
