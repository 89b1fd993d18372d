// A model file that holds other model files: the workspace and the projects. Its file lists the
// children as "Child" elements with their class and their location relative to the container's
// own file, so that a folder of files can be moved as a whole.
#pragma once

#include "MVCModelFile.h"

#include <QStringList>

class MVCContainer : public MVCModelFile
{
    Q_OBJECT
public:
    explicit MVCContainer(MVCModel* parent = nullptr, const char* name = nullptr);
    ~MVCContainer() override;

    // The format version written as the root's "Version".
    virtual QString getVersion() const;
    // The version read from the last file, empty before.
    QString getFileVersion() const { return stringFileVersion; }

    // Parses the file: takes the root's "Name", "Version" and comment, then hands each child
    // element, in document order, to doElementRead with the file's folder. A file that cannot
    // be read is reported (file and place) and changes nothing. A child whose file is not there
    // is marked missing (MVCModelFile::getMissing).
    bool doDataRead(const QString& fileName) override;
    // The files of the children marked missing, and of their children's, in the tree's order.
    QStringList getMissingFiles() const;
    // Writes the root (class name, "Version", "Name"), the comment and one "Child" element per
    // child model file ("Class", "Location" relative to the written file). Children that have
    // never been saved, are modified or whose file is not there are saved first; not a child that
    // is missing (getMissing) and unchanged, which is listed as it is.
    bool doDataWrite(const QString& fileName) override;
    // Deletes the children and empties name and comment.
    bool doDataClear() override;
    // While the container writes its file, the folder of that file (so that the children it
    // saves first are offered the folder they will be listed in); otherwise as for any file.
    QString getSaveFolder() const override;
    // Its own name when it has one, else as for any file.
    QString getDocumentName() const override;

    // Closing a container (see MVCClosePlan): the work of its children ends first; then each
    // child is asked, then the container about itself. A container to be saved also asks now
    // for the file of each child never saved that its file will list. Closing empties it.
    bool doAskEndWork(MVCClosePlan* plan) override;
    bool doAskClose(MVCClosePlan* plan) override;
    bool doClose(const MVCClosePlan& plan) override;
    // Writes the file as the close decided: a child whose changes were thrown away is listed as
    // its file is, without saving it, and one that is forgotten is not listed.
    bool doSaveAnswered(const MVCClosePlan& plan) override;

    // One element of the file. "Child" elements are handed to getNewChild with the location
    // made absolute against `directory`; other elements are skipped. False when the element
    // could not be used.
    virtual bool doElementRead(const QString& directory, QDomElement element);
    // A new child of the class for the file; null here (the class is unknown).
    virtual MVCModelFile* getNewChild(const QString& className, const QString& fileName);

    // The location of a child file as written into "Location".
    static QString getRelativeLocation(const QString& containerFile, const QString& childFile);
    // A "Location" value turned back into a file name.
    static QString getAbsoluteLocation(const QString& directory, const QString& location);

protected:
    // Before the container's file lists `child`: saves it when `needsSave` (asking for a file
    // when it has none), except while a close writes the file (doSaveAnswered), where the close
    // decided: a child whose changes were thrown away is not saved, and `listed` tells whether the
    // file lists it (not a child to be forgotten). False when the child is not saved.
    bool doSaveChild(MVCModelFile* child, bool needsSave, bool* listed);
    // Starts a file of this container in `doc`: the "xml" processing instruction and the root,
    // named after the class, with "Version" and "Name"; returns the root.
    QDomElement getNewRootElement(QDomDocument* doc) const;

public slots:
    // Closes the container, asking everything first (MVCClosePlan): the work its children end
    // (open transactions), then every child file (a modified one asks whether to save it), child
    // containers in turn, then a modified container about itself. Only then is anything done:
    // transactions ended, files saved, editors closed; the children are removed and the container
    // has no file any more. False, with everything as it was, when a question was cancelled; false
    // with nothing closed when a save failed.
    virtual bool slotClose();

private:
    QString stringFileVersion;
    // doDataWrite's work: the children, then the file.
    bool doWriteFile(const QString& fileName);
    // The file being written by doDataWrite, else empty.
    QString stringWritingFile;
    // The close whose decisions the file being written follows, else null.
    const MVCClosePlan* pClosePlan = nullptr;
};
