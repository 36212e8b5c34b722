#pragma once

#include <QString>

// The folder a test program uses as OSTRELLA_HOME: made fresh for each program run and
// removed when it ends, so no test touches the user's files.
namespace TestHome {
QString path();
// Empties the folder (for tests that need a first launch again).
void reset();
} // namespace TestHome
