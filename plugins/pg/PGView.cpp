/*
 * Writes the CREATE and DROP statements of a view and fills the view from the PostgreSQL catalog.
 * The catalog read goes through a PGCatalogReader, and the definition and comment it stores are
 * the ones getSQLCreate writes out later. The stored definition may or may not end with a
 * semicolon; that is settled when the script is written.
 */
#include "PGView.h"

#include "PGCatalogReader.h"
#include "PGModel.h"
#include "PGSql.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QtDebug>
#include <memory>

PGView::PGView(const QPoint& position, PGModel* model)
    : PMView(position, model, nullptr)
{ }

PGView::~PGView() = default;

QString PGView::getSQLCreate(bool)
{
    // Returned before anything is generated, so a manual script gets no COMMENT ON VIEW added.
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    const QString name = pgsql::name(getModel(), getName());
    // The statement is closed whatever the definition ends with; after a line comment the
    // semicolon goes on a line of its own.
    QString definition = getDef();
    // Without trailing white space the test below sees the last real character, so "select 1; "
    // does not get a second semicolon.
    while (!definition.isEmpty() && definition.back().isSpace())
        definition.chop(1);
    // Only the last line matters, as a line comment ends at its line break: "select 1 -- one" gets
    // its semicolon on a new line, where it is not part of the comment. A "--" inside a string
    // literal also leads here, which only costs a line break.
    if (!definition.endsWith(QLatin1Char(';')))
        definition += definition.section(QLatin1Char('\n'), -1).contains(QLatin1String("--")) ? QStringLiteral("\n;")
                                                                                               : QStringLiteral(";");
    QString text = QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" AS ") + definition + QStringLiteral("\n");
    PMModel* model = getModel();
    if (model && model->getScriptCreateComments() && !getComment().isEmpty())
        text += QStringLiteral("COMMENT ON VIEW ") + name + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    return text;
}

QString PGView::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP VIEW IF EXISTS ") + pgsql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool PGView::doLoad(OdixConnection* connection, const QString& name)
{
    const QStringList parts = PMScriptText::getCatalogParts(name);
    bool result = false;
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given view name is not in the form SCHEMA.VIEW", "PGView.cpp", __LINE__);
    } else {
        // QRect counts its right and bottom edges as inside, so 49 added to the left edge makes a
        // width of 50.
        geometry.setRight(geometry.left() + 49);
        geometry.setBottom(geometry.top() + 49);
        // The run's reader reads the schema's views in one query; elsewhere the view is read alone.
        auto* model = qobject_cast<PGModel*>(getModel());
        const std::shared_ptr<PGCatalogReader> reader
            = model ? model->getCatalogReader(connection) : std::make_shared<PGCatalogReader>(connection, false);
        PGCatalogReader::Rows rows;
        const PGCatalogReader::enumResult read = reader->getView(parts.at(0), parts.at(1), &rows);
        // Only a failed preparation counts as failure; a view that is not found gives true and
        // keeps its definition and comment.
        result = read != PGCatalogReader::resultNotPrepared;
        if (read == PGCatalogReader::resultDone && !rows.isEmpty()) {
            const QStringList& row = rows.first();
            // An empty catalog value does not overwrite what the view already holds.
            if (!row.value(0).isEmpty())
                setDef(row.value(0));
            if (!row.value(1).isEmpty())
                setComment(row.value(1));
        }
    }
    setName(name);
    return result;
}
