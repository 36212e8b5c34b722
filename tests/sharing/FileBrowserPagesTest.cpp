/*
 * Builds the file browser's HTML pages straight from the page class, without a running server, and
 * looks for exact pieces of markup. The fixture's folders supply the files and the template, so
 * each test writes what it needs before asking for a page. The last test needs no folders and
 * checks the static choices between pad and desktop.
 */
#include "sharing/FileBrowserPages.h"

#include "FileServerFixture.h"
#include "sharing/FileServer.h"

namespace {
class FileBrowserPagesTest : public FileServerFixture {
protected:
    // The angle brackets in the name show whether it is escaped where it enters a page.
    FileBrowserPages pages_{folders_, "Stage <Desk>", "127.0.0.1"};
};

TEST_F(FileBrowserPagesTest, FolderPageRowsEscapeAndSkipBackups)
{
    write(folders_.documents() + "/plan.pdf", QByteArray(1536, 'x'));
    write(folders_.documents() + "/backup.000");
    // One name, two encodings: the link target is percent-encoded (%3C for <), while the visible
    // text uses HTML entities (&lt;).
    write(folders_.documents() + "/<b>&\"x.txt");
    QDir().mkpath(folders_.documents() + "/Sub");
    const QString page = pages_.createBrowseableIndex(folders_.documents());

    // 1536 bytes / 1024 = 1.5, padded on the left to eight characters so that sizes line up.
    EXPECT_TRUE(page.contains("<a href=\"plan.pdf\">plan.pdf</a>\t\t(     1.5 Kb, ")) << page.toStdString();
    EXPECT_TRUE(page.contains("src=\"/Library/Application Support/Ostrella/HTML/images/icon_pdf_doc_32.png\"/> </td>"));
    EXPECT_TRUE(page.contains("<a href=\"%3Cb%3E%26%22x.txt\">&lt;b&gt;&amp;&quot;x.txt</a>"));
    EXPECT_FALSE(page.contains("backup.000"));
    EXPECT_FALSE(page.contains("Sub"));
    EXPECT_EQ(FileBrowserPages::sizeText(1536), "     1.5");
}

TEST_F(FileBrowserPagesTest, PagesFillTheTemplateAndEndWithTheUploadForm)
{
    // The template has this pair three times, and each place gets its own content: the title text,
    // then markup beginning with a table, then the part that ends with the upload form.
    const QString mark = "<!--Ostrella Content--><!--Ostrella Content-->";
    write(folders_.html() + "/template.html",
        ("<title>" + mark + "</title><h1>" + mark + "</h1><div>" + mark + "</div>").toUtf8());
    const QString root = pages_.createBrowseableRootIndex();
    EXPECT_TRUE(root.startsWith("<title>Ostrella File Browser: Stage &lt;Desk&gt;</title><h1><table>"));
    EXPECT_TRUE(root.contains("<a href=\"/Documents/\">Other Documents</a>"));
    EXPECT_TRUE(root.contains("(127.0.0.1:8080)"));
    EXPECT_TRUE(root.contains("/Application Support/Ostrella/HTML/images/idevice1.png")) << "a desktop, not a pad";
    EXPECT_TRUE(root.endsWith("</form></div>"));
    EXPECT_TRUE(pages_.createArchiveIndex().contains("<a href=\"/getarchive\">Download OstrellaArchive.zip</a>"));

    QFile::remove(folders_.html() + "/template.html");
    // Without a template the page is still made; its content simply starts with the title text.
    EXPECT_TRUE(pages_.createBrowseableRootIndex().startsWith("Ostrella File Browser: "));
    // A folder that does not exist gives a page with an empty table.
    EXPECT_TRUE(pages_.createBrowseableIndex(folders_.documents() + "/missing")
                    .contains("<table border=\"0\" cellspacing=\"0\" cellpadding=\"4\"></table>"));
}

// A pad shows its own picture and is advertised under its own type; a desktop the other.
TEST(FileServerDeviceTest, APadAndADesktopAreToldApartInThePagesAndTheAdvertisement)
{
    EXPECT_EQ(FileBrowserPages::devicePicture(true), "idevice2.png");
    EXPECT_EQ(FileBrowserPages::devicePicture(false), "idevice1.png");
    EXPECT_EQ(FileServer::serviceType(true), "_qtxostrellaipadhttp._tcp");
    EXPECT_EQ(FileServer::serviceType(false), "_qtxhttp._tcp");
}
} // namespace
