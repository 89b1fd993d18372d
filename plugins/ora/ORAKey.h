// A primary, unique or foreign key of an Oracle table. It writes its constraint in two forms:
// inline in a CREATE TABLE body ("CONSTRAINT name PRIMARY KEY ( a,b )") and as an ALTER TABLE
// statement of its own, with its ON DELETE, DEFERRABLE and INITIALLY DEFERRED options (and a MATCH
// or ON UPDATE text that a model file brought); its options page offers the on-delete actions
// "CASCADE" and "SET NULL" and the two deferral flags.
#pragma once

#include "PMKey.h"

class ORAKey : public PMKey
{
    Q_OBJECT
public:
    explicit ORAKey(PMTableBase* table);
    ~ORAKey() override;

    // `withComments` true: the inline clause; false: the ALTER TABLE statement. Empty for a key
    // without a table or of no kind.
    QString getSQLCreate(bool withComments = false) override;
    // "\nALTER TABLE table DROP CONSTRAINT name;\n"; empty for a key without a table.
    QString getSQLDrop(bool withComments = false) override;
    // "CASCADE", "SET NULL".
    QStringList getOnDeleteOptions() override;
    bool hasOnDeleteOption() override;
    bool hasDeferrableOption() override;
};
