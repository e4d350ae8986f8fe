#pragma once
// "요청사항": the requests to the software operator of a period, each with
// its answers as child rows; adding, and for the operator's own companies
// answering and deleting.
#include <QDateTime>
#include <QDialog>
#include <QIcon>
#include <QVector>
#include <functional>

class CPloverApp;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QDateTimeEdit;
class QMenu;

class CDlgDemandRequest : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1398, IDC_FROM = 2095, IDC_TO = 2096, IDC_SEARCH = 2091, IDC_ADD = 353, IDC_GRID = 990,
        ID_DELETE = 1,
    };

    explicit CDlgDemandRequest(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgDemandRequest() override;

    // Grid set-up, the period from 30 days back to now, and the first load.
    void OnInitDialog();
    // "조회 하기": the period's requests, their answers under them (an answer
    // whose request is not listed is left out), every row expanded.
    void LoadRequests();
    // "추가 등록": the add dialog, then the list again whatever it ended with.
    void OnAddRequest();
    void OnDblClickRequest(CReportRecord* record);
    void OnRClickEntry(CReportRecord* record, const QPoint& globalPos);

    CReportControl* Grid() const { return m_grid; }
    QDateTimeEdit* FromPicker() const { return m_dtpFrom; }
    QDateTimeEdit* ToPicker() const { return m_dtpTo; }

    // Runs the rows' menu and answers the command chosen (0: none); tests
    // answer it.
    std::function<int(QMenu& menu, const QPoint& at)> m_fnTrackMenu;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool MayAnswer() const;

    CPloverApp& m_app;
    CReportControl* m_grid = nullptr;
    QDateTimeEdit* m_dtpFrom = nullptr;
    QDateTimeEdit* m_dtpTo = nullptr;
    QVector<QIcon> m_icons;
    bool m_bInitDone = false;
};
