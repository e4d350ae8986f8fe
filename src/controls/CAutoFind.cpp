/*
 * Fills a small grid with customers or riders from the server and reports the chosen row index to
 * another window, which then asks for the row's key. Each search empties the list, adds one
 * KeyedRecord per result and selects the first row, so m_nSel is -1 exactly when a search has just
 * found nothing. The searches do not switch columns: SetMode must have been called with the
 * matching mode. While the popup is visible, a timer compares the parent's rectangle with the one
 * saved on showing and hides the popup on a difference.
 */
#include "controls/CAutoFind.h"

#include "controls/IPopupPickedNotify.h"
#include "controls/PopupIcons.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemText.h"
#include "services/CCustomerService.h"
#include "services/CRiderService.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QTreeView>

#include <iterator>

namespace {

// A row with its key, as the list's item data.
class KeyedRecord : public CReportRecord
{
public:
    // GetItemData casts the list's records to this type without a check, so every record added to
    // the list has to be a KeyedRecord.
    explicit KeyedRecord(int nData) : m_nData(nData) {}
    int m_nData;
};

struct ColumnSpec {
    const char* caption;
    int width;
    int alignment;
};

const ColumnSpec kCustomerColumns[] = {
    {"고객명", 100, CReportColumn::AlignLeft}, {"전화번호", 80, CReportColumn::AlignLeft},
    {"주소", 84, CReportColumn::AlignLeft},    {"완료", 40, CReportColumn::AlignRight},
    {"구분", 40, CReportColumn::AlignLeft},
};
const ColumnSpec kRiderColumns[] = {
    {"소속사", 120, CReportColumn::AlignLeft}, {"기사명", 104, CReportColumn::AlignLeft},
    {"사번", 80, CReportColumn::AlignLeft},    {"구분", 40, CReportColumn::AlignLeft},
};

} // namespace

CAutoFind::CAutoFind(QWidget* pParent) : QDialog(pParent, Qt::Tool)
{
    setObjectName(QString::number(IDD));
    m_timerWatch.setObjectName(QString::number(kWatchTimerId));
    m_timerWatch.setInterval(kWatchPeriodMs);
    connect(&m_timerWatch, &QTimer::timeout, this, &CAutoFind::OnWatchTimer);
    OnInitDialog();
}

CAutoFind::~CAutoFind() = default;

void CAutoFind::OnInitDialog()
{
    setWindowTitle(QString());
    resize(411, 127);
    PopupIcons::Fill(m_imageList);
    // Copied in image-list order, so that an icon index given to AddRow means the same picture in
    // m_icons.
    for (int i = 0; i < m_imageList.GetImageCount(); ++i)
        m_icons.push_back(m_imageList.Icon(i));

    m_list = new CReportControl(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->SetSortOnHeaderClick(false);
    m_list->SetMultipleSelection(false);
    m_list->GetModel()->SetImageList(&m_icons);
    m_list->GetView()->setRootIsDecorated(false);
    m_list->GetView()->setIconSize(m_imageList.ImageSize());
    connect(m_list, &CReportControl::focusedRowChanged, this, &CAutoFind::OnFocusedRowChanged);
    connect(m_list, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* pRecord, CReportColumn*) { OnDblClick(pRecord ? pRecord->GetIndex() : -1); });
    m_list->setGeometry(rect());
    // Needs m_list, so it comes after the list has been created.
    SetMode(ModeCustomer);
}

// m_pOwner is a QPointer and turns null when the owner is destroyed; reports then fall back to the
// parent.
QWidget* CAutoFind::GetOwner() const
{
    return m_pOwner ? m_pOwner.data() : parentWidget();
}

// Replaces the columns only. The cells of existing rows keep their old order, so a search for the
// new mode should follow.
void CAutoFind::SetMode(int nMode)
{
    m_nMode = nMode;
    CReportModel* model = m_list->GetModel();
    model->RemoveAllColumns();
    const bool riders = nMode == ModeRider;
    const ColumnSpec* specs = riders ? kRiderColumns : kCustomerColumns;
    const int count = riders ? int(std::size(kRiderColumns)) : int(std::size(kCustomerColumns));
    for (int c = 0; c < count; ++c) {
        auto* column = new CReportColumn(c, QString::fromUtf8(specs[c].caption), specs[c].width, false);
        column->SetAlignment(specs[c].alignment);
        column->SetSortable(false);
        column->SetGroupable(false);
        m_list->AddColumn(column);
    }
    m_list->Populate();
}

void CAutoFind::DeleteAllRows()
{
    m_list->GetModel()->RemoveAllRecords();
    m_list->Populate();
    // Reset last, so that a focus change raised while the rows are removed cannot leave an old
    // index behind.
    m_nSel = -1;
}

// The texts must be in the column order of the current mode, five for customers and four for
// riders. At least one is required, because the icon is set on cell 0.
void CAutoFind::AddRow(int nData, int nIcon, const QStringList& texts)
{
    auto* record = new KeyedRecord(nData);
    for (const QString& text : texts)
        record->AddItem(new CReportRecordItemText(text));
    record->GetItem(0)->SetIconIndex(nIcon);
    m_list->AddRecord(record);
}

// Populates first so that the new records are in the view before one gets the focus. With an empty
// list m_nSel keeps the -1 from DeleteAllRows.
void CAutoFind::SelectFirstRow()
{
    m_list->Populate();
    if (CReportRecord* first = m_list->GetModel()->GetRecord(0)) {
        m_list->SetFocusedRecord(first);
        m_nSel = 0;
    }
}

// Finds the date control by its object name, the number 717 as text. 5 March 2024 becomes 20240000
// + 300 + 5 = 20240305; without a parent or control the result is 19700101.
int CAutoFind::ParentDate() const
{
    const QWidget* parent = parentWidget();
    const auto* edit = parent ? parent->findChild<QDateTimeEdit*>(QString::number(kDateCtrlId)) : nullptr;
    const QDate date = edit ? edit->date() : QDate(1970, 1, 1);
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Returns 0 with an emptied list when there is no application instance. The key stored per row is
// the customer id, and the cell order follows kCustomerColumns.
int CAutoFind::FindCustomer(int nKind, int nCompany, const QString& strText)
{
    DeleteAllRows();
    if (CPloverApp* app = CPloverApp::Instance()) {
        const auto rows = CCustomerService(*app).FindCustomers(ParentDate(), nCompany, nKind, strText);
        for (const tagCustomerFindRow& r : rows.Value())
            AddRow(r.nCustomerID, r.bBusiness ? PopupIcons::BusinessCustomer : PopupIcons::PrivateCustomer,
                   {r.strName, r.strPhone, r.strAddress, IntToText(r.nDoneCount),
                    r.bBusiness ? QStringLiteral("업소") : QStringLiteral("개인")});
    }
    SelectFirstRow();
    return GetItemCount();
}

// Works like FindCustomer but sends no date. The name text and the number are both passed on,
// along with nKind; the cells follow kRiderColumns.
int CAutoFind::FindRider(int nKind, int nCompany, const QString& strText, int nNumber)
{
    DeleteAllRows();
    if (CPloverApp* app = CPloverApp::Instance()) {
        const auto rows = CRiderService(*app).FindRiders(nCompany, nKind, strText, nNumber);
        for (const tagRiderFindRow& r : rows.Value())
            AddRow(r.nRiderID, r.bLeft ? PopupIcons::RiderLeft : PopupIcons::WorkingRider,
                   {r.strCompany, r.strName, r.strNumber, r.bLeft ? QStringLiteral("퇴사") : QStringLiteral("근무")});
    }
    SelectFirstRow();
    return GetItemCount();
}

int CAutoFind::GetItemCount() const
{
    return m_list->GetModel()->GetRecordCount();
}

// A null record stays null through the cast and yields 0, so 0 cannot be told apart from a stored
// key of 0.
int CAutoFind::GetItemData(int nRow) const
{
    const auto* record = static_cast<const KeyedRecord*>(m_list->GetModel()->GetRecord(nRow));
    return record ? record->m_nData : 0;
}

QString CAutoFind::GetItemText(int nRow, int nColumn) const
{
    const CReportRecord* record = m_list->GetModel()->GetRecord(nRow);
    const CReportRecordItem* item = record ? record->GetItem(nColumn) : nullptr;
    return item ? item->GetCaption(nullptr) : QString();
}

int CAutoFind::GetItemIcon(int nRow) const
{
    const CReportRecord* record = m_list->GetModel()->GetRecord(nRow);
    const CReportRecordItem* item = record ? record->GetItem(0) : nullptr;
    return item ? item->GetIconIndex() : -1;
}

void CAutoFind::OnFocusedRowChanged(CReportRecord* pRecord)
{
    if (pRecord)
        m_nSel = pRecord->GetIndex();
}

void CAutoFind::Send(QWidget* pTarget, int wParam, int lParam)
{
    // The cast gives null for a null target or a window without the interface, and nothing is
    // sent.
    if (auto* target = dynamic_cast<IPopupPickedNotify*>(pTarget))
        target->OnPopupPicked(wParam, lParam);
}

// Enter reports to the parent, whereas a double click reports to GetOwner(). The popup stays open
// in both cases; hiding it is left to the receiver.
void CAutoFind::OnOK()
{
    // A row index left from an earlier search is no pick.
    if (m_nSel >= 0 && m_nSel < GetItemCount())
        Send(parentWidget(), m_nSel, 0);
}

void CAutoFind::OnCancel()
{
    hide();
}

void CAutoFind::OnDblClick(int nRow)
{
    if (nRow >= 0 && nRow < GetItemCount()) {
        m_nSel = nRow;
        Send(GetOwner(), nRow, 0);
    }
}

void CAutoFind::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        OnOK();
        pEvent->accept();
        return;
    }
    // Escape reaches reject() through QDialog and so ends in OnCancel.
    QDialog::keyPressEvent(pEvent);
}

void CAutoFind::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    // No null check is needed: Qt holds back the resize event of a hidden widget until it is
    // shown, and by then the constructor has created m_list.
    m_list->setGeometry(rect());
}

// Uses global coordinates, so a move changes the rectangle as well as a resize. Without a parent
// it is always null and the popup never hides by itself.
QRect CAutoFind::ParentRect() const
{
    const QWidget* parent = parentWidget();
    return parent ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()) : QRect();
}

void CAutoFind::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // Taken anew on each showing; a rectangle from an earlier showing would hide the popup at the
    // first tick if the parent had moved since.
    m_rcParent = ParentRect();
    m_timerWatch.start();
    // Serves as the flag behind IsWatching(), not as the id of the Qt timer.
    m_nTimerID = kWatchTimerId;
}

void CAutoFind::hideEvent(QHideEvent* pEvent)
{
    m_timerWatch.stop();
    m_nTimerID = 0;
    QDialog::hideEvent(pEvent);
}

void CAutoFind::OnWatchTimer()
{
    // hide() leads to hideEvent, which stops this timer.
    if (ParentRect() != m_rcParent)
        hide();
}
