#pragma once

#include "platform/foundation/Topic.h"
#include "show/ShowTypes.h"

class CueDetailScreen;
class KVDMXChannel;
class QObject;

// Topics on the notification bus that the application controller listens to, each with what
// its posts carry. Posters include this header and use the same constants. Topics that
// carry a type of a higher layer are declared there: net/NetNotifications.h,
// remote/RemoteNotifications.h, and the ones a subsystem posts itself ("MidiSetupChange" in
// QNMIDIManager, "SelectedMIDIMapDidChange" in MIDIMapStore, "UpdateSelectedMIDIMap" in
// MIDILearnAssignments).
namespace NotificationName {
inline constexpr Topic<NoPayload> ReloadMasterView{"ReloadMasterView"};
inline constexpr Topic<float> WillRotateUIAnimated{"WillRotateUIAnimated"};
inline constexpr Topic<NoPayload> UnlockCurrentEditableCue{"UnlockCurrentEditableCue"};
inline constexpr Topic<NoPayload> MasterNodeEnabledDidChange{"MasterNodeEnabledDidChange"};
inline constexpr Topic<NoPayload> sACNEnabledDidChange{"sACNEnabledDidChange"};
inline constexpr Topic<NoPayload> PassthroughEnabledDidChange{"PassthroughEnabledDidChange"};
inline constexpr Topic<NoPayload> sACNOutUniverseDidChange{"sACNOutUniverseDidChange"};
inline constexpr Topic<NoPayload> sACNOutUniversePriorityDidChange{"sACNOutUniversePriorityDidChange"};
inline constexpr Topic<NoPayload> ArtNetSubnetDidChange{"ArtNetSubnetDidChange"};
inline constexpr Topic<NoPayload> ArtNetInPortAddressDidChange{"ArtNetInPortAddressDidChange"};
inline constexpr Topic<NoPayload> ArtNetPortAddressDidChange{"ArtNetPortAddressDidChange"};
inline constexpr Topic<NoPayload> UpdateCueScenePageControl{"UpdateCueScenePageControl"};
inline constexpr Topic<NoPayload> MarkColorDataDirty{"MarkColorDataDirty"};
inline constexpr Topic<NoPayload> MarkCueDataDirty{"MarkCueDataDirty"};
inline constexpr Topic<NoPayload> MarkSelectedEditableCueDirty{"MarkSelectedEditableCueDirty"};
inline constexpr Topic<NoPayload> FPSDidChange{"FPSDidChange"};
inline constexpr Topic<NoPayload> ArtNetNodeNameDidChange{"ArtNetNodeNameDidChange"};
inline constexpr Topic<NoPayload> OutputDataDidChange{"OutputDataDidChange"};
inline constexpr Topic<TrackPtr> OutputDataDidChangeFromFader{"OutputDataDidChangeFromFader"};
inline constexpr Topic<NoPayload> ArtNetDMXInputDataChange{"ArtNetDMXInputDataChange"};
inline constexpr Topic<NoPayload> MasterNodeInputEnabledDidChange{"MasterNodeInputEnabledDidChange"};
inline constexpr Topic<NoPayload> MasterNodeOutputEnabledDidChange{"MasterNodeOutputEnabledDidChange"};
inline constexpr Topic<QString> LoadItemsFromFile{"LoadItemsFromFile"};
inline constexpr Topic<QString> LoadOtherDocumentFromFile{"LoadOtherDocumentFromFile"};
inline constexpr Topic<QString> SaveItemsToFile{"SaveItemsToFile"};
inline constexpr Topic<NoPayload> PowerSavingChoiceDidChange{"PowerSavingChoiceDidChange"};
inline constexpr Topic<NoPayload> FileServerModeDidStart{"FileServerModeDidStart"};
inline constexpr Topic<NoPayload> DMXValueDisplayChange{"DMXValueDisplayChange"};
inline constexpr Topic<NoPayload> MixerViewDoesNeedUpdate{"MixerViewDoesNeedUpdate"};
inline constexpr Topic<NoPayload> FileServerModeDidEnd{"FileServerModeDidEnd"};
inline constexpr Topic<CueDetailScreen*> UnFreezeCueData{"UnFreezeCueData"};
inline constexpr Topic<CueDetailScreen*> FreezeCueData{"FreezeCueData"};
inline constexpr Topic<QString> BuildCueSceneForTracks{"BuildCueSceneForTracks"};
inline constexpr Topic<NoPayload> BuildCueSceneForTracksWithDefaultName{"BuildCueSceneForTracksWithDefaultName"};
inline constexpr Topic<NoPayload> BuildCueSceneFromInput{"BuildCueSceneFromInput"};
inline constexpr Topic<NoPayload> ReRecordInputForCue{"ReRecordInputForCue"};
inline constexpr Topic<QObject*> OpenStartColorPicker{"OpenStartColorPicker"};
inline constexpr Topic<QObject*> OpenEndColorPicker{"OpenEndColorPicker"};
inline constexpr Topic<NoPayload> StartCueStackPlayback{"StartCueStackPlayback"};
inline constexpr Topic<NoPayload> StopCueStackPlayback{"StopCueStackPlayback"};
inline constexpr Topic<NoPayload> ForwardInCueStack{"ForwardInCueStack"};
inline constexpr Topic<NoPayload> BackwardInCueStack{"BackwardInCueStack"};
inline constexpr Topic<NoPayload> ResetCueStackPlayback{"ResetCueStackPlayback"};
inline constexpr Topic<NoPayload> ResetAllCueStacksPlayback{"ResetAllCueStacksPlayback"};
inline constexpr Topic<NoPayload> CueStackPlaybackSelectionIndexChange{"CueStackPlaybackSelectionIndexChange"};
inline constexpr Topic<NoPayload> PlayStackSelectionIndexChange{"PlayStackSelectionIndexChange"};
inline constexpr Topic<NoPayload> PlaybackLoopModeChange{"PlaybackLoopModeChange"};
inline constexpr Topic<NoPayload> OpenCoverFlow{"OpenCoverFlow"};
// A dragged cue pad was dropped after moving its cue to another place in the show.
inline constexpr Topic<NoPayload> CueOrderDidChange{"CueOrderDidChange"};
// The cue whose picture changed; a null cue reloads every picture.
inline constexpr Topic<CuePtr> UpdateCoverFlow{"UpdateCoverFlow"};
inline constexpr Topic<NoPayload> StartPlaybackProgressUpdateTimer{"StartPlaybackProgressUpdateTimer"};
inline constexpr Topic<NoPayload> StopPlaybackProgressUpdateTimer{"StopPlaybackProgressUpdateTimer"};
inline constexpr Topic<NoPayload> StartTransitionProgressUpdateTimer{"StartTransitionProgressUpdateTimer"};
inline constexpr Topic<NoPayload> StopTransitionProgressUpdateTimer{"StopTransitionProgressUpdateTimer"};
inline constexpr Topic<CuePtr> ReplaceCueInStackItems{"ReplaceCueInStackItems"};
inline constexpr Topic<NoPayload> UpdateMultiStackImageCache{"UpdateMultiStackImageCache"};
inline constexpr Topic<NoPayload> UpdateStacksImageCache{"UpdateStacksImageCache"};
// The camera picker is about to open, and has closed: the interface holds its orientation.
inline constexpr Topic<NoPayload> TurnOnCameraNotification{"TurnOnCameraNotification"};
inline constexpr Topic<NoPayload> TurnOffCameraNotification{"TurnOffCameraNotification"};
inline constexpr Topic<std::shared_ptr<KVDMXChannel>> UpdateChannelCount{"UpdateChannelCount"};
inline constexpr Topic<QObject*> MixEditTrackPower{"MixEditTrackPower"};
inline constexpr Topic<QObject*> MixEditTrackXPower{"MixEditTrackXPower"};
inline constexpr Topic<QObject*> MixEditTrackYPower{"MixEditTrackYPower"};
// The track detail panel's value box asks for the keypad; and its blackout was switched off.
inline constexpr Topic<NoPayload> EditTrackDetailPower{"EditTrackDetailPower"};
inline constexpr Topic<NoPayload> EditTrackDetailXPower{"EditTrackDetailXPower"};
inline constexpr Topic<NoPayload> EditTrackDetailYPower{"EditTrackDetailYPower"};
inline constexpr Topic<TrackPtr> UnSoloAllTracks{"UnSoloAllTracks"};
inline constexpr Topic<TrackPtr> ViewGroupDoubleTap{"ViewGroupDoubleTap"};
inline constexpr Topic<QObject*> OpenSoundControl{"OpenSoundControl"};
inline constexpr Topic<QObject*> OpenFocusControl{"OpenFocusControl"};
inline constexpr Topic<CuePtr> ViewCueSceneDetail{"ViewCueSceneDetail"};
inline constexpr Topic<NoPayload> MainWindowDidRotate{"MainWindowDidRotate"};
inline constexpr Topic<TrackPtr> DeleteFromMixer{"DeleteFromMixer"};
inline constexpr Topic<CuePtr> DeleteFromCueScenes{"DeleteFromCueScenes"};
inline constexpr Topic<CuePtr> LoadCueSceneFromOutputController{"LoadCueSceneFromOutputController"};
inline constexpr Topic<TrackPtr> SoloTrack{"SoloTrack"};
inline constexpr Topic<TrackPtr> UnSoloTrack{"UnSoloTrack"};
inline constexpr Topic<TrackPtr> TrackDidBlackout{"TrackDidBlackout"};
inline constexpr Topic<TrackPtr> AddTrackLevelforXY{"AddTrackLevelforXY"};
inline constexpr Topic<TrackPtr> AddTrackLevelforPower{"AddTrackLevelforPower"};
inline constexpr Topic<TrackPtr> InsertTrackLevelforXY{"InsertTrackLevelforXY"};
inline constexpr Topic<TrackPtr> InsertTrackLevelforPower{"InsertTrackLevelforPower"};
inline constexpr Topic<TrackPtr> RemoveTrackLevelforXY{"RemoveTrackLevelforXY"};
inline constexpr Topic<TrackPtr> DeleteTrackLevelforXY{"DeleteTrackLevelforXY"};
inline constexpr Topic<TrackPtr> DeleteTrackLevelforPower{"DeleteTrackLevelforPower"};
inline constexpr Topic<TrackPtr> RemoveTrackColorData{"RemoveTrackColorData"};
inline constexpr Topic<TrackPtr> AddTrackColorData{"AddTrackColorData"};
inline constexpr Topic<TrackPtr> InsertTrackColorData{"InsertTrackColorData"};
inline constexpr Topic<NoPayload> FaderRangeRemappingTookPlace{"FaderRangeRemappingTookPlace"};
inline constexpr Topic<NoPayload> GestureSwipeLeft{"GestureSwipeLeft"};
inline constexpr Topic<NoPayload> GestureSwipeRight{"GestureSwipeRight"};
inline constexpr Topic<NoPayload> GestureSwipeUp{"GestureSwipeUp"};
inline constexpr Topic<NoPayload> GestureSwipeDown{"GestureSwipeDown"};
inline constexpr Topic<NoPayload> GestureDoubleTap{"GestureDoubleTap"};
inline constexpr Topic<NoPayload> GestureSingleTap{"GestureSingleTap"};
inline constexpr Topic<NoPayload> GesturePinchedIn{"GesturePinchedIn"};
inline constexpr Topic<NoPayload> GesturePinchedOut{"GesturePinchedOut"};
inline constexpr Topic<NoPayload> VideoOutPrefDidChange{"VideoOutPrefDidChange"};
inline constexpr Topic<StackPtr> AddNewCuesFromPastedStack{"AddNewCuesFromPastedStack"};
inline constexpr Topic<std::shared_ptr<QTXOstrellaCueStackItem>> AddNewCuesFromPastedCue{"AddNewCuesFromPastedCue"};
inline constexpr Topic<QString> FixturePresetNeedsReading{"FixturePresetNeedsReading"};
inline constexpr Topic<int> DMXGridChanneltypeChange{"DMXGridChanneltypeChange"};
inline constexpr Topic<NoPayload> TrackDetailsViewNeedReresh{"TrackDetailsViewNeedReresh"};
inline constexpr Topic<NoPayload> FixturePresetAdded{"FixturePresetAdded"};
inline constexpr Topic<TrackPtr> MixerDoubleTapTrack{"MixerDoubleTapTrack"};
inline constexpr Topic<QString> LoadVizDataFromFile{"LoadVizDataFromFile"};
inline constexpr Topic<NoPayload> WYSIWYGContentsDidChange{"WYSIWYGContentsDidChange"};
inline constexpr Topic<QString> CreateNewMIDIMap{"CreateNewMIDIMap"};
inline constexpr Topic<QObject*> MIDIMapNeedsReset{"MIDIMapNeedsReset"};
inline constexpr Topic<NoPayload> MidiSourceDidChange{"MidiSourceDidChange"};
inline constexpr Topic<NoPayload> iPodControlsPrefDidChange{"iPodControlsPrefDidChange"};
inline constexpr Topic<NoPayload> MIDIMapChannelDependentChange{"MIDIMapChannelDependentChange"};
inline constexpr Topic<QObject*> StacksPopUpBPM{"StacksPopUpBPM"};
inline constexpr Topic<NoPayload> OSCOutputModeDidChange{"OSCOutputModeDidChange"};
// Observed only while the application is active, with the OSC input service's messages.
inline constexpr Topic<NoPayload> OSCEnabledDidChange{"OSCEnabledDidChange"};
inline constexpr Topic<NoPayload> TVOutSafeModePrefDidChange{"TVOutSafeModePrefDidChange"};
// Posted by the tap pad after every tap, with the pad as its object.
inline constexpr Topic<QObject*> TapBPMDidUpdate{"TapBPMDidUpdate"};
inline constexpr Topic<NoPayload> UpdateStacksTableViews{"UpdateStacksTableViews"};
// Posted after an edit to what a project saves that no topic above signals (a name, a stack,
// a lock, a picture, a cue's place): the show has changes to save, though nothing on stage
// changes.
inline constexpr Topic<NoPayload> ShowContentDidChange{"ShowContentDidChange"};
// Posted on the main thread when the cue recalled in the mixer or the stack position moved: a
// project holds both, so the autosave follows them, though they are no edit to save by name.
inline constexpr Topic<NoPayload> PlaybackPositionDidChange{"PlaybackPositionDidChange"};
} // namespace NotificationName
