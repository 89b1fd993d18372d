#include "MVCModel.h"

#include "ContextMenu.h"
#include "FGWPropDialog.h"
#include "FGWPropWidget.h"
#include "FGWProperty.h"
#include "MVCControllerListViewItem.h"
#include "MVCEditor.h"
#include "MVCExportHTML.h"
#include "MVCPropName.h"
#include "MVCProgress.h"
#include "MVCPropSession.h"
#include "ModalSeam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QScopeGuard>
#include <QVarLengthArray>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

// The model's construction, identity, texts, paths, rows, editor, pages, find and validation and
// HTML export. Its child lists and look-ups are in MVCModelLookup.cpp, its uses and used-by links
// in MVCModelLinks.cpp, its XML form in MVCModelXml.cpp.

namespace {

struct PixmapCache
{
    QHash<QString, QPixmap*> pixmaps;
};

PixmapCache* pixmapCache()
{
    // Held through a pointer and emptied before the application object goes, since pixmaps must
    // not outlive it.
    static PixmapCache* cache = nullptr;
    if (!cache) {
        cache = new PixmapCache;
        qAddPostRoutine([] {
            qDeleteAll(pixmapCache()->pixmaps);
            pixmapCache()->pixmaps.clear();
        });
    }
    return cache;
}

// One pen shared by every new model (a pen is shared until it is changed), so that making a model
// allocates none.
const QPen& defaultPen()
{
    static const QPen pen(QBrush(Qt::black), 0, Qt::SolidLine);
    return pen;
}

// One step of an object path: the model with its class, name and position among its siblings.
FGWObjectPathItem pathItem(FGWObjectPathItem::enumValueTypes kind, const MVCModel* model, int position)
{
    return FGWObjectPathItem(kind, static_cast<const QObject*>(model),
        QString::fromLatin1(model->metaObject()->className()), model->getName(), position);
}

// Tells the user that the object a find or validation step names (`item`) is gone; steps of other
// kinds say nothing.
void doReportGone(const FGWObjectPathItem& item)
{
    // Only the steps of a find or a validation name objects.
    if (item.getValueType() != FGWObjectPathItem::valueTypeFind
        && item.getValueType() != FGWObjectPathItem::valueTypeValidate)
        return;
    const QString application = QCoreApplication::applicationName();
    ModalSeam::information(nullptr, application.isEmpty() ? QStringLiteral("Vantorel") : application,
        item.getName().isEmpty() ? QCoreApplication::translate("MVCModel", "The object no longer exists.")
                                 : QCoreApplication::translate("MVCModel", "%1 no longer exists.").arg(item.getName()));
}

} // namespace

MVCModel::MVCModel(MVCModel* parent, const char* name)
    : MVCModel(parent, name, messagesForwarded)
{ }

MVCModel::MVCModel(MVCModel* parent, const char* name, enumMessageForwarding forwarding)
    : QObject(parent)
    , pParent(parent)
    , bMessagesForwarded(parent && forwarding == messagesForwarded)
    , pen(defaultPen())
    , penFont(defaultPen())
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    if (parent)
        parent->addChild(this);
}

MVCModel::Rare& MVCModel::getRare()
{
    if (!rare)
        rare = std::make_unique<Rare>();
    return *rare;
}

const MVCModel::Rare& MVCModel::readRare() const
{
    static const Rare none;
    return rare ? *rare : none;
}

MVCModel::~MVCModel()
{
    bDeleting = true;
    unindexed();
    if (QMenu* menu = contextMenu.data()) {
        // Not now: this model may be going because of a click its menu is still delivering.
        menu->hide();
        menu->deleteLater();
    }
    // Children go first, while this model is still whole: their own clean-up may reach it.
    while (!listModels.empty())
        delete listModels.back();
    leaveLinks();
    if (listViewItem) {
        MVCControllerListViewItem* row = listViewItem;
        listViewItem = nullptr;
        row->model = nullptr;
        delete row;
    }
    if (MVCEditor* e = getEditor()) {
        getRare().editor = nullptr;
        e->forgetModel();
        delete e;
    }
    if (pParent)
        pParent->removeChild(this);
}

// ---- identity ------------------------------------------------------------------------------

void MVCModel::setOID(int oid)
{
    nOID = oid;
    if (pParent) {
        pParent->bLookupStale = true;
        pParent->nMaxChildOID = std::max(pParent->nMaxChildOID, oid);
    }
}

void MVCModel::setIdentifierState(const IdentifierState& state)
{
    nOID = state.oid;
    nNextOID = state.next;
    nNextOIDTemp = state.nextTemp;
    nMaxChildOID = state.maxChild;
    bLookupStale = true;
    if (pParent)
        pParent->bLookupStale = true;
}

int MVCModel::getNextOID(bool lasting)
{
    // Counted in 64 bits and kept within int: at the top of the range the last identifier
    // comes again rather than a negative one.
    const qint64 largest = std::max<qint64>({nNextOID, nNextOIDTemp, qint64(nMaxChildOID) + 1, 1});
    const int n = int(std::min<qint64>(largest, INT_MAX));
    const int after = int(std::min<qint64>(qint64(n) + 1, INT_MAX));
    if (lasting)
        nNextOID = after;
    nNextOIDTemp = after;
    return n;
}

// ---- texts -------------------------------------------------------------------------------

void MVCModel::setName(const QString& s)
{
    const QString old = stringName;
    stringName = s;
    touchParent();
    renamed(old, readRare().schema);
}

void MVCModel::setSchema(const QString& s)
{
    const QString old = readRare().schema;
    getRare().schema = s;
    renamed(stringName, old);
}

void MVCModel::setCode(const QString& s)
{
    getRare().code = s;
    touchParent();
}

void MVCModel::setComment(const QString& s)
{
    stringComment = s;
}

QString MVCModel::getListViewItemText() const
{
    const QString& schema = readRare().schema;
    if (schema.isEmpty())
        return stringName;
    return schema + QLatin1Char('.') + stringName;
}

QString MVCModel::getSQLCreate(bool)
{
    return QString();
}

QString MVCModel::getSQLDrop(bool)
{
    return QString();
}

void MVCModel::touchParent()
{
    if (pParent)
        pParent->bLookupStale = true;
}

// ---- paths ---------------------------------------------------------------------------------

QString MVCModel::getPathString(MVCModel* root) const
{
    QStringList steps;
    const MVCModel* m = this;
    while (m && m != root) {
        steps.prepend(QString::number(m->nOID));
        m = m->pParent;
    }
    if (m != root || !root)
        return QString();
    return steps.join(QLatin1Char(','));
}

FGWObjectPathList MVCModel::getPath(MVCModel* root, FGWObjectPathItem::enumValueTypes kind) const
{
    FGWObjectPathList path;
    std::vector<const MVCModel*> chain;
    const MVCModel* m = this;
    while (m && m != root) {
        chain.push_back(m);
        m = m->pParent;
    }
    if (!root || m != root)
        return path;
    path.append(pathItem(FGWObjectPathItem::valueTypeObject, root, 0));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const MVCModel* step = *it;
        path.append(pathItem(kind, step, step->pParent->getIndex(step)));
    }
    return path;
}

QString MVCModel::getPathDiff(const QString& baseDir, const QString& targetDir)
{
    QString rel = QDir(QDir::cleanPath(baseDir)).relativeFilePath(QDir::cleanPath(targetDir));
    // Qt gives "../" for the parent folder; a location joined to it must not get a doubled "/".
    while (rel.endsWith(QLatin1Char('/')))
        rel.chop(1);
    if (rel.isEmpty() || rel == QLatin1String("."))
        return QString();
    return rel;
}

MVCModel* MVCModel::getModelOfPathItem(const FGWObjectPathItem& item) const
{
    const QByteArray cls = item.getClassName().toLatin1();
    // The object the item was made for has its class and name: another one at its address (made
    // where a deleted one was) or at its place is not it.
    auto named = [&item, &cls](const MVCModel* m) {
        return (cls.isEmpty() || m->inherits(cls.constData())) && m->stringName == item.getName();
    };
    // By address, but only when the address is one of the children: the object may be gone.
    if (item.getNumber() != 0) {
        for (MVCModel* m : listModels) {
            if (static_cast<const void*>(static_cast<QObject*>(m)) == item.getAddress() && named(m))
                return m;
        }
    }
    const int position = item.getValue();
    if (position >= 0 && position < int(listModels.size())) {
        MVCModel* m = listModels[size_t(position)];
        if (named(m))
            return m;
    }
    for (MVCModel* m : listModels) {
        if ((cls.isEmpty() || m->inherits(cls.constData())) && m->stringName == item.getName())
            return m;
    }
    return nullptr;
}

// ---- icons ---------------------------------------------------------------------------------

QPixmap MVCModel::getIcon() const
{
    return QPixmap();
}

void MVCModel::insertPixmapIntoCache(const QString& key, QPixmap* pixmap)
{
    if (!pixmap)
        return;
    QHash<QString, QPixmap*>& pixmaps = pixmapCache()->pixmaps;
    auto it = pixmaps.find(key);
    if (it == pixmaps.end()) {
        pixmaps.insert(key, pixmap);
        return;
    }
    // Keep the cached object, so that pointers handed out before stay valid.
    if (it.value() != pixmap) {
        *it.value() = *pixmap;
        delete pixmap;
    }
}

QPixmap* MVCModel::getPixmapFromCache(const QString& key)
{
    return pixmapCache()->pixmaps.value(key, nullptr);
}

// ---- tree rows -----------------------------------------------------------------------------

MVCControllerListViewItem* MVCModel::getListViewItem(MVCControllerListView* view)
{
    return new MVCControllerListViewItem(this, view);
}

MVCControllerListViewItem* MVCModel::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new MVCControllerListViewItem(this, parentRow);
}

void MVCModel::setListViewItem(MVCControllerListViewItem* parentRow)
{
    if (listViewItem) {
        MVCControllerListViewItem* row = listViewItem;
        listViewItem = nullptr;
        delete row;
    }
    if (parentRow)
        listViewItem = getListViewItem(parentRow);
}

void MVCModel::setListView(MVCControllerListView* view)
{
    setListViewItem(nullptr);
    if (view)
        listViewItem = getListViewItem(view);
}

// ---- editor --------------------------------------------------------------------------------

void MVCModel::setEditor(MVCEditor* e)
{
    getRare().editor = e;
}

bool MVCModel::slotOpenEditor()
{
    return false;
}

bool MVCModel::slotCloseEditor()
{
    if (MVCEditor* e = getEditor()) {
        getRare().editor = nullptr;
        e->forgetModel();
        e->deleteLater();
    }
    return true;
}

// ---- properties and menus ------------------------------------------------------------------

QWidget* MVCModel::getPropertiesWidget(QWidget* parent)
{
    return new MVCPropName(this, parent);
}

bool MVCModel::slotProperties(QWidget* parent)
{
    QWidget* widget = getPropertiesWidget(parent);
    if (!widget)
        return false;
    auto* page = qobject_cast<FGWPropWidget*>(widget);
    if (!page) {
        // A plain widget: wrap it so that the dialog can own it; there is nothing to apply.
        page = new FGWPropWidget(parent);
        auto* layout = new QVBoxLayout(page);
        widget->setParent(page);
        layout->addWidget(widget);
    }
    FGWPropDialog dialog(page, parent, true, nullptr, false);
    if (dialog.windowTitle().isEmpty())
        dialog.setWindowTitle(tr("Properties - %1").arg(getListViewItemText()));
    return MVCPropSession::exec(this, &dialog) == QDialog::Accepted;
}

QMenu* MVCModel::getContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    ContextMenu::addEntry(menu, tr("&Properties..."), this, [this] { slotProperties(nullptr); });
    return menu;
}

void MVCModel::setContextMenu(QMenu* menu)
{
    if (contextMenu && contextMenu != menu)
        delete contextMenu.data();
    contextMenu = menu;
}

bool MVCModel::slotDelete(MVCModel* model, bool)
{
    if (!model || model->pParent != this)
        return false;
    model->doMessagesGone(model);
    delete model;
    return true;
}

bool MVCModel::slotDelete()
{
    if (!pParent)
        return false;
    return pParent->slotDelete(this, true);
}

// ---- find, validation, messages ------------------------------------------------------------

// A message climbs by calls rather than by a connection from each model to its parent: a model
// costs no connections when it is made, and the receivers are called in the order the chain of
// connections called them (the topmost model's first; each model's own after its parent's).
template <typename Emit>
void MVCModel::doMessageClimb(Emit emitOne)
{
    QVarLengthArray<QPointer<MVCModel>, 16> chain;
    for (MVCModel* m = this; m; m = m->bMessagesForwarded ? m->pParent : nullptr)
        chain.append(QPointer<MVCModel>(m));
    for (qsizetype i = chain.size(); i-- > 0;) {
        if (MVCModel* m = chain[i].data())
            emitOne(m);
    }
}

void MVCModel::doMessageGeneral(const QString& severity, const QString& text)
{
    doMessageClimb([&](MVCModel* m) { emit m->signalMessageGeneral(severity, text); });
}

void MVCModel::doMessageFind(const FGWObjectPathList& path, const QPixmap& pixmap, const QString& text)
{
    doMessageClimb([&](MVCModel* m) { emit m->signalMessageFind(path, pixmap, text); });
}

void MVCModel::doMessageValidate(const FGWObjectPathList& path, const QString& severity, const QString& text)
{
    doMessageClimb([&](MVCModel* m) { emit m->signalMessageValidate(path, severity, text); });
}

void MVCModel::doMessagesGone(const QObject* model)
{
    doMessageClimb([&](MVCModel* m) { emit m->signalMessagesGone(model); });
}

void MVCModel::doFind(FGWObjectPathItem::enumValueTypes kind, const QString& text)
{
    FGWObjectPathList path;
    path.append(pathItem(FGWObjectPathItem::valueTypeObject, this, 0));
    doFind(kind, path, text);
}

void MVCModel::doFind(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path, const QString& text)
{
    if (text.isEmpty())
        return;
    if (stringName.contains(text))
        doMessageFind(path, getIcon(), stringName);
    if (stringComment.contains(text))
        doMessageFind(path, getIcon(), stringComment);
    int position = 0;
    const std::vector<MVCModel*> children = listModels;
    for (MVCModel* child : children) {
        path.append(pathItem(kind, child, position++));
        child->doFind(kind, path, text);
        path.removeLast();
    }
}

void MVCModel::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    int position = 0;
    const std::vector<MVCModel*> children = listModels;
    for (MVCModel* child : children) {
        // Each object checked is a step of the run's progress; a cancelled run checks no more.
        if (!MVCProgress::stepCurrent())
            return;
        path.append(pathItem(kind, child, position++));
        child->doValidate(kind, path);
        path.removeLast();
    }
}

namespace {

// The progress of the validation that runs, if any (the GUI thread's only).
MVCProgress* validationProgress = nullptr;

int countBelow(const MVCModel* model)
{
    int count = 0;
    for (const MVCModel* child : model->getChildren())
        count += 1 + countBelow(child);
    return count;
}

} // namespace

// A run that takes a while shows its progress with Cancel (MVCProgress) and the window answers
// meanwhile; a cancelled run ends with a warning finding that says so, on this model's path.
void MVCModel::slotValidate()
{
    FGWObjectPathList path;
    path.append(pathItem(FGWObjectPathItem::valueTypeObject, this, 0));
    if (validationProgress) {
        // Part of a validation that runs already.
        doValidate(FGWObjectPathItem::valueTypeValidate, path);
        return;
    }
    // A large model takes a while: the run shows its progress, the window answers meanwhile and
    // the user may cancel. Each object checked is a step.
    QWidget* parent = getEditor() ? static_cast<QWidget*>(getEditor()) : QApplication::activeWindow();
    MVCProgress progress(tr("Validating %1...").arg(getName()), countBelow(this), parent);
    validationProgress = &progress;
    const auto end = qScopeGuard([] { validationProgress = nullptr; });
    doValidate(FGWObjectPathItem::valueTypeValidate, path);
    if (progress.wasCancelled()) {
        doMessageValidate(path, QStringLiteral("WARNING"),
            tr("Validation cancelled after %1 of %2 objects: the findings of the others are missing")
                .arg(progress.getDone())
                .arg(progress.getSteps()));
    }
}

void MVCModel::getValidations(enumValidationLevels)
{ }

void MVCModel::doInitValidationProperty(FGWProperty* property, const QString& severity)
{
    if (property)
        property->setValue(severity);
}

int MVCModel::doMessageBox(QWidget* parent, const QString& kind, const QString& caption, const QString& text)
{
    const QString k = kind.toUpper();
    if (k == QLatin1String("QUESTION"))
        return ModalSeam::question(parent, caption, text);
    QMessageBox::Icon icon = QMessageBox::Information;
    if (k == QLatin1String("WARNING"))
        icon = QMessageBox::Warning;
    else if (k == QLatin1String("ERROR") || k == QLatin1String("CRITICAL"))
        icon = QMessageBox::Critical;
    return ModalSeam::message(parent, icon, caption, text);
}

void MVCModel::slotGoTo(FGWObjectPathList path, uint depth)
{
    if (depth >= uint(path.size()))
        return;
    if (MVCModel* child = getModelOfPathItem(path.at(int(depth))))
        child->slotGoTo(path, depth + 1);
    else
        doReportGone(path.at(int(depth)));
}

void MVCModel::slotGoToView(FGWObjectPathList path, uint depth)
{
    if (depth >= uint(path.size()))
        return;
    if (MVCModel* child = getModelOfPathItem(path.at(int(depth))))
        child->slotGoToView(path, depth + 1);
    else
        doReportGone(path.at(int(depth)));
}

// ---- HTML export ---------------------------------------------------------------------------

QString MVCModel::getExportDescription(MVCExportHTML* exporter, bool withChildren)
{
    QString html;
    html += QStringLiteral("<H2>%1</H2>\n").arg(MVCExportHTML::escape(getListViewItemText()));
    if (!getCode().isEmpty())
        html += QStringLiteral("<P><B>Code:</B> %1</P>\n").arg(MVCExportHTML::escape(getCode()));
    if (!stringComment.isEmpty())
        html += QStringLiteral("<P>%1</P>\n").arg(MVCExportHTML::escapeText(stringComment));
    if (withChildren) {
        for (MVCModel* child : listModels)
            html += child->getExportDescription(exporter, true);
    }
    return html;
}

QString MVCModel::getExportDescription(MVCExportHTML* exporter)
{
    return getExportDescription(exporter, true);
}

bool MVCModel::slotExportHTML()
{
    const QString dir = ModalSeam::getExistingDirectory(nullptr, tr("Export to HTML"));
    if (dir.isEmpty())
        return false;
    MVCExportHTML exporter(dir);
    const QString title = getListViewItemText();
    QString page = MVCExportHTML::getHeader(
        QStringLiteral("index.html"), QString(), tr("Documentation page"), title, true);
    page += QStringLiteral("<BODY BGCOLOR=\"white\">\n") + getExportDescription(&exporter)
        + QStringLiteral("</BODY>\n</html>\n");
    const QString css = QStringLiteral("/* Vantorel style sheet */\n");
    for (const auto& [name, text] :
        {std::pair(QStringLiteral("index.html"), page), std::pair(QStringLiteral("stylesheet.css"), css)}) {
        if (!exporter.writeFile(name, text)) {
            exporter.reportFailure(name);
            return false;
        }
    }
    return true;
}
