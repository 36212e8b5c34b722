#include "cues/StackShuffle.h"

#include <random>
#include <utility>

void StackShuffle::shuffle(StackItemList& items)
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> draw(0, 0x7fffffffu);
    shuffle(items, [&] { return draw(generator); });
}

void StackShuffle::shuffle(StackItemList& items, const Random& random)
{
    // The index is taken modulo n, never n + 1, so the item at n always moves.
    for (size_t n = items.empty() ? 0 : items.size() - 1; n > 0; --n)
        std::swap(items[random() % n], items[n]);
}
