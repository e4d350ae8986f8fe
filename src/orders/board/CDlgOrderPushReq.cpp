/*
 * Lets the operator choose one company, either by clicking a row in a tree of companies or by
 * taking a bookmarked one, and returns its id. A clicked row is copied into m_nCompanyID,
 * m_strCompanyName and m_strPhone, which also feed the bookmark button. OnRequest checks the call
 * money first, lets a ticked designated box replace the clicked company by the bookmark, and
 * accepts only with a positive id. OnInitDialog has to run before the dialog is shown, because the
 * constructor builds the widgets but loads no data.
 */
#include "orders/board/CDlgOrderPushReq.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "orders/board/CRecordGroupInfo.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CSharingService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QIcon LevelIcon(const QColor& color)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so the area around the square must be cleared before
    // drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(color);
    painter.setPen(color.darker());
    painter.drawRect(3, 3, 9, 9);
    return QIcon(pixmap);
}

} // namespace

CDlgOrderPushReq::CDlgOrderPushReq(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgOrderPushReq"));
    setWindowTitle(QStringLiteral("오더넘김"));
    resize(488, 460);
    // One picture per level: head, branch, office.
    m_images = {LevelIcon(QColor(0, 102, 204)), LevelIcon(QColor(0, 153, 51)), LevelIcon(QColor(204, 102, 0))};

    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    m_pName = new QLineEdit(this);
    m_pName->setReadOnly(true);
    m_pPhone = new QLineEdit(this);
    m_pPhone->setReadOnly(true);
    m_pRegion = new QComboBox(this);
    m_pSearch = new QLineEdit(this);
    named(m_pName, 2119);
    named(m_pPhone, 2121);
    named(m_pRegion, 653);
    named(m_pSearch, 834);
    top->addWidget(new QLabel(QStringLiteral("회사명"), this), 0, 0);
    top->addWidget(m_pName, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("전화번호"), this), 0, 2);
    top->addWidget(m_pPhone, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("지역"), this), 1, 0);
    top->addWidget(m_pRegion, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("검색"), this), 1, 2);
    top->addWidget(m_pSearch, 1, 3);
    layout->addLayout(top);

    auto* group = new QGroupBox(QStringLiteral("지정업체"), this);
    auto* groupLayout = new QHBoxLayout(group);
    m_pDesignated = new QCheckBox(QStringLiteral("지정된 업체로 요청"), group);
    m_pBookmark = new QComboBox(group);
    auto* add = new QPushButton(QStringLiteral("등록"), group);
    auto* remove = new QPushButton(QStringLiteral("삭제"), group);
    named(m_pDesignated, 593);
    named(m_pBookmark, 654);
    named(add, 353);
    named(remove, 421);
    groupLayout->addWidget(m_pDesignated);
    groupLayout->addWidget(new QLabel(QStringLiteral("등록업체"), group));
    groupLayout->addWidget(m_pBookmark, 1);
    groupLayout->addWidget(add);
    groupLayout->addWidget(remove);
    layout->addWidget(group);

    m_pGrid = new CReportControl(this);
    named(m_pGrid, 695);
    m_pGrid->AddColumn(new CReportColumn(0, QStringLiteral("공유코드"), 100, false));
    m_pGrid->AddColumn(new CReportColumn(1, QStringLiteral("회사명"), 120, false));
    m_pGrid->AddColumn(new CReportColumn(2, QStringLiteral("전화번호"), 100, false));
    m_pGrid->GetModel()->SetImageList(&m_images);
    layout->addWidget(m_pGrid, 1);

    auto* buttons = new QHBoxLayout;
    auto* request = new QPushButton(QStringLiteral("요청"), this);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    named(request, 1);
    named(cancel, 2);
    // Enter is handled by the dialog itself: no button takes it.
    for (QPushButton* b : {request, cancel, add, remove})
        b->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(request);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The member starts as true, so a request goes to the selected bookmark unless the operator
    // unticks the box.
    m_pDesignated->setChecked(m_bDesignated);
    // The filter sees Enter before the line edit does, which lets eventFilter apply the search and
    // stop the key there.
    m_pSearch->installEventFilter(this);
    connect(request, &QPushButton::clicked, this, [this] { OnRequest(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] { OnAddBookmark(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteBookmark(); });
    connect(m_pGrid, &CReportControl::rowClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnRowClicked(record); });
    // The activated signal comes from the operator's choice only. Filling the box in LoadRegions
    // therefore does not reload the companies.
    connect(m_pRegion, &QComboBox::activated, this,
            [this](int index) { LoadCompanies(m_pRegion->itemData(index).toInt()); });
}

CDlgOrderPushReq::~CDlgOrderPushReq() = default;

// Region 0 is the first entry that LoadRegions adds, so the company tree agrees with the region
// box from the start.
void CDlgOrderPushReq::OnInitDialog()
{
    LoadBookmarks();
    LoadRegions();
    LoadCompanies(0);
}

void CDlgOrderPushReq::LoadBookmarks()
{
    m_pBookmark->clear();
    const CResult<std::vector<tagShareNameRow>> rows = CSharingService(m_app).HandOverBookmarks();
    for (const tagShareNameRow& r : rows.Value())
        m_pBookmark->addItem(r.strName, r.nID);
    // An empty list leaves index -1, the value that OnDeleteBookmark and OnRequest test to detect
    // that nothing is selected.
    m_pBookmark->setCurrentIndex(m_pBookmark->count() > 0 ? 0 : -1);
}

void CDlgOrderPushReq::LoadRegions()
{
    m_pRegion->clear();
    m_pRegion->addItem(QStringLiteral("미정"), 0);
    const CResult<std::vector<tagShareNameRow>> rows = CSharingService(m_app).Regions();
    for (const tagShareNameRow& r : rows.Value())
        m_pRegion->addItem(r.strName, r.nID);
    m_pRegion->setCurrentIndex(0);
}

// Builds the tree from a flat list in one pass, so a parent row has to come before its children.
// For example, head 10, branch 20 and an office with parent 20 nest three deep; an office with
// parent 25 in the same place goes directly under head 10, and with no head before it, to the top
// level. Reloading does not reset the company already chosen.
void CDlgOrderPushReq::LoadCompanies(int regionID)
{
    m_pGrid->GetModel()->RemoveAllRecords();
    CRecordGroupInfo* head = nullptr;   // the last level-0 row
    CRecordGroupInfo* branch = nullptr; // the last level-1 row
    const CResult<std::vector<tagRegionCompanyRow>> rows = CSharingService(m_app).RegionCompanies(regionID);
    for (const tagRegionCompanyRow& r : rows.Value()) {
        // Rows of other levels are dropped before a record is allocated. The three levels kept
        // match the three pictures in m_images.
        if (r.nLevel < 0 || r.nLevel > 2)
            continue;
        auto* record = new CRecordGroupInfo(r.nID, r.nLevel, r.strName, FormatPhone(r.strPhone), r.nShareCode);
        if (r.nLevel == 0) {
            m_pGrid->AddRecord(record);
            head = record;
            // Forgetting the branch keeps a later office from being attached below the previous
            // head.
            branch = nullptr;
        } else if (r.nLevel == 1) {
            if (head)
                head->AddChild(record);
            else
                m_pGrid->AddRecord(record);
            // Remembered even when no head came before it, so its offices can still nest below it
            // at the top level.
            branch = record;
        } else if (branch && branch->m_nID == r.nParent) {
            branch->AddChild(record);
        } else if (head) {
            head->AddChild(record);
        } else {
            m_pGrid->AddRecord(record);
        }
    }
    m_pGrid->Populate();
    m_pGrid->ExpandAll();
}

void CDlgOrderPushReq::OnRowClicked(CReportRecord* record)
{
    // A null record or one of another type gives null here, and the earlier choice stays.
    auto* row = dynamic_cast<CRecordGroupInfo*>(record);
    if (!row)
        return;
    m_nCompanyID = row->m_nID;
    m_strCompanyName = row->m_strName;
    m_strPhone = row->m_strPhone;
    UpdateData(false);
}

void CDlgOrderPushReq::ApplyFilter()
{
    UpdateData(true);
    m_pGrid->SetFilterText(m_strSearch);
    m_pGrid->Populate();
    m_pGrid->ExpandAll();
    // The edit is emptied after the filter has been handed to the grid, so the rows stay filtered
    // while the edit is blank. Pressing Enter in the blank edit then passes an empty filter text.
    m_strSearch.clear();
    m_pSearch->clear();
}

void CDlgOrderPushReq::OnAddBookmark()
{
    if (m_nCompanyID <= 0) {
        ShowMessageBox(QStringLiteral("선택된 업체가 없습니다. \n아래의 회사리스트에서 회사를 선택하세요"), QString(),
                       MB_OK);
        return;
    }
    const CResult<> r = CSharingService(m_app).AddHandOverBookmark(m_nCompanyID, m_strCompanyName);
    ShowMessageBox(r.Message(), QString(), MB_OK);
    // The message is shown for success and failure alike, but the list is read again only on
    // success. That reload selects the first bookmark, not necessarily the one just added.
    if (r)
        LoadBookmarks();
}

void CDlgOrderPushReq::OnDeleteBookmark()
{
    const int index = m_pBookmark->currentIndex();
    if (index < 0) {
        ShowMessageBox(QStringLiteral("선택된 등록 업체가 없습니다. \n상단의 등록업체에서 회사를 선택하세요"),
                       QString(), MB_OK);
        return;
    }
    const int target = m_pBookmark->itemData(index).toInt();
    const CResult<> r = CSharingService(m_app).DeleteHandOverBookmark(target);
    ShowMessageBox(r.Message(), QString(), MB_OK);
    if (r)
        LoadBookmarks();
}

void CDlgOrderPushReq::OnRequest()
{
    CSharingService sharing(m_app);
    // A failed read counts as too little.
    if (const CResult<int> money = sharing.CheckCallMoney(); !money) {
        ShowMessageBox(money.Message(), QString(), MB_OK);
        return;
    }
    // Fetches the state of the designated box, which is not tracked between clicks; m_bDesignated
    // may be out of date until here.
    UpdateData(true);
    if (m_bDesignated) {
        const int index = m_pBookmark->currentIndex();
        if (index < 0) {
            ShowMessageBox(QStringLiteral("등록된 업체를 선택하세요"), QString(), MB_OK);
            return;
        }
        const int target = m_pBookmark->itemData(index).toInt();
        // The choice is overwritten only after this succeeds. With row 40 clicked and bookmark 77
        // selected, success requests 77; failure shows the message, keeps 40 in m_nCompanyID and
        // leaves the dialog open.
        const CResult<tagHandOverTarget> company = sharing.OperatingHandOverTarget(target);
        if (!company) {
            ShowMessageBox(company.Message(), QString(), MB_OK);
            return;
        }
        m_nCompanyID = target;
        m_strCompanyName = company->strName;
        m_strPhone = FormatPhone(company->strPhone);
        UpdateData(false);
    }
    if (m_nCompanyID > 0) {
        accept();
        return;
    }
    // Reached, for instance, when the box is unticked and no row has been clicked, as m_nCompanyID
    // is then still 0.
    ShowMessageBox(QStringLiteral("선택된 업체가 없습니다. 업체를 선택하세요"), QString(), MB_OK);
}

void CDlgOrderPushReq::UpdateData(bool save)
{
    if (save) {
        m_strSearch = m_pSearch->text();
        m_bDesignated = m_pDesignated->isChecked();
    } else {
        // Only the choice is shown: the check and the filter keep what the
        // operator set.
        m_pName->setText(m_strCompanyName);
        m_pPhone->setText(m_strPhone);
    }
}

bool CDlgOrderPushReq::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyFilter();
            // Reporting the key as handled keeps it from the line edit and from the dialog's own
            // key handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgOrderPushReq::keyPressEvent(QKeyEvent* event)
{
    // Enter outside the filter edit does nothing (no button takes it).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // The other keys keep QDialog's behaviour, such as Escape closing the dialog as rejected.
    QDialog::keyPressEvent(event);
}

int COrderPushDialogs::ChooseHandOverCompany()
{
    CDlgOrderPushReq dlg(m_app, m_pParent);
    dlg.OnInitDialog();
    if (m_app.RunModal(dlg) != QDialog::Accepted)
        return 0;
    // OnRequest accepts only a positive id, so the 0 returned above for a cancelled dialog cannot
    // be mistaken for a company.
    return dlg.m_nCompanyID;
}
