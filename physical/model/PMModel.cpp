#include "PMModel.h"

#include "DObject.h"
#include "FGWProperty.h"
#include "MVCContainer.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMIcons.h"
#include "PMInherit.h"
#include "PMProcedure.h"
#include "PMPropModel.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMTrigger.h"
#include "PMValidationPresets.h"
#include "PMView.h"
#include "PMXml.h"
#include "PMModelEditor.h"
#include "DDiagramEditorCanvas.h"
#include "TabWidget.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSet>
#include <QtDebug>

namespace {

// The model-level classes whose objects the whole-model save writes after the rules and the
// grammar, in this order.
const char* const savedClasses[] = {"PMProcedure", "PMFunction", "PMTrigger", "PMSequence", "PMDomain", "PMRule"};

bool inheritsAny(const QObject* object, std::initializer_list<const char*> classNames)
{
    for (const char* name : classNames) {
        if (object->inherits(name))
            return true;
    }
    return false;
}

// The model-level classes that prepare themselves before a save and complete themselves after a
// load; business rules only prepare themselves.
bool isCompleted(const QObject* object)
{
    return inheritsAny(object, {"PMDomain", "PMProcedure", "PMFunction", "PMTrigger", "PMSequence"});
}

// ---- the object classes ------------------------------------------------------------------------
// The model reaches the classes of its objects (tables, references, inheritance lines and the
// schema objects) by their class names. The steps below are the only places where it calls their
// own operations.

// The object that a factory made, as the framework's model; null when it made none.
MVCModel* madeObject(PMView* object) { return object; }
MVCModel* madeObject(PMDomain* object) { return object; }
MVCModel* madeObject(PMProcedure* object) { return object; }
MVCModel* madeObject(PMFunction* object) { return object; }
MVCModel* madeObject(PMTrigger* object) { return object; }
MVCModel* madeObject(PMSequence* object) { return object; }
MVCModel* madeObject(PMRule* object) { return object; }
MVCModel* madeObject(PMTableNormal* object) { return object; }
MVCModel* madeObject(PMTableDerived* object) { return object; }
MVCModel* madeObject(PMReference* object) { return object; }
MVCModel* madeObject(PMInherit* object) { return object; }

// A domain of the model found by class name.
PMDomain* asDomain(MVCModel* object)
{
    return qobject_cast<PMDomain*>(object);
}

// The object's own preparation before a save (domains, routines, sequences, rules).
void preSaveObject(MVCModel* object)
{
    if (PMDomain* domain = qobject_cast<PMDomain*>(object))
        domain->doPreSave();
    else if (PMRoutine* routine = qobject_cast<PMRoutine*>(object))
        routine->doPreSave();
    else if (PMSequence* sequence = qobject_cast<PMSequence*>(object))
        sequence->doPreSave();
    else if (PMRule* rule = qobject_cast<PMRule*>(object))
        rule->doPreSave();
}

// The object's own completion after a load or a paste (domains, routines, sequences).
void postLoadObject(MVCModel* object, bool pasted)
{
    if (PMDomain* domain = qobject_cast<PMDomain*>(object))
        domain->doPostLoad(pasted);
    else if (PMRoutine* routine = qobject_cast<PMRoutine*>(object))
        routine->doPostLoad(pasted);
    else if (PMSequence* sequence = qobject_cast<PMSequence*>(object))
        sequence->doPostLoad(pasted);
}

// The object's own element under `parent` (routines, sequences, domains, rules).
void saveObject(MVCModel* object, QDomDocument* doc, QDomElement* parent)
{
    if (PMDomain* domain = qobject_cast<PMDomain*>(object))
        domain->doSave(doc, parent);
    else if (PMRoutine* routine = qobject_cast<PMRoutine*>(object))
        routine->doSave(doc, parent);
    else if (PMSequence* sequence = qobject_cast<PMSequence*>(object))
        sequence->doSave(doc, parent);
    else if (PMRule* rule = qobject_cast<PMRule*>(object))
        rule->doSave(doc, parent);
}

// A reference of an older file moves its column pairs and options to its key.
void upgradeReference(MVCModel* object)
{
    if (PMReference* reference = qobject_cast<PMReference*>(object))
        reference->doUpgrade();
}

// References complete themselves after the tables, whose keys they complete in turn.
bool isCompletedLast(const MVCModel* object)
{
    return object->inherits("PMReference");
}

} // namespace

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

// ---- grammar ------------------------------------------------------------------------------------

void PMModel::setGrammar(int grammar)
{
    bSupportsSequences = false;
    bSupportsProcedures = false;
    bSupportsFunctions = false;
    bSupportsDomains = false;
    bSupportsInheritance = false;
    bSupportsViews = false;
    bSupportsReferences = false;
    bSupportsComments = false;
    bSupportsTriggers = false;
    doDataTypesClear();
    nGrammar = grammar;
    if (grammar == grammarCore) {
        bSupportsSequences = true;
        bSupportsProcedures = true;
        bSupportsDomains = true;
        bSupportsInheritance = true;
        bSupportsViews = true;
        bSupportsReferences = true;
        bSupportsComments = true;
    }
}

int PMModel::getGrammar()
{
    return nGrammar;
}

void PMModel::doDataTypesClear()
{
    qDeleteAll(listDataTypes);
    listDataTypes.clear();
}

QList<PMDataType*> PMModel::getDataTypes()
{
    return listDataTypes;
}

PMDataType* PMModel::getDataType(const QString& name)
{
    for (PMDataType* type : std::as_const(listDataTypes)) {
        if (type->isNamed(name))
            return type;
    }
    return nullptr;
}

QString PMModel::parseDataType(QString& syntax)
{
    // Parentheses do not nest: the first closing one ends the skipped stretch.
    QString parsed;
    parsed.reserve(syntax.size());
    bool skipping = false;
    for (const QChar c : std::as_const(syntax)) {
        if (c == QLatin1Char('('))
            skipping = true;
        else if (c == QLatin1Char(')'))
            skipping = false;
        else if (!skipping)
            parsed.append(c);
    }
    return parsed;
}

QStringList PMModel::getDataTypesParsed()
{
    QStringList list;
    QSet<QString> seen;
    for (PMDataType* type : std::as_const(listDataTypes)) {
        QString syntax = type->stringSyntax;
        const QString parsed = parseDataType(syntax);
        if (seen.contains(parsed))
            continue;
        seen.insert(parsed);
        list.append(parsed);
    }
    list.prepend(QString(""));
    return list;
}

bool PMModel::doSaveGrammar(QDomDocument* doc, QDomElement* parent)
{
    QDomElement grammar = doc->createElement(QStringLiteral("Grammar"));
    parent->appendChild(grammar);
    for (const PMDataType* type : std::as_const(listDataTypes)) {
        QDomElement element = doc->createElement(QStringLiteral("PMDataType"));
        element.setAttribute(QStringLiteral("Name"), type->listNames.value(0));
        if (type->nAlias != 0) {
            // Every further name is kept: "Name2", "Name3" and so on.
            element.setAttribute(QStringLiteral("Name2"), type->listNames.value(1));
            for (qsizetype i = 2; i < type->listNames.size(); ++i)
                element.setAttribute(QStringLiteral("Name%1").arg(i + 1), type->listNames.at(i));
        }
        element.setAttribute(QStringLiteral("Syntax"), type->stringSyntax);
        unsigned long size = 0;
        const QString description = getEncoded(type->stringDescription, &size);
        element.setAttribute(QStringLiteral("Description"), description);
        element.setAttribute(QStringLiteral("DescriptionSize"), QString::number(size));
        grammar.appendChild(element);
    }
    return true;
}

void PMModel::doLoadGrammar(QDomElement* element)
{
    doDataTypesClear();
    for (QDomNode node = element->firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QDomElement child = node.toElement();
        if (child.tagName() != QLatin1String("PMDataType")) {
            qDebug("[%s][%d] Unknown XML tag (%s)", "PMModel", __LINE__, qPrintable(child.tagName()));
            continue;
        }
        QStringList names(child.attribute(QStringLiteral("Name")));
        for (int i = 2;; ++i) {
            const QString further = child.attribute(QStringLiteral("Name%1").arg(i));
            if (further.isEmpty())
                break;
            names.append(further);
        }
        const QString description = getDecoded(child.attribute(QStringLiteral("Description")),
            child.attribute(QStringLiteral("DescriptionSize")).toULong());
        listDataTypes.append(new PMDataType(
            names, child.attribute(QStringLiteral("Syntax")), description, names.size() > 1 ? 1 : 0));
    }
}

// ---- validation -------------------------------------------------------------------------------

void PMModel::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMModel"), level, list);
}

void PMModel::getValidations(MVCModel::enumValidationLevels level)
{
    const QStringList classes = PMValidationPresets::getClassNames();
    for (const QString& className : classes)
        PMValidationPresets::getValidations(className, level, &listValidations);
}

void PMModel::doClearValidationList()
{
    for (FGWProperty* property : listValidations)
        delete property;
    listValidations.clear();
}

FGWProperty* PMModel::getValidationProperty(const QString& rule)
{
    for (FGWProperty* property : listValidations) {
        if (property->getName() == rule)
            return property;
    }
    return nullptr;
}

QString PMModel::getValidationPropertyValue(const QString& rule)
{
    const FGWProperty* property = getValidationProperty(rule);
    return property ? property->getValue() : QString();
}

void PMModel::setValidationPropertyValue(const QString& rule, const QString& severity)
{
    if (FGWProperty* property = getValidationProperty(rule))
        property->setValue(severity);
}

void PMModel::doSaveOutOfTurn(MVCModel* object, QDomDocument* doc)
{
    if (!bSavingSelection || !object || savedOutOfTurn.contains(object))
        return;
    savedOutOfTurn.insert(object);
    if (DObject* shape = qobject_cast<DObject*>(object))
        shape->doSave(doc, &saveSelectionElement, true);
    else
        saveObject(object, doc, &saveSelectionElement);
}

void PMModel::doLoadValidation(QDomElement* element)
{
    for (QDomNode node = element->firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QDomElement child = node.toElement();
        const QString tag = child.tagName();
        QString nameAttribute;
        QString valueAttribute;
        if (tag == QLatin1String("Rule")) {
            nameAttribute = QStringLiteral("Name");
            valueAttribute = QStringLiteral("Value");
        } else if (tag == QLatin1String("rule")) { // older files
            nameAttribute = QStringLiteral("name");
            valueAttribute = QStringLiteral("value");
        } else {
            qDebug("[%s][%d] Unknown XML tag (%s)", "PMModel", __LINE__, qPrintable(tag));
            continue;
        }
        if (!child.hasAttribute(nameAttribute))
            continue;
        setValidationPropertyValue(child.attribute(nameAttribute), child.attribute(valueAttribute));
    }
}

void PMModel::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    const QString named = QStringLiteral(" (") + getName() + QStringLiteral(")");
    auto check = [&](const QString& rule, bool holds, bool withName) {
        const QString severity = getValidationPropertyValue(rule);
        if (severity.isEmpty() || !holds)
            return;
        emit signalMessageValidate(path, severity, withName ? rule + named : rule);
    };
    check(QStringLiteral("Model name missing"), getName().isEmpty(), false);
    check(QStringLiteral("Model comment missing"), getComment().isEmpty(), true);
    check(QStringLiteral("Model description missing"), getDescription().isEmpty(), true);
    check(QStringLiteral("Model author missing"), getAuthor().isEmpty(), true);
    // The names and codes of objects checked across the model are counted once for the run.
    validationCounts.emplace();
    auto forget = qScopeGuard([this] { validationCounts.reset(); });
    MVCModel::doValidate(kind, path);
}

bool PMModel::getDuplicateInModel(MVCModel* object, bool* name, bool* code)
{
    if (!object)
        return false;
    const QString className = QString::fromLatin1(object->metaObject()->className());
    auto keyOf = [&className](const QString& kind, const QString& text) { return className + QChar(0x1f) + kind + QChar(0x1f) + text; };
    auto count = [&](QHash<QString, int>& counts) {
        for (MVCModel* other : getModels(QString(), QString(), className, -1)) {
            if (qstrcmp(other->metaObject()->className(), object->metaObject()->className()) != 0)
                continue;
            if (!other->getName().isEmpty())
                ++counts[keyOf(QStringLiteral("n"), other->getName())];
            if (!other->getCode().isEmpty())
                ++counts[keyOf(QStringLiteral("c"), other->getCode())];
        }
    };
    QHash<QString, int> local;
    QHash<QString, int>* counts = &local;
    if (validationCounts) {
        // One walk per class for the whole validation run.
        const QString marker = className + QChar(0x1f);
        if (!validationCounts->contains(marker)) {
            count(*validationCounts);
            validationCounts->insert(marker, 1);
        }
        counts = &*validationCounts;
    } else {
        count(local);
    }
    bool found = false;
    if (name && !object->getName().isEmpty() && counts->value(keyOf(QStringLiteral("n"), object->getName())) > 1) {
        *name = true;
        found = true;
    }
    if (code && !object->getCode().isEmpty() && counts->value(keyOf(QStringLiteral("c"), object->getCode())) > 1) {
        *code = true;
        found = true;
    }
    return found;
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
        return qobject_cast<DObject*>(madeObject(getNewTable(pos)));
    case drawModeView:
        return qobject_cast<DObject*>(madeObject(getNewView(pos)));
    case drawModeReference: {
        MVCModel* reference = madeObject(getNewReference(pos));
        if (!reference)
            return nullptr;
        if (reference->getOID() < 1 && reference->getParent())
            reference->setOID(reference->getParent()->getNextOID(true));
        reference->setName(QStringLiteral("ref") + QString::number(reference->getOID()));
        return qobject_cast<DObject*>(reference);
    }
    case drawModeTableDerived:
        return qobject_cast<DObject*>(madeObject(getNewTableDerived(pos)));
    case drawModeInherit:
        return qobject_cast<DObject*>(madeObject(getNewInherit(pos)));
    default:
        // The diagram's own modes; it makes nothing for any other.
        return DDiagram::getNewObject(pos);
    }
}

PMDomain* PMModel::getDomain(QString name, bool caseSensitive)
{
    if (caseSensitive) {
        // A domain deleted or renamed behind the index's back is found out here.
        PMDomain* found = bDomainIndexStale ? nullptr : domainIndex.value(name);
        if (bDomainIndexStale || (domainIndex.contains(name) && (!found || found->getName() != name))) {
            // Domains are children of the model itself, in child order: the first of a name wins.
            domainIndex.clear();
            for (MVCModel* domain : getModels(QString(), QString(), QStringLiteral("PMDomain"), 1)) {
                if (!domainIndex.contains(domain->getName()))
                    domainIndex.insert(domain->getName(), asDomain(domain));
            }
            bDomainIndexStale = false;
            found = domainIndex.value(name);
        }
        return found;
    }
    const QString wanted = name.toLower();
    for (MVCModel* domain : getModels(QString(), QString(), QStringLiteral("PMDomain"), 1)) {
        if (domain->getName().toLower() == wanted)
            return asDomain(domain);
    }
    return nullptr;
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

// ---- the model file ---------------------------------------------------------------------------

bool PMModel::doSave(QDomDocument* doc, QDomElement* root)
{
    // A cancelled save is no save: the caller drops the document and keeps the old file.
    if (!DDiagram::doSave(doc, root))
        return false;
    root->setAttribute(QStringLiteral("CreateFlags"), QString::number(getCreateOption()));
    const QString type = getDatabaseType();
    if (!type.isEmpty())
        root->setAttribute(QStringLiteral("DatabaseType"), type);
    if (!getDatabaseName().isEmpty())
        root->setAttribute(QStringLiteral("DatabaseName"), getDatabaseName());
    PMXml::setLongText(*root, QStringLiteral("Description"), getDescription());
    PMXml::setLongText(*root, QStringLiteral("Annotation"), getAnnotation());
    root->setAttribute(QStringLiteral("DisplayFlags"), QString::number(getDisplayFlags()));
    return true;
}

bool PMModel::doSaveObjects(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    bSavingSelection = selectedOnly;
    saveSelectionElement = *parent;
    savedOutOfTurn.clear();
    const auto passOver = qScopeGuard([this] {
        bSavingSelection = false;
        saveSelectionElement = QDomElement();
        savedOutOfTurn.clear();
    });
    if (!DDiagram::doSaveObjects(doc, parent, selectedOnly))
        return false;
    if (!selectedOnly) {
        QDomElement validation = doc->createElement(QStringLiteral("Validation"));
        parent->appendChild(validation);
        for (const FGWProperty* property : listValidations) {
            QDomElement rule = doc->createElement(QStringLiteral("Rule"));
            rule.setAttribute(QStringLiteral("Name"), property->getName());
            rule.setAttribute(QStringLiteral("Value"), property->getValue());
            validation.appendChild(rule);
        }
        doSaveGrammar(doc, parent);
        if (!doSaveFlush(*parent))
            return false;
    }
    for (const char* className : savedClasses) {
        const std::list<MVCModel*> objects = getModels(QString(), QString(), QLatin1String(className), -1);
        for (MVCModel* object : objects) {
            if (!selectedOnly)
                saveObject(object, doc, parent);
            else if (object->selected())
                doSaveOutOfTurn(object, doc); // once, also when a copied object carried it
            if (!doSaveFlush(*parent))
                return false;
            if (QProgressDialog* dialog = getProgressDialog()) {
                IncProgress();
                if (dialog->wasCanceled()) {
                    setProgressDialog(nullptr);
                    return false;
                }
            }
        }
    }
    return true;
}

bool PMModel::doLoad(QDomElement* root)
{
    auto has = [root](const char* name) { return root->hasAttribute(QLatin1String(name)); };
    auto attr = [root](const char* name) { return root->attribute(QLatin1String(name)); };
    // Before the objects: a new view takes its parse flag from the create options. A text that
    // is not a number reads as 0.
    if (has("CreateFlags"))
        setCreateOption(attr("CreateFlags").toUInt());
    if (!DDiagram::doLoad(root))
        return false;
    if (has("DatabaseName"))
        setDatabaseName(attr("DatabaseName"));
    if (has("DisplayFlags"))
        nDisplayFlags = attr("DisplayFlags").toInt();
    if (has("Description"))
        setDescription(getDecoded(attr("Description"), attr("DescriptionSize").toULong()));
    if (has("Annotation"))
        setAnnotation(getDecoded(attr("Annotation"), attr("AnnotationSize").toULong()));
    setLoaded(true);
    return true;
}

bool PMModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    if (DDiagram::doLoadObject(object, reused, element, merge))
        return true;
    *object = nullptr;
    *reused = false;
    const QString tag = element->tagName();
    if (tag == QLatin1String("Validation")) {
        doLoadValidation(element);
        return true;
    }
    if (tag == QLatin1String("Grammar")) {
        doLoadGrammar(element);
        return true;
    }
    // A pasted domain or rule that the model holds already is used again, not read twice.
    if (merge && (tag == QLatin1String("PMDomain") || tag == QLatin1String("PMRule"))) {
        if (MVCModel* existing = getModel(element)) {
            *object = existing;
            *reused = true;
            return true;
        }
    }
    const QPoint origin(0, 0);
    MVCModel* made = nullptr;
    if (tag == QLatin1String("PMTableNormal") || tag == QLatin1String("PMTable"))
        made = madeObject(getNewTable(origin));
    else if (tag == QLatin1String("PMTableDerived"))
        made = madeObject(getNewTableDerived(origin));
    else if (tag == QLatin1String("PMInherit"))
        made = madeObject(getNewInherit(origin));
    else if (tag == QLatin1String("PMView"))
        made = madeObject(getNewView(origin));
    else if (tag == QLatin1String("PMReference"))
        made = madeObject(getNewReference(origin));
    else if (tag == QLatin1String("PMDomain"))
        made = madeObject(getNewDomain());
    else if (tag == QLatin1String("PMRule"))
        made = madeObject(getNewRule());
    else if (tag == QLatin1String("PMProcedure"))
        made = madeObject(getNewProcedure());
    else if (tag == QLatin1String("PMFunction"))
        made = madeObject(getNewFunction());
    else if (tag == QLatin1String("PMTrigger"))
        made = madeObject(getNewTrigger());
    else if (tag == QLatin1String("PMSequence"))
        made = madeObject(getNewSequence());
    // No object: a tag that the model does not know, or a kind that the dialect does not have.
    if (!made)
        return false;
    *object = made;
    made->doLoad(element);
    return true;
}

MVCModel* PMModel::getModel(QDomElement* element)
{
    const int oid = element->attribute(QStringLiteral("OID"), QStringLiteral("0")).toInt();
    const QString name = element->attribute(QStringLiteral("Name"));
    const QString tag = element->tagName();
    MVCModel* sameName = nullptr;
    for (MVCModel* child : getChildren()) {
        if (tag != QLatin1String(child->metaObject()->className()) || child->getName() != name)
            continue;
        if (child->getOID() == oid)
            return child;
        if (!sameName)
            sameName = child;
    }
    return sameName;
}

void PMModel::doPreSave()
{
    if (getOID() < 1) {
        if (MVCModel* owner = getParent())
            setOID(owner->getNextOID(true));
    }
    // The objects are the model's children; tables prepare their own children.
    const std::vector<MVCModel*> children = getChildren();
    for (MVCModel* child : children) {
        if (DObject* shape = qobject_cast<DObject*>(child))
            shape->doPreSave();
        else if (isCompleted(child) || child->inherits("PMRule"))
            preSaveObject(child);
    }
}

void PMModel::doPostLoad()
{
    auto complete = [](MVCModel* object, bool pasted) {
        if (DObject* shape = qobject_cast<DObject*>(object))
            shape->doPostLoad(pasted);
        else if (isCompleted(object))
            postLoadObject(object, pasted);
        else if (!inheritsAny(object, {"PMRule", "MVCContainer"}))
            qDebug("[%s][%d] ERROR: Do not understabnd %s.", "PMModel", __LINE__, object->metaObject()->className());
    };
    // Only a paste fills the list of the objects read last.
    const bool pasted = !listLoadedObjects.isEmpty();
    const QList<MVCModel*> objects
        = pasted ? listLoadedObjects : QList<MVCModel*>(getChildren().begin(), getChildren().end());
    for (MVCModel* object : objects) {
        if (!isCompletedLast(object))
            complete(object, pasted);
    }
    for (MVCModel* object : objects) {
        if (isCompletedLast(object))
            complete(object, pasted);
    }
}

void PMModel::doUpgrade()
{
    const std::list<MVCModel*> references = getModels(QString(), QString(), QStringLiteral("PMReference"), -1);
    for (MVCModel* reference : references)
        upgradeReference(reference);
}

// ---- editor and navigation ----------------------------------------------------------------------

bool PMModel::slotOpenEditor()
{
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
    // The model's file is read the first time its editor opens; a new model has none yet.
    if (getOpenWithEditor() && !getFileName().isEmpty())
        slotOpen(getFileName());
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
