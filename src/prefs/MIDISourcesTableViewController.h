#pragma once

#include "platform/midi/QNMIDIManager.h"
#include "prefs/PrefsTableViewController.h"

// "MIDI Interfaces": the MIDI sources online or in use, ticked while their input runs; a tap
// chooses the source the console listens to.
class MIDISourcesTableViewController : public PrefsTableViewController {
    Q_OBJECT
public:
    explicit MIDISourcesTableViewController(QObject* parent = nullptr);

    // Reads the sources again and redraws.
    void reloadConnectedInterfaces();
    int selectedIndex() const { return selectedIndex_; }

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return int(interfaces_.size()); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    void didSelectRow(int section, int row) override;

    void viewWillAppear(bool animated) override;

private:
    QNMIDIManager::Sources interfaces_;
    int selectedIndex_ = 0;
};
