#pragma once

#include "files/DocumentViewController.h"

// The console's user manual, shipped with it, in the document viewer.
class UserManualViewController : public DocumentViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kManualResource{"Ostrella User Manual m.pdf"};

    explicit UserManualViewController(QObject* parent = nullptr);
    static QString manualPath();

protected:
    void loadView() override;
};
