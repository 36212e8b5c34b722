/*
 * Builds the master toolbar and switches it between sets of items. The constructor makes the
 * master, edit, stack and track detail sets, shows the master set, then adds the controls that
 * belong to no set; the MIDI learn set is built when it is first shown. A button can belong to
 * several sets, and the order of the append calls is the order of the items in each. The master
 * switch and the track title share the bar's centre and trade places by their alpha. The starting
 * backgrounds of the pane, master and blackout buttons come from the stored settings.
 */
#include "shell/MasterToolbar.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/SegmentedControl.h"
#include "shell/MasterControlViewController.h"
#include "shell/OutputModeSwitchLayout.h"
#include "shell/TabBarStatusView.h"
#include "show/SettingsKeys.h"
#include "widgets/CustomBackButton.h"
#include "widgets/PatternView.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDarkButtonCap = 6;
constexpr int kBackButtonCap = 15;
constexpr int kControlsY = 7;
constexpr QRect kMasterButtonFrame{12, 7, 40, 30};
constexpr int kArrowsWidth = 90;
const QColor kBarTint{51, 51, 51};

bool setting(QLatin1String key)
{
    return UserDefaults::standard().boolForKey(key);
}

Image darkBackground(QLatin1String name, int cap = kDarkButtonCap)
{
    return Image::named(name).stretchable(cap, 0);
}

// Centred on the bar's width at the controls' height; the centre stays when the bar resizes.
void centre(QWidget* view, int barWidth)
{
    // Halving in doubles leaves a single rounding at the end: a 769 wide bar and a 200 wide view
    // give 284.5, which becomes 284, since the default rounding mode takes ties to the even
    // number.
    view->move(int(std::nearbyint(barWidth / 2.0 - view->width() / 2.0)), kControlsY);
    Autoresizing::setMask(view,
        Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleBottomMargin);
}

void styleTitle(Button* button, int size)
{
    button->setTitleFont(Fonts::boldSystem(size));
    button->setTitleColor(Qt::white);
    button->setTitleShadowColor(Qt::black);
    button->setTitleShadowOffset(QPointF(0, -1));
}
} // namespace

MasterToolbar::MasterToolbar(int width, QWidget* parent)
    : Toolbar(QRect(0, 0, width, kHeight), parent)
{
    // Made first, so that the controls created later stack above it; with interaction off it takes
    // no touches itself.
    auto* background = new PatternView(Image::fromBundle(QStringLiteral("toolbar_bg")), bounds(), this);
    background->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    background->setUserInteractionEnabled(false);
    // The edit set relies on this order: the first call gives it the pane buttons, the second puts
    // the flexible space and Done after them.
    createMasterToolbarButtons();
    createMasterEditToolbarButtons();
    createTrackDetailToolbarButtons();
    // Runs before the status view is built, which is why showItemSet tests for that view.
    showItemSet(ItemSet::Master, false);
    buildFixedControls();
}

Button* MasterToolbar::darkButton(int width, const QString& icon, QWidget* parent)
{
    auto* button = new Button(QRect(0, 0, width, kButtonHeight), parent);
    button->setBackgroundImage(darkBackground(kDefaultBackground));
    if (!icon.isEmpty())
        button->setImage(Image::named(icon));
    return button;
}

int MasterToolbar::backButtonWidth(const QString& title)
{
    // Measures in 13 point while backButton draws in 12, so the text gets slightly more room than
    // it needs. A long title is held to the maximum, and its button can then be narrower than its
    // text.
    return std::min(kBackButtonMaxWidth, int(Fonts::textWidth(title, Fonts::boldSystem(13))) + kBackButtonPadding);
}

CustomBackButton* MasterToolbar::backButton(const QString& title, QWidget* parent)
{
    auto* button = new CustomBackButton(QRect(), parent);
    button->setTitle(title);
    button->setTitleFont(Fonts::boldSystem(12));
    button->setBackgroundImage(darkBackground(QLatin1String("barbutton_dark_back_default.png"), kBackButtonCap));
    button->setBackgroundImage(
        darkBackground(QLatin1String("barbutton_dark_back_down.png"), kBackButtonCap), Button::Highlighted);
    button->resize(backButtonWidth(title), kButtonHeight);
    return button;
}

BarButtonItem* MasterToolbar::space(int width)
{
    auto* spacer = new BarButtonItem(BarButtonItem::SystemItem::FixedSpace, this);
    spacer->setWidth(width);
    return spacer;
}

BarButtonItem* MasterToolbar::flexibleSpace()
{
    return new BarButtonItem(BarButtonItem::SystemItem::FlexibleSpace, this);
}

BarButtonItem* MasterToolbar::item(QWidget* view)
{
    // The view is already a child of the bar and would show even while its set is not up, so it
    // starts hidden.
    view->hide();
    return new BarButtonItem(view, this);
}

void MasterToolbar::append(BarButtonItem* item, std::initializer_list<ItemSet> sets)
{
    // The sets share one item object, so a change to a shared button holds in each of them. The
    // first append to a set also creates its entry in sets_, which showItemSet takes as the sign
    // that the learn set is built.
    for (ItemSet set : sets)
        sets_[set].append(item);
}

void MasterToolbar::createMasterToolbarButtons()
{
    using S = ItemSet;
    append(space(kLeadingSpace), {S::Master, S::Edit, S::Stack});

    leftViewButton_ = darkButton(48, QStringLiteral("toolbar_listview.png"), this);
    // Blue needs both settings, because the left pane can be open without the list view;
    // buildFixedControls pairs the same pane setting with the master options.
    if (setting(MasterControlViewController::kLeftControlPaneVisibleKey) && setting(kListViewVisibleKey))
        leftViewButton_->setBackgroundImage(darkBackground(kBlueBackground));
    append(item(leftViewButton_), {S::Master, S::Edit});

    bottomViewButton_ = darkButton(48, QStringLiteral("toolbar_cuebuttons.png"), this);
    if (setting(MasterControlViewController::kBottomControlPaneVisibleKey))
        bottomViewButton_->setBackgroundImage(darkBackground(kBlueBackground));
    append(item(bottomViewButton_), {S::Master, S::Edit});

    coverFlowButton_ = new BarButtonItem(
        Image::named(QStringLiteral("coverflow_toolbar.png")), BarButtonItem::Style::Bordered, this);
    append(coverFlowButton_, {S::Master});

    inputButton_ = darkButton(48, QStringLiteral("toolbar_input.png"), this);
    inputButton_->setEnabled(false);
    append(item(inputButton_), {S::Master, S::Stack});

    append(flexibleSpace(), {S::Master, S::Stack});
    addButton_ = new BarButtonItem(BarButtonItem::SystemItem::Add, this);
    append(addButton_, {S::Master});

    actionButton_ = darkButton(45, QStringLiteral("barbutton_action.png"), this);
    actionButton_->setTitleFont(Fonts::boldSystem(15));
    actionButton_->setContentEdgeInsets(QMargins(1, 0, 0, 0));
    append(item(actionButton_), {S::Master});

    editButton_ = new BarButtonItem(BarButtonItem::SystemItem::Edit, this);
    append(editButton_, {S::Master});

    masterLevelButton_ = darkButton(47, QString(), this);
    styleTitle(masterLevelButton_, 13);
    masterLevelButton_->setContentEdgeInsets(QMargins(0, 0, 0, 1));
    append(item(masterLevelButton_), {S::Master, S::Stack});

    blackoutButton_ = darkButton(45, QString(), this);
    blackoutButton_->setTitle(QStringLiteral("BO"));
    styleTitle(blackoutButton_, 15);
    blackoutButton_->setContentEdgeInsets(QMargins(1, 0, 0, 0));
    showOutputEnabled(setting(SettingsKey::MasterOutputEnabled));
    append(item(blackoutButton_), {S::Master, S::Stack});

    append(space(kTrailingSpace), {S::Master, S::Stack});
}

void MasterToolbar::createMasterEditToolbarButtons()
{
    append(flexibleSpace(), {ItemSet::Edit});
    doneButton_ = new BarButtonItem(BarButtonItem::SystemItem::Done, this);
    append(doneButton_, {ItemSet::Edit});
    append(space(kTrailingSpace), {ItemSet::Edit});
}

void MasterToolbar::createTrackDetailToolbarButtons()
{
    const ItemSet set = ItemSet::TrackDetail;
    append(space(kLeadingSpace), {set});
    trackDetailBackButton_ = backButton(kBackButtonTitle, this);
    append(item(trackDetailBackButton_), {set});

    trackArrowsSegmentedControl_ = new SegmentedControl(this);
    trackArrowsSegmentedControl_->insertSegment(Image::named(QStringLiteral("toolbar_arrow_up.png")), 0);
    trackArrowsSegmentedControl_->insertSegment(Image::named(QStringLiteral("toolbar_arrow_down.png")), 1);
    trackArrowsSegmentedControl_->resize(kArrowsWidth, kButtonHeight);
    trackArrowsSegmentedControl_->setTintColor(kBarTint);
    trackArrowsSegmentedControl_->setMomentary(true);
    append(item(trackArrowsSegmentedControl_), {set});

    append(flexibleSpace(), {set});
    trackDetailActionButton_ = darkButton(45, QStringLiteral("barbutton_action.png"), this);
    trackDetailActionButton_->setTitleFont(Fonts::boldSystem(15));
    trackDetailActionButton_->setContentEdgeInsets(QMargins(1, 0, 0, 0));
    append(item(trackDetailActionButton_), {set});

    saveTrackButton_
        = new BarButtonItem(LocalizedStrings::localizedString(kSaveTitle), BarButtonItem::Style::Bordered, this);
    append(saveTrackButton_, {set});
    append(space(kTrailingSpace), {set});
}

void MasterToolbar::createMIDILearnToolbarButtons()
{
    const ItemSet set = ItemSet::MIDILearn;
    trackDetailLearnBackButton_ = backButton(kBackButtonTitle, this);
    // This is separate from the hiding done in item: even once made visible, the button stays
    // unseen until its alpha is raised.
    trackDetailLearnBackButton_->setAlpha(0.0);
    append(item(trackDetailLearnBackButton_), {set});
    append(flexibleSpace(), {set});
    learnDoneButton_ = new BarButtonItem(BarButtonItem::SystemItem::Done, this);
    append(learnDoneButton_, {set});
    append(space(kTrailingSpace), {set});
    // Sent when the set is complete, so a listener can connect to its two buttons, which do not
    // exist before this first build.
    emit midiLearnItemsBuilt();
}

void MasterToolbar::buildFixedControls()
{
    masterButton_ = new Button(kMasterButtonFrame, this);
    const bool menuOpen
        = setting(MasterControlViewController::kLeftControlPaneVisibleKey) && setting(kMasterOptionsVisibleKey);
    masterButton_->setBackgroundImage(Image::named(menuOpen ? kPurpleBackground : kDefaultBackground));
    masterButton_->setImage(Image::named(QStringLiteral("main_target.png")));

    statusButton_ = new TabBarStatusView(
        QRect(width() - TabBarStatusView::kSize, 0, TabBarStatusView::kSize, TabBarStatusView::kSize), this);
    statusButton_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin);

    masterSegmentedControl_ = new SegmentedControl(this);
    masterSegmentedControl_->insertSegment(Image::named(QStringLiteral("toolbar_mixerview.png")), 0);
    masterSegmentedControl_->insertSegment(Image::named(QStringLiteral("toolbar_stack.png")), 1);
    masterSegmentedControl_->setTintColor(kBarTint);
    masterSegmentedControl_->setSelectedSegmentIndex(0);
    // The segment widths come before sizeToFit, which works from them, and centring comes last
    // because it needs the final width.
    masterSegmentedControl_->setWidth(kSegmentWidth, 0);
    masterSegmentedControl_->setWidth(kSegmentWidth, 1);
    masterSegmentedControl_->sizeToFit();
    centre(masterSegmentedControl_, width());

    trackTitleButton_ = new Button(QRect(0, 0, kTitleButtonWidth, kButtonHeight), this);
    trackTitleButton_->setTitle(QStringLiteral("Track Name"));
    styleTitle(trackTitleButton_, 20);
    // Starts unseen because the segmented control holds the same centre; fadeTrackTitle raises one
    // as it lowers the other.
    trackTitleButton_->setAlpha(0.0);
    fitTrackTitle();
}

void MasterToolbar::layoutSubviews()
{
    Toolbar::layoutSubviews();
    if (trackTitleButton_)
        fitTrackTitle();
}

// Centred at its full width where the bar has room; on a narrower bar only as wide as the track
// detail's items leave free, so that it covers none of them.
void MasterToolbar::fitTrackTitle()
{
    const Reach reach = reachOf(itemSet(ItemSet::TrackDetail));
    // The longer reach counts on both sides because the title is centred. With reaches of 180 and
    // 120, a spacing of 10 and a 768 wide bar, 768 - 2 × 190 would leave 388. A negative room
    // becomes 0 in the clamp.
    const int room = width() - 2 * (std::max(reach.left, reach.right) + kItemSpacing);
    trackTitleButton_->resize(std::clamp(room, 0, kTitleButtonWidth), kButtonHeight);
    centre(trackTitleButton_, width());
}

int MasterToolbar::minimumWidth() const
{
    const int switchWidth = OutputModeSwitchLayout::kSegments
        * std::max(OutputModeSwitchLayout::segmentWidth(true), OutputModeSwitchLayout::segmentWidth(false));
    int widest = 0;
    // The track detail set is left out, as its title shrinks to fit while the switch needs its
    // full width. Reaches of 200 and 150, a spacing of 10 and a 240 wide switch would ask for 2 ×
    // 210 + 240 = 660.
    for (ItemSet set : {ItemSet::Master, ItemSet::Stack, ItemSet::Edit}) {
        const Reach reach = reachOf(itemSet(set));
        widest = std::max(widest, 2 * (std::max(reach.left, reach.right) + kItemSpacing) + switchWidth);
    }
    return widest;
}

void MasterToolbar::showItemSet(ItemSet set, bool animated)
{
    // This test must come before sets_[set] below, which would create an empty entry and make the
    // learn set pass for built.
    if (set == ItemSet::MIDILearn && !sets_.count(set))
        createMIDILearnToolbarButtons();
    shown_ = set;
    setItems(sets_[set], animated);
    // Comes after setItems so that a request to hide this button has the last word, whichever
    // views setItems shows.
    trackDetailActionButton_->setVisible(set == ItemSet::TrackDetail && trackDetailActionShown_);
    if (statusButton_)
        statusButton_->raise();
}

QList<BarButtonItem*> MasterToolbar::itemSet(ItemSet set) const
{
    // An unbuilt set gives an empty list and gains no entry, so asking early for the learn set
    // does not stop showItemSet from building it.
    const auto found = sets_.find(set);
    return found == sets_.end() ? QList<BarButtonItem*>() : found->second;
}

Animation& MasterToolbar::fadeTrackTitle(Animation& animation, bool shown) const
{
    return animation.alpha(masterSegmentedControl_, shown ? 0.0 : 1.0).alpha(trackTitleButton_, shown ? 1.0 : 0.0);
}

void MasterToolbar::setMasterLevelTitle(const QString& title)
{
    masterLevelButton_->setTitle(title);
}

void MasterToolbar::showOutputEnabled(bool enabled)
{
    showsBlackout_ = !enabled;
    blackoutButton_->setBackgroundImage(darkBackground(enabled ? kDefaultBackground : kRedBackground));
}

void MasterToolbar::setTrackDetailActionButtonHidden(bool hidden)
{
    // The choice is kept while another set is up: unhiding the button under the master set shows
    // nothing yet, and it appears with the next showItemSet for track detail.
    trackDetailActionShown_ = !hidden;
    trackDetailActionButton_->setVisible(shown_ == ItemSet::TrackDetail && trackDetailActionShown_);
}

void MasterToolbar::setCuesButtonHighlighted(bool highlighted)
{
    bottomViewButton_->setBackgroundImage(darkBackground(highlighted ? kBlueBackground : kDefaultBackground));
}
