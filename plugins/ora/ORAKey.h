// A primary, unique or foreign key of an Oracle table. It writes its constraint in two forms:
// inline in a CREATE TABLE body ("CONSTRAINT name PRIMARY KEY ( a,b )") and as an ALTER TABLE
// statement of its own, with the options Oracle has: ON DELETE CASCADE or SET NULL on a foreign
// key, DEFERRABLE and INITIALLY DEFERRED on any key. A key without columns, or a foreign key
// without its parent table, is left out of the script. Its options page offers the on-delete
// actions "CASCADE" and "SET NULL" and the two deferral flags.
#pragma once

#include "PMKey.h"

class ORAKey : public PMKey
{
    Q_OBJECT
public:
    explicit ORAKey(PMTableBase* table);
    ~ORAKey() override;

    // `withComments` true: the inline clause; false: the ALTER TABLE statement. Empty for a key
    // without a table or of no kind, and for one that getProblem finds wanting (while the model
    // writes its script, the Generation page is told).
    QString getSQLCreate(bool withComments = false) override;
    // ALTER TABLE table DROP CONSTRAINT name in a block that ignores a missing table or
    // constraint; empty for a key without a table.
    QString getSQLDrop(bool withComments = false) override;
    // Why the key cannot be scripted (no columns, no parent table), or an empty text.
    QString getProblem();
    // Clears the options that Oracle does not have (MATCH, ON UPDATE, ON DELETE on a primary or
    // unique key or with another action than CASCADE or SET NULL) and returns a warning naming
    // them, or an empty text when the key had none.
    static QString doDropForeignOptions(PMKey* key);
    // "CASCADE", "SET NULL".
    QStringList getOnDeleteOptions() override;
    bool hasOnDeleteOption() override;
    bool hasDeferrableOption() override;
};
