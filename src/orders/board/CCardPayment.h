#pragma once
// The outside card-payment program: kept in a per-user folder of its own,
// fetched from the company web server when missing (only a copy that
// matches the digest beside it is kept), and started with an argument list,
// never through a shell. The client neither waits for it nor reads a result.
#include <QString>
#include <QStringList>

class CPloverApp;

class CCardPayment {
public:
    static constexpr const char* kFileName = "CardPayment.dat";

    explicit CCardPayment(CPloverApp& app, QString folder = QString(), int ftpPort = 21);

    QString Folder() const { return m_strFolder; }
    QString ProgramPath() const;
    // Merchant id, order id, customer fare, owner company, "고객".
    static QStringList Arguments(const QString& merchantID, int orderID, int fare, int companyID);
    // Checks the merchant id, fetches the program when it is missing and
    // starts it; false (with a message) when it could not be started.
    bool Run(int orderID, int fare, int companyID);
    // One download into the folder; CPloverApp::FtpDownload's result.
    int Download();

private:
    CPloverApp& m_app;
    QString m_strFolder;
    int m_nFtpPort = 21;
};
