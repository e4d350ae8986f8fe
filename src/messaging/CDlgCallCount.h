#pragma once
// "콜 카운트": the office's received calls per called line over a period.
#include <QDate>
#include <QDialog>
#include <QIcon>
#include <QVector>

class CPloverApp;
class CReportControl;
class QDateEdit;

class CDlgCallCount : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1487;
    explicit CDlgCallCount(CPloverApp& app, QWidget* parent = nullptr);

    QDate m_dtFrom;  // picker 717
    QDate m_dtTo;    // picker 718

    void DoDataExchange(bool save);
    // 검색 and Enter: the counts of the period; the dialog stays open.
    void OnSearch();
    CReportControl* Grid() const { return m_grid; }
    QDateEdit* FromPicker() const { return m_dtpFrom; }
    QDateEdit* ToPicker() const { return m_dtpTo; }

    void accept() override; // Enter searches
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPloverApp& m_app;
    CReportControl* m_grid = nullptr;
    QDateEdit* m_dtpFrom = nullptr;
    QDateEdit* m_dtpTo = nullptr;
    QVector<QIcon> m_icons; // the application's 16x16 images
};
