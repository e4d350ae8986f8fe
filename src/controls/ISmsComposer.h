#pragma once
// What the symbol picker and the phone-list import need of the SMS pane that
// opened them; the pane lives in a window layer above the controls.
#include <QString>

class CDlgChar;
class QListWidget;
class QWidget;

class ISmsComposer {
public:
    virtual ~ISmsComposer() = default;
    // The pane as a widget (to follow its lifetime).
    virtual QWidget* ComposerWidget() = 0;
    virtual QListWidget* RecipientList() const = 0;
    virtual void UpdateSendCount() = 0;
    virtual void InsertText(const QString& text) = 0;
    virtual void OnCharDialogDestroyed(CDlgChar* dlg) = 0;
};
