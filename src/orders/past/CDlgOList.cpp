/*
 * Shows a company's past orders of one day, found by a condition, and the log of the order
 * clicked. OnInitDialog fills the company list and the grid columns that the constructor leaves
 * empty. OnSearch loads orders directly for a start or destination text; for a customer or rider
 * it first opens the popup, and OnPopupPicked loads the orders for the chosen key. Both ways end
 * in LoadDayOrders, which works from the selected company, day and condition. OnOrderClick then
 * fills the log grid.
 */
#include "orders/past/CDlgOList.h"

#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAData.h"
#include "controls/CAutoFind.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/LocalTimeZone.h"
#include "services/CPastOrderService.h"
#include "services/CRiderService.h"
#include "orders/past/CRecordDayOrder.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/ColorRef.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>

#include <map>
#include <set>
#include <vector>

namespace {
struct ColumnDef {
    const char* caption;
    int width;
    int align;
    bool visible;
};
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
// The position in the table becomes the column's index in AddColumns, so hidden columns keep their
// place. The array is sized by kCells: with fewer entries than that, the rest would have a null
// caption and width 0.
const ColumnDef kOrderColumns[CRecordDayOrder::kCells] = {
    {"번호", 40, R, true},     {"상태", 60, L, true},     {"공유", 40, L, false},    {"옵션", 40, L, true},
    {"접수회사", 72, L, true}, {"기사", 100, R, true},    {"금액", 55, R, true},     {"입금", 45, R, true},
    {"등급", 45, R, true},     {"연락처", 95, R, true},   {"고객명", 80, L, true},   {"출발정보", 150, L, true},
    {"도착정보", 100, L, true}, {"적요", 120, L, true},   {"접수자", 52, L, true},   {"날짜", 52, C, true},
    {"예약", 52, C, true},     {"접수", 52, C, true},     {"배차", 52, C, true},     {"진행", 52, C, true},
    {"종료", 52, C, true},     {"지역", 52, L, true},     {"콜지사", 60, L, false},
};
const ColumnDef kLogColumns[5] = {
    {"시 간", 80, L, true}, {"상태", 70, C, true}, {"기사", 100, R, true}, {"작업자", 80, L, true},
    {"작업내용", 170, L, true},
};
// Parallel to kConditionNames. The position, not the control id, becomes the button's id in the
// group and so m_nCondition; the order must match the condition values OnSearch switches on.
constexpr int kConditionIds[6] = {1113, 1122, 1123, 1125, 1126, 1127};
constexpr const char* kConditionNames[6] = {"전화번호", "상호/이름", "출발지", "도착지", "기사번호", "기사이름"};

// Passing -1 as fixedWidthColumn matches no index, so each column then gets true as its last
// constructor argument. Column 0 becomes the sort column.
void AddColumns(CReportControl* grid, const ColumnDef* defs, int n, int fixedWidthColumn)
{
    grid->SetHeaderMenuEnabled(false);
    grid->GetView()->setRootIsDecorated(false);
    for (int i = 0; i < n; ++i) {
        auto* c = new CReportColumn(i, QString::fromUtf8(defs[i].caption), defs[i].width, i != fixedWidthColumn);
        c->SetAlignment(defs[i].align);
        grid->AddColumn(c);
        if (!defs[i].visible)
            c->SetVisible(false);
    }
    grid->GetModel()->SetSortColumn(grid->GetModel()->FindColumn(0), false);
}
} // namespace

CDlgOList::CDlgOList(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("과거내역 조회"));
    // Registers a widget under its numeric control id, both as object name and in m_controls.
    auto add = [this](int id, QWidget* w) {
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        return w;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("회사"), this), 0, 0);
    m_pCompanyEdit = new CACEdit(this);
    grid->addWidget(add(782, m_pCompanyEdit), 0, 1);
    m_pMenuButton = new QToolButton(this);
    // a drop-down button without caption: it opens the list of the companies
    m_pMenuButton->setArrowType(Qt::DownArrow);
    m_pMenuButton->setToolTip(QStringLiteral("회사 선택"));
    grid->addWidget(add(400, m_pMenuButton), 0, 2);
    connect(m_pMenuButton, &QToolButton::clicked, this, &CDlgOList::OnCompanyMenu);
    grid->addWidget(new QLabel(QStringLiteral("일자"), this), 0, 3);
    m_pDay = LocalTimeEdit(new QDateEdit(this));
    m_pDay->setCalendarPopup(true);
    m_pDay->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    grid->addWidget(add(717, m_pDay), 0, 4);
    m_pConditions = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kConditionNames[i]), this);
        m_pConditions->addButton(r, i);
        radios->addWidget(add(kConditionIds[i], r));
    }
    // One condition is checked from the start, so checkedId() has a valid index at the first
    // search.
    m_pConditions->button(0)->setChecked(true);
    grid->addLayout(radios, 1, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("조건"), this), 2, 0);
    m_pText = new QLineEdit(this);
    grid->addWidget(add(948, m_pText), 2, 1, 1, 3);
    auto* search = new QPushButton(QStringLiteral("조회"), this);
    search->setDefault(true);
    grid->addWidget(add(432, search), 2, 4);
    connect(search, &QPushButton::clicked, this, &CDlgOList::OnSearch);
    m_pOrders = new CReportControl(this);
    grid->addWidget(add(1000, m_pOrders), 3, 0, 1, 5);
    m_pLog = new CReportControl(this);
    grid->addWidget(add(996, m_pLog), 4, 0, 1, 5);
    // Spare height is shared two to one between the orders and the log.
    grid->setRowStretch(3, 2);
    grid->setRowStretch(4, 1);
    connect(m_pOrders, &CReportControl::rowClicked, this,
            [this](CReportRecord* rec, CReportColumn*) { OnOrderClick(rec); });
    // The application's background; the condition edit on light green.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_app.m_clrBack);
    setPalette(pal);
    setAutoFillBackground(true);
    m_pText->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(234, 252, 207); }"));
    resize(1000, 560);
}

CDlgOList::~CDlgOList()
{
    // Runs while the company edit still exists: child widgets are deleted later, by the base class
    // destructor.
    m_pCompanyEdit->RemoveAllData();
}

QDate CDlgOList::StartDay(const QDateTime& now)
{
    // A day runs from 07:00 to 07:00: at 06:59 on 2 May the result is 1 May, at 07:00 it is 2 May.
    return now.addSecs(-7 * 3600).date();
}

int CDlgOList::Day() const
{
    const QDate d = m_pDay->date();
    // Packs the date into one decimal number: 5 March 2024 becomes 20240000 + 300 + 5 = 20240305.
    return d.year() * 10000 + d.month() * 100 + d.day();
}

void CDlgOList::OnInitDialog(const QDateTime& now)
{
    // The id 782 given here is the one OnACEditNotify tests for.
    m_pCompanyEdit->Init(782, this, m_pMenuButton, QString(), RGB(102, 153, 254), 14, 0);
    m_pPopup = new CAutoFind(this);
    m_pPopup->SetOwner(this);
    m_pDay->setDate(StartDay(now));
    if (const CPloverDoc* doc = m_app.m_pDoc)
        for (const auto& [id, company] : doc->m_mapOurCompany)
            m_pCompanyEdit->AddData(std::make_unique<CAData>(id, company->m_strName));
    // Preselects the application's own company; if the document does not know it, the selection
    // stays as it was.
    SelectCompany(m_app.m_nCompanyCode);
    // Index 9 is the phone column, the only one in the order grid added with the differing last
    // argument.
    AddColumns(m_pOrders, kOrderColumns, CRecordDayOrder::kCells, 9);
    AddColumns(m_pLog, kLogColumns, 5, -1);
    m_pOrders->Populate();
    m_pLog->Populate();
}

// Sets the id, the name and the edit's text and selected value together, so that they agree.
// Without a document, or for an id it does not hold, nothing changes.
void CDlgOList::SelectCompany(int companyID)
{
    const CPloverDoc* doc = m_app.m_pDoc;
    // Without a document the iterator is only a placeholder; the test below checks doc first, so
    // it is never compared.
    const auto it = doc ? doc->m_mapOurCompany.find(companyID) : decltype(doc->m_mapOurCompany.end()){};
    if (!doc || it == doc->m_mapOurCompany.end())
        return;
    m_nCompanyID = companyID;
    m_strCompany = it->second->m_strName;
    m_pCompanyEdit->SetText(m_strCompany);
    m_pCompanyEdit->m_nSelValue = companyID;
}

void CDlgOList::BuildCompanyMenu(QMenu& menu) const
{
    if (const CPloverDoc* doc = m_app.m_pDoc) {
        for (const auto& [id, company] : doc->m_mapOurCompany) {
            QAction* a = menu.addAction(company->m_strName);
            // The id travels in the action's data, from where OnCompanyMenu reads it back.
            a->setData(id);
            a->setCheckable(true);
            a->setChecked(id == m_nCompanyID);
        }
    }
}

void CDlgOList::OnCompanyMenu()
{
    QMenu menu(this);
    BuildCompanyMenu(menu);
    // The menu opens just below the button, shifted 80 pixels to the left.
    const QPoint at = m_pMenuButton->mapToGlobal(QPoint(-80, m_pMenuButton->height()));
    // exec waits for the operator and returns null when the menu is dismissed, which leaves the
    // company unchanged.
    if (QAction* chosen = menu.exec(at))
        SelectCompany(chosen->data().toInt());
}

long CDlgOList::OnACEditNotify(int nCode, int nCtrlId)
{
    // Typing alone does not change the company searched; it is taken over on ACN_ENTER, and only
    // when the edit holds a positive id. Otherwise the previous company stays in force.
    if (nCtrlId == 782 && nCode == ACN_ENTER) {
        const int id = m_pCompanyEdit->m_nSelValue;
        if (id > 0) {
            m_nCompanyID = id;
            m_strCompany = m_pCompanyEdit->GetText();
        }
    }
    return 0;
}

void CDlgOList::ReadControls()
{
    // Only the condition is copied into a member; the day is read through Day() when needed, and
    // the company is kept current by its own handlers.
    m_nCondition = m_pConditions->checkedId();
}

void CDlgOList::ShowPopup(int found)
{
    const QRect edit = m_pText->rect();
    // Places the popup 200 pixels left of the edit and one pixel below it: an edit 24 high at
    // 500,300 puts it at 300,325.
    const QPoint at = m_pText->mapToGlobal(edit.topLeft()) + QPoint(-200, edit.height() + 1);
    m_pPopup->setGeometry(at.x(), at.y(), 368, 150);
    m_pPopup->show();
    // With matches the popup takes the focus for picking; without any, the focus returns to the
    // edit so that the text can be changed.
    if (found > 0)
        m_pPopup->setFocus();
    else
        m_pText->setFocus();
}

void CDlgOList::OnSearch()
{
    ReadControls();
    // The grid is emptied before the input is checked, so orders of the previous search do not
    // stay listed under a new condition.
    m_pOrders->GetModel()->RemoveAllRecords();
    m_pOrders->Populate();
    const QString text = m_pText->text();
    // The orders of a day are looked up by a condition: without one, say so.
    const auto noCondition = [this] {
        AfxMessageBox(QStringLiteral("조회할 조건(전화번호, 상호/이름, 출발지, 도착지, 기사번호 또는 기사이름)을 "
                                     "입력하세요."),
                      MB_ICONINFORMATION);
        m_pText->setFocus();
    };
    switch (m_nCondition) {
    case ByPhone:
    case ByName: {
        const QString s = StripPhone(text);
        // Tested after StripPhone, so input that it reduces to blanks also counts as no condition.
        if (s.trimmed().isEmpty())
            return noCondition();
        if (!m_pPopup)
            m_pPopup = new CAutoFind(this);
        m_pPopup->SetMode(CAutoFind::ModeCustomer);
        // Only candidates are shown here, 2 selecting the search by phone and 3 by name. The
        // orders follow once one of them is picked.
        ShowPopup(m_pPopup->FindCustomer(m_nCondition == ByPhone ? 2 : 3, m_nCompanyID, s));
        break;
    }
    case ByStart:
    case ByDest:
        if (text.trimmed().isEmpty())
            return noCondition();
        // These conditions need no pick: key 0 goes with the text as typed.
        LoadDayOrders(0, text);
        break;
    case ByRiderNumber:
    case ByRiderName: {
        const QString s = StripPhone(text);
        if (s.trimmed().isEmpty())
            return noCondition();
        if (!m_pPopup)
            m_pPopup = new CAutoFind(this);
        m_pPopup->SetMode(CAutoFind::ModeRider);
        const bool byNumber = m_nCondition == ByRiderNumber;
        // A number search passes an empty name and the parsed number, a name search passes the
        // name and 0; the first argument, 0 or 1, tells them apart.
        ShowPopup(m_pPopup->FindRider(byNumber ? 0 : 1, m_nCompanyID, byNumber ? QString() : s,
                                      byNumber ? ParseMoney(s) : 0));
        break;
    }
    default:
        break;
    }
}

long CDlgOList::OnPopupPicked(int wParam, int lParam)
{
    if (!m_pPopup)
        return 0;
    // Hidden before the row is checked, so the popup closes even when nothing valid was picked.
    m_pPopup->hide();
    // A negative wParam stands for the popup's current selection.
    const int row = wParam >= 0 ? wParam : m_pPopup->m_nSel;
    Q_UNUSED(lParam);
    if (row < 0 || row >= m_pPopup->GetItemCount())
        return 0;
    const int key = m_pPopup->GetItemData(row);
    // The item data is the key to search by; rows with 0 or less load nothing, and the order list
    // stays as it is.
    if (key > 0)
        LoadDayOrders(key, QString());
    return 0;
}

// Callers give either a key with an empty text, after a pick, or key 0 with a text, for start and
// destination.
void CDlgOList::LoadDayOrders(int key, const QString& text)
{
    ReadControls();
    CReportModel* model = m_pOrders->GetModel();
    model->RemoveAllRecords();
    // Rows are collected first and turned into records afterwards, so the grade requests are not
    // made from inside the order query's callback.
    std::vector<CObjOrder> rows;
    CPastOrderService(m_app).DayOrders(m_nCompanyID, Day(), m_nCondition, key, text,
                                       [&](const CObjOrder& row) { rows.push_back(row); });
    // 등급: the grade of each order's rider, asked once per rider.
    std::map<int, int> grades;
    CRiderService riders(m_app);
    for (const CObjOrder& row : rows) {
        // Orders without a rider keep grade 0 and cause no request.
        int grade = 0;
        if (row.m_nRiderID > 0) {
            auto it = grades.find(row.m_nRiderID);
            if (it == grades.end()) {
                const CResult<int> r = riders.RiderGrade(row.m_nRiderID);
                // A failed request is stored as 0 too, so that rider is not asked again during
                // this load.
                it = grades.emplace(row.m_nRiderID, r ? r.Value() : 0).first;
            }
            grade = it->second;
        }
        m_pOrders->AddRecord(new CRecordDayOrder(row, m_app.m_pDoc, grade));
    }
    m_pOrders->Populate();
}

void CDlgOList::OnOrderClick(CReportRecord* record)
{
    auto* order = dynamic_cast<CRecordDayOrder*>(record);
    // Covers a null record as well as one of another type.
    if (!order)
        return;
    const int day = Day();
    m_pLog->GetModel()->RemoveAllRecords();
    // A set, so a rider named in several rows is loaded once: rows naming 7, 7 and 9, with only 7
    // unknown to the document, lead to a single LoadRider(7).
    std::set<int> missing;
    CPloverDoc* doc = m_app.m_pDoc;
    const auto log = CPastOrderService(m_app).DayOrderLog(order->OrderID(), day);
    for (const CPastOrderService::tagDayLogRow& r : log.Value()) {
        // Both rider ids of the row are checked, although only nRiderId is given to the record.
        for (int id : {r.nLoadRider, r.nRiderId})
            if (id > 0 && doc && !doc->m_mapRider.count(id))
                missing.insert(id);
        m_pLog->AddRecord(new CRecordDayLog(r.dtWhen, r.nState, r.nRiderId, r.strOperator, r.strDescription));
    }
    if (doc)
        for (int id : missing)
            doc->LoadRider(id);
    // The records were created before the missing riders were loaded, so each is refreshed after
    // the loads and before the grid is populated. The cast relies on this grid holding nothing but
    // CRecordDayLog records.
    CReportModel* model = m_pLog->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        static_cast<CRecordDayLog*>(model->GetRecord(i))->RefreshState();
    m_pLog->Populate();
}
