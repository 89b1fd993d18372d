#include "MYRoutines.h"

#include "MYCatalog.h"
#include "MYModel.h"
#include "MYSql.h"
#include "PMModel.h"
#include "PMRoutine.h"
#include "PMScriptText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtDebug>

namespace myroutines {

bool doLoad(PMRoutine* routine, OdixConnection* connection, const QString& name, const char* kind,
    QString* head)
{
    const QStringList parts = mysqlsql::parts(name);
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given %s name is not in the form SCHEMA.%s", "MYRoutines.cpp", __LINE__,
            qPrintable(QString::fromLatin1(kind).toLower()), kind);
        return false;
    }
    routine->setName(mysqlsql::catalogName(parts));
    QList<QStringList> rows;
    if (!mycatalog::getRows(connection,
            QStringLiteral("SELECT routine_definition FROM information_schema.routines "
                           "WHERE routine_schema = ? AND specific_name = ? AND routine_type = '%1'")
                .arg(QString::fromLatin1(kind)),
            parts, 1, &rows))
        return false;
    if (!rows.isEmpty())
        routine->setDef(rows.first().at(0));
    rows.clear();
    // The name goes into the statement quoted: SHOW CREATE takes no parameters.
    if (!mycatalog::getRows(connection,
            QStringLiteral("SHOW CREATE ") + QString::fromLatin1(kind) + QLatin1Char(' ')
                + mysqlsql::catalogTarget(parts.at(0), parts.at(1)),
            QStringList(), 3, &rows))
        return false;
    if (!rows.isEmpty())
        *head = getHeadOfStatement(routine, rows.first().at(2), true);
    return true;
}

namespace {

// Blanks and comments before a definition's first word.
qsizetype getLeadEnd(const QString& definition)
{
    static const QRegularExpression lead(QStringLiteral("^(\\s+|--[^\\n]*(\\n|$)|#[^\\n]*(\\n|$)|/\\*.*?\\*/)*"),
        QRegularExpression::DotMatchesEverythingOption);
    return lead.match(definition).capturedEnd();
}

// The kind words that a routine of `kind` begins with after CREATE, its options and its definer.
QString getKindPattern(const char* kind)
{
    return QLatin1String(kind) == QLatin1String("FUNCTION") ? QStringLiteral("(AGGREGATE\\s+)?FUNCTION\\b")
                                                            : QString::fromLatin1(kind) + QStringLiteral("\\b");
}

// CREATE [OR REPLACE] [DEFINER = account] before the kind words.
const QString createPattern = QStringLiteral(
    "CREATE\\s+(OR\\s+REPLACE\\s+)?(DEFINER\\s*=\\s*(`[^`]*`|'[^']*'|\"[^\"]*\"|[^\\s@]+)"
    "(@(`[^`]*`|'[^']*'|\"[^\"]*\"|\\S+))?\\s+)?");

} // namespace

bool getIsWhole(const QString& definition, const char* kind)
{
    const QRegularExpression start(
        QStringLiteral("^(%1)?%2").arg(createPattern, getKindPattern(kind)), QRegularExpression::CaseInsensitiveOption);
    return start.match(definition.mid(getLeadEnd(definition))).hasMatch();
}

QString getStatement(PMRoutine* routine, const char* kind, const QString& head)
{
    const QString definition = routine->getDef();
    if (definition.trimmed().isEmpty())
        return QString();
    if (getIsWhole(definition, kind)) {
        // A definition from its kind word on is made with CREATE.
        const QString text = definition.mid(getLeadEnd(definition));
        return text.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) ? text : QStringLiteral("CREATE ") + text;
    }
    if (!head.isEmpty())
        return head + definition;
    // A procedure's body alone makes a procedure without parameters (its name is put in later).
    if (QLatin1String(kind) == QLatin1String("PROCEDURE"))
        return QStringLiteral("CREATE PROCEDURE p()\n") + definition;
    return QString();
}

QString getScript(PMRoutine* routine, const char* kind, const QString& head)
{
    auto* model = qobject_cast<MYModel*>(routine->getModel());
    const QString name = mysqlsql::name(model, routine->getName());
    const QString statement = getStatement(routine, kind, head);
    if (statement.isEmpty()) {
        if (routine->getDef().trimmed().isEmpty())
            return QString();
        // A function's body says nothing of its parameters and of what it returns.
        const QString reason = QCoreApplication::translate("MYFunction",
            "Function %1 is not created: its definition is a body without the FUNCTION head (name, "
            "parameters and RETURNS) that a function is made with")
                                   .arg(routine->getName());
        if (model && (model->getCreateOption() & PMModel::createScriptRunning))
            emit model->signalMessageGeneration(QStringLiteral("WARNING"), reason);
        return QStringLiteral("-- ") + PMScriptText::getCommentText(reason) + QStringLiteral("\n\n");
    }
    const QString named = mysqlsql::withoutDefiner(statement, name);
    return mysqlsql::unit(model ? model->getScriptText(named) : named) + QLatin1Char('\n');
}

QString getHeadOfStatement(PMRoutine* routine, const QString& statement, bool catalog)
{
    const QString definition = routine->getDef();
    if (statement.trimmed().isEmpty())
        return QString();
    if (definition.trimmed().isEmpty()) {
        routine->setDef(statement);
        return QString();
    }
    if (statement.endsWith(definition))
        return statement.left(statement.size() - definition.size());
    // The Definition page trims what it applies.
    QString text = statement;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    const QString body = definition.trimmed();
    if (text.endsWith(body))
        return text.left(text.size() - body.size());
    // A body that the statement does not end with: from the catalog, the statement itself is the
    // definition; in a file, the definition was edited since and stands as the user left it.
    if (catalog)
        routine->setDef(statement);
    return QString();
}

} // namespace myroutines
