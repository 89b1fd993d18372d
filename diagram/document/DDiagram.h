// The diagram document: holds the shapes with their handles and glue, keeps the style defaults,
// background, draw mode, modified state and dates, and reads and writes ".DDiagram" files. Every
// physical model is a diagram and hooks into the loading and saving steps through the virtual
// operations below.
#pragma once

#include "MVCModelFile.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>

class DArc;
class DDiagramEditor;
class DDiagramEditorCanvas;
class DEllipse;
class DHandle;
class DImage;
class DLine;
class DObject;
class DPanner;
class DRectangle;
class DText;
class DTitle;
class MVCContainer;
class MVCEditor;
class MVCExportHTML;
class MVCXmlStream;
class MVCXmlRootStream;
class QProgressDialog;
class QUndoGroup;
class QUndoStack;

class DDiagram : public MVCModelFile
{
    Q_OBJECT

public:
    enum enumBackgroundType
    {
        backgroundTypeBrush = 0,
        backgroundTypeImage = 1
    };
    enum enumImagePlacement
    {
        imagePlacementNormal = 0,
        imagePlacementTiled = 1,
        imagePlacementScaled = 2
    };

    explicit DDiagram(MVCContainer* parent);
    ~DDiagram() override;

    using MVCModelFile::doLoad;
    using MVCModelFile::doSave;
    using MVCModelFile::getExportDescription;
    using MVCModelFile::getListViewItem;
    using MVCModelFile::getModel;
    using MVCModelFile::slotDelete;

    // The format version written on every root and compared on load.
    static QString getVersion();
    // The encoded image of diagram files (XPM, zlib, lower-case hexadecimal) and its XPM length.
    static QString getEncodedImage(const QImage& image, unsigned long* size);
    // The image back from an encoded text; a null image when it cannot be decoded.
    static QImage getDecodedImage(const QString& text, unsigned long size);

    void setName(const QString& name) override;
    QPixmap getIcon() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parent) override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The model with that identifier; during a renumbering load, by the identifier as loaded (and,
    // while a cut is pasted back, an identifier the clipboard does not hold names a shape that
    // stayed).
    MVCModel* getModel(int oid) override;
    bool doLoad(QDomElement* root) override;
    bool doDataClear() override;
    void doUpdate() override;
    void setModified(bool modified) override;
    void doValidateLoaded(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    bool doDataRead(const QString& fileName) override;
    // Reads a diagram from the content of a file; fileName names it in messages and is the file
    // that a cancelled read keeps from being saved over.
    bool doDataReadContent(const QByteArray& content, const QString& fileName);
    bool doDataWrite(const QString& fileName) override;

    virtual void setModelVersion(QString version);
    virtual void setAuthor(QString author);

    virtual void setTextField(int n);
    virtual void setDrawMode(int mode);
    virtual void setProgressDialog(QProgressDialog* dialog);
    virtual void setBackgroundBrush(QBrush brush);
    virtual void setBackgroundPixmap(QPixmap pixmap);
    // A value outside the enumeration changes nothing.
    virtual void setBackgroundType(enumBackgroundType type);
    virtual void setBackgroundImagePlacement(enumImagePlacement placement);

    virtual QString getModelVersion();
    virtual QDateTime getCreationDate();
    virtual QDateTime getModificationDate();
    // The modified flag and the time of the last change.
    QVariantList getModifiedState() const override;
    void setModifiedState(const QVariantList& state) override;
    virtual DDiagramEditor* getDiagramEditor();
    virtual bool getIsReadOnly();

    virtual DObject* getNewObject(QPoint point);
    // Whether the line that the current draw mode makes may start on `box` (shown as the glue
    // target while the pointer moves over it): any box here.
    virtual bool getDrawnLineGluesTo(DObject* box);
    // Whether a line just drawn in the current draw mode stands once it is released, glued as it
    // is (the canvas has seen to it that a line that joins boxes has a box at each end): true
    // here. One that does not stand goes as if it had never been drawn.
    virtual bool getDrawnLineStands(DLine* line);
    virtual DLine* getNewDLine(QPoint point);
    virtual DRectangle* getNewDRectangle(QPoint point);
    virtual DEllipse* getNewDEllipse(QPoint point);
    virtual DArc* getNewDArc(QPoint point);
    virtual DText* getNewDText(QPoint point);
    virtual DTitle* getNewDTitle(QPoint point);
    virtual DImage* getNewDImage(QPoint point);

    virtual QString getAuthor();

    virtual int getTextField();
    virtual QProgressDialog* getProgressDialog();
    virtual QBrush getBackgroundBrush();
    virtual QPixmap getBackgroundPixmap();
    virtual enumBackgroundType getBackgroundType();
    virtual enumImagePlacement getBackgroundImagePlacement();

    virtual DObject* object(int oid);
    virtual DHandle* handle(int objectOID, int handleOID);
    virtual int getDrawMode();
    virtual QWidget* getEditorCanvas();
    virtual DDiagramEditorCanvas* getEditorContainer();

    virtual void doSelectLines();
    virtual void doSelectArcs();
    virtual void doSelectRectangles();
    virtual void doSelectEllipses();
    virtual void doSelectTexts();
    virtual void doSelectTitles();
    virtual void doSelectImages();

    virtual void doHideLines(bool hide);
    virtual void doHideArcs(bool hide);
    virtual void doHideRectangles(bool hide);
    virtual void doHideEllipses(bool hide);
    virtual void doHideTexts(bool hide);
    virtual void doHideTitles(bool hide);
    virtual void doHideImages(bool hide);

    virtual void doSelectByClassName(QString name);
    virtual void doHideByClassName(QString name, bool hide);
    virtual void doHideByInherits(QString name, bool hide);
    virtual void doSelectByInherits(QString name);
    virtual void update();

    virtual void IncProgress();
    virtual void doDisconnect();

    virtual bool doSave(QDomDocument* document, QDomElement* root);
    // Loads the child elements of parent through doLoadObject. The element of each new shape
    // (a DObject) is removed from parent once the shape has read it, so that a large document
    // gives its memory back as it goes: a shape reads all it needs of its element in its own
    // doLoad. While a file is read (doDataReadContent), the root's children come one at a time
    // from the file's stream instead, and the root element passed in has none of its own.
    virtual bool doLoadObjects(QDomElement* parent, bool renumber);
    virtual bool doSaveObjects(QDomDocument* document, QDomElement* parent, bool selectedOnly);
    virtual bool doLoadObject(MVCModel** model, bool* existing, QDomElement* element, bool renumber);
    virtual void doPreSave();
    virtual void doPostLoad();
    virtual void doUpgrade();
    virtual void doLoadPreferences();
    QString getExportDescription(MVCExportHTML* exporter) override;

    // Clipboard and the undoable removal of the selected shapes. Cut is the undoable removal of
    // the selection, whose shapes (with what goes with them) go to the clipboard; Paste is one
    // undoable step (CmdPasteObjects).
    virtual void doCut();
    virtual void doCopy();
    virtual void doPaste();
    virtual void doDelete();
    // The selected shapes, which Cut and Delete remove.
    QList<MVCModel*> getSelectedShapes();
    // Reads the shapes of a clipboard text into the diagram, selected and with new identifiers,
    // and answers what it kept. While the text is still this diagram's last cut, the lines of the
    // cut are glued again to the shapes that stayed (and a physical model's references take their
    // keys back there). Pasted objects that getKeepPasted refuses are dropped.
    QList<MVCModel*> doPasteObjects(const QString& text);
    // How far a pasted copy moves off a shape that stands where it would land, at each step.
    static constexpr int kPasteStep = 20;
    // Whether a pasted object can stay: a line that joins boxes (DLine::getJoinsBoxes) only with a
    // box glued at each end.
    virtual bool getKeepPasted(MVCModel* object);
    // Gives the pasted objects that are a copy of objects the diagram holds (their names are
    // taken) names of their own; nothing here.
    virtual void doNamePasted(const QList<MVCModel*>& pasted);
    // The undoable removal (CmdRemoveObject). The shapes that go together with `objects`: the
    // lines that join boxes (DLine::getJoinsBoxes) glued to a box that goes; a plain line comes
    // loose from it.
    virtual QList<MVCModel*> getRemovedWith(const QList<MVCModel*>& objects);
    // Writes under `record` what removing `objects` takes from objects that stay, for
    // doLoadRemoved; nothing here.
    virtual void doSaveRemoved(QDomDocument* doc, QDomElement* record, const QList<MVCModel*>& objects);
    // Puts back what doSaveRemoved wrote, once the removed shapes are read again and before they
    // are completed (doPostLoad); nothing here.
    virtual void doLoadRemoved(QDomElement* record);
    // Once the removal recorded in `record` is done (`undone` false) or undone, the shapes that
    // stayed take the change (a box whose content changed fits it again, or is back as it was);
    // nothing here. A cut pasted back (getPastingCut) is undone too. Done, it may note in `record`
    // how it left those shapes.
    virtual void doRefitAfterRemoval(QDomElement* record, bool undone);
    // Reads removed shapes back as doLoadObjects(parent, true) reads pasted ones (selected, listed
    // in getLoadedObjects), but with the identifiers they had; one whose identifier is taken
    // meanwhile gets a new one.
    void doRestoreObjects(QDomElement* parent);
    bool getCanPaste() const override;
    void doFindLoaded(
        FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text) override;
    QList<DObject*> objectsWithName(const QString& name);
    QList<DObject*> objectsWithName(const QString& name, const QString& className);

    // Styles of the selection: the first selected shape's value (the document's own when nothing
    // is selected); the setters change the selected shapes, or the document's default when no
    // selected shape changes. Setters do nothing while no editor is open.
    virtual QPen getPenSelected();
    virtual void setPenSelected(QPen pen);
    virtual QPen getPenFontSelected();
    virtual void setPenFontSelected(QPen pen);
    virtual QBrush getBrushSelected();
    virtual void setBrushSelected(QBrush brush);
    virtual QFont getFontSelected();
    virtual void setFontSelected(QFont font);
    virtual QColor getLineColorSelected();
    virtual void setLineColorSelected(QColor color);
    virtual QColor getFontColorSelected();
    virtual void setFontColorSelected(QColor color);
    virtual QColor getFillColorSelected();
    virtual void setFillColorSelected(QColor color);
    virtual int getAlignSelected();
    virtual void setAlignSelected(int align);
    virtual int getTextFlagSelected();
    virtual void setTextFlagSelected(int flags);

    // Clears the selection of the open editor's canvas; nothing without an editor.
    void unselectAllOnCanvas();
    // The models created by the last renumbering load.
    QList<MVCModel*> getLoadedObjects() const { return listLoadedObjects; }
    // Until the identifier map of a renumbering load is emptied: the identifier of the model that
    // was loaded as `oid` (the same when it kept its own).
    int getLoadedOID(int oid) const;

    // How far the editor has moved every shape, in all, when it added pages above or left of them
    // (or took such pages away). A removal record notes it, so that shapes read back from the
    // record land where they stood among the others although the pages changed meanwhile.
    QPoint getPageOffset() const { return pageOffset; }
    void addPageOffset(const QPoint& by) { pageOffset += by; }
    // Notes the page offset in a removal record's "Removed" element.
    void setRemovedOffset(QDomElement* removed) const;
    // How far the shapes and places of a removal record are to be moved now: the page offset
    // less the one the record notes (nothing when it notes none).
    QPoint getRemovedOffset(const QDomElement& removed) const;
    // Moves the shapes of the last renumbering load by `by`.
    void moveLoadedShapes(const QPoint& by);

    // Makes the document's undo stack the active one while view is active.
    void setActiveView(MVCEditor* view);
    QUndoStack* getUndoStack() const { return undoStack; }
    // The undo stacks of all documents; the active one follows the active editor.
    static QUndoGroup* getUndoGroup();

    // The shapes in child order: the paint, save and hit-test order.
    QList<DObject*> getObjects();

    // The description and annotation read from the file (written by derived models).
    QString getDescription() const { return description; }
    QString getAnnotation() const { return annotation; }

    // While true, setModified(true) does not emit signalContentsChanged.
    bool blockContentsChanged = false;
    // The overview panner that shows the document; set by the panner, not owned.
    DPanner* panner = nullptr;

    // Empties the identifier map of a renumbering load once its post-load step is over, so that
    // the look-up by identifier answers for every shape again. Every driver that loads objects
    // (file, paste, undo) calls it after doPostLoad.
    void clearLoadedOIDs();

signals:
    void signalNameChanged(QString string);
    void signalContentsChanged();
    void signalRemove(DDiagram* pdiagram);
    void signalChangedZoom();
    void signalObjectProperties(QString xml, QObject* obj);
    void signalSetArrawMode();
    void signalInitializeProgress(int steps);
    void signalUpdateProgress();
    void signalDoneProgress();

public slots:
    virtual void slotSetDrawModeArrow();
    virtual void slotSetDrawModeText();
    virtual void slotSetDrawModeTitle();
    virtual void slotSetDrawModeLine();
    virtual void slotSetDrawModeArc();
    virtual void slotSetDrawModeRectangle();
    virtual void slotSetDrawModeEllipse();
    virtual void slotSetDrawModeImage();
    virtual void slotSymbolProperties();
    virtual void gotoObjectProperties(MVCControllerListViewItem* plistviewitem);
    virtual void slotRemove();
    bool slotDelete(MVCModel* model, bool recordCommand) override;
    bool slotOpenEditor() override;
    void slotGoTo(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    void slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth) override;
    bool slotProperties(QWidget* parent = nullptr) override;

protected slots:
    void commandExecuted();

protected:
    // Records that the model loaded as oldOID is now newOID.
    void addLoadedOID(int oldOID, int newOID);
    // While a file is written (doDataWrite), hands the elements made so far under the root to the
    // file and frees them; an object loop calls it after each object. Nothing for another parent
    // or outside a file save. False, with a message, when they could not be written.
    bool doSaveFlush(const QDomElement& parent);

    // While a cut is pasted back (doPasteObjects): the shapes that stayed behind are named by the
    // clipboard text with their own identifiers.
    bool getPastingCut() const { return pastingCut; }

    QList<MVCModel*> listLoadedObjects;
    QList<int> listOldOIDs;
    QList<int> listNewOIDs;

private:
    // One progress step of the object loops: false when the user pressed the cancel button.
    bool progressStep();
    QWidget* progressParent();
    // Takes a CDATA child of the root as the comment, joined to the comment before it when the
    // section follows another.
    void loadComment(const QDomNode& section, bool afterSection);
    // Loads one child element of the root; true when it made a new shape whose element has served.
    bool loadObject(QDomElement& element, bool renumber);
    // Moves the shapes of the last renumbering load (`pasted`) down and right in steps until no
    // box of them stands with its corner on the corner of a shape that was there: a copy does not
    // hide its original.
    void moveOffOriginals(const QSet<const MVCModel*>& pasted);
    static constexpr int kPasteStepsMax = 1000;

    QString author;
    QProgressDialog* progressDialog = nullptr;
    QUndoStack* undoStack = nullptr;
    int drawMode = 0;
    QDateTime creationDate;
    // The date of the last modification. A change (setModified, called for every object a run
    // makes) keeps the moment only, since a local date costs a look-up of the time zone: the date
    // is made from it when it is asked for (modifiedDate).
    mutable QDateTime modificationDate;
    mutable qint64 nModifiedAtMs = -1;
    QDateTime modifiedDate() const;
    void setModifiedDate(const QDateTime& date);
    int textField = 2;
    enumBackgroundType backgroundType = backgroundTypeBrush;
    enumImagePlacement backgroundImagePlacement = imagePlacementNormal;
    QBrush backgroundBrush;
    QPixmap backgroundPixmap;
    QString modelVersion;
    QString description;
    QString annotation;
    // First position of each loaded identifier in listOldOIDs, for look-ups in constant time.
    QHash<int, qsizetype> oldOIDIndex;
    // The last read of this file was cancelled: saving over it would lose what was not read.
    bool readIncomplete = false;
    QString readIncompleteFile;
    // The file being read, while doDataReadContent runs.
    MVCXmlStream* streamLoad = nullptr;
    // The file being written, while doDataWrite runs.
    MVCXmlRootStream* streamSave = nullptr;
    // While doRestoreObjects reads: shapes keep their identifiers.
    bool restoringObjects = false;
    // The clipboard text of the last cut, and what that cut took from the shapes that stayed
    // (the removal record's "Removed" element), until the document is cleared.
    QString lastCutText;
    QString lastCutRemoved;
    // The identifiers of the objects that cut took, and of those that pastes of it brought back:
    // while one of them is in the diagram, the cut is back already, and a paste of its text is a
    // copy.
    QList<int> lastCutObjects;
    // See getPastingCut.
    bool pastingCut = false;
    // See getPageOffset.
    QPoint pageOffset;
};
