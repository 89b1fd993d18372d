// Fuzz target of the help viewer's contents reader: an input is written to a contents file (".cnt")
// and opened as "Add Contents" does (the tree, nested contents files and index files it names, the
// first page), then its keywords are looked for and the contents removed again.
#include "FuzzTarget.h"
#include "HelpFuzzWindow.h"

int vtFuzzOne(const uint8_t* data, size_t size)
{
    helpfuzz::insertAndRemove(helpfuzz::writeFile("fuzz.cnt", data, size));
    return 0;
}
