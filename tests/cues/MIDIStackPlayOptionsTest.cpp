/*
 * Checks that the two learn rows follow a shared control map and that a click on Learn posts a
 * request naming the stack and the row. The map is keyed by the stack's index as text, and the
 * test edits it behind the controller's back, so the rows change only on a reload, whether posted
 * or called. Reload posts count only between viewWillAppear and viewWillDisappear.
 */
#include "PostRecorder.h"
#include "cues/MIDIStackPlayOptionsTableViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "remote/MIDILearnPopups.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "widgets/InputMapLearnableCell.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

// The stack learn options: what the selected stack has learned, and Learn asking for the
// stack's learn sheet.
namespace {
QStringList titles(const MIDIStackPlayOptionsTableViewController& options)
{
    return {options.cellForRow(0)->learnButton()->currentTitle(), options.cellForRow(1)->learnButton()->currentTitle()};
}

TEST(MIDIStackPlayOptionsTest, RowsShowTheSelectedStacksLearnedMessages)
{
    auto map = std::make_shared<MIDIControlMap>();
    // Captured by reference below, so changing it later changes the answer the controller gets at
    // its next reload.
    bool available = false;
    MIDIStackPlayOptionsTableViewController options;
    options.setMidiProjectMapPlayFaders(map);
    options.setMIDIAvailability([&available] { return available; });
    options.viewWillAppear(false);
    EXPECT_EQ(titles(options), QStringList({"Learn", "Learn"}));
    EXPECT_FALSE(options.cellForRow(0)->learnButton()->isEnabled());

    available = true;
    (*map)["0"][MIDIControlKey::kActivate] = QByteArray::fromHex("903c4000");
    // Makes the rows read the map and the availability again. The byte 0x3c in the stored message
    // is the 60 in the title.
    NotificationCenter::defaultCenter().post(MIDILearnPopups::kReloadStackTableNotification);
    EXPECT_EQ(titles(options), QStringList({"Note On 60", "Learn"}));
    EXPECT_TRUE(options.cellForRow(0)->learnButton()->isEnabled());
    options.setSelectedStackIndex(1);
    options.reloadMIDIData();
    EXPECT_EQ(titles(options), QStringList({"Learn", "Learn"}));

    // Once the screen has gone, reloads no longer reach it.
    options.viewWillDisappear(false);
    (*map)["1"][MIDIControlKey::kPlayFader] = QByteArray::fromHex("b0070000");
    NotificationCenter::defaultCenter().post(MIDILearnPopups::kReloadStackTableNotification);
    // Stack 1 is selected and now has an entry, so unchanged titles show that the post was not
    // acted on.
    EXPECT_EQ(titles(options), QStringList({"Learn", "Learn"}));

    PostRecorder learn{NotificationName::StackPlaybackMIDILearnDidEnable};
    options.view()->show();
    // The button takes the click because availability is still true; a disabled one would ignore
    // it. Row 1 of stack 1 gives the two indexes checked below.
    QTest::mouseClick(options.cellForRow(1)->learnButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(learn.posts.size(), 1u);
    const auto* request = learn.posts.front().objectAs<MIDILearnRequest>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->selectedStackIndex, 1);
    EXPECT_EQ(request->selectedCommandIndex, 1);
    EXPECT_EQ(options.selectedCommandIndex(), 1);
}
} // namespace
