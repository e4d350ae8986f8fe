#pragma once
// The departments of one business client, each with its spending limit per
// month or per week from a reference day. The order window's spending-limit
// check counts against these limits. Modal; the opener presets the company,
// the business client and, optionally, a department name.
#include <QDialog>

class CPloverApp;
class CReportControl;
class CReportRecord;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgPlaceInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1466;

    explicit CDlgPlaceInfo(CPloverApp& app, QWidget* parent = nullptr);

    // What opening does: the members into the controls, the reference days
    // and the list.
    void OnInitDialog();
    void DoDataExchange(bool save);
    void FillRefDays();
    void LoadDepartments();
    void OnLimitModeClicked(int mode);
    void OnRowClicked(CReportRecord* record);
    void OnSave();    // button 1 등록 / 수정
    void ResetForm(); // button 2225 초기화
    void OnDelete();  // button 2226 삭제

    int m_nCompanyID = 0;
    int m_nBizID = 0;
    int m_nDeptID = 0;
    QString m_strDeptName;
    int m_nLimitAmount = 0;
    int m_nLimitMode = 0;
    int m_nRefDay = 1;

    CReportControl* Grid() const { return m_pGrid; }
    QComboBox* RefDays() const { return m_cmbRefDay; }
    QPushButton* SaveButton() const { return m_btnSave; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editLimit = nullptr;
    QButtonGroup* m_modes = nullptr;
    QComboBox* m_cmbRefDay = nullptr;
    QPushButton* m_btnSave = nullptr;
    bool m_bInit = false;
};
