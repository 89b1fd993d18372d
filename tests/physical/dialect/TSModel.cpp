/*
 * Creates, loads and saves the dialect's objects and records what happens to the model on the way.
 * The overridden getNew factories first append their name to calls, then either build the object
 * and hang its tree row under the folder of its kind, or leave the work to PMModel. Loading goes
 * through doLoadObject, which tries the library's tags first, then the dialect's; the links
 * between boxes are resolved later, in their post-load step. The script texts of the dialect's
 * other classes go through tsScriptText and tsName at the end.
 */
#include "TSModel.h"

#include "MVCContainer.h"
#include "PMDataType.h"
#include "PMInherit.h"
#include "PMReference.h"
#include "PMSqlQuoting.h"
#include "PMUses.h"
#include "TSDomain.h"
#include "TSFunction.h"
#include "TSProcedure.h"
#include "TSSequence.h"
#include "TSTables.h"
#include "TSTrigger.h"
#include "TSView.h"

#include <QDomElement>

TSModel::TSModel(MVCContainer* parent)
    : PMModel(parent)
{
    // A virtual call made in a constructor reaches TSModel's own setGrammar, so an override in a
    // subclass would not run here.
    setGrammar(grammarCore);
}

PMTableNormal* TSModel::getNewTable(const QPoint& pos)
{
    calls << QStringLiteral("getNewTable");
    TSTable* table = new TSTable(pos, this);
    table->setListViewItem(getFolderTables()->getListViewItem());
    return table;
}

PMView* TSModel::getNewView(const QPoint& pos)
{
    calls << QStringLiteral("getNewView");
    TSView* view = new TSView(pos, this);
    view->setListViewItem(getFolderViews()->getListViewItem());
    return view;
}

PMReference* TSModel::getNewReference(const QPoint& pos)
{
    calls << QStringLiteral("getNewReference");
    PMReference* reference = new PMReference(pos, this, nullptr);
    reference->setListViewItem(getFolderReferences()->getListViewItem());
    return reference;
}

PMProcedure* TSModel::getNewProcedure()
{
    calls << QStringLiteral("getNewProcedure");
    TSProcedure* procedure = new TSProcedure(this);
    procedure->setListViewItem(getFolderProcedures()->getListViewItem());
    return procedure;
}

PMFunction* TSModel::getNewFunction()
{
    calls << QStringLiteral("getNewFunction");
    TSFunction* function = new TSFunction(this);
    function->setListViewItem(getFolderFunctions()->getListViewItem());
    return function;
}

PMDomain* TSModel::getNewDomain()
{
    calls << QStringLiteral("getNewDomain");
    TSDomain* domain = new TSDomain(this);
    domain->setListViewItem(getFolderDomains()->getListViewItem());
    return domain;
}

PMTableDerived* TSModel::getNewTableDerived(const QPoint& pos)
{
    calls << QStringLiteral("getNewTableDerived");
    TSTableDerived* table = new TSTableDerived(pos, this);
    table->setListViewItem(getFolderTables()->getListViewItem());
    return table;
}

PMInherit* TSModel::getNewInherit(const QPoint& pos)
{
    calls << QStringLiteral("getNewInherit");
    return PMModel::getNewInherit(pos);
}

PMSequence* TSModel::getNewSequence()
{
    calls << QStringLiteral("getNewSequence");
    TSSequence* sequence = new TSSequence(this);
    sequence->setListViewItem(getFolderSequences()->getListViewItem());
    return sequence;
}

PMRule* TSModel::getNewRule()
{
    calls << QStringLiteral("getNewRule");
    return PMModel::getNewRule();
}

PMTrigger* TSModel::getNewTrigger()
{
    calls << QStringLiteral("getNewTrigger");
    TSTrigger* trigger = new TSTrigger(this);
    trigger->setListViewItem(getFolderTriggers()->getListViewItem());
    return trigger;
}

QString TSModel::getDatabaseType()
{
    return QStringLiteral("Test");
}

const char** TSModel::getDefaultValues()
{
    // Static, because the caller gets a pointer into the array after the function has returned;
    // the null entry marks its end, so new values go before it.
    static const char* values[] = {"NULL", "CURRENT_DATE", nullptr};
    return values;
}

// The base call with grammarNone comes first, so the core settings are applied on top of it. A
// value other than grammarCore leaves the model at what grammarNone gives.
void TSModel::setGrammar(PMModel::enumGrammar grammar)
{
    PMModel::setGrammar(grammarNone);
    if (grammar == grammarCore)
        setGrammarCore();
}

void TSModel::setGrammarCore()
{
    bSupportsFunctions = true;
    bSupportsTriggers = true;
    bSupportsViews = true;
    bSupportsReferences = true;
    struct
    {
        QStringList names;
        const char* syntax;
        const char* description;
    } const types[] = {
        {{"CHAR"}, "CHAR(n)", "<B>CHAR(n)</B><P>Fixed-length character data of length <B>n</B> bytes.</P>"},
        {{"VARCHAR2"}, "VARCHAR2(n)", "<B>VARCHAR2(n)</B><P>Variable-length text.</P>"},
        {{"NUMBER"}, "NUMBER(p,s)", "<B>NUMBER(p,s)</B><P>Number with precision p and scale s.</P>"},
        {{"DOUBLE PRECISION", "FLOAT8"}, "DOUBLE PRECISION", "Double & \"float\" <8 bytes>"},
        {{"TIMESTAMP"}, "TIMESTAMP(p)WITH TIME ZONE", ""},
        {{"INTERVAL"}, "INTERVAL YEAR (p) TO MONTH", "Years\nand months"},
    };
    // The last argument is 1 only for a type with more than one name: DOUBLE PRECISION, which also
    // has FLOAT8, passes 1, and the single-name rows pass 0.
    for (const auto& type : types) {
        listDataTypes.append(new PMDataType(type.names, QString::fromLatin1(type.syntax),
            QString::fromLatin1(type.description), type.names.size() > 1 ? 1 : 0));
    }
}

// Tries three readings in turn: the library's own, the library's again under a translated tag, and
// the box. False means that none of them knew the element, or that the library refused it under
// its translated tag.
bool TSModel::doLoadObject(MVCModel** object, bool* reused, QDomElement* element, bool merge)
{
    if (PMModel::doLoadObject(object, reused, element, merge))
        return true;
    // The dialect's classes of the library's tables and schema objects write their own tags: they
    // are read as the library's kinds.
    static const char* const ownTags[][2] = {{"TSTable", "PMTableNormal"}, {"TSTableDerived", "PMTableDerived"},
        {"TSView", "PMView"}, {"TSDomain", "PMDomain"}, {"TSProcedure", "PMProcedure"}, {"TSFunction", "PMFunction"},
        {"TSTrigger", "PMTrigger"}, {"TSSequence", "PMSequence"}};
    for (const auto& own : ownTags) {
        if (element->tagName() != QLatin1String(own[0]))
            continue;
        // The library picks the kind by tag name, so the element carries the library's tag during
        // the call: a TSView element is read as PMView and then named TSView again. The tag is put
        // back before returning, whether or not the read succeeded, so the caller's document stays
        // as it was.
        element->setTagName(QLatin1String(own[1]));
        const bool read = PMModel::doLoadObject(object, reused, element, merge);
        element->setTagName(QLatin1String(own[0]));
        return read;
    }
    if (element->tagName() != QLatin1String("TSBox"))
        return false;
    // Boxes are made new on each read, and the reused flag is left as the caller set it.
    TSBox* box = getNewBox(QPoint(0, 0));
    box->doLoad(element);
    *object = box;
    return true;
}

void TSModel::doUpgrade()
{
    // Both values are taken before the base upgrade runs, so objectsAtUpgrade leaves out whatever
    // the upgrade itself adds or removes. Upgrades counts the runs, which shows a second one.
    ++upgrades;
    objectsAtUpgrade = int(getObjects().size());
    PMModel::doUpgrade();
}

void TSModel::doSelectByClassName(QString name)
{
    calls << QStringLiteral("selectClass ") + name;
    PMModel::doSelectByClassName(name);
}

void TSModel::doSelectByInherits(QString name)
{
    calls << QStringLiteral("selectInherits ") + name;
    PMModel::doSelectByInherits(name);
}

void TSModel::doHideByInherits(QString name, bool hide)
{
    // The flag is written as a number: hiding PMView gives "hideInherits PMView 1", and showing it
    // again ends in 0.
    calls << QStringLiteral("hideInherits %1 %2").arg(name).arg(hide);
    PMModel::doHideByInherits(name, hide);
}

// Unlike the getNew overrides, this adds nothing to calls, so loading boxes does not change the
// recorded order. The tree row goes under the tables folder.
TSBox* TSModel::getNewBox(const QPoint& pos)
{
    TSBox* box = new TSBox(pos, this);
    box->setListViewItem(getFolderTables()->getListViewItem());
    return box;
}

TSBox::TSBox(const QPoint& pos, TSModel* model)
    : DRectangle(pos, model, nullptr)
{ }

QDomElement TSBox::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = DRectangle::doSave(doc, parent, selectedOnly);
    // The base must make the element first, because the uses are written as children inside it.
    PMUses::doSave(doc, &element, this, getDiagram());
    return element;
}

bool TSBox::doLoad(QDomElement* element)
{
    DRectangle::doLoad(element);
    // Each child element is offered to PMUses. Links are not resolved here but in doPostLoad.
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        PMUses::doLoad(child, this);
    return true;
}

void TSBox::doPostLoad(bool pasted)
{
    DRectangle::doPostLoad(pasted);
    // Stays at -1 until this step has run, so a test can tell a step that never ran from one that
    // made no links.
    resolved = PMUses::doResolve(this, getDiagram(), "TSBox", __LINE__);
}

QString TSFactory::factoryName()
{
    return QStringLiteral("Test");
}

PMModel* TSFactory::createModel(MVCContainer* parent)
{
    return new TSModel(parent);
}

// The create and drop switches are independent: a manual create text leaves the drop generated. A
// manual text is returned as it is, even when empty. Callers build the generated text before the
// call, so that work is done even when its result is dropped.
QString tsScriptText(MVCModel* object, bool create, const QString& generated)
{
    if (create && object->getIsCreateSQLCreateManual())
        return object->getCreateSQLCreateManual();
    if (!create && object->getIsCreateSQLDropManual())
        return object->getCreateSQLDropManual();
    return generated;
}

QString tsName(PMModel* model, const QString& name)
{
    return model->getSqlQuoting().getIdentifier(name);
}
