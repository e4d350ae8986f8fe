#pragma once
// A stand-in of the company web server's card-payment pages for the demo and
// the tests: HTTPS on 127.0.0.1 only, with the certificate and key it is
// given. It answers GET /danal/<company>/ready.aspx with a small page that
// shows what it was asked, and records every such request (its values
// decoded, in order, repeats kept) for the tests to read; GET / is the home
// page of the card-transaction site beside the card approvals. Nothing is
// charged.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QSslServer;
class QSslSocket;

class CardPageServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray target; // as sent
        QString path;
        QList<QPair<QString, QString>> items; // the query, decoded
        int Count(const QString& key) const;
        QString Value(const QString& key) const; // the first one
    };

    explicit CardPageServer(QObject* parent = nullptr);
    ~CardPageServer() override;
    // PEM files of the server certificate and its key; port 0: any free one.
    bool Listen(const QString& certFile, const QString& keyFile, quint16 port = 0);
    quint16 Port() const;
    QString Error() const { return m_strError; }
    QList<Request> Requests() const { return m_requests; }
    // Called for each recorded page request (the tests approve a payment in
    // their database here).
    std::function<void(const Request&)> onRequest;

    static Request Parse(const QByteArray& target);
    static QByteArray Page(const Request& r, int* status);

signals:
    void requested();

private:
    void Serve(QSslSocket* socket);

    QSslServer* m_server = nullptr;
    QString m_strError;
    QList<Request> m_requests;
};
