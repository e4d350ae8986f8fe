#pragma once
// The bank relay's fixed-length telegrams: the 204-byte refund request and
// the two fields read from its 200-byte reply. Blank-filled, texts
// left-aligned and cut to their field (Korean text in CP949, never inside a
// double-byte character).
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace BankRelay {

constexpr int kRequestSize = 204;
constexpr int kReplySize = 200;
constexpr quint16 kDefaultPort = 25731;

// The sender, from the settings: the institution code (8 ASCII digits)
// that identifies the office to the relay, and its company name.
struct tagSender {
    QString strInstitution;
    QString strCompanyName;
    // The institution code as the telegram needs it.
    bool IsValid() const;
};

// One refund request as the request list holds it, with the company's bank
// data.
struct tagRequest {
    QDateTime dtRequest;
    QString strRequestNo;
    QString strAmount;   // exactly as the list gave it
    QString strAccount;  // dashes allowed
    QString strHolder;
    int nBankCode = 0;
};

struct tagReply {
    QString strResultCode; // offset 44, 4 characters, blanks trimmed
    QString strRequestNo;  // offset 62, 7 characters, blanks trimmed
};

// At most maxBytes of the text in CP949, ending on a whole character.
QByteArray FitCp949(const QString& text, int maxBytes);
QByteArray BuildRequest(const tagRequest& request, const tagSender& sender);
// The two fields of a reply of kReplySize bytes (a shorter one gives blanks).
tagReply ReadReply(const QByteArray& reply);

} // namespace BankRelay
