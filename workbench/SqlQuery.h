// One statement of a run of the SQL editor with its bind values: what the editor hands to the
// query thread, which prepares `sql`, binds each value by its placeholder name and executes it.
#pragma once

#include <QString>
#include <QVariant>
#include <list>
#include <map>

struct SqlQuery
{
    // The statement as the splitter gave it: "--" comments removed, without its ";", not trimmed.
    QString sql;
    // Placeholder as written in the statement, ":" or "&" included, to the value the user gave.
    // Empty when the statement is not bindable, has no placeholders, or the user cancelled.
    std::map<QString, QVariant> values;
};

typedef std::list<SqlQuery> SqlQueryList;
