/*
 * Keeps a domain of the physical model: its data type with arguments, limits, checks and list of
 * values, all held as text. Setting the data type also rebuilds a second text, the type expanded
 * with its arguments, from whatever arguments are stored at that moment, so arguments have to be
 * set before the type. The model is told whenever a domain is created, renamed, loaded or
 * destroyed. Domains can be built on other domains, and the static lookups by name follow these
 * links to put base domains first. The rest saves and loads the element, validates the domain,
 * replaces types unknown to the model during a conversion and writes the report page.
 */
#include "PMDomain.h"

#include "LMDomain.h"
#include "LMModel.h"
#include "LMTypedItem.h"
#include "MVCExportHTML.h"
#include "PMDataType.h"
#include "PMLogical.h"
#include "PMModel.h"
#include "PMObjectParts.h"
#include "PMPropDomain.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMValidationPresets.h"
#include "PMXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSet>

namespace {

// A flag attribute: set when present and a non-zero number; unchanged when absent or empty.
void readFlag(const QDomElement& element, const char* attribute, bool* flag)
{
    // Text that is not a number converts to 0 and therefore clears the flag.
    const QString value = element.attribute(QLatin1String(attribute));
    if (!value.isEmpty())
        *flag = value.toInt() != 0;
}

} // namespace

PMDomain::PMDomain(PMModel* model, const char* name)
    : PMSchemaObject(model, name, "PMDomain", "domainIcon", ":/Domain_pm_16x16.png")
{
    setCreateSQLCreate(true);
    setCreateSQLDropDefault(false);
    setIsCreateSQLCreateManual(false);
    setIsCreateSQLDropManual(false);
    if (model)
        model->doDomainsChanged();
}

PMDomain::~PMDomain()
{
    // The users are told first, while this is still a domain: a column then forgets its domain.
    const std::list<MVCModel*> users = listUsedBy;
    // Walks a copy, because telling a user to let go of this domain may change listUsedBy during
    // the loop.
    for (MVCModel* user : users)
        user->doUsesRemove(this);
    const std::list<MVCModel*> used = listUses;
    // The same in the other direction: the objects that this domain uses drop it from their
    // used-by side, again from a copy of the list.
    for (MVCModel* object : used)
        object->doUsedByRemove(this, false);
    // No model is found while the model itself goes.
    if (PMModel* model = getModel())
        model->doDomainsChanged();
}

void PMDomain::setName(const QString& name)
{
    PMSchemaObject::setName(name);
    // The name is already the new one when the model is told, so anything it works out again from
    // the domains sees the new name.
    if (PMModel* model = getModel())
        model->doDomainsChanged();
}

MVCControllerListViewItem* PMDomain::getListViewItem(MVCControllerListView*)
{
    return nullptr;
}

QWidget* PMDomain::getPropertiesWidget(QWidget* parent)
{
    return new PMPropDomain(this, parent);
}

// ---- data ----------------------------------------------------------------------------------------

void PMDomain::setDataType(const QString& type)
{
    // The only setter that rebuilds the expanded text. The setters for length, precision and scale
    // just store their value, so after changing one of them the type has to be set again, or
    // setDataTypeWithArgs called, for the expanded text to follow.
    stringDataType = type;
    setDataTypeWithArgs();
}

void PMDomain::setLength(const QString& text)
{
    stringLength = text;
}

void PMDomain::setPrecision1(const QString& text)
{
    stringPrecision1 = text;
}

void PMDomain::setPrecision2(const QString& text)
{
    stringPrecision2 = text;
}

void PMDomain::setScale(const QString& text)
{
    stringScale = text;
}

void PMDomain::setMinimum(const QString& text)
{
    stringMinimum = text;
}

void PMDomain::setMaximum(const QString& text)
{
    stringMaximum = text;
}

void PMDomain::setDefault(const QString& text)
{
    stringDefault = text;
}

void PMDomain::setFormat(const QString& text)
{
    stringFormat = text;
}

void PMDomain::setUnit(const QString& text)
{
    stringUnit = text;
}

void PMDomain::setForceUpperCase(bool on)
{
    bForceUpperCase = on;
}

void PMDomain::setForceLowerCase(bool on)
{
    bForceLowerCase = on;
}

void PMDomain::setRestrictModify(bool on)
{
    bRestrictModify = on;
}

void PMDomain::setValues(const QStringList& values)
{
    listValues = values;
}

void PMDomain::setServerCheck(const QString& text)
{
    stringServerCheck = text;
}

void PMDomain::setClientCheck(const QString& text)
{
    stringClientCheck = text;
}

void PMDomain::setMandatory(bool on)
{
    bMandatory = on;
}

// Leaves the text empty when there is no type, no model, or no type of that name in the model's
// grammar; getDataTypeText then falls back to the type as entered. Clearing first keeps the
// expansion of an earlier type from surviving such a case.
void PMDomain::setDataTypeWithArgs()
{
    stringDataTypeWithArgs.clear();
    if (stringDataType.isEmpty())
        return;
    PMModel* model = getModel();
    // An array of a type of the grammar ("integer[]") expands the type and keeps its brackets.
    QString brackets;
    const QString base = getElementType(stringDataType, &brackets);
    // Looked up without the brackets, because the grammar is asked for the element type; the
    // brackets are put back after the arguments have been filled in.
    const PMDataType* type = model ? model->getDataType(base) : nullptr;
    if (!type)
        return;
    stringDataTypeWithArgs
        = type->getExpanded(stringLength, stringPrecision1, stringPrecision2, stringScale) + brackets;
}

// Strips trailing "[]" pairs one at a time, trimming spaces between them: "integer [] []" gives
// "integer" with "[][]" in `brackets`. Only the empty pair counts, so "integer[3]" comes back
// whole with no brackets. `brackets` may be null when the caller needs just the element type.
QString PMDomain::getElementType(const QString& type, QString* brackets)
{
    QString base = type.trimmed();
    QString suffix;
    while (base.endsWith(QLatin1String("[]"))) {
        base = base.chopped(2).trimmed();
        suffix += QStringLiteral("[]");
    }
    if (brackets)
        *brackets = suffix;
    return base;
}

namespace {

// Both the keys of the domain table and the names looked up in it go through here; a lookup that
// skipped it would miss in the case-insensitive setting.
QString nameKey(const QString& name, Qt::CaseSensitivity caseSensitivity)
{
    return caseSensitivity == Qt::CaseInsensitive ? name.toUpper() : name;
}

} // namespace

// Registers each domain under its whole name and, when that name has two parts, under the last
// part as well, so "sales.price" is also found as "price". The first domain to take a key keeps
// it, which makes the result depend on the order of `list`. Objects that are not domains are
// skipped.
QHash<QString, PMDomain*> PMDomain::getDomainsByName(const ModelList& list, Qt::CaseSensitivity caseSensitivity)
{
    QHash<QString, PMDomain*> domains;
    for (MVCModel* object : list) {
        auto* domain = qobject_cast<PMDomain*>(object);
        if (!domain)
            continue;
        const QString name = nameKey(domain->getName(), caseSensitivity);
        if (!domains.contains(name))
            domains.insert(name, domain);
        const QStringList parts = PMScriptText::getCatalogParts(domain->getName());
        if (parts.size() == 2 && !domains.contains(nameKey(parts.last(), caseSensitivity)))
            domains.insert(nameKey(parts.last(), caseSensitivity), domain);
    }
    return domains;
}

// Finds the domain that `domain` is built on, or null when its type is empty or names no domain in
// the table. The whole name is tried first and the bare last part only after that, so a qualified
// match wins. `domain` must not be null.
PMDomain* PMDomain::getBaseDomain(
    const QHash<QString, PMDomain*>& domains, PMDomain* domain, Qt::CaseSensitivity caseSensitivity)
{
    // An array is built on its element: a domain over "price[]" has "price" as its base.
    const QString type = getElementType(domain->getDataType());
    if (type.isEmpty())
        return nullptr;
    const QStringList parts = PMScriptText::getCatalogParts(type);
    PMDomain* base = domains.value(nameKey(PMScriptText::getCatalogName(parts), caseSensitivity));
    if (!base && !parts.isEmpty())
        base = domains.value(nameKey(parts.last(), caseSensitivity));
    // A domain whose type leads back to itself has no base, so it is not treated as depending on
    // itself.
    return base == domain ? nullptr : base;
}

// Returns the objects of `list` with each domain after the domain it is built on, as scripts that
// create them need it. With A over B and B over C, the list A, B, C comes out as C, B, A. Objects
// that are not domains have no base and stay in sequence with what surrounds them.
ModelList PMDomain::getInOrderOfBase(const ModelList& list, Qt::CaseSensitivity caseSensitivity)
{
    const QHash<QString, PMDomain*> domains = getDomainsByName(list, caseSensitivity);
    ModelList ordered;
    QSet<MVCModel*> seen;
    for (MVCModel* object : list) {
        QList<MVCModel*> chain;
        // Climbs from the object to its base, the base of that, and so on. A base already seen was
        // placed by an earlier chain, so the climb can stop there. The same test ends a circle:
        // with A over B and B over A, the climb stops on returning to A, and the result is B, A.
        // An object listed twice is placed once.
        for (MVCModel* current = object; current && !seen.contains(current);) {
            seen.insert(current);
            // Prepending turns the climb around, so the deepest base stands first in the chain.
            chain.prepend(current);
            auto* domain = qobject_cast<PMDomain*>(current);
            current = domain ? getBaseDomain(domains, domain, caseSensitivity) : nullptr;
        }
        for (MVCModel* placed : std::as_const(chain))
            ordered.push_back(placed);
    }
    return ordered;
}

QString PMDomain::getDataTypeText()
{
    return stringDataTypeWithArgs.isEmpty() ? stringDataType : stringDataTypeWithArgs;
}

QString PMDomain::getDataType()
{
    return stringDataType;
}

QString PMDomain::getLength()
{
    return stringLength;
}

QString PMDomain::getPrecision1()
{
    return stringPrecision1;
}

QString PMDomain::getPrecision2()
{
    return stringPrecision2;
}

QString PMDomain::getScale()
{
    return stringScale;
}

QString PMDomain::getMinimum()
{
    return stringMinimum;
}

QString PMDomain::getMaximum()
{
    return stringMaximum;
}

QString PMDomain::getDefault()
{
    return stringDefault;
}

QString PMDomain::getFormat()
{
    return stringFormat;
}

QString PMDomain::getUnit()
{
    return stringUnit;
}

bool PMDomain::getForceUpperCase()
{
    return bForceUpperCase;
}

bool PMDomain::getForceLowerCase()
{
    return bForceLowerCase;
}

bool PMDomain::getRestrictModify()
{
    return bRestrictModify;
}

QStringList PMDomain::getValues()
{
    return listValues;
}

QString PMDomain::getServerCheck()
{
    return stringServerCheck;
}

QString PMDomain::getClientCheck()
{
    return stringClientCheck;
}

QString PMDomain::getDataTypeWithArgs()
{
    return stringDataTypeWithArgs;
}

bool PMDomain::isMandatory() const
{
    return bMandatory;
}

// ---- the model file ----------------------------------------------------------------------------

QDomElement PMDomain::doSave(QDomDocument* doc, QDomElement* parent)
{
    // Calls MVCModel::doSave directly, as doLoad does with its counterpart, and adds the domain's
    // own attributes to the element it returns.
    QDomElement element = MVCModel::doSave(doc, parent, false);
    // Empty texts and cleared flags are not written. On reading, a missing attribute leaves the
    // field as it is, so a newly made domain keeps its initial value.
    auto setText = [&element](const char* attribute, const QString& value) {
        if (!value.isEmpty())
            element.setAttribute(QLatin1String(attribute), value);
    };
    auto setFlag = [&element](const char* attribute, bool on) {
        if (on)
            element.setAttribute(QLatin1String(attribute), QStringLiteral("1"));
    };
    setText("DataType", stringDataType);
    setText("Length", stringLength);
    setText("Precision1", stringPrecision1);
    setText("Precision2", stringPrecision2);
    setText("Scale", stringScale);
    setText("Minimum", stringMinimum);
    setText("Maximum", stringMaximum);
    setText("Default", stringDefault);
    setText("Format", stringFormat);
    setText("Unit", stringUnit);
    setFlag("Mandatory", bMandatory);
    setFlag("ForceUpperCase", bForceUpperCase);
    setFlag("ForceLowerCase", bForceLowerCase);
    setFlag("RestrictModify", bRestrictModify);
    PMXml::setLongText(element, QStringLiteral("ServerCheck"), stringServerCheck);
    PMXml::setLongText(element, QStringLiteral("ClientCheck"), stringClientCheck);
    doSaveNotes(element);
    if (!listValues.isEmpty()) {
        QDomElement valueList = doc->createElement(QStringLiteral("ValueList"));
        for (const QString& value : std::as_const(listValues)) {
            QDomElement entry = doc->createElement(QStringLiteral("Value"));
            // The value is written even when it is empty, so the list keeps its length and order;
            // doLoadValueList tests for the attribute's presence for the same reason.
            entry.setAttribute(QStringLiteral("Val"), value);
            valueList.appendChild(entry);
        }
        element.appendChild(valueList);
    }
    doSaveUses(doc, element);
    return element;
}

bool PMDomain::doLoad(QDomElement* element)
{
    const bool result = MVCModel::doLoad(element);
    // The element may have given the domain its name.
    if (PMModel* model = getModel())
        model->doDomainsChanged();
    // A missing or empty attribute does not call the setter, so loading cannot clear a text that
    // is already set.
    auto readText = [element](const char* attribute, void (PMDomain::*setter)(const QString&), PMDomain* domain) {
        const QString value = element->attribute(QLatin1String(attribute));
        if (!value.isEmpty())
            (domain->*setter)(value);
    };
    // The arguments first: setting the type rebuilds the text with arguments from them.
    readText("Length", &PMDomain::setLength, this);
    readText("Precision1", &PMDomain::setPrecision1, this);
    readText("Precision2", &PMDomain::setPrecision2, this);
    readText("Scale", &PMDomain::setScale, this);
    readText("DataType", &PMDomain::setDataType, this);
    readText("Minimum", &PMDomain::setMinimum, this);
    readText("Maximum", &PMDomain::setMaximum, this);
    readText("Default", &PMDomain::setDefault, this);
    readText("Format", &PMDomain::setFormat, this);
    readText("Unit", &PMDomain::setUnit, this);
    readFlag(*element, "Mandatory", &bMandatory);
    readFlag(*element, "ForceUpperCase", &bForceUpperCase);
    readFlag(*element, "ForceLowerCase", &bForceLowerCase);
    readFlag(*element, "RestrictModify", &bRestrictModify);
    stringServerCheck = PMXml::getLongText(*element, QStringLiteral("ServerCheck"), stringServerCheck);
    stringClientCheck = PMXml::getLongText(*element, QStringLiteral("ClientCheck"), stringClientCheck);
    doLoadNotes(*element);
    // The value list is read here; every other child goes to doLoadOther.
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("ValueList"))
            doLoadValueList(&child);
        else
            doLoadOther(child);
    }
    return result;
}

// Appends to the values already held and does not clear them, so reading a second list adds to the
// first.
bool PMDomain::doLoadValueList(QDomElement* element)
{
    for (QDomElement value = element->firstChildElement(QStringLiteral("Value")); !value.isNull();
         value = value.nextSiblingElement(QStringLiteral("Value"))) {
        if (value.hasAttribute(QStringLiteral("Val")))
            listValues.append(value.attribute(QStringLiteral("Val")));
    }
    return true;
}

// ---- conversions and reverse engineering ------------------------------------------------------------

bool PMDomain::doLoad(OdixConnection*, const QString&)
{
    return true;
}

// ---- report, validation and page -------------------------------------------------------------------

void PMDomain::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMDomain"), level, list);
}

// The checks run in a fixed order, and each is given the condition under which its finding
// applies.
void PMDomain::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    PMModel* model = getModel();
    PMObjectParts::Checker checker(this, model, path);
    checker.checkCommon(QStringLiteral("Domain"), getDescription());
    checker.check(QStringLiteral("Domain type missing"), stringDataType.isEmpty());
    // An empty type is left to the rule before this one, so a domain without a type does not get
    // both findings. Passing true accepts an array when its element type is known.
    checker.check(QStringLiteral("Domain type unknown"), !stringDataType.isEmpty() && model && !getTypeKnown(true));
    checker.check(QStringLiteral("Domain not used"), listUsedBy.empty());
    checker.check(QStringLiteral("Domain name is a data type"), getNamedAsDataType());
}

bool PMDomain::getTypeKnown(bool arrays)
{
    // Known: a type of the grammar or another domain of the model, or an array ("[]") of one.
    PMModel* model = getModel();
    // With `arrays` false the text is looked up as it stands, brackets included.
    const QString base = arrays ? getElementType(stringDataType) : stringDataType;
    if (!model || base.isEmpty())
        return false;
    const QString named = PMScriptText::getCatalogName(PMScriptText::getCatalogParts(base));
    // A domain whose type is its own name does not make that type known; it takes another domain
    // or the grammar.
    return model->getDataType(base)
        || (named != getName() && !model->getModels(named, QString(), QStringLiteral("PMDomain"), 1).empty());
}

namespace {

// Whether the logical model of `source` has a domain named `type` (the domain that this one is
// over, which the conversion makes too), by its whole name or by its bare name.
bool getIsLogicalDomain(LMDomain* source, const QString& type)
{
    MVCModel* logical = source ? source->getModel() : nullptr;
    if (!logical)
        return false;
    const QStringList parts = PMScriptText::getCatalogParts(type);
    for (MVCModel* domain : logical->getModels(QString(), QString(), QStringLiteral("LMDomain"), -1)) {
        // The source itself does not count, since a domain named like its own type is not a base
        // for it.
        if (domain == source)
            continue;
        const QString name = domain->getName();
        // The bare match holds only for a logical domain whose own name is unqualified: for the
        // type "sales.price" a domain "price" matches, but "other.price" does not, as its first
        // part differs from its whole name.
        if (name == type || (!parts.isEmpty() && PMScriptText::getCatalogParts(name).value(0) == name
                                && name == parts.last()))
            return true;
    }
    return false;
}

} // namespace

// Replaces a type that neither the grammar nor a domain can explain with a text type chosen from
// the logical values, and reports the change. A missing type, a known one, or one naming another
// logical domain is left alone.
void PMDomain::doTakeTextForUnknownType(LMDomain* source, const QString& text, int limit, bool bytes,
    const QString& longText, const QString& longLength)
{
    if (stringDataType.isEmpty() || getTypeKnown(false) || getIsLogicalDomain(source, stringDataType))
        return;
    // Taken before the setters run, because the report needs the old type after setDataType has
    // overwritten it.
    const QString before = stringDataType;
    QString length;
    const QString type
        = PMLogical::getTextForValues(getLogicalValues(source), text, limit, bytes, longText, longLength, &length);
    // Precision and scale belonged to the old type. They are cleared, and the new length stored,
    // before setDataType expands the new type from them.
    setPrecision1(QString());
    setPrecision2(QString());
    setScale(QString());
    setLength(length);
    setDataType(type);
    PMLogical::doReportUnknownTaken(this, getName(), getDataTypeText(), before);
}

// The domain's own values win outright. Only when it has none are the values of its users
// gathered, in the order first met and without repeats: users with A, B and B, C give A, B, C.
QStringList PMDomain::getLogicalValues(LMDomain* domain)
{
    QStringList values = domain->getValues();
    if (!values.isEmpty())
        return values;
    for (MVCModel* user : domain->getUsedBy(QStringLiteral("LMDataItem"))) {
        // The cast is unchecked and relies on the class name passed to getUsedBy: what comes back
        // must be an LMTypedItem.
        for (const QString& value : static_cast<LMTypedItem*>(user)->getValues()) {
            if (!values.contains(value))
                values << value;
        }
    }
    return values;
}

// Only a name of a single part can be taken for a data type, so one with a schema in front is not
// reported.
bool PMDomain::getNamedAsDataType()
{
    PMModel* model = getModel();
    const QStringList parts = PMScriptText::getCatalogParts(getName());
    if (!model || parts.size() != 1)
        return false;
    const QString& name = parts.first();
    const PMDataType* type = model->getDataType(name);
    // Finding the type is not enough: the name must also be plain by the model's quoting rules or
    // stand in the type's list of names exactly as written.
    return type && (model->getSqlQuoting().getIsPlain(name) || type->listNames.contains(name));
}

QString PMDomain::getExportDescription(MVCExportHTML* exporter, bool bodyOnly)
{
    QString page = PMObjectParts::getPageStart(
        exporter, this, bodyOnly, QStringLiteral("Domain"), getAnnotation(), getDescription());
    page += QStringLiteral("       </DL>\n       <P>\n       <P>\n       <BR>\n");
    page += PMObjectParts::getTableStart(QStringLiteral("Domain Details"));
    // Shows the type as entered rather than the expanded text, because length and scale have rows
    // of their own.
    const std::pair<const char*, QString> rows[] = {
        {"Data Type", stringDataType},
        {"Length", stringLength},
        {"Decimals", stringScale},
        {"Default", stringDefault},
    };
    for (const auto& row : rows) {
        // The stored texts are escaped since they may hold characters such as "<" that would break
        // the table; the labels are fixed and need no escaping.
        page += QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n           <TD>")
            + QLatin1String(row.first) + QStringLiteral("</TD><TD>") + MVCExportHTML::escape(row.second)
            + QStringLiteral("</TD></TR>\n");
    }
    page += QStringLiteral("       </TABLE>\n");
    return PMObjectParts::doPageEnd(exporter, this, page, bodyOnly);
}
