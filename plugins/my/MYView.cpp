/*
 * Builds a view's CREATE and DROP statements and moves its definition and three options
 * (algorithm, SQL security, check option) between the model, its XML element and the MySQL
 * catalog. An empty option means that its clause is left out of the statement. Both loads fill the
 * same fields that saving and the statement then read.
 */
#include "MYView.h"

#include "MYCatalogReader.h"
#include "MYModel.h"
#include "MYSql.h"
#include "PMScriptText.h"
#include "PMXml.h"

#include <QDomElement>
#include <QtDebug>

MYView::MYView(const QPoint& position, MYModel* model)
    : PMView(position, model, nullptr)
{ }

MYView::~MYView() = default;

QString MYView::getSQLCreate(bool)
{
    // A manual text is returned as it stands, with none of the options or the script conversion
    // below.
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    // MySQL fixes the order of the clauses: ALGORITHM, then SQL SECURITY, before VIEW, and the
    // check option after the query. With MERGE, INVOKER and LOCAL the text begins "CREATE
    // ALGORITHM=MERGE SQL SECURITY INVOKER VIEW" and ends with "WITH LOCAL CHECK OPTION ;".
    QString text = QStringLiteral("\nCREATE ");
    if (!stringAlgorithm.isEmpty())
        text += QStringLiteral("ALGORITHM=") + stringAlgorithm + QLatin1Char(' ');
    if (!stringSecurity.isEmpty())
        text += QStringLiteral("SQL SECURITY ") + stringSecurity + QLatin1Char(' ');
    auto* model = qobject_cast<MYModel*>(getModel());
    text += QStringLiteral("VIEW ") + mysqlsql::name(model, getName()) + QStringLiteral(" AS \n")
        + (model ? model->getScriptText(getDef()) : getDef());
    if (!stringCheckOption.isEmpty())
        text += QStringLiteral(" \nWITH ") + stringCheckOption + QStringLiteral(" CHECK OPTION ");
    return text + QStringLiteral(";\n");
}

QString MYView::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP VIEW IF EXISTS ") + mysqlsql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

QDomElement MYView::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = PMView::doSave(doc, parent, selectedOnly);
    if (!stringCheckOption.isEmpty())
        element.setAttribute(QStringLiteral("CheckOption"), stringCheckOption);
    PMXml::setText(element, QStringLiteral("Algorithm"), stringAlgorithm);
    PMXml::setText(element, QStringLiteral("SqlSecurity"), stringSecurity);
    return element;
}

bool MYView::doLoad(QDomElement* element)
{
    const bool loaded = PMView::doLoad(element);
    const QString option = element->attribute(QStringLiteral("CheckOption"));
    // A missing attribute keeps the present value; the two reads below do the same by passing the
    // field as their default.
    if (!option.isEmpty())
        stringCheckOption = option;
    stringAlgorithm = element->attribute(QStringLiteral("Algorithm"), stringAlgorithm);
    stringSecurity = element->attribute(QStringLiteral("SqlSecurity"), stringSecurity);
    return loaded;
}

bool MYView::doLoad(OdixConnection* connection, const QString& name)
{
    const QStringList parts = mysqlsql::parts(name);
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given view name is not in the form SCHEMA.VIEW", "MYView.cpp", __LINE__);
        return false;
    }
    QList<QStringList> rows;
    auto* model = qobject_cast<MYModel*>(getModel());
    std::shared_ptr<MYCatalogReader> reader
        = model ? model->getCatalogReader(connection) : std::make_shared<MYCatalogReader>(connection, false);
    const bool read
        = connection && reader->getRows(MYCatalogReader::partView, parts.at(0), parts.at(1), &rows);
    // A failed query or one without a row leaves the definition and the options as they were; only
    // the name below changes.
    if (read && !rows.isEmpty()) {
        setDef(rows.first().at(0));
        // Read again in place, a view without the option loses the one it had.
        stringCheckOption = rows.first().at(1) != QLatin1String("NONE") ? rows.first().at(1) : QString();
        stringAlgorithm = rows.first().at(2);
        stringSecurity = rows.first().at(3);
    }
    setName(mysqlsql::catalogName(parts));
    return read;
}
