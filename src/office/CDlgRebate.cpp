/*
 * Runs the refund dialog of one company: a form that registers a request through COfficeService,
 * and a grid of its requests, one of which can be sent again to the bank relay. Open sets the
 * company before OnInitDialog, which loads the bank details and then the rows. A click on a row
 * decides whether the resend button works. SendRefundTelegram starts the relay client and returns;
 * the outcome comes later to OnRelayFinished, which stores a changed result code and reloads the
 * grid. m_strSentNo and m_strSentCode carry the sent request across that gap.
 */
#include "office/CDlgRebate.h"

#include "controls/ReportGridFrame.h"
#include "core/BankRelayTelegram.h"
#include "core/CBankRelayClient.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "office/CRecordSendMoneyResult.h"
#include "platform/CProfile.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CSecretStore.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

const char* const CDlgRebate::kRelayHostKey = "BANK_RELAY_HOST";
const char* const CDlgRebate::kRelayCodeKey = "BANK_RELAY_CODE";
const char* const CDlgRebate::kRelayNameKey = "BANK_RELAY_NAME";

namespace {

struct Column {
    const char* caption;
    int width;
    int align;
};
// The position in this table becomes the column index in OnInitDialog, and the order matches the
// AddItem calls of CRecordSendMoneyResult. Change both together, or captions and cells no longer
// agree.
const Column kColumns[] = {{"요청일시", 80, CReportColumn::AlignCenter}, {"은행", 70, CReportColumn::AlignCenter},
                           {"계좌번호", 110, CReportColumn::AlignLeft},  {"예금주", 50, CReportColumn::AlignLeft},
                           {"금액", 60, CReportColumn::AlignLeft},      {"결과", 65, CReportColumn::AlignLeft}};

const QColor kBack(237, 247, 254);
const QColor kAmountBack(244, 224, 213);
const QColor kEditBack(234, 252, 207);

QString Setting(const char* key)
{
    return CProfile::GetProfileString(QStringLiteral("SETTING"), QString::fromLatin1(key)).trimmed();
}

// Changes one role in a copy of the widget's palette, so its other colours stay. The auto fill
// makes a plain widget paint its own background in that colour.
void Paint(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Packs a date into one int that sorts by day: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 =
// 20240305. An invalid date gives 0, as Qt returns 0 for its parts, and so sorts before today.
int DayNumber(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

} // namespace

CDlgRebate::CDlgRebate(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("환급 요청"));
    setSizeGripEnabled(true);
    Paint(this, QPalette::Window, kBack);

    auto* form = new QGridLayout;
    // Builds one row of the form and enters label and field in m_controls under their ids.
    // Control() finds widgets only through that hash, so a widget left out of it would come back
    // as null.
    auto addRow = [&](int row, int labelId, const char* caption, int editId, bool readOnly, bool won) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QString::number(labelId));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(editId));
        edit->setReadOnly(readOnly);
        // Read-only fields take the dialog's own background, so that only the fields open to
        // typing stand out.
        Paint(edit, QPalette::Base, readOnly ? kBack : (editId == IDC_AMOUNT ? kAmountBack : kEditBack));
        form->addWidget(label, row, 0);
        form->addWidget(edit, row, 1);
        if (won)
            form->addWidget(new QLabel(QStringLiteral("원"), this), row, 2);
        m_controls.insert(labelId, label);
        m_controls.insert(editId, edit);
        return edit;
    };
    addRow(0, 1174, "환급가능금액", IDC_REFUNDABLE, true, true);
    addRow(1, 1168, "요청금액", IDC_AMOUNT, false, true)->setAlignment(Qt::AlignRight);
    addRow(2, 1169, "은        행", IDC_BANK, true, false);
    addRow(3, 1170, "계좌번호", IDC_ACCOUNT, true, false);
    addRow(4, 1171, "예  금  주", IDC_HOLDER, true, false);
    addRow(5, IDC_CONTACT_LABEL, "연락받을번호", IDC_CONTACT, false, false);
    // The contact row is hidden but must exist: readControls and writeControls go through its
    // field without a null check.
    Control(IDC_CONTACT_LABEL)->hide();
    Control(IDC_CONTACT)->hide();
    QFont big(QStringLiteral("굴림"));
    big.setPixelSize(21);
    big.setBold(true);
    Control(IDC_AMOUNT)->setFont(big);
    Control(IDC_REFUNDABLE)->setFont(big);

    auto button = [this](int id, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could
        // then click one. keyPressEvent keeps the same rule for the dialog itself.
        b->setAutoDefault(false);
        m_controls.insert(id, b);
        return b;
    };
    auto* requestButtons = new QHBoxLayout;
    requestButtons->addStretch(1);
    requestButtons->addWidget(button(IDC_REQUEST, "확 인"));
    requestButtons->addWidget(button(IDC_CLOSE, "닫기"));
    form->addLayout(requestButtons, 6, 0, 1, 3);
    form->setRowStretch(7, 1);

    auto* results = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("환급 결과"), this);
    title->setObjectName(QStringLiteral("1173"));
    results->addWidget(title);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    results->addWidget(m_pGrid, 1);
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addStretch(1);
    gridButtons->addWidget(button(IDC_REFRESH, "갱신"));
    gridButtons->addWidget(button(IDC_RESEND, "재요청"));
    results->addLayout(gridButtons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(results, 1);

    // No row has been clicked yet; OnRequestClick enables the button.
    Control(IDC_RESEND)->setEnabled(false);
    m_pRelay = new CBankRelayClient(this);
    connect(m_pRelay, &CBankRelayClient::finished, this, &CDlgRebate::OnRelayFinished);
    connect(qobject_cast<QPushButton*>(Control(IDC_REQUEST)), &QPushButton::clicked, this, [this] { OnRequest(); });
    connect(qobject_cast<QPushButton*>(Control(IDC_CLOSE)), &QPushButton::clicked, this, &QDialog::reject);
    connect(qobject_cast<QPushButton*>(Control(IDC_REFRESH)), &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(qobject_cast<QPushButton*>(Control(IDC_RESEND)), &QPushButton::clicked, this,
            [this] { SendRefundTelegram(); });
    connect(m_pGrid, &CReportControl::rowClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnRequestClick(record); });
    resize(750, 230);
}

CDlgRebate::~CDlgRebate() = default;

void CDlgRebate::Open(CPloverApp& app, QWidget* parent, int companyID, int refundable,
                      const std::function<int(CDlgRebate&)>& run)
{
    // The dialog lives on the stack for the length of the run. Company and refundable sum must be
    // set before OnInitDialog, which uses them for the queries and the form. The result of the run
    // is dropped, since requests are registered while the dialog is open, not on closing.
    CDlgRebate dlg(app, parent);
    dlg.m_nCompanyID = companyID;
    dlg.m_nRefundable = refundable;
    dlg.OnInitDialog();
    if (run)
        run(dlg);
    else
        app.RunModal(dlg);
}

// Columns are added before LoadRequests because that call widens the grid to the full width of its
// columns. The amount is selected last, so that typing replaces the 0 written by writeControls.
void CDlgRebate::OnInitDialog()
{
    auto* amount = qobject_cast<QLineEdit*>(Control(IDC_AMOUNT));
    LoadBankInfo();
    SetUpReportGrid(m_pGrid, m_app);
    m_pGrid->SetHeaderMenuEnabled(false);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        auto* column = new CReportColumn(i, QString::fromUtf8(kColumns[i].caption), kColumns[i].width, true);
        column->SetAlignment(kColumns[i].align);
        m_pGrid->AddColumn(column);
    }
    LoadRequests();
    amount->setFocus();
    amount->selectAll();
}

// Copies the form into the members, the amount first: when it does not parse, the prompt appears
// and no member has changed.
bool CDlgRebate::readControls()
{
    auto* amount = qobject_cast<QLineEdit*>(Control(IDC_AMOUNT));
    bool ok = false;
    // toInt takes plain digits only: "50000" passes, while an empty field, "50,000" or a number
    // beyond the int range fails.
    const int value = amount->text().trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox(QStringLiteral("정수를 입력하십시오."), MB_ICONEXCLAMATION);
        amount->setFocus();
        amount->selectAll();
        return false;
    }
    m_nAmount = value;
    m_strBank = qobject_cast<QLineEdit*>(Control(IDC_BANK))->text();
    m_strAccount = qobject_cast<QLineEdit*>(Control(IDC_ACCOUNT))->text();
    m_strHolder = qobject_cast<QLineEdit*>(Control(IDC_HOLDER))->text();
    m_strContact = qobject_cast<QLineEdit*>(Control(IDC_CONTACT))->text();
    return true;
}

void CDlgRebate::writeControls()
{
    qobject_cast<QLineEdit*>(Control(IDC_REFUNDABLE))->setText(FormatMoney(m_nRefundable));
    // Written as bare digits, unlike the refundable sum above, because readControls has to parse
    // this text back with toInt.
    qobject_cast<QLineEdit*>(Control(IDC_AMOUNT))->setText(QString::number(m_nAmount));
    qobject_cast<QLineEdit*>(Control(IDC_BANK))->setText(m_strBank);
    qobject_cast<QLineEdit*>(Control(IDC_ACCOUNT))->setText(m_strAccount);
    qobject_cast<QLineEdit*>(Control(IDC_HOLDER))->setText(m_strHolder);
    qobject_cast<QLineEdit*>(Control(IDC_CONTACT))->setText(m_strContact);
}

// When the query fails the members keep what they had, at first opening empty strings and bank
// code 0, and no message appears. The form is written either way, and OnRequest later refuses an
// empty account.
void CDlgRebate::LoadBankInfo()
{
    const CResult<COfficeService::tagBankInfo> r = COfficeService(m_app).BankInfo(m_nCompanyID);
    if (r) {
        m_nBankCode = r->nBankCode;
        m_strBank = r->strBank;
        m_strAccount = r->strAccount;
        m_strHolder = r->strHolder;
    }
    writeControls();
}

void CDlgRebate::LoadRequests()
{
    // The old rows go before the query, so a failed read leaves an empty grid instead of outdated
    // results.
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto rows = COfficeService(m_app).RebateRequests(m_nCompanyID);
    if (rows)
        for (const COfficeService::tagRebateRequestRow& r : rows.Value())
            m_pGrid->AddRecord(new CRecordSendMoneyResult(r.dtRequest, r.strRequestNo, r.strState, r.strAmount,
                                                          r.strBank, r.strAccount, r.strHolder, r.strResult,
                                                          r.strResultCode));
    m_pGrid->Populate();
    // The results show every column whole: the window widens to them.
    m_pGrid->setMinimumWidth(std::max(m_pGrid->minimumWidth(), m_pGrid->FullWidth()));
}

void CDlgRebate::OnRequest()
{
    if (!readControls())
        return;
    // The money is paid to the company's account: without one nothing is asked.
    if (m_strBank.trimmed().isEmpty() || m_strAccount.trimmed().isEmpty() || m_strHolder.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("환급받을 계좌(은행, 계좌번호, 예금주)가 없습니다.\n\n"
                                     "회사 정보에 계좌를 등록하세요."),
                      MB_ICONEXCLAMATION);
        return;
    }
    // The form is passed on only as company and amount; the account fields checked above are not
    // part of the call. A failure without a message ends silently.
    const CResult<int> r = COfficeService(m_app).RequestRebate(m_nCompanyID, m_nAmount);
    if (!r) {
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message());
        return;
    }
    // The list is read again after half a second, not at once. With the dialog as context object,
    // Qt drops the call if the dialog is destroyed before then.
    QTimer::singleShot(kReloadDelay_ms, this, [this] { LoadRequests(); });
}

void CDlgRebate::OnRequestClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordSendMoneyResult*>(record);
    if (!row)
        return; // beside the rows
    // Only the day counts, not the hours: a request of 23:50 yesterday is already too old at 00:10
    // today. The answer is kept in a member because a click during a running exchange must not
    // enable the button; EndRelay applies it afterwards.
    m_bResendEnabled = DayNumber(row->m_dtRequest.date()) >= DayNumber(QDate::currentDate());
    Control(IDC_RESEND)->setEnabled(m_bResendEnabled && !m_pRelay->IsRunning());
}

// Checks, in this order, that no exchange runs, that a request is selected and that the relay is
// configured, and only then builds the telegram. It does not wait for the answer.
void CDlgRebate::SendRefundTelegram()
{
    // One exchange at a time: a second start would overwrite m_strSentNo and m_strSentCode while
    // the first answer is still compared with them.
    if (m_pRelay->IsRunning())
        return;
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordSendMoneyResult*>(selected.front());
    if (!row)
        return;
    BankRelay::tagSender sender;
    // The institution code opens the relay to the company: a secret.
    sender.strInstitution =
        CSecretStore::ReadMovingProfile(QStringLiteral("SETTING"), QString::fromLatin1(kRelayCodeKey)).trimmed();
    sender.strCompanyName = CProfile::GetProfileString(QStringLiteral("SETTING"), QString::fromLatin1(kRelayNameKey));
    QString host;
    quint16 port = 0;
    // SplitAddress fills host and port through its reference arguments; they are used only after
    // it has succeeded.
    if (!CBankRelayClient::SplitAddress(Setting(kRelayHostKey), host, port) || !sender.IsValid()) {
        AfxMessageBox(QStringLiteral("은행 중계 서버의 설정이 없습니다.\n\n"
                                     "SETTING의 BANK_RELAY_HOST(주소)와 BANK_RELAY_CODE(기관코드 8자리)를 확인하세요."),
                      MB_ICONWARNING);
        return;
    }
    BankRelay::tagRequest request;
    request.dtRequest = row->m_dtRequest;
    request.strRequestNo = row->m_strRequestNo;
    request.strAmount = row->m_strAmount;
    // Account, holder and bank code come together from the dialog's members, filled by
    // LoadBankInfo, while time, number and amount come from the selected row.
    request.strAccount = m_strAccount;
    request.strHolder = m_strHolder;
    request.nBankCode = m_nBankCode;
    // Kept before Start, so that both are in place whenever the answer arrives.
    m_strSentNo = row->m_strRequestNo;
    m_strSentCode = row->m_strResultCode;
    if (!m_pRelay->Start(host, port, BankRelay::BuildRequest(request, sender)))
        return;
    Control(IDC_RESEND)->setEnabled(false);
    setCursor(Qt::BusyCursor);
}

// Undoes the busy state set after a successful Start. The button takes the state of the row
// clicked last, which may have changed during the exchange.
void CDlgRebate::EndRelay()
{
    unsetCursor();
    Control(IDC_RESEND)->setEnabled(m_bResendEnabled);
}

void CDlgRebate::OnRelayFinished(int outcome)
{
    // Comes before the message boxes, which block until closed; the busy cursor would otherwise
    // stay on behind them.
    EndRelay();
    switch (outcome) {
    case CBankRelayClient::ConnectFailed:
        AfxMessageBox(QStringLiteral("%1: Connect Error").arg(m_pRelay->ErrorNumber()));
        LoadRequests();
        return;
    case CBankRelayClient::SendFailed:
        LoadRequests();
        AfxMessageBox(QStringLiteral("[전송오류]재요청 시도하세요"));
        return;
    case CBankRelayClient::TimedOut:
        LoadRequests();
        AfxMessageBox(QStringLiteral("[타임아웃]재요청 시도하세요"));
        return;
    case CBankRelayClient::ShortReply:
        LoadRequests();
        AfxMessageBox(QStringLiteral("데이터를 받는중 오류발생"));
        return;
    default:
        break;
    }
    const BankRelay::tagReply reply = BankRelay::ReadReply(m_pRelay->Reply());
    // Both request numbers go through ParseMoney and are compared as ints, not as text. Zero or
    // less is refused, so two unreadable numbers that both parse to 0 cannot pass as a match.
    const int number = ParseMoney(reply.strRequestNo);
    // Only the answer to the request sent counts.
    if (reply.strRequestNo.isEmpty() || number <= 0 || number != ParseMoney(m_strSentNo)) {
        AfxMessageBox(QStringLiteral("[응답오류]다른 요청의 응답입니다. 재요청 시도하세요"));
        return;
    }
    // The code the row had when sent is trimmed for the comparison, so "A " there and "A" in the
    // reply count as equal; then nothing is saved or reloaded.
    if (reply.strResultCode == m_strSentCode.trimmed())
        return; // recorded already
    SaveRelayResult(number, reply.strResultCode);
    LoadRequests();
}

// Shows at most one box: the service's message if there is one, whether the save succeeded or not,
// otherwise the text returned by a successful save.
void CDlgRebate::SaveRelayResult(int requestNo, const QString& resultCode)
{
    const CResult<QString> r = COfficeService(m_app).SaveRelayResult(requestNo, resultCode);
    if (!r.Message().isEmpty())
        AfxMessageBox(r.Message());
    else if (r && !r.Value().isEmpty())
        AfxMessageBox(r.Value());
}

void CDlgRebate::keyPressEvent(QKeyEvent* event)
{
    // Enter registers nothing: the request is the button's.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting stops both the main and the keypad Enter here. Other keys go on to QDialog,
        // where Escape still closes the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
