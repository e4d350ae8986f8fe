#pragma once
// How the order window saves a new customer.
#include <QDialog>

class QButtonGroup;
class QRadioButton;

class CDlgSetNewCuSave : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1484, IDC_RADIO_FIRST = 2363, IDC_RADIO_SECOND = 2364 };

    explicit CDlgSetNewCuSave(QWidget* parent = nullptr);

    int m_nChoice = 0; // ticked button: 0, 1, or -1 for none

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
