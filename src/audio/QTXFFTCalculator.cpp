/*
 * Measures how far a set of bars reaches into a selected area. calculateLevels updates the held
 * peaks in fftOutputPeak_, and bgCalculateIntersectArea later builds bars from those peaks and
 * intersects them with the area, so new levels must go in first to count. reshape derives the
 * column edges and height multipliers from the view's size and has to run again whenever that
 * changes.
 */
#include "audio/QTXFFTCalculator.h"

#include <algorithm>
#include <cmath>

namespace {
// The 32 bands take columns 2 to 34 of the 36, which leaves two columns free on either side.
constexpr int kFirstBarColumn = 2;
constexpr float kLinearDivisor = 10.0f;
constexpr float kAcceleratingDivisor = 20.0f;
constexpr float kHeightShare1 = 0.144f;
constexpr float kHeightShare2 = 0.161f;
constexpr float kHeightShare3 = 0.183f;
constexpr int kQuarters = 4;
} // namespace

QTXFFTCalculator::QTXFFTCalculator(const QRectF& viewRect)
    : viewRect_(viewRect)
{
    setPeakFalloffRate(0.0f);
    mExpFactor_.fill(1);
    reshape();
}

void QTXFFTCalculator::setViewRect(const QRectF& rect)
{
    viewRect_ = rect;
    reshape();
}

void QTXFFTCalculator::reshape()
{
    const auto width = static_cast<float>(viewRect_.width());
    const auto height = static_cast<float>(viewRect_.height());
    gridWidth_ = width / kGridColumns;
    for (int column = 0; column <= kGridColumns; ++column)
        gridWidthIndex_[column] = static_cast<float>(column) * gridWidth_;
    heightMultiplier1_ = height * kHeightShare1;
    heightMultiplier2_ = height * kHeightShare2;
    heightMultiplier3_ = height * kHeightShare3;
}

const float* QTXFFTCalculator::calculateLevels(const float* levels, int decayMode)
{
    // Decay comes before the comparison. At rate 0, Falloff lowers a peak of 0.8 to 0.72; a level
    // of 0.5 leaves it there, while 0.75 replaces it.
    for (int band = 0; band < kBands; ++band) {
        decayPeak(band, decayMode);
        if (levels[band] > fftOutputPeak_[band]) {
            fftOutputPeak_[band] = levels[band];
            mExpFactor_[band] = 1;
        }
    }
    return fftOutputPeak_.data();
}

void QTXFFTCalculator::decayPeak(int band, int decayMode)
{
    float& peak = fftOutputPeak_[band];
    switch (decayMode) {
    case Falloff:
        peak -= peak * (peakFalloffRate_ / kLinearDivisor);
        mExpFactor_[band] = 1;
        break;
    // At rate 0, successive calls take 5, 10, then 15 percent of what is left, and the twentieth
    // takes it all. At other rates the share can pass 1, and max then keeps the peak from turning
    // negative.
    case AcceleratingFalloff:
        // Falls faster with every call until a louder level resets it.
        peak -= peak * (peakFalloffRate_ / kAcceleratingDivisor * static_cast<float>(mExpFactor_[band]));
        peak = std::max(peak, 0.0f);
        ++mExpFactor_[band];
        break;
    default:
        peak = 0.0f;
        mExpFactor_[band] = 1;
        break;
    }
}

float QTXFFTCalculator::bgCalculateIntersectArea(const QLineF& area1, const QLineF&, int numBands, int intersectionType,
    int calculationType, const std::array<float, 4>& adjustments)
{
    outPower_ = 0.0f;
    if (intersectionType != OneArea || (numBands != 8 && numBands != 16 && numBands != 32))
        return outPower_;
    // The corners may come in any order; without normalising, a negative width or height would
    // make the area count as empty.
    const QRectF area = QRectF(area1.p1(), area1.p2()).normalized();
    double summedArea = 0;
    double highest = 0;
    bool reached = false;
    for (int bar = 0; bar < numBands; ++bar) {
        const QRectF overlap = barRect(bar, numBands, adjustments).intersected(area);
        if (overlap.isEmpty())
            continue;
        reached = true;
        summedArea += overlap.width() * overlap.height();
        highest = std::max(highest, overlap.height());
    }
    // In an area of 20 by 40, a covered surface of 200 averages to 0.25, and a tallest overlap of
    // 10 gives a peak of 0.25.
    double output = 0;
    if (calculationType == Average && !area.isEmpty())
        output = summedArea / (area.width() * area.height());
    else if (calculationType == Peak && area.height() > 0)
        output = highest / area.height();
    else if (calculationType == Trigger)
        output = reached ? 1.0 : 0.0;
    outPower_ = std::clamp(static_cast<float>(output), 0.0f, 1.0f);
    return outPower_;
}

QRectF QTXFFTCalculator::barRect(int bar, int numBands, const std::array<float, 4>& adjustments) const
{
    // With 16 bands a bar spans 2 columns and a quarter holds 4 bars, so bar 5 lies in quarter 1
    // between columns 12 and 14. Peaks are read by bar number, so just the first numBands of them
    // count.
    const int columns = kBands / numBands;
    const int quarter = bar / (numBands / kQuarters);
    float height = fftOutputPeak_[bar] * heightMultiplierForQuarter(quarter) * adjustments[quarter];
    if (numBands != 8)
        height = std::trunc(height);
    // A bar at level 0 is still half a unit high, so an area that starts at the floor under it
    // counts as reached.
    height += 0.5f;
    const float left = gridWidthIndex_[kFirstBarColumn + bar * columns];
    const float right = gridWidthIndex_[kFirstBarColumn + (bar + 1) * columns];
    return QRectF(left, 0, right - left, height);
}

float QTXFFTCalculator::heightMultiplierForQuarter(int quarter) const
{
    if (quarter < 2)
        return heightMultiplier1_;
    return quarter == 2 ? heightMultiplier2_ : heightMultiplier3_;
}
