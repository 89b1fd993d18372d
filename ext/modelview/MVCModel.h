// The base of every model object: diagrams and their shapes, physical models and their tables,
// columns and keys, SQL files, projects and the workspace.
//
// A model is a QObject whose model parent owns it. Besides the QObject children it keeps its
// ordered list of child models: the order in which they were added, changed only by doToFront,
// doToBack and doToIndex. That order is the painting, saving and searching order of diagrams.
//
// Identifiers: every model has an integer OID (below 1: none given yet) and a counter of next
// identifiers. A parent hands out identifiers that none of its children has with getNextOID().
//
// Uses and used-by links: a model records the models it uses (listUses) and the models that use
// it (listUsedBy). Callers make both calls for each link (doUsesAdd on the user, doUsedByAdd on
// the used). A model that is deleted leaves every such list it appears in, so no list keeps a
// pointer to a deleted model, even where a caller made only one of the two calls: each model
// knows which models hold it in their lists (holders), whatever the order in which models die.
// The two lists are changed only through the do... calls below. Pending uses name models by (class, name, path) until
// doUsesPendingResolve turns them into links after a load.
//
// Messages (general, find, validation) that a model sends (doMessageGeneral ...) are emitted by its
// model parent's signals of the same name too, and so climb to the workspace.
#pragma once

#include "FGWObjectPathItem.h"
#include "MVCEditor.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

class FGWProperty;
class MVCControllerListView;
class MVCControllerListViewItem;
class MVCExportHTML;
class QDomDocument;
class QDomElement;

class MVCModel : public QObject
{
    Q_OBJECT
    friend class MVCControllerListViewItem;

public:
    // The models below a model by name and by schema.name (see Rare::nameIndex).
    using NameIndex = QHash<QString, QSet<MVCModel*>>;

    enum enumValidationLevels
    {
        validationLevelLow = 0,
        validationLevelMedium = 1,
        validationLevelHigh = 2
    };

    // A model with `parent` as its model parent (null: a root). `name` is the QObject name.
    explicit MVCModel(MVCModel* parent = nullptr, const char* name = nullptr);
    ~MVCModel() override;

    // Whether a child's messages reach its parent (see doMessageGeneral): the many small models
    // that never send one (the handles of shapes) keep theirs to themselves.
    enum enumMessageForwarding
    {
        messagesForwarded = 0,
        messagesNotForwarded = 1
    };
    MVCModel(MVCModel* parent, const char* name, enumMessageForwarding forwarding);

    // ---- identity -------------------------------------------------------------------------
    int getOID() const { return nOID; }
    virtual void setOID(int oid);
    // The counter of next identifiers, as saved in files.
    int getNextOID() const { return nNextOID; }
    virtual void setNextOID(int n) { nNextOID = n; }
    // Draws an identifier, 1 or more, that no child of this model has. `lasting` true advances the
    // saved counter; false (pasted objects) only advances a temporary one. Successive calls never
    // repeat an identifier.
    int getNextOID(bool lasting);
    int getNextOIDTemp() const { return nNextOIDTemp; }
    void setNextOIDTemp(int n) { nNextOIDTemp = n; }
    // The model's identifier and its counters (the next identifiers, the largest identifier of its
    // children): kept and put back around identifiers handed out only to look at the model (the
    // copy a preview writes), so that the model saves afterwards as it would have.
    struct IdentifierState
    {
        int oid = 0;
        int next = 1;
        int nextTemp = 1;
        int maxChild = 0;
    };
    IdentifierState getIdentifierState() const { return {nOID, nNextOID, nNextOIDTemp, nMaxChildOID}; }
    void setIdentifierState(const IdentifierState& state);
    MVCModel* getOIDSource() const { return readRare().oidSource.data(); }
    void setOIDSource(MVCModel* m) { getRare().oidSource = m; }

    // ---- texts ----------------------------------------------------------------------------
    QString getName() const { return stringName; }
    virtual void setName(const QString& s);
    QString getSchema() const { return readRare().schema; }
    virtual void setSchema(const QString& s);
    QString getCode() const { return readRare().code; }
    virtual void setCode(const QString& s);
    QString getComment() const { return stringComment; }
    virtual void setComment(const QString& s);
    // schema + "." + name when the schema is not empty, else the name.
    virtual QString getListViewItemText() const;
    // The tag that tells a text editor how to highlight this model's SQL ("PG/SQL" ...).
    QString getHighlight() const { return stringHighlight; }
    void setHighlight(const QString& s) { stringHighlight = s; }

    // ---- style ----------------------------------------------------------------------------
    QPen getPen() const { return pen; }
    virtual void setPen(const QPen& p) { pen = p; }
    virtual void setPen() { pen = QPen(); }
    QBrush getBrush() const { return brush; }
    virtual void setBrush(const QBrush& b) { brush = b; }
    virtual void setBrush() { brush = QBrush(); }
    QPen getPenFont() const { return penFont; }
    virtual void setPenFont(const QPen& p) { penFont = p; }
    virtual void setPenFont() { penFont = QPen(); }
    QFont getFont() const { return font; }
    virtual void setFont(const QFont& f) { font = f; }
    virtual void setFont() { font = QFont(); }
    QColor getLineColor() const { return pen.color(); }
    virtual void setLineColor(const QColor& c) { pen.setColor(c); }
    QColor getFontColor() const { return penFont.color(); }
    virtual void setFontColor(const QColor& c) { penFont.setColor(c); }
    QColor getFillColor() const { return brush.color(); }
    virtual void setFillColor(const QColor& c) { brush.setColor(c); }
    int getAlign() const { return nAlign; }
    virtual void setAlign(int n) { nAlign = n; }
    int getTextFlag() const { return nTextFlag; }
    virtual void setTextFlag(int n) { nTextFlag = n; }

    // ---- script flags and manual texts ----------------------------------------------------
    bool getIsCreateSQLCreate() const { return bCreateSQLCreate; }
    virtual void setCreateSQLCreate(bool b) { bCreateSQLCreate = b; }
    bool getIsCreateSQLDrop() const { return bCreateSQLDrop; }
    virtual void setCreateSQLDrop(bool b) { bCreateSQLDrop = b; }
    // For constructors: the class's own default of "drop in scripts", which a file may leave out.
    void setCreateSQLDropDefault(bool b) { bCreateSQLDrop = bCreateSQLDropDefault = b; }
    bool getIsCreateSQLCreateManual() const { return bCreateSQLCreateManual; }
    virtual void setIsCreateSQLCreateManual(bool b) { bCreateSQLCreateManual = b; }
    bool getIsCreateSQLDropManual() const { return bCreateSQLDropManual; }
    virtual void setIsCreateSQLDropManual(bool b) { bCreateSQLDropManual = b; }
    QString getCreateSQLCreateManual() const { return readRare().sqlCreateManual; }
    virtual void setCreateSQLCreateManual(const QString& s) { getRare().sqlCreateManual = s; }
    QString getCreateSQLDropManual() const { return readRare().sqlDropManual; }
    virtual void setCreateSQLDropManual(const QString& s) { getRare().sqlDropManual = s; }
    // The object's script texts; empty here.
    virtual QString getSQLCreate(bool withComments = false);
    virtual QString getSQLDrop(bool withComments = false);

    // ---- selection --------------------------------------------------------------------------
    bool selected() const { return bSelected; }
    virtual void select(bool b) { bSelected = b; }
    void setSelected(bool b) { select(b); }

    // ---- child models -----------------------------------------------------------------------
    MVCModel* getParent() const { return pParent; }
    // The nearest ancestor that inherits `className`, or null.
    MVCModel* getParent(const char* className) const;
    MVCModel* getParent(const QString& className) const;
    // Child models, in child order.
    const std::vector<MVCModel*>& getChildren() const { return listModels; }
    // Models below this one that inherit `className` (empty: any class) and whose name is `name`
    // (empty: any name; a name also matches as schema + "." + name) and, when `schema` is not
    // empty, whose schema is `schema`. `depth` is the number of levels searched: 1 gives the
    // children only, -1 every level. Every level is walked in child order, each model before its
    // own children. The caller owns the list, not the models.
    // Note: with depth -1 the list holds children together with their own children; to delete the
    // models of a list, ask for one level, since a model deletes its children itself.
    std::list<MVCModel*> getModels(const QString& name = QString(), const QString& schema = QString(),
        const QString& className = QString(), int depth = -1) const;
    // The same for a list of names: a model matches when its name is one of them.
    std::list<MVCModel*> getModels(
        const QStringList& names, const QString& schema, const QString& className, int depth) const;
    // The child with that identifier, or null (also for identifiers below 1). A class that
    // overrides it should say `using MVCModel::getModel;` to keep the other forms visible.
    virtual MVCModel* getModel(int oid);
    // The model that a path text of getPathString names below this one, reading from the entry
    // at `index`; null when a step is not found.
    MVCModel* getModel(const QString& path, int index = 0);
    // `object` when it is this model or held anywhere below it; null otherwise. The pointer is
    // compared, never followed, so it may point to a deleted object.
    MVCModel* getModel(MVCModel* object, const QString& className, const QString& name, const QString& schema,
        bool recursive);
    // The position of a child in child order, or -1.
    int getIndex(const MVCModel* child) const;
    // Moves a child to the end (front of the painting), to the start, or to `index`.
    virtual void doToFront(MVCModel* child);
    virtual void doToBack(MVCModel* child);
    virtual void doToIndex(MVCModel* child, int index);

    // ---- paths ------------------------------------------------------------------------------
    // The identifiers from below `root` down to this model, separated by commas ("3,12"). Empty
    // when `root` is not an ancestor. Identifiers must have been given (see getNextOID).
    QString getPathString(MVCModel* root) const;
    // The object path from `root` down to this model: a first item of kind valueTypeObject that
    // holds `root`, then one item per step (class name, name, position among the siblings).
    FGWObjectPathList getPath(MVCModel* root, FGWObjectPathItem::enumValueTypes kind) const;
    // A relative path from baseDir to targetDir: empty for the same folder, else a path such
    // that QDir::cleanPath(baseDir + "/" + result + "/" + name) is targetDir + "/" + name.
    static QString getPathDiff(const QString& baseDir, const QString& targetDir);

    // ---- uses and used-by --------------------------------------------------------------------
    std::list<MVCModel*> listUses;
    std::list<MVCModel*> listUsedBy;
    // The used (using) models that inherit `className` (empty: all), in link order.
    std::list<MVCModel*> getUses(const QString& className = QString()) const;
    std::list<MVCModel*> getUsedBy(const QString& className = QString()) const;
    // Adding a link that exists already changes nothing.
    virtual void doUsesAdd(MVCModel* used);
    virtual void doUsesRemove(MVCModel* used);
    virtual void doUsedByAdd(MVCModel* user);
    // Removes the back link. With `deleteWhenUnused` this model deletes itself (later, from the
    // event loop) once no model uses it.
    virtual void doUsedByRemove(MVCModel* user, bool deleteWhenUnused = false);
    // This model changed in a way its users follow: calls doUsesApply(this) on each user.
    virtual void doUsedByApply();
    // A model that this one uses has changed; nothing here.
    virtual void doUsesApply(MVCModel* used);

    // Pending uses: (class name, name, path) of models to be linked once loading is done.
    void doUsesPendingAdd(const QString& className, const QString& name, const QString& path);
    QStringList getUsesPendingClasses() const { return readRare().usesPendingClass; }
    QStringList getUsesPendingNames() const { return readRare().usesPendingName; }
    QStringList getUsesPendingPaths() const { return readRare().usesPendingPath; }
    void doUsesPendingClear();
    // Looks up each pending path below `root` and links this model to what it finds, in both
    // directions; then empties the pending lists. Paths that find nothing are reported on the
    // debug channel. Returns the number of links made.
    int doUsesPendingResolve(MVCModel* root);

    // ---- encoded long texts ------------------------------------------------------------------
    // Free text to the form stored in an XML attribute, and back; `size` receives (and gives) the
    // length that goes with the encoded text. Every text round-trips: quotes, line breaks, "]]>",
    // control characters and every script.
    static QString getEncoded(const QString& text, unsigned long* size);
    static QString getDecoded(const QString& text, unsigned long size);

    // ---- XML ----------------------------------------------------------------------------------
    // Appends an element named after the class under `parent` (or as the document element when
    // `parent` is null) with the base attributes ("OID", "Name", and the others when set) and
    // returns it. `selectedOnly` tells that only selected objects are being saved.
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly);
    // Reads the base attributes; an absent one leaves the value. Returns true.
    virtual bool doLoad(QDomElement* element);
    // Copy the base data (identifier, texts, style, flags) to and from another model.
    virtual bool doSave(MVCModel* target);
    virtual bool doLoad(MVCModel* source);
    // Empties the model's data; true here.
    virtual bool doDataClear();
    virtual void doUpdate();
    // The user changed the model's data (an accepted property dialog, the Properties dock): passed
    // on to the parent here, up to the model that shows it (a box fits its content again).
    virtual void doContentChanged();

    // ---- icons ---------------------------------------------------------------------------------
    virtual QPixmap getIcon() const;
    // A process-wide cache of pixmaps by key; the cache owns what it is given.
    static void insertPixmapIntoCache(const QString& key, QPixmap* pixmap);
    static QPixmap* getPixmapFromCache(const QString& key);

    // ---- tree rows -----------------------------------------------------------------------------
    MVCControllerListViewItem* getListViewItem() const { return listViewItem; }
    // A new row for this model at the top of `view`, or under `parentRow`; the tree owns it.
    virtual MVCControllerListViewItem* getListViewItem(MVCControllerListView* view);
    virtual MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow);
    // Deletes the current row and, when `parentRow` is not null, makes and keeps a new row under
    // it (getListViewItem(parentRow)).
    virtual void setListViewItem(MVCControllerListViewItem* parentRow);
    // Deletes the current row and, when `view` is not null, makes and keeps a new row at the top
    // of it (getListViewItem(view)): how a root model such as the workspace enters its tree.
    virtual void setListView(MVCControllerListView* view);

    // ---- editor ------------------------------------------------------------------------------
    MVCEditor* getEditor() const { return readRare().editor; }
    void setEditor(MVCEditor* e);
    QWidget* getEditorParent() const { return readRare().editorParent; }
    void setEditorParent(QWidget* w) { getRare().editorParent = w; }

    // ---- properties and menus ----------------------------------------------------------------
    // A new property page for this model (null: none).
    virtual QWidget* getPropertiesWidget(QWidget* parent);
    // A new menu with the framework's entries (Properties...); the caller owns it. Its entries,
    // and those that subclasses add, are connected through ContextMenu: each runs once the menu
    // has returned from the click that chose it, never inside the click.
    virtual QMenu* getContextMenu(QWidget* parent);
    QMenu* getContextMenu() const { return contextMenu; }
    // Keeps the last menu shown; the model deletes the one it held. A model that goes while its
    // menu is still there has the menu deleted later, from the event loop: the model may be going
    // because of a click that the menu is still delivering.
    void setContextMenu(QMenu* menu);

    // ---- find, validation, messages -------------------------------------------------------------
    // Searches this model and its children for `text` (case-sensitive) and emits one
    // signalMessageFind per hit, each with the path to the model that holds it.
    void doFind(FGWObjectPathItem::enumValueTypes kind, const QString& text);
    virtual void doFind(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text);
    // Validation step: goes on to each child with the path extended by the child's item.
    virtual void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path);
    // Fills the model's validation rules for a level; nothing here (models with rules override it).
    virtual void getValidations(enumValidationLevels level);
    // Sets the property's value to `severity`.
    static void doInitValidationProperty(FGWProperty* property, const QString& severity);
    // Whether another child of this model of the same class as `model` has its name (asked when
    // `name` is not null) or its code (when `code` is not null); sets the flags that apply.
    virtual bool getDuplicate(MVCModel* model, bool* name, bool* code);
    // Sends a message: the signal of the same name is emitted by each model the message climbs
    // through, from this model up to the workspace (or the first model whose messages stay with
    // it), the topmost first, as when each model's signal was connected to its parent's. Emitting
    // a message signal directly reaches that model's own receivers only.
    void doMessageGeneral(const QString& severity, const QString& text);
    void doMessageFind(const FGWObjectPathList& path, const QPixmap& pixmap, const QString& text);
    void doMessageValidate(const FGWObjectPathList& path, const QString& severity, const QString& text);
    void doMessagesGone(const QObject* model);
    // Shows a message box; `kind` is "INFO"/"INFORMATION", "WARNING", "ERROR" or "QUESTION".
    // Returns the button that closed it.
    static int doMessageBox(
        QWidget* parent, const QString& kind, const QString& caption, const QString& text);

    // ---- HTML export -------------------------------------------------------------------------
    // The HTML that describes this model in an export: its name, code and comment, escaped.
    virtual QString getExportDescription(MVCExportHTML* exporter, bool withChildren);
    // The description that the HTML export command writes for this model; by default the one
    // above with its children. Models with pictures or pages of their own override it.
    virtual QString getExportDescription(MVCExportHTML* exporter);

public slots:
    // Shows getPropertiesWidget in a modal property dialog (MVCPropSession): the page is applied
    // and the model's file marked modified when the user accepts; a cancelled dialog leaves the
    // model and its file's modified state as they were. True when accepted; false when cancelled
    // or when there is no page.
    virtual bool slotProperties(QWidget* parent);
    bool slotProperties() { return slotProperties(nullptr); }
    // Deletes `model` (a child); true when done.
    virtual bool slotDelete(MVCModel* model, bool recordCommand);
    bool slotDelete(MVCModel* model) { return slotDelete(model, true); }
    // Has the model parent delete this model.
    bool slotDelete();
    // Opens the editor; false here: a plain model has none.
    virtual bool slotOpenEditor();
    // Closes and deletes the editor; true when it may close.
    virtual bool slotCloseEditor();
    // Follow `path` from the item at `depth` (which names a child of this model) down to the
    // object it names.
    virtual void slotGoTo(FGWObjectPathList path, uint depth);
    virtual void slotGoToView(FGWObjectPathList path, uint depth);
    // Validates this model and everything below it.
    virtual void slotValidate();
    // Asks for a folder and writes "index.html" there with this model's export description and
    // the style sheet "stylesheet.css". False when cancelled or not written.
    virtual bool slotExportHTML();

signals:
    void signalCreated(MVCModel* model);
    void signalReconnectEditor();
    // The messages, emitted through the do... calls above.
    void signalMessageGeneral(const QString& severity, const QString& text);
    void signalMessageFind(FGWObjectPathList path, const QPixmap& pixmap, const QString& text);
    void signalMessageValidate(FGWObjectPathList path, const QString& severity, const QString& text);
    // The messages whose paths lead through `model` no longer hold: its objects are going (its
    // editor closes and it drops what it read, or it is deleted). Climbs like the messages.
    void signalMessagesGone(const QObject* model);

protected:
    // The child that a path item names, of its class and name: by address when it holds one of
    // the children, else by position, else by name. Null when none matches.
    MVCModel* getModelOfPathItem(const FGWObjectPathItem& item) const;
    // Marks the look-up tables of the parent stale after a change of identifier, name or code.
    void touchParent();

    MVCControllerListViewItem* listViewItem = nullptr;
    QPointer<QMenu> contextMenu;

private:
    void addChild(MVCModel* child);
    void removeChild(MVCModel* child);
    // Walks the models below this one; returns the number of models visited.
    size_t collect(std::list<MVCModel*>& out, const QStringList& names, const QString& schema,
        const QString& className, int depth) const;
    void rebuildLookup() const;
    // Takes this model out of every uses and used-by list, its own and its holders'.
    void leaveLinks();
    // The name index: the models found by `names` below this one, when it keeps an index; false
    // when it keeps none. Kept up to date by the changes of a name or schema below it (renamed,
    // called after the change with the old name and schema) and by the removal of a model
    // (unindexed).
    bool lookupIndexed(std::list<MVCModel*>& out, const QStringList& names, const QString& schema,
        const QString& className, int depth) const;
    // After a change of name or schema (setName, setSchema, a read element): the indexes above
    // and the model's tree row follow.
    void renamed(const QString& oldName, const QString& oldSchema);
    void unindexed();

    // Calls `emitOne` for each model that a message of this model climbs through, the topmost
    // first; a model deleted meanwhile is passed over.
    template <typename Emit>
    void doMessageClimb(Emit emitOne);

    MVCModel* pParent = nullptr;
    std::vector<MVCModel*> listModels;
    bool bDeleting = false;
    // Whether this model's messages climb to pParent.
    bool bMessagesForwarded = false;
    // The models whose listUses or listUsedBy hold this one, with the number of such entries:
    // most models have none or a few, kept in a short list; a model held by many (a domain of
    // many columns, a table of many references) keeps them in a hash.
    class Holders
    {
    public:
        bool contains(MVCModel* holder) const;
        void add(MVCModel* holder);
        void drop(MVCModel* holder);
        // The holders, each once, and none left.
        std::vector<MVCModel*> takeAll();

    private:
        static constexpr size_t fewest = 8;
        std::vector<std::pair<MVCModel*, int>> few;
        std::unique_ptr<QHash<MVCModel*, int>> many;
    };
    Holders holders;

    int nOID = 0;
    int nNextOID = 1;
    int nNextOIDTemp = 1;
    int nMaxChildOID = 0;

    QString stringName;
    QString stringComment;
    // Most objects of a model have their model's tag (a shared text), so it is kept here rather
    // than among the rare parts.
    QString stringHighlight;

    QPen pen;
    QBrush brush;
    QPen penFont;
    QFont font;
    int nAlign = 0;
    int nTextFlag = 0;

    bool bCreateSQLCreate = true;
    bool bCreateSQLDrop = true;
    bool bCreateSQLDropDefault = true;
    bool bCreateSQLCreateManual = false;
    bool bCreateSQLDropManual = false;

    bool bSelected = false;

    // What few models have, kept apart and made on first change, so that the many small models
    // (the shapes of a diagram and their handles) stay small.
    struct Rare
    {
        QString schema;
        QString code;
        QString sqlCreateManual;
        QString sqlDropManual;
        QStringList usesPendingClass;
        QStringList usesPendingName;
        QStringList usesPendingPath;
        QPointer<MVCEditor> editor;
        QPointer<QWidget> editorParent;
        QPointer<MVCModel> oidSource;
        // The models below this one by name and by schema.name, made for a model whose name
        // look-ups walk many models and kept up to date from then on (see MVCModelLookup.cpp).
        NameIndex nameIndex;
        bool nameIndexed = false;
    };
    std::unique_ptr<Rare> rare;
    Rare& getRare();
    const Rare& readRare() const;

    // Look-up of children by identifier and of duplicate names and codes, rebuilt on demand.
    mutable bool bLookupStale = true;
    mutable QHash<int, MVCModel*> hashByOID;
    mutable QHash<QString, int> hashNames;
    mutable QHash<QString, int> hashCodes;
};

typedef std::list<MVCModel*> ModelList;
