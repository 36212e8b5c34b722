#pragma once

#include "engine/OutputSenders.h"
#include "show/DmxFrame.h"

#include <atomic>

class FrameOutput;
struct OutputState;

// The steps of a crossfade, shared by every driver (the mixer's crossfade, stack playback,
// GO and fade-out). A crossfade of N steps sends at most N frames, step k mixed at k / N,
// every one with all 512 channels; the call after the last finds it done. Drivers time the
// steps (FadeSchedule): one that wakes late sends the step due by then, skipping those it
// missed. Drivers end a finished crossfade with finish() once they have made their last writes.
class Crossfade {
public:
    enum class Step { Sent, Done };

    Crossfade(OutputState& state, FrameOutput& output);

    // Starts counting a crossfade of `seconds` at the frame rate of now and marks one as running.
    void begin(float seconds);
    // The next crossfade starts from the last mixed frame of the one its driver has stopped.
    void continueFromLastMix();
    // Resets the length and the count and marks no crossfade as running.
    void finish();
    // The driver's thread, before the first step: the senders' own rounds stand aside for the
    // steps, which it sends itself. Returns when the first step is due: at `earliest`, or a
    // period after a sender's last packet when that is later, so that the steps keep to the
    // output's period.
    Clock::TimePoint firstStepTime(Clock::TimePoint earliest);

    int stepCount() const;
    int stepsDone() const;
    // Steps done over steps in all (0 for a crossfade without steps).
    float progress() const;

    // One step from `from` (or, after an interruption, from the interrupted frame) to `to`:
    // the next, or `dueStep` when that is later (the last at most).
    Step step(const DmxFrame& from, const DmxFrame& to, int dueStep);
    // One step from the output frame to black, chosen as step() does; after an interruption
    // the output frame is zeroed and sent instead.
    Step fadeOutStep(int dueStep);

private:
    bool advance(int dueStep, float& fraction);
    void mixAndSend(const DmxFrame& start, const DmxFrame& target, float fraction, DmxFrame& mixed);
    void sendZeroFrame();
    // The step just counted, as the senders pace it.
    OutputSenders::FrameKind sentStepKind() const;

    OutputState& state_;
    FrameOutput& output_;
    // Counted once, as the crossfade begins: its driver times the steps by that count, so a
    // frame rate changed midway neither ends the crossfade short of its target nor sends it back.
    std::atomic<int> stepCount_{0};
    DmxFrame interruptedMix_{};
    static constexpr DmxFrame kBlack{};
};
