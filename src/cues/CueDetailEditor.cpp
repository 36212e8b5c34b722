/*
 * Checks a name or fade time and writes it to the cue only once it passes. A refused entry leaves
 * the cue as it was, so the caller can put the old value back from it. The static helpers convert
 * between seconds, field text and slider position.
 */
#include "cues/CueDetailEditor.h"

#include "show/QTXOstrellaCue.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDefaultFade = 0.0f;
const QLatin1Char kDecimalPoint('.');
} // namespace

CueDetailEditor::CueDetailEditor(CuePtr cue, std::function<bool(const QString&)> nameTaken)
    : cue_(std::move(cue))
    , nameTaken_(std::move(nameTaken))
{
}

CueDetailEditor::Answer CueDetailEditor::applyName(const QString& text)
{
    if (text.isEmpty())
        return Answer::NameTooShort;
    // An unnamed cue equals no text here, so its first name is checked as well.
    if (text != cue_->name() && (!nameTaken_ || nameTaken_(text)))
        return Answer::NameInUse;
    cue_->setName(text);
    return Answer::Accepted;
}

CueDetailEditor::Answer CueDetailEditor::applyTypedFade(const QString& text)
{
    const float seconds = leadingNumber(text);
    // The negated range also refuses a NaN. "-3" is refused; "abc" holds no number, reads as 0 and
    // is accepted.
    if (!(seconds >= 0.0f && seconds <= kMaxTypedFade))
        return Answer::InvalidFade;
    cue_->setTransitionDurationIn(seconds);
    return Answer::Accepted;
}

void CueDetailEditor::applySliderFade(float seconds)
{
    cue_->setTransitionDurationIn(std::clamp(seconds, 0.0f, kMaxSliderFade));
}

float CueDetailEditor::fade() const
{
    return cue_->transitionDurationIn().value_or(kDefaultFade);
}

QString CueDetailEditor::fadeText(float seconds)
{
    return QString::asprintf("%.1fs", double(seconds));
}

QString CueDetailEditor::plainFadeText(float seconds)
{
    return QString::asprintf("%.1f", double(seconds));
}

float CueDetailEditor::sliderValue(float seconds)
{
    // 2.7 gives 2, and a typed 45 gives 20, the slider's end.
    return std::min(std::trunc(seconds), kMaxSliderFade);
}

float CueDetailEditor::leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    // The match includes leading blanks, hence the trim: " 12.5s" gives 12.5.
    return match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
}

bool CueDetailEditor::acceptsFadeChange(const QString& current, const QString& replacement)
{
    if (replacement.isEmpty())
        return true;
    // isDigit also accepts digits of other scripts, so the code point is limited to ASCII.
    if (replacement.size() == 1 && replacement.front().isDigit() && replacement.front().unicode() < 128)
        return true;
    return replacement.startsWith(kDecimalPoint) && !current.contains(kDecimalPoint);
}
