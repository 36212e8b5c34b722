/*
 * Captures from an ALSA device and turns its interleaved 32-bit samples into one 8.24 buffer per
 * channel. open() acquires the handle and sizes the scratch vector, read() fills that vector and
 * deinterleave() spreads it over the caller's buffers. A null pcm_ marks the closed state, which
 * close() and read() test first. Set-up failures throw, while read failures come back as negative
 * codes.
 */
#include "platform/audio/ALSACaptureDevice.h"

#include "platform/audio/AudioSetupError.h"

#include <QByteArray>

#include <algorithm>
#include <alsa/asoundlib.h>

namespace {
constexpr const char* kDeviceName = "default";
constexpr const char* kInputSwitchVariable = "OSTRELLA_AUDIO_INPUT";
// Short periods keep each slice near 5 ms.
constexpr unsigned kLatencyMicroseconds = 20000;
constexpr int kWaitMilliseconds = 50;
// 32-bit samples to 8.24 fixed point.
constexpr int kFixedPointShift = 7;

void check(int result, const char* operation)
{
    if (result < 0)
        throw AudioSetupError(operation, result);
}
} // namespace

std::unique_ptr<AudioCaptureDevice> ALSACaptureDevice::systemInput()
{
    if (qgetenv(kInputSwitchVariable) == "off")
        return nullptr;
    return std::make_unique<ALSACaptureDevice>();
}

ALSACaptureDevice::~ALSACaptureDevice()
{
    close();
}

void ALSACaptureDevice::open()
{
    // Reopening first releases the earlier handle. If a later step throws, pcm_ stays set, and the
    // next close() or the destructor frees it.
    close();
    check(snd_pcm_open(&pcm_, kDeviceName, SND_PCM_STREAM_CAPTURE, 0), "couldn't open the capture device");
    check(snd_pcm_set_params(
              pcm_, SND_PCM_FORMAT_S32, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels, kSampleRate, 1, kLatencyMicroseconds),
        "couldn't set the capture format");
    check(snd_pcm_start(pcm_), "couldn't start capturing");
    interleaved_.assign(std::size_t{kMaxFramesPerSlice} * kChannels, 0);
}

void ALSACaptureDevice::close()
{
    if (!pcm_)
        return;
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

int ALSACaptureDevice::read(AudioBufferList& buffers, uint32_t maxFrames)
{
    if (!pcm_)
        return -EBADFD;
    const int ready = snd_pcm_wait(pcm_, kWaitMilliseconds);
    if (ready == 0)
        return 0;
    const auto wanted = std::min(maxFrames, kMaxFramesPerSlice);
    // A negative wait result takes the same error path as a failed read. `wanted` is capped at
    // kMaxFramesPerSlice because interleaved_ holds no more than that.
    const snd_pcm_sframes_t frames = ready < 0 ? ready : snd_pcm_readi(pcm_, interleaved_.data(), wanted);
    if (frames < 0) {
        // An overrun: start again and report this slice as failed.
        snd_pcm_recover(pcm_, static_cast<int>(frames), 1);
        return static_cast<int>(frames);
    }
    deinterleave(buffers, static_cast<uint32_t>(frames));
    return static_cast<int>(frames);
}

void ALSACaptureDevice::deinterleave(AudioBufferList& buffers, uint32_t frames) const
{
    const uint32_t channels = std::min(buffers.numberBuffers, kChannels);
    for (uint32_t channel = 0; channel < channels; ++channel) {
        AudioBuffer& buffer = buffers.buffers[channel];
        const uint32_t count = std::min(frames, buffer.frameCapacity);
        // Frame 3 of channel 1 comes from index 3 * 2 + 1 = 7. The shift maps full scale 2^31 to
        // 2^24, so a half-scale 2^30 becomes 2^23. Frames beyond the buffer's capacity are
        // dropped.
        for (uint32_t frame = 0; frame < count; ++frame)
            buffer.data[frame] = interleaved_[frame * kChannels + channel] >> kFixedPointShift;
    }
}
