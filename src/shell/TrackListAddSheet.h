#pragma once

#include "patch/NewTrackPatch.h"
#include "platform/uikit/ActionSheet.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

// The list's add sheet, "Pick a track type", and the question each choice asks next: the
// colour mode of a colour changer, the resolution of an X/Y control, or a new group (offered
// only at the top level).
class TrackListAddSheet : private ActionSheetDelegate {
public:
    struct Actions {
        std::function<void(NewTrackPatch::Kind)> addTrack;
        std::function<void()> addGroup;
    };
    static constexpr QLatin1String kTitle{"Pick a track type"};

    explicit TrackListAddSheet(Actions actions);
    ~TrackListAddSheet() override;

    void show(QWidget* inView, bool groupOpen);
    ActionSheet* sheet() const { return sheet_.get(); }

private:
    enum class Step { PickType, ColorMode, XYControl, Group };

    void ask(Step step, const QString& title, const QStringList& choices);
    void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) override;
    void pickType(int choice);

    Actions actions_;
    std::shared_ptr<ActionSheet> sheet_;
    Step step_ = Step::PickType;
    QPointer<QWidget> view_;
};
