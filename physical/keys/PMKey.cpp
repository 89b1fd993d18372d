/*
 * Keeps a table key's own data in step with the objects around it: the marks on the table's
 * columns, the key's tree row, and the reference line and index it uses. Column pairs name their
 * columns as text, so marking, clearing and script building work from names. The kind setters
 * share one marking routine. Unlinking has two paths: the key drops an object itself, or it is
 * told that one is gone and may be deleted in turn. Loading takes two steps, first the element and
 * then the pending uses and marks, because a used object is looked up by its path in the model.
 */
#include "PMKey.h"

#include "DHandle.h"
#include "DLine.h"
#include "ExceptionHandler.h"
#include "MVCControllerListViewItem.h"
#include "PMColumn.h"
#include "PMIcons.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "PMPropKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "PMUses.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QPointer>
#include <QtDebug>

namespace {

// Selects the mark that doMarkColumns sets. The values are compared one at a time, not combined,
// and differ from the numbers changeKeyType takes: foreign is 4 here and 3 there.
enum Kind
{
    kindPrimary = 1,
    kindUnique = 2,
    kindForeign = 4
};

} // namespace

// The cache names must match those getIcon asks for. A null table is accepted; the key then starts
// without a copied highlight.
PMKey::PMKey(PMTableBase* table)
    : MVCModel(table, nullptr)
{
    PMIcons::doCache("primaryKeyIcon", ":/PrimaryKey16x16.png");
    PMIcons::doCache("foreignKeyIcon", ":/ForeignKey16x16.png");
    PMIcons::doCache("uniqueKeyIcon", ":/UniqueKey16x16.png");
    if (table)
        setHighlight(table->getHighlight());
}

// The marks are cleared first, while the column pairs and the reference that doMarkColumns reads
// are still there. Virtual calls made from here reach PMKey's own versions, not those of a derived
// class, whose part is already destroyed.
PMKey::~PMKey()
{
    if (bPrimary)
        setPrimary(false);
    if (bUnique)
        setUnique(false);
    if (bForeign)
        setForeign(false);
    doDropUsed(reference.data());
    doDropUsed(index.data());
}

void PMKey::doDropUsed(MVCModel* used)
{
    if (!used)
        return;
    // The guarded pointer is emptied before the deletion starts, so the key no longer takes this
    // object for its line or index while the links are cut.
    if (used == reference.data())
        reference = nullptr;
    if (used == index.data())
        index = nullptr;
    // The plain links go first, so that the used object's end does not reach back to the key.
    MVCModel::doUsesRemove(used);
    // Both unlinking calls name MVCModel to skip the overrides. PMKey::doUsesRemove is meant for
    // losses started elsewhere: it can delete the key, which must survive here when it merely
    // changes kind.
    used->MVCModel::doUsedByRemove(this, false);
    if (DLine* line = qobject_cast<DLine*>(used)) {
        // An end glued to a box that is being deleted (the key's own table, deleting its keys)
        // lets go by itself: that box can no longer unglue it.
        for (DHandle* end : line->getHandles()) {
            // Glue is a pair of pointers, one in each handle, so both are cleared together;
            // clearing one would leave the other pointing at a handle that no longer knows it. An
            // object under destruction reports the class whose destructor is running, so a box
            // past its DObject part fails the inherits test. Ends glued to a complete DObject are
            // left as they are.
            DHandle* point = end->sink;
            if (point && (!point->getParent() || !point->getParent()->inherits("DObject"))) {
                point->sink = nullptr;
                end->sink = nullptr;
            }
        }
    }
    delete used;
}

// The model is reached through the owning table, so a key without a table has none. Callers must
// test for null.
PMModel* PMKey::getModel()
{
    PMTableBase* table = getChildTableObject();
    return table ? table->getModel() : nullptr;
}

// Marks the model as modified even when the name is unchanged, and also while doLoad reads the
// name.
void PMKey::setName(const QString& name)
{
    MVCModel::setName(name);
    if (PMModel* model = getModel())
        model->setModified(true);
}

// A number of 0 or less means none was given yet. A positive one is kept, so saving again does not
// renumber the key.
void PMKey::doPreSave()
{
    if (getOID() <= 0 && getParent())
        setOID(getParent()->getNextOID(true));
}

// ---- tables -----------------------------------------------------------------------------------------

PMTableBase* PMKey::getChildTableObject()
{
    return qobject_cast<PMTableBase*>(getParent("PMTableBase"));
}

// The child table owns the key in the object tree, but the parent table is known through the
// reference line alone. Once the line is dropped this gives null, so work that needs the parent
// table must come first.
PMTableBase* PMKey::getParentTableObject()
{
    return reference ? reference->getParentTableObject() : nullptr;
}

// A value other than 0 or 1 fails the assertion and gives null. Null is also a normal answer for 0
// without an owning table and for 1 without a line.
PMTableBase* PMKey::getTableObject(unsigned char which)
{
    if (which == 0)
        return getChildTableObject();
    if (which == 1)
        return getParentTableObject();
    ExceptionHandler::instance()->AssertFailed("PMKey", __LINE__, "PMKey::getTableObject0", "false", 0);
    return nullptr;
}

QString PMKey::getTable(unsigned char which)
{
    PMTableBase* table = getTableObject(which);
    return table ? table->getName() : QString();
}

QString PMKey::getChildTable()
{
    PMTableBase* table = getChildTableObject();
    return table ? table->getName() : QString();
}

QString PMKey::getParentTable()
{
    return reference ? reference->getParentTable() : QString();
}

// ---- column pairs ----------------------------------------------------------------------------------------

PMRefExpression* PMKey::getNewRefExpression()
{
    // Making the pair with the key as its parent is what adds it to the key. The pair shares the
    // key's tree row.
    PMRefExpression* pair = new PMRefExpression(this, nullptr);
    pair->setListViewItem(getListViewItem());
    return pair;
}

std::list<MVCModel*> PMKey::getRefExpressionColumns()
{
    // The class name is the filter here, which is what makes the static_cast to PMRefExpression in
    // the callers valid.
    return getModels(QString(), QString(), QStringLiteral("PMRefExpression"), -1);
}

// ---- kind --------------------------------------------------------------------------------------------

void PMKey::doMarkColumns(int kind, bool on)
{
    PMTableBase* child = getChildTableObject();
    if (child) {
        // Remote means that the key refers to another table. For a table that refers to itself
        // both pointers are equal and this is false; for a foreign key without a line the parent
        // is null, differs from the child, and this is true.
        const bool remote = kind == kindForeign && child != getParentTableObject();
        for (MVCModel* object : getRefExpressionColumns()) {
            PMColumn* column = child->getColumn(static_cast<PMRefExpression*>(object)->getChildColumn());
            if (!column)
                continue;
            if (kind == kindPrimary)
                column->setPrimaryKey(on);
            else if (kind == kindUnique)
                column->setUniqueKey(on);
            else {
                // The remote mark is set the same way when `on` is false, so it has a meaning only
                // together with the foreign mark. The conversion to a logical identifier tests
                // both.
                column->setForeignKey(on);
                column->setForeignKeyRemote(remote);
            }
        }
    }
    // The row is refreshed even without a table. Its text and icon are built from the kind flags,
    // so the setters must store their flag before they call this method.
    if (MVCControllerListViewItem* row = getListViewItem()) {
        row->setText(0, getListViewItemText());
        row->setIcon(0, getIcon());
    }
}

// Leaves the other two flags alone. changeKeyType is the method that clears the old kinds before
// it sets a new one.
void PMKey::setPrimary(bool on)
{
    bPrimary = on;
    doMarkColumns(kindPrimary, on);
}

void PMKey::setUnique(bool on)
{
    bUnique = on;
    doMarkColumns(kindUnique, on);
}

void PMKey::setForeign(bool on)
{
    bForeign = on;
    doMarkColumns(kindForeign, on);
}

void PMKey::changeKeyType(int type)
{
    // The old marks are removed while the old flags and the old line still hold. A type other than
    // 1, 2 or 3 therefore leaves the key with no kind at all.
    if (bPrimary)
        setPrimary(false);
    if (bUnique)
        setUnique(false);
    if (bForeign)
        setForeign(false);
    if (type == 1 || type == 2) {
        if (type == 1)
            setPrimary(true);
        else
            setUnique(true);
        // The flag goes before the line does: with it set, the loss of the line in doUsesRemove
        // deletes the key as well.
        clearFlag(flagOwnedByLine);
        if (reference) {
            // Must run before the line is dropped, because the parent table whose columns are
            // unbound is found through the line.
            clearRefColumns();
            // The line goes; the key stays.
            doDropUsed(reference.data());
        }
        return;
    }
    if (type != 3)
        return;
    setForeign(true);
    PMModel* model = getModel();
    PMTableBase* table = getChildTableObject();
    // Without a model or a new line the key stays foreign but has no line, a state that
    // getSQLCreate reports through an assertion.
    PMReference* line = model ? model->getNewReference(QPoint(0, 0)) : nullptr;
    if (!line)
        return;
    line->setName(getName());
    // The override stores the line as the key's reference and sets flagOwnedByLine. The next call
    // adds the opposite half of the link, which doUsesAdd does not do.
    doUsesAdd(line);
    line->doUsedByAdd(this);
    if (table) {
        // moveHandleBy takes an offset, hence target minus current point. A box with left 100,
        // right 199, top 40 and bottom 99 has its centre at (149, 69) after integer division. A
        // begin handle at (10, 10) moves by (139, 59), and the end handle is sent to (199, 219).
        const QRect box = table->boundingRect();
        const QPoint centre((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
        if (DHandle* begin = line->getHandleBegin())
            line->moveHandleBy(begin, centre - begin->getPoint());
        if (DHandle* end = line->getHandleEnd())
            line->moveHandleBy(end, centre + QPoint(50, 150) - end->getPoint());
        if (DHandle* text = line->getHandleText())
            line->moveHandleBy(text, QPoint(0, 0));
        // Glued after the move, so the begin handle already lies at the table's centre. The other
        // end is not glued here, and the key has no referenced table until that end gets one.
        table->glue(line->getHandleBegin());
    }
}

void PMKey::clearRefColumns()
{
    PMTableBase* parent = getParentTableObject();
    if (!parent) {
        qDebug("unable to clear ref column: parent table not found for key %s", qPrintable(getName()));
        return;
    }
    for (MVCModel* object : getRefExpressionColumns()) {
        PMRefExpression* pair = static_cast<PMRefExpression*>(object);
        PMColumn* column = parent->getColumn(pair->getParentColumn());
        if (!column) {
            qDebug("unable to clear ref column: column not found for key %s", qPrintable(getName()));
            continue;
        }
        // The column is found by the name that the next line empties, so the unbinding comes
        // first. A pair whose column was not found has been skipped above and keeps its name.
        pair->doUnbind(column);
        pair->setParentColumn(QString());
    }
}

// ---- uses ---------------------------------------------------------------------------------------------

void PMKey::doUsesAdd(MVCModel* used)
{
    // The base link is made before the type is checked, so an object that fails the assertion
    // below is linked all the same. A PMRule is accepted but needs no pointer of its own.
    MVCModel::doUsesAdd(used);
    if (!used)
        return;
    if (PMReference* line = qobject_cast<PMReference*>(used)) {
        reference = line;
        nFlags |= flagOwnedByLine;
    } else if (PMIndex* own = qobject_cast<PMIndex*>(used)) {
        index = own;
    } else if (!used->inherits("PMRule")) {
        ExceptionHandler::instance()->AssertFailed("PMKey", __LINE__, "PMKey::doUsesAdd0", "false", 0);
    }
}

void PMKey::doUsesRemove(MVCModel* used)
{
    MVCModel::doUsesRemove(used);
    // The pointer is emptied before slotDelete, so the destructor finds no line left to drop.
    // Whether the key follows its line depends on flagOwnedByLine; the loss of the index deletes
    // the key without such a test.
    if (used && used == reference.data()) {
        reference = nullptr;
        if (nFlags & flagOwnedByLine)
            slotDelete();
    } else if (used && used == index.data()) {
        index = nullptr;
        slotDelete();
    } else if (used) {
        // A PMRule ends up here too, since no pointer is kept for it: its link is removed and the
        // key stays.
        qDebug("[%s][%d] Object removed used by PMKey is not known %p %s %s", "PMKey", __LINE__,
            static_cast<void*>(used), used->metaObject()->className(), qPrintable(used->getName()));
    }
}

// ---- plain accessors -------------------------------------------------------------------------------------

void PMKey::setOnDelete(const QString& action)
{
    stringOnDelete = action;
}

void PMKey::setOnUpdate(const QString& action)
{
    stringOnUpdate = action;
}

void PMKey::setMatch(const QString& match)
{
    stringMatch = match;
}

void PMKey::setDeferrable(bool on)
{
    bDeferrable = on;
}

void PMKey::setDeferred(bool on)
{
    bDeferred = on;
}

void PMKey::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMKey::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

void PMKey::setReference(PMReference* line)
{
    reference = line;
}

// The choice is held by the line, not the key, so one made while there is no line is not
// remembered.
void PMKey::setTextField(int field)
{
    if (reference)
        reference->setTextField(field);
}

int PMKey::getTextField()
{
    return reference ? reference->getTextField() : 0;
}

// Clears the bits in the mask and keeps the rest: flags 12 with mask 8 become 4.
void PMKey::clearFlag(int mask)
{
    nFlags &= ~mask;
}

bool PMKey::getPrimary()
{
    return bPrimary;
}

bool PMKey::getUnique()
{
    return bUnique;
}

bool PMKey::getForeign()
{
    return bForeign;
}

QString PMKey::getDescription()
{
    return stringDescription;
}

QString PMKey::getAnnotation()
{
    return stringAnnotation;
}

PMReference* PMKey::getReference() const
{
    return reference;
}

PMIndex* PMKey::getIndex() const
{
    return index;
}

QString PMKey::getOnDelete()
{
    return stringOnDelete;
}

QString PMKey::getOnUpdate()
{
    return stringOnUpdate;
}

QString PMKey::getMatch()
{
    return stringMatch;
}

bool PMKey::getDeferrable() const
{
    return bDeferrable;
}

bool PMKey::getDeferred() const
{
    return bDeferred;
}

QStringList PMKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("SET NULL"), QStringLiteral("NO ACTION"),
        QStringLiteral("SET DEFAULT")};
}

QStringList PMKey::getOnUpdateOptions()
{
    // Goes through the virtual method, so a derived key that changes the delete actions changes
    // the update actions too, unless it overrides both.
    return getOnDeleteOptions();
}

bool PMKey::getActionIsDefault(const QString& action)
{
    // Spacing and case do not matter: "  no   action " becomes "NO ACTION" and counts as the
    // default, while "cascade" does not.
    const QString upper = action.simplified().toUpper();
    return upper.isEmpty() || upper == QLatin1String("NO ACTION");
}

// Static, unlike the action lists, so a derived class cannot change which words PMKey::doLoad
// accepts for the match.
QStringList PMKey::getMatchOptions()
{
    return {QStringLiteral("FULL"), QStringLiteral("PARTIAL"), QStringLiteral("SIMPLE")};
}

// These answers do not guard the stored values: doLoad and doSave handle the options whatever is
// returned here.
bool PMKey::hasOnDeleteOption()
{
    return false;
}

bool PMKey::hasOnUpdateOption()
{
    return false;
}

bool PMKey::hasMatchOption()
{
    return false;
}

bool PMKey::hasDeferrableOption()
{
    return false;
}

QString PMKey::getAcceptedOption(const QStringList& options, const QString& value)
{
    for (const QString& option : options) {
        // Returns the list's own spelling, not the caller's: " cascade " gives "CASCADE". Only
        // outer spaces are trimmed, so "SET  NULL" with two inner spaces matches nothing.
        if (option.compare(value.trimmed(), Qt::CaseInsensitive) == 0)
            return option;
    }
    return QString();
}

// ---- display -------------------------------------------------------------------------------------------

QString PMKey::getListViewItemText() const
{
    return getName() + (bPrimary ? QStringLiteral(" <pk>") : QStringLiteral(" <ak>"));
}

QPixmap PMKey::getIcon() const
{
    // Primary wins when several flags are set, then unique. A key with no kind shows the foreign
    // icon.
    if (bPrimary)
        return PMIcons::getCached("primaryKeyIcon");
    return PMIcons::getCached(bUnique ? "uniqueKeyIcon" : "foreignKeyIcon");
}

MVCControllerListViewItem* PMKey::getListViewItem(MVCControllerListViewItem* parentRow)
{
    // Makes a new row on each call. The inherited overload without an argument is the one used to
    // reach the row the key already has.
    return new MVCControllerListViewItem(this, parentRow);
}

QWidget* PMKey::getPropertiesWidget(QWidget* parent)
{
    return new PMPropKey(this, parent);
}

void PMKey::slotGoToView(FGWObjectPathList, uint)
{
    slotProperties(nullptr);
}

// ---- script --------------------------------------------------------------------------------------------

QString PMKey::getSQLCreate(bool)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    // Tested before the other kinds: a foreign key's statement is written by its line, even if
    // another flag is also set.
    if (bForeign) {
        if (!reference) {
            ExceptionHandler::instance()->AssertFailed(
                "PMKey", __LINE__, "PMKey::getSQLCreate0", "preference != 0", 0);
            return QString();
        }
        return reference->getSQLCreate(false);
    }
    if (!bPrimary && !bUnique)
        return QString();
    // Columns are joined in pair order. Key PK_LINE of table LINES with the pairs ORDER_ID and NO
    // gives "ALTER TABLE LINES ADD CONSTRAINT PK_LINE", a line break, then "PRIMARY KEY (
    // ORDER_ID,NO )". No statement terminator is added.
    QString columns;
    for (MVCModel* object : getRefExpressionColumns()) {
        const QString name = static_cast<PMRefExpression*>(object)->getChildColumn();
        if (!columns.isEmpty())
            columns += QLatin1Char(',');
        columns += name;
    }
    return QStringLiteral("ALTER TABLE ") + table->getName() + QStringLiteral(" ADD CONSTRAINT ") + getName()
        + (bPrimary ? QStringLiteral(" \nPRIMARY KEY ( ") : QStringLiteral(" \nUNIQUE KEY ( ")) + columns
        + QStringLiteral(" )\n");
}

QString PMKey::getSQLDrop(bool)
{
    // Looks at the line, not the foreign flag, so a foreign key without a line still gets a plain
    // drop by constraint name.
    if (reference)
        return reference->getSQLDrop(false);
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    return QStringLiteral("ALTER TABLE ") + table->getName() + QStringLiteral(" DROP CONSTRAINT ") + getName()
        + QStringLiteral("\n");
}

// ---- file ----------------------------------------------------------------------------------------------

QDomElement PMKey::doSave(QDomDocument* doc, QDomElement* parent)
{
    PMModel* model = getModel();
    // metaObject() is virtual, so a derived key class that has its own Q_OBJECT macro writes its
    // own class name as the tag.
    QDomElement e = doc->createElement(QString::fromLatin1(metaObject()->className()));
    e.setAttribute(QStringLiteral("OID"), QString::number(getOID()));
    PMXml::setText(e, QStringLiteral("Name"), getName());
    PMXml::setText(e, QStringLiteral("Code"), getCode());
    PMXml::setLongText(e, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    PMXml::setFlag(e, QStringLiteral("Primary"), bPrimary);
    PMXml::setFlag(e, QStringLiteral("Unique"), bUnique);
    PMXml::setFlag(e, QStringLiteral("Foreign"), bForeign);
    PMXml::setText(e, QStringLiteral("Match"), stringMatch);
    // The default action is left out of the file. On loading, the missing attribute leaves a new
    // key's action empty, which getActionIsDefault treats the same way.
    if (stringOnDelete != QLatin1String("NO ACTION"))
        PMXml::setText(e, QStringLiteral("OnDelete"), stringOnDelete);
    if (stringOnUpdate != QLatin1String("NO ACTION"))
        PMXml::setText(e, QStringLiteral("OnUpdate"), stringOnUpdate);
    PMXml::setFlag(e, QStringLiteral("Deferrable"), bDeferrable);
    PMXml::setFlag(e, QStringLiteral("Deferred"), bDeferred);
    if (!getComment().isEmpty())
        e.appendChild(doc->createCDATASection(getComment()));
    for (MVCModel* pair : getRefExpressionColumns())
        static_cast<PMRefExpression*>(pair)->doSave(doc, &e);
    PMUses::doSave(doc, &e, this, model);
    // A copied key carries its line along; in a whole-model save the line writes itself.
    if (reference)
        reference->doSave(doc, &e, true);
    // QDomElement is a handle to a shared node, so the returned element is the one just appended
    // and can still be extended by the caller.
    parent->appendChild(e);
    return e;
}

QString PMKey::getLoadedOption(const QStringList& options, const QString& value, const char* attribute)
{
    const QString accepted = getAcceptedOption(options, value);
    if (accepted.isNull()) {
        // The three-argument arg() fills all places in one pass, so a "%3" inside a value read
        // from the file stays plain text.
        const QString text = tr("The %1 \"%2\" of key %3 is not an option of the database and is dropped.")
                                 .arg(QLatin1String(attribute), value, getName());
        qDebug("[%s][%d] %s", "PMKey", __LINE__, qPrintable(text));
        doMessageGeneral(QStringLiteral("Warning"), text);
    }
    return accepted;
}

bool PMKey::doLoad(QDomElement* element)
{
    const QDomElement& e = *element;
    auto has = [&e](const char* name) { return PMXml::hasText(e, QLatin1String(name)); };
    auto text = [&e](const char* name) { return e.attribute(QLatin1String(name)); };
    // Text that is not a number converts to 0, which doPreSave treats as no number given. An
    // attribute that is missing leaves the member as it was.
    if (has("OID"))
        setOID(text("OID").toInt());
    // Read before the options, because the warning about a refused option names the key.
    if (has("Name"))
        setName(text("Name"));
    if (has("Code"))
        setCode(text("Code"));
    // A flag is true for a nonzero number; a word such as "true" converts to 0. A new key has no
    // pairs yet, so no column is marked here; doPostLoad calls the setter again for that.
    if (has("Primary"))
        setPrimary(text("Primary").toInt() != 0);
    if (has("Unique"))
        setUnique(text("Unique").toInt() != 0);
    if (has("Foreign"))
        setForeign(text("Foreign").toInt() != 0);
    // Options reach the script: only the words the database offers are taken.
    if (has("Match"))
        setMatch(getLoadedOption(getMatchOptions(), text("Match"), "Match"));
    if (has("OnDelete"))
        setOnDelete(getLoadedOption(getOnDeleteOptions(), text("OnDelete"), "OnDelete"));
    if (has("OnUpdate"))
        setOnUpdate(getLoadedOption(getOnUpdateOptions(), text("OnUpdate"), "OnUpdate"));
    if (has("Deferrable"))
        setDeferrable(text("Deferrable").toInt() != 0);
    if (has("Deferred"))
        setDeferred(text("Deferred").toInt() != 0);
    stringDescription = PMXml::getLongText(e, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    QString comment;
    // Kept apart from the text so that an empty section sets an empty comment, while an element
    // without a section leaves the present comment alone.
    bool hasComment = false;
    for (QDomNode node = e.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isCDATASection()) {
            // A comment holding "]]>" is written as adjacent sections.
            comment += node.toCDATASection().data();
            hasComment = true;
            continue;
        }
        if (!node.isElement())
            continue;
        QDomElement child = node.toElement();
        const QString tag = child.tagName();
        if (tag == QLatin1String("ColumnRef") || tag == QLatin1String("columnref"))
            getNewRefExpression()->doLoad(&child);
        else if (!PMUses::doLoad(child, this))
            qDebug("[%s][%d] Unknown XML element discarded (%s) for %s", "PMKey", __LINE__, qPrintable(tag),
                qPrintable(getName()));
    }
    if (hasComment)
        setComment(comment);
    // Unknown elements and refused options are reported but do not make the load fail.
    return true;
}

void PMKey::doPostLoad(bool pasted)
{
    PMModel* model = getModel();
    // The paths are copied before the pending list is cleared, so the loop works on its own list
    // and a second call does not link the same objects again.
    const QStringList paths = getUsesPendingPaths();
    doUsesPendingClear();
    for (const QString& path : paths) {
        MVCModel* used = model ? model->getModel(path, 0) : nullptr;
        if (!used) {
            qDebug("[%s][%d] ERROR: Could not find Used object.", "PMKey", __LINE__);
        } else if (used->inherits("PMColumn")) {
            // A column becomes a new pair that holds its name, not a uses link of the key. Such
            // entries are queued by the load from a logical identifier.
            getNewRefExpression()->setChildColumn(used->getName());
        } else {
            // Both halves of the link are made, as in changeKeyType; for a line or an index this
            // also fills the key's pointer.
            doUsesAdd(used);
            used->doUsedByAdd(this);
        }
    }
    if (bForeign)
        return;
    // The flag may already be set, but the call is still needed: now the pairs exist and their
    // columns get marked. A key that is neither foreign nor primary becomes unique here.
    if (bPrimary)
        setPrimary(true);
    else
        setUnique(true);
    for (MVCModel* pair : getRefExpressionColumns())
        static_cast<PMRefExpression*>(pair)->doPostLoad(pasted);
}

// ---- validation ----------------------------------------------------------------------------------------

void PMKey::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMKey"), level, list);
}

void PMKey::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    // The second argument of check is the condition that breaks the rule, not the one that meets
    // it.
    PMValidator validator(this, getModel(), path);
    validator.check(QStringLiteral("Key name missing"), getName().isEmpty());
    validator.check(QStringLiteral("Key code missing"), getCode().isEmpty());
    validator.check(QStringLiteral("Key comment missing"), getComment().isEmpty());
    validator.check(QStringLiteral("Key description missing"), getDescription().isEmpty());
    // Constraint names live in the schema, not in one table: they must differ across the model.
    validator.checkDuplicatesInModel(QStringLiteral("Key name duplicate"), QStringLiteral("Key code duplicate"));
    // Counts linked columns, not names: a pair that names a column but is not bound to one does
    // not help. One bound pair is enough, so a key with three pairs of which one is bound passes.
    bool usesColumn = false;
    for (MVCModel* pair : getRefExpressionColumns())
        usesColumn = usesColumn || !pair->getUses(QStringLiteral("PMColumn")).empty();
    validator.check(QStringLiteral("Key column missing"), !usesColumn);
    // The column pairs that current files keep on the key.
    MVCModel::doValidate(kind, path);
}
