/*
 * Lists the departments of one business client and edits the name, spending limit, limit mode and
 * reference day of one of them. The members hold the department being edited, with m_nDeptID 0 for
 * a new one, and DoDataExchange moves them to and from the controls. FillRefDays rebuilds the day
 * list to fit the limit mode and reads the form while doing so, so changed members have to be
 * shown before it runs. Saving and deleting go through CCustomerService, after which the form is
 * cleared and the list loaded again. The company and client ids must be set before the first show.
 */
#include "orders/entry/CDlgPlaceInfo.h"

#include "services/CCustomerService.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "orders/entry/CRecordPlaceInfo.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {

const QColor kEditRed(250, 228, 228);

void Tint(QWidget* w)
{
    // Base is the palette role for the background of text-entry widgets; the rest of the palette
    // is kept.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kEditRed);
    w->setPalette(p);
}

} // namespace

CDlgPlaceInfo::CDlgPlaceInfo(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("부서정보"));
    auto* grid = new QGridLayout(this);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QStringLiteral("990"));
    m_pGrid->setMinimumWidth(160);
    grid->addWidget(m_pGrid, 0, 0, 6, 1);

    grid->addWidget(new QLabel(QStringLiteral("부서명"), this), 0, 1);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("875"));
    m_editName->setMaxLength(39);
    grid->addWidget(m_editName, 0, 2, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("제한 금액"), this), 1, 1);
    m_editLimit = new QLineEdit(this);
    m_editLimit->setObjectName(QStringLiteral("2222"));
    m_editLimit->setAlignment(Qt::AlignRight);
    grid->addWidget(m_editLimit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("원"), this), 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("제한 방식"), this), 2, 1);
    // The button ids 0 and 1 are the values of m_nLimitMode, so a click or checkedId needs no
    // translation.
    m_modes = new QButtonGroup(this);
    auto* monthly = new QRadioButton(QStringLiteral("월단위"), this);
    monthly->setObjectName(QStringLiteral("1108"));
    auto* weekly = new QRadioButton(QStringLiteral("주단위"), this);
    weekly->setObjectName(QStringLiteral("1109"));
    m_modes->addButton(monthly, 0);
    m_modes->addButton(weekly, 1);
    grid->addWidget(monthly, 2, 2);
    grid->addWidget(weekly, 2, 3);

    grid->addWidget(new QLabel(QStringLiteral("제한 기준일"), this), 3, 1);
    m_cmbRefDay = new QComboBox(this);
    m_cmbRefDay->setObjectName(QStringLiteral("688"));
    grid->addWidget(m_cmbRefDay, 3, 2, 1, 2);

    m_btnSave = new QPushButton(QStringLiteral("등록"), this);
    m_btnSave->setObjectName(QStringLiteral("1"));
    m_btnSave->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    auto* reset = new QPushButton(QStringLiteral("초기화"), this);
    reset->setObjectName(QStringLiteral("2225"));
    auto* del = new QPushButton(QStringLiteral("삭제"), this);
    del->setObjectName(QStringLiteral("2226"));
    // Without this a focused push button in a dialog would take Enter over from the save button.
    for (QPushButton* b : {close, reset, del})
        b->setAutoDefault(false);
    grid->addWidget(m_btnSave, 5, 1);
    grid->addWidget(reset, 5, 2);
    grid->addWidget(del, 5, 3);
    grid->addWidget(close, 5, 4);
    for (QWidget* w : {static_cast<QWidget*>(m_editName), static_cast<QWidget*>(m_editLimit)})
        Tint(w);

    auto* index = m_pGrid->AddColumn(new CReportColumn(CRecordPlaceInfo::kIndex, QStringLiteral("번호"), 45, false));
    index->SetSortable(false);
    m_pGrid->AddColumn(new CReportColumn(CRecordPlaceInfo::kName, QStringLiteral("부서명"), 100, false));
    m_pGrid->GetView()->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #c0c0c0; }"));

    // idClicked reports a user's click; the setChecked in DoDataExchange doesn't raise it, so
    // showing a row can't reset its reference day.
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) { OnLimitModeClicked(mode); });
    connect(m_pGrid, &CReportControl::rowClicked, this, [this](CReportRecord* r, CReportColumn*) { OnRowClicked(r); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, [this] { ResetForm(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDelete(); });
}

void CDlgPlaceInfo::showEvent(QShowEvent* event)
{
    // A show event comes again whenever the dialog is shown anew; the flag keeps the form and list
    // from being set up a second time.
    if (!m_bInit)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgPlaceInfo::OnInitDialog()
{
    m_bInit = true;
    // The members go out first because FillRefDays reads the form back; in the other order a
    // department name preset by the opener would be lost.
    DoDataExchange(false);
    m_pGrid->Populate();
    m_btnSave->setText(m_nDeptID == 0 ? QStringLiteral("등록") : QStringLiteral("수정"));
    FillRefDays();
    LoadDepartments();
}

// With save true the controls go into the members, otherwise the members into the controls. The
// combo index is one less than the reference day, so no selection, -1, is read as day 0.
void CDlgPlaceInfo::DoDataExchange(bool save)
{
    if (save) {
        m_strDeptName = m_editName->text();
        m_nLimitAmount = ParseMoney(m_editLimit->text());
        m_nLimitMode = m_modes->checkedId() == 1 ? 1 : 0;
        m_nRefDay = m_cmbRefDay->currentIndex() + 1;
        return;
    }
    m_editName->setText(m_strDeptName);
    m_editLimit->setText(QString::number(m_nLimitAmount));
    if (QAbstractButton* b = m_modes->button(m_nLimitMode == 1 ? 1 : 0))
        b->setChecked(true);
    // A day beyond the present list selects nothing. While the dialog opens the list is still
    // empty, so FillRefDays makes the real selection afterwards.
    m_cmbRefDay->setCurrentIndex(m_nRefDay - 1 < m_cmbRefDay->count() ? m_nRefDay - 1 : -1);
}

// Fills the reference days for the current limit mode and selects the member's day again.
void CDlgPlaceInfo::FillRefDays()
{
    // the reference day is the member's: the list is about to change
    const int day = m_nRefDay;
    // This read also sets m_nRefDay from the old list's selection, which is why the day is kept
    // aside and put back.
    DoDataExchange(true);
    m_nRefDay = day;
    m_cmbRefDay->clear();
    // In weekly mode day 1 is Sunday and day 7 Saturday; otherwise the list holds the days 1 to 31
    // of a month.
    if (m_nLimitMode == 1) {
        for (const char* d : {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"})
            m_cmbRefDay->addItem(QString::fromUtf8(d));
    } else {
        for (int day = 1; day <= 31; ++day)
            m_cmbRefDay->addItem(QStringLiteral("%1일").arg(day));
    }
    // Weekly day 4 selects index 3, 수요일. Day 0, or day 20 in the weekly list of seven, selects
    // nothing.
    m_cmbRefDay->setCurrentIndex(m_nRefDay >= 1 && m_nRefDay <= m_cmbRefDay->count() ? m_nRefDay - 1 : -1);
}

void CDlgPlaceInfo::LoadDepartments()
{
    // Emptied first, or a reload would add the departments below the old rows.
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto depts = CCustomerService(m_app).BizDepts(m_nCompanyID, m_nBizID);
    for (const CCustomerService::tagBizDept& d : depts.Value())
        m_pGrid->AddRecord(new CRecordPlaceInfo(d.nId, d.strName, d.nLimit, d.nDay, d.nMode, d.nExtra));
    m_pGrid->Populate();
}

void CDlgPlaceInfo::OnLimitModeClicked(int mode)
{
    // the radios have switched already: compare with the mode kept
    if (mode == m_nLimitMode)
        return;
    // Day numbers mean different things in the two modes, so the day starts again at 1. A click on
    // the mode already set returned above and keeps its day.
    m_nLimitMode = mode;
    m_nRefDay = 1;
    FillRefDays();
}

void CDlgPlaceInfo::OnRowClicked(CReportRecord* record)
{
    // The cast gives null for a record of another type, and for null itself; the form then stays
    // as it is.
    auto* row = dynamic_cast<CRecordPlaceInfo*>(record);
    if (!row)
        return;
    m_nDeptID = row->m_nDeptID;
    m_nLimitAmount = row->m_nLimitAmount;
    m_nLimitMode = row->m_nLimitMode;
    m_nRefDay = row->m_nRefDay;
    m_strDeptName = row->m_strName;
    // The row must be on the form before FillRefDays reads it back, or the previous department's
    // name and limit would overwrite the new members. The day passes through the member: a weekly
    // day 4 survives the change of list and ends on 수요일.
    DoDataExchange(false);
    FillRefDays();
    m_btnSave->setText(QStringLiteral("수정"));
}

// Saves the form as a new department when m_nDeptID is 0, otherwise as a change of the one
// clicked. An empty name stops it before anything is sent.
void CDlgPlaceInfo::OnSave()
{
    DoDataExchange(true);
    if (m_strDeptName.isEmpty()) {
        ShowMessageBox(QStringLiteral("부서명을 입력하세요!"), QString(), MB_OK | MB_ICONERROR);
        return;
    }
    m_pGrid->GetModel()->RemoveAllRecords();
    const CResult<CCustomerService::tagSaveAnswer> r =
        CCustomerService(m_app).SaveBizDept(m_nDeptID, m_nCompanyID, m_nBizID, m_strDeptName, m_nLimitAmount,
                                            m_cmbRefDay->currentIndex() + 1, m_nLimitMode, m_app.m_nUserID);
    if (!r) {
        // nothing was saved: what was typed stays in the form
        m_pGrid->Populate();
        AfxMessageBox(r.Message());
        return;
    }
    AfxMessageBox(r->strMessage);
    m_pGrid->Populate();
    // The call itself can succeed and still bring a negative result. Its message has been shown,
    // and the form and department id stay for another try.
    if (r->nResult >= 0) {
        ResetForm();
        LoadDepartments();
    }
}

void CDlgPlaceInfo::ResetForm()
{
    m_nDeptID = 0;
    m_nLimitAmount = 0;
    // Day 0 leaves the reference day unselected, in contrast to the 1 that a change of mode sets.
    m_nRefDay = 0;
    m_nLimitMode = 0;
    m_strDeptName.clear();
    m_btnSave->setText(QStringLiteral("등록"));
    DoDataExchange(false);
    FillRefDays();
    m_editName->setFocus();
}

void CDlgPlaceInfo::OnDelete()
{
    const CResult<int> r = CCustomerService(m_app).DeleteBizDept(m_nDeptID, m_nCompanyID, m_nBizID, m_app.m_nUserID);
    AfxMessageBox(r ? QStringLiteral("삭제되었습니다.") : r.Message());
    // The form is cleared after a failure too; the list is then asked for again instead of just
    // dropping the row.
    ResetForm();
    LoadDepartments();
}
