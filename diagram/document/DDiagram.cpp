// DDiagram: construction, preferences, background, the editor, draw modes, selecting and hiding
// shapes by class, the tree row and properties, progress, the HTML export and find. File reading
// and writing, identifiers, the clipboard and removal, and the styles of the selection lie in
// DDiagram*.cpp beside it.
#include "DDiagram.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DListViewItemDiagram.h"
#include "DObject.h"
#include "DPropDiagramWidget.h"
#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"
#include "MVCContainer.h"
#include "MVCExportHTML.h"
#include "ModalSeam.h"
#include "QtUndoManager.h"
#include "TabWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QProgressDialog>
#include <QSettings>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

// Keeps the state of one document and passes whatever concerns its picture to the canvas of its
// editor, which exists only while the editor is open. The usual path of a change is a command on
// the undo stack: its index signal runs commandExecuted, which fits the pages, repaints and calls
// setModified, and that stamps the time and announces the change. Setters for author, text field
// and background skip the stack and call setModified themselves. Opening the editor also reads the
// file, so the go-to slots open it before they move to a target.
const char* const kTitle = "Vantorel";

// Sets the draw mode that draws shapes of a class, and shows the hidden shapes of that class.
void setDrawModeShowing(DDiagram* diagram, int mode, const char* className)
{
    // The mode goes first, because a mode other than 0 clears the selection, and then the class is
    // shown. Line mode, for example, unselects, stores 3 and brings hidden DLine shapes back, so
    // that a newly drawn line does not appear among invisible ones. Without an editor only the
    // mode is stored.
    diagram->setDrawMode(mode);
    diagram->doHideByClassName(QString::fromLatin1(className), false);
}

} // namespace

QUndoGroup* DDiagram::getUndoGroup()
{
    return QtUndoManager::manager()->getUndoGroup();
}

// modificationDate copies creationDate, so both start at the same moment. This relies on
// creationDate being declared first in the class, since members are initialised in declaration
// order.
DDiagram::DDiagram(MVCContainer* parent)
    : MVCModelFile(parent, nullptr)
    , creationDate(QDateTime::currentDateTime())
    , modificationDate(creationDate)
    , backgroundBrush(QColor(Qt::white), Qt::NoBrush)
{
    setAlign(132);
    setTextFlag(256);
    // A virtual call from a constructor runs the DDiagram version, so an override in a derived
    // model does not take part here. It also replaces the text flag set just above.
    doLoadPreferences();
    blockContentsChanged = false;
    // getIcon looks the pixmap up under this same key, so the two strings must stay equal.
    insertPixmapIntoCache(QStringLiteral("diagramIcon"), new QPixmap(QStringLiteral(":/Diagram16x16.png")));
    undoStack = new QUndoStack(this);
    // The editor's paste command follows the clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this]() { emit signalChangedCanPaste(getCanPaste()); });
    // The stack signals a new index after a push, an undo and a redo alike, so commandExecuted
    // serves all three and commands need not repaint or mark the document themselves.
    connect(undoStack, &QUndoStack::indexChanged, this, &DDiagram::commandExecuted);
}

DDiagram::~DDiagram()
{
    if (progressDialog) {
        delete progressDialog;
        progressDialog = nullptr;
    }
    // Deleted by hand so that the commands go while the document's members still exist. Left as a
    // child object, the stack would go only in the QObject destructor, after those members.
    delete undoStack;
    undoStack = nullptr;
    // Derived parts of the model are already destroyed at this point, so a receiver can rely on no
    // more than the DDiagram part of the pointer. The same signal also comes from doDisconnect and
    // slotRemove, so it may arrive more than once for one document.
    emit signalRemove(this);
}

// ---- preferences, modified state, author, dates ---------------------------------------------

void DDiagram::doLoadPreferences()
{
    QSettings settings;
    const QString prefix = QStringLiteral("/Farrowgate/DDiagram/Defaults/");
    // Joins the prefix and a short key such as Line/Width, and answers the fallback when nothing
    // is stored. Font family and point size fall back to the values the document has now, the
    // other settings to fixed ones.
    auto value = [&](const char* key, const QVariant& fallback) {
        return settings.value(prefix + QLatin1String(key), fallback);
    };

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

    // With nothing stored the result is 4096. Truncation switched off adds 512, giving 4608 with
    // word wrap and 768 without.
    int flags = value("Text/Wordwrap", true).toBool() ? 4096 : 256;
    if (!value("Text/Truncate", true).toBool())
        flags += 512;
    setTextFlag(flags);
    // Written straight to the member: setTextField would mark the document as modified merely for
    // taking over a default.
    textField = value("Text/Field", 2).toInt();
}

// Clearing the flag returns early, so saving does not move the modification date and no content
// signal goes out. While blockContentsChanged is set, a change is still flagged and stamped, only
// not announced.
void DDiagram::setModified(bool modified)
{
    MVCModelFile::setModified(modified);
    if (!modified)
        return;
    nModifiedAtMs = QDateTime::currentMSecsSinceEpoch();
    if (!blockContentsChanged)
        emit signalContentsChanged();
}

// A value of -1 in nModifiedAtMs means that modificationDate is up to date. After a thousand
// changes in a run, the first request converts just the last moment and resets it to -1, and later
// requests answer the stored date. The members are mutable so that const callers can do this.
QDateTime DDiagram::modifiedDate() const
{
    if (nModifiedAtMs >= 0) {
        modificationDate = QDateTime::fromMSecsSinceEpoch(nModifiedAtMs);
        nModifiedAtMs = -1;
    }
    return modificationDate;
}

void DDiagram::setModifiedDate(const QDateTime& date)
{
    modificationDate = date;
    // A moment still pending from an earlier change would replace the given date at the next
    // modifiedDate call, so it is dropped.
    nModifiedAtMs = -1;
}

QVariantList DDiagram::getModifiedState() const
{
    return MVCModelFile::getModifiedState() << modifiedDate();
}

void DDiagram::setModifiedState(const QVariantList& state)
{
    // The date is put back last, because a setModified(true) running after it would stamp the
    // present time over it.
    MVCModelFile::setModifiedState(state);
    // The date is expected at index 1, so the base class must contribute exactly one entry before
    // it in getModifiedState. A shorter list leaves the present date alone.
    if (state.size() > 1)
        setModifiedDate(state.at(1).toDateTime());
}

void DDiagram::setAuthor(QString s)
{
    // An unchanged value must not mark the document as modified; setTextField keeps the same rule.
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
    // Unlike setAuthor, this does not mark the document as modified.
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
    return modifiedDate();
}

bool DDiagram::getIsReadOnly()
{
    return false;
}

// ---- background -------------------------------------------------------------------------------

void DDiagram::setBackgroundBrush(QBrush brush)
{
    // There is no comparison with the present brush, so setting the same one again still marks the
    // document as modified. The pixmap setter behaves alike, while the type and placement setters
    // ignore a repeated value.
    backgroundBrush = brush;
    update();
    setModified(true);
}

void DDiagram::setBackgroundPixmap(QPixmap pixmap)
{
    backgroundPixmap = pixmap;
    update();
    setModified(true);
}

void DDiagram::setBackgroundType(enumBackgroundType type)
{
    if (type == backgroundType || type < backgroundTypeBrush || type > backgroundTypeImage)
        return;
    backgroundType = type;
    update();
    setModified(true);
}

void DDiagram::setBackgroundImagePlacement(enumImagePlacement placement)
{
    if (placement == backgroundImagePlacement || placement < imagePlacementNormal
        || placement > imagePlacementScaled)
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
    return qobject_cast<DDiagramEditor*>(getEditor());
}

DDiagramEditorCanvas* DDiagram::getEditorContainer()
{
    DDiagramEditor* editor = getDiagramEditor();
    // Null without an open editor, so callers test the result before use.
    return editor ? editor->getContainer() : nullptr;
}

QWidget* DDiagram::getEditorCanvas()
{
    DDiagramEditor* editor = getDiagramEditor();
    return editor ? editor->getCanvas() : nullptr;
}

void DDiagram::update()
{
    if (QWidget* canvas = getEditorCanvas())
        canvas->update();
}

void DDiagram::doUpdate()
{
    update();
}

void DDiagram::setActiveView(MVCEditor* view)
{
    QtUndoManager::manager()->associateView(view, undoStack);
}

void DDiagram::setName(const QString& name)
{
    MVCModelFile::setName(name);
    // Only an editor shown in a TabWidget has a page title to follow the name. An empty name is
    // stored empty and merely shown as Untitled.
    if (auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent())) {
        if (QWidget* editor = getDiagramEditor())
            tabs->setPageTitle(editor, name.isEmpty() ? tr("Untitled") : name);
    }
}

bool DDiagram::slotOpenEditor()
{
    // One file, one document: the file open through another row comes to the front there.
    if (!getEditor()) {
        if (MVCModelFile* twin = getOpenTwin())
            return twin->slotOpenEditor();
    }
    if (QWidget* editor = getDiagramEditor()) {
        // Already open: its page comes to the front, wherever it was opened from again.
        if (auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent()))
            tabs->setCurrentPage(editor);
        editor->setFocus(Qt::OtherFocusReason);
        return true;
    }
    DDiagramEditor* editor = new DDiagramEditor(this, getEditorParent(), nullptr, Qt::WindowFlags());
    // Registered before the read, so that getEditorContainer and progressParent already find the
    // editor from here on. The tab page is added only after the read has succeeded.
    setEditor(editor);
    // A new diagram has no file yet: there is nothing to read. A file that cannot be read leaves
    // nothing open.
    if (!doReadForEditor())
        return false;
    editor->getContainer()->setSize();
    editor->getContainer()->ensurePages();
    if (auto* tabs = qobject_cast<hkwidgets::TabWidget*>(getEditorParent())) {
        tabs->addPage(editor, getName().isEmpty() ? tr("Untitled") : getName());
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
    // Mode 0 is the arrow, which works on selected shapes, so going back to it keeps the
    // selection. Any other mode clears it first.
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
    setDrawModeShowing(this, 1, "DText");
}

void DDiagram::slotSetDrawModeTitle()
{
    setDrawModeShowing(this, 2, "DTitle");
}

void DDiagram::slotSetDrawModeLine()
{
    setDrawModeShowing(this, 3, "DLine");
}

void DDiagram::slotSetDrawModeRectangle()
{
    setDrawModeShowing(this, 4, "DRectangle");
}

void DDiagram::slotSetDrawModeEllipse()
{
    setDrawModeShowing(this, 5, "DEllipse");
}

void DDiagram::slotSetDrawModeImage()
{
    setDrawModeShowing(this, 6, "DImage");
}

void DDiagram::slotSetDrawModeArc()
{
    setDrawModeShowing(this, 7, "DArc");
}

void DDiagram::doSelectByClassName(QString name)
{
    // The request is dropped, not remembered, when no editor is open. The other select and hide
    // operations by class or inheritance do the same.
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
    // The constructor filled the cache under this key; if the entry is not there, a null pixmap is
    // answered.
    if (QPixmap* p = getPixmapFromCache(QStringLiteral("diagramIcon")))
        return *p;
    return QPixmap();
}

MVCControllerListViewItem* DDiagram::getListViewItem(MVCControllerListView* view)
{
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
    // Repaints only after the dialog was accepted, since a cancelled one leaves the picture as it
    // was.
    if (accepted)
        update();
    return accepted;
}

void DDiagram::gotoObjectProperties(MVCControllerListViewItem* item)
{
    for (DObject* shape : getObjects()) {
        // The shape is found through its tree row, and the search ends at the first match. A
        // cancelled dialog does not mark the document as modified.
        if (shape->getListViewItem() == item) {
            if (shape->slotProperties(nullptr))
                setModified(true);
            return;
        }
    }
}

void DDiagram::slotSymbolProperties()
{
    for (DObject* shape : getObjects()) {
        // Only the first selected shape in child order gets the dialog. As this is also the paint
        // order, that is the lowest one when several overlap.
        if (shape->selected()) {
            // A cancelled dialog changed nothing.
            if (shape->slotProperties(nullptr))
                setModified(true);
            return;
        }
    }
}

void DDiagram::commandExecuted()
{
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        // A command may have moved shapes beyond the present pages, so the pages are fitted before
        // the repaint. The document is marked as modified even without an editor, and an undo
        // counts as a change too.
        canvas->ensurePages();
        update();
    }
    setModified(true);
}

// ---- progress -----------------------------------------------------------------------------------

void DDiagram::setProgressDialog(QProgressDialog* dialog)
{
    // Without this test, setting the same dialog again would delete it and keep a dangling
    // pointer.
    if (dialog == progressDialog)
        return;
    // The document owns the dialog: a new one replaces and deletes the old, and passing null
    // closes the progress by deleting it.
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
    // The bar wraps round when there are more steps than its maximum. With a maximum of 10, a
    // value of 9 goes to 10, and a value of 10 starts again at 1.
    if (progressDialog->value() + 1 <= progressDialog->maximum())
        progressDialog->setValue(progressDialog->value() + 1);
    else
        progressDialog->setValue(1);
    // Lets the dialog repaint and receive a click on its cancel button during a long loop. Other
    // pending events run here as well, so a caller must have its data in a consistent state at
    // each step.
    QCoreApplication::processEvents();
}

bool DDiagram::progressStep()
{
    if (!progressDialog)
        return true;
    // Tested before the step, so a cancel that arrives during the event processing of one step is
    // seen at the next call. Without a dialog the loops simply run on.
    if (progressDialog->wasCanceled())
        return false;
    IncProgress();
    return true;
}

QWidget* DDiagram::progressParent()
{
    if (QWidget* editor = getDiagramEditor())
        return editor->window();
    return nullptr;
}

// ---- HTML export --------------------------------------------------------------------------------

QString DDiagram::getExportDescription(MVCExportHTML* exporter)
{
    QString description = MVCModel::getExportDescription(exporter, false);
    DDiagramEditorCanvas* canvas = getEditorContainer();
    if (!canvas)
        return description;
    // Pictures are numbered so that their names are stable and never repeat within a run.
    static int pictureCounter = 0;
    // The counter is shared by all diagrams and is raised before the size question, so skipping a
    // picture leaves a gap: after diagram1 and a skipped diagram2 comes diagram3.
    const QString baseName = QStringLiteral("diagram%1").arg(++pictureCounter);
    // The product of width and height decides: 5 by 2 gives 10 and exports at once, 4 by 3 gives
    // 12 and asks first.
    if (canvas->sizePages.width() * canvas->sizePages.height() > 10) {
        const int choice = ModalSeam::choice(nullptr, QMessageBox::Warning, QString::fromLatin1(kTitle),
            tr("This appears to be a rather large diagram. Large\ndiagrams can take several minutes to "
               "export as an\nimage and during this time your computer will slow\ndown considerably "
               "and this application may appear to\nfreeze. I am about to generate the "
               "image.\n\nShould I...\n\n"),
            {tr("Generate diagram image"), tr("Skip diagram image")}, 0, 1);
        // The answer is the index in the button list, so reordering the buttons would change the
        // meaning of 1. Skipping still exports the text description.
        if (choice == 1)
            return description;
    }
    const QString path = exporter->getFilePath(baseName + QStringLiteral(".png"));
    if (!exporter->writePicture(baseName + QStringLiteral(".png"), canvas->doCreatePixmap().toImage()))
        doMessageBox(nullptr, tr("WARNING"), tr("Export..."),
            tr("Failed to write") + path + QStringLiteral("\n\n") + exporter->getErrorString());
    // The link holds the bare file name; the full path serves only the error message.
    description += QStringLiteral("<BR><A HREF=\"") + baseName
        + QStringLiteral(".png\" TARGET=\"__top\">Diagram</A>\n");
    return description;
}

// ---- shapes by name ----------------------------------------------------------------------------

QList<DObject*> DDiagram::objectsWithName(const QString& name)
{
    QList<DObject*> result;
    const QList<DObject*> list = getObjects();
    // Walks backwards, so the shape painted last, the topmost, comes first. If A is painted before
    // B and both have the name, the result is B, A. The local copy of the list matters, since both
    // iterators must belong to the same one.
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
        // Compares the exact class: a shape of a class derived from DText is not found under
        // DText. The topmost-first order is kept.
        if (QString::fromLatin1(shape->metaObject()->className()) == className)
            result.append(shape);
    }
    return result;
}

// ---- find and go to -----------------------------------------------------------------------------

void DDiagram::doFindLoaded(
    FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text)
{
    // Name and comment are tested separately, so one diagram can be reported twice. An empty
    // search text matches both.
    const QString name = getName();
    if (name.contains(text, Qt::CaseSensitive))
        doMessageFind(path, getIcon(), name);
    const QString comment = getComment();
    if (comment.contains(text, Qt::CaseSensitive))
        doMessageFind(path, getIcon(), comment);
    int position = 0;
    for (MVCModel* child : getChildren()) {
        // The path grows by one item for the child's own search and shrinks again afterwards, so
        // siblings do not inherit each other's steps. Position counts children from 0, whether
        // they match or not. The path is a copy, so the caller's list stays as it was.
        path.append(FGWObjectPathItem(kind, child, QString::fromLatin1(child->metaObject()->className()),
            child->getName(), position++));
        child->doFind(kind, path, text);
        path.removeLast();
    }
}

void DDiagram::slotGoTo(FGWObjectPathList listObjectPathItems, uint nDepth)
{
    // The editor comes first because opening it reads the file, and the path can only be followed
    // to shapes that are loaded.
    slotOpenEditor();
    MVCModelFile::slotGoTo(listObjectPathItems, nDepth);
    update();
}

void DDiagram::slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth)
{
    slotOpenEditor();
    // Items left at this depth lead further down, and the base class follows them. With two items,
    // depth 1 goes on to the second, while depth 2 means that the path ends at the diagram itself,
    // whose properties are shown. The cast avoids comparing a signed size with the unsigned depth.
    if (nDepth < uint(listObjectPathItems.size())) {
        MVCModelFile::slotGoToView(listObjectPathItems, nDepth);
        update();
    } else {
        slotProperties();
    }
}
