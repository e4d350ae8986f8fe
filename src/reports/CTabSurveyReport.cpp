/*
 * Leads from surveys to choices to free texts: a double click in the left grid fills the right
 * one, and a double click on the choice "기타" there opens a message box. The survey number travels
 * inside the records, so the page keeps no current survey of its own. Each step asks
 * CSurveyService afresh, and OnInitialUpdate gives both grids their columns and icons beforehand.
 */
#include "reports/CTabSurveyReport.h"

#include "controls/CRecordSurveyResultList.h"
#include "controls/CRecordSurveyResultOne.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CSurveyService.h"

namespace {
// Compared with the whole text of a choice, so a choice that merely contains this word does not
// open the free texts.
const QString kEtc = QStringLiteral("기타");

void AddColumns(CReportControl* grid, std::initializer_list<std::pair<const char*, int>> columns)
{
    int i = 0;
    for (const auto& [caption, width] : columns) {
        // The position in the list becomes the column's index, starting at 0, so reordering a list
        // below renumbers its columns.
        auto* column = grid->AddColumn(new CReportColumn(i++, QString::fromUtf8(caption), width, true));
        column->SetAlignment(CReportColumn::AlignLeft);
        column->SetAllowDrag(false);
    }
}
} // namespace

CTabSurveyReport::CTabSurveyReport(CPloverApp& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QString::number(kPageId));
    setProperty("pageId", kPageId);
    m_wndSurveys = new CReportControl(this);
    m_wndSurveys->setObjectName(QStringLiteral("990"));
    m_wndAnswers = new CReportControl(this);
    m_wndAnswers->setObjectName(QStringLiteral("991"));
    // The clicked column is ignored here and below: a double click on any cell counts for its row.
    connect(m_wndSurveys, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnSurveyDblClick(r); });
    connect(m_wndAnswers, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnAnswerDblClick(r); });
}

void CTabSurveyReport::OnInitialUpdate()
{
    // Cleared first so that a repeated call does not double the icons. Both models hold the
    // address of this one vector, which therefore has to be a member.
    m_icons.clear();
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    for (CReportControl* grid : {m_wndSurveys, m_wndAnswers}) {
        grid->GetModel()->SetImageList(&m_icons);
        SetUpReportGrid(grid, m_app);
        grid->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    }
    AddColumns(m_wndSurveys, {{"그룹", 80}, {"등록일", 160}, {"내용", 400}});
    m_wndSurveys->Populate();
    AddColumns(m_wndAnswers, {{"내용", 400}, {"투표횟수", 60}});
    m_wndAnswers->Populate();
}

void CTabSurveyReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_wndSurveys->setGeometry(0, 0, 550, height());
    // The left grid is fixed at 550 with a gap of 5. A page 800 wide leaves 245 for the answers,
    // and one narrower than 555 leaves 0, not a negative width.
    m_wndAnswers->setGeometry(555, 0, qMax(0, width() - 555), height());
}

void CTabSurveyReport::LoadSurveyList()
{
    // Only the survey grid is emptied; the answer grid keeps the choices that were last opened.
    m_wndSurveys->GetModel()->RemoveAllRecords();
    m_wndSurveys->Populate();
    const auto rows = CSurveyService(m_app).ResultList(m_app.m_company.m_nGroupCode, m_app.m_nCompanyCode);
    for (const CSurveyService::tagResultListRow& r : rows.Value())
        m_wndSurveys->AddRecord(new CRecordSurveyResultList(r.nSurveyID, r.dtWritten, r.strTitle, r.nGroup));
    m_wndSurveys->Populate();
}

void CTabSurveyReport::OnSurveyDblClick(CReportRecord* record)
{
    // The cast gives null for a null record or one of another type, and the click is then ignored.
    if (auto* row = dynamic_cast<CRecordSurveyResultList*>(record))
        LoadSurveyAnswers(row->m_nSurveyID);
}

void CTabSurveyReport::LoadSurveyAnswers(int surveyID)
{
    m_wndAnswers->GetModel()->RemoveAllRecords();
    m_wndAnswers->Populate();
    const auto one = CSurveyService(m_app).ResultOne(surveyID);
    // If the survey can't be read, the grid stays empty, as its old rows are already gone.
    if (one)
        for (int n = 0; n < CSurveyService::kChoiceCount; ++n) {
            // The first empty choice ends the list: "A", "B", "", "D" gives two rows. Votes are
            // matched to choices by the same index.
            if (one->choices[n].isEmpty())
                break;
            m_wndAnswers->AddRecord(new CRecordSurveyResultOne(surveyID, one->choices[n], one->votes[n]));
        }
    m_wndAnswers->Populate();
}

void CTabSurveyReport::OnAnswerDblClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordSurveyResultOne*>(record);
    if (!row || row->m_strText != kEtc)
        return;
    QString text;
    const auto texts = CSurveyService(m_app).ResultEtc(row->m_nSurveyID);
    // Each text gets a line of its own, so "a" and "b" become "[ a ]" above "[ b ]". No texts at
    // all leave the string empty, which selects the fallback message.
    for (const QString& t : texts.Value())
        text += QStringLiteral("[ %1 ]\n").arg(t);
    AfxMessageBox(text.isEmpty() ? QStringLiteral("입력된 기타 내용이 없습니다.") : text, MB_OK);
}
