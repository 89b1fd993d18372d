/*
 * Keeps an index as a child of its table in the model tree, with its columns as children of its
 * own. The owning table and model are not stored but looked up through the parent on each call.
 * Loading reads the attributes first and then the child elements, and doPostLoad resolves the uses
 * afterwards. Before a save, doPreSave has to hand out the missing identifiers, since doSave
 * writes the identifier counter ahead of the columns.
 */
#include "PMIndex.h"

#include "MVCControllerListViewItem.h"
#include "PMHtml.h"
#include "PMIcons.h"
#include "PMIndexColumn.h"
#include "PMModel.h"
#include "PMPropIndex.h"
#include "PMTableBase.h"
#include "PMUses.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QtDebug>

PMIndex::PMIndex(PMTableBase* table, const char* name)
    : MVCModel(table, name)
{
    setCreateSQLCreate(true);
    setCreateSQLDrop(true);
    setIsCreateSQLCreateManual(false);
    setIsCreateSQLDropManual(false);
    // The highlight is taken from the table at construction; an index made without a table keeps
    // the default.
    if (table)
        setHighlight(table->getHighlight());
    PMIcons::doCache("indexIcon", ":/Index16x16.png");
}

PMIndex::~PMIndex() = default;

PMTableBase* PMIndex::getTable()
{
    return qobject_cast<PMTableBase*>(getParent("PMTableBase"));
}

PMModel* PMIndex::getModel()
{
    // Null when no table is found above the index, so callers have to reckon with a missing model.
    PMTableBase* table = getTable();
    return table ? table->getModel() : nullptr;
}

void PMIndex::setUnique(bool on)
{
    bUnique = on;
}

void PMIndex::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMIndex::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

bool PMIndex::getUnique()
{
    return bUnique;
}

bool PMIndex::getLogicalUnique()
{
    return getUnique();
}

QString PMIndex::getDescription()
{
    return stringDescription;
}

QString PMIndex::getAnnotation()
{
    return stringAnnotation;
}

bool PMIndex::isUsedByPMKey()
{
    // True as soon as the used-by list has an entry; the kind of user is not looked at.
    return !listUsedBy.empty();
}

QString PMIndex::getDefaultName()
{
    PMTableBase* table = getTable();
    if (!table)
        return QStringLiteral("idx");
    // The number is the count of indexes the table holds at the time of the call: a table ORDERS
    // with two indexes gives "idxORDERS2".
    const std::list<MVCModel*> indexes = table->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1);
    return QStringLiteral("idx") + table->getName() + QString::number(indexes.size());
}

PMIndexColumn* PMIndex::getNewIndexColumn()
{
    // The index is passed as the parent and keeps no column list of its own: saving, numbering and
    // validating find the columns through getModels.
    PMIndexColumn* column = new PMIndexColumn(this, nullptr);
    column->setListViewItem(getListViewItem());
    return column;
}

QPixmap PMIndex::getIcon() const
{
    return PMIcons::getCached("indexIcon");
}

MVCControllerListViewItem* PMIndex::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new MVCControllerListViewItem(this, parentRow);
}

QWidget* PMIndex::getPropertiesWidget(QWidget* parent)
{
    return new PMPropIndex(this, parent);
}

void PMIndex::slotGoToView(FGWObjectPathList, uint)
{
    // Both arguments are ignored: going to an index opens its properties.
    slotProperties(nullptr);
}

// ---- file -----------------------------------------------------------------------------------------

QDomElement PMIndex::doSave(QDomDocument* doc, QDomElement* parent)
{
    PMModel* model = getModel();
    QDomElement e = MVCModel::doSave(doc, parent, false);
    // The counter is written as it stands now, so a column numbered after this point would leave a
    // stale value in the file.
    e.setAttribute(QStringLiteral("NextOID"), QString::number(getNextOID()));
    PMXml::setFlag(e, QStringLiteral("Unique"), bUnique);
    PMXml::setLongText(e, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    for (MVCModel* column : getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1))
        static_cast<PMIndexColumn*>(column)->doSave(doc, &e);
    PMUses::doSave(doc, &e, this, model);
    return e;
}

bool PMIndex::doLoad(QDomElement* element)
{
    const bool loaded = MVCModel::doLoad(element);
    QString name = getName();
    // When the base load finds no name, the lower-case "name" attribute supplies it, and only then
    // is the lower-case "unique" read as well.
    if (name.isEmpty()) {
        name = element->attribute(QStringLiteral("name"));
        MVCModel::setName(name);
        if (PMXml::hasText(*element, QStringLiteral("unique")))
            setUnique(true);
    }
    // The attribute can only switch the flag on; an element without it leaves the flag as it was.
    if (PMXml::hasText(*element, QStringLiteral("Unique")))
        setUnique(true);
    // An element without an identifier takes the next one from its parent; without a parent it
    // stays as the base load left it.
    if (!element->hasAttribute(QStringLiteral("OID")) && getParent())
        setOID(getParent()->getNextOID(true));
    // Restoring the counter lets columns numbered later in doPreSave continue from the saved
    // value.
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    stringDescription = PMXml::getLongText(*element, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(*element, QStringLiteral("Annotation"), stringAnnotation);
    setName(name);
    doLoadColumns(element, QStringLiteral("PMIndexColumn"));
    return loaded;
}

void PMIndex::doLoadColumns(QDomElement* element, const QString& columnTag)
{
    // A dialect's own index columns ("PGIndexColumn") are left to the dialect's index to read.
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The lower-case "indexcolumn" is read whatever columnTag is. Other tags matter only in
        // the call for "PMIndexColumn": there they are offered to the uses, and logged if those
        // refuse them. A call for another tag passes over them silently, so the uses are not
        // loaded a second time.
        const QString tag = child.tagName();
        if (tag == columnTag || tag == QLatin1String("indexcolumn")) {
            if (PMIndexColumn* column = getNewIndexColumn())
                column->doLoad(&child);
        } else if (columnTag == QLatin1String("PMIndexColumn") && !tag.endsWith(QLatin1String("IndexColumn"))
                   && !PMUses::doLoad(child, this)) {
            qDebug("[%s][%d] Unknown XML element discarded (%s)", "PMIndex", __LINE__, qPrintable(tag));
        }
    }
}

void PMIndex::doPreSave()
{
    // An identifier of 0 or less counts as not yet given. Existing ones are kept, so a repeated
    // save does not renumber anything.
    if (getOID() <= 0 && getParent())
        setOID(getParent()->getNextOID(true));
    // The columns get their identifiers before the index writes its next one, so that a new
    // index saves the same way the first time as every time after.
    for (MVCModel* column : getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        // Columns draw from the index's own counter, while the index draws from its parent's.
        if (column->getOID() < 1)
            column->setOID(getNextOID(true));
    }
}

void PMIndex::doPostLoad(bool)
{
    // Uses are resolved only after loading, because the objects they name may be read later than
    // this index.
    PMUses::doResolve(this, getModel(), "PMIndex", __LINE__);
}

// ---- validation and HTML --------------------------------------------------------------------------------

void PMIndex::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMIndex"), level, list);
}

void PMIndex::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMValidator validator(this, getModel(), path);
    // The second argument is the condition under which the message applies, so true means the
    // index fails that check.
    validator.check(QStringLiteral("Index name missing"), getName().isEmpty());
    validator.check(QStringLiteral("Index code missing"), getCode().isEmpty());
    validator.check(QStringLiteral("Index comment missing"), getComment().isEmpty());
    validator.check(QStringLiteral("Index description missing"), getDescription().isEmpty());
    // Duplicates are sought under the parent.
    validator.checkDuplicates(getParent(), QStringLiteral("Index name duplicate"), QStringLiteral("Index code duplicate"));
    validator.check(QStringLiteral("Index column missing"),
        getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).empty());
    MVCModel::doValidate(kind, path);
}

QString PMIndex::getExportDescription(MVCExportHTML*)
{
    return PMHtml::getDetails(getDescription(), {{QStringLiteral("Unique"), PMHtml::getFlag(getUnique())}});
}
