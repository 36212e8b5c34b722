/*
 * Builds one list of names from three sources and stores the part the operator typed. Names flow
 * from UserDefaults into `publishedNames_` and `userNames_`, and `merge()` then folds them into
 * `items_` behind the built-in ones. Whatever an earlier source already holds is struck from the
 * later one, so `userNames_` ends up with just the names that can be deleted. `add()` and
 * `remove()` edit that list, save it and rebuild.
 */
#include "patch/FixtureNameChoices.h"

#include "platform/foundation/UserDefaults.h"
#include "show/FixtureLibrary.h"

#include <algorithm>

namespace {
const QString kUserManufacturersKey = QStringLiteral("UserManufacturers");
const QString kUserModelsKey = QStringLiteral("UserModels");

// A missing key gives an empty list, and entries that are not strings are skipped.
QStringList storedNames(const QString& key)
{
    QStringList names;
    for (const QVariant& value : UserDefaults::standard().arrayForKey(key).value_or(QVariantList())) {
        if (value.typeId() == QMetaType::QString)
            names << value.toString();
    }
    return names;
}

// Appends the names the list does not hold yet; those it holds leave `names`.
void mergeInto(QStringList& items, QStringList& names)
{
    // Iterates over a copy because the loop removes entries from `names` itself.
    const QStringList met = names;
    for (const QString& name : met) {
        if (items.contains(name))
            names.removeAll(name);
        else
            items << name;
    }
}
} // namespace

// Loads nothing. `rebuildFromPublishedNames()` must run before `add()` or `remove()`, which would
// otherwise save a list lacking the names stored earlier.
FixtureNameChoices::FixtureNameChoices(QStringList builtInNames, QString publishedKey, QString userKey)
    : builtInNames_(std::move(builtInNames))
    , publishedKey_(std::move(publishedKey))
    , userKey_(std::move(userKey))
{
}

FixtureNameChoices FixtureNameChoices::manufacturers()
{
    return FixtureNameChoices({"Generic", "Unknown", "American DJ", "Chauvet", "Color Kinetics", "Elation",
                                  "Element Labs", "ETC", "High End Systems", "Pixelrange", "Robe"},
        QString::fromLatin1(FixtureLibrary::kPresetManufacturersKey), kUserManufacturersKey);
}

FixtureNameChoices FixtureNameChoices::models()
{
    return FixtureNameChoices(
        {"Generic", "Unknown"}, QString::fromLatin1(FixtureLibrary::kPresetModelsKey), kUserModelsKey);
}

void FixtureNameChoices::rebuildFromPublishedNames()
{
    publishedNames_ = storedNames(publishedKey_);
    rebuild();
}

void FixtureNameChoices::rebuild()
{
    userNames_ = storedNames(userKey_);
    merge();
}

void FixtureNameChoices::merge()
{
    items_.clear();
    for (const QString& name : builtInNames_) {
        if (!items_.contains(name))
            items_ << name;
    }
    // Published names go first, so a typed name that a fixture index also publishes counts as
    // published and can't be deleted.
    mergeInto(items_, publishedNames_);
    mergeInto(items_, userNames_);
}

QStringList FixtureNameChoices::sortedItems() const
{
    QStringList sorted = items_;
    // The sort is stable, so names differing only in case keep their merge order: built-in,
    // published, then typed.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return sorted;
}

FixtureNameChoices::AddOutcome FixtureNameChoices::add(const QString& name)
{
    if (name.isEmpty())
        return AddOutcome::TooShort;
    // Matching is case-sensitive: "Robe" is refused, while "robe" is taken as a new name.
    if (publishedNames_.contains(name) || builtInNames_.contains(name))
        return AddOutcome::AlreadyExists;
    if (userNames_.contains(name))
        return AddOutcome::Unchanged;
    userNames_ << name;
    // Saving must come before `rebuild()`, which reads `userNames_` back from the store and would
    // lose the new name.
    storeUserNames();
    rebuild();
    return AddOutcome::Added;
}

bool FixtureNameChoices::remove(const QString& name)
{
    if (!isUserName(name))
        return false;
    userNames_.removeAll(name);
    storeUserNames();
    rebuild();
    return true;
}

void FixtureNameChoices::storeUserNames() const
{
    UserDefaults::standard().setObject(userKey_, QVariant(userNames_));
}
