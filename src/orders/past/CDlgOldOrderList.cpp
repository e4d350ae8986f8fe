/*
 * Searches past orders by the filters on the window, lists them in a grid with a line of totals,
 * and opens a chosen order or its rider actions from the rows. The constructor builds the
 * controls, and OnInitDialog must then run once to fill the columns and combos before a search. A
 * search copies the controls into the members, turns those into a service filter, and passes each
 * row read through AddOrder, which masks, counts and shows it. Grid rows hold bare pointers into
 * m_mapOrder, so rows are always removed before their orders are freed.
 */
#include "orders/past/CDlgOldOrderList.h"

#include "controls/CRecordReportOldOlderList.h"
#include "controls/DocLookup.h"
#include "controls/ExportReportToExcel.h"
#include "controls/ReportColumnFit.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/KindRiderCompany.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "document/CPrivateConnection.h"
#include "mainframe/CDlgKindRider.h"
#include "orders/board/CDlgOrderLog.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/LocalTimeZone.h"
#include "services/CPastOrderService.h"
#include "services/CRiderService.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

namespace {

const QString kSection = QStringLiteral("CDlgOldOrderList");

// An icon of -1 marks a column without one; the value goes to CReportColumn as it stands, like the
// width and alignment.
struct ColumnDef {
    const char* caption;
    int width;
    int align;
    bool visible;
    int icon;
};
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
// The position in this table becomes the column's item index, so the order matters beyond looks:
// OnRowDoubleClick tests for item 0, and OnExcel names columns by number. Inserting an entry in
// the middle shifts both, and kColumnCount must grow with the table.
const ColumnDef kColumns[CDlgOldOrderList::kColumnCount] = {
    {"체크", 18, L, false, 47},     {"급송", 18, L, false, 38},       {"번호", 45, R, true, -1},
    {"접수회사", 72, L, true, -1},  {"상태", 50, C, true, -1},        {"날짜", 52, C, true, -1},
    {"접수", 52, C, true, -1},      {"주문고객", 80, L, true, -1},    {"주문부서", 60, L, true, -1},
    {"주문담당자", 60, L, true, -1}, {"전화번호", 80, L, true, -1},   {"출발지부서", 80, L, true, -1},
    {"출발지담당자", 80, L, true, -1}, {"출발동", 80, L, true, -1},   {"도착동", 80, L, true, -1},
    {"지불", 40, C, true, -1},      {"고객요금", 52, R, true, -1},    {"요금합계", 52, R, true, -1},
    {"운송방법", 40, C, true, -1},  {"차종", 50, C, true, -1},        {"기사", 100, C, true, -1},
    {"기사소속사", 80, L, true, -1}, {"공유", 60, C, true, -1},       {"접수자", 100, L, true, -1},
    {"배차", 52, C, true, -1},      {"진행", 52, C, true, -1},        {"픽업", 52, C, true, -1},
    {"완료", 52, C, true, -1},      {"경로", 40, C, false, -1},       {"탁송요금", 52, R, true, -1},
    {"추가요금", 52, R, false, -1}, {"할인요금", 52, R, false, -1},   {"도착지부서", 80, L, false, -1},
    {"도착지담당자", 80, L, false, -1}, {"적요", 160, L, true, -1},   {"출발지고객", 80, L, false, -1},
    {"도착지고객", 80, L, false, -1}, {"할증", 52, R, false, -1},     {"예약", 52, C, false, -1},
};

// Check box ids by group, in the order of the members.
constexpr int kCarIds[6] = {546, 556, 566, 545, 564, 583};
// Ids, captions and m_nState run in parallel by index: entry 4 is check box 561, caption "진행" and
// m_nState[4]. Reordering one of the three alone makes the search filter by the wrong state. The
// car and payment arrays follow the same rule.
constexpr int kStateIds[9] = {582, 560, 576, 551, 561, 544, 547, 580, 584};
constexpr int kPayIds[6] = {581, 554, 569, 592, 578, 552};
constexpr const char* kCarNames[6] = {"오토", "다마", "라보", "밴", "지하철", "트럭"};
constexpr const char* kStateNames[9] = {"접수", "종료", "예약", "취소", "진행", "배차", "대기", "픽업", "문의"};
constexpr const char* kPayNames[6] = {"선불", "착불", "신용", "이체", "수금", "카드"};

// The environment variable wins over the profile entry. One that is set but empty counts as unset,
// and the fallback is handed on as the profile's default.
QString Setting(const char* env, const QString& key, const QString& fallback)
{
    const QString v = qEnvironmentVariable(env);
    if (!v.isEmpty())
        return v;
    return CProfile::GetProfileString(QStringLiteral("DATABASE"), key, fallback);
}

} // namespace

// The filter members get their values before BuildControls, which creates the date edits from
// m_dtStart and m_dtEnd. Each car, state and payment filter starts switched on.
CDlgOldOrderList::CDlgOldOrderList(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("지난 오더"));
    setSizeGripEnabled(true);
    m_nCar.fill(1);
    m_nState.fill(1);
    m_nPay.fill(1);
    m_dtStart = m_dtEnd = QDate::currentDate();
    BuildControls();
}

CDlgOldOrderList::~CDlgOldOrderList()
{
    // A window whose OnInitDialog never ran has no columns yet; saving then would replace the
    // stored layout with an empty one.
    if (m_bInitialised)
        SaveColumnState();
    // The rows go before the orders they point to.
    m_pGrid->GetModel()->RemoveAllRecords();
    ClearOrders();
}

// Gives null for an id that is not registered or is not a check box. Callers use the result
// without a test, so each id they pass must have been added in BuildControls.
QCheckBox* CDlgOldOrderList::Check(int id) const
{
    return qobject_cast<QCheckBox*>(m_controls.value(id));
}

void CDlgOldOrderList::BuildControls()
{
    // Registers the widget under its id and returns it, so the call can sit inside addWidget.
    // Control and Check find only what went through here.
    auto add = [this](int id, QWidget* w) {
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        return w;
    };
    auto* top = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("기간"), this);
    auto* pl = new QGridLayout(period);
    m_pStart = LocalTimeEdit(new QDateEdit(m_dtStart, period));
    m_pEnd = LocalTimeEdit(new QDateEdit(m_dtEnd, period));
    for (QDateEdit* d : {m_pStart, m_pEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    add(713, m_pStart);
    add(705, m_pEnd);
    pl->addWidget(new QLabel(QStringLiteral("시작"), period), 0, 0);
    pl->addWidget(m_pStart, 0, 1);
    pl->addWidget(new QLabel(QStringLiteral("종료"), period), 1, 0);
    pl->addWidget(m_pEnd, 1, 1);
    pl->addWidget(add(2226, new QCheckBox(QStringLiteral("  백업된 자료"), period)), 2, 0, 1, 2);
    top->addWidget(period);

    // Boxes fill the grid row by row: with 3 columns, index 4 lands in row 4 / 3 = 1, column 4 % 3
    // = 1.
    auto group = [&](const char* title, const int* ids, const char* const* names, int n, int columns) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* gl = new QGridLayout(box);
        for (int i = 0; i < n; ++i) {
            auto* c = new QCheckBox(QString::fromUtf8(names[i]), box);
            c->setChecked(true);
            gl->addWidget(add(ids[i], c), i / columns, i % columns);
        }
        top->addWidget(box);
    };
    group("차종", kCarIds, kCarNames, 6, 2);
    group("상태", kStateIds, kStateNames, 9, 3);
    group("요금", kPayIds, kPayNames, 6, 2);

    auto* lists = new QGroupBox(QStringLiteral("공유"), this);
    auto* ll = new QVBoxLayout(lists);
    m_pShare = new QComboBox(lists);
    ll->addWidget(add(652, m_pShare));
    ll->addWidget(new QLabel(QStringLiteral("회사"), lists));
    m_pCompany = new QComboBox(lists);
    ll->addWidget(add(687, m_pCompany));
    top->addWidget(lists);

    auto* keyword = new QGroupBox(QStringLiteral("키워드"), this);
    auto* kl = new QGridLayout(keyword);
    auto edit = [&](int id) {
        auto* e = new QLineEdit(keyword);
        add(id, e);
        connect(e, &QLineEdit::returnPressed, this, &CDlgOldOrderList::OnSearch);
        return e;
    };
    kl->addWidget(new QLabel(QStringLiteral("출발동:"), keyword), 0, 0);
    kl->addWidget(edit(927), 0, 1);
    kl->addWidget(new QLabel(QStringLiteral("도착동:"), keyword), 1, 0);
    kl->addWidget(edit(826), 1, 1);
    m_pKeywordKind = new QComboBox(keyword);
    kl->addWidget(add(649, m_pKeywordKind), 2, 0);
    kl->addWidget(edit(853), 2, 1);
    top->addWidget(keyword);

    auto* buttons = new QVBoxLayout;
    auto button = [&](int id, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit would
        // then also press one of them, on top of the search that returnPressed already starts.
        b->setAutoDefault(false);
        buttons->addWidget(add(id, b));
        return b;
    };
    connect(button(432, "검   색"), &QPushButton::clicked, this, &CDlgOldOrderList::OnSearch);
    connect(button(493, "엑셀출력"), &QPushButton::clicked, this, &CDlgOldOrderList::OnExcel);
    // reject is overridden to hide the window, so closing keeps the rows, the orders and the
    // filters for the next time it is shown.
    connect(button(2, "닫   기"), &QPushButton::clicked, this, &CDlgOldOrderList::reject);
    top->addLayout(buttons);
    top->addStretch(1);

    m_pGrid = new CReportControl(this);
    add(998, m_pGrid);
    m_pStatus = new QLineEdit(this);
    m_pStatus->setReadOnly(true);
    add(2246, m_pStatus);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pGrid, 1);
    layout->addWidget(m_pStatus);

    // Adding the first item to an empty combo box already changes its index from -1 to 0. The flag
    // keeps that change during InitCombos from running the handler, which would read half-filled
    // controls.
    connect(m_pKeywordKind, &QComboBox::currentIndexChanged, this, [this] {
        if (m_bInitialised)
            OnKeywordKindChanged();
    });
    connect(m_pGrid, &CReportControl::rowRClicked, this,
            [this](CReportRecord* rec, CReportColumn*, const QPoint& pos) { OnRowRightClick(rec, pos); });
    // A double click without a column is passed on as -1, which differs from 0 and therefore still
    // opens the order.
    connect(m_pGrid, &CReportControl::rowDblClicked, this, [this](CReportRecord* rec, CReportColumn* col) {
        OnRowDoubleClick(rec, col ? col->GetItemIndex() : -1);
    });
    connect(m_pGrid, &CReportControl::headerRClicked, this, [this](CReportColumn* col, const QPoint& pos) {
        if (!col)
            return;
        CReportHeaderMenu menu(m_pGrid, col);
        // An id of 0 runs no command.
        if (const int id = menu.Track(pos))
            menu.Execute(id);
    });
    // The application's background; edits on light green.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_app.m_clrBack);
    setPalette(pal);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(234, 252, 207); }"));
    resize(SizeWithinScreen(*this, QSize(1100, 560)));
}

// The order counts: LoadColumnState needs the columns in place, and DoDataExchange(false) needs
// the combo items, since it selects by index and by company id. A second call would append the
// columns and the share and keyword items again.
void CDlgOldOrderList::OnInitDialog()
{
    InitColumns();
    InitCombos();
    LoadColumnState();
    m_bInitialised = true;
    DoDataExchange(false);
}

void CDlgOldOrderList::InitColumns()
{
    CReportModel* model = m_pGrid->GetModel();
    m_pGrid->SetHeaderMenuEnabled(false);
    QTreeView* view = m_pGrid->GetView();
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    // Rows are at least 22 pixels high and grow with the font: a font height of 20 gives 24, one
    // of 15 stays at 22.
    view->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }")
                            .arg(std::max(22, view->fontMetrics().height() + 4)));
    view->header()->setStretchLastSection(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDef& d = kColumns[i];
        // A phone number is shown whole, not cut to "010-5555-…".
        const bool phone = QString::fromUtf8(d.caption) == QStringLiteral("전화번호");
        auto* column = new CReportColumn(i, QString::fromUtf8(d.caption),
                                         phone ? PhoneColumnWidth(m_pGrid, d.width) : d.width, i > 1, d.icon);
        column->SetAlignment(d.align);
        m_pGrid->AddColumn(column);
        // Hidden columns are added like the others, so item indexes do not depend on what is
        // visible.
        if (!d.visible)
            column->SetVisible(false);
    }
    // Looks the column up by item index, so it has to come after the loop that adds them.
    model->SetSortColumn(model->FindColumn(0), false);
}

// The share and keyword choices travel as plain item indexes: DoDataExchange stores currentIndex
// and SearchFilter hands it to the service. Changing the order of these texts changes what is
// searched.
void CDlgOldOrderList::InitCombos()
{
    for (const char* s : {"전체", "자사공유", "타사공유", "자사", "오더넘김"})
        m_pShare->addItem(QString::fromUtf8(s));
    // Index 3 is "자사", the same as the initial value of m_nShare.
    m_pShare->setCurrentIndex(3);
    for (const char* s : {"전체", "고객명", "담당자", "연락처", "기사번호", "기사명", "적요", "접수자", "오더번호"})
        m_pKeywordKind->addItem(QString::fromUtf8(s));
    m_pKeywordKind->setCurrentIndex(0);
    m_pCompany->clear();
    // The item data is the company id, and 0 stands for all companies. Without a document this is
    // the only entry.
    m_pCompany->addItem(QStringLiteral("전체회사"), 0);
    if (const CPloverDoc* doc = m_app.m_pDoc)
        for (const CObjCompany* c : doc->m_arrOurCompany2)
            m_pCompany->addItem(c->m_strName, c->m_nCompanyID);
    m_pCompany->setCurrentIndex(0);
}

// Rebuilds the list from m_mapOurCompany2 and falls back to all companies. The operator's own
// company goes to position 1 whatever its place in the map: ids 3, 7 and 9 with 7 as the own one
// are listed as all, 7, 3, 9. m_nCompanyFilter keeps its value until the controls are next read.
void CDlgOldOrderList::FillCompanyCombo()
{
    m_pCompany->clear();
    m_pCompany->addItem(QStringLiteral("전체회사"), 0);
    if (const CPloverDoc* doc = m_app.m_pDoc) {
        for (const auto& [id, company] : doc->m_mapOurCompany2) {
            if (id == m_app.m_nCompanyCode)
                m_pCompany->insertItem(1, company->m_strName, id);
            else
                m_pCompany->addItem(company->m_strName, id);
        }
    }
    m_pCompany->setCurrentIndex(0);
}

void CDlgOldOrderList::LoadColumnState()
{
    m_pGrid->GetModel()->LoadStateFromProfile(kSection, QStringLiteral("State"));
}

void CDlgOldOrderList::SaveColumnState()
{
    m_pGrid->GetModel()->SaveStateToProfile(kSection, QStringLiteral("State"));
}

// Frees the orders themselves. Rows still in the grid would be left with dangling m_pOrder
// pointers, so callers empty the grid first.
void CDlgOldOrderList::ClearOrders()
{
    m_mapOrder.clear();
}

// The backup check box 2226 has no member and is not part of this exchange; OnSearch reads it
// directly.
void CDlgOldOrderList::DoDataExchange(bool save)
{
    if (save) {
        m_dtStart = m_pStart->date();
        m_dtEnd = m_pEnd->date();
        // Cars and payments share one loop because both groups have six entries; the nine states
        // need their own.
        for (int i = 0; i < 6; ++i) {
            m_nCar[size_t(i)] = Check(kCarIds[i])->isChecked() ? 1 : 0;
            m_nPay[size_t(i)] = Check(kPayIds[i])->isChecked() ? 1 : 0;
        }
        for (int i = 0; i < 9; ++i)
            m_nState[size_t(i)] = Check(kStateIds[i])->isChecked() ? 1 : 0;
        m_nShare = m_pShare->currentIndex();
        // An empty selection has no item data and is stored as 0, all companies.
        m_nCompanyFilter = m_pCompany->currentIndex() >= 0 ? m_pCompany->currentData().toInt() : 0;
        m_nKeywordKind = m_pKeywordKind->currentIndex();
        m_strStartArea = qobject_cast<QLineEdit*>(Control(927))->text();
        m_strDestArea = qobject_cast<QLineEdit*>(Control(826))->text();
        m_strKeyword = qobject_cast<QLineEdit*>(Control(853))->text();
        return;
    }
    m_pStart->setDate(m_dtStart);
    m_pEnd->setDate(m_dtEnd);
    for (int i = 0; i < 6; ++i) {
        Check(kCarIds[i])->setChecked(m_nCar[size_t(i)] != 0);
        Check(kPayIds[i])->setChecked(m_nPay[size_t(i)] != 0);
    }
    for (int i = 0; i < 9; ++i)
        Check(kStateIds[i])->setChecked(m_nState[size_t(i)] != 0);
    m_pShare->setCurrentIndex(m_nShare);
    // The company is restored by id, not by position, because FillCompanyCombo may have reordered
    // the list. An id that is gone selects item 0.
    const int company = m_pCompany->findData(m_nCompanyFilter);
    m_pCompany->setCurrentIndex(company >= 0 ? company : 0);
    {
        // Without the blocker a changed index would call OnKeywordKindChanged, which reads the
        // controls back and clears the three texts before the lines below have written them.
        const QSignalBlocker block(m_pKeywordKind);
        m_pKeywordKind->setCurrentIndex(m_nKeywordKind);
    }
    qobject_cast<QLineEdit*>(Control(927))->setText(m_strStartArea);
    qobject_cast<QLineEdit*>(Control(826))->setText(m_strDestArea);
    qobject_cast<QLineEdit*>(Control(853))->setText(m_strKeyword);
}

// Reading first picks up the new kind and any unsaved changes to the other filters, so writing
// back blanks only the keyword and the two area texts.
void CDlgOldOrderList::OnKeywordKindChanged()
{
    DoDataExchange(true);
    m_strStartArea.clear();
    m_strDestArea.clear();
    m_strKeyword.clear();
    DoDataExchange(false);
}

// Lets a number search tell "no number" from a real 0. The text is compared exactly, so only "0"
// itself yields 0; any other text that parses to 0 yields -1.
int CDlgOldOrderList::KeywordNumber(const QString& text)
{
    const int n = ParseMoney(text);
    return n == 0 && text != QLatin1String("0") ? -1 : n;
}

// Compares the difference in days, not the number of days covered: in a year without a leap day, 1
// January to 2 April is 91 and passes, and 3 April is 92 and is refused.
bool CDlgOldOrderList::RangeTooLong(const QDate& start, const QDate& end)
{
    return start.daysTo(end) > kMaxRangeDays;
}

// The day changes at 04:00:10. An order received on 5 March 2024 at 04:00:09 shifts to 23:59:59 of
// the day before and gives 20240304; one second later it gives 20240305.
int CDlgOldOrderList::BusinessDay(const QDateTime& received)
{
    const QDate d = received.addSecs(-(4 * 3600 + 10)).date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Works on the members alone, so DoDataExchange(true) has to run first for the filter to match the
// screen. The keyword goes along both as text and as a number.
CPastOrderService::tagSearch CDlgOldOrderList::SearchFilter() const
{
    CPastOrderService::tagSearch s;
    s.dtStart = m_dtStart;
    s.dtEnd = m_dtEnd;
    s.nCompanyCode = m_app.m_nCompanyCode;
    s.nKeywordKind = m_nKeywordKind;
    s.strKeyword = m_strKeyword;
    s.nKeywordNumber = KeywordNumber(m_strKeyword);
    s.strStartArea = m_strStartArea;
    s.strDestArea = m_strDestArea;
    s.nCar = m_nCar;
    s.nPay = m_nPay;
    s.nState = m_nState;
    s.nShare = m_nShare;
    s.nCompanyFilter = m_nCompanyFilter;
    return s;
}

// Starts from a copy of the main configuration, so whatever is not overridden here stays as in the
// main connection. A port text that is not a number becomes 0 through toInt.
CDbConfig CDlgOldOrderList::BackupConfig(const CDbConfig& main)
{
    CDbConfig c = main;
    c.host = Setting("CORVANTIS_BACKUP_DB_HOST", QStringLiteral("BackupServer"), main.host);
    c.port = Setting("CORVANTIS_BACKUP_DB_PORT", QStringLiteral("BackupPort"), QString::number(main.port)).toInt();
    c.database = Setting("CORVANTIS_BACKUP_DB_NAME", QStringLiteral("BackupDatabase"), main.database);
    return c;
}

// Compares the order's m_nRef62 with the center, then the operator's own companies, then looks for
// a company whose parent is the operator's. Without a document only the two direct code
// comparisons can succeed.
bool CDlgOldOrderList::KeepsWhole(const CObjOrder& order, const CPloverApp& app, const CPloverDoc* doc)
{
    if (order.m_nRef62 == app.m_company.m_nCenterCode)
        return true;
    // The orders of the operator's own companies too, also for a branch's
    // operator, whose company heads none.
    if (order.m_nRef62 == app.m_nCompanyCode || (doc && doc->IsOwnCompany(order.m_nRef62)))
        return true;
    const CObjCompany* c = doc ? FindInMap(doc->m_mapAllCompany, order.m_nRef62) : nullptr;
    return c && c->m_nParentCode == app.m_nCompanyCode;
}

// Changes the order in place, so it must only be given a copy. m_bOtherCompany stays with the
// order afterwards and is what blocks the double click and the change log entry. Of the amounts
// only the customer charge is set to 0.
void CDlgOldOrderList::MaskOrder(CObjOrder& o)
{
    o.m_bOtherCompany = true;
    o.m_nCustomerCharge = 0;
    for (QString* s : {&o.m_strCustomerPhone, &o.m_strCustomerName, &o.m_strCustomerDept, &o.m_strCustomerPerson,
                       &o.m_strRef45, &o.m_strStartName, &o.m_strStartDept, &o.m_strStartPerson, &o.m_strStartPhone,
                       &o.m_strStartGuide, &o.m_strDestName, &o.m_strDestDept, &o.m_strDestPerson, &o.m_strDestPhone,
                       &o.m_strDestGuide, &o.m_strRemark, &o.m_strStartPhone2, &o.m_strReportText1,
                       &o.m_strReportText2})
        s->clear();
}

// Each customer charge goes to exactly one of the two sums, so creditFares + cashFares equals
// customerFares. A charge of 10000 with pay kind 1 counts as cash, with 2 as credit.
void CDlgOldOrderList::Totals::Add(const CObjOrder& o)
{
    ++count;
    totalFares += o.m_nTotalFare;
    customerFares += o.m_nCustomerCharge;
    consignFees += o.m_nConsignFare;
    extraCharges += o.m_nAddFare;
    discounts += o.m_nDiscount;
    if (o.m_nPayKind > 1)
        creditFares += o.m_nCustomerCharge;
    else
        cashFares += o.m_nCustomerCharge;
}

QString CDlgOldOrderList::Totals::StatusLine() const
{
    // "합계금액" is the customer-fare total, as "고객요금".
    return QStringLiteral("건수: %1건,   합계금액: %2원,   요금합계: %3원,   고객요금: %4원,   신용요금: %5원,   "
                          "현금요금: %6원,   탁송요금: %7원,   추가요금: %8원,   할인요금: %9원")
        .arg(FormatMoney(count), FormatMoney(customerFares), FormatMoney(totalFares), FormatMoney(customerFares),
             FormatMoney(creditFares), FormatMoney(cashFares), FormatMoney(consignFees), FormatMoney(extraCharges),
             FormatMoney(discounts));
}

void CDlgOldOrderList::AddOrder(const CObjOrder& read)
{
    auto copy = std::make_unique<CObjOrder>(read);
    if (!KeepsWhole(*copy, m_app, m_app.m_pDoc))
        MaskOrder(*copy);
    // The sums take the order as read, not the masked copy, so the customer charge of a masked
    // order is part of the totals while its row carries 0.
    m_totals.Add(read);
    CObjOrder* order = copy.get();
    // A repeated id replaces the earlier row with its copy.
    if (auto it = m_mapOrder.find(order->m_nOrderID); it != m_mapOrder.end()) {
        CReportModel* model = m_pGrid->GetModel();
        // Walks backwards so that removing a row does not shift the ones still to be visited. Rows
        // are matched by pointer, which works because the old order is still in the map here.
        for (int i = model->GetRecordCount() - 1; i >= 0; --i) {
            auto* rec = static_cast<CRecordReportOldOlderList*>(model->GetRecord(i));
            if (rec->m_pOrder == it->second.get())
                model->RemoveRecord(rec);
        }
    }
    m_pGrid->AddRecord(new CRecordReportOldOlderList(order, m_app.m_pDoc));
    // The move hands over ownership without moving the object, so the pointer given to the new row
    // stays valid. For a repeated id this assignment frees the old order, which is why its row had
    // to go first.
    m_mapOrder[order->m_nOrderID] = std::move(copy);
}

// Returns false only when the backup connection cannot be opened. A search that finds no rows
// returns true and leaves the grid empty.
bool CDlgOldOrderList::FetchRows(const CPastOrderService::tagSearch& filter, bool backup)
{
    CPrivateConnection conn;
    // Connecting comes before the grid is cleared, so a failure leaves the earlier result on
    // screen.
    if (backup && !conn.Open(BackupConfig(m_app.m_dbConfig))) {
        ShowMessageBox(QStringLiteral("DB접속 실패"), QStringLiteral("오류"), MB_ICONERROR);
        return false;
    }
    m_pGrid->GetModel()->RemoveAllRecords();
    ClearOrders();
    bool busy = false;
    auto add = [&](const CObjOrder& row) {
        // Qt stacks override cursors, so the wait cursor is set once, at the first row, to match
        // the single restore below. Without rows neither happens.
        if (!busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busy = true;
        }
        AddOrder(row);
    };
    if (backup)
        CPastOrderService(m_app, conn.Dbc()).Search(filter, add);
    else
        CPastOrderService(m_app).Search(filter, add);
    if (busy)
        QApplication::restoreOverrideCursor();
    return true;
}

void CDlgOldOrderList::OnSearch()
{
    DoDataExchange(true);
    if (RangeTooLong(m_pStart->date(), m_pEnd->date())) {
        AfxMessageBox(QStringLiteral("지난오더 검색의 최대 범위는 3개월 입니다.\n\n검색 날짜를 재 설정하여 주십시오."));
        return;
    }
    const bool backup = Check(2226)->isChecked();
    Totals totals;
    // AddOrder adds to m_totals, which therefore has to start at zero. The previous sums wait in
    // the local variable and are swapped back if the fetch is refused, keeping them in step with
    // the rows still shown.
    std::swap(m_totals, totals);
    // A refused backup connection keeps the previous rows with their copies.
    if (!FetchRows(SearchFilter(), backup)) {
        std::swap(m_totals, totals);
        return;
    }
    // The grid shows no footer rows; the latest totals record is kept, the
    // status line shows the same sums.
    m_pTotalsRecord = std::make_unique<CRecordOldOrderlist>(m_totals.totalFares, m_totals.count,
                                                            m_totals.customerFares, m_totals.creditFares,
                                                            m_totals.cashFares);
    // Called once after all rows are in, not for each row.
    m_pGrid->Populate();
    m_pStatus->setText(m_totals.StatusLine());
    DoDataExchange(false);
}

void CDlgOldOrderList::OnExcel()
{
    // Without the export right nothing happens at all, including the new search at the end.
    if (!m_app.m_bRightExcel)
        return;
    // The first 50 entries are set, which more than covers the 39 columns; the rest stay 0.
    unsigned char flags[100] = {};
    for (int i = 0; i < 50; ++i)
        flags[i] = 1;
    // In kColumns these positions are customer fare, fare total, consignment fee, extra charge and
    // discount. They must follow any change to the column order.
    for (int i : {16, 17, 29, 30, 31})
        flags[i] = 0;
    ExportReportToExcel(m_pGrid, flags, 1);
    // The search runs again with the filters as last read.
    DoDataExchange(false);
    // Writing the members back first drops filter edits made since they were last read, because
    // OnSearch reads the controls again. The backup check box is not restored, so its present
    // state decides the database.
    OnSearch();
}

COpener<void(QWidget* parent, const CObjOrder& order)> CDlgOldOrderList::s_fnRiderStop{"CDlgOldOrderList::s_fnRiderStop"};

void CDlgOldOrderList::OnRowRightClick(CReportRecord* record, const QPoint& globalPos)
{
    // The cast yields null for no record and for other record types, so a click outside an order
    // row shows no menu.
    auto* row = dynamic_cast<CRecordReportOldOlderList*>(record);
    if (!row || !row->m_pOrder)
        return;
    const CObjOrder& o = *row->m_pOrder;
    const CPloverDoc* doc = m_app.m_pDoc;
    QMenu menu(this);
    // Adds a disabled entry that keeps its command id and names the window in its tooltip.
    auto greyed = [&menu](int id, const char* text, const char* window) {
        QAction* a = menu.addAction(QString::fromUtf8(text));
        a->setData(id);
        a->setEnabled(false);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(text), QString::fromLatin1(window)));
        return a;
    };
    const CObjRider* rider = doc ? FindInMap(doc->m_mapRider, o.m_nRiderID) : nullptr;
    const CObjCompany* riderCompany = rider ? FindInMap(doc->m_mapAllCompany, rider->m_nCompanyID) : nullptr;
    // The two rider marks are offered only for a rider whose company belongs to another center. If
    // the rider or that company is not in the document, they are left out.
    if (riderCompany && riderCompany->m_nCenterCode != m_app.m_company.m_nCenterCode && IsKindRiderCompany(m_app)) {
        const int riderID = o.m_nRiderID;
        for (const bool kind : {true, false}) {
            QAction* a = menu.addAction(kind ? QStringLiteral("친절기사 등록") : QStringLiteral("불친절기사 등록"));
            a->setData(int(kind ? CmdKindRider : CmdUnkindRider));
            connect(a, &QAction::triggered, this, [this, riderID, kind] { OnKindRider(riderID, kind); });
        }
    }
    if (s_fnRiderStop) {
        QAction* stop = menu.addAction(QStringLiteral("기사사용제한"));
        stop->setData(int(CmdRiderStop));
        // The action keeps its own copy, because a new search frees the orders in m_mapOrder. The
        // other actions capture plain ids for the same reason.
        const CObjOrder order(o);
        connect(stop, &QAction::triggered, this, [this, order] { s_fnRiderStop(parentWidget(), order); });
    } else {
        greyed(CmdRiderStop, "기사사용제한", "CDlgStopAdd");
    }
    if (!o.m_bOtherCompany) {
        QAction* log = menu.addAction(QStringLiteral("오더 변경이력"));
        log->setData(int(CmdOrderLog));
        const QDate today = QDate::currentDate();
        // 0 stands for an order whose business day equals today's date, 1 for an older one.
        const int day = BusinessDay(o.m_dtReceive) == today.year() * 10000 + today.month() * 100 + today.day() ? 0 : 1;
        const int orderID = o.m_nOrderID;
        connect(log, &QAction::triggered, this,
                [this, orderID, day] { CDlgOrderLog::Open(m_app, parentWidget(), orderID, day); });
    }
    // A replacement runner takes the place of exec. The menu is local, so its actions can only
    // fire before this function returns.
    if (m_fnRunMenu) {
        m_fnRunMenu(menu, globalPos);
        return;
    }
    menu.exec(globalPos);
}

// There are three outcomes: a failed call ends silently, a refused check shows its message, and a
// passed check opens the window in the chosen mode. If that window reports false, the no-rider
// text is shown.
void CDlgOldOrderList::OnKindRider(int riderID, bool kind)
{
    const CResult<int> check = CRiderService(m_app).CheckKindMark(riderID, kind);
    // A failed check has been logged: no registration on it.
    if (check.CallFailed())
        return;
    if (!check) {
        ShowMessageBox(check.Message(), QString(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!CDlgKindRider::Open(m_app, this, riderID, kind ? CDlgKindRider::ModeKind : CDlgKindRider::ModeUnkind, 0))
        ShowMessageBox(CDlgKindRider::NoRiderText(), QString(), MB_OK | MB_ICONWARNING);
}

void CDlgOldOrderList::OnRowDoubleClick(CReportRecord* record, int itemIndex)
{
    auto* row = dynamic_cast<CRecordReportOldOlderList*>(record);
    // Masked orders cannot be opened, and a double click in the first column, "체크", is ignored.
    if (!row || !row->m_pOrder || row->m_pOrder->m_bOtherCompany || itemIndex == 0)
        return;
    const CObjOrder& o = *row->m_pOrder;
    // an order open already comes to the front instead of opening twice
    if (m_fnBringOrderToFront && m_fnBringOrderToFront(o.m_nOrderID))
        return;
    const CPloverDoc* doc = m_app.m_pDoc;
    if (doc && FindInMap(doc->m_mapRider, o.m_nRiderID)) {
        if (!doc->m_mapOurCompany.count(o.m_nCompanyID)) {
            AfxMessageBox(QStringLiteral("타회사의 오더는 열수 없습니다."));
            return;
        }
    } else {
        AfxMessageBox(QStringLiteral("기사정보를 가져올 수 없습니다.."));
    }
    // With no opener set, or none of its windows available, the double click ends here.
    CDlgOrderNew* w = m_fnTakeOrderWindow ? m_fnTakeOrderWindow() : nullptr;
    if (!w)
        return;
    w->m_nOrderId = o.m_nOrderID;
    w->m_nState = w->m_nStateSeen = o.m_nState;
    const QDate today = QDate::currentDate();
    // Decides which of the two load calls is used, by the same day rule as the log entry in the
    // row menu.
    const bool isToday = BusinessDay(o.m_dtReceive) == today.year() * 10000 + today.month() * 100 + today.day();
    w->m_bPastOrder = !isToday;
    // An order that cannot be read gives its window back to the pool.
    if (!(isToday ? w->LoadOrder() : w->LoadPastOrder())) {
        // Both steps are needed: the reset removes what was set above, and clearing m_bInUse makes
        // the window available again.
        w->ResetForm();
        w->m_bInUse = false;
        return;
    }
    if (isToday) {
        w->m_bFromPastList = true;
    } else {
        // These controls are disabled for an older order only; an id the window does not have is
        // skipped.
        for (int id : {462, 2079, 429})
            if (QWidget* b = w->Control(id))
                b->setEnabled(false);
    }
    if (QTabWidget* tab = w->Tab())
        tab->setCurrentIndex(0);
    w->show();
    // A pooled window may already be visible behind others, where show alone would not bring it
    // forward.
    w->raise();
    w->activateWindow();
}
