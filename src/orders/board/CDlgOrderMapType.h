#pragma once
// The map provider of the order window: the default map or the other one.
// Stored in the application and the profile; it applies after a restart.
#include <QDialog>

class QRadioButton;
class QPushButton;

class CDlgOrderMapType : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1472, IDC_DEFAULT = 1113, IDC_NAVER = 1114 };

    explicit CDlgOrderMapType(QWidget* parent = nullptr);

    void readControls();
    void writeControls();
    // "저장": keeps the choice, writes it and asks for a restart.
    void OnSave();
    void OnCancelButton();

    // Runs the dialog for the application's current choice.
    static int Run(QWidget* parent);

    int m_nMapType = 0; // 0 default map, 1 the other map

    QRadioButton* DefaultRadio() const { return m_radioDefault; }
    QRadioButton* NaverRadio() const { return m_radioNaver; }

private:
    QRadioButton* m_radioDefault = nullptr;
    QRadioButton* m_radioNaver = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
