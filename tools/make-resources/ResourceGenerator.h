#pragma once

#include <QString>

// Builds the console's own resources from their readable sources (the JSON files beside this
// generator): the factory fixture library and the example projects, written with the
// console's own archiver, so that what ships is exactly what the console reads.
class ResourceGenerator {
public:
    static constexpr char kFixturesSource[] = "factory-fixtures.json";
    static constexpr char kProjectsSource[] = "example-projects.json";
    static constexpr char kFixturesFolder[] = "Factory Fixtures";
    static constexpr char kProjectsFolder[] = "Example Projects";

    // Writes "Factory Fixtures" and "Example Projects" into resourcesFolder. False, with the
    // reason in error, when a source cannot be read or a file cannot be written.
    static bool generate(const QString& sourceFolder, const QString& resourcesFolder, QString* error);
};
