/*
 * Lists notices and lets them be written, edited and deleted, or lists announcements when the page
 * is kMainNoticePage. The page ID, read once in OnInitialUpdate, decides the columns, the record
 * type, the audience asked for and what a double click does. Notices are loaded at once, whereas
 * the announcements wait for a separate call of LoadAnnouncements. After a dialog or a deletion
 * the affected row is changed in place, without asking the server for the list again.
 */
#include "reports/CTabNotice.h"

#include "controls/CAnnounceOpener.h"
#include "controls/CheckIcon.h"
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportGridPainter.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "reports/CDlgNotice.h"
#include "reports/CDlgSetSurvey.h"
#include "reports/CRecordNotice.h"
#include "services/CMessagingService.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {
// Used by the handlers and by the update method alike, so the buttons and the actions behind them
// follow one rule.
bool MayKeepAnnouncements(int code) { return code == 1 || code == 516 || code == 599; }
} // namespace

CTabNotice::CTabNotice(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(pageId));
    setProperty("pageId", pageId);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QStringLiteral("100"));
    column->addWidget(m_pGrid);
    connect(m_pGrid, &CReportControl::rowDblClicked, this, [this](CReportRecord* r, CReportColumn*) {
        OnGridDblClick(r);
    });
}

// The grid goes before the images it shows.
CTabNotice::~CTabNotice() { delete m_pGrid; }

// The audience to ask the server for. Page 210 passes -1, a value of its own, while an unknown
// page is treated like 214.
int CTabNotice::ListAudience(int pageId)
{
    switch (pageId) {
    case 210: return -1;
    case 214: return 0;
    case 211: return 1;
    case 217: return 2;
    case 218: return 3;
    default: return 0;
    }
}

// Differs from ListAudience in two places: page 210 creates notices for audience 2 although it
// lists with -1, and an unknown page gives -1, which OnWriteNotice takes as leaving the dialog's
// own default.
int CTabNotice::NewNoticeAudience(int pageId)
{
    switch (pageId) {
    case 210: return 2;
    case 214: return 0;
    case 211: return 1;
    case 217: return 2;
    case 218: return 3;
    default: return -1;
    }
}

void CTabNotice::OnInitialUpdate()
{
    // Has to come first, because SetupColumns and LoadNotices both go by this member.
    m_nPageId = property("pageId").toInt();
    // Filled before SetupColumns, which hands the address of the list to the model.
    m_imageList = {CheckIcon(false), CheckIcon(true)};
    SetupColumns();
    if (m_nPageId != kMainNoticePage)
        LoadNotices();
}

void CTabNotice::SetupColumns()
{
    CReportModel* model = m_pGrid->GetModel();
    model->SetImageList(&m_imageList);
    m_pGrid->SetAutoColumnSizing(false);
    model->EnablePreviewMode(m_bPreview);
    struct Col {
        const char* caption;
        int width;
        int align;
    };
    // Returns the column so that the caller can hide it or sort by it. The index is given
    // explicitly and need not match the position on screen.
    const auto add = [this](int index, const Col& c) {
        auto* column = new CReportColumn(index, QString::fromUtf8(c.caption), c.width, true, -1, true, true);
        column->SetAlignment(c.align);
        m_pGrid->AddColumn(column);
        return column;
    };
    CReportColumn* sortBy = nullptr;
    if (m_nPageId == kMainNoticePage) {
        sortBy = add(0, {"날짜", 200, CReportColumn::AlignCenter});
        add(1, {"제목", 500, CReportColumn::AlignLeft});
    } else {
        const Col cols[] = {{"ID", 40, CReportColumn::AlignCenter},      {"구분", 80, CReportColumn::AlignCenter},
                            {"사용", 60, CReportColumn::AlignCenter},    {"작성자", 200, CReportColumn::AlignCenter},
                            {"작성일", 240, CReportColumn::AlignCenter}, {"제  목", 450, CReportColumn::AlignLeft}};
        // The company column is added right after index 2 but carries the index kItemCompany. On
        // screen the order is 0, 1, 2, company, 3, 4, 5, while the other columns keep the indexes
        // of their table entries.
        for (int i = 0; i < 6; ++i) {
            CReportColumn* c = add(i, cols[i]);
            // The ID stays a column of the grid and is only hidden.
            if (i == 0)
                c->SetVisible(false);
            if (i == 4)
                sortBy = c;
            // A head office reads its branches' notices too: the company
            // tells alike notices of two companies apart.
            if (i == 2)
                add(CRecordNotice::kItemCompany, {"회사", 120, CReportColumn::AlignCenter});
        }
    }
    // Both layouts sort by their date: column 0 on the main notice page, column 4 on the others.
    model->SetSortColumn(sortBy, false);
}

void CTabNotice::LoadNotices()
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    // Asks for a redraw of the emptied grid before the query. If the call fails, the list stays
    // empty and no message is shown.
    m_pGrid->RedrawControl();
    const auto rows = CMessagingService(m_app).NoticeList(m_app.m_nCompanyCode, ListAudience(m_nPageId));
    if (rows)
        for (const CMessagingService::tagNotice& n : *rows)
            m_pGrid->AddRecord(new CRecordNotice(n.nNoticeID, n.nAudience, n.bUse, n.strWriter, n.dtWritten,
                                                 n.strTitle, n.strContent, n.nCompany));
    m_pGrid->Populate();
}

// Fills the grid with CRecordAnnounceNotice rows, the type OnGridDblClick expects on the main
// notice page. The other pages need CRecordNotice rows for editing and deleting, so the two
// loaders must not be swapped.
void CTabNotice::LoadAnnouncements()
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    m_pGrid->RedrawControl();
    const auto rows = CMessagingService(m_app).AnnounceNotices(m_app.m_nCompanyCode);
    if (rows)
        for (const CMessagingService::tagAnnounceNotice& a : *rows)
            m_pGrid->AddRecord(new CRecordAnnounceNotice(a.nAnnounceID, a.strTitle, a.dtWritten));
    m_pGrid->Populate();
}

// A function set in m_pfnRunModal takes the place of the application's modal loop for the dialogs
// run through here.
int CTabNotice::RunModal(QDialog& dlg) { return m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg); }

void CTabNotice::OnWriteNotice()
{
    // The main notices are no notices.
    if (m_nPageId == kMainNoticePage)
        return;
    CDlgNotice dlg(m_app, this);
    // Set before OnInitDialog, so the dialog can start with the audience of the page. A negative
    // value is not passed on.
    if (NewNoticeAudience(m_nPageId) >= 0)
        dlg.m_nAudience = NewNoticeAudience(m_nPageId);
    dlg.OnInitDialog();
    // An accepted dialog without a valid notice ID adds no row either.
    if (RunModal(dlg) != QDialog::Accepted || dlg.m_nNoticeID < 1)
        return;
    // The row is built from the dialog's members and given the own company code, as the dialog is
    // not asked for a company.
    m_pGrid->AddRecord(new CRecordNotice(dlg.m_nNoticeID, dlg.m_nAudience, dlg.m_bUse, dlg.m_strWriter,
                                         dlg.m_dtWritten, dlg.m_strTitle, dlg.m_strContent, m_app.m_nCompanyCode));
    m_pGrid->Populate();
}

// Used by the edit command and by a double click. A null record or one of another type ends at the
// cast.
void CTabNotice::EditRecord(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordNotice*>(record);
    if (!row)
        return;
    CDlgNotice dlg(m_app, this);
    // The ID has to be set before OnInitDialog, which starts the dialog for this notice. When that
    // returns false, the dialog is not opened.
    dlg.m_nNoticeID = row->m_nNoticeID;
    if (!dlg.OnInitDialog())
        return;
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    // Takes over everything the dialog may have changed. The company is not among the arguments,
    // so the one given when the row was made is not passed again.
    row->Update(dlg.m_nNoticeID, dlg.m_nAudience, dlg.m_bUse, dlg.m_strWriter, dlg.m_dtWritten, dlg.m_strTitle,
                dlg.m_strContent);
    m_pGrid->RedrawControl();
}

void CTabNotice::OnEditNotice()
{
    if (m_nPageId == kMainNoticePage)
        return;
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    // With several rows selected, only the first is edited.
    if (!selected.empty())
        EditRecord(selected.front());
}

// Works on the first selected row only. The server decides by company code and notice ID whether
// the notice may go.
void CTabNotice::OnDeleteNotice()
{
    if (m_nPageId == kMainNoticePage)
        return;
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordNotice*>(selected.front());
    if (!row)
        return;
    const CResult<int> r = CMessagingService(m_app).DeleteNotice(m_app.m_nCompanyCode, row->m_nNoticeID);
    if (!r) {
        // A refusal, or a call that failed: the row stays.
        AfxMessageBox(r.Message(), MB_OK);
        return;
    }
    // The record is hidden, not removed, so it stays in the model until LoadNotices clears all
    // records.
    row->SetVisible(false);
    m_pGrid->Populate();
}

void CTabNotice::OnPreview()
{
    // The flag is kept in the member as well as in the model, because the update method shows it
    // as the check mark of the command.
    m_bPreview = !m_bPreview;
    m_pGrid->GetModel()->EnablePreviewMode(m_bPreview);
    m_pGrid->Populate();
}

void CTabNotice::OnHtmlBoard()
{
    // The opener is a replaceable function that may be unset, so it is tested before the call.
    if (CAnnounceOpener::settings && MayKeepAnnouncements(m_app.m_nCompanyCode))
        CAnnounceOpener::settings(this);
}

void CTabNotice::OnSurveySettings()
{
    if (!MayKeepAnnouncements(m_app.m_nCompanyCode))
        return;
    CDlgSetSurvey dlg(m_app, this);
    RunModal(dlg);
}

// A function set in m_fnPreview replaces both this preview and OnPrint, so neither the painter nor
// the print dialog runs then.
void CTabNotice::OnPrintPreview()
{
    if (m_fnPreview) {
        m_fnPreview(*this);
        return;
    }
    CReportGridPainter::PrintPreview(*m_pGrid->GetModel(), this, QString());
}

void CTabNotice::OnPrint()
{
    if (m_fnPreview) {
        m_fnPreview(*this);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Cancelling the dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        CReportGridPainter::Print(*m_pGrid->GetModel(), &printer);
}

void CTabNotice::OnGridDblClick(CReportRecord* record)
{
    if (!record)
        return;
    // On the notice pages a double click does the same as the edit command. Only the main notice
    // page goes on to open an announcement.
    if (m_nPageId != kMainNoticePage) {
        EditRecord(record);
        return;
    }
    auto* row = dynamic_cast<CRecordAnnounceNotice*>(record);
    // The viewer is tested before the service is called, so no address is fetched that could not
    // be shown.
    if (!row || !CAnnounceOpener::showPage)
        return;
    const CResult<QString> url = CMessagingService(m_app).OneAnnouncePage(row->m_nAnnounceID);
    // When the service returns no address, nothing opens and no message appears.
    if (url)
        CAnnounceOpener::showPage(m_pFrame, *url);
}

// Returns true for every ID listed, even when the handler then does nothing, for example
// OnWriteNotice on the main notice page. False means only that the ID is unknown here.
bool CTabNotice::OnPageCommand(int id)
{
    switch (id) {
    case 215: OnWriteNotice(); return true;
    case 213: OnEditNotice(); return true;
    case 212: OnDeleteNotice(); return true;
    case 577: OnPreview(); return true;
    case 180: OnHtmlBoard(); return true;
    case 179: OnSurveySettings(); return true;
    case 57609: OnPrintPreview(); return true;
    case 57607:
    case 57608: OnPrint(); return true;
    case 32773: return true; // no Excel export on these pages
    default: return false;
    }
}

bool CTabNotice::OnUpdatePageCommand(int id, CPageCmdUI& ui)
{
    switch (id) {
    // These are enabled on the main notice page too, where the write, edit and delete handlers
    // return at once.
    case 215:
    case 213:
    case 212:
    case 57607:
    case 57608:
    case 57609: ui.enabled = true; return true;
    case 577:
        ui.enabled = true;
        ui.checkable = true;
        ui.checked = m_bPreview;
        return true;
    // Needs both the opener and a permitted company, the same two conditions OnHtmlBoard checks.
    case 180: ui.enabled = bool(CAnnounceOpener::settings) && MayKeepAnnouncements(m_app.m_nCompanyCode); return true;
    case 179: ui.enabled = MayKeepAnnouncements(m_app.m_nCompanyCode); return true;
    case 32773: ui.enabled = false; return true;
    default: return false;
    }
}
