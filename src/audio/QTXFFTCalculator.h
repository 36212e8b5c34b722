#pragma once

#include <QLineF>
#include <QRectF>

#include <array>
#include <cstdint>

// Turns band levels into one output value for a selection area: the levels become held peaks
// with a chosen decay, the peaks become bars on a grid over the view, and the output is how
// much of the area the bars fill (average), how high they reach into it (peak), or whether
// any reaches it at all (trigger). Coordinates have their origin at the lower left, y up.
class QTXFFTCalculator {
public:
    static constexpr int kBands = 32;
    static constexpr int kGridColumns = 36;
    // Modes 0 and 3 hold nothing.
    enum DecayMode { NoHold = 0, Falloff = 1, AcceleratingFalloff = 2, NoHoldAlso = 3 };
    enum CalculationType { Average = 0, Peak = 1, Trigger = 2 };
    enum IntersectionType { OneArea = 1 };

    explicit QTXFFTCalculator(const QRectF& viewRect);

    void setViewRect(const QRectF& rect);
    // Stores 1 - rate: 0 gives the full fall-off.
    void setPeakFalloffRate(float rate) { peakFalloffRate_ = 1.0f - rate; }
    void reset() { setPeakFalloffRate(0.0f); }
    void reshape();

    // 32 levels in; the held peaks out. Falloff lowers each peak by a fixed fraction per call,
    // AcceleratingFalloff by a growing one; a louder level replaces the peak at once.
    const float* calculateLevels(const float* levels, int decayMode);
    // The output for an area given by two opposite corners over the bars of 8, 16 or 32
    // bands; each quarter of the bands is scaled by its adjustment. Clamped to 0 ... 1. Only
    // the first area is used.
    float bgCalculateIntersectArea(const QLineF& area1, const QLineF& area2, int numBands, int intersectionType,
        int calculationType, const std::array<float, 4>& adjustments);
    float outPower() const { return outPower_; }

private:
    void decayPeak(int band, int decayMode);
    QRectF barRect(int bar, int numBands, const std::array<float, 4>& adjustments) const;
    float heightMultiplierForQuarter(int quarter) const;

    QRectF viewRect_;
    std::array<float, kGridColumns + 1> gridWidthIndex_{};
    float gridWidth_ = 0;
    float peakFalloffRate_ = 1.0f;
    float heightMultiplier1_ = 0;
    float heightMultiplier2_ = 0;
    float heightMultiplier3_ = 0;
    std::array<int32_t, kBands> mExpFactor_{};
    std::array<float, kBands> fftOutputPeak_{};
    float outPower_ = 0;
};
