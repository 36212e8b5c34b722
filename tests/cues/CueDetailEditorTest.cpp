/*
 * Checks the rules a cue editor applies to a typed name and a fade before they reach the cue. Each
 * attempt returns an Answer, and a refused one must leave the cue as it was, so the tests compare
 * both the answer and the value afterwards. The cases build their own editor, so no edit carries
 * over to the next.
 */
#include "cues/CueDetailEditor.h"

#include "show/QTXOstrellaCue.h"

#include <gtest/gtest.h>

namespace {
using Answer = CueDetailEditor::Answer;

// The checker captures its own copy of the taken names, so it stays valid in the returned editor.
// The fade of 1.5 is what the tests expect to find again after a refused entry.
CueDetailEditor editorFor(const QString& name, QStringList taken = {QStringLiteral("Other")})
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(name);
    cue->setTransitionDurationIn(1.5f);
    return CueDetailEditor(cue, [taken](const QString& text) { return taken.contains(text); });
}

TEST(CueDetailEditorTest, NamesAreCheckedExactlyAndTheOwnNamePasses)
{
    struct Case {
        QString typed;
        Answer answer;
        QString nameAfter;
    };
    // The comparison is case-sensitive: "Other" is taken while "other" is free.
    for (const Case& c : {Case{"", Answer::NameTooShort, "Mine"}, Case{"Other", Answer::NameInUse, "Mine"},
             Case{"other", Answer::Accepted, "other"}, Case{"Fresh", Answer::Accepted, "Fresh"}}) {
        CueDetailEditor editor = editorFor(QStringLiteral("Mine"));
        EXPECT_EQ(editor.applyName(c.typed), c.answer) << c.typed.toStdString();
        EXPECT_EQ(editor.cue()->name(), c.nameAfter);
    }
    // Its own name is accepted without asking, even where the checker says it is taken.
    CueDetailEditor own = editorFor(QStringLiteral("Mine"), {QStringLiteral("Mine")});
    EXPECT_EQ(own.applyName(QStringLiteral("Mine")), Answer::Accepted);
    // With an empty checker nothing can vouch for a new name, so it is refused as in use.
    CueDetailEditor unchecked(own.cue(), {});
    EXPECT_EQ(unchecked.applyName(QStringLiteral("Fresh")), Answer::NameInUse);
}

TEST(CueDetailEditorTest, TypedFadesAreTheLeadingNumberUpToSixtySeconds)
{
    struct Case {
        QString typed;
        Answer answer;
        float fadeAfter;
    };
    // Text after the number is ignored, and no number at all reads as 0. The limit of 60 is itself
    // allowed, while 60.1 and -1 are refused and keep 1.5.
    for (const Case& c :
        {Case{"2.5s", Answer::Accepted, 2.5f}, Case{"s", Answer::Accepted, 0.0f}, Case{"60", Answer::Accepted, 60.0f},
            Case{"60.1", Answer::InvalidFade, 1.5f}, Case{"-1", Answer::InvalidFade, 1.5f},
            Case{".5", Answer::Accepted, 0.5f}, Case{"", Answer::Accepted, 0.0f}}) {
        CueDetailEditor editor = editorFor(QStringLiteral("Mine"));
        EXPECT_EQ(editor.applyTypedFade(c.typed), c.answer) << c.typed.toStdString();
        EXPECT_FLOAT_EQ(editor.fade(), c.fadeAfter) << c.typed.toStdString();
    }
}

TEST(CueDetailEditorTest, FadeTextsSliderAndTypedCharacters)
{
    EXPECT_EQ(CueDetailEditor::fadeText(2.7f), QStringLiteral("2.7s"));
    EXPECT_EQ(CueDetailEditor::plainFadeText(45.0f), QStringLiteral("45.0"));
    EXPECT_EQ(CueDetailEditor::sliderValue(2.7f), 2.0f);
    // The slider shows whole seconds and ends at 20, so 2.7 becomes 2 and 45 becomes 20.
    EXPECT_EQ(CueDetailEditor::sliderValue(45.0f), 20.0f);
    // The first argument is the text so far, the second what is being typed. An empty one is a
    // deletion and is accepted.
    EXPECT_TRUE(CueDetailEditor::acceptsFadeChange(QStringLiteral("2.5"), QString()));
    EXPECT_TRUE(CueDetailEditor::acceptsFadeChange(QStringLiteral("2"), QStringLiteral("7")));
    EXPECT_TRUE(CueDetailEditor::acceptsFadeChange(QStringLiteral("2"), QStringLiteral(".")));
    EXPECT_FALSE(CueDetailEditor::acceptsFadeChange(QStringLiteral("2.5"), QStringLiteral(".")));
    EXPECT_FALSE(CueDetailEditor::acceptsFadeChange(QStringLiteral("2"), QStringLiteral("-")));
    // Digits pass one at a time, so a piece of two characters is refused.
    EXPECT_FALSE(CueDetailEditor::acceptsFadeChange(QStringLiteral("2"), QStringLiteral("12")));
    CueDetailEditor editor = editorFor(QStringLiteral("Mine"));
    // Unlike sliderValue(), this keeps the fraction.
    editor.applySliderFade(7.3f);
    EXPECT_FLOAT_EQ(editor.fade(), 7.3f);
}
} // namespace
