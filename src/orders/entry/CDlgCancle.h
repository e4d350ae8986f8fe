#pragma once
// A free-text cancellation reason.
#include <QDialog>
#include <QString>

class QLineEdit;

class CDlgCancle : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1205;
    explicit CDlgCancle(QWidget* parent = nullptr);

    QString m_strReason;  // edit 953
    void OnOK();
    QLineEdit* ReasonEdit() const { return m_edit; }

private:
    QLineEdit* m_edit = nullptr;
};
