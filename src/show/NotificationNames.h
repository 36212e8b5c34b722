#pragma once

#include <QLatin1String>

// Names on the notification bus that the application controller listens to. Posters include
// this header and use the same constants. Names that a subsystem posts itself are defined
// there: "MidiSetupChange" (QNMIDIManager), "SelectedMIDIMapDidChange" (MIDIMapStore) and
// "UpdateSelectedMIDIMap" (MIDILearnAssignments).
namespace NotificationName {
inline constexpr QLatin1String ReloadMasterView{"ReloadMasterView"};
inline constexpr QLatin1String WillRotateUIAnimated{"WillRotateUIAnimated"};
inline constexpr QLatin1String UnlockCurrentEditableCue{"UnlockCurrentEditableCue"};
inline constexpr QLatin1String ArtNetPollDidReply{"ArtNetPollDidReply"};
inline constexpr QLatin1String MasterNodeEnabledDidChange{"MasterNodeEnabledDidChange"};
inline constexpr QLatin1String sACNEnabledDidChange{"sACNEnabledDidChange"};
inline constexpr QLatin1String PassthroughEnabledDidChange{"PassthroughEnabledDidChange"};
inline constexpr QLatin1String sACNOutUniverseDidChange{"sACNOutUniverseDidChange"};
inline constexpr QLatin1String sACNOutUniversePriorityDidChange{"sACNOutUniversePriorityDidChange"};
inline constexpr QLatin1String ArtNetSubnetDidChange{"ArtNetSubnetDidChange"};
inline constexpr QLatin1String ArtNetInPortAddressDidChange{"ArtNetInPortAddressDidChange"};
inline constexpr QLatin1String ArtNetPortAddressDidChange{"ArtNetPortAddressDidChange"};
inline constexpr QLatin1String UpdateCueScenePageControl{"UpdateCueScenePageControl"};
inline constexpr QLatin1String MarkColorDataDirty{"MarkColorDataDirty"};
inline constexpr QLatin1String MarkCueDataDirty{"MarkCueDataDirty"};
inline constexpr QLatin1String MarkSelectedEditableCueDirty{"MarkSelectedEditableCueDirty"};
inline constexpr QLatin1String FPSDidChange{"FPSDidChange"};
inline constexpr QLatin1String ArtNetNodeNameDidChange{"ArtNetNodeNameDidChange"};
inline constexpr QLatin1String OutputDataDidChange{"OutputDataDidChange"};
inline constexpr QLatin1String OutputDataDidChangeFromFader{"OutputDataDidChangeFromFader"};
inline constexpr QLatin1String ArtNetDMXInputDataChange{"ArtNetDMXInputDataChange"};
inline constexpr QLatin1String MasterNodeInputEnabledDidChange{"MasterNodeInputEnabledDidChange"};
inline constexpr QLatin1String MasterNodeOutputEnabledDidChange{"MasterNodeOutputEnabledDidChange"};
inline constexpr QLatin1String LoadItemsFromFile{"LoadItemsFromFile"};
inline constexpr QLatin1String LoadOtherDocumentFromFile{"LoadOtherDocumentFromFile"};
inline constexpr QLatin1String SaveItemsToFile{"SaveItemsToFile"};
inline constexpr QLatin1String PowerSavingChoiceDidChange{"PowerSavingChoiceDidChange"};
inline constexpr QLatin1String FileServerModeDidStart{"FileServerModeDidStart"};
inline constexpr QLatin1String DMXValueDisplayChange{"DMXValueDisplayChange"};
inline constexpr QLatin1String MixerViewDoesNeedUpdate{"MixerViewDoesNeedUpdate"};
inline constexpr QLatin1String FileServerModeDidEnd{"FileServerModeDidEnd"};
inline constexpr QLatin1String UnFreezeCueData{"UnFreezeCueData"};
inline constexpr QLatin1String FreezeCueData{"FreezeCueData"};
inline constexpr QLatin1String BuildCueSceneForTracks{"BuildCueSceneForTracks"};
inline constexpr QLatin1String BuildCueSceneForTracksWithDefaultName{"BuildCueSceneForTracksWithDefaultName"};
inline constexpr QLatin1String BuildCueSceneFromInput{"BuildCueSceneFromInput"};
inline constexpr QLatin1String ReRecordInputForCue{"ReRecordInputForCue"};
inline constexpr QLatin1String CreateTransitionFromCues{"CreateTransitionFromCues"};
inline constexpr QLatin1String OpenStartColorPicker{"OpenStartColorPicker"};
inline constexpr QLatin1String OpenEndColorPicker{"OpenEndColorPicker"};
inline constexpr QLatin1String StartCueStackPlayback{"StartCueStackPlayback"};
inline constexpr QLatin1String StopCueStackPlayback{"StopCueStackPlayback"};
inline constexpr QLatin1String ForwardInCueStack{"ForwardInCueStack"};
inline constexpr QLatin1String BackwardInCueStack{"BackwardInCueStack"};
inline constexpr QLatin1String ResetCueStackPlayback{"ResetCueStackPlayback"};
inline constexpr QLatin1String ResetAllCueStacksPlayback{"ResetAllCueStacksPlayback"};
inline constexpr QLatin1String CueStackPlaybackSelectionIndexChange{"CueStackPlaybackSelectionIndexChange"};
inline constexpr QLatin1String PlayStackSelectionIndexChange{"PlayStackSelectionIndexChange"};
inline constexpr QLatin1String PlaybackLoopModeChange{"PlaybackLoopModeChange"};
inline constexpr QLatin1String OpenCoverFlow{"OpenCoverFlow"};
inline constexpr QLatin1String UpdateCoverFlow{"UpdateCoverFlow"};
inline constexpr QLatin1String StartPlaybackProgressUpdateTimer{"StartPlaybackProgressUpdateTimer"};
inline constexpr QLatin1String StopPlaybackProgressUpdateTimer{"StopPlaybackProgressUpdateTimer"};
inline constexpr QLatin1String StartTransitionProgressUpdateTimer{"StartTransitionProgressUpdateTimer"};
inline constexpr QLatin1String StopTransitionProgressUpdateTimer{"StopTransitionProgressUpdateTimer"};
inline constexpr QLatin1String ReplaceCueInStackItems{"ReplaceCueInStackItems"};
inline constexpr QLatin1String UpdateMultiStackImageCache{"UpdateMultiStackImageCache"};
inline constexpr QLatin1String UpdateStacksImageCache{"UpdateStacksImageCache"};
inline constexpr QLatin1String UpdateChannelCount{"UpdateChannelCount"};
inline constexpr QLatin1String MixEditTrackPower{"MixEditTrackPower"};
inline constexpr QLatin1String MixEditTrackXPower{"MixEditTrackXPower"};
inline constexpr QLatin1String MixEditTrackYPower{"MixEditTrackYPower"};
// The track detail panel's value box asks for the keypad; and its blackout was switched off.
inline constexpr QLatin1String EditTrackDetailPower{"EditTrackDetailPower"};
inline constexpr QLatin1String EditTrackDetailXPower{"EditTrackDetailXPower"};
inline constexpr QLatin1String EditTrackDetailYPower{"EditTrackDetailYPower"};
inline constexpr QLatin1String UnSoloAllTracks{"UnSoloAllTracks"};
inline constexpr QLatin1String ViewGroupDoubleTap{"ViewGroupDoubleTap"};
inline constexpr QLatin1String OpenSoundControl{"OpenSoundControl"};
inline constexpr QLatin1String OpenFocusControl{"OpenFocusControl"};
inline constexpr QLatin1String ViewCueSceneDetail{"ViewCueSceneDetail"};
inline constexpr QLatin1String CuePopUpDidMove{"CuePopUpDidMove"};
inline constexpr QLatin1String MainWindowDidRotate{"MainWindowDidRotate"};
inline constexpr QLatin1String DeleteFromMixer{"DeleteFromMixer"};
inline constexpr QLatin1String DeleteFromCueScenes{"DeleteFromCueScenes"};
inline constexpr QLatin1String LoadCueSceneFromOutputController{"LoadCueSceneFromOutputController"};
inline constexpr QLatin1String SoloTrack{"SoloTrack"};
inline constexpr QLatin1String UnSoloTrack{"UnSoloTrack"};
inline constexpr QLatin1String TrackDidBlackout{"TrackDidBlackout"};
inline constexpr QLatin1String AddTrackLevelforXY{"AddTrackLevelforXY"};
inline constexpr QLatin1String AddTrackLevelforPower{"AddTrackLevelforPower"};
inline constexpr QLatin1String InsertTrackLevelforXY{"InsertTrackLevelforXY"};
inline constexpr QLatin1String InsertTrackLevelforPower{"InsertTrackLevelforPower"};
inline constexpr QLatin1String RemoveTrackLevelforXY{"RemoveTrackLevelforXY"};
inline constexpr QLatin1String DeleteTrackLevelforXY{"DeleteTrackLevelforXY"};
inline constexpr QLatin1String DeleteTrackLevelforPower{"DeleteTrackLevelforPower"};
inline constexpr QLatin1String RemoveTrackColorData{"RemoveTrackColorData"};
inline constexpr QLatin1String AddTrackColorData{"AddTrackColorData"};
inline constexpr QLatin1String InsertTrackColorData{"InsertTrackColorData"};
inline constexpr QLatin1String FaderRangeRemappingTookPlace{"FaderRangeRemappingTookPlace"};
inline constexpr QLatin1String GestureSwipeLeft{"GestureSwipeLeft"};
inline constexpr QLatin1String GestureSwipeRight{"GestureSwipeRight"};
inline constexpr QLatin1String GestureSwipeUp{"GestureSwipeUp"};
inline constexpr QLatin1String GestureSwipeDown{"GestureSwipeDown"};
inline constexpr QLatin1String GestureDoubleTap{"GestureDoubleTap"};
inline constexpr QLatin1String GestureSingleTap{"GestureSingleTap"};
inline constexpr QLatin1String GesturePinchedIn{"GesturePinchedIn"};
inline constexpr QLatin1String GesturePinchedOut{"GesturePinchedOut"};
inline constexpr QLatin1String VideoOutPrefDidChange{"VideoOutPrefDidChange"};
inline constexpr QLatin1String AddNewCuesFromPastedStack{"AddNewCuesFromPastedStack"};
inline constexpr QLatin1String AddNewCuesFromPastedCue{"AddNewCuesFromPastedCue"};
inline constexpr QLatin1String FixturePresetNeedsReading{"FixturePresetNeedsReading"};
inline constexpr QLatin1String DMXGridChanneltypeChange{"DMXGridChanneltypeChange"};
inline constexpr QLatin1String TrackDetailsViewNeedReresh{"TrackDetailsViewNeedReresh"};
inline constexpr QLatin1String FixturePresetAdded{"FixturePresetAdded"};
inline constexpr QLatin1String MixerDoubleTapTrack{"MixerDoubleTapTrack"};
inline constexpr QLatin1String LoadVizDataFromFile{"LoadVizDataFromFile"};
inline constexpr QLatin1String WYSIWYGContentsDidChange{"WYSIWYGContentsDidChange"};
inline constexpr QLatin1String CreateNewMIDIMap{"CreateNewMIDIMap"};
inline constexpr QLatin1String GlobalMIDILearnDidEnable{"GlobalMIDILearnDidEnable"};
inline constexpr QLatin1String SingleMIDILearnDidEnable{"SingleMIDILearnDidEnable"};
inline constexpr QLatin1String StackPlaybackMIDILearnDidEnable{"StackPlaybackMIDILearnDidEnable"};
inline constexpr QLatin1String MIDIMapNeedsReset{"MIDIMapNeedsReset"};
inline constexpr QLatin1String InputControlLearnPopupShouldOpen{"InputControlLearnPopupShouldOpen"};
inline constexpr QLatin1String InputControlLearnPopupShouldOpenInDetailView{
    "InputControlLearnPopupShouldOpenInDetailView"};
inline constexpr QLatin1String InputControlEndColorLearnPopupShouldOpenInDetailView{
    "InputControlEndColorLearnPopupShouldOpenInDetailView"};
inline constexpr QLatin1String InputControlStartColorLearnPopupShouldOpenInDetailView{
    "InputControlStartColorLearnPopupShouldOpenInDetailView"};
inline constexpr QLatin1String InputControlXYComboLearnPopupShouldOpenInDetailView{
    "InputControlXYComboLearnPopupShouldOpenInDetailView"};
inline constexpr QLatin1String InputControlExtrasLearnPopupShouldOpenInDetailView{
    "InputControlExtrasLearnPopupShouldOpenInDetailView"};
inline constexpr QLatin1String MidiSourceDidChange{"MidiSourceDidChange"};
inline constexpr QLatin1String iPodControlsPrefDidChange{"iPodControlsPrefDidChange"};
inline constexpr QLatin1String iPodRemoteControlReceived{"iPodRemoteControlReceived"};
inline constexpr QLatin1String MIDIMapChannelDependentChange{"MIDIMapChannelDependentChange"};
inline constexpr QLatin1String StacksPopUpBPM{"StacksPopUpBPM"};
inline constexpr QLatin1String OSCOutputModeDidChange{"OSCOutputModeDidChange"};
// Observed only while the application is active, with the OSC input service's messages.
inline constexpr QLatin1String OSCEnabledDidChange{"OSCEnabledDidChange"};
inline constexpr QLatin1String TVOutSafeModePrefDidChange{"TVOutSafeModePrefDidChange"};
// Posted by the tap pad after every tap, with the pad as its object.
inline constexpr QLatin1String TapBPMDidUpdate{"TapBPMDidUpdate"};
inline constexpr QLatin1String UpdateStacksTableViews{"UpdateStacksTableViews"};
} // namespace NotificationName
