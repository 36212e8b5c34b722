#pragma once

#include "mixer/TrackValueKeypadController.h"
#include "screens/ValueEditorScreen.h"
#include "show/ShowData.h"
#include "widgets/ColorChooser.h"
#include "widgets/ColorChooserDelegate.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <memory>
#include <optional>

class MixerDetailView;
class MixerView;
class PopoverHost;
struct Screens;
class TrackEditCommands;
class TrackValueEnterViewController;

// The value keypad and the colour chooser that a mixer column opens in the main window's kept
// popover. The keypad writes the column's track at each button, key or typed digit and keeps
// following the column's faders while it shows; the chooser writes the track's start or end
// colour at each change. Every way the popover closes tidies up the same: repeats stop and
// the column is let go.
class TrackValueEditorPresenter : public ValueEditorScreen, public ColorChooserDelegate {
public:
    static constexpr int kKeypadHeight = 450;
    // The colour popover's anchor stays this far inside the mixer's container.
    static constexpr int kAnchorLeftLimit = 50;
    static constexpr int kAnchorRightInset = 80;

    using ProjectColors = decltype(ShowData::projectColors);

    // The track tables reload through the main window registered in screens.
    TrackValueEditorPresenter(PopoverHost& popovers, MixerView& mixer, const Screens& screens,
        TrackEditCommands& trackEdits, ProjectColors& projectColors);
    ~TrackValueEditorPresenter() override;

    void openKeypad(QObject* column, Value value) override;
    void openColorPicker(QObject* column, ColorEnd end) override;
    void reloadControlsPopups() override;

    TrackValueEnterView* keypad() const { return keypad_ ? keypad_->keypad() : nullptr; }
    ColorChooser* colorChooser() const { return chooser_; }

    void colorChosen(const FRGBColor& color) override;

private:
    void followColumnFaders();
    bool columnShowsKeypadTrack() const;
    void trackValueDidChange(const TrackPtr& track);
    void closeKeypad();
    void closeColorPicker();
    QRect colorAnchor(MixerDetailView* column, ColorEnd end, QWidget* container) const;

    PopoverHost& popovers_;
    QPointer<MixerView> mixer_;
    const Screens& screens_;
    TrackEditCommands& trackEdits_;
    ProjectColors& projectColors_;
    // The chooser edits the slots in place; they go back to the show when it closes.
    ColorChooser::ProjectColorList chooserColors_;

    std::unique_ptr<TrackValueKeypadController> keypad_;
    // A closed keypad's controller may be the one whose button closed it: it goes later.
    std::unique_ptr<TrackValueKeypadController> closedKeypad_;
    QPointer<MixerDetailView> column_;
    QList<QMetaObject::Connection> faderConnections_;

    QPointer<ColorChooser> chooser_;
    TrackPtr colorTrack_;
    ColorEnd colorEnd_ = ColorEnd::Start;
};
