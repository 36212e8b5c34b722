/*
 * Hands out the installed presenter, or one shared overlay presenter, built on first use, when
 * none is installed.
 */
#include "platform/uikit/AlertPresenter.h"

#include "platform/uikit/OverlayAlertPresenter.h"

namespace {
AlertPresenter* installed = nullptr;
}

AlertPresenter& AlertPresenter::current()
{
    static OverlayAlertPresenter overlay;
    return installed ? *installed : overlay;
}

void AlertPresenter::setCurrent(AlertPresenter* presenter)
{
    installed = presenter;
}
