/*
 * Shows one owner's mileage balance with the entries of a chosen period, and posts an amount
 * entered by hand. The constructor only builds the widgets; columns, type choices and data come in
 * OnInitDialog, which has to run once, after the owner's id and business flag are set. A search or
 * a credit first reads the editable fields into the members, and a successful credit writes the
 * form back and searches again, so the balance and the grid follow the posting.
 */
#include "customers/CDlgMileage.h"

#include "controls/CRecordMileage.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>

namespace {

struct MileageColumn {
    const char* caption;
    int width;
    int align;
};
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
// The position in this table becomes the column index, so the order here goes with the order of
// the values OnSearch hands to CRecordMileage. The last width is only a starting value, because
// the last column stretches.
const MileageColumn kColumns[] = {{"날짜", 90, L}, {"금액", 60, R}, {"합계", 60, R}, {"타입", 40, C}, {"메모", 200, L}};

// The control id in decimal becomes the object name, so a field can be looked up by it, for
// example "789" for the amount.
QLineEdit* Edit(QWidget* parent, int id, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setReadOnly(readOnly);
    return e;
}

QDateEdit* DatePicker(QWidget* parent, int id)
{
    auto* d = LocalTimeEdit(new QDateEdit(parent));
    d->setObjectName(QString::number(id));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

} // namespace

CDlgMileage::CDlgMileage(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("적립하기"));
    auto* layout = new QVBoxLayout(this);

    auto* info = new QGroupBox(QStringLiteral("적립 정보"), this);
    auto* form = new QGridLayout(info);
    m_editName = Edit(info, IDC_NAME, true);
    m_editPhone = Edit(info, IDC_PHONE, true);
    m_editDept = Edit(info, IDC_DEPT, true);
    m_editBalance = Edit(info, IDC_BALANCE, true);
    m_editAmount = Edit(info, IDC_AMOUNT, false);
    // The range takes in negative numbers, so -500 can be entered as well as 500.
    m_editAmount->setValidator(new QIntValidator(INT_MIN, INT_MAX, m_editAmount));
    m_editMemo = Edit(info, IDC_MEMO, false);
    m_editMemo->setMaxLength(255);
    m_labelDept = new QLabel(QStringLiteral("부서"), info);
    m_labelDept->setObjectName(QString::number(IDC_DEPT_LABEL));
    form->addWidget(new QLabel(QStringLiteral("상호"), info), 0, 0);
    form->addWidget(m_editName, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("전화"), info), 0, 2);
    form->addWidget(m_editPhone, 0, 3);
    form->addWidget(m_labelDept, 1, 0);
    form->addWidget(m_editDept, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("적립"), info), 1, 2);
    form->addWidget(m_editBalance, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("금액"), info), 2, 0);
    form->addWidget(m_editAmount, 2, 1);
    form->addWidget(new QLabel(QStringLiteral(" 메모"), info), 2, 2);
    form->addWidget(m_editMemo, 2, 3);
    layout->addWidget(info);

    auto* search = new QGroupBox(QStringLiteral("적립금 조회"), this);
    auto* searchLayout = new QVBoxLayout(search);
    auto* filter = new QHBoxLayout;
    m_dateFrom = DatePicker(search, IDC_FROM);
    m_dateTo = DatePicker(search, IDC_TO);
    m_comboType = new QComboBox(search);
    m_comboType->setObjectName(QString::number(IDC_TYPE));
    auto* searchButton = new QPushButton(QStringLiteral("검색"), search);
    searchButton->setObjectName(QString::number(IDC_SEARCH));
    // A focused auto-default button would take over Enter; with it off, 입금 stays the dialog's
    // default.
    searchButton->setAutoDefault(false);
    filter->addWidget(new QLabel(QStringLiteral("기간"), search));
    filter->addWidget(m_dateFrom);
    filter->addWidget(new QLabel(QStringLiteral("~"), search));
    filter->addWidget(m_dateTo);
    filter->addWidget(new QLabel(QStringLiteral("타입"), search));
    filter->addWidget(m_comboType);
    filter->addWidget(searchButton);
    searchLayout->addLayout(filter);
    m_pGrid = new CReportControl(search);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    searchLayout->addWidget(m_pGrid, 1);
    layout->addWidget(search, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* credit = new QPushButton(QStringLiteral("입금"), this);
    credit->setObjectName(QString::number(IDC_CREDIT));
    // Enter in a text field presses this button and so posts the amount; with the amount at 0,
    // OnCredit stops before the service call.
    credit->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    close->setAutoDefault(false);
    buttons->addWidget(credit);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(searchButton, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(credit, &QPushButton::clicked, this, [this] { OnCredit(); });
    // Closing ends with Rejected even after a successful credit, so the result code does not tell
    // whether the balance changed.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgMileage::~CDlgMileage() = default;

void CDlgMileage::OnInitDialog()
{
    m_pGrid->SetHeaderMenuEnabled(false);
    m_pGrid->SetSortOnHeaderClick(false);
    m_pGrid->GetView()->setRootIsDecorated(false);
    m_pGrid->GetView()->header()->setStretchLastSection(true);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        auto* column = new CReportColumn(i, QString::fromUtf8(kColumns[i].caption), kColumns[i].width, true);
        column->SetAlignment(kColumns[i].align);
        m_pGrid->AddColumn(column);
    }
    // The index of the chosen entry goes to SearchMileage unchanged as the kind, so the order of
    // these entries must stay in step with m_nType.
    m_comboType->addItems({QStringLiteral("전체"), QStringLiteral("오더"), QStringLiteral("입금")});
    m_nType = 0;

    // No row (or a failed read) leaves the texts empty and the balance 0.
    const auto owner = CCustomerService(m_app).MileageOwner(m_nCustomerID, m_nBiz);
    if (owner) {
        m_nMileage = owner->nBalance;
        m_strPhone = FormatPhone(owner->strPhone);
        m_strDept = owner->strDept;
        m_strName = owner->strName;
    }
    m_dtTo = QDate::currentDate();
    // Seven days back from today: on 8 March the period starts on 1 March.
    m_dtFrom = m_dtTo.addDays(-7);
    if (m_nBiz)
        m_labelDept->setText(QStringLiteral("담당자"));
    // Must come before OnSearch, which begins by reading the form; otherwise the pickers' initial
    // dates would replace the period just set.
    writeControls();
    OnSearch();
}

void CDlgMileage::readControls()
{
    // Empty text or a lone minus sign converts to 0, which OnCredit treats as no amount.
    m_nAmount = m_editAmount->text().toInt();
    m_strMemo = m_editMemo->text();
    m_dtFrom = m_dateFrom->date();
    m_dtTo = m_dateTo->date();
    m_nType = m_comboType->currentIndex();
}

void CDlgMileage::writeControls()
{
    m_editName->setText(m_strName);
    m_editPhone->setText(m_strPhone);
    m_editDept->setText(m_strDept);
    // Formatted for display only; readControls does not parse it back, so m_nMileage remains the
    // source of the balance.
    m_editBalance->setText(FormatMoney(m_nMileage));
    m_editAmount->setText(QString::number(m_nAmount));
    m_editMemo->setText(m_strMemo);
    m_dateFrom->setDate(m_dtFrom);
    m_dateTo->setDate(m_dtTo);
    m_comboType->setCurrentIndex(m_nType);
}

void CDlgMileage::OnSearch()
{
    readControls();
    // The old rows go first, so the grid holds one result and repeated searches do not pile up.
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto entries = CCustomerService(m_app).SearchMileage(m_nCustomerID, m_nType, m_dtFrom, m_dtTo, m_nBiz);
    for (const CCustomerService::tagMileageEntry& e : entries.Value())
        m_pGrid->AddRecord(new CRecordMileage(e.dtWhen, e.nAmount, e.nTotal, e.nKind, e.strMemo));
    m_pGrid->Populate();
}

void CDlgMileage::OnCredit()
{
    readControls();
    // Only 0 is refused here; a negative amount goes on to the service.
    if (m_nAmount == 0) {
        AfxMessageBox(QStringLiteral("금액을 입력하세요"));
        return;
    }
    const CResult<int> r = CCustomerService(m_app).SetMileage(m_nCustomerID, m_nAmount, m_app.m_nCompanyCode,
                                                              m_app.m_nUserID, m_strMemo, m_nBiz);
    if (!r) {
        // The balance shown and read back stays the last one known; the
        // amount and memo stay for another try.
        AfxMessageBox(r.Message(), MB_ICONWARNING);
        return;
    }
    // The service's return value replaces the balance; nothing is added up here.
    m_nMileage = r.Value();
    // Amount and memo are reset and written to the form before OnSearch, whose readControls would
    // otherwise load the posted values back into the members. After this a second press finds 0
    // and posts nothing.
    m_nAmount = 0;
    m_strMemo.clear();
    writeControls();
    OnSearch();
}
