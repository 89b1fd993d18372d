/*
 * Models a view as a box on the diagram, holding its SELECT text, the names of its tables and its
 * columns as child objects. Setting the definition is the central step: with parsing on, it
 * replaces tables and columns from the text and then formats the text. Loading a file that stored
 * those parts bypasses this step. Painting, sizing, saving and the HTML page all read the same
 * lists, and doPaint and doAdjustToText must agree on the row layout.
 */
#include "PMView.h"

#include "DPropertyXml.h"
#include "FGWReport.h"
#include "FGWSettings.h"
#include "MVCExportHTML.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PMExportFiles.h"
#include "PMModel.h"
#include "PMObjectParts.h"
#include "PMPropView.h"
#include "PMUses.h"
#include "PMValidationPresets.h"
#include "PMViewColumn.h"
#include "PMViewSql.h"
#include "PMXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QPainter>
#include <QtDebug>

namespace {

const QString iconKey = QStringLiteral("viewIcon");

// A column or table as one row of the box: an expression or a join read from a definition may
// run over several lines, which the row shows as one, its white space as single blanks.
QString getRowText(const QString& text)
{
    return text.simplified();
}

// What a column keeps across a new parse of the definition.
struct ColumnNotes
{
    QString comment;
    QString description;
    QString annotation;
};

} // namespace

PMView::PMView(const QPoint& position, PMModel* model, const char* name)
    : DRectangle(position, model, name)
{
    setCreateSQLCreate(true);
    setCreateSQLDropDefault(false);
    setIsCreateSQLCreateManual(false);
    setIsCreateSQLDropManual(false);
    if (model) {
        // The model's option is read only at creation; afterwards the view has its own flag, which
        // setParse changes.
        bParse = (model->getCreateOption() & PMModel::createParseDefinition) != 0;
        setHighlight(model->getHighlight());
    }
    // The constructor caches the picture under the same key that getIcon looks up, one key for all
    // views.
    PMObjectParts::doCacheIcon(iconKey, ":/View16x16.png");
}

PMView::~PMView() = default;

QPixmap PMView::getIcon() const
{
    return PMObjectParts::getCachedIcon(iconKey);
}

QWidget* PMView::getPropertiesWidget(QWidget* parent)
{
    return new PMPropView(this, parent);
}

PMModel* PMView::getModel()
{
    return static_cast<PMModel*>(getParent("PMModel"));
}

void PMView::doLoadDefaults()
{
    FGWSettings settings;
    const QString prefix = QStringLiteral("/Farrowgate/PM/Defaults/View/");
    setPen(settings.readLinePrefEntry(prefix, QPen(QColor(QStringLiteral("#0000ff")))));
    setBrush(settings.readFillPrefEntry(prefix, QBrush(Qt::white, Qt::SolidPattern)));
    setDefaultsLoaded(true);
}

// ---- data -------------------------------------------------------------------------------------------

void PMView::setTables(const QStringList& names)
{
    // Neither the definition nor the columns follow this list, and the next setDef with parsing on
    // replaces it.
    listTables = names;
}

QStringList PMView::getTables()
{
    return listTables;
}

// Children of other classes are skipped, and the order of the children is the order of the
// columns. The pointers become invalid as soon as doReplaceColumns runs.
QList<PMViewColumn*> PMView::getColumnObjects()
{
    QList<PMViewColumn*> columns;
    for (MVCModel* child : getChildren()) {
        if (PMViewColumn* column = qobject_cast<PMViewColumn*>(child))
            columns.append(column);
    }
    return columns;
}

QStringList PMView::getColumns()
{
    QStringList names;
    for (PMViewColumn* column : getColumnObjects())
        names.append(column->getName());
    return names;
}

PMViewColumn* PMView::getNewColumn()
{
    PMViewColumn* column = new PMViewColumn(this, nullptr);
    // A column has no row of its own in the tree; it shares the view's.
    column->setListViewItem(getListViewItem());
    return column;
}

// Deletes the old columns and builds new ones, carrying the notes over by exact name. With old
// columns ID and NAME and new names ID and CITY, the new ID gets the old ID's notes, NAME's are
// dropped and CITY starts without any.
void PMView::doReplaceColumns(const QStringList& names)
{
    QHash<QString, ColumnNotes> notes;
    const QList<PMViewColumn*> old = getColumnObjects();
    for (PMViewColumn* column : old) {
        // Of several old columns with one name, the first supplies the notes, and each new column
        // of that name receives them.
        if (!notes.contains(column->getName()))
            notes.insert(column->getName(), {column->getComment(), column->getDescription(), column->getAnnotation()});
    }
    // The notes have to be copied before this point, since the column objects end here.
    qDeleteAll(old);
    for (const QString& name : names) {
        PMViewColumn* column = getNewColumn();
        column->setName(name);
        const auto kept = notes.constFind(name);
        if (kept == notes.constEnd())
            continue;
        column->setComment(kept->comment);
        column->setDescription(kept->description);
        column->setAnnotation(kept->annotation);
    }
}

// Changes only the columns; the definition text stays as it was, even if it now lists others.
void PMView::setColumns(const QStringList& names)
{
    doReplaceColumns(names);
}

// Parsing works on the trimmed text before formatting; formatting then rewrites only the text and
// leaves the tables and columns found. With parsing off, the existing tables and columns stay.
void PMView::setDef(const QString& text)
{
    if (bParse)
        setDefWithParse(text);
    else
        stringDef = text.trimmed();
    setDefFormatted();
}

// Parses whatever the flag says and leaves the text unformatted; setDef adds the formatting.
// Earlier tables are dropped outright, while columns go through doReplaceColumns so that their
// notes survive.
void PMView::setDefWithParse(const QString& text)
{
    listTables.clear();
    stringDef = text.trimmed();
    QStringList columns;
    PMViewSql::getParsed(stringDef, &columns, &listTables);
    doReplaceColumns(columns);
}

void PMView::setDefFormatted()
{
    stringDef = PMViewSql::getFormatted(stringDef);
}

QString PMView::getDef()
{
    return stringDef;
}

void PMView::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMView::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

QString PMView::getDescription()
{
    return stringDescription;
}

QString PMView::getAnnotation()
{
    return stringAnnotation;
}

void PMView::setParse(bool on)
{
    // The present definition is not parsed again; the flag takes effect at the next setDef.
    bParse = on;
}

bool PMView::getParse()
{
    return bParse;
}

QTreeWidgetItem* PMView::getDependencies(QTreeWidgetItem* parent)
{
    return PMObjectParts::getDependencyRow(parent, this);
}

// ---- the model file --------------------------------------------------------------------------------

QDomElement PMView::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = DRectangle::doSave(doc, parent, selectedOnly);
    // Empty lists write no element at all. This matters on reading, where doLoad takes the
    // presence of "Tables" or "Columns" as the sign that the parts were stored.
    if (!listTables.isEmpty()) {
        QDomElement tables = doc->createElement(QStringLiteral("Tables"));
        for (const QString& name : std::as_const(listTables)) {
            QDomElement table = doc->createElement(QStringLiteral("Table"));
            table.setAttribute(QStringLiteral("Name"), name);
            tables.appendChild(table);
        }
        element.appendChild(tables);
    }
    const QList<PMViewColumn*> columns = getColumnObjects();
    if (!columns.isEmpty()) {
        QDomElement list = doc->createElement(QStringLiteral("Columns"));
        for (PMViewColumn* column : columns) {
            QDomElement entry = doc->createElement(QStringLiteral("Column"));
            entry.setAttribute(QStringLiteral("Name"), column->getName());
            if (!column->getComment().isEmpty())
                entry.setAttribute(QStringLiteral("Comment"), column->getComment());
            list.appendChild(entry);
        }
        element.appendChild(list);
    }
    // The text is written as stored, since setDef has already formatted it.
    PMObjectParts::setCData(doc, element, QStringLiteral("Definition"), stringDef);
    PMXml::setLongText(element, QStringLiteral("Description"), stringDescription);
    PMXml::setLongText(element, QStringLiteral("Annotation"), stringAnnotation);
    PMUses::doSave(doc, &element, this, getModel());
    return element;
}

bool PMView::doLoad(QDomElement* element)
{
    const bool result = DRectangle::doLoad(element);
    stringDescription = PMXml::getLongText(*element, QStringLiteral("Description"), stringDescription);
    stringAnnotation = PMXml::getLongText(*element, QStringLiteral("Annotation"), stringAnnotation);
    bool hasDefinition = false;
    bool hasParts = false;
    // Held back until the loop ends: the tables and columns may come after the definition, and
    // only then is it known whether the file stored them.
    QString definition;
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("Definition")) {
            bool found = false;
            const QString text = PMObjectParts::getCData(child, &found);
            // A "Definition" element without a CDATA section counts as no definition, so the view
            // keeps the text it has.
            if (found) {
                definition = text;
                hasDefinition = true;
            }
        } else if (tag == QLatin1String("Tables")) {
            hasParts = true;
            doLoadTables(&child);
        } else if (tag == QLatin1String("Columns")) {
            hasParts = true;
            doLoadColumns(&child);
        } else if (tag != QLatin1String("sink") && !PMUses::doLoad(child, this)) {
            qDebug("[%s][%d] Unknown XML element discarded (%s)", "PMView", __LINE__, qPrintable(tag));
        }
    }
    // The definition, its tables and its columns (with their comments) are kept as the file has
    // them, so that saving what was loaded writes the same bytes. Only a file that stored no
    // parts has them taken from the definition, as it was written then.
    if (hasDefinition) {
        // With stored parts the text is assigned directly, as setDef would format it and could
        // replace the columns just read. In the other case setDef still parses only if the view's
        // flag is on.
        if (hasParts)
            stringDef = definition;
        else
            setDef(definition);
    }
    return result;
}

bool PMView::doLoadTables(QDomElement* element)
{
    for (QDomElement table = element->firstChildElement(QStringLiteral("Table")); !table.isNull();
         table = table.nextSiblingElement(QStringLiteral("Table"))) {
        // An entry without the attribute is skipped, but one with an empty name is kept.
        if (table.hasAttribute(QStringLiteral("Name")))
            listTables.append(table.attribute(QStringLiteral("Name")));
    }
    return true;
}

bool PMView::doLoadColumns(QDomElement* element)
{
    for (QDomElement entry = element->firstChildElement(QStringLiteral("Column")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("Column"))) {
        if (!entry.hasAttribute(QStringLiteral("Name")))
            continue;
        // The new column becomes a child of the view, so file order turns into column order.
        PMViewColumn* column = getNewColumn();
        column->setName(entry.attribute(QStringLiteral("Name")));
        column->setComment(entry.attribute(QStringLiteral("Comment")));
    }
    return true;
}

void PMView::doPostLoad(bool pasted)
{
    DRectangle::doPostLoad(pasted);
    // Links the rules that doLoad kept from the "Uses" children.
    PMUses::doResolve(this, getModel(), "PMView", __LINE__);
}

// ---- reverse engineering ------------------------------------------------------------------------------

bool PMView::doLoad(OdixConnection* connection, const QString& name)
{
    QString catalog, schema, object;
    OdixStatement::getParsedFilter(name, &catalog, &schema, &object);
    // The catalog serves only the query below: schema "hr" and object "emp_v" give the name
    // "hr.emp_v", and without a schema the name is "emp_v".
    setName(schema.isEmpty() ? object : schema + QLatin1Char('.') + object);
    // A rectangle counts both edge pixels, so an offset of 49 makes the box 50 wide and 50 high.
    geometry.setRight(geometry.left() + 49);
    geometry.setBottom(geometry.top() + 49);
    // Name and size are already set when this returns false.
    if (!connection)
        return false;
    OdixStatement statement(connection);
    if (!ODBCSucceeded(statement.getColumns(catalog, schema, object, QString())))
        return false;
    QStringList names;
    while (ODBCSucceeded(statement.getFetch())) {
        // Field 4 of the ODBC column catalog is the column name.
        const QString column = statement.getColumnText(4);
        if (!column.isEmpty())
            names.append(column);
    }
    // Builds a definition from the catalog's columns: ID and NAME give "SELECT ID,", "NAME" and
    // "FROM" on three lines. The columns reach the view only through the parse in setDef, so with
    // parsing off it gets the text alone.
    setDef(QStringLiteral("SELECT ") + names.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM "));
    return true;
}

// ---- painting -----------------------------------------------------------------------------------------

bool PMView::getNameBand(QPainter* painter, NameBand* band)
{
    return getHeadingBand(painter, getAlign(), band);
}

// Draws the frame, the heading, one row per column, a dividing line and one row per table,
// stopping at the first row that does not fit.
void PMView::doPaint(QPainter* painter)
{
    const QRect box = boundingRect();
    const int left = box.left();
    const int top = box.top();
    const int right = box.right();
    const int bottom = box.bottom();
    // The row height is taken from the normal font, before the heading switches to bold;
    // doAdjustToText measures it likewise.
    const int line = painter->fontMetrics().height() + 2;
    // Round corners of one radius, an eighth of the shorter side, so that a long box's corners
    // do not reach into its rows.
    const QRect outline(left, top, right - left + 1, bottom - top + 1);
    // A box 80 wide and 160 high gets corners of radius 10.
    const qreal radius = qMin(outline.width(), outline.height()) / 8.0;
    painter->drawRoundedRect(outline, radius, radius, Qt::AbsoluteSize);
    painter->drawLine(left, top + line, right, top + line);
    // While the box is being moved, or when text is not shown, the frame and the heading line are
    // all that is drawn.
    if (paintMode == paintModeMoving || !getTextShown(painter))
        return;
    painter->setPen(getPenFont());
    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->drawText(getHeadingRect(box, line), getAlign(), getName());
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    // Rows that do not fit give one "+" just below the box.
    auto overflow = [&] {
        painter->drawText(QRect(QPoint(left, bottom), QPoint(right, bottom + line - 1)),
            Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("+"));
    };
    // This is the heading's slot, and each column moves down before it is drawn. With a top of 0
    // and a line of 16 the slot is 3 to 18, the first column 19 to 34 and the second 35 to 50; a
    // bottom of 40 leaves room for the first only and puts a "+" below.
    QRect row(QPoint(left + 2, top + 3), QPoint(right, top + line + 2));
    auto drawRow = [&](const QString& text) {
        painter->drawText(row, Qt::AlignLeft,
            painter->fontMetrics().elidedText(getRowText(text), Qt::ElideRight, row.width()));
    };
    for (PMViewColumn* column : getColumnObjects()) {
        row.translate(0, line);
        if (row.bottom() >= bottom) {
            overflow();
            return;
        }
        drawRow(column->getName());
    }
    // Moves to the first free slot under the columns. Without room for it, the dividing line and
    // the tables are left out.
    row.translate(0, line);
    if (row.bottom() >= bottom)
        return;
    painter->setPen(getPen());
    painter->drawLine(left, row.top(), right, row.top());
    row.translate(0, 3);
    painter->setPen(getPenFont());
    for (const QString& table : std::as_const(listTables)) {
        if (row.bottom() >= bottom) {
            overflow();
            return;
        }
        drawRow(table);
        // Here the move follows the drawing, because the row already stands in its slot when the
        // loop starts.
        row.translate(0, line);
    }
}

// Works out the size that shows all rows and resizes the box to it. It also stores the view's font
// with normal weight.
void PMView::doAdjustToText(QPainter* painter)
{
    painter->setPen(getPenFont());
    QFont font = getFont();
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    // The name is measured in bold, as it is painted; the rows are measured in normal weight.
    const int titleWidth = painter->fontMetrics().horizontalAdvance(getName());
    const int titleHeight = painter->fontMetrics().height();
    font.setWeight(QFont::Normal);
    setFont(font);
    painter->setFont(font);
    // The rows' height in the view's own font, as the painting lays them out.
    const int line = painter->fontMetrics().height() + 2;
    const QStringList columns = getColumns();
    int columnWidth = 1;
    for (const QString& name : columns)
        columnWidth = qMax(columnWidth, painter->fontMetrics().horizontalAdvance(getRowText(name)));
    int tableWidth = 1;
    for (const QString& name : std::as_const(listTables))
        tableWidth = qMax(tableWidth, painter->fontMetrics().horizontalAdvance(getRowText(name)));
    int width = titleWidth + 6;
    int height = titleHeight + 11;
    if (!isMinimized()) {
        // Rows count only when the box is not minimized. With a font height of 14 a row takes 16,
        // so two columns and one table need 14 + 11 + 3 * 16 = 73.
        width = qMax(titleWidth, qMax(columnWidth, tableWidth)) + 6;
        height += line * int(columns.size() + listTables.size());
    }
    const QRect box = boundingRect();
    // Resizes by a simulated drag of the bottom right handle. The step is the difference from the
    // present size: from 100 to 130 wide is +30, and a smaller target gives a negative step.
    handleStart(handleBottomRight);
    handleStep(handleBottomRight, QPoint(width - box.width(), height - box.height()));
    handleStop(handleBottomRight);
}

// ---- report, validation, page and property panel ----------------------------------------------------------

void PMView::doPrint(PMReport* report)
{
    PMObjectParts::doPrintHeading(report, getName());
    PMObjectParts::doPrintBlock(report, QStringLiteral("Comment:"), getComment());
    PMObjectParts::doPrintBlock(report, QStringLiteral("Definition:"), stringDef);
}

void PMView::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMView"), level, list);
}

void PMView::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    PMObjectParts::Checker checker(this, getModel(), path);
    checker.checkCommon(QStringLiteral("View"), stringDescription);
    // The text is trimmed when set, so a definition of blanks alone counts as missing as well.
    checker.check(QStringLiteral("View definition missing"), stringDef.isEmpty());
}

QString PMView::getExportDescription(MVCExportHTML* exporter, bool embedded)
{
    // The picture is rendered once; its size also goes into the page, so image and layout agree.
    const QPixmap picture = PMObjectParts::getPicture(this);
    const QSize box = picture.size();
    const QString pictureFile = PMExportFiles::getPictureFileName(exporter, this);
    // Both ways use the same file name: an embedded page gets the image registered under its link,
    // an exported page gets a file written.
    if (embedded) // the printed page finds the picture by its link, as the page writes it
        FGWReport::setImageResource(PMExportFiles::getLink(pictureFile), picture.toImage());
    else
        PMObjectParts::doSavePicture(exporter, pictureFile, picture); // a failure is not reported
    QString page = PMObjectParts::getPageStart(
        exporter, this, embedded, QStringLiteral("View"), stringAnnotation, stringDescription);
    page += QStringLiteral("       </DL>\n       <P>\n       <P>\n<div style=\"text-align: right;\"><img src=\"")
        + MVCExportHTML::escape(PMExportFiles::getLink(pictureFile))
        + QStringLiteral("\" title=\"\" alt=\"\" style=\"width: ") + QString::number(box.width())
        + QStringLiteral("px; height: ") + QString::number(box.height())
        + QStringLiteral("px;\" align=\"middle\"><br></div>\n       <HR>\n       <P>\n       <BR>\n")
        + PMObjectParts::getTableStart(QStringLiteral("View Structure"));
    // Names and comments are escaped because they may hold characters that mean something in HTML.
    for (PMViewColumn* column : getColumnObjects()) {
        page += QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>")
            + MVCExportHTML::escape(column->getName()) + QLatin1Char('\n');
        const QString comment = column->getComment().trimmed();
        // A comment of blanks alone adds no line under the column name.
        if (!comment.isEmpty()) {
            page += QStringLiteral("<BR> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")
                + MVCExportHTML::escape(comment) + QLatin1Char('\n');
        }
        page += QStringLiteral("</TD>\n</TR>\n");
    }
    page += QStringLiteral("       </TABLE>\n       <BR>\n");
    page += PMObjectParts::getDefinitionTable(QStringLiteral("View Definition"), getSQLCreate(false));
    return PMObjectParts::doPageEnd(exporter, this, page, embedded);
}

void PMView::getProperties(QDomDocument* doc)
{
    // The base has to run first, since the code is appended to the root element it provides.
    // slotApplyProperties reads the same "Code" element back.
    DRectangle::getProperties(doc);
    QDomElement code = doc->createElement(QStringLiteral("Code"));
    code.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
    code.setAttribute(QStringLiteral("value"), getCode());
    doc->documentElement().appendChild(code);
}

bool PMView::getFitsContent() const
{
    return true;
}

void PMView::slotApplyProperties(QString xml)
{
    QDomDocument doc(QStringLiteral("object"));
    doc.setContent(xml);
    // Both checks come before the base class applies anything, so a refused text leaves the view
    // unchanged.
    const QDomElement root = doc.documentElement();
    if (root.isNull()) {
        ModalSeam::warning(nullptr, tr("LMEntity"), tr("Invalid XML format.\nCould not find a document element.\n"));
        return;
    }
    if (root.tagName() != QLatin1String("properties")) {
        ModalSeam::warning(nullptr, tr("LMEntity"), tr("Invalid XML format.\n"));
        return;
    }
    // The box's own properties (name, colours, font, geometry) first, then the view's.
    DRectangle::slotApplyProperties(xml);
    // A "Definition" goes through setDef and so can renew the tables and columns as well; this
    // happens before the size is adjusted below.
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Code"))
            setCode(child.attribute(QStringLiteral("value")));
        else if (child.tagName() == QLatin1String("Definition"))
            setDef(child.attribute(QStringLiteral("value")));
    }
    // A new place keeps the size; a new size is the user's own.
    if (DPropertyXml::changesContent(root))
        doContentChanged();
    // The repaint comes last, when name, text and size are final.
    if (PMModel* model = getModel())
        model->update();
}
