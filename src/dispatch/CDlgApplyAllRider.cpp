/*
 * Shows a grid of riders and sends one change to every ticked one: either a single field of a
 * settings form, or an amount of money to book. The constructor builds the controls of both modes
 * and registers them by id in m_controls; the first show then reads m_nMode, so a caller sets the
 * mode before showing the dialog. Both actions read the whole form through DoDataExchange(true),
 * ask the operator, and call CRiderService rider by rider. A refusal does not stop the loop; the
 * refused riders are listed in one box at the end, and each success is published to the document.
 */
#include "dispatch/CDlgApplyAllRider.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordRiderGongji.h"
#include "controls/CheckIcon.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/CReportRow.h"
#include "platform/MessageBox.h"
#include "services/CDispatchService.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>

namespace {

// Dialog units of the window's font to pixels.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

// Order-visibility boxes and their bits.
struct ViewBox {
    int id;
    const char* text;
    int bit;
};
// Each bit is a power of two, so the checked boxes add up without clashing: 오토, 라보 and 카드 give 1 +
// 4 + 64 = 69. The table order is the order on screen, while the ids follow no order, so look a
// box up by its id and not by its position.
const ViewBox kViewBoxes[] = {{543, "오토", 1}, {555, "다마", 2},   {567, "라보", 4}, {590, "밴", 8},
                              {564, "지하철", 16}, {583, "트럭", 32}, {552, "카드", 64}};

// A rate edit with its unit box (0 "%", 1 "원").
struct Rate {
    // Added to IDC_APPLY_FIRST this gives the id of the row's 적용 button: field 12 has button 370.
    int field;
    const char* label;
    int edit;
    int unit;
};
// The rows are drawn from top to bottom in this order. The numbers skip 16, 21 and 22, which
// belong to fields laid out elsewhere in BuildSettingsForm. The edit and unit ids are repeated in
// the table of DoDataExchange, which ties them to the members of the settings, so a change of an
// id has to be made in both.
const Rate kRates[] = {
    {12, "자사 현금 수수료 ", 845, 644},  {13, "공유 현금 수수료", 936, 677}, {14, "자사 현금 트럭/밴", 846, 645},
    {15, "공유 현금 트럭/밴", 937, 678}, {17, "자사 신용 수수료", 2082, 2083}, {18, "공유 신용 수수료", 938, 679},
    {19, "자사 신용 트럭/밴", 848, 647}, {20, "공유 신용 트럭/밴", 939, 680}, {23, "자사 현금 지하철", 940, 681},
    {24, "자사 신용 지하철", 941, 683},  {25, "공유 현금 지하철", 942, 684}, {26, "공유 신용 지하철", 943, 685},
};

// The eight checked rates in the order of their checks: value, unit, limit, warning.
struct RateCheck {
    // Pointers to members let RateProblem run one loop over the settings instead of a separate
    // test for each rate.
    int CRiderService::tagRiderBulkSettings::*value;
    int CRiderService::tagRiderBulkSettings::*unit;
    // The highest percentage still accepted: with 24, a rate of 24 passes and 25 fails.
    int limit;
    const char* warning;
};
using S = CRiderService::tagRiderBulkSettings;
// Where several rates are over their limits, the order here decides which warning the operator
// sees first.
const RateCheck kRateChecks[] = {
    {&S::nOwnCash, &S::nOwnCashUnit, 100, "자사콜 현금 수수료 비율을 100이하로 설정하세요."},
    {&S::nOtherCash, &S::nOtherCashUnit, 24, "공유 현금 수수료 비율을 24이하로 설정하세요."},
    {&S::nOwnTruckCash, &S::nOwnTruckCashUnit, 100, "자사트럭콜 현금 수수료 비율을 100이하로 설정하세요."},
    {&S::nOtherTruckCash, &S::nOtherTruckCashUnit, 24, "공유 트럭콜 현금 수수료 비율을 24이하로 설정하세요."},
    {&S::nOwnCredit, &S::nOwnCreditUnit, 100, "자사콜 신용 수수료 비율을 100이하로 설정하세요."},
    {&S::nOtherCredit, &S::nOtherCreditUnit, 24, "공유 신용 수수료 비율을 24이하로 설정하세요."},
    {&S::nOwnTruckCredit, &S::nOwnTruckCreditUnit, 100, "자사트럭콜 신용 수수료 비율을 100이하로 설정하세요."},
    {&S::nOtherTruckCredit, &S::nOtherTruckCreditUnit, 24, "공유트럭콜 신용 수수료 비율을 24이하로 설정하세요."},
};

// The position in the list is the value kept in nPayKind. FillWithdrawDays tests for index 1, 주납입,
// and FillChoices clamps to 0 to 4, so inserting or moving an entry means changing both.
const char* const kPayKinds[] = {"월납입", "주납입", "선충전", "후납입", "건수납"};
// nWithdrawDay holds the position, so 월요일 is 0 and 일요일 is 6.
const char* const kWeekdays[] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일", "일요일"};
// nCarType holds the position, 0 for 오토바이 up to 5 for 트럭; the clamp in FillChoices relies on there
// being six entries.
const char* const kVehicles[] = {"오토바이", "다마스", "라보", "밴", "지하철", "트럭"};

constexpr int kGridColCheck = 0;

} // namespace

// The mode is still at its default here, because a caller can set m_nMode only once the object
// exists. So both sets of controls are made now, and OnInitDialog picks between them later.
CDlgApplyAllRider::CDlgApplyAllRider(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("기사정보 일괄적용"));
    resize(Dlu(0, 0, 608, 254).size());
    CPloverApp::PaintDialogBackground(this);

    auto* all = new QCheckBox(QStringLiteral("전체선택"), this);
    all->setObjectName(QString::number(IDC_ALL));
    all->setGeometry(Dlu(4, 6, 60, 10));
    m_controls.insert(IDC_ALL, all);
    // The clicked signal comes from the operator's own click and not from setChecked in code, so
    // setting the box from code would leave the rows alone.
    connect(all, &QCheckBox::clicked, this, [this] { OnCheckAll(); });

    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));
    m_grid->setGeometry(Dlu(3, 23, 194, 228));
    // With header clicks off, the rows stay sorted by the 사번 column that LoadRiders sets.
    m_grid->SetSortOnHeaderClick(false);
    // The position is the image index: 0 is the empty box and 1 the ticked one. The model gets a
    // pointer to this member, so the list has to stay alive while the model uses it.
    m_icons = {CheckIcon(false), CheckIcon(true)};
    m_grid->GetModel()->SetImageList(&m_icons);
    connect(m_grid, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn* c) { OnClickGrid(r, c); });

    BuildSettingsForm();
    BuildChargeControls();
}

CDlgApplyAllRider::~CDlgApplyAllRider()
{
    // The grid outlives the icons by the base class's destructor.
    m_grid->GetModel()->SetImageList(nullptr);
}

// Lays out the form in dialog units. Each helper makes a control, names it after its id and,
// labels apart, enters it in m_controls, which is how Combo, Edit and Check find it afterwards.
// The running y moves down one row at a time, so a new row shifts those below it.
void CDlgApplyAllRider::BuildSettingsForm()
{
    (new QGroupBox(QStringLiteral("요금 관리"), this))->setGeometry(Dlu(203, 0, 399, 203));
    (new QGroupBox(QStringLiteral("배차 제한"), this))->setGeometry(Dlu(203, 208, 399, 43));

    auto label = [this](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        // Two units lower than the row, so that a text 9 high sits in the middle of a control 12
        // high.
        l->setGeometry(Dlu(x, y + 2, w, 9));
        return l;
    };
    auto edit = [this](int id, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setGeometry(Dlu(x, y, w, 12));
        m_controls.insert(id, e);
        return e;
    };
    auto combo = [this](int id, int x, int y, int w) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::number(id));
        c->setGeometry(Dlu(x, y, w, 12));
        m_controls.insert(id, c);
        return c;
    };
    auto check = [this](int id, const QString& text, int x, int y, int w) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::number(id));
        c->setGeometry(Dlu(x, y, w, 12));
        m_controls.insert(id, c);
        return c;
    };
    // The button id carries the field number, and OnApply subtracts the base again. Field 27 gets
    // 358 + 27 = 385, which is IDC_APPLY_LAST.
    auto apply = [this](int field, int x, int y) {
        const int id = IDC_APPLY_FIRST + field;
        auto* b = new QPushButton(QStringLiteral("적용"), this);
        b->setObjectName(QString::number(id));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit
        // could then press one of them.
        b->setAutoDefault(false);
        b->setGeometry(Dlu(x, y, 26, 12));
        m_controls.insert(id, b);
        // The id is captured by value, since the local variable is gone by the time the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, id] { OnApply(id); });
    };

    // Left column of 요금 관리.
    const int lx = 208, cx = 262, bx = 372;
    int y = 10;
    const int step = 15;
    label(QStringLiteral("그           룹"), lx, y, 52);
    combo(IDC_GROUP, cx, y, 106);
    apply(0, bx, y);
    y += step;
    label(QStringLiteral("차           종"), lx, y, 52);
    combo(IDC_VEHICLE, cx, y, 106);
    apply(1, bx, y);
    y += step;
    label(QStringLiteral("오 더 보 임"), lx, y, 52);
    // Four boxes to a row: i = 5 lands in column 1 of the second row, at x = 262 + 27 = 289 and 12
    // units further down.
    for (int i = 0; i < 7; ++i) {
        const ViewBox& v = kViewBoxes[i];
        check(v.id, QString::fromUtf8(v.text), cx + (i % 4) * 27, y + (i / 4) * 12, 27);
    }
    apply(2, bx, y);
    // The boxes above take two lines, so this row needs 12 units more than the usual step.
    y += step + 12;
    check(570, QStringLiteral("사  용  제  한"), lx, y, 100);
    apply(5, bx, y);
    y += step;
    check(558, QStringLiteral("문자수신 거부"), lx, y, 100);
    apply(6, bx, y);
    y += step;
    label(QStringLiteral("납 입  방 법"), lx, y, 52);
    auto* payKind = combo(IDC_PAY_KIND, cx, y, 52);
    // This signal also fires when code changes the index, which is why FillChoices blocks it while
    // it fills the box.
    connect(payKind, &QComboBox::currentIndexChanged, this, [this] { OnPayKindChanged(); });
    combo(IDC_WITHDRAW_DAY, cx + 54, y, 52);
    apply(7, bx, y);
    y += step;
    const struct {
        int field;
        const char* text;
        int id;
    } amounts[] = {{9, "납    입    금", 789}, {10, "일    차    감", 944}, {11, "추 가  차 감", 722}, {16, "기본충전금", 844}};
    for (const auto& a : amounts) {
        label(QString::fromUtf8(a.text), lx, y, 52);
        edit(a.id, cx, y, 90);
        label(QStringLiteral("원"), cx + 92, y, 12);
        apply(a.field, bx, y);
        y += step;
    }
    check(559, QStringLiteral("즉시출금 사용"), lx, y, 100);
    apply(27, bx, y);

    // Right column: the rates.
    const int rx = 405, rcx = 470, rbx = 570;
    // The right column starts again at the top. Its twelve rows run from y = 10 to 10 + 11 * 15 =
    // 175, inside the group box that ends at 203.
    y = 10;
    for (const Rate& r : kRates) {
        label(QString::fromUtf8(r.label), rx, y, 64);
        edit(r.edit, rcx, y, 58);
        combo(r.unit, rcx + 60, y, 36);
        apply(r.field, rbx, y);
        y += step;
    }

    // 배차 제한.
    y = 218;
    // One button covers two edits here: the minutes and the number of orders of a delay are
    // applied together as one field.
    const struct {
        int field;
        const char* text;
        int minutes;
        int orders;
    } delays[] = {{3, "자 사 지 연", 858, 857}, {4, "공 유 지 연", 860, 859}};
    for (const auto& d : delays) {
        label(QString::fromUtf8(d.text), lx, y, 52);
        edit(d.minutes, cx, y, 36);
        label(QStringLiteral("분"), cx + 38, y, 12);
        edit(d.orders, cx + 52, y, 36);
        label(QStringLiteral("건"), cx + 90, y, 12);
        apply(d.field, bx, y);
        y += step;
    }
    // Back to the first line of the group, because the two counts stand to the right of the two
    // delays.
    y = 218;
    const struct {
        int field;
        const char* text;
        int id;
    } counts[] = {{21, "자 사 건 수", 2177}, {22, "공 유 건 수", 2178}};
    for (const auto& c : counts) {
        label(QString::fromUtf8(c.text), rx, y, 64);
        edit(c.id, rcx, y, 58);
        label(QStringLiteral("건"), rcx + 60, y, 12);
        apply(c.field, rbx, y);
        y += step;
    }
}

// These controls are placed in pixels and not in dialog units, to fit the layout OnInitDialog
// makes for the charge mode. In the settings mode they stay hidden, but DoDataExchange still reads
// them, so they have to exist in both modes.
void CDlgApplyAllRider::BuildChargeControls()
{
    auto* amount = new QComboBox(this);
    amount->setObjectName(QString::number(IDC_AMOUNT));
    // The operator may type an amount that is not among the listed ones.
    amount->setEditable(true);
    amount->setGeometry(12, 12, 120, 24);
    auto* kind = new QComboBox(this);
    kind->setObjectName(QString::number(IDC_KIND));
    kind->setGeometry(138, 12, 80, 24);
    auto* charge = new QPushButton(QStringLiteral("입금"), this);
    charge->setObjectName(QString::number(IDC_CHARGE));
    charge->setAutoDefault(false);
    charge->setGeometry(224, 12, 79, 24);
    connect(charge, &QPushButton::clicked, this, [this] { OnCharge(); });
    auto* memoLabel = new QLabel(QStringLiteral("메모"), this);
    memoLabel->setObjectName(QString::number(IDC_MEMO_LABEL));
    memoLabel->setGeometry(315, 40, 60, 16);
    auto* memo = new QLineEdit(this);
    memo->setObjectName(QString::number(IDC_MEMO));
    memo->setGeometry(315, 60, 280, 24);
    for (QWidget* w : std::initializer_list<QWidget*>{amount, kind, charge, memoLabel, memo}) {
        // The key is read back from the object name, so a control added to this list needs its
        // numeric id as its name. An explicit hide keeps it out of sight when the dialog itself is
        // shown.
        m_controls.insert(w->objectName().toInt(), w);
        w->hide();
    }
}

void CDlgApplyAllRider::showEvent(QShowEvent* event)
{
    // Runs on the first show only, so hiding and showing the dialog again keeps the ticks and the
    // typed values.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

// Fills the controls once the mode is known. FillWithdrawDays comes after FillChoices because it
// reads the chosen pay kind, and it has to be called outright because FillChoices holds back the
// signal that would otherwise trigger it.
void CDlgApplyAllRider::OnInitDialog()
{
    m_bInitialised = true;
    QComboBox* kind = Combo(IDC_KIND);
    kind->clear();
    // The second argument is the value that is booked, and it differs from the position: 일비 is the
    // third entry but stands for 6. DoDataExchange therefore reads the item data and not the
    // index.
    kind->addItem(QStringLiteral("현금"), 0);
    kind->addItem(QStringLiteral("송금"), 1);
    kind->addItem(QStringLiteral("일비"), 6);
    kind->addItem(QStringLiteral("기타"), 7);
    kind->setCurrentIndex(0);
    if (m_nMode == ModeCharge) {
        setWindowTitle(QStringLiteral("기사 일괄 충전"));
        // Only the rider side stays.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->geometry().x() >= Dlu(203, 0, 0, 0).x())
                w->hide();
        // From the constructor's 912 x 412 pixels this gives 607 x 524. The height is the grid's
        // top at 60, its 452 pixels and a margin of 12; a window that is already taller keeps its
        // height.
        resize(width() - 305, std::max(height(), 60 + 452 + 12));
        m_grid->setGeometry(12, 60, 291, 452);
        // The amount row takes the top: 전체선택 goes under it, over the grid.
        Control(IDC_ALL)->setGeometry(12, 38, 120, 20);
        QComboBox* amount = Combo(IDC_AMOUNT);
        amount->clear();
        for (int won = 10000; won <= 100000; won += 10000)
            amount->addItem(QString::number(won));
        // Adding the first item selects it, so the selection is taken away again and the operator
        // has to choose or type an amount.
        amount->setCurrentIndex(-1);
        // The memo and its label start at x = 315, beyond the 304 from which the loop above hides
        // everything, so showing these controls has to come after that loop.
        for (int id : {int(IDC_AMOUNT), int(IDC_KIND), int(IDC_CHARGE), int(IDC_MEMO), int(IDC_MEMO_LABEL)})
            Control(id)->show();
        amount->setFocus();
    }
    LoadRiders();
    FillChoices();
    LoadDispatchGroups();
    FillWithdrawDays();
}

// Rebuilds columns and rows from the riders of the document. The charge mode shows a balance in
// place of the state and asks the server for it rider by rider, so its opening time grows with the
// number of riders.
void CDlgApplyAllRider::LoadRiders()
{
    CReportModel* model = m_grid->GetModel();
    model->RemoveAllRecords();
    model->RemoveAllColumns();
    const bool charge = m_nMode == ModeCharge;
    // Column numbers matter to other methods: OnClickGrid compares with the tick column, and
    // RiderLine reads items 1 and 2 as number and name.
    auto* tick = new CReportColumn(kGridColCheck, QStringLiteral("체크"), 18, false, 1, false);
    m_grid->AddColumn(tick);
    auto* number = m_grid->AddColumn(new CReportColumn(1, QStringLiteral("사번"), 50, false));
    m_grid->AddColumn(new CReportColumn(2, QStringLiteral("기사명"), charge ? 130 : 150, false));
    m_grid->AddColumn(new CReportColumn(3, charge ? QStringLiteral("콜비") : QStringLiteral("상태"), charge ? 70 : 50,
                                        false));
    model->SetSortColumn(number, true);
    // Without a document the grid keeps its columns and stays empty.
    if (CPloverDoc* doc = m_app.m_pDoc) {
        CRiderService riders(m_app);
        for (const auto& [id, rider] : doc->m_mapPaneRider) {
            if (!rider)
                continue;
            if (!charge) {
                m_grid->AddRecord(new CRecordRiderGongji(rider.get()));
                continue;
            }
            // The fee shown is the rider's balance as the server holds it.
            const CResult<int> fee = riders.RiderBalance(rider->m_nRiderID);
            m_grid->AddRecord(
                new CRecordRiderGongji(rider->m_nRiderID, rider->m_strName, rider->m_nRiderNo, fee.Value()));
        }
    }
    // Comes last, when the records and the sort column are both in place.
    m_grid->Populate();
}

void CDlgApplyAllRider::FillChoices()
{
    QComboBox* payKind = Combo(IDC_PAY_KIND);
    {
        // Without this, the first addItem would select index 0 and run OnPayKindChanged, which
        // stores 0 in nPayKind and nWithdrawDay. A kind of 3 would be lost before the line that
        // restores it.
        const QSignalBlocker block(payKind);
        payKind->clear();
        for (const char* k : kPayKinds)
            payKind->addItem(QString::fromUtf8(k));
        payKind->setCurrentIndex(std::clamp(m_settings.nPayKind, 0, 4));
    }
    for (const Rate& r : kRates) {
        QComboBox* unit = Combo(r.unit);
        unit->clear();
        unit->addItems({QStringLiteral("%"), QStringLiteral("원")});
        // Index 0 is the percent sign, the unit for which RateProblem applies its limits.
        unit->setCurrentIndex(0);
    }
    QComboBox* vehicle = Combo(IDC_VEHICLE);
    vehicle->clear();
    for (const char* v : kVehicles)
        vehicle->addItem(QString::fromUtf8(v));
    vehicle->setCurrentIndex(std::clamp(m_settings.nCarType, 0, 5));
}

// Offers weekdays for the weekly kind and the days 1 to 31 for the others. What is kept is the
// position and not the day itself, so 15일 is stored as 14.
void CDlgApplyAllRider::FillWithdrawDays()
{
    QComboBox* days = Combo(IDC_WITHDRAW_DAY);
    days->clear();
    days->setEnabled(true);
    if (Combo(IDC_PAY_KIND)->currentIndex() == 1) {
        for (const char* d : kWeekdays)
            days->addItem(QString::fromUtf8(d));
    } else {
        for (int d = 1; d <= 31; ++d)
            days->addItem(QStringLiteral("%1일").arg(d));
    }
    // Both branches add items, so the upper bound is 6 or 30 and never negative. A stored 20
    // becomes 6 when the list holds weekdays.
    days->setCurrentIndex(std::clamp(m_settings.nWithdrawDay, 0, days->count() - 1));
}

void CDlgApplyAllRider::LoadDispatchGroups()
{
    QComboBox* groups = Combo(IDC_GROUP);
    groups->clear();
    // The prompt carries 0, which is what DoDataExchange stores while no group is chosen. It is
    // also the only entry left when the call fails.
    groups->addItem(QStringLiteral("배차 그룹 선택"), 0);
    const auto rows = CDispatchService(m_app).BaechaGroups();
    if (rows)
        for (const CDispatchService::tagBaechaGroup& g : rows.Value())
            groups->addItem(g.strName, g.nGroupID);
    groups->setCurrentIndex(0);
}

void CDlgApplyAllRider::OnPayKindChanged()
{
    m_settings.nPayKind = Combo(IDC_PAY_KIND)->currentIndex();
    // A position in one list means something else in the other: 14 is 15일 among the days, but
    // there is no such weekday. So the day goes back to the first entry before the list is
    // refilled.
    m_settings.nWithdrawDay = 0;
    FillWithdrawDays();
}

// With true it copies the whole form into the members; with false it only sets the vehicle box
// from the settings. OnApply and OnCharge both call it with true first, so what they send is what
// stands in the form at that moment.
void CDlgApplyAllRider::DoDataExchange(bool save)
{
    Settings& s = m_settings;
    if (!save) {
        Combo(IDC_VEHICLE)->setCurrentIndex(s.nCarType);
        return;
    }
    s.nBaechaGroup = Combo(IDC_GROUP)->currentData().toInt();
    // A combo box without a selection reports -1, which is stored as 0 here and for the other
    // boxes below.
    s.nCarType = std::max(0, Combo(IDC_VEHICLE)->currentIndex());
    // Cleared first because the loop only adds bits; a box unchecked since the last read would
    // otherwise keep its bit.
    s.nViewRange = 0;
    for (const ViewBox& v : kViewBoxes)
        if (Check(v.id)->isChecked())
            s.nViewRange |= v.bit;
    s.nOwnDelayMin = EditInt(858);
    s.nOwnDelayCount = EditInt(857);
    s.nShareDelayMin = EditInt(860);
    s.nShareDelayCount = EditInt(859);
    s.bLimit = Check(570)->isChecked() ? 1 : 0;
    s.bSmsRefuse = Check(558)->isChecked() ? 1 : 0;
    s.nPayKind = std::max(0, Combo(IDC_PAY_KIND)->currentIndex());
    s.nWithdrawDay = std::max(0, Combo(IDC_WITHDRAW_DAY)->currentIndex());
    s.nPayAmount = EditMoney(789);
    s.nDayDeduct = EditMoney(944);
    s.nExtraDeduct = EditMoney(722);
    // Pairs each member with the same control ids that kRates uses to draw the row. A wrong id
    // here would put one rate's number into another without any error.
    const struct {
        int Settings::*value;
        int Settings::*unit;
        int edit;
        int box;
    } rates[] = {
        {&S::nOwnCash, &S::nOwnCashUnit, 845, 644},           {&S::nOtherCash, &S::nOtherCashUnit, 936, 677},
        {&S::nOwnTruckCash, &S::nOwnTruckCashUnit, 846, 645}, {&S::nOtherTruckCash, &S::nOtherTruckCashUnit, 937, 678},
        {&S::nOwnCredit, &S::nOwnCreditUnit, 2082, 2083},     {&S::nOtherCredit, &S::nOtherCreditUnit, 938, 679},
        {&S::nOwnTruckCredit, &S::nOwnTruckCreditUnit, 848, 647},
        {&S::nOtherTruckCredit, &S::nOtherTruckCreditUnit, 939, 680},
        {&S::nOwnSubwayCash, &S::nOwnSubwayCashUnit, 940, 681},
        {&S::nOtherSubwayCash, &S::nOtherSubwayCashUnit, 942, 684},
        {&S::nOwnSubwayCredit, &S::nOwnSubwayCreditUnit, 941, 683},
        {&S::nOtherSubwayCredit, &S::nOtherSubwayCreditUnit, 943, 685},
    };
    for (const auto& r : rates) {
        // The edit holds a percentage or an amount in won, and both are read the same way; only
        // the unit tells them apart.
        s.*r.value = EditMoney(r.edit);
        s.*r.unit = std::max(0, Combo(r.box)->currentIndex());
    }
    s.nBaseCharge = EditMoney(844);
    s.nOwnLimit = EditInt(2177);
    s.nShareLimit = EditInt(2178);
    s.strLoginName = m_app.m_strLoginName;
    s.bInstantWithdraw = Check(559)->isChecked() ? 1 : 0;

    m_strAmount = Combo(IDC_AMOUNT)->currentText();
    m_nChargeKind = Combo(IDC_KIND)->currentData().toInt();
    m_strMemo = Edit(IDC_MEMO)->text();
}

// Looks only at rates whose unit is percent. For 공유 현금, 25 with "%" gives the warning, while 3000
// with "원" passes. It reads nothing but its argument, so it can be called without a dialog.
QString CDlgApplyAllRider::RateProblem(const Settings& s)
{
    for (const RateCheck& c : kRateChecks)
        if (s.*c.unit == 0 && s.*c.value > c.limit)
            return QString::fromUtf8(c.warning);
    return QString();
}

// Leaves out grid rows whose record is of another type. The pointers belong to records in the
// grid, so do not keep them across LoadRiders, which removes every record.
QVector<CRecordRiderGongji*> CDlgApplyAllRider::Rows() const
{
    QVector<CRecordRiderGongji*> rows;
    const CReportModel* model = m_grid->GetModel();
    for (int i = 0; i < model->GetRowCount(); ++i)
        if (auto* row = dynamic_cast<CRecordRiderGongji*>(model->GetRow(i)->GetRecord()))
            rows.push_back(row);
    return rows;
}

QString CDlgApplyAllRider::RiderLine(const CRecordRiderGongji& row, const QString& reason)
{
    const CReportRecordItem* number = row.GetItem(1);
    // An item that is absent yields an empty text, so the reason is still shown. A full line reads
    // like "12 name: reason".
    const CReportRecordItem* name = row.GetItem(2);
    return QStringLiteral("%1 %2: %3")
        .arg(number ? number->GetCaption(nullptr) : QString(), name ? name->GetCaption(nullptr) : QString(), reason);
}

void CDlgApplyAllRider::OnApply(int buttonId)
{
    // Button 370 gives field 12, 자사 현금 수수료.
    const int field = buttonId - IDC_APPLY_FIRST;
    DoDataExchange(true);
    // All the checked rates are tested whichever button was pressed, so a rate over its limit also
    // stops the 적용 of an unrelated row.
    const QString problem = RateProblem(m_settings);
    if (!problem.isEmpty()) {
        AfxMessageBox(problem, MB_ICONEXCLAMATION);
        return;
    }
    // The second button, Cancel, is the default, so a stray Enter changes nothing.
    if (AfxMessageBox(QStringLiteral("적용하시겠습니까?"), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    CRiderService riders(m_app);
    QStringList refused;
    CPloverDoc* doc = m_app.Document();
    for (CRecordRiderGongji* row : Rows()) {
        if (!row->m_bChecked)
            continue;
        // The whole form goes along with each call, and the field number says which part of it is
        // meant.
        const CResult<int> r = riders.ApplyAllRider(field, row->m_nRiderKey, m_settings);
        if (!r)
            refused << RiderLine(*row, r.Message());
        else if (doc) // the lists that show the rider read him again
            doc->Changes().Publish(CRiderChange{row->m_nRiderKey, RiderContent});
    }
    // The ticks are left as they are, so another field can be applied to the same riders straight
    // away.
    if (!refused.isEmpty())
        AfxMessageBox(QStringLiteral("다음 기사에게는 적용되지 않았습니다.\n\n%1").arg(refused.join(QLatin1Char('\n'))),
                      MB_ICONEXCLAMATION);
}

void CDlgApplyAllRider::OnCheckAll()
{
    const bool on = Check(IDC_ALL)->isChecked();
    for (CRecordRiderGongji* row : Rows())
        row->SetChecked(on);
    // One redraw after the loop shows all the changed rows together.
    m_grid->RedrawControl();
}

void CDlgApplyAllRider::OnClickGrid(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordRiderGongji*>(record);
    // A click outside the tick column, or on a record of another type, leaves the tick alone.
    if (!row || !column || column->GetItemIndex() != kGridColCheck)
        return;
    row->SetChecked(!row->m_bChecked);
    m_grid->RedrawControl();
}

// Books the same amount to each ticked rider in turn. Bookings already made stay when a later one
// is refused, so the ticks are used to keep track of who is still open.
void CDlgApplyAllRider::OnCharge()
{
    DoDataExchange(true);
    const int amount = ParseMoney(m_strAmount);
    // A negative amount takes money off: the server refuses each rider it
    // may not (another company's, or too small a balance), named below.
    if (amount == 0) {
        AfxMessageBox(QStringLiteral("충전금을 입력하세요"));
        return;
    }
    // The extra question starts at 1,000,000 won; 999,999 goes straight to the normal confirmation
    // below.
    if (amount > 999999
        && AfxMessageBox(QStringLiteral("충전금이 백만원 이상입니다.\n\n계속 하시겠습니까?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES)
        return;
    if (AfxMessageBox(QStringLiteral("금액:   %1 원\r\n입금 하시겠습니까?").arg(FormatMoney(amount)),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    m_strMemo = Edit(IDC_MEMO)->text();
    CRiderService riders(m_app);
    QStringList refused;
    for (CRecordRiderGongji* row : Rows()) {
        if (!row->m_bChecked)
            continue;
        const CResult<int> r = riders.Deposit(row->m_nRiderKey, m_nChargeKind, amount, m_app.m_nCompanyCode,
                                              m_app.m_strUserName, m_strMemo);
        if (r) {
            // A charged rider is not charged again by another click.
            row->SetChecked(false);
            if (CPloverDoc* doc = m_app.Document())
                doc->Changes().Publish(CRiderChange{row->m_nRiderKey, RiderContent});
            continue;
        }
        refused << RiderLine(*row, r.Message().isEmpty() ? QStringLiteral("서버와 통신 중 오류가 발생했습니다.")
                                                         : r.Message());
    }
    m_grid->RedrawControl();
    if (!refused.isEmpty()) {
        AfxMessageBox(QStringLiteral("다음 기사는 충전되지 않았습니다.\n\n%1").arg(refused.join(QLatin1Char('\n'))),
                      MB_ICONEXCLAMATION);
        // The dialog stays open with the refused riders still ticked, so a second click on 입금
        // tries only those again.
        return;
    }
    accept();
}

// This and the two lookups below return null for an id that is not registered or belongs to
// another kind of control. The callers use the result unchecked, so pass only ids that the build
// methods registered with that type.
QComboBox* CDlgApplyAllRider::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QLineEdit* CDlgApplyAllRider::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QCheckBox* CDlgApplyAllRider::Check(int id) const { return qobject_cast<QCheckBox*>(Control(id)); }

// Text that is not a plain whole number counts as 0, an empty edit included. "1,000" is 0 as well,
// so edits that hold money go through EditMoney.
int CDlgApplyAllRider::EditInt(int id) const
{
    return Edit(id)->text().trimmed().toInt();
}

int CDlgApplyAllRider::EditMoney(int id) const { return ParseMoney(Edit(id)->text()); }
