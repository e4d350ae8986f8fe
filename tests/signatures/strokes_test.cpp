// The stroke reader of the signature view and the receipt: where a list
// ends, and that nothing past the data is read.
#include "dispatch/SignStrokes.h"
#include "signatures/SignData.h"

#include <gtest/gtest.h>

namespace {

// Both byte strings are valid on their own, so a case below can fail only because of what is
// appended or cut off.
const QByteArray kOne = Stroke({{10, 20}, {11, 22}, {-5, -300}});
const QByteArray kTwo = Stroke({{1, 1}, {2, 2}});

// The iterator-range constructor turns each point list into a SignStroke, so the table can be
// written with plain QPoint lists.
std::vector<SignStroke> Expected(std::initializer_list<std::vector<QPoint>> strokes)
{
    return std::vector<SignStroke>(strokes.begin(), strokes.end());
}

TEST(SignStrokes, ListEndsWhereTheDataSays)
{
    struct Case {
        const char* name;
        QByteArray data;
        int limit;
        std::vector<SignStroke> strokes;
    };
    const std::vector<QPoint> one = {{10, 20}, {11, 22}, {-5, -300}};
    const std::vector<QPoint> two = {{1, 1}, {2, 2}};
    // Several cases put the complete kTwo behind the count that ends the list. A reader that
    // skipped a bad count and went on, instead of stopping, would return a second stroke and fail
    // there.
    const Case cases[] = {
        {"no data", QByteArray(), kSignViewStrokeMax, {}},
        {"half a count", QByteArray(1, '\x03'), kSignViewStrokeMax, {}},
        {"one stroke, negative points kept", kOne, kSignViewStrokeMax, Expected({one})},
        {"two strokes", kOne + kTwo, kSignViewStrokeMax, Expected({one, two})},
        {"a closing count of 0", kOne + Le16(0) + kTwo, kSignViewStrokeMax, Expected({one})},
        {"a negative count", kOne + Le16(-3) + kTwo, kSignViewStrokeMax, Expected({one})},
        {"a count of -32768", kOne + Le16(-32768) + kTwo, kSignViewStrokeMax, Expected({one})},
        {"a count running past the data", kOne + Stroke({{1, 1}, {2, 2}}, 3), kSignViewStrokeMax,
         Expected({one})},
        {"a stroke cut inside a point", kOne + kTwo.left(kTwo.size() - 1), kSignViewStrokeMax, Expected({one})},
        {"bytes left after the last stroke", kOne + QByteArray(3, '\x01'), kSignViewStrokeMax, Expected({one})},
        {"a count over the view's limit", kOne + Line(2048, 0, 0), kSignViewStrokeMax, Expected({one})},
        {"a count over the receipt's limit", kOne + Line(1000, 0, 0), kSignPrintStrokeMax, Expected({one})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadSignStrokes(c.data, c.limit), c.strokes) << c.name;
}

TEST(SignStrokes, LongestStrokeOfEachLimitIsRead)
{
    struct Case {
        int points;
        int limit;
    };
    // A count equal to the limit still passes. The kTwo behind it shows that the reader stands at
    // the right byte after its longest stroke.
    for (const Case& c : {Case{kSignViewStrokeMax, kSignViewStrokeMax}, Case{kSignPrintStrokeMax, kSignPrintStrokeMax}}) {
        const std::vector<SignStroke> read = ReadSignStrokes(Line(c.points, 5, 7) + kTwo, c.limit);
        ASSERT_EQ(read.size(), 2u) << c.limit;
        EXPECT_EQ(int(read[0].size()), c.points);
        // Line starts at x = 5 and wraps after 200 points, so a stroke of 250 points would end at
        // 5 + 249 % 200 = 54.
        EXPECT_EQ(read[0].back(), QPoint(5 + (c.points - 1) % 200, 7));
    }
}

TEST(SignStrokes, LongSignatureWholeInTheViewCutForPrint)
{
    const QByteArray data = Signature1500();
    // The cut at byte 1000 further down depends on this length, so a changed sample stops the test
    // here.
    ASSERT_EQ(data.size(), 1500);
    // the view reads up to 2048 bytes: all three strokes
    const std::vector<SignStroke> view = ReadSignStrokes(data, kSignViewStrokeMax);
    ASSERT_EQ(view.size(), 3u);
    EXPECT_EQ(view[2].size(), 173u);
    // the receipt reads 1 000: the third stroke runs past them and ends the list
    const std::vector<SignStroke> print = ReadSignStrokes(data.left(1000), kSignPrintStrokeMax);
    // The byte limit comes from left(1000) at the call. The limit argument bounds the count of a
    // single stroke, not the whole data.
    ASSERT_EQ(print.size(), 2u);
    EXPECT_EQ(print[0], view[0]);
    EXPECT_EQ(print[1], view[1]);
}

} // namespace
