/*
 * Asks in action sheets what to add to the show and carries out the answer. showSheet() puts up
 * each question, and the dismiss callback tells them apart by the sheet's localized title, then
 * creates a track or group, starts a cue recording or asks a second question. A new track goes
 * into the group selected at the moment it is created, or to the top level if there is none.
 */
#include "shell/TrackSheets.h"

#include "core/ControllerState.h"
#include "core/OutputCommands.h"
#include "core/TrackListCommands.h"
#include "mixer/TrackListPresenter.h"
#include "patch/NewTrackPatch.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"
#include "screens/MixerScreen.h"
#include "screens/Screens.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"

#include <utility>

namespace {
using Kind = NewTrackPatch::Kind;
using TrackTable = MainWindowScreen::TrackTable;

// The order matches the rows of addListAction(), where the group row is last and may be absent.
enum PickTrackTypeRow { CustomLayoutRow, ColorChangerRow, XYControlRow, GroupRow };
constexpr int kFirstRow = 0;
constexpr int kSecondRow = 1;
// Two rows and the cancel button: the second row records from the input.
constexpr int kAddCueButtonsWithInputRow = 3;
// The colour mode rows name the modes, not words to translate.
const QStringList kColorModeRows{QStringLiteral("RGB"), QStringLiteral("CMY")};

QString text(QLatin1String key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

TrackSheets::TrackSheets(TrackListPresenter& list, View& root, ShowEditing components)
    : list_(list)
    , root_(root)
    , components_(std::move(components))
{
}

void TrackSheets::addListAction()
{
    QStringList rows{text(QLatin1String("Custom Layout")), text(QLatin1String("Color Changer")), text(kXYControlTitle)};
    if (!components_.state.selection.currentSelectedGroup)
        rows << text(kGroupTitle);
    showSheet(text(kPickTrackTypeTitle), rows);
}

// In the view of the list's visible screen, or over the whole window while no list is up.
void TrackSheets::showSheet(const QString& title, const QStringList& rows)
{
    sheet_ = ActionSheet::create(title, this, text(ButtonTitle::kCancel), QString(), rows);
    sheet_->setStyle(ActionSheet::Style::BlackTranslucent);
    const NavigationController* list = list_.navigationController();
    ViewController* visible = list ? list->topViewController() : nullptr;
    // view() is called only on a screen whose view is already loaded, so asking a question does
    // not build one.
    QWidget* view = visible && visible->isViewLoaded() ? visible->view() : &root_;
    sheet_->showInView(view);
}

// Each title is compared with the text it was shown with, so the translations of these titles must
// differ from one another. Indexes other than the rows tested do nothing: for the colour mode 0 is
// RGB, 1 is CMY, and the rest is ignored.
void TrackSheets::actionSheetDidDismissWithButtonIndex(ActionSheet* sheet, int buttonIndex)
{
    const QString title = sheet->title();
    if (title == text(kPickTrackTypeTitle)) {
        pickTrackType(buttonIndex);
    } else if (title == text(kGroupTitle)) {
        if (buttonIndex == kFirstRow)
            createGroup();
    } else if (title == text(kColorModeTitle)) {
        if (buttonIndex == kFirstRow || buttonIndex == kSecondRow)
            createTrack(buttonIndex == kFirstRow ? Kind::RGB : Kind::CMY);
    } else if (title == text(kXYControlTitle)) {
        if (buttonIndex == kFirstRow || buttonIndex == kSecondRow)
            createTrack(buttonIndex == kFirstRow ? Kind::XY : Kind::XYFine);
    } else if (title == text(kAddCueTitle)) {
        addCue(*sheet, buttonIndex);
    }
}

void TrackSheets::pickTrackType(int buttonIndex)
{
    switch (buttonIndex) {
    case CustomLayoutRow:
        createTrack(Kind::CustomLayout);
        break;
    case ColorChangerRow:
        showSheet(text(kColorModeTitle), kColorModeRows);
        break;
    case XYControlRow:
        showSheet(text(kXYControlTitle), {text(QLatin1String("Coarse")), text(QLatin1String("Fine"))});
        break;
    case GroupRow:
        // With a group open the sheet has rows 0 to 2 only, so index 3 is not the group row and
        // must not lead to the group question.
        if (!components_.state.selection.currentSelectedGroup)
            showSheet(text(kGroupTitle), {text(QLatin1String("New Group"))});
        break;
    default:
        break;
    }
}

// Without tracks there is nothing to record from, so the first row records from the input.
void TrackSheets::addCue(const ActionSheet& sheet, int buttonIndex)
{
    // With tracks and three buttons, row 0 records a cue and row 1 records from the input. With
    // tracks and two buttons, index 1 is not an input row and does nothing. Without tracks, only
    // row 0 acts.
    const bool hasTracks = !components_.show.trackItems.empty();
    if (buttonIndex == kFirstRow && hasTracks)
        components_.recordCue();
    else if (buttonIndex == kFirstRow
        || (buttonIndex == kSecondRow && hasTracks && sheet.numberOfButtons() == kAddCueButtonsWithInputRow))
        NotificationCenter::defaultCenter().post(NotificationName::BuildCueSceneFromInput);
}

// Every kind inside a group opens the gap for its entries in every cue: without it the
// entries of the tracks after it would slide onto the wrong tracks.
void TrackSheets::createTrack(Kind kind)
{
    ShowData& show = components_.show;
    const GroupPtr group = components_.state.selection.currentSelectedGroup;
    // The number passed is one more than the count of tracks, so 8 when there are 7. The size of
    // trackItems would not do, because a group is a single entry there.
    const TrackPtr track = NewTrackPatch::makeTrack(kind, show.totalNumberOfTracks() + 1, false, show.trackItems);
    MixerScreen& mixer = *components_.screens.mixer;
    if (group) {
        // The data is extended before the table and the mixer are told, so the last index, size -
        // 1, is the new track's row.
        group->tracks()->push_back(track);
        show.contentSync().addAndShiftMixerContentRight(track);
        list_.insertTrackTableRow(TrackTable::GroupTracks, int(group->tracks()->size()) - 1);
        mixer.addItemForGroup(track, group, true);
    } else {
        show.trackItems.push_back(track);
        show.contentSync().addMixerContentForTrack(track);
        list_.insertTrackTableRow(TrackTable::TracksAndGroups, int(show.trackItems.size()) - 1);
        mixer.addItem(track, true);
    }
    // Both cases end here, after the track has its place in the show, so receivers of the
    // notification at the end find it there.
    show.views().showContentChanged(true);
    components_.output.unSoloAllTracks();
    components_.output.jumpToLastSelectedEditableCue();
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void TrackSheets::createGroup()
{
    components_.trackList.addNewEmptyGroup();
    // The group is added by the controller's command; the tables are read again to show it.
    list_.reloadTrackTables();
}
