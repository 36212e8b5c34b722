/*
 * Checks how a flat list of fixture entries becomes manufacturer, model and file levels, and how a
 * search picks from it. Both tests query one constant model of six entries, so neither can disturb
 * the other. Results are reduced to their paths, which lets a single comparison show order and
 * duplicates.
 */
#include "patch/FixtureBrowserModel.h"

#include <gtest/gtest.h>

namespace {
QStringList pathsOf(const std::vector<FixtureIndexEntry>& entries)
{
    QStringList paths;
    for (const FixtureIndexEntry& entry : entries)
        paths << entry.path;
    return paths;
}

// Factory and user entries, with a model name shared by two manufacturers.
const FixtureBrowserModel kModel({
    {"/f/quill/spot/a.qtxfixture", "Quillbeam", "Spot", "Factory"},
    {"/f/chauvel/par/b.qtxfixture", "chauvel", "Par", "Factory"},
    {"/u/c.qtxfixture", "Quillbeam", "Spot", "User"},
    {"/u/d.qtxfixture", "Quillbeam", "wash", "User"},
    {"/u/e.qtxfixture", "Arden", "Spot", "User"},
    {"/u/c.qtxfixture", "Quillbeam", "Spot", "User"},
});
} // namespace

TEST(FixtureBrowserModel, ListsEachNameOnceSortedWithoutRegardToCase)
{
    EXPECT_EQ(kModel.manufacturers(), QStringList({"Arden", "chauvel", "Quillbeam"}));
    EXPECT_EQ(kModel.models("Quillbeam"), QStringList({"Spot", "wash"}));
    // Names are merged but entries are not: /u/c.qtxfixture was given twice and comes back twice.
    EXPECT_EQ(pathsOf(kModel.fixtures("Quillbeam", "Spot")),
        QStringList({"/f/quill/spot/a.qtxfixture", "/u/c.qtxfixture", "/u/c.qtxfixture"}));
    EXPECT_EQ(pathsOf(kModel.fixtures("Arden", "Spot")), QStringList({"/u/e.qtxfixture"}));
    EXPECT_TRUE(FixtureBrowserModel().manufacturers().isEmpty());
}

TEST(FixtureBrowserModel, SearchMatchesManufacturerOrModelInAnyCaseByPath)
{
    const struct {
        QString text;
        QStringList paths;
    } cases[] = {
        {"CHAU", {"/f/chauvel/par/b.qtxfixture"}},
        {"WaSh", {"/u/d.qtxfixture"}},
        {"spot", {"/f/quill/spot/a.qtxfixture", "/u/c.qtxfixture", "/u/c.qtxfixture", "/u/e.qtxfixture"}},
        {"nothing", {}},
        {"", {}},
    };
    // The spot case shows the order by path: the second /u/c entry follows /u/e in the model but
    // precedes it in the result.
    for (const auto& c : cases)
        EXPECT_EQ(pathsOf(kModel.search(c.text)), c.paths) << c.text.toStdString();
    // Rows name the file without its extension.
    EXPECT_EQ(FixtureBrowserModel::fileTitle("/u/My Par.qtxfixture"), "My Par");
    // Only the last suffix goes, so the dot inside v1.2 stays.
    EXPECT_EQ(FixtureBrowserModel::fileTitle("/u/Wash v1.2.qtxfixture"), "Wash v1.2");
}
