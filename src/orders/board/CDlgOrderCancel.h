#pragma once
// Asks who answers for an order that had a rider and goes back to waiting or
// back to received: the rider or the courier company.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class CDlgOrderCancel : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1448, IDC_PICTURE = 2180, IDC_MESSAGE = 2181, IDC_RIDER = 2179 };
    enum Result { ResultNone = 0, ResultCompany = 1, ResultRider = 2 };

    explicit CDlgOrderCancel(QWidget* parent = nullptr);

    // Titles and captions by the mode; the message goes into its label.
    void OnInitDialog();
    void OnCompany();  // button 1
    void OnRider();    // button 2179
    void OnClose();    // button 2 and Escape

    QString m_strMessage;
    int m_nMode = 0;    // above 0: re-wait, else re-receive
    int m_nResult = ResultNone;

    QPushButton* RiderButton() const { return m_btnRider; }
    QPushButton* CompanyButton() const { return m_btnCompany; }
    QPushButton* CloseButton() const { return m_btnClose; }
    QLabel* MessageLabel() const { return m_labelMessage; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_labelMessage = nullptr;
    QPushButton* m_btnRider = nullptr;
    QPushButton* m_btnCompany = nullptr;
    QPushButton* m_btnClose = nullptr;
    bool m_bInitialised = false;
};
