/*
 * Makes and loads the shared store, and maps a fader type to its two cache slots. faderMinImage
 * and faderMaxImage return references to the fields, which lets the clear methods empty slots by
 * assigning through them.
 */
#include "widgets/QTXFadeImageTest.h"

namespace {
constexpr int kFaderTypes = 8;
}

QTXFadeImageTest& QTXFadeImageTest::sharedFaderImage()
{
    // A function-local static is made once, with concurrent first callers waiting for it.
    static QTXFadeImageTest* store = [] {
        auto* made = new QTXFadeImageTest;
        made->load();
        return made;
    }();
    return *store;
}

QTXFadeImageTest::QTXFadeImageTest() = default;

void QTXFadeImageTest::load()
{
// Each overlay row becomes one assignment with its two caps passed to stretchable; the field is
// written directly, so the row's setter is ignored.
#define QTX_LOAD_OVERLAY(name, setter, resource, leftCap, topCap)                                                      \
    name##_ = Image::named(resource).stretchable(leftCap, topCap);
    QTX_FADER_OVERLAYS(QTX_LOAD_OVERLAY)
#undef QTX_LOAD_OVERLAY
#define QTX_LOAD_FILE(name, setter, resource) name##_ = Image::fromBundle(resource, QStringLiteral("png"));
    QTX_BUTTON_IMAGES(QTX_LOAD_FILE)
#undef QTX_LOAD_FILE
}

Image& QTXFadeImageTest::faderMinImage(int faderType)
{
    // The fader type is the index, so the order matters: 0 to 2 are the mixer's, 3 to 5 the detail
    // panel's, 6 the short mixer and 7 the short detail. The Max table must keep the same order.
    Image* cache[kFaderTypes]
        = {&normalMixerMinImage_, &xyLeftMixerMinImage_, &xyRightMixerMinImage_, &normalDetailMinImage_,
            &xyLeftDetailMinImage_, &xyRightDetailMinImage_, &shortMixerMinImage_, &shortDetailMinImage_};
    return *cache[faderType >= 0 && faderType < kFaderTypes ? faderType : 0];
}

Image& QTXFadeImageTest::faderMaxImage(int faderType)
{
    Image* cache[kFaderTypes]
        = {&normalMixerMaxImage_, &xyLeftMixerMaxImage_, &xyRightMixerMaxImage_, &normalDetailMaxImage_,
            &xyLeftDetailMaxImage_, &xyRightDetailMaxImage_, &shortMixerMaxImage_, &shortDetailMaxImage_};
    return *cache[faderType >= 0 && faderType < kFaderTypes ? faderType : 0];
}

void QTXFadeImageTest::clearMixerFaderImages()
{
    for (int type : {0, 1, 2, 6})
        faderMinImage(type) = faderMaxImage(type) = Image();
}

void QTXFadeImageTest::clearDetailFaderImages()
{
    for (int type : {3, 4, 5, 7})
        faderMinImage(type) = faderMaxImage(type) = Image();
}
