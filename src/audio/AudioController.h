#pragma once

#include "audio/OlderBandAnalysis.h"
#include "platform/audio/AudioInputUnit.h"
#include "platform/audio/DCRejectionFilter.h"
#include "platform/audio/FFTBuffer.h"
#include "platform/audio/LevelsSetup.h"
#include "platform/audio/QTXAudioRingBuffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The console's audio input, opened once at launch and kept for the whole run: the capture
// unit, one DC filter per channel, the frame handed to the spectrum, and the band analysis
// over it. Without a capture device it logs the failed step once and stays off.
// The capture thread runs render(); everything else runs on the main thread.
class AudioController {
public:
    static constexpr int kBandSlots = 32;
    static constexpr int kHistoryRows = 6;
    static constexpr int kHistoryBins = 1024;
    static constexpr int kDisplayBins = 128;
    static constexpr uint32_t kLogFrameSize = 10;

    explicit AudioController(std::unique_ptr<AudioCaptureDevice> device);
    // Stops the capture thread before anything it uses is freed.
    ~AudioController();
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    unsigned numberChannels() const { return AudioCaptureDevice::kChannels; }
    int sampleRate() const { return static_cast<int>(hwSampleRate_); }
    bool audioInputIsRunning() const { return unitIsRunning_ != 0; }
    const AudioInputUnit::StreamFormat& thruFormat() const { return thruFormat_; }
    FFTBuffer* fftInputBuffer() const { return fftInputBuffer_.get(); }

    // The capture thread's callback (context = the controller): filters each channel in
    // place and fills the spectrum's frame while it asks for data.
    static int render(void* context, AudioBufferList& buffers, uint32_t frames);

    // Band analysis (AudioControllerAnalysis.cpp).
    // Appends a slice to the ring buffer; each time the write position wraps, the spectra of
    // the newest frame of both channels become the newest row of the histories.
    void copySampleBuffer(const AudioBufferList& buffers, uint64_t frames);
    // Takes the waiting frame's spectrum, if any, and returns the 32 band peaks; 8 bands fill
    // the first nine slots. `balance` mixes left (0) and right (1); `smooth` averages rows.
    // The frequencies and the decay mode are not used.
    const float* processFFTOnAudioData(
        int lowFreq, int highFreq, int decayMode, int numBands, float balance, float smooth);
    // The older analysis over the full histories (rows averaged by `smooth`): 8, 16 or 32
    // bands of the bins between lowFreq and highFreq (OlderBandAnalysis). The decay mode is
    // not used.
    const float* OLDprocessFFTOnAudioData(
        int lowFreq, int highFreq, int decayMode, int numBands, float balance, float smooth);
    // The newest rate + 1 rows of a channel's history (1 left, 2 right) averaged over 128 or
    // all 1024 bins; rates are whole rows from 0 to 5.
    const float* newLevelsForChannel(uint64_t channel, double smoothRate);
    const float* levelsForChannel(uint64_t channel, double smoothRate);
    void setFFTData(const int32_t* data, uint32_t length);
    bool hasNewFFTData() const { return hasNewFFTData_; }
    const float* historyRow(uint64_t channel, int row) const;

private:
    using History = std::array<std::array<float, kHistoryBins>, kHistoryRows>;

    void setUpInput();
    void takeWaitingSpectrum();
    void fillDisplayBins();
    void formBands(float balance, std::array<float, kBandSlots>& bands) const;
    void decayPeaks(const std::array<float, kBandSlots>& bands);
    const float* averageRows(uint64_t channel, double smoothRate, int bins);
    static void shiftHistory(History& history);

    std::array<int32_t, kBandSlots> mExpFactor_;
    float peakFalloffRate_ = 1.0f;
    int32_t unitIsRunning_ = 0;
    std::vector<int32_t> fftData_;
    uint32_t fftLength_ = 0;
    bool hasNewFFTData_ = false;
    AudioInputUnit::StreamFormat thruFormat_;
    double hwSampleRate_ = 0;
    std::vector<DCRejectionFilter> dcFilter_;
    std::vector<int32_t> l_fftData_;
    LevelsSetup mLevelsSetup_;
    History fftBufferL_{};
    History fftBufferR_{};
    std::array<float, kHistoryBins> outputBufferLeft_{};
    std::array<float, kHistoryBins> outputBufferRight_{};
    std::array<float, kBandSlots> fftOutputPeak_{};
    OlderBandAnalysis::Bands olderBands_{};
    QTXAudioRingBuffer audioRingBuffer_;
    std::unique_ptr<FFTBuffer> fftInputBuffer_;
    // Last, so that it is stopped before the members its thread uses go.
    AudioInputUnit unit_;
};
