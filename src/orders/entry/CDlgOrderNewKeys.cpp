// The order window's keyboard flow: one filter sees every key press of the
// window and its controls before they do.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CAutoCustomer.h"
#include "controls/CDlgFindWord.h"
#include "customers/CChildCMemo.h"
#include "customers/CChildCuInportance.h"
#include "customers/CChildCustomerInfo2.h"
#include "core/CPloverApp.h"
#include "platform/CReportControl.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

namespace {

// Hands the key presses meant for the window's own controls (not for its
// popups, which are windows of their own) to the window first.
class WindowKeyFilter : public QObject {
public:
    explicit WindowKeyFilter(CDlgOrderNew& dlg) : QObject(&dlg), m_dlg(dlg) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() != &m_dlg)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::ShortcutOverride) {
            // F1 to F4 are the window's own place searches: no shortcut of
            // the main window (F4 신규접수, or a key the operator gave a
            // command) takes them away while the window has the focus.
            if (key->modifiers() != Qt::NoModifier || key->key() < Qt::Key_F1 || key->key() > Qt::Key_F4)
                return false;
            event->accept();
            return true;
        }
        return m_dlg.PreTranslateKey(w, key);
    }

private:
    CDlgOrderNew& m_dlg;
};

int ControlId(const QWidget* w)
{
    // A control's inner widgets (a combo's line edit, a grid's view) count as the control.
    for (; w; w = w->parentWidget()) {
        bool ok = false;
        const int id = w->objectName().toInt(&ok);
        if (ok)
            return id;
    }
    return 0;
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void CDlgOrderNew::InstallKeyFilter()
{
    qApp->installEventFilter(new WindowKeyFilter(*this));
    WatchTyping();
}

void CDlgOrderNew::WatchTyping()
{
    // What the operator types (not what the window fills in itself) is work
    // that closing the window would throw away.
    for (QWidget* w : std::as_const(m_controls)) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly())
                connect(e, &QLineEdit::textEdited, this, [this] { m_bTyped = true; });
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            connect(p, &QPlainTextEdit::textChanged, this, [this, p] {
                if (p->hasFocus())
                    m_bTyped = true;
            });
        }
    }
}

bool CDlgOrderNew::ConfirmDiscard()
{
    if (!m_bTyped || !isVisible())
        return true;
    return ShowMessageBox(QStringLiteral("저장하지 않은 입력 내용이 있습니다.\n\n창을 닫으면 입력한 내용이 사라집니다. "
                                         "닫으시겠습니까?"),
                          QStringLiteral("오더 접수"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
           == IDYES;
}

void CDlgOrderNew::FocusSaveButton()
{
    if (m_nOrderId != 0) {
        Control(394)->setFocus();
        return;
    }
    if (m_app.m_nTakeMode == 0)
        Control(462)->setFocus();
    else if (m_app.m_nTakeMode == 1)
        Control(2079)->setFocus();
}

bool CDlgOrderNew::PreTranslateKey(QWidget* target, QKeyEvent* key)
{
    const int id = ControlId(target);
    const int k = key->key();
    switch (k) {
    case Qt::Key_F1:
        OnBnClickedStartBizSearch();
        return true;
    case Qt::Key_F2:
        OnBnClickedStartOldAddr();
        return true;
    case Qt::Key_F3:
        OnBnClickedDestBizSearch();
        return true;
    case Qt::Key_F4:
        OnBnClickedDestOldAddr();
        return true;
    case Qt::Key_Tab:
        // Leaving a place field prices the order again; the focus moves on as usual.
        if (id == 817 || id == 826 || id == 920 || id == 927) {
            UpdateSurchargeKind();
            LookupFare();
        }
        return false;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (m_pCustomerPopup && m_pCustomerPopup->isVisible()) {
            m_pCustomerPopup->activateWindow();
            if (m_pCustomerPopup->m_pList)
                m_pCustomerPopup->m_pList->GetView()->setFocus();
            return true;
        }
        if (m_pFindWord && m_pFindWord->isVisible()) {
            m_pFindWord->activateWindow();
            m_pFindWord->List()->setFocus();
            return true;
        }
        return false;
    }
    default:
        break;
    }
    if (!IsEnter(k))
        return false;
    // The customer panel routes Enter in its own controls (its ids are its own).
    if (m_pCustomerPanel && m_pCustomerPanel->isAncestorOf(target))
        return m_pCustomerPanel->OnEnterKey(target) || qobject_cast<QLineEdit*>(target) != nullptr;
    // The memo and places panels take Enter in their controls themselves.
    if ((m_pMemoPanel && m_pMemoPanel->isAncestorOf(target)) || (m_pPlacesPanel && m_pPlacesPanel->isAncestorOf(target)))
        return false;
    switch (id) {
    case 761:
    case 776:
    case 920:
    case 817:
    case 927:
    case 826:
        // The six search fields run their searches from their own Enter handlers.
        return false;
    case 733:
    case 892:
    case 935:
        FocusSaveButton();
        return true;
    case 722:
    case 907:
        Control(935)->setFocus();
        return true;
    case 901:
        DispatchByKeyboard();
        return true;
    case 462:
        OnBnClickedReceipt();
        return true;
    case 2079:
        OnBnClickedWait();
        return true;
    case 394:
        OnBnClickedEdit();
        return true;
    default:
        // Enter in a field without a rule neither saves nor closes the window
        // (the dialog's default button does not see it).
        return qobject_cast<QLineEdit*>(target) != nullptr;
    }
}
