#pragma once
// Asks for a new password of another operator: trimmed, 4 to 16 characters.
#include <QDialog>

class QLineEdit;

class CDlgInitPwd : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1235, IDC_NEW_PASSWORD = 881 };
    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 16;

    explicit CDlgInitPwd(QWidget* parent = nullptr);
    ~CDlgInitPwd() override;

    QString m_strNewPassword;

    void readControls();
    void writeControls();
    QLineEdit* PasswordEdit() const { return m_edit; }

public slots:
    void onOk();

private:
    QLineEdit* m_edit = nullptr;
};
