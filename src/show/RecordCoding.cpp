/*
 * Converts optional fields, number lists and colour pairs to archive values, and reads the lists
 * and pairs back. Writing turns an unset field into an empty value. Reading is all or nothing: one
 * unusable entry rejects the whole list or map, so callers don't get a partial result.
 */
#include "show/RecordCoding.h"

#include "show/TrackRanges.h"

#include <algorithm>
#include <cmath>

namespace RecordCoding {

namespace {
// The maker runs only when the field holds something, so it can take a plain value: 3 reaches it
// as 3, while an unset field skips it.
template <class T, class F> ArchiveValue valueOrNull(const std::optional<T>& field, F make)
{
    return field ? make(*field) : ArchiveValue();
}

// An empty array gives an empty vector, which callers can tell apart from the nullopt that means
// the value was unusable.
template <class T, class F> std::optional<std::vector<T>> numberList(const ArchiveValue& value, F read)
{
    const auto array = value.array();
    if (!array)
        return std::nullopt;
    std::vector<T> numbers;
    numbers.reserve(array->size());
    for (const ArchiveValue& item : *array) {
        // The kind is checked first, so read is not asked to convert an entry that isn't a number.
        // Dropping a bad entry instead of failing would shift the later ones to wrong positions.
        const auto number = item.isNumber() ? read(item) : std::nullopt;
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}
} // namespace

ArchiveValue value(const std::optional<int>& number)
{
    return valueOrNull(number, [](int n) { return ArchiveValue::fromInteger(n); });
}

ArchiveValue value(const std::optional<float>& number)
{
    return valueOrNull(number, ArchiveValue::fromFloat);
}

ArchiveValue value(const std::optional<QString>& text)
{
    return valueOrNull(text, ArchiveValue::fromString);
}

ArchiveValue value(const std::optional<Color>& color)
{
    return valueOrNull(color, ArchiveValue::fromColor);
}

ArchiveValue value(const std::optional<QByteArray>& data)
{
    return valueOrNull(data, ArchiveValue::fromData);
}

ArchiveValue value(const std::optional<ArchiveDate>& date)
{
    return valueOrNull(date, ArchiveValue::fromDate);
}

ArchiveValue listValue(const std::vector<float>& numbers)
{
    ArchiveValue::Array items;
    for (float number : numbers)
        items.push_back(ArchiveValue::fromFloat(number));
    return ArchiveValue::fromArray(std::move(items));
}

ArchiveValue listValue(const std::vector<int>& numbers)
{
    ArchiveValue::Array items;
    for (int number : numbers)
        items.push_back(ArchiveValue::fromInteger(number));
    return ArchiveValue::fromArray(std::move(items));
}

std::optional<std::vector<float>> levelList(const ArchiveValue& value)
{
    return numberList<float>(value, [](const ArchiveValue& item) -> std::optional<float> {
        const auto number = item.toFloat();
        // This has to come before the clamp, which would turn an infinity into a valid-looking
        // limit and can't bring NaN into range.
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        // A finite number outside the range is pulled to the nearest limit and does not reject the
        // list.
        return std::clamp(*number, TrackRanges::kLevelLow, TrackRanges::kLevelHigh);
    });
}

std::optional<std::vector<int>> intList(const ArchiveValue& value)
{
    return numberList<int>(value, [](const ArchiveValue& item) { return item.toInt(); });
}

ArchiveValue colorPairsValue(const ColorPairs& pairs)
{
    ArchiveValue::Dictionary entries;
    // Each key maps to an array of exactly two colours, first then second, the shape that
    // colorPairs checks for.
    for (const auto& [key, pair] : pairs)
        entries.emplace(
            key, ArchiveValue::fromArray({ArchiveValue::fromColor(pair.first), ArchiveValue::fromColor(pair.second)}));
    return ArchiveValue::fromDictionary(std::move(entries));
}

std::optional<ColorPairs> colorPairs(const ArchiveValue& value)
{
    const auto dictionary = value.dictionary();
    if (!dictionary)
        return std::nullopt;
    ColorPairs pairs;
    for (const auto& [key, entry] : *dictionary) {
        const auto colors = entry.array();
        // The order of the tests matters: the array must exist and hold two entries before either
        // is read. An array of three colours fails as well, and with it the whole map.
        if (!colors || colors->size() != 2 || !colors->at(0).toColor() || !colors->at(1).toColor())
            return std::nullopt;
        pairs.emplace(key, std::make_pair(*colors->at(0).toColor(), *colors->at(1).toColor()));
    }
    return pairs;
}

} // namespace RecordCoding
