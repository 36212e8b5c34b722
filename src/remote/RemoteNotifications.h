/*
 * Ties each topic name to the type its posts carry through the Topic template, so senders and
 * observers share one declaration. The constants are inline, so every source that includes them
 * refers to the same object.
 */
#pragma once

#include "platform/foundation/Topic.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteControlEvent.h"

// The controller's topics whose posts carry a remote-control type: the screens' requests to
// learn a MIDI control, and the media keys.
namespace NotificationName {
// Each string in this list repeats its constant's name; keep the two alike when renaming or adding
// a topic.
inline constexpr Topic<MIDILearnRequest> GlobalMIDILearnDidEnable{"GlobalMIDILearnDidEnable"};
inline constexpr Topic<MIDILearnRequest> SingleMIDILearnDidEnable{"SingleMIDILearnDidEnable"};
inline constexpr Topic<MIDILearnRequest> StackPlaybackMIDILearnDidEnable{"StackPlaybackMIDILearnDidEnable"};
inline constexpr Topic<MIDILearnRequest> InputControlLearnPopupShouldOpen{"InputControlLearnPopupShouldOpen"};
inline constexpr Topic<MIDILearnRequest> InputControlLearnPopupShouldOpenInDetailView{
    "InputControlLearnPopupShouldOpenInDetailView"};
inline constexpr Topic<MIDILearnRequest> InputControlEndColorLearnPopupShouldOpenInDetailView{
    "InputControlEndColorLearnPopupShouldOpenInDetailView"};
inline constexpr Topic<MIDILearnRequest> InputControlStartColorLearnPopupShouldOpenInDetailView{
    "InputControlStartColorLearnPopupShouldOpenInDetailView"};
inline constexpr Topic<MIDILearnRequest> InputControlXYComboLearnPopupShouldOpenInDetailView{
    "InputControlXYComboLearnPopupShouldOpenInDetailView"};
inline constexpr Topic<MIDILearnRequest> InputControlExtrasLearnPopupShouldOpenInDetailView{
    "InputControlExtrasLearnPopupShouldOpenInDetailView"};
// Unlike the topics above, this one carries an event, the type that
// RemoteControlEventMap::actionFor takes.
inline constexpr Topic<RemoteControlEvent> iPodRemoteControlReceived{"iPodRemoteControlReceived"};
} // namespace NotificationName
