#pragma once

#include "show/QTXOstrellaCueStack.h"

#include <functional>

// Shuffles a stack's items in place so that every item leaves its place: one random cycle
// (with two items they always swap; one item stays).
class StackShuffle {
public:
    // Draws a number in 0 to 2^31 - 1.
    using Random = std::function<unsigned()>;

    static void shuffle(StackItemList& items);
    static void shuffle(StackItemList& items, const Random& random);
};
