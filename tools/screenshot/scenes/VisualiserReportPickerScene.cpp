/*
 * Registers a scene that first writes sample projects to disk, then opens the add menu and selects
 * the row leading to the report picker. The files go into the visualiser folder of the standard
 * data home, and nothing here removes them afterwards.
 */
#include "../ScreenshotScene.h"
#include "platform/foundation/DataHome.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/MainWindow.h"
#include "shell/ToolbarMenus.h"
#include "widgets/GroupedTableView.h"

#include <QDir>
#include <QFile>
#include <QImage>

// The visualiser report picker, reached from the add menu's "From WYSIWYG" row, listing the
// projects whose reports and pictures were uploaded.
namespace {
constexpr int kFromWYSIWYGRow = 2;

void uploadReport(const QString& project)
{
    // The project name serves as both folder and report name: "Studio B" gives Studio B/Studio
    // B.txt, with wash.png beside it.
    const QString folder = QDir(DataHome::standard().visualiser()).filePath(project);
    QDir().mkpath(folder);
    QImage wash(64, 48, QImage::Format_RGB32);
    wash.fill(Qt::blue);
    wash.save(QDir(folder).filePath(QStringLiteral("wash.png")));
    QFile report(QDir(folder).filePath(project + QStringLiteral(".txt")));
    // WriteOnly truncates, so a repeat run replaces the report. Its Image column names the picture
    // saved above, so the two names must stay the same.
    if (report.open(QIODevice::WriteOnly))
        report.write("Image\tFixture\tPosition\tUnit\tChannel\r\nwash.png\tWash\tTruss 1\t1\t4\r\n");
}

const ScreenshotSceneRegistration kVisualiserReportPicker({QStringLiteral("visualiser-report-picker"),
    QStringLiteral("Colour and Movers"), [](ScreenshotStage& stage) -> QWidget* {
        // The projects are written before the menu opens so that they exist when the picker
        // appears.
        for (const QString& project :
            {QStringLiteral("Festival Main Stage"), QStringLiteral("Studio B"), QStringLiteral("Winter Concert")})
            uploadReport(project);
        AddMenuPresenter& add = *stage.console.menus().addMenu.get();
        add.masterAddAction();
        if (add.addMenu())
            add.addMenu()->tableView()->selectRow(ControlsAddMenuTableView::NewCue, kFromWYSIWYGRow);
        return nullptr;
    }});
} // namespace
