/*
 * Declares a dialog that is set up in two stages: the constructor makes the controls of the left
 * panel, and OnInitDialog, called separately, fills the group list and creates the preview.
 */
#pragma once
// "공지 설정": the announcement pages of each company group, their show
// flags, and a preview of the selected page.
#include <QDialog>

class CPloverApp;
class CReportControl;
class CReportRecord;
class CViewHMap;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgAnnounce : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1400 };
    // In pixels and fixed; the preview takes the width that remains.
    static constexpr int kGridWidth = 320;
    explicit CDlgAnnounce(CPloverApp& app, QWidget* parent = nullptr);

    bool OnInitDialog();
    void LoadCoGroups();
    void OnCoGroupChange();
    void LoadAnnounces();
    void OnClickRow(CReportRecord* record);
    void OnAdd();
    void OnApply();
    // The group of list 686; 0 while "선택" is shown.
    int SelectedGroup() const;

    // Copies of the controls as of the last readControls. OnAdd and OnApply refresh them first, so
    // a value set from outside does not survive into those calls.
    int m_bShow = 0;     // 593
    QString m_strURL;    // 953
    QString m_strTitle;  // 941
    void readControls();

    CReportControl* Grid() const { return m_pGrid; }
    QComboBox* GroupList() const { return m_comboGroup; }
    QCheckBox* ShowCheck() const { return m_checkShow; }
    QLineEdit* UrlEdit() const { return m_editURL; }
    QLineEdit* TitleEdit() const { return m_editTitle; }
    CViewHMap* View() const { return m_pView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CPloverApp& m_app;
    QWidget* m_pLeft = nullptr;
    CReportControl* m_pGrid = nullptr;
    QComboBox* m_comboGroup = nullptr;
    QCheckBox* m_checkShow = nullptr;
    QLineEdit* m_editURL = nullptr;
    QLineEdit* m_editTitle = nullptr;
    // Null until OnInitDialog has run, so code that may run earlier tests it.
    CViewHMap* m_pView = nullptr;
};
