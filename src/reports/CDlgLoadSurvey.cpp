/*
 * The first show loads the survey named by m_nSurveyID, so the opener has to set that id
 * beforehand. LoadSurvey turns its choices into grid rows, OnClickChoice keeps the ticks
 * exclusive, and OnAnswer looks for the ticked row and sends it with the free text. The tick lives
 * in the record's m_bChecked, and the cell in the grid only mirrors it.
 */
#include "reports/CDlgLoadSurvey.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordSurveyCu.h"
#include "controls/CheckIcon.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CSurveyService.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace {
// This is both the label of the free text and the string a choice must equal exactly to enable it,
// so changing it here changes that match as well.
const QString kEtc = QStringLiteral("기타");
}

CDlgLoadSurvey::CDlgLoadSurvey(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("의견을 받습니다."));
    CPloverApp::PaintDialogBackground(this);
    resize(420, 420);

    m_question = new QPlainTextEdit(this);
    m_question->setObjectName(QString::number(IDC_QUESTION));
    m_question->setReadOnly(true);
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));
    m_etc = new QPlainTextEdit(this);
    m_etc->setObjectName(QString::number(IDC_ETC));
    // The free text starts locked because no choice is ticked yet; OnClickChoice unlocks it.
    m_etc->setEnabled(false);
    m_answer = new QPushButton(QStringLiteral("확인"), this);
    m_answer->setObjectName(QString::number(IDC_ANSWER));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    for (QPushButton* b : {m_answer, close}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("의견"), this), 0, 0, Qt::AlignTop);
    layout->addWidget(m_question, 0, 1, 1, 2);
    layout->addWidget(m_grid, 1, 0, 1, 3);
    layout->addWidget(new QLabel(kEtc, this), 2, 0, Qt::AlignTop);
    layout->addWidget(m_etc, 2, 1, 1, 2);
    layout->addWidget(m_answer, 3, 1);
    layout->addWidget(close, 3, 2);
    layout->setRowStretch(1, 1);

    connect(m_answer, &QPushButton::clicked, this, &CDlgLoadSurvey::OnAnswer);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &CReportControl::rowClicked, this, &CDlgLoadSurvey::OnClickChoice);
}

// Members are destroyed before QWidget deletes the child widgets, so the grid would be left
// pointing at a dead m_icons unless it is detached here.
CDlgLoadSurvey::~CDlgLoadSurvey()
{
    m_grid->GetModel()->SetImageList(nullptr);
}

// A dialog can be shown more than once; the flag keeps the columns from being added again and the
// ticks from being lost to a reload.
void CDlgLoadSurvey::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgLoadSurvey::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void CDlgLoadSurvey::OnInitDialog()
{
    m_bInitDone = true;
    m_icons = {CheckIcon(false), CheckIcon(true)};
    m_grid->GetModel()->SetImageList(&m_icons);
    m_grid->GetView()->setRootIsDecorated(false);
    m_grid->SetHeaderMenuEnabled(false);
    m_grid->SetAutoColumnSizing(true);
    m_grid->AddColumn(new CReportColumn(0, QStringLiteral("선택"), 20, false))->SetAlignment(CReportColumn::AlignCenter);
    m_grid->AddColumn(new CReportColumn(1, QStringLiteral("내용"), 200))->SetAlignment(CReportColumn::AlignLeft);
    LoadSurvey();
}

// True copies the controls into the members, false the members into the controls.
void CDlgLoadSurvey::DoDataExchange(bool save)
{
    if (save) {
        m_strQuestion = m_question->toPlainText();
        m_strEtc = m_etc->toPlainText();
        return;
    }
    m_question->setPlainText(m_strQuestion);
    m_etc->setPlainText(m_strEtc);
}

// When the call fails the grid stays empty and the question keeps the text m_strQuestion already
// had.
void CDlgLoadSurvey::LoadSurvey()
{
    m_grid->GetModel()->RemoveAllRecords();
    const CResult<CSurveyService::tagSurvey> s =
        CSurveyService(m_app).Survey(m_app.m_company.m_nGroupCode, m_nSurveyID);
    if (s) {
        m_strQuestion = s->strTitle;
        for (int i = 0; i < CSurveyService::kChoiceCount; ++i) {
            // The first empty slot ends the list: slots "A", "B", "", "D" give two rows, A and B.
            // The row index is thus also the slot number, counted from zero.
            if (s->choices[i].isEmpty())
                break;
            m_grid->AddRecord(new CRecordSurveyCu(i, s->choices[i], 0));
        }
    }
    m_grid->Populate();
    DoDataExchange(false);
}

QVector<CRecordSurveyCu*> CDlgLoadSurvey::Rows() const
{
    QVector<CRecordSurveyCu*> rows;
    const CReportModel* model = m_grid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordSurveyCu*>(model->GetRecord(i)))
            rows.append(row);
    return rows;
}

// Flag and cell are set together so that what is seen matches what OnAnswer reads. The static_cast
// relies on item 0 of this record type being a CMessageRecordItemBOOL.
void CDlgLoadSurvey::SetTicked(CRecordSurveyCu* row, bool ticked)
{
    row->m_bChecked = ticked ? 1 : 0;
    static_cast<CMessageRecordItemBOOL*>(row->GetItem(0))->SetValue(row->m_bChecked, 0, 2);
}

void CDlgLoadSurvey::OnClickChoice(CReportRecord* record, CReportColumn* column)
{
    auto* clicked = dynamic_cast<CRecordSurveyCu*>(record);
    if (!clicked || !column || column->GetItemIndex() != 0)
        return;
    // This is the state after the click. If row 2 is ticked and row 0 is clicked, it is true, so
    // row 0 becomes 1 and row 2 becomes 0; a second click on row 0 makes it false and clears every
    // row.
    const bool ticked = clicked->m_bChecked == 0;
    for (CRecordSurveyCu* row : Rows())
        SetTicked(row, row == clicked && ticked);
    // Unticking the choice locks the free text again, just as moving the tick to another choice
    // does.
    m_etc->setEnabled(ticked && clicked->m_strText == kEtc);
    m_grid->RedrawControl();
}

// The free text is fetched first because m_strEtc is otherwise not kept up to date while typing.
// The service counts choices from one, so the row with m_nIndex 0 is sent as 1.
void CDlgLoadSurvey::OnAnswer()
{
    DoDataExchange(true);
    const CRecordSurveyCu* ticked = nullptr;
    for (const CRecordSurveyCu* row : Rows())
        if (row->m_bChecked) {
            ticked = row;
            // Stopping at the first hit is enough, since a click leaves no more than one row
            // ticked.
            break;
        }
    if (!ticked) {
        AfxMessageBox(QStringLiteral("선택한 내용이 없습니다.\n\n 내용을 선택후 확인을 클릭하십시오."));
        return;
    }
    // A failed call has shown its diagnostics; the dialog closes all the same.
    CSurveyService(m_app).Answer(m_app.m_nCompanyCode, m_app.m_nUserID, m_nSurveyID, ticked->m_nIndex + 1, m_strEtc);
    accept();
}
