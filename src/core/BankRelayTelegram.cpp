/*
 * Builds and reads telegrams whose fields are found by byte offset alone. A request starts as a
 * block of blanks, and each field is then written over its own place, so gaps and short values
 * stay blank without further work. Texts are turned into CP949 and cut before they are placed,
 * because the lengths count bytes and not characters.
 */
#include "core/BankRelayTelegram.h"

#include "core/CodePage.h"

namespace BankRelay {

namespace {

// Writes at most length bytes and leaves the rest of the field as it was. The offset and length
// must lie inside the buffer.
void Put(QByteArray& out, int offset, int length, const QByteArray& text)
{
    const int n = int(qMin<qsizetype>(length, text.size()));
    for (int i = 0; i < n; ++i)
        out[offset + i] = text.at(i);
}

QByteArray Digits(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

} // namespace

bool tagSender::IsValid() const
{
    if (strInstitution.size() != 8)
        return false;
    // Comparing with '0' and '9' admits ASCII digits alone; QChar::isDigit would also accept
    // digits of other scripts.
    for (QChar c : strInstitution)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QByteArray FitCp949(const QString& text, int maxBytes)
{
    const QByteArray bytes = WideToAnsi(text);
    int end = 0;
    while (end < bytes.size()) {
        // A lead byte from 0x81 starts a double-byte character.
        const int step = quint8(bytes.at(end)) >= 0x81 ? 2 : 1;
        // For one ASCII letter and two Korean ones (1 + 2 + 2 bytes) and a limit of 4, the end
        // moves to 1, then 3, and stops. A lead byte without its second byte is dropped too.
        if (end + step > maxBytes || end + step > bytes.size())
            break;
        end += step;
    }
    return bytes.left(end);
}

QByteArray BuildRequest(const tagRequest& r, const tagSender& sender)
{
    QByteArray out(kRequestSize, ' ');
    QString account = r.strAccount;
    account.remove(QLatin1Char('-'));
    Put(out, 0, 4, "0200");
    Put(out, 4, 4, "0200");
    Put(out, 8, 8, FitCp949(sender.strInstitution, 8));
    Put(out, 16, 4, "6010");
    Put(out, 20, 1, "3");
    // An invalid date gives an empty text, which leaves the field blank.
    Put(out, 21, 8, r.dtRequest.toString(QStringLiteral("yyyyMMdd")).toLatin1());
    Put(out, 29, 6, r.dtRequest.toString(QStringLiteral("HHmmss")).toLatin1());
    Put(out, 35, 2, "23");
    Put(out, 48, 3, "023");
    Put(out, 62, 7, FitCp949(r.strRequestNo, 7));
    Put(out, 69, 1, "O");
    Put(out, 70, 1, "Y");
    Put(out, 74, 16, FitCp949(account, 16));
    Put(out, 90, 20, FitCp949(r.strHolder, 20));
    Put(out, 110, 2, Digits(r.nBankCode, 2));
    Put(out, 116, 13, FitCp949(r.strAmount, 13));
    Put(out, 129, 10, FitCp949(sender.strCompanyName, 10));
    Put(out, 149, 13, QByteArray(13, '0'));
    // The bank code is sent twice, with two and with three digits: 4 becomes "04" and "004".
    Put(out, 191, 3, Digits(r.nBankCode, 3));
    return out;
}

tagReply ReadReply(const QByteArray& reply)
{
    tagReply r;
    r.strResultCode = AnsiToWide(reply.mid(44, 4)).trimmed();
    r.strRequestNo = AnsiToWide(reply.mid(62, 7)).trimmed();
    // The request carries its number at the same offset, 62, so the two can be matched. Past the
    // end of a short reply, mid gives an empty array.
    return r;
}

} // namespace BankRelay
