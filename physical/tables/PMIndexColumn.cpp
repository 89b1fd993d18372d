/*
 * Binds a member of an index to a table column by name and then follows that column. The first
 * name given to setName looks the column up in the index's table and records the link on both
 * objects; when the column is renamed, doUsesApply passes the new name to the same method. Loading
 * also ends in setName, so the table's columns must exist before its index columns are read. The
 * file holds the name and not the link, which is made again on each load.
 */
#include "PMIndexColumn.h"

#include "ExceptionHandler.h"
#include "MVCControllerListViewItem.h"
#include "MVCExportHTML.h"
#include "PMColumn.h"
#include "PMHtml.h"
#include "PMIcons.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "PMTableBase.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QtDebug>

PMIndexColumn::PMIndexColumn(PMIndex* index, const char* name)
    : MVCModel(index, name)
    , index(index)
{ }

PMIndexColumn::~PMIndexColumn() = default;

PMIndex* PMIndexColumn::getIndex()
{
    return index;
}

void PMIndexColumn::setOrder(const QString& order)
{
    stringOrder = order;
}

void PMIndexColumn::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMIndexColumn::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

QString PMIndexColumn::getOrder()
{
    return stringOrder;
}

QString PMIndexColumn::getDescription()
{
    return stringDescription;
}

QString PMIndexColumn::getAnnotation()
{
    return stringAnnotation;
}

QPixmap PMIndexColumn::getIcon() const
{
    return PMIcons::getCached("columnIcon");
}

MVCControllerListViewItem* PMIndexColumn::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new MVCControllerListViewItem(this, parentRow);
}

void PMIndexColumn::setName(const QString& name)
{
    // An equal name ends here, which also covers an empty name given to an index column that has
    // none yet, so no look-up is made for it.
    if (name == getName())
        return;
    // An empty current name marks the first naming, the one time a column is looked up. When the
    // index, its table or the column is not found, the name is still taken below but no link is
    // made, and doValidate can report the column as not in the table.
    if (getName().isEmpty()) {
        PMTableBase* table = index ? index->getTable() : nullptr;
        PMColumn* column = table ? table->getColumn(name) : nullptr;
        if (column) {
            // The link is recorded on both sides: this object uses the column, and the column
            // knows what uses it.
            doUsesAdd(column);
            column->doUsedByAdd(this);
        } else {
            qDebug("[%s][%d] Unable to find column (%s) in table (%s)", "PMIndexColumn", __LINE__, qPrintable(name),
                qPrintable(table ? table->getName() : QString()));
        }
    } else if (listUses.size() != 1) {
        // A later name is a rename of the column already bound, so exactly one link is expected
        // here. The link itself is left as it is and nothing is looked up again.
        ExceptionHandler::instance()->AssertFailed(
            "PMIndexColumn", __LINE__, "PMIndexColumn::setName0", "listUses.size() == 1", 0);
    }
    MVCModel::setName(name);
}

void PMIndexColumn::doUsesApply(MVCModel* used)
{
    // When the bound column "id" becomes "order_id", setName("order_id") takes the rename branch
    // and keeps the link. An object of another class is logged and changes nothing.
    if (used && used->inherits("PMColumn"))
        setName(used->getName());
    else if (used)
        qDebug("[%s][%d] PMIndexColumn not using PMColumn: object name (%s) type(%s)", "PMIndexColumn", __LINE__,
            qPrintable(used->getName()), used->metaObject()->className());
}

QDomElement PMIndexColumn::doSave(QDomDocument* doc, QDomElement* indexElement)
{
    // The tag is the class name at run time, so an index column class derived for a dialect writes
    // its own tag, which the reader of that dialect has to ask for.
    QDomElement e = doc->createElement(QString::fromLatin1(metaObject()->className()));
    PMXml::setText(e, QStringLiteral("Name"), getName());
    PMXml::setText(e, QStringLiteral("Code"), getCode());
    PMXml::setLongText(e, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    e.setAttribute(QStringLiteral("Order"), stringOrder);
    // An identifier below 1 means that none was given yet. It is drawn from the index, and this
    // must happen before the attribute is written below.
    if (getOID() < 1 && index)
        setOID(index->getNextOID(true));
    e.setAttribute(QStringLiteral("OID"), QString::number(getOID()));
    e.setAttribute(QStringLiteral("NextOID"), QString::number(getNextOID()));
    indexElement->appendChild(e);
    return e;
}

bool PMIndexColumn::doLoad(QDomElement* element)
{
    QString name = element->attribute(QStringLiteral("Name"));
    setCode(element->attribute(QStringLiteral("Code")));
    // An empty "Name" points to the older element form with lower-case attributes, so "name" and
    // "order" are tried. "Order" is read afterwards and wins when an element has both.
    if (name.isEmpty()) {
        name = element->attribute(QStringLiteral("name"));
        if (PMXml::hasText(*element, QStringLiteral("order")))
            setOrder(element->attribute(QStringLiteral("order")));
    }
    if (PMXml::hasText(*element, QStringLiteral("Order")))
        setOrder(element->attribute(QStringLiteral("Order")));
    // An element without an identifier gets one from the index, as in doSave; a stored one is kept
    // as it stands.
    if (!element->hasAttribute(QStringLiteral("OID"))) {
        if (index)
            setOID(index->getNextOID(true));
    } else {
        setOID(element->attribute(QStringLiteral("OID")).toInt());
    }
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    stringDescription = PMXml::getLongText(*element, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(*element, QStringLiteral("Annotation"), stringAnnotation);
    // The name comes last because setName does the binding: the column is searched for in the
    // table at this moment. The order, notes and identifiers are in place by then.
    setName(name);
    return true;
}

void PMIndexColumn::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMIndexColumn"), level, list);
}

void PMIndexColumn::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    // A model found here also proves that the index pointer is set, which is why it is used below
    // without another test.
    PMModel* model = index ? index->getModel() : nullptr;
    if (!model)
        return;
    PMValidator validator(this, model, path);
    validator.check(QStringLiteral("Index Column name missing"), getName().isEmpty());
    PMTableBase* table = index->getTable();
    // The look-up goes by name and not through the link, so this also reports an index column
    // whose name no longer matches a column of the table.
    validator.check(QStringLiteral("Index Column not in table"), !table || !table->getColumn(getName()));
}

QString PMIndexColumn::getExportDescription(MVCExportHTML*)
{
    return PMHtml::getDetails(getDescription(), {{QStringLiteral("Order"), MVCExportHTML::escape(getOrder())}});
}
