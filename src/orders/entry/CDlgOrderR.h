#pragma once
// Reservation time of an order and whether it is received as waiting.
#include <QDateTime>
#include <QDialog>

#include <functional>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;

class CDlgOrderR : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1244;
    explicit CDlgOrderR(QWidget* parent = nullptr);

    int m_nOrderNo = 0;
    QDateTime m_tReserve;  // invalid until confirmed
    bool m_bWait = false;
    // The clock; tests set it.
    std::function<QDateTime()> m_fnNow;

    void OnInitDialog();
    // 확인: true when the time was accepted and the dialog ended.
    bool OnOK();
    QDateTimeEdit* Picker() const { return m_picker; }
    QCheckBox* WaitCheck() const { return m_wait; }

private:
    QDateTime Now() const;
    QLineEdit* m_orderNo = nullptr;
    QDateTimeEdit* m_picker = nullptr;
    QCheckBox* m_wait = nullptr;
};
