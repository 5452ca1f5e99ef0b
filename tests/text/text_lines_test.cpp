// addTextLine and textLine: the ordered list of borrowed lines.
#include "image/image_set.h"

#include <gtest/gtest.h>

namespace {

TEST(TextLines, KeepOrderPositionAndTheBorrowedText)
{
    // Static arrays outlive the set, which keeps only pointers to them.
    static const char first[] = "greetings";
    static const char second[] = "";
    ImageSet set;
    set.setup(8, 8, 0);
    set.addTextLine(first, 30, 40);
    set.addTextLine(second, -5, 7);

    const TextLine* line0 = set.textLine(0);
    const TextLine* line1 = set.textLine(1);
    ASSERT_NE(line0, nullptr);
    ASSERT_NE(line1, nullptr);
    // Comparing char pointers with EXPECT_EQ compares addresses, so an equal copy elsewhere would
    // fail.
    EXPECT_EQ(line0->text(), first) << "the text is kept by pointer, not copied";
    EXPECT_EQ(line0->length(), 9);
    EXPECT_EQ(line0->x, 30);
    EXPECT_EQ(line0->y, 40);
    EXPECT_EQ(line1->text(), second);
    EXPECT_EQ(line1->length(), 0);
    EXPECT_EQ(line1->x, -5);
    EXPECT_EQ(line1->y, 7);
}

TEST(TextLines, OutsideTheListThereIsNoLine)
{
    ImageSet set;
    set.setup(8, 8, 0);
    EXPECT_EQ(set.textLine(0), nullptr);
    set.addTextLine("a", 0, 0);
    // With one line held, only index 0 is valid, so 1 is already past the end. The smallest int is
    // written as a subtraction because 2147483648 does not fit an int.
    for (int index : {-1, 1, 2, -2147483647 - 1, 2147483647})
        EXPECT_EQ(set.textLine(index), nullptr) << index;
    EXPECT_NE(set.textLine(0), nullptr);
}

}  // namespace
