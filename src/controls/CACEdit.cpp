/*
 * Filters a drop list as the field's text changes and writes the chosen candidate back into the
 * field. Text changes, typed or set by code, end in OnTextChange, which searches the list, updates
 * m_nSelValue and sends ACN_CHANGE. Keys reach HandleKey through event, and list clicks reach it
 * through OnACEditNotify. The cue is real text in the field, so the code compares with m_strCue to
 * tell it from input. Init has to succeed first, as text changes are ignored until m_bInit is set.
 */
#include "controls/CACEdit.h"

#include "controls/CACListWnd.h"
#include "controls/CAData.h"
#include "platform/ClientLook.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

namespace {

// The bit above the 24 colour bits keeps this value apart from every RGB colour; the low part is a
// system colour index.
constexpr COLORREF kSysWindowText = 0x1000000u + COLOR_WINDOWTEXT;
constexpr COLORREF kCueText = RGB(192, 192, 192);

bool IsDialogKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter
        || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool IsNavigationKey(int key)
{
    return key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageUp
        || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
}

// The cap keeps the sum within one colour channel: 250 gives 255, not 260.
int Brighten(int channel) { return std::min(channel + 10, 255); }

} // namespace

CACEdit::CACEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_crText(kSysWindowText)
    , m_pList(new CACListWnd)
{
    connect(this, &QLineEdit::textChanged, this, &CACEdit::OnTextChange);
}

CACEdit::~CACEdit()
{
    // CreateDropList makes the list a child of the window, which may destroy it first; the
    // QPointer is then null and the delete does nothing.
    delete m_pList.data();
}

int CACEdit::Init(int nID, QWidget* pParent, void* pOwner, const QString& strCue, COLORREF crBack,
                  int nPointSize, int nOwnerValue)
{
    Q_UNUSED(pOwner);
    Q_UNUSED(nOwnerValue);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    // Adding 36, half of 72, rounds to the nearest pixel: 11 points at 96 dpi are 14.67 pixels,
    // and 1092 / 72 gives 15.
    const int pixels = (nPointSize * dpi + 36) / 72;
    m_fontText = ClientLook::Font(QStringLiteral("굴림체"));
    m_fontText.setPixelSize(std::max(pixels, 1));
    m_fontText.setWeight(nPointSize > 14 ? QFont::Bold : QFont::Normal);
    m_fontCue = m_fontText;
    m_fontCue.setWeight(QFont::Normal);
    m_fontCue.setItalic(true);

    // Attaching needs the dialog the field belongs to.
    const bool attached = pParent && (!parentWidget() || pParent->isAncestorOf(this));
    if (attached) {
        if (!parentWidget())
            setParent(pParent);
        m_nCtrlId = nID;
        m_pParentWnd = pParent;
        if (objectName().isEmpty())
            setObjectName(QString::number(nID));
    }
    // Creates the drop list too, so it has to follow setParent: CreateDropList does nothing while
    // the field has no parent.
    SetMode(kModeMatchAnywhere);
    if (!attached)
        return 0;

    m_strCue = strCue;
    // m_bInit is still false, so OnTextChange returns early and the cue causes neither a search
    // nor an ACN_CHANGE.
    SetWindowText(m_strCue);
    RefreshCue();
    m_crBack = m_crNormal = crBack;
    m_crFocus = RGB(Brighten(GetRValue(crBack)), Brighten(GetGValue(crBack)),
                    Brighten(GetBValue(crBack)));
    m_bInit = true;
    ApplyColors();
    return 1;
}

void CACEdit::SetMode(int nFlags)
{
    if (m_nKind == KindNone)
        CreateDropList();
    m_nMode = nFlags;
    if ((nFlags & kModeMatchAnywhere) && m_pList) {
        m_pList->SetFlags(m_pList->Flags() | CACListWnd::kFlagMatchAnywhere);
        m_nMode = 1;
    }
}

void CACEdit::CreateDropList()
{
    if (!m_pList || !parentWidget())
        return;
    // A tool window of the dialog, so that a modal dialog does not block it.
    m_pList->setParent(window(), m_pList->windowFlags());
    auto* combo = qobject_cast<QComboBox*>(parentWidget());
    // Only the combo box's own line edit makes the combo kind; an edit that merely sits inside one
    // is treated as a plain edit.
    if (combo && combo->lineEdit() == this) {
        m_nKind = KindCombo;
        combo->view()->installEventFilter(this);
    } else {
        m_nKind = KindEdit;
    }
    m_pList->Init(this);
}

QWidget* CACEdit::FieldWidget()
{
    if (m_nKind == KindCombo && parentWidget())
        return parentWidget();
    return this;
}

void CACEdit::SetText(const QString& strText)
{
    SetWindowText(strText);
    RefreshCue();
    // SetWindowText runs a search that may open the list, so hiding comes last.
    HideList();
}

QString CACEdit::GetText() const
{
    const QString trimmed = text().trimmed();
    return trimmed == m_strCue ? QString() : trimmed;
}

void CACEdit::AddData(std::unique_ptr<CAData> data)
{
    if (m_pList)
        m_pList->AddData(std::move(data));
}

void CACEdit::RemoveAllData()
{
    if (m_nKind != KindNone && m_pList)
        m_pList->RemoveAll();
}

void CACEdit::RefreshCue()
{
    if (text().trimmed().isEmpty())
        SetWindowText(m_strCue);
    if (text() == m_strCue && !m_bFocused) {
        setFont(m_fontCue);
        m_crText = kCueText;
    } else {
        setFont(m_fontText);
        m_crText = kSysWindowText;
    }
    ApplyColors();
    update();
}

void CACEdit::SetWindowText(const QString& strText)
{
    // Setting the text always counts as a change, even to the same text.
    if (text() == strText)
        OnTextChange();
    else
        setText(strText);
}

void CACEdit::ApplyColors()
{
    // Before Init the back colours are still COLORREF(-1), so the palette is left as it was.
    if (!m_bInit)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, ColorFromColorref(m_crText));
    pal.setColor(QPalette::Base, ColorFromColorref(m_crBack));
    setPalette(pal);
}

bool CACEdit::ListShown() const
{
    return m_pList && m_pList->isVisible();
}

void CACEdit::HideList()
{
    if (m_pList)
        m_pList->hide();
}

long CACEdit::Notify(int nCode)
{
    // A parent that is gone or does not implement IACEditNotify counts as the answer 0, which
    // HandleKey takes as leave to move the focus on.
    auto* target = dynamic_cast<IACEditNotify*>(m_pParentWnd.data());
    return target ? target->OnACEditNotify(nCode, m_nCtrlId) : 0;
}

void CACEdit::OnTextChange()
{
    if (!m_bInit || m_nKind == KindNone || !m_pList)
        return;
    m_nSelValue = -1;
    m_strEdit = EditText();
    // Text written by a navigation key must not become the pattern, so the letters the operator
    // typed stay highlighted in the rows.
    if (m_bNavMark)
        m_bNavMark = false;
    else
        m_pList->SetHighlightPattern(m_strEdit);

    int found = 0;
    // While a navigation key writes a row's text, searching for that text would shrink the list
    // being walked through; found stays 0 and the value comes from the selected row.
    if (!m_bBusy) {
        // The cue stands for an empty field.
        const QString pattern = (!m_strCue.isEmpty() && m_strEdit == m_strCue) ? QString() : m_strEdit;
        // The result is 1 even without a match; SelectItem(0) then does nothing and
        // GetSelectedValue gives -1.
        found = m_pList->FindString(-1, pattern);
        if (found > 0)
            m_pList->SelectItem(0);
    }
    // An empty field stands for no candidate, whatever the list still holds.
    m_nSelValue = found < 0 ? -1 : m_pList->GetSelectedValue();
    Notify(ACN_CHANGE);
}

QString CACEdit::EditText() const
{
    if (m_strPreedit.isEmpty())
        return text();
    QString full = text();
    // With "ab" in the field, the caret after "a" and "x" in composition, the result is "axb".
    full.insert(std::clamp(cursorPosition(), 0, int(full.size())), m_strPreedit);
    return full;
}

void CACEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // An input method keeps the unfinished letter out of the text; the list
    // still follows it, as the match rule is made for it.
    const QString before = text();
    const QString preeditBefore = m_strPreedit;
    // Stored before the base call, because a committed letter emits textChanged inside it and
    // OnTextChange already reads the new composition through EditText.
    m_strPreedit = e->preeditString();
    QLineEdit::inputMethodEvent(e);
    // A changed text has already run OnTextChange through the signal; only a change confined to
    // the composition needs the call here.
    if (text() == before && m_strPreedit != preeditBefore)
        OnTextChange();
}

// Enter and Tab take the selected row, or the first one if none is selected, and send ACN_ENTER. A
// nonzero answer consumes the key; on 0 the key becomes Tab, except Backtab, and the caller moves
// the focus. Escape takes no row and sends nothing, but also turns into Tab. Navigation keys copy
// the next row's text into the field and leave the list open.
bool CACEdit::HandleKey(int& nKey)
{
    if (!m_pList)
        return false;
    if (IsDialogKey(nKey)) {
        long answer = 0;
        if (nKey != Qt::Key_Escape) {
            if (ListShown()) {
                // Both are read before SetWindowText, whose new search refills the matches and
                // selects the first row; m_nSelValue is then set back to the value of the row
                // taken.
                const QString rowText = m_pList->GetSelectedText();
                const int rowValue = m_pList->GetSelectedValue();
                m_pList->SelectItem(-1);
                SetWindowText(rowText);
                m_nSelValue = rowValue;
            }
            answer = Notify(ACN_ENTER);
        }
        HideList();
        if (answer == 0) {
            if (nKey != Qt::Key_Backtab)
                nKey = Qt::Key_Tab;
            return false;
        }
        return true;
    }
    if (IsNavigationKey(nKey)) {
        m_bNavMark = true;
        if (!ListShown())
            return false;
        m_bBusy = true;
        const QString rowText = m_pList->SelectByKey(nKey);
        m_pList->SelectItem(-1);
        SetWindowText(rowText);
        setCursorPosition(int(text().size()));
        setModified(true);
        Notify(ACN_SELECT);
        m_bBusy = false;
        return true;
    }
    return false;
}

long CACEdit::OnACEditNotify(int nCode, int nCtrlId)
{
    Q_UNUSED(nCtrlId);
    if (nCode == ACN_SELECT) {
        // A click takes the same path as Enter. The rewritten key is dropped here, so the click
        // does not move the focus.
        int key = Qt::Key_Return;
        HandleKey(key);
    }
    return 0;
}

// Keys are caught here and not in keyPressEvent, because QWidget::event uses Tab and Backtab for
// focus moves before that handler would see them.
bool CACEdit::event(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QLineEdit::event(e);
    auto* keyEvent = static_cast<QKeyEvent*>(e);
    const int original = keyEvent->key();
    // With the list closed, Escape, Enter and Tab reach the dialog as usual, and
    // a combo box keeps its own Up and Down.
    if (!ListShown()) {
        if (IsDialogKey(original)
            || (m_nKind == KindCombo && (original == Qt::Key_Up || original == Qt::Key_Down)))
            return QLineEdit::event(e);
    }
    int key = original;
    if (HandleKey(key)) {
        e->accept();
        return true;
    }
    // Tab and Backtab come back unchanged and fall through to QLineEdit::event, which moves the
    // focus in their own direction.
    if (key != original) { // rewritten to Tab: the dialog moves the focus on
        focusNextChild();
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

bool CACEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Show && m_nKind == KindCombo)
        HideList(); // the combo box dropped down
    return QLineEdit::eventFilter(watched, e);
}

void CACEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    m_bFocused = true;
    setFont(m_fontText);
    m_crText = kSysWindowText;
    // Removing the cue counts as a text change: the parent gets ACN_CHANGE with m_nSelValue at -1.
    if (m_bInit && text() == m_strCue)
        SetWindowText(QString());
    m_crBack = m_crFocus;
    ApplyColors();
    update();
}

void CACEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Cleared before RefreshCue, which gives the cue its grey italic style only in an unfocused
    // field.
    m_bFocused = false;
    m_strPreedit.clear();
    if (m_bInit)
        RefreshCue();
    m_crBack = m_crNormal;
    ApplyColors();
    update();
    HideList();
}
