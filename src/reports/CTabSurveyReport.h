#pragma once
// The survey page of the notice section: the surveys of the company's group
// (grid 990) and the choices of one of them with their votes (grid 991);
// the free texts of "기타" on a double click. Loads when its tab is chosen.
#include <QIcon>
#include <QVector>
#include <QWidget>

class CPloverApp;
class CReportControl;
class CReportRecord;

class CTabSurveyReport : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 220;
    explicit CTabSurveyReport(CPloverApp& app, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void LoadSurveyList();
    void LoadSurveyAnswers(int surveyID);
    void OnSurveyDblClick(CReportRecord* record);
    void OnAnswerDblClick(CReportRecord* record);

    CReportControl* SurveyGrid() const { return m_wndSurveys; }
    CReportControl* AnswerGrid() const { return m_wndAnswers; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CPloverApp& m_app;
    CReportControl* m_wndSurveys = nullptr;
    CReportControl* m_wndAnswers = nullptr;
    QVector<QIcon> m_icons;
};
