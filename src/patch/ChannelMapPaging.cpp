/*
 * Moves the track's grid start by a page or by one channel, and checks typed channel numbers.
 */
#include "patch/ChannelMapPaging.h"

#include "show/QTXOstrellaOutTrack.h"

int ChannelMapPaging::stepped(int gridStart, Step step)
{
    switch (step) {
    case Step::Forward:
        // The cap is 511: 481 goes to 511, and so does 500.
        return gridStart < kNumberOfChannels - kPage ? gridStart + kPage : kNumberOfChannels - 1;
    case Step::Backward:
        return gridStart > kPage ? gridStart - kPage : 1;
    case Step::WipeRight:
        return gridStart >= kNumberOfChannels - 1 ? gridStart : gridStart + 1;
    case Step::WipeLeft:
        return gridStart <= 1 ? gridStart : gridStart - 1;
    }
    return gridStart;
}

int ChannelMapPaging::step(QTXOstrellaOutTrack& track, Step step)
{
    // A track with no stored start counts from 1, so its first step forward stores 31.
    const int start = stepped(track.startChannel().value_or(1), step);
    track.setStartChannel(start);
    return start;
}

ChannelMapPaging::FieldCheck ChannelMapPaging::checkField(const QString& text)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (!text.isEmpty() && text.size() <= kMaxDigits && isNumber && value >= 1 && value <= kNumberOfChannels)
        return {true, text};
    // A refused 1234 leaves 123 in the field.
    return {false, text.left(kMaxDigits)};
}
