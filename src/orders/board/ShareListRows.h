#pragma once
// The reads of the two lists of shared orders: each row is the first 60
// columns of the day's order row (the directions and the customer memo in
// 40-character buffers), in the list of other centres' orders followed by
// the company of the cut-off test.
#include <functional>

class CDbCall;
class CObjOrder;
class CPloverApp;

// Runs the call and hands every row to `row`, the seven times converted;
// with `withCutoff` column 61 fills m_nRef62. False when the call failed (the
// executor reported it); no row is handed out then.
bool LoadShareRows(CPloverApp& app, const CDbCall& call, bool withCutoff,
                   const std::function<void(const CObjOrder& order)>& row);
