// A trigger of a PostgreSQL model: CREATE TRIGGER with the trigger clause (timing, events with the
// columns of UPDATE OF, table, FOR EACH ROW or STATEMENT, WHEN condition, EXECUTE FUNCTION), DROP
// TRIGGER ... ON its table, and the reading of one trigger from the catalog. The table it fires on
// is kept in its element ("Table").
#pragma once

#include "PMTrigger.h"

class PGModel;

class PGTrigger : public PMTrigger
{
    Q_OBJECT
public:
    PGTrigger(PGModel* model, const char* name);
    ~PGTrigger() override;

    using PMTrigger::doLoad;
    using PMTrigger::doSave;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;
    // Reads SCHEMA.TRIGGER (the schema of the trigger's table) or SCHEMA.TABLE.TRIGGER: the
    // definition clause and the table; the trigger takes its own name. False for a name of
    // another form or a query that cannot be prepared (the trigger is then left as it was).
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // The clause after "CREATE TRIGGER name" for the catalog's tgtype bits, table and function,
    // with the columns of UPDATE OF (names as the script writes them) and the WHEN condition.
    static QString getClause(int type, const QString& table, const QString& function,
        const QStringList& updateOf = QStringList(), const QString& condition = QString());

    void setTableName(const QString& name) { stringTableName = name; }
    QString getTableName() const { return stringTableName; }

private:
    QString stringTableName;
};
