/*
 * Checks the decision made when a cue is recalled, without carrying it out. The decision takes the
 * recalled, selected and edited cues with two switches and returns ordered actions, the cues whose
 * frames are saved afterwards, and what happens to the output. A helper turns that result into one
 * line of text, so each table row can state the whole outcome, order included. A second test makes
 * sure that deciding leaves the cues themselves as they were.
 */
#include "core/CueRecall.h"

#include "show/QTXOstrellaCue.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <map>

namespace {
using Step = CueRecall::Step;
using Output = CueRecall::Output;

CuePtr cue(const char* name, int type, float fadeIn, bool active)
{
    auto made = std::make_shared<QTXOstrellaCue>();
    made->setName(QString::fromLatin1(name));
    made->setCueType(type);
    made->setTransitionDurationIn(fadeIn);
    made->setIsActive(active);
    return made;
}

QString nameOf(const CuePtr& cue)
{
    // A null cue stands for darkness, the start or end of a fade with no cue on that side. A cue
    // without a name gives an empty string.
    return cue ? cue->name().value_or(QString()) : QStringLiteral("black");
}

// The decision in one line: the actions in order | the frames saved after them | the output.
QString summary(const CueRecall& recall)
{
    // A step without an entry here makes the lookup below throw, so a newly added step fails the
    // test instead of vanishing from the text.
    static const std::map<Step, QString> words{{Step::Save, "save"}, {Step::SaveLevels, "levels"}, {Step::Edit, "edit"},
        {Step::Load, "load"}, {Step::SwitchOff, "off"}, {Step::Unload, "unload"}};
    QStringList actions;
    for (const CueRecall::Action& action : recall.actions)
        actions << words.at(action.step) + " " + nameOf(action.cue);
    QStringList frames;
    for (const CuePtr& saved : recall.framesToSave)
        frames << nameOf(saved);
    QString output;
    switch (recall.output) {
    case Output::Crossfade:
        output = "fade " + nameOf(recall.from) + " to " + nameOf(recall.to);
        break;
    case Output::Change:
        output = "change";
        break;
    case Output::None:
        output = "none";
        break;
    }
    if (recall.deselects)
        output += ", deselects";
    // The pair is there just for some decisions, so its text is added only when it is set and rows
    // without it end after the output.
    if (recall.completedProgress)
        output
            += ", complete " + nameOf(recall.completedProgress->first) + " " + nameOf(recall.completedProgress->second);
    return actions.join(", ") + " | " + frames.join(" ") + " | " + output;
}

TEST(CueRecallTest, DecidesWhatIsSavedLoadedSwitchedOffAndFadedFromEachStart)
{
    constexpr int kTracks = QTXOstrellaCue::FromTracks;
    constexpr int kInput = QTXOstrellaCue::FromDMXInput;
    constexpr int kFrozen = QTXOstrellaCue::Frozen;
    struct Case {
        const char* name;
        // The selected and edited cues may be null, meaning there is none. Identity counts: one
        // row passes the same object as recalled and edited.
        CuePtr recalled, selected, edited;
        // When false the output is "none", yet the edit and load actions still take place.
        bool outputEnabled;
        bool shouldFade;
        const char* decided;
    };
    // S is selected and on, E edited and off, unless a case says otherwise; C is recalled,
    // its active flag already toggled.
    const CuePtr s = cue("S", kTracks, 1.0f, true);
    const CuePtr e = cue("E", kTracks, 1.0f, false);
    const CuePtr editedOn = cue("E", kTracks, 1.0f, true);
    // In the rows that end in a fade, the middle part names the cue faded from and is empty when
    // the fade starts at black. In the second row the fade-in of 0.0 makes the output change at
    // once: S and E get no "off" action, they are reported as the completed pair, and the frame
    // saved is that of C.
    const Case cases[] = {
        {"a tracks cue, fading", cue("C", kTracks, 1.0f, true), s, e, true, true,
            "off S, unload S, off E, unload E, save E, edit C, load C | S | fade S to C"},
        {"a tracks cue without a fade", cue("C", kTracks, 0.0f, true), s, e, true, true,
            "save E, edit C, load C | C | change, complete S E"},
        {"a DMX input cue: the edited cue keeps its content in the tracks", cue("C", kInput, 1.0f, true), s, e, true,
            true, "off S, unload S, off E, levels E, load E, save E | S | fade S to C"},
        {"a frozen cue: the edited cue stays loaded", cue("C", kFrozen, 1.0f, true), s, e, true, true,
            "off S, unload S, off E, save E | S | fade S to C"},
        {"the first cue on fades in from black", cue("C", kTracks, 1.0f, true), nullptr, nullptr, true, true,
            "edit C, load C |  | fade black to C"},
        {"switched off, it fades to black and leaves none selected", cue("C", kFrozen, 1.0f, false), nullptr, nullptr,
            true, true, " | C | fade C to black, deselects"},
        {"blacked out: nothing goes out", cue("C", kTracks, 1.0f, true), nullptr, nullptr, false, true,
            "edit C, load C |  | none"},
        {"asked not to fade: the output changes at once", cue("C", kTracks, 1.0f, true), nullptr, nullptr, true, false,
            "edit C, load C |  | change"},
        // A cue is walked once for each place it holds: the second visit finds nothing changed to save.
        {"the edited cue again", editedOn, nullptr, editedOn, true, true,
            "save E, edit E, load E, save E, edit E, load E |  | fade black to E"},
        {"the last cue on of two is faded from", cue("C", kTracks, 1.0f, true), s, cue("F", kTracks, 1.0f, true), true,
            true, "off S, unload S, off F, unload F, save F, edit C, load C | F | fade F to C"},
    };
    for (const Case& c : cases) {
        const CueRecall recall = CueRecall::decide({c.recalled, c.selected, c.edited, c.outputEnabled, c.shouldFade});
        // The text is compared as a whole, so a step in the wrong place fails just as a missing
        // one does; the row's name tells which case it was.
        EXPECT_EQ(summary(recall), QString::fromLatin1(c.decided)) << c.name;
    }
}

TEST(CueRecallTest, DecidingChangesNoCue)
{
    const CuePtr selected = cue("S", QTXOstrellaCue::FromTracks, 1.0f, true);
    const CuePtr recalled = cue("C", QTXOstrellaCue::FromTracks, 1.0f, true);
    selected->setIsDirty(true);
    // The result is dropped on purpose, since only side effects matter here. The selected cue is
    // also the edited one, active and dirty, so a decision that carried out its own off or save
    // steps would show in its flags.
    CueRecall::decide({recalled, selected, selected, true, true});
    EXPECT_TRUE(selected->isActive() && selected->isDirty());
    EXPECT_FALSE(recalled->isTracksetLoaded());
}
} // namespace
