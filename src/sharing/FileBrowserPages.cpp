/*
 * Builds the file server's HTML by joining strings: a public create method puts together the rows
 * of its page and the upload form, and page() sets them into the template read from the HTML
 * folder. Table rows come in two halves, an image cell that opens the row and a text cell that
 * closes it. Folder contents, file dates and the template are read from disk at each call, so
 * nothing is kept between pages but the shared folders and the device's name and address.
 */
#include "sharing/FileBrowserPages.h"

#include "platform/foundation/DeviceModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

namespace {
const QString kInsertionMark = QStringLiteral("<!--Ostrella Content--><!--Ostrella Content-->");
const QString kTemplateName = QStringLiteral("template.html");
const QString kPicturePath = QStringLiteral("/Application Support/Ostrella/HTML/images/");
const QString kDesktopPicture = QStringLiteral("idevice1.png");
const QString kPadPicture = QStringLiteral("idevice2.png");
const QString kFolderPicture = QStringLiteral("main_folder_64.png");
const QString kArchivePicture = QStringLiteral("archive_64.png");
const QString kBackPicture = QStringLiteral("folderup_32.png");
const QString kHiddenEntry = QStringLiteral(".DS_Store");
const QString kBackupType = QStringLiteral("000");
constexpr int kTemplatePieces = 4;

// Ends the row that imageCell() began. Link and text go in as they are, so a caller with a name
// from disk must escape it first.
QString linkCell(const QString& link, const QString& text)
{
    return QStringLiteral("<td valign=\"middle\"><a href=\"%1\">%2</a></td></tr>").arg(link, text);
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A folder path as an absolute link: every component percent-encoded, "/" kept.
QString encodedLink(const QString& path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

// The picture of a file in a folder page, and whether its cell has a space before "/>".
std::pair<QString, bool> pictureFor(const QString& name)
{
    static const QStringList kPictures{"png", "tiff", "tif", "jpg", "jpeg"};
    const QString type = SharedFolders::extension(name);
    if (type == "ostrella")
        return {"document_24.png", true};
    if (type == "qtxfixture")
        return {"qtxfixture.png", true};
    if (kPictures.contains(type))
        return {"imageicon_24.png", true};
    if (type == "rtf" || type == "txt")
        return {"texticon_24.png", false};
    if (type == "pdf")
        return {"icon_pdf_doc_32.png", false};
    return {"generic_doc24.png", false};
}

// Read without the local time zone, whose C library state is not safe to touch off the main
// thread.
QDateTime modificationTimeUTC(const QString& path)
{
    // A failed stat gives 0, which shows as 1970-01-01 00:00:00.
    struct stat status {};
    const qint64 seconds = ::stat(QFile::encodeName(path).constData(), &status) == 0 ? qint64(status.st_mtime) : 0;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QStringList templatePieces(const QString& path)
{
    // An unreadable template leaves an empty text: one empty piece, padded to four below, so the
    // page still holds its title, header and body.
    QFile file(path);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    QStringList pieces = text.split(kInsertionMark);
    // Three marks give the four pieces page() indexes. With five marks there are six pieces, and
    // the two spare ones are joined to the fourth with their marks put back, so the text after the
    // third mark is unchanged.
    while (pieces.size() > kTemplatePieces)
        pieces[kTemplatePieces - 1] += kInsertionMark + pieces.takeAt(kTemplatePieces);
    while (pieces.size() < kTemplatePieces)
        pieces << QString();
    return pieces;
}
} // namespace

FileBrowserPages::FileBrowserPages(SharedFolders folders, QString deviceName, QString deviceAddress)
    : folders_(std::move(folders))
    , deviceName_(std::move(deviceName))
    , deviceAddress_(std::move(deviceAddress))
{
}

QString FileBrowserPages::createBrowseableRootIndex() const
{
    // The link of a shared folder: its path below the home the server serves.
    const auto linkTo
        = [home = QDir(folders_.home())](const QString& folder) { return "/" + home.relativeFilePath(folder) + "/"; };
    QString body = QStringLiteral("Choose a folder to browse<br /><br />");
    body += QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"8\">") + imageCell(kFolderPicture)
        + linkCell(linkTo(folders_.projects()), "Ostrella Projects") + "\n";
    body += imageCell(kFolderPicture) + linkCell(linkTo(folders_.fixtures()), "Fixture Presets");
    body += imageCell(kFolderPicture) + linkCell(linkTo(folders_.images()), "Images");
    body += imageCell(kFolderPicture) + linkCell(linkTo(folders_.documents()), "Other Documents");
    body += QStringLiteral("<tr height=\"20\"><td colspan=\"2\"><hr/></td></tr>") + imageCell(kArchivePicture)
        + linkCell("/archive", "File Archive...") + "</table>\n";
    return page(body + uploadForm());
}

QString FileBrowserPages::createArchiveIndex() const
{
    QString body = backRow();
    body += QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"8\">") + imageCell(kArchivePicture)
        + linkCell("/getarchive", "Download " + QFileInfo(folders_.archive()).fileName()) + "</table>\n";
    return page(body + "<br />" + uploadForm());
}

// A folder that does not exist has no entries and gives a page with an empty table.
QString FileBrowserPages::createBrowseableIndex(const QString& folderPath, const QString& pageFolder) const
{
    QString body = backRow() + "Select a file to download<br /><br />\n"
        + QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"4\">");
    const QDir folder(folderPath);
    // Hidden files are listed, symbolic links are not; the two name tests below then take out
    // .DS_Store and files of the type 000.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        if (name != kHiddenEntry && SharedFolders::extension(name) != kBackupType)
            body += fileRow(folderPath, name, pageFolder);
    }
    return page(body + "</table>" + "<br />" + uploadForm());
}

QString FileBrowserPages::sizeText(qint64 bytes)
{
    // 1536 bytes give 1.5 after five spaces.
    return QString::asprintf("%8.1f", double(bytes) / 1024.0);
}

QString FileBrowserPages::devicePicture(bool onAPad)
{
    return onAPad ? kPadPicture : kDesktopPicture;
}

QString FileBrowserPages::page(const QString& body) const
{
    // The marks take the title, the device header and the body in this order, so a template must
    // be laid out to match.
    const QStringList pieces = templatePieces(folders_.html() + "/" + kTemplateName);
    const QString title = "Ostrella File Browser: " + escaped(deviceName_);
    return pieces[0] + title + pieces[1] + deviceHeader() + pieces[2] + body + pieces[3];
}

QString FileBrowserPages::deviceHeader() const
{
    return "<table>" + imageCell(devicePicture(DeviceModel::isiPad()))
        + QStringLiteral(
            "<td valign=\"middle\">Connected to:<br /><span style=\"color:#000000; font-weight:bold;\">%1</span> "
            "<span style=\"color:#3399FF;\">(%2:8080)</span></td></tr>\n")
              .arg(escaped(deviceName_), escaped(deviceAddress_))
        + "</table>";
}

QString FileBrowserPages::imageCell(const QString& picture, bool spaceBeforeClose) const
{
    // The picture is named by an absolute link that begins with the library folder's last
    // component, so it does not depend on the page's URL.
    const QString source = "/" + QFileInfo(folders_.library()).fileName() + kPicturePath + picture;
    return QStringLiteral("<tr><td valign=\"top\"><img alt=\"\" src=\"%1\"%2/> </td>")
        .arg(source, spaceBeforeClose ? " " : "");
}

QString FileBrowserPages::backRow() const
{
    return QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"4\">") + imageCell(kBackPicture)
        + "<td valign=\"middle\"><a href=\"/\">Back</a></td></tr>\n" + "</table><br />";
}

QString FileBrowserPages::fileRow(const QString& folderPath, const QString& name, const QString& pageFolder) const
{
    // On a page at /Documents/Images the browser resolves "a.png" against /Documents, so the link
    // must be "Images/a.png". At /Documents/Images/ the bare name is enough.
    const QString link = pageFolder.isEmpty() ? name : pageFolder + "/" + name;
    const QFileInfo file(folderPath + "/" + name);
    const auto [picture, spaceBeforeClose] = pictureFor(name);
    const QString date = modificationTimeUTC(file.absoluteFilePath()).toString("yyyy-MM-dd HH:mm:ss") + " +0000";
    // One arg() call with all four values puts them in at once. In a chain of calls, the %20 of an
    // encoded link would be taken for a place marker.
    return imageCell(picture, spaceBeforeClose)
        + QStringLiteral("<td valign=\"middle\"><a href=\"%1\">%2</a>\t\t(%3 Kb, %4)</td></tr>\n")
              .arg(encodedLink(link), escaped(name), sizeText(file.size()), date);
}

QString FileBrowserPages::uploadForm()
{
    // The empty action sends the form to the URL of the page it stands on, and
    // FileServerHTTPConnection picks the upload's folder from that URL and the file's name.
    return QStringLiteral(
        "<form action=\"\" method=\"post\" enctype=\"multipart/form-data\" name=\"form1\" id=\"form1\">"
        "<label>Upload a file "
        "<input type=\"file\" name=\"file\" id=\"file\" />"
        "</label>"
        "<label>"
        "<input type=\"submit\" name=\"button\" id=\"button\" value=\"Upload\" />"
        "</label>"
        "</form>");
}
