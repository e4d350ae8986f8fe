#pragma once
// The survey editor: the surveys of a company group, a new survey with up
// to ten choices, the shown flag of each survey, and a preview of a survey
// as the operators see it.
#include <QDialog>
#include <QIcon>
#include <QVector>

#include <array>
#include <functional>

class CPloverApp;
class CRecordSurvey;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CDlgSetSurvey : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1405, IDC_GROUP = 635, IDC_TITLE = 941, IDC_GRID = 2106,
        IDC_SAVE = 353, IDC_NEW = 512, IDC_CONFIRM = 462,
    };
    static constexpr int kChoiceIds[10] = {2107, 954, 2108, 2109, 2110, 958, 959, 960, 961, 962};

    explicit CDlgSetSurvey(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgSetSurvey() override;

    int m_nSurveyID = 0;
    int m_nGroupID = 0;
    QString m_strTitle;
    std::array<QString, 10> m_strChoice;
    // Runs the preview in place of exec() (tests).
    std::function<int(QDialog& dlg)> m_pfnRunModal;

    void OnInitDialog();
    void DoDataExchange(bool save);
    void LoadGroups();
    void OnGroupChanged();
    void LoadSurveys();
    void OnNewSurvey();
    // "추가 / 수정": always a new survey. A refused save says so and keeps
    // the typed survey in the fields.
    void OnSaveSurvey();
    void OnConfirm();
    // "선택" switches the shown flag; any other column previews the survey.
    void OnGridClick(CReportRecord* record, CReportColumn* column);

    CReportControl* Grid() const { return m_grid; }
    QComboBox* GroupCombo() const { return m_group; }
    QPlainTextEdit* TitleEdit() const { return m_title; }
    QLineEdit* ChoiceEdit(int index) const { return m_choices[index]; }
    QVector<CRecordSurvey*> Rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int RunModal(QDialog& dlg);

    CPloverApp& m_app;
    QComboBox* m_group = nullptr;
    QPlainTextEdit* m_title = nullptr;
    std::array<QLineEdit*, 10> m_choices{};
    CReportControl* m_grid = nullptr;
    QVector<QIcon> m_icons;
    bool m_bInitDone = false;
};
