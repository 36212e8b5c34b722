#pragma once

#include "show/ShowTypes.h"

#include <QString>

#include <optional>

// The arithmetic behind the value keypad: what its buttons, digit keys and typed text do to
// one value of a track (its level, X or Y) and what the keypad's field shows afterwards. The
// display mode (raw DMX numbers or percent) is passed in by the caller, which reads the
// setting at each action.
class TrackValueKeypad {
public:
    enum class Kind { Level = 0, X = 1, Y = 2 };
    // What typed text did: refused (nothing changed), accepted (the value was written and the
    // field takes the text as typed), or a letter ran Full, Mid or Off (the field shows the
    // action's text instead of the letter).
    enum class Typed { Refused, Accepted, RanAction };
    struct TypedAnswer {
        Typed outcome;
        QString fieldText;
    };

    static constexpr int kMaximumCharacters = 3;
    static constexpr int kBackspaceTag = -1;
    static constexpr int kUpTag = 777;
    static constexpr int kDownTag = 666;

    TrackValueKeypad(TrackPtr track, Kind kind);

    const TrackPtr& track() const { return track_; }
    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }

    // Keeps the level inside the track's range, which may run either way.
    static void clampValueForTrack(QTXOstrellaOutTrack& track);
    // Empty, or exactly one digit.
    static bool isNumericString(const QString& text);

    // The track's value of the keypad's kind as the field shows it.
    QString valueText(bool raw) const;

    // The buttons write the track and answer the field's new text.
    QString full(bool raw);
    QString off(bool raw);
    QString mid(bool raw);
    // A level step in percent starts from the number in the field; the others from the track.
    QString up(const QString& field, bool raw);
    QString down(const QString& field, bool raw);

    // Removes the field's last character and writes what is left; nothing for an empty field.
    std::optional<QString> backspace(const QString& field, bool raw);
    // A digit key: typed at the end of the field.
    TypedAnswer digit(int digit, const QString& field, bool raw);
    // `replacement` typed over `length` characters at `position` of the field.
    TypedAnswer typeText(const QString& field, int position, int length, const QString& replacement, bool raw);

private:
    float level() const;
    float axis() const;
    void setAxis(float value);
    QString levelText(bool raw) const;
    QString setLevel(float level, bool raw);
    QString setAxisShowing(float value, bool raw);
    QString stepLevel(const QString& field, bool raw, int step);
    QString stepAxis(bool raw, int step);
    int rawLimit() const;
    void writeEntry(const QString& text, bool raw);

    TrackPtr track_;
    Kind kind_;
};
