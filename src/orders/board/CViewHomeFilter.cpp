// The board's filter: which rows show, the inputs that decide it and the totals.
#include "orders/board/CViewHome.h"

#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "orders/board/CRecordHome.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/CRibbonHost.h"
#include "platform/CStatusBarEx.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>
#include <functional>

// A missing frame, ribbon or edit gives the same empty text as a blank edit, so callers filter as
// if nothing had been typed.
QString CViewHome::RibbonText(int controlID) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    const auto* edit = ribbon ? ribbon->ControlAs<QLineEdit>(controlID) : nullptr;
    return edit ? edit->text() : QString();
}

// Qt reports -1 for a combo with no selection; it is raised to 0, so the filter gets the first
// position. An index of 2 stays 2.
int CViewHome::RibbonComboIndex(int controlID) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    const auto* combo = ribbon ? ribbon->ControlAs<QComboBox>(controlID) : nullptr;
    return combo ? std::max(combo->currentIndex(), 0) : 0;
}

// Returns the number stored with the chosen item, not its position, so the order of the items may
// change freely. No selection, or data that is not a number, gives 0.
int CViewHome::RibbonComboData(int controlID) const
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    const auto* combo = ribbon ? ribbon->ControlAs<QComboBox>(controlID) : nullptr;
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// Collects the filter's inputs in one object. Start, destination and rider come from the caller,
// already parsed; the rest is read here from the ribbon, the view and the app. The content text is
// not among them: OnContentFilterChanged gives it straight to the grid.
CBoardFilter CViewHome::CurrentFilter(const QString& startText, const QString& destText, int riderNo) const
{
    CBoardFilter f;
    f.nVehicleIndex = RibbonComboIndex(ID_COMBO_VEHICLE);
    f.nPaymentIndex = RibbonComboIndex(ID_COMBO_PAYMENT);
    f.nCompanyID = RibbonComboData(CMainFrame::ComboBoardCompany);
    f.strStart = startText;
    f.strDest = destText;
    f.nRiderNo = riderNo;
    f.bShowSharedIn = m_bShowSharedIn;
    if (const CPloverApp* app = CPloverApp::Instance())
        f.bShowList = app->m_bShowList;
    else
        f.bShowList.fill(true);
    return f;
}

// Decides the visibility of each record in the model, then rebuilds the rows and counts them. The
// count comes last so that it follows the new rows. The filter is built once, before the loop, so
// all records are judged by the same inputs.
void CViewHome::ApplyFilter(const QString& startText, const QString& destText, int riderNo)
{
    const CBoardFilter filter = CurrentFilter(startText, destText, riderNo);
    const CPloverDoc* doc = GetDocument();
    CReportModel* model = m_pGrid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        auto* rec = static_cast<CRecordHome*>(model->GetRecord(i));
        const CObjOrder* o = rec->m_pOrder;
        // A record without an order is hidden. Without a document no order counts as the own
        // company's.
        rec->SetVisible(o && filter.Passes(*o, doc && doc->IsOwnCompany(o->m_nCompanyID)));
    }
    m_bRowsDirty = true;
    Populate();
    CountShownRows();
}

// Reads the ribbon edits again instead of trusting the stored values, then stores and applies what
// it found. The flag picks which of the two parsers reads the rider text; the state, shared-in and
// quick search handlers pass true, the select-all, vehicle and support handlers false.
void CViewHome::ReapplyFilter(bool firstForm)
{
    const QString riderText = RibbonText(CMainFrame::EditRiderNo);
    m_strStartFilter = CBoardFilter::StartText(RibbonText(CMainFrame::EditStart));
    m_strDestFilter = CBoardFilter::DestText(RibbonText(CMainFrame::EditDest));
    m_nRiderFilter = firstForm ? CBoardFilter::RiderNoFirstForm(riderText) : CBoardFilter::RiderNoSecondForm(riderText);
    ApplyFilter(m_strStartFilter, m_strDestFilter, m_nRiderFilter);
}

// Brings the nine state panes in line with the app's switches; state 3, for example, is pane
// PaneFirstState + 3. Does nothing unless the app shows the counts.
void CViewHome::SetStatePaneLooks()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app || !app->m_bRightShowCount || !m_pFrame || !m_pFrame->StatusBar())
        return;
    for (int s = 0; s <= 8; ++s)
        m_pFrame->StatusBar()->SetPaneButtonLook(s + CMainFrame::PaneFirstState, app->m_bShowList[size_t(s)]);
}

void CViewHome::OnToggleStateFilter(int id)
{
    CPloverApp* app = CPloverApp::Instance();
    // The command IDs run in step with the states, so the offset is the state itself. Anything
    // outside 0 to 8 is dropped before it can index the list.
    const int state = id - ID_STATE_FILTER_FIRST;
    if (!app || state < 0 || state > 8)
        return;
    // A reference, so the flip below lands in the app's own list, which CurrentFilter reads when
    // the rows are filtered again.
    bool& shown = app->m_bShowList[size_t(state)];
    shown = !shown;
    if (app->m_bRightShowCount && m_pFrame && m_pFrame->StatusBar())
        m_pFrame->StatusBar()->SetPaneButtonLook(state + CMainFrame::PaneFirstState, shown);
    ReapplyFilter(true);
}

// Switches all nine states on unless they are all on already, in which case it switches them all
// off. With eight of nine on, the first call turns on the ninth and the next call clears the lot.
void CViewHome::OnSelectAllStates()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app)
        return;
    const bool allSet = std::all_of(app->m_bShowList.begin(), app->m_bShowList.begin() + 9, [](bool b) { return b; });
    std::fill(app->m_bShowList.begin(), app->m_bShowList.begin() + 9, !allSet);
    SetStatePaneLooks();
    ReapplyFilter(false);
}

void CViewHome::OnToggleVehicleFilter(int id)
{
    CPloverApp* app = CPloverApp::Instance();
    const int kind = id - ID_VEHICLE_FIRST;
    // The upper bound comes from the array itself, so it follows if the number of kinds changes.
    if (!app || kind < 0 || kind >= int(app->m_bCarFilter.size()))
        return;
    app->m_bCarFilter[size_t(kind)] = !app->m_bCarFilter[size_t(kind)];
    ReapplyFilter(false);
}

void CViewHome::OnToggleSupportOrders()
{
    if (CPloverApp* app = CPloverApp::Instance())
        app->m_bShowSupportOrders = !app->m_bShowSupportOrders;
    ReapplyFilter(false);
}

// This switch belongs to the view, not to the app like the state and vehicle switches;
// CurrentFilter hands it to the filter.
void CViewHome::OnToggleSharedIn()
{
    m_bShowSharedIn = !m_bShowSharedIn;
    ReapplyFilter(true);
}

// The control ID is not needed: whichever edit changed, all three are read again.
void CViewHome::OnQuickSearchChanged(int)
{
    ReapplyFilter(true);
}

namespace {

// Reports the focus an edit gets.
class FocusWatch : public QObject {
public:
    // The parent owns the watcher. WireQuickSearch passes the watched edit itself, so the two are
    // destroyed together.
    FocusWatch(QObject* parent, std::function<void()> onFocus) : QObject(parent), m_onFocus(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_onFocus();
        // False lets the event go on to the edit; true would swallow it, and since each event of
        // the edit passes here, the edit would stop working.
        return false;
    }

private:
    std::function<void()> m_onFocus;
};

} // namespace

// The ribbon can hold several edits under one control ID, so each of them is connected. Call it
// once, since a second call would double the connections and the watchers.
void CViewHome::WireQuickSearch()
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    if (!ribbon)
        return;
    for (int id : {int(CMainFrame::EditStart), int(CMainFrame::EditDest), int(CMainFrame::EditRiderNo)})
        for (QWidget* w : ribbon->Controls(id))
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                connect(edit, &QLineEdit::textChanged, this, [this, id, edit] { OnQuickSearchEdited(id, edit); });
    for (QWidget* w : ribbon->Controls(CMainFrame::EditContent))
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The watcher lives as long as the edit, which may be longer than the view, so the
            // view is held by QPointer. The edit can be a plain pointer, as the watcher is its
            // child.
            const QPointer<CViewHome> self(this);
            edit->installEventFilter(new FocusWatch(edit, [self, edit] {
                if (self)
                    self->OnContentEditFocus(edit);
            }));
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnContentFilterChanged(edit); });
        }
}

// Copies the text to the other edits with the same ID before filtering. ReapplyFilter reads only
// the one edit that ControlAs returns, so without the copy, text typed into a twin could be
// missed.
void CViewHome::OnQuickSearchEdited(int controlID, QLineEdit* edit)
{
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    if (ribbon && edit)
        for (QWidget* w : ribbon->Controls(controlID))
            if (auto* other = qobject_cast<QLineEdit*>(w); other && other != edit && other->text() != edit->text()) {
                // Keeps the copy from sending textChanged, which would come back here and filter
                // once more for each twin.
                const QSignalBlocker quiet(other);
                other->setText(edit->text());
            }
    OnQuickSearchChanged(controlID);
}

// Remembers the content edit used last and, if it is not the ribbon's own, also as the other one.
// That second pointer is how OnContentFilterChanged finds the edit to mirror into.
void CViewHome::OnContentEditFocus(QLineEdit* edit)
{
    if (!edit)
        return;
    m_pContentEdit = edit;
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    if (!ribbon || edit != ribbon->ControlAs<QLineEdit>(CMainFrame::EditContent))
        m_pOtherContentEdit = edit;
}

void CViewHome::OnContentFilterChanged(QLineEdit* edit)
{
    if (!edit)
        return;
    m_pContentEdit = edit;
    const QString text = edit->text();
    CRibbonHost* ribbon = m_pFrame ? m_pFrame->RibbonBar() : nullptr;
    QLineEdit* own = ribbon ? ribbon->ControlAs<QLineEdit>(CMainFrame::EditContent) : nullptr;
    // Both content edits show the same text; setting an edit's text to what
    // it holds already sends no change.
    QLineEdit* mirror = edit != own ? own : m_pOtherContentEdit;
    if (mirror && mirror != edit && mirror->text() != text) {
        const QSignalBlocker quiet(mirror); // the filter runs once, here
        mirror->setText(text);
    }
    m_strContentFilter = text;
    // The content text is matched by the grid, so the visibility set by ApplyFilter stays as it is
    // and only the rows and totals are renewed.
    m_pGrid->SetFilterText(text);
    Populate();
    ShowFilteredTotals();
}

void CViewHome::ShowFilteredTotals()
{
    CountShownRows();
}

// Applies the test of ApplyFilter to one record and tells whether its visibility changed. It
// neither marks the rows dirty nor calls Populate; that is left to the caller, who can pass one
// filter for many records.
bool CViewHome::FilterRecord(CRecordHome* rec, const CBoardFilter& filter) const
{
    const CPloverDoc* doc = GetDocument();
    const CObjOrder* o = rec->m_pOrder;
    const bool shown = o && filter.Passes(*o, doc && doc->IsOwnCompany(o->m_nCompanyID));
    // Must be compared before SetVisible overwrites the old state, or it would never report a
    // change.
    const bool changed = shown != rec->IsVisible();
    rec->SetVisible(shown);
    return changed;
}
