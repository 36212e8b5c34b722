/*
 * The route tests call a connection's httpResponse directly with a method and a raw, still encoded
 * target, then inspect the answer's status, text, kind or file path. Files are first written into
 * the fixture's shared folders, so an answer can be compared with what is on disk. One connection
 * serves a whole test and remembers the last list asked for, so the order of requests matters
 * where a delete answers with a list. The query decoder is tested at the end without a fixture.
 */
#include "FileServerFixture.h"
#include "sharing/FileSharingNotifications.h"
#include "sharing/QueryString.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

namespace {
QString body(const HTTPResponse& response)
{
    return QString::fromUtf8(response.data);
}

class FileServerRoutesTest : public FileServerFixture {
protected:
    // The last argument says that no body came with the request, so even the POST routes here take
    // their parameters from the query string.
    HTTPResponse get(const QByteArray& uri, const QByteArray& method = "GET")
    {
        return connection_->httpResponse(method, uri, false);
    }

    // The files are mixed on purpose: b.jpeg, letter.rtf and .DS_Store each show up in some
    // answers and must stay out of others.
    void fillShares()
    {
        write(folders_.projects() + "/show.ostrella");
        write(folders_.fixtures() + "/wash.qtxfixture");
        write(folders_.images() + "/a.jpg");
        write(folders_.images() + "/b.jpeg");
        write(folders_.documents() + "/notes.txt");
        write(folders_.documents() + "/letter.rtf");
        write(folders_.documents() + "/.DS_Store");
        QDir().mkpath(folders_.visualiser() + "/Gig");
    }

    // The base fixture is complete when this initializer runs, so its connection() can be called
    // here. GoogleTest builds a new fixture object for each test, so no remembered list passes
    // from one test to another.
    std::unique_ptr<FileServerHTTPConnection> connection_ = connection();
};

TEST_F(FileServerRoutesTest, ListRoutesMatchTheWholeTargetExactly)
{
    fillShares();
    // The combined list runs projects, fixtures, images, documents. It leaves out b.jpeg, which
    // the images list does show, and letter.rtf is missing from both lists that cover documents.
    const struct {
        QByteArray uri;
        QString list;
    } cases[] = {
        {"/list?type=all", "show.ostrella\nwash.qtxfixture\na.jpg\nnotes.txt\n"},
        {"/list?type=projects", "show.ostrella\n"},
        {"/list?type=fixtures", "wash.qtxfixture\n"},
        {"/list?type=images", "a.jpg\nb.jpeg\n"},
        {"/list?type=docs", "notes.txt\n"},
        {"/list?type=wysiwyg", "Gig\n"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(body(get(each.uri)), each.list) << each.uri.constData();

    // One more parameter makes the target differ from the route, so an HTML page comes back
    // instead of the plain list.
    const HTTPResponse extra = get("/list?type=all&x=1");
    EXPECT_EQ(extra.contentType, "text/html; charset=utf-8");
    EXPECT_FALSE(body(extra).contains("show.ostrella"));
}

TEST_F(FileServerRoutesTest, EmptyListsAndRefusedTargetsAnswerNotFound)
{
    // The shares are not filled here, so the projects list is empty and counts as not found.
    // Folder names are case-sensitive: "Documents" is refused where "documents" below is accepted.
    for (const QByteArray uri : {"/list?type=projects", "/deviceinfo", "/Library/", "/Library/Application%20Support/",
             "/getpath?folder=Documents", "/requp?file=a.rtf", "/list_wysiwyg?project=..", "/getpath"})
        EXPECT_TRUE(get(uri).isNotFound()) << uri.constData();
    EXPECT_EQ(body(get("/getpath?folder=documents")), "Documents");
    EXPECT_EQ(body(get("/getpath?folder=library")), "Library");
}

TEST_F(FileServerRoutesTest, DeleteRemovesOnlyAllowedTypesByPostAndAnswersTheLastList)
{
    fillShares();
    EXPECT_EQ(get("/delete?file=notes.txt").status, 405u);
    EXPECT_TRUE(QFile::exists(folders_.documents() + "/notes.txt"));

    // letter.rtf exists but its type may not be deleted, and the answer is the same as for
    // missing.pdf, which is not there at all.
    EXPECT_TRUE(get("/delete?file=letter.rtf", "POST").isNotFound());
    EXPECT_TRUE(QFile::exists(folders_.documents() + "/letter.rtf"));
    EXPECT_TRUE(get("/delete?file=missing.pdf", "POST").isNotFound());
    // Names are judged after decoding: "..%2Fsecret.txt" becomes "../secret.txt" and "%2E%2E"
    // becomes "..".
    for (const QByteArray uri : {"/delete?file=..%2Fsecret.txt", "/delete?file=%2E%2E", "/delete?file="})
        EXPECT_TRUE(get(uri, "POST").isNotFound()) << uri.constData();

    // A fresh connection answers the list of all files.
    EXPECT_EQ(body(get("/delete?file=notes.txt", "POST")), "show.ostrella\nwash.qtxfixture\na.jpg\n");
    get("/list?type=images");
    // The images request before this changed the remembered list, so the same kind of delete now
    // answers with the images that are left instead of all files.
    EXPECT_EQ(body(get("/delete?file=a.jpg", "POST")), "b.jpeg\n");
    EXPECT_EQ(connection_->currentBrowseType(), 3);
}

TEST_F(FileServerRoutesTest, UploadChecksAndVisualiserFolders)
{
    fillShares();
    EXPECT_EQ(body(get("/requp?file=new.png")), "upreq_allowed");
    EXPECT_EQ(body(get("/requp?file=a.jpg")), "upreq_fileexists");
    EXPECT_EQ(body(get("/requp?file=pack.zip")), "upreq_allowed");

    // Creating a folder changes the disk, so GET is refused. "Show%201" decodes to "Show 1", and
    // the second POST finds the folder made by the first.
    EXPECT_EQ(get("/requp_wysiwyg?project=Show%201").status, 405u);
    EXPECT_EQ(body(get("/requp_wysiwyg?project=Show%201", "POST")), "upreq_foldercreated");
    EXPECT_TRUE(QFileInfo(folders_.visualiser() + "/Show 1").isDir());
    EXPECT_EQ(body(get("/requp_wysiwyg?project=Show%201", "POST")), "upreq_folderexists");
    EXPECT_TRUE(get("/requp_wysiwyg?project=..%2F..%2Fx", "POST").isNotFound());

    write(folders_.visualiser() + "/Gig/plan.pdf");
    write(folders_.visualiser() + "/Gig/plan.ostrella");
    // The project file lies in the same folder as plan.pdf but is left out of the list.
    EXPECT_EQ(body(get("/list_wysiwyg?project=Gig")), "plan.pdf\n");
}

TEST_F(FileServerRoutesTest, ServesSharedFilesAndFolderPagesOnly)
{
    fillShares();
    // These files really exist, so a not-found answer for them below shows a refusal and not mere
    // absence.
    write(folders_.library() + "/Preferences/settings.plist", "secret settings");
    write(folders_.library() + "/Keychain/Passwords.json", "secret");
    QTemporaryDir outside;
    write(outside.path() + "/private.txt", "outside");
    // Both links have a path inside Documents but lead outside the home folder, one to a file and
    // one to a folder, so checking the path's text alone would not stop them.
    QFile::link(outside.path() + "/private.txt", folders_.documents() + "/link.txt");
    QFile::link(outside.path(), folders_.documents() + "/outside");

    const HTTPResponse file = get("/Documents/Ostrella/show.ostrella");
    EXPECT_EQ(file.kind, HTTPResponse::Kind::File);
    // Each entry names its file twice, once in the link's target and once in its text, so one file
    // gives a count of 2.
    EXPECT_EQ(body(get("/Documents/")).count("notes.txt"), 2);
    EXPECT_TRUE(body(get("/Documents")).contains("letter.rtf"));
    EXPECT_FALSE(body(get("/Documents/")).contains(".DS_Store"));
    EXPECT_TRUE(body(get("/")).contains("Ostrella Projects"));
    // A missing folder below Documents still gets a page with the prompt, not a not-found answer.
    EXPECT_TRUE(body(get("/Documents/nothing-here/")).contains("Select a file to download"));

    // The same climb is spelled with plain dots, encoded dots and encoded slashes, since a check
    // made before decoding would miss some of them.
    for (const QByteArray uri :
        {"/Library/Preferences/settings.plist", "/Library/Preferences/", "/Library", "/Library/Keychain/Passwords.json",
            "/Documents/../Library/Preferences/settings.plist", "/Documents/%2e%2e/Library/Preferences/settings.plist",
            "/Documents/%2E%2E%2FLibrary%2FKeychain%2FPasswords.json", "/Documents/..%2f..%2f..%2fetc/passwd",
            "/%2e%2e/%2e%2e/etc/passwd", "/Documents/link.txt", "/Documents/outside/private.txt", "/Documents/outside/",
            "/Documents/%00x", "/.", "/Documents/../"})
        EXPECT_TRUE(get(uri).isNotFound()) << uri.constData();
}

// A folder page reached without the final "/" stands one level above its files: each link,
// resolved against the page's URL as a browser does, must still lead to its file.
TEST_F(FileServerRoutesTest, FolderPageLinksLeadToTheirFilesWithOrWithoutTheFinalSlash)
{
    fillShares();
    const QRegularExpression link("<a href=\"([^\"]*)\">show.ostrella</a>");
    for (const QByteArray page : {"/Documents/Ostrella/", "/Documents/Ostrella", "/Documents%2FOstrella"}) {
        const QRegularExpressionMatch found = link.match(body(get(page)));
        ASSERT_TRUE(found.hasMatch()) << page.constData();
        // From "/Documents/Ostrella" a bare "show.ostrella" would resolve to
        // "/Documents/show.ostrella", and from "/Documents%2FOstrella", a single segment to a
        // browser, to "/show.ostrella". The host is a placeholder that is removed again before the
        // request.
        const QUrl target = QUrl("http://console" + page).resolved(QUrl(found.captured(1)));
        const HTTPResponse file = get(target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
        EXPECT_EQ(file.kind, HTTPResponse::Kind::File)
            << page.constData() << " links to " << target.path().toStdString();
        EXPECT_EQ(file.filePath, folders_.projects() + "/show.ostrella") << page.constData();
    }
}

TEST(QueryStringTest, DecodesQueriesAndRouteParameters)
{
    // A pair is split at its first "=", so b keeps "c=d". A key without "=" is present but has no
    // value, and %C3%A9 is two UTF-8 bytes that make one letter.
    const QueryString::Dictionary query = QueryString::dictionaryByDecodingQueryString("/x?a=1&b=c=d&flag&n=%C3%A9");
    EXPECT_EQ(query.at("a"), QString("1"));
    EXPECT_EQ(query.at("b"), QString("c=d"));
    EXPECT_EQ(query.at("flag"), std::nullopt);
    EXPECT_EQ(query.at("n"), QString::fromUtf8("é"));
    EXPECT_TRUE(QueryString::dictionaryByDecodingQueryString("/x?").empty());
    // Unlike the dictionary, routeParameter ends the value at a second "=", so "=junk" is dropped.
    EXPECT_EQ(QueryString::routeParameter("/delete?file=a%20b.pdf=junk", "file"), QString("a b.pdf"));
    EXPECT_EQ(QueryString::routeParameter("/delete?name=a.pdf", "file"), std::nullopt);
    EXPECT_EQ(QueryString::routeParameter("/delete", "file"), std::nullopt);
}
} // namespace
