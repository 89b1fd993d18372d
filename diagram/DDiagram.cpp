/*
 * Keeps a drawing of lines, boxes, ellipses, arcs, texts, titles and images as child models, with
 * its default styles, background and dates. File reading and writing pass through doLoad and
 * doSave for the root element, then doLoadObjects and doSaveObjects for the shapes; copy and paste
 * use that last pair on clipboard text. Pasted shapes get new identifiers, and getModel translates
 * the old ones until clearLoadedOIDs runs, so doPostLoad must come before it. Selecting and hiding
 * are passed to the open editor's canvas and do nothing without one. Undo stack changes mark the
 * diagram modified.
 */
#include "DDiagram.h"

#include "DArc.h"
#include "DEllipse.h"
#include "DImage.h"
#include "DText.h"
#include "DTitle.h"

#include "DHandle.h"
#include "DImageCodec.h"
#include "DLine.h"
#include "DListViewItemDiagram.h"
#include "DObject.h"
#include "DRectangle.h"
#include "DStyleCommands.h"
#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"
#include "MVCContainer.h"
#include "MVCExportHTML.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"
#include "QtUndoManager.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QSettings>
#include <QUndoGroup>
#include <QUndoStack>

#include <cstdio>

#include "CmdRemoveObject.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DPropDiagramWidget.h"
#include "TabWidget.h"

namespace {

const char* const kTitle = "Vantorel";
// Written to the root element of files and clipboard texts. doLoad compares the part before the
// first dot, so a 4.1 file loads without the upgrade step and a 3.9 file goes through it.
const char* const kFormatVersion = "4.3";

void warn(const QString& text)
{
    ModalSeam::warning(nullptr, QString::fromLatin1(kTitle), text);
}

// "4.3" gives 4. An empty or non-numeric version gives 0, so a file without a Version attribute
// counts as older than the present format.
int majorOf(const QString& version)
{
    return version.section(QLatin1Char('.'), 0, 0).toInt();
}

// A new shape of the diagram at `point`, shown under the diagram's row in the model tree.
template<class Shape> Shape* newShape(DDiagram* diagram, const QPoint& point)
{
    Shape* shape = new Shape(point, diagram, nullptr);
    // The row is made from the diagram's own row, so a shape created by drawing, loading or
    // pasting shows up in the tree in the same way.
    shape->setListViewItem(diagram->getListViewItem());
    return shape;
}

} // namespace

QUndoGroup* DDiagram::getUndoGroup()
{
    return QtUndoManager::manager()->getUndoGroup();
}

DDiagram::DDiagram(MVCContainer* parent)
    : MVCModelFile(parent, nullptr)
    , creationDate(QDateTime::currentDateTime())
    , modificationDate(creationDate)
    , backgroundBrush(QColor(Qt::white), Qt::NoBrush)
{
    // The alignment is not among the stored preferences and keeps this value; the text flag set
    // next is replaced by doLoadPreferences.
    setAlign(132);
    setTextFlag(256);
    doLoadPreferences();
    blockContentsChanged = false;
    // getIcon looks the picture up under the same key, so the two strings must stay equal.
    insertPixmapIntoCache(QStringLiteral("diagramIcon"), new QPixmap(QStringLiteral(":/Diagram16x16.png")));
    undoStack = new QUndoStack(this);
    // The editor's paste command follows the clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this]() { emit signalChangedCanPaste(getCanPaste()); });
    // indexChanged comes after a push, an undo and a redo alike, so commandExecuted needs no call
    // from the commands themselves.
    connect(undoStack, &QUndoStack::indexChanged, this, &DDiagram::commandExecuted);
}

DDiagram::~DDiagram()
{
    if (progressDialog) {
        delete progressDialog;
        progressDialog = nullptr;
    }
    // The stack is also a QObject child, but it is deleted here while the diagram's own members
    // still exist, and not later in the base class destructor.
    delete undoStack;
    undoStack = nullptr;
    // Receivers get the pointer of a diagram that is being destroyed: its undo stack is already
    // gone, and they may use the pointer to forget the diagram, not to work with it.
    emit signalRemove(this);
}

QString DDiagram::getVersion()
{
    return QString::fromLatin1(kFormatVersion);
}

// The size returned through the pointer must be stored with the text, because getDecodedImage
// needs it to unpack the picture; doSave keeps it as ImageSize.
QString DDiagram::getEncodedImage(const QImage& image, unsigned long* size)
{
    return DImageCodec::encode(image, size);
}

// A text that cannot be decoded is reported on standard output and gives a null image. doLoad
// turns that into an empty background picture and goes on loading.
QImage DDiagram::getDecodedImage(const QString& text, unsigned long size)
{
    QString error;
    const QImage image = DImageCodec::decode(text, size, &error);
    if (image.isNull()) {
        printf("[%s][%d] ERROR: Image discarded (%s)\n", "DDiagram", __LINE__, qPrintable(error));
        fflush(stdout);
    }
    return image;
}

// ---- preferences, modified state, author, dates ---------------------------------------------

void DDiagram::doLoadPreferences()
{
    QSettings settings;
    const QString prefix = QStringLiteral("/Farrowgate/DDiagram/Defaults/");
    // Reads one setting below the common prefix; the fallback is used when the key was never
    // stored.
    auto value = [&](const char* key, const QVariant& fallback) {
        return settings.value(prefix + QLatin1String(key), fallback);
    };

    // Family and size fall back to the font the model already has, the other font settings to
    // fixed values. The font is changed as a copy and set once at the end; the pens and the brush
    // below follow the same pattern.
    QFont font = getFont();
    font.setFamily(value("Font/Family", font.family()).toString());
    font.setPointSize(value("Font/PointSize", font.pointSize()).toInt());
    font.setWeight(value("Font/Bold", false).toBool() ? QFont::Bold : QFont::Normal);
    font.setStyle(value("Font/Italic", false).toBool() ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(value("Font/Underline", false).toBool());
    font.setStrikeOut(value("Font/StrikeOut", false).toBool());
    setFont(font);

    QPen penFont = getPenFont();
    penFont.setColor(QColor::fromString(value("Font/Color", QStringLiteral("black")).toString()));
    setPenFont(penFont);

    QPen pen = getPen();
    pen.setColor(QColor::fromString(value("Line/Color", QStringLiteral("black")).toString()));
    pen.setStyle(FGWPenStyleListBox::getPenStyle(value("Line/Style", QStringLiteral("Solid")).toString()));
    pen.setWidth(value("Line/Width", 1).toInt());
    setPen(pen);

    QBrush brush = getBrush();
    brush.setColor(QColor::fromString(value("Fill/Color", QStringLiteral("white")).toString()));
    brush.setStyle(
        FGWBrushStyleListBox::getBrushStyle(value("Fill/Style", QStringLiteral("none")).toString()));
    setBrush(brush);

    // Word wrap and truncation together give one of four values: 4096 or 256 for wrap on or off,
    // plus 512 when truncation is off. With wrap on and truncation off the result is 4608.
    int flags = value("Text/Wordwrap", true).toBool() ? 4096 : 256;
    if (!value("Text/Truncate", true).toBool())
        flags += 512;
    setTextFlag(flags);
    // Assigned directly, because setTextField would mark the diagram modified just for reading the
    // preferences.
    textField = value("Text/Field", 2).toInt();
}

// Each call with true renews the modification date, even if the diagram was modified already. A
// call with false leaves the date alone, so clearing the mark does not change it.
void DDiagram::setModified(bool modified)
{
    MVCModelFile::setModified(modified);
    if (!modified)
        return;
    modificationDate = QDateTime::currentDateTime();
    // doPaste raises this flag to hold back the signal while it adds shapes; the modified state
    // and the date still change meanwhile.
    if (!blockContentsChanged)
        emit signalContentsChanged();
}

void DDiagram::setAuthor(QString s)
{
    // Setting the same author again must not mark the diagram modified.
    if (s == author)
        return;
    author = s;
    setModified(true);
}

QString DDiagram::getAuthor()
{
    return author;
}

void DDiagram::setModelVersion(QString version)
{
    // Stored without a call to setModified, unlike the author and the text field.
    modelVersion = version;
}

QString DDiagram::getModelVersion()
{
    return modelVersion;
}

void DDiagram::setTextField(int n)
{
    if (n == textField)
        return;
    textField = n;
    setModified(true);
}

int DDiagram::getTextField()
{
    return textField;
}

QDateTime DDiagram::getCreationDate()
{
    return creationDate;
}

QDateTime DDiagram::getModificationDate()
{
    return modificationDate;
}

bool DDiagram::getIsReadOnly()
{
    return false;
}

// ---- background -------------------------------------------------------------------------------

void DDiagram::setBackgroundBrush(QBrush brush)
{
    // There is no comparison with the old brush, so each call repaints and marks the diagram
    // modified.
    backgroundBrush = brush;
    update();
    setModified(true);
}

void DDiagram::setBackgroundPixmap(QPixmap pixmap)
{
    // QPixmap has no equality operator, so each call counts as a change, even with the same
    // picture.
    backgroundPixmap = pixmap;
    update();
    setModified(true);
}

void DDiagram::setBackgroundType(enumBackgroundType type)
{
    // An unchanged type neither repaints nor marks the diagram modified; the image placement below
    // works the same way.
    if (type == backgroundType)
        return;
    backgroundType = type;
    update();
    setModified(true);
}

void DDiagram::setBackgroundImagePlacement(enumImagePlacement placement)
{
    if (placement == backgroundImagePlacement)
        return;
    backgroundImagePlacement = placement;
    update();
    setModified(true);
}

QBrush DDiagram::getBackgroundBrush()
{
    return backgroundBrush;
}

QPixmap DDiagram::getBackgroundPixmap()
{
    return backgroundPixmap;
}

DDiagram::enumBackgroundType DDiagram::getBackgroundType()
{
    return backgroundType;
}

DDiagram::enumImagePlacement DDiagram::getBackgroundImagePlacement()
{
    return backgroundImagePlacement;
}

// ---- editor access ------------------------------------------------------------------------------

DDiagramEditor* DDiagram::getDiagramEditor()
{
    // Null when no editor is open or the editor is of another kind. The helpers below pass the
    // null on, and their callers test for it, so the diagram can be loaded, saved and changed
    // without a window.
    return qobject_cast<DDiagramEditor*>(getEditor());
}

DDiagramEditorCanvas* DDiagram::getEditorContainer()
{
    DDiagramEditor* editor = getDiagramEditor();
    return editor ? editor->getContainer() : nullptr;
}

QWidget* DDiagram::getEditorCanvas()
{
    DDiagramEditor* editor = getDiagramEditor();
    return editor ? editor->getCanvas() : nullptr;
}

void DDiagram::update()
{
    // QWidget::update only schedules a repaint, so several calls in a row cost one painting.
    if (QWidget* canvas = getEditorCanvas())
        canvas->update();
}

void DDiagram::doUpdate()
{
    update();
}

void DDiagram::setActiveView(MVCEditor* view)
{
    // Ties the view to this diagram's own undo stack in the shared undo manager, which is how undo
    // finds the right stack when several diagrams are open.
    QtUndoManager::manager()->associateView(view, undoStack);
}

void DDiagram::setName(const QString& name)
{
    // The base class stores the name first; the editor's tab then follows it. Loading and clearing
    // also come through here, so an empty name turns the tab title into "Untitled".
    MVCModelFile::setName(name);
    if (auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent())) {
        if (QWidget* editor = getDiagramEditor())
            tabs->setPageTitle(editor, name.isEmpty() ? QStringLiteral("Untitled") : name);
    }
}

bool DDiagram::slotOpenEditor()
{
    // A diagram has one editor at a time: a second call gives the focus to the open one and
    // neither reads the file again nor adds a tab.
    if (QWidget* editor = getDiagramEditor()) {
        editor->setFocus(Qt::OtherFocusReason);
        return true;
    }
    DDiagramEditor* editor = new DDiagramEditor(this, getEditorParent(), nullptr, Qt::WindowFlags());
    // Must come before slotOpen: the load looks up the editor to find the parent window of its
    // progress dialog and the canvas whose pages it adjusts.
    setEditor(editor);
    if (getOpenWithEditor())
        slotOpen(getFileName());
    // Done after the file has been opened, so that the canvas is laid out for the loaded shapes
    // and the tab below can show the name read from the file.
    editor->getContainer()->setSize();
    editor->getContainer()->ensurePages();
    if (auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent())) {
        tabs->addPage(editor, getName().isEmpty() ? QStringLiteral("Untitled") : getName());
        tabs->setCurrentPage(editor);
    }
    editor->showMaximized();
    return true;
}

void DDiagram::doDisconnect()
{
    emit signalRemove(this);
}

void DDiagram::slotRemove()
{
    emit signalRemove(this);
}

// ---- draw modes, selection and hiding by class ------------------------------------------------

void DDiagram::setDrawMode(int mode)
{
    // Starting to draw drops the selection; going back to mode 0 keeps it.
    if (mode != 0) {
        if (DDiagramEditorCanvas* canvas = getEditorContainer())
            canvas->unselectAll();
    }
    drawMode = mode;
}

int DDiagram::getDrawMode()
{
    return drawMode;
}

void DDiagram::slotSetDrawModeArrow()
{
    setDrawMode(0);
    emit signalSetArrawMode();
}

void DDiagram::slotSetDrawModeText()
{
    // The mode numbers 1 to 7 set by these slots must match the cases in getNewObject. Each slot
    // also shows the shapes of its class again, so that a new shape does not join a class that is
    // hidden at the moment.
    setDrawMode(1);
    doHideByClassName(QStringLiteral("DText"), false);
}

void DDiagram::slotSetDrawModeTitle()
{
    setDrawMode(2);
    doHideByClassName(QStringLiteral("DTitle"), false);
}

void DDiagram::slotSetDrawModeLine()
{
    setDrawMode(3);
    doHideByClassName(QStringLiteral("DLine"), false);
}

void DDiagram::slotSetDrawModeRectangle()
{
    setDrawMode(4);
    doHideByClassName(QStringLiteral("DRectangle"), false);
}

void DDiagram::slotSetDrawModeEllipse()
{
    setDrawMode(5);
    doHideByClassName(QStringLiteral("DEllipse"), false);
}

void DDiagram::slotSetDrawModeImage()
{
    setDrawMode(6);
    doHideByClassName(QStringLiteral("DImage"), false);
}

void DDiagram::slotSetDrawModeArc()
{
    setDrawMode(7);
    doHideByClassName(QStringLiteral("DArc"), false);
}

void DDiagram::doSelectByClassName(QString name)
{
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->doSelectByClassName(name);
}

void DDiagram::doSelectByInherits(QString name)
{
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->doSelectByInherits(name);
}

void DDiagram::doHideByClassName(QString name, bool hide)
{
    // Hiding is done by the canvas. Without an open editor the call has no effect and is not
    // remembered for later.
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->doHideByClassName(name, hide);
}

void DDiagram::doHideByInherits(QString name, bool hide)
{
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->doHideByInherits(name, hide);
}

void DDiagram::doSelectLines()
{
    doSelectByClassName(QStringLiteral("DLine"));
}
void DDiagram::doSelectArcs()
{
    doSelectByClassName(QStringLiteral("DArc"));
}
void DDiagram::doSelectRectangles()
{
    doSelectByClassName(QStringLiteral("DRectangle"));
}
void DDiagram::doSelectEllipses()
{
    doSelectByClassName(QStringLiteral("DEllipse"));
}
void DDiagram::doSelectTexts()
{
    doSelectByClassName(QStringLiteral("DText"));
}
void DDiagram::doSelectTitles()
{
    doSelectByClassName(QStringLiteral("DTitle"));
}
void DDiagram::doSelectImages()
{
    doSelectByClassName(QStringLiteral("DImage"));
}

void DDiagram::doHideLines(bool hide)
{
    doHideByClassName(QStringLiteral("DLine"), hide);
}
void DDiagram::doHideArcs(bool hide)
{
    doHideByClassName(QStringLiteral("DArc"), hide);
}
void DDiagram::doHideRectangles(bool hide)
{
    doHideByClassName(QStringLiteral("DRectangle"), hide);
}
void DDiagram::doHideEllipses(bool hide)
{
    doHideByClassName(QStringLiteral("DEllipse"), hide);
}
void DDiagram::doHideTexts(bool hide)
{
    doHideByClassName(QStringLiteral("DText"), hide);
}
void DDiagram::doHideTitles(bool hide)
{
    doHideByClassName(QStringLiteral("DTitle"), hide);
}
void DDiagram::doHideImages(bool hide)
{
    doHideByClassName(QStringLiteral("DImage"), hide);
}

// ---- icon, tree rows, properties ----------------------------------------------------------------

QPixmap DDiagram::getIcon() const
{
    if (QPixmap* p = getPixmapFromCache(QStringLiteral("diagramIcon")))
        return *p;
    // An empty pixmap stands in when the cache does not hold the icon, so callers need no null
    // test.
    return QPixmap();
}

MVCControllerListViewItem* DDiagram::getListViewItem(MVCControllerListView* view)
{
    // Despite the name, each call creates a new row; the overload below does the same under a
    // parent row.
    return new DListViewItemDiagram(this, view);
}

MVCControllerListViewItem* DDiagram::getListViewItem(MVCControllerListViewItem* parent)
{
    return new DListViewItemDiagram(this, parent);
}

QWidget* DDiagram::getPropertiesWidget(QWidget* parent)
{
    return new DPropDiagramWidget(this, parent);
}

bool DDiagram::slotProperties(QWidget* parent)
{
    const bool accepted = MVCModelFile::slotProperties(parent);
    // The dialog may have changed styles or the background, so the canvas is repainted when it was
    // accepted.
    if (accepted)
        update();
    return accepted;
}

void DDiagram::gotoObjectProperties(MVCControllerListViewItem* item)
{
    // Finds the shape that owns the tree row and stops at the first match. A row that belongs to
    // no shape does nothing.
    for (DObject* shape : getObjects()) {
        if (shape->getListViewItem() == item) {
            shape->slotProperties(nullptr);
            setModified(true);
            return;
        }
    }
}

void DDiagram::slotSymbolProperties()
{
    // With several shapes selected, the first one in child order opens its properties and the
    // others are ignored.
    for (DObject* shape : getObjects()) {
        if (shape->selected()) {
            shape->slotProperties(nullptr);
            setModified(true);
            return;
        }
    }
}

void DDiagram::commandExecuted()
{
    // Runs whenever the undo index moves. Pages are checked before repainting, because a command
    // may have moved shapes beyond the present ones.
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        canvas->ensurePages();
        update();
    }
    // An undo counts as a change like any other command, even one that returns to the saved state.
    setModified(true);
}

// ---- progress -----------------------------------------------------------------------------------

void DDiagram::setProgressDialog(QProgressDialog* dialog)
{
    // The diagram owns the dialog it is given and deletes the one before it; passing null closes
    // the current one. Without this test, passing the current dialog again would delete it and
    // keep a dangling pointer.
    if (dialog == progressDialog)
        return;
    delete progressDialog;
    progressDialog = dialog;
}

QProgressDialog* DDiagram::getProgressDialog()
{
    return progressDialog;
}

void DDiagram::IncProgress()
{
    if (!progressDialog)
        return;
    // Past the maximum the bar starts again at 1: with a maximum of 10, the step after 10 shows 1.
    // Callers may therefore take more steps than they announced.
    if (progressDialog->value() + 1 <= progressDialog->maximum())
        progressDialog->setValue(progressDialog->value() + 1);
    else
        progressDialog->setValue(1);
    // Lets the dialog repaint and receive a click on its button. Other pending events run here
    // too, so the state of the diagram must be able to bear them between two steps.
    QCoreApplication::processEvents();
}

// Returns false when the user has cancelled. Without a dialog the work goes on. Cancelling is
// tested before the step, so a click handled during this step is noticed at the next call.
bool DDiagram::progressStep()
{
    if (!progressDialog)
        return true;
    if (progressDialog->wasCanceled())
        return false;
    IncProgress();
    return true;
}

// With an editor open, its window is the parent and the dialog blocks that window alone; with
// null, doSave and doLoad make the dialog block the whole application.
QWidget* DDiagram::progressParent()
{
    if (QWidget* editor = getDiagramEditor())
        return editor->window();
    return nullptr;
}

// ---- shapes, identifiers, factories -----------------------------------------------------------

QList<DObject*> DDiagram::getObjects()
{
    // Builds a new list in child order and leaves out children that are not shapes. Since it is a
    // copy, callers may add or remove children while they walk through it, but the shapes still
    // belong to the diagram.
    QList<DObject*> list;
    const auto& children = getChildren();
    list.reserve(qsizetype(children.size()));
    for (MVCModel* m : children) {
        if (DObject* shape = qobject_cast<DObject*>(m))
            list.append(shape);
    }
    return list;
}

MVCModel* DDiagram::getModel(int oid)
{
    // An empty list means that no translation is going on and identifiers are taken as they are.
    if (listOldOIDs.isEmpty())
        return MVCModelFile::getModel(oid);
    const auto it = oldOIDIndex.constFind(oid);
    // During a paste an identifier missing from the pasted text gives null. If shape 5 was pasted
    // as 42, asking for 5 gives shape 42, but asking for 6 gives nothing, even when the diagram
    // has a shape 6 of its own; otherwise pasted lines could be glued to unrelated shapes.
    if (it == oldOIDIndex.constEnd())
        return nullptr;
    return MVCModelFile::getModel(listNewOIDs.at(it.value()));
}

DObject* DDiagram::object(int oid)
{
    // Null when the identifier is unknown or belongs to a model that is not a shape.
    return qobject_cast<DObject*>(getModel(oid));
}

DHandle* DDiagram::handle(int objectOID, int handleOID)
{
    DObject* shape = object(objectOID);
    return shape ? shape->handle(handleOID) : nullptr;
}

DLine* DDiagram::getNewDLine(QPoint point)
{
    return newShape<DLine>(this, point);
}

DRectangle* DDiagram::getNewDRectangle(QPoint point)
{
    return newShape<DRectangle>(this, point);
}

DEllipse* DDiagram::getNewDEllipse(QPoint point)
{
    return newShape<DEllipse>(this, point);
}

DArc* DDiagram::getNewDArc(QPoint point)
{
    return newShape<DArc>(this, point);
}

DText* DDiagram::getNewDText(QPoint point)
{
    return newShape<DText>(this, point);
}

DTitle* DDiagram::getNewDTitle(QPoint point)
{
    return newShape<DTitle>(this, point);
}

DImage* DDiagram::getNewDImage(QPoint point)
{
    return newShape<DImage>(this, point);
}

// Creates the shape for the current draw mode and announces it with its properties as XML text.
// Modes 0 and 1 both give a text; a number outside 0 to 7 gives null and sends no signal.
DObject* DDiagram::getNewObject(QPoint point)
{
    DObject* shape = nullptr;
    switch (drawMode) {
    case 0:
    case 1:
        shape = getNewDText(point);
        break;
    case 2:
        shape = getNewDTitle(point);
        break;
    case 3:
        shape = getNewDLine(point);
        break;
    case 4:
        shape = getNewDRectangle(point);
        break;
    case 5:
        shape = getNewDEllipse(point);
        break;
    case 6:
        shape = getNewDImage(point);
        break;
    case 7:
        shape = getNewDArc(point);
        break;
    default:
        break;
    }
    if (!shape)
        return nullptr;
    // The shape writes its properties into this empty document. The signal goes out last, when the
    // shape and its tree row are complete.
    QDomDocument document;
    document.setContent(QStringLiteral("<properties></properties>"));
    shape->getProperties(&document);
    emit signalObjectProperties(document.toString(1), shape);
    return shape;
}

// ---- file ---------------------------------------------------------------------------------------

bool DDiagram::doDataWrite(const QString& fileName)
{
    // QFileInfo compares the files and not the spelling of the paths, so a relative and an
    // absolute path to the same file are both caught. Saving under another name remains possible.
    if (readIncomplete && QFileInfo(fileName) == QFileInfo(readIncompleteFile)) {
        warn(QStringLiteral("The diagram was not loaded completely and is not saved over ") + fileName);
        return false;
    }

    // Written to a temporary file and put in place only when complete: a failed or cancelled
    // save leaves the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        warn(QStringLiteral("Could not open ") + fileName);
        return false;
    }

    QDomDocument document;
    // The tag is the class name at run time, so a derived class writes its own tag, and doDataRead
    // accepts a file only from the same class.
    QDomElement root = document.createElement(QString::fromLatin1(metaObject()->className()));
    document.appendChild(root);
    // The XML declaration goes in front of the root, which must already be in the document for
    // insertBefore to find it.
    document.insertBefore(document.createProcessingInstruction(
                              QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")),
        root);
    root.setAttribute(QStringLiteral("Version"), getVersion());

    // False means the user cancelled. The temporary file is then discarded without a message,
    // since this is not an error.
    if (!doSave(&document, &root)) {
        file.cancelWriting();
        return false;
    }
    file.write(MVCXmlWriter::toByteArray(document, 1));
    // QSaveFile remembers a failed write, so commit also reports errors of the write above, such
    // as a full disk.
    if (!file.commit()) {
        warn(QStringLiteral("Could not write ") + fileName);
        return false;
    }
    return true;
}

// Checks in turn that the file opens, is well-formed XML and has the right root tag, and warns at
// the first failure. The diagram is untouched until doLoad starts, so a file refused here changes
// nothing.
bool DDiagram::doDataRead(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("Could not open file.\n\n") + fileName);
        return false;
    }

    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(&file, &error, &line, &column)) {
        file.close();
        warn(QStringLiteral("Invalid file format.\nCould not create an XML document from file.\n\n")
            + fileName + QStringLiteral("\n\nLine %1, column %2: %3").arg(line).arg(column).arg(error));
        return false;
    }
    file.close();

    QDomElement root = document.documentElement();
    if (root.isNull()) {
        warn(QStringLiteral("Invalid file format.\nCould not find a document element.\n\n") + fileName);
        return false;
    }
    const QString className = QString::fromLatin1(metaObject()->className());
    if (root.tagName() != className) {
        warn(QStringLiteral("Invalid file format.\nFile does not appear to be a ") + className
            + QStringLiteral("\n\n") + fileName);
        return false;
    }

    // A load the user cancels does not count as read, and the file is not saved over afterwards.
    if (!doLoad(&root)) {
        // The shapes read so far stay in the diagram. doDataWrite uses these two fields to refuse
        // this one file, which still holds the complete drawing.
        readIncomplete = true;
        readIncompleteFile = fileName;
        return false;
    }
    // A complete read lifts the block that an earlier cancelled one left behind.
    readIncomplete = false;
    readIncompleteFile.clear();
    setLoaded(true);
    return true;
}

bool DDiagram::doSave(QDomDocument* document, QDomElement* root)
{
    // Must come first: shapes refer to each other by identifier, so each one needs its identifier
    // before any of them is written.
    doPreSave();

    // Empty texts are left out. doLoad reads a missing attribute as an empty string, so nothing is
    // lost.
    if (!getName().isEmpty())
        root->setAttribute(QStringLiteral("Name"), getName());
    if (!author.isEmpty())
        root->setAttribute(QStringLiteral("Author"), author);
    if (!modelVersion.isEmpty())
        root->setAttribute(QStringLiteral("ModelVersion"), modelVersion);
    root->setAttribute(QStringLiteral("ModificationDate"), modificationDate.toString(Qt::ISODate));
    root->setAttribute(QStringLiteral("CreationDate"), creationDate.toString(Qt::ISODate));
    const QFont font = getFont();
    root->setAttribute(QStringLiteral("FontFamily"), font.family());
    root->setAttribute(QStringLiteral("FontPointSize"), font.pointSize());
    // Weight is kept as yes or no: a demi-bold font is above normal, is written as 1 and comes
    // back as bold.
    root->setAttribute(QStringLiteral("FontBold"), font.weight() > QFont::Normal ? 1 : 0);
    root->setAttribute(QStringLiteral("FontItalic"), font.style() != QFont::StyleNormal ? 1 : 0);
    root->setAttribute(QStringLiteral("FontUnderline"), font.underline() ? 1 : 0);
    root->setAttribute(QStringLiteral("FontStrikeOut"), font.strikeOut() ? 1 : 0);
    root->setAttribute(QStringLiteral("FontColor"), getPenFont().color().name());
    root->setAttribute(QStringLiteral("Align"), getAlign());
    root->setAttribute(QStringLiteral("TextFlag"), getTextFlag());
    root->setAttribute(QStringLiteral("LineColor"), getPen().color().name());
    root->setAttribute(
        QStringLiteral("LineStyle"), QString::fromLatin1(FGWPenStyleListBox::getPenStyle(getPen().style())));
    root->setAttribute(QStringLiteral("LineWidth"), getPen().width());
    root->setAttribute(QStringLiteral("FillColor"), getBrush().color().name());
    root->setAttribute(QStringLiteral("FillStyle"),
        QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(getBrush().style())));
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
        // The comment "a]]>b" is split into "a" and "b" and written as the sections "a]]" and
        // ">b". A comment without the sequence gives one part and one plain section.
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QString part = parts[i];
            if (i > 0)
                part.prepend(QLatin1Char('>'));
            if (i + 1 < parts.size())
                part.append(QStringLiteral("]]"));
            root->appendChild(document->createCDATASection(part));
        }
    }

    // The maximum of 10 is provisional; doSaveObjects replaces it with the number of shapes.
    QProgressDialog* dialog
        = new QProgressDialog(QStringLiteral("Saving..."), QStringLiteral("Close"), 0, 10, progressParent());
    dialog->setWindowModality(progressParent() ? Qt::WindowModal : Qt::ApplicationModal);
    // By default the dialog resets and hides itself on reaching its maximum. Here it must stay
    // until the work ends, because the count may wrap round and cancelling is still being asked
    // for.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->show();
    setProgressDialog(dialog);
    const bool complete = doSaveObjects(document, root, false);
    // Deletes the dialog, after a cancelled save as well.
    setProgressDialog(nullptr);

    // Lets a later load go on numbering from here, so that new shapes do not take identifiers
    // already in use.
    root->setAttribute(QStringLiteral("NextOID"), getNextOID());
    return complete;
}

// Writes the shapes in child order, all of them for a file or the selected ones for the clipboard.
// Returns false when the user cancels, and the caller must then throw away the incomplete
// document.
bool DDiagram::doSaveObjects(QDomDocument* document, QDomElement* parent, bool selectedOnly)
{
    const QList<DObject*> shapes = getObjects();
    if (progressDialog)
        progressDialog->setMaximum(int(shapes.size()));
    for (DObject* shape : shapes) {
        if (!selectedOnly || shape->selected())
            shape->doSave(document, parent, selectedOnly);
        if (progressDialog) {
            IncProgress();
            // Tested after each shape, the last one included: cancelling at the very end still
            // abandons the save.
            if (progressDialog->wasCanceled())
                return false;
        }
    }
    return true;
}

// Reads the root element in two passes over its children, first for the comment and then for the
// shapes. Each pass takes a step per child, hence a maximum of twice their number: 30 children
// give 60. Returns false when the user cancelled.
bool DDiagram::doLoad(QDomElement* root)
{
    QProgressDialog* dialog = new QProgressDialog(QStringLiteral("Loading..."), QStringLiteral("Close"), 0,
        2 * root->childNodes().count(), progressParent());
    // The document cannot be closed in the middle of its own load.
    dialog->setWindowModality(progressParent() ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    setProgressDialog(dialog);

    auto has = [root](const char* name) { return root->hasAttribute(QLatin1String(name)); };
    auto attr = [root](const char* name) { return root->attribute(QLatin1String(name)); };

    setAuthor(attr("Author"));
    setName(attr("Name"));

    // Only an older major version counts. A file from a newer format is read without a message.
    const bool upgrade = majorOf(attr("Version")) < majorOf(getVersion());
    if (upgrade)
        ModalSeam::information(
            nullptr, QString::fromLatin1(kTitle), QStringLiteral("Model will be upgraded!"));

    // Shown after the upgrade message has been answered, so the two do not compete for the user.
    dialog->show();

    // The present styles are the starting point: an attribute missing from the file leaves its
    // setting as it was, which for a new diagram means the stored preferences.
    QFont font = getFont();
    QPen penFont = getPenFont();
    QPen pen = getPen();
    QBrush brush = getBrush();
    if (has("FontFamily"))
        font.setFamily(attr("FontFamily"));
    // Reading is no modification: the date of the file stands once the load is over.
    const QDateTime fileModificationDate = has("ModificationDate")
        ? QDateTime::fromString(attr("ModificationDate"), Qt::ISODate)
        : modificationDate;
    // The setters below may call setModified, which writes the present time here. That is why the
    // file's date is set again at both exits.
    modificationDate = fileModificationDate;
    modelVersion = attr("ModelVersion");
    if (has("CreationDate"))
        creationDate = QDateTime::fromString(attr("CreationDate"), Qt::ISODate);
    // QFont requires a size above zero. A font given in pixels reports -1 as its point size, and
    // doSave would have written just that.
    if (has("FontPointSize") && attr("FontPointSize").toInt() > 0)
        font.setPointSize(attr("FontPointSize").toInt());
    if (has("FontBold"))
        font.setWeight(attr("FontBold").toInt() ? QFont::Bold : QFont::Normal);
    if (has("FontItalic"))
        font.setStyle(attr("FontItalic").toInt() ? QFont::StyleItalic : QFont::StyleNormal);
    if (has("FontUnderline"))
        font.setUnderline(attr("FontUnderline").toInt() != 0);
    if (has("FontStrikeOut"))
        font.setStrikeOut(attr("FontStrikeOut").toInt() != 0);
    if (has("FontColor"))
        penFont.setColor(QColor::fromString(attr("FontColor")));
    setFont(font);
    setPenFont(penFont);
    if (has("Align"))
        setAlign(attr("Align").toInt());
    if (has("TextFlag"))
        setTextFlag(attr("TextFlag").toInt());
    if (has("LineColor"))
        pen.setColor(QColor::fromString(attr("LineColor")));
    if (has("LineStyle"))
        pen.setStyle(FGWPenStyleListBox::getPenStyle(attr("LineStyle")));
    if (has("LineWidth"))
        pen.setWidth(attr("LineWidth").toInt());
    setPen(pen);
    if (has("FillColor"))
        brush.setColor(QColor::fromString(attr("FillColor")));
    if (has("FillStyle"))
        brush.setStyle(FGWBrushStyleListBox::getBrushStyle(attr("FillStyle")));
    setBrush(brush);
    if (has("BackgroundColor"))
        backgroundBrush.setColor(QColor::fromString(attr("BackgroundColor")));
    if (has("BackgroundStyle"))
        backgroundBrush.setStyle(FGWBrushStyleListBox::getBrushStyle(attr("BackgroundStyle")));
    if (has("BackgroundType"))
        setBackgroundType(enumBackgroundType(attr("BackgroundType").toInt()));
    if (has("ImagePlacement"))
        setBackgroundImagePlacement(enumImagePlacement(attr("ImagePlacement").toInt()));
    if (has("ImageSize")) {
        const QImage image = getDecodedImage(attr("Image"), attr("ImageSize").toULong());
        // A picture that could not be decoded clears the background picture instead of keeping an
        // old one.
        setBackgroundPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    if (has("NextOID"))
        setNextOID(attr("NextOID").toInt());
    // The size is needed for decoding, so the text is read only when both attributes are there.
    if (has("DescriptionSize") && has("Description"))
        description = MVCModel::getDecoded(attr("Description"), attr("DescriptionSize").toULong());
    if (has("AnnotationSize") && has("Annotation"))
        annotation = MVCModel::getDecoded(attr("Annotation"), attr("AnnotationSize").toULong());

    // The first pass collects the comment and skips the shapes, but it counts each child so that
    // the bar moves evenly.
    for (QDomNode node = root->firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isCDATASection()) {
            // Adjacent sections make one comment (see doSave); a later comment replaces it.
            QString comment = node.toCDATASection().data();
            if (node.previousSibling().isCDATASection())
                comment.prepend(getComment());
            setComment(comment);
        }
        // Cancelling in this pass stops before any shape is created. The styles already read stay
        // in place, and the dialog and the date are put in order as at the normal end.
        if (!progressStep()) {
            setProgressDialog(nullptr);
            modificationDate = fileModificationDate;
            return false;
        }
    }

    IncProgress();
    doLoadObjects(root, false);
    // The result of doLoadObjects does not tell whether it was cancelled; the dialog does, and
    // must be asked before it is deleted below.
    const bool cancelled = progressDialog && progressDialog->wasCanceled();
    // Comes after the last shape has been created, so that a line may refer to a shape that stands
    // later in the file. It also runs after a cancelled pass, to complete the shapes already
    // there.
    doPostLoad();
    if (upgrade)
        doUpgrade();
    // Must follow doPostLoad, which may still look up shapes by the identifiers of the file.
    clearLoadedOIDs();

    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        canvas->ensurePages();
        update();
    }
    setProgressDialog(nullptr);
    modificationDate = fileModificationDate;
    return !cancelled;
}

void DDiagram::clearLoadedOIDs()
{
    // The four containers belong together: the index holds positions in the two identifier lists,
    // and getModel takes an empty list of old identifiers as the sign that no translation is
    // needed.
    listLoadedObjects.clear();
    listOldOIDs.clear();
    listNewOIDs.clear();
    oldOIDIndex.clear();
}

// Records that the shape known as oldOID in the text is now newOID. The first entry wins for a
// repeated identifier: after 5 to 42 and 5 to 43, the index still points to position 0 and
// getModel(5) finds 42.
void DDiagram::addLoadedOID(int oldOID, int newOID)
{
    // The position is taken before the append below, so it is that of the new entry. Both lists
    // must grow together, or the index would point to the wrong new identifier.
    if (!oldOIDIndex.contains(oldOID))
        oldOIDIndex.insert(oldOID, listOldOIDs.size());
    listOldOIDs.append(oldOID);
    listNewOIDs.append(newOID);
}

// Creates a shape for each child element. With renumber set, as for a paste, the shapes are also
// selected and given new identifiers, and the old ones are recorded for getModel; a file load
// keeps the identifiers it reads.
bool DDiagram::doLoadObjects(QDomElement* parent, bool renumber)
{
    clearLoadedOIDs();

    for (QDomNode node = parent->firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isElement()) {
            QDomElement element = node.toElement();
            MVCModel* model = nullptr;
            bool existing = false;
            // An unknown tag costs only its own element: it is reported and the loop goes on.
            if (!doLoadObject(&model, &existing, &element, renumber)) {
                printf("[%s][%d] ERROR: Unknown XML tag [%s] discarded.\n", "DDiagram", __LINE__,
                    qPrintable(element.tagName()));
                fflush(stdout);
                continue;
            }
            // The tag was known but the shape refused its element, so there is nothing to
            // register.
            if (!model)
                continue;
            if (existing) {
                // The element stands for a model the diagram already has. Nothing is renumbered,
                // but references to the old identifier must lead to that model.
                addLoadedOID(element.attribute(QStringLiteral("OID")).toInt(), model->getOID());
                continue;
            }
            if (renumber) {
                if (DObject* shape = qobject_cast<DObject*>(model)) {
                    shape->select(true);
                    if (DDiagramEditorCanvas* canvas = getEditorContainer())
                        canvas->nSelected++;
                }
                // Tells doPostLoad to finish just these shapes and leave the rest of the diagram
                // alone.
                listLoadedObjects.append(model);
                // The identifier from the text must be read before setOID replaces it, or the
                // translation would map the new number to itself.
                const int loaded = model->getOID();
                model->setOID(getNextOID(false));
                addLoadedOID(loaded, model->getOID());
            }
        }
        if (progressDialog) {
            if (progressDialog->wasCanceled())
                break;
            IncProgress();
        }
    }
    // The result is the same for a complete and a cancelled pass; doLoad asks the dialog and
    // doPaste does not use it.
    return false;
}

// Has three outcomes: false for an unknown tag, true with a model for a loaded shape, and true
// with a null model for a line or arc that refused its element. The caller logs the first and
// passes over the last.
bool DDiagram::doLoadObject(MVCModel** model, bool* existing, QDomElement* element, bool /*renumber*/)
{
    *model = nullptr;
    *existing = false;
    // The shape is created at the origin through the same factories as a drawn one; its real place
    // comes from doLoad.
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
    // Identifiers start at 1, so a smaller one means none was given yet. The diagram gets its own
    // from the container that holds it; without a parent it stays without one.
    if (getOID() < 1) {
        if (MVCModel* owner = getParent())
            setOID(owner->getNextOID(true));
    }
    for (DObject* shape : getObjects())
        shape->doPreSave();
}

void DDiagram::doPostLoad()
{
    // The list is filled only by a renumbering load. After a paste the new shapes alone are
    // finished, with true; after a file load the list is empty and all shapes are finished, with
    // false.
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

// Plain diagrams need no conversion. doLoad calls this after doPostLoad, when the shapes are
// complete.
void DDiagram::doUpgrade()
{ }

void DDiagram::doValidateLoaded(FGWObjectPathItem::enumValueTypes, FGWObjectPathList)
{ }

bool DDiagram::doDataClear()
{
    // Boxes first, so that the lines glued to them come loose before they go.
    qDeleteAll(getModels(QString(), QString(), QStringLiteral("DRectangle"), 1));
    // This list is fetched only after the boxes have been deleted, so it cannot contain one of
    // them a second time.
    qDeleteAll(getModels(QString(), QString(), QStringLiteral("MVCModel"), 1));
    setName(QString());
    setComment(QString());
    author.clear();
    setLoaded(false);
    // An emptied diagram no longer stands for a partly read file, so the block on saving over it
    // goes too.
    readIncomplete = false;
    readIncompleteFile.clear();
    return true;
}

// ---- HTML export --------------------------------------------------------------------------------

QString DDiagram::getExportDescription(MVCExportHTML* exporter)
{
    QString description = MVCModel::getExportDescription(exporter, false);
    DDiagramEditorCanvas* canvas = getEditorContainer();
    // The canvas draws the picture, so a diagram without an open editor is exported as text alone.
    if (!canvas)
        return description;
    // Pictures are numbered so that their names are stable and never repeat within a run.
    static int pictureCounter = 0;
    const QString baseName = QStringLiteral("diagram%1").arg(++pictureCounter);
    // Asks first when the drawing covers more than 10 pages: 4 by 3 makes 12 and asks, 5 by 2
    // makes 10 and does not.
    if (canvas->sizePages.width() * canvas->sizePages.height() > 10) {
        const int choice = ModalSeam::choice(nullptr, QMessageBox::Warning, QString::fromLatin1(kTitle),
            QStringLiteral(
                "This appears to be a rather large diagram. Large\ndiagrams can take several minutes to "
                "export as an\nimage and during this time your computer will slow\ndown considerably "
                "and this application may appear to\nfreeze. I am about to generate the "
                "image.\n\nShould I...\n\n"),
            {QStringLiteral("Generate diagram image"), QStringLiteral("Skip diagram image")}, 0, 1);
        // The answer is the position in the button list, so 1 is "Skip diagram image" and leaves
        // the text without a link.
        if (choice == 1)
            return description;
    }
    const QString path = exporter->getFilePath(baseName + QStringLiteral(".png"));
    if (!canvas->doCreatePixmap().save(path, "PNG"))
        doMessageBox(nullptr, QStringLiteral("WARNING"), QStringLiteral("Export..."),
            QStringLiteral("Failed to write") + path);
    description += QStringLiteral("<BR><A HREF=\"") + baseName
        + QStringLiteral(".png\" TARGET=\"__top\">Diagram</A>\n");
    return description;
}

// ---- clipboard and removal ----------------------------------------------------------------------

void DDiagram::unselectAllOnCanvas()
{
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->unselectAll();
}

void DDiagram::doCopy()
{
    const QString className = QString::fromLatin1(metaObject()->className());
    QDomDocument document;
    // The clipboard text has the same form as a file, with the class name as root tag, which
    // doPaste checks before it takes anything over.
    document.setContent(QStringLiteral("<%1/>").arg(className));
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("Version"), getVersion());
    // Shapes drawn since the last save have no identifier yet; glue in the text refers to shapes
    // by identifier, so every shape gets one before it is written.
    doPreSave();
    doSaveObjects(&document, &root, true);
    getClipboard()->setText(document.toString(1), QClipboard::Clipboard);
}

void DDiagram::doCut()
{
    // The copy must come first, since doDelete removes the very shapes that are selected.
    doCopy();
    doDelete();
}

void DDiagram::doPaste()
{
    // Holds back signalContentsChanged while shapes are added. Each branch below must reach the
    // end of the method, where the flag is lowered again; an early return would silence the signal
    // for good.
    blockContentsChanged = true;
    const QString text = getClipboard()->text(QClipboard::Clipboard);
    const QString className = QString::fromLatin1(metaObject()->className());
    QDomDocument document;
    if (text.isEmpty()) {
        // nothing to paste
    } else if (!document.setContent(text)) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            QStringLiteral("Invalid format.\nCould not create an XML document from data."));
    } else if (document.documentElement().isNull()) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            QStringLiteral("Invalid file format.\nCould not find a document element.\n\n") + getFileName());
    } else if (document.documentElement().tagName() != className) {
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            QStringLiteral("Invalid format.\nData does not appear to be a ") + className);
    } else {
        QDomElement root = document.documentElement();
        // The old selection goes first, so that afterwards the pasted shapes alone are selected
        // and can be moved together.
        unselectAllOnCanvas();
        doLoadObjects(&root, true);
        // Runs while the old identifiers can still be translated; clearing them first would make
        // references inside the pasted text point to other shapes.
        doPostLoad();
        clearLoadedOIDs();
        if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
            canvas->ensurePages();
            update();
        }
    }
    blockContentsChanged = false;
}

bool DDiagram::getCanPaste() const
{
    // Any text enables the command; whether it is a diagram is found out in doPaste.
    return !getClipboard()->text(QClipboard::Clipboard).isEmpty();
}

void DDiagram::doDelete()
{
    QList<MVCModel*> selected;
    for (DObject* shape : getObjects()) {
        if (shape->selected())
            selected.append(shape);
    }
    if (selected.isEmpty())
        return;
    // One command takes all the shapes, so a single undo brings them back together. push carries
    // the removal out at once, and the changed index marks the diagram modified through
    // commandExecuted.
    undoStack->push(new CmdRemoveObject(this, selected));
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        canvas->nSelected = 0;
    update();
}

// With recordCommand the removal can be undone; without it the model is destroyed at once. A null
// model is accepted both ways: nothing is pushed, and deleting null does nothing.
bool DDiagram::slotDelete(MVCModel* model, bool recordCommand)
{
    if (recordCommand) {
        if (model)
            undoStack->push(new CmdRemoveObject(this, model));
    } else {
        delete model;
    }
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        update();
        if (canvas->nSelected == 0)
            setModified(true);
    }
    return true;
}

QList<DObject*> DDiagram::objectsWithName(const QString& name)
{
    QList<DObject*> result;
    const QList<DObject*> list = getObjects();
    // Walks backwards, so among shapes of the same name the last child comes first.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if ((*it)->getName() == name)
            result.append(*it);
    }
    return result;
}

QList<DObject*> DDiagram::objectsWithName(const QString& name, const QString& className)
{
    QList<DObject*> result;
    for (DObject* shape : objectsWithName(name)) {
        // Compares the exact class name, so a shape of a derived class does not match; the order
        // of the other overload is kept.
        if (QString::fromLatin1(shape->metaObject()->className()) == className)
            result.append(shape);
    }
    return result;
}

// ---- styles of the selection --------------------------------------------------------------------

namespace {

// Gives a value to the selected shapes through get and set, and returns false only when no canvas
// is open. With skipEqual, shapes that already have the value count as unchanged; without it, each
// selected shape counts as changed and is set again.
template<typename Value, typename Get, typename Set>
bool applySelected(DDiagram* diagram, const Value& value, bool skipEqual, bool sync, Get get, Set set)
{
    if (!diagram->getEditorCanvas())
        return false;
    // The diagram itself takes the value whenever no selected shape changes.
    DStyleCommands::applyToSelection(
        diagram,
        [&](MVCModel* m) {
            // The diagram is exempt from the comparison, so its turn always counts as a change.
            // The getter's result is converted to Value first, so that both sides have the same
            // type.
            if (m != diagram && skipEqual && Value(get(m)) == value)
                return false;
            set(m, value);
            return true;
        },
        sync);
    return true;
}

// Supplies the value that stands for the selection: that of the first selected shape in child
// order, even if others differ, or the diagram's own when none is selected.
template<typename Get>
auto firstSelected(DDiagram* diagram, Get get) -> decltype(get(static_cast<MVCModel*>(diagram)))
{
    for (DObject* shape : diagram->getObjects()) {
        if (shape->selected())
            return get(shape);
    }
    return get(diagram);
}

} // namespace

QPen DDiagram::getPenSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getPen(); });
}

void DDiagram::setPenSelected(QPen pen)
{
    // Passes false for skipEqual, so equal pens are set again too; setFontSelected does the same,
    // while the other setters here skip equal values.
    applySelected(
        this, pen, false, true, [](MVCModel* m) { return m->getPen(); },
        [](MVCModel* m, const QPen& v) { m->setPen(v); });
}

QPen DDiagram::getPenFontSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getPenFont(); });
}

void DDiagram::setPenFontSelected(QPen pen)
{
    applySelected(
        this, pen, true, true, [](MVCModel* m) { return m->getPenFont(); },
        [](MVCModel* m, const QPen& v) { m->setPenFont(v); });
}

QBrush DDiagram::getBrushSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getBrush(); });
}

void DDiagram::setBrushSelected(QBrush brush)
{
    applySelected(
        this, brush, true, true, [](MVCModel* m) { return m->getBrush(); },
        [](MVCModel* m, const QBrush& v) { m->setBrush(v); });
}

QFont DDiagram::getFontSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getFont(); });
}

void DDiagram::setFontSelected(QFont font)
{
    applySelected(
        this, font, false, true, [](MVCModel* m) { return m->getFont(); },
        [](MVCModel* m, const QFont& v) { m->setFont(v); });
}

QColor DDiagram::getLineColorSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getLineColor(); });
}

void DDiagram::setLineColorSelected(QColor color)
{
    applySelected(
        this, color, true, true, [](MVCModel* m) { return m->getLineColor(); },
        [](MVCModel* m, const QColor& v) { m->setLineColor(v); });
}

QColor DDiagram::getFontColorSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getFontColor(); });
}

void DDiagram::setFontColorSelected(QColor color)
{
    applySelected(
        this, color, true, true, [](MVCModel* m) { return m->getFontColor(); },
        [](MVCModel* m, const QColor& v) { m->setFontColor(v); });
}

QColor DDiagram::getFillColorSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getFillColor(); });
}

void DDiagram::setFillColorSelected(QColor color)
{
    applySelected(
        this, color, true, true, [](MVCModel* m) { return m->getFillColor(); },
        [](MVCModel* m, const QColor& v) { m->setFillColor(v); });
}

int DDiagram::getAlignSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getAlign(); });
}

void DDiagram::setAlignSelected(int align)
{
    // The one setter here that passes false for sync to DStyleCommands.
    applySelected(
        this, align, true, false, [](MVCModel* m) { return m->getAlign(); },
        [](MVCModel* m, const int& v) { m->setAlign(v); });
}

int DDiagram::getTextFlagSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getTextFlag(); });
}

void DDiagram::setTextFlagSelected(int flags)
{
    applySelected(
        this, flags, true, true, [](MVCModel* m) { return m->getTextFlag(); },
        [](MVCModel* m, const int& v) { m->setTextFlag(v); });
}

// ---- find and go to -----------------------------------------------------------------------------

void DDiagram::doFindLoaded(
    FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text)
{
    // Reports the diagram's own name and comment under the path as received, then descends into
    // the children. The search respects case, and an empty text matches everything, since each
    // string contains it.
    const QString name = getName();
    if (name.contains(text, Qt::CaseSensitive))
        emit signalMessageFind(path, getIcon(), name);
    const QString comment = getComment();
    if (comment.contains(text, Qt::CaseSensitive))
        emit signalMessageFind(path, getIcon(), comment);
    // Counts all children, not just those that match, so the number is the child's place in the
    // diagram.
    int position = 0;
    for (MVCModel* child : getChildren()) {
        path.append(FGWObjectPathItem(kind, child, QString::fromLatin1(child->metaObject()->className()),
            child->getName(), position++));
        child->doFind(kind, path, text);
        // Takes the child off again, so that its sibling is appended at the same depth and not
        // below it.
        path.removeLast();
    }
}

void DDiagram::slotGoTo(FGWObjectPathList listObjectPathItems, uint nDepth)
{
    // The editor comes first: opening it may load the file, and the canvas must be there before
    // the base class moves on to a shape.
    slotOpenEditor();
    MVCModelFile::slotGoTo(listObjectPathItems, nDepth);
    update();
}

void DDiagram::slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth)
{
    slotOpenEditor();
    // Below the path's length there is still an item to go to; at its end the diagram itself is
    // the target and shows its properties. With a path of 3 items, depths 0 to 2 are passed on and
    // depth 3 opens the properties.
    if (nDepth < uint(listObjectPathItems.size())) {
        MVCModelFile::slotGoToView(listObjectPathItems, nDepth);
        update();
    } else {
        slotProperties();
    }
}
