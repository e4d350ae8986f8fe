#pragma once
// Two-way choice of a program mode: the freight commission of the order
// window (m_nMode 0) or the rider information window (m_nMode 1).
#include <QDialog>

class QButtonGroup;
class QRadioButton;

class CDlgSetMode : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1481, IDC_RADIO_FIRST = 1113, IDC_RADIO_SECOND = 1114 };

    explicit CDlgSetMode(QWidget* parent = nullptr);

    int m_nMode = 0;   // which setting is offered; set before showing
    int m_nChoice = 0; // ticked button: 0, 1, or -1 for none

    // Applies the variant texts and shows m_nChoice (what showing does).
    void onInitDialog();
    void writeControls();
    void readControls();
    QRadioButton* Radio(int index) const;

public slots:
    void onOk();
    void onCancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* m_group = nullptr;
    bool m_bInitDone = false;
};
