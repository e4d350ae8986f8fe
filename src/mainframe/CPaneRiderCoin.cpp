/*
 * Shows the account movements of one rider and books deposits for that rider. LoadLedger and
 * OnDeposit both work on the base class's rider key and on members that readControls copies from
 * the widgets, so each calls it before using them. A deposit goes through local checks, a
 * confirmation and the service; success is published to the document's listeners, and the ledger
 * is then loaded again. Construction ends in OnInitDialog, which loads straight away if a rider is
 * already set.
 */
#include "mainframe/CPaneRiderCoin.h"

#include "controls/ExportReportToExcel.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "mainframe/CRecordRiderCoinList.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CRiderService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {
// Index i stands for the same kind here, in kKindCaptions, in m_checks, in the flag arrays of
// readControls and writeControls, and in the order of the tagRiderCoinKinds initializer.
// Reordering one means reordering them all, or a tick would filter another kind.
const int kKindIds[5] = {CPaneRiderCoin::IDC_KIND_OUT, CPaneRiderCoin::IDC_KIND_IN, CPaneRiderCoin::IDC_KIND_ORDER,
                         CPaneRiderCoin::IDC_KIND_REORDER, CPaneRiderCoin::IDC_KIND_DAILY};
const char* const kKindCaptions[5] = {"출금", "입금", "오더", "재접", "일비"};
} // namespace

CPaneRiderCoin::CPaneRiderCoin(CPloverApp& app, QWidget* parent) : CPaneRiderPicker(app, IDD, parent)
{
    CreateControls(QStringLiteral("기사\n검색"), Dlu(78, 24, 33, 32), true);
    SetGridDlu(Dlu(4, 58, 371, 326));
    setMinimumSize(Dlu(0, 0, 379, 120).size());

    auto label = [this](const QString& text, const QRect& dlu) {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(dlu);
    };
    label(QStringLiteral("금액"), Dlu(196, 7, 23, 14));
    m_comboAmount = new QComboBox(this);
    m_comboAmount->setObjectName(QString::number(IDC_AMOUNT));
    m_comboAmount->setEditable(true);
    // A typed amount is used but not added to the list, which keeps its ten presets from 10000 to
    // 100000.
    m_comboAmount->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 10; ++i)
        m_comboAmount->addItem(QString::number(i * 10000));
    m_comboAmount->setGeometry(Dlu(223, 7, 52, 14));
    // The editable combo and its inner line edit are separate objects, so both are watched;
    // OnEnter takes Enter from either one as a request to deposit.
    m_comboAmount->installEventFilter(this);
    m_comboAmount->lineEdit()->installEventFilter(this);
    m_comboKind = new QComboBox(this);
    m_comboKind->setObjectName(QString::number(IDC_KIND));
    m_comboKind->setGeometry(Dlu(276, 7, 38, 14));
    m_btnDeposit = new QPushButton(QStringLiteral("입금"), this);
    m_btnDeposit->setObjectName(QString::number(IDC_DEPOSIT));
    m_btnDeposit->setGeometry(Dlu(315, 4, 60, 17));
    connect(m_btnDeposit, &QPushButton::clicked, this, &CPaneRiderCoin::OnDeposit);
    label(QStringLiteral("메모"), Dlu(196, 24, 23, 14));
    m_editMemo = new QLineEdit(this);
    m_editMemo->setObjectName(QString::number(IDC_MEMO));
    m_editMemo->setMaxLength(2047);
    m_editMemo->setGeometry(Dlu(223, 24, 151, 14));
    for (int i = 0; i < 5; ++i) {
        m_checks[i] = new QCheckBox(QString::fromUtf8(kKindCaptions[i]), this);
        m_checks[i]->setObjectName(QString::number(kKindIds[i]));
        // The boxes stand 32 units apart with the last one moved left by one, giving x = 201, 233,
        // 265, 297 and 328.
        m_checks[i]->setGeometry(Dlu(201 + 32 * i - (i == 4 ? 1 : 0), 44, 32, 10));
    }
    connect(m_btnExcel, &QPushButton::clicked, this, &CPaneRiderCoin::OnExcel);
    OnInitDialog();
}

// Looks the id up in kKindIds and returns the box at the same index, or null for an id that is not
// one of the five.
QCheckBox* CPaneRiderCoin::KindBox(int id) const
{
    for (int i = 0; i < 5; ++i)
        if (kKindIds[i] == id)
            return m_checks[i];
    return nullptr;
}

void CPaneRiderCoin::OnInitDialog()
{
    m_btnExcel->setEnabled(m_app.m_bRightExcel);
    struct Col {
        const char* caption;
        int width;
        int align;
    };
    const Col cols[] = {{"입금일자", 106, CReportColumn::AlignLeft}, {"구분", 35, CReportColumn::AlignLeft},
                        {"금액", 55, CReportColumn::AlignRight},     {"잔액", 60, CReportColumn::AlignRight},
                        {"접수회사", 80, CReportColumn::AlignLeft},  {"출발지", 50, CReportColumn::AlignLeft},
                        {"도착지", 50, CReportColumn::AlignLeft},    {"접수일자", 65, CReportColumn::AlignLeft},
                        {"메모", 400, CReportColumn::AlignLeft}};
    for (int i = 0; i < 9; ++i) {
        auto* c = new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width, false);
        c->SetAlignment(cols[i].align);
        m_wndReport->AddColumn(c);
    }
    m_wndReport->ShowGroupBox(true);
    CReportModel* model = m_wndReport->GetModel();
    model->SetSortColumn(model->GetColumn(0), false);
    m_wndReport->Populate();
    m_dateFrom->setDate(MonthStart(QDate::currentDate()));
    m_dateTo->setDate(QDate::currentDate());
    FillKindCombo();
    // Puts the member defaults, all five kinds ticked, into the boxes. It has to come before
    // LoadLedger: that calls readControls, which would otherwise copy the boxes' initial unticked
    // state over the flags.
    writeControls();
    if (m_nRiderKey > 0) {
        LoadRiderInfo();
        LoadLedger();
    }
}

void CPaneRiderCoin::FillKindCombo()
{
    m_comboKind->clear();
    // The item data is the kind code sent with a deposit. The codes have gaps, so OnDeposit reads
    // the data and not the index: the third entry has index 2 but sends 6.
    m_comboKind->addItem(QStringLiteral("현금"), 0);
    m_comboKind->addItem(QStringLiteral("송금"), 1);
    m_comboKind->addItem(QStringLiteral("일비"), 6);
    m_comboKind->addItem(QStringLiteral("기타"), 7);
    m_comboKind->setCurrentIndex(0);
}

void CPaneRiderCoin::readControls()
{
    CPaneRiderPicker::readControls();
    int* flags[5] = {&m_bKindOut, &m_bKindIn, &m_bKindOrder, &m_bKindReorder, &m_bKindDaily};
    for (int i = 0; i < 5; ++i)
        *flags[i] = m_checks[i]->isChecked() ? 1 : 0;
    m_strAmount = m_comboAmount->currentText();
    m_strMemo = m_editMemo->text();
}

void CPaneRiderCoin::writeControls()
{
    CPaneRiderPicker::writeControls();
    const int flags[5] = {m_bKindOut, m_bKindIn, m_bKindOrder, m_bKindReorder, m_bKindDaily};
    for (int i = 0; i < 5; ++i)
        m_checks[i]->setChecked(flags[i] != 0);
    m_comboAmount->setEditText(m_strAmount);
    m_editMemo->setText(m_strMemo);
}

QString CPaneRiderCoin::RangeFrom(const QDate& from) { return from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00"); }

QString CPaneRiderCoin::RangeTo(const QDate& to)
{
    // addDays carries over month and year ends, so a last day of 2024-03-31 gives "2024-04-01
    // 07:00".
    return to.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 07:00");
}

void CPaneRiderCoin::LoadLedger()
{
    readControls();
    const QDate from = m_dateFrom->date();
    const QDate to = m_dateTo->date();
    if (!m_nRiderKey) {
        AfxMessageBox(QStringLiteral("기사를 검색해 주세요."));
        return;
    }
    // The old rows go only once a rider is known; the refusal above leaves the grid untouched.
    m_wndReport->GetModel()->RemoveAllRecords();

    const tagRiderCoinKinds kinds{m_bKindOut, m_bKindIn, m_bKindOrder, m_bKindReorder, m_bKindDaily};
    const CResult<tagRiderCoinLedger> ledger = CRiderService(m_app).CoinLedger(RangeFrom(from), RangeTo(to),
                                                                              m_nRiderKey, kinds);
    // Held in 64 bits while adding, then bounded to the int range for the totals record, so a
    // large sum stops at the limit instead of wrapping.
    qint64 sum = 0;
    for (const tagRiderCoinRow& r : ledger->rows) {
        m_wndReport->AddRecord(new CRecordRiderCoinList(r.dtWhen, m_nRiderKey, r.nKind, r.nAmount, r.nBalance, r.strMemo,
                                                        r.strCompany, r.strStart, r.strDest, r.nDay));
        sum += r.nAmount;
    }
    // The balance is taken from the service and not worked out from the rows, which cover just the
    // chosen period and the ticked kinds. The amount beside it in the totals record is the sum of
    // the listed rows, so the two need not agree.
    const int returned = ledger->nBalance;
    m_nBalance = returned;
    // A null date and -1 for both rider key and kind set the totals record apart from a movement.
    m_wndReport->AddRecord(new CRecordRiderCoinList(QDateTime(), -1, -1, int(qBound(qint64(INT_MIN), sum, qint64(INT_MAX))),
                                                    returned, QString(), QString(), QString(), QString(), 0));
    m_wndReport->Populate();
}

void CPaneRiderCoin::OnDeposit()
{
    if (m_nRiderKey <= 0) {
        AfxMessageBox(QStringLiteral("기사를 선택해 주세요"));
        return;
    }
    readControls();
    const QString question = QStringLiteral("금액:   %1 원\r\n입금 하시겠습니까?").arg(m_strAmount);
    const int amount = ParseMoney(m_strAmount);
    if (amount == 0) {
        AfxMessageBox(QStringLiteral("충전금을 입력하세요"));
        return;
    }
    // Checked before the question is asked, so a user without the right is not made to confirm a
    // deposit that would be refused. The text comes from the service class, which keeps the
    // wording in one place.
    if (!m_app.m_bRightRiderCharge) {
        AfxMessageBox(CRiderService::DepositRefusal(-1), MB_ICONWARNING);
        return;
    }
    // The second button, No, is the default. Enter in the amount box leads here, so a repeated
    // Enter declines instead of booking.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const int kind = m_comboKind->currentData().toInt();
    const CResult<int> deposit =
        CRiderService(m_app).Deposit(m_nRiderKey, kind, amount, m_app.m_nCompanyCode, m_app.m_strUserName, m_strMemo);
    // Shown whenever the result carries text. Whether the change is published depends on the
    // result's success, not on this message.
    if (!deposit.Message().isEmpty())
        AfxMessageBox(deposit.Message(), MB_ICONWARNING);
    // The lists that show the rider's balance read it again.
    if (CPloverDoc* doc = m_app.Document(); deposit && doc)
        doc->Changes().Publish(CRiderChange{m_nRiderKey, RiderContent});
    // Runs after a failed deposit too, so the grid is read afresh either way. LoadLedger takes the
    // inputs in again and writeControls puts the same values back, so amount and memo stay filled
    // in.
    LoadLedger();
    writeControls();
}

bool CPaneRiderCoin::OnEnter(QObject* watched)
{
    if (watched == m_comboAmount || watched == m_comboAmount->lineEdit()) {
        OnDeposit();
        // True reports the key as handled; Enter in other fields is left to the base class.
        return true;
    }
    return CPaneRiderPicker::OnEnter(watched);
}

void CPaneRiderCoin::OnExcel()
{
    if (!m_app.m_bRightExcel)
        return;
    std::array<unsigned char, 16> flags{};
    flags.fill(1);
    flags[2] = 0;
    flags[3] = 0;
    ExportReportToExcel(m_wndReport, flags, 1);
}
