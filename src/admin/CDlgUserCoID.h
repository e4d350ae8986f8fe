#pragma once
// "회사목록 선택": whether the company lists offer every company of the head
// office or only the ticked ones, and which.
#include <QDialog>
#include <QIcon>
#include <QVector>

class CPloverApp;
class CRecordUserCoID;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

class CDlgUserCoID : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1445, IDC_ALL = 1113, IDC_SELECT = 1114, IDC_CHECK_ALL = 593, IDC_GRID = 990 };

    explicit CDlgUserCoID(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgUserCoID() override;

    int m_nScope = 0;    // 0 every company, 1 only the ticked ones
    int m_bCheckAll = 0; // "전체 선택"
    int m_nUserID = 0;

    // Set-up and the one load of the list (what showing does first).
    void OnInitDialog();
    void DoDataExchange(bool save);
    void LoadList();
    // The radio buttons: the tick box and the grid follow the scope.
    void OnScopeClicked();
    void OnCheckAll();
    // A click in the "체크" column flips the row's tick.
    void OnGridClick(CReportRecord* record, CReportColumn* column);
    // "저장": the scope and the ticked companies in one call; a failure says
    // so and keeps the dialog (and the stored list) as they were.
    void OnSave();
    void OnCancel();

    CReportControl* Grid() const { return m_grid; }
    QRadioButton* Radio(int index) const;
    QCheckBox* CheckAllBox() const { return m_checkAll; }
    QVector<CRecordUserCoID*> Rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    QButtonGroup* m_scope = nullptr;
    QCheckBox* m_checkAll = nullptr;
    CReportControl* m_grid = nullptr;
    QVector<QIcon> m_icons;
    bool m_bInitDone = false;
};
