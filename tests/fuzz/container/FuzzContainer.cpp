// Fuzz target of the reader of container files (workspaces and projects): an input is written to
// a file and read as a container whose "Child" elements become children of a known class, then
// every child's location is made relative to the container's file again, as a save does.
#include "FuzzInputFile.h"
#include "FuzzTarget.h"
#include "MVCContainer.h"
#include "ModalSeam.h"

namespace {

// Children of the class "MVCModelFile" are made (never read: a location in a file must not make
// the target read other files); other classes are unknown.
class FuzzContainer : public MVCContainer
{
public:
    MVCModelFile* getNewChild(const QString& className, const QString& fileName) override
    {
        if (className != QLatin1String("MVCModelFile"))
            return nullptr;
        auto* child = new MVCModelFile(this);
        child->setFileName(fileName);
        return child;
    }
};

} // namespace

int vtFuzzOne(const uint8_t* data, size_t size)
{
    ModalSeam::ScriptedAnswers quiet; // a broken file's message box is answered at once
    const QString fileName = vtFuzzInputFile(QStringLiteral("fuzz.VTWorkspace"), data, size);
    if (fileName.isEmpty())
        return 0;
    FuzzContainer container;
    if (!container.doDataRead(fileName))
        return 0;
    for (MVCModel* child : container.getChildren()) {
        if (auto* file = qobject_cast<MVCModelFile*>(child))
            MVCContainer::getRelativeLocation(fileName, file->getFileName());
    }
    return 0;
}
