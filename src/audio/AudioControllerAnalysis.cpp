/*
 * Turns captured sound into levels for display along two paths. copySampleBuffer feeds the ring
 * buffer and adds full spectra to the histories, which OLDprocessFFTOnAudioData averages and
 * splits into bands. processFFTOnAudioData instead takes the frame that render() filled, writes
 * 128 display bins into the newest history row, averages rows and lets the peaks follow the bands.
 * Both paths share the histories and the output buffers, so returned pointers show whatever the
 * latest call wrote.
 */
#include "audio/AudioController.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kAnalysisFalloffRate = 0.9f;
constexpr float kFalloffDivisor = 10.0f;
constexpr int kLeftChannel = 1;
constexpr int kRightChannel = 2;
constexpr int kBandsOfEight = 8;
// Decibels of the spectrum frame onto 0 ... 1: -80 dB is the floor.
constexpr float kDecibelFloor = 80.0f;
constexpr float kDecibelSpan = 64.0f;
constexpr float kDecibelGain = 1.66f;

// Display bins (first, last) of the nine bands formed for eight bands.
struct BinGroup {
    int first;
    int last;
};
constexpr std::array<BinGroup, 9> kBandsOfEightGroups{
    {{1, 2}, {2, 3}, {4, 6}, {7, 10}, {12, 17}, {18, 27}, {28, 43}, {44, 67}, {68, 101}}};

// The top 8 bits hold whole decibels; the shift drops the fraction. -50 dB gives 30 / 64 * 1.66,
// about 0.78, and from -41 dB upwards the result is clamped to 1.
float displayLevel(int32_t spectrumValue)
{
    const auto decibels = static_cast<float>(spectrumValue >> 24);
    return std::clamp((decibels + kDecibelFloor) / kDecibelSpan * kDecibelGain, 0.0f, 1.0f);
}

int wholeRows(double smoothRate)
{
    // Written as a negation so that NaN also ends up here, along with zero and negative rates.
    // Otherwise 2.7 gives 3 rows, and 9 is cut to 5 and gives all 6.
    if (!(smoothRate > 0))
        return 1;
    return static_cast<int>(std::min<double>(smoothRate, AudioController::kHistoryRows - 1)) + 1;
}
} // namespace

void AudioController::copySampleBuffer(const AudioBufferList& buffers, uint64_t frames)
{
    audioRingBuffer_.writeBufferList(buffers, frames);
    // Spectra are made only when the write has brought the position back to 0; other slices just
    // fill the ring.
    if (audioRingBuffer_.writePosition() != 0 || !mLevelsSetup_.isSetUp())
        return;
    std::array<float, kHistoryBins> left{};
    std::array<float, kHistoryBins> right{};
    audioRingBuffer_.readBufferLeft(left.data(), right.data(), mLevelsSetup_.FrameSize);
    shiftHistory(fftBufferL_);
    shiftHistory(fftBufferR_);
    // Scratch space for both channels, so the left powers must be scaled into their row before the
    // right ones overwrite them.
    std::array<float, kHistoryBins / 2> powers{};
    mLevelsSetup_.powerSpectrum(left.data(), powers.data());
    mLevelsSetup_.scaleLevels(powers.data(), fftBufferL_[0].data());
    mLevelsSetup_.powerSpectrum(right.data(), powers.data());
    mLevelsSetup_.scaleLevels(powers.data(), fftBufferR_[0].data());
}

void AudioController::shiftHistory(History& history)
{
    // Row 4 moves to row 5 and the oldest row is lost. Row 0 still holds its old values after the
    // shift, hence the fill.
    std::shift_right(history.begin(), history.end(), 1);
    history[0].fill(0.0f);
}

const float* AudioController::processFFTOnAudioData(int, int, int, int numBands, float balance, float smooth)
{
    peakFalloffRate_ = kAnalysisFalloffRate;
    takeWaitingSpectrum();
    // Without a usable spectrum the peaks are returned as they are, not decayed. Once one has
    // arrived it is reused while no new frame is waiting.
    if (!hasNewFFTData_ || fftData_.empty())
        return fftOutputPeak_.data();
    fillDisplayBins();
    // The results land in outputBufferLeft_ and outputBufferRight_, which formBands reads, so both
    // calls must come first. Halving means that a `smooth` of 5 averages 3 rows.
    newLevelsForChannel(kLeftChannel, smooth * 0.5);
    newLevelsForChannel(kRightChannel, smooth * 0.5);
    std::array<float, kBandSlots> bands{};
    // For other band counts `bands` stays zero, so the peaks just fall.
    if (numberChannels() == 2 && numBands == kBandsOfEight)
        formBands(balance, bands);
    decayPeaks(bands);
    return fftOutputPeak_.data();
}

const float* AudioController::OLDprocessFFTOnAudioData(
    int lowFreq, int highFreq, int, int numBands, float balance, float smooth)
{
    // The channels have separate output buffers, so `left` stays valid while the right one is
    // averaged.
    const float* left = levelsForChannel(kLeftChannel, smooth);
    const float* right = levelsForChannel(kRightChannel, smooth);
    const OlderBandAnalysis::Window window{lowFreq, highFreq, sampleRate(), 1 << kLogFrameSize};
    olderBands_ = OlderBandAnalysis::bands(
        std::span(left, kHistoryBins), std::span(right, kHistoryBins), window, numBands, balance);
    return olderBands_.data();
}

void AudioController::takeWaitingSpectrum()
{
    if (!fftInputBuffer_ || !fftInputBuffer_->hasNewData())
        return;
    if (fftInputBuffer_->computeFFT(l_fftData_.data()))
        setFFTData(l_fftData_.data(), fftInputBuffer_->frameCount() / 2);
    else
        hasNewFFTData_ = false;
}

// Left takes each display bin's spectrum value, right its neighbour's.
void AudioController::fillDisplayBins()
{
    // Needs fftLength_ above 0, or the subtraction wraps; processFFTOnAudioData has ruled out
    // empty data.
    const auto last = static_cast<std::size_t>(fftLength_ - 1);
    for (int bin = 0; bin < kDisplayBins; ++bin) {
        // Spreads the bins over the spectrum: with 512 values, bin 1 reads index 4 and bin 64
        // index 258. Bin 127 yields 512, which is why the index is limited to `last`.
        const auto index
            = static_cast<std::size_t>(static_cast<float>(bin) / (kDisplayBins - 1) * static_cast<float>(fftLength_));
        fftBufferL_[0][bin] = displayLevel(fftData_[std::min(index, last)]);
        fftBufferR_[0][bin] = displayLevel(fftData_[std::min(index + 1, last)]);
    }
}

void AudioController::formBands(float balance, std::array<float, kBandSlots>& bands) const
{
    for (std::size_t band = 0; band < kBandsOfEightGroups.size(); ++band) {
        const BinGroup group = kBandsOfEightGroups[band];
        float sum = 0.0f;
        for (int bin = group.first; bin <= group.last; ++bin)
            sum += (1.0f - balance) * outputBufferLeft_[bin] + balance * outputBufferRight_[bin];
        // Dividing by the group's width keeps wide groups comparable with narrow ones: {4, 6} is a
        // mean of 3 bins.
        bands[band] = sum / static_cast<float>(group.last - group.first + 1);
    }
}

// Peaks fall by a fixed fraction per call and jump up to a louder band at once.
void AudioController::decayPeaks(const std::array<float, kBandSlots>& bands)
{
    for (int band = 0; band < kBandSlots; ++band) {
        mExpFactor_[band] = 1;
        // The fraction is 0.9 / 10 * 1 = 0.09, so a peak of 1 falls to 0.91 and then to about 0.83
        // in silence.
        fftOutputPeak_[band]
            -= fftOutputPeak_[band] * (peakFalloffRate_ / kFalloffDivisor * static_cast<float>(mExpFactor_[band]));
        fftOutputPeak_[band] = std::max(fftOutputPeak_[band], bands[band]);
    }
}

const float* AudioController::newLevelsForChannel(uint64_t channel, double smoothRate)
{
    return averageRows(channel, smoothRate, kDisplayBins);
}

const float* AudioController::levelsForChannel(uint64_t channel, double smoothRate)
{
    return averageRows(channel, smoothRate, kHistoryBins);
}

const float* AudioController::averageRows(uint64_t channel, double smoothRate, int bins)
{
    // An unknown channel gets the newest left row, without averaging.
    if (channel != kLeftChannel && channel != kRightChannel)
        return fftBufferL_[0].data();
    const History& history = channel == kLeftChannel ? fftBufferL_ : fftBufferR_;
    auto& output = channel == kLeftChannel ? outputBufferLeft_ : outputBufferRight_;
    const int rows = wholeRows(smoothRate);
    // Only the first `bins` values are rewritten; after a 128-bin call the rest of the buffer
    // still holds older results.
    for (int bin = 0; bin < bins; ++bin) {
        float sum = 0.0f;
        for (int row = 0; row < rows; ++row)
            sum += history[row][bin];
        output[bin] = sum / static_cast<float>(rows);
    }
    return output.data();
}

void AudioController::setFFTData(const int32_t* data, uint32_t length)
{
    // Resized before the copy so that `length` values fit; fftLength_ must keep matching the
    // vector's size.
    if (length != fftLength_) {
        fftData_.assign(length, 0);
        fftLength_ = length;
    }
    std::copy_n(data, length, fftData_.begin());
    hasNewFFTData_ = true;
}

// Rows outside the history are clamped: -1 reads row 0 and 9 reads row 5. Channels other than 2
// read the left history.
const float* AudioController::historyRow(uint64_t channel, int row) const
{
    const History& history = channel == kRightChannel ? fftBufferR_ : fftBufferL_;
    return history[std::clamp(row, 0, kHistoryRows - 1)].data();
}
