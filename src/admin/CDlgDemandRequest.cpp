/*
 * Lists the requests of a period in a grid, with their answers as child rows. LoadRequests
 * rebuilds the whole grid from the server and is the one place that fills it, so adding, answering
 * and deleting all end by calling it. Anyone who opens the window can add a request; answering by
 * double click and deleting by right click are open only to companies that MayAnswer accepts. The
 * icons are a member the grid's model merely points to, which ties the destructor to OnInitDialog.
 */
#include "admin/CDlgDemandRequest.h"

#include "admin/CDlgDemandAdd.h"
#include "admin/CDlgDemandReply.h"
#include "admin/CRecordDemandList.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

CDlgDemandRequest::CDlgDemandRequest(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("요청사항"));
    CPloverApp::PaintDialogBackground(this);
    resize(720, 480);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    m_dtpFrom = new QDateTimeEdit(this);
    m_dtpFrom->setObjectName(QString::number(IDC_FROM));
    m_dtpFrom->setDisplayFormat(format);
    m_dtpFrom->setCalendarPopup(true);
    m_dtpTo = new QDateTimeEdit(this);
    m_dtpTo->setObjectName(QString::number(IDC_TO));
    m_dtpTo->setDisplayFormat(format);
    m_dtpTo->setCalendarPopup(true);
    auto* search = new QPushButton(QStringLiteral("조회 하기"), this);
    search->setObjectName(QString::number(IDC_SEARCH));
    auto* add = new QPushButton(QStringLiteral("추가 등록"), this);
    add->setObjectName(QString::number(IDC_ADD));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("IDCANCEL"));
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_dtpFrom, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("~"), this), 0, 1);
    layout->addWidget(m_dtpTo, 0, 2);
    layout->addWidget(search, 0, 3);
    layout->addWidget(add, 0, 4);
    layout->addWidget(close, 0, 5);
    layout->setColumnStretch(6, 1);
    layout->addWidget(m_grid, 1, 0, 1, 7);

    connect(search, &QPushButton::clicked, this, &CDlgDemandRequest::LoadRequests);
    connect(add, &QPushButton::clicked, this, &CDlgDemandRequest::OnAddRequest);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The grid reports a record and a column; the handlers need only the record, and the menu also
    // the click's position.
    connect(m_grid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnDblClickRequest(record); });
    connect(m_grid, &CReportControl::rowRClicked, this,
            [this](CReportRecord* record, CReportColumn*, const QPoint& at) { OnRClickEntry(record, at); });
}

// Members are destroyed before the QDialog base deletes its child widgets, so m_icons is gone
// while the grid still exists. Without the reset the model would keep a dangling pointer.
CDlgDemandRequest::~CDlgDemandRequest()
{
    // The grid outlives the icons while the dialog hides its children.
    m_grid->GetModel()->SetImageList(nullptr);
}

void CDlgDemandRequest::showEvent(QShowEvent* event)
{
    // A caller that has already run OnInitDialog must not get it twice: a second run would append
    // the icons and the six columns again.
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgDemandRequest::OnInitDialog()
{
    m_bInitDone = true;
    // Icons are appended in the application's order, so an index into its image list is valid here
    // too.
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    m_grid->GetModel()->SetImageList(&m_icons);
    m_grid->SetHeaderMenuEnabled(false);
    m_grid->ShowGroupBox(false);
    struct Column {
        const char* caption;
        int width;
    };
    static const Column kColumns[] = {{"제목", 60},   {"날짜", 60},       {"요구사항", 200},
                                      {"등록자", 40}, {"등록자소속", 40}, {"처리", 35}};
    int index = 0;
    // The running index numbers the columns 0 to 5 in the table's order, so moving an entry
    // changes its column number.
    for (const Column& c : kColumns)
        m_grid->AddColumn(new CReportColumn(index++, QString::fromUtf8(c.caption), c.width, false));
    m_grid->Populate();

    // One clock reading serves both ends, so the period is exactly 30 days.
    const QDateTime now = QDateTime::currentDateTime();
    m_dtpFrom->setDateTime(now.addDays(-30));
    m_dtpTo->setDateTime(now);
    if (auto* search = findChild<QPushButton*>(QString::number(IDC_SEARCH)))
        search->setFocus();
    // Runs last, as it needs both the columns and the dates set above.
    LoadRequests();
}

// The right depends on the company logged in to, not on the user. It is asked at each click, so
// nothing has to be enabled or disabled beforehand.
bool CDlgDemandRequest::MayAnswer() const
{
    return COfficeService::IsDemandAnswerer(m_app.m_nCompanyCode);
}

void CDlgDemandRequest::LoadRequests()
{
    // Override cursors are stacked by Qt, so this call needs its restore at the end; a return
    // added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->GetModel()->RemoveAllRecords();
    // Every row of the load: no fixed tables, nothing left out but answers
    // whose request is not in the list.
    const QDateTime from = m_dtpFrom->dateTime();
    // The end is moved a day past the one shown: with 2026-03-10 14:00 in the picker the query
    // runs to 2026-03-11 14:00. Requests written after the window was opened are thus still found
    // by a later search.
    const QDateTime to = m_dtpTo->dateTime().addDays(1);
    const auto rows = COfficeService(m_app).Demands(m_app.m_nUserID, from, to);
    QHash<int, CRecordDemandList*> requests;
    // Answers are set aside and attached in a second pass, since one may come before its request
    // in the result. The pointers refer to rows of the result, which must stay alive and unchanged
    // until that pass is over.
    std::vector<const COfficeService::tagDemandRow*> answers;
    for (const COfficeService::tagDemandRow& r : rows.Value()) {
        if (r.nAnswer != 0) {
            answers.push_back(&r);
            continue;
        }
        auto* row = new CRecordDemandList(r.nID, 0, r.strTitle, r.dtWritten, r.strBody, r.strWriter, r.nCompanyID,
                                          r.strStatus);
        // Indexed by id for the second pass: an answer with parent id 7 goes under the request
        // whose id is 7.
        requests.insert(r.nID, row);
        m_grid->AddRecord(row);
    }
    for (const COfficeService::tagDemandRow* a : answers) {
        // value() gives a null pointer for an unknown id, which drops answers whose request lies
        // outside the period. Parent id 0 is never matched.
        CRecordDemandList* parent = requests.value(a->nParentID);
        if (parent && a->nParentID != 0)
            parent->AddChild(new CRecordDemandList(a->nID, a->nParentID, a->strTitle, a->dtWritten, a->strBody,
                                                   a->strWriter, 0, a->strStatus));
    }
    // Expanding comes after Populate, when the new rows are in the view, so that answers are
    // visible at once.
    m_grid->Populate();
    m_grid->ExpandAll();
    QApplication::restoreOverrideCursor();
}

void CDlgDemandRequest::OnAddRequest()
{
    CDlgDemandAdd dlg(m_app, this);
    m_app.RunModal(dlg);
    // Reloads even when the dialog was cancelled, which also picks up requests others have added
    // meanwhile.
    LoadRequests();
}

void CDlgDemandRequest::OnDblClickRequest(CReportRecord* record)
{
    if (!MayAnswer())
        return;
    // The cast gives null for a null record or one of another type, and answers cannot be answered
    // themselves.
    auto* row = dynamic_cast<CRecordDemandList*>(record);
    if (!row || row->IsAnswer())
        return;
    // The texts are taken from the grid row and not read again, so the reply dialog shows the
    // request as of the last load.
    CDlgDemandReply dlg(m_app, this);
    dlg.SetRequest(row->m_nID, row->Text(CRecordDemandList::ItemTitle), row->Text(CRecordDemandList::ItemRequest),
                   row->Text(CRecordDemandList::ItemWriter));
    if (m_app.RunModal(dlg) == QDialog::Accepted)
        LoadRequests();
}

void CDlgDemandRequest::OnRClickEntry(CReportRecord* record, const QPoint& globalPos)
{
    if (!MayAnswer())
        return;
    auto* row = dynamic_cast<CRecordDemandList*>(record);
    if (!row)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("답변 삭제"))->setData(int(ID_DELETE));
    int chosen = 0;
    // When set, the hook stands in for the blocking menu.exec and returns the chosen command id.
    // With either way 0 means that nothing was chosen.
    if (m_fnTrackMenu) {
        chosen = m_fnTrackMenu(menu, globalPos);
    } else if (QAction* a = menu.exec(globalPos)) {
        chosen = a->data().toInt();
    }
    if (chosen != ID_DELETE)
        return;
    const int id = row->m_nID;
    // Only the first 20 characters of the text are quoted, enough to recognise the row without a
    // huge message box.
    const QString question = QStringLiteral("내용: %1 ...       \n\n위의 내용을 삭제 하시겠습니까?")
                                 .arg(row->Text(CRecordDemandList::ItemRequest).left(20));
    // Cancel is the default button, so a stray Enter deletes nothing.
    if (ShowMessageBox(question, QString(), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    // Three outcomes: the call failed, it went through but deleted nothing (a value below 1), or
    // the entry is gone. Only the last reloads the list.
    const CResult<int> r = COfficeService(m_app).DeleteDemand(m_app.m_nUserID, id);
    if (r.CallFailed())
        return; // the executor has shown why
    if (r.Value() < 1) {
        ShowMessageBox(QStringLiteral("삭제 권한이 없거나 이미 삭제 되었습니다. "));
        return;
    }
    ShowMessageBox(QStringLiteral("답변이 삭제 되었습니다. "));
    LoadRequests();
}
