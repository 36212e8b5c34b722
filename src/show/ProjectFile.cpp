/*
 * Turns a show into the root dictionary of a keyed archive and back. Saving runs through
 * rootValue, which both the in-memory bytes and the written file are made from, so the two hold
 * the same content. Reading is lenient: an absent entry becomes a default value, a wrong list
 * element is dropped and counted in omitted, and only a root that is no dictionary makes read
 * fail. whyUnreadable goes over the file again on its own, so its checks must stay in step with
 * what read refuses.
 */
#include "show/ProjectFile.h"

#include "platform/foundation/ArchivePropertyListReader.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/ShowDataClasses.h"

#include <QFile>

#include <cmath>

namespace {
using Dictionary = ArchiveValue::Dictionary;

// The shared pointers themselves are handed on, not copies of the records, so a cue held by
// several lists is still one object when it reaches the archiver.
template <class List> ArchiveValue listValue(const List& items)
{
    ArchiveValue::Array values;
    values.reserve(items.size());
    for (const auto& item : items)
        values.push_back(ArchiveValue::fromObject(item));
    return ArchiveValue::fromArray(std::move(values));
}

// An empty slot is written as a default ArchiveValue instead of being skipped, so in {red,
// nothing, blue} blue stays at index 2.
ArchiveValue swatchValue(const std::vector<std::optional<Color>>& colors)
{
    ArchiveValue::Array values;
    for (const auto& color : colors)
        values.push_back(color ? ArchiveValue::fromColor(*color) : ArchiveValue());
    return ArchiveValue::fromArray(std::move(values));
}

// A missing key gives a default ArchiveValue, so callers need no separate test for it: the
// conversion they apply next yields their fallback.
ArchiveValue entry(const Dictionary& root, QLatin1String key)
{
    const auto found = root.find(QString(key));
    return found == root.end() ? ArchiveValue() : found->second;
}

// The elements that are objects of one of the kinds the list may hold; the others are left out
// and named among the omissions.
template <class Item, class... Others>
std::vector<std::shared_ptr<Archivable>> objectsOf(const ArchiveValue& list, QLatin1String key, QStringList& omitted)
{
    std::vector<std::shared_ptr<Archivable>> objects;
    // A missing list, or a value that is no list, gives no objects and adds nothing to omitted.
    if (!list.array())
        return objects;
    int leftOut = 0;
    for (const ArchiveValue& element : *list.array()) {
        auto object = element.object();
        // With no Others the fold over an empty pack is false, so typedObjects can ask for a
        // single kind. A track list holding a track, a cue, a null and a group returns two objects
        // and counts one left out, the cue; the null is passed over uncounted.
        if (std::dynamic_pointer_cast<Item>(object) || (std::dynamic_pointer_cast<Others>(object) || ...))
            objects.push_back(std::move(object));
        else if (!element.isNull())
            ++leftOut;
    }
    if (leftOut > 0)
        omitted << QStringLiteral("%1 entry(ies) of the wrong kind in \"%2\"").arg(leftOut).arg(key);
    return objects;
}

template <class Item>
std::vector<std::shared_ptr<Item>> typedObjects(const ArchiveValue& list, QLatin1String key, QStringList& omitted)
{
    std::vector<std::shared_ptr<Item>> items;
    // The static cast relies on objectsOf<Item> having let through only objects whose dynamic cast
    // to Item succeeded.
    for (const auto& object : objectsOf<Item>(list, key, omitted))
        items.push_back(std::static_pointer_cast<Item>(object));
    return items;
}

int integerEntry(const Dictionary& root, QLatin1String key)
{
    return entry(root, key).toInt().value_or(0);
}

// Accepts a version stored as a number or as text. Text that does not parse counts as 0.0, not as
// missing: " 2.1 " gives 2.1 and "abc" gives 0.0. isOldCueFormat depends on the difference, since
// a missing version alone makes a file old.
std::optional<double> numberOf(const ArchiveValue& value)
{
    if (value.isNumber())
        return value.toDouble();
    if (const auto text = value.toString()) {
        bool ok = false;
        const double number = text->trimmed().toDouble(&ok);
        return ok ? number : 0.0;
    }
    return std::nullopt;
}

// Nothing means the value was no list, which differs from a list without slots. The size of the
// result equals that of the stored list, as each element gives one slot.
std::optional<std::vector<std::optional<Color>>> swatchesOf(const ArchiveValue& value)
{
    if (!value.array())
        return std::nullopt;
    std::vector<std::optional<Color>> colors;
    for (const ArchiveValue& element : *value.array())
        colors.push_back(element.toColor());
    return colors;
}
} // namespace

ArchiveValue ProjectFile::rootValue() const
{
    Dictionary root;
    root[kOutputTracksKey] = listValue(trackItems);
    // The key is left out when no cue is set, and read then finds it missing.
    if (lastSelectedEditableCue)
        root[kLastSelectedEditableCueKey] = ArchiveValue::fromObject(lastSelectedEditableCue);
    root[kProductKey] = ArchiveValue::fromString(kProduct);
    root[kProductVersionKey] = ArchiveValue::fromFloat(kProductVersion);
    root[kOutputCueScenesKey] = listValue(cueScenes);
    root[kPlaybackStacksKey] = listValue(playbackStacks);
    root[kCuePlaybackStyleKey] = ArchiveValue::fromInteger(cuePlaybackStyle);
    root[kSelectedStackIndexKey] = ArchiveValue::fromInteger(selectedStackIndex);
    root[kSelectedCueIndexKey] = ArchiveValue::fromInteger(selectedCueIndex);
    root[kContainsWYSIWYGKey] = ArchiveValue::fromBool(containsWYSIWYG);
    // Unset swatches are written as an empty list, so the key is present in every root built here.
    root[kProjectSwatchColorsKey] = swatchValue(projectSwatchColors.value_or(std::vector<std::optional<Color>>{}));
    return ArchiveValue::fromDictionary(std::move(root));
}

QByteArray ProjectFile::archivedData() const
{
    return KeyedArchiver::archivedData(rootValue());
}

bool ProjectFile::write(const QString& path, QString* error) const
{
    return KeyedArchiver::archiveRootObject(rootValue(), path, error);
}

std::optional<ProjectFile> ProjectFile::read(const QString& path)
{
    ProjectFile file;
    // The unarchiver gets the same omitted list as objectsOf below, so its remarks and those on
    // list elements reach the caller together.
    const auto root
        = KeyedUnarchiver::unarchiveValueFromFile(path, ShowDataClasses::showClasses(), &file.omitted).dictionary();
    if (!root)
        return std::nullopt;
    file.trackItems = objectsOf<QTXOstrellaOutTrack, QTXOstrellaTrackGroup>(
        entry(*root, kOutputTracksKey), kOutputTracksKey, file.omitted);
    file.lastSelectedEditableCue = entry(*root, kLastSelectedEditableCueKey).objectAs<QTXOstrellaCue>();
    file.product = entry(*root, kProductKey).toString();
    file.productVersion = numberOf(entry(*root, kProductVersionKey));
    file.cueScenes = typedObjects<QTXOstrellaCue>(entry(*root, kOutputCueScenesKey), kOutputCueScenesKey, file.omitted);
    file.playbackStacks
        = typedObjects<QTXOstrellaCueStack>(entry(*root, kPlaybackStacksKey), kPlaybackStacksKey, file.omitted);
    file.cuePlaybackStyle = integerEntry(*root, kCuePlaybackStyleKey);
    file.selectedStackIndex = integerEntry(*root, kSelectedStackIndexKey);
    file.selectedCueIndex = integerEntry(*root, kSelectedCueIndexKey);
    file.containsWYSIWYG = entry(*root, kContainsWYSIWYGKey).toBool().value_or(false);
    file.projectSwatchColors = swatchesOf(entry(*root, kProjectSwatchColorsKey));
    return file;
}

// The checks run from cheap to costly, and each message holds only because the earlier ones
// passed.
QString ProjectFile::whyUnreadable(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("the file does not exist");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be opened (%1)").arg(file.errorString());
    // Tested before readAll, so that an oversized file is never loaded into memory.
    if (file.size() > KeyedUnarchiver::kMaxArchiveBytes)
        return QStringLiteral("the file is larger than %1 MB").arg(KeyedUnarchiver::kMaxArchiveBytes / (1024 * 1024));
    const QByteArray bytes = file.readAll();
    if (!ArchivePropertyListReader::read(bytes))
        return QStringLiteral("the file is damaged or cut short (not a whole property list)");
    // A whole property list need not be a keyed archive, so the bytes are decoded a second time
    // with the show's classes.
    const ArchiveValue root = KeyedUnarchiver::unarchiveValue(bytes, ShowDataClasses::showClasses());
    if (root.isNull())
        return QStringLiteral("the file holds no readable archive (damaged, or written by another program)");
    if (!root.dictionary())
        return QStringLiteral("the archive holds no show");
    return {};
}

// Only the whole part of the version is compared: for the old product 2.9 becomes 2, below 2.1,
// and counts as old, while 3.0 does not. A file of another product that has a version is never
// old.
bool ProjectFile::isOldCueFormat() const
{
    if (!product || !productVersion)
        return true;
    return *product == kOldFormatProduct && std::trunc(*productVersion) < kNewCueFormatVersion;
}
