#include "ArtNetTestPeer.h"
#include "TestHome.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/SettingsKeys.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/TableViewCell.h"
#include "shell/FixtureBrowserPresenter.h"
#include "shell/MainWindow.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

// A factory fixture picked in the browser by the pointer becomes a new group after the
// project's patch; its first intensity fader, dragged up, leaves as Art-Net on loopback
// (inside a network namespace of the test's own).
namespace {
constexpr int kArtDmxDataOffset = 18;

int waitForChannel(const UdpTestSocket& receiver, int channel, int value, int timeoutMs = kPatienceMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int last = -1;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (!frame || int(frame->size()) < kArtDmxDataOffset + channel)
            continue;
        last = (*frame)[kArtDmxDataOffset + channel - 1];
        if (last == value)
            break;
    }
    return last;
}

// Taps the row that shows `text` on a level of the browser.
void tapRow(FixtureListViewController& level, const QString& text)
{
    const int row = int(level.rows().indexOf(text));
    ASSERT_GE(row, 0) << text.toStdString();
    TableViewCell* cell = level.cellForRow(row);
    ASSERT_NE(cell, nullptr);
    // The row's tap target lies over the whole cell.
    Button* target = cell->findChild<Button*>();
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QCoreApplication::processEvents();
}

TEST(ConsoleFixtureTest, FactoryFixtureAddedAsGroupPlaysItsIntensityOnTheWire)
{
    TestHome::reset();
    UserDefaults::resetStandardForTesting();
    SettingsDefaults::registerInStandardStore();
    Animation::setDurationsZero(true);
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);

    OstrellaAppDelegate controller;
    MainWindow window;
    window.attach(controller);
    controller.didFinishLaunchingWithOptions();
    window.show();
    NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
        FirstRunInstaller::projectsFolder() + QStringLiteral("/Small Dimmer Rig.ostrella"));
    const size_t itemsBefore = controller.show().trackItems.size();
    ASSERT_GT(itemsBefore, 0u);

    FixtureBrowserPresenter fixtures(window, controller);
    fixtures.present(FixtureBrowserPresenter::AddAsGroup, window.masterToolbar(), QRect(500, 0, 1, 40));
    OutputChannelsOpenViewSubController& browser = *fixtures.browser();
    QCoreApplication::processEvents();
    tapRow(browser, QStringLiteral("Quillbeam"));
    tapRow(browser.modelsLevel(), QStringLiteral("Dimmer Pack 4"));
    tapRow(browser.fixturesLevel(), QStringLiteral("Dimmer Pack 4 Single.qtxfixture"));

    ASSERT_EQ(controller.show().trackItems.size(), itemsBefore + 1);
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(controller.show().trackItems.back());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "Dimmer Pack 4 Single");
    ASSERT_FALSE(group->tracks()->empty());
    const TrackPtr first = group->tracks()->front();
    const int channel = first->channelStart().value_or(0);
    EXPECT_GT(channel, 1) << "placed after the project's patch";

    MixerDetailView* column = nullptr;
    for (MixerDetailView* candidate : window.mixerView()->detailViews()) {
        if (candidate->representedItem() == first)
            column = candidate;
    }
    ASSERT_NE(column, nullptr) << "the new track has a mixer column";

    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);
    controller.activateArtNet();
    controller.engine().resetTimer();
    QTXFader* fader = column->slider();
    const int x = fader->width() / 2;
    QTest::mousePress(fader, Qt::LeftButton, {}, QPoint(x, fader->height() / 2));
    QTest::mouseMove(fader, QPoint(x, 0));
    QTest::mouseRelease(fader, Qt::LeftButton, {}, QPoint(x, 0));
    EXPECT_EQ(first->power(), 255.0f);
    EXPECT_EQ(waitForChannel(receiver, channel, 255), 255);
    controller.stopOutputTimer();
    Animation::setDurationsZero(false);
}
} // namespace
