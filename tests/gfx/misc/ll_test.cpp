/*
 * Builds small doubly linked lists, changes them and compares their contents, often from both
 * ends, because a wrong backward link does not show when reading forward. The list allocates its
 * nodes and hands out pointers to the payload, which the caller fills. The fixture starts each
 * test with an empty list and frees what is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "misc/lv_ll.h"
#include "misc/lv_mem.h"

namespace {

/* An odd-sized payload checks that the links after it stay aligned and do not overlap it. */
struct Item {
    int value;
    char tag[3];
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override { _lv_ll_init(&ll, sizeof(Item)); }
    void TearDown() override { _lv_ll_clear(&ll); }

    Item * add_tail(int v)
    {
        auto * it = static_cast<Item *>(_lv_ll_ins_tail(&ll));
        it->value = v;
        // The tag lies at the end of the payload, next to the links, where an overlap would show
        // first.
        it->tag[0] = it->tag[1] = it->tag[2] = 'x';
        return it;
    }

    std::vector<int> forward()
    {
        std::vector<int> out;
        Item * it;
        _LV_LL_READ(&ll, it) out.push_back(it->value);
        return out;
    }

    std::vector<int> backward()
    {
        std::vector<int> out;
        Item * it;
        _LV_LL_READ_BACK(&ll, it) out.push_back(it->value);
        return out;
    }

    lv_ll_t ll;
};

TEST_F(ListTest, InsertsKeepOrderBothWays)
{
    EXPECT_TRUE(_lv_ll_is_empty(&ll));
    Item * two = add_tail(2);
    add_tail(4);
    static_cast<Item *>(_lv_ll_ins_head(&ll))->value = 1;
    static_cast<Item *>(_lv_ll_ins_prev(&ll, two))->value = 15;
    Item * head = static_cast<Item *>(_lv_ll_get_head(&ll));
    // Inserting before the first node must also move the list's head.
    static_cast<Item *>(_lv_ll_ins_prev(&ll, head))->value = 0;

    EXPECT_EQ(forward(), (std::vector<int>{0, 1, 15, 2, 4}));
    EXPECT_EQ(backward(), (std::vector<int>{4, 2, 15, 1, 0}));
    EXPECT_EQ(_lv_ll_get_len(&ll), 5u);
    EXPECT_EQ(two->tag[2], 'x');
}

TEST_F(ListTest, RemoveHeadMiddleAndTail)
{
    Item * a = add_tail(1);
    Item * b = add_tail(2);
    Item * c = add_tail(3);
    Item * d = add_tail(4);

    // Removing only unlinks the node; the caller then frees it through the payload pointer. The
    // order matters, since the links are stored in the node.
    _lv_ll_remove(&ll, b);
    lv_mem_free(b);
    EXPECT_EQ(forward(), (std::vector<int>{1, 3, 4}));
    _lv_ll_remove(&ll, a);
    lv_mem_free(a);
    _lv_ll_remove(&ll, d);
    lv_mem_free(d);
    EXPECT_EQ(forward(), (std::vector<int>{3}));
    EXPECT_EQ(_lv_ll_get_head(&ll), c);
    EXPECT_EQ(_lv_ll_get_tail(&ll), c);
    _lv_ll_remove(&ll, c);
    lv_mem_free(c);
    EXPECT_TRUE(_lv_ll_is_empty(&ll));
    EXPECT_EQ(_lv_ll_get_tail(&ll), nullptr);
}

TEST_F(ListTest, MoveBefore)
{
    Item * a = add_tail(1);
    add_tail(2);
    Item * c = add_tail(3);

    _lv_ll_move_before(&ll, c, a);
    EXPECT_EQ(forward(), (std::vector<int>{3, 1, 2}));
    // Null as the position moves the node to the tail.
    _lv_ll_move_before(&ll, c, nullptr);
    EXPECT_EQ(forward(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(backward(), (std::vector<int>{3, 2, 1}));
    // Moving a node before itself must change nothing.
    _lv_ll_move_before(&ll, a, a);
    EXPECT_EQ(forward(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ListTest, ChangeListMovesNodeToOtherList)
{
    add_tail(1);
    Item * b = add_tail(2);
    lv_ll_t other;
    // Both lists need the same payload size, because the links are found behind it.
    _lv_ll_init(&other, sizeof(Item));
    static_cast<Item *>(_lv_ll_ins_tail(&other))->value = 9;

    // true puts the node at the head, so 2 comes before 9. It is moved, not copied, and now
    // belongs to other.
    _lv_ll_chg_list(&ll, &other, b, true);
    EXPECT_EQ(forward(), (std::vector<int>{1}));
    std::vector<int> moved;
    Item * it;
    _LV_LL_READ(&other, it) moved.push_back(it->value);
    EXPECT_EQ(moved, (std::vector<int>{2, 9}));
    // The fixture clears only ll, so this list is freed here.
    _lv_ll_clear(&other);
}

} // namespace
