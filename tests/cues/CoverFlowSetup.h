#pragma once

#include "ScreensOnTheDesk.h"
#include "cues/CoverFlowPresenter.h"
#include "platform/security/PasswordBackend.h"
#include "show/QTXOstrellaCue.h"
#include "show/ShowData.h"

#include <memory>

// What every cover flow test starts from: the screens on the desk handed to the presenter, its
// lock on the test's password file, and six cues named "Cue 1" to "Cue 6". Returns the desk.
inline ScreensOnTheDesk* setUpCoverFlow(CoverFlowPresenter& presenter, PasswordBackend& passwords, ShowData& show)
{
    constexpr int kCues = 6;
    auto owned = std::make_unique<ScreensOnTheDesk>();
    ScreensOnTheDesk* desk = owned.get();
    presenter.setScreenList(std::move(owned));
    presenter.setPasswordStore(passwords);
    for (int index = 0; index < kCues; ++index) {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setName(QStringLiteral("Cue %1").arg(index + 1));
        show.cueScenes.push_back(cue);
    }
    return desk;
}
