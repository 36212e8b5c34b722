/*
 * Holds the strings and numbers that make up the keyed-archive format. They are data written to
 * and looked up in archives, so changing a value breaks the match with archives that already
 * exist.
 */
#pragma once

#include <cstdint>

// The fixed names of the keyed-archive layout, shared by the archiver and the unarchiver.
namespace ArchiveKeys {
inline constexpr char kArchiver[] = "$archiver";
inline constexpr char kArchiverName[] = "NSKeyedArchiver";
inline constexpr char kVersion[] = "$version";
inline constexpr int64_t kArchiveVersion = 100000;
inline constexpr char kTop[] = "$top";
inline constexpr char kRoot[] = "root";
inline constexpr char kObjects[] = "$objects";
// Entry 0 of the object table is this placeholder, so a reference to kNullUid means no object.
inline constexpr char kNullObject[] = "$null";
inline constexpr uint64_t kNullUid = 0;
inline constexpr char kClass[] = "$class";
// A class record pairs the object's own class name with its chain of classes, most derived first.
inline constexpr char kClassName[] = "$classname";
inline constexpr char kClasses[] = "$classes";

inline constexpr char kRootClassName[] = "NSObject";
inline constexpr char kArrayClassName[] = "NSArray";
inline constexpr char kMutableArrayClassName[] = "NSMutableArray";
inline constexpr char kDictionaryClassName[] = "NSDictionary";
inline constexpr char kMutableDictionaryClassName[] = "NSMutableDictionary";
inline constexpr char kStringClassName[] = "NSString";
inline constexpr char kMutableStringClassName[] = "NSMutableString";
inline constexpr char kDataClassName[] = "NSData";
inline constexpr char kMutableDataClassName[] = "NSMutableData";
inline constexpr char kDateClassName[] = "NSDate";
inline constexpr char kColorClassName[] = "UIColor";
inline constexpr char kDesktopColorClassName[] = "NSColor";

// Arrays and dictionaries share this key for their contents; in a dictionary, the key at one index
// of NS.keys belongs to the object at the same index here.
inline constexpr char kArrayObjects[] = "NS.objects";
inline constexpr char kDictionaryKeys[] = "NS.keys";
inline constexpr char kStringText[] = "NS.string";
inline constexpr char kDataBytes[] = "NS.data";
inline constexpr char kDateTime[] = "NS.time";
inline constexpr char kColorComponentCount[] = "UIColorComponentCount";
// Red, green, blue and alpha, one entry each below.
inline constexpr int64_t kColorComponents = 4;
inline constexpr char kColorRed[] = "UIRed";
inline constexpr char kColorGreen[] = "UIGreen";
inline constexpr char kColorBlue[] = "UIBlue";
inline constexpr char kColorAlpha[] = "UIAlpha";
inline constexpr char kColorRgbText[] = "NSRGB";
} // namespace ArchiveKeys
