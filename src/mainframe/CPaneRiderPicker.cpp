/*
 * Builds the controls that let a user choose a period and a rider, and leaves the query itself to
 * the derived class's Load. Focus in the number or name edit sets m_nSearchField, which tells
 * OnRiderSearch what to look up and where to place its popup; a pick comes back through
 * OnPopupPicked and fills the rider members. SetRider takes the other way in, from a known key
 * through LoadRiderInfo to Load. Members and edits are kept alike by readControls and
 * writeControls, so a method reads the edits before it works on the members and writes them back
 * after.
 */
#include "mainframe/CPaneRiderPicker.h"

#include "controls/CAutoFind.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/CReportControl.h"
#include "platform/LocalTimeZone.h"
#include "services/CRiderService.h"

#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

CPaneRiderPicker::CPaneRiderPicker(CPloverApp& app, int dialogId, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QString::number(dialogId));
    setAutoFillBackground(true);
}

CPaneRiderPicker::~CPaneRiderPicker() = default;

// The multiplication comes before the integer division, so fractions are dropped once, at the end:
// Dlu(31, 6, 71, 15) gives x 46, y 9, width 106 and height 24.
QRect CPaneRiderPicker::Dlu(int x, int y, int w, int h)
{
    // A dialog unit of the 9-point dialog font: 3/2 pixels across, 13/8 down.
    return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

// SetGridDlu and the read and write methods use the controls made here without a null check, so a
// pane must call this before them.
void CPaneRiderPicker::CreateControls(const QString& searchCaption, const QRect& searchDlu, bool searchIsDefault)
{
    auto label = [this](const QString& text, const QRect& dlu) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(dlu);
    };
    label(QStringLiteral("기 간"), Dlu(4, 6, 23, 14));
    m_dateFrom = LocalTimeEdit(new QDateEdit(QDate::currentDate(), this));
    m_dateFrom->setObjectName(QString::number(IDC_FROM));
    m_dateFrom->setCalendarPopup(true);
    m_dateFrom->setGeometry(Dlu(31, 6, 71, 15));
    auto* tilde = new QLabel(QStringLiteral("~"), this);
    tilde->setGeometry(Dlu(105, 10, 8, 8));
    m_dateTo = LocalTimeEdit(new QDateEdit(QDate::currentDate(), this));
    m_dateTo->setObjectName(QString::number(IDC_TO));
    m_dateTo->setCalendarPopup(true);
    m_dateTo->setGeometry(Dlu(113, 6, 71, 15));

    label(QStringLiteral("사 번"), Dlu(4, 24, 23, 14));
    m_editRiderNo = new QLineEdit(this);
    m_editRiderNo->setObjectName(QString::number(IDC_RIDER_NO));
    // Nine digits at most keep the number below the int limit of 2147483647, so toInt in
    // readControls can't overflow.
    m_editRiderNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_editRiderNo));
    m_editRiderNo->setGeometry(Dlu(31, 24, 45, 14));
    label(QStringLiteral("이 름"), Dlu(4, 41, 23, 14));
    m_editRiderName = new QLineEdit(this);
    m_editRiderName->setObjectName(QString::number(IDC_RIDER_NAME));
    m_editRiderName->setGeometry(Dlu(31, 41, 45, 14));
    // The filter sees both the focus changes that choose the search field and the Enter key.
    for (QLineEdit* e : {m_editRiderNo, m_editRiderName})
        e->installEventFilter(this);

    m_btnSearch = new QPushButton(searchCaption, this);
    m_btnSearch->setObjectName(QString::number(IDC_SEARCH));
    m_btnSearch->setGeometry(searchDlu);
    connect(m_btnSearch, &QPushButton::clicked, this, &CPaneRiderPicker::OnRiderSearch);
    m_btnQuery = new QPushButton(QStringLiteral("조 회"), this);
    m_btnQuery->setObjectName(QString::number(IDC_QUERY));
    m_btnQuery->setGeometry(Dlu(113, 24, 43, 32));
    connect(m_btnQuery, &QPushButton::clicked, this, [this] { Load(); });
    m_btnExcel = new QPushButton(QStringLiteral("엑 셀"), this);
    m_btnExcel->setObjectName(QString::number(IDC_EXCEL));
    m_btnExcel->setGeometry(Dlu(158, 24, 25, 32));
    m_btnExcel->setEnabled(m_app.m_bRightExcel);
    // eventFilter clicks this button itself after Enter in a filtered edit, so the pointer is kept
    // besides Qt's own default flag.
    m_btnDefault = searchIsDefault ? m_btnSearch : m_btnQuery;
    m_btnDefault->setDefault(true);

    m_wndReport = new CReportControl(this);
    m_wndReport->setObjectName(QString::number(IDC_GRID));
    m_wndReport->SetHeaderMenuEnabled(true);
}

void CPaneRiderPicker::SetGridDlu(const QRect& dlu)
{
    m_wndReport->setGeometry(dlu);
    // The grid keeps its margins to the pane's right and bottom edges.
    m_wndReport->setProperty("rightMargin", 4 * 3 / 2);
    // Both margins come to 6 pixels: 4 * 3 / 2 = 6 and 4 * 13 / 8 = 52 / 8 = 6. They are stored as
    // properties for resizeEvent to read.
    m_wndReport->setProperty("bottomMargin", 4 * 13 / 8);
}

void CPaneRiderPicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before CreateControls has made the grid.
    if (!m_wndReport)
        return;
    const QRect g = m_wndReport->geometry();
    // The left edge stays put and the width takes what is left, but not less than 40: in a pane
    // 300 wide, with the grid at 6 and a margin of 6, it becomes 288.
    const int w = qMax(40, width() - g.left() - m_wndReport->property("rightMargin").toInt());
    const int h = qMax(40, height() - g.top() - m_wndReport->property("bottomMargin").toInt());
    m_wndReport->resize(w, h);
}

void CPaneRiderPicker::readControls()
{
    // An empty edit gives 0, which stands for no number; writeControls turns 0 back into an empty
    // edit.
    m_nRiderNo = m_editRiderNo->text().toInt();
    m_strRiderName = m_editRiderName->text();
}

void CPaneRiderPicker::writeControls()
{
    m_editRiderNo->setText(m_nRiderNo ? QString::number(m_nRiderNo) : QString());
    m_editRiderName->setText(m_strRiderName);
}

// Key 0 is stored but leaves the edits and the grid as they are.
void CPaneRiderPicker::SetRider(int riderKey)
{
    m_nRiderKey = riderKey;
    if (riderKey == 0)
        return;
    LoadRiderInfo();
    Load();
}

void CPaneRiderPicker::LoadRiderInfo()
{
    // Reading first means that a failed lookup writes back what the user had typed rather than
    // older member values.
    readControls();
    if (!m_nRiderKey)
        return;
    const CResult<tagRiderName> info = CRiderService(m_app).RiderInfo(m_nRiderKey);
    if (info) {
        m_strRiderName = info->strName;
        m_nRiderNo = info->nNumber;
    }
    writeControls();
}

// The popup starts one pixel below the edit and 200 to its left: an edit at (500, 300), 22 high,
// gives a popup at (300, 323) of 368 by 150.
QRect CPaneRiderPicker::PopupRect(const QRect& edit)
{
    QRect r = edit.translated(-200, edit.height() + 1);
    r.setWidth(368);
    r.setHeight(150);
    return r;
}

void CPaneRiderPicker::OnRiderSearch()
{
    readControls();
    // Until one of the two edits has had the focus there is no field to search by. Clicking the
    // search button leaves the field at the edit last used.
    if (m_nSearchField != 1 && m_nSearchField != 2)
        return;
    QLineEdit* from = m_nSearchField == 1 ? m_editRiderNo : m_editRiderName;
    const QRect rect = PopupRect(QRect(from->mapToGlobal(QPoint(0, 0)), from->size()));
    // The popup is made on the first search and then reused; OnRiderPicked hides it without
    // deleting it.
    if (!m_wndFind) {
        m_wndFind = new CAutoFind(this);
        m_wndFind->SetOwner(this);
    }
    m_wndFind->setGeometry(rect);
    m_wndFind->SetMode(CAutoFind::ModeRider);
    // Just the value of the chosen field is passed on; the other is sent empty or as 0, so
    // leftover text there can't narrow the search.
    const int found = m_nSearchField == 2
        ? m_wndFind->FindRider(1, m_app.m_nCompanyCode, m_strRiderName, 0)
        : m_wndFind->FindRider(0, m_app.m_nCompanyCode, QString(), m_nRiderNo);
    m_wndFind->show();
    // With results the focus moves to the popup to pick from; without them it returns to the edit
    // for another try.
    if (found > 0)
        m_wndFind->setFocus();
    else
        from->setFocus();
}

// A negative wParam changes nothing; the row itself is taken from the popup's m_nSel.
long CPaneRiderPicker::OnPopupPicked(int wParam, int)
{
    if (wParam >= 0)
        OnRiderPicked();
    return 0;
}

void CPaneRiderPicker::OnRiderPicked()
{
    if (!m_wndFind)
        return;
    m_wndFind->hide();
    // The key is replaced even when the row has none above 0; name and number then keep the values
    // read when the search began.
    m_nRiderKey = m_wndFind->GetItemData(m_wndFind->m_nSel);
    if (m_nRiderKey > 0) {
        m_strRiderName = m_wndFind->GetItemText(m_wndFind->m_nSel, 1);
        m_nRiderNo = ParseMoney(m_wndFind->GetItemText(m_wndFind->m_nSel, 2));
    }
    writeControls();
}

// A derived pane that overrides this to handle its own edits must still call it, or Enter no
// longer searches for the rider.
bool CPaneRiderPicker::OnEnter(QObject* watched)
{
    if (watched == m_editRiderNo || watched == m_editRiderName) {
        OnRiderSearch();
        return true;
    }
    return false;
}

bool CPaneRiderPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_editRiderNo)
            m_nSearchField = 1;
        else if (watched == m_editRiderName)
            m_nSearchField = 2;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // OnEnter runs first and the default button is clicked only if it handled the key.
        // Returning true keeps the key from the edit.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && OnEnter(watched)) {
            // Then the pane's default button, as Enter in a dialog does.
            if (m_btnDefault && m_btnDefault->isEnabled())
                m_btnDefault->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
