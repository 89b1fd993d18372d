/*
 * Keeps a pair of column names together with links to the columns they stand for. The names are
 * what is saved and loaded; the links are made afterwards by doPostLoad, which looks the names up
 * in the tables of the owning key and calls doBind. From then on a renamed column reaches the pair
 * through doUsesApply, which writes the new name on the side bound to it. `bound` and the uses and
 * used-by lists describe the same links, so doBind and doUnbind change them together. A second
 * doPostLoad needs doUnbind first.
 */
#include "PMRefExpression.h"

#include "ExceptionHandler.h"
#include "PMColumn.h"
#include "PMIcons.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QtDebug>

PMRefExpression::PMRefExpression(PMKey* key, const char* name)
    : MVCModel(key, name)
{
    PMIcons::doCache("columnIcon", ":/Column16x16.png");
}

PMRefExpression::PMRefExpression(PMReference* reference, const char* name)
    : MVCModel(reference, name)
{
    PMIcons::doCache("columnIcon", ":/Column16x16.png");
}

PMRefExpression::PMRefExpression(PMReference* reference, const QString& child, const QString& parent, const char* name)
    : PMRefExpression(reference, name)
{
    stringChildColumn = child;
    stringParentColumn = parent;
    doDerivedName();
}

PMRefExpression::~PMRefExpression() = default;

void PMRefExpression::doDerivedName()
{
    // The base setter is named in full: this class's own setName ignores its text and would call
    // straight back here without end.
    MVCModel::setName(stringChildColumn + QStringLiteral(" -> ") + stringParentColumn);
}

void PMRefExpression::setName(const QString&)
{
    doDerivedName();
}

void PMRefExpression::setChildColumn(const QString& name)
{
    // A pair that holds no names and is given two empty ones stops here and in setParentColumn, so
    // it keeps the name it was built with.
    if (name == stringChildColumn)
        return;
    stringChildColumn = name;
    doDerivedName();
}

void PMRefExpression::setParentColumn(const QString& name)
{
    if (name == stringParentColumn)
        return;
    stringParentColumn = name;
    doDerivedName();
}

void PMRefExpression::setColumn(unsigned char side, const QString& name)
{
    if (side == 0)
        stringChildColumn = name;
    else if (side == 1)
        stringParentColumn = name;
    else
        ExceptionHandler::instance()->AssertFailed(
            "PMRefExpression", __LINE__, "PMRefExpression::setColumn0", "false", 0);
}

QString PMRefExpression::getColumn(unsigned char side) const
{
    if (side == 0)
        return stringChildColumn;
    if (side == 1)
        return stringParentColumn;
    ExceptionHandler::instance()->AssertFailed("PMRefExpression", __LINE__, "PMRefExpression::getColumn0", "false", 0);
    return QString();
}

void PMRefExpression::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMRefExpression::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

PMReference* PMRefExpression::getReference()
{
    return qobject_cast<PMReference*>(getParent("PMReference"));
}

PMKey* PMRefExpression::getKey()
{
    return qobject_cast<PMKey*>(getParent("PMKey"));
}

QString PMRefExpression::getChildColumn() const
{
    return stringChildColumn;
}

QString PMRefExpression::getParentColumn() const
{
    return stringParentColumn;
}

QString PMRefExpression::getDescription()
{
    return stringDescription;
}

QString PMRefExpression::getAnnotation()
{
    return stringAnnotation;
}

QPixmap PMRefExpression::getIcon() const
{
    return PMIcons::getCached("columnIcon");
}

PMModel* PMRefExpression::getOwnerModel()
{
    // A pair is built under a key or under a line; the line is tried first, then the key.
    if (PMReference* reference = getReference())
        return reference->getModel();
    PMKey* key = getKey();
    return key ? key->getModel() : nullptr;
}

// ---- binding ---------------------------------------------------------------------------------------

void PMRefExpression::doBind(unsigned char side, MVCModel* column)
{
    if (side > 1 || !column)
        return;
    // The pointer turns null by itself when the column is destroyed. An earlier column on this
    // side keeps its uses and used-by links, so unbind it before binding another.
    bound[side] = column;
    doUsesAdd(column);
    column->doUsedByAdd(this);
}

void PMRefExpression::doUnbind(MVCModel* column)
{
    if (!column)
        return;
    doUsesRemove(column);
    column->doUsedByRemove(this, false);
    // Both sides are looked at, since one column can stand on both, as when a column refers to
    // itself.
    for (QPointer<MVCModel>& side : bound) {
        if (side == column)
            side = nullptr;
    }
}

void PMRefExpression::doUnbind()
{
    // A column bound on both sides is let go on the first turn, which clears both entries; the
    // second turn then passes null and does nothing.
    for (const QPointer<MVCModel>& column : bound)
        doUnbind(column.data());
}

void PMRefExpression::doPostLoad(bool)
{
    PMKey* key = getKey();
    if (!key) {
        ExceptionHandler::instance()->AssertFailed(
            "PMRefExpression", __LINE__, "PMRefExpression::doPostLoad0", "pkey", 0);
        return;
    }
    // The loop below adds links and removes none, so it counts on a pair that uses nothing yet.
    if (!listUses.empty())
        ExceptionHandler::instance()->AssertFailed("PMRefExpression", __LINE__, "PMRefExpression::doPostLoad1",
            "listUses.empty()", 1, reinterpret_cast<const void*>(listUses.size()));
    // A foreign key looks up the child and the parent column, sides 0 and 1; a primary or unique
    // key stops after side 0.
    const int sides = key->getForeign() ? 2 : 1;
    for (unsigned char side = 0; side < sides; ++side) {
        PMTableBase* table = key->getTableObject(side);
        if (!table)
            continue;
        // A name that is not found is only logged: it stays in the pair and is saved as it stands,
        // but renames of a column do not reach that side.
        const QString name = getColumn(side);
        if (PMColumn* column = table->getColumn(name))
            doBind(side, column);
        else
            qDebug("[%s][%d] Unable to find column (%s) in table (%s)", "PMRefExpression", __LINE__,
                qPrintable(name), qPrintable(table->getName()));
    }
}

void PMRefExpression::doUsesApply(MVCModel* used)
{
    if (!used || !used->inherits("PMColumn")) {
        if (used)
            qDebug("[%s][%d] PMRefExpression not using PMColumn: object name (%s) type(%s)", "PMRefExpression",
                __LINE__, qPrintable(used->getName()), used->metaObject()->className());
        return;
    }
    // The side a column was bound to, not its place in the uses list: a side that found no
    // column never takes the name of the other side's column.
    for (unsigned char side = 0; side < 2; ++side) {
        // The loop does not stop at a match, so a column bound on both sides renames both. With
        // order_id bound on side 0 and id on side 1, renaming id to number changes the parent name
        // only.
        if (bound[side] == used)
            setColumn(side, used->getName());
    }
}

// ---- file -----------------------------------------------------------------------------------------

QDomElement PMRefExpression::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement e = doc->createElement(QStringLiteral("ColumnRef"));
    // An OID below 1 counts as not yet given: the owner hands out its next one, and the pair keeps
    // it for later saves.
    if (getOID() < 1 && getParent())
        setOID(getParent()->getNextOID(true));
    e.setAttribute(QStringLiteral("OID"), QString::number(getOID()));
    e.setAttribute(QStringLiteral("NextOID"), QString::number(getNextOID()));
    PMXml::setLongText(e, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    PMXml::setText(e, QStringLiteral("Child"), stringChildColumn);
    PMXml::setText(e, QStringLiteral("Parent"), stringParentColumn);
    parent->appendChild(e);
    return e;
}

bool PMRefExpression::doLoad(QDomElement* element)
{
    const QString tag = element->tagName();
    // Two spellings of the element are read, each with attributes in its own case; under another
    // tag the column names stay as they were.
    if (tag == QLatin1String("ColumnRef")) {
        setChildColumn(element->attribute(QStringLiteral("Child")));
        setParentColumn(element->attribute(QStringLiteral("Parent")));
    } else if (tag == QLatin1String("columnref")) {
        setChildColumn(element->attribute(QStringLiteral("child")));
        setParentColumn(element->attribute(QStringLiteral("parent")));
    }
    // An element without an OID gets the owner's next number, as a new pair does when it is saved.
    if (element->hasAttribute(QStringLiteral("OID")))
        setOID(element->attribute(QStringLiteral("OID")).toInt());
    else if (getParent())
        setOID(getParent()->getNextOID(true));
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    stringDescription = PMXml::getLongText(*element, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(*element, QStringLiteral("Annotation"), stringAnnotation);
    return true;
}

// ---- validation and HTML ----------------------------------------------------------------------------

void PMRefExpression::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMRefExpression"), level, list);
}

void PMRefExpression::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    PMModel* model = getOwnerModel();
    if (!model)
        return;
    PMValidator validator(this, model, path);
    // A pair's name is only its two columns, one of them missing here: the key that holds it
    // names it too ("fk_orders: order_id ->"; a key without a name by its table, "order_id ->,
    // in orders").
    const QString pair = getName().trimmed();
    const MVCModel* holder = getParent();
    QString label = pair;
    if (holder && !holder->getName().isEmpty())
        label = holder->getName() + QStringLiteral(": ") + pair;
    else if (holder)
        label = pair + QStringLiteral(", ") + PMValidator::getLabel(holder);
    const QString childMissing = QStringLiteral("Reference Expression child column missing");
    const QString parentMissing = QStringLiteral("Reference Expression parent column missing");
    validator.check(childMissing, stringChildColumn.isEmpty(), PMValidator::named(childMissing, label));
    // Primary and unique keys have no parent side.
    PMKey* key = getKey();
    // A pair without a key, as on a reference line, is checked on both sides.
    if (!key || key->getForeign())
        validator.check(
            parentMissing, stringParentColumn.isEmpty(), PMValidator::named(parentMissing, label));
}

QString PMRefExpression::getExportDescription(MVCExportHTML*)
{
    // The description and the names are free text, so characters such as < and & in them are
    // escaped before they are placed between the tags.
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + stringDescription.toHtmlEscaped()
        + QStringLiteral("<BR><BR>\n<B>Expression</B><BR><BR>\n") + stringChildColumn.toHtmlEscaped()
        + QStringLiteral(" = ") + stringParentColumn.toHtmlEscaped() + QStringLiteral("\n");
}
