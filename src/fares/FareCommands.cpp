/*
 * Binds the fare windows to frame commands and fills the lookup hook that opens a client's fare
 * table. The fare table of command 691 is kept between uses, while the others are built on the
 * stack, initialised and run modally each time. The lambdas hold app by reference, so it must
 * outlive them.
 */
#include "fares/FareCommands.h"

#include "controls/CLookupOpeners.h"
#include "fares/CDlgBasicDong.h"
#include "fares/CDlgCost.h"
#include "fares/CDlgCostTable.h"
#include "fares/CDlgExtraCost.h"
#include "core/CPloverApp.h"
#include "platform/CCommandTable.h"

#include <QPointer>

#include <memory>

void RegisterFareCommands(CPloverApp& app, CCommandTable* commands, QWidget* frame)
{
    // Shared so that copies of the lambda see one pointer; the QPointer turns null if the dialog
    // is destroyed, and the next command then builds a new one.
    auto window = std::make_shared<QPointer<CDlgCostTable>>();
    commands->Add(691, QStringLiteral("요금표"), [&app, frame, window] {
        if (!*window) {
            auto* dlg = new CDlgCostTable(app, frame);
            dlg->setWindowFlag(Qt::Window);
            dlg->OnInitDialog();
            *window = dlg;
        } else {
            (*window)->LoadDistanceCosts();
        }
        (*window)->show();
        (*window)->raise();
    });
    CLookupOpeners::bizCostTable = [&app](QWidget* parent, int bizID, const QString& bizName) {
        CDlgCostTable dlg(app, parent);
        // The client is set before OnInitDialog so that initialisation already finds it.
        dlg.m_nFareMode = 1;
        dlg.m_nClientID = bizID;
        dlg.m_strClientName = bizName;
        dlg.OnInitDialog();
        app.RunModal(dlg);
    };
    commands->Add(1030, QStringLiteral("요금표 작성"), [&app, frame] {
        CDlgCost dlg(app, frame);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
    commands->Add(280, QStringLiteral("기준동 설정"), [&app, frame] {
        CDlgBasicDong dlg(app, frame);
        // Read when the command runs, so an opener set after registration is still picked up.
        dlg.m_fnRunPriceType = CLookupOpeners::priceType.Function();
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
    commands->Add(1138, QStringLiteral("할증 설정"), [&app, frame] {
        CDlgExtraCost dlg(app, frame);
        dlg.OnInitDialog();
        app.RunModal(dlg);
    });
}
