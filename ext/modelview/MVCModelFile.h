// A model kept in a file of its own: a diagram, a physical model, an SQL file, a project. It has
// a file name, a modified flag, a flag asking for the file to be read when its editor opens, and
// a loaded flag. Opening reads the file through the virtual doDataRead, saving writes it through
// doDataWrite; subclasses supply both.
#pragma once

#include "FileStamp.h"
#include "MVCModel.h"

#include <QVariantList>

class MVCClosePlan;
class QClipboard;

class MVCModelFile : public MVCModel
{
    Q_OBJECT
public:
    // The parent is the container (workspace or project) that holds the file.
    explicit MVCModelFile(MVCModel* parent = nullptr, const char* name = nullptr);
    ~MVCModelFile() override;

    QString getFileName() const { return stringFileName; }
    // Emits signalChangedFileName when the name changes.
    virtual void setFileName(const QString& fileName);
    // The name the user knows the document by, the same in its questions, its choosers and (in
    // the program) its Browser row and tab: its file's name; for a document never saved its
    // untitled name ("Untitled", "Untitled 2" ...). A container goes by its own name first.
    virtual QString getDocumentName() const;
    // The number of a document among the untitled ones of its window (0: none given yet, shown
    // as 1); getUntitledName(1) is "Untitled", getUntitledName(n) "Untitled n".
    int getUntitledNumber() const { return nUntitledNumber; }
    void setUntitledNumber(int number) { nUntitledNumber = number; }
    static QString getUntitledName(int number);
    // The folder the Save As chooser starts in: the folder of the document's file, else of the
    // file its container is being written to or lives in; empty when none is known.
    virtual QString getSaveFolder() const;
    bool getModified() const { return bModified; }
    // Keeps the flag; emits signalChangedModification when it changes.
    virtual void setModified(bool modified);
    // The modified flag with what the file keeps beside it (a diagram: the time of its last
    // change), taken before a change that may be taken back (a property dialog) and put back
    // when it is.
    virtual QVariantList getModifiedState() const;
    virtual void setModifiedState(const QVariantList& state);
    bool getOpenWithEditor() const { return bOpenWithEditor; }
    void setOpenWithEditor(bool b) { bOpenWithEditor = b; }
    bool getLoaded() const { return bLoaded; }
    void setLoaded(bool b) { bLoaded = b; }
    // Whether the file was not there when the container that lists it read its own file (the
    // Browser shows it as missing). Reading the file and writing it end that; nothing writes the
    // file but a save of the document (a container lists it without saving it, unless it was
    // changed). Emits signalChangedMissing when it changes.
    bool getMissing() const { return bMissing; }
    void setMissing(bool missing);
    // Whether the document's file is there but could not be read (broken, cut short, not a file
    // of its kind, a load cancelled): nothing of it is open, and nothing writes over the file
    // (saves refuse, a container lists it as it is) until a later read succeeds. Set by slotOpen
    // of the document's own file; ended by a read that succeeds and by a new file name. Emits
    // signalChangedUnreadable when it changes.
    bool getUnreadable() const { return bUnreadable; }
    void setUnreadable(bool unreadable);
    // Whether the document is listed by its container without what its file holds: a file that
    // its editor reads (getOpenWithEditor) whose editor has not read it yet, or whose editor
    // closed and dropped what it read. Such a document holds nothing of its file: nothing shows
    // or changes it before it is read (doReadFirst), and no save writes it (its container lists
    // it as it is).
    bool getNotRead() const;
    // Before a command that shows or changes the document's content (its Properties..., a
    // project's New..., Open... and Add..., a file the workspace holds opened again): reads the
    // file of a document that holds nothing of it, one not read yet (getNotRead) or marked
    // unreadable, as opening it does (a file that its editor reads through its editor, whose page
    // then shows it; one that is not there opens empty, to be written by a save). True when the
    // document holds its file now, at once when it did; false, the failure told and the file
    // left as it is, while it cannot be read.
    bool doReadFirst();
    // One file, one document: another document of the same tree (the workspace with its
    // projects) that keeps this document's file and holds what it read of it (its editor is open,
    // or it read or changed the file); null when there is none. Opening this document's editor
    // brings that one's to the front instead.
    MVCModelFile* getOpenTwin() const;
    // A file's path in one form, however it was written (relative, with "..", through a symbolic
    // link): the real path of a file that exists, else the clean absolute path.
    static QString getSamePath(const QString& fileName);

    // Whether the file on the disk is no longer the one this program read or wrote last (another
    // program wrote it meanwhile; also one that was missing and is there now). False when the
    // program has neither read nor written it under its present name (nor found it missing), and
    // when it is not there.
    bool getChangedOnDisk() const;
    // Notes the file on the disk as this program knows it now (read or written).
    void doNoteFileOnDisk(const QString& fileName);
    // Before the document overwrites its file: when another program has changed it since this one
    // read or wrote it, asks "<name> was changed by another program since it was opened.
    // Overwrite it?" with Overwrite, Save As... and Cancel (Escape cancels). Overwrite counts the
    // file as known from now on. Save As gives the chosen file in `*saveAsName` (empty after a
    // cancelled chooser, which cancels).
    enum enumOverwriteAnswers
    {
        overwriteWrite, // nothing changed, or the user agreed
        overwriteSaveAs, // write to `*saveAsName` instead
        overwriteCancel // write nothing
    };
    enumOverwriteAnswers doAskOverwriteChanged(QString* saveAsName);

    // What a read that failed tells the user: the reader's `error`, and, when the file is there,
    // that it was left as it is.
    static QString getReadFailedText(const QString& error, const QString& fileName);
    // What every reader of the system's XML files says of a file that is not well-formed XML: the
    // file, then the line and column where the reader stopped and the reader's words.
    static QString getMalformedText(const QString& fileName, const QString& error, int line, int column);

    // The file chooser's filter ("Diagram (*.DDiagram)") and the suffix with its dot.
    virtual QString getFileSpec() const;
    virtual QString getFileExtension() const;

    // Read and write the file; false on failure (after telling the user). Nothing here.
    virtual bool doDataRead(const QString& fileName);
    virtual bool doDataWrite(const QString& fileName);

    virtual bool getCanPaste() const;
    // The system clipboard that copy and paste use.
    QClipboard* getClipboard() const;

    using MVCModel::doFind;
    // A loaded file (read, or written by a save) and a file never saved are searched through
    // doFindLoaded; one not loaded only by its name and comment.
    void doFind(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text) override;
    virtual void doFindLoaded(
        FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text);
    // A loaded file is validated through doValidateLoaded; one not loaded is skipped.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    virtual void doValidateLoaded(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path);

    // The largest file the readers take, in bytes.
    static constexpr qint64 kMaxFileBytes = qint64(512) << 20;
    // Reads a whole file into `bytes`. Only regular files are read (a device or a pipe would
    // never end or block), of at most kMaxFileBytes; on failure `error` says why and names the file.
    static bool readFileBytes(const QString& fileName, QByteArray* bytes, QString* error);
    // Parses an XML file read by readFileBytes. On failure `error` tells the file and, for
    // malformed XML, the line and column.
    static bool readDocument(const QString& fileName, QDomDocument* doc, QString* error);
    // Writes a document as UTF-8 with one blank of indentation per level and attributes in name
    // order (MVCXmlWriter), replacing the file only when all of it was written (FileWriter); on
    // failure `error` tells why.
    static bool writeDocument(const QDomDocument& doc, const QString& fileName, QString* error);

public slots:
    // Reads `fileName` through doDataRead; on success the file counts as not modified, and as
    // known on the disk. A failed read of the document's own file, when the file is there, marks
    // the document unreadable (getUnreadable).
    virtual bool slotOpen(const QString& fileName);
    // Saves as every save does: first the questions (doAskSave), then the writes; a question
    // cancelled writes nothing. Save asks for a name when there is none, and whether to overwrite
    // a file that another program changed (doAskOverwriteChanged); Save As asks for the name.
    // False on failure or when cancelled.
    virtual bool slotSave();
    virtual bool slotSaveAs();
    // The properties of a document are those of its file: one not read yet, or marked
    // unreadable, is read first (doReadFirst), and nothing is shown while it cannot be read.
    bool slotProperties(QWidget* parent = nullptr) override;
    // Closes the editor as every close does (see MVCClosePlan): first the questions
    // (doAskEndWork, doAskClose), then what they decided. True when the editor could close;
    // false, with everything as it was, when the user cancelled (or a save failed).
    bool slotCloseEditor() override;
    // Takes a document out of the workspace or project that lists it (its Browser row's
    // "&Remove"): its editor closes first as every close does, its changes saved or thrown away
    // as the user answers; the file stays on the disk, and the list has changed. False when the
    // user cancelled.
    virtual bool slotRemoveDocument();

public:
    // The framework's menu; a document that a workspace or project lists offers "&Remove" too.
    QMenu* getContextMenu(QWidget* parent) override;
    using MVCModel::getContextMenu;

    // ---- saving: ask everything first, then write (MVCClosePlan) ------------------------------
    // The questions of saving this document, asked without writing anything: the file for one
    // never saved (or for Save As, `asNew`), whether to overwrite a file that another program
    // changed. Adds the document's write to the plan's saves (a container adds those of the
    // children it saves first). False when the user cancelled, and for a document marked
    // unreadable (the user is told that its file was left as it is).
    virtual bool doAskSave(MVCClosePlan* plan, bool asNew);

    // ---- closing: ask everything first, then act (MVCClosePlan) -------------------------------
    // The work that closing ends before anything else (a connection's open transaction), asked
    // before the other questions of the close; nothing here.
    virtual bool doAskEndWork(MVCClosePlan* plan);
    // The questions of closing this document, asked without changing anything: whether to save
    // its changes, and the file for one never saved. Adds to the plan the save asked for and the
    // closing itself (doClose). False when the user cancelled.
    virtual bool doAskClose(MVCClosePlan* plan);
    // Run by the plan once everything is answered: the editor goes; a file read when its editor
    // opens (getOpenWithEditor) drops its data (doDataClear) and counts as unmodified, so that the
    // next opening reads the file again; a document never saved whose changes were thrown away is
    // forgotten: it leaves the container that holds it (doForget).
    virtual bool doClose(const MVCClosePlan& plan);
    // Run by the plan: writes the document, to the file chosen for it when one was chosen, else
    // to its own file; nothing is asked any more.
    virtual bool doSaveAnswered(const MVCClosePlan& plan);
    // The question about a modified document, "Save changes to <document name>?", with Yes, No
    // and Cancel (Escape cancels); Yes asks for a file when the document was never saved, and
    // whether to overwrite a file that another program changed (doAskOverwriteChanged). The
    // answer goes into the plan; nothing is saved here. False when the user cancelled. True at
    // once when the document is not modified.
    bool doAskSaveChanges(MVCClosePlan* plan);
    // The text of that question.
    virtual QString getSaveChangesQuestion() const;
    // The Save As chooser, titled "Save <document name> As", starting at the document's file or,
    // for one never saved, at its name in getSaveFolder(). The chosen file with the extension
    // added when it lacks it; empty when cancelled.
    QString getSaveAsFileName();
    // Writes the document to `fileName`, which becomes its file; false when not written.
    virtual bool doSaveAs(const QString& fileName);

protected:
    // Deletes the document from the container that holds it, with its row and editor. False, with
    // the document kept, when no container holds it.
    bool doForget();
    // The question about the document's own file that every save asks first: for one never saved,
    // or for Save As (`asNew`), the chooser, whose file goes into `*chosen`; else whether to
    // overwrite what another program wrote (Save As... there also fills `*chosen`). False when
    // the user cancelled, and for a document marked unreadable, after saying that its file was
    // left as it is.
    bool doAskOwnFile(bool asNew, QString* chosen);
    // Writes the document to its own file (no question); false when not written.
    bool doWriteOwnFile();
    // After its editor was made, reads the document's file when the editor reads it
    // (getOpenWithEditor). When the file is there but cannot be read, nothing of it stays open:
    // the editor goes again, what the read left is dropped, and the document is marked unreadable;
    // false then (the caller shows no page). True otherwise, also for a file that is not there,
    // which opens empty to be written by a save. `*read` tells whether the file was read.
    bool doReadForEditor(bool* read = nullptr);

signals:
    void signalChangedModification(bool modified);
    void signalChangedFileName(const QString& fileName);
    void signalChangedCanPaste(bool canPaste);
    void signalChangedMissing(bool missing);
    void signalChangedUnreadable(bool unreadable);

private:
    QString stringFileName;
    int nUntitledNumber = 0;
    bool bModified = false;
    bool bOpenWithEditor = false;
    bool bLoaded = false;
    bool bMissing = false;
    bool bUnreadable = false;
    // The file as this program read or wrote it last, and its name then.
    FileStamp stampKnown;
    QString stringStampFile;
};
