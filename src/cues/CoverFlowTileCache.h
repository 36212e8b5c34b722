#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <map>

// Tile pictures by index, squared to a fixed size, with their darker mirror images. Holds a
// bounded number, dropping the least recently used, so any number of cues stays cheap.
class CoverFlowTileCache {
public:
    static constexpr int kTileSize = 256;
    static constexpr int kCapacity = 18;

    struct Tile {
        QImage picture;
        QImage reflection;
    };

    explicit CoverFlowTileCache(std::function<QImage(int index)> source);

    const Tile& tile(int index);
    void reload(int index);
    void clear() { tiles_.clear(); }
    int size() const { return int(tiles_.size()); }
    static Tile makeTile(const QImage& picture);

private:
    struct Entry {
        Tile tile;
        std::uint64_t used = 0;
    };
    void dropOldest();

    std::function<QImage(int)> source_;
    std::map<int, Entry> tiles_;
    std::uint64_t clock_ = 0;
};
