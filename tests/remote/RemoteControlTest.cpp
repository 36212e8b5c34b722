/*
 * Checks the two steps from a media key to an action. MediaKeyReceiver turns key presses into
 * events with a numeric subtype, but only between its begin and end calls. RemoteControlEventMap
 * then picks an action from the event's type and subtype and a flag for stacks mode. The subtypes
 * 100 to 105 are what the two have in common, so a change to them affects both tests.
 */
#include "remote/MediaKeyReceiver.h"
#include "remote/RemoteControlEventMap.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {
using Action = RemoteControlEventMap::Action;
using Kind = Action::Kind;

TEST(RemoteControlEventMap, MapsEachSubtypeByMode)
{
    struct Case {
        int subtype;
        std::optional<Action> mixer;
        std::optional<Action> stacks;
    };
    // Subtypes 100, 102 and 103 act differently in the two modes; 101, 104 and 105 do not. In
    // stacks mode 101 and 102 share command 42 and differ only in their label. Subtypes outside
    // 100 to 105 give no action.
    const Case cases[] = {
        {100, Action{Kind::enableOutput, -1, "Play"}, Action{Kind::command, 41, "Play"}},
        {101, Action{Kind::command, 42, "Pause"}, Action{Kind::command, 42, "Pause"}},
        {102, Action{Kind::disableOutput, -1, "Stop"}, Action{Kind::command, 42, "Stop"}},
        {103, Action{Kind::command, 10, {}}, Action{Kind::command, 40, {}}},
        {104, Action{Kind::command, 43, {}}, Action{Kind::command, 43, {}}},
        {105, Action{Kind::command, 44, {}}, Action{Kind::command, 44, {}}},
        {106, std::nullopt, std::nullopt},
        {0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const RemoteControlEvent event{RemoteControlEvent::kRemoteControlType, c.subtype};
        EXPECT_EQ(RemoteControlEventMap::actionFor(event, false), c.mixer) << c.subtype;
        EXPECT_EQ(RemoteControlEventMap::actionFor(event, true), c.stacks) << c.subtype;
    }
    // The subtype is a mapped one, so it is the other event type alone that leaves this without an
    // action.
    EXPECT_EQ(RemoteControlEventMap::actionFor({1, RemoteControlEvent::kPlay}, true), std::nullopt);
}

TEST(MediaKeyReceiver, TurnsMediaKeysIntoEventsWhileReceiving)
{
    std::vector<int> subtypes;
    MediaKeyReceiver receiver([&](const RemoteControlEvent& event) { subtypes.push_back(event.subtype); });
    // The keys go to an object unrelated to the receiver, which has to notice them wherever they
    // are sent.
    QObject focused;
    const auto press = [&](int key, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&focused, &event);
        return event.isAccepted();
    };

    press(Qt::Key_MediaPlay);
    EXPECT_TRUE(subtypes.empty());

    receiver.beginReceivingRemoteControlEvents();
    for (const int key : {Qt::Key_MediaPlay, Qt::Key_MediaPause, Qt::Key_MediaStop, Qt::Key_MediaTogglePlayPause,
             Qt::Key_MediaNext, Qt::Key_MediaPrevious, Qt::Key_Space})
        press(key);
    press(Qt::Key_MediaNext, true);
    // Six entries for eight presses: the space key and the auto-repeated Next add nothing.
    EXPECT_EQ(subtypes, (std::vector<int>{100, 101, 102, 103, 104, 105}));

    receiver.endReceivingRemoteControlEvents();
    press(Qt::Key_MediaPlay);
    EXPECT_EQ(subtypes.size(), 6u);
}
} // namespace
