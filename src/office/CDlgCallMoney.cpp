/*
 * Shows the call-money balances of a group's companies in a grid and runs the refund actions on
 * them from a right-click menu. OnInitDialog adds the columns, reads whether the user may approve
 * refunds and loads the rows. A right click builds the menu and passes the chosen id to
 * OnMenuCommand, which acts through the office service or the rebate dialog and then loads the
 * grid afresh. A separate withdrawal path, OnWithdraw, works on the controls of a form that is
 * built but kept hidden.
 */
#include "office/CDlgCallMoney.h"

#include "controls/CRecordComGroupCallMoney.h"
#include "office/CDlgRebate.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace {

struct Column {
    const char* caption;
    int width;
    int align;
};
// A column's place in this table becomes its index in the grid, so the order has to match the
// cells of CRecordComGroupCallMoney.
const Column kColumns[] = {{"회사명", 80, CReportColumn::AlignCenter},
                           {"충전금", 50, CReportColumn::AlignRight},
                           {"환급가능금액", 60, CReportColumn::AlignRight}};

} // namespace

CDlgCallMoney::CDlgCallMoney(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("지점별 충전금 보유현황"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("※ 마우스 오른쪽버튼 클릭으로 환급신청및 취소을 할 수 있습니다."), this));
    m_pGrid = new CReportControl(this);
    layout->addWidget(m_pGrid, 1);

    // The withdrawal form is there but hidden.
    auto* form = new QWidget(this);
    auto* formLayout = new QHBoxLayout(form);
    // Each edit is also stored in m_controls under its id, which is how OnWithdraw reaches it. The
    // balance is read-only because OnWithdraw fills it in from the service.
    for (const auto& [id, caption] : {std::pair{IDC_BALANCE, "현재 콜비 잔액"}, std::pair{IDC_WITHDRAW_AMOUNT, "출금요청 금액"},
                                      std::pair{IDC_CONTACT, "연락 번호"}}) {
        formLayout->addWidget(new QLabel(QString::fromUtf8(caption), form));
        auto* e = new QLineEdit(form);
        e->setObjectName(QString::number(id));
        e->setReadOnly(id == IDC_BALANCE);
        if (id == IDC_CONTACT)
            e->setMaxLength(39);
        formLayout->addWidget(e);
        m_controls.insert(id, e);
    }
    auto* withdraw = new QPushButton(QStringLiteral("출금 요청"), form);
    withdraw->setObjectName(QString::number(IDC_WITHDRAW));
    withdraw->setAutoDefault(false);
    formLayout->addWidget(withdraw);
    m_controls.insert(IDC_WITHDRAW, withdraw);
    form->hide();
    layout->addWidget(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto& [id, caption] : {std::pair{IDC_REFRESH, "갱   신"}, std::pair{IDC_OK, "확   인"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        m_controls.insert(id, b);
    }
    layout->addLayout(buttons);

    connect(withdraw, &QPushButton::clicked, this, [this] { OnWithdraw(); });
    connect(qobject_cast<QPushButton*>(m_controls.value(IDC_REFRESH)), &QPushButton::clicked, this,
            [this] { LoadBalances(); });
    connect(qobject_cast<QPushButton*>(m_controls.value(IDC_OK)), &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pGrid, &CReportControl::rowRClicked, this,
            [this](CReportRecord* rec, CReportColumn*, const QPoint& pos) { OnRowRightClick(rec, pos); });
    // The rebate dialog is opened through a replaceable function; when it is empty, the request
    // item is greyed out and OnMenuCommand skips the call.
    m_fnOpenRebate = [this](int companyID, int refundable) { CDlgRebate::Open(m_app, this, companyID, refundable); };
    resize(360, 420);
}

CDlgCallMoney::~CDlgCallMoney() = default;

void CDlgCallMoney::OnInitDialog()
{
    m_pGrid->SetHeaderMenuEnabled(false);
    m_pGrid->GetView()->setRootIsDecorated(false);
    m_pGrid->GetView()->header()->setSectionResizeMode(QHeaderView::Stretch);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        auto* column = new CReportColumn(i, QString::fromUtf8(kColumns[i].caption), kColumns[i].width, true);
        column->SetAlignment(kColumns[i].align);
        m_pGrid->AddColumn(column);
    }
    // Who approves refunds is the server's setting.
    m_bApprover = COfficeService(m_app).IsRebateApprover().Value();
    LoadBalances();
}

// The old rows go before the query, so a failed query leaves an empty grid rather than outdated
// balances. Populate runs in both cases to bring the view in line with the model.
void CDlgCallMoney::LoadBalances()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto rows = COfficeService(m_app).GroupCallMoney(m_app.m_nCompanyCode);
    if (rows)
        for (const COfficeService::tagGroupCallMoneyRow& r : rows.Value())
            m_pGrid->AddRecord(
                new CRecordComGroupCallMoney(r.nCompanyID, r.strName, r.nBalance, r.nRefundRequest, r.nRefundable));
    m_pGrid->Populate();
}

void CDlgCallMoney::OnRowRightClick(CReportRecord* record, const QPoint& globalPos)
{
    auto* row = dynamic_cast<CRecordComGroupCallMoney*>(record);
    if (!row)
        return; // no row, or a group row
    QMenu menu(this);
    QAction* request = menu.addAction(QStringLiteral("환급 요청"));
    request->setData(int(ID_REBATE_REQUEST));
    request->setEnabled(bool(m_fnOpenRebate));
    menu.addAction(QStringLiteral("환급 취소"))->setData(int(ID_REBATE_CANCEL));
    // The approve item is left out altogether for other users, going by the flag read once in
    // OnInitDialog.
    if (m_bApprover)
        menu.addAction(QStringLiteral("환급 승인"))->setData(int(ID_REBATE_APPROVE));
    // Zero stands for a menu closed without a choice. It matches no case in OnMenuCommand, so
    // nothing is sent, but the grid is still reloaded.
    int chosen = 0;
    // When set, m_fnTrackMenu takes the place of the blocking exec: it gets the finished menu and
    // returns the chosen id.
    if (m_fnTrackMenu) {
        chosen = m_fnTrackMenu(menu, globalPos);
    } else if (QAction* a = menu.exec(globalPos)) {
        chosen = a->data().toInt();
    }
    OnMenuCommand(row, chosen);
}

void CDlgCallMoney::OnMenuCommand(CRecordComGroupCallMoney* row, int id)
{
    // The values are copied out first because LoadBalances empties the model at the end; row must
    // not be used after that.
    const int company = row->m_nCompanyID;
    const int refundable = row->m_nRefundable;
    const bool pending = row->m_bRefundRequest != 0;
    switch (id) {
    case ID_REBATE_REQUEST:
        if (m_fnOpenRebate)
            m_fnOpenRebate(company, refundable);
        break;
    case ID_REBATE_CANCEL:
    case ID_REBATE_APPROVE: {
        const bool approve = id == ID_REBATE_APPROVE;
        // Cancel and approve both need an open request on the row. Without one the method returns
        // early, with no service call and no reload.
        if (!pending) {
            AfxMessageBox(approve ? QStringLiteral("환급 요청이 있어야 승인할 수 있습니다.\n\n확인후 다시 시도하세요.")
                                  : QStringLiteral("환급 요청이 있어야 취소할 수 있습니다.\n\n확인후 다시 시도하세요."));
            return;
        }
        const CResult<int> r = COfficeService(m_app).SetRebateState(
            company, approve ? COfficeService::kRebateApprove : COfficeService::kRebateCancel,
            m_app.m_company.m_nCenterCode);
        // A failure without a message passes silently. Either way control goes on to the reload,
        // so the grid shows the state the server now reports.
        if (!r && !r.Message().isEmpty())
            AfxMessageBox(r.Message(), MB_ICONWARNING);
        break;
    }
    default:
        break;
    }
    LoadBalances();
}

void CDlgCallMoney::OnWithdraw()
{
    auto* amount = qobject_cast<QLineEdit*>(Control(IDC_WITHDRAW_AMOUNT));
    bool ok = false;
    // toInt takes plain digits only: " 30000 " passes once trimmed, while "30,000" or an empty
    // field sets ok to false and puts the focus back on the amount.
    const int value = amount->text().trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox(QStringLiteral("정수를 입력하십시오."), MB_ICONEXCLAMATION);
        amount->setFocus();
        return;
    }
    m_nWithdrawAmount = value;
    m_strContact = qobject_cast<QLineEdit*>(Control(IDC_CONTACT))->text();
    COfficeService office(m_app);
    // The balance is fetched anew for each attempt, so the check below does not rely on an older
    // figure. With 50000 on hand, a request for 60000 stops here and one for exactly 50000 goes on
    // to the service.
    m_nBalance = office.CenterCallMoney(m_app.m_nCompanyCode).Value();
    qobject_cast<QLineEdit*>(Control(IDC_BALANCE))->setText(FormatMoney(m_nBalance));
    if (m_nWithdrawAmount > m_nBalance) {
        AfxMessageBox(QStringLiteral("현재 콜비잔액 보다 많은 금액을 입력 하였습니다."), MB_ICONERROR);
        return;
    }
    const CResult<int> r =
        office.CallMoneyRequest(m_app.m_nCompanyCode, m_nWithdrawAmount, m_app.m_company.m_strName, m_strContact);
    if (!r && !r.Message().isEmpty())
        AfxMessageBox(r.Message(), MB_ICONERROR);
}

void CDlgCallMoney::keyPressEvent(QKeyEvent* event)
{
    // Enter sends nothing: the withdrawal form is hidden.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the event ends its handling, so QDialog never sees Enter and cannot click a
        // default button. Other keys, Escape included, keep their usual effect.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
