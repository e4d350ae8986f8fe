#pragma once
// The pen strokes of a handheld signature: a list of strokes, each a signed
// 16-bit little-endian point count n followed by n points (x then y, signed
// 16-bit little-endian, pad pixels with y downward).
#include <QByteArray>
#include <QPoint>
#include <vector>

// The longest stroke each reader accepts: the signature view and the receipt.
constexpr int kSignViewStrokeMax = 2047;
constexpr int kSignPrintStrokeMax = 999;

using SignStroke = std::vector<QPoint>;

// The strokes of `data`, in order. The list ends at a count below 1, at a
// count above `maxPoints`, at a stroke whose points run past the data (that
// stroke is dropped whole) or at the end of the data; nothing beyond `data`
// is read.
std::vector<SignStroke> ReadSignStrokes(const QByteArray& data, int maxPoints);
