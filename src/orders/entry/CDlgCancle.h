#pragma once
// A free-text cancellation reason.
#include <QDialog>
#include <QString>

class CPloverApp;
class QLineEdit;

class CDlgCancle : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1205;
    explicit CDlgCancle(QWidget* parent = nullptr);

    QString m_strReason;  // edit 953
    // Runs the dialog; true with the reason typed when it closed with OK.
    static bool Ask(CPloverApp& app, QWidget* parent, QString& reason);
    void OnOK();
    QLineEdit* ReasonEdit() const { return m_edit; }

private:
    QLineEdit* m_edit = nullptr;
};
