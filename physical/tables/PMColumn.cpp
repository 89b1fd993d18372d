/*
 * Keeps one table column's type, limits, key flags, checks and texts, and turns them into the tree
 * row, the box text, XML, validation results and an HTML fragment. A type passes from setDataType
 * to setDataTypeWithArgs, which looks it up in the model's grammar and either stores its
 * expansion, splits off an array suffix, binds a domain or leaves the text as entered. The model
 * is reached through the parent table, so a column without a table has no grammar or domains to
 * consult. Expansion uses the length, precisions and scale as they are at that moment, so these
 * must be set before the type. Loading follows that order, and doPostLoad then links the uses.
 */
#include "PMColumn.h"

#include "MVCControllerListViewItem.h"
#include "MVCExportHTML.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMHtml.h"
#include "PMIcons.h"
#include "PMModel.h"
#include "PMPropColumn.h"
#include "PMPropColumnChecks.h"
#include "PMTableBase.h"
#include "PMUses.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QRegularExpression>
#include <QtDebug>

// The keys given to doCache here are the ones getIcon asks for, so both places must change
// together. The table may be null; the highlight is then left as the base class set it.
PMColumn::PMColumn(PMTableBase* table, const char* name)
    : MVCModel(table, name)
{
    setIsCreateSQLCreateManual(false);
    PMIcons::doCache("primaryKeyIcon", ":/PrimaryKey16x16.png");
    PMIcons::doCache("foreignKeyIcon", ":/ForeignKey16x16.png");
    PMIcons::doCache("uniqueKeyIcon", ":/UniqueKey16x16.png");
    PMIcons::doCache("columnIcon", ":/Column16x16.png");
    PMIcons::doCache("primaryForeignKeyIcon", ":/PrimaryForeignKey16x16.png");
    PMIcons::doCache("primaryUniqueKeyIcon", ":/PrimaryUniqueKey16x16.png");
    PMIcons::doCache("uniqueForeignKeyIcon", ":/UniqueForeignKey16x16.png");
    if (table)
        setHighlight(table->getHighlight());
}

PMColumn::~PMColumn() = default;

// Null when no such parent is found or it is not a PMTableBase, so callers must test the result.
PMTableBase* PMColumn::getTable()
{
    return qobject_cast<PMTableBase*>(getParent("PMTableBase"));
}

// Null without a table. The type, display and save code relies on this and tests the model before
// asking it for anything.
PMModel* PMColumn::getModel()
{
    PMTableBase* table = getTable();
    return table ? table->getModel() : nullptr;
}

// ---- data type --------------------------------------------------------------------------------------

void PMColumn::setDataType(const QString& type)
{
    // The raw text is stored first because setDataTypeWithArgs works on the field and may rewrite
    // it: "int[3]" ends as "int" with the vector "3", and the name of a domain ends as an empty
    // type with that domain bound.
    stringDataType = type;
    setDataTypeWithArgs();
}

// The exact-name demand travels in a member because setDataType and setDataTypeWithArgs are
// virtual and take no such argument. The earlier value is put back rather than false, so a call
// made while the flag is already set does not switch it off.
void PMColumn::setDataTypeAsRead(const QString& type)
{
    const bool exact = bExactDomain;
    bExactDomain = true;
    setDataType(type);
    bExactDomain = exact;
}

// The model must not be null; setDataTypeWithArgs tests it before calling.
PMDomain* PMColumn::getDomainNamed(PMModel* model, const QString& text, bool exactOnly)
{
    if (PMDomain* exact = model->getDomain(text, false))
        return exact;
    return exactOnly ? nullptr : model->getDomainContaining(text);
}

void PMColumn::setDataTypeWithArgs()
{
    // Cleared before anything else, so that no early return below leaves the expansion of an
    // earlier type behind.
    stringDataTypeWithArgs.clear();
    if (stringDataType.isEmpty())
        return;
    PMModel* model = getModel();
    // The whole text is tried first, so a grammar type whose own name contains a bracket is not
    // split.
    PMDataType* type = model ? model->getDataType(stringDataType) : nullptr;
    if (!type) {
        const int bracket = stringDataType.indexOf(QLatin1Char('['));
        if (bracket < 0) {
            // Not a type of the grammar: (part of) the name of a domain, ignoring case; a domain of
            // exactly that name comes before the first one whose name contains it. Else the type
            // stays as entered.
            PMDomain* named = model ? getDomainNamed(model, stringDataType, bExactDomain) : nullptr;
            // The type text is emptied because the domain now supplies the type; setDomain has
            // already set the member through doUsesAdd.
            if (named) {
                setDomain(named);
                stringDataType.clear();
            }
            return;
        }
        // Takes an array type apart. For "varchar(20)[3]" the bracket is at 11, base is
        // "varchar(20)" with its parentheses at 7 and 10, the length becomes "20", the base
        // "varchar" and the vector "3".
        QString base = stringDataType.left(bracket);
        const int open = base.indexOf(QLatin1Char('('));
        if (open >= 0) {
            const int close = base.indexOf(QLatin1Char(')'), open);
            // A missing ")" gives the count -1, with which mid() takes everything up to the end.
            // The length found here replaces one set earlier.
            setLength(base.mid(open + 1, close < 0 ? -1 : close - open - 1));
            base = base.left(open);
        }
        // A size between the brackets is the vector; brackets without one, or several pairs (an
        // array of arrays), are kept as they stand.
        const int end = stringDataType.indexOf(QLatin1Char(']'), bracket);
        // "int[]" has nothing inside and keeps the vector "[]"; "int[3][4]" has two opening
        // brackets and keeps "[3][4]"; only a single sized pair such as "[3]" is reduced to "3".
        const QString inside = stringDataType.mid(bracket + 1, end < 0 ? -1 : end - bracket - 1).trimmed();
        const QString brackets = stringDataType.mid(bracket).trimmed();
        setVector(inside.isEmpty() || brackets.count(QLatin1Char('[')) > 1 ? brackets : inside);
        // The base replaces the entered text even if the grammar lacks it. The expansion then
        // stays empty, but doExpandDataType can still find the base once the grammar has been
        // loaded. No domain is tried for a base.
        stringDataType = base;
        type = model ? model->getDataType(base) : nullptr;
        if (!type)
            return;
    }
    stringDataTypeWithArgs = type->getExpanded(stringLength, stringPrecision1, stringPrecision2, stringScale);
}

// Unlike setDataTypeWithArgs, it leaves the type, length and vector untouched and splits no
// brackets. An unknown or empty type, or a missing model, gives an empty expansion.
void PMColumn::doExpandDataType()
{
    PMModel* model = getModel();
    PMDataType* type = model && !stringDataType.isEmpty() ? model->getDataType(stringDataType) : nullptr;
    stringDataTypeWithArgs
        = type ? type->getExpanded(stringLength, stringPrecision1, stringPrecision2, stringScale) : QString();
}

QString PMColumn::getDataTypeToDisplay()
{
    PMModel* model = getModel();
    if (!model)
        return QString();
    // Bit 1 turns the type text on at all, 2 prefers a domain's name to its type, 4 asks for the
    // expanded type, 8 adds the default and 16 adds NOT NULL. With 21 (1 + 4 + 16), a mandatory
    // column expanded to "varchar(20)" shows "varchar(20) NOT NULL".
    const int flags = model->getDisplayFlags();
    if (!(flags & 1))
        return QString();
    QString text;
    if (domain) {
        // A domain shows its data type only with 4 set and 2 clear: flags 5 give the type, flags
        // 1, 3 and 7 the domain's name.
        text = (!(flags & 2) && (flags & 4)) ? domain->getDataTypeWithArgs() : domain->getName();
    } else {
        // A type the grammar does not hold (an enumeration, uuid ...) has no expansion: its name
        // stands for it, as in the script.
        text = (flags & 4) && !stringDataTypeWithArgs.isEmpty() ? stringDataTypeWithArgs : stringDataType;
    }
    if ((flags & 8) && !stringDefault.isEmpty())
        text += QStringLiteral(" DEFAULT ") + stringDefault;
    if ((flags & 16) && bMandatory)
        text += QStringLiteral(" NOT NULL");
    return text;
}

// ---- domain and uses ----------------------------------------------------------------------------------

void PMColumn::setDomain(PMDomain* newDomain)
{
    // The link has two sides, the column's uses and the domain's used-by list, and both must
    // change together. The old domain is held in a local because doUsesRemove clears the member.
    // Passing null stops after the unbinding.
    if (PMDomain* old = domain) {
        old->doUsedByRemove(this, false);
        doUsesRemove(old);
        domain = nullptr;
    }
    if (newDomain) {
        // This call also sets the member, so there is no assignment here; an override of doUsesAdd
        // has to call this class's version to keep that.
        doUsesAdd(newDomain);
        newDomain->doUsedByAdd(this);
    }
}

// Any used object goes to the base class, but only a domain changes the member. A second domain
// would replace the pointer while the first stays among the uses, which is why setDomain removes
// the old one first.
void PMColumn::doUsesAdd(MVCModel* used)
{
    MVCModel::doUsesAdd(used);
    if (PMDomain* asDomain = qobject_cast<PMDomain*>(used))
        domain = asDomain;
}

// Only removing the currently bound domain clears the member; removing a rule or another domain
// leaves it. The pointer is compared and not followed.
void PMColumn::doUsesRemove(MVCModel* used)
{
    MVCModel::doUsesRemove(used);
    if (used && used == domain)
        domain = nullptr;
}

PMDomain* PMColumn::getDomain()
{
    return domain;
}

// ---- names, keys and display -------------------------------------------------------------------------

QString PMColumn::getRenamed(
    const QString& text, const QString& oldName, const QString& newName, const PMCheckText::Syntax& syntax)
{
    if (text.isEmpty() || oldName.isEmpty())
        return text;
    return PMCheckText::getRenamed(text, syntax, [&](const QString& name, bool quoted) {
        // A null string leaves the name as written. Quoted names must match in case, bare ones
        // need not: renaming "price" to "cost" changes a bare Price but not a quoted "Price".
        if (quoted ? name != oldName : name.compare(oldName, Qt::CaseInsensitive) != 0)
            return QString();
        return quoted ? PMCheckText::getQuotedName(newName, syntax) : PMCheckText::getName(newName, syntax);
    });
}

// The checks are rewritten while the column still has its old name, and the base class takes the
// new one last. An unchanged name returns early, so it does not mark the model modified. A first
// name has no old one to search for, so no check is touched.
void PMColumn::setName(const QString& name)
{
    const QString old = getName();
    if (name == old)
        return;
    PMTableBase* table = getTable();
    // Under a table the rewriting is left to the table; a column without one rewrites its own two
    // checks below.
    if (table && !old.isEmpty())
        table->doRenameInChecks(old, name);
    else if (!old.isEmpty()) {
        const PMCheckText::Syntax syntax = PMCheckText::getSyntax(getModel());
        if (!stringServerCheck.isEmpty())
            setServerCheck(getRenamed(stringServerCheck, old, name, syntax));
        if (!stringClientCheck.isEmpty())
            setClientCheck(getRenamed(stringClientCheck, old, name, syntax));
    }
    if (PMModel* model = getModel())
        model->setModified(true);
    MVCModel::setName(name);
}

QString PMColumn::getID() const
{
    QString id;
    if (bPrimaryKey)
        id += QStringLiteral("pk,");
    if (bUniqueKey)
        id += QStringLiteral("uk,");
    if (bForeignKey)
        id += QStringLiteral("fk,");
    // Drops the trailing comma: primary and foreign give "pk,fk," and then "pk,fk". With no flag
    // set the string is empty and chop() does nothing.
    id.chop(1);
    return id;
}

// A column that is merely unique gets no marker, although getID gives "uk" for it; a primary one
// that is also unique shows " <pk,uk>".
QString PMColumn::getKeyIndicator()
{
    if (!bPrimaryKey && !bForeignKey)
        return QString();
    return QStringLiteral(" <") + getID() + QStringLiteral(">");
}

// The marker brings its own leading space, so a primary column "id" reads "id", two spaces,
// "<pk>", and a column without a marker ends in one space. The cast is needed because
// getKeyIndicator is a virtual that is not const.
QString PMColumn::getListViewItemText() const
{
    return getName() + QLatin1Char(' ') + const_cast<PMColumn*>(this)->getKeyIndicator();
}

// The pairs are tested before the single flags, since a single test placed first would hide them.
// With all three flags set, the primary and foreign icon wins and the unique key is not shown.
QPixmap PMColumn::getIcon() const
{
    const char* key = "columnIcon";
    if (bPrimaryKey && bForeignKey)
        key = "primaryForeignKeyIcon";
    else if (bPrimaryKey && bUniqueKey)
        key = "primaryUniqueKeyIcon";
    else if (bPrimaryKey)
        key = "primaryKeyIcon";
    else if (bUniqueKey && bForeignKey)
        key = "uniqueForeignKeyIcon";
    else if (bUniqueKey)
        key = "uniqueKeyIcon";
    else if (bForeignKey)
        key = "foreignKeyIcon";
    return PMIcons::getCached(key);
}

// The overload without arguments gives the row that already exists, null if there is none; the one
// taking a parent row would create another.
void PMColumn::doRefreshRow()
{
    if (MVCControllerListViewItem* row = getListViewItem()) {
        row->setText(0, getListViewItemText());
        row->setIcon(0, getIcon());
    }
}

// The flag must be set before the refresh, which reads it again through getIcon and
// getKeyIndicator. Mandatory is not switched on along with it; doValidate reports a primary column
// that lacks it.
void PMColumn::setPrimaryKey(bool on)
{
    bPrimaryKey = on;
    doRefreshRow();
}

void PMColumn::setUniqueKey(bool on)
{
    bUniqueKey = on;
    doRefreshRow();
}

void PMColumn::setForeignKey(bool on)
{
    bForeignKey = on;
    doRefreshRow();
}

// Each call creates a new row for this column under the given parent row.
MVCControllerListViewItem* PMColumn::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new MVCControllerListViewItem(this, parentRow);
}

// The property pages are still to come; until then a column has none.
QWidget* PMColumn::getPropertiesWidget(QWidget* parent)
{
    return new PMPropColumn(this, parent);
}

QWidget* PMColumn::getColumnCheckWidget(QWidget* parent)
{
    return new PMPropColumnChecks(this, parent);
}

// The path and depth are ignored: a column is not a diagram shape, so going to it opens its
// properties.
void PMColumn::slotGoToView(FGWObjectPathList, uint)
{
    slotProperties(nullptr);
}

// ---- plain accessors -----------------------------------------------------------------------------------

void PMColumn::setLength(const QString& text)
{
    // Stores the text and nothing more. As with the precisions and the scale, the expanded type
    // stays as it was until setDataTypeWithArgs or doExpandDataType runs again.
    stringLength = text;
}

void PMColumn::setPrecision1(const QString& text)
{
    stringPrecision1 = text;
}

void PMColumn::setPrecision2(const QString& text)
{
    stringPrecision2 = text;
}

void PMColumn::setScale(const QString& text)
{
    stringScale = text;
}

// Holds either a bare size such as "3" or the brackets as written, such as "[][]". It is not
// passed to the grammar's expansion, so a reader of getDataTypeWithArgs has to add it.
void PMColumn::setVector(const QString& text)
{
    stringVector = text;
}

void PMColumn::setMinimum(const QString& text)
{
    stringMinimum = text;
}

void PMColumn::setMaximum(const QString& text)
{
    stringMaximum = text;
}

void PMColumn::setDefault(const QString& text)
{
    stringDefault = text;
}

void PMColumn::setFormat(const QString& text)
{
    stringFormat = text;
}

void PMColumn::setUnit(const QString& text)
{
    stringUnit = text;
}

void PMColumn::setForceUpperCase(bool on)
{
    bForceUpperCase = on;
}

void PMColumn::setForceLowerCase(bool on)
{
    bForceLowerCase = on;
}

void PMColumn::setRestrictModify(bool on)
{
    bRestrictModify = on;
}

void PMColumn::setForeignKeyRemote(bool on)
{
    bForeignKeyRemote = on;
}

void PMColumn::setMandatory(bool on)
{
    bMandatory = on;
}

void PMColumn::setHidden(bool on)
{
    bHidden = on;
}

// Replaces the whole list, whereas doLoadValueList appends to it.
void PMColumn::setValues(const QStringList& values)
{
    listValues = values;
}

void PMColumn::setServerCheck(const QString& text)
{
    stringServerCheck = text;
}

void PMColumn::setClientCheck(const QString& text)
{
    stringClientCheck = text;
}

void PMColumn::setServerCheckName(const QString& text)
{
    stringServerCheckName = text;
}

void PMColumn::setClientCheckName(const QString& text)
{
    stringClientCheckName = text;
}

void PMColumn::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMColumn::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

// The name without the array suffix that setDataTypeWithArgs split off; empty after a type text
// was resolved to a domain.
QString PMColumn::getDataType()
{
    return stringDataType;
}

// Empty for a type the grammar does not hold, so callers need a fallback, as getDataTypeToDisplay
// has with the plain name.
QString PMColumn::getDataTypeWithArgs()
{
    return stringDataTypeWithArgs;
}

QString PMColumn::getLength()
{
    return stringLength;
}

QString PMColumn::getPrecision1()
{
    return stringPrecision1;
}

QString PMColumn::getPrecision2()
{
    return stringPrecision2;
}

QString PMColumn::getScale()
{
    return stringScale;
}

QString PMColumn::getVector()
{
    return stringVector;
}

QString PMColumn::getMinimum()
{
    return stringMinimum;
}

QString PMColumn::getMaximum()
{
    return stringMaximum;
}

QString PMColumn::getDefault()
{
    return stringDefault;
}

QString PMColumn::getFormat()
{
    return stringFormat;
}

QString PMColumn::getUnit()
{
    return stringUnit;
}

bool PMColumn::getForceUpperCase()
{
    return bForceUpperCase;
}

bool PMColumn::getForceLowerCase()
{
    return bForceLowerCase;
}

bool PMColumn::getRestrictModify()
{
    return bRestrictModify;
}

bool PMColumn::getPrimaryKey()
{
    return bPrimaryKey;
}

bool PMColumn::getUniqueKey()
{
    return bUniqueKey;
}

bool PMColumn::getForeignKey()
{
    return bForeignKey;
}

bool PMColumn::getForeignKeyRemote() const
{
    return bForeignKeyRemote;
}

bool PMColumn::getMandatory()
{
    return bMandatory;
}

bool PMColumn::getHidden()
{
    return bHidden;
}

QStringList PMColumn::getValues()
{
    return listValues;
}

QString PMColumn::getServerCheck()
{
    return stringServerCheck;
}

QString PMColumn::getClientCheck()
{
    return stringClientCheck;
}

QString PMColumn::getServerCheckName()
{
    return stringServerCheckName;
}

QString PMColumn::getClientCheckName()
{
    return stringClientCheckName;
}

QString PMColumn::getDescription()
{
    return stringDescription;
}

QString PMColumn::getAnnotation()
{
    return stringAnnotation;
}

// ---- file -----------------------------------------------------------------------------------------

QDomElement PMColumn::doSave(QDomDocument* doc, QDomElement* parent)
{
    PMModel* model = getModel();
    QDomElement e = MVCModel::doSave(doc, parent, false);
    // The expanded type is not written, since doLoad derives it again from the type and its
    // arguments. The attribute names here must match those doLoad reads; the vector goes under
    // "Array".
    PMXml::setText(e, QStringLiteral("DataType"), stringDataType);
    PMXml::setText(e, QStringLiteral("Length"), stringLength);
    PMXml::setText(e, QStringLiteral("Precision1"), stringPrecision1);
    PMXml::setText(e, QStringLiteral("Precision2"), stringPrecision2);
    PMXml::setText(e, QStringLiteral("Scale"), stringScale);
    PMXml::setText(e, QStringLiteral("Array"), stringVector);
    PMXml::setText(e, QStringLiteral("Minimum"), stringMinimum);
    PMXml::setText(e, QStringLiteral("Maximum"), stringMaximum);
    PMXml::setText(e, QStringLiteral("Default"), stringDefault);
    PMXml::setText(e, QStringLiteral("Format"), stringFormat);
    PMXml::setText(e, QStringLiteral("Unit"), stringUnit);
    PMXml::setFlag(e, QStringLiteral("ForceUpperCase"), bForceUpperCase);
    PMXml::setFlag(e, QStringLiteral("ForceLowerCase"), bForceLowerCase);
    PMXml::setFlag(e, QStringLiteral("RestrictModify"), bRestrictModify);
    PMXml::setFlag(e, QStringLiteral("PrimaryKey"), bPrimaryKey);
    PMXml::setFlag(e, QStringLiteral("UniqueKey"), bUniqueKey);
    PMXml::setFlag(e, QStringLiteral("ForeignKey"), bForeignKey);
    PMXml::setFlag(e, QStringLiteral("Mandatory"), bMandatory);
    PMXml::setFlag(e, QStringLiteral("Hidden"), bHidden);
    PMXml::setLongText(e, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    PMXml::setText(e, QStringLiteral("ServerCheckName"), stringServerCheckName);
    PMXml::setLongText(e, QStringLiteral("ServerCheck"), stringServerCheck);
    PMXml::setText(e, QStringLiteral("ClientCheckName"), stringClientCheckName);
    PMXml::setLongText(e, QStringLiteral("ClientCheck"), stringClientCheck);
    // An empty list writes no element. Each value gets a child of its own, so values may contain
    // commas or spaces without any separator rule.
    if (!listValues.isEmpty()) {
        QDomElement list = doc->createElement(QStringLiteral("ValueList"));
        for (const QString& value : std::as_const(listValues)) {
            QDomElement v = doc->createElement(QStringLiteral("Value"));
            v.setAttribute(QStringLiteral("Val"), value);
            list.appendChild(v);
        }
        e.appendChild(list);
    }
    PMUses::doSave(doc, &e, this, model);
    // A copied column carries its domain along (its rules go with the uses).
    if (model && domain)
        model->doSaveOutOfTurn(domain, doc);
    return e;
}

bool PMColumn::doLoad(QDomElement* element)
{
    const bool loaded = MVCModel::doLoad(element);
    const QDomElement& e = *element;
    auto text = [&e](const char* name) { return e.attribute(QLatin1String(name)); };
    // Skips the setter for an absent or empty attribute, so the member keeps the value it had. The
    // setters are virtual, so a dialect's override takes part in loading.
    auto apply = [&e](const char* name, auto setter) {
        const QString value = e.attribute(QLatin1String(name));
        if (!value.isEmpty())
            setter(value);
    };
    // Both "Decimal" and "Scale" fill the scale. "Scale" is read later and wins when an element
    // has both.
    apply("Decimal", [this](const QString& v) { setScale(v); });
    apply("Length", [this](const QString& v) { setLength(v); });
    apply("Precision1", [this](const QString& v) { setPrecision1(v); });
    apply("Precision2", [this](const QString& v) { setPrecision2(v); });
    apply("Scale", [this](const QString& v) { setScale(v); });
    apply("Array", [this](const QString& v) { setVector(v); });
    // Must come after the length, precisions, scale and array, because it expands the type at once
    // with what they hold. Brackets inside the type text itself override the array read above.
    apply("DataType", [this](const QString& v) { setDataTypeAsRead(v); });
    apply("Minimum", [this](const QString& v) { setMinimum(v); });
    apply("Maximum", [this](const QString& v) { setMaximum(v); });
    apply("Default", [this](const QString& v) { setDefault(v); });
    apply("Format", [this](const QString& v) { setFormat(v); });
    apply("Unit", [this](const QString& v) { setUnit(v); });
    apply("ForceUpperCase", [this](const QString& v) { setForceUpperCase(v.toInt() != 0); });
    apply("ForceLowerCase", [this](const QString& v) { setForceLowerCase(v.toInt() != 0); });
    apply("RestrictModify", [this](const QString& v) { setRestrictModify(v.toInt() != 0); });
    // For the three key flags and "Mandatory" any non-empty value counts as set, even "0"; an
    // unset flag has to be absent or empty. The other flags are read as numbers.
    apply("PrimaryKey", [this](const QString&) { setPrimaryKey(true); });
    apply("UniqueKey", [this](const QString&) { setUniqueKey(true); });
    apply("ForeignKey", [this](const QString&) { setForeignKey(true); });
    apply("Mandatory", [this](const QString&) { setMandatory(true); });
    apply("Hidden", [this](const QString& v) { setHidden(v.toInt() != 0); });
    // Set without the emptiness test, so an absent attribute clears the check name.
    setServerCheckName(text("ServerCheckName"));
    stringServerCheck = PMXml::getLongText(e, QStringLiteral("ServerCheck"), stringServerCheck);
    setClientCheckName(text("ClientCheckName"));
    stringClientCheck = PMXml::getLongText(e, QStringLiteral("ClientCheck"), stringClientCheck);
    stringDescription = PMXml::getLongText(e, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // A child that is neither a value list nor accepted as a use is logged and passed over;
        // the load goes on and its result is still that of the base class.
        if (child.tagName() == QLatin1String("ValueList"))
            doLoadValueList(&child);
        else if (!PMUses::doLoad(child, this))
            qDebug("[%s][%d] Unknown XML element discarded (%s)", "PMColumn", __LINE__, qPrintable(child.tagName()));
    }
    return loaded;
}

// Appends in document order without clearing the list or dropping duplicates.
bool PMColumn::doLoadValueList(QDomElement* element)
{
    for (QDomElement v = element->firstChildElement(QStringLiteral("Value")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("Value"))) {
        // Tests for the attribute and not for its text, so an empty allowed value survives saving
        // and loading, while a Value element without "Val" is skipped.
        if (v.hasAttribute(QStringLiteral("Val")))
            listValues << v.attribute(QStringLiteral("Val"));
    }
    return true;
}

// Gives an identifier from the parent only to a column that has none yet (zero or below). One
// already assigned is kept, and a column without a parent stays without.
void PMColumn::doPreSave()
{
    if (getOID() <= 0 && getParent())
        setOID(getParent()->getNextOID(true));
}

void PMColumn::doPostLoad(bool)
{
    // The uses are linked in this later step, when the domains and rules they name can be looked
    // up in the model.
    PMUses::doResolve(this, getModel(), "PMColumn", __LINE__);
}

// ---- the logical model and the catalog --------------------------------------------------------------
// The logical-model conversion is in the source file of the class with the suffix "Logical".

bool PMColumn::doLoad(OdixConnection*, const QString&, const QString&, const QString&, const QString&)
{
    // Reads nothing and reports success, so a dialect without catalog details of its own needs no
    // override.
    return true;
}

// ---- validation and HTML --------------------------------------------------------------------------------

void PMColumn::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMColumn"), level, list);
}

void PMColumn::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    PMModel* model = getModel();
    PMValidator validator(this, model, path);
    // The second argument states the problem: true means the finding applies, as an empty name
    // does here.
    validator.check(QStringLiteral("Column name missing"), getName().isEmpty());
    validator.check(QStringLiteral("Column code missing"), getCode().isEmpty());
    validator.check(QStringLiteral("Column comment missing"), getComment().isEmpty());
    validator.check(QStringLiteral("Column description missing"), getDescription().isEmpty());
    validator.checkDuplicates(getParent(), QStringLiteral("Column name duplicate"), QStringLiteral("Column code duplicate"));
    validator.check(QStringLiteral("Column is primary key but not mandatory"), getPrimaryKey() && !getMandatory());
    // A bound domain supplies the type, so the column's own type is examined only without one.
    if (!getDomain()) {
        validator.check(QStringLiteral("Column data type missing"), getDataType().isEmpty());
        // Known: a type of the grammar or a domain of the model named by the column's type, or an
        // array ("[]") of one.
        QString type = getDataType().trimmed();
        // Strips one pair per turn: "int[][]" becomes "int[]", then "int". A sized suffix such as
        // "[3]" is not removed.
        while (type.endsWith(QLatin1String("[]")))
            type = type.chopped(2).trimmed();
        const bool known = model
            && (model->getDataType(type)
                || !model->getModels(type, QString(), QStringLiteral("PMDomain"), 1).empty());
        // An empty type is already covered by the check for a missing one, and without a model
        // nothing can be looked up, so neither counts as unknown.
        validator.check(QStringLiteral("Column data type unknown"), !getDataType().isEmpty() && model && !known);
    }
}

// Length and decimals have rows of their own, so the plain type name is used and not the expanded
// one. The type, length, decimals and default are escaped here before they are handed on.
QString PMColumn::getExportDescription(MVCExportHTML*)
{
    const auto escape = &MVCExportHTML::escape;
    return PMHtml::getDetails(getDescription(),
        {{QStringLiteral("Data Type"), escape(getDataType())}, {QStringLiteral("Length"), escape(getLength())},
            {QStringLiteral("Decimals"), escape(getScale())}, {QStringLiteral("Default"), escape(getDefault())},
            {QStringLiteral("Primary Key"), PMHtml::getFlag(getPrimaryKey())},
            {QStringLiteral("Foreign Key"), PMHtml::getFlag(getForeignKey())},
            {QStringLiteral("Mandatory"), PMHtml::getFlag(getMandatory())}});
}
