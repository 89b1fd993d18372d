// Fuzz target of the help viewer's contents reader: an input is written to a contents file (".cnt")
// and opened as "Add Contents" does (the tree, nested contents files and index files it names, the
// first page), then its keywords are looked for and the contents removed again.
#include "FuzzInputFile.h"
#include "FuzzTarget.h"
#include "HelpFuzzWindow.h"

int vtFuzzOne(const uint8_t* data, size_t size)
{
    const QString contentsFile = vtFuzzInputFile(QStringLiteral("fuzz.cnt"), data, size);
    if (!contentsFile.isEmpty())
        helpfuzz::insertAndRemove(contentsFile);
    return 0;
}
