// The SMS pane's recipients, callback numbers and sending.
#include "mainframe/CPaneSms.h"

#include "controls/SmsCallbacks.h"
#include "core/CBulkCopy.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "mainframe/CDlgSendSms.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <cmath>

// Without an app the message can still be composed, but LoadCallbackNumbers does nothing and
// SendSms stops before the balance check. The pane keeps the pointer without owning it, so the app
// must outlive its use here.
void CPaneSms::SetApp(CPloverApp* app, Account account)
{
    m_pApp = app;
    m_account = std::move(account);
}

void CPaneSms::LoadCallbackNumbers()
{
    if (m_pApp)
        LoadSmsCallbackNumbers(*m_pApp, m_comboCallback);
}

void CPaneSms::SetMessageText(const QString& text)
{
    {
        const QSignalBlocker block(m_editMessage);
        m_editMessage->setPlainText(text);
    }
    // The blocked signal means the limit must be applied here; false leaves the caret where
    // setPlainText put it.
    ApplyByteLimit(false);
}

// Only the outer spaces are removed. Dashes count towards the length, so a mobile number of 11
// digits written with two dashes has 13 characters and is not added.
void CPaneSms::AddRecipient(const QString& phone)
{
    const QString number = phone.trimmed();
    if ((number.size() != 10 && number.size() != 11) || !number.startsWith(QLatin1String("01")))
        return;
    if (!m_listSend->findItems(number, Qt::MatchExactly).isEmpty())
        return;
    // This must come before the callback number is set below, or the combo's old text would
    // overwrite it.
    readControls();
    m_listSend->addItem(number);
    if (m_pApp)
        m_strCallback = m_pApp->m_company.m_strTel.trimmed();
    UpdateSendCount();
}

void CPaneSms::ClearRecipients()
{
    m_listSend->clear();
    UpdateSendCount();
}

// Tests the length alone, without the prefix and duplicate checks of AddRecipient. UpdateSendCount
// empties the field whether or not the number was added.
void CPaneSms::OnAddNumber()
{
    readControls();
    QString number = m_strNumber;
    number.remove(QLatin1Char('-'));
    if (number.size() == 10 || number.size() == 11)
        m_listSend->addItem(number);
    UpdateSendCount();
}

void CPaneSms::OnRemoveSelected()
{
    const int row = m_listSend->currentRow();
    // A row can be current without being selected, and such a row stays. takeItem hands the item
    // over to the caller, hence the delete.
    if (row >= 0 && m_listSend->currentItem() && m_listSend->currentItem()->isSelected())
        delete m_listSend->takeItem(row);
    readControls();
    UpdateSendCount();
}

bool CPaneSms::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        OnRemoveSelected();
    return QWidget::eventFilter(watched, event);
}

// Uses m_pApp without a check, so SetApp must have been called with an app; SendSms tests this
// beforehand.
int CPaneSms::CopyRecipientsToTempTable(const QString& table)
{
    CBulkCopy bcp(*m_pApp);
    if (bcp.Init(table, CBulkCopy::DB_IN) == CBulkCopy::FAIL)
        return -1;
    char16_t buffer[81] = {0};
    const char16_t terminator = u'\0';
    // The buffer is bound once and refilled for each row, so it has to stay in place until Done.
    // The terminator is one char16_t, 2 bytes.
    if (bcp.Bind(buffer, 0, CBulkCopy::SQL_VARLEN_DATA, &terminator, 2, CBulkCopy::SQLNCHAR, 1) == CBulkCopy::FAIL) {
        bcp.Abandon();
        return -2;
    }
    const int entries = m_listSend->count();
    for (int i = 0; i < entries; ++i) {
        const QString number = m_listSend->item(i)->text();
        if (number.size() <= 8)
            continue;
        // 80 characters at most leave the last of the 81 places for the terminator; the size is
        // given in bytes, 162.
        CopyWideBounded(buffer, -1, QStringView(number).left(80), int(sizeof(buffer)));
        if (bcp.SendRow() == CBulkCopy::FAIL) {
            bcp.Abandon();
            return -4;
        }
    }
    const int copied = bcp.Done();
    // An entry of 8 characters or fewer is skipped above, which makes the counts differ: 5 entries
    // with one skipped copy 4 rows and return 0, so SendSms gives up the whole send.
    return copied == entries ? copied : 0;
}

// Checks recipients, callback number, text and balance in that order, then asks for the send time.
// Nothing goes to the server until the dialog is accepted.
void CPaneSms::SendSms()
{
    readControls();
    int count = m_listSend->count();
    if (count == 0) {
        AfxMessageBox(QStringLiteral("전송목록이 없습니다."));
        return;
    }
    const QString callback = m_strCallback.trimmed();
    if (callback.isEmpty()
        && AfxMessageBox(QStringLiteral("회신번호가 없습니다.\n\n발송하시겠습니까?"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    QString message = m_strMessage;
    // Trailing white space is dropped before the empty test, so a message of blanks alone is
    // refused; leading blanks are kept.
    while (!message.isEmpty() && message.back().isSpace())
        message.chop(1);
    if (message.isEmpty()) {
        AfxMessageBox(QStringLiteral("내용이 없습니다.\n\n발송할 내용을 작성해 주세요."));
        m_editMessage->setFocus();
        return;
    }
    if (!m_pApp)
        return;
    const double balance = m_account.balance ? m_account.balance() : 0;
    const double price = m_account.price ? m_account.price() : 0;
    // The difference is cut towards zero, so a shortfall below one unit passes: 100 - 5 * 20.1 =
    // -0.5 becomes 0, while 99 - 100.5 = -1.5 becomes -1 and stops the send.
    if (static_cast<long long>(std::trunc(balance - count * price)) < 0) {
        ShowMessageBox(QStringLiteral("잔액이 부족합니다!\n\n충전후 이용하세요!"), QStringLiteral("잔액부족"),
                       MB_ICONWARNING);
        return;
    }

    CDlgSendSms dlg(this);
    dlg.m_nCount = count;
    const int answer = runSendDialog ? runSendDialog(dlg) : m_pApp->RunModal(dlg);
    if (answer != QDialog::Accepted)
        return;

    const QString first = m_listSend->item(0)->text();
    QString table;
    // A single recipient travels in strFirst alone; only two or more need a work table.
    if (count > 1) {
        // Company and user are both part of the name, so two users sending at once fill different
        // tables: company 12 and user 345 give smstemp_12_345.
        table = QStringLiteral("smstemp_%1_%2").arg(m_pApp->m_nCompanyCode).arg(m_pApp->m_nUserID);
        CMessagingService(*m_pApp).CreateRecipientTable(table);
        const int copied = CopyRecipientsToTempTable(table);
        // The codes -1, -2, -4 and 0 all end here and appear in the message, which shows the step
        // that failed.
        if (copied < 1) {
            ShowMessageBox(QStringLiteral("데이터 전송 오류-%1").arg(copied), QStringLiteral("전송실패"),
                           MB_ICONWARNING);
            return;
        }
        count = copied;
    }

    tagSmsSend sms;
    sms.nCount = count;
    sms.strMessage = message;
    sms.strCallback = callback;
    sms.nSendMode = dlg.m_nSendMode;
    sms.strSendTime = dlg.m_tmSend.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    sms.nCompany = m_pApp->m_nCompanyCode;
    sms.strFirst = first;
    sms.nUseRefusal = dlg.m_bUseRefusal;
    sms.strTable = table;
    sms.nCenter = m_pApp->m_company.m_nCenterCode;
    const CResult<int> sent = CMessagingService(*m_pApp).SendSms(sms);
    if (sent) {
        AfxMessageBox(sent.Message());
        if (m_account.refreshBalance)
            m_account.refreshBalance();
    } else {
        // A refusal is an answer from a call that went through, so a failed call is ruled out
        // before the code is compared. It changes only the title.
        const bool refused = !sent.CallFailed() && sent.Code() == CMessagingService::kSmsRefused;
        ShowMessageBox(sent.Message(), refused ? QStringLiteral("수신거부") : QStringLiteral("전송실패"),
                       MB_ICONWARNING);
    }
}
