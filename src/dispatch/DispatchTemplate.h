#pragma once
// The dispatch SMS templates: a template is free text in which bracketed
// tokens ("[출발동]", "[요금]", ...) stand for fields of the order. The one
// expansion that the dispatch dialog's preview, its SMS dispatch and the
// template editor run, and the rule whether the operator may read an
// order's text in clear.
#include <QString>

class CObjOrder;
class CPloverDoc;

// The 21 tokens, in the order the expansion replaces them.
constexpr int kDispatchTokenCount = 21;
extern const char* const kDispatchTokens[kDispatchTokenCount];

// The payment word of an order: 선불, 착불, 전자/장부/신용 by the credit kind,
// 송금, 수금, 카드; empty for any other kind.
QString DispatchPayWord(const CObjOrder& order);

// The template with each token replaced by the order's value, token by token
// in table order. After an insertion the scan goes on behind the inserted
// value, so a value holding its own token is inserted once; a later token
// inside an earlier value is expanded. Other bracketed text stays. The
// company name comes from the document's company list (empty when the
// company is not there).
QString ExpandDispatchTemplate(const QString& text, const CObjOrder& order, const CPloverDoc& doc);

// Vehicle kinds 4 and 6-10.
bool IsSubwayOrder(const CObjOrder& order);

// Whether the operator may read the order's SMS text in clear: an order of
// the operator's own call centre; or, with subway sharing on, a subway order
// of a centre of the operator's sharing group (above 0) or of the same head
// office.
bool IsOrderTextVisible(const CObjOrder& order, const CPloverDoc& doc);
