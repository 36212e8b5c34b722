/*
 * Keeps one set of images for views to share, and builds its accessors, fields and loading code
 * from four lists of macro rows. Each list applies a macro X to its rows, so one row can make a
 * getter and setter, a field and, for overlays and button images, a load step. The first
 * sharedFaderImage call loads the artwork; the cache slots stay empty until a look is stored in
 * them, and the clear methods empty them again. The lists stay defined after the class because
 * load() expands two of them.
 */
#pragma once

#include "platform/uikit/Image.h"

// The images shared by faders, mixer columns and cue cells, one store for the whole run:
// the fixed artwork, loaded once when the store is first asked for, and the sixteen slots in
// which faders keep the two looks they render per fader type (Min = empty part, Max = filled
// part). Every view asks the store instead of loading the file itself.
#define QTX_FADER_CACHE_SLOTS(X)                                                                                       \
    X(xyLeftMixerMaxImage, setXyLeftMixerMaxImage)                                                                     \
    X(xyRightMixerMaxImage, setXyRightMixerMaxImage)                                                                   \
    X(normalMixerMaxImage, setNormalMixerMaxImage)                                                                     \
    X(shortMixerMaxImage, setShortMixerMaxImage)                                                                       \
    X(xyLeftMixerMinImage, setXyLeftMixerMinImage)                                                                     \
    X(xyRightMixerMinImage, setXyRightMixerMinImage)                                                                   \
    X(normalMixerMinImage, setNormalMixerMinImage)                                                                     \
    X(shortMixerMinImage, setShortMixerMinImage)                                                                       \
    X(xyLeftDetailMaxImage, setXyLeftDetailMaxImage)                                                                   \
    X(xyRightDetailMaxImage, setXyRightDetailMaxImage)                                                                 \
    X(normalDetailMaxImage, setNormalDetailMaxImage)                                                                   \
    X(shortDetailMaxImage, setShortDetailMaxImage)                                                                     \
    X(xyLeftDetailMinImage, setXyLeftDetailMinImage)                                                                   \
    X(xyRightDetailMinImage, setXyRightDetailMinImage)                                                                 \
    X(normalDetailMinImage, setNormalDetailMinImage)                                                                   \
    X(shortDetailMinImage, setShortDetailMinImage)

// Overlays: property, resource, left cap, top cap.
#define QTX_FADER_OVERLAYS(X)                                                                                          \
    X(shadowImage, setShadowImage, "trackfader_shadow.png", 9, 14)                                                     \
    X(highlightImage, setHighlightImage, "trackfader_highlight.png", 18, 0)                                            \
    X(leftShadowImage, setLeftShadowImage, "trackfader_shadow_left.png", 9, 14)                                        \
    X(leftHighlightImage, setLeftHighlightImage, "trackfader_highlight_left.png", 0, 0)                                \
    X(rightShadowImage, setRightShadowImage, "trackfader_shadow_right.png", 9, 14)                                     \
    X(rightHighlightImage, setRightHighlightImage, "trackfader_highlight_right.png", 0, 0)

// Declared for the mixer's group backgrounds; nothing fills them.
#define QTX_GROUP_BACKGROUNDS(X)                                                                                       \
    X(mixer_group_bg_groupbreak_right, setMixer_group_bg_groupbreak_right)                                             \
    X(mixer_group_bg_left, setMixer_group_bg_left)                                                                     \
    X(mixer_group_bg_solobreak_right, setMixer_group_bg_solobreak_right)                                               \
    X(mixer_group_bg_solobreak_solo, setMixer_group_bg_solobreak_solo)                                                 \
    X(mixer_group_bg_solo, setMixer_group_bg_solo)                                                                     \
    X(mixer_group_bg, setMixer_group_bg)                                                                               \
    X(mixer_group_bg_groupbreak_left, setMixer_group_bg_groupbreak_left)                                               \
    X(mixer_group_bg_right, setMixer_group_bg_right)                                                                   \
    X(mixer_group_bg_solobreak_left, setMixer_group_bg_solobreak_left)

// Buttons and cells: property, resource (three carry another name).
#define QTX_BUTTON_IMAGES(X)                                                                                           \
    X(track_effects_button, setTrack_effects_button, "track_effects_button")                                           \
    X(track_effects_button_d, setTrack_effects_button_d, "track_effects_button_d")                                     \
    X(track_effects_dualbutton_left, setTrack_effects_dualbutton_left, "track_effects_dualbutton_left")                \
    X(track_effects_dualbutton_left_d, setTrack_effects_dualbutton_left_d, "track_effects_dualbutton_left_d")          \
    X(track_effects_dualbutton_right, setTrack_effects_dualbutton_right, "track_effects_dualbutton_right")             \
    X(track_effects_dualbutton_right_d, setTrack_effects_dualbutton_right_d, "track_effects_dualbutton_right_d")       \
    X(powerbox_black_sm_wide, setPowerbox_black_sm_wide, "powerbox_black_sm_wide")                                     \
    X(powerbox_black_sm, setPowerbox_black_sm, "powerbox_black_sm")                                                    \
    X(powerbox_black_sm_wide_touch, setPowerbox_black_sm_wide_touch, "powerbox_black_sm_wide_touch")                   \
    X(powerbox_black_sm_touch, setPowerbox_black_sm_touch, "powerbox_black_sm_touch")                                  \
    X(postit, setPostit, "postit")                                                                                     \
    X(postit_touch, setPostit_touch, "postit_touch")                                                                   \
    X(delete_mixer, setDelete_mixer, "delete_mixer")                                                                   \
    X(delete_mixer_press, setDelete_mixer_press, "delete_mixer_press")                                                 \
    X(cue_activate_button, setCue_activate_button, "cue_activate_button")                                              \
    X(cue_activate_button_sel, setCue_activate_button_sel, "cue_activate_button_sel")                                  \
    X(cue_type_tracks, setCue_type_tracks, "cue_type_tracks")                                                          \
    X(cue_type_input, setCue_type_input, "cue_type_input")                                                             \
    X(cue_type_viz, setCue_type_viz, "cue_type_wyg")                                                                   \
    X(cue_type_frozen, setCue_type_frozen, "cue_type_frozen")                                                          \
    X(cue_fadedbox, setCue_fadedbox, "cue_fadedbox")                                                                   \
    X(cue_name_button_hl, setCue_name_button_hl, "cue_name_button")                                                    \
    X(cue_name_button_fade, setCue_name_button_fade, "cue_name_button_hl")

// Holds 54 images: 16 cache slots, 6 overlays, 9 group backgrounds and 23 for buttons and cells. A
// new row in a list brings its accessors and field, and its load step if the list is the overlays
// or the buttons. A new fader type needs more: faderMinImage and faderMaxImage keep their own
// tables, sized by kFaderTypes, and the clear methods name their types one by one.
class QTXFadeImageTest {
public:
    // The one store, made and loaded by the first caller (thread safe).
    static QTXFadeImageTest& sharedFaderImage();

// Turns a row into a getter and setter over the field name##_: the row of postit gives postit()
// and setPostit(image), both working on postit_. The getter returns a reference to the field, so
// one kept across a setter call shows the new image. The setter changes the field alone and tells
// no view to repaint.
#define QTX_PLAIN_PROPERTY(name, setter)                                                                               \
    const Image& name() const                                                                                          \
    {                                                                                                                  \
        return name##_;                                                                                                \
    }                                                                                                                  \
    void setter(const Image& image)                                                                                    \
    {                                                                                                                  \
        name##_ = image;                                                                                               \
    }
// Rows with a resource carry three or five arguments, while QTX_PLAIN_PROPERTY takes two. The dots
// swallow the file name and caps, which only load() needs: the row of shadowImage, with its caps 9
// and 14, shrinks to shadowImage and setShadowImage.
#define QTX_RESOURCE_PROPERTY(name, setter, ...) QTX_PLAIN_PROPERTY(name, setter)
    // Both macros must stay defined until the last list is expanded, because the resource one is
    // replaced by a call of the plain one.
    QTX_FADER_CACHE_SLOTS(QTX_PLAIN_PROPERTY)
    QTX_FADER_OVERLAYS(QTX_RESOURCE_PROPERTY)
    QTX_GROUP_BACKGROUNDS(QTX_PLAIN_PROPERTY)
    QTX_BUTTON_IMAGES(QTX_RESOURCE_PROPERTY)
#undef QTX_RESOURCE_PROPERTY
#undef QTX_PLAIN_PROPERTY

    // The cache slots of a fader type (0..7): its empty-part (Min) and filled-part (Max) look.
    Image& faderMinImage(int faderType);
    // The reference is writable: a look is stored by assigning through it, and a later caller with
    // the same type gets that image. A type outside 0..7 falls back to type 0, so 8 and -1 both
    // give normalMixerMaxImage.
    Image& faderMaxImage(int faderType);
    // Empties the slots of the mixer's fader types (0, 1, 2, 6) or of the detail panel's
    // (3, 4, 5, 7), so that their faders render again at their new size.
    void clearMixerFaderImages();
    // Sets eight slots, Min and Max of four types, to an empty Image; the mixer's slots and the
    // loaded artwork stay as they are. Together the two clear methods cover all sixteen.
    void clearDetailFaderImages();

private:
    // Private, so that other code gets the store through sharedFaderImage, which calls load()
    // right after construction; construction alone loads nothing.
    QTXFadeImageTest();
    // Fills the overlays and button images from their rows. Overlay names include ".png", while
    // button names leave it out because load() passes "png" separately. Mind the similar names:
    // property cue_name_button_hl loads "cue_name_button", and the file "cue_name_button_hl" goes
    // to cue_name_button_fade.
    void load();

// The dots take whatever follows the name, so this one macro fits rows of two, three and five
// arguments. The trailing underscore has to match the one used by the accessors and load().
#define QTX_FIELD(name, ...) Image name##_;
    QTX_FADER_CACHE_SLOTS(QTX_FIELD)
    QTX_FADER_OVERLAYS(QTX_FIELD)
    QTX_GROUP_BACKGROUNDS(QTX_FIELD)
    QTX_BUTTON_IMAGES(QTX_FIELD)
#undef QTX_FIELD
};
