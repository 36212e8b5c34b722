/*
 * Checks the resources kept in the source tree: that generating them anew gives the same files
 * byte for byte, that the fixture presets can be read and match their folder names, and that the
 * example projects open with consistent cues and tracks. The helpers list a folder as relative
 * paths and read whole files, so two trees can be compared whatever their roots. The preset and
 * project tests gather types into sets over all files, so their closing checks concern the
 * collection and not a single file.
 */
#include "ResourceGenerator.h"
#include "show/KVDMXFixturePreset.h"
#include "show/ProjectFile.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <set>

namespace {
const QString kResources = QStringLiteral(OSTRELLA_SOURCE_RESOURCES);

// QDirIterator promises no order; sorting lets two listings be compared with ==.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(Resources, TheShippedFilesAreWhatTheirSourcesGenerate)
{
    QTemporaryDir generated;
    QString error;
    ASSERT_TRUE(ResourceGenerator::generate(QStringLiteral(OSTRELLA_RESOURCE_SOURCES), generated.path(), &error))
        << error.toStdString();
    for (const char* folder : {ResourceGenerator::kFixturesFolder, ResourceGenerator::kProjectsFolder}) {
        const QString shipped = kResources + "/" + folder;
        const QStringList files = filesBelow(shipped);
        // Without this, two empty folders would compare equal and the loop below would check
        // nothing.
        ASSERT_FALSE(files.isEmpty());
        // Comparing the whole lists catches a file missing on either side, which the loop over the
        // shipped files alone would not tell apart from changed content.
        EXPECT_EQ(filesBelow(generated.path() + "/" + folder), files) << "run make resources";
        for (const QString& file : files)
            EXPECT_EQ(contentOf(generated.path() + "/" + folder + "/" + file), contentOf(shipped + "/" + file))
                << file.toStdString() << ": run make resources";
    }
}

TEST(Resources, FactoryLibraryCoversEveryFixtureTypeAndColourMode)
{
    std::set<int> types;
    std::set<int> colourModes;
    const QString root = kResources + "/" + ResourceGenerator::kFixturesFolder;
    for (const QString& file : filesBelow(root)) {
        const auto preset = KVDMXFixturePreset::readFile(root + "/" + file);
        ASSERT_TRUE(preset) << file.toStdString();
        const QStringList parts = file.split('/');
        ASSERT_EQ(parts.size(), 3) << "manufacturer/model/file";
        EXPECT_EQ(preset->manufacturerName(), parts[0]);
        EXPECT_EQ(preset->modelName(), parts[1]);
        // A preset without a type counts as 0, which is not in the expected set, so the check at
        // the end fails.
        types.insert(preset->type().value_or(0));
        // Colour modes are gathered from colour changers only; one without a mode counts as 0.
        if (preset->type() == QTXOstrellaOutTrack::ColorChanger)
            colourModes.insert(preset->colorMode().value_or(0));
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 4, 5, 7}));
    EXPECT_EQ(colourModes, (std::set<int>{0, 1}));
}

TEST(Resources, ExampleProjectsOpenWithTheirRigs)
{
    const QString root = kResources + "/" + ResourceGenerator::kProjectsFolder;
    const QStringList projects = filesBelow(root);
    ASSERT_GE(projects.size(), 2);
    std::set<int> fixtureTypes;
    for (const QString& file : projects) {
        const auto project = ProjectFile::read(root + "/" + file);
        ASSERT_TRUE(project) << file.toStdString();
        EXPECT_FALSE(project->isOldCueFormat());
        EXPECT_FALSE(project->cueScenes.empty());
        ASSERT_FALSE(project->playbackStacks.empty());
        // Each cue in the first stack has to be one of the project's own scenes.
        for (const auto& item : *project->playbackStacks[0]->cues())
            EXPECT_NE(
                std::find(project->cueScenes.begin(), project->cueScenes.end(), item->cue()), project->cueScenes.end());
        // An entry may be a track or a group; the direct members of a group count like single
        // tracks.
        for (const auto& entry : project->trackItems) {
            if (auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(entry))
                fixtureTypes.insert(track->fixtureType().value_or(0));
            else if (auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(entry))
                for (const auto& member : *group->tracks())
                    fixtureTypes.insert(member->fixtureType().value_or(0));
        }
    }
    // A sound-control track (7) comes only from a project file: an example holds one, so that
    // its Audio button reaches the audio tool.
    EXPECT_EQ(fixtureTypes, (std::set<int>{1, 2, 4, 5, 7}));
}
