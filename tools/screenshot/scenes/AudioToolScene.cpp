#include "../ScreenshotScene.h"
#include "audio/AudioController.h"
#include "audio/screens/AudioFFTViewController.h"
#include "audio/screens/AudioToolPresenter.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/OutputItemViewSubController.h"
#include "platform/audio/AudioCaptureDevice.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

// The audio tool opened from a mixer column and from the track detail panel's Audio button, its
// bars showing the bands of a generated signal: strong bass, a busy middle and falling highs.
namespace {
constexpr double kSampleRate = 44100;
constexpr uint32_t kFrames = 1024;
constexpr int kSettlingCalls = 60;
// Levels wanted in the nine bands, and the display bins each band averages.
constexpr std::array<double, 9> kBandLevels{0.92, 0.8, 0.62, 0.7, 0.55, 0.42, 0.48, 0.33, 0.22};
constexpr std::array<std::pair<int, int>, 9> kBandBins{
    {{1, 2}, {3, 3}, {4, 6}, {7, 10}, {12, 17}, {18, 27}, {28, 43}, {44, 67}, {68, 101}}};

// A capture device that delivers nothing by itself: the scene hands its slices over directly.
class QuietInput final : public AudioCaptureDevice {
public:
    void open() override {}
    void close() override {}
    double sampleRate() const override { return kSampleRate; }
    uint32_t maxFramesPerSlice() const override { return kFrames; }
    int read(AudioBufferList&, uint32_t) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 0;
    }
};

// One sine per display bin, each as loud as its band should read (the display maps -80 dB to 0
// and about -41 dB to 1).
std::vector<int32_t> generatedSignal(uint32_t offset)
{
    std::vector<double> mix(kFrames, 0.0);
    for (std::size_t band = 0; band < kBandBins.size(); ++band) {
        const double decibels = kBandLevels[band] * 64 / 1.66 - 80;
        const double amplitude = std::pow(10.0, decibels / 20);
        for (int bin = kBandBins[band].first; bin <= kBandBins[band].second; ++bin) {
            const int spectrumBin = bin * static_cast<int>(kFrames / 2) / 127;
            for (uint32_t n = 0; n < kFrames; ++n)
                mix[n] += amplitude * std::sin(2 * std::numbers::pi * spectrumBin * (n + offset) / kFrames);
        }
    }
    std::vector<int32_t> samples(kFrames);
    for (uint32_t n = 0; n < kFrames; ++n)
        samples[n] = static_cast<int32_t>(std::lround(mix[n] * kFixedPointOne));
    return samples;
}

void showBands(AudioFFTOGLESView& spectrum)
{
    AudioController audio(std::make_unique<QuietInput>());
    for (uint32_t frame = 0; frame < 2; ++frame) {
        std::vector<int32_t> left = generatedSignal(frame * kFrames), right = left;
        AudioBufferList list;
        list.numberBuffers = 2;
        list.buffers[0] = {left.data(), kFrames};
        list.buffers[1] = {right.data(), kFrames};
        AudioController::render(&audio, list, kFrames);
        for (int call = 0; call < kSettlingCalls; ++call)
            audio.processFFTOnAudioData(0, 0, 0, 8, 0.5f, 0.0f);
    }
    const float* bands = audio.processFFTOnAudioData(0, 0, 0, 8, 0.5f, 0.0f);
    spectrum.stopAnimation();
    std::copy_n(bands, AudioFFTOGLESView::kBarCount, spectrum.fftData().begin());
    spectrum.update();
}

// The example project with a sound-controlled track: its column's Audio button opens the tool.
const QString kSoundProject = QStringLiteral("Sound to Light");

const ScreenshotSceneRegistration kAudioTool(
    {QStringLiteral("audio-tool"), kSoundProject, [](ScreenshotStage& stage) -> QWidget* {
         const auto& columns = stage.window.mixerView()->detailViews();
         const auto sound = std::find_if(columns.begin(), columns.end(),
             [](MixerDetailView* column) { return column->mixerControlType() == MixerDetailView::SoundFader; });
         if (sound == columns.end())
             return nullptr;
         emit(*sound)->topMixerButton()->touchUpInside();
         AudioFFTViewController* tool = stage.console.joins().audioTool->audioViewController();
         if (!tool)
             return nullptr;
         showBands(*tool->audioGLView());
         return tool->view()->parentWidget();
     }});

// The sound-controlled track's detail panel open and its Audio button pressed.
const ScreenshotSceneRegistration kPanelAudioTool(
    {QStringLiteral("track-detail-audio"), kSoundProject, [](ScreenshotStage& stage) -> QWidget* {
         const auto tracks = stage.controller.show().flattenedTracks();
         const auto sound = std::find_if(tracks.begin(), tracks.end(),
             [](const TrackPtr& track) { return track->fixtureType() == QTXOstrellaOutTrack::SoundControl; });
         if (sound == tracks.end())
             return nullptr;
         NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, *sound);
         emit stage.console.joins().trackDetailControls()->topMixerAudioButton()->touchUpInside();
         PopoverController* popover = stage.window.popovers().dismissablePopUp();
         auto* navigation = popover ? dynamic_cast<NavigationController*>(popover->contentViewController()) : nullptr;
         auto* tool = navigation ? dynamic_cast<AudioFFTViewController*>(navigation->topViewController()) : nullptr;
         if (tool)
             showBands(*tool->audioGLView());
         return nullptr;
     }});
} // namespace
