/*
 * Lays the symbols out as a grid of cells and passes each picked one to the owner. OnInitDialog
 * creates the cells; a UM_CHAR_PICKED message then arrives in event() and ends in the owner's
 * InsertText. Calls to the owner go through Owner(), which gives null once the owner's widget is
 * destroyed or DetachOwner has run.
 */
#include "controls/CDlgChar.h"

#include "controls/CCellChar.h"
#include "controls/ISmsComposer.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

// The index is the cell's place in the grid, ten to a row, so reordering entries moves the cells.
const char16_t CDlgChar::kSymbols[kCount] = {
    0x2606, 0x2605, 0x25CB, 0x25CF, 0x25CE, 0x25C7, 0x25C6, 0x25A1, 0x25A0, 0x25B3,
    0x25B2, 0x25BD, 0x25BC, 0x2192, 0x2190, 0x2191, 0x2193, 0x2194, 0x25C1, 0x25C0,
    0x25B7, 0x25B6, 0x2664, 0x2660, 0x2661, 0x2665, 0x203B, 0x2667, 0x2663, 0x2299,
    0x25C8, 0x25A3, 0x25D0, 0x25D1, 0x2592, 0x2668, 0x25A4, 0x25A5, 0x25A8, 0x25A7,
    0x25A6, 0x25A9, 0x260F, 0x260E, 0x00B6, 0x261C, 0x261E, 0x2020, 0x2021, 0x2195,
    0x2197, 0x2199, 0x2196, 0x2198, 0x2669, 0x266A, 0x266C, 0x321C, 0x33C7, 0x2122,
    0x2121, 0x33C2, 0x33D8, 0x0398, 0x03B1, 0x300A, 0x300B, 0x3010, 0x3011, 0x0020,
};

CDlgChar::CDlgChar(ISmsComposer* owner)
    : QDialog(owner ? owner->ComposerWidget() : nullptr, Qt::Tool),
      m_pOwnerWidget(owner ? owner->ComposerWidget() : nullptr), m_pOwner(owner)
{
    setWindowTitle(QStringLiteral("특수 기호"));
    setFixedSize(10 * CCellChar::kSize, 7 * CCellChar::kSize);
}

CDlgChar::~CDlgChar()
{
    if (ISmsComposer* owner = Owner())
        owner->OnCharDialogDestroyed(this);
}

void CDlgChar::OnInitDialog()
{
    // A second run would lay another full set of cells over the first.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    for (int i = 0; i < kCount; ++i) {
        auto* cell = new CCellChar(kSymbols[i], this);
        cell->setObjectName(QString::number(IDC_FIRST_CELL + i));
        // Index 23 lands in column 3 of row 2, both counted from 0.
        cell->move((i % 10) * CCellChar::kSize, (i / 10) * CCellChar::kSize);
        cell->show();
    }
}

bool CDlgChar::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* m = static_cast<CWindowMessage*>(e);
        if (m->message == UM_CHAR_PICKED) {
            OnCharPicked(char16_t(m->wParam));
            return true;
        }
    }
    return QDialog::event(e);
}

void CDlgChar::OnCharPicked(char16_t ch)
{
    if (ISmsComposer* owner = Owner())
        owner->InsertText(QString(QChar(ch)));
}

void CDlgChar::accept() {}

void CDlgChar::reject()
{
    QDialog::reject();
    // QDialog::reject only hides the window. Deletion waits for the event loop, so the handler
    // that called this can still return through the object.
    deleteLater();
}
