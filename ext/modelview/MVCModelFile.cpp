#include "MVCModelFile.h"

#include "FileWriter.h"
#include "MVCClosePlan.h"
#include "MVCContainer.h"
#include "MVCEditor.h"
#include "MVCXmlDepth.h"
#include "MVCXmlEntities.h"
#include "MVCXmlWriter.h"
#include "ContextMenu.h"
#include "ModalSeam.h"

#include <QClipboard>
#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPointer>

#include <new>

MVCModelFile::MVCModelFile(MVCModel* parent, const char* name)
    : MVCModel(parent, name)
{ }

MVCModelFile::~MVCModelFile() = default;

void MVCModelFile::setFileName(const QString& fileName)
{
    if (stringFileName == fileName)
        return;
    stringFileName = fileName;
    // What could not be read was the file of before.
    setUnreadable(false);
    emit signalChangedFileName(fileName);
}

QString MVCModelFile::getDocumentName() const
{
    // Not the model's own name: a logical model made from a physical one carries the physical
    // model's name, and would be asked about as that other document.
    if (!stringFileName.isEmpty())
        return QFileInfo(stringFileName).fileName();
    return getUntitledName(nUntitledNumber);
}

QString MVCModelFile::getUntitledName(int number)
{
    return number <= 1 ? tr("Untitled") : tr("Untitled %1").arg(number);
}

QString MVCModelFile::getSaveFolder() const
{
    if (!stringFileName.isEmpty())
        return QFileInfo(stringFileName).absolutePath();
    for (MVCModel* m = getParent(); m; m = m->getParent()) {
        if (auto* container = qobject_cast<MVCModelFile*>(m))
            return container->getSaveFolder();
    }
    return QString();
}

void MVCModelFile::setModified(bool modified)
{
    const bool changed = bModified != modified;
    bModified = modified;
    if (changed)
        emit signalChangedModification(modified);
}

QVariantList MVCModelFile::getModifiedState() const
{
    return {bModified};
}

void MVCModelFile::setModifiedState(const QVariantList& state)
{
    const bool modified = state.value(0).toBool();
    if (modified != bModified)
        setModified(modified);
}

// A file's kind is its class: a diagram is saved as "name.DDiagram", a PostgreSQL model as
// "name.PGModel", so that the file opens again as what it is.
QString MVCModelFile::getFileSpec() const
{
    const QString kind = QString::fromLatin1(metaObject()->className());
    return QStringLiteral("%1 (*.%1);;").arg(kind) + tr("All files (*)");
}

QString MVCModelFile::getFileExtension() const
{
    return QLatin1Char('.') + QString::fromLatin1(metaObject()->className());
}

bool MVCModelFile::doDataRead(const QString&)
{
    return false;
}

bool MVCModelFile::doDataWrite(const QString&)
{
    return false;
}

bool MVCModelFile::getCanPaste() const
{
    return false;
}

QClipboard* MVCModelFile::getClipboard() const
{
    return QGuiApplication::clipboard();
}

void MVCModelFile::doFind(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text)
{
    // A file never saved holds all its objects in memory, as a file read does.
    if (bLoaded || stringFileName.isEmpty()) {
        doFindLoaded(kind, path, text);
        return;
    }
    if (text.isEmpty())
        return;
    if (getName().contains(text))
        doMessageFind(path, getIcon(), getName());
    if (getComment().contains(text))
        doMessageFind(path, getIcon(), getComment());
}

void MVCModelFile::doFindLoaded(
    FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text)
{
    MVCModel::doFind(kind, path, text);
}

void MVCModelFile::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    if (bLoaded || stringFileName.isEmpty())
        doValidateLoaded(kind, path);
}

void MVCModelFile::doValidateLoaded(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    MVCModel::doValidate(kind, path);
}

bool MVCModelFile::readFileBytes(const QString& fileName, QByteArray* bytes, QString* error)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = tr("Not a regular file.\n\n%1").arg(fileName);
        return false;
    }
    if (info.size() > kMaxFileBytes) {
        if (error)
            *error = tr("File too large (%1 bytes; at most %2 are read).\n\n%3")
                         .arg(info.size())
                         .arg(kMaxFileBytes)
                         .arg(fileName);
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = tr("Could not open file.\n\n%1").arg(fileName);
        return false;
    }
    // What the file holds is read, never the bound: a buffer of the bound's size would be asked
    // of the system for every file, however small. Then a bounded check that nothing more came:
    // the file may grow while it is read, and some files tell no size.
    auto failed = [&](const QString& text) {
        bytes->clear();
        if (error)
            *error = text;
        return false;
    };
    const auto tooLarge = [&] {
        return failed(tr("File too large (at most %1 bytes are read).\n\n%2").arg(kMaxFileBytes).arg(fileName));
    };
    const qint64 expected = file.size();
    if (expected > kMaxFileBytes)
        return tooLarge();
    try {
        QByteArray content(qsizetype(expected), Qt::Uninitialized);
        qint64 got = 0;
        while (got < expected) {
            const qint64 n = file.read(content.data() + got, expected - got);
            if (n < 0)
                return failed(tr("Could not read file.\n\n%1").arg(fileName));
            if (n == 0)
                break; // shorter than it was
            got += n;
        }
        content.truncate(qsizetype(got));
        char chunk[1 << 16];
        for (;;) {
            const qint64 n = file.read(chunk, sizeof chunk);
            if (n < 0)
                return failed(tr("Could not read file.\n\n%1").arg(fileName));
            if (n == 0)
                break;
            if (content.size() + n > kMaxFileBytes)
                return tooLarge();
            content.append(chunk, qsizetype(n));
        }
        *bytes = std::move(content);
    } catch (const std::bad_alloc&) {
        return failed(tr("Not enough memory to read file (%1 bytes).\n\n%2").arg(expected).arg(fileName));
    }
    return true;
}

bool MVCModelFile::readDocument(const QString& fileName, QDomDocument* doc, QString* error)
{
    QByteArray content;
    if (!readFileBytes(fileName, &content, error))
        return false;
    // The depth is checked before the document is built, whose cost grows with its square, and
    // entity declarations before any reference is expanded.
    if (MVCXmlEntities::declares(content)) {
        if (error)
            *error = MVCXmlEntities::getMessage(fileName);
        return false;
    }
    if (MVCXmlDepth::exceeds(content)) {
        if (error)
            *error = MVCXmlDepth::getMessage(fileName);
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    bool parsed = false;
    try {
        parsed = doc->setContent(content, &message, &line, &column);
    } catch (const std::bad_alloc&) {
        doc->clear();
        if (error)
            *error = tr("Not enough memory to read file (%1 bytes).\n\n%2").arg(content.size()).arg(fileName);
        return false;
    }
    if (!parsed) {
        if (error)
            *error = getMalformedText(fileName, message, line, column);
        return false;
    }
    if (doc->documentElement().isNull()) {
        if (error)
            *error = tr("Invalid file format.\nCould not find a document element.\n\n%1").arg(fileName);
        return false;
    }
    return true;
}

bool MVCModelFile::writeDocument(const QDomDocument& doc, const QString& fileName, QString* error)
{
    return FileWriter::writeFile(fileName, MVCXmlWriter::toByteArray(doc, 1), error);
}

void MVCModelFile::setMissing(bool missing)
{
    if (bMissing == missing)
        return;
    bMissing = missing;
    emit signalChangedMissing(missing);
}

void MVCModelFile::setUnreadable(bool unreadable)
{
    if (bUnreadable == unreadable)
        return;
    bUnreadable = unreadable;
    emit signalChangedUnreadable(unreadable);
}

bool MVCModelFile::getNotRead() const
{
    return bOpenWithEditor && !bLoaded && !stringFileName.isEmpty() && !getEditor();
}

bool MVCModelFile::doReadFirst()
{
    if (!bUnreadable && !getNotRead())
        return true;
    if (bOpenWithEditor)
        slotOpenEditor();
    else
        slotOpen(stringFileName);
    return !bUnreadable && !getNotRead();
}

QString MVCModelFile::getMalformedText(const QString& fileName, const QString& error, int line, int column)
{
    return tr("Invalid file format.\nCould not create an XML document from file.\n\n") + fileName
        + tr("\n\nLine %1, column %2: %3").arg(line).arg(column).arg(error);
}

QString MVCModelFile::getReadFailedText(const QString& error, const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return error;
    return error + QStringLiteral("\n\n") + tr("The file was left as it is.");
}

bool MVCModelFile::getChangedOnDisk() const
{
    if (stringFileName.isEmpty() || !stampKnown.isTaken() || stringStampFile != stringFileName)
        return false;
    const FileStamp now = FileStamp::of(stringFileName);
    return now.exists() && now != stampKnown;
}

void MVCModelFile::doNoteFileOnDisk(const QString& fileName)
{
    stampKnown = FileStamp::of(fileName);
    stringStampFile = fileName;
}

MVCModelFile::enumOverwriteAnswers MVCModelFile::doAskOverwriteChanged(QString* saveAsName)
{
    if (!getChangedOnDisk())
        return overwriteWrite;
    const int answer = ModalSeam::choice(nullptr, QMessageBox::Warning, tr("Vantorel"),
        tr("%1 was changed by another program since it was opened. Overwrite it?").arg(getDocumentName()),
        {tr("&Overwrite"), tr("Save &As..."), tr("&Cancel")}, 2, 2);
    if (answer == 0)
        return overwriteWrite;
    if (answer == 1) {
        const QString name = getSaveAsFileName();
        if (saveAsName)
            *saveAsName = name;
        return name.isEmpty() ? overwriteCancel : overwriteSaveAs;
    }
    return overwriteCancel;
}

bool MVCModelFile::slotOpen(const QString& fileName)
{
    // Taken before the read: a change made while the file is read counts as a change.
    const FileStamp before = FileStamp::of(fileName);
    if (!doDataRead(fileName)) {
        // The document's own file, there but not read: nothing may be written over it.
        const QFileInfo info(fileName);
        if (!fileName.isEmpty() && fileName == stringFileName && (info.exists() || info.isSymLink()))
            setUnreadable(true);
        return false;
    }
    stampKnown = before;
    stringStampFile = fileName;
    setMissing(false);
    setUnreadable(false);
    setModified(false);
    return true;
}

bool MVCModelFile::doReadForEditor(bool* read)
{
    if (read)
        *read = false;
    if (!bOpenWithEditor || stringFileName.isEmpty())
        return true;
    if (slotOpen(stringFileName)) {
        if (read)
            *read = true;
        return true;
    }
    if (!bUnreadable)
        return true; // not there: it opens empty, and a save makes it
    // Nothing of the file stays open: no page, no half-read objects, nothing to save.
    if (QWidget* editor = getEditor())
        editor->hide();
    MVCModel::slotCloseEditor();
    doDataClear();
    setModified(false);
    return false;
}

bool MVCModelFile::slotProperties(QWidget* parent)
{
    // A page on a document that holds nothing of its file would show an empty model, and its OK
    // would have that empty model saved over the file.
    if (!doReadFirst())
        return false;
    return MVCModel::slotProperties(parent);
}

bool MVCModelFile::slotSave()
{
    MVCClosePlan plan;
    return doAskSave(&plan, false) && plan.run();
}

bool MVCModelFile::slotSaveAs()
{
    MVCClosePlan plan;
    return doAskSave(&plan, true) && plan.run();
}

bool MVCModelFile::doAskOwnFile(bool asNew, QString* chosen)
{
    chosen->clear();
    if (bUnreadable) {
        ModalSeam::warning(nullptr, tr("Vantorel"),
            tr("%1 could not be read when it was opened. The file was left as it is; nothing is written "
               "over it.\n\n%2")
                .arg(getDocumentName(), stringFileName));
        return false;
    }
    if (asNew || stringFileName.isEmpty()) {
        *chosen = getSaveAsFileName();
        return !chosen->isEmpty();
    }
    return doAskOverwriteChanged(chosen) != overwriteCancel;
}

bool MVCModelFile::doAskSave(MVCClosePlan* plan, bool asNew)
{
    QString chosen;
    if (!doAskOwnFile(asNew, &chosen))
        return false;
    plan->setAnswer(this, MVCClosePlan::answerSave, chosen);
    plan->add(MVCClosePlan::stageSave, this, [this, plan] { return doSaveAnswered(*plan); });
    return true;
}

bool MVCModelFile::doWriteOwnFile()
{
    if (!doDataWrite(stringFileName))
        return false;
    doNoteFileOnDisk(stringFileName);
    // What the document holds is its file now, as after a read (a new model reverse engineered
    // and saved is searched and validated down to its objects).
    bLoaded = true;
    setMissing(false);
    setModified(false);
    return true;
}

QString MVCModelFile::getSaveAsFileName()
{
    QString start = stringFileName;
    const QString extension = getFileExtension();
    if (start.isEmpty()) {
        // The document's name as the file's, in the folder it belongs in.
        QString base = getDocumentName();
        base.replace(QLatin1Char('/'), QLatin1Char('_'));
        if (!extension.isEmpty() && !base.endsWith(extension))
            base += extension;
        const QString folder = getSaveFolder();
        start = folder.isEmpty() ? base : folder + QLatin1Char('/') + base;
    }
    // The title says which document the chooser is for: a container saves its untitled children
    // one after the other.
    QString name
        = ModalSeam::getSaveFileName(nullptr, tr("Save %1 As").arg(getDocumentName()), start, getFileSpec());
    if (name.isEmpty())
        return QString();
    if (!extension.isEmpty() && !name.endsWith(extension))
        name += extension;
    return name;
}

bool MVCModelFile::doSaveAs(const QString& fileName)
{
    if (!doDataWrite(fileName))
        return false;
    doNoteFileOnDisk(fileName);
    setFileName(fileName);
    bLoaded = true;
    setMissing(false);
    setModified(false);
    return true;
}

// ---- closing -------------------------------------------------------------------------------

bool MVCModelFile::slotCloseEditor()
{
    MVCClosePlan plan;
    return doAskEndWork(&plan) && doAskClose(&plan) && plan.run();
}

bool MVCModelFile::slotRemoveDocument()
{
    const QPointer<MVCModelFile> self(this);
    const QPointer<MVCModelFile> holder(qobject_cast<MVCContainer*>(getParent()));
    if (!holder || !slotCloseEditor())
        return false;
    if (!self)
        return true;
    holder->setModified(true);
    return MVCModel::slotDelete();
}

QMenu* MVCModelFile::getContextMenu(QWidget* parent)
{
    QMenu* menu = MVCModel::getContextMenu(parent);
    if (menu && qobject_cast<MVCContainer*>(getParent())) {
        menu->addSeparator();
        ContextMenu::addEntry(menu, QIcon(QStringLiteral(":/Delete16x16.png")), tr("&Remove"), this,
            [this] { slotRemoveDocument(); });
    }
    return menu;
}

bool MVCModelFile::doAskEndWork(MVCClosePlan*)
{
    return true;
}

bool MVCModelFile::doAskSaveChanges(MVCClosePlan* plan)
{
    // A document whose file could not be read holds nothing of it to save.
    if (!bModified || bUnreadable)
        return true;
    const QMessageBox::StandardButton answer = ModalSeam::question(nullptr, tr("Vantorel"),
        getSaveChangesQuestion(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::No) {
        plan->setAnswer(this, MVCClosePlan::answerDiscard);
        return true;
    }
    // Escape, or a box closed otherwise, keeps the document.
    if (answer != QMessageBox::Yes)
        return false;
    QString fileName;
    if (stringFileName.isEmpty()) {
        fileName = getSaveAsFileName();
        if (fileName.isEmpty())
            return false;
    } else if (doAskOverwriteChanged(&fileName) == overwriteCancel) {
        return false;
    }
    plan->setAnswer(this, MVCClosePlan::answerSave, fileName);
    return true;
}

QString MVCModelFile::getSaveChangesQuestion() const
{
    return tr("Save changes to %1?").arg(getDocumentName());
}

bool MVCModelFile::doAskClose(MVCClosePlan* plan)
{
    if (!doAskSaveChanges(plan))
        return false;
    if (plan->getAnswer(this) == MVCClosePlan::answerSave)
        plan->add(MVCClosePlan::stageSave, this, [this, plan] { return doSaveAnswered(*plan); });
    plan->add(MVCClosePlan::stageClose, this, [this, plan] { return doClose(*plan); });
    return true;
}

bool MVCModelFile::doSaveAnswered(const MVCClosePlan& plan)
{
    const QString chosen = plan.getChosenFileName(this);
    return chosen.isEmpty() ? doWriteOwnFile() : doSaveAs(chosen);
}

bool MVCModelFile::doClose(const MVCClosePlan& plan)
{
    // What the pages say of the document's objects goes with its editor: the objects the next
    // opening reads are others.
    doMessagesGone(this);
    if (plan.getForgets(this) && doForget())
        return true;
    if (!MVCModel::slotCloseEditor())
        return false;
    // A file that its editor reads is read again when the editor opens next: what the model holds
    // now goes, saved or thrown away, so that the next opening shows the file as it is, once.
    if (bOpenWithEditor && !stringFileName.isEmpty()) {
        doDataClear();
        setModified(false);
    }
    return true;
}

bool MVCModelFile::doForget()
{
    auto* container = qobject_cast<MVCContainer*>(getParent());
    if (!container)
        return false;
    MVCModel::slotCloseEditor();
    return container->slotDelete(this, false);
}

QString MVCModelFile::getSamePath(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

namespace {

const MVCModelFile* findOpenTwin(const MVCModel* below, const MVCModelFile* self, const QString& path)
{
    for (MVCModel* child : below->getChildren()) {
        auto* file = qobject_cast<MVCModelFile*>(child);
        if (!file)
            continue;
        // One whose editor is open; else one that holds what it read while this one holds
        // nothing yet.
        const bool holds = file->getEditor()
            || ((file->getLoaded() || file->getModified()) && !self->getLoaded() && !self->getModified());
        if (file != self && holds && !file->getFileName().isEmpty() && MVCModelFile::getSamePath(file->getFileName()) == path)
            return file;
        if (qobject_cast<MVCContainer*>(file)) {
            if (const MVCModelFile* found = findOpenTwin(file, self, path))
                return found;
        }
    }
    return nullptr;
}

} // namespace

MVCModelFile* MVCModelFile::getOpenTwin() const
{
    if (getFileName().isEmpty() || qobject_cast<const MVCContainer*>(this))
        return nullptr;
    const MVCModel* top = this;
    while (top->getParent())
        top = top->getParent();
    return const_cast<MVCModelFile*>(findOpenTwin(top, this, getSamePath(getFileName())));
}
