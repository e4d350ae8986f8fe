#pragma once
// Texts a dispatch sends to riders: the default order summary and the split
// of an SMS text into messages. Sizes are CP949 bytes.
#include <QString>
#include <QStringList>

class CObjOrder;

// The one-line summary of an order for its rider ("#"-separated). The order
// window's text has the remark in brackets and "인수증" for a truck on credit.
enum class SummaryStyle { Board, OrderWindow };
QString MakeOrderSummaryText(const CObjOrder& order, SummaryStyle style = SummaryStyle::Board);

// CP949 byte length of a text.
int SmsByteLength(const QString& text);

// The longest start of the text that fits in maxBytes CP949 bytes, cut
// between whole characters.
QString LeftBytes(const QString& text, int maxBytes);

// The four message parts of an SMS dispatch of the order: up to 80 bytes one
// part as it is; longer texts 2, 3 or 4 parts of at most 73 bytes each,
// marked "[N①]" ... with N = order id modulo 1000. A cut that falls inside
// a double-byte character leaves it for the next part, which can make one
// part more; the fourth takes what remains, so nothing is lost. Unused parts
// are empty.
QStringList SplitSmsText(const QString& text, int orderID);
