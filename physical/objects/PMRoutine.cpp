/*
 * Keeps a routine's source text and carries it through the model file, the printed report, the
 * rule check and the HTML page. Saving and loading mirror each other: the framework handles its
 * part of the element first, then the definition, the notes and the used rules follow. The kind
 * word given to the constructor is built into rule names and page headings, so one body serves
 * each kind of routine.
 */
#include "PMRoutine.h"

#include "OdixStatement.h"
#include "PMModel.h"
#include "PMObjectParts.h"

#include <QDomDocument>
#include <QDomElement>

PMRoutine::PMRoutine(PMModel* model, const char* name, const char* kind, const char* source,
    const char* iconKey, const char* iconResource)
    : PMSchemaObject(model, name, source, iconKey, iconResource)
    , kindWord(kind)
{
    setCreateSQLCreate(true);
    setCreateSQLDropDefault(false);
    setIsCreateSQLCreateManual(false);
    setIsCreateSQLDropManual(false);
}

PMRoutine::~PMRoutine() = default;

MVCControllerListViewItem* PMRoutine::getListViewItem(MVCControllerListView*)
{
    return nullptr;
}

void PMRoutine::setDef(const QString& text)
{
    stringDef = text;
}

QString PMRoutine::getDef()
{
    return stringDef;
}

QDomElement PMRoutine::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = MVCModel::doSave(doc, parent, false);
    PMObjectParts::setCData(doc, element, QStringLiteral("Definition"), stringDef);
    doSaveNotes(element);
    doSaveUses(doc, element);
    return element;
}

bool PMRoutine::doLoad(QDomElement* element)
{
    const bool result = MVCModel::doLoad(element);
    doLoadNotes(*element);
    // Only the definition is picked out here; doLoadOther keeps the used rules for doPostLoad and
    // reports what it does not know.
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() != QLatin1String("Definition")) {
            doLoadOther(child);
            continue;
        }
        bool found = false;
        const QString definition = PMObjectParts::getCData(child, &found);
        // An element without a CDATA section leaves the present definition alone. The call is
        // virtual, so a dialect's own setDef also sees loaded text.
        if (found)
            setDef(definition);
    }
    return result;
}

bool PMRoutine::doLoad(OdixConnection*, const QString& name)
{
    QString object;
    // The null pointers drop catalog and schema: schema "HR" with object "CALC" names the routine
    // "CALC".
    OdixStatement::getParsedFilter(name, nullptr, nullptr, &object);
    setName(object);
    return true;
}

void PMRoutine::doPrint(PMReport* report)
{
    PMSchemaObject::doPrint(report);
    PMObjectParts::doPrintBlock(report, QStringLiteral("Definition:"), stringDef);
}

void PMRoutine::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    const QString word = QString::fromLatin1(kindWord);
    PMObjectParts::Checker checker(this, getModel(), path);
    checker.checkCommon(word, getDescription());
    // With the kind word "Trigger" this rule reads "Trigger definition missing".
    checker.check(word + QStringLiteral(" definition missing"), stringDef.isEmpty());
}

QString PMRoutine::getExportDescription(MVCExportHTML* exporter, bool bodyOnly)
{
    const QString word = QString::fromLatin1(kindWord);
    QString page = PMObjectParts::getPageStart(exporter, this, bodyOnly, word, getAnnotation(), getDescription());
    page += QStringLiteral("       </DL>\n       <P>\n       <P>\n       <BR>\n");
    // The page shows the create statement the dialect builds, not the bare stored text.
    page += PMObjectParts::getDefinitionTable(word + QStringLiteral(" Definition"), getSQLCreate(false));
    return PMObjectParts::doPageEnd(exporter, this, page, bodyOnly);
}
