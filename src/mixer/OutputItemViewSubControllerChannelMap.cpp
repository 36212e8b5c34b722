/*
 * Opens the channel map page and the fixture browser for the shown track and moves its patch
 * along, leaving the screens and the patch work to channelMapHost_. Without a host these actions
 * do nothing. The page and the browser with its navigation stack are made on first use and kept
 * for later openings.
 */
#include "mixer/ChannelMapHost.h"
#include "mixer/OutputItemViewSubController.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "show/NotificationNames.h"

namespace {
const QString kOpenTitle = QStringLiteral("Open");
} // namespace

void OutputItemViewSubController::editChannels()
{
    if (!channelMapHost_ || !navigationController())
        return;
    if (!channelsViewController_)
        channelsViewController_ = channelMapHost_->makeChannelMapPage();
    // Done on each opening, because the kept page may still hold the track of the last one.
    channelMapHost_->setChannelMapTrack(*channelsViewController_, representedItem_);
    navigationController()->pushViewController(channelsViewController_, true);
}

// The application's loader reads the chosen file into the shown track on the same
// notification; here it only ends the modal.
void OutputItemViewSubController::showOpen()
{
    if (!channelMapHost_ || !navigationController())
        return;
    // Registered only while the browser is up; finishOpen takes it off again for a chosen file and
    // for "Cancel" alike.
    NotificationCenter::defaultCenter().addObserver(
        NotificationName::FixturePresetNeedsReading, nullptr, [this] { finishOpen(); }, this);
    createOpenViewController();
    channelMapHost_->presentModal(openViewModalController_);
}

void OutputItemViewSubController::createOpenViewController()
{
    if (!channelMapHost_)
        return;
    if (!openViewController_) {
        openViewController_ = channelMapHost_->makeFixtureOpenLevel();
        // Parented to the browser screen, so the item is destroyed with it.
        auto* cancel = new BarButtonItem(LocalizedStrings::localizedString(ButtonTitle::kCancel),
            BarButtonItem::Style::Plain, openViewController_.get());
        connect(cancel, &BarButtonItem::triggered, this, [this] { cancelOpen(); });
        openViewController_->navigationItem().setLeftBarButtonItem(cancel);
    }
    openViewController_->setTitle(LocalizedStrings::localizedString(kOpenTitle));
    if (!openViewModalController_)
        openViewModalController_ = std::make_shared<NavigationController>(openViewController_);
}

void OutputItemViewSubController::cancelOpen()
{
    finishOpen();
}

void OutputItemViewSubController::finishOpen()
{
    // Removed by name, so the constructor's observers under the same object stay in place.
    NotificationCenter::defaultCenter().removeObserver(this, NotificationName::FixturePresetNeedsReading);
    if (channelMapHost_)
        channelMapHost_->dismissModal();
}

void OutputItemViewSubController::nextAction()
{
    // The move itself happens in the last condition. If it reports false, nothing is redrawn or
    // posted.
    if (!channelMapHost_ || !representedItem_ || !channelMapHost_->movePatchToNextSpan(*representedItem_))
        return;
    if (channelsViewController_)
        channelMapHost_->showChannelMapContent(*channelsViewController_, representedItem_);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkSelectedEditableCueDirty);
}
