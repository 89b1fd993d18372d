// What the edit sequences ask of a physical model made or edited through the window: its foreign
// keys whole, and its script run twice on the test server of its dialect.
#pragma once

#include "ServerClient.h"
#include "VtTest.h"

#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace scriptruns {

// The child's columns of a key, in its order, or its parent's.
inline QStringList keyColumns(PMKey* key, bool parent)
{
    QStringList columns;
    for (MVCModel* object : key->getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        columns << (parent ? pair->getParentColumn() : pair->getChildColumn());
    }
    return columns;
}

// What is wrong with the foreign keys of `model`: each must name all the columns of a primary or
// unique key of its parent table, in that key's order, as the servers demand.
inline QString foreignKeyFaults(PMModel* model)
{
    QStringList faults;
    for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        auto* key = static_cast<PMKey*>(object);
        if (!key->getForeign())
            continue;
        PMTableBase* parent = key->getParentTableObject();
        PMTableBase* child = key->getChildTableObject();
        const QStringList columns = keyColumns(key, true);
        // A key without pairs (a reference just drawn) is left out of the scripts.
        if (columns.isEmpty())
            continue;
        if (!parent || !child) {
            faults << key->getName() + QStringLiteral(" without its tables");
            continue;
        }
        bool whole = false;
        QStringList keys;
        for (MVCModel* candidate : parent->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
            auto* other = static_cast<PMKey*>(candidate);
            if (other->getForeign() || !(other->getPrimary() || other->getUnique()))
                continue;
            keys << keyColumns(other, false).join(QLatin1Char(','));
            whole = whole || keyColumns(other, false) == columns;
        }
        if (!whole)
            faults << QStringLiteral("%1 of %2 names (%3) of %4, whose keys are (%5)")
                          .arg(key->getName(), child->getName(), columns.join(QLatin1Char(',')), parent->getName(),
                              keys.join(QStringLiteral("), (")));
    }
    return faults.join(QStringLiteral("; "));
}

// Runs `script` twice on a fresh database `database` of the test server `kind` ("pg" or
// "maria"), in one session of the server's client: the client's message at the first error, else
// nothing. Without the servers it runs nothing and says nothing, unless they are required (under
// CI).
inline QString runTwice(const QString& kind, const QString& script, const QString& database)
{
    const vttest::DataSource ds = vttest::dataSource(kind);
    if (!ds.valid())
        return vttest::serversRequired() ? QStringLiteral("data source %1 is missing").arg(kind) : QString();
    QString text = QStringLiteral("DROP DATABASE IF EXISTS %1;\nCREATE DATABASE %1;\n").arg(database);
    text += kind == QLatin1String("pg") ? QStringLiteral("\\connect %1\n").arg(database)
                                        : QStringLiteral("USE %1;\n").arg(database);
    text += script + QLatin1Char('\n') + script + QLatin1Char('\n');
    const QString said = serverclient::runClient(ds, QStringLiteral("vantorel_test"), text);
    // The errors, without the notices of the drops of what is not there yet.
    QStringList errors;
    for (const QString& line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("NOTICE:")))
            errors << line;
    }
    if (!errors.isEmpty()) {
        // The script beside, to be read.
        QFile file(QDir::temp().filePath(QStringLiteral("%1-%2.sql").arg(database, kind)));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(script.toUtf8());
        errors << QStringLiteral("(the script: %1)").arg(file.fileName());
    }
    return errors.join(QLatin1Char('\n'));
}

} // namespace scriptruns
