// A primary, unique or foreign key of a MySQL table. It writes its constraint in two forms:
// inline in a CREATE TABLE body ("PRIMARY KEY ( a,b )", "CONSTRAINT name UNIQUE ( a )", "CONSTRAINT name
// FOREIGN KEY ( a ) REFERENCES t ( b )") and as an ALTER TABLE ... ADD CONSTRAINT statement of its own, with
// the MATCH, ON DELETE and ON UPDATE options; it drops itself in MySQL's form for its kind and offers MySQL's
// referential actions to its options page.
#pragma once

#include "PMKey.h"

class MYKey : public PMKey
{
    Q_OBJECT
public:
    explicit MYKey(PMTableBase* table);
    ~MYKey() override;

    // `inlineForm` true: the clause for the CREATE TABLE body; false: the ALTER TABLE statement.
    // Empty for a key without a table or of no kind.
    QString getSQLCreate(bool inlineForm = false) override;
    // "ALTER TABLE t DROP PRIMARY KEY", "DROP INDEX name" (unique) or "DROP FOREIGN KEY name".
    QString getSQLDrop(bool withComments = false) override;
    using PMKey::doSave;
    // The base's element; an action "NO ACTION", which the base leaves out, is written too, so that
    // the model says what the catalog said.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    // "CASCADE", "NO ACTION", "RESTRICT", "SET NULL".
    QStringList getOnDeleteOptions() override;
    QStringList getOnUpdateOptions() override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    // RESTRICT is MySQL's name for NO ACTION, its default.
    bool getActionIsDefault(const QString& action) override;
};
