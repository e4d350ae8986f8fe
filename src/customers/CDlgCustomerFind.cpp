/*
 * Builds a search dialog whose grid lists candidate customers, and moves the ticked ones into the
 * business client m_nBizID. The search text goes from the edit through readControls into OnSearch,
 * which replaces the grid's records with what CCustomerService finds. A tick lives in its record's
 * m_bChecked, set by OnCheckAll and OnGridClick and read by OnApply, which then has the member
 * list loaded again and repeats the search. m_strSearch has to be set before OnInitDialog, which
 * copies it into the edit and starts no search itself.
 */
#include "customers/CDlgCustomerFind.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordGetCustomerInfo.h"
#include "core/CPloverApp.h"
#include "customers/IBizMemberList.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItemText.h"
#include "services/CCustomerService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>

namespace {

// The tick images: 0 an empty box, 1 a ticked box.
QVector<QIcon> TickIcons()
{
    QVector<QIcon> icons;
    for (int i = 0; i < 2; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 11, 11);
        if (i == 1) {
            p.setPen(QPen(QColor(0, 0x80, 0), 2));
            p.drawLine(4, 8, 7, 11);
            p.drawLine(7, 11, 12, 4);
        }
        icons.push_back(QIcon(pixmap));
    }
    return icons;
}

// Keeps the record's flag, which OnApply reads, in step with the tick cell, which the grid shows.
// It repaints nothing, so the caller refreshes the grid afterwards.
void SetTick(CRecordGetCustomerInfo* row, bool ticked)
{
    row->m_bChecked = ticked ? 1 : 0;
    if (auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(row->GetItem(1)))
        cell->SetValue(row->m_bChecked, 0, 2);
}

} // namespace

CDlgCustomerFind::CDlgCustomerFind(CPloverApp& app, IBizMemberList* members, QWidget* parent)
    : QDialog(parent), m_app(app), m_pMembers(members)
{
    setObjectName(QStringLiteral("CDlgCustomerFind"));
    setWindowTitle(QStringLiteral("고객 검색"));
    setSizeGripEnabled(true);
    resize(760, 480);
    auto* grid = new QGridLayout(this);
    m_pAll = new QCheckBox(QStringLiteral("전체"), this);
    m_pAll->setObjectName(QString::number(IDC_CHECK_ALL));
    grid->addWidget(m_pAll, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("고객명 :"), this), 0, 1);
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName(QString::number(IDC_SEARCH_TEXT));
    // Edits on a light green.
    QPalette pal = m_pSearch->palette();
    pal.setColor(QPalette::Base, QColor(234, 252, 207));
    m_pSearch->setPalette(pal);
    grid->addWidget(m_pSearch, 0, 2);
    auto button = [this, grid](int id, const char* caption, int column) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        // QDialog lets Enter press an auto-default button; with this off, Enter cannot start a
        // move by that route.
        b->setAutoDefault(false);
        grid->addWidget(b, 0, column);
        return b;
    };
    m_pFind = button(IDC_SEARCH, "검색", 3);
    m_pApply = button(IDC_APPLY, "적용", 4);
    m_pClose = button(IDC_CLOSE, "닫기", 5);

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    m_icons = TickIcons();
    // The model gets a pointer to m_icons, so the images are kept in a member and not in a local
    // that would end with the constructor.
    m_pGrid->GetModel()->SetImageList(&m_icons);
    struct Col {
        const char* caption;
        int width;
    };
    // The position here is also the item index passed to CReportColumn: 0 is the hidden id, 1 the
    // tick that SetTick and OnGridClick look for, 4 the client name (kBizNameCell). Moving a
    // column means changing those places too.
    const Col cols[8] = {{"CustomerID", 12}, {"선택", 30}, {"고객명", 95}, {"전화번호", 95},
                         {"거래처", 80},     {"부서", 80}, {"기준동", 70}, {"주소", 250}};
    for (int i = 0; i < 8; ++i) {
        CReportColumn* c = m_pGrid->AddColumn(new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width));
        if (i == 0)
            c->SetVisible(false);
    }
    grid->addWidget(m_pGrid, 1, 0, 1, 6);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(m_pFind, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });
    // clicked comes only from the user's action, not from setChecked in code.
    connect(m_pAll, &QCheckBox::clicked, this, [this] { OnCheckAll(); });
    connect(m_pGrid, &CReportControl::rowClicked, this,
            [this](CReportRecord* record, CReportColumn* column) { OnGridClick(record, column); });
    // Key events go to the grid's inner view, so the filter is put on GetView() and not on the
    // grid itself.
    for (QWidget* w : {static_cast<QWidget*>(m_pAll), static_cast<QWidget*>(m_pSearch),
                       static_cast<QWidget*>(m_pFind), static_cast<QWidget*>(m_pApply),
                       static_cast<QWidget*>(m_pClose), static_cast<QWidget*>(m_pGrid->GetView())})
        w->installEventFilter(this);
}

CDlgCustomerFind::~CDlgCustomerFind() = default;

void CDlgCustomerFind::OnInitDialog()
{
    writeControls();
    m_pGrid->Populate();
}

void CDlgCustomerFind::readControls()
{
    m_strSearch = m_pSearch->text();
}

void CDlgCustomerFind::writeControls()
{
    m_pSearch->setText(m_strSearch);
}

// Ticks do not survive a search: the old records go and new ones are built from the answer.
void CDlgCustomerFind::OnSearch()
{
    readControls();
    m_pGrid->GetModel()->RemoveAllRecords();
    const int company = m_nCompanyID > 0 ? m_nCompanyID : m_app.m_nCompanyCode;
    const auto rows = CCustomerService(m_app).FindBizCandidates(m_strSearch, company, m_nBizID);
    // The record takes base dong and address before the department, while the columns show 부서
    // before 기준동. Check the argument order when adding a field, as neighbouring strings swap
    // without a compiler error.
    for (const CCustomerService::tagBizCandidate& r : rows.Value())
        m_pGrid->AddRecord(new CRecordGetCustomerInfo(r.nCustomerID, r.strName, r.strTel, r.strBizName,
                                                      r.strBaseDong, r.strAddress, r.strDept));
    m_pGrid->Populate();
}

void CDlgCustomerFind::OnApply()
{
    CReportModel* model = m_pGrid->GetModel();
    if (model->GetRecordCount() == 0)
        return;
    CCustomerService service(m_app);
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* row = dynamic_cast<CRecordGetCustomerInfo*>(model->GetRecord(i));
        if (row && row->m_bChecked) {
            // The client name in the row changes only when the service accepts the move. After a
            // refusal the row stays as it was and the loop goes on with the next one.
            if (service.MoveCustomerToBiz(m_nBizID, row->m_nCustomerID))
                if (auto* cell = dynamic_cast<CReportRecordItemText*>(row->GetItem(kBizNameCell)))
                    cell->SetValue(m_strBizName);
        }
        m_pGrid->Populate();
    }
    if (m_pMembers)
        m_pMembers->LoadMembers(m_nBizID);
    // Searches with the text now in the edit, which may differ from the text that produced the
    // ticked rows.
    OnSearch();
}

void CDlgCustomerFind::OnCheckAll()
{
    const bool all = m_pAll->isChecked();
    CReportModel* model = m_pGrid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordGetCustomerInfo*>(model->GetRecord(i)))
            SetTick(row, all);
    m_pGrid->Populate();
}

void CDlgCustomerFind::OnGridClick(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordGetCustomerInfo*>(record);
    // Only a click in column 1 switches the tick; clicks on the name, phone or other cells leave
    // it alone.
    if (!row || !column || column->GetItemIndex() != 1)
        return;
    SetTick(row, !row->m_bChecked);
    m_pGrid->RedrawControl();
}

// Enter searches from the text field and elsewhere only moves the focus, even on a button.
// Returning true keeps the key from the control and from QDialog.
bool CDlgCustomerFind::eventFilter(QObject* watched, QEvent* event)
{
    // The input method needs no switch here: the platform has no such call.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_pSearch)
                OnSearch();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
