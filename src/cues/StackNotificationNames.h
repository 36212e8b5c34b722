/*
 * Gives each message of the stack lists a topic whose type names its payload. Topics about a row
 * carry the cell itself, while those for an empty area carry a QVariantList, as there is no cell
 * to pass.
 */
#pragma once

#include "platform/foundation/Topic.h"

#include <QVariantList>

class StackTableViewCell;

// What the rows and lists of the stack panes tell their panes.
namespace StackNotificationName {
inline constexpr Topic<StackTableViewCell*> ViewCueStackDetail{"ViewCueStackDetail"};
inline constexpr Topic<StackTableViewCell*> LaunchMenuControllerFromMultiStacksTableView{
    "LaunchMenuControllerFromMultiStacksTableView"};
inline constexpr Topic<QVariantList> LaunchMenuControllerFromEmptyStacksTableView{
    "LaunchMenuControllerFromEmptyStacksTableView"};
inline constexpr Topic<StackTableViewCell*> LaunchMenuControllerFromStacksTableView{
    "LaunchMenuControllerFromStacksTableView"};
// The list holds x and then y.
inline constexpr Topic<QVariantList> LaunchMenuControllerFromEmptyStackCuesTableView{
    "LaunchMenuControllerFromEmptyStackCuesTableView"};
inline constexpr Topic<StackTableViewCell*> EditCueDetails{"EditCueDetails"};
} // namespace StackNotificationName
