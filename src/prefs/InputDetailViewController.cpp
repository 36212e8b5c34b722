/*
 * Runs the grid screen of the input monitor and the channel detail it opens. A channel touched in
 * the grid arrives as a notification, which creates the detail if needed, pushes it and hands it
 * the channel; the detail calls back here to move to a neighbouring channel. The arrow buttons and
 * the touch strip change the grid's start channel through moveGrid. The view is built lazily, so
 * code that needs the grid or the cover goes through the accessors, which load it first.
 */
#include "prefs/InputDetailViewController.h"

#include "patch/grid/GridView.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/DisabledView.h"
#include "prefs/InputChannelPaging.h"
#include "prefs/InputItemViewSubController.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

namespace {
// The image is a base name: "create_cue" loads create_cue.png for the normal state and
// create_cue_touch.png for the pressed one.
Button* imageButton(const QRect& frame, const QString& image, QWidget* parent)
{
    auto* button = new Button(frame, parent);
    button->setBackgroundImage(Image::named(image + QStringLiteral(".png")));
    button->setBackgroundImage(Image::named(image + QStringLiteral("_touch.png")), Button::Highlighted);
    return button;
}

// Read from the settings on each call, so a switch changed elsewhere counts at the next
// appearance; either one being off disables the input.
bool inputEnabled()
{
    UserDefaults& defaults = UserDefaults::standard();
    return defaults.boolForKey(SettingsKey::NodeEnabled) && defaults.boolForKey(SettingsKey::NodeInputEnabled);
}
} // namespace

InputDetailViewController::InputDetailViewController(QObject* parent)
    : ViewController(parent)
{
    setTitle(LocalizedStrings::localizedString(QStringLiteral("Input")));
    setContentSizeForViewInPopover(kPopoverSize);
    // Registered for the life of the screen rather than while it is visible. The final argument is
    // the key by which the destructor removes the observer.
    NotificationCenter::defaultCenter().addObserver(
        GridView::kInputChannelSelectionChange, nullptr,
        [this](const std::shared_ptr<KVDMXChannel>& channel) { channelSelectionDidChange(channel); }, this);
}

InputDetailViewController::~InputDetailViewController()
{
    // The handler captures this, so it must be gone before the object is; a later selection would
    // otherwise call into a destroyed screen.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void InputDetailViewController::loadView()
{
    auto* root = new View(QRect(QPoint(), kPopoverSize));
    auto* background = new ImageView(Image::named(QStringLiteral("bg_main.png")), root);
    background->setFrame(root->bounds());
    background->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    auto* title = new Label(QRect(0, 18, 320, 18), root);
    title->setText(LocalizedStrings::localizedString(QStringLiteral("Select a channel to view")));
    title->setFont(Fonts::system(18));
    title->setTextAlignment(Qt::AlignCenter);
    auto* box = new ImageView(Image::named(QStringLiteral("inputchannels_box.png")).stretchable(8, 0), root);
    box->setFrame(QRect(6, 47, 308, 270));
    gridView_ = new GridView(GridView::kFrame, true, root);
    // Channels may have been set before the view existed; the grid picks them up here.
    gridView_->setContent(universeChannels_);
    connect(imageButton(QRect(12, 323, 32, 32), QStringLiteral("channel_arrow_left"), root), &Control::touchUpInside,
        this, [this] { pageBackward(); });
    connect(imageButton(QRect(53, 323, 32, 32), QStringLiteral("channel_arrow_right"), root), &Control::touchUpInside,
        this, [this] { pageForward(); });
    auto* strip = new QTXTouchStrip(QRect(99, 327, 164, 29), root);
    strip->setDelegate(this);
    createCueButton_ = imageButton(QRect(root->width() - 45, 324, 32, 32), QStringLiteral("create_cue"), root);
    createCueButton_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin);
    connect(createCueButton_, &Control::touchUpInside, this, [this] { this->createCue(); });
    // Created last so that it stacks above the grid and the buttons, and hidden until the input
    // turns out to be off.
    disabledView_ = new DisabledView(root->bounds(), root);
    disabledView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    disabledView_->hide();
    setView(root);
}

// Calling view() first runs loadView if needed, which is what fills in gridView_.
GridView* InputDetailViewController::gridView()
{
    view();
    return gridView_;
}

DisabledView* InputDetailViewController::disabledView()
{
    view();
    return disabledView_;
}

// Does not force the view to load: the list is kept, and loadView passes it to the grid later.
void InputDetailViewController::setUniverseChannels(const std::shared_ptr<DMXChannelList>& channels)
{
    universeChannels_ = channels;
    if (gridView_)
        gridView_->setContent(channels);
}

// Unlike setUniverseChannels this loads the view, and it leaves the kept universe list as it was.
void InputDetailViewController::setGridContent(const std::shared_ptr<DMXChannelList>& channels)
{
    gridView()->setContent(channels);
}

void InputDetailViewController::updateChannelDetail()
{
    if (inputChannnelViewController_)
        inputChannnelViewController_->updateData();
}

void InputDetailViewController::showDisabledCover()
{
    disabledView()->messageLabel()->setText(LocalizedStrings::localizedString(QStringLiteral("Input Disabled")));
    disabledView()->show();
    // Raising puts the cover back on top of its siblings whatever their stacking order has become.
    disabledView()->raise();
}

void InputDetailViewController::viewWillAppear(bool)
{
    channelViewLoaded_ = false;
    if (!inputEnabled())
        showDisabledCover();
    else {
        disabledView()->hide();
        NotificationCenter::defaultCenter().post(NotificationName::ArtNetDMXInputDataChange);
    }
    // Drops this screen's share of the detail, so the next touched channel gets a new one with no
    // earlier channel or history. Until then updateChannelDetail and the next and previous calls
    // do nothing.
    inputChannnelViewController_.reset();
}

void InputDetailViewController::hideInputDetails()
{
    NavigationController* navigation = navigationController();
    // The flag alone is not enough: the detail must also be the top screen, or the pop would
    // remove some other one. In all other cases the grid is covered instead.
    if (channelViewLoaded_ && navigation && navigation->topViewController() == inputChannnelViewController_.get())
        navigation->popViewController(false);
    else
        showDisabledCover();
}

void InputDetailViewController::channelSelectionDidChange(const std::shared_ptr<KVDMXChannel>& channel)
{
    // An existing detail is reused while this screen has not appeared again, so later selections
    // only change its channel.
    if (!inputChannnelViewController_) {
        inputChannnelViewController_ = std::make_shared<InputItemViewSubController>();
        inputChannnelViewController_->setDelegate(this);
    }
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(inputChannnelViewController_, true);
    inputChannnelViewController_->setRepresentedItem(channel);
    channelViewLoaded_ = true;
}

// Channel numbers start at 1 and list positions at 0, so channel 1 is entry 0. A number outside
// the list leaves the detail as it is.
void InputDetailViewController::showChannel(int channel)
{
    const std::shared_ptr<DMXChannelList>& content = gridView()->content();
    if (!inputChannnelViewController_ || !content || channel < 1 || size_t(channel) > content->size())
        return;
    inputChannnelViewController_->setRepresentedItem((*content)[size_t(channel - 1)]);
    // Must follow setRepresentedItem, which already adds the new channel's value to the graph.
    // Clearing afterwards removes that point together with the old channel's history; in the
    // reverse order one point would remain.
    inputChannnelViewController_->clear();
}

void InputDetailViewController::loadNextChannel()
{
    if (!inputChannnelViewController_ || !inputChannnelViewController_->representedItem())
        return;
    // A channel without a number counts as 0, so next leads to channel 1, while previous stays
    // put.
    const int channel = inputChannnelViewController_->representedItem()->channel().value_or(0);
    // At 512 the paging returns the same number, and the detail keeps its channel and its graph.
    if (InputChannelPaging::nextChannel(channel) != channel)
        showChannel(channel + 1);
}

void InputDetailViewController::loadPreviousChannel()
{
    if (!inputChannnelViewController_ || !inputChannnelViewController_->representedItem())
        return;
    const int channel = inputChannnelViewController_->representedItem()->channel().value_or(0);
    if (InputChannelPaging::previousChannel(channel) != channel)
        showChannel(channel - 1);
}

void InputDetailViewController::moveGrid(int startChannel)
{
    gridView()->setStartChannel(startChannel);
    // The member can be used directly because the accessor above has loaded the view.
    gridView_->setNeedsDisplay();
}

void InputDetailViewController::pageForward()
{
    moveGrid(InputChannelPaging::pageForward(gridView()->startChannel()));
}

void InputDetailViewController::pageBackward()
{
    moveGrid(InputChannelPaging::pageBackward(gridView()->startChannel()));
}

void InputDetailViewController::touchStripWipedRight(QTXTouchStrip*)
{
    // A wipe moves the grid by one channel where an arrow moves it by a page: from 1 to 2 instead
    // of 31.
    moveGrid(InputChannelPaging::stepForward(gridView()->startChannel()));
}

void InputDetailViewController::touchStripWipedLeft(QTXTouchStrip*)
{
    moveGrid(InputChannelPaging::stepBackward(gridView()->startChannel()));
}

void InputDetailViewController::createCue()
{
    // Without a callback set, the button does nothing.
    if (createCueFromInput_)
        createCueFromInput_();
}
