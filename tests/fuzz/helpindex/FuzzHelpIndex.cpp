// Fuzz target of the help viewer's index reader: an input is written to an index file that a fixed
// contents file names, which is opened as "Add Contents" does; every keyword of the built list is
// then looked for and opened, and the contents removed again.
#include "FuzzInputFile.h"
#include "FuzzTarget.h"
#include "HelpFuzzWindow.h"

int vtFuzzOne(const uint8_t* data, size_t size)
{
    static const QByteArray contents = QByteArrayLiteral(":title=Fuzz\n:index=fuzz.idx\nTopic=page.html\n");
    const QString contentsFile = vtFuzzInputFile(QStringLiteral("index.cnt"),
        reinterpret_cast<const uint8_t*>(contents.constData()), size_t(contents.size()));
    if (!vtFuzzInputFile(QStringLiteral("fuzz.idx"), data, size).isEmpty() && !contentsFile.isEmpty())
        helpfuzz::insertAndRemove(contentsFile);
    return 0;
}
