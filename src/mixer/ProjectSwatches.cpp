/*
 * Copies the project's swatch colours out and back, storing them and posting a show change only if
 * they differ.
 */
#include "mixer/ProjectSwatches.h"

#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <algorithm>

ColorChooser::ProjectColorList ProjectSwatches::lend(const Kept& kept)
{
    return {kept.begin(), kept.end()};
}

void ProjectSwatches::takeBack(const ColorChooser::ProjectColorList& chosen, Kept& kept)
{
    // Of 12 chosen colours and 10 kept, the first 10 count.
    const auto count = std::min(chosen.size(), kept.size());
    if (std::equal(chosen.begin(), chosen.begin() + count, kept.begin()))
        return;
    std::copy_n(chosen.begin(), count, kept.begin());
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
}
