#pragma once
// "의견을 받습니다.": one survey as the operators answer it. At most one
// choice is ticked; "기타" opens the free text. Enter does not close it.
#include <QDialog>
#include <QIcon>
#include <QVector>

class CPloverApp;
class CRecordSurveyCu;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QPlainTextEdit;
class QPushButton;

class CDlgLoadSurvey : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1406, IDC_QUESTION = 941, IDC_GRID = 990, IDC_ETC = 942, IDC_ANSWER = 462 };

    explicit CDlgLoadSurvey(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgLoadSurvey() override;

    int m_nSurveyID = -1;
    QString m_strQuestion;
    QString m_strEtc;

    void OnInitDialog();
    void DoDataExchange(bool save);
    void LoadSurvey();
    // A click in the "선택" column ticks or unticks the row, unticks the others.
    void OnClickChoice(CReportRecord* record, CReportColumn* column);
    // "확인": sends the ticked choice and closes; without a tick it says so.
    void OnAnswer();

    CReportControl* Grid() const { return m_grid; }
    QVector<CRecordSurveyCu*> Rows() const;
    QPlainTextEdit* EtcEdit() const { return m_etc; }
    QPushButton* AnswerButton() const { return m_answer; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetTicked(CRecordSurveyCu* row, bool ticked);

    CPloverApp& m_app;
    QPlainTextEdit* m_question = nullptr;
    QPlainTextEdit* m_etc = nullptr;
    CReportControl* m_grid = nullptr;
    QPushButton* m_answer = nullptr;
    QVector<QIcon> m_icons;
    bool m_bInitDone = false;
};
