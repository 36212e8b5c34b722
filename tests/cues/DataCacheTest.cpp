/*
 * Fills a cache to its capacity of 18 and checks which entry gives way when one more arrives. Keys
 * run from 0 to 17, so key 0 is the oldest until a read or a store changes the order, and key 18
 * is the first that does not fit.
 */
#include "cues/DataCache.h"

#include <QString>

#include <gtest/gtest.h>

namespace {
constexpr int kTiles = 18;

DataCache<QString> filledCache()
{
    DataCache<QString> cache(kTiles);
    for (int tile = 0; tile < kTiles; ++tile)
        cache.setObject(QString::number(tile), tile);
    return cache;
}

TEST(DataCacheTest, InsertionPastCapacityDropsTheLeastRecentlyUsed)
{
    DataCache<QString> cache = filledCache();
    cache.setObject(QStringLiteral("new"), kTiles);
    EXPECT_EQ(cache.count(), kTiles);
    EXPECT_FALSE(cache.objectForKey(0));
    EXPECT_EQ(cache.objectForKey(1), QStringLiteral("1"));
    EXPECT_EQ(cache.objectForKey(kTiles), QStringLiteral("new"));
}

TEST(DataCacheTest, ReadingAnEntryKeepsIt)
{
    DataCache<QString> cache = filledCache();
    EXPECT_EQ(cache.objectForKey(0), QStringLiteral("0"));
    // The read above made key 0 the most recent, which leaves key 1 as the oldest and the one to
    // go.
    cache.setObject(QStringLiteral("new"), kTiles);
    EXPECT_EQ(cache.objectForKey(0), QStringLiteral("0"));
    EXPECT_FALSE(cache.objectForKey(1));
}

TEST(DataCacheTest, StoringUnderAHeldKeyReplacesWithoutDropping)
{
    DataCache<QString> cache = filledCache();
    cache.setObject(QStringLiteral("again"), kTiles - 1);
    cache.setObject(QStringLiteral("older"), 3);
    EXPECT_EQ(cache.count(), kTiles);
    EXPECT_EQ(cache.objectForKey(kTiles - 1), QStringLiteral("again"));
    EXPECT_EQ(cache.objectForKey(3), QStringLiteral("older"));
    // Key 0 is the oldest entry here, so it would be the first missing if a replacement made room
    // for itself.
    EXPECT_EQ(cache.objectForKey(0), QStringLiteral("0"));
    EXPECT_FALSE(cache.objectForKey(99));
}
} // namespace
