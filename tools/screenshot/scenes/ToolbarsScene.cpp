#include "../ScreenshotScene.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "engine/OutputEngine.h"
#include "platform/uikit/SegmentedControl.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarMenus.h"
#include "widgets/PopoverHost.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <memory>

// The master toolbar in mixer mode with the master level popover open, above the same bar in
// stacks mode with the output blacked out.
namespace {
constexpr int kStacksSegment = 1;
constexpr int kMixerStripHeight = 180;
constexpr int kGap = 8;

std::unique_ptr<QLabel> composite;

QWidget* prepare(ScreenshotStage& stage)
{
    MainWindow& window = stage.window;
    OutputController& output = stage.controller.output();
    // Whatever an earlier scene left in the settings, the mixer bar shows the output on.
    if (!stage.controller.engine().state().outputEnabled)
        output.blackoutAction();
    stage.console.menus().toolbar->masterLevelAction();
    QApplication::processEvents();
    const QPixmap mixer = window.window()->grab(QRect(0, 0, window.window()->width(), kMixerStripHeight));
    window.popovers().dismiss(false);
    // The operator's path: the selector's stacks segment runs the mode change.
    SegmentedControl* selector = window.masterToolbar()->masterSegmentedControl();
    selector->setSelectedSegmentIndex(kStacksSegment);
    emit selector->valueChanged();
    output.blackoutAction();
    QApplication::processEvents();
    const QPixmap stacks = window.masterToolbar()->grab();

    QPixmap both(mixer.width(), mixer.height() + kGap + stacks.height());
    both.fill(Qt::black);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, mixer);
    painter.drawPixmap(0, mixer.height() + kGap, stacks);
    painter.end();
    composite = std::make_unique<QLabel>();
    composite->setPixmap(both);
    composite->resize(both.size());
    return composite.get();
}

const ScreenshotSceneRegistration kToolbars({QStringLiteral("toolbars"), QStringLiteral("Colour and Movers"), prepare});
} // namespace
