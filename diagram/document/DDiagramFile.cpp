// DDiagram: reading and writing diagram files (the root's attributes, the shapes, the background
// image, upgrades and the checks of broken files).
#include "DDiagram.h"

#include "DArc.h"
#include "DDiagramEditorCanvas.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DImageCodec.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DStyleXml.h"
#include "DText.h"
#include "DTitle.h"
#include "Diagnostics.h"
#include "FGWBrushStyleListBox.h"
#include "FileWriter.h"
#include "MVCModelFile.h"
#include "MVCXmlDepth.h"
#include "MVCXmlEntities.h"
#include "MVCXmlNumber.h"
#include "MVCXmlRootStream.h"
#include "MVCXmlStream.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QUndoStack>

#include <algorithm>
#include <new>

namespace {

const char* const kTitle = "Vantorel";
const char* const kFormatVersion = "4.3";

void warn(const QString& text)
{
    ModalSeam::warning(nullptr, QString::fromLatin1(kTitle), text);
}

int majorOf(const QString& version)
{
    return version.section(QLatin1Char('.'), 0, 0).toInt();
}

} // namespace

QString DDiagram::getVersion()
{
    return QString::fromLatin1(kFormatVersion);
}

QString DDiagram::getEncodedImage(const QImage& image, unsigned long* size)
{
    return DImageCodec::encode(image, size);
}

QImage DDiagram::getDecodedImage(const QString& text, unsigned long size)
{
    QString error;
    const QImage image = DImageCodec::decode(text, size, &error);
    if (image.isNull()) {
        vtDiag(DiagChannel::Output, "DDiagram", __LINE__, "ERROR: Image discarded (%s)\n", qPrintable(error));
    }
    return image;
}

// ---- file ---------------------------------------------------------------------------------------

bool DDiagram::doDataWrite(const QString& fileName)
{
    if (readIncomplete && QFileInfo(fileName) == QFileInfo(readIncompleteFile)) {
        warn(tr("The diagram was not loaded completely and is not saved over ") + fileName);
        return false;
    }

    // Written to a temporary file and put in place only when complete: a failed or cancelled
    // save leaves the old file as it was.
    FileWriter file(fileName);
    if (!file.open()) {
        warn(file.getMessage());
        return false;
    }

    QDomDocument document;
    QDomElement root = document.createElement(QString::fromLatin1(metaObject()->className()));
    document.appendChild(root);
    document.insertBefore(document.createProcessingInstruction(
                              QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")),
        root);
    root.setAttribute(QStringLiteral("Version"), getVersion());

    // The objects' elements go out to the file as they are made, so that a large model is never
    // held whole as a document; the bytes are those of the whole document written at once.
    MVCXmlRootStream stream(document, root, 1);
    streamSave = &stream;
    const bool saved = doSave(&document, &root);
    streamSave = nullptr;
    if (!saved) {
        file.cancel();
        return false;
    }
    if (!stream.finish(file.getDevice())) {
        // The temporary file of the elements written out during the save, or the file itself.
        if (!stream.getErrorString().isEmpty()) {
            file.cancel();
            warn(stream.getMessage());
        } else {
            file.cancelFailed();
            warn(file.getMessage());
        }
        return false;
    }
    if (!file.commit()) {
        warn(file.getMessage());
        return false;
    }
    return true;
}

bool DDiagram::doDataRead(const QString& fileName)
{
    QByteArray content;
    QString error;
    if (!MVCModelFile::readFileBytes(fileName, &content, &error)) {
        warn(MVCModelFile::getReadFailedText(error, fileName));
        return false;
    }
    return doDataReadContent(content, fileName);
}

bool DDiagram::doDataReadContent(const QByteArray& content, const QString& fileName)
{
    // The file is checked whole first (well-formed, and not nested so deep that reading it would
    // take for ever); its shapes are then read one element at a time, so that the peak of a large
    // load stays near what the shapes keep instead of a document tree many times the file's size.
    // Entities are refused before any of them is expanded.
    if (MVCXmlEntities::declares(content)) {
        warn(MVCModelFile::getReadFailedText(MVCXmlEntities::getMessage(fileName), fileName));
        return false;
    }
    MVCXmlStream stream(content);
    QString error;
    int line = 0;
    int column = 0;
    bool tooDeep = false;
    bool opened = false;
    try {
        opened = stream.open(&error, &line, &column, &tooDeep);
    } catch (const std::bad_alloc&) {
        warn(MVCModelFile::getReadFailedText(
            tr("Not enough memory to read file (%1 bytes).\n\n%2").arg(content.size()).arg(fileName),
            fileName));
        return false;
    }
    if (!opened) {
        if (tooDeep)
            warn(MVCModelFile::getReadFailedText(MVCXmlDepth::getMessage(fileName), fileName));
        else
            warn(MVCModelFile::getReadFailedText(
                MVCModelFile::getMalformedText(fileName, error, line, column), fileName));
        return false;
    }

    QDomElement root = stream.getRoot();
    const QString className = QString::fromLatin1(metaObject()->className());
    if (root.tagName() != className) {
        warn(MVCModelFile::getReadFailedText(tr("Invalid file format.\nFile does not appear to be a ")
                + className + QStringLiteral("\n\n") + fileName,
            fileName));
        return false;
    }

    // A load the user cancels does not count as read, and the file is not saved over afterwards;
    // nor is one for which memory ran out.
    streamLoad = &stream;
    bool loaded = false;
    try {
        loaded = doLoad(&root);
    } catch (const std::bad_alloc&) {
        streamLoad = nullptr;
        setProgressDialog(nullptr);
        readIncomplete = true;
        readIncompleteFile = fileName;
        warn(MVCModelFile::getReadFailedText(
            tr("Not enough memory to read file (%1 bytes).\n\n%2").arg(content.size()).arg(fileName),
            fileName));
        return false;
    }
    streamLoad = nullptr;
    if (!loaded) {
        readIncomplete = true;
        readIncompleteFile = fileName;
        return false;
    }
    readIncomplete = false;
    readIncompleteFile.clear();
    setLoaded(true);
    return true;
}

bool DDiagram::doSave(QDomDocument* document, QDomElement* root)
{
    doPreSave();

    if (!getName().isEmpty())
        root->setAttribute(QStringLiteral("Name"), getName());
    if (!author.isEmpty())
        root->setAttribute(QStringLiteral("Author"), author);
    if (!modelVersion.isEmpty())
        root->setAttribute(QStringLiteral("ModelVersion"), modelVersion);
    root->setAttribute(QStringLiteral("ModificationDate"), modifiedDate().toString(Qt::ISODate));
    root->setAttribute(QStringLiteral("CreationDate"), creationDate.toString(Qt::ISODate));
    DStyleXml::write(*root, this);
    root->setAttribute(QStringLiteral("BackgroundStyle"),
        QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(backgroundBrush.style())));
    root->setAttribute(QStringLiteral("BackgroundColor"), backgroundBrush.color().name());
    root->setAttribute(QStringLiteral("BackgroundImagePlacement"), int(backgroundImagePlacement));
    root->setAttribute(QStringLiteral("BackgroundType"), int(backgroundType));
    if (!backgroundPixmap.isNull()) {
        unsigned long size = 0;
        const QString image = getEncodedImage(backgroundPixmap.toImage(), &size);
        root->setAttribute(QStringLiteral("ImageSize"), QString::number(size));
        root->setAttribute(QStringLiteral("Image"), image);
        root->setAttribute(QStringLiteral("ImagePlacement"), int(backgroundImagePlacement));
    }

    if (!getComment().isEmpty()) {
        // A CDATA section cannot hold "]]>": such a comment is written as adjacent sections,
        // split between "]]" and ">", which the reader joins again.
        const QStringList parts = getComment().split(QStringLiteral("]]>"));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QString part = parts[i];
            if (i > 0)
                part.prepend(QLatin1Char('>'));
            if (i + 1 < parts.size())
                part.append(QStringLiteral("]]"));
            root->appendChild(document->createCDATASection(part));
        }
    }

    QProgressDialog* dialog = new QProgressDialog(tr("Saving..."), tr("Close"), 0, 10, progressParent());
    dialog->setWindowModality(progressParent() ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->show();
    setProgressDialog(dialog);
    const bool complete = doSaveObjects(document, root, false);
    setProgressDialog(nullptr);

    // Above every identifier the objects hold: pasted ones take theirs beyond the saved counter.
    // Within what a reader takes (an identifier at the very limit can only come from a damaged
    // file, whose reader clamped it).
    qint64 next = getNextOID();
    for (MVCModel* child : getChildren())
        next = std::max<qint64>(next, qint64(child->getOID()) + 1);
    root->setAttribute(QStringLiteral("NextOID"),
        int(std::min<qint64>(next, std::max<qint64>(getNextOID(), MVCXmlNumber::oidLimit))));
    return complete;
}

bool DDiagram::doSaveObjects(QDomDocument* document, QDomElement* parent, bool selectedOnly)
{
    const QList<DObject*> shapes = getObjects();
    if (progressDialog)
        progressDialog->setMaximum(int(shapes.size()));
    for (DObject* shape : shapes) {
        if (!selectedOnly || shape->selected())
            shape->doSave(document, parent, selectedOnly);
        if (!doSaveFlush(*parent))
            return false;
        if (progressDialog) {
            IncProgress();
            if (progressDialog->wasCanceled())
                return false;
        }
    }
    return true;
}

bool DDiagram::doSaveFlush(const QDomElement& parent)
{
    if (!streamSave || !streamSave->isRoot(parent))
        return true;
    if (streamSave->flush())
        return true;
    warn(streamSave->getMessage());
    return false;
}

bool DDiagram::doLoad(QDomElement* root)
{
    // A streamed file's children are counted by the stream and come only once (see
    // doLoadObjects); a document's are stepped through twice.
    const int steps = streamLoad ? streamLoad->getChildCount() + 1 : 2 * int(root->childNodes().count());
    QProgressDialog* dialog = new QProgressDialog(tr("Loading..."), tr("Close"), 0, steps, progressParent());
    // The document cannot be closed in the middle of its own load.
    dialog->setWindowModality(progressParent() ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    setProgressDialog(dialog);

    auto has = [root](const char* name) { return root->hasAttribute(QLatin1String(name)); };
    auto attr = [root](const char* name) { return root->attribute(QLatin1String(name)); };

    setAuthor(attr("Author"));
    setName(attr("Name"));

    const bool upgrade = majorOf(attr("Version")) < majorOf(getVersion());
    if (upgrade)
        ModalSeam::information(nullptr, QString::fromLatin1(kTitle), tr("Model will be upgraded!"));

    dialog->show();

    // Reading is no modification: the date of the file stands once the load is over.
    const QDateTime fileModificationDate = has("ModificationDate")
        ? QDateTime::fromString(attr("ModificationDate"), Qt::ISODate)
        : modifiedDate();
    setModifiedDate(fileModificationDate);
    modelVersion = attr("ModelVersion");
    if (has("CreationDate"))
        creationDate = QDateTime::fromString(attr("CreationDate"), Qt::ISODate);
    DStyleXml::read(*root, this);
    if (has("BackgroundColor"))
        backgroundBrush.setColor(QColor::fromString(attr("BackgroundColor")));
    if (has("BackgroundStyle"))
        backgroundBrush.setStyle(FGWBrushStyleListBox::getBrushStyle(attr("BackgroundStyle")));
    // An unknown background type or placement is refused: the file's other values still load.
    setBackgroundType(enumBackgroundType(MVCXmlNumber::getChoice(*root, "BackgroundType", backgroundTypeBrush,
        backgroundTypeImage, backgroundType, "DDiagram", __LINE__)));
    setBackgroundImagePlacement(enumImagePlacement(MVCXmlNumber::getChoice(*root, "ImagePlacement",
        imagePlacementNormal, imagePlacementScaled, backgroundImagePlacement, "DDiagram", __LINE__)));
    if (has("ImageSize")) {
        const QImage image = getDecodedImage(attr("Image"), attr("ImageSize").toULong());
        setBackgroundPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    if (has("NextOID"))
        setNextOID(MVCXmlNumber::getOID(*root, "NextOID", 0, "DDiagram", __LINE__));
    if (has("DescriptionSize") && has("Description"))
        description = MVCModel::getDecoded(attr("Description"), attr("DescriptionSize").toULong());
    if (has("AnnotationSize") && has("Annotation"))
        annotation = MVCModel::getDecoded(attr("Annotation"), attr("AnnotationSize").toULong());

    for (QDomNode node = root->firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isCDATASection())
            loadComment(node, node.previousSibling().isCDATASection());
        if (!progressStep()) {
            setProgressDialog(nullptr);
            setModifiedDate(fileModificationDate);
            return false;
        }
    }

    IncProgress();
    doLoadObjects(root, false);
    const bool cancelled = progressDialog && progressDialog->wasCanceled();
    doPostLoad();
    if (upgrade)
        doUpgrade();
    clearLoadedOIDs();

    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        canvas->ensurePages();
        update();
    }
    setProgressDialog(nullptr);
    setModifiedDate(fileModificationDate);
    return !cancelled;
}

void DDiagram::loadComment(const QDomNode& section, bool afterSection)
{
    // Adjacent sections make one comment (see doSave); a later comment replaces it.
    QString comment = section.toCDATASection().data();
    if (afterSection)
        comment.prepend(getComment());
    setComment(comment);
}

bool DDiagram::doLoadObjects(QDomElement* parent, bool renumber)
{
    clearLoadedOIDs();

    if (streamLoad && *parent == streamLoad->getRoot()) {
        // A file being streamed: each child is read from its own small tree, dropped once read.
        bool afterSection = false;
        for (QDomNode node = streamLoad->getNextChild(); !node.isNull(); node = streamLoad->getNextChild()) {
            if (node.isCDATASection()) {
                loadComment(node, afterSection);
                afterSection = true;
            } else {
                afterSection = false;
                QDomElement element = node.toElement();
                loadObject(element, renumber);
            }
            if (progressDialog) {
                if (progressDialog->wasCanceled())
                    break;
                IncProgress();
            }
        }
        return false;
    }

    QDomNode next;
    for (QDomNode node = parent->firstChild(); !node.isNull(); node = next) {
        next = node.nextSibling();
        if (node.isElement()) {
            QDomElement element = node.toElement();
            // The element of a new shape has served: it leaves the document, so that the memory of
            // a large document's elements is given back while their shapes are made.
            if (loadObject(element, renumber))
                parent->removeChild(node);
        }
        if (progressDialog) {
            if (progressDialog->wasCanceled())
                break;
            IncProgress();
        }
    }
    return false;
}

bool DDiagram::loadObject(QDomElement& element, bool renumber)
{
    MVCModel* model = nullptr;
    bool existing = false;
    if (!doLoadObject(&model, &existing, &element, renumber)) {
        vtDiag(DiagChannel::Output, "DDiagram", __LINE__, "ERROR: Unknown XML tag [%s] discarded.\n",
            qPrintable(element.tagName()));
        return false;
    }
    const bool shapeMade = model && !existing && qobject_cast<DObject*>(model);
    if (!model)
        return false;
    if (existing) {
        const int loaded = element.attribute(QStringLiteral("OID")).toInt();
        if (!restoringObjects || loaded != model->getOID())
            addLoadedOID(loaded, model->getOID());
        return false;
    }
    if (renumber) {
        if (DObject* shape = qobject_cast<DObject*>(model)) {
            shape->select(true);
            if (DDiagramEditorCanvas* canvas = getEditorContainer())
                canvas->nSelected++;
        }
        listLoadedObjects.append(model);
        const int loaded = model->getOID();
        // A restored shape keeps its identifier unless another model has taken it meanwhile.
        const bool keep = restoringObjects && loaded > 0 && [this, model, loaded] {
            for (MVCModel* other : getChildren()) {
                if (other != model && other->getOID() == loaded)
                    return false;
            }
            return true;
        }();
        if (!keep) {
            model->setOID(getNextOID(false));
            addLoadedOID(loaded, model->getOID());
        }
    }
    return shapeMade;
}

void DDiagram::doRestoreObjects(QDomElement* parent)
{
    restoringObjects = true;
    doLoadObjects(parent, true);
    restoringObjects = false;
}

bool DDiagram::doLoadObject(MVCModel** model, bool* existing, QDomElement* element, bool /*renumber*/)
{
    *model = nullptr;
    *existing = false;
    const QString tag = element->tagName();
    DObject* shape = nullptr;
    if (tag == QLatin1String("DLine"))
        shape = getNewDLine(QPoint(0, 0));
    else if (tag == QLatin1String("DRectangle"))
        shape = getNewDRectangle(QPoint(0, 0));
    else if (tag == QLatin1String("DEllipse"))
        shape = getNewDEllipse(QPoint(0, 0));
    else if (tag == QLatin1String("DArc"))
        shape = getNewDArc(QPoint(0, 0));
    else if (tag == QLatin1String("DText"))
        shape = getNewDText(QPoint(0, 0));
    else if (tag == QLatin1String("DTitle"))
        shape = getNewDTitle(QPoint(0, 0));
    else if (tag == QLatin1String("DImage"))
        shape = getNewDImage(QPoint(0, 0));
    else
        return false;
    // Only lines and arcs refuse an element (one with fewer than two points); an image whose
    // picture is missing answers false too, but keeps its place with the built-in picture.
    if (!shape->doLoad(element) && shape->connector()) {
        // The shape refused its element (and said why): it is dropped, loading goes on.
        delete shape;
        return true;
    }
    *model = shape;
    return true;
}

void DDiagram::doPreSave()
{
    if (getOID() < 1) {
        if (MVCModel* owner = getParent())
            setOID(owner->getNextOID(true));
    }
    for (DObject* shape : getObjects())
        shape->doPreSave();
}

void DDiagram::doPostLoad()
{
    if (!listLoadedObjects.isEmpty()) {
        for (MVCModel* model : std::as_const(listLoadedObjects)) {
            if (DObject* shape = qobject_cast<DObject*>(model))
                shape->doPostLoad(true);
        }
    } else {
        for (DObject* shape : getObjects())
            shape->doPostLoad(false);
    }
}

void DDiagram::doUpgrade()
{ }

void DDiagram::doValidateLoaded(FGWObjectPathItem::enumValueTypes, FGWObjectPathList)
{ }

bool DDiagram::doDataClear()
{
    // The removals that could be undone name shapes that go now; emptying the stack is no change.
    {
        const QSignalBlocker quiet(undoStack);
        undoStack->clear();
    }
    // Boxes first, so that the lines glued to them come loose before they go.
    qDeleteAll(getModels(QString(), QString(), QStringLiteral("DRectangle"), 1));
    qDeleteAll(getModels(QString(), QString(), QStringLiteral("MVCModel"), 1));
    setName(QString());
    setComment(QString());
    author.clear();
    // What a file may leave out is not kept from the data before.
    description.clear();
    annotation.clear();
    setLoaded(false);
    // Identifiers may be handed out again after a new read: a cut of before names nothing here.
    lastCutText.clear();
    lastCutRemoved.clear();
    lastCutObjects.clear();
    readIncomplete = false;
    readIncompleteFile.clear();
    return true;
}
