#pragma once

#include "mixer/MixerView.h"
#include "mixer/TrackListHost.h"
#include "mixer/TrackListPresenter.h"
#include "platform/uikit/View.h"

#include <QString>

#include <vector>

// The window as the track list sees it: a window with the list button to open from, and a record of the group
// toolbar's title and slides and of the edit mode asked for. Edit mode reaches the mixer and
// the list as the window's Edit and Done buttons pass it on.
class FakeTrackListHost final : public TrackListHost {
public:
    static constexpr QRect kWindowFrame{0, 0, 1024, 768};
    static constexpr QRect kListButtonFrame{0, 0, 44, 44};

    struct Slide {
        bool in;
        double seconds;
    };

    explicit FakeTrackListHost(MixerView& mixer)
        : mixer_(mixer)
    {
        button.setParent(&window);
        button.setFrame(kListButtonFrame);
    }
    void setList(TrackListPresenter& list) { list_ = &list; }

    QWidget* listButton() const override { return const_cast<View*>(&button); }
    void enterEditMode() override { setEditMode(true); }
    void endEditMode() override { setEditMode(false); }
    void setGroupTitle(const QString& title) override { groupTitle = title; }
    void slideGroupToolbar(bool in, double seconds) override
    {
        slides.push_back({in, seconds});
        groupToolbarShown = in;
    }
    void presentAddSheet() override { ++addSheetsPresented; }

    View window{kWindowFrame};
    View button;
    QString groupTitle;
    std::vector<Slide> slides;
    bool groupToolbarShown = false;
    int addSheetsPresented = 0;

private:
    void setEditMode(bool editing)
    {
        mixer_.setIsInEditMode(editing);
        if (list_)
            list_->setListEditing(editing);
    }

    MixerView& mixer_;
    TrackListPresenter* list_ = nullptr;
};
