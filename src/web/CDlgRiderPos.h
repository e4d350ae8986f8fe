#pragma once
// The rider position window (dialog 1473 "기사위치,서명확인"), kept by the
// order board: one order's pickup and destination with their times, the
// rider who holds it with the rider's current orders and address, and the
// order map with both places, the rider and the route still to drive.
// Messages and saved texts go through the rider message console.
//
// Use: set m_nRiderID and m_nOrderID, call Refresh() and show the window.
// The order is read from the document at each use; an order the document
// no longer holds clears the order part. The address lookup and the car
// route distance run in the background; an answer that arrives after the
// window moved to another rider or order is dropped.
#include "web/CMapScript.h"

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CObjOrder;
class CPloverApp;
class CReportControl;
class CRiderMsgConsole;
class CSavedTextList;
class QComboBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;

// The map calls the window makes (the order map view, or a test's recorder).
class IRiderPosMap {
public:
    virtual ~IRiderPosMap() = default;
    virtual QWidget* Widget() = 0;
    virtual void AddMarker(const MapMarker& marker) = 0;
    virtual void DeleteShape(const QString& group, const QString& id) = 0;
    virtual void RemoveAllShapes() = 0;
    virtual void SearchRoute(int x1, int y1, int x2, int y2) = 0;
    virtual void SetCenter(int x, int y) = 0;
    virtual void ExecScript(const QString& script) = 0;
};

class CDlgRiderPos : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1473;
    static constexpr int kPartnerCompany = 1573; // the partner program's riders
    // The longest geocoding answer read.
    static constexpr qint64 kMaxAnswer_bytes = 20000;

    CDlgRiderPos(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgRiderPos() override;

    // Set by the board before Refresh().
    int m_nRiderID = 0; // 0: none
    int m_nOrderID = 0; // 0: none

    // Shown values.
    QString m_strStartDong, m_strDestDong;       // 913, 816
    QString m_strBaechaTime, m_strPickupTime;    // 914, 2237
    QString m_strCompleteTime, m_strElapsedTime; // 2244, 2240
    QString m_strCustomerName, m_strCustomerTel; // 776, 777
    QString m_strCompanyName, m_strCompanyTel;   // 787, 794
    QString m_strRiderName, m_strPda, m_strMobile, m_strCarKind; // 901, 2183, 905, 2241
    int m_nRiderNo = 0;                          // 903
    QString m_strMessage;                        // 867
    QString m_strPosition;                       // 724
    int m_nState = 0;
    int m_nStartX = 0, m_nStartY = 0;
    int m_nDestX = 0, m_nDestY = 0;
    int m_nRiderX = 0, m_nRiderY = 0; // map grid; 0: no position

    // Makes the map (unset: the order map view), kept by the window; called
    // by the first refresh.
    std::function<IRiderPosMap*(CDlgRiderPos&)> m_fnMakeMap;

    void OnInitDialog();
    // The rider, the order, the saved texts and the map, in this order.
    void Refresh();
    void DoDataExchange(bool save);
    // The page has loaded (UM_MAP_LOADED): the first drawing.
    void OnMapLoaded();
    // Asks the address of the rider's position (button 2243 as well).
    void LookupAddress();

    void OnSendSms();          // 507
    void OnSendTerminal();     // 481
    void OnAddMessage();       // 353
    void OnDeleteMessage();    // 421
    void OnMessageSelected();  // 687
    void OnCentreStart();      // 2238
    void OnCentreDest();       // 2239
    void OnCentreRider();      // 2179
    void OnSign();             // 2242

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* Grid() const { return m_grid; }
    QComboBox* SavedList() const { return m_saved; }
    QPlainTextEdit* MessageEdit() const { return m_message; }
    IRiderPosMap* Map() const { return m_pMap.get(); }
    bool IsLookingUp() const { return m_pGeoReply != nullptr; }
    bool IsMeasuring() const { return m_nMeasuring > 0; }

    // The four time texts of an order in the state; "now" ends the elapsed
    // time of an order not completed.
    struct tagTimes {
        QString strBaecha, strPickup, strComplete, strElapsed;
    };
    static tagTimes Times(int state, const QDateTime& baecha, const QDateTime& pickup, const QDateTime& complete,
                          const QDateTime& now);
    // The address of a geocoding answer: the third result's address without
    // "한국 "; empty for any other answer.
    static QString AddressOfAnswer(const QByteArray& body);
    // The default centre of a region; false for a region without one.
    static bool RegionDefault(int region, QPoint& centre);

    // The view's own opener: the board's one window, made on first use.
    static void Open(CPloverApp& app, QWidget* board, int riderID, int orderID);

protected:
    bool event(QEvent* e) override;

private:
    const CObjOrder* Order() const;
    bool RiderActive() const;
    void LoadRider();
    void ClearRider();
    void ShowOrder();
    void LoadRiderOrders();
    void LoadSavedTexts();
    void DrawMap(bool first);
    void DrawRider(bool first);
    void CentreByOrder();
    void SendRiderMarker(double km, const QString& word, int serial);
    void OnAddressAnswer(QNetworkReply* reply, int serial, bool tooLong);
    QLineEdit* Edit(int id) const;

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CReportControl* m_grid = nullptr;
    QComboBox* m_saved = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLabel* m_counter = nullptr;
    CRiderMsgConsole* m_console = nullptr;
    CSavedTextList* m_savedTexts = nullptr;
    std::unique_ptr<IRiderPosMap> m_pMap;
    bool m_bMapCreated = false;
    bool m_bInitialised = false;
    QNetworkAccessManager* m_net = nullptr;
    QPointer<QNetworkReply> m_pGeoReply;
    // Raised by every refresh: answers of an earlier one are dropped.
    int m_nSerial = 0;
    int m_nMeasuring = 0;
};
