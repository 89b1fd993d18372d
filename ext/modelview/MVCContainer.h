// A model file that holds other model files: the workspace and the projects. Its file lists the
// children as "Child" elements with their class and their location relative to the container's
// own file, so that a folder of files can be moved as a whole. A "Child" that gives no child (a
// kind this program does not know, a model of a database no plug-in serves) is kept as it was
// read and written back with the others.
#pragma once

#include "MVCModelFile.h"

#include <QDomDocument>
#include <QStringList>

#include <vector>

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
    // be read is reported (file and place, and that the file was left as it is) and changes
    // nothing. A child whose file is not there is marked missing (MVCModelFile::getMissing). A
    // "Child" element from which doElementRead makes no child is kept (getKeptChildren), and the
    // files they name are told once on the General page (signalMessageGeneral).
    bool doDataRead(const QString& fileName) override;
    // The "Child" elements of the file read that gave no child, each as "<file> (<class>)", in
    // the file's order.
    QStringList getKeptChildren() const;
    // The files of the children marked missing, and of their children's, in the tree's order.
    QStringList getMissingFiles() const;
    // Writes the root (class name, "Version", "Name"), the comment and one "Child" element per
    // child model file ("Class", "Location" relative to the written file), with the kept
    // children where they stood. Children that need it (getChildNeedsSave) are saved first; not
    // a child that is missing (getMissing) and unchanged, nor one not read yet
    // (MVCModelFile::getNotRead) or marked unreadable, which are listed as they are.
    bool doDataWrite(const QString& fileName) override;
    // Deletes the children, forgets the kept ones, and empties name and comment.
    bool doDataClear() override;
    // While the container asks for the files of a save or writes its file, the folder of that
    // file (so that the children it saves are offered the folder they will be listed in);
    // otherwise as for any file.
    QString getSaveFolder() const override;
    // Its own name when it has one, else as for any file.
    QString getDocumentName() const override;

    // Saving a container asks first about its own file, then, in the tree's order, about each
    // child that its file will list and that needs saving (getChildNeedsSave; not one not read
    // yet or marked unreadable): the files of children never saved, files that another program
    // changed. The writes come once all is answered, the children before the file that lists
    // them; a question cancelled writes nothing and renames nothing.
    bool doAskSave(MVCClosePlan* plan, bool asNew) override;
    // For a container whose own file is not written (not read yet, or unreadable) that a save of
    // its container lists as it is: asks about each of its children that needs saving, as a save
    // of it would, and tells the user that its file does not list them. False when a question
    // was cancelled.
    bool doAskSaveHeld(MVCClosePlan* plan);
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
    // Whether the container's save writes `child` before its own file: one never saved, modified,
    // or whose file is gone (unless it was missing when the container was read).
    virtual bool getChildNeedsSave(const MVCModelFile* child) const;
    // Before the container's file lists `child`: saves it when `needsSave` (asking for a file
    // when it has none), except while a planned save or a close writes the file
    // (doSaveAnswered), where the questions were answered: a child whose changes were thrown away
    // is not saved, and `listed` tells whether the file lists it (not a child to be forgotten). A
    // child not read yet or marked unreadable is listed as it is: nothing writes its file. False
    // when the child is not saved.
    bool doSaveChild(MVCModelFile* child, bool needsSave, bool* listed);
    // Appends to `root` (of `doc`, being written to `fileName`) the kept children that stood
    // before the `listed`-th child of the file read, from `*next` on; every one left when `listed`
    // is negative. A kept child's relative "Location" is made relative to `fileName` when the
    // file goes to another folder; otherwise the element is written as it was read.
    void doAppendKeptChildren(
        QDomDocument* doc, QDomElement* root, const QString& fileName, int listed, size_t* next) const;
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
    // A "Child" element of the file read that gave no child, and how many children the file
    // listed before it.
    struct KeptChild
    {
        QDomElement element;
        int position = 0;
    };
    QDomDocument docKept; // owns the kept elements
    std::vector<KeptChild> keptChildren;
    QString stringKeptDirectory; // the folder of the file they were read from
    // doDataWrite's work: the children, then the file.
    bool doWriteFile(const QString& fileName);
    // The file being written by doDataWrite, else empty.
    QString stringWritingFile;
    // The close whose decisions the file being written follows, else null.
    const MVCClosePlan* pClosePlan = nullptr;
};
