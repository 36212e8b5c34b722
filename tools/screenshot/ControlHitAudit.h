#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

// Finds the controls a pointer cannot reach. For every visible, enabled control of a window
// (button, segment, switch, slider, row, text field), the widget that the window's hit test
// finds at the control's centre must be the control or one of its children. A control under a
// layer presented above its own (a popover, a sheet, an alert) is covered on purpose.
class ControlHitAudit {
public:
    struct CoveredControl {
        QString control; // "ParentClass/ControlClass 'title'"
        QString coveredBy;
        QPoint centre; // in window coordinates
    };

    static std::vector<CoveredControl> coveredControls(QWidget& window);
    // "ParentClass/ControlClass", the key a list of known faults names a control by.
    static QString controlKey(const QWidget& control);
};
