/*
 * Lists the announcements of one company group beside a preview, and adds new ones or changes
 * their show flag. Choosing a group fills the grid; clicking a row copies its flag to the check
 * box and previews its page; the two buttons read the controls, call CMessagingService and load
 * the grid again. The grid is thus refilled from the service after a change rather than edited in
 * place. OnInitDialog must run after the constructor, since it creates the grid's column and the
 * preview.
 */
#include "web/CDlgAnnounce.h"

#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"
#include "web/CRecordAnnounce.h"
#include "web/CViewHMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both the list's first entry and the mark for "no group": the handlers compare the shown text
// with it, so the two uses must stay the same string.
const QString kChoose = QStringLiteral("선택");
constexpr int kGap_px = 6;
} // namespace

CDlgAnnounce::CDlgAnnounce(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("공지 설정"));
    // Controls carry their numeric ids as object names, so that they can be found by number.
    setObjectName(QString::number(IDD));
    m_pLeft = new QWidget(this);
    auto* column = new QVBoxLayout(m_pLeft);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("CoGroup:"), m_pLeft));
    m_comboGroup = new QComboBox(m_pLeft);
    m_comboGroup->setObjectName(QStringLiteral("686"));
    top->addWidget(m_comboGroup, 1);
    m_checkShow = new QCheckBox(QStringLiteral("보여줄까?"), m_pLeft);
    m_checkShow->setObjectName(QStringLiteral("593"));
    top->addWidget(m_checkShow);
    column->addLayout(top);
    m_pGrid = new CReportControl(m_pLeft);
    m_pGrid->setObjectName(QStringLiteral("990"));
    column->addWidget(m_pGrid, 1);
    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("URL"), m_pLeft), 0, 0);
    m_editURL = new QLineEdit(m_pLeft);
    m_editURL->setObjectName(QStringLiteral("953"));
    m_editURL->setMaxLength(1023);
    inputs->addWidget(m_editURL, 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("제목"), m_pLeft), 1, 0);
    m_editTitle = new QLineEdit(m_pLeft);
    m_editTitle->setObjectName(QStringLiteral("941"));
    m_editTitle->setMaxLength(511);
    inputs->addWidget(m_editTitle, 1, 1);
    auto* add = new QPushButton(QStringLiteral("추가"), m_pLeft);
    add->setObjectName(QStringLiteral("2099"));
    // Push buttons in a QDialog are auto-default, so without this Enter in one of the edits could
    // press a button.
    add->setAutoDefault(false);
    inputs->addWidget(add, 0, 2, 2, 1);
    column->addLayout(inputs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* apply = new QPushButton(QStringLiteral("확인"), m_pLeft);
    apply->setObjectName(QStringLiteral("462"));
    apply->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("닫기"), m_pLeft);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);
    buttons->addWidget(apply);
    buttons->addWidget(close);
    column->addLayout(buttons);

    // activated fires only on the operator's choice, not on changes made by code, so filling the
    // list in LoadCoGroups loads no announcements.
    connect(m_comboGroup, &QComboBox::activated, this, [this] { OnCoGroupChange(); });
    connect(m_pGrid, &CReportControl::rowClicked, this, [this](CReportRecord* r, CReportColumn*) { OnClickRow(r); });
    connect(add, &QPushButton::clicked, this, &CDlgAnnounce::OnAdd);
    connect(apply, &QPushButton::clicked, this, &CDlgAnnounce::OnApply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
}

bool CDlgAnnounce::OnInitDialog()
{
    // AddRecord rows need this column to be shown, so it is added before anything can load the
    // grid.
    auto* column = new CReportColumn(0, QStringLiteral("URL"), 65, true, -1, true, true);
    m_pGrid->AddColumn(column);
    m_pGrid->SetAutoColumnSizing(true);
    LoadCoGroups();
    m_pView = new CViewHMap(m_app, this);
    m_pView->setObjectName(QString::number(CViewHMap::kControlId));
    m_pView->show();
    m_pView->OnInitialUpdate();
    // The preview did not exist at any earlier resize, so the layout is run once by hand. The null
    // event marks this call.
    resizeEvent(nullptr);
    return true;
}

void CDlgAnnounce::resizeEvent(QResizeEvent* event)
{
    // QDialog's handler reads the event, so the call from OnInitDialog, which has none, must skip
    // it.
    if (event)
        QDialog::resizeEvent(event);
    m_pLeft->setGeometry(kGap_px, kGap_px, kGridWidth, height() - 2 * kGap_px);
    // QRect takes its corners inclusively, hence the -1. At 1000 x 600 the preview runs from x =
    // 332 (320 + 2 * 6) to 999, which is 668 wide, and over the full height of 600.
    if (m_pView)
        m_pView->setGeometry(QRect(QPoint(kGridWidth + 2 * kGap_px, 0), QPoint(width() - 1, height() - 1)));
}

void CDlgAnnounce::LoadCoGroups()
{
    m_comboGroup->clear();
    // Added before the read, so the list still has its neutral entry when the read fails or finds
    // no group.
    m_comboGroup->addItem(kChoose);
    const CResult<std::vector<int>> ids = CMessagingService(m_app).CoGroupIDs();
    if (ids)
        for (int id : *ids)
            m_comboGroup->addItem(QString::asprintf("%d", id));
    m_comboGroup->setCurrentIndex(0);
}

int CDlgAnnounce::SelectedGroup() const
{
    const QString text = m_comboGroup->currentText();
    // toInt reverses the "%d" with which LoadCoGroups wrote the entry.
    return text == kChoose ? 0 : text.toInt();
}

void CDlgAnnounce::OnCoGroupChange()
{
    if (m_comboGroup->currentText() != kChoose)
        LoadAnnounces();
}

void CDlgAnnounce::LoadAnnounces()
{
    // Cleared before the read, so a failed read leaves an empty grid and not the rows of the group
    // shown before.
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto rows = CMessagingService(m_app).Announces(SelectedGroup());
    if (rows)
        for (const CMessagingService::tagAnnounce& a : *rows)
            m_pGrid->AddRecord(new CRecordAnnounce(a.nAnnounceID, a.bShow, a.strURL));
    m_pGrid->Populate();
}

void CDlgAnnounce::OnClickRow(CReportRecord* record)
{
    // The cast gives null for a null record as well as for one of another class, and such a click
    // changes nothing.
    auto* row = dynamic_cast<CRecordAnnounce*>(record);
    if (!row)
        return;
    // OnApply later writes the state of this box to the selected row, so the box has to start from
    // the row's own flag.
    m_checkShow->setChecked(row->m_bShow != 0);
    // Only web pages are previewed.
    if (CMessagingService::IsAnnounceUrl(row->m_strURL) && m_pView)
        m_pView->NavigateTo(row->m_strURL);
}

void CDlgAnnounce::readControls()
{
    m_bShow = m_checkShow->isChecked() ? 1 : 0;
    m_strURL = m_editURL->text().trimmed();
    m_strTitle = m_editTitle->text();
}

void CDlgAnnounce::OnAdd()
{
    readControls();
    // While "선택" is shown the group passed on is 0.
    const CResult<int> r = CMessagingService(m_app).AddAnnounce(SelectedGroup(), m_strURL, m_strTitle);
    if (!r) {
        // A refused call has been reported; the address stays for a correction.
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message());
        return;
    }
    m_editURL->clear();
    LoadAnnounces();
}

void CDlgAnnounce::OnApply()
{
    readControls();
    // With several rows selected only the first is changed, and with none the button does nothing.
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordAnnounce*>(selected.front());
    if (!row)
        return;
    // Only the flag is sent; the address and title that readControls also took are for OnAdd.
    CMessagingService(m_app).EditAnnounce(row->m_nAnnounceID, m_bShow);
    LoadAnnounces();
}
