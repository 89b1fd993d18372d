#include "MVCModelFile.h"

#include "MVCContainer.h"
#include "MVCXmlDepth.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"

#include <QClipboard>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

MVCModelFile::MVCModelFile(MVCModel* parent, const char* name)
    : MVCModel(parent, name)
{ }

MVCModelFile::~MVCModelFile() = default;

void MVCModelFile::setFileName(const QString& fileName)
{
    stringFileName = fileName;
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
        emit signalMessageFind(path, getIcon(), getName());
    if (getComment().contains(text))
        emit signalMessageFind(path, getIcon(), getComment());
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
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Could not open file.\n\n%1").arg(fileName);
        return false;
    }
    // Read with a bound even so: the file may grow while it is read.
    *bytes = file.read(kMaxFileBytes + 1);
    if (bytes->size() > kMaxFileBytes) {
        bytes->clear();
        if (error)
            *error = tr("File too large (at most %1 bytes are read).\n\n%2").arg(kMaxFileBytes).arg(fileName);
        return false;
    }
    return true;
}

bool MVCModelFile::readDocument(const QString& fileName, QDomDocument* doc, QString* error)
{
    QByteArray content;
    if (!readFileBytes(fileName, &content, error))
        return false;
    // The depth is checked before the document is built, whose cost grows with its square.
    if (MVCXmlDepth::exceeds(content)) {
        if (error)
            *error = MVCXmlDepth::getMessage(fileName);
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!doc->setContent(content, &message, &line, &column)) {
        if (error)
            *error = tr("Invalid file format.\n%1 at line %2, column %3.\n\n%4")
                         .arg(message)
                         .arg(line)
                         .arg(column)
                         .arg(fileName);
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
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = tr("Could not open %1").arg(fileName);
        return false;
    }
    const QByteArray bytes = MVCXmlWriter::toByteArray(doc, 1);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = tr("Could not write %1").arg(fileName);
        return false;
    }
    return true;
}

bool MVCModelFile::slotOpen(const QString& fileName)
{
    if (!doDataRead(fileName))
        return false;
    setModified(false);
    return true;
}

bool MVCModelFile::slotSave()
{
    if (stringFileName.isEmpty())
        return slotSaveAs();
    if (!doDataWrite(stringFileName))
        return false;
    setModified(false);
    return true;
}

bool MVCModelFile::slotSaveAs()
{
    QString name = ModalSeam::getSaveFileName(nullptr, tr("Save As"), stringFileName, getFileSpec());
    if (name.isEmpty())
        return false;
    const QString extension = getFileExtension();
    if (!extension.isEmpty() && !name.endsWith(extension))
        name += extension;
    if (!doDataWrite(name))
        return false;
    setFileName(name);
    setModified(false);
    return true;
}

bool MVCModelFile::slotCloseEditor()
{
    if (bModified) {
        QString shown = stringFileName.isEmpty() ? getName() : QFileInfo(stringFileName).fileName();
        if (shown.isEmpty())
            shown = tr("the untitled document");
        const QMessageBox::StandardButton answer
            = ModalSeam::question(nullptr, tr("Vantorel"), tr("Save changes to %1?").arg(shown),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes && !slotSave())
            return false;
    }
    return MVCModel::slotCloseEditor();
}
