#pragma once
// The order window's rider card (page 기사정보): the rider who holds the
// order, the rider's current orders, and the message console.
#include "services/CRiderService.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CObjOrder;
class CPloverApp;
class CReportControl;
class CRiderMsgConsole;
class CSavedTextList;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CChildRiderInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1195;
    static constexpr int kPartnerCompany = 1573; // the partner program's riders
    explicit CChildRiderInfo(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strCompanyName;  // 953
    QString m_strRiderName;    // 963
    QString m_strCompanyTel;   // 794
    QString m_strMobile;       // 965
    QString m_strPda;          // 956
    QString m_strMessage;      // 867
    QString m_strByteCount;    // 1165
    int m_nBalance = 0;        // 966
    int m_nRiderID = 0;        // 0: no rider
    int m_nRiderNo = 0;        // 964
    QString m_strCarKind;      // 967
    const CObjOrder* m_pOrder = nullptr; // set by the order window before each load; not owned
    // Map grid position; 0 while the server gave none.
    int m_nPosX = 0;
    int m_nPosY = 0;

    void OnInitDialog();
    void LoadRider(int riderID);
    void LoadOtherRider(int riderID);
    void Clear();
    void LoadRiderOrders();
    void LoadSavedMessages();
    void DoDataExchange(bool save);

    void OnSendSms();        // 507
    void OnSendTerminal();   // 481
    void OnAddMessage();     // 353
    void OnDeleteMessage();  // 421
    void OnMessageSelected(); // 687

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* Grid() const { return m_grid; }
    QComboBox* SavedList() const { return m_saved; }
    QPlainTextEdit* MessageEdit() const { return m_message; }
    QDateTimeEdit* DateControl() const { return m_date; }

private:
    QLineEdit* Edit(int id) const;
    // The card's fields shown for an own or a partner rider.
    void TakeCard(const CRiderService::tagRiderCard& card);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CReportControl* m_grid = nullptr;
    QComboBox* m_saved = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLabel* m_counter = nullptr;
    QDateTimeEdit* m_date = nullptr;
    CRiderMsgConsole* m_console = nullptr;
    CSavedTextList* m_savedTexts = nullptr;
    bool m_bInitialised = false;
};
