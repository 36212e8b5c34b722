#pragma once

#include "platform/audio/AudioCaptureDevice.h"

#include <memory>
#include <vector>

typedef struct _snd_pcm snd_pcm_t;

// The sound card's default capture device through ALSA: two channels at 44.1 kHz in short
// periods, converted to 8.24 fixed point.
class ALSACaptureDevice final : public AudioCaptureDevice {
public:
    static constexpr unsigned kSampleRate = 44100;
    static constexpr uint32_t kMaxFramesPerSlice = 1024;

    // The system's capture device; none when OSTRELLA_AUDIO_INPUT is "off" (the tests set it,
    // so that they never listen to a real card).
    static std::unique_ptr<AudioCaptureDevice> systemInput();

    ALSACaptureDevice() = default;
    ~ALSACaptureDevice() override;
    ALSACaptureDevice(const ALSACaptureDevice&) = delete;
    ALSACaptureDevice& operator=(const ALSACaptureDevice&) = delete;

    void open() override;
    void close() override;
    double sampleRate() const override { return kSampleRate; }
    uint32_t maxFramesPerSlice() const override { return kMaxFramesPerSlice; }
    int read(AudioBufferList& buffers, uint32_t maxFrames) override;

private:
    void deinterleave(AudioBufferList& buffers, uint32_t frames) const;

    snd_pcm_t* pcm_ = nullptr;
    // Filled by the capture thread; sized once at open so that reading allocates nothing.
    std::vector<int32_t> interleaved_;
};
