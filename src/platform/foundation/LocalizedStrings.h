#pragma once

#include <QString>

// User-visible text through the strings table named by the setting "LocalizedTableName"
// (the bundle file <table>.strings; "Localizable" when the setting is empty). A key the
// table lacks, or a table that is missing or damaged, shows the key itself.
class LocalizedStrings {
public:
    static const QString tableNameKey;
    static const QString defaultTableName;

    static QString localizedString(const QString& key);
    // Forgets the tables read so far (after the bundle or the setting changed, in tests).
    static void clearCache();
};
