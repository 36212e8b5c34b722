#pragma once

#include "platform/uikit/Toolbar.h"

#include <QLatin1String>
#include <QList>

#include <initializer_list>
#include <map>

class Animation;
class BarButtonItem;
class Button;
class CustomBackButton;
class SegmentedControl;
class TabBarStatusView;

// The 44-point bar across the top of the main window. Its fixed controls stay whatever the
// console does: the master button at the left, the output-mode selector and the track title
// in the middle, the status view at the right edge. Between them it shows one of its item
// sets, built once and swapped as the console changes mode; every swap brings the status
// view back in front of the items. The owner wires the items' actions.
class MasterToolbar : public Toolbar {
    Q_OBJECT
public:
    enum class ItemSet { Master, Stack, Edit, TrackDetail, MIDILearn };

    static constexpr int kButtonHeight = 30;
    static constexpr int kLeadingSpace = 50;
    static constexpr int kTrailingSpace = 42;
    static constexpr int kSegmentWidth = 60;
    static constexpr int kTitleButtonWidth = 340;
    static constexpr int kBackButtonPadding = 30;
    static constexpr int kBackButtonMaxWidth = 200;
    static constexpr QLatin1String kBackButtonTitle{"Controls"};
    static constexpr QLatin1String kSaveTitle{"Save..."};
    static constexpr QLatin1String kDefaultBackground{"barbutton_dark_default.png"};
    static constexpr QLatin1String kRedBackground{"barbutton_dark_red.png"};
    static constexpr QLatin1String kBlueBackground{"barbutton_dark_blue.png"};
    static constexpr QLatin1String kPurpleBackground{"barbutton_dark_purple.png"};
    static constexpr QLatin1String kMasterOptionsVisibleKey{"MasterOptionsVisible"};
    static constexpr QLatin1String kListViewVisibleKey{"ListViewVisible"};

    explicit MasterToolbar(int width, QWidget* parent = nullptr);

    // The narrowest bar on which every item set shown beside the output-mode switch stays whole
    // and apart from the switch centred between the set's two ends, in either orientation.
    int minimumWidth() const;

    // Installs a set; the MIDI learn set is built on its first use.
    void showItemSet(ItemSet set, bool animated);
    ItemSet shownItemSet() const { return shown_; }
    QList<BarButtonItem*> itemSet(ItemSet set) const;

    // Adds to `animation` the fade from the output-mode selector to the track title (shown)
    // or back.
    Animation& fadeTrackTitle(Animation& animation, bool shown) const;

    // The master level title, and the blackout button's red while the output is blacked out.
    void setMasterLevelTitle(const QString& title);
    void showOutputEnabled(bool enabled);
    bool showsBlackout() const { return showsBlackout_; }
    // The track detail action button shows only while a MIDI source is connected; the state
    // is kept while another set is shown.
    void setTrackDetailActionButtonHidden(bool hidden);
    // The cues button is blue while the cue pane shows.
    void setCuesButtonHighlighted(bool highlighted);
    bool isTrackDetailActionButtonHidden() const { return !trackDetailActionShown_; }

    Button* masterButton() const { return masterButton_; }
    TabBarStatusView* statusButton() const { return statusButton_; }
    SegmentedControl* masterSegmentedControl() const { return masterSegmentedControl_; }
    Button* trackTitleButton() const { return trackTitleButton_; }
    Button* leftViewButton() const { return leftViewButton_; }
    Button* bottomViewButton() const { return bottomViewButton_; }
    BarButtonItem* coverFlowButton() const { return coverFlowButton_; }
    Button* inputButton() const { return inputButton_; }
    BarButtonItem* addButton() const { return addButton_; }
    Button* actionButton() const { return actionButton_; }
    BarButtonItem* editButton() const { return editButton_; }
    BarButtonItem* doneButton() const { return doneButton_; }
    Button* masterLevelButton() const { return masterLevelButton_; }
    Button* blackoutButton() const { return blackoutButton_; }
    CustomBackButton* trackDetailBackButton() const { return trackDetailBackButton_; }
    SegmentedControl* trackArrowsSegmentedControl() const { return trackArrowsSegmentedControl_; }
    Button* trackDetailActionButton() const { return trackDetailActionButton_; }
    BarButtonItem* saveTrackButton() const { return saveTrackButton_; }
    CustomBackButton* trackDetailLearnBackButton() const { return trackDetailLearnBackButton_; }
    BarButtonItem* learnDoneButton() const { return learnDoneButton_; }

    // A dark button of the bars: the default dark background (stretchable), an icon.
    static Button* darkButton(int width, const QString& icon, QWidget* parent);
    // The width of a back button for its title: measured in bold 13 plus padding, capped.
    static int backButtonWidth(const QString& title);
    static CustomBackButton* backButton(const QString& title, QWidget* parent);

signals:
    // The MIDI learn set was just built; its back button and Done item want wiring.
    void midiLearnItemsBuilt();

protected:
    void layoutSubviews() override;

private:
    void buildFixedControls();
    void fitTrackTitle();
    void createMasterToolbarButtons();
    void createMasterEditToolbarButtons();
    void createTrackDetailToolbarButtons();
    void createMIDILearnToolbarButtons();
    BarButtonItem* space(int width);
    BarButtonItem* flexibleSpace();
    BarButtonItem* item(QWidget* view);
    void append(BarButtonItem* item, std::initializer_list<ItemSet> sets);

    std::map<ItemSet, QList<BarButtonItem*>> sets_;
    ItemSet shown_ = ItemSet::Master;
    bool showsBlackout_ = false;
    bool trackDetailActionShown_ = false;
    Button* masterButton_ = nullptr;
    TabBarStatusView* statusButton_ = nullptr;
    SegmentedControl* masterSegmentedControl_ = nullptr;
    Button* trackTitleButton_ = nullptr;
    Button* leftViewButton_ = nullptr;
    Button* bottomViewButton_ = nullptr;
    BarButtonItem* coverFlowButton_ = nullptr;
    Button* inputButton_ = nullptr;
    BarButtonItem* addButton_ = nullptr;
    Button* actionButton_ = nullptr;
    BarButtonItem* editButton_ = nullptr;
    BarButtonItem* doneButton_ = nullptr;
    Button* masterLevelButton_ = nullptr;
    Button* blackoutButton_ = nullptr;
    CustomBackButton* trackDetailBackButton_ = nullptr;
    SegmentedControl* trackArrowsSegmentedControl_ = nullptr;
    Button* trackDetailActionButton_ = nullptr;
    BarButtonItem* saveTrackButton_ = nullptr;
    CustomBackButton* trackDetailLearnBackButton_ = nullptr;
    BarButtonItem* learnDoneButton_ = nullptr;
};
