// A primary, unique or foreign key of a SQL Server table. It writes its constraint in two forms:
// inline in a CREATE TABLE body ("CONSTRAINT name PRIMARY KEY ( a,b )") and as an ALTER TABLE
// statement of its own, a foreign key with its ON DELETE and ON UPDATE actions; its drop statement
// is ALTER TABLE ... DROP CONSTRAINT IF EXISTS, run only where the table exists. SQL Server has no
// MATCH option and no referential actions on primary and unique keys: its options page offers
// them only where they exist, and a value from a file or another dialect is dropped with a
// warning.
#pragma once

#include "PMKey.h"

class MSSKey : public PMKey
{
    Q_OBJECT
public:
    explicit MSSKey(PMTableBase* table);
    ~MSSKey() override;

    using PMKey::doLoad;
    // `inlineForm` true: the clause of a CREATE TABLE body; false: the ALTER TABLE statement.
    // Empty for a key without a table, of no kind or without columns, and for a foreign key
    // without its referenced table.
    QString getSQLCreate(bool inlineForm = false) override;
    // Empty for a key without a table or without a name.
    QString getSQLDrop(bool withComments = false) override;
    // The generic element; a MATCH, or an action of a key that is not foreign, is dropped with a
    // warning.
    bool doLoad(QDomElement* element) override;
    // "CASCADE", "NO ACTION", "SET DEFAULT", "SET NULL".
    QStringList getOnDeleteOptions() override;
    QStringList getOnUpdateOptions() override;
    // Only a foreign key has referential actions; no key has MATCH.
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    bool hasMatchOption() override;

private:
    // The options the key holds that SQL Server does not have (a MATCH, an action of a key that
    // is not foreign), each as a warning names it.
    QStringList getOptionsNotWritten();
};
