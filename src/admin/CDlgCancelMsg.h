#pragma once
// The company's nine cancel-reason texts (dialog 1206). The edits show the
// application's texts; OK stores them on the server and only then puts them
// into the application, where the cancel menus read them.
#include <QDialog>
#include <QString>
#include <array>

class CPloverApp;
class QLineEdit;

class CDlgCancelMsg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1206, IDC_FIRST_REASON = 746 }; // edits 746 to 754: reasons 1 to 9
    static constexpr int kReasonCount = 9;

    explicit CDlgCancelMsg(CPloverApp& app, QWidget* parent = nullptr);

    void onInitDialog();
    // The edits to and from the dialog's copy of the texts.
    void writeControls();
    void readControls();
    QLineEdit* ReasonEdit(int index) const { return m_pEdit[size_t(index)]; }

    std::array<QString, kReasonCount> m_strReasons;

public slots:
    void onOk();
    void onCancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    std::array<QLineEdit*, kReasonCount> m_pEdit{};
    bool m_bInitDone = false;
};
