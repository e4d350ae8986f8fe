/*
 * Connects the dispatch dialogs to the frame: commands run a settings dialog modally, and the two
 * factories return functions that build a window when called. Application, document and frame are
 * captured by reference or pointer, so they must outlive the registered commands and the returned
 * functions.
 */
#include "dispatch/DispatchCommands.h"

#include "core/CPloverApp.h"
#include "dispatch/CDlgBaecha.h"
#include "dispatch/CDlgBaechaGroup.h"
#include "dispatch/CDlgRiderCall.h"
#include "dispatch/CDlgSetBaecha.h"
#include "dispatch/CDlgSetSMSBaecha.h"
#include "document/CPloverDoc.h"
#include "platform/CCommandTable.h"

void RegisterDispatchCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame)
{
    commands->Add(148, QStringLiteral("배차 그룹"), [&app, frame] {
        CDlgBaechaGroup dlg(app, frame);
        app.RunModal(dlg);
        // The next order window lists the groups as they are now.
        if (CPloverDoc* doc = app.Document())
            doc->ReloadBaechaGroups();
    });
    commands->Add(32890, QStringLiteral("기본 배차그룹 설정"), [&app, frame] {
        CDlgSetBaecha dlg(app, frame);
        app.RunModal(dlg);
    });
    commands->Add(32891, QStringLiteral("SMS 우선 배차 설정"), [&app, frame] {
        CDlgSetSMSBaecha dlg(app, frame);
        app.RunModal(dlg);
    });
}

std::function<QWidget*(QWidget* parent, std::function<void()> closed)> BaechaWindowFactory(CPloverDoc& doc)
{
    return [&doc](QWidget* parent, std::function<void()> closed) -> QWidget* {
        auto* dlg = new CDlgBaecha(doc, parent);
        dlg->m_fnClosed = std::move(closed);
        // Comes after m_fnClosed is set, so that the callback is in place whatever the setup does.
        dlg->OnInitDialog();
        return dlg;
    };
}

std::function<QWidget*(QWidget* parent, int slot, int riderID, const QString& caller)>
RiderCallFactory(CPloverDoc& doc, std::function<void(int slot, const QWidget* window)> freeSlot)
{
    return [&doc, freeSlot](QWidget* parent, int slot, int riderID, const QString& caller) -> QWidget* {
        auto* dlg = new CDlgRiderCall(doc, parent);
        dlg->m_nSlot = slot;
        dlg->m_nRiderID = riderID;
        dlg->m_strCallerNo = caller;
        // Adds the window to the slot number, so the receiver can tell which window is giving the
        // slot up; an empty freeSlot is allowed.
        dlg->m_fnFreeSlot = [freeSlot, dlg](int s) {
            if (freeSlot)
                freeSlot(s, dlg);
        };
        // Comes last, when slot, rider and caller number are set.
        dlg->OnInitDialog();
        return dlg;
    };
}
