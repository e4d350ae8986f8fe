#pragma once
// The operator details pane ("접수자 세부 속성"); so far its password reset.
#include <QWidget>

class QPushButton;

class CPaneUser : public QWidget {
    Q_OBJECT
public:
    enum { IDD = 1306, IDC_INIT_PWD = 447 };

    explicit CPaneUser(QWidget* parent = nullptr);

    // The operator the pane shows.
    int m_nUserID = 0;

    QPushButton* InitPwdButton() const { return m_btnInitPwd; }

public slots:
    // Asks for a new password and sets it on the server for the operator shown.
    void OnInitPwd();

private:
    QPushButton* m_btnInitPwd = nullptr;
};
