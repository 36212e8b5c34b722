#pragma once

#include <QString>
#include <QStringList>

// The names a fixture can be filed under in one of the save panel's choosers: the built-in
// names, those the fixture indexes publish and those the operator typed, each once. Only the
// operator's own names can be deleted; they are stored whole after every change.
class FixtureNameChoices {
public:
    enum class AddOutcome { TooShort, AlreadyExists, Unchanged, Added };

    static FixtureNameChoices manufacturers();
    static FixtureNameChoices models();

    // Reads the published and the operator's names again.
    void rebuildFromPublishedNames();
    // Merges again after a change, keeping the published names of the last full rebuild.
    void rebuild();

    // Every name, sorted without regard to case.
    QStringList sortedItems() const;
    bool isUserName(const QString& name) const { return userNames_.contains(name); }
    bool hasUserNames() const { return !userNames_.isEmpty(); }

    AddOutcome add(const QString& name);
    // False, changing nothing, for a name the operator did not add.
    bool remove(const QString& name);

private:
    FixtureNameChoices(QStringList builtInNames, QString publishedKey, QString userKey);
    void storeUserNames() const;
    void merge();

    QStringList builtInNames_;
    QString publishedKey_;
    QString userKey_;
    QStringList items_;
    QStringList publishedNames_;
    QStringList userNames_;
};
