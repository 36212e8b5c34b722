#pragma once

#include <QStringList>

#include <string>

class Console;
class MainWindow;
class OstrellaAppDelegate;

// Reads what the shown screens of a running console say and compares it with the show and the
// controller's state: the pads' on/off marks and the cue pages' selected and editable cue, the
// open track detail's track, the track list's group, the toolbar's Edit and cover flow
// buttons, the stack pane's title and the stack lists' rows under their bars. Each disagreement is one line of the
// report.
class ScreenConsistency {
public:
    ScreenConsistency(OstrellaAppDelegate& controller, Console& console);

    QStringList differences() const;
    // The differences one per line; empty when every shown screen follows the show.
    std::string report() const;

private:
    void comparePads(QStringList& found) const;
    void compareCueMarks(QStringList& found) const;
    void compareTrackDetail(QStringList& found) const;
    void compareTrackDetailCue(QStringList& found) const;
    void compareTrackList(QStringList& found) const;
    void compareToolbar(QStringList& found) const;
    void compareStackPane(QStringList& found) const;
    void compareGesturePad(QStringList& found) const;
    void compareBarCovers(QStringList& found) const;

    OstrellaAppDelegate& controller_;
    Console& console_;
    MainWindow& window_;
};
