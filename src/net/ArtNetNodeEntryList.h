#pragma once

#include <memory>
#include <vector>

class ArtNetNodeEntry;

// The nodes that answered one Art-Net poll.
using ArtNetNodeEntryList = std::vector<std::shared_ptr<ArtNetNodeEntry>>;
