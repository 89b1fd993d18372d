// A primary, unique or foreign key of a PostgreSQL table. It writes its constraint in two forms:
// inline in a CREATE TABLE body ("CONSTRAINT name PRIMARY KEY ( a,b )") and as an ALTER TABLE
// statement of its own, with the DEFERRABLE and INITIALLY DEFERRED options and, for a foreign key
// only, the MATCH, ON DELETE and ON UPDATE options; its options page offers the deferral options
// to every key and PostgreSQL's match types and referential actions to a foreign key. A
// primary or unique key keeps the storage parameters of its index ("With", only when set:
// PRIMARY KEY (id) WITH (fillfactor=90)).
#pragma once

#include "PMKey.h"

class PGKey : public PMKey
{
    Q_OBJECT
public:
    explicit PGKey(PMTableBase* table);
    ~PGKey() override;

    // `withComments` true: the inline form; false: the ALTER TABLE statement. Empty for a key
    // without a table or of no kind.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // "UNSPECIFIED" is stored as an empty text.
    void setMatch(const QString& match) override;
    // "CASCADE", "RESTRICT", "SET DEFAULT", "SET NULL", "NO ACTION".
    QStringList getOnDeleteOptions() override;
    QStringList getOnUpdateOptions() override;
    // True for a foreign key (neither primary nor unique) only.
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
    bool hasMatchOption() override;
    bool hasDeferrableOption() override;

    using PMKey::doLoad;
    using PMKey::doSave;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;

    // The storage parameters of the key's index, "name=value" separated by commas.
    void setStorageParameters(const QString& text) { stringWith = text.trimmed(); }
    QString getStorageParameters() const { return stringWith; }

private:
    QString stringWith;
};
