#pragma once

#include <QString>
#include <QStringList>

// The rules of the settings list picker: which values a setting offers, which one is
// current, which rows are taken by the other Art-Net direction, and what a choice stores and
// announces. The picker screen shows it; tests drive it headless.
class PrefsValuePicker {
public:
    enum Type {
        None = 0,
        Subnet = 1,
        OutputUniverse = 2,
        InputUniverse = 3,
        ListenChannel = 4,
        DeviceID = 5,
        VideoOut = 6,
        FrameRate = 7
    };
    struct Row {
        QString text;
        bool checked = false;
        // Taken by the other, enabled direction: shown grey and not selectable.
        bool inUse = false;
    };

    static const QString kAllChannels;
    static const QString kMirroring;
    static const QString kCoverFlow;

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }

    int numberOfSections() const;
    int numberOfRows(int section) const;
    // Whether the row is the section's switch (the direction's enable, the TV safe mode).
    bool isSwitchRow(int section) const;
    QString switchTitle() const;
    bool switchValue() const;
    // Stores the switch (written whether or not it changed) and posts its notification.
    void setSwitchValue(bool on);
    QString headerTitle(int section) const;
    Row row(int section, int index) const;
    bool canSelect(int section, int index) const;
    // Stores the value of the row and posts the setting's notification.
    void choose(int section, int index);
    // Heals an absent frame rate as the frame-rate list comes on screen.
    void prepareToAppear();

    static QStringList values(Type type);

private:
    bool directionEnabled() const;
    bool universeTakenByOtherDirection(int index) const;
    bool isChecked(int index, const QString& text) const;
    void chooseUniverse(int index);

    Type type_ = None;
};
