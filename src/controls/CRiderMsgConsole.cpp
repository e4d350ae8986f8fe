/*
 * Sends a typed text to one rider by SMS or to the terminal, and manages saved texts that can fill
 * an edit. Both send paths read the edit, ask a callback for the rider, pass one shared check and
 * only then call the messaging service; the after-send callback runs last. The saved-text class
 * works through load, add and delete callbacks, so the same code serves rider messages and order
 * remarks, and it reloads its list after an add or a delete.
 */
#include "controls/CRiderMsgConsole.h"

#include "core/CPloverApp.h"
#include "core/CodePage.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"
#include "services/COrderService.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

CRiderMsgConsole::CRiderMsgConsole(CPloverApp& app, QPlainTextEdit* message, QLabel* counter, QObject* parent)
    : QObject(parent), m_app(app), m_edit(message), m_counter(counter)
{
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { UpdateCounter(); });
}

QString CRiderMsgConsole::CounterText(const QString& text)
{
    // The size is taken after the conversion, so a Hangul syllable counts as two: "안녕 a" is 2 + 2
    // + 1 + 1 = 6 and gives "  6".
    return QString::asprintf("%3d", int(WideToAnsi(text).size()));
}

void CRiderMsgConsole::UpdateCounter()
{
    if (m_counter)
        m_counter->setText(CounterText(m_edit->toPlainText()));
}

// The first failed test shows its message and ends the check. The length counts UTF-16 units, not
// the counter's bytes: 511 syllables pass while the counter shows 1022, and 512 are refused.
bool CRiderMsgConsole::CheckSend(const QString& text, int riderID)
{
    if (riderID == 0) {
        AfxMessageBox(QStringLiteral("선택된 기사가 없습니다!"));
        return false;
    }
    if (text.isEmpty()) {
        AfxMessageBox(QStringLiteral("메시지를 입력하세요!!"));
        return false;
    }
    // What the server stores of a rider's message.
    if (text.size() > kMaxMessage) {
        AfxMessageBox(QStringLiteral("메시지는 %1자까지 입력할 수 있습니다.").arg(kMaxMessage));
        return false;
    }
    return true;
}

void CRiderMsgConsole::ClearMessage()
{
    m_edit->clear();
    UpdateCounter();
}

void CRiderMsgConsole::OnSendSms()
{
    const QString text = m_edit->toPlainText();
    // Without a callback the rider is 0, which CheckSend refuses.
    const int riderID = m_fnRiderID ? m_fnRiderID() : 0;
    if (!CheckSend(text, riderID))
        return;
    // the server takes the rider's mobile and the company's number itself
    const CResult<QString> r = CMessagingService(m_app).SendRiderSms(
        text, m_app.m_company.m_strTel, m_fnMobile ? m_fnMobile() : QString(), m_app.m_company.m_nCenterCode, m_app.m_strUserName, riderID);
    // The edit is emptied only on success, so after a failure the text is still there to send
    // again.
    if (r) {
        AfxMessageBox(r.Value());
        ClearMessage();
    } else if (!r.Message().isEmpty()) {
        AfxMessageBox(r.Message(), MB_ICONWARNING);
    }
    // Runs after a failed send too, but not when CheckSend refused the text.
    if (m_fnAfterSend)
        m_fnAfterSend();
}

void CRiderMsgConsole::OnSendTerminal()
{
    const QString text = m_edit->toPlainText();
    const int riderID = m_fnRiderID ? m_fnRiderID() : 0;
    if (!CheckSend(text, riderID))
        return;
    const CResult<QStringList> r = CMessagingService(m_app).SendRiderTerminal(
        m_app.m_nCompanyCode, m_app.m_company.m_nCenterCode, text, m_app.m_strUserName, riderID);
    for (const QString& reply : r.Value())
        AfxMessageBox(reply);
    if (m_bClearAfterTerminal)
        ClearMessage();
    if (m_fnAfterSend)
        m_fnAfterSend();
}

CSavedTextList::CSavedTextList(QComboBox* list, QPlainTextEdit* target, QObject* parent)
    : QObject(parent), m_list(list), m_target(target)
{
    // Reacts to index changes made by code as well as by the user, which is why Load has to block
    // the signals.
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { OnSelected(); });
}

CSavedTextList* CSavedTextList::ForRiderMessages(CPloverApp& app, QComboBox* list, QPlainTextEdit* target,
                                                 QObject* parent)
{
    auto* l = new CSavedTextList(list, target, parent);
    // The callbacks hold this pointer, so the application object must outlive the list.
    CPloverApp* a = &app;
    l->m_strEmptyText = QStringLiteral("내용을 입력하세요");
    l->m_fnLoad = [a] {
        std::vector<tagEntry> entries;
        const auto saved = CMessagingService(*a).SavedMessages(a->m_nCompanyCode);
        for (const CMessagingService::tagSavedMsg& m : saved.Value())
            entries.push_back({m.nId, m.strText});
        return entries;
    };
    l->m_fnAdd = [a](const QString& text) { CMessagingService(*a).AddSavedMessage(a->m_nCompanyCode, text); };
    l->m_fnDelete = [a](int id) { CMessagingService(*a).DeleteSavedMessage(id); };
    return l;
}

CSavedTextList* CSavedTextList::ForRemarks(CPloverApp& app, QComboBox* list, QPlainTextEdit* target, QObject* parent)
{
    auto* l = new CSavedTextList(list, target, parent);
    CPloverApp* a = &app;
    l->m_strEmptyText = QStringLiteral("메모를 입력하세요");
    l->m_fnLoad = [a] {
        std::vector<tagEntry> entries;
        const auto remarks = COrderService(*a).Remarks(a->m_nCompanyCode);
        for (const COrderService::tagRemark& r : remarks.Value())
            entries.push_back({r.nId, r.strText});
        return entries;
    };
    l->m_fnAdd = [a](const QString& text) { COrderService(*a).AddRemark(a->m_nCompanyCode, text); };
    l->m_fnDelete = [a](int id) { COrderService(*a).DeleteRemark(id); };
    return l;
}

void CSavedTextList::Load()
{
    // filling the list picks nothing; the first entry is selected quietly
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    if (m_fnLoad)
        for (const tagEntry& e : m_fnLoad())
            m_list->addItem(e.strText, e.nId);
    // An empty list gets -1, which OnDelete and OnSelected take as nothing to do.
    m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
}

void CSavedTextList::OnAdd()
{
    const QString text = m_target->toPlainText();
    if (text.isEmpty()) {
        AfxMessageBox(m_strEmptyText);
        return;
    }
    // The test is exact and sees only what the last Load put in the list.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->itemText(i) == text) {
            AfxMessageBox(QStringLiteral("중복된 내용입니다."));
            return;
        }
    if (m_fnAdd)
        m_fnAdd(text);
    // The reload gives the new entry the id that a later delete needs. It leaves the edit alone,
    // so the clear below is what empties it.
    Load();
    m_target->clear();
}

void CSavedTextList::OnDelete()
{
    const int index = m_list->currentIndex();
    if (index < 0)
        return;
    // The second button, Cancel, is the default, so a stray Enter deletes nothing.
    if (AfxMessageBox(QStringLiteral("삭제하시겠습니까?"), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    if (m_fnDelete)
        m_fnDelete(m_list->itemData(index).toInt());
    Load();
    // Load changes the selection silently, so the edit has to be filled here. If the list is now
    // empty, the edit keeps its text.
    OnSelected();
}

void CSavedTextList::OnSelected()
{
    const int index = m_list->currentIndex();
    if (index < 0)
        return;
    m_target->setPlainText(m_list->itemText(index));
    m_target->setFocus();
    m_target->selectAll();
}
