// The physical model: construction, settings, folders, factories and draw modes, selecting and
// hiding by kind, the editor and the dependencies window. The grammar, the validation rules and
// the model file are in PMModelGrammar.cpp, PMModelValidation.cpp and PMModelFile.cpp.
#include "PMModel.h"

#include "DDiagramEditorCanvas.h"
#include "DObject.h"
#include "MVCContainer.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMIcons.h"
#include "PMInherit.h"
#include "PMLines.h"
#include "PMModelEditor.h"
#include "PMModelObjects.h"
#include "PMProcedure.h"
#include "PMPropModel.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "TabWidget.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// A domain of the model found by class name.
PMDomain* asDomain(MVCModel* object)
{
    return qobject_cast<PMDomain*>(object);
}

// A shape drawn with a tool: it gets its identifier now, and its name is its kind's followed by
// that identifier ("ref12", "table13"). Null when the factory made none.
DObject* drawnShape(MVCModel* object, const char* kind)
{
    if (!object)
        return nullptr;
    if (object->getOID() < 1 && object->getParent())
        object->setOID(object->getParent()->getNextOID(true));
    object->setName(QLatin1String(kind) + QString::number(object->getOID()));
    return qobject_cast<DObject*>(object);
}

} // namespace

using PMModelObjects::madeObject;

// ---- construction ---------------------------------------------------------------------------------

PMModel::PMModel(MVCContainer* parent)
    : DDiagram(parent)
    , reverseState(new PMReverseState)
{
    setGrammar(1);
    bScriptCreateComments = false;
    bScriptCreateScriptComments = true;
    nDisplayFlags = 0;
    setDisplayFlag(1 | 2 | 4);
    nCreateOption = 56;
    nColumnCreateOption = 15;
    // The data-type pages show this mark in their rich-text help.
    insertPixmapIntoCache(
        QStringLiteral("FGWinformation"), PMIcons::getNewIcon(QStringLiteral("information"), QStringLiteral(":/Information16x16.png")));
    insertPixmapIntoCache(QStringLiteral("physicalModelIcon"),
        PMIcons::getNewIcon(QStringLiteral("physicalModelIcon"), QStringLiteral(":/PhysicalModel16x16.png")));
}

PMModel::~PMModel()
{
    // The reverse-engineering state stops its control thread before anything it reads goes.
    delete reverseState;
    reverseState = nullptr;
    doDataTypesClear();
    doClearValidationList();
}

QPixmap PMModel::getIcon() const
{
    const QPixmap* icon = getPixmapFromCache(QStringLiteral("physicalModelIcon"));
    return icon ? *icon : QPixmap();
}

QWidget* PMModel::getPropertiesWidget(QWidget* parent)
{
    return new PMPropModel(this, parent);
}

QMap<ObjectType, QStringList>& PMModel::getObjectsListForReverse()
{
    return reverseState->objects;
}

// ---- settings -----------------------------------------------------------------------------------

void PMModel::setDatabaseName(const QString& name)
{
    stringDatabaseName = name;
}

QString PMModel::getDatabaseName()
{
    return stringDatabaseName;
}

void PMModel::setScriptCreateComments(bool on)
{
    bScriptCreateComments = on;
}

bool PMModel::getScriptCreateComments()
{
    return bScriptCreateComments;
}

void PMModel::setScriptCreateScriptComments(bool on)
{
    bScriptCreateScriptComments = on;
}

bool PMModel::getScriptCreateScriptComments()
{
    return bScriptCreateScriptComments;
}

void PMModel::setDisplayFlag(int bits)
{
    nDisplayFlags |= bits;
}

void PMModel::doClearDisplayFlag(int bits)
{
    nDisplayFlags &= ~bits;
}

int PMModel::getDisplayFlags()
{
    return nDisplayFlags;
}

void PMModel::setDescription(const QString& text)
{
    stringDescription = text;
}

QString PMModel::getDescription()
{
    return stringDescription;
}

void PMModel::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

QString PMModel::getAnnotation()
{
    return stringAnnotation;
}

void PMModel::setCreateOption(unsigned int word)
{
    nCreateOption = word;
}

void PMModel::setCreateOption(bool on, unsigned int bits)
{
    if (on)
        nCreateOption |= bits;
    else
        nCreateOption &= ~bits;
}

unsigned int& PMModel::getCreateOption()
{
    return nCreateOption;
}

void PMModel::setColumnCreateOption(unsigned int word)
{
    nColumnCreateOption = word;
}

unsigned int& PMModel::getColumnCreateOption()
{
    return nColumnCreateOption;
}

QString PMModel::getDefaultSchema() const
{
    return QString();
}

QString PMModel::getAliasSequence()
{
    return QString();
}

QString PMModel::getAliasDomain()
{
    return QString();
}

bool PMModel::getSupportsViews()
{
    return bSupportsViews;
}

bool PMModel::getSupportsProcedures()
{
    return bSupportsProcedures;
}

bool PMModel::getSupportsFunctions()
{
    return bSupportsFunctions;
}

bool PMModel::getSupportsSequences()
{
    return bSupportsSequences;
}

bool PMModel::getSupportsTriggers()
{
    return bSupportsTriggers;
}

bool PMModel::getSupportsDomains()
{
    return bSupportsDomains;
}

bool PMModel::getSupportsInheritance()
{
    return bSupportsInheritance;
}

bool PMModel::getSupportsReferences()
{
    return bSupportsReferences;
}

bool PMModel::getSupportsComments()
{
    return bSupportsComments;
}



// ---- folders ----------------------------------------------------------------------------------

MVCContainer* PMModel::getFolder(enumFolder which, const QString& name)
{
    if (!listFolders[which]) {
        MVCContainer* folder = new MVCContainer(this);
        folder->setObjectName(name);
        folder->setName(name);
        folder->setListViewItem(getListViewItem());
        listFolders[which] = folder;
    }
    return listFolders[which];
}

MVCContainer* PMModel::getFolderTables()
{
    return getFolder(folderTables, QStringLiteral("Tables"));
}

MVCContainer* PMModel::getFolderViews()
{
    return getFolder(folderViews, QStringLiteral("Views"));
}

MVCContainer* PMModel::getFolderReferences()
{
    return getFolder(folderReferences, QStringLiteral("References"));
}

MVCContainer* PMModel::getFolderInheritances()
{
    return getFolder(folderInheritances, QStringLiteral("Inheritances"));
}

MVCContainer* PMModel::getFolderDomains()
{
    return getFolder(folderDomains, QStringLiteral("Domains"));
}

MVCContainer* PMModel::getFolderProcedures()
{
    return getFolder(folderProcedures, QStringLiteral("Procedures"));
}

MVCContainer* PMModel::getFolderFunctions()
{
    return getFolder(folderFunctions, QStringLiteral("Functions"));
}

MVCContainer* PMModel::getFolderRules()
{
    return getFolder(folderRules, QStringLiteral("Business Rules"));
}

MVCContainer* PMModel::getFolderSequences()
{
    const QString alias = getAliasSequence();
    return getFolder(folderSequences, alias.isNull() ? QStringLiteral("Sequences") : alias);
}

MVCContainer* PMModel::getFolderTriggers()
{
    return getFolder(folderTriggers, QStringLiteral("Triggers"));
}

bool PMModel::doDataClear()
{
    DDiagram::doDataClear();
    for (QPointer<MVCContainer>& folder : listFolders)
        folder = nullptr;
    // The texts a file may leave out, and the rules as they were before any file was read: the
    // level 2 presets when the program had given them.
    stringDatabaseName.clear();
    stringDescription.clear();
    stringAnnotation.clear();
    if (!listValidations.empty()) {
        doClearValidationList();
        getValidations(MVCModel::validationLevelHigh);
    }
    return true;
}

// ---- factories and the draw modes -----------------------------------------------------------------

PMInherit* PMModel::getNewInherit(const QPoint& pos)
{
    PMInherit* inherit = new PMInherit(pos, this, nullptr);
    inherit->setListViewItem(getFolderInheritances()->getListViewItem());
    return inherit;
}

PMRule* PMModel::getNewRule()
{
    PMRule* rule = new PMRule(this);
    rule->setListViewItem(getFolderRules()->getListViewItem());
    return rule;
}

PMTrigger* PMModel::getNewTrigger()
{
    return nullptr;
}

DObject* PMModel::getNewObject(QPoint pos)
{
    switch (getDrawMode()) {
    case drawModeTable:
        return drawnShape(madeObject(getNewTable(pos)), "table");
    case drawModeView:
        return drawnShape(madeObject(getNewView(pos)), "view");
    case drawModeReference:
        return drawnShape(madeObject(getNewReference(pos)), "ref");
    case drawModeTableDerived:
        return drawnShape(madeObject(getNewTableDerived(pos)), "table");
    case drawModeInherit:
        return qobject_cast<DObject*>(madeObject(getNewInherit(pos)));
    default:
        // The diagram's own modes; it makes nothing for any other.
        return DDiagram::getNewObject(pos);
    }
}

bool PMModel::getDrawnLineGluesTo(DObject* box)
{
    const int mode = getDrawMode();
    if (mode == drawModeReference || mode == drawModeInherit)
        return PMLines::getGluesTo(box);
    return DDiagram::getDrawnLineGluesTo(box);
}

PMModel::DomainIndex& PMModel::getDomainIndex()
{
    if (bDomainIndexStale) {
        // Domains are children of the model itself, in child order: the first of a name wins.
        domainIndex = DomainIndex();
        for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMDomain"), 1)) {
            PMDomain* domain = asDomain(object);
            const QString name = domain->getName();
            domainIndex.domains.append(domain);
            if (!domainIndex.byName.contains(name))
                domainIndex.byName.insert(name, domain);
            const QString lower = name.toLower();
            if (!domainIndex.byLowerName.contains(lower))
                domainIndex.byLowerName.insert(lower, domain);
        }
        bDomainIndexStale = false;
    }
    return domainIndex;
}

PMDomain* PMModel::getDomain(QString name, bool caseSensitive)
{
    const QString key = caseSensitive ? name : name.toLower();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DomainIndex& index = getDomainIndex();
        const QHash<QString, QPointer<PMDomain>>& names = caseSensitive ? index.byName : index.byLowerName;
        const auto found = names.constFind(key);
        if (found == names.cend())
            return nullptr;
        PMDomain* domain = found.value();
        if (domain && (caseSensitive ? domain->getName() : domain->getName().toLower()) == key)
            return domain;
        // A domain deleted or renamed behind the index's back is found out here.
        doDomainsChanged();
    }
    return nullptr;
}

PMDomain* PMModel::getDomainContaining(const QString& text)
{
    DomainIndex* index = &getDomainIndex();
    const auto known = index->containing.constFind(text);
    if (known != index->containing.cend()) {
        PMDomain* domain = known.value().first;
        if (!known.value().second || (domain && domain->getName().contains(text, Qt::CaseInsensitive)))
            return domain;
        // A domain deleted or renamed behind the index's back is found out here.
        doDomainsChanged();
        index = &getDomainIndex();
    }
    PMDomain* first = nullptr;
    for (const QPointer<PMDomain>& domain : std::as_const(index->domains)) {
        if (domain && domain->getName().contains(text, Qt::CaseInsensitive)) {
            first = domain;
            break;
        }
    }
    index->containing.insert(text, qMakePair(QPointer<PMDomain>(first), first != nullptr));
    return first;
}

// ---- selecting and hiding ---------------------------------------------------------------------
// A dialect's table, view or reference class derives from the library's class of its kind, so
// the kinds are matched by inheritance.

void PMModel::doSelectTables()
{
    doSelectByInherits(QStringLiteral("PMTableNormal"));
}

void PMModel::doSelectViews()
{
    doSelectByInherits(QStringLiteral("PMView"));
}

void PMModel::doSelectReferences()
{
    doSelectByInherits(QStringLiteral("PMReference"));
}

void PMModel::doSelectTableDerived()
{
    doSelectByInherits(QStringLiteral("PMTableDerived"));
}

void PMModel::doSelectInherits()
{
    doSelectByInherits(QStringLiteral("PMInherit"));
}

void PMModel::doHideTables(bool hide)
{
    doHideByInherits(QStringLiteral("PMTableNormal"), hide);
}

void PMModel::doHideTablesDerived(bool hide)
{
    doHideByInherits(QStringLiteral("PMTableDerived"), hide);
}

void PMModel::doHideViews(bool hide)
{
    doHideByInherits(QStringLiteral("PMView"), hide);
}

void PMModel::doHideReferences(bool hide)
{
    doHideByInherits(QStringLiteral("PMReference"), hide);
}

void PMModel::doHideInherits(bool hide)
{
    doHideByInherits(QStringLiteral("PMInherit"), hide);
}

// ---- editor and navigation ----------------------------------------------------------------------

bool PMModel::slotOpenEditor()
{
    // One file, one document: the file open through another row comes to the front there.
    if (!getEditor()) {
        if (MVCModelFile* twin = getOpenTwin())
            return twin->slotOpenEditor();
    }
    QWidget* parent = getEditorParent();
    auto* workspace = qobject_cast<QMdiArea*>(parent);
    auto* tabs = workspace ? nullptr : qobject_cast<hkwidgets::TabWidget*>(parent);
    if (PMModelEditor* editor = qobject_cast<PMModelEditor*>(getDiagramEditor())) {
        if (workspace) {
            if (QMdiSubWindow* window = qobject_cast<QMdiSubWindow*>(editor->parentWidget()))
                workspace->setActiveSubWindow(window);
            editor->setFocus(Qt::OtherFocusReason);
        } else if (tabs) {
            tabs->setCurrentPage(editor);
        }
        return true;
    }
    QMdiSubWindow* active = workspace ? workspace->activeSubWindow() : nullptr;
    auto* editor = new PMModelEditor(this, workspace ? nullptr : parent, nullptr);
    setEditor(editor);
    // The model's file is read the first time its editor opens; a new model has none yet. A file
    // that cannot be read leaves nothing open.
    if (!doReadForEditor())
        return false;
    if (workspace) {
        QMdiSubWindow* window = workspace->addSubWindow(editor);
        if (!active || active->isMaximized())
            window->showMaximized();
        else
            window->show();
    } else if (tabs) {
        tabs->addPage(editor, getName().isEmpty() ? tr("Untitled") : getName());
        tabs->setCurrentPage(editor);
    } else {
        editor->show();
    }
    editor->getContainer()->setSize();
    editor->getContainer()->ensurePages();
    emit signalContentsChanged();
    return true;
}

void PMModel::slotGoToView(FGWObjectPathList listObjectPathItems, uint nDepth)
{
    DDiagram::slotGoToView(listObjectPathItems, nDepth);
}

// ---- script, conversion, dependencies, report, export, reverse engineering and import ---------------
// The base model contributes nothing of its own to these yet: texts are empty, lists are empty
// and commands do nothing.

QTreeWidget* PMModel::doShowDependencies(bool show)
{
    auto* view = new QTreeWidget();
    view->setWindowTitle(tr("Dependencies for ") + getName());
    view->setHeaderLabels({tr("Name"), tr("Class"), tr("Pointer"), tr("Object ID")});
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setRootIsDecorated(true);
    auto* root = new QTreeWidgetItem(view);
    root->setText(0, getName());
    root->setText(1, QString::fromLatin1(metaObject()->className()));
    root->setText(2, QString::number(qintptr(this)));
    root->setIcon(0, getIcon());
    for (MVCModel* object : getModels(QString(), QString(), QString(), -1)) {
        if (auto* table = qobject_cast<PMTableBase*>(object))
            table->getDependencies(root);
        else if (auto* pmView = qobject_cast<PMView*>(object))
            pmView->getDependencies(root);
        else if (auto* reference = qobject_cast<PMReference*>(object))
            reference->getDependencies(root);
        else if (object->inherits("PMDomain") || object->inherits("PMProcedure") || object->inherits("PMFunction")
            || object->inherits("PMTrigger") || object->inherits("PMSequence"))
            static_cast<PMSchemaObject*>(object)->getDependencies(root);
    }
    root->setExpanded(true);
    if (show) {
        // The window is the user's once shown: it goes when the user closes it.
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->show();
    }
    return view;
}
