/*
 * Shows a customer's memos in a grid and lets the user add one, or change or delete the one picked
 * by a double-click. m_nMemoID holds the mode, 0 while adding and otherwise the picked memo's id,
 * and SetAdding keeps the buttons in step with it. The button handlers copy the edit into
 * m_strMemo, run their checks, call CCustomerService and read the list again. OnInitDialog has to
 * run before LoadMemos, as it creates the grid's columns.
 */
#include "customers/CChildCMemo.h"

#include "controls/CRecordEachCustomerMemo.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItemText.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

CChildCMemo::CChildCMemo(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    if (m_app.m_clrBack.isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, m_app.m_clrBack);
        setPalette(pal);
        // A child widget does not fill its own background by default, so the palette colour would
        // not show without this.
        setAutoFillBackground(true);
    }
    auto* layout = new QGridLayout(this);
    m_editMemo = new QPlainTextEdit(this);
    m_editMemo->setTabChangesFocus(true);
    m_editMemo->setMaximumHeight(60);
    // Control(id) looks widgets up in this map. The connects below cast its result unchecked, so
    // they must come after the buttons are added.
    auto add = [this](int id, QWidget* w) {
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        return w;
    };
    layout->addWidget(add(IDC_MEMO, m_editMemo), 0, 0, 1, 3);
    const struct {
        int id;
        const char* caption;
    } buttons[] = {{IDC_ADD, "추가"}, {IDC_EDIT, "수정"}, {IDC_DELETE, "삭제"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(buttons[i].caption), this);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one.
        b->setAutoDefault(false);
        layout->addWidget(add(buttons[i].id, b), 0, 3 + i);
    }
    layout->addWidget(new QLabel(QStringLiteral("* 수정 및 삭제 기능은 리스트의 메모를 더블클릭으로 선택 후 가능합니다"),
                                 this),
                      1, 0, 1, 6);
    m_pGrid = new CReportControl(this);
    layout->addWidget(add(IDC_GRID, m_pGrid), 2, 0, 1, 6);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);

    connect(static_cast<QPushButton*>(Control(IDC_ADD)), &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
    connect(static_cast<QPushButton*>(Control(IDC_EDIT)), &QPushButton::clicked, this, [this] { OnBnClickedEdit(); });
    connect(static_cast<QPushButton*>(Control(IDC_DELETE)), &QPushButton::clicked, this,
            [this] { OnBnClickedDelete(); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this, [this](CReportRecord* r, CReportColumn*) {
        OnRowDblClicked(r);
    });
}

CChildCMemo::~CChildCMemo() = default;

void CChildCMemo::OnInitDialog()
{
    m_pGrid->SetHeaderMenuEnabled(false);
    m_pGrid->GetView()->setRootIsDecorated(false);
    m_pGrid->GetView()->header()->setStretchLastSection(true);
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"일시", 80}, {"기록자", 70}, {"내용", 250}};
    // The loop index is also the item index in a record, so 내용 is item 2, the one OnRowDblClicked
    // reads.
    for (int i = 0; i < 3; ++i)
        m_pGrid->AddColumn(new CReportColumn(i, QString::fromUtf8(columns[i].caption), columns[i].width, true));
    m_pGrid->Populate();
    SetAdding(true);
}

void CChildCMemo::readControls()
{
    m_strMemo = m_editMemo->toPlainText();
}

void CChildCMemo::writeControls()
{
    // setPlainText drops the undo history and moves the cursor, so an edit that already holds the
    // text is left alone.
    if (m_editMemo->toPlainText() != m_strMemo)
        m_editMemo->setPlainText(m_strMemo);
}

// Adding and changing exclude each other: either 추가 is enabled, or 수정 and 삭제 are.
void CChildCMemo::SetAdding(bool adding)
{
    Control(IDC_ADD)->setEnabled(adding);
    Control(IDC_EDIT)->setEnabled(!adding);
    Control(IDC_DELETE)->setEnabled(!adding);
}

void CChildCMemo::LoadMemos()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto memos = CCustomerService(m_app).CustomerMemos(m_nCustomerID);
    for (const CCustomerService::tagCustomerMemo& m : memos.Value())
        m_pGrid->AddRecord(new CRecordEachCustomerMemo(m.nMemoID, m.strWriter, m.strMemo, m.dtWritten));
    m_pGrid->Populate();
}

void CChildCMemo::ResetButtons()
{
    SetAdding(true);
    m_nMemoID = 0;
    m_strMemo.clear();
    writeControls();
}

bool CChildCMemo::CheckText() const
{
    if (m_strMemo.isEmpty()) {
        AfxMessageBox(QStringLiteral("메모를 입력해 주세요"), MB_ICONWARNING);
        return false;
    }
    // The limit counts code points, not UTF-16 units: an emoji that takes two QChars counts as
    // one. 255 passes and 256 is refused.
    if (m_strMemo.toUcs4().size() > kMaxMemo) {
        AfxMessageBox(QStringLiteral("255자 이하로 입력해 주세요"), MB_ICONWARNING);
        return false;
    }
    return true;
}

void CChildCMemo::OnBnClickedAdd()
{
    readControls();
    if (m_nCustomerID == 0) {
        AfxMessageBox(QStringLiteral("고객을 선택하세요"), MB_ICONWARNING);
        return;
    }
    if (!CheckText())
        return;
    // A memo not stored stays in the edit (a refusal is said, a failed call
    // was shown); the list shows what the server holds.
    const CResult<int> r = CCustomerService(m_app).AddCustomerMemo(m_nCustomerID, m_app.m_strLoginName, m_strMemo);
    if (r)
        ResetButtons();
    else if (!r.Message().isEmpty())
        AfxMessageBox(r.Message(), MB_ICONWARNING);
    LoadMemos();
}

void CChildCMemo::OnRowDblClicked(CReportRecord* pRecord)
{
    // A null record or a row of another kind fails the cast and leaves the current text and mode
    // as they were.
    auto* memo = dynamic_cast<CRecordEachCustomerMemo*>(pRecord);
    if (!memo)
        return;
    auto* text = dynamic_cast<CReportRecordItemText*>(memo->GetItem(2));
    m_strMemo = text ? text->GetValue() : QString();
    // The id is kept for the later update or delete call, which has no other link to the chosen
    // row.
    m_nMemoID = memo->m_nMemoID;
    SetAdding(false);
    writeControls();
}

void CChildCMemo::OnBnClickedEdit()
{
    readControls();
    if (!CheckText())
        return;
    const CResult<int> r = CCustomerService(m_app).UpdateCustomerMemo(m_nMemoID, m_strMemo);
    if (!r && !r.Message().isEmpty())
        AfxMessageBox(r.Message(), MB_ICONWARNING);
    // Unlike adding, a change returns to the adding state whatever the result was.
    ResetButtons();
    LoadMemos();
}

void CChildCMemo::OnBnClickedDelete()
{
    readControls();
    // 0 means no memo was picked, so there is nothing to name in the delete call.
    if (m_nMemoID == 0) {
        AfxMessageBox(QStringLiteral("선택된 메모가 없습니다."), MB_ICONWARNING);
        return;
    }
    const CResult<int> r = CCustomerService(m_app).DeleteCustomerMemo(m_nMemoID);
    if (!r && !r.Message().isEmpty())
        AfxMessageBox(r.Message(), MB_ICONWARNING);
    // This sets m_nMemoID back to 0, so it has to follow the delete call that uses the id.
    ResetButtons();
    LoadMemos();
}
