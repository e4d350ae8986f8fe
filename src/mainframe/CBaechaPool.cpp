/*
 * Opens dispatch status windows from a fixed set of slots in the frame and keeps the command's
 * check mark in step. Register ties Open to the command; Open takes the first slot that is empty
 * or whose window is not in use, and marks that window as in use before showing it.
 */
#include "mainframe/CBaechaPool.h"

#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/MessageBox.h"

#include <QAction>

void CBaechaPool::Register(CMainFrame& frame, Factory create)
{
    CMainFrame* f = &frame;
    QAction* action = frame.Commands()->Add(kCmdBaecha, QStringLiteral("배차 현황"),
                                            [f, create = std::move(create)] { Open(*f, create); });
    action->setCheckable(true);
}

void CBaechaPool::Open(CMainFrame& frame, const Factory& create)
{
    if (!create)
        return;
    CCommandTable* commands = frame.Commands();
    QWidget* chosen = nullptr;
    for (QPointer<QWidget>& slot : frame.m_arrBaechaDlg) {
        // The slots are QPointers, so a destroyed window empties its slot. Slots are tried in
        // order: with the first in use and the second closed, the second is shown again even if
        // the third is empty.
        if (!slot) {
            // A new window searches once it is made.
            QWidget* w = create(&frame, [commands] {
                if (QAction* a = commands->Find(kCmdBaecha))
                    a->setChecked(false);
            });
            if (!w)
                return;
            slot = w;
            chosen = w;
            break;
        }
        if (!slot->property("m_bInUse").toBool()) {
            chosen = slot; // closed before: shown again as it was
            break;
        }
    }
    if (!chosen) {
        AfxMessageBox(QStringLiteral("배차창은 10개이상 생성할수 없습니다!"), MB_ICONINFORMATION);
        return;
    }
    chosen->setProperty("m_bInUse", true);
    chosen->show();
    chosen->raise();
    chosen->activateWindow();
    // Triggering a checkable action flips its mark, so opening a second window would clear it
    // without this.
    if (QAction* a = commands->Find(kCmdBaecha))
        a->setChecked(true);
}
