// Reverse engineering of a live database into the model: the command, the create requests of the
// workers handled in the GUI thread, the end of each kind and of the run, cancelling, and the row
// layout of the boxes it places. The threads are PMThreadControl and PMThreadReverse; the name
// lists and the references come from the catalog services (PMModelCatalog.cpp).
#include "PMModel.h"

#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "MVCEditor.h"
#include "ModalSeam.h"
#include "ODBCMessage.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMReverseEvents.h"
#include "PMReverseLayout.h"
#include "PMReverseState.h"
#include "PMSequence.h"
#include "PMTableNormal.h"
#include "PMThreadControl.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "SQLConnection.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QSet>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

const QString info = QStringLiteral("INFO");
const QString warning = QStringLiteral("WARNING");
const QString error = QStringLiteral("ERROR");

// The progress label and the count suffix of each kind, in ObjectType order.
struct KindTexts
{
    const char* progress;
    const char* loaded;
};
const KindTexts kindTexts[PMReverseState::kinds] = {
    {QT_TRANSLATE_NOOP("PMModel", "Loading table information..."), QT_TRANSLATE_NOOP("PMModel", " tables loaded")},
    {QT_TRANSLATE_NOOP("PMModel", "Loading view information..."), QT_TRANSLATE_NOOP("PMModel", " views loaded")},
    {QT_TRANSLATE_NOOP("PMModel", "Loading procedure information..."),
        QT_TRANSLATE_NOOP("PMModel", " procedures loaded ")},
    {QT_TRANSLATE_NOOP("PMModel", "Loading function information..."),
        QT_TRANSLATE_NOOP("PMModel", " functions loaded ")},
    {QT_TRANSLATE_NOOP("PMModel", "Loading sequence information..."),
        QT_TRANSLATE_NOOP("PMModel", " sequences loaded ")},
    {QT_TRANSLATE_NOOP("PMModel", "Loading trigger information..."),
        QT_TRANSLATE_NOOP("PMModel", " triggers loaded ")},
    {QT_TRANSLATE_NOOP("PMModel", "Loading domain information..."), QT_TRANSLATE_NOOP("PMModel", " domains loaded ")},
};

// Since a run last painted its diagram (doReverseCreate); shared by the runs of every model,
// which changes no more than when one of them paints.
QElapsedTimer& sincePaint()
{
    static QElapsedTimer timer;
    return timer;
}

// The kind that follows each kind: domains, tables, views, procedures, functions, sequences,
// triggers, then the end.
ObjectType nextKind(ObjectType kind)
{
    switch (kind) {
    case objectTypeDomain:
        return objectTypeTable;
    case objectTypeTable:
        return objectTypeView;
    case objectTypeView:
        return objectTypeProcedure;
    case objectTypeProcedure:
        return objectTypeFunction;
    case objectTypeFunction:
        return objectTypeSequence;
    case objectTypeSequence:
        return objectTypeTrigger;
    case objectTypeTrigger:
    case objectTypeEnd:
        break;
    }
    return objectTypeEnd;
}

// Lets a new schema object read itself from the catalog; true when it did, or when the dialect
// made none.
template<typename Object> bool readObject(Object* object, OdixConnection* connection, const QString& name)
{
    return !object || object->doLoad(connection, name);
}

// A page of the selection dialog.
struct Page
{
    ObjectType kind;
    bool (PMModel::*supported)();
    QStringList (PMModel::*names)(OdixConnection*);
    const char* icon;
    const char* label;
};

} // namespace

bool PMModel::getIsProductOf(const QString& database, const QString& dbms)
{
    auto letters = [](const QString& text) {
        QString out;
        for (const QChar c : text)
            if (c.isLetterOrNumber())
                out += c.toLower();
        return out;
    };
    QString model = letters(database);
    const QString product = letters(dbms);
    if (model.isEmpty() || product.isEmpty())
        return true;
    if (model == QLatin1String("mssql"))
        model = QStringLiteral("sqlserver");
    if (model == QLatin1String("mysql") && product.contains(QLatin1String("mariadb")))
        return true;
    return product.contains(model) || model.contains(product);
}

bool PMModel::slotReverseEngineer()
{
    PMReverseState& state = *reverseState;
    if (state.running) {
        doMessageGeneral(warning, tr("Reverse engineering is already running."));
        return false;
    }
    emit signalOutputReverseClear();
    emit signalOutputReverseShow();
    QObject* holder = parent();
    if (!holder) {
        emit signalMessageReverse(error, tr("No parent (and no data connection)."));
        return false;
    }
    auto* project = qobject_cast<SQLConnection*>(holder);
    if (!project) {
        emit signalMessageReverse(error, tr("Parent does not have data connection capabilities. Use a Project!"));
        return false;
    }
    state.connection = project->getConnection();
    if (!state.connection || !state.connection->getIsConnected()) {
        project->slotConnect(nullptr);
        state.connection = project->getConnection();
        if (!state.connection || !state.connection->getIsConnected()) {
            emit signalMessageReverse(error, tr("Please connect first."));
            return false;
        }
    }

    static const Page pages[] = {
        {objectTypeTable, nullptr, &PMModel::getTableNames, ":/Table16x16.png", QT_TR_NOOP("Tables")},
        {objectTypeView, &PMModel::getSupportsViews, &PMModel::getViewNames, ":/View16x16.png", QT_TR_NOOP("Views")},
        {objectTypeProcedure, &PMModel::getSupportsProcedures, &PMModel::getProcedureNames, ":/Procedure16x16.png",
            QT_TR_NOOP("Procedures")},
        {objectTypeFunction, &PMModel::getSupportsFunctions, &PMModel::getFunctionNames, ":/Function16x16.png",
            QT_TR_NOOP("Functions")},
        {objectTypeSequence, &PMModel::getSupportsSequences, &PMModel::getSequenceNames, ":/Sequence16x16.png",
            QT_TR_NOOP("Sequences")},
        {objectTypeTrigger, &PMModel::getSupportsTriggers, &PMModel::getTriggerNames, ":/Trigger16x16.png",
            QT_TR_NOOP("Triggers")},
        {objectTypeDomain, &PMModel::getSupportsDomains, &PMModel::getDomainNames, ":/Domain_pm_16x16.png",
            QT_TR_NOOP("Domains")},
    };
    // The names of each page, read with the dialect's catalog queries. A query that fails leaves
    // its diagnostics with the connection's environment (and on the ODBC page).
    QStringList names[PMReverseState::kinds];
    bool listed[PMReverseState::kinds] = {};
    QStringList failed;
    QString firstError;
    int errors = 0;
    QMetaObject::Connection listener;
    if (OdixEnvironment* environment = state.connection->getOdixEnvironment())
        listener = connect(environment, &OdixEnvironment::signalMessage, this, [&](ODBCMessage* message) {
            if (!message || message->nType != ODBCMessage::Error)
                return;
            ++errors;
            if (firstError.isEmpty() && message->pszMessage)
                firstError = QString::fromUtf8(message->pszMessage);
        });
    int asked = 0;
    doReverseListBegin(state.connection);
    for (const Page& page : pages) {
        if (page.supported && !(this->*page.supported)())
            continue;
        const int before = errors;
        names[page.kind] = (this->*page.names)(state.connection);
        listed[page.kind] = true;
        ++asked;
        if (errors > before)
            failed << tr(page.label);
    }
    doReverseListEnd();
    QObject::disconnect(listener);
    const QString product
        = (state.connection->getDBMSName() + QLatin1Char(' ') + state.connection->getDBMSVersion()).trimmed();
    if (asked > 0 && failed.size() == asked) {
        // Nothing could be listed: an empty selection would only hide why.
        QString text = tr("The data source \"%1\" did not answer the catalog queries that a %2 model "
                          "reads its objects with: %3 could not be listed.")
                           .arg(state.connection->getDataSourceName(), getDatabaseType(),
                               failed.join(QStringLiteral(", ")));
        if (!getIsProductOf(getDatabaseType(), state.connection->getDBMSName()))
            text += QStringLiteral("\n\n")
                + tr("The data source is %1, not %2: reverse engineer it into a model of "
                     "its own product, or connect the project to a %2 data source.")
                      .arg(product, getDatabaseType());
        else
            text += QStringLiteral("\n\n") + tr("The data source is %1.").arg(product);
        if (!firstError.isEmpty())
            text += QStringLiteral("\n\n") + tr("The first error: %1").arg(firstError);
        emit signalMessageReverse(error, text);
        ModalSeam::warning(getEditor(), getDatabaseType() + tr(" Reverse Engineering"), text);
        return false;
    }
    for (const QString& label : std::as_const(failed))
        emit signalMessageReverse(
            warning, tr("%1 could not be listed on %2; see the ODBC page.").arg(label, product));

    auto dialog = std::make_unique<FGWTabDialog>(nullptr, "ReverseEngineer", true);
    dialog->setWindowTitle(getDatabaseType() + tr(" Reverse Engineering"));
    dialog->setCancelButton();
    FGWMultiSelect* selectors[PMReverseState::kinds] = {};
    bool systemNames = false;
    for (const Page& page : pages) {
        if (!listed[page.kind])
            continue;
        const QString icon = QString::fromLatin1(page.icon);
        for (const QString& name : std::as_const(names[page.kind]))
            systemNames = systemNames || getIsSystemName(name);
        auto* selector = new FGWMultiSelect(dialog.get(), names[page.kind], QPixmap(icon));
        dialog->addTab(selector, QIcon(icon), tr(page.label));
        selectors[page.kind] = selector;
    }
    // The server's own objects are listed only when asked for; what was selected stays selected.
    if (systemNames) {
        auto* showSystem = new QCheckBox(tr("Show system objects"), dialog.get());
        showSystem->setObjectName(QStringLiteral("ShowSystemObjects"));
        if (auto* layout = qobject_cast<QBoxLayout*>(dialog->layout()))
            layout->insertWidget(1, showSystem);
        auto showNames = [this, &selectors, &names](bool all) {
            for (int kind = 0; kind < PMReverseState::kinds; ++kind) {
                FGWMultiSelect* selector = selectors[kind];
                if (!selector)
                    continue;
                const QStringList selected = selector->getSelected();
                QStringList shown;
                for (const QString& name : std::as_const(names[kind])) {
                    if (all || !getIsSystemName(name))
                        shown << name;
                }
                selector->updateItems(shown);
                for (int row = 0; row < selector->count(); ++row)
                    selector->item(row)->setSelected(selected.contains(selector->item(row)->text()));
            }
        };
        showNames(false);
        connect(showSystem, &QCheckBox::toggled, dialog.get(), showNames);
    }
    if (ModalSeam::exec(dialog.get()) != QDialog::Accepted)
        return false;
    for (int kind = 0; kind < PMReverseState::kinds; ++kind) {
        if (selectors[kind])
            state.selected[kind] = selectors[kind]->getSelected();
    }
    dialog.reset();
    if (!doReverseAskHeld())
        return false;
    state.made.clear();
    doMessageGeneral(info, tr("Reverse engineer start..."));

    doReversePrepareLayout();
    if (!state.painter) {
        // Text is measured on an image of its own: Qt paints on a widget only while it repaints.
        state.painterDevice = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        state.painter = new QPainter(&state.painterDevice);
        if (DDiagramEditorCanvas* canvas = getEditorContainer())
            state.painter->scale(canvas->nZoom, canvas->nZoom);
    }
    state.objects.clear();
    for (int kind = 0; kind < PMReverseState::kinds; ++kind)
        state.objects.insert(ObjectType(kind), state.selected[kind]);
    for (int kind = 0; kind < PMReverseState::kinds; ++kind) {
        auto* progress = new QProgressDialog(tr(kindTexts[kind].progress), tr("Cancel"), 0,
            int(state.selected[kind].size()), getEditor(), Qt::WindowFlags());
        progress->setMinimumDuration(0);
        progress->setAutoReset(false);
        progress->setAutoClose(false);
        // Shown when its kind creates its first object, not by the dialog's own timer.
        progress->reset();
        connect(progress, &QProgressDialog::canceled, this, &PMModel::cancel);
        state.progress[kind] = progress;
        state.counters[kind] = 0;
    }
    if (!state.controlThread)
        state.controlThread = new PMThreadControl(this);
    doReverseBegin(state.connection);
    blockContentsChanged = true;
    state.running = true;
    state.halted = false;
    state.controlThread->doStart(state.objects);
    return true;
}

bool PMModel::cancel()
{
    PMReverseState& state = *reverseState;
    if (!state.running || state.halted)
        return true;
    state.halted = true;
    state.cancelling = true;
    if (!state.controlThread->stop())
        doMessageGeneral(error, tr("Reverse engineering could not be stopped."));
    // What the stopped worker posted is handled now, in order: its last create request, if any,
    // then its kind's end (the count line and, for tables, the references made so far). The end of
    // the run stays queued and ends the run from the event loop.
    QCoreApplication::sendPostedEvents(this, PMReverseEventType::createObject);
    for (int kind = 0; kind < PMReverseState::kinds; ++kind)
        QCoreApplication::sendPostedEvents(this, PMReverseEventType::finishedOf(kind));
    doReverseCleanUp();
    doMessageGeneral(warning, tr("Reverse engineer halted before complete"));
    state.cancelling = false;
    if (state.doneWaiting)
        doReverseDone();
    return true;
}

void PMModel::customEvent(QEvent* event)
{
    const int type = event->type();
    if (type >= PMReverseEventType::finishedTable && type <= PMReverseEventType::doneAll)
        pmReceivedReverseEvent(event);
    if (type == PMReverseEventType::createObject) {
        auto* request = static_cast<CreateObjectEvent*>(event);
        PMReverseState& state = *reverseState;
        ++state.requests;
        if (state.running)
            doReverseCreate(request);
        // This request is among the events posted so far; its worker posts the next one only
        // once it is answered.
        if (state.controlThread)
            state.postsSeen = state.controlThread->getPosted();
        request->doAnswer();
        doReverseCreateMore();
        return;
    }
    const ObjectType finished = PMReverseEventType::kindOfFinished(type);
    if (finished != objectTypeEnd) {
        if (reverseState->running)
            doReverseFinished(finished);
        return;
    }
    if (type == PMReverseEventType::doneAll) {
        if (reverseState->running)
            doReverseDone();
        return;
    }
    DDiagram::customEvent(event);
}

void PMModel::doReverseCreate(CreateObjectEvent* request)
{
    PMReverseState& state = *reverseState;
    const ObjectType kind = request->getKind();
    const QString name = request->getName();
    if (kind < objectTypeTable || kind > objectTypeDomain)
        return;
    emit signalMessageReverse(info, name);
    if (state.cursorX > state.wrapWidth) {
        state.cursorX = state.margin;
        state.cursorY = state.nextRowY;
    }
    ++state.counters[kind];
    // A kind's first and last objects move its bar, and the others at most every 50 ms: each move
    // paints the dialog.
    if (QProgressDialog* progress = state.progress[kind];
        progress && (state.counters[kind] == 1 || state.counters[kind] >= progress->maximum()
            || !state.progressMoved.isValid() || state.progressMoved.elapsed() >= 50)) {
        progress->setValue(state.counters[kind]);
        state.progressMoved.start();
    }
    const QPoint at(state.cursorX, state.cursorY);
    bool read = true;
    bool empty = false;
    DObject* box = nullptr;
    const QPointer<MVCModel> held = state.held[kind].value(name);
    if (held) {
        // Read again in place: its box, if any, stays where it is.
        read = doReverseReadHeld(kind, held, name, &empty);
        if (auto* heldBox = qobject_cast<DObject*>(held.data()); heldBox && state.painter)
            heldBox->doAdjustToText(state.painter);
    } else {
        switch (kind) {
        case objectTypeTable:
            if (PMTableBase* table = getNewTableReverse(at, name)) {
                read = table->doLoad(state.connection, name);
                // A derived table may hold no column of its own.
                empty = table->inherits("PMTableNormal") && table->getColumnNames(0).isEmpty();
                box = table;
            }
            break;
        case objectTypeView:
            if (PMView* view = getNewView(at)) {
                read = view->doLoad(state.connection, name);
                empty = view->getColumns().isEmpty();
                box = view;
            }
            break;
        case objectTypeProcedure:
            read = readObject(getNewProcedure(), state.connection, name);
            break;
        case objectTypeFunction:
            read = readObject(getNewFunction(), state.connection, name);
            break;
        case objectTypeSequence:
            read = readObject(getNewSequence(), state.connection, name);
            break;
        case objectTypeTrigger:
            read = readObject(getNewTrigger(), state.connection, name);
            break;
        case objectTypeDomain:
            read = readObject(getNewDomain(), state.connection, name);
            break;
        case objectTypeEnd:
            break;
        }
    }
    if (!read)
        emit signalMessageReverse(error, tr("Could not read %1 from the catalog.").arg(name));
    else if (empty)
        emit signalMessageReverse(warning, tr("%1: the catalog gives no columns.").arg(name));
    if (box) {
        if (state.painter)
            box->doAdjustToText(state.painter);
        doReversePlace(box->boundingRect());
        state.made << box;
    }
    // While boxes come, the diagram is painted at most every 50 ms: a paint walks every object of
    // the diagram, so that a paint after each box made the run grow with the square of its size.
    // The end of the run paints it whole (doReverseCleanUp).
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        QElapsedTimer& since = sincePaint();
        if (!since.isValid() || since.elapsed() >= 50) {
            canvas->setUpdatesEnabled(true);
            canvas->repaint();
            since.start();
        }
        canvas->setUpdatesEnabled(false);
    }
}

void PMModel::doReverseCreateMore()
{
    PMReverseState& state = *reverseState;
    if (state.takingMore || !state.controlThread)
        return;
    // The next request comes as soon as the worker has seen its answer; it is handled here while
    // the slice lasts. The wait for it is bounded by the slice, and a post that is no request
    // (the end of a kind) ends the slice: the event loop delivers it in its turn.
    constexpr int sliceMs = 50;
    state.takingMore = true;
    QElapsedTimer slice;
    slice.start();
    while (state.running && !state.halted && slice.elapsed() < sliceMs) {
        if (!state.controlThread->waitPosted(state.postsSeen, int(sliceMs - slice.elapsed())))
            break;
        const int handled = state.requests;
        QCoreApplication::sendPostedEvents(this, PMReverseEventType::createObject);
        if (state.requests == handled)
            break;
    }
    state.takingMore = false;
}

void PMModel::doReverseFinished(ObjectType kind)
{
    PMReverseState& state = *reverseState;
    // A kind that made one object says so by its name alone.
    if (state.counters[kind] > 1)
        emit signalMessageReverse(info, QString::number(state.counters[kind]) + tr(kindTexts[kind].loaded));
    if (QProgressDialog* progress = state.progress[kind])
        progress->deleteLater();
    state.progress[kind] = nullptr;
    if (kind == objectTypeTable && !state.selected[objectTypeTable].isEmpty())
        doLoadReferences(state.connection, state.objects.value(objectTypeTable));
    if (state.controlThread)
        state.controlThread->go(nextKind(kind));
}

void PMModel::doReverseDone()
{
    PMReverseState& state = *reverseState;
    state.doneWaiting = state.cancelling;
    if (state.cancelling)
        return;
    if (state.controlThread && !state.controlThread->stop())
        doMessageGeneral(error, tr("Reverse engineering could not be stopped."));
    doReverseCleanUp();
    state.running = false;
    state.halted = false;
    doMessageGeneral(info, tr("Reverse engineer done."));
}

namespace {

// The boxes that a run made for its tables and views, in the order they were made (the boxes of
// objects it read again in place stay where they are), laid out again with their final sizes (their columns
// may have come after they were placed): rows that do not overlap, from where the run placed its first box,
// clear of every other box (drawn, moved or laid out by an earlier run since); where they would touch one,
// the rows go below all of them. The next run goes on after the last box.
void layOutRun(PMModel* model, PMReverseState& state)
{
    QSet<DObject*> made;
    for (const QPointer<DObject>& box : std::as_const(state.made))
        if (box)
            made.insert(box.data());
    state.made.clear();
    if (made.isEmpty())
        return;
    QList<DObject*> boxes;
    QList<QSize> sizes;
    QList<QRect> others;
    for (DObject* object : model->getObjects()) {
        const bool box = object->inherits("PMTableBase") || object->inherits("PMView");
        if (box && made.contains(object)) {
            if (state.painter)
                object->doAdjustToText(state.painter);
            boxes << object;
            sizes << object->boundingRect().size();
        } else if (box) {
            others << object->boundingRect();
        }
    }
    if (boxes.isEmpty())
        return;
    const int gap = state.margin;
    // The run starts where its first box was placed: below what the model held, or going on in
    // the last row of an earlier run, whose boxes count for that row's height.
    const QPoint start = boxes.first()->boundingRect().topLeft();
    int rowHeight = 0;
    for (const QRect& other : others)
        if (other.top() == start.y() && other.left() < start.x())
            rowHeight = qMax(rowHeight, other.height());
    QList<QPoint> places = PMReverseLayout::getPlaces(sizes, gap, start.y(), nullptr, start.x(), rowHeight);
    const auto touchesOther = [&]() {
        for (int i = 0; i < places.size(); ++i) {
            const QRect around = QRect(places.at(i), sizes.at(i)).adjusted(1 - gap, 1 - gap, gap - 1, gap - 1);
            for (const QRect& other : std::as_const(others))
                if (around.intersects(other))
                    return true;
        }
        return false;
    };
    if (touchesOther()) {
        int below = gap;
        for (const QRect& other : std::as_const(others))
            below = qMax(below, other.bottom() + 1 + gap);
        places = PMReverseLayout::getPlaces(sizes, gap, below);
    }
    for (int i = 0; i < boxes.size(); ++i) {
        DObject* box = boxes.at(i);
        const QPoint delta = places.at(i) - box->boundingRect().topLeft();
        if (delta.isNull())
            continue;
        // Moved as a drag moves it, so that the lines glued to it follow.
        box->start(box->connector());
        box->step(delta);
        box->stop();
    }
    // The next run goes on after the last box, and its next row below every box.
    const QRect last = boxes.last()->boundingRect();
    state.cursorX = last.right() + 1 + gap;
    state.cursorY = last.top();
    state.nextRowY = gap;
    for (DObject* box : std::as_const(boxes))
        state.nextRowY = qMax(state.nextRowY, box->boundingRect().bottom() + 1 + gap);
    for (const QRect& other : std::as_const(others))
        state.nextRowY = qMax(state.nextRowY, other.bottom() + 1 + gap);
}

// Whether a model file can keep the character: control characters but tab, line feed and
// carriage return cannot be written in XML, nor U+FFFE and U+FFFF.
bool isKeptInFile(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// The text with each character that a model file cannot keep written as \xNN (\uNNNN), or empty
// when it has none.
QString visibleIfNotKept(const QString& text)
{
    // Almost every text has none: those are told by their UTF-16 units alone (a unit below 0x20
    // or U+FFFE, U+FFFF; a surrogate is never one of them) without building anything.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF;
        }))
        return QString();
    QString out;
    bool changed = false;
    for (char32_t c : text.toUcs4()) {
        if (isKeptInFile(c)) {
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        changed = true;
        out += c <= 0xFF ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                         : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    }
    return changed ? out : QString();
}

} // namespace

void PMModel::doReportNotKept()
{
    for (MVCModel* object : getModels(QString(), QString(), QString(), -1)) {
        const QString name = visibleIfNotKept(object->getName());
        const QString comment = visibleIfNotKept(object->getComment());
        if (name.isEmpty() && comment.isEmpty())
            continue;
        // A table's column, key or index is named with its table.
        QString owner;
        for (MVCModel* up = object->getParent(); up && up != this; up = up->getParent()) {
            if (up->inherits("PMTableBase") || up->inherits("PMView")) {
                const QString shown = visibleIfNotKept(up->getName());
                owner = (shown.isEmpty() ? up->getName() : shown) + QLatin1Char('.');
                break;
            }
        }
        const QString shown = owner + (name.isEmpty() ? object->getName() : name);
        if (!name.isEmpty())
            emit signalMessageReverse(warning,
                tr("%1: the name holds control characters, which a model file cannot hold: saving the model "
                   "leaves them out")
                    .arg(shown));
        if (!comment.isEmpty())
            emit signalMessageReverse(warning,
                tr("%1: the comment \"%2\" holds control characters, which a model file cannot hold: saving "
                   "the "
                   "model leaves them out")
                    .arg(shown, comment));
    }
}

void PMModel::doReverseCleanUp()
{
    PMReverseState& state = *reverseState;
    // A run that read nothing (every chosen object skipped, or none chosen) leaves the model as it
    // was, unless the dialect's end of the run named it.
    const QString nameBefore = getName();
    doReverseEnd();
    bool changed = getName() != nameBefore;
    for (const int counter : state.counters)
        changed = changed || counter > 0;
    doReportNotKept();
    layOutRun(this, state);
    for (auto& held : state.held)
        held.clear();
    delete state.painter;
    state.painter = nullptr;
    state.painterDevice = QImage();
    for (QPointer<QProgressDialog>& progress : state.progress) {
        if (progress)
            progress->deleteLater();
        progress = nullptr;
    }
    for (int& counter : state.counters)
        counter = 0;
    blockContentsChanged = false;
    sincePaint().invalidate();
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        canvas->setUpdatesEnabled(true);
        canvas->setSize();
        canvas->ensurePages();
        update();
    }
    if (changed)
        setModified(true);
}

void PMModel::doReverseListBegin(OdixConnection*)
{ }

void PMModel::doReverseListEnd()
{ }

void PMModel::doReverseBegin(OdixConnection*)
{ }

void PMModel::doReverseEnd()
{ }

PMTableBase* PMModel::getNewTableReverse(const QPoint& pos, const QString&)
{
    return getNewTable(pos);
}

void PMModel::doReversePrepareLayout()
{
    PMReverseState& state = *reverseState;
    const bool holdsBoxes = !getModels(QString(), QString(), QStringLiteral("PMTableBase"), 1).empty()
        || !getModels(QString(), QString(), QStringLiteral("PMView"), 1).empty();
    if (!holdsBoxes) {
        state.cursorX = state.cursorY = state.nextRowY = state.margin;
        return;
    }
    if (state.nextRowY != state.margin)
        return; // an earlier run of this model placed boxes: its rows go on
    int below = state.margin;
    if (DDiagramEditorCanvas* canvas = getEditorContainer()) {
        below = canvas->getSize().height();
    } else {
        // Without an editor, the first row goes below the lowest box.
        for (DObject* object : getObjects())
            below = qMax(below, object->boundingRect().bottom() + 1 + state.margin);
    }
    state.cursorY = state.nextRowY = below;
}

void PMModel::doReversePlace(const QRect& box)
{
    PMReverseState& state = *reverseState;
    state.lastRect = box;
    state.cursorX += box.width() + state.margin;
    state.nextRowY = qMax(state.nextRowY, box.bottom() + 1 + state.margin);
}
