#pragma once
// An outside rider of an order (name, phone, car number) and the own rider
// record it is booked under.
#include <QDialog>
#include <QString>

#include <functional>

class CPloverApp;
class QLineEdit;

class CDlgExternalRInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1458;
    CDlgExternalRInfo(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strRiderName;   // 901
    QString m_strPhone;       // 2183
    QString m_strCarNo;       // 2184
    int m_nOrderID = 0;       // 0 for an order not saved yet
    int m_nVersion = 0;       // the order's row version the window holds (0: not known), one more once saved
    // The server's answer when the order changed since the window loaded it.
    static constexpr int kChangedElsewhere = -400;
    int m_nRiderNo = 0;       // 903
    int m_nRiderID = 0;       // below 1: none
    QString m_strFoundName;
    QString m_strCompanyName;

    // The rider search, preset with the number and name; true with the
    // picked number, key and name. Unset, the search is not offered.
    std::function<bool(int& riderNo, int& riderId, QString& name)> m_pfnFindRider;

    void OnInitDialog();
    void DoDataExchange(bool save);
    void LoadRiderInfo();
    // Enter in the rider-number edit.
    void OnRiderNoEnter();
    // 저장: false when the operator chose to stay in the dialog.
    bool OnSave();
    QLineEdit* Edit(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CPloverApp& m_app;
    QLineEdit* m_riderNo = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_carNo = nullptr;
};
