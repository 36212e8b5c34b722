#pragma once

#include "core/ExternalFileIntake.h"
#include "platform/uikit/ViewController.h"

class BarButtonItem;
class Button;
class ImageView;
class Label;

// The small panel shown after another application handed a file over: it names the file as
// stored, and offers to open it now (OK), to keep it for later (Cancel) or to throw it away
// (the trash button).
class ExternalFileOpenViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QSize kPanelSize{540, 420};
    static constexpr QLatin1String kProjectMessage{"Ostrella has added the selected project as:"};
    static constexpr QLatin1String kFixtureMessage{"Ostrella has added the selected fixture as:"};
    static constexpr QLatin1String kDocumentMessage{"Ostrella has added the selected document as:"};
    static constexpr QLatin1String kOpenNowMessage{"Would you like to open it now?"};

    explicit ExternalFileOpenViewController(const ExternalFileIntake::Stored& stored, QObject* parent = nullptr);

    Button* okButton() const { return okButton_; }
    Button* cancelButton() const { return cancelButton_; }
    BarButtonItem* trashButton() const { return trashButton_; }
    Label* messagelabel1() const { return messagelabel1_; }
    Label* messagelabel2() const { return messagelabel2_; }
    Label* filenameLabel() const { return filenameLabel_; }

    static QString messageFor(ExternalFileIntake::Kind kind);
    static QString iconFor(ExternalFileIntake::Kind kind);

protected:
    void loadView() override;

private:
    Label* addLabel(View* root, int y, int height, const QFont& font, const QString& text);

    ExternalFileIntake::Stored stored_;
    Button* okButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    BarButtonItem* trashButton_ = nullptr;
    Label* messagelabel1_ = nullptr;
    Label* messagelabel2_ = nullptr;
    Label* filenameLabel_ = nullptr;
    ImageView* iconView_ = nullptr;
};
