/*
 * Lets the user choose a rider and a reason, then asks the server to block him for one company.
 * The rider comes from PresetRider or from a click on a grid row; both set m_nRiderKey, which OnOK
 * needs to be other than 0. Presets have to be made before OnInitDialog, which copies them to the
 * edits and reads the list when no rider is set. Enter is taken over throughout: it searches in
 * the search edit and moves the focus elsewhere, so it does not confirm the block.
 */
#include "riders/CDlgStopAdd.h"

#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "riders/CRecordSemiRiderInfo.h"
#include "services/CRiderService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

// The type is tested before the cast because the event filter passes in events of many kinds.
// Key_Return is the main key, Key_Enter the one on the keypad.
bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CDlgStopAdd::CDlgStopAdd(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("차단기사 등록"));
    CPloverApp::PaintDialogBackground(this);

    m_pRiderNo = new QLineEdit(this);
    m_pRiderNo->setObjectName(QString::number(IDC_RIDER_NO));
    m_pRiderNo->setReadOnly(true);
    m_pRiderName = new QLineEdit(this);
    m_pRiderName->setObjectName(QString::number(IDC_RIDER_NAME));
    m_pRiderName->setReadOnly(true);
    m_pReason = new QPlainTextEdit(this);
    m_pReason->setObjectName(QString::number(IDC_REASON));
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName(QString::number(IDC_SEARCH_EDIT));
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    auto* search = Button(this, IDC_SEARCH, QStringLiteral("검색"));
    auto* ok = Button(this, IDOK, QStringLiteral("확인"));
    auto* cancel = Button(this, IDCANCEL, QStringLiteral("취소"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("사번"), this), 0, 0);
    layout->addWidget(m_pRiderNo, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("이름"), this), 0, 2);
    layout->addWidget(m_pRiderName, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("사유"), this), 1, 0, Qt::AlignTop);
    layout->addWidget(m_pReason, 1, 1, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("사번/이름"), this), 2, 0);
    layout->addWidget(m_pSearch, 2, 1, 1, 2);
    layout->addWidget(search, 2, 3);
    layout->addWidget(m_pGrid, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 4);
    resize(300, 420);

    // The filter sees Enter before the edit does. The two read-only edits are included because
    // they can still hold the focus. The casts give the braced list one common element type.
    for (QWidget* w : {static_cast<QWidget*>(m_pRiderNo), static_cast<QWidget*>(m_pRiderName),
                       static_cast<QWidget*>(m_pReason), static_cast<QWidget*>(m_pSearch)})
        w->installEventFilter(this);
    connect(search, &QPushButton::clicked, this, [this] { OnBnClickedSearch(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pGrid, &CReportControl::rowClicked, this, [this](CReportRecord* r, CReportColumn*) { OnRowClick(r); });
}

void CDlgStopAdd::PresetRider(int company, int riderKey)
{
    // Stored before the key is tested, so a rider picked later from the list is still blocked for
    // the opener's company.
    m_nCompany = company;
    // A negative key counts as none as well: m_nRiderKey keeps its 0 and OnInitDialog loads the
    // list.
    if (riderKey <= 0)
        return;
    // Set before the lookup, so the rider can be blocked even when the document does not know him;
    // the form then shows number 0 and no name.
    m_nRiderKey = riderKey;
    CPloverDoc* doc = m_app.m_pDoc;
    if (!doc)
        return;
    if (!doc->m_mapRider.count(riderKey))
        doc->LoadRider(riderKey);
    // Looked up again after the load, which may not have added him; an entry with a null pointer
    // is passed over too.
    auto it = doc->m_mapRider.find(riderKey);
    if (it != doc->m_mapRider.end() && it->second) {
        m_nRiderNo = it->second->m_nRiderNo;
        m_strRiderName = it->second->m_strName;
    }
}

void CDlgStopAdd::Open(CPloverApp& app, QWidget* parent, int company, int riderKey)
{
    CDlgStopAdd dlg(app, parent);
    dlg.PresetRider(company, riderKey);
    dlg.OnInitDialog();
    app.RunModal(dlg);
}

void CDlgStopAdd::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgStopAdd::OnInitDialog()
{
    m_bInitialised = true;
    m_pGrid->AddColumn(new CReportColumn(0, QStringLiteral("소속사"), 70));
    m_pGrid->AddColumn(new CReportColumn(1, QStringLiteral("기사명"), 65));
    m_pGrid->AddColumn(new CReportColumn(2, QStringLiteral("사번"), 30));
    m_pGrid->AddColumn(new CReportColumn(3, QStringLiteral("전화"), 70));
    DoDataExchange(false);
    // A preset rider needs no list, so its read is put off until the first search.
    if (m_nRiderKey == 0)
        RefreshList();
}

// The two directions are not symmetrical: number and name are written to the edits but not read
// back, since they change through the members alone.
void CDlgStopAdd::DoDataExchange(bool save)
{
    if (save) {
        m_strReason = m_pReason->toPlainText();
        m_strSearch = m_pSearch->text();
    } else {
        m_pRiderNo->setText(QString::number(m_nRiderNo));
        m_pRiderName->setText(m_strRiderName);
        m_pReason->setPlainText(m_strReason);
        m_pSearch->setText(m_strSearch);
    }
}

void CDlgStopAdd::RefreshList()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    // A failed call (its boxes shown) leaves the list empty.
    const auto riders = CRiderService(m_app).BlockableRiders();
    for (const CRiderService::tagSemiRider& r : riders.Value())
        m_pGrid->AddRecord(new CRecordSemiRiderInfo(r.nRiderID, r.nCompany, r.strName, r.nRiderNo, r.strPhone));
    m_pGrid->Populate();
}

void CDlgStopAdd::OnBnClickedSearch()
{
    // The list is read when the grid holds no records, as on the first search after a preset.
    // Later searches filter the records already there without another call; a list that came back
    // empty is asked for again.
    if (m_pGrid->GetModel()->GetRecordCount() == 0)
        RefreshList();
    m_strSearch = m_pSearch->text();
    m_pGrid->SetFilterText(m_strSearch);
    m_pGrid->Populate();
}

// Replaces the current rider, a preset one included. The row's company is not taken over, so
// m_nCompany stays the opener's.
void CDlgStopAdd::OnRowClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordSemiRiderInfo*>(record);
    if (!row)
        return;
    m_nRiderKey = row->m_nRiderKey;
    m_nRiderNo = row->m_nRiderNo;
    m_strRiderName = row->m_strName;
    // The two edits are set directly because DoDataExchange(false) would also put back the old
    // reason and search text over what was typed.
    m_pRiderNo->setText(QString::number(m_nRiderNo));
    m_pRiderName->setText(m_strRiderName);
}

void CDlgStopAdd::OnOK()
{
    // Fetches the reason, which has not reached its member until now. It may be empty; the rider
    // is what gets checked.
    DoDataExchange(true);
    if (m_nRiderKey == 0) {
        AfxMessageBox(QStringLiteral("기사를 선택하세요!"));
        return;
    }
    // Only a block the server made closes the dialog; otherwise it says why.
    const CResult<int> r = CRiderService(m_app).BlockRider(m_nCompany, m_nRiderKey, m_strReason);
    if (!r) {
        AfxMessageBox(r.Message(), MB_ICONWARNING);
        return;
    }
    accept();
}

bool CDlgStopAdd::OnEnter()
{
    if (focusWidget() == m_pSearch) {
        OnBnClickedSearch();
        return true;
    }
    focusNextChild();
    return true;
}

// Takes Enter away from the four edits. In the reason edit it would otherwise insert a line break;
// here it moves on to the next control. Returning true stops the event, so keyPressEvent does not
// handle the same key again.
bool CDlgStopAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnter(event) && watched->isWidgetType()) {
        if (watched == m_pSearch) {
            OnBnClickedSearch();
            return true;
        }
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gets an Enter that the focused control left unhandled. It is kept from QDialog, whose own
// handling of the key looks for a default button to click. Other keys go on to QDialog, so Escape
// still closes the dialog.
void CDlgStopAdd::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        OnEnter();
        return;
    }
    QDialog::keyPressEvent(event);
}
