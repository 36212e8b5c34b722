#include "platform/foundation/CrossThreadValue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
// A reader always gets a whole value of its own: a string and the list it shares never seen
// half replaced, and the list kept alive by the reader while the writer drops it.
TEST(CrossThreadValueTest, ReadersGetWholeValuesWhileAWriterReplacesThem)
{
    struct Value {
        std::string text;
        std::shared_ptr<const std::vector<int>> list;
    };
    const auto make = [](int n) {
        return Value{std::string(64, char('a' + n % 26)), std::make_shared<const std::vector<int>>(256, n)};
    };
    CrossThreadValue<Value> shared(make(0));
    std::atomic<bool> writing = true;
    std::atomic<int> torn = 0;
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 2; ++reader) {
        readers.emplace_back([&] {
            while (writing) {
                const Value value = shared.get();
                const int n = value.list->front();
                if (value.text != std::string(64, char('a' + n % 26)) || value.list->back() != n)
                    ++torn;
            }
        });
    }
    for (int n = 1; n <= 2000; ++n)
        shared.set(make(n));
    shared.edit([&](Value& value) { value = make(2001); });
    writing = false;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(shared.get().list->front(), 2001);

    const CrossThreadValue<Value> copy = shared;
    shared.set(make(7));
    EXPECT_EQ(copy.get().list->front(), 2001) << "a copy holds its own value";
}
} // namespace
