#pragma once
// Password change: the current password, then the new one typed twice. The
// first 확인 checks the current password was typed and the new one has at
// least 4 characters and asks for it again; the second closes with OK when
// both entries are equal, else starts over. The opener sends the change.
#include "services/COfficeService.h"

#include <QDialog>
#include <QString>

class CPloverApp;
class QLabel;
class QLineEdit;

class CDlgPassChange : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1246;
    static constexpr int kPromptId = 1153;
    static constexpr int kPasswordEditId = 881;
    static constexpr int kCurrentEditId = 882;

    explicit CDlgPassChange(QWidget* parent = nullptr);
    ~CDlgPassChange() override;

    QString m_strOldPwd;  // the current password
    QString m_strNewPwd;  // the first entry
    QString m_strNewPwd2; // the second entry
    bool m_bConfirm = false;

    // 확인.
    void OnOK();

    // The opener's part after OK: "ca_ChangePwd" with the logged-in operator,
    // the current and the new password, and the box that tells the answer.
    // Returns the server's answer: 1 changed, 0 the current password is
    // wrong, kLocked, kUnfit (0 also after a failed call).
    static constexpr int kLocked = COfficeService::kPasswordLocked;
    static constexpr int kUnfit = COfficeService::kPasswordUnfit;
    static int SendChange(CPloverApp& app, const QString& oldPwd, const QString& newPwd);
    // Overwrites and empties every password the dialog holds.
    void Wipe();

    QLabel* Prompt() const { return m_pPrompt; }
    QLineEdit* PasswordEdit() const { return m_pEdit; }
    QLineEdit* CurrentEdit() const { return m_pCurrent; }

private:
    void StartOver();

    QLabel* m_pPrompt = nullptr;
    QLineEdit* m_pCurrent = nullptr;
    QLineEdit* m_pEdit = nullptr;
};
