// A trigger of a PostgreSQL model: CREATE TRIGGER with the trigger clause (timing, events with the
// columns of UPDATE OF, table, transition tables, FOR EACH ROW or STATEMENT, WHEN condition,
// EXECUTE FUNCTION with its arguments), DROP TRIGGER ... ON its table, and the reading of one
// trigger from the catalog. The table it fires on is kept in its element ("Table"); a trigger
// without a table or a definition is written in the script as a comment that says so.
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
    // A new property dialog of the trigger (PGPropTrigger); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The generic rules, then an error for a trigger without a table, which the script can
    // neither create nor drop.
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // Reads SCHEMA.TRIGGER (the schema of the trigger's table) or SCHEMA.TABLE.TRIGGER: the
    // definition clause and the table; the trigger takes its own name. False for a name of
    // another form or a query that cannot be prepared (the trigger is then left as it was).
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // The clause after "CREATE TRIGGER name" for the catalog's tgtype bits, table and function,
    // with the columns of UPDATE OF (names as the script writes them), the WHEN condition, the
    // function's arguments (literals as the server lists them, "'body', 'title'") and the names
    // of the transition tables (REFERENCING OLD TABLE AS / NEW TABLE AS, as the script writes
    // them).
    static QString getClause(int type, const QString& table, const QString& function,
        const QStringList& updateOf = QStringList(), const QString& condition = QString(),
        const QString& arguments = QString(), const QString& oldTable = QString(),
        const QString& newTable = QString());

    void setTableName(const QString& name) { stringTableName = name; }
    QString getTableName() const override { return stringTableName; }

private:
    QString stringTableName;
};
