#pragma once
// Where a loader hands each object it made from a fetched row.
#include <functional>
#include <memory>

class CDbStmt;
class CPloverApp;

template <class T>
using ObjectSink = std::function<void(std::unique_ptr<T>)>;
