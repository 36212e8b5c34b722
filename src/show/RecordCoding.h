#pragma once

#include "platform/foundation/ArchiveValue.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// Archive forms of the values the show-data records keep: unset fields are written as null,
// numbers keep their integer or 32-bit float form.
namespace RecordCoding {

ArchiveValue value(const std::optional<int>& number);
ArchiveValue value(const std::optional<float>& number);
ArchiveValue value(const std::optional<QString>& text);
ArchiveValue value(const std::optional<Color>& color);
ArchiveValue value(const std::optional<QByteArray>& data);
ArchiveValue value(const std::optional<ArchiveDate>& date);

ArchiveValue listValue(const std::vector<float>& numbers);
ArchiveValue listValue(const std::vector<int>& numbers);
// Each list element must be a number; otherwise nothing. The levels of a cue (DMX units and
// X/Y percentages) are limited to 0..255, so that none lies beyond what the screens turn into
// integers.
std::optional<std::vector<float>> levelList(const ArchiveValue& value);
std::optional<std::vector<int>> intList(const ArchiveValue& value);

// A cue's colour pairs: key -> [start colour, end colour].
using ColorPairs = std::map<QString, std::pair<Color, Color>>;
ArchiveValue colorPairsValue(const ColorPairs& pairs);
std::optional<ColorPairs> colorPairs(const ArchiveValue& value);

} // namespace RecordCoding
