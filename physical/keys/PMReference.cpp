/*
 * Joins two tables in the diagram and stands for the foreign key between them. The Begin handle
 * marks the child table and the End handle the parent, so the tables are read from the glued ends
 * and not stored. The key is the front entry of the used-by list, and the script text and the
 * label's column pairs come from it. Pairs held by the line itself come from older files, and
 * doUpgrade moves them and the line's options to the key. Loading runs in steps: doLoad reads the
 * element, then doPostLoad resolves the links and binds the key's pairs.
 */
#include "PMReference.h"

#include "ContextMenu.h"
#include "DHandle.h"
#include "DPropertyXml.h"
#include "ExceptionHandler.h"
#include "LMRelationship.h"
#include "MVCExportHTML.h"
#include "PMColumn.h"
#include "PMHtml.h"
#include "PMIcons.h"
#include "PMKey.h"
#include "PMLines.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"
#include "PMUses.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"
#include "PMXml.h"

#include <QMenu>
#include <QPainter>
#include <QTreeWidgetItem>
#include <QtDebug>

namespace {

// The texts of the label choices, by text field.
const char* const labelNames[] = {"None", "Name", "Description", "Expression"};

} // namespace

PMReference::PMReference(const QPoint& point, PMModel* model, const char* name)
    : DLine(point, model, name)
{
    // Set in place: a new line has no property panel to tell yet.
    arrowTypes[eolEnd] = arrowNormalSolid;
    truncates[eolBegin] = true;
    truncates[eolEnd] = true;
    // Choice 3 is "Expression" in labelNames: a new line shows its column pairs as the label.
    DObject::setTextField(3);
    setCreateSQLCreate(true);
    setCreateSQLDropDefault(false);
    setIsCreateSQLCreateManual(false);
    setIsCreateSQLDropManual(false);
    PMIcons::doCache("referenceIcon", ":/Reference16x16.png");
    if (model)
        setHighlight(model->getHighlight());
}

PMReference::~PMReference()
{
    // A key that belongs to the line goes with it.
    const std::list<MVCModel*> users = listUsedBy;
    // The loop runs over a copy, as doUsedByRemove changes listUsedBy. The line's half of the link
    // goes first, because the key may no longer exist once its own doUsesRemove has run.
    for (MVCModel* user : users) {
        if (PMKey* key = qobject_cast<PMKey*>(user)) {
            MVCModel::doUsedByRemove(key, false);
            key->doUsesRemove(this);
        }
    }
}

PMModel* PMReference::getModel()
{
    return qobject_cast<PMModel*>(getParent("PMModel"));
}

bool PMReference::getGluesTo(DObject* box) const
{
    return PMLines::getGluesTo(box);
}

QPixmap PMReference::getIcon() const
{
    return PMIcons::getCached("referenceIcon");
}

// ---- plain accessors ------------------------------------------------------------------------------------

void PMReference::setOnDelete(const QString& action)
{
    stringOnDelete = action;
}

void PMReference::setOnUpdate(const QString& action)
{
    stringOnUpdate = action;
}

void PMReference::setMatch(const QString& match)
{
    stringMatch = match;
}

void PMReference::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMReference::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

QString PMReference::getOnDelete()
{
    return stringOnDelete;
}

QString PMReference::getOnUpdate()
{
    return stringOnUpdate;
}

QString PMReference::getMatch()
{
    return stringMatch;
}

QString PMReference::getDescription()
{
    return stringDescription;
}

QString PMReference::getAnnotation()
{
    return stringAnnotation;
}

// ---- tables, key and pairs ---------------------------------------------------------------------------

PMTableBase* PMReference::getChildTableObject()
{
    // The Begin end is the child and the End end the parent. slotFlip relies on this: swapping the
    // glued boxes is what swaps the tables.
    return PMLines::getGluedTable(getHandleBegin());
}

PMTableBase* PMReference::getParentTableObject()
{
    return PMLines::getGluedTable(getHandleEnd());
}

QString PMReference::getChildTable()
{
    PMTableBase* table = getChildTableObject();
    return table ? table->getName() : QString();
}

QString PMReference::getParentTable()
{
    PMTableBase* table = getParentTableObject();
    return table ? table->getName() : QString();
}

PMKey* PMReference::getKey()
{
    // Only the front entry is looked at. A line without users gives null quietly; a front entry of
    // another type is logged and gives null as well.
    if (listUsedBy.empty())
        return nullptr;
    MVCModel* first = listUsedBy.front();
    if (PMKey* key = qobject_cast<PMKey*>(first))
        return key;
    qDebug("[%s][%d] First used by element for reference (%s) is of type %s", "PMReference", __LINE__,
        qPrintable(getName()), first->metaObject()->className());
    return nullptr;
}

std::list<MVCModel*> PMReference::getOwnPairs() const
{
    // Callers cast the entries with static_cast, so the class name asked for here must stay
    // PMRefExpression. The list is a copy, which lets doUpgrade delete pairs while it walks along
    // it.
    return getModels(QString(), QString(), QStringLiteral("PMRefExpression"), -1);
}

PMRefExpression* PMReference::getNewRefExpression()
{
    PMRefExpression* pair = new PMRefExpression(this, nullptr);
    pair->setListViewItem(getListViewItem());
    return pair;
}

bool PMReference::getColumnExists(const QString& name, bool child)
{
    // Older files kept the pairs on the line; today the line's foreign key holds them.
    auto names = [&name, child](const std::list<MVCModel*>& pairs) {
        for (MVCModel* object : pairs) {
            const PMRefExpression* pair = static_cast<PMRefExpression*>(object);
            if ((child ? pair->getChildColumn() : pair->getParentColumn()) == name)
                return true;
        }
        return false;
    };
    if (names(getOwnPairs()))
        return true;
    PMKey* key = listUsedBy.empty() ? nullptr : qobject_cast<PMKey*>(listUsedBy.front());
    return key && names(key->getRefExpressionColumns());
}

bool PMReference::getChildColumnExists(const QString& name)
{
    return getColumnExists(name, true);
}

bool PMReference::getParentColumnExists(const QString& name)
{
    return getColumnExists(name, false);
}

// ---- script -----------------------------------------------------------------------------------------

QString PMReference::getKeyText(bool create)
{
    PMKey* key = getKey();
    // A line not yet joined to both its tables has no foreign key to write: the script says so.
    PMModel* model = getModel();
    // A missing key is reported for the create text only; the drop text stays silently empty, so
    // asking for both names the line once.
    if (!key && create && model && (model->getCreateOption() & PMModel::createScriptRunning))
        emit model->signalMessageGeneration(QStringLiteral("WARNING"),
            tr("Reference %1 has no foreign key and is left out of the script").arg(getName()));
    // A key that hands its text back to its line (the base key) ends the exchange with nothing.
    if (!key || bAskingKey)
        return QString();
    // One flag serves create and drop. It is cleared right after the call, since left set it would
    // make each later request come back empty.
    bAskingKey = true;
    const QString text = create ? key->getSQLCreate(false) : key->getSQLDrop(false);
    bAskingKey = false;
    return text;
}

QString PMReference::getSQLCreate(bool)
{
    // The argument is not used: the key is asked with false whatever the caller passes.
    return getKeyText(true);
}

QString PMReference::getSQLDrop(bool)
{
    return getKeyText(false);
}

// ---- editing ----------------------------------------------------------------------------------------

QMenu* PMReference::getContextMenu(const QPointF& point, QWidget* parent, double pixel)
{
    QMenu* menu = DLine::getContextMenu(point, parent, pixel);
    if (menu) {
        menu->addSeparator();
        ContextMenu::addEntry(menu, tr("Flip"), this, &PMReference::slotFlip);
    }
    return menu;
}

void PMReference::slotFlip()
{
    // The points turned round; each handle up to the End handle goes to its point.
    const int count = int(points.size());
    // A, B, C becomes C, B, A, the middle point staying. With no points j starts at -1 and the
    // loop does not run.
    for (int i = 0, j = count - 1; i < j; ++i, --j)
        std::swap(points[i], points[j]);
    int position = 0;
    // Counts on the handles up to the End coming in the order of the points. The loop stops after
    // the End, so a handle behind it is not given a point.
    for (DHandle* handle : getHandles()) {
        if (position >= count)
            break;
        handle->setPos(points[position++]);
        if (handle->getHandleType() == DHandle::handleEnd)
            break;
    }
    DHandle* begin = getHandleBegin();
    DHandle* end = getHandleEnd();
    DObject* beginBox = nullptr;
    DObject* endBox = nullptr;
    // Both boxes are noted and unglued before either is glued again. Were End glued to the old
    // child's box first, the test on end->sink would find that box instead of the old parent's.
    if (begin && begin->sink) {
        beginBox = begin->sink->getParent();
        beginBox->unglue(begin, begin->sink);
    }
    if (end && end->sink) {
        endBox = end->sink->getParent();
        endBox->unglue(end, end->sink);
    }
    // The ends cross over: the box that held Begin takes End and so becomes the parent table. An
    // end that was free leaves the other end free after the turn.
    if (beginBox && end)
        beginBox->glue(end);
    if (endBox && begin)
        endBox->glue(begin);
    auto turn = [](PMRefExpression* pair) {
        const QString child = pair->getChildColumn();
        pair->setChildColumn(pair->getParentColumn());
        pair->setParentColumn(child);
    };
    for (MVCModel* pair : getOwnPairs())
        turn(static_cast<PMRefExpression*>(pair));

    // The key follows its line: it belongs to the new child table, with its pairs turned round.
    PMKey* key = getKey();
    // Read after the gluing, so this is the new child table, while the key may still sit in the
    // old one.
    PMTableBase* child = getChildTableObject();
    if (key && key->getForeign() && child) {
        PMKey* moved = key;
        // A line from a table to itself has the same child table as before: its key stays and only
        // the pairs are turned.
        if (key->getChildTableObject() != child) {
            // A key belongs to its child table, so it is made anew there and its values are copied
            // one by one. A further attribute of a key has to be added to this list to outlive a
            // flip.
            moved = child->getNewKey();
            moved->setName(key->getName());
            moved->setCode(key->getCode());
            moved->setComment(key->getComment());
            moved->setDescription(key->getDescription());
            moved->setAnnotation(key->getAnnotation());
            moved->setMatch(key->getMatch());
            moved->setOnDelete(key->getOnDelete());
            moved->setOnUpdate(key->getOnUpdate());
            moved->setDeferrable(key->getDeferrable());
            moved->setDeferred(key->getDeferred());
            for (MVCModel* object : key->getRefExpressionColumns()) {
                // The pairs are copied as they stand, still in the old direction; the loop further
                // down turns them for a moved and a kept key alike.
                PMRefExpression* pair = moved->getNewRefExpression();
                pair->setChildColumn(static_cast<PMRefExpression*>(object)->getChildColumn());
                pair->setParentColumn(static_cast<PMRefExpression*>(object)->getParentColumn());
            }
            // The old key lets go of the line without taking it along, then goes.
            key->setForeign(false);
            key->setReference(nullptr);
            // The base method is called by name so that the key's own doUsesRemove, which the
            // line's destructor uses to take the key along, does not run.
            key->MVCModel::doUsesRemove(this);
            MVCModel::doUsedByRemove(key, false);
            delete key;
            // Linked only when the old key is out of the used-by list: getKey takes the front
            // entry, which would otherwise still be the old key.
            moved->doUsesAdd(this);
            doUsedByAdd(moved);
        } else {
            moved->setForeign(false);
        }
        for (MVCModel* object : moved->getRefExpressionColumns()) {
            PMRefExpression* pair = static_cast<PMRefExpression*>(object);
            // The links go before the names turn, since doPostLoad expects a pair that uses no
            // column.
            pair->doUnbind();
            turn(pair);
            pair->doPostLoad(false);
        }
        moved->setForeign(true);
    }
    if (PMModel* model = getModel()) {
        model->setModified(true);
        model->update();
    }
}

QWidget* PMReference::getPropertiesWidget(QWidget* parent)
{
    // A line is edited through its foreign key's dialog.
    if (listUsedBy.size() > 1)
        ExceptionHandler::instance()->AssertFailed(
            "PMReference", __LINE__, "PMReference::getPropertiesWidget0", "listUsedBy.size() == 1", 0);
    for (MVCModel* user : listUsedBy) {
        if (auto* key = qobject_cast<PMKey*>(user))
            return key->getPropertiesWidget(parent);
    }
    return DLine::getPropertiesWidget(parent);
}

void PMReference::getProperties(QDomDocument* doc)
{
    DObject::getProperties(doc);
    QDomElement root = doc->documentElement();
    QDomElement code = doc->createElement(QStringLiteral("Code"));
    code.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
    code.setAttribute(QStringLiteral("value"), getCode());
    root.appendChild(code);
    const QDomNodeList defaults = doc->elementsByTagName(QStringLiteral("defaultText"));
    if (defaults.count() == 1)
        root.removeChild(defaults.at(0));
    QDomElement label = doc->createElement(QStringLiteral("Label"));
    label.setAttribute(QStringLiteral("type"), QStringLiteral("list"));
    const int field = getTextField();
    // A field outside 0 to 3 leaves the value attribute off, which keeps the read from labelNames
    // inside its four entries.
    if (field >= 0 && field < 4)
        label.setAttribute(QStringLiteral("value"), QLatin1String(labelNames[field]));
    for (const char* name : labelNames) {
        QDomElement option = doc->createElement(QStringLiteral("option"));
        option.setAttribute(QStringLiteral("value"), QLatin1String(name));
        label.appendChild(option);
    }
    root.appendChild(label);
}

void PMReference::slotApplyProperties(QString xml)
{
    // Done first, because it refuses a text that cannot be parsed: at that point nothing of the
    // line has changed yet.
    if (!PMLines::doApplyCode(this, xml))
        return;
    // The shape's own elements: name, comment, font, colours and styles.
    DObject::slotApplyProperties(xml);
    QDomDocument document(QStringLiteral("object"));
    document.setContent(xml);
    const QDomElement label = document.documentElement().firstChildElement(QStringLiteral("Label"));
    if (!label.isNull()) {
        const QString value = label.attribute(QStringLiteral("value"));
        // The inverse of getProperties: "Description" gives field 2. A text that matches no name
        // leaves the label choice alone.
        for (int field = 0; field < 4; ++field) {
            if (value == QLatin1String(labelNames[field]))
                setTextField(field);
        }
    }
    if (PMModel* model = getModel())
        model->update();
}

void PMReference::doLoadDefaults()
{
    PMLines::doLoadDefaults(this, "Reference");
}

QPolygon PMReference::getDrawnPoints()
{
    return PMLines::getDrawnPoints(this);
}

void PMReference::doPaint(QPainter* painter)
{
    // The line is filled black whatever its fill colour; the colour stays the line's own, as read
    // and as saved.
    QBrush brush = getBrush();
    brush.setColor(Qt::black);
    if (paintMode != paintModeMoving)
        painter->setBrush(brush);
    PMLines::doPaint(this, painter, paintMode);
    if (paintMode == paintModeMoving || !getTextShown(painter))
        return;
    // From here on only the label is drawn, and without a key there is none, not even for the
    // choice "Name".
    PMKey* key = getKey();
    DHandle* text = getHandleText();
    if (!key || !text)
        return;
    const int h = painter->fontMetrics().height() + 2;
    const QPoint at = text->getPoint();
    painter->setPen(getPenFont());
    switch (getTextField()) {
    case 1:
        painter->drawText(QPointF(at), getName());
        break;
    case 2:
        painter->drawText(QPointF(at), getComment());
        break;
    case 3: {
        int row = 0;
        // Rows start at the handle's point and follow `h` apart: with a font height of 14 they lie
        // 0, 16 and 32 below it.
        for (MVCModel* object : key->getRefExpressionColumns()) {
            const PMRefExpression* pair = static_cast<PMRefExpression*>(object);
            painter->drawText(QPointF(at.x(), at.y() + row++ * h),
                pair->getChildColumn() + QStringLiteral(" = ") + pair->getParentColumn());
        }
        break;
    }
    default:
        break;
    }
}

// ---- set-up and upgrade -------------------------------------------------------------------------------

void PMReference::doSetUp(PMTableBase* child, PMTableBase* parent)
{
    if (!child || !parent) {
        ExceptionHandler::instance()->AssertFailed("PMReference", __LINE__, "PMReference::doSetUp0",
            "ptableChild && ptableParent", 2, static_cast<const void*>(child), static_cast<const void*>(parent));
        return;
    }
    auto centre = [](const QRect& box) { return QPoint((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2); };
    DHandle* begin = getHandleBegin();
    DHandle* end = getHandleEnd();
    if (!begin || !end)
        return;
    // moveHandleBy takes an offset, so the current point is taken off the target. A box from 10 to
    // 109 has its centre at 59, as the halving drops the fraction.
    moveHandleBy(begin, centre(child->boundingRect()) - begin->getPoint());
    moveHandleBy(end, centre(parent->boundingRect()) - end->getPoint());
    // Ends at one shared centre would lie on each other, so the line is opened into a loop. For a
    // box 100 wide and 40 high, Begin goes 45 right, End 45 left, the bend 60 down and the label
    // 12 down.
    if (child == parent) {
        const QRect box = child->boundingRect();
        const int w = box.right() - box.left() + 1;
        const int h = box.bottom() - box.top() + 1;
        moveHandleBy(begin, QPoint(int(0.45 * w), 0));
        moveHandleBy(end, QPoint(-int(0.45 * w), 0));
        if (DHandle* bend = segmentAdd())
            moveHandleBy(bend, QPoint(0, int(1.5 * h)));
        if (DHandle* text = getHandleText())
            moveHandleBy(text, QPoint(0, int(0.3 * h)));
    } else if (DHandle* text = getHandleText()) {
        // The label follows the ends it is placed between.
        moveHandleBy(text, QPoint(0, 0));
    }
    child->glue(begin);
    parent->glue(end);
}

void PMReference::doUpgrade()
{
    // Brings a line of an older file to the present form: its own pairs and its options go to the
    // foreign key, which is made here when it is missing. A line with a key but without own pairs
    // still runs through, so that options left on it are moved.
    const std::list<MVCModel*> pairs = getOwnPairs();
    PMKey* key = getKey();
    PMTableBase* child = getChildTableObject();
    PMTableBase* parent = getParentTableObject();
    // With neither pairs nor a key there is nothing to carry the options, so they stay on the line
    // and are saved with it again.
    if (pairs.empty() && !key)
        return;
    if (!pairs.empty() && !key) {
        // Without a child table there is no place for a new key. The pairs and options are kept on
        // the line, so a later run can try again.
        if (!child) {
            qDebug("[%s][%d] PMReference: unable to get table object (reference is not attached to table)(%s)",
                "PMReference", __LINE__, qPrintable(getName()));
            return;
        }
        key = child->getNewKey(getName(), 4, this);
        if (!key)
            return;
    }
    for (MVCModel* object : pairs) {
        PMRefExpression* old = static_cast<PMRefExpression*>(object);
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(old->getChildColumn());
        pair->setParentColumn(old->getParentColumn());
        // A column that is not found is logged and leaves its side unbound; the pair keeps the
        // name, and the other side is handled on its own.
        if (PMColumn* column = child ? child->getColumn(pair->getChildColumn()) : nullptr)
            pair->doBind(0, column);
        else
            qDebug("[%s][%d] Unable to find child column (%s) in table (%s) for key (%s)", "PMReference", __LINE__,
                qPrintable(pair->getChildColumn()), qPrintable(getChildTable()), qPrintable(key->getName()));
        if (!parent)
            qDebug("[%s][%d] Unable to find parent table for key (%s)", "PMReference", __LINE__, qPrintable(key->getName()));
        else if (PMColumn* column = parent->getColumn(pair->getParentColumn()))
            pair->doBind(1, column);
        else
            qDebug("[%s][%d] Unable to find parent column (%s) in table (%s) for key (%s)", "PMReference", __LINE__,
                qPrintable(pair->getParentColumn()), qPrintable(parent->getName()), qPrintable(key->getName()));
        delete old;
    }
    // Sets what is already set, on purpose: pairs were added since the key was made, and their
    // columns take its marks only now.
    if (!pairs.empty() && key->getForeign())
        key->setForeign(true);
    // The options of older files go to the key when they are options of the database; any other
    // is dropped with a warning naming the reference.
    auto move = [this](const QString& value, const QStringList& options, const char* attribute, auto setter) {
        if (value.isEmpty())
            return;
        // A null text means refused. Otherwise the setter gets the text getAcceptedOption
        // returned, not the one from the file.
        const QString accepted = PMKey::getAcceptedOption(options, value);
        if (!accepted.isNull()) {
            setter(accepted);
            return;
        }
        const QString text = tr("The %1 \"%2\" of reference %3 is not an option of the database and is dropped.")
                                 .arg(QLatin1String(attribute), value, getName());
        qDebug("[%s][%d] %s", "PMReference", __LINE__, qPrintable(text));
        doMessageGeneral(QStringLiteral("Warning"), text);
    };
    // An accepted option of the line replaces the key's own; an empty one leaves the key's alone.
    move(stringMatch, PMKey::getMatchOptions(), "Match", [key](const QString& v) { key->setMatch(v); });
    move(stringOnDelete, key->getOnDeleteOptions(), "OnDelete", [key](const QString& v) { key->setOnDelete(v); });
    move(stringOnUpdate, key->getOnUpdateOptions(), "OnUpdate", [key](const QString& v) { key->setOnUpdate(v); });
    // Cleared whether moved or dropped, so that a second run finds nothing to move or to warn
    // about.
    stringMatch.clear();
    stringOnDelete.clear();
    stringOnUpdate.clear();
}

// ---- file -----------------------------------------------------------------------------------------

QDomElement PMReference::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    PMModel* model = getModel();
    // A copy writes the line once, beside the copied objects, whether the pass or a key that
    // carries it along reaches it first.
    if (selectedOnly && model && !bWritingOutOfTurn) {
        // While the flag is set, a call coming back from the model skips this branch and writes
        // the element below. The outer caller gets a null element, since the line is not written
        // under its `parent`.
        bWritingOutOfTurn = true;
        model->doSaveOutOfTurn(this, doc);
        bWritingOutOfTurn = false;
        return QDomElement();
    }
    QDomElement e = DLine::doSave(doc, parent, selectedOnly);
    PMXml::setText(e, QStringLiteral("Child"), getChildTable().trimmed());
    PMXml::setText(e, QStringLiteral("Parent"), getParentTable().trimmed());
    PMXml::setText(e, QStringLiteral("Match"), stringMatch);
    PMXml::setText(e, QStringLiteral("OnDelete"), stringOnDelete);
    PMXml::setText(e, QStringLiteral("OnUpdate"), stringOnUpdate);
    for (MVCModel* pair : getOwnPairs())
        static_cast<PMRefExpression*>(pair)->doSave(doc, &e);
    PMXml::setLongText(e, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    PMUses::doSave(doc, &e, this, model);
    return e;
}

bool PMReference::doLoad(QDomElement* element)
{
    // A line that is loaded starts without a relationship to convert; doPostLoad would otherwise
    // act on one left from before.
    pendingRelationship = nullptr;
    DLine::doLoad(element);
    const QDomElement& e = *element;
    auto apply = [&e](const char* name, QString& field) {
        if (PMXml::hasText(e, QLatin1String(name)))
            field = e.attribute(QLatin1String(name));
    };
    // An empty Name attribute is taken as the sign of an element with lower-case attributes. The
    // capital spelling is applied afterwards, so where both are there it wins.
    if (e.attribute(QStringLiteral("Name")).isEmpty()) {
        apply("match", stringMatch);
        apply("ondelete", stringOnDelete);
        apply("onupdate", stringOnUpdate);
    }
    apply("Match", stringMatch);
    apply("OnDelete", stringOnDelete);
    apply("OnUpdate", stringOnUpdate);
    stringDescription = PMXml::getLongText(e, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(e, QStringLiteral("Annotation"), stringAnnotation);
    // Pairs are made on the line itself and wait there for doUpgrade. A child that is no pair,
    // point or text handle and that PMUses does not take is logged and dropped, and the load still
    // succeeds.
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("ColumnRef") || tag == QLatin1String("columnref"))
            getNewRefExpression()->doLoad(&child);
        else if (tag == QLatin1String("point") || tag == QLatin1String("TextHandle") || tag == QLatin1String("texthandle"))
            continue;
        else if (!PMUses::doLoad(child, this))
            qDebug("[%s][%d] Unknown XML element discarded (%s)", "PMReference", __LINE__, qPrintable(tag));
    }
    return true;
}

void PMReference::doPostLoad(bool pasted)
{
    DLine::doPostLoad(pasted);
    // Comes before getKey, which reads the used-by list and can find a key only once the links are
    // in place.
    PMUses::doResolve(this, getModel(), "PMReference", __LINE__);
    PMKey* key = getKey();
    if (!key) {
        // A line about to be made from a relationship may lack its key at this point, so that case
        // is not logged.
        if (!pendingRelationship)
            qDebug("PMReference %s doesn't have atached key. Column key update won't work!", qPrintable(getName()));
    } else if (!key->getForeign()) {
        ExceptionHandler::instance()->AssertFailed(
            "PMReference", __LINE__, "PMReference::doPostLoad0", "pkey->getForeign()", 0);
    } else {
        for (MVCModel* pair : key->getRefExpressionColumns())
            static_cast<PMRefExpression*>(pair)->doPostLoad(pasted);
        // The pairs are complete: their columns take the key's marks.
        key->setForeign(true);
    }
    if (pendingRelationship)
        doPostLoad(pendingRelationship);
}

// ---- dependencies, HTML and the logical model -------------------------------------------------------------

QTreeWidgetItem* PMReference::getDependencies(QTreeWidgetItem* item)
{
    // The object's address as text marks its tree node. Meeting it further up means the walk came
    // back to this line, and null ends that branch; without this, tables and lines that form a
    // circle would be walked without end.
    const QString identity = QString::number(qintptr(this));
    for (QTreeWidgetItem* up = item; up; up = up->parent()) {
        if (up->text(2) == identity)
            return nullptr;
    }
    QTreeWidgetItem* node = new QTreeWidgetItem(item);
    node->setText(0, getName());
    node->setText(1, QString::fromLatin1(metaObject()->className()));
    // Must be set before the tables are asked below: this node is then an ancestor, and the search
    // above finds it by this column.
    node->setText(2, identity);
    node->setText(3, QString::number(getOID()));
    node->setIcon(0, getIcon());
    if (PMTableBase* parent = getParentTableObject())
        parent->getDependencies(node);
    if (PMTableBase* child = getChildTableObject())
        child->getDependencies(node);
    return node;
}

QString PMReference::getExportDescription(MVCExportHTML*)
{
    const auto escape = &MVCExportHTML::escape;
    return PMHtml::getDetails(getDescription(),
        {{QStringLiteral("Child Table"), escape(getChildTable())}, {QStringLiteral("Parent Table"), escape(getParentTable())},
            {QStringLiteral("On Delete"), escape(getOnDelete())}, {QStringLiteral("On Update"), escape(getOnUpdate())},
            {QStringLiteral("Match"), escape(getMatch())}});
}

// The logical-model conversion is in the source file of the class with the suffix "Logical".

// ---- validation -------------------------------------------------------------------------------------

void PMReference::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMReference"), level, list);
}

void PMReference::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMModel* model = getModel();
    PMValidator validator(this, model, path);
    validator.check(QStringLiteral("Reference name missing"), getName().isEmpty());
    validator.check(QStringLiteral("Reference code missing"), getCode().isEmpty());
    validator.check(QStringLiteral("Reference comment missing"), getComment().isEmpty());
    validator.check(QStringLiteral("Reference description missing"), getDescription().isEmpty());
    validator.checkDuplicates(model, QStringLiteral("Reference name duplicate"), QStringLiteral("Reference code duplicate"));
    // The two tables come from the glued ends, so a line left loose at one end is reported here
    // even if it has a key.
    validator.check(QStringLiteral("Reference child table missing"), !getChildTableObject());
    validator.check(QStringLiteral("Reference parent table missing"), !getParentTableObject());
    MVCModel::doValidate(kind, path);
}
