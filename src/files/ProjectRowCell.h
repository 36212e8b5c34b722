#pragma once

#include "platform/uikit/TableViewCell.h"

class ImageView;

// A row of a file list: an icon, the file's name and, for projects, the day it was written
// at the right end.
class ProjectRowCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;
    // The icon of a project's row in Open and Save.
    static constexpr QLatin1String kProjectImage{"ostrella_doc48.png"};
    static constexpr int kDateLabelTag = 1333;
    static constexpr QSize kDateLabelSize{125, 24};

    ProjectRowCell(
        const QString& reuseIdentifier, const QString& imageName, const QString& text, int height = kRowHeight);

    // Empty for no date label.
    void setDateText(const QString& text);
    QString dateText() const;

protected:
    void layoutSubviews() override;

private:
    ImageView* imageView_;
    Label* dateLabel_ = nullptr;
};
