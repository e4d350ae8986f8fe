#pragma once
// The operator details and rights pane ("접수자 세부 속성"): one operator of
// the office picked from the operators the logged-in administrator may
// change, with the operator's details, level, rights and 퇴사, saved back,
// and the reset of the operator's password. The frame makes it for an
// administrator only.
#include "core/CObjUser.h"

#include <QWidget>
#include <array>
#include <map>

class CPloverApp;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CPaneUser : public QWidget {
    Q_OBJECT
public:
    enum { IDD = 1306, IDC_INIT_PWD = 447 };
    // The rights in the order of the operator record.
    static constexpr int kRightCount = 12;

    explicit CPaneUser(CPloverApp& app, QWidget* parent = nullptr);

    // The operator the pane shows (0: a new one, not saved yet).
    int m_nUserID = 0;
    // The operator as loaded, with the controls' values after readControls.
    CObjUser m_user;
    // Its level (0 or less: an administrator); a new operator is an ordinary
    // one (level 1) unless the administrator chooses another.
    int m_nLevel = kNewLevel;
    static constexpr int kNewLevel = 1;

    // Reads the office's operators again, keeps the one shown when it is
    // still offered (else the first) and loads it.
    void Refresh();
    // Loads the operator into the controls; false when it could not be read
    // (the pane then shows nothing).
    bool ShowOperator(int userID);
    void readControls();
    void writeControls();

    QComboBox* OperatorCombo() const { return m_cmbOperators; }
    QComboBox* CompanyCombo() const { return m_cmbCompany; }
    QComboBox* LevelCombo() const { return m_cmbLevel; }
    QCheckBox* RetiredCheck() const { return m_chkRetired; }
    QDateEdit* RetireDateEdit() const { return m_dtRetire; }
    QLineEdit* NameEdit() const { return m_edtName; }
    QLineEdit* LoginEdit() const { return m_edtLogin; }
    QCheckBox* RightCheck(int index) const { return m_chkRights.at(index); }
    QPushButton* NewButton() const { return m_btnNew; }
    QPushButton* SaveButton() const { return m_btnSave; }
    QPushButton* InitPwdButton() const { return m_btnInitPwd; }

public slots:
    // Empties the controls for an operator to add.
    void OnNew();
    // Saves the operator; a new one takes the id the server gives.
    void OnSave();
    // Asks for a new password and sets it on the server for the operator shown.
    void OnInitPwd();

private:
    void OnOperatorChosen(int index);
    void AddCompany(int companyID, const QString& name);
    // The levels offered: from the administrator's own down to an ordinary
    // operator's, and the shown operator's when it is lower still.
    void FillLevels();
    void OnRetiredClicked(bool checked);
    void UpdateButtons();
    int* RightField(int index);

    CPloverApp& m_app;
    QComboBox* m_cmbOperators = nullptr;
    QComboBox* m_cmbCompany = nullptr;
    QComboBox* m_cmbLevel = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtLogin = nullptr;
    QLineEdit* m_edtTel = nullptr;
    QLineEdit* m_edtMobile = nullptr;
    QLineEdit* m_edtResidentNo = nullptr;
    QLineEdit* m_edtAddress = nullptr;
    QLineEdit* m_edtBank = nullptr;
    QLineEdit* m_edtAccountNo = nullptr;
    QDateEdit* m_dtJoin = nullptr;
    QDateEdit* m_dtRetire = nullptr;
    QCheckBox* m_chkRetired = nullptr;
    QPlainTextEdit* m_edtMemo = nullptr;
    std::array<QCheckBox*, kRightCount> m_chkRights{};
    QPushButton* m_btnNew = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnInitPwd = nullptr;
    bool m_bFilling = false; // the operator combo is being filled
    std::map<int, int> m_levels; // the level of each operator offered
};
