// A primary, unique or foreign key of a SQL Server table. It writes its constraint in two forms:
// inline in a CREATE TABLE body ("CONSTRAINT name PRIMARY KEY ( a,b )") and as an ALTER TABLE
// statement of its own, with the MATCH, ON DELETE and ON UPDATE options; its drop statement is
// ALTER TABLE ... DROP CONSTRAINT. It offers SQL Server's referential actions to its options page
// and no deferrable rows.
#pragma once

#include "PMKey.h"

class MSSKey : public PMKey
{
    Q_OBJECT
public:
    explicit MSSKey(PMTableBase* table);
    ~MSSKey() override;

    // `inlineForm` true: the clause of a CREATE TABLE body; false: the ALTER TABLE statement.
    // Empty for a key without a table or of no kind.
    QString getSQLCreate(bool inlineForm = false) override;
    // Empty for a key without a table.
    QString getSQLDrop(bool withComments = false) override;
    // "CASCADE", "NO ACTION", "SET DEFAULT", "SET NULL".
    QStringList getOnDeleteOptions() override;
    QStringList getOnUpdateOptions() override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    bool hasMatchOption() override;
};
