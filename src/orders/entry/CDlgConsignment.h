#pragma once
// 탁송정보: the consignment details of one order window's order (invoice
// number, from, to, express bus, car number, memo, departure and arrival).
// Modeless, one per order window; its buttons hide it. The order window
// keeps its own copy of the details, which this window refreshes whenever
// it closes; a saved order's details are also stored on the server.
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <array>

class CDlgOrderNew;
class CPloverApp;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;

class CDlgConsignment : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1408;
    // The server's answer when the order changed since the window loaded it.
    static constexpr int kChangedElsewhere = -400;

    CDlgConsignment(CPloverApp& app, CDlgOrderNew& owner);

    // The details of the order: from the server, or (fromOwner) from the
    // order window's copy.
    void LoadConsignment(int orderId, bool fromOwner);
    void OnClose();    // 닫기, also Esc
    void OnRegister(); // 등록
    void OnDelete();   // 삭제

    void DoDataExchange(bool save);
    QDateTime Departure() const;
    QDateTime Arrival() const;
    void SetDeparture(const QDateTime& t);
    void SetArrival(const QDateTime& t);
    // 1 when any of the six texts is filled.
    int DetailsFlag() const;
    QWidget* Control(int id) const;

    int m_nOrderID = 0;
    QString m_strInvoiceNo, m_strStart, m_strDest, m_strBus, m_strCarNo, m_strMemo;

    void accept() override {} // Enter does nothing
    void reject() override { OnClose(); }

private:
    std::array<QString*, 6> Texts();
    void CopyToOwner();
    void Store(const QString& timeFormat);

    CPloverApp& m_app;
    CDlgOrderNew& m_owner;
    std::array<QLineEdit*, 5> m_edits{};
    QPlainTextEdit* m_memo = nullptr;
    QDateEdit* m_departDate = nullptr;
    QTimeEdit* m_departTime = nullptr;
    QDateEdit* m_arriveDate = nullptr;
    QTimeEdit* m_arriveTime = nullptr;
};
